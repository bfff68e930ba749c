#pragma once
// Shared by the loaders and the drawing calls of the runtime; not part of the game's interface.
#include <cstdint>

#include "platform/runtime.h"

namespace zv {

// The 16-bit screen keeps the top bits of each channel, so near-black becomes 0.
inline std::uint16_t rgb565(unsigned r, unsigned g, unsigned b)
{
    return static_cast<std::uint16_t>(((r & 0xF8u) << 8) | ((g & 0xFCu) << 3) | ((b & 0xFFu) >> 3));
}

inline void reset_clip(Picture& pic)
{
    pic.clip_x = 0;
    pic.clip_y = 0;
    pic.clip_w = pic.width;
    pic.clip_h = pic.height;
}

}  // namespace zv
