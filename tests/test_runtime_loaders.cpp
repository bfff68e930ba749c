// Loading pictures from BMP and JPEG data in memory, and refusing damaged data safely.
#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"
#include "support/test_images.h"

namespace zv {
namespace {

using test::make_bmp;
using test::make_jpeg;
using test::Rgb;

// Channel values change with x and y, so a flipped or shifted row shows up. The uint8_t cast wraps
// large values: x = 13 gives 260, stored as 4.
Rgb gradient(int x, int y) { return {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30), 200}; }

// Writes v little-endian, the byte order BMP headers use. For example, -2 cast to uint32 is
// 0xFFFFFFFE, written as FE FF FF FF.
void put_u32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

class LoaderTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Runtime rt{backend};

    // The bytes are copied to a buffer of exactly their size, so the sanitizer sees any read
    // past the end.
    int load_bmp(int sprite, const std::vector<std::uint8_t>& bytes)
    {
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        return rt.load_sprite_bmp_memory(sprite, exact.get(), bytes.size());
    }
    int load_jpeg(int sprite, const std::vector<std::uint8_t>& bytes)
    {
        std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[bytes.size()]);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        // The JPEG loader takes its length as a signed 32-bit count, so the size is narrowed here.
        return rt.load_sprite_jpeg_memory(sprite, exact.get(), static_cast<std::int32_t>(bytes.size()));
    }
};

// Each channel loses its low bits to fit RGB565, keeping 5 bits of red, 6 of green and 5 of blue.
// For x = 1, y = 1, the input (20, 30, 200) gives 2<<11 | 7<<5 | 25 = 4345. Row y of the picture
// must match gradient row y even though BMP stores rows bottom-up.
TEST_F(LoaderTest, BmpIsTurnedTheRightWayUpAndReducedTo565)
{
    ASSERT_EQ(load_bmp(1, make_bmp(5, 3, gradient)), 1);
    const Picture* pic = rt.sprite(1);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width, 5);
    EXPECT_EQ(pic->height, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            const Rgb c = gradient(x, y);
            const std::uint16_t expected = static_cast<std::uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
            EXPECT_EQ(pic->pixels[static_cast<std::size_t>(y * 5 + x)], expected) << x << "," << y;
        }
    }
}

TEST_F(LoaderTest, BmpPixelsAreFoundThroughTheDataOffset)
{
    // with_table holds the same pixels further into the file, at the offset stored little-endian
    // in bytes 10 and 11. Matching pixels show the loader seeks by that offset rather than
    // assuming pixels follow the header.
    const std::vector<std::uint8_t> with_table = make_bmp(7, 4, gradient, 216);
    ASSERT_EQ(with_table[10] | with_table[11] << 8, 918);
    ASSERT_EQ(load_bmp(1, make_bmp(7, 4, gradient)), 1);
    ASSERT_EQ(load_bmp(2, with_table), 1);
    EXPECT_EQ(rt.sprite(1)->pixels, rt.sprite(2)->pixels);
}

TEST_F(LoaderTest, TopDownBmpIsRead)
{
    std::vector<std::uint8_t> top_down = make_bmp(3, 2, gradient);
    // Bytes 22 to 25 hold the BMP height, and a negative height marks rows stored top to bottom.
    put_u32(top_down, 22, static_cast<std::uint32_t>(-2));
    ASSERT_EQ(load_bmp(1, top_down), 1);
    ASSERT_EQ(load_bmp(2, make_bmp(3, 2, gradient)), 1);
    // Same rows, opposite order.
    const auto& a = rt.sprite(1)->pixels;
    const auto& b = rt.sprite(2)->pixels;
    // With 3 pixels per row, the first row of the top-down picture must equal the second row of
    // the bottom-up one.
    EXPECT_TRUE(std::equal(a.begin(), a.begin() + 3, b.begin() + 3));
}

// Each case overwrites `width` bytes at offset `at` of a valid 6x6 BMP with the low bytes of
// `value`, little-endian.
struct BadBmp {
    const char* what;
    std::size_t at;
    std::uint32_t value;
    int width;  // bytes written at `at`: 1, 2 or 4
};

class BmpRefused : public LoaderTest, public ::testing::WithParamInterface<BadBmp> {};

TEST_P(BmpRefused, LeavesTheNumberEmpty)
{
    const BadBmp& c = GetParam();
    std::vector<std::uint8_t> bytes = make_bmp(6, 6, gradient);
    for (int i = 0; i < c.width; ++i)
        bytes[c.at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(c.value >> (8 * i));
    // A good picture is loaded first, so the null check below shows a refused BMP clears the
    // number instead of keeping the old picture.
    ASSERT_EQ(load_bmp(3, make_bmp(2, 2, gradient)), 1);
    EXPECT_EQ(load_bmp(3, bytes), 0);
    EXPECT_EQ(rt.sprite(3), nullptr);
}

// Offsets follow the BMP header: 0 is the signature, 10 the data offset, 18 the width, 22 the
// height, 28 bits per pixel and 30 compression. Each test is named from `what`.
INSTANTIATE_TEST_SUITE_P(Cases, BmpRefused,
                         ::testing::Values(BadBmp{"not_BM", 0, 'X', 1}, BadBmp{"rle8_compressed", 30, 1, 4},
                                           BadBmp{"bitfields", 30, 3, 4}, BadBmp{"eight_bit", 28, 8, 2},
                                           BadBmp{"zero_width", 18, 0, 4}, BadBmp{"negative_width", 18, 0xFFFFFFF0, 4},
                                           BadBmp{"zero_height", 22, 0, 4},
                                           BadBmp{"offset_past_end", 10, 0x7FFFFFFF, 4},
                                           BadBmp{"huge_width", 18, 0x7FFFFFFF, 4},
                                           BadBmp{"huge_height", 22, 0x7FFFFFFF, 4},
                                           BadBmp{"most_negative_height", 22, 0x80000000, 4}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(LoaderTest, EveryTruncationOfABmpIsRefused)
{
    // Rows of 4 pixels need no padding, so every cut loses pixels.
    const std::vector<std::uint8_t> whole = make_bmp(4, 4, gradient, 3);
    // Every length from 0 to one byte short of the whole file is tried, including cuts inside the
    // header, and each must return 0.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        EXPECT_EQ(load_bmp(1, cut), 0) << size << " bytes";
    }
}

TEST_F(LoaderTest, JpegIsDecoded)
{
    const std::vector<std::uint8_t> jpeg = make_jpeg(40, 24, [](int, int) { return Rgb{250, 250, 250}; });
    ASSERT_EQ(load_jpeg(5, jpeg), 1);
    const Picture* pic = rt.sprite(5);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->width, 40);
    EXPECT_EQ(pic->height, 24);
    // The clip size is set to the full picture on load.
    EXPECT_EQ(pic->clip_w, 40);
    EXPECT_EQ(pic->clip_h, 24);
    // 250 >> 3 is 31 in the red field, and a floor of 29 allows decoded red down to 232.
    for (std::uint16_t p : pic->pixels)
        EXPECT_GE(p >> 11, 29);  // near-white survives the lossy round trip
}

TEST_F(LoaderTest, JpegIsRefusedUnlessItStartsFFD8AndIsLongerThan16)
{
    const std::vector<std::uint8_t> good = make_jpeg(8, 8, gradient);
    ASSERT_EQ(load_jpeg(5, make_jpeg(16, 16, gradient)), 1);

    std::vector<std::uint8_t> wrong_start = good;
    // Changing the second byte from D8 breaks the required FF D8 start.
    wrong_start[1] = 0xD9;
    const std::vector<std::uint8_t> short17(good.begin(), good.begin() + 17);
    const std::vector<std::uint8_t> short16(good.begin(), good.begin() + 16);

    // Each refusal leaves sprite 5 holding the 16x16 picture loaded first.
    EXPECT_EQ(load_jpeg(5, wrong_start), 0);
    EXPECT_EQ(load_jpeg(5, short16), 0);
    EXPECT_EQ(load_jpeg(5, short17), 0);  // passes the first test, then fails to decode
    ASSERT_NE(rt.sprite(5), nullptr);
    EXPECT_EQ(rt.sprite(5)->width, 16);  // still the picture it held
    // A length of 16 is refused even with good data, and a null pointer is refused for a number
    // never loaded.
    EXPECT_EQ(rt.load_sprite_jpeg_memory(5, good.data(), 16), 0);
    EXPECT_EQ(rt.load_sprite_jpeg_memory(6, nullptr, 100), 0);
}

TEST_F(LoaderTest, TruncatedOrDamagedJpegNeverCrashes)
{
    const std::vector<std::uint8_t> whole = make_jpeg(32, 32, gradient);
    // A cut that ends before the scan data begins holds no picture at all; a later cut may
    // still decode, with grey filling the rest. Refused, the sprite keeps what it held.
    std::size_t scan_start = whole.size();
    // Finds the SOS marker FF DA. Its next two bytes are a big-endian length that counts itself,
    // so scan data begins at i + 2 + length.
    for (std::size_t i = 2; i + 3 < whole.size(); ++i) {
        if (whole[i] == 0xFF && whole[i + 1] == 0xDA) {
            scan_start = i + 2 + (static_cast<std::size_t>(whole[i + 2]) << 8 | whole[i + 3]);
            break;
        }
    }
    ASSERT_LT(scan_start, whole.size());
    const std::vector<std::uint8_t> held = make_jpeg(16, 8, gradient);
    // Every seventh length is tried, with sprite 1 reloaded as 16x8 before each. A refused cut
    // then shows 16x8 and a decoded one shows 32x32.
    for (std::size_t size = 0; size < whole.size(); size += 7) {
        ASSERT_EQ(load_jpeg(1, held), 1);
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        const int result = load_jpeg(1, cut);
        // Cuts past the scan start may decode or fail, so only earlier cuts have a required
        // result.
        if (size < scan_start) {
            EXPECT_EQ(result, 0) << size;
        }
        const Picture* pic = rt.sprite(1);
        ASSERT_NE(pic, nullptr);
        const std::pair<int, int> expected = result == 1 ? std::pair(32, 32) : std::pair(16, 8);
        EXPECT_EQ(std::pair(pic->width, pic->height), expected) << size;
        EXPECT_EQ(pic->pixels.size(), static_cast<std::size_t>(pic->width) * pic->height);
    }
    // A fixed linear congruential generator makes the damage the same on every run. Each round
    // writes the state's top byte to four offsets from 2 up to the end, leaving the FF D8 start
    // intact.
    std::uint32_t noise = 12345;
    for (int round = 0; round < 200; ++round) {
        std::vector<std::uint8_t> damaged = whole;
        for (int i = 0; i < 4; ++i) {
            noise = noise * 1103515245u + 12345u;
            damaged[2 + (noise >> 8) % (damaged.size() - 2)] = static_cast<std::uint8_t>(noise >> 24);
        }
        // Only a picture that decodes is checked, for a pixel count matching its width and height.
        const int result = load_jpeg(2, damaged);
        if (result == 1) {
            const Picture* pic = rt.sprite(2);
            ASSERT_NE(pic, nullptr);
            EXPECT_EQ(pic->pixels.size(), static_cast<std::size_t>(pic->width) * pic->height);
        }
    }
}

TEST_F(LoaderTest, JpegClaimingAHugePictureIsRefused)
{
    std::vector<std::uint8_t> jpeg = make_jpeg(8, 8, gradient);
    // The SOF0 marker holds the height and width after its length and precision.
    for (std::size_t i = 2; i + 8 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // Height and width each become 0xFFF0, or 65520, so the picture claims about 4.29
            // billion pixels.
            jpeg[i + 5] = 0xFF, jpeg[i + 6] = 0xF0;
            jpeg[i + 7] = 0xFF, jpeg[i + 8] = 0xF0;
            break;
        }
    }
    EXPECT_EQ(load_jpeg(1, jpeg), 0);
    // Sprite 1 was never loaded, so the refusal leaves it empty.
    EXPECT_EQ(rt.sprite(1), nullptr);
}

}  // namespace
}  // namespace zv
