// The boss: a tall fortress with a rotating head and two guns set into its front.
#include <utility>

#include "art/noise.h"
#include "art/painters.h"
#include "art/shapes.h"

namespace mediagen::art {
namespace {

constexpr float tau = 6.2831853f;
const Rgb hull_colour = rgb(118, 108, 132);
const Rgb hot = rgb(255, 90, 40);

// A socket of dark metal with a glowing ring, where a part sits.
void socket(Canvas& c, Vec centre, float r, float energy)
{
    glow(c, centre, r * 1.1f, hot, 0.35f * energy);
    fill(c, [&](Vec p) { return sd_circle(p, centre, r); },
         [&](Vec, float d) { return mix(rgb(60, 50, 60), rgb(40, 30, 40), clamp01(-d / r)); });
    fill_flat(c, [&](Vec p) { return std::abs(sd_circle(p, centre, r - 2)) - 0.8f; }, hot * (0.5f + 0.5f * energy));
}

void core_cell(Canvas& c, int k)
{
    const float energy = k == 0 ? 1.0f : 0.55f;
    // The spine behind everything, then the armour.
    const std::vector<Vec> body = {{40, 10}, {110, 0}, {146, 20}, {146, 430}, {110, 450}, {40, 440}, {22, 380},
                                   {22, 300}, {34, 225}, {22, 150}, {22, 70}};
    auto sdf = [&](Vec p) { return sd_polygon(p, body); };
    fill(c, sdf, [&](Vec p, float d) {
        // Lit as a column: bright on the left flank, dark toward the back.
        const float t = clamp01((p.x - 20) / 126);
        Rgb m = hull_colour * (1.25f - 0.85f * t);
        const Vec n = normal_of(sdf, p);
        m = m * (1 + (1 - clamp01(-d / 3)) * (-0.6f * n.x - 0.3f * n.y));
        const float row = std::floor(p.y / 30);
        if (std::fmod(p.y, 30.0f) < 1.0f)
            m = m * 0.55f;
        m = m * (0.9f + 0.2f * fbm(row * 0.8f, std::floor(p.x / 40), 15, 1));
        return m;
    });
    // Vertical energy conduits, pulsing between the two cells.
    for (float x : {70.0f, 100.0f}) {
        fill_flat(c, [&](Vec p) { return sd_box(p, {x, 225}, {3.5f, 205}, 2); }, rgb(40, 30, 40));
        fill(c, [&](Vec p) { return sd_box(p, {x, 225}, {1.4f, 200}, 1); }, [&](Vec p, float) {
            const float wave = 0.5f + 0.5f * std::cos((p.y / 60 + k * 0.5f) * tau);
            return mix(rgb(120, 30, 20), rgb(255, 200, 90), wave * energy);
        });
        for (int i = 0; i < 14; ++i)
            glow(c, {x, 30 + i * 30.0f}, 3.2f, hot, energy * (0.6f + 0.4f * ((i + k) % 2)));
    }
    // Cooling ribs on the back: low and square, so nothing there reads as a gun.
    for (float y : {40.0f, 140.0f, 300.0f, 400.0f})
        for (float dy : {-8.0f, 0.0f, 8.0f})
            fill(c, [&](Vec p) { return sd_box(p, {136, y + dy}, {9, 2}, 1); },
                 [&](Vec p, float) { return hull_colour * (p.y < y + dy ? 0.9f : 0.5f); });
    // Front armour plates between the sockets, each with a hazard stripe and rivets.
    for (auto [y0, y1] : {std::pair{8.0f, 62.0f}, std::pair{114.0f, 190.0f}, std::pair{260.0f, 342.0f}, std::pair{396.0f, 442.0f}}) {
        metal_polygon(c, {{30, y0 + 6}, {58, y0}, {58, y1}, {30, y1 - 6}}, hull_colour * 1.15f, 2.5f);
        for (float y = y0 + 8; y < y1 - 6; y += 12)
            ball(c, {54, y}, 1.2f, rgb(200, 195, 210));
        fill(c, [&](Vec p) { return sd_box(p, {36, (y0 + y1) / 2}, {2.5f, (y1 - y0) / 2 - 10}, 0.5f); }, [](Vec p, float) {
            return std::fmod(p.y + 400, 8.0f) < 4 ? rgb(240, 190, 40) : rgb(50, 40, 40);
        });
    }
    // Sockets where the guns (x 5-45) and the head (x 45-100) sit.
    socket(c, {25, 88}, 18, energy);
    socket(c, {25, 370}, 18, energy);
    socket(c, {72, 224.5f}, 26, energy);
    // Window lights up the column.
    for (int i = 0; i < 10; ++i) {
        const float y = 20 + i * 45.0f;
        if (std::abs(y - 224) < 40 || std::abs(y - 88) < 25 || std::abs(y - 370) < 25)
            continue;
        fill_flat(c, [&](Vec p) { return sd_box(p, {50, y}, {5, 2}, 1); }, (i + k) % 3 ? rgb(255, 220, 120) : rgb(100, 80, 60));
    }
}

}  // namespace

Image paint_boss_core()
{
    Canvas c(300, 450);
    for (int k = 0; k < 2; ++k) {
        Canvas cell(150, 450);
        core_cell(cell, k);
        c.place(cell, k * 150, 0);
    }
    return finish_keyed(c);
}

Image paint_boss_head()
{
    Canvas c(717, 55);
    for (int k = 0; k < 13; ++k) {
        Canvas cell(55, 55);
        const Vec centre{27.5f, 27.5f};
        const float r = 24;
        const float turn = k / 13.0f * tau;
        glow(cell, centre, 26, hot, 0.25f);
        fill(cell, [&](Vec p) { return sd_circle(p, centre, r); }, [&](Vec p, float) {
            const Vec q = (p - centre) * (1 / r);
            const float z = std::sqrt(std::max(0.0f, 1 - dot(q, q)));
            const float lon = std::atan2(q.x, z) + turn;
            const float lat = std::asin(std::clamp(q.y, -1.0f, 1.0f));
            Rgb base = hull_colour;
            // Armour plates: seams every 45 degrees of longitude and at two latitudes.
            const float seam = std::min(std::abs(std::remainder(lon, tau / 8)), std::abs(std::abs(lat) - 0.5f));
            if (seam < 0.05f)
                base = base * 0.45f;
            // The eye, carried round with the turning head.
            const float eye = std::hypot(std::remainder(lon, tau / 2), lat * 1.3f);  // two eyes, back to back
            Rgb col = sphere_shade(p, centre, r, base);
            if (eye < 0.55f)
                col = mix(rgb(255, 240, 160), rgb(220, 40, 20), smooth(0.1f, 0.5f, eye)) * (0.4f + 0.6f * z);
            return col;
        });
        c.place(cell, k * 55, 0);
    }
    return finish_keyed(c);
}

Image paint_boss_gun()
{
    // The guns face the players on the left: a long barrel with a muzzle ring reaches out of
    // the turret ball; cell 2 shows the recoil and the flash.
    Canvas c(120, 40);
    for (int k = 0; k < 3; ++k) {
        Canvas cell(40, 40);
        const float recoil = k == 2 ? 3.0f : 0.0f;
        auto barrel = [&](Vec p) { return sd_box(p, {15 + recoil, 20}, {13, 3.4f}, 1.0f); };
        fill(cell, barrel, [&](Vec p, float d) { return metal(barrel, p, d, rgb(185, 175, 190), 16.6f, 23.4f, 1.2f); });
        auto muzzle = [&](Vec p) { return sd_box(p, {3.5f + recoil, 20}, {2, 5}, 0.8f); };
        fill(cell, muzzle, [&](Vec p, float d) { return metal(muzzle, p, d, rgb(150, 140, 155), 15, 25, 1.0f); });
        fill_flat(cell, [&](Vec p) { return sd_box(p, {1.9f + recoil, 20}, {0.5f, 1.8f}, 0); }, rgb(30, 24, 30));
        ball(cell, {29, 20}, 10.5f, hull_colour);
        fill_flat(cell, [](Vec p) { return std::abs(sd_circle(p, {29, 20}, 6.5f)) - 0.7f; }, rgb(70, 60, 70));
        const float charge = k == 0 ? 0.3f : k == 1 ? 1.0f : 0.6f;
        glow(cell, {29, 20}, 3.5f, hot, charge);
        if (k >= 1)
            glow(cell, {2 + recoil, 20}, k == 1 ? 3.0f : 5.0f, rgb(255, 200, 90), 1.0f);
        c.place(cell, k * 40, 0);
    }
    return finish_keyed(c);
}

}  // namespace mediagen::art
