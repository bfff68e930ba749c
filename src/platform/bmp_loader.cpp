// Uncompressed 24-bit BMP images held in memory, read without trusting any of their numbers.
#include <cstdint>
#include <optional>

#include "platform/pixel_format.h"
#include "platform/runtime.h"

namespace zv {

namespace {

constexpr std::size_t file_header_size = 14;
constexpr std::size_t info_header_min = 40;
constexpr std::uint32_t bi_rgb = 0;

// Reads little-endian byte by byte, so the result holds for any host byte order and any alignment
// of p.
std::uint32_t read_u32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

std::uint16_t read_u16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

std::optional<Picture> decode_bmp(const std::uint8_t* data, std::size_t size)
{
    // With fewer bytes than both headers, or without the "BM" signature, the fixed offsets read
    // below could run past the data.
    if (!data || size < file_header_size + info_header_min || data[0] != 'B' || data[1] != 'M')
        return std::nullopt;
    const std::uint64_t pixel_offset = read_u32(data + 10);
    const std::uint32_t info_size = read_u32(data + 14);
    const auto width = static_cast<std::int32_t>(read_u32(data + 18));
    const auto height = static_cast<std::int32_t>(read_u32(data + 22));
    const std::uint16_t bits = read_u16(data + 28);
    const std::uint32_t compression = read_u32(data + 30);
    if (info_size < info_header_min || bits != 24 || compression != bi_rgb)
        return std::nullopt;
    // A positive height means rows are stored bottom up and a negative one top down; a zero height
    // or a width of zero or less is refused.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        return std::nullopt;
    const bool bottom_up = height > 0;
    const std::uint64_t rows = bottom_up ? static_cast<std::uint64_t>(height) : static_cast<std::uint64_t>(-static_cast<std::int64_t>(height));
    // Each row is padded to a multiple of four bytes: a width of 5 takes 15 bytes, stored as 16.
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
    // The last row needs only its pixels, not its padding.
    const std::uint64_t needed = pixel_offset + stride * (rows - 1) + static_cast<std::uint64_t>(width) * 3;
    // The sum is worked out in 64 bits, so even the largest width and row count cannot wrap past
    // this check; more than INT32_MAX rows would not fit the int height.
    if (needed > size || rows > INT32_MAX)
        return std::nullopt;

    Picture pic;
    pic.width = width;
    pic.height = static_cast<int>(rows);
    pic.pixels.resize(static_cast<std::size_t>(width) * rows);
    for (std::uint64_t y = 0; y < rows; ++y) {
        // Picture rows run top down, so a bottom-up file's last row becomes row 0.
        const std::uint64_t file_row = bottom_up ? rows - 1 - y : y;
        const std::uint8_t* src = data + pixel_offset + file_row * stride;
        std::uint16_t* dst = pic.pixels.data() + y * static_cast<std::uint64_t>(width);
        // File pixels are stored blue, green, red, while rgb565 takes red first.
        for (std::int32_t x = 0; x < width; ++x, src += 3)
            dst[x] = rgb565(src[2], src[1], src[0]);
    }
    reset_clip(pic);
    return pic;
}

}  // namespace

int Runtime::load_sprite_bmp_memory(int sprite, const std::uint8_t* data, std::size_t size)
{
    // The old picture is released first, so a failed decode leaves the sprite empty and returns 0.
    release_sprite(sprite);
    std::optional<Picture> pic = decode_bmp(data, size);
    if (!pic)
        return 0;
    store_picture(sprite, std::move(*pic));
    return 1;
}

}  // namespace zv
