#pragma once
// The sound layer: 32 voices of WAV samples and one tracker module, mixed at 44100 Hz stereo.
// SoundMixer is plain code; the back end's audio device pulls from it.
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zv {

class Backend;

class SoundMixer {
public:
    virtual ~SoundMixer() = default;
    // Fills `frames` stereo frames (interleaved left, right) at 44100 Hz.
    virtual void render(std::int16_t* out, std::size_t frames) = 0;
};

class Sound {
public:
    explicit Sound(Backend& backend);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts the output; nonzero when samples can be loaded and played.
    int init(int mixing_rate, int voices, int flags);
    // A WAV file image in memory; a handle, 0 when it cannot be read.
    int sample_load(int index, const std::uint8_t* data, std::size_t length);
    // Starts the sample on any free voice, on top of what already plays.
    void play(int sample_handle);
    // All sound stops; the device is released.
    void close();
    // An Impulse Tracker module image in memory; a handle, 0 when it cannot be read.
    int music_load(const std::uint8_t* data, std::size_t length);
    void music_play(int module_handle);
    void music_set_volume(int module_handle, int volume);  // 0..256
    // Play continues at once from the start of that order position.
    void music_set_order(int module_handle, int order);

    SoundMixer& mixer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace zv
