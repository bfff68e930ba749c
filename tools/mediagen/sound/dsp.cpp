/*
 * Sound building blocks: a xorshift random source, a state variable filter, band-limited
 * oscillators, envelope curves and in-place buffer effects. Rng, Svf and Osc keep state between
 * calls, so each voice needs its own object called once per sample in order; the buffer effects
 * build their own filters and delay lines.
 */
#include "sound/dsp.h"

#include <algorithm>
#include <cmath>

namespace mediagen::dsp {

std::uint32_t Rng::next_u32()
{
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
}

// Keeps the top 24 bits and scales by 2^-24, giving a value in [0, 1).
float Rng::unit() { return static_cast<float>((next_u32() >> 8) * (1.0 / 16777216.0)); }
float Rng::bipolar() { return unit() * 2.0f - 1.0f; }

Svf::Out Svf::run(float in, double cutoff_hz, double q, double rate)
{
    // Keeps tan finite; at 44100 Hz a request of 30000 Hz becomes 19845 Hz.
    const double fc = std::clamp(cutoff_hz, 10.0, rate * 0.45);
    const double g = std::tan(pi * fc / rate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = in - ic2_;
    const double v1 = a1 * ic1_ + a2 * v3;
    const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(in - k * v1 - v2)};
}

namespace {
// Residual that turns a naive step into a band-limited one (polyBLEP).
double blep(double t, double dt)
{
    // Within dt after the wrap the correction runs from -1 to 0, within dt before it from 0 to 1;
    // with dt 0.01 and t 0.005 it is -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

double Osc::advance(double hz, double rate)
{
    // Returns the phase before stepping, so a fresh oscillator starts at phase 0.
    const double p = phase_;
    phase_ += hz / rate;
    phase_ -= std::floor(phase_);
    return p;
}

float Osc::sine(double hz, double rate) { return static_cast<float>(std::sin(2 * pi * advance(hz, rate))); }

float Osc::saw(double hz, double rate)
{
    // Capped at 0.5 so the corrections before and after a wrap never overlap.
    const double dt = std::min(hz / rate, 0.5);
    const double p = advance(hz, rate);
    return static_cast<float>(2 * p - 1 - blep(p, dt));
}

float Osc::square(double hz, double rate, double width)
{
    const double dt = std::min(hz / rate, 0.5);
    const double p = advance(hz, rate);
    double v = p < width ? 1.0 : -1.0;
    v += blep(p, dt);
    double q = p - width;
    q -= std::floor(q);
    v -= blep(q, dt);
    return static_cast<float>(v);
}

float Osc::triangle(double hz, double rate)
{
    const double p = advance(hz, rate);
    // Starts at zero going up, so a note begins without a step.
    return static_cast<float>(p < 0.25 ? 4 * p : p < 0.75 ? 2 - 4 * p : 4 * p - 4);
}

// Falls to about one thousandth after the given seconds, since exp(-6.9078) ≈ 0.001.
double decay(double t, double seconds) { return t < 0 ? 0 : std::exp(-6.9078 * t / seconds); }

double attack_decay(double t, double attack, double decay_seconds)
{
    if (t < 0)
        return 0;
    // Rises linearly to 1, where the decay starts at 1, so the curve has no step.
    if (t < attack)
        return t / attack;
    return decay(t - attack, decay_seconds);
}

double lerp(double a, double b, double x) { return a + (b - a) * std::clamp(x, 0.0, 1.0); }

double glide(double t, double a, double b, double seconds)
{
    // Geometric: from 200 to 800 it passes 400 halfway; a must be nonzero.
    const double x = std::clamp(t / seconds, 0.0, 1.0);
    return a * std::pow(b / a, x);
}

void add_echo(Buffer& buf, double rate, double delay_seconds, double feedback, double wet, double damp_hz)
{
    const std::size_t d = static_cast<std::size_t>(delay_seconds * rate);
    std::vector<float> line(d, 0.0f);
    Svf damp;
    std::size_t pos = 0;
    for (float& s : buf) {
        const float delayed = line[pos];
        // The feedback passes through a lowpass, so each repeat is darker and quieter than the
        // last.
        line[pos] = s + damp.low(delayed, damp_hz, 0.7, rate) * static_cast<float>(feedback);
        s += delayed * static_cast<float>(wet);
        pos = (pos + 1) % d;
    }
}

void add_reverb(Buffer& buf, double rate, double size, double wet, int seed_offset)
{
    static const int comb_ms10[] = {297, 371, 411, 437};  // tenths of a millisecond
    static const int allpass_ms10[] = {50, 17};
    const double scale = rate / 10000.0;
    Buffer out(buf.size(), 0.0f);
    for (int c = 0; c < 4; ++c) {
        // Tenths of a millisecond times rate/10000 give samples: 297 at 44100 Hz and size 1 is
        // 1309; seed_offset lengthens each comb by 7 units.
        const std::size_t d = static_cast<std::size_t>((comb_ms10[c] + seed_offset * 7) * scale * size);
        std::vector<float> line(std::max<std::size_t>(d, 1), 0.0f);
        float lp = 0;
        std::size_t pos = 0;
        for (std::size_t i = 0; i < buf.size(); ++i) {
            const float y = line[pos];
            lp = lp * 0.3f + y * 0.7f;
            line[pos] = buf[i] + lp * 0.84f;
            out[i] += y * 0.25f;
            pos = (pos + 1) % line.size();
        }
    }
    for (int a : allpass_ms10) {
        const std::size_t d = static_cast<std::size_t>((a + seed_offset) * scale);
        std::vector<float> line(std::max<std::size_t>(d, 1), 0.0f);
        std::size_t pos = 0;
        for (float& s : out) {
            const float y = line[pos];
            line[pos] = s + y * 0.5f;
            s = y - s * 0.5f;
            pos = (pos + 1) % line.size();
        }
    }
    for (std::size_t i = 0; i < buf.size(); ++i)
        buf[i] += out[i] * static_cast<float>(wet);
}

void highpass(Buffer& buf, double rate, double hz)
{
    Svf f;
    for (float& s : buf)
        s = f.high(s, hz, 0.707, rate);
}

void fade_ends(Buffer& buf, double rate, double fade_in_seconds, double fade_out_seconds)
{
    const std::size_t n = buf.size();
    const std::size_t in = std::min(n, static_cast<std::size_t>(fade_in_seconds * rate));
    const std::size_t out = std::min(n, static_cast<std::size_t>(fade_out_seconds * rate));
    // Raised cosine from 0 at the first sample; the fade-out mirrors it, so the last sample
    // becomes 0.
    for (std::size_t i = 0; i < in; ++i)
        buf[i] *= static_cast<float>(0.5 - 0.5 * std::cos(pi * i / in));
    for (std::size_t i = 0; i < out; ++i)
        buf[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(pi * i / out));
}

// One gain for all buffers keeps their relative levels; all-silent buffers are left unchanged.
void normalize(std::vector<Buffer*> bufs, double peak)
{
    float top = 0;
    for (const Buffer* b : bufs)
        for (float s : *b)
            top = std::max(top, std::fabs(s));
    if (top <= 0)
        return;
    const float gain = static_cast<float>(peak / top);
    for (Buffer* b : bufs)
        for (float& s : *b)
            s *= gain;
}

// Output stays within -1 to 1 and is nearly unchanged for small inputs.
float soft_clip(float x) { return std::tanh(x); }

}  // namespace mediagen::dsp
