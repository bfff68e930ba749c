/*
 * Mixes 32 sample voices, one tracker module and a pool of short fades into a 32-bit buffer, then
 * passes it through the look-ahead limiter to 16-bit output. render splits each request into
 * chunks of at most chunk_frames. Each chunk adds music, voices and fades, then counts trailing
 * silent frames so that, after stop_all, the limiter is reset only once its delay holds nothing
 * but silence. A voice, the music or a section that is cut hands the audio it has not yet played
 * to a fade slot, which ramps it down linearly over fade_frames.
 */
#include <algorithm>

#include "platform/sound_mixer.h"

namespace zv::sound_detail {

void Mixer::render(std::int16_t* out, std::size_t frames)
{
    while (frames > 0) {
        // Chunks keep each pass within the fixed mix and music buffers: a 1024-frame callback
        // becomes two chunks of 512.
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
    // Every source fills from the chunk's start, so `sounded` is the largest count of leading
    // frames any source added to.
    std::size_t sounded = add_music(mix, frames);
    for (Voice& voice : voices_)
        if (voice.sample)
            sounded = std::max(sounded, add_voice(voice, mix, frames));
    for (Fade& fade : fades_)
        if (fade.sample)
            sounded = std::max(sounded, add_fade(fade, mix, frames));
    limiter_.process(mix, out, frames);

    const std::size_t quiet = frames - sounded;
    // frames - sounded are the chunk's trailing silent frames. A chunk that sounded anything
    // restarts the count from its tail; a fully silent one adds on. The total is capped at
    // lookahead (220). For example, 512 frames with a voice ending after 100 gives quiet = 412 and
    // a count of 220.
    quiet_frames_ = std::min(Limiter::lookahead, sounded > 0 ? quiet : quiet_frames_ + quiet);
    // Resetting sooner would zero the limiter's delay while it still held frames not yet output.
    if (settling_ && quiet_frames_ == Limiter::lookahead) {
        limiter_.reset();
        settling_ = false;
    }
}

std::size_t Mixer::add_music(std::int32_t* mix, std::size_t frames)
{
    if (music_ == nullptr)
        return 0;
    const std::size_t got = music_->render(music_buffer_.data(), frames);
    // Only frames actually rendered mark the music as heard.
    music_heard_ = music_heard_ || got > 0;
    const std::int32_t volume = music_->volume();
    for (std::size_t i = 0; i < got * 2; ++i)
        mix[i] += music_buffer_[i] * volume / Module::full_volume;
    return got;
}

std::size_t Mixer::add_voice(Voice& voice, std::int32_t* mix, std::size_t frames)
{
    const PcmSample& sample = *voice.sample;
    // The sample's remaining frames or the chunk, whichever is fewer. Once the sample runs out,
    // the voice is freed for reuse.
    const std::size_t n = std::min(frames, sample.frame_count() - voice.position);
    const std::int16_t* src = sample.frames.data() + voice.position * 2;
    for (std::size_t i = 0; i < n * 2; ++i)
        mix[i] += src[i];
    voice.position += n;
    if (voice.position >= sample.frame_count())
        voice.sample.reset();
    return n;
}

std::size_t Mixer::add_fade(Fade& fade, std::int32_t* mix, std::size_t frames)
{
    const PcmSample& sample = *fade.sample;
    const std::size_t n = std::min({frames, fade.left, sample.frame_count() - fade.position});
    const std::int16_t* src = sample.frames.data() + fade.position * 2;
    for (std::size_t i = 0; i < n; ++i) {
        const auto gain = static_cast<std::int32_t>(fade.left - i);
        // The gain falls by one step per frame. A fresh fade starts at 220/220, its last frame is
        // at 1/220, and a sample of 10000 at left = 110 adds 5000.
        mix[2 * i] += src[2 * i] * gain / static_cast<std::int32_t>(fade_frames);
        mix[2 * i + 1] += src[2 * i + 1] * gain / static_cast<std::int32_t>(fade_frames);
    }
    fade.position += n;
    fade.left -= n;
    // A fade ends when its ramp is done or its sample runs out first.
    if (fade.left == 0 || fade.position >= sample.frame_count())
        fade.sample.reset();
    return n;
}

void Mixer::fade_out(std::shared_ptr<const PcmSample> sample, std::size_t position)
{
    // With every slot fading, the fade nearest its end gives way: it is the quietest.
    auto slot = std::find_if(fades_.begin(), fades_.end(), [](const Fade& f) { return !f.sample; });
    if (slot == fades_.end())
        slot = std::min_element(fades_.begin(), fades_.end(), [](const Fade& a, const Fade& b) { return a.left < b.left; });
    *slot = Fade{std::move(sample), position, fade_frames};
}

Mixer::Voice& Mixer::voice_for_new_sample()
{
    auto free = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.sample; });
    if (free != voices_.end())
        return *free;
    // All busy: the sound that has played longest gives way. One not mixed yet was never
    // heard and simply goes.
    Voice& oldest = *std::min_element(voices_.begin(), voices_.end(),
                                      [](const Voice& a, const Voice& b) { return a.started < b.started; });
    // Only a voice that has already been mixed is faded. start_voice then overwrites the slot
    // either way.
    if (oldest.position > 0)
        fade_out(std::move(oldest.sample), oldest.position);
    return oldest;
}

void Mixer::start_voice(std::shared_ptr<const PcmSample> sample)
{
    // An empty or null sample is ignored, so it never takes a voice or displaces one.
    if (!sample || sample->frame_count() == 0)
        return;
    Voice& voice = voice_for_new_sample();
    voice.sample = std::move(sample);
    voice.position = 0;
    // next_start_ only grows, so the smallest `started` marks the earliest sound.
    voice.started = next_start_++;
}

// The next few milliseconds of the music, at its volume, for it to fade out on. Rendered here
// because the module may be gone before the fade has played.
std::shared_ptr<const PcmSample> Mixer::music_tail()
{
    auto tail = std::make_shared<PcmSample>();
    // Rendering the tail advances the module by those frames, so it resumes after them if played
    // again.
    const std::size_t got = music_->render(music_buffer_.data(), fade_frames);
    tail->frames.resize(got * 2);
    for (std::size_t i = 0; i < got * 2; ++i)
        tail->frames[i] = static_cast<std::int16_t>(music_buffer_[i] * music_->volume() / Module::full_volume);
    return tail;
}

void Mixer::fade_out_music()
{
    // Music never heard since it last started or moved leaves no tail. The flag is cleared either
    // way, so the next section counts afresh.
    if (music_ != nullptr && music_heard_)
        fade_out(music_tail(), 0);
    music_heard_ = false;
}

void Mixer::set_music(Module* module)
{
    // Setting the module that already plays does nothing, so it neither fades nor restarts.
    if (module == music_)
        return;
    fade_out_music();
    music_ = module;
}

// A jump cuts the waveform wherever it stands; the new section still starts at once, at full
// level, over the fading tail of the old one.
void Mixer::jump_to_order(Module& module, int order)
{
    // A jump in a module that is not the current music just moves its position.
    if (&module == music_)
        fade_out_music();
    module.jump_to_order(order);
}

void Mixer::stop_all()
{
    for (Voice& voice : voices_) {
        // Voices not yet mixed are dropped without a fade.
        if (voice.sample && voice.position > 0)
            fade_out(std::move(voice.sample), voice.position);
        voice.sample.reset();
    }
    set_music(nullptr);
    const bool fading = std::any_of(fades_.begin(), fades_.end(), [](const Fade& f) { return bool(f.sample); });
    // Settling goes on while any fade still plays or the delay has not yet filled with silence.
    // Otherwise the output is already silent and the limiter is reset at once.
    settling_ = fading || quiet_frames_ < Limiter::lookahead;
    if (!settling_)
        limiter_.reset();
}

int Mixer::busy_voices() const
{
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return bool(v.sample); }));
}

}  // namespace zv::sound_detail
