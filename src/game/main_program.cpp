/*
 * Ends the program at once through the runtime's end_program.
 */
#include "game/main_program.h"
#include "game/game.h"

namespace zv {

void main_program(Game& g)
{
    g.rt.end_program();
}

}  // namespace zv
