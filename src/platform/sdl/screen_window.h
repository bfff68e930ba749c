#pragma once
// One SDL window and how a picture reaches it: a window shown 1:1 takes the picture into its
// own surface (shared memory with the X server, no GPU stack loaded); a full-screen window
// scales it through SDL's renderer and a streaming texture.
#include <SDL.h>

#include <string>

#include "platform/sdl/frame_copy.h"

namespace zv::sdl {

struct ScreenWindow {
    SDL_Window* window = nullptr;
    // Only where the picture is scaled, or where the window system offers no surface.
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 texture_format = 0;
    int texture_width = 0;
    int texture_height = 0;
    bool surface_shown = false;  // the window's own surface holds a picture

    explicit operator bool() const { return window != nullptr; }
};

// A visible window of that client size, centred on the screen; empty when SDL refuses.
ScreenWindow create_plain_window(const std::string& title, int width, int height);
// A desktop full-screen window that shows pictures scaled with their aspect kept, black
// around them, presented on the vertical blank where the display offers one.
ScreenWindow create_scaled_window(const std::string& title, int width, int height);
void destroy_screen_window(ScreenWindow& w);

void show_picture(ScreenWindow& w, const FrameView& frame);
// Shows the last picture again, after the window system lost it.
void show_again(ScreenWindow& w);

}  // namespace zv::sdl
