/*
 * Turns RGB images into BMP and JPEG bytes, decodes JPEG the way files.h describes for the game,
 * and writes bytes to disk. encode_keyed_jpeg builds on the two JPEG routines. It first encodes
 * and decodes the whole picture to find 8x8 blocks holding a pixel that dim_visible flags. For
 * each such block, tune_block repeatedly proposes single-pixel nudges, scores them all with one
 * encode and decode of a strip that holds one copy of the block per nudge, and applies the best
 * one. The image is changed in place block by block in row-major order, so later blocks see
 * earlier changes in their neighbour pixels.
 */
#include "art/files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <stdexcept>

#include <jpeglib.h>

namespace mediagen::art {
namespace {

// Little-endian, as BMP headers need: the low byte goes first, and any bits of v above 16 are
// dropped by the casts.
void put_u16(std::vector<std::uint8_t>& out, unsigned v)
{
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
// The low half goes first, so 0x12345678 is written as 78 56 34 12.
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put_u16(out, v & 0xFFFF);
    put_u16(out, v >> 16);
}

}  // namespace

std::vector<std::uint8_t> encode_bmp(const Image& img, const std::vector<Rgb>& palette)
{
    // Each BMP row is padded to a multiple of 4 bytes: w = 5 gives 15 + 3 = 18, masked to 16, so
    // each row gets one zero byte of padding.
    const std::uint32_t row = std::uint32_t(img.w * 3 + 3) & ~3u;
    // 54 is the 14-byte file header plus the 40-byte info header; the 4-byte palette entries come
    // after them and before the pixels.
    const std::uint32_t offset = 54 + std::uint32_t(palette.size()) * 4;
    const std::uint32_t pixel_bytes = row * std::uint32_t(img.h);
    std::vector<std::uint8_t> out;
    out.reserve(offset + pixel_bytes);
    out.push_back('B');
    out.push_back('M');
    // Writes the file size, then the two reserved 16-bit fields as one zero 32-bit value, then the
    // offset of the pixel data.
    put_u32(out, offset + pixel_bytes);
    put_u32(out, 0);
    put_u32(out, offset);
    // Info header: size 40, the width, and a positive height, which marks the rows as bottom-up;
    // then one plane, 24 bits and no compression.
    put_u32(out, 40);
    put_u32(out, std::uint32_t(img.w));
    put_u32(out, std::uint32_t(img.h));
    put_u16(out, 1);
    put_u16(out, 24);
    put_u32(out, 0);
    put_u32(out, pixel_bytes);
    // Horizontal and vertical resolution in pixels per metre, then the colour count (the palette
    // size) and zero important colours.
    put_u32(out, 2835);
    put_u32(out, 2835);
    put_u32(out, std::uint32_t(palette.size()));
    put_u32(out, 0);
    // Palette components are floats clamped to 0..1 and rounded to bytes, stored as blue, green,
    // red and a zero byte; 0.5 becomes lround(127.5) = 128.
    for (const Rgb& c : palette) {
        out.push_back(std::uint8_t(std::lround(clamp01(c.b) * 255)));
        out.push_back(std::uint8_t(std::lround(clamp01(c.g) * 255)));
        out.push_back(std::uint8_t(std::lround(clamp01(c.r) * 255)));
        out.push_back(0);
    }
    // The last image row is written first, and each pixel's bytes are reversed into BMP's blue,
    // green, red order.
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
            const std::uint8_t* p = img.px(x, y);
            out.push_back(p[2]);
            out.push_back(p[1]);
            out.push_back(p[0]);
        }
        // Pads from the 3*w bytes already written up to the rounded row size.
        for (std::uint32_t pad = std::uint32_t(img.w) * 3; pad < row; ++pad)
            out.push_back(0);
    }
    return out;
}

std::vector<std::uint8_t> encode_jpeg(const Image& img, int quality)
{
    // Uses the standard libjpeg error manager, whose fatal handler exits the process, so a codec
    // failure never returns to the caller.
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates and grows buffer itself, and size holds its length once compression
    // finishes.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(img.w);
    cinfo.image_height = JDIMENSION(img.h);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    // TRUE forces baseline-compatible quantisation tables.
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.dct_method = JDCT_ISLOW;
    // With sampling factors of 1 on all three components there is no chroma subsampling, so each
    // 8x8 pixel block maps to its own coded blocks.
    for (int i = 0; i < 3; ++i) {
        cinfo.comp_info[i].h_samp_factor = 1;
        cinfo.comp_info[i].v_samp_factor = 1;
    }
    jpeg_start_compress(&cinfo, TRUE);
    // Writes one scanline per call; the row pointer is the first pixel of image row next_scanline,
    // read as 3 bytes per pixel.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(img.px(0, int(cinfo.next_scanline)));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The library's buffer is copied into the vector before the compressor is destroyed and the
    // buffer is freed.
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

Image decode_jpeg(const std::vector<std::uint8_t>& data)
{
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&cinfo, TRUE);
    // Set after reading the header and before start_decompress, when libjpeg applies these
    // settings; RGB output gives each pixel the three bytes that Image rows hold.
    cinfo.out_color_space = JCS_RGB;
    cinfo.dct_method = JDCT_IFAST;
    cinfo.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&cinfo);
    // output_width and output_height are only valid after jpeg_start_decompress.
    Image img(int(cinfo.output_width), int(cinfo.output_height));
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = img.px(0, int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return img;
}

namespace {

// How far a decoded pixel is from being fine on the screen: either keyed out or clearly
// visible. 0 when it is fine.
int speck_distance(const std::uint8_t* p)
{
    // A pixel that dim_visible does not flag costs nothing. Otherwise the result is the smaller of
    // two distances: the sum of how far each channel sits above 7, 3 and 7, and how far the
    // brightest channel is below 32. For (10, 5, 20), to_key = 3 + 2 + 13 = 18 and 32 - 20 = 12,
    // so the result is 12.
    if (!dim_visible(p))
        return 0;
    const int to_key = std::max(0, p[0] - 7) + std::max(0, p[1] - 3) + std::max(0, p[2] - 7);
    return std::min(to_key, 32 - std::max({p[0], p[1], p[2]}));
}

constexpr int block = 8;

// The block at (bx, by) as the codec sees it: an edge block is filled out by repeating the
// picture's last column and row.
void copy_block(const Image& img, int bx, int by, Image& out, int slot)
{
    // Reads past the picture clamp to the last column or row: a block at bx = 16 in a picture 20
    // pixels wide repeats column 19 into x 20..23. The copy lands in out at x = slot * 8.
    for (int y = 0; y < block; ++y)
        for (int x = 0; x < block; ++x)
            std::copy_n(img.px(std::min(bx + x, img.w - 1), std::min(by + y, img.h - 1)), 3, out.px(slot * block + x, y));
}

// Only the w x h part inside the picture is summed, not the repeated padding.
int block_badness(const Image& seen, int slot, int w, int h)
{
    int sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            sum += speck_distance(seen.px(slot * block + x, y));
    return sum;
}

// A change to one pixel of a block, and what it costs the look of the picture.
struct Nudge {
    // x and y are relative to the block's top-left corner, colour is the new RGB value, and cost
    // is the penalty that tune_block adds to the score.
    int x, y;
    std::uint8_t colour[3];
    int cost;
};

// True when any of the four direct neighbours inside the picture is pure black; neighbours outside
// the picture are skipped, so the picture border does not count as black.
bool on_edge(const Image& img, int x, int y)
{
    for (auto [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
        if (x + dx < 0 || y + dy < 0 || x + dx >= img.w || y + dy >= img.h)
            continue;
        const std::uint8_t* q = img.px(x + dx, y + dy);
        if ((q[0] | q[1] | q[2]) == 0)
            return true;
    }
    return false;
}

// The changes tried on a block: every coloured pixel a little darker or brighter or cut to
// black, and every black pixel next to colour joined to the edge in its neighbour's colour.
std::vector<Nudge> nudges(const Image& img, int bx, int by, int w, int h)
{
    std::vector<Nudge> out;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Results hold block-relative positions, but the image is read at absolute
            // coordinates.
            const std::uint8_t* p = img.px(bx + x, by + y);
            const int bright = std::max({p[0], p[1], p[2]});
            if (bright > 0) {
                // Each scale is applied per channel and capped at 255: (100, 50, 20) at 93 percent
                // becomes (93, 46, 18), and at 140 percent (140, 70, 28). A variant is kept only
                // if its brightest channel still reaches light_darkest. The cost grows with the
                // distance from 100 percent.
                for (auto [percent, cost] : {std::pair{93, 1}, std::pair{108, 1}, std::pair{85, 2}, std::pair{118, 2},
                                             std::pair{70, 3}, std::pair{140, 3}}) {
                    Nudge n{x, y, {}, cost};
                    for (int k = 0; k < 3; ++k)
                        n.colour[k] = std::uint8_t(std::min(255, p[k] * percent / 100));
                    if (std::max({n.colour[0], n.colour[1], n.colour[2]}) >= light_darkest)
                        out.push_back(n);
                }
                // Cutting to black is offered only for pixels dimmer than twice light_darkest that
                // already touch black.
                if (bright < light_darkest * 2 && on_edge(img, bx + x, by + y))
                    out.push_back({x, y, {0, 0, 0}, 2});
                continue;
            }
            // A black pixel scans its 3x3 neighbourhood row by row, across block borders but not
            // past the picture. The first neighbour that is bright enough gives its colour, and
            // setting dx and dy to 2 ends both loops, so each black pixel gets at most one such
            // nudge.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = bx + x + dx, ny = by + y + dy;
                    if (nx < 0 || ny < 0 || nx >= img.w || ny >= img.h)
                        continue;
                    const std::uint8_t* q = img.px(nx, ny);
                    if (std::max({q[0], q[1], q[2]}) >= light_darkest) {
                        out.push_back({x, y, {q[0], q[1], q[2]}, 4});
                        dx = dy = 2;
                    }
                }
        }
    return out;
}

// How badly the block at (bx, by) decodes as it stands (entry 0) and with each nudge made alone.
// JPEG codes each 8x8 block on its own here, so a block tried alone decodes exactly as it will
// in the whole picture, and one batch holds them all.
std::vector<int> try_nudges(Image& img, int bx, int by, const std::vector<Nudge>& tries, int quality)
{
    // w and h clip the last row and column of blocks to the picture.
    const int w = std::min(block, img.w - bx), h = std::min(block, img.h - by);
    // One 8x8 cell per trial plus cell 0 for the unchanged block; 12 nudges give a strip 104 by 8
    // pixels.
    Image batch(block * int(tries.size() + 1), block);
    copy_block(img, bx, by, batch, 0);
    for (std::size_t i = 0; i < tries.size(); ++i) {
        // Each nudge is written into img, copied into its cell and undone at once, so img leaves
        // unchanged and each cell holds exactly one change.
        std::uint8_t* p = img.px(bx + tries[i].x, by + tries[i].y);
        std::uint8_t keep[3];
        std::copy_n(p, 3, keep);
        std::copy_n(tries[i].colour, 3, p);
        copy_block(img, bx, by, batch, int(i + 1));
        std::copy_n(keep, 3, p);
    }
    // Uses the caller's quality, the same setting the final picture is encoded with.
    const Image seen = decode_jpeg(encode_jpeg(batch, quality));
    std::vector<int> badness;
    for (std::size_t i = 0; i <= tries.size(); ++i)
        badness.push_back(block_badness(seen, int(i), w, h));
    return badness;
}

void apply(Image& img, int bx, int by, const Nudge& n) { std::copy_n(n.colour, 3, img.px(bx + n.x, by + n.y)); }

// Takes the best nudge, one at a time, until the block decodes with no speck. Where no nudge
// helps, the least harmful one not taken before is taken anyway, to get out of the dead end.
// Then every pixel that can go back to its painted colour without a speck does.
bool tune_block(Image& img, int bx, int by, int quality)
{
    // painted keeps every pixel of the block as it arrived, so the restore phase can try putting
    // each one back.
    const int w = std::min(block, img.w - bx), h = std::min(block, img.h - by);
    std::vector<Nudge> painted;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = img.px(bx + x, by + y);
            painted.push_back({x, y, {p[0], p[1], p[2]}, 0});
        }
    std::vector<Nudge> taken;
    // Two nudges match when they put the same colour at the same place; cost is ignored.
    auto same = [](const Nudge& a, const Nudge& b) {
        return a.x == b.x && a.y == b.y && std::equal(a.colour, a.colour + 3, b.colour);
    };
    bool clean = false;
    // Runs at most 300 rounds. Each round rebuilds the nudges from the current pixels, so the
    // candidates change after every step; the loop stops once entry 0 shows no speck.
    for (int step = 0; step < 300 && !clean; ++step) {
        const std::vector<Nudge> tries = nudges(img, bx, by, w, h);
        const std::vector<int> badness = try_nudges(img, bx, by, tries, quality);
        clean = badness[0] == 0;
        int best = -1, best_score = 1 << 30;
        for (std::size_t i = 0; i < tries.size() && !clean; ++i) {
            if (std::any_of(taken.begin(), taken.end(), [&](const Nudge& t) { return same(t, tries[i]); }))
                continue;
            // Badness weighs eight times as much as cost: a nudge leaving badness 2 at cost 4
            // scores 20 and beats one leaving badness 3 at cost 1, which scores 25. Ties keep the
            // earlier nudge.
            const int score = badness[i + 1] * 8 + tries[i].cost;
            if (score < best_score) {
                best_score = score;
                best = int(i);
            }
        }
        if (best >= 0) {
            apply(img, bx, by, tries[std::size_t(best)]);
            taken.push_back(tries[std::size_t(best)]);
        } else if (!clean) {
            return false;
        }
    }
    // Each pass lists the pixels that differ from their painted colour and tries putting each back
    // alone. It restores the first one whose trial decodes with badness 0, then lists again. It
    // stops when no restore reaches 0, and returns whether the nudge loop ended clean.
    for (;;) {
        std::vector<Nudge> back;
        for (const Nudge& n : painted)
            if (!std::equal(n.colour, n.colour + 3, img.px(bx + n.x, by + n.y)))
                back.push_back(n);
        const std::vector<int> badness = try_nudges(img, bx, by, back, quality);
        // Starting at entry 1 skips the unchanged block, and fine - begin - 1 maps the entry back
        // to its index in back; an empty back leaves only entry 0, so the search ends at once.
        const auto fine = std::find(badness.begin() + 1, badness.end(), 0);
        if (fine == badness.end())
            return clean;
        apply(img, bx, by, back[std::size_t(fine - badness.begin() - 1)]);
    }
}

}  // namespace

std::vector<std::uint8_t> encode_keyed_jpeg(Image img, int quality)
{
    // img is taken by value, so the caller's picture is not changed; first is the untuned picture
    // as the codec would show it.
    const Image first = decode_jpeg(encode_jpeg(img, quality));
    for (int by = 0; by < img.h; by += block)
        for (int bx = 0; bx < img.w; bx += block) {
            // A block is tuned only if at least one of its decoded pixels is dim_visible.
            int bad = 0;
            for (int y = by; y < std::min(by + block, img.h); ++y)
                for (int x = bx; x < std::min(bx + block, img.w); ++x)
                    bad += dim_visible(first.px(x, y));
            if (bad > 0 && !tune_block(img, bx, by, quality))
                throw std::runtime_error("a keyed JPEG block keeps a dim speck after its decoder");
        }
    // Encodes the tuned pixels at the same quality the trials used.
    return encode_jpeg(img, quality);
}

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    // trunc replaces any existing content; checking the stream once after the write also catches a
    // file that failed to open.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace mediagen::art
