/*
 * Decodes an uncompressed 24-bit BMP in memory into a top-down image of 0xAARRGGBB pixels with
 * full alpha. Header fields are read little-endian at fixed offsets of the 14-byte file header and
 * 40-byte info header. All size checks finish before any pixel is read, and each stored row is
 * then copied to its place.
 */
#include "launcher/bmp_argb.h"

namespace zv {

namespace {

constexpr std::size_t headers_size = 14 + 40;

std::uint32_t read_u32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::optional<UiImage> decode_bmp_argb(const std::uint8_t* data, std::size_t size)
{
    if (data == nullptr || size < headers_size || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    const std::uint64_t pixel_offset = read_u32(data + 10);
    const auto width = static_cast<std::int32_t>(read_u32(data + 18));
    const auto height = static_cast<std::int32_t>(read_u32(data + 22));
    const unsigned bits = data[28] | data[29] << 8;
    const std::uint32_t compression = read_u32(data + 30);
    // Width must be 1..4096 and height non-zero within ±4096; a negative height means rows are
    // stored top first.
    if (bits != 24 || compression != 0 || width <= 0 || width > 4096 || height == 0 || height < -4096 || height > 4096)
        return std::nullopt;
    const bool bottom_up = height > 0;
    const std::uint64_t rows = bottom_up ? static_cast<std::uint64_t>(height) : static_cast<std::uint64_t>(-height);
    // Stored rows are padded to 4 bytes, so width 5 takes 15 bytes in a 16-byte row.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
    // The last row needs only width * 3 bytes, not a full stride, so data without trailing padding
    // is accepted. The 64-bit sums stay exact for these limits.
    if (pixel_offset + stride * (rows - 1) + static_cast<std::uint64_t>(width) * 3 > size)
        return std::nullopt;

    UiImage image{width, static_cast<int>(rows), {}};
    image.pixels.resize(static_cast<std::size_t>(width) * rows);
    for (std::uint64_t y = 0; y < rows; ++y) {
        const std::uint8_t* src = data + pixel_offset + (bottom_up ? rows - 1 - y : y) * stride;
        std::uint32_t* dst = image.pixels.data() + y * static_cast<std::uint64_t>(width);
        for (std::int32_t x = 0; x < width; ++x, src += 3)
            dst[x] = 0xFF000000u | static_cast<std::uint32_t>(src[2]) << 16 | static_cast<std::uint32_t>(src[1]) << 8 | src[0];
    }
    return image;
}

}  // namespace zv
