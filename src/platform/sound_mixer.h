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

class Mixer final : public SoundMixer {
public:
    static constexpr int voice_count = 32;
    void render(std::int16_t* out, std::size_t frames) override;

    // The caller holds the audio lock for everything below.
    void start_voice(std::shared_ptr<const PcmSample> sample);
    void set_music(Module* module) { music_ = module; }
    Module* music() const { return music_; }
    void stop_all();
    int busy_voices() const;

private:
    struct Voice {
        std::shared_ptr<const PcmSample> sample;
        std::size_t position = 0;
        std::uint64_t started = 0;
    };
    static constexpr std::size_t chunk_frames = 512;

    void render_chunk(std::int16_t* out, std::size_t frames);
    void add_music(std::int32_t* mix, std::size_t frames);
    void add_voice(Voice& voice, std::int32_t* mix, std::size_t frames);
    Voice& voice_for_new_sample();

    std::array<Voice, voice_count> voices_{};
    std::uint64_t next_start_ = 0;
    Module* music_ = nullptr;
    std::array<std::int16_t, chunk_frames * 2> music_buffer_{};
    std::array<std::int32_t, chunk_frames * 2> mix_buffer_{};
};

}  // namespace zv::sound_detail
