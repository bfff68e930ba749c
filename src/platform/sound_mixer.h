#pragma once
// Internals of the sound layer, shared by its .cpp files and nothing else.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound.h"

struct openmpt_module;

namespace zv::sound_detail {

constexpr int output_rate = 44100;

// A sound effect converted once at load time to the output's form: interleaved stereo at
// 44100 Hz, so the audio thread only adds.
struct PcmSample {
    std::vector<std::int16_t> frames;
    std::size_t frame_count() const { return frames.size() / 2; }
};

// Null when the image is not a PCM WAV file we can play; never reads past `length`.
std::shared_ptr<const PcmSample> parse_wav(const std::uint8_t* data, std::size_t length);

// One loaded tracker module, playing without end.
class Module {
public:
    // Null when libopenmpt refuses the image.
    static std::unique_ptr<Module> load(const std::uint8_t* data, std::size_t length);
    ~Module();
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    // Interleaved stereo at 44100 Hz; fewer frames than asked only if the module ended.
    std::size_t render(std::int16_t* out, std::size_t frames);
    void jump_to_order(int order);
    int current_order() const;
    int current_row() const;
    int order_count() const;
    // Against the effects, which play at full_volume.
    static constexpr int full_volume = 256;
    int volume() const { return volume_; }
    void set_volume(int volume) { volume_ = volume; }

private:
    explicit Module(openmpt_module* module) : module_(module) {}
    openmpt_module* module_;
    int volume_ = full_volume;
};

// The master stage. The mix is summed in 32 bits, so it has room far above full scale; this
// look-ahead limiter then brings every peak that would pass the ceiling down to it. Its gain
// falls over the look-ahead before a peak arrives and rises again only after a hold and a slow
// release, so its changes neither click nor pump; below the ceiling it passes the mix untouched.
class Limiter {
public:
    static constexpr std::int32_t ceiling = 32000;  // -0.2 dBFS
    static constexpr std::size_t lookahead = Sound::output_delay_frames + 1;  // 5 ms: the attack
    static constexpr std::size_t hold = 2205;       // 50 ms before the gain rises again
    static constexpr int release_shift = 13;        // then 1/8192 of the way back per frame: 186 ms
    static_assert(hold >= lookahead, "a peak must stay held for the whole look-ahead");

    Limiter() { reset(); }
    // Interleaved stereo, both channels under one gain so the stereo image stays put.
    void process(const std::int32_t* in, std::int16_t* out, std::size_t frames);
    void reset();

private:
    using Gain = std::int64_t;  // 1 << 30 is unity
    static constexpr Gain unity = Gain{1} << 30;
    struct Need {
        std::uint64_t frame;
        Gain gain;
    };

    Gain next_gain(Gain need);
    Need& queued(std::size_t i) { return needs_[(needs_front_ + i) % hold]; }

    std::array<std::int32_t, lookahead * 2> delayed_{};
    std::array<Gain, lookahead> recent_{};  // the envelope's last `lookahead` values
    Gain recent_sum_ = 0;
    Gain envelope_ = unity;
    std::size_t slot_ = 0;  // where frame_ goes in delayed_ and recent_
    // Monotonic queue of the lowest gain the last `hold` frames need, front = lowest.
    std::array<Need, hold> needs_{};
    std::size_t needs_front_ = 0, needs_size_ = 0;
    std::uint64_t frame_ = 0;
};

class Mixer final : public SoundMixer {
public:
    static constexpr int voice_count = 32;
    // A sound cut off in mid-swing clicks, so a sound that gives way or is stopped, and music
    // that stops or jumps elsewhere, plays on under a falling gain for this long (5 ms) on a
    // fade of its own, outside the 32 voices.
    static constexpr std::size_t fade_frames = 220;
    // Fades start only between two callbacks and a callback's 1024 frames outlast every fade,
    // so at most one per voice and one for the music are in flight; the rest is room for
    // callers that mix in small pieces.
    static constexpr std::size_t fade_slots = 2 * voice_count;
    void render(std::int16_t* out, std::size_t frames) override;
    // From stop_all until the output has gone silent.
    bool fading_out() const override { return settling_; }

    // The caller holds the audio lock for everything below.
    void start_voice(std::shared_ptr<const PcmSample> sample);
    // The module that plays from now on (null for none); what was heard of the one before
    // fades out.
    void set_music(Module* module);
    Module* music() const { return music_; }
    // Play of that module continues at once from the start of the order position. If it is the
    // music that plays, what was heard of the section it leaves fades out.
    void jump_to_order(Module& module, int order);
    // Every voice and the music stop; what was heard of them fades out.
    void stop_all();
    int busy_voices() const;

private:
    struct Voice {
        std::shared_ptr<const PcmSample> sample;
        std::size_t position = 0;
        std::uint64_t started = 0;
    };
    struct Fade {
        std::shared_ptr<const PcmSample> sample;
        std::size_t position = 0;
        std::size_t left = 0;  // frames of the fade still to play; the gain is left / fade_frames
    };
    static constexpr std::size_t chunk_frames = 512;
    static_assert(fade_frames <= chunk_frames, "the music's tail is rendered in one piece");

    void render_chunk(std::int16_t* out, std::size_t frames);
    // Each returns how many of the frames it added to.
    std::size_t add_music(std::int32_t* mix, std::size_t frames);
    std::size_t add_voice(Voice& voice, std::int32_t* mix, std::size_t frames);
    std::size_t add_fade(Fade& fade, std::int32_t* mix, std::size_t frames);
    Voice& voice_for_new_sample();
    void fade_out(std::shared_ptr<const PcmSample> sample, std::size_t position);
    void fade_out_music();
    std::shared_ptr<const PcmSample> music_tail();

    std::array<Voice, voice_count> voices_{};
    std::array<Fade, fade_slots> fades_{};
    std::uint64_t next_start_ = 0;
    Module* music_ = nullptr;
    // Mixed since the music last started or moved. Music not heard since simply goes at the
    // next change: its tail would be the same opening again, mixed over itself.
    bool music_heard_ = false;
    std::array<std::int16_t, chunk_frames * 2> music_buffer_{};
    std::array<std::int32_t, chunk_frames * 2> mix_buffer_{};
    Limiter limiter_;
    // Frames in a row mixed from nothing (counted up to the limiter's look-ahead): once its
    // delay holds only silence, the output is silent too.
    std::size_t quiet_frames_ = Limiter::lookahead;
    // From stop_all until the output is silent; the limiter then starts afresh, as it would
    // have at once had the sound been cut.
    bool settling_ = false;
};

}  // namespace zv::sound_detail
