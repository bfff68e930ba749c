// Whole-screen fill and the pixel and text calls between drawing_begin and drawing_end.
#include <algorithm>

#include "platform/pixel_format.h"
#include "platform/runtime.h"

namespace zv {

void Runtime::fill_back_buffer(int r, int g, int b)
{
    std::fill(back_buffer_.begin(), back_buffer_.end(),
              rgb565(static_cast<unsigned>(r), static_cast<unsigned>(g), static_cast<unsigned>(b)));
}

void Runtime::drawing_begin(int target) { drawing_open_ = target == back_buffer_target; }

void Runtime::drawing_end() { drawing_open_ = false; }

void Runtime::drawing_put_pixel(int x, int y, int colour)
{
    // Callers keep to the screen; a stray pixel is dropped rather than written past the buffer.
    if (!drawing_open_ || x < 0 || x >= screen_width || y < 0 || y >= screen_height)
        return;
    const auto c = static_cast<unsigned>(colour);
    back_buffer_[static_cast<std::size_t>(y) * screen_width + x] = rgb565(c, c >> 8, c >> 16);
}

// Text has a transparent background and nothing else to choose.
void Runtime::drawing_set_flags(int) {}

// Each channel keeps its low byte, as a packed COLORREF would.
void Runtime::drawing_set_color(int r, int g, int b)
{
    text_colour_ = (static_cast<std::uint32_t>(r) & 0xFF) << 16 | (static_cast<std::uint32_t>(g) & 0xFF) << 8 |
                   (static_cast<std::uint32_t>(b) & 0xFF);
}

void Runtime::drawing_move_to(int x, int y)
{
    text_x_ = x;
    text_y_ = y;
}

void Runtime::drawing_text_out(const std::string& text)
{
    if (drawing_open_)
        backend_.draw_text(back_buffer_.data(), text_x_, text_y_, text_colour_, text);
}

}  // namespace zv
