// The numbered sprite store: clip rectangles, opaque and keyed draws, collision tests.
#include <algorithm>
#include <cstring>

#include "platform/pixel_format.h"
#include "platform/runtime.h"

namespace zv {

namespace {

// The part of a clip rectangle placed at (x, y) that lies on the screen.
struct ScreenSpan {
    // Top-left corner of the visible part, inside the picture.
    int src_x = 0, src_y = 0;
    // Where that corner lands on the screen; never negative after cut_to_screen.
    int dst_x = 0, dst_y = 0;
    // Size of the visible part; meaningless when cut_to_screen returns false.
    int width = 0, height = 0;
};

const std::uint16_t* pixel_at(const Picture& pic, int x, int y)
{
    // The row offset is computed in ptrdiff_t so y * width cannot overflow int.
    return pic.pixels.data() + static_cast<std::ptrdiff_t>(y) * pic.width + x;
}

bool cut_to_screen(const Picture& pic, int x, int y, ScreenSpan& span)
{
    span.src_x = pic.clip_x;
    span.src_y = pic.clip_y;
    span.dst_x = x;
    span.dst_y = y;
    span.width = pic.clip_w;
    span.height = pic.clip_h;
    // Any part hanging off the left edge is skipped in the source: x = -10 with clip_w 50 gives
    // src_x + 10, width 40 and dst_x 0.
    if (span.dst_x < 0) {
        span.src_x -= span.dst_x;
        span.width += span.dst_x;
        span.dst_x = 0;
    }
    if (span.dst_y < 0) {
        span.src_y -= span.dst_y;
        span.height += span.dst_y;
        span.dst_y = 0;
    }
    // The right and bottom edges cut what remains; an x at or past screen_width makes the width
    // zero or negative, so nothing is drawn.
    span.width = std::min(span.width, screen_width - span.dst_x);
    span.height = std::min(span.height, screen_height - span.dst_y);
    return span.width > 0 && span.height > 0;
}

// `draw_row(dst, src, width)` for each row of the picture's clip rectangle that lies on `screen`.
template <typename DrawRow>
void for_each_screen_row(const Picture* pic, std::uint16_t* screen, int x, int y, DrawRow draw_row)
{
    ScreenSpan span;
    // An unknown sprite number (null), or a span with nothing on screen, draws nothing.
    if (!pic || !cut_to_screen(*pic, x, y, span))
        return;
    for (int row = 0; row < span.height; ++row) {
        const std::uint16_t* src = pixel_at(*pic, span.src_x, span.src_y + row);
        std::uint16_t* dst = screen + static_cast<std::size_t>(span.dst_y + row) * screen_width + span.dst_x;
        draw_row(dst, src, span.width);
    }
}

}  // namespace

const Picture* Runtime::sprite(int sprite) const
{
    auto it = sprites_.find(sprite);
    // The pointer refers into the store; releasing that number leaves it dangling.
    return it == sprites_.end() ? nullptr : &it->second;
}

int Runtime::sprite_width(int sprite) const
{
    const Picture* pic = this->sprite(sprite);
    return pic ? pic->width : 0;
}

int Runtime::sprite_height(int sprite) const
{
    const Picture* pic = this->sprite(sprite);
    return pic ? pic->height : 0;
}

// Replaces any picture already stored under that number.
void Runtime::store_picture(int sprite, Picture picture) { sprites_[sprite] = std::move(picture); }

void Runtime::release_sprite(int sprite) { sprites_.erase(sprite); }

void Runtime::set_sprite_clip(int sprite, int x, int y, int width, int height)
{
    auto it = sprites_.find(sprite);
    if (it == sprites_.end())
        return;
    Picture& pic = it->second;
    // A negative corner shortens the clip by the same amount: x = -5 with width 20 gives x 0 and
    // width 15.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    // The corner is kept inside the picture and the size is clamped to what is left, so a clip
    // never reaches outside the pixels. A corner at or past the edge gives size 0.
    pic.clip_x = std::min(x, pic.width);
    pic.clip_y = std::min(y, pic.height);
    pic.clip_w = std::clamp(width, 0, pic.width - pic.clip_x);
    pic.clip_h = std::clamp(height, 0, pic.height - pic.clip_y);
}

void Runtime::draw_sprite_opaque(int sprite, int x, int y)
{
    const auto copy_row = [](std::uint16_t* dst, const std::uint16_t* src, int width) {
        // Rows are contiguous in both buffers, so each row is a single copy of width pixels.
        std::memcpy(dst, src, static_cast<std::size_t>(width) * sizeof(std::uint16_t));
    };
    for_each_screen_row(this->sprite(sprite), back_buffer_.data(), x, y, copy_row);
}

void Runtime::draw_sprite_keyed(int sprite, int x, int y)
{
    // Pixel value 0 is transparent: it leaves the screen pixel as it was.
    const auto key_row = [](std::uint16_t* dst, const std::uint16_t* src, int width) {
        // A select rather than a conditional store, so the compiler can vectorise the row.
        for (int col = 0; col < width; ++col)
            dst[col] = src[col] != 0 ? src[col] : dst[col];
    };
    for_each_screen_row(this->sprite(sprite), back_buffer_.data(), x, y, key_row);
}

namespace {

bool boxes_touch(const Picture& a, int xa, int ya, const Picture& b, int xb, int yb)
{
    // Edges are inclusive: boxes that only share an edge, as with xb == xa + a.clip_w, count as
    // touching. Positions are those of each clip rectangle's top-left corner.
    return xb <= xa + a.clip_w && xb + b.clip_w >= xa && yb <= ya + a.clip_h && yb + b.clip_h >= ya;
}

}  // namespace

int Runtime::sprites_overlap(int a, int xa, int ya, int b, int xb, int yb) const
{
    const Picture* pa = sprite(a);
    const Picture* pb = sprite(b);
    if (!pa || !pb)
        return 0;
    // Tests only the clip rectangles, and answers 1 or 0.
    return boxes_touch(*pa, xa, ya, *pb, xb, yb) ? 1 : 0;
}

int Runtime::sprites_overlap_pixels(int a, int xa, int ya, int b, int xb, int yb) const
{
    const Picture* pa = sprite(a);
    const Picture* pb = sprite(b);
    if (!pa || !pb || !boxes_touch(*pa, xa, ya, *pb, xb, yb))
        return 0;
    // This is the overlap of the two clip rectangles in screen coordinates. For boxes that only
    // share an edge it is empty, and the result is 0.
    const int left = std::max(xa, xb);
    const int right = std::min(xa + pa->clip_w, xb + pb->clip_w);
    const int top = std::max(ya, yb);
    const int bottom = std::min(ya + pa->clip_h, yb + pb->clip_h);
    for (int y = top; y < bottom; ++y) {
        // Screen row y at column left, turned back into each picture's own pixels through its clip
        // corner.
        const std::uint16_t* row_a = pixel_at(*pa, pa->clip_x + left - xa, pa->clip_y + y - ya);
        const std::uint16_t* row_b = pixel_at(*pb, pb->clip_x + left - xb, pb->clip_y + y - yb);
        for (int i = 0; i < right - left; ++i) {
            // Any single spot where both pictures are non-zero, meaning not transparent, counts as
            // a hit.
            if (row_a[i] != 0 && row_b[i] != 0)
                return 1;
        }
    }
    return 0;
}

void Runtime::copy_back_buffer_to_sprite(int sprite)
{
    Picture pic;
    // The picture takes the full screen size and replaces any sprite already under that number.
    pic.width = screen_width;
    pic.height = screen_height;
    pic.pixels = back_buffer_;
    reset_clip(pic);
    store_picture(sprite, std::move(pic));
}

}  // namespace zv
