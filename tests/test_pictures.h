#pragma once
// Plain pictures of the game catalogue's sizes, for tests and benchmarks that run before (or
// without) the real artwork. Each cell of a picture has its own colour, so a test can tell from
// a screen pixel which cell was drawn: red = 8 * (cell + 1), green = 4 * (sprite % 64), blue 8.
#include <cstdint>
#include <vector>

#include "platform/runtime.h"

namespace zv::test {

struct TestPicture {
    int sprite, width, height, cell_w;
};

inline constexpr TestPicture game_pictures[] = {
    {1, 592, 24, 74},    {2, 60, 10, 30},     {3, 70, 19, 70},     {4, 32, 8, 8},
    {5, 160, 16, 16},    {8, 160, 32, 32},    {9, 100, 10, 100},   {11, 640, 64, 64},
    {98, 393, 262, 393}, {99, 1920, 480, 640}, {100, 1920, 100, 640}, {101, 1920, 100, 640},
    {102, 1920, 30, 640}, {111, 150, 50, 150}, {112, 150, 50, 150}, {113, 160, 16, 16},
    {114, 48, 16, 16},   {120, 419, 94, 419}, {122, 320, 48, 16},  {123, 320, 32, 32},
};

inline int test_cell_red(int cell) { return 8 * (cell % 30 + 1); }

// The cell a test picture's pixel came from, read back from the 565 screen value.
inline int test_cell_of_pixel(std::uint16_t pixel) { return (pixel >> 11) - 1; }

inline std::vector<std::uint8_t> make_test_bmp(int sprite, int width, int height, int cell_w)
{
    const int stride = (width * 3 + 3) & ~3;
    const int pixel_offset = 54;
    std::vector<std::uint8_t> bmp(static_cast<std::size_t>(pixel_offset + stride * height), 0);
    auto put32 = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp[static_cast<std::size_t>(at + i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, static_cast<std::uint32_t>(bmp.size()));
    put32(10, pixel_offset);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bmp[26] = 1;
    bmp[28] = 24;
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = &bmp[static_cast<std::size_t>(pixel_offset + stride * (height - 1 - y))];
        for (int x = 0; x < width; ++x) {
            row[x * 3 + 0] = 8;
            row[x * 3 + 1] = static_cast<std::uint8_t>(4 * (sprite % 64));
            row[x * 3 + 2] = static_cast<std::uint8_t>(test_cell_red(x / cell_w));
        }
    }
    return bmp;
}

inline void load_test_picture(Runtime& rt, const TestPicture& p)
{
    const auto bmp = make_test_bmp(p.sprite, p.width, p.height, p.cell_w);
    rt.load_sprite_bmp_memory(p.sprite, bmp.data(), bmp.size());
}

inline void load_test_pictures(Runtime& rt)
{
    for (const TestPicture& p : game_pictures)
        load_test_picture(rt, p);
}

}  // namespace zv::test
