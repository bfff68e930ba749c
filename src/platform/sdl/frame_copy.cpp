/*
 * Moves a frame into a destination buffer by the cheapest route: a row copy when the formats
 * match, local 565-to-32-bit widening when the destination keeps each channel on a whole byte, and
 * SDL_ConvertPixels otherwise. Widening goes row by row. Where the CPU and the channel order
 * allow, AVX2 handles sixteen pixels at a time, and the scalar loop finishes each row's remainder,
 * or the whole row.
 */
#include "platform/sdl/frame_copy.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define ZV_WIDEN_AVX2 1
#endif

namespace zv::sdl {

namespace {

std::uint32_t widen_pixel(std::uint32_t p, const Layout32& layout, std::uint32_t other_bits)
{
    // Each channel moves to the top of a byte and its own high bits are repeated below. Red 31 (p
    // = 0xF800) gives 0xF8 | 0x07 = 0xFF; red 16 (p = 0x8000) gives 0x80 | 0x04 = 0x84.
    const std::uint32_t r = ((p >> 8) & 0xF8) | (p >> 13);
    const std::uint32_t g = ((p >> 3) & 0xFC) | ((p >> 9) & 0x03);
    const std::uint32_t b = ((p << 3) & 0xF8) | ((p >> 2) & 0x07);
    return (r << layout.red_shift) | (g << layout.green_shift) | (b << layout.blue_shift) | other_bits;
}

void widen_row(const std::uint16_t* src, int count, std::uint32_t* dst, const Layout32& layout)
{
    // Every bit outside the three channel bytes is set, which fills alpha or padding; for shifts
    // 16, 8 and 0 this is 0xFF000000.
    const std::uint32_t other_bits =
        ~((0xFFu << layout.red_shift) | (0xFFu << layout.green_shift) | (0xFFu << layout.blue_shift));
    for (int i = 0; i < count; ++i)
        dst[i] = widen_pixel(src[i], layout, other_bits);
}

#ifdef ZV_WIDEN_AVX2
// Sixteen pixels a step, worked in 16-bit lanes: red and blue at bits 16 and 0 (either way
// round), green at 8, the top byte set. That is what X servers hand out at 24 bits. A channel
// moved to the top of its lane and multiplied keeps in the high half of the product its bits
// followed by their own top bits: x * 0x108 >> 16 widens 5 bits, x * 0x2080 >> 16 widens 6.
__attribute__((target("avx2"))) int widen_row_avx2(const std::uint16_t* src, int count, std::uint32_t* dst,
                                                   bool red_low)
{
    const __m256i red_bits = _mm256_set1_epi16(static_cast<short>(0xF800));
    const __m256i green_bits = _mm256_set1_epi16(0x07E0);
    const __m256i widen5 = _mm256_set1_epi16(0x0108);
    const __m256i widen6 = _mm256_set1_epi16(0x2080);
    const __m256i top_byte = _mm256_set1_epi16(static_cast<short>(0xFF00));
    int i = 0;
    // Stops once fewer than sixteen pixels remain; the returned count tells the caller where the
    // scalar loop takes over.
    for (; i + 16 <= count; i += 16) {
        // The unpacks below interleave within each 128-bit half; ordering the input's
        // quarters 0, 2, 1, 3 makes their output come out in pixel order.
        const __m256i p =
            _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)), 0xD8);
        const __m256i r = _mm256_mulhi_epu16(_mm256_and_si256(p, red_bits), widen5);
        const __m256i g = _mm256_mulhi_epu16(_mm256_and_si256(p, green_bits), widen6);
        // Shifting left by 11 puts blue's five bits at the top of the lane, so widen5 treats them
        // the same way as red.
        const __m256i b = _mm256_mulhi_epu16(_mm256_slli_epi16(p, 11), widen5);
        // Each output pixel is made of two 16-bit halves: the low half carries the low-byte
        // channel with green above it, and the high half carries the other channel under 0xFF. The
        // unpacks then interleave the halves into 32-bit pixels.
        const __m256i low_half = _mm256_or_si256(red_low ? r : b, _mm256_slli_epi16(g, 8));
        const __m256i high_half = _mm256_or_si256(red_low ? b : r, top_byte);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_unpacklo_epi16(low_half, high_half));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i + 8), _mm256_unpackhi_epi16(low_half, high_half));
    }
    return i;
}

bool has_avx2()
{
    // The static is set the first time a row asks, so the CPU is queried only once.
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

void copy_rows(const FrameView& frame, void* dst, int dst_pitch)
{
    // Only the frame's own bytes are copied per row, so any padding past the width in either pitch
    // is left untouched.
    const auto row_bytes = static_cast<std::size_t>(frame.width) * SDL_BYTESPERPIXEL(frame.format);
    for (int y = 0; y < frame.height; ++y)
        std::memcpy(static_cast<char*>(dst) + static_cast<std::ptrdiff_t>(y) * dst_pitch,
                    static_cast<const char*>(frame.pixels) + static_cast<std::ptrdiff_t>(y) * frame.pitch, row_bytes);
}

}  // namespace

std::optional<Layout32> layout32_of(Uint32 format)
{
    switch (format) {
    case SDL_PIXELFORMAT_ARGB8888:
    case SDL_PIXELFORMAT_RGB888:
        // SDL names packed formats from the most significant bit, so ARGB8888 has red at 16 and
        // blue at 0.
        return Layout32{16, 8, 0};
    case SDL_PIXELFORMAT_ABGR8888:
    case SDL_PIXELFORMAT_BGR888:
        return Layout32{0, 8, 16};
    case SDL_PIXELFORMAT_RGBA8888:
    case SDL_PIXELFORMAT_RGBX8888:
        return Layout32{24, 16, 8};
    case SDL_PIXELFORMAT_BGRA8888:
    case SDL_PIXELFORMAT_BGRX8888:
        return Layout32{8, 16, 24};
    default:
        return std::nullopt;
    }
}

void widen_565(const std::uint16_t* src, int src_pitch, int width, int height, void* dst, int dst_pitch,
               const Layout32& layout)
{
    for (int y = 0; y < height; ++y) {
        const auto* in = reinterpret_cast<const std::uint16_t*>(reinterpret_cast<const char*>(src) +
                                                                 static_cast<std::ptrdiff_t>(y) * src_pitch);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<char*>(dst) + static_cast<std::ptrdiff_t>(y) * dst_pitch);
        int done = 0;
#ifdef ZV_WIDEN_AVX2
        // The AVX2 path covers only green at 8 with red and blue at 0 and 16, which the ARGB, RGB,
        // ABGR and BGR formats give. Other layouts widen the whole row in the scalar loop.
        const bool bytes_at_16_8_0 = layout.green_shift == 8 && layout.red_shift + layout.blue_shift == 16 &&
                                     (layout.red_shift == 0 || layout.blue_shift == 0);
        if (bytes_at_16_8_0 && has_avx2())
            done = widen_row_avx2(in, width, out, layout.red_shift == 0);
#endif
        // When AVX2 did nothing, done is 0 and this call widens the whole row.
        widen_row(in + done, width - done, out + done, layout);
    }
}

bool copy_frame(const FrameView& frame, void* dst, int dst_pitch, Uint32 dst_format)
{
    if (frame.format == dst_format) {
        copy_rows(frame, dst, dst_pitch);
        return true;
    }
    if (frame.format == SDL_PIXELFORMAT_RGB565) {
        if (const auto layout = layout32_of(dst_format)) {
            widen_565(static_cast<const std::uint16_t*>(frame.pixels), frame.pitch, frame.width, frame.height, dst,
                      dst_pitch, *layout);
            return true;
        }
    }
    // Any other pair of formats is left to SDL; a nonzero result means it cannot convert, and the
    // caller gets false.
    return SDL_ConvertPixels(frame.width, frame.height, frame.format, frame.pixels, frame.pitch, dst_format, dst,
                             dst_pitch) == 0;
}

}  // namespace zv::sdl
