#pragma once
#include "sound/dsp.h"

#include <cstddef>
#include <vector>

namespace mediagen {

// The sound of catalogue sample `index` (1..12): one buffer per channel, `frames` long,
// peaking just under full scale and faded at both ends.
std::vector<dsp::Buffer> synthesize_effect(int index, std::size_t frames, int channels, double rate);

}  // namespace mediagen
