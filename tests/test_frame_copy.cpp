#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/frame_copy.h"

namespace zv::sdl {
namespace {

// What a 565 pixel must become: each channel's bits repeated down into the low bits.
std::uint32_t expected(std::uint16_t p, const Layout32& layout)
{
    const std::uint32_t r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
    const std::uint32_t r = (r5 << 3) | (r5 >> 2), g = (g6 << 2) | (g6 >> 4), b = (b5 << 3) | (b5 >> 2);
    const std::uint32_t channels = (0xFFu << layout.red_shift) | (0xFFu << layout.green_shift) | (0xFFu << layout.blue_shift);
    return (r << layout.red_shift) | (g << layout.green_shift) | (b << layout.blue_shift) | ~channels;
}

struct FormatCase {
    Uint32 format;
    std::uint32_t white, red, green, blue, grey;  // 0xFFFF, 0xF800, 0x07E0, 0x001F, 0x8410
};

const FormatCase formats[] = {
    {SDL_PIXELFORMAT_RGB888, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848284},
    {SDL_PIXELFORMAT_ARGB8888, 0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF848284},
    {SDL_PIXELFORMAT_ABGR8888, 0xFFFFFFFF, 0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF848284},
    {SDL_PIXELFORMAT_RGBA8888, 0xFFFFFFFF, 0xFF0000FF, 0x00FF00FF, 0x0000FFFF, 0x848284FF},
    {SDL_PIXELFORMAT_BGRX8888, 0xFFFFFFFF, 0x0000FFFF, 0x00FF00FF, 0xFF0000FF, 0x848284FF},
};

// Every 565 value, in rows whose width leaves a tail after the 16-pixel steps, into a
// destination with a wider pitch whose padding must stay untouched.
TEST(FrameCopy, WidensEvery565ValueIntoEachCommonLayout)
{
    constexpr int width = 1000, height = 66, pitch = (width + 3) * 4;
    std::vector<std::uint16_t> src(width * height);
    for (std::size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<std::uint16_t>(i);
    for (const FormatCase& f : formats) {
        SCOPED_TRACE(SDL_GetPixelFormatName(f.format));
        const auto layout = layout32_of(f.format);
        ASSERT_TRUE(layout);
        std::vector<std::uint32_t> dst(pitch / 4 * height, 0xDEADBEEF);
        ASSERT_TRUE(copy_frame({SDL_PIXELFORMAT_RGB565, src.data(), width, height, width * 2}, dst.data(), pitch,
                               f.format));
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                wrong += dst[y * (pitch / 4) + x] != expected(src[y * width + x], *layout);
            for (int x = width; x < pitch / 4; ++x)
                wrong += dst[y * (pitch / 4) + x] != 0xDEADBEEF;
        }
        EXPECT_EQ(wrong, 0);
        auto at = [&](std::uint16_t p) { return dst[p / width * (pitch / 4) + p % width]; };
        EXPECT_EQ(at(0), expected(0, *layout));
        EXPECT_EQ(at(0xFFFF), f.white);
        EXPECT_EQ(at(0xF800), f.red);
        EXPECT_EQ(at(0x07E0), f.green);
        EXPECT_EQ(at(0x001F), f.blue);
        EXPECT_EQ(at(0x8410), f.grey);
    }
}

// A destination of the frame's own format takes the rows as they are; one our code does not
// widen into is left to SDL.
TEST(FrameCopy, SameFormatCopiesRowsOtherFormatsGoThroughSdl)
{
    const std::uint16_t src[2 * 2] = {0xFFFF, 0xF800, 0x001F, 0x0000};
    std::uint16_t same[2 * 3] = {};
    ASSERT_TRUE(copy_frame({SDL_PIXELFORMAT_RGB565, src, 2, 2, 4}, same, 6, SDL_PIXELFORMAT_RGB565));
    EXPECT_EQ(std::vector<std::uint16_t>(same, same + 6), (std::vector<std::uint16_t>{0xFFFF, 0xF800, 0, 0x001F, 0, 0}));

    EXPECT_FALSE(layout32_of(SDL_PIXELFORMAT_RGB24));
    std::uint8_t packed[2 * 2 * 3] = {};
    ASSERT_TRUE(copy_frame({SDL_PIXELFORMAT_RGB565, src, 2, 2, 4}, packed, 6, SDL_PIXELFORMAT_RGB24));
    EXPECT_EQ(std::vector<std::uint8_t>(packed, packed + 6), (std::vector<std::uint8_t>{255, 255, 255, 255, 0, 0}));
}

}  // namespace
}  // namespace zv::sdl
