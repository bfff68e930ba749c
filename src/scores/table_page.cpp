/*
 * Shows the high score page: ten rows of entries 0..9, each laid out by highscore_row and drawn in
 * wavy text 28 pixels apart from y 190, on a run_page page with heading sprite 119 and a timeout
 * of 2000. Afterwards the title's menu wave is set for the return to the menu.
 */
#include "scores/table_page.h"

#include "game/menu_wave.h"
#include "game/pages.h"
#include "game/text.h"
#include "program/game.h"
#include "scores/highscores.h"

namespace zv {

namespace {

constexpr int rows_x = 60;
constexpr int first_row_y = 190;
constexpr int row_spacing = 28;

// Text shorter than width stays as it is, which is why each field gets its padding before the cut.
std::string cut(const std::string& text, std::size_t width)
{
    return text.substr(0, width);
}

void draw_rows(Game& g)
{
    const HighScoreTable& table = g.highscores;
    const PageState& p = g.page;
    for (int i = 0; i < highscore_entries; ++i) {
        const std::string row = highscore_row(i + 1, table.hs_names[i], table.hs_scores[i]);
        draw_wavy_text(g, rows_x, first_row_y + row_spacing * i, row, p.text_phase, p.text_amp, p.text_step);
    }
}

}  // namespace

// For example place 1, "Ann", 5000 gives "1   ", "Ann " with 16 dots, two blanks, then "5000" and
// nine blanks; a name of 20 characters or more is cut and shows no dots.
std::string highscore_row(int place, const std::string& name, int score)
{
    return cut(std::to_string(place) + "    ", 4)
         + cut(name + " " + std::string(29, '.'), 20)
         + "  "
         + cut(std::to_string(score) + std::string(10, ' '), 13);
}

// The wave creeps at one phase step per frame here, so the table stays readable.
void highscore_screen(Game& g)
{
    PageSettings settings;
    settings.heading_sprite = 119;
    settings.timeout = 2000;
    settings.phase_per_frame = 1;
    run_page(g, settings, PageHooks{{}, draw_rows, {}});
    set_menu_wave_after_page(g.title.wave);
}

}  // namespace zv
