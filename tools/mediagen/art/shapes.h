#pragma once
// Shapes as signed distance functions (negative inside, in pixels) and the painters that
// turn them into anti-aliased, shaded pixels.
#include <initializer_list>
#include <vector>

#include "art/canvas.h"

namespace mediagen::art {

struct Vec {
    float x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y}; }
inline Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
inline Vec operator*(Vec a, float k) { return {a.x * k, a.y * k}; }
inline float dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
inline float length(Vec a) { return std::sqrt(dot(a, a)); }
inline Vec rotate(Vec p, float angle)
{
    const float c = std::cos(angle), s = std::sin(angle);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float sd_circle(Vec p, Vec centre, float radius);
float sd_ellipse(Vec p, Vec centre, float rx, float ry);
float sd_box(Vec p, Vec centre, Vec half, float round = 0);
float sd_segment(Vec p, Vec a, Vec b, float radius);
float sd_polygon(Vec p, const std::vector<Vec>& points);
inline float sd_union(float a, float b) { return std::min(a, b); }
inline float sd_cut(float a, float b) { return std::max(a, -b); }
inline float sd_meet(float a, float b) { return std::max(a, b); }

// Anti-aliased coverage of a distance at a pixel centre.
inline float coverage(float d) { return clamp01(0.5f - d); }

// Fills a shape: shade(p, d) gives the colour at p, where d is the signed distance there.
template <class Sdf, class Shade>
void fill(Canvas& c, Sdf sdf, Shade shade, float opacity = 1.0f)
{
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const Vec p{x + 0.5f, y + 0.5f};
            const float d = sdf(p);
            if (d >= 0.5f)
                continue;
            c.over(x, y, shade(p, d), coverage(d) * opacity);
        }
}
template <class Sdf>
void fill_flat(Canvas& c, Sdf sdf, Rgb colour, float opacity = 1.0f)
{
    fill(c, sdf, [&](Vec, float) { return colour; }, opacity);
}
// An outline band of the given width just outside the shape.
template <class Sdf>
void outline(Canvas& c, Sdf sdf, float width, Rgb colour)
{
    fill_flat(c, [&](Vec p) { return std::abs(sdf(p) - width * 0.5f) - width * 0.5f; }, colour);
}

// Outward normal of a shape, from the gradient of its distance.
template <class Sdf>
Vec normal_of(Sdf sdf, Vec p)
{
    const float e = 0.5f;
    Vec n{sdf(p + Vec{e, 0}) - sdf(p - Vec{e, 0}), sdf(p + Vec{0, e}) - sdf(p - Vec{0, e})};
    const float l = length(n);
    return l > 1e-5f ? n * (1 / l) : Vec{0, 0};
}

// Shaded metal: a rim bevel lit from the upper left, a vertical sheen with a bright band
// between top and bottom, and a dark underside.
template <class Sdf>
Rgb metal(Sdf sdf, Vec p, float d, Rgb base, float top, float bottom, float bevel = 2.5f)
{
    const float t = clamp01((p.y - top) / std::max(1.0f, bottom - top));
    float light = 1.15f - 0.75f * t;
    light += 0.55f * std::exp(-std::pow((t - 0.22f) / 0.11f, 2.0f));
    const float rim = 1 - clamp01(-d / bevel);
    const Vec n = normal_of(sdf, p);
    light += rim * (-0.75f * n.y - 0.35f * n.x) * 0.9f;
    Rgb c = base * std::max(0.18f, light);
    const float glint = std::max(0.0f, light - 1.25f);
    return c + Rgb{1, 1, 1} * (glint * 0.6f);
}

// Lambert plus highlight for a ball of the given centre and radius.
Rgb sphere_shade(Vec p, Vec centre, float radius, Rgb base, Vec light_dir = {-0.5f, -0.6f});

// Radial glow added as light: colour * strength * falloff.
void glow(Canvas& c, Vec centre, float radius, Rgb colour, float strength = 1.0f);
void glow_ellipse(Canvas& c, Vec centre, float rx, float ry, Rgb colour, float strength = 1.0f);

}  // namespace mediagen::art

namespace mediagen::art {

// A polygon of shaded metal, its sheen spread over its own height.
void metal_polygon(Canvas& c, const std::vector<Vec>& points, Rgb base, float bevel = 2.0f);
// A shaded ball.
void ball(Canvas& c, Vec centre, float radius, Rgb base);
// A glass dome or lens: bright rim at the top, deep colour below, a white catch-light.
void lens(Canvas& c, Vec centre, float rx, float ry, Rgb colour);

}  // namespace mediagen::art
