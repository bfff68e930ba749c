/*
 * Runs the title menu: five wavy text entries over a starfield, a bar sprite marking the
 * selection, and a logo. title_loop repeats title_pass until the start entry sets
 * g.start_game_requested. Each pass polls the keyboard, redraws, moves the selection on Up/Down,
 * presents the frame and then acts on Return. Each key has a latch in TitleState, so a held key
 * acts once. A move marks the highlight pending; apply_pending_highlight then swells that entry's
 * wave and moves the bar, and decay_menu_wave shrinks the wave back pass by pass.
 */
#include "program/title_menu.h"

#include "game/capture.h"
#include "game/pages.h"
#include "game/sound.h"
#include "game/sprite_sets.h"
#include "game/text.h"
#include "game/web_site.h"
#include "program/game.h"
#include "scores/highscores.h"

namespace zv {

namespace {

constexpr int menu_x = 130;
constexpr int menu_top = 240;
// entry_y puts entry k at 240 + 50k: 240 for the first, 440 for the last.
constexpr int menu_spacing = 50;
constexpr int resting_amp = 5;
constexpr int resting_step = 20;
// A highlighted entry starts at these values and loses 2 per pass; the step needs 105 passes to
// fall from 230 to 20.
constexpr int highlight_amp = 50;
constexpr int highlight_step = 230;
// menu_wave_phase counts 0 to 379 and then wraps.
constexpr int wave_period = 380;
constexpr int idle_table_page = 3000;
constexpr int idle_credits_page = 6000;

// Same order as drawn; quit_entry is also the default case of entry_text and act_on_entry.
enum Entry { start_entry = 0, players_entry, fire_entry, about_entry, quit_entry };

int entry_y(int entry)
{
    return menu_top + menu_spacing * entry;
}

void highlight(MenuWave& wave, int entry)
{
    wave.menu_wave_amp[entry] = highlight_amp;
    wave.menu_wave_step[entry] = highlight_step;
}

std::string entry_text(const TitleState& t, int entry)
{
    switch (entry) {
    case start_entry: return "    Start the Game";
    case players_entry: return t.menu_players_text;
    case fire_entry: return t.menu_fire_text;
    case about_entry: return "Tell me about this Game";
    default: return "    Let me out here";
    }
}

// Down acts before Up, so both in one pass from the last entry end one entry higher.
void read_menu_keys(Game& g)
{
    TitleState& t = g.title;
    const bool down = g.rt.key_down(key::down) != 0;
    const bool up = g.rt.key_down(key::up) != 0;
    if (down && t.down_key_latch == 0) {
        // A move happens even at an end: the sample plays and the highlight renews, and then the
        // selection is clamped back.
        ++t.menu_selection;
        t.down_key_latch = 1;
        t.menu_highlight_pending = 1;
        t.title_idle_frames = 0;
        play_sample(g, sample::menu_move);
        if (t.menu_selection == menu_entries)
            t.menu_selection = menu_entries - 1;
    }
    if (up && t.up_key_latch == 0) {
        --t.menu_selection;
        t.up_key_latch = 1;
        t.menu_highlight_pending = 1;
        t.title_idle_frames = 0;
        play_sample(g, sample::menu_move);
        if (t.menu_selection == -1)
            t.menu_selection = 0;
    }
    // A latch clears only once its key is up, so holding Down moves one entry per press.
    if (!down)
        t.down_key_latch = 0;
    if (!up)
        t.up_key_latch = 0;
}

void apply_pending_highlight(TitleState& t)
{
    if (t.menu_highlight_pending != 1)
        return;
    highlight(t.wave, t.menu_selection);
    t.menu_bar_y = entry_y(t.menu_selection);
    t.menu_highlight_pending = 0;
}

void decay_menu_wave(MenuWave& wave)
{
    // Only values above the resting level shrink, so an entry that is not highlighted stays at
    // rest.
    for (int& step : wave.menu_wave_step)
        if (step > resting_step)
            step -= 2;
    for (int& amp : wave.menu_wave_amp)
        if (amp > resting_amp)
            amp -= 2;
}

void draw_menu_lines(Game& g)
{
    const MenuWave& wave = g.title.wave;
    for (int k = 0; k < menu_entries; ++k)
        draw_wavy_text(g, menu_x, entry_y(k), entry_text(g.title, k), wave.menu_wave_phase,
                       wave.menu_wave_amp[k], wave.menu_wave_step[k]);
}

void toggle_players(TitleState& t)
{
    // Cycles 1, 2, 1.
    t.player_count = t.player_count + 1 == 3 ? 1 : t.player_count + 1;
    t.menu_players_text = t.player_count == 1 ? "  Only One Player here" : "We are two Friends here";
    highlight(t.wave, players_entry);
}

void toggle_friendly_fire(TitleState& t)
{
    t.friendly_fire = t.friendly_fire + 1 == 2 ? 0 : t.friendly_fire + 1;
    t.menu_fire_text = t.friendly_fire == 0 ? "   Friendly Fire OFF" : "   Friendly Fire On";
    highlight(t.wave, fire_entry);
}

[[noreturn]] void quit_from_menu(Game& g)
{
    close_sound_library(g);
    // The sound library is closed first either way; the score list page opens only when an
    // internet connection is reported.
    if (g.rt.internet_connected())
        g.rt.shell_open(score_list_web_page());
    g.rt.end_program();
}

void act_on_entry(Game& g)
{
    switch (g.title.menu_selection) {
    case start_entry: g.start_game_requested = 1; break;
    case players_entry: toggle_players(g.title); break;
    case fire_entry: toggle_friendly_fire(g.title); break;
    case about_entry:
        credits_screen(g);
        highscore_screen(g);
        break;
    // Any other selection quits; quit_from_menu never returns.
    default: quit_from_menu(g);
    }
}

void read_return_key(Game& g)
{
    TitleState& t = g.title;
    const bool held = g.rt.key_down(key::enter) != 0;
    // Return acts on its press edge. Unlike Up and Down, it does not reset the idle count.
    if (!held)
        t.return_key_latch = 0;
    if (held && t.return_key_latch == 0) {
        t.return_key_latch = 1;
        play_sample(g, sample::menu_select);
        act_on_entry(g);
    }
}

// Left alone, the title shows the table and then the credits by itself; only the credits
// page restarts the count, so table and credits alternate every 6000 passes.
void count_idle_pass(Game& g)
{
    TitleState& t = g.title;
    ++t.title_idle_frames;
    if (t.title_idle_frames == idle_table_page)
        highscore_screen(g);
    if (t.title_idle_frames == idle_credits_page) {
        credits_screen(g);
        t.title_idle_frames = 0;
    }
}

void title_pass(Game& g)
{
    TitleState& t = g.title;
    g.rt.keyboard_poll();
    g.rt.fill_back_buffer(0, 0, 0);
    draw_starfield(g);
    // Drawn before the logo and text so they stand over it. It uses the bar position from the
    // previous pass, because the keys are read afterwards.
    g.rt.draw_sprite_opaque(118, 135, t.menu_bar_y);
    read_menu_keys(g);
    apply_pending_highlight(t);
    decay_menu_wave(t.wave);
    g.rt.draw_sprite_keyed(117, 130, 0);
    draw_menu_lines(g);
    if (++t.wave.menu_wave_phase == wave_period)
        t.wave.menu_wave_phase = 0;
    // A window close is checked only in windowed mode.
    if (g.launch.windowed_mode == 1 && g.rt.poll_window_event() == window_close_message)
        g.rt.end_program();
    if (g.rt.key_down(key::f12))
        save_screenshot(g);
    draw_fps(g);
    g.rt.present_frame();
    // Return is read after present_frame; the credits and table pages it opens run inside this
    // pass.
    read_return_key(g);
    count_idle_pass(g);
}

}  // namespace

void set_menu_state_once(Game& g)
{
    TitleState& t = g.title;
    t.player_count = 1;
    t.wave.menu_wave_amp.fill(resting_amp);
    t.wave.menu_wave_step.fill(resting_step);
    // Selection and bar start on the first entry; friendly_fire is set by the start-up, not here.
    t.menu_selection = 0;
    t.menu_bar_y = menu_top;
    t.title_idle_frames = 0;
    t.menu_players_text = " Only One Player here";
    t.menu_fire_text = "   Friendly Fire OFF";
}

void title_setup(Game& g)
{
    load_title_sprites(g);
    // title_loop's do-while always runs at least one pass, then runs until a new start request.
    g.start_game_requested = 0;
    // The debris list stays: debris still falling when a game was left falls on in the next.
    g.list_enemies.list_remove_all();
    g.list_player_shots.list_remove_all();
    g.list_enemy_shots.list_remove_all();
    g.list_explosions.list_remove_all();
    g.list_powerups.list_remove_all();
    g.list_sparks.list_remove_all();
    g.list_planets.list_remove_all();
    // Only entries 0 to 479 of star_x get new positions.
    for (int j = 0; j <= 479; ++j)
        g.star_x[j] = g.rt.random_upto(635);
    set_music_order(g, music_order::title);
}

void title_loop(Game& g)
{
    do {
        title_pass(g);
    } while (g.start_game_requested == 0);
}

}  // namespace zv
