// The far nebula, the planets and the three landscape strips. Every strip is painted
// 1280 columns wide with noise that wraps at 1280, then its first 640 columns are repeated
// at the end, so the scroll wrap shows no seam.
#include <algorithm>

#include "art/noise.h"
#include "art/painters.h"
#include "art/shapes.h"

namespace mediagen::art {
namespace {

constexpr int loop_w = 1280;

// The 1920-wide picture: the 1280 loop plus its first 640 columns again.
Image repeat_loop(const Image& loop)
{
    Image out(loop_w + 640, loop.h);
    for (int y = 0; y < loop.h; ++y)
        for (int x = 0; x < out.w; ++x) {
            const std::uint8_t* s = loop.px(x % loop_w, y);
            std::uint8_t* d = out.px(x, y);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    return out;
}

// A glow drawn at x and at its wrapped twins, so stars near the loop's ends stay whole.
void glow_wrapped(Canvas& c, Vec at, float r, Rgb colour, float strength)
{
    for (float shift : {-float(loop_w), 0.0f, float(loop_w)})
        glow(c, at + Vec{shift, 0}, r, colour, strength);
}

void star(Canvas& c, Rng& rng, float y_max)
{
    const Vec at{rng.range(0, loop_w), rng.range(0, y_max)};
    const float b = std::pow(rng.unit(), 3.0f);
    static const Rgb tints[] = {rgb(255, 255, 255), rgb(190, 210, 255), rgb(255, 230, 200), rgb(210, 190, 255)};
    const Rgb tint = tints[rng.below(4)];
    glow_wrapped(c, at, 0.45f + b * 0.8f, tint, 0.35f + b * 0.9f);
    if (b > 0.55f) {
        for (float shift : {-float(loop_w), 0.0f, float(loop_w)}) {
            glow_ellipse(c, at + Vec{shift, 0}, 6 * b, 0.35f, tint, 0.5f * b);
            glow_ellipse(c, at + Vec{shift, 0}, 0.35f, 6 * b, tint, 0.5f * b);
        }
        glow_wrapped(c, at, 4 * b, tint * 0.35f, 0.5f);
    }
}

// Height of a ridge line at column x, in rows from the strip's top; wraps at 1280.
float ridge(float x, std::uint32_t seed, float scale, float jag)
{
    const float base = fbm(x / scale, 0.5f, seed, 5, int(loop_w / scale));
    const float r = 1 - std::abs(2 * fbm(x / (scale * 0.5f), 3.5f, seed + 11, 4, int(loop_w / (scale * 0.5f))) - 1);
    return base * (1 - jag) + r * jag;
}

// A hill strip: where its ridge runs, the colours of its body and of the rim light on it.
struct StripLook {
    std::uint32_t seed;
    float scale, jag, top, span;
    Rgb upper, lower, rim;
    float texture;
};

// The hills' body colour at (x, y), t = 0 at the ridge and 1 at the foot.
Rgb strip_body(const StripLook& look, int x, int y, float t)
{
    const Rgb col = mix(look.upper, look.lower, std::sqrt(t));
    const float n = fbm(x / 10.0f, y / 6.0f, look.seed + 5, 4, loop_w / 10);
    return col * (1 - look.texture + look.texture * 2 * n);
}

const StripLook back_look{101, 256, 0.6f, 0, 88, rgb(52, 40, 92), rgb(24, 18, 46), rgb(150, 120, 220), 0.12f};
const StripLook middle_look{100, 160, 0.3f, 8, 78, rgb(34, 70, 86), rgb(14, 24, 36), rgb(90, 200, 210), 0.3f};

Canvas paint_strip(int height, const StripLook& look)
{
    Canvas c(loop_w, height);
    auto line_at = [&](float x) { return look.top + look.span * (1 - ridge(x, look.seed, look.scale, look.jag)); };
    for (int x = 0; x < loop_w; ++x) {
        const float line = line_at(float(x));
        const float slope = line_at(float(x + 1)) - line;
        for (int y = 0; y < height; ++y) {
            const float d = (y + 0.5f) - line;  // positive below the ridge
            if (d < -0.5f)
                continue;
            Rgb col = strip_body(look, x, y, clamp01(float(y - line) / (height - line + 1)));
            // Rim light from the nebula on the slopes that face up and left.
            const float lit = std::exp(-std::max(d, 0.0f) / 2.2f) * clamp01(0.6f - slope * 0.8f);
            col = col + look.rim * lit;
            c.over(x, y, col, coverage(-d));
        }
    }
    return c;
}

// First row from the top that the strip covers at column x.
int surface_row(const Canvas& c, int x)
{
    for (int y = 0; y < c.h; ++y)
        if (c.alpha[c.at(x, y)] > 0.5f)
            return y;
    return c.h;
}

// Masts standing on the hills, each with a red warning light on top.
void masts(Canvas& c, std::uint32_t seed, int count)
{
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const float x = (i + rng.range(0.2f, 0.8f)) * loop_w / count;
        const float base = float(surface_row(c, int(x))) + 3;
        const float height = rng.range(14, 30);
        const Vec top{x, base - height};
        fill_flat(c, [&](Vec p) { return sd_segment(p, {x, base}, top, 0.9f); }, rgb(40, 62, 76));
        fill_flat(c, [&](Vec p) { return sd_segment(p, top + Vec{-3, 5}, top + Vec{3, 5}, 0.6f); }, rgb(40, 62, 76));
        glow(c, top, 1.8f, rgb(255, 60, 40), 1.0f);
    }
}

}  // namespace

Image paint_far_layer()
{
    Canvas c(loop_w, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < loop_w; ++x) {
            const float fx = x / 160.0f, fy = y / 160.0f;
            const float warp = fbm(fx * 0.5f, fy * 0.5f, 990, 3, 4) * 1.6f;
            const float n1 = fbm(fx + warp, fy, 101, 6, 8);
            const float n2 = fbm(fx * 1.5f - warp * 0.5f, fy * 1.5f + 2.0f, 202, 6, 12);
            const float dust = fbm(fx * 2.0f, fy * 2.0f, 303, 5, 16);
            const float purple = std::pow(smooth(0.36f, 0.74f, n1), 1.5f);
            const float teal = std::pow(smooth(0.42f, 0.78f, n2), 1.6f);
            const float lane = smooth(0.45f, 0.75f, dust);
            const float h = y / 480.0f;
            Rgb col = mix(rgb(3, 3, 12), rgb(18, 10, 34), h);
            col = col + rgb(150, 40, 140) * (purple * 0.75f) + rgb(30, 110, 160) * (teal * 0.6f);
            col = col + rgb(255, 190, 220) * (std::pow(purple * teal, 2.0f) * 0.5f);
            col = col * (1 - 0.6f * lane);
            col = col + rgb(70, 40, 110) * (std::pow(h, 4.0f) * 0.5f);  // haze over the far hills
            c.over(x, y, col, 1);
        }
    Rng rng(99);
    for (int i = 0; i < 1700; ++i)
        star(c, rng, 420);
    return repeat_loop(finish_opaque(c, {}));
}

Image paint_back_hills()
{
    return repeat_loop(finish_keyed(paint_strip(100, back_look), 0.35f));
}

Image paint_middle_hills()
{
    Canvas c = paint_strip(100, middle_look);
    masts(c, 1001, 5);
    return repeat_loop(finish_keyed(c, 0.35f));
}

Image paint_ground()
{
    Canvas c(loop_w, 30);
    std::vector<float> lines(loop_w);
    for (int x = 0; x < loop_w; ++x) {
        const float line = lines[std::size_t(x)] = 3 + 6 * (1 - ridge(float(x), 102, 40, 0.5f));
        for (int y = 0; y < 30; ++y) {
            const float d = (y + 0.5f) - line;
            // Above its ridge the ground shows the foot of the middle hills, which end in the
            // row above this strip: whatever the two scroll offsets, no sky shows between them.
            c.over(x, y, strip_body(middle_look, x, 100 + y, 1), 1);
            if (d < -0.5f)
                continue;
            const float n = fbm(x / 16.0f, y / 8.0f, 777, 4, loop_w / 16);
            Rgb col = mix(rgb(92, 74, 66), rgb(36, 28, 32), clamp01(d / 22)) * (0.75f + 0.5f * n);
            col = col + rgb(200, 170, 150) * (std::exp(-std::max(d, 0.0f) / 1.4f) * 0.55f);
            c.over(x, y, col, coverage(-d));
        }
    }
    // Stones half sunk in the ground, drawn at their wrapped twins too so the loop stays whole.
    Rng rng(1020);
    for (int i = 0; i < 260; ++i) {
        const float x = rng.range(0, loop_w), y = rng.range(11, 31);
        const float rx = rng.range(1.5f, 5.0f), ry = rx * rng.range(0.4f, 0.6f);
        const Rgb tone = mix(rgb(110, 90, 78), rgb(140, 124, 112), rng.unit()) * (1.1f - (y - 11) / 30);
        for (float shift : {-float(loop_w), 0.0f, float(loop_w)}) {
            const Vec at{x + shift, y};
            if (at.x < -8 || at.x > loop_w + 8)
                continue;
            fill(c, [&](Vec p) { return std::max(sd_ellipse(p, at, rx, ry), lines[std::size_t(std::clamp(int(p.x), 0, loop_w - 1))] - p.y); },
                 [&](Vec p, float) {
                     // Matte rock: lit from above, its foot in shadow.
                     const float up = clamp01(0.5f - (p.y - at.y) / (2 * ry) - 0.15f * (p.x - at.x) / rx);
                     return tone * (0.45f + 0.8f * up);
                 });
        }
    }
    return repeat_loop(finish_keyed(c, 0.35f));
}

Image paint_planets()
{
    Canvas c(393, 262);
    auto planet = [&](Vec centre, float r, std::uint32_t seed, auto surface) {
        auto sdf = [&](Vec p) { return sd_circle(p, centre, r); };
        fill(c, sdf, [&](Vec p, float) {
            const Vec q = (p - centre) * (1 / r);
            const float z = std::sqrt(std::max(0.0f, 1 - dot(q, q)));
            // Surface features in sphere coordinates, so they curve with the ball.
            const float lon = std::atan2(q.x, z), lat = std::asin(std::clamp(q.y, -1.0f, 1.0f));
            const Rgb base = surface(lon, lat, seed);
            const float light = clamp01(-0.55f * q.x - 0.45f * q.y + 0.7f * z);
            return base * (0.1f + 1.0f * light) + rgb(120, 160, 255) * (std::pow(1 - z, 4.0f) * 0.5f);
        });
        glow(c, centre + Vec{-r * 0.35f, -r * 0.35f}, r * 0.5f, rgb(255, 240, 220), 0.05f);
    };
    planet({131, 131}, 127, 1, [](float lon, float lat, std::uint32_t seed) {
        static const RampStop bands[] = {
            {0.0f, rgb(230, 200, 160)}, {0.2f, rgb(190, 120, 70)}, {0.35f, rgb(240, 220, 190)},
            {0.5f, rgb(160, 90, 60)},   {0.65f, rgb(220, 170, 120)}, {0.8f, rgb(120, 70, 60)}, {1.0f, rgb(235, 210, 170)},
        };
        const float swirl = fbm(lon * 3, lat * 8, seed, 5) * 0.25f;
        const float t = std::fmod(lat * 1.6f + 4 + swirl, 1.0f);
        return ramp(bands, t);
    });
    planet({328, 65}, 62, 2, [](float lon, float lat, std::uint32_t seed) {
        const float n = fbm(lon * 4 + 10, lat * 4, seed, 5);
        const float crater = smooth(0.6f, 0.66f, fbm(lon * 9, lat * 9, seed + 3, 3));
        return mix(rgb(120, 170, 220), rgb(220, 240, 255), n) * (1 - 0.3f * crater);
    });
    planet({328, 196}, 62, 3, [](float lon, float lat, std::uint32_t seed) {
        const float n = fbm(lon * 3 + 5, lat * 3, seed, 6);
        return mix(rgb(120, 40, 60), rgb(230, 120, 70), smooth(0.35f, 0.7f, n));
    });
    return finish_keyed(c);
}

}  // namespace mediagen::art
