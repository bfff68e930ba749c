// JPEG images held in memory, through the libjpeg 6b interface. A decoding error jumps back
// here instead of ending the program, so damaged data is only ever refused.
#include <csetjmp>
#include <cstdio>
#include <optional>
#include <vector>

#include <jpeglib.h>

#include "platform/pixel_format.h"
#include "platform/runtime.h"

namespace zv {

namespace {

// Larger claims in a header are damage, not pictures, and would only exhaust memory.
constexpr JDIMENSION max_side = 8192;

// The manager comes first, so the cinfo->err pointer that libjpeg passes back can be cast to the
// whole trap to reach the jump buffer.
struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jump_back(j_common_ptr cinfo)
{
    auto* trap = reinterpret_cast<ErrorTrap*>(cinfo->err);
    // libjpeg's error_exit must not return, so this jumps to decode_rows' setjmp, which then
    // returns false.
    std::longjmp(trap->jump, 1);
}

void stay_quiet(j_common_ptr) {}

bool starts_like_jpeg(const std::uint8_t* data, std::int32_t length)
{
    return data && length > 16 && data[0] == 0xFF && data[1] == 0xD8;
}

// Kept free of objects with destructors: longjmp skips them.
bool decode_rows(jpeg_decompress_struct& cinfo, ErrorTrap& trap, const std::uint8_t* data,
                 std::int32_t length, Picture& pic, std::vector<std::uint8_t>& row)
{
    // Zero on the first pass; any libjpeg error later in this function lands back here with 1.
    if (setjmp(trap.jump))
        return false;
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, const_cast<unsigned char*>(data), static_cast<unsigned long>(length));
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK)
        return false;
    // Checked before any pixel storage is sized, so a header claiming 20000 by 8000 is refused
    // here.
    if (cinfo.image_width > max_side || cinfo.image_height > max_side)
        return false;
    cinfo.out_color_space = JCS_RGB;
    // Speed is chosen over precision, since rgb565 drops the low bits of every channel anyway.
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);
    // The size of row and the indexing below both assume three bytes per pixel.
    if (cinfo.output_components != 3)
        return false;
    pic.width = static_cast<int>(cinfo.output_width);
    pic.height = static_cast<int>(cinfo.output_height);
    pic.pixels.resize(static_cast<std::size_t>(pic.width) * pic.height);
    row.resize(static_cast<std::size_t>(pic.width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        const auto y = cinfo.output_scanline;
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        // y was read before jpeg_read_scanlines advanced output_scanline, so it is the row just
        // decoded.
        std::uint16_t* dst = pic.pixels.data() + static_cast<std::size_t>(y) * pic.width;
        for (int x = 0; x < pic.width; ++x)
            dst[x] = rgb565(row[x * 3], row[x * 3 + 1], row[x * 3 + 2]);
    }
    jpeg_finish_decompress(&cinfo);
    return true;
}

std::optional<Picture> decode_jpeg(const std::uint8_t* data, std::int32_t length)
{
    jpeg_decompress_struct cinfo{};
    ErrorTrap trap{};
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = jump_back;
    trap.manager.output_message = stay_quiet;
    Picture pic;
    std::vector<std::uint8_t> row;
    const bool ok = decode_rows(cinfo, trap, data, length, pic, row);
    // Runs after success and after any jump alike, so the decompressor's memory is always
    // released.
    jpeg_destroy_decompress(&cinfo);
    if (!ok)
        return std::nullopt;
    reset_clip(pic);
    return pic;
}

}  // namespace

int Runtime::load_sprite_jpeg_memory(int sprite, const std::uint8_t* data, std::int32_t length)
{
    // The JPEG start-of-image marker FF D8 and more than 16 bytes are required before libjpeg is
    // set up at all.
    if (!starts_like_jpeg(data, length))
        return 0;
    std::optional<Picture> pic = decode_jpeg(data, length);
    if (!pic)
        return 0;
    // Only a full decode reaches here; every failure above returns 0 and leaves the sprite number
    // as it was.
    store_picture(sprite, std::move(*pic));
    return 1;
}

}  // namespace zv
