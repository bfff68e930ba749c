#pragma once
// Picture files made in memory for tests: BMP and JPEG images from a pixel function.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/runtime.h"

namespace zv::test {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};
using PixelFn = std::function<Rgb(int x, int y)>;

// A 24-bit bottom-up BMP; `colour_table_entries` unused palette entries sit between the
// headers and the pixels, which the header's data offset then points past.
std::vector<std::uint8_t> make_bmp(int width, int height, const PixelFn& pixel, int colour_table_entries = 0);
std::vector<std::uint8_t> make_jpeg(int width, int height, const PixelFn& pixel, int quality = 95);

// The colour whose 5-6-5 reduction is exactly `value`.
Rgb rgb_for_565(std::uint16_t value);

// Loads a picture into `sprite` through the BMP loader; fails the test if it is refused.
void load_picture(Runtime& rt, int sprite, int width, int height, const PixelFn& pixel);

}  // namespace zv::test
