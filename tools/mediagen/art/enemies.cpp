// The wave enemies: gunmetal hulls with acid-green and magenta lights, set apart from the
// players' blue and red.
#include "art/noise.h"
#include "art/painters.h"
#include "art/shapes.h"

namespace mediagen::art {
namespace {

// This is a full turn in radians. The painters divide it by their cell count, so an animation
// closes its loop after its last cell.
constexpr float tau = 6.2831853f;
// These three colours are shared by several painters. rgb has already scaled them to 0..1 floats.
const Rgb gunmetal = rgb(130, 124, 150);
const Rgb acid = rgb(150, 255, 90);
const Rgb magenta = rgb(255, 70, 200);

// Paints each cell into its own canvas so nothing bleeds into a neighbour.
template <class Paint>
Image cells(int w, int h, int cell_w, int cell_h, int count, Paint paint, bool glowing = false)
{
    // Cells sit side by side in one row. Any columns past count * cell_w stay at alpha 0. For
    // example, the drifter uses 4 cells of 57 in 230, which leaves 2 empty columns.
    Canvas c(w, h);
    for (int k = 0; k < count; ++k) {
        // over and add ignore points outside a canvas, so a fresh cell canvas clips every shape at
        // its own border.
        Canvas cell(cell_w, cell_h);
        paint(cell, k);
        c.place(cell, k * cell_w, 0);
    }
    // glowing picks finish_glow with 16 as the darkest visible level. Otherwise finish_keyed runs
    // with its default cutoff of 0.3.
    return glowing ? finish_glow(c, 16) : finish_keyed(c);
}

// dir is +1 for a flame trailing to the right of at and -1 for one to the left. The outer ellipse
// is centred half a length out. A white core of 40% length and half height sits nearer the root.
// Callers paint it before the hull.
void flame(Canvas& c, Vec at, float length, float height, Rgb colour, float dir)
{
    glow_ellipse(c, at + Vec{dir * length * 0.5f, 0}, length, height, colour, 1.2f);
    glow_ellipse(c, at + Vec{dir * length * 0.2f, 0}, length * 0.4f, height * 0.5f, rgb(255, 255, 230), 1.0f);
}

}  // namespace

Image paint_drifter()
{
    return cells(230, 64, 57, 64, 4, [](Canvas& c, int k) {
        // The phase advances a quarter turn per cell, so four cells make one full cycle.
        const float phase = k / 4.0f * tau;
        // Tentacles first, a wave running down them a quarter turn per cell.
        for (int i = 0; i < 5; ++i) {
            // The five tentacles start at x = 14, 21.3, 28.6, 35.9 and 43.2.
            const float x0 = 14 + i * 7.3f;
            Vec prev{x0, 32};
            for (int s = 1; s <= 7; ++s) {
                // Each segment drops 4 - (1 + cos) * 0.25 pixels. That is 3.5 at cos = 1 and 4 at
                // cos = -1, so the tip at s = 7 moves between y = 56.5 and 60.
                const float y = 32 + s * 4.0f - (1 + std::cos(phase + i)) * s * 0.25f;
                // The sideways swing is up to s pixels, so it grows toward the tip.
                const Vec next{x0 + std::sin(phase + i * 1.3f - s * 0.7f) * (s * 1.0f), y};
                // The radius tapers from 1.88 at the first segment to 0.56 at the seventh.
                const float r = 2.1f - s * 0.22f;
                fill(c, [&](Vec p) { return sd_segment(p, prev, next, r); },
                     [&](Vec p, float) { return mix(rgb(220, 110, 220), rgb(110, 60, 160), (p.y - 32) / 30); });
                // Each segment starts where the last one ended, so the tentacle stays joined.
                prev = next;
            }
        }
        auto dome = [](Vec p) { return sd_ellipse(p, {28.5f, 22}, 23, 16); };
        // The light centre sits 2 pixels above the dome's centre, which lights the top.
        fill(c, dome, [](Vec p, float) { return sphere_shade(p, {28.5f, 20}, 24, rgb(170, 100, 210)); });
        // Ribs over the dome.
        for (int i = -2; i <= 2; ++i)
            fill_flat(c, [&](Vec p) {
                // Taking the max intersects each rib with the dome shrunk by 1.5, so ribs stop
                // short of the dome's edge. Rib widths are 2.2 at the centre and grow by 0.5 per
                // step outward.
                return std::max(dome(p) + 1.5f, sd_ellipse(p, {28.5f + i * 8.5f, 22}, 2.2f + std::abs(i) * 0.5f, 16) );
            }, rgb(90, 50, 130), 0.35f);
        // pulse is 1 in cell 0 and 0 in cell 2.
        const float pulse = 0.5f + 0.5f * std::cos(phase);
        // The glow radius swings between 3 and 12 with the pulse.
        glow(c, {28.5f, 24}, 9 * pulse + 3, acid, 0.5f + 0.7f * pulse);
        ball(c, {28.5f, 24}, 3.5f + 1.5f * pulse, acid * (0.7f + 0.4f * pulse));
        // The rim is painted last, so it covers the tentacle roots and the dome's lower edge.
        fill_flat(c, [](Vec p) { return sd_ellipse(p, {28.5f, 37}, 22, 3.2f); }, rgb(120, 70, 160));
    }, false);
}

Image paint_snake()
{
    // The snake has two cells of 80 by 33, and the second flaps its wings the other way.
    return cells(160, 33, 80, 33, 2, [](Canvas& c, int k) {
        // flap moves each wing tip 1.5 pixels up or down between the two cells.
        const float flap = k == 0 ? -1.0f : 1.0f;
        metal_polygon(c, {{40, 14}, {58, 2 + flap * 1.5f}, {66, 3 + flap * 1.5f}, {56, 15}}, rgb(110, 150, 90), 1.5f);
        // The lower wing mirrors the upper one about y = 16.5, with opposite flap.
        metal_polygon(c, {{40, 19}, {58, 31 - flap * 1.5f}, {66, 30 - flap * 1.5f}, {56, 18}}, rgb(90, 130, 80), 1.5f);
        metal_polygon(c, {{62, 12}, {79, 8}, {74, 16.5f}, {79, 25}, {62, 21}}, rgb(100, 140, 90), 1.5f);
        auto body = [](Vec p) { return sd_ellipse(p, {40, 16.5f}, 27, 9.5f); };
        fill(c, body, [&](Vec p, float d) {
            Rgb m = metal(body, p, d, rgb(140, 175, 110), 7, 26, 2.5f);
            // Armour bands.
            const float band = std::fmod(p.x + 100, 9.0f);
            return band < 1.2f ? m * 0.55f : m;
        });
        // The head is painted after the body, so it overlaps the body's front.
        fill(c, [](Vec p) { return sd_ellipse(p, {14, 16.5f}, 10, 7.5f); },
             [](Vec p, float) { return sphere_shade(p, {14, 15}, 10, rgb(160, 170, 150)); });
        glow(c, {10, 16.5f}, 4, rgb(255, 60, 40), 1.0f);
        ball(c, {10, 16.5f}, 2.4f, rgb(255, 90, 60));
    });
}

Image paint_crossfire()
{
    // The crossfire has ten cells of 76 by 57.
    return cells(760, 57, 76, 57, 10, [](Canvas& c, int k) {
        const Vec centre{38, 27};
        // The ship turns a quarter turn over ten cells. The four arms are a quarter turn apart, so
        // an eleventh cell would match cell 0.
        const float turn = k * (tau / 4) / 10;
        glow(c, centre, 13, magenta, 0.4f);
        for (int i = 0; i < 4; ++i) {
            const Vec dir = rotate({1, 0}, turn + i * tau / 4);
            // Each arm runs from 9 to 21 pixels out from the centre. Its knob sits at 22.5 and its
            // light at 24.5.
            const Vec a = centre + dir * 9, b = centre + dir * 21;
            auto arm = [&](Vec p) { return sd_segment(p, a, b, 3.2f); };
            fill(c, arm, [&](Vec p, float d) { return metal(arm, p, d, gunmetal, centre.y - 24, centre.y + 24, 2.0f); });
            ball(c, centre + dir * 22.5f, 3.6f, rgb(200, 190, 210));
            glow(c, centre + dir * 24.5f, 2.2f, magenta, 0.9f);
        }
        // Taking the absolute value of the circle's distance and subtracting 2.6 gives a band 2.6
        // wide on each side of radius 13.
        auto ring = [&](Vec p) { return std::abs(sd_circle(p, centre, 13)) - 2.6f; };
        fill(c, ring, [&](Vec p, float d) { return metal(ring, p, d, rgb(160, 150, 175), centre.y - 16, centre.y + 16, 1.5f); });
        ball(c, centre, 9.5f, rgb(140, 90, 170));
        // The magenta core pulses once over the ten cells.
        const float pulse = 0.5f + 0.5f * std::cos(k / 10.0f * tau);
        glow(c, centre, 4 + 2 * pulse, magenta, 1.0f);
        ball(c, centre, 3.5f, rgb(255, 150, 230));
    });
}

Image paint_dart()
{
    return cells(256, 15, 64, 15, 4, [](Canvas& c, int k) {
        // Flame length changes per cell from 5 to 13. Its height follows at 2.4 + 0.06 * length.
        static const float flames[] = {5, 10, 13, 8};
        // The flame trails right from x = 53 while the nose is at x = 1, so the dart flies left.
        flame(c, {53, 7.5f}, flames[k], 2.4f + flames[k] * 0.06f, rgb(255, 120, 40), 1);
        metal_polygon(c, {{1, 7.5f}, {22, 4}, {40, 2}, {54, 3.5f}, {54, 11.5f}, {40, 13}, {22, 11}}, rgb(150, 70, 70), 1.6f);
        metal_polygon(c, {{30, 7}, {48, 0.5f}, {54, 0.5f}, {50, 7}}, rgb(120, 60, 60), 1.2f);
        metal_polygon(c, {{30, 8}, {48, 14.5f}, {54, 14.5f}, {50, 8}}, rgb(100, 50, 50), 1.2f);
        fill_flat(c, [](Vec p) { return sd_segment(p, {10, 7.5f}, {38, 7.5f}, 0.7f); }, rgb(255, 210, 60));
        lens(c, {26, 6}, 5, 1.8f, acid);
        // A light running down the stripe from the nose, one quarter of it per cell.
        glow(c, {10 + k * 9.0f, 7.5f}, 1.8f, rgb(255, 255, 200), 1.4f);
    });
}

Image paint_weaver()
{
    // The weaver has nine cells of 64 by 46, which is 576 of the 578 columns.
    return cells(578, 46, 64, 46, 9, [](Canvas& c, int k) {
        const Vec centre{32, 26};
        glow_ellipse(c, centre + Vec{0, 9}, 16, 5, acid, 0.5f);
        auto hull = [&](Vec p) { return sd_ellipse(p, centre, 30, 8.5f); };
        fill(c, hull, [&](Vec p, float d) { return metal(hull, p, d, gunmetal, centre.y - 8, centre.y + 8, 2.5f); });
        fill_flat(c, [&](Vec p) { return sd_ellipse(p, centre + Vec{0, 1}, 29, 1.2f); }, rgb(60, 55, 75));
        lens(c, centre + Vec{0, -7}, 12, 8, rgb(70, 200, 120));
        // The dome's light swells and fades once over the nine cells.
        glow(c, centre + Vec{0, -8}, 7, acid, 0.45f + 0.45f * std::cos(k / 9.0f * tau));
        // Four lights, two of each colour, run around the rim a ninth of a turn per cell; a
        // half turn brings the other colour round, so the cycle repeats only after all nine.
        for (int i = 0; i < 4; ++i) {
            // i / 4 spaces the four lights a quarter turn apart, and k / 9 carries them around
            // once over the cells.
            const float a = (k / 9.0f + i / 4.0f) * tau;
            const float front = std::sin(a);
            // A negative sine is the far side of the rim, and those lights are not drawn.
            if (front < 0)
                continue;
            // The rim is 25 wide in x. A light drops up to 3 pixels as it comes to the front.
            const Vec at = centre + Vec{std::cos(a) * 25, 1 + front * 3};
            // Colours alternate by index. Brightness runs from 0.5 at the sides to 1.5 at the
            // front.
            glow(c, at, 2.4f, i % 2 ? magenta : acid, 0.5f + front);
            ball(c, at, 1.3f, rgb(255, 255, 230));
        }
    });
}

Image paint_cruiser()
{
    // The cruiser has two cells of 300 by 131, and the second shows shorter flames.
    return cells(600, 131, 300, 131, 2, [](Canvas& c, int k) {
        // Engines at the back (left): the ship flies to the right.
        for (float y : {52.0f, 66.0f, 80.0f})
            flame(c, {14, y}, k == 0 ? 14.0f : 10.0f, 5.0f, rgb(255, 130, 60), -1);
        // The fin and the engine block are painted before the hull, so the hull covers their inner
        // edges.
        metal_polygon(c, {{60, 92}, {130, 100}, {120, 126}, {80, 126}}, rgb(100, 92, 110), 2.5f);
        metal_polygon(c, {{12, 44}, {30, 40}, {30, 90}, {12, 86}}, rgb(90, 86, 100), 2.0f);
        const std::vector<Vec> hull = {{26, 40}, {70, 30}, {200, 28}, {250, 40}, {298, 66}, {250, 84}, {200, 100}, {70, 102}, {26, 92}};
        auto sdf = [&](Vec p) { return sd_polygon(p, hull); };
        fill(c, sdf, [&](Vec p, float d) {
            Rgb m = metal(sdf, p, d, rgb(150, 140, 160), 28, 102, 3.0f);
            // Plates form rows 16 high, and each row shifts 13 pixels so the seams stagger. For
            // example, p = (100, 40) is in row 2, shifted to 126, which is plate 4.
            const float row = std::floor(p.y / 16);
            const float shifted = p.x + row * 13;
            // One octave of fbm at the plate's index gives every pixel of a plate the same
            // brightness factor.
            const float plates = fbm(std::floor(shifted / 30) * 0.9f, row * 0.9f, 19, 1);
            m = m * (0.85f + 0.3f * plates);
            // This darkens a 0.9-pixel seam at each plate's left edge and a 0.8-pixel seam at each
            // row's top.
            if (std::fmod(shifted, 30.0f) < 0.9f || std::fmod(p.y, 16.0f) < 0.8f)
                m = m * 0.72f;
            return m;
        });
        // Red stripe and a row of windows.
        fill_flat(c, [](Vec p) { return sd_box(p, {160, 78}, {120, 2.2f}, 1); }, rgb(200, 40, 40));
        for (int i = 0; i < 14; ++i) {
            // In cell 0, windows 0, 3, 6, 9 and 12 are dark. In cell 1 it is windows 2, 5, 8 and
            // 11, so the lights appear to shift.
            const bool lit = (i + k) % 3 != 0;
            fill_flat(c, [&](Vec p) { return sd_box(p, {80 + i * 12.0f, 56}, {2.5f, 1.5f}, 0.5f); },
                      lit ? rgb(255, 230, 140) : rgb(90, 80, 60));
        }
        // Bridge and turrets.
        metal_polygon(c, {{140, 30}, {155, 12}, {205, 12}, {222, 32}}, rgb(170, 160, 180), 2.5f);
        fill_flat(c, [](Vec p) { return sd_box(p, {182, 20}, {17, 2.2f}, 1); }, rgb(120, 220, 255));
        for (float tx : {95.0f, 250.0f}) {
            // The rear turret at x = 95 sits at y 30, and the front one at x = 250 sits lower at y
            // 44.
            const float ty = tx > 200 ? 44 : 30;
            // The barrel goes up and to the right from the turret, and it is drawn before the
            // turret body.
            fill_flat(c, [&](Vec p) { return sd_segment(p, {tx, ty - 2}, {tx + 16, ty - 8}, 1.8f); }, rgb(110, 100, 120));
            fill(c, [&](Vec p) { return sd_ellipse(p, {tx, ty}, 9, 5); },
                 [&](Vec p, float) { return sphere_shade(p, {tx, ty - 1}, 9, rgb(170, 160, 180)); });
        }
        // The nose light is bright in cell 0 and the belly light in cell 1, so the two alternate.
        glow(c, {296, 66}, 3, rgb(255, 60, 50), k == 0 ? 1.0f : 0.3f);
        glow(c, {120, 124}, 2.5f, rgb(255, 60, 50), k == 1 ? 1.0f : 0.3f);
    });
}

Image paint_tank()
{
    return cells(200, 32, 40, 32, 5, [](Canvas& c, int k) {
        // roll runs 0, 0.2, ..., 0.8 across the five cells.
        const float roll = k / 5.0f;
        // The barrel points up: the tank shoots at whatever flies over it.
        fill(c, [](Vec p) { return sd_segment(p, {22, 12}, {25, 1.5f}, 1.6f); },
             [](Vec p, float) { return mix(rgb(150, 150, 130), rgb(90, 90, 80), clamp01((p.x - 20) / 6)); });
        metal_polygon(c, {{4, 15}, {10, 11}, {32, 11}, {38, 16}, {38, 22}, {3, 22}}, rgb(130, 140, 90), 2.0f);
        fill(c, [](Vec p) { return sd_ellipse(p, {21, 12}, 8, 5.5f); },
             [](Vec p, float) { return sphere_shade(p, {21, 11}, 8, rgb(150, 160, 105)); });
        // This rounded box is the tread. The wheels drawn after it cover its middle.
        auto tread = [](Vec p) { return sd_box(p, {20, 26}, {18, 5}, 4.5f); };
        fill(c, tread, [&](Vec p, float d) {
            Rgb m = metal(tread, p, d, rgb(90, 88, 84), 21, 31, 1.5f);
            // Track links crawl along one fifth of a link per cell, so the five cells loop.
            const float link = std::fmod(p.x - roll * 4 + 40, 4.0f);
            // Only the tread's top and bottom strips show link marks, because the wheels hide the
            // rest.
            return link < 1.2f && (p.y < 22.6f || p.y > 29.4f) ? m * 0.45f : m;
        });
        for (int i = 0; i < 4; ++i) {
            const Vec w{8 + i * 8.0f, 26};
            ball(c, w, 3.2f, rgb(120, 118, 110));
            // Spokes turn a fifth of a half turn per cell. A straight spoke looks the same after a
            // half turn, so the loop closes. The - i term sets each wheel at a different angle.
            const Vec spoke = rotate({2.4f, 0}, -roll * tau / 2 - i);
            fill_flat(c, [&](Vec p) { return sd_segment(p, w - spoke, w + spoke, 0.5f); }, rgb(60, 58, 55));
        }
        glow(c, {34, 16.5f}, 1.6f, rgb(255, 200, 60), 0.9f);
    });
}

Image paint_carrier()
{
    // The carrier is one picture rather than cells. Its 70 by 30 matches a single cell in the
    // catalogue.
    Canvas c(70, 30);
    // The underglow is painted first, so the hull drawn after covers all of it except its lower
    // edge.
    glow_ellipse(c, {35, 28}, 26, 2.2f, rgb(255, 140, 60), 0.6f);
    metal_polygon(c, {{1, 22}, {6, 13}, {18, 8}, {22, 12}, {68, 12}, {69, 25}, {60, 28}, {6, 28}}, rgb(150, 130, 100), 2.0f);
    metal_polygon(c, {{24, 12}, {28, 9}, {68, 9}, {68, 12}}, rgb(170, 165, 160), 1.2f);
    lens(c, {11, 14}, 5, 3, rgb(80, 200, 255));
    for (int i = 0; i < 6; ++i)
        fill_flat(c, [&](Vec p) { return sd_box(p, {28 + i * 7.0f, 19}, {2.2f, 3}, 0.5f); }, rgb(80, 70, 60));
    for (float x : {30.0f, 48.0f, 66.0f})
        glow(c, {x, 9}, 1.5f, rgb(255, 220, 60), 1.0f);
    // A zero corner radius gives the stripe square ends.
    fill_flat(c, [](Vec p) { return sd_box(p, {40, 25.5f}, {27, 0.8f}, 0); }, rgb(230, 170, 40));
    return finish_keyed(c);
}

Image paint_climber()
{
    return cells(128, 25, 64, 25, 2, [](Canvas& c, int k) {
        // The flame is long in cell 0 and short in cell 1, so the exhaust flickers.
        flame(c, {54, 13}, k == 0 ? 11.0f : 5.0f, k == 0 ? 3.4f : 2.6f, rgb(255, 140, 60), 1);
        metal_polygon(c, {{20, 15}, {40, 15}, {50, 24}, {40, 24}}, rgb(120, 110, 140), 1.5f);
        metal_polygon(c, {{2, 13}, {14, 8}, {42, 7}, {54, 9}, {54, 18}, {42, 19}, {14, 18}}, rgb(160, 150, 175), 2.0f);
        metal_polygon(c, {{34, 8}, {46, 1}, {52, 1}, {50, 8}}, rgb(130, 120, 150), 1.2f);
        lens(c, {22, 10}, 7, 2.5f, acid);
        fill_flat(c, [](Vec p) { return sd_segment(p, {8, 15.5f}, {50, 15.5f}, 0.7f); }, magenta);
        // The tip light is dim magenta in cell 0 and bright white in cell 1, which makes it blink.
        glow(c, {49, 1.5f}, 1.6f, k == 0 ? magenta : rgb(255, 255, 255), k == 0 ? 0.3f : 1.2f);
    });
}

Image paint_mine()
{
    return cells(176, 16, 16, 16, 11, [](Canvas& c, int k) {
        const Vec centre{8, 8};
        // The mine turns an eighth of a turn over eleven cells. It has eight spikes, so that
        // rotation brings it back to its start.
        const float turn = k * (tau / 8) / 11;
        for (int i = 0; i < 8; ++i) {
            const Vec dir = rotate({1, 0}, turn + i * tau / 8);
            fill_flat(c, [&](Vec p) { return sd_segment(p, centre + dir * 4, centre + dir * 7, 0.8f); }, rgb(225, 215, 235));
        }
        ball(c, centre, 4.8f, rgb(200, 180, 215));
        // blink peaks in cell 0, which swells both the radius and the strength of the red light.
        const float blink = 0.5f + 0.5f * std::cos(k / 11.0f * tau);
        glow(c, centre, 2.0f + blink, rgb(255, 60, 40), 0.6f + 0.8f * blink);
    });
}

}  // namespace mediagen::art
