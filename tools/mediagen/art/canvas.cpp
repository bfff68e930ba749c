/*
 * Turns a float canvas of premultiplied colour into an 8-bit RGB image in one of four ways. Each
 * finisher visits every pixel once and writes it through put, which clamps each channel to 0..1
 * and rounds it to a byte. It then adjusts those bytes in place. lift_from_key is shared by the
 * keyed and glow finishers.
 */
#include "art/canvas.h"

namespace mediagen::art {
namespace {

// Rounds to the nearest byte, so 0.5 becomes lround(127.5) = 128.
std::uint8_t to_byte(float v) { return std::uint8_t(std::lround(clamp01(v) * 255.0f)); }

void put(Image& out, int x, int y, Rgb c)
{
    std::uint8_t* p = out.px(x, y);
    p[0] = to_byte(c.r);
    p[1] = to_byte(c.g);
    p[2] = to_byte(c.b);
}

// Keeps a visible pixel visibly non-black on a 5-6-5 screen, with some margin.
void lift_from_key(std::uint8_t* p)
{
    if (p[0] < 14 && p[1] < 10 && p[2] < 14) {
        p[0] = std::max<std::uint8_t>(p[0], 14);
        p[1] = std::max<std::uint8_t>(p[1], 10);
        p[2] = std::max<std::uint8_t>(p[2], 18);
    }
}

}  // namespace

// Pixels that are skipped keep the zero bytes the new Image starts with.
Image finish_keyed(const Canvas& c, float cutoff)
{
    Image out(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const std::size_t i = c.at(x, y);
            const float a = c.alpha[i];
            if (a < cutoff)
                continue;
            // Dividing by a undoes the premultiplication, and the factor 0.45 + 0.55a darkens
            // faint edges. For example, a = 0.5 gives 0.725 of the straight colour, and a = 1
            // gives the colour itself.
            put(out, x, y, c.col[i] * ((0.45f + 0.55f * a) / a));
            lift_from_key(out.px(x, y));
        }
    return out;
}

Image finish_glow(const Canvas& c, int darkest)
{
    Image out(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            put(out, x, y, c.col[c.at(x, y)]);
            std::uint8_t* p = out.px(x, y);
            // The test uses the brightest channel, so with darkest 40 the pixel (30,20,10) becomes
            // black.
            if (std::max({p[0], p[1], p[2]}) < darkest)
                p[0] = p[1] = p[2] = 0;
            else
                lift_from_key(p);
        }
    return out;
}

Image finish_light(const Canvas& c, int darkest)
{
    Image out(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            put(out, x, y, c.col[c.at(x, y)]);
            std::uint8_t* p = out.px(x, y);
            if (std::max({p[0], p[1], p[2]}) < darkest)
                p[0] = p[1] = p[2] = 0;
        }
    return out;
}

Image finish_opaque(const Canvas& c, Rgb background)
{
    Image out(c.w, c.h);
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const std::size_t i = c.at(x, y);
            // This is "over" for premultiplied colour: the background counts only in the part that
            // alpha leaves uncovered.
            put(out, x, y, c.col[i] + background * (1 - c.alpha[i]));
        }
    return out;
}

}  // namespace mediagen::art
