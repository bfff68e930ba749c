#include <algorithm>
#include <cstdlib>

#include "platform/sound_mixer.h"

namespace zv::sound_detail {

void Limiter::reset()
{
    delayed_.fill(0);
    recent_.fill(unity);
    recent_sum_ = unity * static_cast<Gain>(lookahead);
    envelope_ = unity;
    slot_ = 0;
    needs_front_ = 0;
    needs_size_ = 0;
    frame_ = 0;
}

// Why the output can never pass the ceiling: the frame that leaves now entered the delay
// `lookahead - 1` frames ago, so it lies within the held window of each of the last `lookahead`
// envelope values (hold >= lookahead); each of them is therefore at most the gain that frame
// needs, and so is their average. Whole numbers throughout: nothing drifts, however long the
// game runs.
Limiter::Gain Limiter::next_gain(Gain need)
{
    while (needs_size_ > 0 && queued(0).frame + hold <= frame_) {
        needs_front_ = (needs_front_ + 1) % hold;
        --needs_size_;
    }
    while (needs_size_ > 0 && queued(needs_size_ - 1).gain >= need)
        --needs_size_;
    queued(needs_size_++) = {frame_, need};
    const Gain held = queued(0).gain;

    // The last ten-thousandth of a decibel is taken in one step, so the gain comes all the
    // way back and a mix under the ceiling is again passed through bit for bit.
    if (held < envelope_ || held - envelope_ <= (unity >> 16))
        envelope_ = held;
    else
        envelope_ += (held - envelope_) >> release_shift;

    // The average over the look-ahead turns every step of the envelope into a smooth ramp.
    recent_sum_ += envelope_ - recent_[slot_];
    recent_[slot_] = envelope_;
    return recent_sum_ / static_cast<Gain>(lookahead);
}

void Limiter::process(const std::int32_t* in, std::int16_t* out, std::size_t frames)
{
    for (std::size_t i = 0; i < frames; ++i) {
        const std::int32_t left = in[2 * i], right = in[2 * i + 1];
        const std::int64_t peak = std::max(std::abs(left), std::abs(right));
        const Gain need = peak <= ceiling ? unity : Gain{ceiling} * unity / peak;
        const Gain gain = next_gain(need);
        delayed_[2 * slot_] = left;
        delayed_[2 * slot_ + 1] = right;
        slot_ = slot_ + 1 == lookahead ? 0 : slot_ + 1;
        ++frame_;
        // The slot after the newest holds the frame that entered `lookahead - 1` frames ago.
        for (int c = 0; c < 2; ++c) {
            const std::int64_t v = delayed_[2 * slot_ + static_cast<std::size_t>(c)] * gain / unity;
            out[2 * i + static_cast<std::size_t>(c)] = static_cast<std::int16_t>(std::clamp<std::int64_t>(v, -32768, 32767));
        }
    }
}

}  // namespace zv::sound_detail
