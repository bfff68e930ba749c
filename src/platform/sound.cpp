/*
 * Carries out the game-facing sound calls on top of Mixer and the backend's audio device. Each
 * call is appended to a bounded call log, and sample and module handles live in maps inside Impl.
 * Every change the device callback could observe is made under AudioLock. init opens the device
 * with the mixer as its source. Samples and modules must be loaded before play or music_play can
 * find them by handle.
 */
#include "platform/sound.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "platform/runtime.h"
#include "platform/sound_mixer.h"

namespace zv {

using sound_detail::Mixer;
using sound_detail::Module;
using sound_detail::PcmSample;

struct Sound::Impl {
    Backend& backend;
    Mixer mixer;
    bool open = false;
    // Keyed by the caller's own index. Voices hold their own shared_ptr, so replacing or clearing
    // an entry never frees audio a voice is still playing.
    std::map<int, std::shared_ptr<const PcmSample>> samples;
    std::map<int, std::unique_ptr<Module>> modules;
    // Module handles count up from 1 and are not reused, so 0 can mean failure or no music.
    int next_module = 1;
    int playing = 0;

    explicit Impl(Backend& b) : backend(b) {}

    Module* module(int handle) const
    {
        auto it = modules.find(handle);
        return it == modules.end() ? nullptr : it->second.get();
    }
};

namespace {

// Holds the audio device's lock: the device callback never sees a half-made change.
class AudioLock {
public:
    explicit AudioLock(Backend& backend) : backend_(backend) { backend_.audio_lock(); }
    ~AudioLock() { backend_.audio_unlock(); }
    AudioLock(const AudioLock&) = delete;
    AudioLock& operator=(const AudioLock&) = delete;

private:
    Backend& backend_;
};

}  // namespace

Sound::Sound(Backend& backend) : impl_(std::make_unique<Impl>(backend)) {}

Sound::~Sound()
{
    // The device must stop pulling before the mixer goes away.
    release();
}

void Sound::log(std::string operation, std::vector<long long> arguments, long long result)
{
    // Once the log holds call_log_limit entries, the oldest is dropped before each append, so the
    // size stays at that limit.
    if (calls_.size() >= call_log_limit)
        calls_.pop_front();
    calls_.push_back(SoundCall{std::move(operation), std::move(arguments), result});
}

int Sound::init(int mixing_rate, int voices, int flags)
{
    // A device already open is reused. A failed open is tried again on the next init.
    if (!impl_->open)
        impl_->open = impl_->backend.audio_open(impl_->mixer);
    const int result = impl_->open ? 1 : 0;
    log("init", {mixing_rate, voices, flags}, result);
    return result;
}

int Sound::sample_load(int index, const std::uint8_t* data, std::size_t length)
{
    auto sample = sound_detail::parse_wav(data, length);
    // A nonpositive index or an unreadable WAV gives handle 0 and stores nothing. A repeated index
    // replaces the earlier sample.
    const int handle = sample && index > 0 ? index : 0;
    if (handle != 0)
        impl_->samples[handle] = std::move(sample);
    log("sample_load", {index, static_cast<long long>(length)}, handle);
    return handle;
}

void Sound::play(int sample_handle)
{
    // Logged before the lookup, so calls with unknown handles still appear in calls().
    log("play", {sample_handle});
    auto it = impl_->samples.find(sample_handle);
    if (it == impl_->samples.end())
        return;
    AudioLock lock(impl_->backend);
    impl_->mixer.start_voice(it->second);
}

void Sound::close()
{
    log("close", {});
    release();
}

void Sound::release()
{
    {
        AudioLock lock(impl_->backend);
        // stop_all also sets the mixer's music to null. This must happen before modules.clear()
        // below destroys the Module the mixer pointed at.
        impl_->mixer.stop_all();
    }
    // Both close and the destructor come here. A second call finds `open` false and skips
    // audio_close.
    if (impl_->open)
        impl_->backend.audio_close();
    impl_->open = false;
    impl_->playing = 0;
    impl_->samples.clear();
    impl_->modules.clear();
}

int Sound::music_load(const std::uint8_t* data, std::size_t length)
{
    auto module = Module::load(data, length);
    int handle = 0;
    if (module) {
        // The first module loaded gets 1, the next 2, and so on; a failed load uses no number.
        handle = impl_->next_module++;
        impl_->modules[handle] = std::move(module);
    }
    log("music_load", {static_cast<long long>(length)}, handle);
    return handle;
}

void Sound::music_play(int module_handle)
{
    log("music_play", {module_handle});
    Module* module = impl_->module(module_handle);
    if (module == nullptr)
        return;
    AudioLock lock(impl_->backend);
    // Playing the module that already plays changes nothing in the mixer. A different module makes
    // the previous one's heard audio fade out.
    impl_->mixer.set_music(module);
    impl_->playing = module_handle;
}

void Sound::music_set_volume(int module_handle, int volume)
{
    log("music_set_volume", {module_handle, volume});
    Module* module = impl_->module(module_handle);
    if (module == nullptr)
        return;
    AudioLock lock(impl_->backend);
    // Out-of-range volumes are pinned: 300 becomes 256 and -5 becomes 0.
    module->set_volume(std::clamp(volume, 0, Module::full_volume));
}

void Sound::music_set_order(int module_handle, int order)
{
    log("music_set_order", {module_handle, order});
    Module* module = impl_->module(module_handle);
    if (module == nullptr)
        return;
    AudioLock lock(impl_->backend);
    // The mixer fades out the old section only when this module is the one playing. Any other
    // module just moves its position.
    impl_->mixer.jump_to_order(*module, order);
}

SoundMixer& Sound::mixer()
{
    return impl_->mixer;
}

bool Sound::device_open() const
{
    return impl_->open;
}

int Sound::busy_voices() const
{
    // The audio thread frees voices as their samples end, so the count is read under the lock.
    AudioLock lock(impl_->backend);
    return impl_->mixer.busy_voices();
}

int Sound::music_order(int module_handle) const
{
    Module* module = impl_->module(module_handle);
    // An unknown handle gives -1 without taking the lock.
    if (module == nullptr)
        return -1;
    AudioLock lock(impl_->backend);
    return module->current_order();
}

int Sound::music_row(int module_handle) const
{
    Module* module = impl_->module(module_handle);
    if (module == nullptr)
        return -1;
    AudioLock lock(impl_->backend);
    return module->current_row();
}

int Sound::playing_music() const
{
    // close and release reset this to 0, though the module handles are dropped too.
    return impl_->playing;
}

}  // namespace zv
