/*
 * Serializes the composed song, writes it to the output directory, then loads the same bytes into
 * libopenmpt to check and preview them. verify_and_preview reuses one openmpt::module for every
 * entry of sections. For each one, play_section moves the module to the section's first order and
 * renders a little more than one pass while watching for the first backward step in the order
 * list. report_levels prints the section's loudness, and the render is written as a review WAV. A
 * section that does not come back to its own first order near its expected length stops generation
 * with an exception, after its WAV and report are written.
 */
#include "sound/module.h"

#include "game/media/sound_catalogue.h"
#include "sound/bytes.h"
#include "sound/song.h"
#include "sound/wav.h"

#include <libopenmpt/libopenmpt.hpp>

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace mediagen {
namespace {

constexpr int render_rate = 44100;

struct Section {
    const char* name;
    int first_order;
    double seconds;
};

// Each length is the section's rows divided by 18, the rows played per second at speed 3 and tempo
// 135 (135 × 2 / 5 = 54 ticks a second, 3 ticks a row). The game's 2368 rows are eighteen 128-row
// orders plus the break's 64 played rows.
const Section sections[] = {
    {"game", zv::media::MusicSection::game, 2368 / 18.0},
    {"title", zv::media::MusicSection::title, 512 / 18.0},
    {"end", zv::media::MusicSection::end_of_game, 64 / 18.0},
    {"boss", zv::media::MusicSection::boss, 128 / 18.0},
};

struct Pass {
    double wrap_seconds = -1;  // when play first went back in the order list
    int wrap_order = -1;       // the order it went back to
    std::vector<float> audio;  // interleaved stereo, one pass and a second more
};

Pass play_section(openmpt::module& mod, const Section& s)
{
    // A repeat count of -1 keeps libopenmpt playing through the jump back instead of ending there,
    // so the wrap can be seen and the extra second gets rendered.
    mod.set_repeat_count(-1);
    mod.set_position_order_row(s.first_order, 0);
    Pass pass;
    // 441 frames is 10 ms. The position is read only after each block, so wrap_seconds is the end
    // of the block in which the wrap happened, up to 10 ms late.
    const std::size_t block = 441;
    const std::size_t total = static_cast<std::size_t>((s.seconds + 1.0) * render_rate);
    pass.audio.resize(total * 2);
    int last_order = mod.get_current_order(), last_row = mod.get_current_row();
    for (std::size_t done = 0; done < total; done += block) {
        const std::size_t n = std::min(block, total - done);
        mod.read_interleaved_stereo(render_rate, n, pass.audio.data() + 2 * done);
        const int order = mod.get_current_order(), row = mod.get_current_row();
        // Only the first backward step is recorded: an earlier order, or an earlier row within the
        // same order, than the one seen after the previous block.
        if (pass.wrap_seconds < 0 && (order < last_order || (order == last_order && row < last_row))) {
            pass.wrap_seconds = static_cast<double>(done + n) / render_rate;
            pass.wrap_order = order;
        }
        last_order = order;
        last_row = row;
    }
    return pass;
}

void report_levels(const Section& s, const Pass& pass)
{
    double peak = 0, sum = 0;
    for (float v : pass.audio) {
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
        sum += static_cast<double>(v) * v;
    }
    const double rms = std::sqrt(sum / static_cast<double>(pass.audio.size()));
    std::printf("music %-5s from order %2d: back to order %d after %.2f s (expected %.2f s), peak %.3f, rms %.3f\n",
                s.name, s.first_order, pass.wrap_order, pass.wrap_seconds, s.seconds, peak, rms);
    // The contrast a listener hears: the quietest and the loudest 4 s of one pass.
    const std::size_t window = 4 * render_rate, step = render_rate / 2;
    // The windows cover only the first pass, not the extra second. A pass shorter than two windows
    // (8 s), such as the end section's 3.56 s, gets no window report.
    const std::size_t pass_frames = static_cast<std::size_t>(s.seconds * render_rate);
    if (pass_frames < 2 * window)
        return;
    double quietest = 1e9, loudest = -1e9, quietest_at = 0, loudest_at = 0;
    for (std::size_t start = 0; start + window <= pass_frames; start += step) {
        double w = 0;
        for (std::size_t i = 2 * start; i < 2 * (start + window); ++i)
            w += static_cast<double>(pass.audio[i]) * pass.audio[i];
        // Mean square over both channels' samples, in dB of full scale. The 1e-20 keeps the
        // logarithm finite on a silent window, where it bottoms out at -200 dB.
        const double db = 10 * std::log10(w / (2.0 * window) + 1e-20);
        const double at = static_cast<double>(start) / render_rate;
        if (db < quietest)
            quietest = db, quietest_at = at;
        if (db > loudest)
            loudest = db, loudest_at = at;
    }
    std::printf("music %-5s 4 s windows: quietest %.1f dBFS at %.1f s, loudest %.1f dBFS at %.1f s, %.1f dB apart\n",
                s.name, quietest, quietest_at, loudest, loudest_at, loudest - quietest);
}

void verify_and_preview(const std::vector<std::uint8_t>& bytes, const std::filesystem::path& review_dir)
{
    openmpt::module mod(bytes);
    std::printf("music: %d orders, %d patterns, %d instruments, %d samples, %d channels\n", mod.get_num_orders(),
                mod.get_num_patterns(), mod.get_num_instruments(), mod.get_num_samples(), mod.get_num_channels());
    for (int i = 0; i < mod.get_num_subsongs(); ++i) {
        mod.select_subsong(i);
        std::printf("music: subsong %d lasts %.3f s\n", i, mod.get_duration_seconds());
    }
    for (const Section& s : sections) {
        const Pass pass = play_section(mod, s);
        report_levels(s, pass);
        write_file(review_dir / (std::string("music_") + s.name + ".wav"), encode_review_wav(pass.audio, render_rate));
        // Flushed so the report lines are out before a possible exception ends the run.
        std::fflush(stdout);
        // A section passes when its first wrap lands on its own first order within 0.2 s of the
        // expected length. A section that never wrapped keeps wrap_order -1 and fails.
        if (pass.wrap_order != s.first_order || std::fabs(pass.wrap_seconds - s.seconds) > 0.2)
            throw std::runtime_error(std::string("music section does not loop: ") + s.name);
    }
}

}  // namespace

void generate_music(const std::filesystem::path& out_dir, const std::filesystem::path& review_dir)
{
    const std::vector<std::uint8_t> bytes = it::serialize(compose_song());
    // The module is written before verification, so a failing check still leaves the file on disk.
    write_file(out_dir / zv::media::music_file_name, bytes);
    std::printf("%-22s %7zu bytes\n", std::string(zv::media::music_file_name).c_str(), bytes.size());
    verify_and_preview(bytes, review_dir);
}

}  // namespace mediagen
