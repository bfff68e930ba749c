#pragma once
#include "platform/runtime.h"

namespace zv {

struct Game;

constexpr int explosion_big = 0;    // sprite 11, 64x64 cells
constexpr int explosion_small = 1;  // sprite 8, 32x32 cells

// A record of `list_explosions`.
struct Explosion {
    int kind = 0;    // explosion_big or explosion_small
    int cell_x = 0;  // x of the current cell in the picture
    int x = 0, y = 0;
    int tick = 0;
};

// A record of `list_sparks`.
struct Spark {
    int x = 0, y = 0;
    int dx = 0, dy = 0;
    int red = 0, green = 0, blue = 0;
};

// A record of `list_debris`.
struct Debris {
    int row = 0;  // row of sprite 122: 0 star, 1 and 2 plates
    int x = 0, y = 0;
    int dx = 0, dy = 0;
    int cell_x = 0;  // pixel offset of the 16x16 window within the row
};

// An explosion of `kind` appended after the list's current record.
void add_explosion(Game& g, int kind, int x, int y);

// `count` white sparks flying up from (x, y): dx from -3 to 3, dy from -1 to -(rise + 1).
void add_spark_burst(Game& g, int x, int y, int count, int rise);

// Per-frame steps. The spark step runs inside the scenery's open pixel pass.
void update_sparks(Game& g);
void update_explosions(Game& g);
void update_debris(Game& g);

}  // namespace zv
