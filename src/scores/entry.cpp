/*
 * Runs the two high-score entry pages, name and web address, through run_page with three hooks:
 * take_typed_char as the input step, draw_entry_lines as the drawing step and end_on_return as the
 * end test. The text grows in g.highscores.entry_text by at most one character per key press.
 * key_to_char turns held key codes into g.entry.typed_char, and the address page refuses some
 * characters. Then "^" deletes and anything else is appended, up to entry_max_length.
 * g.entry.key_held is the shared latch: typing sets it, and end_on_return clears it on a frame
 * with no key down.
 */
#include "scores/entry.h"

#include <array>
#include <utility>

#include "game/pages.h"
#include "game/text.h"
#include "game/web_site.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int heading_y = 250;
constexpr int entry_line_y = 340;
constexpr int bottom_line_y = 430;
// Drawn after the text on frames where blink_counter is 1, with a space on the others, so the
// cursor flashes every other frame.
constexpr char cursor_mark = '"';

// German layout: the keys in the English Y and Z places are swapped.
constexpr std::array<std::pair<int, char>, 26> letter_keys = {{
    {0x1E, 'A'}, {0x30, 'B'}, {0x2E, 'C'}, {0x20, 'D'}, {0x12, 'E'}, {0x21, 'F'}, {0x22, 'G'},
    {0x23, 'H'}, {0x17, 'I'}, {0x24, 'J'}, {0x25, 'K'}, {0x26, 'L'}, {0x32, 'M'}, {0x31, 'N'},
    {0x18, 'O'}, {0x19, 'P'}, {0x10, 'Q'}, {0x13, 'R'}, {0x1F, 'S'}, {0x14, 'T'}, {0x16, 'U'},
    {0x2F, 'V'}, {0x11, 'W'}, {0x2D, 'X'}, {0x15, 'Z'}, {0x2C, 'Y'},
}};

// Digits 1-6 and 8-0 are split around 7, because 7 with a shift key types '/' instead.
constexpr std::array<std::pair<int, char>, 6> digit_keys_1_to_6 = {{
    {key::d1, '1'}, {key::d2, '2'}, {key::d3, '3'}, {key::d4, '4'}, {key::d5, '5'}, {key::d6, '6'},
}};
constexpr std::array<std::pair<int, char>, 3> digit_keys_8_to_0 = {{
    {key::d8, '8'}, {key::d9, '9'}, {key::d0, '0'},
}};

// The full-stop key and the key that types "-" on a German layout.
constexpr int full_stop_key = key::period;
constexpr int dash_key = key::slash;

// What differs between the two entry pages.
struct EntryPage {
    std::string heading;
    std::string prefix;   // before the text on the entry line
    std::string suffix;   // after the cursor
    // On the name page, "( ", " )" and the cursor make 5 letters, so a line of n + 5 letters is
    // centred exactly by line_x(n + 5).
    int entry_letters = 0;  // letters besides the text that place the entry line
    std::string bottom;
    int bottom_x = 0;
    // When set, no digit may come first and no space is allowed.
    bool address = false;  // the address page's refusals
};

std::string player_label(const Game& g)
{
    return g.highscores.entry_player == 2 ? "Player 2" : "Player 1";
}

void type(EntryState& e, char c)
{
    e.typed_char = std::string(1, c);
    // Every typed character sets the latch, so no second character comes until every key is up.
    e.key_held = 1;
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A refused key still sets the latch, as any key that made a character.
void refuse_on_address_page(Game& g)
{
    std::string& typed = g.entry.typed_char;
    // A digit is refused only as the first character, a space anywhere.
    if (g.highscores.entry_text.empty() && !typed.empty() && is_digit(typed[0]))
        typed.clear();
    if (typed == " ")
        typed.clear();
}

void take_typed_char(Game& g, const EntryPage& page)
{
    key_to_char(g);
    if (page.address)
        refuse_on_address_page(g);
    std::string& text = g.highscores.entry_text;
    std::string& typed = g.entry.typed_char;
    // Backspace removes one character, does nothing on empty text, and is never appended itself.
    if (typed == "^") {
        if (!text.empty())
            text.pop_back();
        typed.clear();
    }
    // At 21 characters any further ones are dropped; the next key_to_char clears typed_char
    // anyway.
    if (text.size() < entry_max_length && !typed.empty()) {
        text += typed;
        typed.clear();
    }
}

void draw_entry_lines(Game& g, const EntryPage& page)
{
    const PageState& p = g.page;
    EntryState& e = g.entry;
    const std::string& text = g.highscores.entry_text;
    const auto draw = [&](int x, int y, const std::string& line) {
        draw_wavy_text(g, x, y, line, p.text_phase, p.text_amp, p.text_step);
    };
    draw(centred_x(static_cast<int>(page.heading.size())) - 8, heading_y, page.heading);
    const std::string cursor(1, e.blink_counter == 1 ? cursor_mark : ' ');
    const std::string line = page.prefix + text + cursor + page.suffix;
    draw(line_x(static_cast<int>(text.size()) + page.entry_letters), entry_line_y, line);
    // The counter flips after each drawing, so the mark shows on alternate frames.
    e.blink_counter = 1 - e.blink_counter;
    draw(page.bottom_x, bottom_line_y, page.bottom);
}

// Return ends the page only once the latch is clear, so a key held from the page before
// neither types nor ends it.
void end_on_return(Game& g)
{
    // Clears the latch once key_down(-1) reports zero; after that, Return needs a fresh press.
    if (g.rt.key_down(-1) == 0)
        g.entry.key_held = 0;
    if (g.rt.key_down(key::enter) && g.entry.key_held == 0)
        g.page.screen_done = 1;
}

void run_entry_page(Game& g, const EntryPage& page, bool screenshots)
{
    // The latch starts set, so a key still held from the page before neither types nor ends this
    // one.
    g.entry.key_held = 1;
    g.entry.blink_counter = 0;
    g.highscores.entry_text.clear();
    PageSettings settings;
    // Only Return ends the page, and without the end sample; screenshots are offered on the name
    // page only.
    settings.any_key_ends = false;
    settings.end_sample = false;
    settings.screenshots = screenshots;
    // The hooks hold `page` by reference; run_page returns before the caller's page goes away.
    run_page(g, settings,
             PageHooks{[&page](Game& game) { take_typed_char(game, page); },
                       [&page](Game& game) { draw_entry_lines(game, page); }, end_on_return});
}

}  // namespace

int centred_x(int length)
{
    return line_x(length + 1);
}

int line_x(int letters)
{
    return (screen_width - 16 * letters) / 2;  // always even: no rounding to mind
}

void key_to_char(Game& g)
{
    EntryState& e = g.entry;
    Runtime& rt = g.rt;
    e.typed_char.clear();
    // While the latch is set nothing is typed, not even for a new key.
    if (e.key_held == 1)
        return;
    // Every row is tested; with several keys down the last matching row wins.
    if (rt.key_down(key::backspace)) {
        e.typed_char.assign(1, '^');
        e.key_held = 1;
    }
    for (const auto& [code, c] : letter_keys)
        if (rt.key_down(code))
            type(e, c);
    // Full stop and dash are typed when their key is released, not while it is down.
    if (rt.key_released(full_stop_key))
        type(e, '.');
    if (rt.key_down(key::d7) && rt.key_down(key::left_shift))
        type(e, '/');
    if (rt.key_down(key::d7) && rt.key_down(key::right_shift))
        type(e, '/');
    if (rt.key_released(dash_key))
        type(e, '-');
    for (const auto& [code, c] : digit_keys_1_to_6)
        if (rt.key_down(code))
            type(e, c);
    // A plain 7 is typed only when nothing earlier in this call was typed, so shift+7 gives '/'
    // alone.
    if (rt.key_down(key::d7) && e.key_held == 0)
        type(e, '7');
    for (const auto& [code, c] : digit_keys_8_to_0)
        if (rt.key_down(code))
            type(e, c);
    if (rt.key_down(key::space))
        type(e, ' ');
}

void name_entry(Game& g)
{
    // Any entry_player other than 2 means player 1.
    const int score = g.highscores.entry_player == 2 ? g.p2.score : g.p1.score;
    EntryPage page;
    page.heading = "Whats your Name " + player_label(g) + ",Score " + std::to_string(score);
    page.prefix = "( ";
    page.suffix = " )";
    page.entry_letters = 5;
    page.bottom = "When its finished press Enter to cont.";
    page.bottom_x = 0;
    run_entry_page(g, page, true);
    // An empty name becomes "Again a Nobody".
    if (g.highscores.entry_text.empty())
        g.highscores.entry_text = "Again a Nobody";
}

void url_entry(Game& g)
{
    EntryPage page;
    page.heading = "Enter the URL of your Website " + player_label(g);
    page.prefix = "Http://";
    page.entry_letters = 7;
    page.bottom = "or leave the line empty.";
    page.bottom_x = centred_x(static_cast<int>(page.bottom.size()));
    page.address = true;
    run_entry_page(g, page, false);
    std::string& text = g.highscores.entry_text;
    // An empty address is replaced by web_host before the prefix is added.
    if (text.empty())
        text = std::string(web_host);
    g.online.submit_url = "Http://" + text;
}

}  // namespace zv
