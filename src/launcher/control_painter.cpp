// The classic grey desktop look: bevelled edges lit from the top left, sunken white boxes,
// black text and a dotted focus rectangle.
#include <algorithm>
#include <array>
#include <string_view>

#include "launcher/controls.h"

namespace zv {

namespace {

// All colours are 0xAARRGGBB with full alpha, so none of them is 0; pattern treats 0 as "leave the
// pixel alone".
constexpr std::uint32_t face = 0xFFD4D0C8;
constexpr std::uint32_t highlight = 0xFFFFFFFF;
constexpr std::uint32_t shadow = 0xFF808080;
constexpr std::uint32_t dark_shadow = 0xFF404040;
constexpr std::uint32_t frame = 0xFF000000;
constexpr std::uint32_t box_white = 0xFFFFFFFF;
constexpr std::uint32_t text_colour = 0xFF000000;
constexpr int line_height = 14;  // an 8-point line on a 96 dpi screen
constexpr int box_text_gap = 16;  // from a check or option box's left edge to its text

// Wraps a UiImage and clips every write to it, so helpers may hand it rectangles that run past the
// image.
class Canvas {
public:
    explicit Canvas(UiImage& image) : image_(image) {}

    UiImage& image() { return image_; }

    void put(int x, int y, std::uint32_t argb)
    {
        if (x >= 0 && y >= 0 && x < image_.width && y < image_.height)
            image_.pixels[static_cast<std::size_t>(y) * image_.width + x] = argb;
    }
    // A rectangle with zero or negative width or height fills nothing.
    void fill(UiRect r, std::uint32_t argb)
    {
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x)
                put(x, y, argb);
    }
    // Top and left edges get the first colour, bottom and right the second. The left-edge loop
    // paints the bottom-left corner in the first colour, so the last two puts set both
    // off-diagonal corners to the second.
    void outline(UiRect r, std::uint32_t top_left, std::uint32_t bottom_right)
    {
        const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
        for (int x = r.x; x <= right; ++x) {
            put(x, r.y, top_left);
            put(x, bottom, bottom_right);
        }
        for (int y = r.y; y <= bottom; ++y) {
            put(r.x, y, top_left);
            put(right, y, bottom_right);
        }
        put(right, r.y, bottom_right);
        put(r.x, bottom, bottom_right);
    }
    // Every other pixel, so it reads as dotted on any face.
    void dotted(UiRect r)
    {
        const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
        // The (x + y) even test picks pixels on one checkerboard, so the dots line up on all four
        // sides.
        for (int x = r.x; x <= right; ++x)
            for (int y : {r.y, bottom})
                if ((x + y) % 2 == 0)
                    put(x, y, frame);
        for (int y = r.y; y <= bottom; ++y)
            for (int x : {r.x, right})
                if ((x + y) % 2 == 0)
                    put(x, y, frame);
    }
    // A small picture from rows of letters: s shadow, d dark shadow, l face, h highlight,
    // w white (or `inside` while pressed), k black; anything else is left alone.
    template <std::size_t Rows>
    void pattern(int x, int y, const std::array<std::string_view, Rows>& rows, std::uint32_t inside)
    {
        // Rows may differ in length. Because a colour of 0 means skip, an inside of 0 would also
        // leave 'w' pixels untouched.
        for (std::size_t row = 0; row < Rows; ++row)
            for (std::size_t col = 0; col < rows[row].size(); ++col)
                if (const std::uint32_t argb = colour_of(rows[row][col], inside))
                    put(x + static_cast<int>(col), y + static_cast<int>(row), argb);
    }

private:
    static std::uint32_t colour_of(char c, std::uint32_t inside)
    {
        switch (c) {
        case 's': return shadow;
        case 'd': return dark_shadow;
        case 'l': return face;
        case 'h': return highlight;
        case 'w': return inside;
        case 'k': return frame;
        default: return 0;
        }
    }

    UiImage& image_;
};

// This is a 12-by-12 ring: darker letters on the upper left, lighter ones on the lower right, and
// 'w' inside.
constexpr std::array<std::string_view, 12> option_ring{
    "....ssss....", "..ssddddss..", ".sddwwwwddh.", ".sdwwwwwwlh.", "sdwwwwwwwwlh", "sdwwwwwwwwlh",
    "sdwwwwwwwwlh", "sdwwwwwwwwlh", ".sdwwwwwwlh.", ".sllwwwwllh.", "..hhllllhh..", "....hhhh....",
};
// The 4-by-4 dot goes 4 pixels in, which centres it in the 12-pixel ring.
constexpr std::array<std::string_view, 4> option_dot{".kk.", "kkkk", "kkkk", ".kk."};
constexpr std::array<std::string_view, 7> check_mark{
    "......k", ".....kk", "k...kkk", "kk.kkk.", "kkkkk..", ".kkk...", "..k....",
};
constexpr int check_box_size = 13;
constexpr int option_size = 12;

// No clamping is done: by greater than half the size gives a negative width or height, which then
// fills nothing.
UiRect inset(UiRect r, int by) { return {r.x + by, r.y + by, r.width - 2 * by, r.height - 2 * by}; }

void draw_push_button(Canvas& canvas, Backend& text, const Control& c, bool focused, bool pressed)
{
    UiRect r = c.rect;
    canvas.fill(r, face);
    // The black frame uses the outer pixel ring, so the bevel is drawn one pixel further in.
    if (focused) {  // the focused button is the one Return uses: a black frame says so
        canvas.outline(r, frame, frame);
        r = inset(r, 1);
    }
    // A pressed button is flat with a grey edge; a raised one gets two bevel rings, light on the
    // top left and dark on the bottom right.
    if (pressed) {
        canvas.outline(r, shadow, shadow);
    } else {
        canvas.outline(r, highlight, dark_shadow);
        canvas.outline(inset(r, 1), face, shadow);
    }
    // The label is centred on the whole control, not the inset, and moves one pixel down and right
    // while pressed. Example: a control at x 10, 75 wide, with text 35 wide puts the text at x 30.
    const int shift = pressed ? 1 : 0;
    const int width = text.ui_text_width(c.text);
    text.draw_ui_text(canvas.image(), c.rect.x + (c.rect.width - width) / 2 + shift,
                      c.rect.y + (c.rect.height - line_height) / 2 + shift, text_colour, c.text);
    // The focus dots sit 4 pixels inside the control's own edge, whether or not the black frame
    // was drawn.
    if (focused)
        canvas.dotted(inset(c.rect, 4));
}

// The text right of a box, with the focus rectangle around it.
void draw_box_label(Canvas& canvas, Backend& text, const Control& c, bool focused)
{
    const int x = c.rect.x + box_text_gap;
    const int y = c.rect.y + (c.rect.height - line_height) / 2;
    // The width returned by draw_ui_text sizes the focus box. It runs from one pixel left of the
    // text to two past its end, and is one line plus one pixel tall.
    const int width = text.draw_ui_text(canvas.image(), x, y, text_colour, c.text);
    if (focused)
        canvas.dotted({x - 1, y, width + 3, line_height + 1});
}

void draw_option_button(Canvas& canvas, Backend& text, const Control& c, bool focused, bool pressed)
{
    canvas.fill(c.rect, face);
    // The ring sits at the control's left edge, centred vertically.
    const int x = c.rect.x, y = c.rect.y + (c.rect.height - option_size) / 2;
    canvas.pattern(x, y, option_ring, pressed ? face : box_white);
    if (c.marked)
        canvas.pattern(x + 4, y + 4, option_dot, 0);
    draw_box_label(canvas, text, c, focused);
}

void draw_check_box(Canvas& canvas, Backend& text, const Control& c, bool focused, bool pressed)
{
    canvas.fill(c.rect, face);
    const UiRect box{c.rect.x, c.rect.y + (c.rect.height - check_box_size) / 2, check_box_size, check_box_size};
    // These are two sunken rings: shadow over highlight outside, dark shadow over face inside. The
    // 9-by-9 interior turns grey while pressed.
    canvas.outline(box, shadow, highlight);
    canvas.outline(inset(box, 1), dark_shadow, face);
    canvas.fill(inset(box, 2), pressed ? face : box_white);
    if (c.marked)
        canvas.pattern(box.x + 3, box.y + 3, check_mark, 0);
    draw_box_label(canvas, text, c, focused);
}

void draw_static_text(Canvas& canvas, Backend& text, const Control& c)
{
    std::string_view rest = c.text;
    // The y == c.rect.y test makes an empty text still draw once. A trailing '\r' leaves rest
    // empty, which ends the loop without an extra line.
    for (int y = c.rect.y; !rest.empty() || y == c.rect.y; y += line_height) {
        const std::size_t end = rest.find('\r');
        text.draw_ui_text(canvas.image(), c.rect.x, y, text_colour, std::string(rest.substr(0, end)));
        if (end == std::string_view::npos)
            break;
        rest.remove_prefix(end + 1);
    }
}

// Shown at its own size from the control's corner, cut to the control.
void draw_picture(Canvas& canvas, const Control& c)
{
    // Pixels are copied as they are, alpha included, with no blending over the face.
    for (int y = 0; y < std::min(c.picture.height, c.rect.height); ++y)
        for (int x = 0; x < std::min(c.picture.width, c.rect.width); ++x)
            canvas.put(c.rect.x + x, c.rect.y + y, c.picture.pixels[static_cast<std::size_t>(y) * c.picture.width + x]);
}

}  // namespace

void draw_controls(const ControlPanel& panel, UiImage& image, Backend& text_painter)
{
    Canvas canvas(image);
    // The whole image is filled with face first. Controls are then drawn in the order they were
    // added, so a later one covers an earlier one where they overlap.
    canvas.fill({0, 0, image.width, image.height}, face);
    for (const Control& c : panel.controls()) {
        const bool focused = panel.focused() == c.number;
        const bool pressed = panel.pressed() == c.number;
        switch (c.kind) {
        case ControlKind::push_button: draw_push_button(canvas, text_painter, c, focused, pressed); break;
        case ControlKind::option_button: draw_option_button(canvas, text_painter, c, focused, pressed); break;
        case ControlKind::check_box: draw_check_box(canvas, text_painter, c, focused, pressed); break;
        case ControlKind::static_text: draw_static_text(canvas, text_painter, c); break;
        case ControlKind::picture: draw_picture(canvas, c); break;
        }
    }
}

}  // namespace zv
