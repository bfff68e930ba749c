#pragma once
// The name and web-address pages, and the key-to-character translation they share.
#include <string>

#include "platform/runtime.h"

namespace zv {

struct Game;

struct EntryState {
    std::string typed_char;  // this frame's character: empty, "^" (delete) or one character
    int key_held = 0;        // typing latch: no character until every key was up once
    int blink_counter = 0;   // cursor phase, 0 or 1
};

constexpr std::size_t entry_max_length = 21;

// Leaves the typed name in `g.highscores.entry_text`, never empty.
void name_entry(Game& g);
// Leaves "Http://" + the typed address (or the web host) in `g.online.submit_url` and the
// part after "Http://" in `g.highscores.entry_text`.
void url_entry(Game& g);
// At most one character per key press, into `g.entry.typed_char`; call after keyboard_poll.
void key_to_char(Game& g);

// The x at which a line of `length` letters stands centred on the screen.
int centred_x(int length);
// (640 - 16 x letters) / 2: the pages place some lines by a letter count of their own.
int line_x(int letters);

}  // namespace zv
