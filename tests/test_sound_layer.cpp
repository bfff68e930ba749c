// The sound layer on its own: WAV and module images from memory, the mix, the device's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/sound.h"
#include "platform/sound_mixer.h"

namespace zv {
namespace {

using Bytes = std::vector<std::uint8_t>;

void put16(Bytes& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<std::uint8_t>(v);
    b[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

void put_tag(Bytes& b, std::size_t at, const char* tag)
{
    std::memcpy(b.data() + at, tag, 4);
}

// A canonical 44-byte-header PCM WAV; `values` are the samples as stored (unsigned for 8 bits).
Bytes make_wav(int channels, int rate, int bits, const std::vector<int>& values)
{
    const std::size_t bytes_per_value = static_cast<std::size_t>(bits / 8);
    const std::size_t data_bytes = values.size() * bytes_per_value;
    Bytes b(44 + data_bytes + (data_bytes & 1));
    put_tag(b, 0, "RIFF");
    put32(b, 4, static_cast<std::uint32_t>(b.size() - 8));
    put_tag(b, 8, "WAVE");
    put_tag(b, 12, "fmt ");
    put32(b, 16, 16);
    put16(b, 20, 1);
    put16(b, 22, static_cast<unsigned>(channels));
    put32(b, 24, static_cast<std::uint32_t>(rate));
    put32(b, 28, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(b, 32, static_cast<unsigned>(channels * bits / 8));
    put16(b, 34, static_cast<unsigned>(bits));
    put_tag(b, 36, "data");
    put32(b, 40, static_cast<std::uint32_t>(data_bytes));
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (bits == 8)
            b[44 + i] = static_cast<std::uint8_t>(values[i]);
        else
            put16(b, 44 + 2 * i, static_cast<unsigned>(values[i]) & 0xFFFF);
    }
    return b;
}

// A mono 16-bit 44100 Hz sample holding one value throughout.
Bytes constant_wav(int value, std::size_t frames)
{
    return make_wav(1, 44100, 16, std::vector<int>(frames, value));
}

enum class Wave { square, sine };

// A small Impulse Tracker module in sample mode: one channel plays a looped wave of 100 frames
// from row 0 of every pattern; `orders` order positions all play pattern 0 (64 rows, speed 6,
// tempo 125: 8 1/3 rows per second). A sine's own steps are small, so a cut in it shows.
Bytes make_module(int orders, Wave wave = Wave::square)
{
    constexpr std::size_t header = 0xC0;
    constexpr std::size_t sample_header = 0x50;
    constexpr std::uint32_t wave_length = 100;
    const std::size_t order_bytes = static_cast<std::size_t>(orders) + 1;
    const std::size_t sample_at = header + order_bytes + 4 + 4;
    const std::size_t pattern_at = sample_at + sample_header;
    Bytes pattern{0x81, 0x03, 60, 1, 0};  // row 0: channel 1, note C-5, sample 1
    pattern.resize(pattern.size() + 63, 0);  // rows 1..63 empty
    const std::size_t wave_at = pattern_at + 8 + pattern.size();
    Bytes b(wave_at + wave_length, 0);

    put_tag(b, 0, "IMPM");
    put16(b, 0x20, static_cast<unsigned>(order_bytes));
    put16(b, 0x22, 0);  // instruments
    put16(b, 0x24, 1);  // samples
    put16(b, 0x26, 1);  // patterns
    put16(b, 0x28, 0x0214);
    put16(b, 0x2A, 0x0214);
    put16(b, 0x2C, 0x01);  // stereo, sample mode
    b[0x30] = 128;  // global volume
    b[0x31] = 48;   // mixing volume
    b[0x32] = 6;    // speed
    b[0x33] = 125;  // tempo
    b[0x34] = 128;
    for (std::size_t c = 0; c < 64; ++c) {
        b[0x40 + c] = c == 0 ? 32 : 32 + 128;  // only channel 1 enabled
        b[0x80 + c] = 64;
    }
    for (int o = 0; o < orders; ++o)
        b[header + static_cast<std::size_t>(o)] = 0;
    b[header + static_cast<std::size_t>(orders)] = 255;
    put32(b, header + order_bytes, static_cast<std::uint32_t>(sample_at));
    put32(b, header + order_bytes + 4, static_cast<std::uint32_t>(pattern_at));

    put_tag(b, sample_at, "IMPS");
    b[sample_at + 0x11] = 64;           // global volume
    b[sample_at + 0x12] = 0x01 | 0x10;  // data present, looped, 8 bits
    b[sample_at + 0x13] = 64;           // volume
    b[sample_at + 0x2E] = 0x01;         // signed data
    b[sample_at + 0x2F] = 32;
    put32(b, sample_at + 0x30, wave_length);
    put32(b, sample_at + 0x34, 0);
    put32(b, sample_at + 0x38, wave_length);
    put32(b, sample_at + 0x3C, 44100);
    put32(b, sample_at + 0x48, static_cast<std::uint32_t>(wave_at));

    put16(b, pattern_at, static_cast<unsigned>(pattern.size()));
    put16(b, pattern_at + 2, 64);
    std::copy(pattern.begin(), pattern.end(), b.begin() + static_cast<std::ptrdiff_t>(pattern_at + 8));
    for (std::uint32_t i = 0; i < wave_length; ++i) {
        const double sine = std::sin(2 * std::numbers::pi * i / wave_length);
        const long value = wave == Wave::sine ? std::lround(100 * sine) : i < wave_length / 2 ? 100 : -100;
        b[wave_at + i] = static_cast<std::uint8_t>(value);
    }
    return b;
}

using Frames = std::vector<std::int16_t>;

Frames render(Sound& sound, std::size_t frames)
{
    Frames out(frames * 2, 0x5A5A);
    sound.mixer().render(out.data(), frames);
    return out;
}

// What is heard of the next `frames` frames mixed: the output runs the limiter's delay behind.
Frames render_heard(Sound& sound, std::size_t frames)
{
    Frames out = render(sound, Sound::output_delay_frames + frames);
    return Frames(out.begin() + 2 * Sound::output_delay_frames, out.end());
}

int peak(const Frames& f)
{
    int p = 0;
    for (std::int16_t v : f)
        p = std::max(p, std::abs(int{v}));
    return p;
}

class SoundLayer : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Sound sound{backend};

    int load(const Bytes& image, int index = 1) { return sound.sample_load(index, image.data(), image.size()); }
    int load_module(const Bytes& image) { return sound.music_load(image.data(), image.size()); }
};

// --- WAV images ------------------------------------------------------------------------------

struct WavCase {
    const char* name;
    int channels, rate, bits;
    std::vector<int> stored;
    Frames expected;  // interleaved stereo at 44100 Hz
};

void PrintTo(const WavCase& c, std::ostream* os)
{
    *os << c.name;
}

class WavDecoding : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavDecoding, BecomesStereoAt44100)
{
    const WavCase& c = GetParam();
    const Bytes image = make_wav(c.channels, c.rate, c.bits, c.stored);
    const auto sample = sound_detail::parse_wav(image.data(), image.size());
    ASSERT_NE(sample, nullptr);
    EXPECT_EQ(sample->frames, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, WavDecoding,
    ::testing::Values(
        WavCase{"Mono16", 1, 44100, 16, {1000, -2000, 32767}, {1000, 1000, -2000, -2000, 32767, 32767}},
        WavCase{"Stereo16", 2, 44100, 16, {1000, -1000, -32768, 5}, {1000, -1000, -32768, 5}},
        // 8 bits are unsigned: 128 is the centre line, so silence.
        WavCase{"Mono8CentreIsSilence", 1, 44100, 8, {128, 128}, {0, 0, 0, 0}},
        WavCase{"Mono8", 1, 44100, 8, {0, 255, 129}, {-32768, -32768, 32512, 32512, 256, 256}},
        WavCase{"Stereo8", 2, 44100, 8, {0, 255}, {-32768, 32512}},
        // Half the rate: every frame becomes two, the second halfway to the next frame.
        WavCase{"Mono16At22050", 1, 22050, 16, {0, 1000, -1000}, {0, 0, 500, 500, 1000, 1000, 0, 0, -1000, -1000, -1000, -1000}},
        WavCase{"Stereo8At22050", 2, 22050, 8, {128, 228, 132, 128},
                {0, 25600, 512, 12800, 1024, 0, 1024, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundLayer, ResamplingDoublesTheLengthOf22050HzSamples)
{
    // 22050 frames = one second; at the output rate that is 44100 frames.
    const int handle = load(make_wav(1, 22050, 8, std::vector<int>(22050, 200)));
    ASSERT_NE(handle, 0);
    sound.play(handle);
    Frames out = render_heard(sound, 44100 + 10);
    EXPECT_NE(out[2 * 44099], 0);
    EXPECT_EQ(out[2 * 44100], 0);
}

TEST_F(SoundLayer, OddDataLengthWithPadByteLoads)
{
    Bytes image = make_wav(1, 22050, 8, {130, 130, 130});
    ASSERT_EQ(image.size(), 48u);
    EXPECT_NE(load(image), 0);
}

Bytes with_byte(Bytes b, std::size_t at, std::uint8_t v)
{
    b[at] = v;
    return b;
}

Bytes with_u32(Bytes b, std::size_t at, std::uint32_t v)
{
    put32(b, at, v);
    return b;
}

TEST_F(SoundLayer, DamagedWavImagesAreRefused)
{
    const Bytes good = make_wav(1, 22050, 16, std::vector<int>(64, 1000));
    const std::vector<std::pair<const char*, Bytes>> damaged = {
        {"empty", {}},
        {"not RIFF", with_byte(good, 0, 'X')},
        {"not WAVE", with_byte(good, 8, 'X')},
        {"compressed format", with_byte(good, 20, 2)},
        {"no channels", with_byte(good, 22, 0)},
        {"three channels", with_byte(good, 22, 3)},
        {"24 bits", with_byte(good, 34, 24)},
        {"rate 0", with_u32(good, 24, 0)},
        {"format block past the end", with_u32(good, 16, 0x7FFFFFF0)},
        {"data past the end", with_u32(good, 40, 129)},
        {"data length near 4 GiB", with_u32(good, 40, 0xFFFFFFFF)},
        {"no data chunk", Bytes(good.begin(), good.begin() + 36)},
    };
    for (const auto& [name, image] : damaged)
        EXPECT_EQ(load(image), 0) << name;
    // Every cut-off copy too; each lives in a buffer of exactly its length, so a read past
    // the end is caught by the address sanitizer.
    for (std::size_t length = 0; length < good.size(); ++length) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_EQ(load(cut), 0) << "cut to " << length;
    }
    EXPECT_EQ(load(good), 1);
}

TEST_F(SoundLayer, ChunksBeforeTheFormatAreSkipped)
{
    Bytes good = make_wav(1, 44100, 16, {1234});
    Bytes image(good.begin(), good.begin() + 12);
    const Bytes list{'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd size, padded
    image.insert(image.end(), list.begin(), list.end());
    image.insert(image.end(), good.begin() + 12, good.end());
    const int handle = load(image);
    ASSERT_NE(handle, 0);
    sound.play(handle);
    EXPECT_EQ(render_heard(sound, 1), (Frames{1234, 1234}));
}

// --- Mixing ----------------------------------------------------------------------------------

// Below the limiter's ceiling the mix is the plain sum, unchanged, after the output's delay.
TEST_F(SoundLayer, PlaysOverlapAndAreHeardUnchangedAfterTheDelay)
{
    const int a = load(make_wav(1, 44100, 16, {1000, -2000, 15000, 7}), 1);
    const int b = load(make_wav(2, 44100, 16, {500, -500, 16000, 16000}), 2);
    sound.play(a);
    sound.play(b);
    Frames out = render(sound, Sound::output_delay_frames + 5);
    EXPECT_EQ(peak(Frames(out.begin(), out.begin() + 2 * Sound::output_delay_frames)), 0);
    EXPECT_EQ(Frames(out.begin() + 2 * Sound::output_delay_frames, out.end()),
              (Frames{1500, 500, 14000, 14000, 15000, 15000, 7, 7, 0, 0}));
    EXPECT_EQ(sound.busy_voices(), 0) << "each play ends where its data ends";
}

// A steady voice, then a second one that takes the sum past full scale for a tenth of a second.
struct LimiterRun {
    Frames alone_before, together, alone_after;
};

LimiterRun run_into_the_limiter(Sound& sound, int steady, int extra)
{
    const Bytes long_wav = constant_wav(steady, 4 * 44100);
    const Bytes short_wav = constant_wav(extra, 4410);
    const int a = sound.sample_load(1, long_wav.data(), long_wav.size());
    const int b = sound.sample_load(2, short_wav.data(), short_wav.size());
    sound.play(a);
    LimiterRun run;
    run.alone_before = render_heard(sound, 22050);
    sound.play(b);
    run.together = render(sound, 4410);
    run.alone_after = render(sound, 3 * 44100);
    return run;
}

// The largest change from one frame to the next, left channel.
int largest_step(const Frames& f)
{
    int step = 0;
    for (std::size_t i = 2; i < f.size(); i += 2)
        step = std::max(step, std::abs(f[i] - f[i - 2]));
    return step;
}

TEST_F(SoundLayer, LoudSumsAreLimitedSmoothlyBelowFullScale)
{
    using sound_detail::Limiter;
    const LimiterRun run = run_into_the_limiter(sound, 20000, 25000);
    EXPECT_EQ(peak(run.alone_before), 20000) << "nothing is turned down before it is needed";
    // The gain falls over the look-ahead before the loud frames arrive, so the steady voice
    // dips in a ramp, never in a step.
    const Frames approach(run.together.begin(), run.together.begin() + 2 * Sound::output_delay_frames);
    const int limited = 20000 * Limiter::ceiling / 45000;
    const int ramp_step = (20000 - limited) / static_cast<int>(Limiter::lookahead) + 2;
    EXPECT_LE(approach.back(), limited + ramp_step);
    EXPECT_LE(largest_step(approach), ramp_step);
    // Together they sit at the ceiling: limited, not turned down further.
    const Frames loud(run.together.begin() + 2 * Sound::output_delay_frames, run.together.end());
    EXPECT_LE(peak(loud), Limiter::ceiling);
    EXPECT_GE(*std::min_element(loud.begin(), loud.end()), Limiter::ceiling - 1);
    // After the loud part the gain holds a moment, then comes back slowly, all the way.
    const Frames after(run.alone_after.begin() + 2 * Sound::output_delay_frames, run.alone_after.end());
    EXPECT_EQ(after[0], after[2 * (Limiter::hold - Limiter::lookahead - 1)]) << "held";
    EXPECT_LE(largest_step(after), 4);
    EXPECT_EQ(after.back(), 20000) << "back to the level it had";
}

// Every voice at full scale, one way and then the other: limited, never clipped.
TEST_F(SoundLayer, NoSumReachesFullScale)
{
    const int high = load(constant_wav(32767, 2000), 1);
    const int low = load(make_wav(1, 44100, 16, std::vector<int>(2000, -32768)), 2);
    for (int handle : {high, low}) {
        for (int i = 0; i < Sound::voice_count; ++i)
            sound.play(handle);
        Frames out = render(sound, 4000);
        const auto [lo, hi] = std::minmax_element(out.begin(), out.end());
        EXPECT_GT(*lo, -32768);
        EXPECT_LT(*hi, 32767);
        EXPECT_GT(std::max(-int{*lo}, int{*hi}), 30000) << "limited, not silenced";
    }
}

TEST_F(SoundLayer, UnknownHandlesPlayNothing)
{
    sound.play(0);
    sound.play(5);
    sound.music_play(0);
    sound.music_set_order(3, 1);
    sound.music_set_volume(3, 10);
    EXPECT_EQ(peak(render(sound, 64)), 0);
}

// --- Sounds that give way or are stopped -----------------------------------------------------

using sound_detail::Mixer;

std::shared_ptr<const sound_detail::PcmSample> constant_sample(int value, std::size_t frames = 44100)
{
    const Bytes image = constant_wav(value, frames);
    return sound_detail::parse_wav(image.data(), image.size());
}

struct Playing {
    int value;
    std::size_t frames = 44100;
};

std::vector<Playing> times(int count, int value)
{
    return std::vector<Playing>(static_cast<std::size_t>(count), Playing{value});
}

std::vector<Playing> operator+(std::vector<Playing> a, const std::vector<Playing>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Constant sounds, so each one sits at its peak when it is cut: a cut would be a step of its
// whole level from one frame to the next. The music, where a case has it, is the sine module,
// whose own steps are small.
enum class Change {
    plays,          // only `then_play`
    stop_all,       // stop_all, then `then_play`
    music_section,  // the music jumps to another section, then `then_play`
    music_section_twice,  // and, before it is mixed again, to yet another
    music_module,   // another module becomes the music, then `then_play`
};

struct GiveWayCase {
    const char* name;
    std::vector<Playing> playing;  // started first, oldest first
    bool heard;                    // mixed before the change, so it was sounding
    Change change;
    std::vector<int> then_play;
    int fading;                    // what ramps down over the fade from the change on
    int steady;                    // what sounds at once and goes on after the fade
    int busy_after;
    std::size_t fade_length = Mixer::fade_frames;  // shorter when the faded sound ends first
    bool music = false;            // the sine module plays under the voices from its first order
    int music_volume = sound_detail::Module::full_volume;  // of every module
};

void PrintTo(const GiveWayCase& c, std::ostream* os)
{
    *os << c.name;
}

constexpr int other_section = 19;

std::unique_ptr<sound_detail::Module> module_from(const Bytes& image)
{
    return sound_detail::Module::load(image.data(), image.size());
}

Frames slice(const Frames& f, std::size_t from, std::size_t to)
{
    return Frames(f.begin() + static_cast<std::ptrdiff_t>(2 * from), f.begin() + static_cast<std::ptrdiff_t>(2 * to));
}

// The music as the mix must carry it, played alone by fresh copies of the modules at the case's
// volume: what it played before the change, what it would have played next (the part that fades
// out, if it was heard), and what plays from the change on.
struct MusicAlone {
    Frames before, next, after;
};

MusicAlone music_alone(const GiveWayCase& c, const Bytes& sine, const Bytes& square, std::size_t heard,
                       std::size_t frames)
{
    MusicAlone m{Frames(2 * heard), Frames(2 * frames), Frames(2 * frames)};
    if (!c.music)
        return m;
    const auto playing = module_from(sine);
    playing->render(m.before.data(), heard);
    playing->render(m.next.data(), frames);
    if (c.change == Change::plays) {
        std::swap(m.next, m.after);  // left alone, it plays on
    } else if (c.change == Change::music_section || c.change == Change::music_section_twice) {
        const auto fresh = module_from(sine);
        fresh->jump_to_order(other_section);
        fresh->render(m.after.data(), frames);
    } else if (c.change == Change::music_module) {
        module_from(square)->render(m.after.data(), frames);
    }
    if (heard == 0)
        std::fill(m.next.begin(), m.next.end(), 0);  // never heard, so nothing of it fades
    for (Frames* part : {&m.before, &m.next, &m.after})
        for (std::int16_t& v : *part)
            v = static_cast<std::int16_t>(v * c.music_volume / sound_detail::Module::full_volume);
    return m;
}

class GivingWay : public ::testing::TestWithParam<GiveWayCase> {};

TEST_P(GivingWay, FadesOutWhileTheNewSoundStartsAtOnce)
{
    const GiveWayCase& c = GetParam();
    constexpr std::size_t delay = Sound::output_delay_frames;
    constexpr std::size_t fade = Mixer::fade_frames;
    const std::size_t heard = c.heard ? delay + 1 : 0;  // the first frame is heard
    const std::size_t frames = delay + fade + 100;
    const Bytes sine = make_module(27, Wave::sine), square = make_module(4);
    // The music is driven through Sound, as the game drives it; the voices and stop_all go
    // straight into Sound's own mixer.
    HeadlessBackend backend;
    Sound sound{backend};
    auto& mixer = static_cast<Mixer&>(sound.mixer());
    const int music = sound.music_load(sine.data(), sine.size());
    const int other = sound.music_load(square.data(), square.size());
    ASSERT_NE(music, 0);
    ASSERT_NE(other, 0);
    if (c.music) {
        sound.music_play(music);
        sound.music_set_volume(music, c.music_volume);
        sound.music_set_volume(other, c.music_volume);
    }
    int before = 0;
    for (const Playing& p : c.playing) {
        mixer.start_voice(constant_sample(p.value, p.frames));
        before += p.value;
    }
    mixer.render(Frames(2 * heard).data(), heard);
    switch (c.change) {
    case Change::plays: break;
    case Change::stop_all: mixer.stop_all(); break;
    case Change::music_section: sound.music_set_order(music, other_section); break;
    case Change::music_section_twice:
        sound.music_set_order(music, other_section - 1);
        sound.music_set_order(music, other_section);
        break;
    case Change::music_module: sound.music_play(other); break;
    }
    for (int value : c.then_play)
        mixer.start_voice(constant_sample(value));
    EXPECT_EQ(mixer.busy_voices(), c.busy_after);

    Frames out(2 * frames);
    mixer.render(out.data(), frames);
    // What was mixed before the change is heard unchanged; from the change on the new sounds
    // are heard in full at once, over what gives way fading out in a straight line.
    const MusicAlone alone = music_alone(c, sine, square, heard, frames);
    Frames expected(2 * frames);
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t j = 2 * i; j < 2 * i + 2; ++j) {
            if (i < delay) {
                expected[j] = static_cast<std::int16_t>(c.heard ? before + alone.before[j + 2] : 0);
                continue;
            }
            const std::size_t k = i - delay, at = j - 2 * delay;
            const int gain = static_cast<int>(fade - std::min(k, fade));
            const int fading = k < c.fade_length ? c.fading : 0;
            expected[j] = static_cast<std::int16_t>(c.steady + alone.after[at] + fading * gain / static_cast<int>(fade)
                                                    + alone.next[at] * gain / static_cast<int>(fade));
        }
    }
    const int rounding = static_cast<int>(c.playing.size()) + (c.music ? 1 : 0);
    for (std::size_t j = 0; j < out.size(); ++j)
        ASSERT_NEAR(out[j], expected[j], rounding) << "frame " << j / 2 << ", channel " << j % 2;
    // Nor does anything drop in one step, at the change or after: no step is larger than the
    // fade's own and the music's own. (A sound that ends within its fade stops where its own
    // data stops.)
    const int music_steps = largest_step(slice(alone.after, 0, fade)) + largest_step(slice(alone.next, 0, fade))
                            + peak(alone.next) / static_cast<int>(fade);
    EXPECT_LE(largest_step(slice(out, delay - 1, delay + c.fade_length)),
              std::abs(c.fading) / static_cast<int>(fade) + music_steps + 2 * rounding)
        << "nothing drops in one step";
    EXPECT_EQ(mixer.fading_out(), c.change == Change::stop_all && c.steady != 0) << "until the output is silent";
    // Fades that have played out leave nothing behind to wait for.
    mixer.stop_all();
    EXPECT_EQ(mixer.fading_out(), peak(slice(expected, frames - 100, frames)) != 0) << "only what still sounds fades";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GivingWay,
    ::testing::Values(
        GiveWayCase{"OldestGivesWayToANewPlay", times(1, 30000) + times(31, 1), true, Change::plays, {7}, 30000,
                    31 + 7, 32},
        GiveWayCase{"TwoGiveWayToTwoPlays", times(1, 20000) + times(1, 10000) + times(30, 1), true, Change::plays,
                    {7, 7}, 30000, 30 + 14, 32},
        GiveWayCase{"EveryVoiceGivesWayAtOnce", times(32, 1000), true, Change::plays, std::vector<int>(32, -1),
                    32000, -32, 32},
        // Only what was heard fades; a sound taken before it was ever mixed just goes.
        GiveWayCase{"NotYetHeardGoesAtOnce", times(1, 30000) + times(31, 1), false, Change::plays, {7}, 0, 31 + 7,
                    32},
        GiveWayCase{"FadeEndsWhereTheSoundEnds",
                    std::vector<Playing>{{30000, Sound::output_delay_frames + 1 + 100}} + times(31, 1), true,
                    Change::plays, {7}, 30000, 31 + 7, 32, 100},
        GiveWayCase{"StopAllAtThePeak", times(1, 30000) + times(31, 1), true, Change::stop_all, {}, 30031, 0, 0},
        GiveWayCase{"StopAllOnANegativeSwing", times(1, -30000) + times(1, -1000), true, Change::stop_all, {},
                    -31000, 0, 0},
        GiveWayCase{"StopAllWithEveryVoiceLoud", times(32, 1000), true, Change::stop_all, {}, 32000, 0, 0},
        GiveWayCase{"PlayRightAfterStopAllStartsAtOnce", times(1, 30000) + times(31, 1), true, Change::stop_all,
                    {7}, 30031, 7, 1},
        GiveWayCase{"StopAllBeforeAnythingWasHeard", times(1, 30000), false, Change::stop_all, {}, 0, 0, 0},
        // Every voice and the music fading at once: each needs a fade of its own.
        GiveWayCase{"StopAllWithEveryVoiceAndTheMusic", times(32, 500), true, Change::stop_all, {}, 16000, 0, 0,
                    Mixer::fade_frames, true},
        // The new section starts at once at full level over the tail of the old one.
        GiveWayCase{"SectionChangeWhileTheMusicSounds", {}, true, Change::music_section, {}, 0, 0, 0,
                    Mixer::fade_frames, true},
        // The game's music plays at 200: the old section fades from the level it was heard at.
        GiveWayCase{"SectionChangeWithTheMusicTurnedDown", {}, true, Change::music_section, {}, 0, 0, 0,
                    Mixer::fade_frames, true, 200},
        // Music that moves before it was ever mixed just goes: nothing of it was heard.
        GiveWayCase{"SectionChangeBeforeAnythingWasHeard", {}, false, Change::music_section, {}, 0, 0, 0,
                    Mixer::fade_frames, true},
        // Moved again before the section it moved to was mixed: only the section heard fades,
        // not the opening of the one passed over.
        GiveWayCase{"SecondSectionChangeBeforeTheFirstWasMixed", {}, true, Change::music_section_twice, {}, 0, 0,
                    0, Mixer::fade_frames, true},
        GiveWayCase{"ModuleChangeWhileTheMusicSounds", {}, true, Change::music_module, {}, 0, 0, 0,
                    Mixer::fade_frames, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The music, too, fades out on stop_all rather than stopping dead, and is then gone.
TEST(GivingWayMusic, StopAllFadesTheMusicOut)
{
    constexpr std::size_t delay = Sound::output_delay_frames;
    constexpr std::size_t fade = Mixer::fade_frames;
    const Bytes image = make_module(4);
    auto module = sound_detail::Module::load(image.data(), image.size());
    ASSERT_NE(module, nullptr);
    Mixer mixer;
    mixer.set_music(module.get());
    Frames playing(2 * 44100);
    mixer.render(playing.data(), playing.size() / 2);
    const int level = peak(Frames(playing.end() - 2 * 4410, playing.end()));
    ASSERT_GT(level, 1000);

    mixer.stop_all();
    EXPECT_EQ(mixer.music(), nullptr);
    EXPECT_TRUE(mixer.fading_out());
    Frames out(2 * (delay + fade + 1024));
    mixer.render(out.data(), out.size() / 2);
    EXPECT_GT(peak(Frames(out.begin() + 2 * delay, out.begin() + 2 * (delay + 8))), level / 2) << "not cut";
    for (std::size_t k = 0; k < fade; k += 20) {
        const auto from = out.begin() + static_cast<std::ptrdiff_t>(2 * (delay + k));
        EXPECT_LE(peak(Frames(from, from + 40)), level * static_cast<int>(fade - k) / static_cast<int>(fade) + 1)
            << "frame " << k << " of the fade";
    }
    EXPECT_EQ(peak(Frames(out.begin() + 2 * (delay + fade), out.end())), 0);
    EXPECT_FALSE(mixer.fading_out());
}

// Plays faster than any fade ends, mixed in pieces shorter than a fade: rounds of 32 voices
// giving way fill every fade slot, each round at its own stage, and then stop_all needs 32
// more. The fades nearest their end give way, so what drops at once is at most what they had
// left on top of the fades' own fall.
TEST(GivingWayStorm, WhenEverySlotIsBusyTheFadesNearestTheirEndGiveWay)
{
    constexpr std::size_t delay = Sound::output_delay_frames;
    constexpr std::size_t fade = Mixer::fade_frames;
    constexpr int level = 300;  // every voice and every fade together stay below the limiter's ceiling
    constexpr std::size_t rounds = Mixer::fade_slots / Mixer::voice_count;
    constexpr std::size_t gap = (fade - 10) / rounds;
    constexpr std::size_t left_to_oldest = fade - rounds * gap;  // when stop_all comes
    Mixer mixer;
    const auto sample = constant_sample(level);
    Frames out;
    const auto mix = [&](std::size_t frames) {
        Frames piece(2 * frames);
        mixer.render(piece.data(), frames);
        out.insert(out.end(), piece.begin(), piece.end());
    };
    for (int i = 0; i < Mixer::voice_count; ++i)
        mixer.start_voice(sample);
    mix(1);
    for (std::size_t round = 0; round < rounds; ++round) {
        for (int i = 0; i < Mixer::voice_count; ++i)
            mixer.start_voice(sample);
        ASSERT_EQ(mixer.busy_voices(), Mixer::voice_count);
        mix(gap);
    }
    const std::size_t stopped = out.size() / 2;
    mixer.stop_all();
    mix(delay + fade + 1000);

    constexpr int fades = static_cast<int>(Mixer::fade_slots) + Mixer::voice_count;
    const int own_fall = fades * level / static_cast<int>(fade) + fades;
    const int cut = Mixer::voice_count * level * static_cast<int>(left_to_oldest) / static_cast<int>(fade);
    EXPECT_LE(largest_step(slice(out, stopped + delay - 1, out.size() / 2)), own_fall + cut);
    EXPECT_EQ(peak(slice(out, out.size() / 2 - 1000, out.size() / 2)), 0);
    EXPECT_FALSE(mixer.fading_out());
}

// --- The module ------------------------------------------------------------------------------

TEST_F(SoundLayer, ModulePlaysWithoutEndAtItsVolume)
{
    const Bytes image = make_module(4);
    const int music = load_module(image);
    ASSERT_NE(music, 0);
    EXPECT_EQ(peak(render(sound, 1024)), 0) << "loaded, not yet playing";
    sound.music_play(music);
    EXPECT_EQ(sound.playing_music(), music);
    // Four orders of 64 rows play for 31 seconds; a minute later it still sounds.
    for (int second = 0; second < 60; ++second)
        render(sound, 44100);
    EXPECT_GT(peak(render(sound, 4410)), 1000);

    // The same module at full volume and at 200: the effects' scale stays, the music shrinks.
    Sound full{backend}, reduced{backend};
    const int a = full.music_load(image.data(), image.size());
    const int b = reduced.music_load(image.data(), image.size());
    full.music_play(a);
    reduced.music_play(b);
    reduced.music_set_volume(b, 200);
    const Frames loud = render(full, 4410), soft = render(reduced, 4410);
    for (std::size_t i = 0; i < loud.size(); ++i)
        ASSERT_NEAR(soft[i], loud[i] * 200 / 256, 1) << i;
}

TEST_F(SoundLayer, OrderJumpTakesEffectAtOnceAlsoIntoThePlayingSection)
{
    const Bytes image = make_module(27);
    const int music = load_module(image);
    ASSERT_NE(music, 0);
    sound.music_play(music);
    sound.music_set_order(music, 19);
    EXPECT_EQ(sound.music_order(music), 19);
    render(sound, 44100);  // about 8 rows
    EXPECT_EQ(sound.music_order(music), 19);
    EXPECT_GT(sound.music_row(music), 4);
    sound.music_set_order(music, 19);
    EXPECT_EQ(sound.music_order(music), 19);
    EXPECT_EQ(sound.music_row(music), 0) << "the same section starts over";
    sound.music_set_order(music, 0);
    render(sound, 512);
    EXPECT_EQ(sound.music_order(music), 0);
}

TEST_F(SoundLayer, FortyPlaysAtOnceKeepTheMusicGoing)
{
    const Bytes image = make_module(4);
    const int music = load_module(image);
    const int shot = load(constant_wav(500, 2000));
    ASSERT_NE(music, 0);
    ASSERT_NE(shot, 0);
    sound.music_play(music);
    render(sound, 1024);
    for (int i = 0; i < 40; ++i)
        sound.play(shot);
    EXPECT_EQ(sound.busy_voices(), Sound::voice_count);
    render(sound, 4096);  // the shots are over
    EXPECT_EQ(sound.busy_voices(), 0);
    EXPECT_EQ(sound.playing_music(), music);
    EXPECT_GT(peak(render(sound, 4410)), 1000);
}

TEST_F(SoundLayer, DamagedModuleImagesAreRefused)
{
    const Bytes good = make_module(4);
    const std::vector<std::pair<const char*, Bytes>> damaged = {
        {"empty", {}},
        {"noise", Bytes{0x13, 0x37, 0x00, 0xFF, 0x42, 0x10, 0x99, 0x01}},
        {"header only, cut", Bytes(good.begin(), good.begin() + 0x30)},
        {"a WAV", constant_wav(1, 100)},
    };
    for (const auto& [name, image] : damaged)
        EXPECT_EQ(load_module(image), 0) << name;
    // A module cut anywhere is refused or plays what it has; it never reads past its end.
    for (std::size_t length = 0; length < good.size(); length += 7) {
        Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        const int handle = load_module(cut);
        if (handle != 0) {
            sound.music_play(handle);
            render(sound, 256);
        }
    }
}

// --- The device ------------------------------------------------------------------------------

TEST_F(SoundLayer, InitOpensTheDeviceAndCloseStopsEverything)
{
    EXPECT_EQ(sound.init(44100, 32, 0), 1);
    EXPECT_TRUE(sound.device_open());
    const Bytes image = make_module(4);
    const int music = load_module(image);
    const int effect = load(constant_wav(2000, 44100));
    sound.music_play(music);
    sound.play(effect);
    EXPECT_GT(peak(render(sound, 1024)), 0);
    sound.close();
    EXPECT_FALSE(sound.device_open());
    EXPECT_EQ(sound.busy_voices(), 0);
    // What was mixed before the close is still heard through the delay; a cut would show right
    // after it.
    constexpr std::size_t delay = Sound::output_delay_frames;
    const Frames after = render(sound, 2048);
    EXPECT_GT(peak(slice(after, delay, delay + 16)), 0) << "faded out, not cut";
    EXPECT_EQ(peak(slice(after, delay + sound_detail::Mixer::fade_frames, 2048)), 0);
    EXPECT_EQ(sound.playing_music(), 0);
    sound.play(effect);  // handles died with the library
    EXPECT_EQ(peak(render(sound, 16)), 0);
}

TEST_F(SoundLayer, ReleaseAtProgramEndClosesTheDeviceWithoutAGameCall)
{
    sound.init(44100, 32, 0);
    sound.clear_calls();
    sound.release();
    EXPECT_FALSE(sound.device_open());
    EXPECT_EQ(backend.call_log().back(), "audio_close");
    EXPECT_TRUE(sound.calls().empty());
}

TEST_F(SoundLayer, EveryCallIsRecordedWithItsResult)
{
    const Bytes wav = constant_wav(1, 10);
    sound.init(44100, 32, 0);
    sound.sample_load(4, wav.data(), wav.size());
    sound.play(4);
    sound.close();
    const std::vector<SoundCall> expected = {
        {"init", {44100, 32, 0}, 1},
        {"sample_load", {4, static_cast<long long>(wav.size())}, 4},
        {"play", {4}, 0},
        {"close", {}, 0},
    };
    EXPECT_EQ(std::vector<SoundCall>(sound.calls().begin(), sound.calls().end()), expected);
}

}  // namespace
}  // namespace zv
