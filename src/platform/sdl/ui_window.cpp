// Window 0 as the launcher's: its picture, and its mouse, key and close messages.
#include "platform/sdl/display.h"
#include "platform/sdl/keymap.h"

namespace zv::sdl {

// The picture goes to window 0 with rows packed at four bytes per pixel. Nothing happens when that
// window does not exist or the image has no area.
void Display::show_ui(const UiImage& image)
{
    auto window = windows_.find(0);
    if (window == windows_.end() || image.width <= 0 || image.height <= 0)
        return;
    show_picture(window->second, FrameView{.format = SDL_PIXELFORMAT_ARGB8888,
                                           .pixels = image.pixels.data(),
                                           .width = image.width,
                                           .height = image.height,
                                           .pitch = image.width * static_cast<int>(sizeof(std::uint32_t))});
}

// This is false whenever window 0 does not exist, so events for other windows, or events arriving
// after window 0 is gone, are never taken as launcher input.
bool Display::from_ui_window(Uint32 window_id) const
{
    auto window = windows_.find(0);
    return window != windows_.end() && SDL_GetWindowID(window->second.window) == window_id;
}

// Fills `event` and returns true only for a close of window 0, a left-button press or release in
// it, or a key in it that dinput_code maps to nonzero. Every other event leaves `event` untouched
// and returns false.
bool Display::translate_ui_event(const SDL_Event& e, UiEvent& event)
{
    switch (e.type) {
    case SDL_WINDOWEVENT:
        if (!from_ui_window(e.window.windowID))
            return false;
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            event = UiEvent{.type = UiEvent::Type::close};
            return true;
        }
        // A picture shown before the window manager mapped the window never reached it.
        if (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_EXPOSED)
            show_again(windows_[0]);
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT || !from_ui_window(e.button.windowID))
            return false;
        event = UiEvent{.type = e.type == SDL_MOUSEBUTTONDOWN ? UiEvent::Type::mouse_down : UiEvent::Type::mouse_up,
                        .x = e.button.x,
                        .y = e.button.y};
        return true;
    case SDL_KEYDOWN:
        // Keys for which dinput_code gives 0 are dropped here, so a key_down event never carries
        // key 0.
        if (!from_ui_window(e.key.windowID) || dinput_code(e.key.keysym.scancode) == 0)
            return false;
        event = UiEvent{.type = UiEvent::Type::key_down,
                        .key = dinput_code(e.key.keysym.scancode),
                        .shift = (e.key.keysym.mod & KMOD_SHIFT) != 0};
        return true;
    default:
        return false;
    }
}

// A negative timeout waits for as long as it takes.
bool Display::wait_ui_event(UiEvent& event, int timeout_ms)
{
    // Before video has started there is no window to wait on, so it returns false at once.
    if (!video_started_)
        return false;
    // The deadline is fixed once, before the loop. Events that are read and discarded therefore do
    // not extend the wait: with 100 ms and a steady stream of other events, it still gives up
    // about 100 ms after the call.
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>(timeout_ms < 0 ? 0 : timeout_ms);
    for (;;) {
        SDL_Event e;
        int got = 0;
        if (timeout_ms < 0) {
            got = SDL_WaitEvent(&e);
        } else {
            const Uint64 now = SDL_GetTicks64();
            // Once the deadline has passed, a zero timeout still takes an event that is already
            // queued, but does not block for a new one.
            got = SDL_WaitEventTimeout(&e, now >= deadline ? 0 : static_cast<int>(deadline - now));
        }
        // A result of 0 means the timeout ran out or SDL reported an error. Both end the wait with
        // false.
        if (!got)
            return false;
        if (translate_ui_event(e, event))
            return true;
    }
}

}  // namespace zv::sdl
