#include "platform/sdl/display.h"

#include <cstdio>
#include <string>

namespace zv::sdl {

namespace {

// A flip synchronised to a 60 Hz refresh sets the full-screen pace; any monitor gets that.
constexpr int fullscreen_frame_rate = 60;

// Once the game shows, it reads keys and mouse as states, never as messages; left in the
// queue they would stand between the game and a close request. Key presses stay on: the
// keyboard notes them as they come in and keeps them out of the queue itself.
void stop_queueing_input()
{
    for (const Uint32 type : {SDL_KEYUP, SDL_TEXTEDITING, SDL_TEXTINPUT, SDL_MOUSEMOTION,
                              SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL})
        SDL_EventState(type, SDL_IGNORE);
}

// SDL falls back to drivers that draw nowhere when no display server answers; the game
// would then run unseen. They count only when asked for by name.
bool shows_on_a_screen()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver)
        return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy")
        return true;
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    return requested && name == requested;
}

}  // namespace

Display::~Display()
{
    close_display();
    close_windows();
    if (video_started_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Display::start_video()
{
    if (video_started_)
        return true;
    if (video_failed_)
        return false;
    // A window shown 1:1 needs no GPU: without this SDL would back even a plain window's
    // surface with a GL texture, load the whole GL stack (a software rasteriser where there is
    // no GPU) and spend milliseconds of every frame on it.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "zentrova: no display: %s\n", SDL_GetError());
        video_failed_ = true;
        return false;
    }
    if (!shows_on_a_screen() || SDL_GetNumVideoDisplays() < 1) {
        std::fprintf(stderr, "zentrova: no display: no display server was found (is DISPLAY set?)\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        video_failed_ = true;
        return false;
    }
    video_started_ = true;
    return true;
}

bool Display::open_window(int number, int client_width, int client_height, const std::string& title)
{
    if (!start_video())
        return false;
    if (auto old = windows_.find(number); old != windows_.end()) {
        if (game_ == &old->second)
            game_ = nullptr;
        destroy_screen_window(old->second);
        windows_.erase(old);
    }
    ScreenWindow w = create_plain_window(title, client_width, client_height);
    if (!w)
        return false;
    windows_[number] = w;
    return true;
}

bool Display::open_fullscreen(int width, int height, const std::string& title)
{
    if (!start_video())
        return false;
    destroy_screen_window(fullscreen_);
    hide_launcher();
    fullscreen_ = create_scaled_window(title, width, height);
    if (!fullscreen_)
        return false;
    fullscreen_mode_ = true;
    SDL_ShowCursor(SDL_DISABLE);  // the game has no use for the mouse, and full screen shows it
    pacer_.set_rate(fullscreen_frame_rate);
    begin_game_display(fullscreen_, width, height);
    return true;
}

// An exclusive display covered the launcher for the whole run. A desktop full-screen window
// does not: the launcher would stay mapped beside the game, never painted again, listed by
// the window manager and closable to no effect. It lives on unmapped until the program ends,
// hidden before the full-screen window shows, which can take a while to get its renderer.
void Display::hide_launcher()
{
    if (auto launcher = windows_.find(0); launcher != windows_.end())
        SDL_HideWindow(launcher->second.window);
}

bool Display::open_windowed(int width, int height)
{
    auto window = windows_.find(0);
    if (window == windows_.end())
        return false;
    fullscreen_mode_ = false;
    begin_game_display(window->second, width, height);
    return true;
}

void Display::begin_game_display(ScreenWindow& target, int width, int height)
{
    game_ = &target;
    game_width_ = width;
    game_height_ = height;
    stop_queueing_input();
}

void Display::set_frame_cap(int fps)
{
    // At least 1/(fps + 1) s from one frame to the next.
    if (!fullscreen_mode_)
        pacer_.set_rate(fps > 0 ? fps + 1 : 0);
}

void Display::present(const std::uint16_t* pixels)
{
    if (fullscreen_mode_)
        discard_waiting_events();
    if (game_)
        show_picture(*game_, FrameView{.format = SDL_PIXELFORMAT_RGB565,
                                       .pixels = pixels,
                                       .width = game_width_,
                                       .height = game_height_,
                                       .pitch = game_width_ * static_cast<int>(sizeof(std::uint16_t))});
    pacer_.wait_for_next_frame();
}

// In full screen every message is handled here and none of them ends the game.
void Display::discard_waiting_events()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

int Display::poll_window_event()
{
    SDL_Event e;
    if (!video_started_ || !SDL_PollEvent(&e))
        return 0;
    // Only the game's own window asks the game to close. SDL also reports the launcher's close
    // request, and follows it with a quit note of its own once that was the last window.
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE && from_game_window(e.window.windowID))
        return window_close_message;
    return static_cast<int>(e.type);
}

bool Display::from_game_window(Uint32 window_id) const
{
    return game_ && game_->window && SDL_GetWindowID(game_->window) == window_id;
}

void Display::close_display()
{
    game_ = nullptr;
    destroy_screen_window(fullscreen_);
    fullscreen_mode_ = false;
}

void Display::close_windows()
{
    for (auto& [number, w] : windows_)
        destroy_screen_window(w);
    windows_.clear();
    if (game_ != &fullscreen_)
        game_ = nullptr;
}

}  // namespace zv::sdl
