#pragma once
// One SDL window with the renderer and the streaming texture that carry a picture into it.
#include <SDL.h>

#include <string>

namespace zv::sdl {

struct ScreenWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    Uint32 texture_format = 0;
    int texture_width = 0;
    int texture_height = 0;

    explicit operator bool() const { return window != nullptr; }
};

// A visible window with `window_flags` added, centred on the screen; empty when SDL refuses.
ScreenWindow create_screen_window(const std::string& title, int width, int height, Uint32 window_flags);
void destroy_screen_window(ScreenWindow& w);
void drop_texture(ScreenWindow& w);

// Copies `pixels` into the window's texture, made or remade for that format and size, and
// shows it scaled to the window with its aspect kept and black around it.
bool show_picture(ScreenWindow& w, Uint32 format, const void* pixels, int width, int height, int pitch);
// Shows the texture already uploaded, after the window system lost the picture.
void show_again(ScreenWindow& w);

}  // namespace zv::sdl
