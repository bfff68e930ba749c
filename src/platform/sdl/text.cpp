/*
 * Draws text with SDL_ttf into two targets: the game's 16-bit RGB565 screen buffer, with a
 * 12-pixel font and hard edges, and launcher images of 32-bit ARGB pixels, with an 8-point font
 * and smooth edges. load_fonts opens both fonts once, on first use. Both drawing methods render
 * the text to a surface, read a coverage per pixel through for_each_covered_pixel, and mix their
 * colour into each covered pixel that lies inside the target.
 */
#include "platform/sdl/text.h"

#include "platform/pixel_format.h"
#include "platform/sdl/font_lookup.h"

namespace zv::sdl {

namespace {

// The game font's size as passed to TTF_OpenFont.
constexpr int game_font_pixels = 12;
// 8 points on a 96 dpi screen, as the launcher's controls were laid out for.
constexpr int ui_font_points = 8;
constexpr int ui_font_dpi = 96;

// How a text's edges are drawn: blended into what lies under them, or each pixel either
// fully covered or not at all, as the game's small texts were on a 16-bit screen.
enum class Edges { smooth, hard };

// A hard-edged text comes as palette indices, 0 where no glyph covers the pixel; a smooth
// one as white with the coverage in its alpha.
std::uint8_t coverage_at(const SDL_Surface* s, int col, int row)
{
    const auto* line = static_cast<const std::uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(row) * s->pitch;
    if (s->format->BytesPerPixel == 1)
        return line[col] != 0 ? 255 : 0;
    // In ARGB8888 alpha is the top byte, so 0x80FFFFFF gives 128.
    return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(line)[col] >> 24);
}

// The glyphs' coverage as an 8-bit alpha per pixel; each covered pixel goes to `blend`.
template <typename Blend>
void for_each_covered_pixel(TTF_Font* font, const std::string& text, Edges edges, Blend blend)
{
    if (!font || text.empty())
        return;
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = edges == Edges::hard ? TTF_RenderText_Solid(font, text.c_str(), white)
                                                 : TTF_RenderText_Blended(font, text.c_str(), white);
    if (!rendered)
        return;
    SDL_Surface* readable = rendered;
    // Surfaces in any other 32-bit layout are converted, because coverage_at reads the top byte as
    // alpha.
    if (rendered->format->BytesPerPixel != 1 && rendered->format->format != SDL_PIXELFORMAT_ARGB8888)
        readable = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    if (readable) {
        SDL_LockSurface(readable);
        for (int row = 0; row < readable->h; ++row)
            for (int col = 0; col < readable->w; ++col)
                if (const unsigned alpha = coverage_at(readable, col, row))
                    blend(col, row, alpha);
        SDL_UnlockSurface(readable);
    }
    if (readable != rendered)
        SDL_FreeSurface(readable);
    SDL_FreeSurface(rendered);
}

unsigned mix(unsigned over, unsigned under, unsigned alpha)
{
    // Rounds to the nearest value: mix(255, 0, 128) = (32640 + 127) / 255 = 128.
    return (over * alpha + under * (255 - alpha) + 127) / 255;
}

}  // namespace

TextPainter::~TextPainter()
{
    if (game_font_)
        TTF_CloseFont(game_font_);
    if (ui_font_)
        TTF_CloseFont(ui_font_);
    // TTF_Quit runs only if load_fonts called TTF_Init and SDL_ttf is still up.
    if (tried_ && TTF_WasInit())
        TTF_Quit();
}

bool TextPainter::load_fonts()
{
    // Only the first call loads; later calls report the fonts already held, so a failed TTF_Init
    // or missing font files are not retried.
    if (tried_)
        return game_font_ || ui_font_;
    tried_ = true;
    if (TTF_Init() != 0)
        return false;
    const std::string game_file = find_font_file({});
    if (!game_file.empty())
        game_font_ = TTF_OpenFont(game_file.c_str(), game_font_pixels);
    const std::string ui_file = find_font_file({"Liberation Sans", "Arimo", "DejaVu Sans"});
    if (!ui_file.empty())
        ui_font_ = TTF_OpenFontDPI(ui_file.c_str(), ui_font_points, ui_font_dpi, ui_font_dpi);
    return game_font_ || ui_font_;
}

void TextPainter::draw_game_text(std::uint16_t* pixels, int x, int y, std::uint32_t rgb, const std::string& text)
{
    if (!load_fonts())
        return;
    const unsigned r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    for_each_covered_pixel(game_font_, text, Edges::hard, [&](int col, int row, unsigned alpha) {
        const int px = x + col, py = y + row;
        if (px < 0 || px >= screen_width || py < 0 || py >= screen_height)
            return;
        std::uint16_t& dst = pixels[static_cast<std::size_t>(py) * screen_width + px];
        // RGB565 is widened to 8 bits per channel: white 0xFFFF gives 248, 252 and 248.
        const unsigned dr = (dst >> 11) << 3, dg = ((dst >> 5) & 0x3F) << 2, db = (dst & 0x1F) << 3;
        // Hard text always has alpha 255, and mix then returns `over` exactly, so the text colour
        // replaces the pixel.
        dst = rgb565(mix(r, dr, alpha), mix(g, dg, alpha), mix(b, db, alpha));
    });
}

int TextPainter::draw_ui_text(UiImage& image, int x, int y, std::uint32_t argb, const std::string& text)
{
    if (!load_fonts())
        return 0;
    const unsigned a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    for_each_covered_pixel(ui_font_, text, Edges::smooth, [&](int col, int row, unsigned coverage) {
        const int px = x + col, py = y + row;
        if (px < 0 || px >= image.width || py < 0 || py >= image.height)
            return;
        std::uint32_t& dst = image.pixels[static_cast<std::size_t>(py) * image.width + px];
        // The text colour's own alpha scales the coverage: coverage 128 with a = 255 gives 128.
        const unsigned alpha = coverage * a / 255;
        const unsigned da = dst >> 24, dr = (dst >> 16) & 0xFF, dg = (dst >> 8) & 0xFF, db = dst & 0xFF;
        // Destination alpha composes as one layer over another: alpha 128 over da 255 gives 128 +
        // 127 = 255.
        const unsigned out_a = alpha + da * (255 - alpha) / 255;
        dst = out_a << 24 | mix(r, dr, alpha) << 16 | mix(g, dg, alpha) << 8 | mix(b, db, alpha);
    });
    // Returns the text's rendered width, which is 0 when it cannot be measured.
    return ui_text_width(text);
}

int TextPainter::ui_text_width(const std::string& text)
{
    int width = 0;
    // TTF_SizeText returns nonzero on failure, which leaves the width at 0; no UI font or an empty
    // text also gives 0.
    if (load_fonts() && ui_font_ && !text.empty() && TTF_SizeText(ui_font_, text.c_str(), &width, nullptr) != 0)
        width = 0;
    return width;
}

}  // namespace zv::sdl
