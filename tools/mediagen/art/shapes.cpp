/*
 * Signed distance functions, negative inside and positive outside, plus sphere shading and
 * additive Gaussian glows painted onto a Canvas. The composite shapes pair a distance lambda with
 * a colour lambda and pass both to fill.
 */
#include "art/shapes.h"

namespace mediagen::art {

float sd_circle(Vec p, Vec centre, float radius) { return length(p - centre) - radius; }

float sd_ellipse(Vec p, Vec centre, float rx, float ry)
{
    const Vec q{(p.x - centre.x) / rx, (p.y - centre.y) / ry};
    const float k = length(q);
    // First-order distance: exact enough for anti-aliasing at sprite sizes.
    const Vec grad{q.x / (rx * std::max(k, 1e-5f)), q.y / (ry * std::max(k, 1e-5f))};
    // Dividing by the gradient length estimates the true distance. For a circle (rx == ry == r)
    // the gradient length is 1/r, so this gives exactly |p - centre| - r.
    return (k - 1) / std::max(length(grad), 1e-5f);
}

float sd_box(Vec p, Vec centre, Vec half, float round)
{
    const Vec q{std::abs(p.x - centre.x) - half.x + round, std::abs(p.y - centre.y) - half.y + round};
    const Vec o{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
    // Shrinks the box by round and then subtracts round, which rounds the corners with that
    // radius. Inside, the larger negative q is the distance to the nearest side.
    return length(o) + std::min(std::max(q.x, q.y), 0.0f) - round;
}

float sd_segment(Vec p, Vec a, Vec b, float radius)
{
    const Vec pa = p - a, ba = b - a;
    const float bb = dot(ba, ba);
    // h is p's projection along the segment, clamped to [0, 1]. A zero-length segment acts as a
    // disc around a.
    const float h = bb > 0 ? clamp01(dot(pa, ba) / bb) : 0;
    return length(pa - ba * h) - radius;
}

float sd_polygon(Vec p, const std::vector<Vec>& v)
{
    float d = dot(p - v[0], p - v[0]);
    float s = 1;
    // j trails i, starting at the last vertex, so the closing edge is included.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec e = v[j] - v[i];
        const Vec w = p - v[i];
        const Vec b = w - e * clamp01(dot(w, e) / dot(e, e));
        d = std::min(d, dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        // Edges that straddle p's row on one side flip s, so an odd crossing count (inside) makes
        // the result negative.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
            s = -s;
    }
    return s * std::sqrt(d);
}

Rgb sphere_shade(Vec p, Vec centre, float radius, Rgb base, Vec light_dir)
{
    const Vec q = (p - centre) * (1 / radius);
    const float zz = 1 - dot(q, q);
    const float z = zz > 0 ? std::sqrt(zz) : 0;
    // Normalises the light vector (x, y, 0.7), since 0.7² ≈ 0.5.
    const float ll = std::sqrt(dot(light_dir, light_dir) + 0.5f);
    const float lambert = std::max(0.0f, (q.x * light_dir.x + q.y * light_dir.y + z * 0.7f) / ll);
    const float highlight = std::pow(std::max(0.0f, lambert), 24.0f);
    const float rim = std::pow(1 - z, 3.0f) * 0.35f;
    return base * (0.16f + 0.95f * lambert) + Rgb{1, 1, 1} * (highlight * 0.7f) + base * rim;
}

void glow(Canvas& c, Vec centre, float radius, Rgb colour, float strength)
{
    glow_ellipse(c, centre, radius, radius, colour, strength);
}

void glow_ellipse(Canvas& c, Vec centre, float rx, float ry, Rgb colour, float strength)
{
    // Bounds the loop at 2.5 radii. The falloff drops below the 0.002 cutoff near 1.68 radii,
    // because exp(-2.2 * 2.82) ≈ 0.002.
    const int x0 = std::max(0, int(centre.x - rx * 2.5f)), x1 = std::min(c.w - 1, int(centre.x + rx * 2.5f));
    const int y0 = std::max(0, int(centre.y - ry * 2.5f)), y1 = std::min(c.h - 1, int(centre.y + ry * 2.5f));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = (x + 0.5f - centre.x) / rx, dy = (y + 0.5f - centre.y) / ry;
            const float f = std::exp(-(dx * dx + dy * dy) * 2.2f);
            if (f > 0.002f)
                c.add(x, y, colour, f * strength);
        }
}

}  // namespace mediagen::art

namespace mediagen::art {

void metal_polygon(Canvas& c, const std::vector<Vec>& points, Rgb base, float bevel)
{
    float top = 1e9f, bottom = -1e9f;
    for (Vec v : points) {
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    auto sdf = [&](Vec p) { return sd_polygon(p, points); };
    fill(c, sdf, [&](Vec p, float d) { return metal(sdf, p, d, base, top, bottom, bevel); });
}

void ball(Canvas& c, Vec centre, float radius, Rgb base)
{
    fill(c, [&](Vec p) { return sd_circle(p, centre, radius); },
         [&](Vec p, float) { return sphere_shade(p, centre, radius, base); });
}

void lens(Canvas& c, Vec centre, float rx, float ry, Rgb colour)
{
    fill(c, [&](Vec p) { return sd_ellipse(p, centre, rx, ry); }, [&](Vec p, float) {
        // t runs from 0 at the lens top to 1 at its foot, fading a brightened colour into a
        // darkened one.
        const float t = clamp01((p.y - (centre.y - ry)) / (2 * ry));
        return mix(colour * 1.5f + rgb(90, 90, 90), colour * 0.4f, t);
    });
    glow_ellipse(c, centre + Vec{-rx * 0.3f, -ry * 0.45f}, rx * 0.35f, ry * 0.2f + 0.3f, rgb(255, 255, 255), 0.9f);
}

}  // namespace mediagen::art
