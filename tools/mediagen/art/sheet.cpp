/*
 * Builds the review images from the painted pictures: a contact sheet of every picture, and
 * composed screens that place cells of chosen pictures where a frame of play or a title page shows
 * them. Each picture is fetched by sprite number through find. Every composition is a run of blit
 * and fill_rect calls onto one Image, so later calls cover earlier ones.
 */
#include "art/sheet.h"

#include <string>

#include "art/font.h"

namespace mediagen::art {
namespace {

// Returns the image of the first entry with this sprite number; with no match it falls back to the
// first entry's image, so the list must not be empty.
const Image& find(const std::vector<Painted>& all, int sprite)
{
    for (const Painted& p : all)
        if (p.plan->sprite == sprite)
            return p.image;
    return all.front().image;
}

// Copies a w by h region from (sx, sy) to (dx, dy), magnified by nearest neighbour: with scale 3,
// destination columns 0 to 2 all read source column sx. Pixels outside either image are skipped,
// keyed copies leave out near-black source pixels, and only three channels are written.
void blit(Image& dst, const Image& src, int sx, int sy, int w, int h, int dx, int dy, bool keyed, int scale = 1)
{
    for (int y = 0; y < h * scale; ++y)
        for (int x = 0; x < w * scale; ++x) {
            const int px = sx + x / scale, py = sy + y / scale;
            const int tx = dx + x, ty = dy + y;
            if (px < 0 || py < 0 || px >= src.w || py >= src.h || tx < 0 || ty < 0 || tx >= dst.w || ty >= dst.h)
                continue;
            const std::uint8_t* s = src.px(px, py);
            if (keyed && near_black(s))
                continue;
            std::uint8_t* d = dst.px(tx, ty);
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
}

// Blends over a clipped rectangle with alpha a, truncating: a channel of 100 under full red at
// 0.45 gives 100 × 0.55 + 255 × 0.45 = 169.75, stored as 169.
void fill_rect(Image& img, int x0, int y0, int w, int h, Rgb c, float a = 1)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            if (x < 0 || y < 0 || x >= img.w || y >= img.h)
                continue;
            std::uint8_t* d = img.px(x, y);
            d[0] = std::uint8_t(d[0] * (1 - a) + c.r * 255 * a);
            d[1] = std::uint8_t(d[1] * (1 - a) + c.g * 255 * a);
            d[2] = std::uint8_t(d[2] * (1 - a) + c.b * 255 * a);
        }
}

// The side edges skip the top and bottom rows so no corner pixel is blended twice, which at
// partial alpha would make corners stand out.
void frame_rect(Image& img, int x, int y, int w, int h, Rgb c, float a)
{
    fill_rect(img, x, y, w, 1, c, a);
    fill_rect(img, x, y + h - 1, w, 1, c, a);
    fill_rect(img, x, y + 1, 1, h - 2, c, a);
    fill_rect(img, x + w - 1, y + 1, 1, h - 2, c, a);
}

// Renders into its own canvas, 4 pixels wider than the text and 16 high, then keys it on so only
// the glyphs land.
void label(Image& img, const std::string& text, int x, int y)
{
    TextStyle st = chrome_style(1.3f, 0.8f, 0.7f);
    st.fill = [](float) { return rgb(255, 230, 90); };
    Canvas c(int(text_width(text, st)) + 4, 16);
    draw_text(c, text, {2, 2}, st);
    blit(img, finish_keyed(c), 0, 0, c.w, c.h, x, y, true);
}

// Picks the largest magnification of 3, 2 or 1 that fits the bound: 74 by 24 gets 3 (222 by 72),
// 640 by 480 gets 1.
int scale_for(const PicturePlan& s)
{
    if (s.w * 3 <= 700 && s.h * 3 <= 200)
        return 3;
    if (s.w * 2 <= 1000 && s.h * 2 <= 300)
        return 2;
    return 1;
}

void text_line(Image& screen, const Image& font, const std::string& text, int x, int y)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Glyphs are 16-pixel cells, 20 per row, indexed by character code minus 32; a space and
        // anything past index 59 is skipped but keeps its slot, and the first character lands one
        // cell right of x.
        const int g = text[i] - 32;
        if (g <= 0 || g > 59)
            continue;
        blit(screen, font, (g % 20) * 16, (g / 20) * 16, 16, 16, x + 16 * int(i + 1), y, true);
    }
}

void starfield(Image& screen, int y0)
{
    std::uint32_t s = 12345;
    // The fixed seed gives the same stars on every call: one star per row below y0, its column the
    // state modulo 636, its grey cycling through three levels by row.
    for (int r = 1; r < 480; ++r) {
        s = s * 1664525u + 1013904223u;
        const int grey = r % 3 == 1 ? 85 : r % 3 == 2 ? 125 : 255;
        fill_rect(screen, int(s % 636), y0 + r, 1, 1, rgb(grey, grey, grey));
    }
}

// The far layer, a planet and the three strips, as a frame of play shows them.
void scenery(Image& s, const std::vector<Painted>& all, int ox, int oy)
{
    // The first copy is unkeyed so it covers what lay beneath; the keyed ones after it let earlier
    // layers show through their black.
    blit(s, find(all, 99), 300, 0, 640, 480, ox, oy, false);
    blit(s, find(all, 98), 0, 0, 262, 262, ox + 380, oy + 40, true);
    blit(s, find(all, 101), 500, 0, 640, 100, ox, oy + 335, true);
    blit(s, find(all, 100), 900, 0, 640, 100, ox, oy + 350, true);
    blit(s, find(all, 102), 1100, 0, 640, 30, ox, oy + 450, true);
}

}  // namespace

Image contact_sheet(const std::vector<Painted>& pictures)
{
    const int width = 2000, margin = 14;
    // First pass finds the height, the second draws.
    auto layout = [&](Image* img) {
        // Shelf packing: a row's height is its tallest slot, and a slot that would pass the right
        // margin starts a new row; each slot adds an 18-pixel label strip.
        int x = margin, y = margin, shelf = 0;
        for (const Painted& p : pictures) {
            const int s = scale_for(*p.plan);
            const int w = p.plan->w * s, h = p.plan->h * s + 18;
            if (x + w + margin > width) {
                x = margin;
                y += shelf + margin;
                shelf = 0;
            }
            // With a null image the loop only measures; both passes share this arithmetic, so the
            // drawing matches the measured height.
            if (img) {
                const std::string name = p.plan->sprite < 0 ? "LAUNCHER" : std::to_string(p.plan->sprite);
                label(*img, name + (p.plan->keyed ? "" : " OPAQUE"), x, y);
                fill_rect(*img, x, y + 18, w, h - 18, rgb(0, 0, 0));
                blit(*img, p.image, 0, 0, p.plan->w, p.plan->h, x, y + 18, false, s);
                // Frames only whole cells: a 74-wide picture with 30-wide cells gets frames at 0
                // and 30, and the 14 leftover columns get none.
                for (int cy = 0; cy + p.plan->cell_h <= p.plan->h; cy += p.plan->cell_h)
                    for (int cx = 0; cx + p.plan->cell_w <= p.plan->w; cx += p.plan->cell_w)
                        frame_rect(*img, x + cx * s, y + 18 + cy * s, p.plan->cell_w * s, p.plan->cell_h * s,
                                   rgb(255, 0, 255), 0.45f);
            }
            x += w + margin;
            shelf = std::max(shelf, h);
        }
        return y + shelf + margin;
    };
    Image sheet(width, layout(nullptr));
    fill_rect(sheet, 0, 0, sheet.w, sheet.h, rgb(52, 54, 64));
    layout(&sheet);
    return sheet;
}

Image game_preview(const std::vector<Painted>& all)
{
    Image s(640, 480);
    scenery(s, all, 0, 0);
    blit(s, find(all, 111), 0, 0, 150, 50, 10, 0, false);
    blit(s, find(all, 9), 0, 0, 72, 10, 60, 40, false);
    blit(s, find(all, 114), 0, 0, 48, 16, 170, 0, false);
    blit(s, find(all, 123), 64, 0, 32, 32, 170, 20, false);
    blit(s, find(all, 112), 0, 0, 150, 50, 480, 0, false);
    blit(s, find(all, 9), 0, 0, 30, 10, 480, 40, false);
    blit(s, find(all, 114), 0, 0, 32, 16, 436, 0, false);
    blit(s, find(all, 123), 96, 0, 32, 32, 433, 20, false);
    const char* score1 = "012450";
    const char* score2 = "003890";
    // Digit d is read from the 16-pixel column at d × 16 of the digit picture, so '4' comes from x
    // 64 to 79.
    for (int j = 0; j < 6; ++j) {
        blit(s, find(all, 113), (score1[j] - '0') * 16, 0, 16, 16, 66 + 16 * j, 19, false);
        blit(s, find(all, 113), (score2[j] - '0') * 16, 0, 16, 16, 481 + 16 * j, 19, false);
    }
    // Source x offsets pick animation cells as cell width times cell index, so 74 × 2 selects the
    // third 74-wide cell.
    blit(s, find(all, 1), 74 * 2, 0, 74, 24, 90, 160, true);
    blit(s, find(all, 3), 0, 0, 70, 19, 110, 250, true);
    blit(s, find(all, 4), 0, 0, 8, 8, 200, 170, true);
    blit(s, find(all, 4), 0, 0, 8, 8, 240, 170, true);
    blit(s, find(all, 2), 30, 0, 30, 10, 210, 262, true);
    blit(s, find(all, 5), 16 * 3, 0, 16, 10, 170, 200, true);
    blit(s, find(all, 10), 57, 0, 57, 64, 420, 110, true);
    blit(s, find(all, 10), 57 * 2, 0, 57, 64, 520, 170, true);
    blit(s, find(all, 12), 0, 0, 80, 33, 330, 60, true);
    blit(s, find(all, 13), 76 * 3, 0, 76, 54, 470, 280, true);
    blit(s, find(all, 14), 64, 0, 64, 15, 300, 330, true);
    blit(s, find(all, 18), 64 * 2, 0, 64, 46, 560, 60, true);
    blit(s, find(all, 20), 40, 0, 40, 32, 250, 438, true);
    blit(s, find(all, 21), 0, 0, 70, 30, 470, 450, true);
    blit(s, find(all, 22), 0, 0, 64, 25, 480, 420, true);
    blit(s, find(all, 23), 16 * 4, 0, 16, 16, 380, 230, true);
    blit(s, find(all, 115), 8 * 3, 0, 8, 8, 380, 190, true);
    blit(s, find(all, 115), 8 * 6, 0, 8, 8, 350, 200, true);
    blit(s, find(all, 121), 49 * 2, 0, 49, 50, 260, 90, true);
    blit(s, find(all, 11), 64 * 3, 0, 64, 64, 400, 200, true);
    blit(s, find(all, 8), 32 * 1, 0, 32, 32, 330, 280, true);
    blit(s, find(all, 122), 16 * 2, 0, 16, 16, 470, 240, true);
    blit(s, find(all, 122), 16 * 5, 16, 16, 16, 450, 260, true);
    blit(s, find(all, 95), 0, 0, 228, 20, 250, 460, true);
    return s;
}

Image shot_comparison(const std::vector<Painted>& all, const Image& old_shot)
{
    // The same moment of play twice, the old shot on the left and the new on the right: shots
    // strewn over the nebula and over the big planet, among the game's own grey stars and the
    // players' shots; below, both places four times as large.
    constexpr int zoom = 4, crop = 80, gap = 10, caption = 24;
    // Two frames side by side with a gap, each with a caption strip above and a close-up strip
    // below: height 24 + 480 + 24 + 80 × 4 = 848.
    Image s(640 * 2 + gap, caption + 480 + caption + crop * zoom);
    fill_rect(s, 0, 0, s.w, s.h, rgb(60, 60, 60));
    struct Spot {
        int x, y;
    };
    const Spot places[] = {{170, 40}, {430, 90}};  // the nebula's brightest cloud, the planet
    for (int side = 0; side < 2; ++side) {
        const Image& shot = side == 0 ? old_shot : find(all, 115);
        const int ox = side * (640 + gap), oy = caption;
        label(s, side == 0 ? "OLD" : "NEW", ox, 2);
        scenery(s, all, ox, oy);
        // The game's stars: single grey pixels, brighter the faster they fly.
        std::uint32_t r = 777;
        // The seed resets for each side, so both frames get identical stars; grey is 75, 150 or
        // 225, and rows stay within the top 321.
        for (int i = 0; i < 200; ++i) {
            r = r * 1664525u + 1013904223u;
            const int grey = 75 * int(1 + (r >> 8) % 3);
            fill_rect(s, ox + int(r % 640), oy + int((r >> 12) % 321), 1, 1, rgb(grey, grey, grey));
        }
        blit(s, find(all, 1), 74 * 2, 0, 74, 24, ox + 90, oy + 160, true);
        for (int i = 0; i < 4; ++i)
            blit(s, find(all, 4), 0, 0, 8, 8, ox + 180 + 40 * i, oy + 170, true);
        blit(s, find(all, 2), 30, 0, 30, 10, ox + 200, oy + 190, true);
        for (int k = 0; k < 2; ++k) {
            const Spot at{ox + places[k].x, oy + places[k].y};
            for (int i = 0; i < 10; ++i)
                blit(s, shot, 8 * i, 0, 8, 8, at.x + 10 + (i % 5) * 13, at.y + 12 + (i / 5) * 30 + (i % 2) * 9, true);
            // Copies an 80-pixel square of the frame just drawn, four times larger, into the strip
            // below; it follows the shots so they appear in the close-up, and its source rows lie
            // above the strip it writes.
            blit(s, s, at.x, at.y, crop, crop, ox + k * crop * zoom, oy + 480 + caption, false, zoom);
        }
    }
    return s;
}

Image title_preview(const std::vector<Painted>& all)
{
    Image s(640 * 2 + 10, 480 * 2 + 10);
    fill_rect(s, 0, 0, s.w, s.h, rgb(60, 60, 60));
    auto screen = [&](int ox, int oy) {
        fill_rect(s, ox, oy, 640, 480, rgb(0, 0, 0));
        starfield(s, oy);
    };
    screen(0, 0);
    blit(s, find(all, 117), 0, 0, 400, 218, 130, 0, true);
    blit(s, find(all, 118), 0, 0, 371, 16, 135, 260, false);
    // Leading spaces indent each entry, since text_line skips them but keeps their slots.
    const char* menu[] = {"    START THE GAME", "  TWO PLAYER GAME", "  HIGHSCORES", "  TELL ME ABOUT THIS GAME", "  QUIT"};
    for (int i = 0; i < 5; ++i)
        text_line(s, find(all, 116), menu[i], 130, 240 + 20 * i);
    screen(650, 0);
    blit(s, find(all, 119), 0, 0, 400, 180, 650 + 130, 0, true);
    for (int i = 0; i < 10; ++i) {
        // Padding after the rank keeps names in one column for ranks 1 to 10; scores fall by 750
        // per rank, from 9000 to 2250.
        std::string row = std::to_string(i + 1) + (i < 9 ? "   " : "  ") + "ACE ................  " + std::to_string(9000 - i * 750);
        text_line(s, find(all, 116), row, 650, 190 + 26 * i);
    }
    screen(0, 490);
    blit(s, find(all, 116), 0, 0, 320, 48, 20, 490 + 20, true);
    text_line(s, find(all, 116), "THE QUICK BROWN FOX: JUMPS (OVER) 0123456789!?", 0, 490 + 90);
    text_line(s, find(all, 116), "NAME: ZENTROVA-PILOT, WWW.SITE/X \"", 0, 490 + 120);
    blit(s, find(all, 120), 0, 0, 419, 94, 120, 490 + 180, true);
    blit(s, find(all, 95), 0, 0, 228, 20, 250, 490 + 300, true);
    screen(650, 490);
    blit(s, find(all, -1), 0, 0, 73, 40, 650 + 20, 490 + 20, false);
    blit(s, find(all, 117), 0, 0, 400, 218, 650 + 130, 490 + 200, true);
    return s;
}

}  // namespace mediagen::art
