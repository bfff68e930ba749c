#include "platform/sdl/screen_window.h"

#include "platform/sdl/text_encoding.h"

namespace zv::sdl {

namespace {

SDL_Renderer* create_renderer(SDL_Window* window)
{
    // No vsync: the frame pacer sets the game's speed, and a vsync'd flip would tie it to the
    // monitor's rate instead.
    if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED))
        return r;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool ensure_texture(ScreenWindow& w, Uint32 format, int width, int height)
{
    if (w.texture && w.texture_format == format && w.texture_width == width && w.texture_height == height)
        return true;
    drop_texture(w);
    w.texture = SDL_CreateTexture(w.renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!w.texture)
        return false;
    w.texture_format = format;
    w.texture_width = width;
    w.texture_height = height;
    SDL_RenderSetLogicalSize(w.renderer, width, height);
    return true;
}

}  // namespace

ScreenWindow create_screen_window(const std::string& title, int width, int height, Uint32 window_flags)
{
    ScreenWindow w;
    w.window = SDL_CreateWindow(latin1_to_utf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                width, height, SDL_WINDOW_SHOWN | window_flags);
    if (!w.window)
        return w;
    w.renderer = create_renderer(w.window);
    if (!w.renderer)
        destroy_screen_window(w);
    return w;
}

void drop_texture(ScreenWindow& w)
{
    if (w.texture)
        SDL_DestroyTexture(w.texture);
    w.texture = nullptr;
    w.texture_format = 0;
    w.texture_width = w.texture_height = 0;
}

void destroy_screen_window(ScreenWindow& w)
{
    drop_texture(w);
    if (w.renderer)
        SDL_DestroyRenderer(w.renderer);
    if (w.window)
        SDL_DestroyWindow(w.window);
    w = ScreenWindow{};
}

bool show_picture(ScreenWindow& w, Uint32 format, const void* pixels, int width, int height, int pitch)
{
    if (!w.renderer || !ensure_texture(w, format, width, height))
        return false;
    if (SDL_UpdateTexture(w.texture, nullptr, pixels, pitch) != 0)
        return false;
    show_again(w);
    return true;
}

void show_again(ScreenWindow& w)
{
    if (!w.renderer || !w.texture)
        return;
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
}

}  // namespace zv::sdl
