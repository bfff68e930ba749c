// The players' ships and their shots: shaded metal, blue trim for player 1, red for player 2.
#include "art/noise.h"
#include "art/painters.h"
#include "art/shapes.h"

namespace mediagen::art {
namespace {

struct ShipLook {
    Rgb hull, trim, canopy, flame;
};

// A fighter facing right inside a w x h box, drawn into the canvas at (ox, 0).
// `frame` animates the engine flame, the beacon and a glint running along the hull.
void fighter(Canvas& c, float ox, float w, float h, const ShipLook& look, int frame, int frames)
{
    const float sx = w / 74.0f, sy = h / 24.0f;
    auto P = [&](float x, float y) { return Vec{ox + x * sx, y * sy}; };
    const std::vector<Vec> body = {P(9, 9), P(20, 6.5f), P(44, 6.5f), P(58, 9), P(73, 12.8f), P(58, 15.5f), P(44, 17.5f), P(20, 17.5f), P(9, 15.5f)};
    const std::vector<Vec> fin = {P(16, 7), P(25, 1), P(33, 1), P(36, 7)};
    const std::vector<Vec> wing = {P(14, 16), P(40, 16), P(33, 23), P(20, 23)};
    const std::vector<Vec> nozzle = {P(4, 9.5f), P(11, 8.5f), P(11, 16.5f), P(4, 15.5f)};
    const float phase = frame / float(frames) * 6.2831853f;

    // Engine flame behind the nozzle, pulsing long and short over the cycle.
    const float len = 6.5f + 3.2f * std::sin(phase * 2) + 1.4f * std::sin(phase * 3 + 1);
    glow_ellipse(c, P(5 - len * 0.3f, 12.5f), len * sx, (2.6f + 0.1f * len) * sy, look.flame, 1.3f);
    glow_ellipse(c, P(5 - len * 0.1f, 12.5f), len * 0.5f * sx, 1.5f * sy, rgb(255, 255, 255), 1.1f);

    auto sdw = [&](Vec p) { return sd_polygon(p, wing); };
    fill(c, sdw, [&](Vec p, float d) { return metal(sdw, p, d, look.hull * 0.8f, P(0, 16).y, P(0, 23).y, 1.6f); });
    auto sdf = [&](Vec p) { return sd_polygon(p, fin); };
    fill(c, sdf, [&](Vec p, float d) { return metal(sdf, p, d, look.hull * 0.85f, P(0, 1).y, P(0, 7).y, 1.6f); });
    auto sdn = [&](Vec p) { return sd_polygon(p, nozzle); };
    fill(c, sdn, [&](Vec p, float d) { return metal(sdn, p, d, rgb(90, 90, 100), P(0, 8.5f).y, P(0, 16.5f).y, 1.2f); });
    auto sdb = [&](Vec p) { return sd_polygon(p, body); };
    fill(c, sdb, [&](Vec p, float d) {
        Rgb m = metal(sdb, p, d, look.hull, P(0, 6.5f).y, P(0, 17.5f).y, 2.0f);
        // Coloured trim along the lower flank and a glint that runs along the hull.
        const float lx = (p.x - ox) / sx, ly = p.y / sy;
        if (ly > 13.6f && ly < 15.2f && lx > 14 && lx < 60)
            m = look.trim * 1.1f;
        const float glint = std::exp(-std::pow((lx - (12 + 56 * frame / float(frames))) / 3.5f, 2.0f)) * std::exp(-std::pow((ly - 9.5f) / 2.2f, 2.0f));
        return m + rgb(255, 255, 255) * (glint * 1.1f);
    });
    // Running lights chase along the trim, back to front, one step per frame.
    for (int i = 0; i < 4; ++i) {
        const bool lit = frame % 4 == i;
        glow(c, P(18 + i * 11.0f, 14.4f), (lit ? 1.9f : 1.0f) * sy, look.trim * 1.4f + rgb(90, 90, 90), lit ? 1.6f : 0.25f);
    }
    // The nozzle's mouth glows hot and fades with the flame.
    glow_ellipse(c, P(5, 12.5f), 1.6f * sx, 3.0f * sy, look.flame * 1.2f + rgb(60, 60, 60), 0.3f + 0.12f * len);
    // The nose cone and the fin's edge take the player's colour.
    auto nose = [&](Vec p) { return std::max(sd_polygon(p, body), P(64, 0).x - p.x); };
    fill(c, nose, [&](Vec p, float d) { return metal(nose, p, d, look.trim * 1.2f, P(0, 10).y, P(0, 15.5f).y, 1.2f); });
    fill_flat(c, [&](Vec p) { return sd_segment(p, P(25.5f, 1.6f), P(33, 1.6f), 0.7f * sy); }, look.trim * 1.3f);
    // Panel seams.
    for (float x : {24.0f, 38.0f})
        fill_flat(c, [&](Vec p) { return sd_segment(p, P(x, 8), P(x - 1, 16.5f), 0.35f); }, look.hull * 0.45f);
    auto sdc = [&](Vec p) { return sd_ellipse(p, P(49, 9.6f), 9 * sx, 3.4f * sy); };
    fill(c, sdc, [&](Vec p, float) {
        const float t = clamp01((p.y - P(0, 6.2f).y) / (7 * sy));
        return mix(look.canopy * 1.6f + rgb(80, 80, 80), look.canopy * 0.35f, t);
    });
    glow_ellipse(c, P(46, 8.2f), 3 * sx, 0.8f * sy, rgb(255, 255, 255), 0.8f);
    // Wing-tip beacon, blinking.
    const float beacon = frame % 4 < 2 ? 1.2f : 0.15f;
    glow(c, P(27, 22), 1.6f * sy, look.trim * 1.4f, beacon);
}

const ShipLook player1_look{rgb(150, 162, 190), rgb(50, 140, 255), rgb(80, 200, 255), rgb(110, 170, 255)};
const ShipLook player2_look{rgb(185, 172, 160), rgb(240, 80, 40), rgb(255, 200, 80), rgb(255, 170, 70)};

}  // namespace

Image paint_player1_ship()
{
    Canvas c(592, 24);
    for (int k = 0; k < 8; ++k) {
        Canvas cell(74, 24);
        fighter(cell, 0, 74, 24, player1_look, k, 8);
        c.place(cell, k * 74, 0);
    }
    return finish_keyed(c);
}

Image paint_player2_ship()
{
    Canvas c(70, 19);
    fighter(c, 0, 70, 19, player2_look, 0, 8);
    return finish_keyed(c);
}

Image paint_missile()
{
    Canvas c(60, 10);
    for (int k = 0; k < 2; ++k) {
        Canvas cell(30, 10);
        // A saturated flame, long and short in turn, that no star looks like.
        const float flame = k == 0 ? 7.0f : 4.5f;
        glow_ellipse(cell, {4, 5}, flame, k == 0 ? 2.0f : 1.6f, k == 0 ? rgb(255, 120, 20) : rgb(255, 60, 30), 1.4f);
        glow_ellipse(cell, {6, 5}, flame * 0.4f, 1.0f, k == 0 ? rgb(255, 255, 160) : rgb(255, 200, 80), 1.1f);
        auto body = [](Vec p) {
            const std::vector<Vec> m = {{9, 3.5f}, {23, 3.5f}, {29, 5}, {23, 6.5f}, {9, 6.5f}};
            const std::vector<Vec> f = {{8, 0.5f}, {13, 3.5f}, {13, 6.5f}, {8, 9.5f}};
            return std::min(sd_polygon(p, m), sd_polygon(p, f));
        };
        fill(cell, body, [&](Vec p, float d) { return metal(body, p, d, rgb(215, 220, 235), 2, 8, 1.0f); });
        fill_flat(cell, [](Vec p) { return sd_box(p, {24, 5}, {1, 1.5f}, 0); }, rgb(255, 40, 30));
        // Red fins, so the white body reads as our missile, not as a streak of starlight.
        fill_flat(cell, [](Vec p) { return sd_polygon(p, {{8, 0.5f}, {13, 3.5f}, {13, 6.5f}, {8, 9.5f}}); }, rgb(235, 45, 35));
        c.place(cell, k * 30, 0);
    }
    return finish_keyed(c);
}

Image paint_standard_shot()
{
    // A white-hot core in a bolt of saturated colour: stars are grey or pale, nebula purple
    // and teal, enemy shots red and pink; the first cell, the one the game shows, is lime.
    Canvas c(32, 8);
    const Rgb tints[] = {rgb(140, 255, 0), rgb(255, 200, 0), rgb(0, 255, 140), rgb(255, 120, 0)};
    for (int k = 0; k < 4; ++k) {
        const Vec centre{k * 8 + 4.0f, 4};
        fill_flat(c, [&](Vec p) { return sd_ellipse(p, centre, 3.9f, 2.1f); }, tints[k]);
        glow_ellipse(c, centre + Vec{0.6f, 0}, 2.0f, 0.8f, rgb(255, 255, 230), 1.6f);
    }
    return finish_glow(c, 24);
}

Image paint_bomb()
{
    // Ten cells; only the top ten rows of each are ever shown, so the bomb lives there.
    Canvas c(160, 16);
    for (int k = 0; k < 10; ++k) {
        const float ox = k * 16.0f;
        const float spin = k / 9.0f * 6.2831853f;
        const Vec centre{ox + 8, 5};
        // A red-hot shell in an orange halo, its glowing band turning with the bomb.
        glow(c, centre, 5.5f, rgb(255, 110, 0), 0.9f);
        fill(c, [&](Vec p) { return sd_circle(p, centre, 4.2f); },
             [&](Vec p, float) { return sphere_shade(p, centre, 4.2f, rgb(255, 70, 20)); });
        const float bx = std::sin(spin) * 3.2f;
        fill_flat(c, [&](Vec p) { return sd_segment(p, centre + Vec{bx, -3.4f}, centre + Vec{bx * 0.6f, 3.4f}, 0.8f); },
                  rgb(255, 210, 40), std::cos(spin) > 0 ? 1.0f : 0.5f);
        glow(c, centre + Vec{bx * 0.8f, 0}, 1.4f, rgb(255, 255, 200), std::cos(spin) > 0 ? 0.9f : 0.3f);
    }
    return finish_keyed(c);
}

}  // namespace mediagen::art
