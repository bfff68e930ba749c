// The lettering, the status display and the title pictures.
#include <string>

#include "art/font.h"
#include "art/noise.h"
#include "art/painters.h"

namespace mediagen::art {
namespace {

// One 16x16 glyph cell of the text font, its letter centred.
void glyph(Canvas& c, char ch, int cell_x, int cell_y)
{
    // At unit 1.8 and stretch 1.25 a glyph box is 9 px wide and 10.8 px tall, so the offsets 3.5
    // and 2.4 put its centre near (8, 7.8) in the 16 px cell.
    TextStyle st = chrome_style(1.8f, 1.2f, 1.0f);
    st.stretch = 1.25f;
    draw_text(c, std::string(1, ch), {cell_x + 3.5f, cell_y + 2.4f}, st);
}

// A plate of shaded metal filling a rectangle.
void plate(Canvas& c, float x0, float y0, float x1, float y1, Rgb base, float round = 3)
{
    // sd_box gets the centre and half extents of the rectangle, with round as the corner radius.
    auto sdf = [&](Vec p) { return sd_box(p, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, round); };
    fill(c, sdf, [&](Vec p, float d) { return metal(sdf, p, d, base, y0, y1, 2.0f); });
}

void recess(Canvas& c, float x0, float y0, float x1, float y1, Rgb inside)
{
    auto sdf = [&](Vec p) { return sd_box(p, {(x0 + x1) / 2, (y0 + y1) / 2}, {(x1 - x0) / 2, (y1 - y0) / 2}, 2); };
    fill(c, sdf, [&](Vec p, float d) {
        const Vec n = normal_of(sdf, p);
        // rim is 1 at the recess edge and falls to 0 at 1.5 px inside, so only a thin border is
        // shaded by the normal.
        const float rim = 1 - clamp01(-d / 1.5f);
        // A sunken edge: lit from below-right, shadowed above-left.
        return inside * (1.0f + rim * (0.9f * n.y + 0.4f * n.x));
    });
}

// A pilot in a helmet, looking out of the panel; the visor takes the player's colour.
void portrait(Canvas& c, float x0, float y0, float size, Rgb visor, bool facing_left)
{
    recess(c, x0, y0, x0 + size, y0 + size, rgb(18, 22, 44));
    const float cx = x0 + size / 2, cy = y0 + size * 0.46f;
    // s scales the portrait, designed for a 44 px box, to size.
    const float s = size / 44;
    for (int i = 0; i < 3; ++i)  // scan lines of the video link
        glow_ellipse(c, {cx, y0 + size * (0.25f + 0.25f * i)}, size * 0.5f, 1.2f, visor * 0.25f, 0.35f);
    auto shoulders = [&](Vec p) { return sd_ellipse(p, {cx, y0 + size * 1.02f}, 20 * s, 11 * s); };
    fill(c, shoulders, [&](Vec p, float d) { return metal(shoulders, p, d, rgb(90, 96, 120), y0 + size * 0.8f, y0 + size); });
    auto helmet = [&](Vec p) { return sd_ellipse(p, {cx, cy}, 13.5f * s, 15 * s); };
    fill(c, helmet, [&](Vec p, float) { return sphere_shade(p, {cx, cy}, 15 * s, rgb(210, 215, 230)); });
    // dir mirrors the visor glass and its highlight sideways to match the facing.
    const float dir = facing_left ? -1.0f : 1.0f;
    auto glass = [&](Vec p) { return sd_ellipse(p, {cx + dir * 2.5f * s, cy + 1.5f * s}, 10 * s, 7.5f * s); };
    fill(c, glass, [&](Vec p, float) {
        // t runs from 6*s above the centre down over 14*s, mixing from a brightened visor colour
        // to a darkened one.
        const float t = clamp01((p.y - (cy - 6 * s)) / (14 * s));
        return mix(visor * 1.3f + rgb(60, 60, 60), visor * 0.35f, t);
    });
    glow(c, {cx - 3 * s + dir * 1.5f * s, cy - 2.5f * s}, 2.2f * s, rgb(255, 255, 255), 0.8f);
    auto stripe = [&](Vec p) { return sd_box(p, {cx, cy - 12 * s}, {1.6f * s, 3.2f * s}, 0.8f); };
    fill_flat(c, stripe, visor);
}

void label(Canvas& c, const std::string& text, float x0, float x1, float y)
{
    TextStyle st = chrome_style(1.45f, 0.95f, 0.8f);
    // text_width includes stroke plus outline on each side, while the draw_text origin is the edge
    // of the design box; adding one side's margin centres the text exactly between x0 and x1.
    const float w = text_width(text, st);
    draw_text(c, text, {(x0 + x1 - w) / 2 + st.stroke + st.outline, y}, st);
}

void black_out(Canvas& c, int x0, int y0, int x1, int y1)
{
    // Both bounds are inclusive; each pixel becomes opaque black, with colour zero and alpha 1.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            c.col[c.at(x, y)] = {};
            c.alpha[c.at(x, y)] = 1;
        }
}

// The big name, slanted, in chrome with a deep blue rim and a shadow.
void title_letters(Canvas& c, float unit, float y, float stroke)
{
    TextStyle st = chrome_style(unit, stroke, unit * 0.32f);
    st.slant = 0.16f;
    st.rim = rgb(30, 40, 110);
    st.shadow = unit * 0.45f;
    const float w = text_width("ZENTROVA", st);
    // halo copies the style with a wider, bright outline, no shadow, and a fill in the rim colour,
    // so it paints a solid glowing silhouette; drawing it first lets the real letters cover all of
    // it except the outer band.
    TextStyle halo = st;
    halo.outline = unit * 0.7f;
    halo.rim = rgb(120, 170, 255);
    halo.shadow = 0;
    halo.fill = [](float) { return rgb(120, 170, 255); };
    const Vec at{(c.w - w) / 2 - unit * 0.5f, y};
    draw_text(c, "ZENTROVA", at, halo);
    draw_text(c, "ZENTROVA", at, st);
}

// The rim of a planet rising behind the name, lit by a sun beyond it.
void planet_limb(Canvas& c, Vec centre, float radius, float fade)
{
    for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x) {
            // d is the signed distance to the circle, negative inside the planet. across is 1 at
            // the centre column and falls to 0 half a canvas width away, through smooth over
            // 0..0.6.
            const float d = length(Vec{x + 0.5f, y + 0.5f} - centre) - radius;
            const float across = smooth(0.0f, 0.6f, 1 - std::abs(x + 0.5f - centre.x) / (c.w * 0.5f));
            // Three additive layers: a thin bright ring at d = 0 (d = 3 gives exp(-1.5), about
            // 0.22), haze decaying outside, and the body inside, fading over fade pixels.
            const float edge = std::exp(-d * d / 6.0f) * across;
            const float air = (d > 0 ? std::exp(-d / 7.0f) : 0) * across;
            const float body = d < 0 ? std::exp(d / fade) * across : 0;
            c.add(x, y, rgb(200, 235, 255), edge * 0.9f);
            c.add(x, y, rgb(60, 120, 255), air * 0.7f);
            c.add(x, y, rgb(40, 60, 150), body * 0.55f);
        }
}

void sparkle(Canvas& c, Vec at, float size, Rgb colour)
{
    // A wide ellipse and a tall one form a four-pointed star around a white core.
    glow_ellipse(c, at, size, size * 0.12f, colour, 0.9f);
    glow_ellipse(c, at, size * 0.12f, size * 0.7f, colour, 0.9f);
    glow(c, at, size * 0.18f, rgb(255, 255, 255), 1.0f);
}

}  // namespace

Image paint_text_font()
{
    Canvas c(320, 48);
    // Codes 33 to 91 fill cells 1 to 59, twenty to a row, and cell 0 stays empty; 'A' (65) is cell
    // 33, drawn at (208, 16).
    for (int code = 33; code <= 91; ++code) {
        const int g = code - 32;
        glyph(c, char(code), (g % 20) * 16, (g / 20) * 16);
    }
    return finish_keyed(c);
}

Image paint_digit_font()
{
    Canvas c(160, 16);
    for (int d = 0; d < 10; ++d)
        glyph(c, char('0' + d), d * 16, 0);
    // The digits are drawn opaque over black, unlike the keyed text font.
    return finish_opaque(c, rgb(0, 0, 0));
}

Image paint_heat_bar()
{
    static const RampStop heat[] = {
        {0.0f, rgb(40, 90, 255)}, {0.3f, rgb(40, 220, 230)}, {0.5f, rgb(90, 240, 90)},
        {0.7f, rgb(255, 230, 50)}, {0.85f, rgb(255, 130, 30)}, {1.0f, rgb(255, 40, 30)},
    };
    Canvas c(100, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x) {
            // x / 99 reaches exactly 1 at the last of the 100 columns, so both ends of the ramp
            // appear.
            const Rgb base = ramp(heat, x / 99.0f);
            // A glassy tube: bright just below the top, dark at the bottom; LED gaps every 4 px.
            float light = 0.55f + 0.75f * std::exp(-std::pow((y - 2.5f) / 1.8f, 2.0f)) - 0.04f * y;
            if (x % 4 == 3)
                light *= 0.55f;
            c.over(x, y, base * light + rgb(255, 255, 255) * (y == 2 ? 0.25f : 0.0f), 1);
        }
    return finish_opaque(c, {});
}

Image paint_panel(int player)
{
    Canvas c(150, 50);
    // Player 1 gets blue and the left layout; any other value gets orange and the right-hand
    // layout.
    const bool left = player == 1;
    const Rgb visor = left ? rgb(70, 150, 255) : rgb(255, 120, 50);
    plate(c, 0, 0, 150, 50, rgb(92, 102, 128));
    const float px = left ? 3.0f : 103.0f;
    portrait(c, px, 3, 44, visor, !left);
    const float lx0 = left ? 52.0f : 3.0f;
    recess(c, lx0, 3, lx0 + 95, 17, rgb(16, 20, 42));
    label(c, left ? "PLAYER 1" : "PLAYER 2", lx0, lx0 + 95, 5.4f);
    // Screws in the plate's free corners.
    for (float sx : {left ? 49.0f : 100.0f})
        for (float sy : {5.0f, 45.0f})
            fill(c, [&](Vec p) { return sd_circle(p, {sx, sy}, 1.3f); },
                 [&](Vec p, float) { return sphere_shade(p, {sx, sy}, 1.3f, rgb(180, 185, 200)); });
    // Runs after all other drawing, so it covers the plate beside the portrait: x 50 to 149 for
    // player 1, x 0 to 99 otherwise, y 18 to 49 in both.
    if (left)
        black_out(c, 50, 18, 149, 49);
    else
        black_out(c, 0, 18, 99, 49);
    return finish_opaque(c, {});
}

Image paint_lives()
{
    Canvas c(48, 16);
    for (int i = 0; i < 3; ++i) {
        // Ships sit 16 px apart; each hull is the union of its body, fin and wing polygons, shaded
        // as metal from y 2 to 14.
        const float ox = i * 16.0f;
        auto hull = [&](Vec p) {
            const std::vector<Vec> body = {{ox + 1, 7}, {ox + 5, 5}, {ox + 10, 5.5f}, {ox + 15, 8}, {ox + 10, 10.5f}, {ox + 5, 11}, {ox + 1, 9}};
            const std::vector<Vec> fin = {{ox + 3, 6}, {ox + 6, 2}, {ox + 8, 2}, {ox + 8, 6}};
            const std::vector<Vec> wing = {{ox + 3, 10}, {ox + 9, 10}, {ox + 7, 14}, {ox + 4, 14}};
            return std::min({sd_polygon(p, body), sd_polygon(p, fin), sd_polygon(p, wing)});
        };
        fill(c, hull, [&](Vec p, float d) { return metal(hull, p, d, rgb(170, 185, 215), 2, 14, 1.2f); });
        fill_flat(c, [&](Vec p) { return sd_ellipse(p, {ox + 10, 7}, 2.5f, 1.2f); }, rgb(90, 200, 255));
        // Engine glow at the left tail of the hull.
        glow(c, {ox + 1.5f, 8}, 1.6f, rgb(120, 180, 255), 0.9f);
    }
    return finish_opaque(c, {});
}

namespace {

// The symbol of weapon k (0 single shot, 1 three-way, 2 five-way, 3 missile, 4 bomb) on the
// icon whose left edge is at ox.
void weapon_symbol(Canvas& c, int k, float ox)
{
    const Rgb bolt = rgb(120, 230, 255);
    // Each shot is a glow at the tip, a bolt from `from` and a white dot on the tip; the tip lies
    // len px from `from` along {1,0} rotated by angle.
    auto shot = [&](Vec from, float angle, float len) {
        const Vec tip = from + rotate({1, 0}, angle) * len;
        glow(c, tip, 2.6f, bolt, 0.7f);
        fill_flat(c, [&](Vec p) { return sd_segment(p, from, tip, 1.1f); }, bolt);
        fill_flat(c, [&](Vec p) { return sd_circle(p, tip, 1.2f); }, rgb(255, 255, 255));
    };
    // Values of k outside 0..4 draw nothing, which is what leaves cells 5 to 9 as bare frames.
    if (k == 0)
        shot({ox + 8, 16}, 0, 15);
    if (k == 1)
        for (float a : {-0.45f, 0.0f, 0.45f})
            shot({ox + 8, 16}, a, 14);
    if (k == 2)
        for (float a : {-0.7f, -0.35f, 0.0f, 0.35f, 0.7f})
            shot({ox + 8, 16}, a, 13);
    if (k == 3) {
        auto body = [&](Vec p) {
            const std::vector<Vec> m = {{ox + 8, 14}, {ox + 20, 14}, {ox + 25, 16}, {ox + 20, 18}, {ox + 8, 18}};
            const std::vector<Vec> f = {{ox + 7, 11.5f}, {ox + 11, 14}, {ox + 11, 18}, {ox + 7, 20.5f}};
            return std::min(sd_polygon(p, m), sd_polygon(p, f));
        };
        // Exhaust glow behind the missile's fins.
        glow_ellipse(c, {ox + 6, 16}, 3.5f, 1.6f, rgb(255, 160, 60), 1.0f);
        fill(c, body, [&](Vec p, float d) { return metal(body, p, d, rgb(210, 215, 230), 12, 20, 1.2f); });
        fill_flat(c, [&](Vec p) { return sd_box(p, {ox + 21, 16}, {1.2f, 2}, 0); }, rgb(230, 60, 40));
    }
    if (k == 4) {
        // Bomb: a metal cap above an orange ball with a dark band across its middle.
        metal_polygon(c, {{ox + 13, 8}, {ox + 19, 8}, {ox + 18, 12}, {ox + 14, 12}}, rgb(180, 185, 200), 1.0f);
        ball(c, {ox + 16, 17}, 6.5f, rgb(255, 150, 60));
        fill_flat(c, [&](Vec p) { return sd_box(p, {ox + 16, 17}, {6.5f, 0.8f}, 0.4f); }, rgb(60, 30, 20));
    }
}

}  // namespace

Image paint_weapon_icons()
{
    // Cells 5 to 9 are never shown; they keep the empty frame.
    Canvas c(320, 32);
    for (int k = 0; k < 10; ++k) {
        const float ox = k * 32.0f;
        // Each 32 px cell gets a plate inset half a pixel, a dark recess 4 px in, the symbol, then
        // a soft highlight near the top.
        plate(c, ox + 0.5f, 0.5f, ox + 31.5f, 31.5f, rgb(100, 108, 132), 4);
        recess(c, ox + 4, 4, ox + 28, 28, rgb(10, 16, 36));
        weapon_symbol(c, k, ox);
        glow_ellipse(c, {ox + 16, 6}, 11, 1.2f, rgb(90, 120, 170), 0.35f);
    }
    return finish_opaque(c, {});
}

Image paint_menu_bar()
{
    Canvas c(371, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 371; ++x) {
            const float u = (x + 0.5f) / 371.0f;
            // ends is 0 at both tips of the bar and reaches 1 at 12 percent in from each end; the
            // second smooth, with its edges reversed, mirrors the first, so the body dims to 35
            // percent at the tips.
            const float ends = smooth(0.0f, 0.12f, u) * smooth(1.0f, 0.88f, u);
            const float v = (y + 0.5f) / 16.0f;
            Rgb base = mix(rgb(20, 40, 120), rgb(70, 20, 110), u);
            float light = 0.55f + 0.9f * std::exp(-std::pow((v - 0.5f) / 0.35f, 2.0f));
            Rgb col = base * light * (0.35f + 0.65f * ends);
            // Rows 0 and 15, then 1 and 14, get added light edges that also fade toward the ends.
            if (y == 0 || y == 15)
                col = col + rgb(120, 190, 255) * (0.25f + 0.75f * ends);
            if (y == 1 || y == 14)
                col = col + rgb(60, 100, 200) * (0.2f + 0.4f * ends);
            c.over(x, y, col, 1);
        }
    return finish_opaque(c, {});
}

Image paint_title_logo()
{
    Canvas c(400, 218);
    // Layers build back to front: haze, planet rim, name, a thin line of light under the name, a
    // sparkle and stars.
    glow_ellipse(c, {200, 110}, 190, 70, rgb(70, 40, 140), 0.55f);
    glow_ellipse(c, {250, 95}, 90, 40, rgb(30, 90, 170), 0.45f);
    // A circle of radius 500 centred at y 620 peaks at y 120, so only its upper rim crosses the
    // 218 px picture.
    planet_limb(c, {200, 620}, 500, 16);
    title_letters(c, 7.4f, 72, 3.7f);
    glow_ellipse(c, {200, 124}, 200, 2.0f, rgb(150, 200, 255), 0.7f);
    sparkle(c, {318, 121}, 26, rgb(170, 210, 255));
    // Fixed seed 117 for the stars' positions, sizes and brightness.
    Rng rng(117);
    for (int i = 0; i < 40; ++i) {
        const Vec at{rng.range(10, 390), rng.range(8, 210)};
        const float b = rng.range(0.3f, 1.0f);
        glow(c, at, rng.range(0.5f, 1.1f), rgb(200, 220, 255), b);
    }
    return finish_glow(c, 18);
}

Image paint_table_heading()
{
    Canvas c(400, 180);
    glow_ellipse(c, {200, 60}, 180, 45, rgb(70, 40, 140), 0.5f);
    // This rim peaks at y 470 - 400 = 70.
    planet_limb(c, {200, 470}, 400, 14);
    title_letters(c, 6.2f, 22, 3.1f);
    glow_ellipse(c, {200, 66}, 190, 1.6f, rgb(150, 200, 255), 0.6f);
    TextStyle st = chrome_style(3.3f, 1.8f, 1.4f);
    st.rim = rgb(90, 60, 40);
    st.fill = [](float t) {
        static const RampStop gold[] = {
            {0.0f, rgb(255, 255, 220)}, {0.45f, rgb(255, 210, 110)}, {0.52f, rgb(170, 90, 40)},
            {0.7f, rgb(230, 140, 60)},  {1.0f, rgb(255, 235, 160)},
        };
        return ramp(gold, t);
    };
    const char* caption = "LOCAL HIGHSCORES";
    const float w = text_width(caption, st);
    // 3.2 equals the style's stroke plus outline (1.8 + 1.4), the same centring that label uses.
    draw_text(c, caption, {(400 - w) / 2 + 3.2f, 128}, st);
    return finish_light(c);
}

Image paint_game_over()
{
    Canvas c(419, 94);
    TextStyle st = chrome_style(7.0f, 3.6f, 2.4f);
    st.rim = rgb(110, 20, 20);
    st.shadow = 3;
    st.fill = [](float t) {
        static const RampStop fire[] = {
            {0.0f, rgb(255, 255, 230)}, {0.35f, rgb(255, 220, 120)}, {0.5f, rgb(230, 110, 40)},
            {0.53f, rgb(120, 30, 30)},  {0.7f, rgb(220, 70, 40)},    {1.0f, rgb(255, 200, 90)},
        };
        return ramp(fire, t);
    };
    const float w = text_width("GAME OVER", st);
    // Centred the same way: stroke plus outline is 3.6 + 2.4 = 6.
    draw_text(c, "GAME OVER", {(419 - w) / 2 + st.stroke + st.outline, 26}, st);
    return finish_glow(c, 20);
}

Image paint_screenshot_notice()
{
    Canvas c(228, 57);
    TextStyle st = chrome_style(2.1f, 1.1f, 0.9f);
    const float w = text_width("SCREENSHOT SAVED", st);
    // 2 equals stroke plus outline, 1.1 + 0.9.
    draw_text(c, "SCREENSHOT SAVED", {(228 - w) / 2 + 2, 3}, st);
    return finish_keyed(c);
}

Image paint_launcher_logo()
{
    Canvas c(73, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 73; ++x) {
            // fbm is squared so the purple only shows where the noise is high.
            const float n = fbm(x / 14.0f, y / 14.0f, 73, 3);
            c.over(x, y, mix(rgb(8, 10, 30), rgb(60, 30, 90), n * n * 1.2f), 1);
        }
    Rng rng(73);
    for (int i = 0; i < 14; ++i)
        glow(c, {rng.range(0, 73), rng.range(0, 40)}, 0.6f, rgb(220, 230, 255), rng.range(0.4f, 1.0f));
    TextStyle st = chrome_style(2.25f, 1.25f, 0.9f);
    st.slant = 0.12f;
    // Two lines, "ZEN" from y 3 and "TROVA" from y 22.5, each 13.5 px tall at unit 2.25 and each
    // centred on its own width.
    const float w1 = text_width("ZEN", st), w2 = text_width("TROVA", st);
    draw_text(c, "ZEN", {(73 - w1) / 2 + 2, 3}, st);
    draw_text(c, "TROVA", {(73 - w2) / 2 + 1, 22.5f}, st);
    return finish_opaque(c, {});
}

}  // namespace mediagen::art
