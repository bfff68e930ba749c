// Fire and light: explosions, shots, the power-up orb and the debris.
#include "art/noise.h"
#include "art/painters.h"
#include "art/shapes.h"

namespace mediagen::art {
namespace {

constexpr float tau = 6.2831853f;

Rgb fire(float heat)
{
    static const RampStop stops[] = {
        {0.0f, rgb(0, 0, 0)},       {0.15f, rgb(90, 20, 30)},  {0.35f, rgb(200, 50, 20)},
        {0.55f, rgb(255, 140, 30)}, {0.75f, rgb(255, 220, 90)}, {1.0f, rgb(255, 255, 240)},
    };
    return ramp(stops, heat);
}

// One cell of a fireball: t runs 0..1 over the explosion's life; it swells fast, then
// cools from white through orange to dark red smoke and breaks up.
void fireball(Canvas& c, float size, float t, std::uint32_t seed)
{
    const Vec centre{size / 2, size / 2};
    const float radius = size * (0.16f + 0.32f * std::sqrt(t));
    const float heat = 1.15f - 1.05f * std::pow(t, 0.8f);
    Rng rng(seed);
    struct Blob { Vec at; float r; };
    std::vector<Blob> blobs;
    for (int i = 0; i < 7; ++i) {
        const float a = rng.range(0, tau), dist = rng.range(0.0f, 0.5f);
        blobs.push_back({rotate({dist, 0}, a), rng.range(0.45f, 0.75f)});
    }
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            const Vec p = (Vec{x + 0.5f, y + 0.5f} - centre) * (1 / radius);
            float density = 0;
            for (const Blob& b : blobs) {
                const Vec q = p - b.at * (0.6f + t);
                density = std::max(density, 1 - dot(q, q) / (b.r * b.r));
            }
            const float n = fbm(x / (size * 0.18f) + seed, y / (size * 0.18f), seed, 4);
            density = density * (0.55f + 0.9f * n) - t * 0.45f * (1 - n);
            if (density <= 0)
                continue;
            const float h = clamp01(density * heat * 1.3f);
            c.add(x, y, fire(h), smooth(0.0f, 0.3f, density));
        }
    glow(c, centre, radius * 0.7f, rgb(255, 160, 60), 0.4f * (1 - t));
}

// finish: finish_glow for pictures carried as BMP, finish_light for JPEG.
template <class Paint>
Image cells(int w, int h, int cell_w, int count, Paint paint, Image (*finish)(const Canvas&, int), int darkest)
{
    Canvas c(w, h);
    for (int k = 0; k < count; ++k) {
        Canvas cell(cell_w, h);
        paint(cell, k);
        c.place(cell, k * cell_w, 0);
    }
    return finish(c, darkest);
}

}  // namespace

Image paint_small_explosion()
{
    return cells(160, 32, 32, 5, [](Canvas& c, int k) { fireball(c, 32, k / 4.0f, 8); }, finish_glow, 40);
}

Image paint_big_explosion()
{
    // Carried as a JPEG: the smoke's faint fringe is cut to black rather than left to fade
    // through the dim shades the screen would show as a dark rim.
    return cells(640, 64, 64, 10, [](Canvas& c, int k) { fireball(c, 64, k / 9.0f, 11); }, finish_light, light_darkest);
}

Image enemy_shot_light()
{
    return cells(80, 8, 8, 10, [](Canvas& c, int k) {
        // A pulsing ball with a spark circling it once over the ten cells.
        const float pulse = 0.5f + 0.5f * std::cos(k / 10.0f * tau);
        const Rgb tint = mix(rgb(255, 60, 40), rgb(255, 60, 220), 0.5f + 0.5f * std::sin(k / 10.0f * tau));
        glow(c, {4, 4}, 2.3f + 1.0f * pulse, tint, 1.0f + 0.4f * pulse);
        glow(c, {4, 4}, 0.8f + 0.6f * pulse, rgb(255, 255, 230), 1.2f);
        glow(c, Vec{4, 4} + rotate({2.6f, 0}, k / 10.0f * tau), 0.8f, rgb(255, 230, 180), 1.3f);
    }, finish_glow, 26);
}

Image paint_enemy_shot()
{
    // The former red and pink light still decides which pixels the shot covers, so its shape on
    // the screen stays as it was; the colour comes from a ramp instead, from a white-hot core
    // through an emerald that nothing else in the sky uses (nebula violet and teal, planets rust
    // and sand, hills teal, stars pale, our own shots lime and orange) to a deep green rim. Every step of the ramp stays bright, so the shot reads as a lit ball even
    // three pixels across, never as one more star.
    static const RampStop stops[] = {
        {0.0f, rgb(0, 190, 75)},    {0.15f, rgb(0, 230, 95)},   {0.35f, rgb(20, 255, 110)},
        {0.6f, rgb(110, 255, 160)}, {0.85f, rgb(230, 255, 235)}, {1.0f, rgb(255, 255, 255)},
    };
    Image img = enemy_shot_light();
    auto heat = [&](int x, int y) {
        const std::uint8_t* p = img.px(x, y);
        return (p[0] + p[1] + p[2]) / (3 * 255.0f);
    };
    constexpr int size = 8;
    for (int cell = 0; cell < img.w / size; ++cell) {
        // Heat counts from each cell's own hottest pixel, so even the shrunken ball of the
        // pulse keeps a white heart.
        float hottest = 0;
        for (int y = 0; y < size; ++y)
            for (int x = cell * size; x < (cell + 1) * size; ++x)
                hottest = std::max(hottest, heat(x, y));
        for (int y = 0; y < size; ++y)
            for (int x = cell * size; x < (cell + 1) * size; ++x) {
                std::uint8_t* p = img.px(x, y);
                if ((p[0] | p[1] | p[2]) == 0)
                    continue;
                const Rgb c = ramp(stops, heat(x, y) / hottest);
                p[0] = std::uint8_t(std::lround(c.r * 255));
                p[1] = std::uint8_t(std::lround(c.g * 255));
                p[2] = std::uint8_t(std::lround(c.b * 255));
            }
    }
    return img;
}

Image paint_orb()
{
    Canvas c(490, 50);
    for (int k = 0; k < 10; ++k) {
        Canvas cell(49, 50);
        const Vec centre{24.5f, 25};
        const float spin = k / 8.0f * tau;
        glow(cell, centre, 22, rgb(80, 140, 255), 0.45f);
        fill(cell, [&](Vec p) { return sd_circle(p, centre, 19); }, [&](Vec p, float) {
            const Vec q = (p - centre) * (1 / 19.0f);
            const float r = length(q);
            const float a = std::atan2(q.y, q.x);
            // Two spiral arms of energy turning inside the glass.
            const float arms = 0.5f + 0.5f * std::cos(2 * a - r * 5 - spin);
            const float core = std::exp(-r * r * 5);
            Rgb col = mix(rgb(30, 40, 140), rgb(120, 200, 255), std::pow(arms, 3.0f) * (1 - r * 0.6f));
            col = col + rgb(255, 255, 255) * core * 0.9f;
            return col + rgb(150, 180, 255) * std::pow(r, 6.0f) * 0.8f;
        });
        glow_ellipse(cell, centre + Vec{-6, -9}, 6, 3, rgb(255, 255, 255), 0.8f);
        fill_flat(cell, [&](Vec p) { return std::abs(sd_circle(p, centre, 19.5f)) - 0.9f; }, rgb(200, 225, 255));
        c.place(cell, k * 49, 0);
    }
    return finish_keyed(c, 0.25f);
}

Image paint_debris()
{
    Canvas c(320, 48);
    for (int k = 0; k < 20; ++k) {
        const float ox = k * 16.0f;
        const Vec centre{ox + 8, 8};
        // Row 0: a hot four-pointed star, turning through a quarter turn over the row.
        {
            Canvas cell(16, 16);
            const float turn = k / 20.0f * tau / 4;
            const Vec mid{8, 8};
            for (int i = 0; i < 4; ++i) {
                const Vec tip = mid + rotate({6.5f, 0}, turn + i * tau / 4);
                fill(cell, [&](Vec p) { return sd_segment(p, mid, tip, 1.3f - 0.15f * length(p - mid)); },
                     [&](Vec p, float) { return mix(rgb(255, 255, 220), rgb(255, 150, 40), length(p - mid) / 7); });
            }
            glow(cell, mid, 2.5f, rgb(255, 230, 150), 0.8f);
            c.place(cell, int(ox), 0);
        }
        // Rows 1 and 2: a plate turning about its upright, then about its level axis.
        for (int row = 1; row <= 2; ++row) {
            const float angle = k / 20.0f * tau;
            const float squash = std::max(0.12f, std::abs(std::cos(angle)));
            const bool front = std::cos(angle) >= 0;
            const Vec half = row == 1 ? Vec{5.5f * squash, 4.5f} : Vec{5.5f, 4.5f * squash};
            const Vec at = centre + Vec{0, 16.0f * row};
            auto sdf = [&](Vec p) { return sd_box(p, at, half, 0.8f); };
            const Rgb base = front ? rgb(190, 185, 200) : rgb(120, 110, 125);
            fill(c, sdf, [&](Vec p, float d) { return metal(sdf, p, d, base, at.y - half.y, at.y + half.y, 1.0f); });
            if (squash > 0.5f)
                fill_flat(c, [&](Vec p) { return sd_segment(p, at - Vec{half.x * 0.5f, 0}, at + Vec{half.x * 0.5f, 0}, 0.45f); },
                          rgb(230, 80, 40), 0.8f);
        }
    }
    return finish_keyed(c, 0.28f);
}

}  // namespace mediagen::art
