#include "platform/sdl/audio.h"

#include <cstdint>

namespace zv::sdl {

namespace {

constexpr int mixing_rate = 44100;
constexpr int channels = 2;
constexpr Uint16 buffer_frames = 1024;

}  // namespace

AudioDevice::~AudioDevice() { close(); }

bool AudioDevice::open(SoundMixer& mixer)
{
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    subsystem_started_ = true;
    mixer_ = &mixer;
    SDL_AudioSpec wanted{};
    wanted.freq = mixing_rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = channels;
    wanted.samples = buffer_frames;
    wanted.callback = &AudioDevice::fill;
    wanted.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        close();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioDevice::close()
{
    if (device_ && mixer_)
        play_out_fades();
    if (device_)
        SDL_CloseAudioDevice(device_);
    device_ = 0;
    mixer_ = nullptr;
    if (subsystem_started_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_started_ = false;
}

// Sound that was just stopped fades over a few milliseconds; closing at once would cut it
// after all. The next callback or two carry the fade, so the wait is short and bounded.
void AudioDevice::play_out_fades()
{
    constexpr Uint32 step_ms = 2;
    const Uint32 longest_ms = 4 * buffer_frames * 1000 / mixing_rate;
    for (Uint32 waited = 0; waited < longest_ms; waited += step_ms) {
        SDL_LockAudioDevice(device_);
        const bool fading = mixer_->fading_out();
        SDL_UnlockAudioDevice(device_);
        if (!fading)
            return;
        SDL_Delay(step_ms);
    }
}

void AudioDevice::lock()
{
    if (device_)
        SDL_LockAudioDevice(device_);
}

void AudioDevice::unlock()
{
    if (device_)
        SDL_UnlockAudioDevice(device_);
}

void AudioDevice::fill(void* self, Uint8* stream, int length)
{
    auto* device = static_cast<AudioDevice*>(self);
    const auto frames = static_cast<std::size_t>(length) / (channels * sizeof(std::int16_t));
    device->mixer_->render(reinterpret_cast<std::int16_t*>(stream), frames);
}

}  // namespace zv::sdl
