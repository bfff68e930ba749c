// The carried pictures: each loads at its catalogue size, the wide layers wrap, the text font
// has every glyph the game writes, keyed pictures keep their visible pixels visible.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "game/media/sprite_catalogue.h"
#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"

namespace zv {
namespace {

using media::EmbeddedFile;
using media::PictureEntry;
using media::PictureForm;

constexpr int logo_slot = 900;  // a spare number to look at the launcher's logo through

// Drawn opaque: black is a colour of theirs, not the key (0 is the launcher's logo).
constexpr int opaque_pictures[] = {9, 99, 111, 112, 113, 114, 118, 123, 0};

bool keyed(const PictureEntry& entry)
{
    return std::count(std::begin(opaque_pictures), std::end(opaque_pictures), entry.sprite) == 0;
}

// A screen pixel as hue (degrees), saturation and value (0..1).
struct Hsv {
    float h, s, v;
};

Hsv hsv_of(std::uint16_t pixel)
{
    const float r = (pixel >> 11) / 31.0f, g = ((pixel >> 5) & 0x3F) / 63.0f, b = (pixel & 0x1F) / 31.0f;
    const float hi = std::max({r, g, b}), span = hi - std::min({r, g, b});
    float h = 0;
    if (span > 0)
        h = hi == r ? 60 * std::fmod((g - b) / span + 6, 6.0f) : hi == g ? 60 * ((b - r) / span + 2) : 60 * ((r - g) / span + 4);
    return {h, hi > 0 ? span / hi : 0, hi};
}

float hue_apart(float a, float b)
{
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// Colour, not tint: what the players' eyes pick out of the pale starfield.
bool vivid(const Hsv& c) { return c.s >= 0.5f && c.v >= 0.5f; }

constexpr int shot_sprite = 115, shot_cells = 10, shot_size = 8;

std::uint32_t u32_at(const std::uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | std::uint32_t(p[3]) << 24; }

class MediaPictures : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Runtime rt{backend};

    const EmbeddedFile& file_of(const PictureEntry& entry)
    {
        const EmbeddedFile* file = entry.sprite == 0 ? &media::launcher_logo_file() : media::sprite_file(entry.sprite);
        EXPECT_NE(file, nullptr) << entry.file_name;
        return *file;
    }
    int load(int slot, const EmbeddedFile& file)
    {
        if (file.kind == media::FileKind::jpeg)
            return rt.load_sprite_jpeg_memory(slot, file.data, std::int32_t(file.length));
        return rt.load_sprite_bmp_memory(slot, file.data, file.length);
    }
    const Picture& loaded(int sprite)
    {
        const PictureEntry* entry = media::picture_entry(sprite);
        EXPECT_NE(entry, nullptr);
        EXPECT_EQ(load(sprite, file_of(*entry)), 1);
        return *rt.sprite(sprite);
    }
    static int lit_pixels(const Picture& pic, int x0, int y0, int w, int h)
    {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                n += pic.pixels[std::size_t(y) * pic.width + x] != 0;
        return n;
    }
};

TEST_F(MediaPictures, EveryPictureLoadsAtItsCatalogueSizeInItsForm)
{
    int bmp = 0, jpeg = 0;
    for (const PictureEntry& entry : media::picture_catalogue) {
        SCOPED_TRACE(std::string(entry.file_name));
        const EmbeddedFile& file = file_of(entry);
        const int slot = entry.sprite == 0 ? logo_slot : entry.sprite;
        if (entry.form == PictureForm::jpeg) {
            ++jpeg;
            ASSERT_EQ(file.kind, media::FileKind::jpeg);
            ASSERT_GT(file.length, 16u);
            EXPECT_EQ(file.data[0], 0xFF);
            EXPECT_EQ(file.data[1], 0xD8);
        } else {
            ++bmp;
            ASSERT_EQ(file.kind, media::FileKind::bmp);
            EXPECT_EQ(u32_at(file.data + 10), entry.sprite == 118 ? 918u : 54u) << "pixel offset";
            EXPECT_EQ(file.data[28], 24) << "bits per pixel";
            EXPECT_EQ(u32_at(file.data + 30), 0u) << "compression";
            EXPECT_GT(std::int32_t(u32_at(file.data + 22)), 0) << "rows bottom-up";
            EXPECT_EQ(u32_at(file.data + 2), file.length) << "file size";
        }
        ASSERT_EQ(load(slot, file), 1);
        EXPECT_EQ(rt.sprite_width(slot), entry.width);
        EXPECT_EQ(rt.sprite_height(slot), entry.height);
    }
    EXPECT_EQ(bmp, 38);
    EXPECT_EQ(jpeg, 3);
}

TEST_F(MediaPictures, OnlyCataloguedNumbersHavePictures)
{
    for (int sprite : {0, -1, 6, 7, 24, 96, 97, 103, 110, 124, 1000})
        EXPECT_EQ(media::sprite_file(sprite), nullptr) << sprite;
    EXPECT_EQ(media::launcher_logo_file().kind, media::FileKind::bmp);
}

TEST_F(MediaPictures, WideLayersRepeatTheirFirstScreenInTheirLast)
{
    for (int sprite : {99, 100, 101, 102}) {
        SCOPED_TRACE(sprite);
        const Picture& pic = loaded(sprite);
        ASSERT_EQ(pic.width, 1920);
        int differing = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < 640; ++x)
                differing += pic.pixels[std::size_t(y) * 1920 + x] != pic.pixels[std::size_t(y) * 1920 + x + 1280];
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(MediaPictures, TextFontHasAGlyphForEveryCharacterTheGameWrites)
{
    const Picture& font = loaded(116);
    const std::string used = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!(),-./:?\"";
    for (char ch : used) {
        const int g = ch - 32;
        EXPECT_GT(lit_pixels(font, (g % 20) * 16, (g / 20) * 16, 16, 16), 12) << "glyph " << ch;
    }
    EXPECT_EQ(lit_pixels(font, 0, 0, 16, 16), 0) << "the blank";
    // The quotation-mark cell is the typing cursor: a bar along the bottom of the cell.
    const int quote_x = (34 - 32) * 16;
    EXPECT_EQ(lit_pixels(font, quote_x, 0, 16, 10), 0);
    EXPECT_GT(lit_pixels(font, quote_x, 10, 16, 6), 16);
}

TEST_F(MediaPictures, DigitFontShowsTenDifferentDigits)
{
    const Picture& digits = loaded(113);
    std::vector<std::vector<std::uint16_t>> cells;
    for (int d = 0; d < 10; ++d) {
        EXPECT_GT(lit_pixels(digits, d * 16, 0, 16, 16), 12) << d;
        std::vector<std::uint16_t> cell;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                cell.push_back(digits.pixels[std::size_t(y) * 160 + d * 16 + x]);
        EXPECT_EQ(std::count(cells.begin(), cells.end(), cell), 0) << d;
        cells.push_back(cell);
    }
}

// Every cell the game shows must hold a picture: a blank cell would make a sprite blink.
TEST_F(MediaPictures, EveryShownCellHasAPicture)
{
    struct Strip {
        int sprite, cell_w, cell_h, shown, row;
    };
    const Strip strips[] = {
        {1, 74, 24, 8, 0},  {2, 30, 10, 2, 0},  {4, 8, 8, 1, 0},    {5, 16, 10, 9, 0},  {8, 32, 32, 5, 0},
        {10, 57, 64, 4, 0}, {11, 64, 64, 10, 0}, {12, 80, 33, 2, 0}, {13, 76, 54, 10, 0}, {14, 64, 15, 4, 0},
        {15, 150, 450, 2, 0}, {16, 55, 55, 13, 0}, {17, 40, 40, 3, 0}, {18, 64, 46, 9, 0}, {19, 300, 131, 2, 0},
        {20, 40, 32, 5, 0}, {21, 70, 30, 1, 0}, {22, 64, 25, 2, 0}, {23, 16, 16, 11, 0}, {95, 228, 20, 1, 0},
        {115, 8, 8, 10, 0}, {120, 419, 94, 1, 0}, {121, 49, 50, 8, 0}, {122, 16, 16, 20, 0}, {122, 16, 16, 20, 1},
        {122, 16, 16, 20, 2}, {117, 400, 218, 1, 0}, {119, 400, 180, 1, 0},
    };
    for (const Strip& s : strips) {
        const Picture& pic = loaded(s.sprite);
        for (int k = 0; k < s.shown; ++k)
            EXPECT_GT(lit_pixels(pic, k * s.cell_w, s.row * s.cell_h, s.cell_w, s.cell_h), 4)
                << "sprite " << s.sprite << " row " << s.row << " cell " << k;
    }
}

// A plain shot flies level at 4 px per frame from 10 below the ship's top (ship tops 20..360),
// and the boss core bobs 20 px either way from the top of the screen: at every height that
// gives, the shot's hit shape (the missile picture as clipped at that moment) must meet the
// core before it has passed it, whichever core cell is showing.
TEST_F(MediaPictures, BossCoreStopsAPlainShotAtEveryHeightAShipCanFireFrom)
{
    loaded(2);
    loaded(15);
    constexpr int core_x = 300, shot_dx = 4, core_w = 150;
    constexpr int ship_top_min = 20, ship_top_max = 360, shot_below_ship_top = 10, core_bob = 20;
    struct Clip {
        int x, w;
    };
    for (Clip missile : {Clip{0, 60}, Clip{0, 30}, Clip{30, 30}})
        for (int core_cell = 0; core_cell < 2; ++core_cell) {
            rt.set_sprite_clip(2, missile.x, 0, missile.w, 10);
            rt.set_sprite_clip(15, core_cell * core_w, 0, core_w, 450);
            for (int row = ship_top_min + shot_below_ship_top - core_bob;
                 row <= ship_top_max + shot_below_ship_top + core_bob; ++row) {
                bool hit = false;
                for (int x = core_x - 60; x <= core_x + core_w && !hit; x += shot_dx)
                    hit = rt.sprites_overlap_pixels(15, core_x, 0, 2, x, row) == 1;
                EXPECT_TRUE(hit) << "shot row " << row << ", core cell " << core_cell << ", missile clip "
                                 << missile.x << "+" << missile.w;
            }
        }
}

TEST_F(MediaPictures, PlanetsFillTheirThreeRectangles)
{
    const Picture& planets = loaded(98);
    struct Rect {
        int x, y, w, h;
    };
    for (Rect r : {Rect{0, 0, 262, 262}, Rect{263, 0, 130, 130}, Rect{263, 131, 130, 130}}) {
        // A round planet covers about pi/4 of its square.
        EXPECT_GT(lit_pixels(planets, r.x, r.y, r.w, r.h), r.w * r.h * 7 / 10) << r.x << "," << r.y;
    }
}

// Keyed pictures: black is the key; any other pixel must not fall to 0 on the 16-bit screen.
TEST_F(MediaPictures, KeyedBmpPicturesHaveNoVisiblePixelThatTheScreenKeysOut)
{
    for (const PictureEntry& entry : media::picture_catalogue) {
        if (entry.form != PictureForm::bmp || !keyed(entry))
            continue;
        const EmbeddedFile& file = file_of(entry);
        const std::uint8_t* pixels = file.data + u32_at(file.data + 10);
        const std::size_t row = std::size_t(entry.width * 3 + 3) & ~std::size_t(3);
        int faint = 0;
        for (int y = 0; y < entry.height; ++y)
            for (int x = 0; x < entry.width; ++x) {
                const std::uint8_t* p = pixels + y * row + std::size_t(x) * 3;  // blue, green, red
                const bool black = (p[0] | p[1] | p[2]) == 0;
                faint += !black && p[2] < 8 && p[1] < 4 && p[0] < 8;
            }
        EXPECT_EQ(faint, 0) << entry.file_name;
    }
}

// Keyed JPEGs, as the game decodes them: the codec's ringing around a picture's edge must not
// leave visible pixels so dark that they read as dirty specks over the scenery. Every pixel is
// either keyed out or clearly lit: at least one channel at its fourth 5-bit (eighth 6-bit) step.
TEST_F(MediaPictures, KeyedJpegPicturesDecodeWithoutDimSpecks)
{
    int checked = 0;
    for (const PictureEntry& entry : media::picture_catalogue) {
        if (entry.form != PictureForm::jpeg || !keyed(entry))
            continue;
        ++checked;
        int dim = 0;
        for (std::uint16_t p : loaded(entry.sprite).pixels)
            dim += p != 0 && (p >> 11) < 4 && ((p >> 5) & 0x3F) < 8 && (p & 0x1F) < 4;
        EXPECT_EQ(dim, 0) << entry.file_name;
    }
    EXPECT_EQ(checked, 2) << "the big explosion and the table heading";
}

// An enemy shot is a few pixels across over a sky of small pale stars; players must see it at
// a glance. In every cell of its animation most of it is bright and saturated, and its centre
// is white-hot.
TEST_F(MediaPictures, EnemyShotIsABrightVividBallWithAWhiteHotCentreInEveryCell)
{
    const Picture& shot = loaded(shot_sprite);
    for (int cell = 0; cell < shot_cells; ++cell) {
        SCOPED_TRACE("cell " + std::to_string(cell));
        int lit = 0, bright = 0, saturated = 0;
        for (int y = 0; y < shot_size; ++y)
            for (int x = cell * shot_size; x < (cell + 1) * shot_size; ++x) {
                const std::uint16_t p = shot.pixels[std::size_t(y) * shot.width + x];
                if (p == 0)
                    continue;
                const Hsv c = hsv_of(p);
                ++lit;
                bright += c.v >= 0.75f;
                saturated += c.s >= 0.5f;
            }
        ASSERT_GT(lit, 0);
        EXPECT_GE(bright * 4, lit * 3) << bright << " of " << lit << " pixels bright";
        EXPECT_GE(saturated * 2, lit) << saturated << " of " << lit << " pixels saturated";
        for (int y : {3, 4})
            for (int x : {3, 4}) {
                const std::uint16_t p = shot.pixels[std::size_t(y) * shot.width + cell * shot_size + x];
                EXPECT_GE(hsv_of(p).v * (1 - hsv_of(p).s), 0.85f) << "centre pixel " << x << "," << y << " not white";
            }
    }
}

// The shot's colour is its own: one hue, shown by nothing the shot flies over (nebula and its
// stars, planets, hills, ground) nor by the players' shots, so it cannot be taken for either.
TEST_F(MediaPictures, EnemyShotHueAppearsNowhereInTheSkyNorInThePlayersShots)
{
    const Picture& shot = loaded(shot_sprite);
    float sx = 0, sy = 0;
    std::vector<float> hues;
    for (std::uint16_t p : shot.pixels)
        if (vivid(hsv_of(p))) {
            hues.push_back(hsv_of(p).h);
            sx += std::cos(hues.back() * 3.14159265f / 180);
            sy += std::sin(hues.back() * 3.14159265f / 180);
        }
    ASSERT_FALSE(hues.empty());
    const float hue = std::fmod(std::atan2(sy, sx) * 180 / 3.14159265f + 360, 360.0f);
    EXPECT_EQ(std::count_if(hues.begin(), hues.end(), [&](float h) { return hue_apart(h, hue) > 10; }), 0)
        << "one hue around " << hue << ", not a mixture";

    struct Area {
        int sprite, x, y, w, h;  // w 0: the whole picture
    };
    // The standard shot shows only its first cell.
    const Area others[] = {{99, 0, 0, 0, 0},  {98, 0, 0, 0, 0}, {100, 0, 0, 0, 0}, {101, 0, 0, 0, 0},
                           {102, 0, 0, 0, 0}, {4, 0, 0, 8, 8},  {2, 0, 0, 0, 0},   {5, 0, 0, 0, 0}};
    for (const Area& a : others) {
        const Picture& pic = loaded(a.sprite);
        const int w = a.w ? a.w : pic.width, h = a.w ? a.h : pic.height;
        int alike = 0;
        for (int y = a.y; y < a.y + h; ++y)
            for (int x = a.x; x < a.x + w; ++x) {
                const Hsv c = hsv_of(pic.pixels[std::size_t(y) * pic.width + x]);
                alike += vivid(c) && hue_apart(c.h, hue) < 30;
            }
        EXPECT_EQ(alike, 0) << "sprite " << a.sprite << " has pixels of the enemy shot's hue " << hue;
    }
}

TEST_F(MediaPictures, StatusPanelsAreBlackWhereTheScoreAndHeatBarGo)
{
    // Panel-local areas: player 1's panel stands at x 10, player 2's at x 480.
    struct Case {
        int sprite, x0;
    };
    for (Case c : {Case{111, 50}, Case{112, 0}}) {
        const Picture& panel = loaded(c.sprite);
        EXPECT_EQ(lit_pixels(panel, c.x0, 18, 100, 32), 0) << c.sprite;
        EXPECT_GT(lit_pixels(panel, c.sprite == 111 ? 0 : 100, 0, 50, 50), 2000) << "portrait of " << c.sprite;
    }
}

TEST_F(MediaPictures, MenuBarShowsTheSamePictureWithOrWithoutItsColourTable)
{
    const EmbeddedFile& file = *media::sprite_file(118);
    ASSERT_EQ(u32_at(file.data + 10), 918u);
    // The same file with the table taken out and the header pointing at byte 54.
    std::vector<std::uint8_t> plain(file.data, file.data + 54);
    plain.insert(plain.end(), file.data + 918, file.data + file.length);
    const std::uint32_t size = std::uint32_t(plain.size()), offset = 54, colours = 0;
    std::memcpy(&plain[2], &size, 4);
    std::memcpy(&plain[10], &offset, 4);
    std::memcpy(&plain[46], &colours, 4);
    ASSERT_EQ(load(118, file), 1);
    ASSERT_EQ(rt.load_sprite_bmp_memory(119, plain.data(), plain.size()), 1);
    EXPECT_EQ(rt.sprite(118)->pixels, rt.sprite(119)->pixels);
    EXPECT_GT(lit_pixels(*rt.sprite(118), 0, 0, 371, 16), 371 * 16 / 2);
}

TEST_F(MediaPictures, HeatBarRunsFromCoolToHot)
{
    const Picture& bar = loaded(9);
    const std::uint16_t cool = bar.pixels[5 * 100 + 1], hot = bar.pixels[5 * 100 + 97];
    EXPECT_GT(cool & 0x1F, cool >> 11) << "blue outweighs red at the cool end";
    EXPECT_GT(hot >> 11, hot & 0x1F) << "red outweighs blue at the hot end";
}

}  // namespace
}  // namespace zv
