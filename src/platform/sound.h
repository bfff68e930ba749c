#pragma once
// The sound layer: 32 voices of WAV samples and one tracker module, mixed at 44100 Hz stereo.
// SoundMixer is plain code; the back end's audio device pulls from it.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace zv {

class Backend;

class SoundMixer {
public:
    virtual ~SoundMixer() = default;
    // Fills `frames` stereo frames (interleaved left, right) at 44100 Hz.
    virtual void render(std::int16_t* out, std::size_t frames) = 0;
    // True while sound that was stopped is still fading out: a device being closed keeps
    // pulling until then, so the fade is heard rather than cut.
    virtual bool fading_out() const { return false; }
};

// One call the game made to the sound layer, kept so tests can see what the game asked for.
struct SoundCall {
    std::string operation;  // the method's name: "init", "sample_load", "play", ...
    std::vector<long long> arguments;  // its integer arguments; a load's length, not its bytes
    long long result = 0;  // what it returned (0 for methods without a result)

    bool operator==(const SoundCall&) const = default;
};

class Sound {
public:
    static constexpr int voice_count = 32;
    // Everything is heard this many frames (5 ms) after it is mixed: the master limiter looks
    // that far ahead to turn its gain down before a peak arrives.
    static constexpr std::size_t output_delay_frames = 219;

    explicit Sound(Backend& backend);
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    // Starts the output; nonzero when samples can be loaded and played.
    int init(int mixing_rate, int voices, int flags);
    // A WAV file image in memory; a handle, 0 when it cannot be read.
    int sample_load(int index, const std::uint8_t* data, std::size_t length);
    // Starts the sample on any free voice, on top of what already plays. With all voices
    // busy, the sound that started earliest gives its voice up and fades out in 5 ms.
    void play(int sample_handle);
    // All sound stops, fading out in 5 ms; the device is released once that is heard.
    void close();
    // The same for the end of the program: not one of the game's calls, so not in `calls()`.
    void release();
    // An Impulse Tracker module image in memory; a handle, 0 when it cannot be read.
    int music_load(const std::uint8_t* data, std::size_t length);
    void music_play(int module_handle);
    void music_set_volume(int module_handle, int volume);  // 0..256
    // Play continues at once from the start of that order position, at full level; what was
    // heard of the section it leaves fades out in 5 ms. Likewise a new module's music_play.
    void music_set_order(int module_handle, int order);

    SoundMixer& mixer();

    // --- For tests and diagnostics -------------------------------------------------------
    // The most recent calls, oldest first (a long run keeps only the last `call_log_limit`).
    static constexpr std::size_t call_log_limit = 4096;
    const std::deque<SoundCall>& calls() const { return calls_; }
    void clear_calls() { calls_.clear(); }
    bool device_open() const;
    int busy_voices() const;
    // The order position the module is playing now; -1 for no such module.
    int music_order(int module_handle) const;
    int music_row(int module_handle) const;  // the row within that order position; -1 likewise
    int playing_music() const;  // the handle of the module that plays, 0 for none

private:
    struct Impl;
    void log(std::string operation, std::vector<long long> arguments, long long result = 0);

    std::unique_ptr<Impl> impl_;
    std::deque<SoundCall> calls_;
};

}  // namespace zv
