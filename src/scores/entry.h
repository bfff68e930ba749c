#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

struct EntryState {};

// The name page: leaves the typed name in the table's `entry_text`, never empty.
void name_entry(Game& g);
// The web-address page of the online offer.
void url_entry(Game& g);

}  // namespace zv
