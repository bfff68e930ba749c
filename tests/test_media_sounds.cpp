// The embedded sound effects and music module: exact file forms, the module's structure that
// the game's music changes rely on, and that every section really plays and loops.
#include <gtest/gtest.h>

#include <libopenmpt/libopenmpt.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/media/sound_catalogue.h"
#include "game/sound.h"
#include "platform/headless/headless_backend.h"
#include "platform/sound.h"
#include "platform/sound_mixer.h"

namespace zv::media {
namespace {

unsigned u16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t u32(const std::uint8_t* p) { return u16(p) | (static_cast<std::uint32_t>(u16(p + 2)) << 16); }
std::string tag(const std::uint8_t* p) { return std::string(reinterpret_cast<const char*>(p), 4); }

TEST(SoundCatalogue, IndicesOutsideOneToTwelveHaveNoSample)
{
    EXPECT_EQ(sample_entry(0), nullptr);
    EXPECT_EQ(sample_entry(13), nullptr);
    EXPECT_EQ(sample_file(0), nullptr);
    EXPECT_EQ(sample_file(13), nullptr);
    for (int i = 1; i <= sample_count; ++i)
        EXPECT_EQ(sample_entry(i)->index, i);
}

TEST(SoundCatalogue, MusicSectionsStartAtTheirOrders)
{
    EXPECT_EQ(MusicSection::game, 0);
    EXPECT_EQ(MusicSection::title, 19);
    EXPECT_EQ(MusicSection::end_of_game, 23);
    EXPECT_EQ(MusicSection::boss, 24);
}

class EmbeddedWav : public ::testing::TestWithParam<int> {};

// Every header field of the 44-byte PCM layout, and the length the catalogue hands the library.
TEST_P(EmbeddedWav, HasTheCataloguesExactPcmForm)
{
    const SampleEntry& e = *sample_entry(GetParam());
    const EmbeddedFile* f = sample_file(e.index);
    ASSERT_NE(f, nullptr) << e.file_name;
    EXPECT_EQ(f->kind, FileKind::wav);
    ASSERT_EQ(f->length, e.file_bytes());
    const std::uint8_t* d = f->data;
    EXPECT_EQ(tag(d), "RIFF");
    EXPECT_EQ(u32(d + 4), f->length - 8);
    EXPECT_EQ(tag(d + 8), "WAVE");
    EXPECT_EQ(tag(d + 12), "fmt ");
    EXPECT_EQ(u32(d + 16), 16u);
    EXPECT_EQ(u16(d + 20), 1u);
    EXPECT_EQ(u16(d + 22), static_cast<unsigned>(e.channels));
    EXPECT_EQ(u32(d + 24), static_cast<std::uint32_t>(e.rate));
    EXPECT_EQ(u32(d + 28), static_cast<std::uint32_t>(e.rate * e.channels * e.bits / 8));
    EXPECT_EQ(u16(d + 32), static_cast<unsigned>(e.channels * e.bits / 8));
    EXPECT_EQ(u16(d + 34), static_cast<unsigned>(e.bits));
    EXPECT_EQ(tag(d + 36), "data");
    EXPECT_EQ(u32(d + 40), e.data_bytes);
}

// Loud enough to hear, never at the rails, and silent at both ends so a play never clicks.
TEST_P(EmbeddedWav, IsAudibleUnclippedAndFadedAtBothEnds)
{
    const SampleEntry& e = *sample_entry(GetParam());
    const EmbeddedFile* f = sample_file(e.index);
    ASSERT_NE(f, nullptr);
    std::vector<double> v;
    for (std::uint32_t i = 44; i + e.bits / 8 <= 44 + e.data_bytes; i += e.bits / 8)
        v.push_back(e.bits == 8 ? (f->data[i] - 128) / 128.0
                                : static_cast<std::int16_t>(u16(f->data + i)) / 32768.0);
    double peak = 0;
    for (double s : v)
        peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.5) << e.file_name;
    EXPECT_LT(peak, 0.99) << e.file_name;
    for (int c = 0; c < e.channels; ++c) {
        EXPECT_LT(std::fabs(v[static_cast<std::size_t>(c)]), 0.02) << e.file_name;
        EXPECT_LT(std::fabs(v[v.size() - static_cast<std::size_t>(e.channels - c)]), 0.02) << e.file_name;
    }
}

INSTANTIATE_TEST_SUITE_P(AllTwelve, EmbeddedWav, ::testing::Range(1, sample_count + 1));

const std::vector<int> expected_orders = {0, 1, 2, 3, 2, 3, 4, 2, 3, 5, 6, 5, 6, 7, 8, 7, 8, 9, 10, 11, 12, 14, 13, 15, 16, 17, 255};

struct FlowEffect {
    int pattern, row, effect, param;
    auto operator<=>(const FlowEffect&) const = default;
};

// Reads the module's header and walks every packed pattern cell.
class ModuleFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        const EmbeddedFile* f = music_file();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->kind, FileKind::it_module);
        d = f->data;
        length = f->length;
    }
    int order_count() const { return static_cast<int>(u16(d + 0x20)); }
    std::uint32_t pattern_offset(int p) const
    {
        const unsigned ins = u16(d + 0x22), smp = u16(d + 0x24);
        return u32(d + 0xC0 + order_count() + 4 * (ins + smp + static_cast<unsigned>(p)));
    }
    // Every effect of every pattern as (pattern, row, effect number, parameter).
    std::vector<FlowEffect> all_effects() const
    {
        std::vector<FlowEffect> out;
        for (int p = 0; p < static_cast<int>(u16(d + 0x26)); ++p) {
            const std::uint8_t* q = d + pattern_offset(p) + 8;
            const int rows = static_cast<int>(u16(d + pattern_offset(p) + 2));
            std::uint8_t mask[64] = {}, last_cmd[64] = {}, last_param[64] = {};
            for (int row = 0; row < rows;) {
                const std::uint8_t cv = *q++;
                if (cv == 0) {
                    ++row;
                    continue;
                }
                const int ch = (cv - 1) & 63;
                if (cv & 128)
                    mask[ch] = *q++;
                if (mask[ch] & 1)
                    ++q;
                if (mask[ch] & 2)
                    ++q;
                if (mask[ch] & 4)
                    ++q;
                if (mask[ch] & 8) {
                    last_cmd[ch] = q[0];
                    last_param[ch] = q[1];
                    q += 2;
                }
                if (mask[ch] & (8 | 128))
                    out.push_back({p, row, last_cmd[ch], last_param[ch]});
            }
        }
        return out;
    }
    const std::uint8_t* d = nullptr;
    std::uint32_t length = 0;
};

TEST_F(ModuleFile, HeaderHasTheGamesPlaySettings)
{
    EXPECT_EQ(tag(d), "IMPM");
    EXPECT_EQ(u16(d + 0x22), 13u);  // instruments
    EXPECT_EQ(u16(d + 0x24), 13u);  // samples
    EXPECT_EQ(u16(d + 0x26), 18u);  // patterns
    EXPECT_EQ(u16(d + 0x2C) & 0x0F, 0x0Du);  // stereo, instruments, linear slides, no old effects
    EXPECT_EQ(u16(d + 0x2E) & 1, 0u);        // no song message
    EXPECT_EQ(u16(d + 0x36), 0u);
    EXPECT_EQ(d[0x30], 128);  // global volume
    EXPECT_EQ(d[0x31], 76);   // mixing volume
    EXPECT_EQ(d[0x32], 3);    // speed
    EXPECT_EQ(d[0x33], 135);  // tempo
    for (int c = 0; c < 64; ++c) {
        EXPECT_EQ(d[0x80 + c], 64) << "channel " << c;
        if (c < 13) {
            EXPECT_EQ(d[0x40 + c], 32) << "channel " << c;
        } else {
            EXPECT_NE(d[0x40 + c] & 128, 0) << "channel " << c;
        }
    }
    ASSERT_EQ(order_count(), 27);
    EXPECT_EQ(std::vector<int>(d + 0xC0, d + 0xC0 + 27), expected_orders);
}

// The catalogue's size, with the last sample's 16-bit data running to the very end.
TEST_F(ModuleFile, HasTheCataloguesSizeAndEndsWithTheLastSamplesData)
{
    EXPECT_EQ(length, music_file_bytes);
    const unsigned ins = u16(d + 0x22), smp = u16(d + 0x24);
    const std::uint8_t* last = d + u32(d + 0xC0 + order_count() + 4 * (ins + smp - 1));
    ASSERT_EQ(tag(last), "IMPS");
    EXPECT_EQ(last[0x12] & 0x03, 0x03) << "present, 16-bit";
    EXPECT_EQ(u32(last + 0x48) + 2 * u32(last + 0x30), length);
}

TEST_F(ModuleFile, PatternsHaveTheirRowCounts)
{
    for (int p = 0; p < 18; ++p) {
        ASSERT_LT(pattern_offset(p), length);
        const unsigned rows = p < 15 ? 128 : 64;
        EXPECT_EQ(u16(d + pattern_offset(p) + 2), rows) << "pattern " << p;
    }
}

// Only the one break and the four closing jumps steer the order of play; speed and tempo
// never change (A = 1, B = 2, C = 3, S = 19 with Bx loops, T = 20).
TEST_F(ModuleFile, OnlyTheSectionJumpsAndOneBreakChangeTheFlow)
{
    std::set<FlowEffect> flow;
    for (const FlowEffect& e : all_effects()) {
        EXPECT_NE(e.effect, 1) << "speed change in pattern " << e.pattern;
        EXPECT_NE(e.effect, 20) << "tempo change in pattern " << e.pattern;
        if (e.effect == 2 || e.effect == 3 || (e.effect == 19 && (e.param >> 4) == 0xB))
            flow.insert(e);
    }
    const std::set<FlowEffect> expected = {
        {4, 63, 3, 0}, {10, 127, 2, 0}, {13, 127, 2, 19}, {15, 63, 2, 23}, {17, 63, 2, 24}};
    EXPECT_EQ(flow, expected);
}

openmpt::module load_music()
{
    const EmbeddedFile* f = music_file();
    return openmpt::module(f->data, f->length);
}

TEST(MusicModule, LoadsWithItsOrderList)
{
    openmpt::module mod = load_music();
    // libopenmpt leaves the closing end marker out of its order count.
    ASSERT_EQ(mod.get_num_orders(), 26);
    for (int o = 0; o < 26; ++o)
        EXPECT_EQ(mod.get_order_pattern(o), expected_orders[static_cast<std::size_t>(o)]) << "order " << o;
    EXPECT_EQ(mod.get_num_patterns(), 18);
    EXPECT_EQ(mod.get_num_instruments(), 13);
    EXPECT_EQ(mod.get_num_samples(), 13);
    EXPECT_EQ(mod.get_num_channels(), 13);
}

struct SectionCase {
    const char* name;
    int first_order;
    int last_order;
    int rows;
    double contrast_db;  // at least this much between its quietest and loudest 4 s
};

// Loudness in dB of each 4-second stretch of `audio` (interleaved stereo), one every half second.
std::vector<double> window_levels(const std::vector<float>& audio, int rate)
{
    const std::size_t window = 2 * 4 * static_cast<std::size_t>(rate), step = 2 * static_cast<std::size_t>(rate / 2);
    std::vector<double> levels;
    for (std::size_t start = 0; start + window <= audio.size(); start += step) {
        double sum = 0;
        for (std::size_t i = start; i < start + window; ++i)
            sum += static_cast<double>(audio[i]) * audio[i];
        levels.push_back(10 * std::log10(sum / static_cast<double>(window) + 1e-20));
    }
    return levels;
}

class MusicSectionPass : public ::testing::TestWithParam<SectionCase> {};

// Played from its first order, a section runs through its own orders only, in order, and
// after exactly its rows (18 a second) jumps back to where it began; it is never silent.
TEST_P(MusicSectionPass, ReturnsToItsFirstOrderAfterOnePass)
{
    const SectionCase s = GetParam();
    const int rate = 22050;
    const double pass_seconds = s.rows / 18.0;
    openmpt::module mod = load_music();
    mod.set_repeat_count(-1);
    mod.set_position_order_row(s.first_order, 0);
    std::vector<int> visited = {mod.get_current_order()};
    std::pair<int, int> position = {mod.get_current_order(), mod.get_current_row()};
    double wrap_at = -1, sum = 0, peak = 0;
    int wrap_to = -1;
    std::size_t frames = 0;
    std::vector<float> block(2 * 220), one_pass;
    const auto total = static_cast<std::size_t>((pass_seconds + 0.5) * rate);
    while (frames < total) {
        const std::size_t n = mod.read_interleaved_stereo(rate, block.size() / 2, block.data());
        ASSERT_EQ(n, block.size() / 2) << "playback stopped";
        for (float v : block) {
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
        }
        if (frames < static_cast<std::size_t>(pass_seconds * rate))
            one_pass.insert(one_pass.end(), block.begin(), block.end());
        frames += n;
        const std::pair<int, int> now = {mod.get_current_order(), mod.get_current_row()};
        if (now < position && wrap_at < 0) {
            wrap_at = static_cast<double>(frames) / rate;
            wrap_to = now.first;
        }
        if (wrap_at < 0 && now.first != visited.back())
            visited.push_back(now.first);
        position = now;
    }
    std::vector<int> own;
    for (int o = s.first_order; o <= s.last_order; ++o)
        own.push_back(o);
    EXPECT_EQ(visited, own);
    EXPECT_EQ(wrap_to, s.first_order);
    EXPECT_NEAR(wrap_at, pass_seconds, pass_seconds * 0.005 + 0.1);
    EXPECT_GT(std::sqrt(sum / (2.0 * static_cast<double>(frames))), 0.03) << s.name;
    EXPECT_LT(peak, 1.0) << s.name;
    // At the game's music volume the music alone never reaches the master limiter, so with no
    // effect playing it is heard exactly at its own level.
    EXPECT_LT(peak * music_volume / 256.0, sound_detail::Limiter::ceiling / 32768.0) << s.name;
    if (s.contrast_db > 0) {
        const std::vector<double> levels = window_levels(one_pass, rate);
        const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
        EXPECT_GE(*loudest - *quietest, s.contrast_db) << s.name;
    }
}

INSTANTIATE_TEST_SUITE_P(AllFour, MusicSectionPass,
                         ::testing::Values(SectionCase{"game", MusicSection::game, 18, 2368, 6.0},
                                           SectionCase{"title", MusicSection::title, 22, 512, 0},
                                           SectionCase{"end_of_game", MusicSection::end_of_game, 23, 64, 0},
                                           SectionCase{"boss", MusicSection::boss, 25, 128, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The final mix: the game's own music and effects at their worst --------------------------

// The mix the player hears, with the game's media loaded as the game loads them.
class FinalMix : public ::testing::Test {
protected:
    static constexpr std::size_t frames_per_game_frame = 44100 / 60;

    void SetUp() override
    {
        const EmbeddedFile* f = music_file();
        ASSERT_NE(f, nullptr);
        music = sound.music_load(f->data, f->length);
        ASSERT_NE(music, 0);
        for (int i = 1; i <= sample_count; ++i) {
            const EmbeddedFile* w = sample_file(i);
            ASSERT_NE(w, nullptr);
            ASSERT_EQ(sound.sample_load(i, w->data, w->length), i);
        }
        sound.music_play(music);
        sound.music_set_volume(music, music_volume);
    }

    // Plays `section` for `game_frames` frames of the game, calling `plays(frame)` at the start
    // of each; counts the output samples at full scale and keeps the loudest.
    template <class Plays>
    void mix(int section, int game_frames, Plays plays)
    {
        sound.music_set_order(music, section);
        std::vector<std::int16_t> out(2 * frames_per_game_frame);
        for (int frame = 0; frame < game_frames; ++frame) {
            plays(frame);
            sound.mixer().render(out.data(), frames_per_game_frame);
            for (std::int16_t v : out) {
                full_scale += v == 32767 || v == -32768;
                peak = std::max(peak, std::abs(int{v}));
            }
        }
    }

    HeadlessBackend backend;
    Sound sound{backend};
    int music = 0;
    long full_scale = 0;
    int peak = 0;
};

// Every two seconds of the game section's pass, 32 plays of one effect start in one frame,
// each effect in turn, so each meets the music at several places.
TEST_F(FinalMix, ThirtyTwoPlaysInOneFrameOverTheGameMusicNeverReachFullScale)
{
    int next = 0;
    mix(MusicSection::game, 132 * 60, [&](int frame) {
        if (frame % 120 != 60)
            return;
        const int index = 1 + next++ % sample_count;
        for (int v = 0; v < Sound::voice_count; ++v)
            sound.play(index);
    });
    EXPECT_EQ(full_scale, 0);
    EXPECT_GT(peak, sound_detail::Limiter::ceiling * 9 / 10) << "limited, not turned down";
}

// The boss's end: one explosion started in each of 50 frames in a row, over the boss music,
// at three places of its loop.
TEST_F(FinalMix, TheBossBlastsOverTheBossMusicNeverReachFullScale)
{
    for (int start : {0, 100, 300}) {
        mix(MusicSection::boss, start + 50 + 300, [&](int frame) {
            if (frame >= start && frame < start + 50)
                sound.play(sample::explosion);
        });
    }
    EXPECT_EQ(full_scale, 0);
    EXPECT_GT(peak, sound_detail::Limiter::ceiling * 9 / 10);
}

}  // namespace
}  // namespace zv::media
