#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/runtime.h"

namespace zv {

// An uncompressed 24-bit BMP held in memory, in full colour for the launcher's picture
// control (the sprite loader would reduce it to the screen's 16 bits). Nothing when the data
// is not such a BMP or is cut short; no byte past `size` is read.
std::optional<UiImage> decode_bmp_argb(const std::uint8_t* data, std::size_t size);

}  // namespace zv
