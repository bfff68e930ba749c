/*
 * Paints every catalogued picture, encodes it in its planned form, writes it out and checks it,
 * then builds review images from the results. JPEG bytes are decoded again, so the wrap, seam and
 * speck checks see what will be loaded; other forms are checked on the painted image. Each checked
 * image is kept with a pointer to its plan for the review builders.
 */
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "art/catalogue.h"
#include "art/files.h"
#include "art/painters.h"
#include "art/sheet.h"
#include "generators.h"

namespace mediagen {
namespace {

using namespace art;

std::vector<Rgb> colour_cube()
{
    // Makes 216 colours, six levels per channel (0, 51, ..., 255), since 5 * 51 = 255.
    std::vector<Rgb> palette;
    for (int r = 0; r < 6; ++r)
        for (int g = 0; g < 6; ++g)
            for (int b = 0; b < 6; ++b)
                palette.push_back(rgb(r * 51, g * 51, b * 51));
    return palette;
}

std::vector<std::uint8_t> encode(const PicturePlan& plan, const Image& img)
{
    switch (plan.form) {
    case Form::bmp: return encode_bmp(img);
    case Form::bmp_with_palette: return encode_bmp(img, colour_cube());
    case Form::jpeg: return plan.keyed ? encode_keyed_jpeg(img, 100) : encode_jpeg(img, 94);
    }
    // Reached only for a form value outside the listed cases, and yields no bytes.
    return {};
}

int count_dim_visible(const Image& img)
{
    int n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x)
            n += dim_visible(img.px(x, y));
    return n;
}

int count_near_black_visible(const Image& img)
{
    int n = 0;
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
            const std::uint8_t* p = img.px(x, y);
            // Counts pixels the key treats as black that are not pure (0, 0, 0), that is, colour
            // that would vanish on screen.
            if (near_black(p) && (p[0] | p[1] | p[2]))
                ++n;
        }
    return n;
}

// Columns 1280.. must repeat columns 0.. so the scroll wrap shows no seam.
bool wraps(const Image& img)
{
    for (int y = 0; y < img.h; ++y)
        for (int x = 0; x < 640; ++x)
            for (int k = 0; k < 3; ++k)
                if (img.px(x, y)[k] != img.px(x + 1280, y)[k])
                    return false;
    return true;
}

// How much column x+1 differs from column x, over all rows.
double column_step(const Image& img, int x)
{
    double sum = 0;
    for (int y = 0; y < img.h; ++y)
        for (int k = 0; k < 3; ++k)
            sum += std::abs(int(img.px(x, y)[k]) - int(img.px(x + 1, y)[k]));
    // Sums the absolute differences over the three channels and averages them per row. Two rows
    // summing to 6 and 0 give 3.
    return sum / img.h;
}

// The scroll wrap jumps from column 1279 to column 0: that step must look like any other.
bool loop_is_smooth(const Image& img)
{
    double typical = 0;
    for (int x = 0; x < 1278; ++x)
        typical += column_step(img, x) / 1278;
    // Column 1280 repeats column 0, so step 1279 is the seam the loop shows. It passes if it is at
    // most three times the mean of steps 0..1277, plus one. A mean of 10 allows 31.
    return column_step(img, 1279) <= typical * 3 + 1;
}

void check(const PicturePlan& plan, const Image& painted, const Image& decoded)
{
    const std::string name = plan.file;
    // The size check must come first, because the wrap checks below index columns up to 1919 by
    // fixed numbers.
    if (painted.w != plan.w || painted.h != plan.h)
        throw std::runtime_error(name + ": painted at the wrong size");
    // Keyed JPEGs are instead checked on their decoded pixels, since compression moves colours.
    if (plan.keyed && plan.form != Form::jpeg && count_near_black_visible(painted) > 0)
        throw std::runtime_error(name + ": visible pixels the screen would key out");
    if (plan.w == 1920 && !wraps(decoded))
        throw std::runtime_error(name + ": the last 640 columns do not repeat the first");
    if (plan.w == 1920 && !loop_is_smooth(decoded))
        throw std::runtime_error(name + ": the scroll loop jumps at column 1280");
    if (plan.keyed && plan.form == Form::jpeg && count_dim_visible(decoded) > 0)
        throw std::runtime_error(name + ": dim specks among the visible pixels");
    if (plan.keyed && plan.form == Form::jpeg)
        std::printf("%s: %d decoded pixels fall into the key range, %d visible ones are dim\n", plan.file,
                    count_near_black_visible(decoded), count_dim_visible(decoded));
}

void write_review(const std::filesystem::path& path, const Image& img) { write_file(path, encode_bmp(img)); }

}  // namespace

void generate_pictures(const std::filesystem::path& out_dir, const std::filesystem::path& review_dir)
{
    std::vector<Painted> painted;
    for (const PicturePlan& plan : pictures()) {
        const Image img = plan.paint();
        const std::vector<std::uint8_t> bytes = encode(plan, img);
        write_file(out_dir / plan.file, bytes);
        Image seen = plan.form == Form::jpeg ? decode_jpeg(bytes) : img;
        check(plan, img, seen);
        painted.push_back({&plan, std::move(seen)});
    }
    // Review images are always written as BMP, whatever each picture's own form.
    write_review(review_dir / "contact_sheet.bmp", contact_sheet(painted));
    write_review(review_dir / "preview_game.bmp", game_preview(painted));
    write_review(review_dir / "preview_title.bmp", title_preview(painted));
    write_review(review_dir / "enemy_shot_old_new.bmp", shot_comparison(painted, enemy_shot_light()));
    std::printf("pictures: %zu files written to %s\n", painted.size(), out_dir.string().c_str());
}

}  // namespace mediagen
