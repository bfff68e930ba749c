#include <algorithm>

#include "platform/sound_mixer.h"

namespace zv::sound_detail {

void Mixer::render(std::int16_t* out, std::size_t frames)
{
    while (frames > 0) {
        const std::size_t n = std::min(frames, chunk_frames);
        render_chunk(out, n);
        out += n * 2;
        frames -= n;
    }
}

void Mixer::render_chunk(std::int16_t* out, std::size_t frames)
{
    std::int32_t* mix = mix_buffer_.data();
    std::fill_n(mix, frames * 2, 0);
    add_music(mix, frames);
    for (Voice& voice : voices_)
        if (voice.sample)
            add_voice(voice, mix, frames);
    limiter_.process(mix, out, frames);
}

void Mixer::add_music(std::int32_t* mix, std::size_t frames)
{
    if (music_ == nullptr)
        return;
    const std::size_t got = music_->render(music_buffer_.data(), frames);
    const std::int32_t volume = music_->volume();
    for (std::size_t i = 0; i < got * 2; ++i)
        mix[i] += music_buffer_[i] * volume / Module::full_volume;
}

void Mixer::add_voice(Voice& voice, std::int32_t* mix, std::size_t frames)
{
    const PcmSample& sample = *voice.sample;
    const std::size_t n = std::min(frames, sample.frame_count() - voice.position);
    const std::int16_t* src = sample.frames.data() + voice.position * 2;
    for (std::size_t i = 0; i < n * 2; ++i)
        mix[i] += src[i];
    voice.position += n;
    if (voice.position >= sample.frame_count())
        voice.sample.reset();
}

Mixer::Voice& Mixer::voice_for_new_sample()
{
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sample; });
    if (free != voices_.end())
        return *free;
    // All busy: the sound that has played longest gives way.
    return *std::min_element(voices_.begin(), voices_.end(),
                             [](const Voice& a, const Voice& b) { return a.started < b.started; });
}

void Mixer::start_voice(std::shared_ptr<const PcmSample> sample)
{
    if (!sample || sample->frame_count() == 0)
        return;
    Voice& voice = voice_for_new_sample();
    voice.sample = std::move(sample);
    voice.position = 0;
    voice.started = next_start_++;
}

void Mixer::stop_all()
{
    for (Voice& voice : voices_)
        voice.sample.reset();
    music_ = nullptr;
    limiter_.reset();
}

int Mixer::busy_voices() const
{
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return bool(v.sample); }));
}

}  // namespace zv::sound_detail
