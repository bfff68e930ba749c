#include "launcher/launcher.h"

#include <cstdio>

#include "game/media/sprite_catalogue.h"
#include "game/web_site.h"
#include "launcher/bmp_argb.h"
#include "launcher/date_text.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int client_width = 287;
constexpr int client_height = 160;
constexpr int centred_on_active_window = 2;
constexpr std::int64_t build_time = 1046390037;
constexpr int event_wait_ms = 250;

UiImage logo_picture()
{
    const media::EmbeddedFile& file = media::launcher_logo_file();
    return decode_bmp_argb(file.data, file.length).value_or(UiImage{});
}

// Without its window the launcher cannot ask anything; ending silently with 0 would pass for
// a normal "Exit", so the cause goes to standard error and the exit code says it failed.
[[noreturn]] void end_without_window()
{
    std::fputs("zentrova: the launcher window could not be opened\n", stderr);
    throw ProgramEnd{1};
}

void show(Game& g, const ControlPanel& panel, UiImage& image)
{
    draw_controls(panel, image, g.rt.backend());
    g.rt.backend().show_ui(image);
}

// True when the start-up is to go on.
bool act_on(Game& g, const ControlPanel& panel, int control)
{
    namespace c = launcher_control;
    if (control == c::exit)
        g.rt.end_program();
    if (control == c::start) {
        g.launch.sound_disabled = panel.marked(c::no_sound) ? 1 : 0;
        return true;
    }
    if (control == c::help)
        g.rt.shell_open("ReadMe.txt");  // the one beside the program, wherever it was started from
    else if (control == c::full_screen)
        g.launch.windowed_mode = 0;
    else if (control == c::windowed)
        g.launch.windowed_mode = 1;
    else if (control == c::online_highscore)
        g.rt.shell_open(score_list_web_page());
    return false;
}

}  // namespace

std::string launcher_version_line() { return date_to_text("version %dd:%mm:%yyyy,%hh:%ii", build_time); }

ControlPanel launcher_controls()
{
    namespace c = launcher_control;
    ControlPanel panel;
    panel.add_button(c::exit, {8, 108, 69, 21}, "Exit");
    panel.add_button(c::start, {8, 52, 69, 21}, "Start");
    panel.add_picture(c::logo, {196, 4, 73, 40}, logo_picture());
    panel.add_text(c::caption, {8, 8, 172, 30}, "Zentrova    [beta]\r" + launcher_version_line());
    panel.add_button(c::online_highscore, {144, 104, 129, 25}, "Online Highscore");
    panel.add_option_button(c::windowed, {144, 65, 129, 13}, "Windowed");
    panel.add_option_button(c::full_screen, {144, 46, 129, 13}, "Full Screen");
    panel.add_button(c::help, {8, 80, 69, 21}, "Help");
    panel.add_check_box(c::no_sound, {144, 85, 129, 13}, "NO Sound");
    return panel;
}

void launcher_window(Game& g)
{
    // The window is centred by its flag, so no position is worked out for it.
    g.launcher.launcher_window_id = g.rt.open_numbered_window(0, 0, 0, client_width, client_height,
                                                              centred_on_active_window, ".:/[ Zentrova ]\\:.");
    if (g.launcher.launcher_window_id == 0)
        end_without_window();
    ControlPanel panel = launcher_controls();
    UiImage image{client_width, client_height,
                  std::vector<std::uint32_t>(static_cast<std::size_t>(client_width) * client_height)};
    show(g, panel, image);
    for (;;) {
        UiEvent event;
        // Shown again while idle as well, in case a window system drops a picture drawn
        // before the window was mapped and reports no exposure for it.
        if (!g.rt.backend().wait_ui_event(event, event_wait_ms)) {
            show(g, panel, image);
            continue;
        }
        if (event.type == UiEvent::Type::close)
            return;
        const int used = panel.handle(event);
        show(g, panel, image);
        if (act_on(g, panel, used))
            return;
    }
}

}  // namespace zv
