#pragma once
// The numbered windows, the game's display in one of them or full screen, the frame's trip
// to the screen and its pacing, and the window messages.
#include <cstdint>
#include <map>
#include <string>

#include "platform/runtime.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/screen_window.h"

namespace zv::sdl {

class Display {
public:
    Display() = default;
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    // Starts SDL's video once; false, with the cause on standard error, when there is no
    // display to open windows on.
    bool start_video();
    bool video_started() const { return video_started_; }

    bool open_window(int number, int client_width, int client_height, const std::string& title);
    bool open_fullscreen(int width, int height, const std::string& title);
    // The game's display inside window 0.
    bool open_windowed(int width, int height);
    void set_frame_cap(int fps);
    void present(const std::uint16_t* pixels);
    int poll_window_event();
    void close_display();
    void close_windows();

    // Window 0 while it is the launcher's.
    void show_ui(const UiImage& image);
    bool wait_ui_event(UiEvent& event, int timeout_ms);

private:
    void begin_game_display(ScreenWindow& target, int width, int height);
    void hide_launcher();
    void discard_waiting_events();
    bool from_ui_window(Uint32 window_id) const;
    bool from_game_window(Uint32 window_id) const;
    bool translate_ui_event(const SDL_Event& e, UiEvent& event);

    bool video_started_ = false;
    bool video_failed_ = false;
    std::map<int, ScreenWindow> windows_;
    ScreenWindow fullscreen_;
    ScreenWindow* game_ = nullptr;  // where present goes
    bool fullscreen_mode_ = false;
    int game_width_ = 0;
    int game_height_ = 0;
    FramePacer pacer_;
};

}  // namespace zv::sdl
