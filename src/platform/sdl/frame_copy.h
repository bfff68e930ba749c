#pragma once
// The game's frame on its way to the screen: copied straight into a window's own surface or a
// locked texture, widened from 565 by our own code where the destination is a common 32-bit
// format, so nothing in between holds a converted copy.
#include <SDL.h>

#include <cstdint>
#include <optional>

namespace zv::sdl {

// A picture in memory, its pixels in an SDL pixel format.
struct FrameView {
    Uint32 format = 0;
    const void* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0;  // bytes from one row to the next
};

// A 32-bit pixel with 8-bit red, green and blue each on a whole byte; the bits outside them
// (alpha or padding) are set.
struct Layout32 {
    int red_shift = 16;
    int green_shift = 8;
    int blue_shift = 0;
};

std::optional<Layout32> layout32_of(Uint32 format);

// Widens `width` x `height` 565 pixels into `dst`, each channel's top bits repeated into its
// low bits so that full intensity stays full (31 -> 255).
void widen_565(const std::uint16_t* src, int src_pitch, int width, int height, void* dst, int dst_pitch,
               const Layout32& layout);

// Copies the frame into `dst` (at least the frame's size, in `dst_format`); false when SDL
// cannot convert between the two formats either.
bool copy_frame(const FrameView& frame, void* dst, int dst_pitch, Uint32 dst_format);

}  // namespace zv::sdl
