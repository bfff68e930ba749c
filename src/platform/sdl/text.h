#pragma once
// Small texts in system fonts: the game's frame-rate and pause texts on the RGB565 back
// buffer, and the launcher's control texts on its ARGB picture.
#include <SDL_ttf.h>

#include <cstdint>
#include <string>

#include "platform/runtime.h"

namespace zv::sdl {

class TextPainter {
public:
    TextPainter() = default;
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    // `rgb` is 0xRRGGBB; (x, y) is the top-left corner of the text; transparent background.
    void draw_game_text(std::uint16_t* pixels, int x, int y, std::uint32_t rgb, const std::string& text);
    // `argb` is 0xAARRGGBB; the drawn width.
    int draw_ui_text(UiImage& image, int x, int y, std::uint32_t argb, const std::string& text);
    int ui_text_width(const std::string& text);

private:
    bool load_fonts();

    bool tried_ = false;
    TTF_Font* game_font_ = nullptr;
    TTF_Font* ui_font_ = nullptr;
};

}  // namespace zv::sdl
