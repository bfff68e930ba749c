#pragma once
// A float RGBA canvas with premultiplied colour: every painter draws into one of these, and
// only the finishing step decides how it meets the screen (colour key or opaque).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace mediagen::art {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

inline Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline Rgb operator-(Rgb a, Rgb b) { return {a.r - b.r, a.g - b.g, a.b - b.b}; }
inline Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
inline Rgb mix(Rgb a, Rgb b, float t) { return a + (b - a) * t; }
inline float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float smooth(float e0, float e1, float x)
{
    const float t = clamp01((x - e0) / (e1 - e0));
    return t * t * (3 - 2 * t);
}
// Colour from 0..255 components, the way palettes are written down.
constexpr Rgb rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f}; }

// Piecewise-linear colour ramp over 0..1.
struct RampStop {
    float at;
    Rgb colour;
};
template <std::size_t N>
Rgb ramp(const RampStop (&stops)[N], float t)
{
    if (t <= stops[0].at)
        return stops[0].colour;
    for (std::size_t i = 1; i < N; ++i)
        if (t <= stops[i].at)
            return mix(stops[i - 1].colour, stops[i].colour,
                       (t - stops[i - 1].at) / (stops[i].at - stops[i - 1].at));
    return stops[N - 1].colour;
}

struct Canvas {
    int w = 0, h = 0;
    std::vector<Rgb> col;     // premultiplied
    std::vector<float> alpha;

    Canvas() = default;
    Canvas(int width, int height) : w(width), h(height), col(std::size_t(width) * height), alpha(std::size_t(width) * height) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    std::size_t at(int x, int y) const { return std::size_t(y) * w + x; }

    // Paint colour c with coverage a over what is there.
    void over(int x, int y, Rgb c, float a)
    {
        if (!inside(x, y) || a <= 0)
            return;
        a = std::min(a, 1.0f);
        const std::size_t i = at(x, y);
        col[i] = c * a + col[i] * (1 - a);
        alpha[i] = a + alpha[i] * (1 - a);
    }
    // Light added on top: glows, flames, sparks.
    void add(int x, int y, Rgb c, float a)
    {
        if (!inside(x, y) || a <= 0)
            return;
        const std::size_t i = at(x, y);
        col[i] = col[i] + c * a;
        const float m = std::max({c.r, c.g, c.b}) * a;
        alpha[i] = std::min(1.0f, alpha[i] + m * (1 - alpha[i]));
    }
    // Copies another canvas in, placed with its top-left at (x, y), composited over.
    void place(const Canvas& src, int x, int y)
    {
        for (int sy = 0; sy < src.h; ++sy)
            for (int sx = 0; sx < src.w; ++sx) {
                const std::size_t s = src.at(sx, sy);
                if (!inside(x + sx, y + sy) || src.alpha[s] <= 0)
                    continue;
                const std::size_t d = at(x + sx, y + sy);
                col[d] = src.col[s] + col[d] * (1 - src.alpha[s]);
                alpha[d] = src.alpha[s] + alpha[d] * (1 - src.alpha[s]);
            }
    }
};

// 8-bit RGB picture, top row first: what the files and the contact sheet are made of.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb;
    Image() = default;
    Image(int width, int height) : w(width), h(height), rgb(std::size_t(width) * height * 3) {}
    std::uint8_t* px(int x, int y) { return &rgb[(std::size_t(y) * w + x) * 3]; }
    const std::uint8_t* px(int x, int y) const { return &rgb[(std::size_t(y) * w + x) * 3]; }
};

// The 16-bit screen keys out every pixel whose 5-6-5 form is zero.
inline bool near_black(const std::uint8_t* p) { return p[0] < 8 && p[1] < 4 && p[2] < 8; }
// Visible on the screen yet so dark that over the scenery it reads as a dirty speck: every
// channel below the fourth step of its 5-bit (or eighth of its 6-bit) form.
inline bool dim_visible(const std::uint8_t* p) { return !near_black(p) && std::max({p[0], p[1], p[2]}) < 32; }

// Solid sprites: faint coverage becomes the key colour, edges darken a little for
// anti-aliasing, and nothing visible may fall into the keyed range.
Image finish_keyed(const Canvas& c, float cutoff = 0.3f);
// Light-like sprites (fire, glows): composited on black, and whatever is too dark to see
// becomes the key colour instead of a grey fringe.
Image finish_glow(const Canvas& c, int darkest = 14);
// Keyed pictures carried as JPEG: composited on black, with every pixel either the key colour
// or at least `darkest` bright, so the picture goes from colour straight to black. A smooth
// fade would leave a rim of dark, yet visible, specks on the screen.
constexpr int light_darkest = 40;
Image finish_light(const Canvas& c, int darkest = light_darkest);
// Opaque pictures: composited over a background colour.
Image finish_opaque(const Canvas& c, Rgb background);

}  // namespace mediagen::art
