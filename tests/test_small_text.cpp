// The game's small texts (frame rate, "Game Paused") on the real machine: hard-edged, so the
// pause notice's black pass covers its white pass exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/pixel_format.h"
#include "platform/runtime.h"
#include "platform/sdl/text.h"

namespace zv {
namespace {

constexpr std::uint32_t black = 0x000000, white = 0xFFFFFF;

std::vector<std::uint16_t> screen_of(std::uint16_t colour)
{
    return std::vector<std::uint16_t>(static_cast<std::size_t>(screen_width) * screen_height, colour);
}

TEST(SmallText, PixelsAreTheTextColourOrLeftAlone)
{
    struct Case {
        const char* text;
        int x, y;
        std::uint32_t rgb;
    };
    const Case cases[] = {
        {"Game Paused", 280, 210, white},
        {"Game Paused", 280, 210, black},
        {" > 59", 310, 1, white},
    };
    const std::uint16_t ground = rgb565(96, 128, 64);
    sdl::TextPainter painter;
    for (const Case& c : cases) {
        std::vector<std::uint16_t> screen = screen_of(ground);
        painter.draw_game_text(screen.data(), c.x, c.y, c.rgb, c.text);
        const std::uint16_t ink = rgb565(c.rgb >> 16, (c.rgb >> 8) & 0xFF, c.rgb & 0xFF);
        std::set<std::uint16_t> colours(screen.begin(), screen.end());
        EXPECT_EQ(colours, (std::set<std::uint16_t>{ground, ink})) << c.text << " in " << std::hex << c.rgb;
    }
}

// The pause page draws its notice black and white by turns over the same picture.
TEST(SmallText, PauseNoticeInBlackCoversItsWhitePassesExactly)
{
    const std::uint16_t ground = rgb565(40, 200, 90);
    sdl::TextPainter painter;
    std::vector<std::uint16_t> screen = screen_of(ground);
    for (int pass = 0; pass < 7; ++pass)
        painter.draw_game_text(screen.data(), 280, 210, pass % 2 == 0 ? black : white, "Game Paused");
    std::vector<std::uint16_t> once = screen_of(ground);
    painter.draw_game_text(once.data(), 280, 210, black, "Game Paused");
    EXPECT_EQ(screen, once);
    EXPECT_GT(std::count(once.begin(), once.end(), rgb565(0, 0, 0)), 40);
}

}  // namespace
}  // namespace zv
