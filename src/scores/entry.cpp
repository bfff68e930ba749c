#include "scores/entry.h"

#include "game/game.h"

namespace zv {

// Until the entry pages exist every qualifying player is a nobody.
void name_entry(Game& g)
{
    g.highscores.entry_text = "Again a Nobody";
}

void url_entry(Game&) {}

}  // namespace zv
