#pragma once
// The sound device: 44100 Hz stereo, 16-bit, filled by the mixer from SDL's audio thread.
#include <SDL.h>

#include "platform/sound.h"

namespace zv::sdl {

class AudioDevice {
public:
    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False when no device can be opened; nothing is reported.
    bool open(SoundMixer& mixer);
    void close();
    void lock();
    void unlock();

private:
    static void fill(void* self, Uint8* stream, int length);
    void play_out_fades();

    SDL_AudioDeviceID device_ = 0;
    SoundMixer* mixer_ = nullptr;
    bool subsystem_started_ = false;
};

}  // namespace zv::sdl
