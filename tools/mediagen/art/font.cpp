/*
 * Draws text as tubes around line segments. Each supported character has a stroke string that
 * parse turns into segments on a 4 by 6 design grid. layout scales them by unit and stretch, leans
 * them by slant and steps the pen by advance. draw_text then fills the distance field of all the
 * segments in three passes: shadow, outline rim and shaded fill. text_width predicts the width
 * that draw_text covers, so callers can centre text.
 */
#include "art/font.h"

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace mediagen::art {
namespace {

// Polylines on a 4x6 grid (y down); '|' starts a new stroke, a single point is a dot.
const char* strokes_of(char ch)
{
    // Unlisted characters, including lowercase letters and the space, get nullptr: they draw
    // nothing but still move the pen in layout. Some points lie outside the 4 by 6 box, such as y
    // 6.4 in the quote mark or y 7 in the comma.
    switch (ch) {
    case '!': return "2,0 2,4|2,6";
    case '"': return "-0.3,6.4 4.3,6.4";
    case '#': return "1.2,1 1.2,5|2.8,1 2.8,5|0,2.2 4,2.2|0,3.8 4,3.8";
    case '$': return "4,1 1,1 0,2 1,3 3,3 4,4 3,5 0,5|2,0 2,6";
    case '%': return "0,6 4,0|0.6,0.6|3.4,5.4";
    case '&': return "4,6 1,2.5 1,1 2,0 3,1 3,2 0,4 0,5 1,6 2.5,6 4,4";
    case '\'': return "2,0 2,1.8";
    case '(': return "3,-0.2 1.5,1.5 1.5,4.5 3,6.2";
    case ')': return "1,-0.2 2.5,1.5 2.5,4.5 1,6.2";
    case '*': return "2,1 2,5|0.3,2 3.7,4|0.3,4 3.7,2";
    case '+': return "2,1.3 2,4.7|0.3,3 3.7,3";
    case ',': return "2,5.5 2,6 1.2,7";
    case '-': return "0.6,3 3.4,3";
    case '.': return "2,6";
    case '/': return "0.3,6.2 3.7,-0.2";
    case '0': return "1.2,0 2.8,0 3.6,0.8 3.6,5.2 2.8,6 1.2,6 0.4,5.2 0.4,0.8 1.2,0|1.3,4.4 2.7,1.6";
    case '1': return "0.8,1.2 2.2,0 2.2,6|0.8,6 3.6,6";
    case '2': return "0,1 1,0 3,0 4,1 4,2.2 0,6 4,6";
    case '3': return "0,0 4,0 1.8,2.6 3,2.6 4,3.6 4,5 3,6 1,6 0,5";
    case '4': return "3,6 3,0 0,4.2 4,4.2";
    case '5': return "4,0 0.3,0 0,2.6 3,2.6 4,3.6 4,5 3,6 0,6";
    case '6': return "3.6,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.6 3,2.6 0,2.6";
    case '7': return "0,0 4,0 4,1 1.6,6";
    case '8': return "1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3 1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3";
    case '9': return "0.4,6 3,6 4,5 4,1 3,0 1,0 0,1 0,2.4 1,3.4 4,3.4";
    case ':': return "2,1.6|2,5";
    case ';': return "2,1.6|2,5 1.3,6.4";
    case '<': return "3.6,0.6 0.4,3 3.6,5.4";
    case '=': return "0.4,2 3.6,2|0.4,4 3.6,4";
    case '>': return "0.4,0.6 3.6,3 0.4,5.4";
    case '?': return "0,1 1,0 3,0 4,1 4,2 2,3.4 2,4|2,6";
    case '@': return "3,4.2 3,2 1.6,2 1.6,4.2 4,4.2 4,1 3,0 1,0 0,1 0,5 1,6 3.6,6";
    case 'A': return "0,6 0,1 1,0 3,0 4,1 4,6|0,3.4 4,3.4";
    case 'B': return "0,3 3,3 4,2 4,1 3,0 0,0 0,6 3,6 4,5 4,4 3,3";
    case 'C': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5";
    case 'D': return "0,0 2.8,0 4,1.2 4,4.8 2.8,6 0,6 0,0";
    case 'E': return "4,0 0,0 0,6 4,6|0,3 3,3";
    case 'F': return "4,0 0,0 0,6|0,3 3,3";
    case 'G': return "4,1 3,0 1,0 0,1 0,5 1,6 3,6 4,5 4,3.2 2.4,3.2";
    case 'H': return "0,0 0,6|4,0 4,6|0,3 4,3";
    case 'I': return "0.8,0 3.2,0|2,0 2,6|0.8,6 3.2,6";
    case 'J': return "1.5,0 4,0 4,5 3,6 1,6 0,5";
    case 'K': return "0,0 0,6|4,0 1.2,3 0,3|1.2,3 4,6";
    case 'L': return "0,0 0,6 4,6";
    case 'M': return "0,6 0,0 2,3 4,0 4,6";
    case 'N': return "0,6 0,0 4,6 4,0";
    case 'O': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0";
    case 'P': return "0,6 0,0 3,0 4,1 4,2.2 3,3.2 0,3.2";
    case 'Q': return "1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,1 1,0|2.6,4.6 4.2,6.2";
    case 'R': return "0,6 0,0 3,0 4,1 4,2.2 3,3.2 0,3.2|2,3.2 4,6";
    case 'S': return "4,1 3,0 1,0 0,1 0,2 1,3 3,3 4,4 4,5 3,6 1,6 0,5";
    case 'T': return "0,0 4,0|2,0 2,6";
    case 'U': return "0,0 0,5 1,6 3,6 4,5 4,0";
    case 'V': return "0,0 0,3.5 2,6 4,3.5 4,0";
    case 'W': return "0,0 0.6,6 2,3 3.4,6 4,0";
    case 'X': return "0,0 4,6|4,0 0,6";
    case 'Y': return "0,0 2,3 4,0|2,3 2,6";
    case 'Z': return "0,0 4,0 0,6 4,6";
    case '[': return "3,-0.2 1.4,-0.2 1.4,6.2 3,6.2";
    default: return nullptr;
    }
}

struct Segment {
    Vec a, b;
};

std::vector<Segment> parse(const char* strokes)
{
    // line collects the points of the current stroke. flush joins consecutive points into segments
    // and turns a one-point stroke into a zero-length segment, so "2,6" yields one segment from
    // (2,6) to (2,6).
    std::vector<Segment> out;
    std::vector<Vec> line;
    auto flush = [&] {
        if (line.size() == 1)
            out.push_back({line[0], line[0]});
        for (std::size_t i = 1; i < line.size(); ++i)
            out.push_back({line[i - 1], line[i]});
        line.clear();
    };
    const char* s = strokes;
    while (*s) {
        if (*s == '|') {
            flush();
            ++s;
            continue;
        }
        if (*s == ' ') {
            ++s;
            continue;
        }
        char* end = nullptr;
        // x is read up to the comma, and end + 1 steps over it to read y, so points must be
        // written as "x,y" with exactly one separator character.
        const float x = std::strtof(s, &end);
        const float y = std::strtof(end + 1, &end);
        line.push_back({x, y});
        s = end;
    }
    flush();
    return out;
}

std::vector<Segment> layout(std::string_view text, Vec origin, const TextStyle& st)
{
    std::vector<Segment> segs;
    float x = origin.x;
    for (char ch : text) {
        if (const char* strokes = strokes_of(ch))
            for (Segment s : parse(strokes)) {
                auto place = [&](Vec v) {
                    // up is the height above the glyph's bottom line (y = 6). With unit 2, a point
                    // at y 0 has up = 12, so slant 0.16 moves it 1.92 px right, while points on
                    // the bottom line stay put. stretch scales the x offset within the letter, not
                    // the pen position.
                    const float py = origin.y + v.y * st.unit;
                    const float up = origin.y + 6 * st.unit - py;
                    return Vec{x + v.x * st.unit * st.stretch + up * st.slant, py};
                };
                segs.push_back({place(s.a), place(s.b)});
            }
        // The pen moves on for every character, whether or not it has a glyph.
        x += st.advance * st.unit;
    }
    return segs;
}

}  // namespace

bool has_glyph(char ch) { return strokes_of(ch) != nullptr; }

// t = 0 is white at the top of the letter; the colour darkens to a deep band near t = 0.53 and
// warms to pale yellow at the bottom.
Rgb chrome(float t)
{
    static const RampStop stops[] = {
        {0.00f, rgb(255, 255, 255)}, {0.30f, rgb(170, 215, 255)}, {0.50f, rgb(70, 110, 200)},
        {0.53f, rgb(40, 40, 95)},    {0.62f, rgb(120, 70, 110)},  {0.85f, rgb(255, 180, 110)},
        {1.00f, rgb(255, 245, 200)},
    };
    return ramp(stops, t);
}

TextStyle chrome_style(float unit, float stroke, float outline)
{
    TextStyle st;
    st.unit = unit;
    st.stroke = stroke;
    st.outline = outline;
    st.fill = chrome;
    return st;
}

// The glyphs span n - 1 advances plus one glyph 4 units wide, then stroke and outline on both
// sides. "AB" in the default style gives (6 + 4) * 1.8 = 18, plus 2 * (1.25 + 1.0), so 22.5 px.
// Slant and shadow are not counted.
float text_width(std::string_view text, const TextStyle& st)
{
    if (text.empty())
        return 0;
    return (float(text.size() - 1) * st.advance + 4 * st.stretch) * st.unit + 2 * (st.stroke + st.outline);
}

void draw_text(Canvas& c, std::string_view text, Vec origin, const TextStyle& st)
{
    const std::vector<Segment> segs = layout(text, origin, st);
    // Nothing is drawn when no character in text has strokes.
    if (segs.empty())
        return;
    // Distance to the nearest segment, with stroke passed to sd_segment; the fill code below
    // treats negative values as inside.
    auto sdf = [&](Vec p) {
        float d = 1e9f;
        for (const Segment& s : segs)
            d = std::min(d, sd_segment(p, s.a, s.b, st.stroke));
        return d;
    };
    // top and bottom bound the lettering with its stroke, so the fill ramp runs over the full
    // letter height.
    const float top = origin.y - st.stroke, bottom = origin.y + 6 * st.unit + st.stroke;
    // Passes run shadow, then rim, then fill, so each covers the one before it; the shadow is the
    // rim shape moved down and right by shadow pixels.
    if (st.shadow > 0)
        fill_flat(c, [&](Vec p) { return sdf(p - Vec{st.shadow, st.shadow}) - st.outline; }, rgb(16, 12, 30), 0.85f);
    if (st.outline > 0)
        fill_flat(c, [&](Vec p) { return sdf(p) - st.outline; }, st.rim);
    fill(c, sdf, [&](Vec p, float d) {
        Rgb base = st.fill(clamp01((p.y - top) / (bottom - top)));
        // Round tubes: lit on their upper-left flank, darker toward the lower-right.
        const Vec n = normal_of(sdf, p);
        // depth is 0 at the tube's edge and 1 from stroke pixels inside, so only the outer band is
        // tinted and the core keeps the base colour; with n = (0, -1) at the edge, light = 1 +
        // 0.35 = 1.35.
        const float depth = clamp01(-d / st.stroke);
        const float light = 1.0f + (1 - depth) * (-0.35f * n.y - 0.2f * n.x);
        return base * light;
    });
}

}  // namespace mediagen::art
