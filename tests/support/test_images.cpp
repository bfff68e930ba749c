/*
 * Builds picture files in memory for tests. make_bmp writes a 24-bit BMP header and its padded
 * pixel rows by hand, through little-endian helpers, while make_jpeg passes rows from the same
 * kind of pixel function to libjpeg's in-memory compressor. load_picture hands a made BMP to the
 * runtime's loader, and rgb_for_565 gives the 8-bit colour that shifts back to a given 5-6-5
 * value.
 */
#include "support/test_images.h"

#include <cstdio>

#include <gtest/gtest.h>
#include <jpeglib.h>

namespace zv::test {

namespace {

// Low byte first, as BMP fields are little-endian; bits above the lowest 16 are dropped.
void put_u16(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    out[at] = static_cast<std::uint8_t>(v);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Two little-endian halves, the low half at `at`.
void put_u32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v)
{
    put_u16(out, at, v & 0xFFFF);
    put_u16(out, at + 2, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> make_bmp(int width, int height, const PixelFn& pixel, int colour_table_entries)
{
    // Rows are padded to a multiple of 4 bytes: width 3 gives 9 bytes, rounded up to 12.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    // The 14-byte file header, the 40-byte info header, then 4 bytes per palette entry; 2 entries
    // put the pixels at 62.
    const std::size_t offset = 14 + 40 + 4 * static_cast<std::size_t>(colour_table_entries);
    std::vector<std::uint8_t> out(offset + stride * static_cast<std::size_t>(height), 0);
    out[0] = 'B';
    out[1] = 'M';
    put_u32(out, 2, static_cast<std::uint32_t>(out.size()));
    put_u32(out, 10, static_cast<std::uint32_t>(offset));
    put_u32(out, 14, 40);
    put_u32(out, 18, static_cast<std::uint32_t>(width));
    // A positive height marks the rows as stored bottom-up; compression at offset 30 stays 0 from
    // the zero fill.
    put_u32(out, 22, static_cast<std::uint32_t>(height));
    put_u16(out, 26, 1);
    put_u16(out, 28, 24);
    put_u32(out, 46, static_cast<std::uint32_t>(colour_table_entries));
    for (int i = 0; i < colour_table_entries; ++i)
        out[54 + 4 * static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);  // filler that must not show
    for (int y = 0; y < height; ++y) {
        // Picture row y is stored at file row height-1-y, so y 0 is written last.
        std::uint8_t* row = &out[offset + stride * static_cast<std::size_t>(height - 1 - y)];
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
    }
    return out;
}

std::vector<std::uint8_t> make_jpeg(int width, int height, const PixelFn& pixel, int quality)
{
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr err{};
    // The error manager must be in place before jpeg_create_compress.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // jpeg_set_defaults reads in_color_space, so it must come after that is set.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = pixel(x, y);
            row[3 * x] = c.r;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.b;
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Copied out before the compressor is destroyed; the memory destination leaves the buffer to
    // the caller.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

Rgb rgb_for_565(std::uint16_t value)
{
    return {static_cast<std::uint8_t>((value >> 11) << 3), static_cast<std::uint8_t>(((value >> 5) & 63) << 2),
            static_cast<std::uint8_t>((value & 31) << 3)};
}

void load_picture(Runtime& rt, int sprite, int width, int height, const PixelFn& pixel)
{
    const std::vector<std::uint8_t> bmp = make_bmp(width, height, pixel);
    // A failing ASSERT_EQ returns from load_picture only, so the calling test keeps running unless
    // it checks for fatal failures.
    ASSERT_EQ(rt.load_sprite_bmp_memory(sprite, bmp.data(), bmp.size()), 1);
}

}  // namespace zv::test
