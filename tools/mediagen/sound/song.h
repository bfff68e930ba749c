#pragma once
#include "sound/it_format.h"

namespace mediagen {

inline constexpr int song_channels = 13;

// The whole module: instruments, samples, the eighteen patterns and the order list.
it::Module compose_song();

}  // namespace mediagen
