#include "platform/sdl/screen_window.h"

#include "platform/sdl/text_encoding.h"

namespace zv::sdl {

namespace {

SDL_Window* create_window(const std::string& title, int width, int height, Uint32 flags)
{
    return SDL_CreateWindow(latin1_to_utf8(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                            height, SDL_WINDOW_SHOWN | flags);
}

// A present that waits for the vertical blank can come at most once per refresh, so a display
// slower than the game's 60 frames (or one that does not say its rate) gets none: the game
// keeps its speed there, and may tear.
bool vsync_keeps_pace(SDL_Window* window)
{
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    return display >= 0 && SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate >= 60;
}

SDL_Renderer* create_renderer(SDL_Window* window, bool vsync)
{
    // The vertical blank only keeps the picture from tearing; the frame pacer still sets the
    // game's speed, so a faster monitor runs the game at its own 60 frames too.
    const Uint32 accelerated = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    for (const Uint32 flags : {accelerated, Uint32{SDL_RENDERER_ACCELERATED}, Uint32{SDL_RENDERER_SOFTWARE}})
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags))
            return r;
    return nullptr;
}

// The renderer's own first format needs no conversion on its way to the GPU.
Uint32 native_format(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
        return info.texture_formats[0];
    return SDL_PIXELFORMAT_ARGB8888;
}

void drop_texture(ScreenWindow& w)
{
    if (w.texture)
        SDL_DestroyTexture(w.texture);
    w.texture = nullptr;
    w.texture_format = 0;
    w.texture_width = w.texture_height = 0;
}

bool ensure_texture(ScreenWindow& w, int width, int height)
{
    if (w.texture && w.texture_width == width && w.texture_height == height)
        return true;
    drop_texture(w);
    const Uint32 format = native_format(w.renderer);
    w.texture = SDL_CreateTexture(w.renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!w.texture)
        return false;
    w.texture_format = format;
    w.texture_width = width;
    w.texture_height = height;
    SDL_RenderSetLogicalSize(w.renderer, width, height);
    return true;
}

void render_picture(ScreenWindow& w, const FrameView& frame)
{
    if (!ensure_texture(w, frame.width, frame.height))
        return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(w.texture, nullptr, &pixels, &pitch) != 0)
        return;
    copy_frame(frame, pixels, pitch, w.texture_format);
    SDL_UnlockTexture(w.texture);
    show_again(w);
}

// False when the window system keeps no surface for the window; the renderer serves it then.
bool show_in_surface(ScreenWindow& w, const FrameView& frame)
{
    SDL_Surface* surface = SDL_GetWindowSurface(w.window);
    if (!surface)
        return false;
    FrameView part = frame;
    part.width = SDL_min(frame.width, surface->w);
    part.height = SDL_min(frame.height, surface->h);
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0)
        return true;
    copy_frame(part, surface->pixels, surface->pitch, surface->format->format);
    if (SDL_MUSTLOCK(surface))
        SDL_UnlockSurface(surface);
    SDL_UpdateWindowSurface(w.window);
    w.surface_shown = true;
    return true;
}

}  // namespace

ScreenWindow create_plain_window(const std::string& title, int width, int height)
{
    return ScreenWindow{.window = create_window(title, width, height, 0)};
}

ScreenWindow create_scaled_window(const std::string& title, int width, int height)
{
    ScreenWindow w{.window = create_window(title, width, height, SDL_WINDOW_FULLSCREEN_DESKTOP)};
    if (!w)
        return w;
    w.renderer = create_renderer(w.window, vsync_keeps_pace(w.window));
    if (!w.renderer)
        destroy_screen_window(w);
    return w;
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

void show_picture(ScreenWindow& w, const FrameView& frame)
{
    if (!w || frame.width <= 0 || frame.height <= 0)
        return;
    if (!w.renderer && show_in_surface(w, frame))
        return;
    if (!w.renderer)
        w.renderer = create_renderer(w.window, false);
    if (w.renderer)
        render_picture(w, frame);
}

void show_again(ScreenWindow& w)
{
    if (!w.renderer) {
        if (w.surface_shown)
            SDL_UpdateWindowSurface(w.window);
        return;
    }
    if (!w.texture)
        return;
    SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
    SDL_RenderClear(w.renderer);
    SDL_RenderCopy(w.renderer, w.texture, nullptr, nullptr);
    SDL_RenderPresent(w.renderer);
}

}  // namespace zv::sdl
