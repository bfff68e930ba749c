/*
 * Synthesizes twelve catalogue sound effects sample by sample, using the dsp kit's oscillators,
 * filters, seeded noise and envelopes. Each maker receives a Ctx and fills exactly ctx.frames
 * samples per channel, so the caller sets the length and any tail beyond it is cut off.
 * synthesize_effect picks a maker by its 1-based index and requires it to return as many buffers
 * as the requested channel count. It then high-passes every channel, normalizes them all with one
 * shared gain and fades their ends. Fixed Rng seeds make each effect come out identical on every
 * run.
 */
#include "sound/effects.h"

#include <cmath>
#include <functional>
#include <stdexcept>

namespace mediagen {
namespace {

using dsp::Buffer;
using dsp::Osc;
using dsp::Rng;
using dsp::Svf;

// Length and sample rate of the effect being built; t converts a sample index to seconds, e.g.
// index 22050 at 44100 Hz gives 0.5 s.
struct Ctx {
    std::size_t frames;
    double rate;
    double t(std::size_t i) const { return static_cast<double>(i) / rate; }
};

// A short bright blip whose echoes bounce between the speakers.
std::vector<Buffer> menu_move(const Ctx& c)
{
    Buffer l(c.frames), r(c.frames);
    Osc a, b;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i);
        const double f = dsp::glide(t, 660, 1320, 0.05);
        const double env = dsp::attack_decay(t, 0.004, 0.16);
        // A triangle on the gliding pitch plus a quiet sine just above its octave (2.01 times),
        // which beats slowly against it.
        const float v = static_cast<float>(env * (0.7 * a.triangle(f, c.rate) + 0.3 * b.sine(f * 2.01, c.rate)));
        l[i] = v;
        r[i] = v;
    }
    // Ping-pong: every repeat lands on the other side.
    Buffer echo_l(c.frames, 0.0f), echo_r(c.frames, 0.0f);
    // Echo delay in samples, e.g. 0.14 s at 44100 Hz gives 6174.
    const std::size_t d = static_cast<std::size_t>(0.14 * c.rate);
    for (std::size_t i = 0; i < c.frames; ++i) {
        // Left takes the dry blip plus half of the delayed right echo, and right takes only half
        // of the delayed left. The blip therefore lands left, then right at 0.5 after d samples,
        // then left at 0.25 after 2d, and so on.
        echo_l[i] = l[i] + (i >= d ? echo_r[i - d] * 0.5f : 0.0f);
        echo_r[i] = i >= d ? echo_l[i - d] * 0.5f : 0.0f;
    }
    for (std::size_t i = 0; i < c.frames; ++i) {
        l[i] = echo_l[i];
        // The right channel keeps the dry blip at 0.8 under its echoes, while the left is replaced
        // by its echo line, which already contains the dry signal.
        r[i] = r[i] * 0.8f + echo_r[i];
    }
    // Different seed offsets decorrelate the two reverbs so the tails differ between the speakers.
    dsp::add_reverb(l, c.rate, 0.8, 0.18, 0);
    dsp::add_reverb(r, c.rate, 0.8, 0.18, 3);
    return {l, r};
}

// A rising major arpeggio of bell tones over a soft whoosh, in a wide room.
std::vector<Buffer> menu_select(const Ctx& c)
{
    const double notes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
    Buffer l(c.frames, 0.0f), r(c.frames, 0.0f);
    Rng rng(42);
    Svf sweep_l, sweep_r;
    // Each note starts 55 ms after the previous one and sits further right: pan runs 0.2, 0.35 and
    // so on up to 0.8, and the left channel gets 1 - pan.
    for (int n = 0; n < 5; ++n) {
        // A fresh modulator per note; it advances only once its note has started, so every note's
        // modulation begins at phase zero.
        Osc mod;
        const double start = n * 0.055;
        const float pan = static_cast<float>(0.2 + 0.15 * n);
        for (std::size_t i = 0; i < c.frames; ++i) {
            const double t = c.t(i) - start;
            if (t < 0)
                continue;
            const double env = dsp::attack_decay(t, 0.003, 0.9);
            // Frequency modulation: the index starts at 2 and falls to -60 dB within 0.25 s, so
            // each note starts bright and settles to a plain sine. The modulator at 3.5 times the
            // note gives inharmonic sidebands.
            const double index = 2.0 * dsp::decay(t, 0.25);
            const double m = mod.sine(notes[n] * 3.5, c.rate) * index;
            // The carrier's phase is computed directly from t rather than accumulated, so only the
            // modulator carries state.
            const float v = static_cast<float>(env * std::sin(2 * dsp::pi * notes[n] * t + m) * 0.35);
            l[i] += v * (1 - pan);
            r[i] += v * pan;
        }
    }
    // Whoosh: band-passed noise whose centre glides from 800 to 7000 Hz over 0.3 s, with the right
    // filter 10% higher. Two bipolar draws per sample give each channel its own noise.
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i);
        const double env = dsp::attack_decay(t, 0.12, 0.35) * 0.25;
        const double fc = dsp::glide(t, 800, 7000, 0.3);
        l[i] += static_cast<float>(env * sweep_l.band(rng.bipolar(), fc, 2.0, c.rate));
        r[i] += static_cast<float>(env * sweep_r.band(rng.bipolar(), fc * 1.1, 2.0, c.rate));
    }
    dsp::add_reverb(l, c.rate, 1.3, 0.35, 0);
    dsp::add_reverb(r, c.rate, 1.3, 0.35, 5);
    return {l, r};
}

// Missile: an ignition thump, then a rising rocket roar that fades into the distance.
std::vector<Buffer> missile(const Ctx& c)
{
    Buffer out(c.frames);
    Rng rng(3);
    Svf roar, hiss;
    Osc thump, whine;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i);
        // One noise value per sample feeds both the low-passed roar and the high-passed hiss.
        const double noise = rng.bipolar();
        const double roar_env = dsp::attack_decay(t, 0.05, 1.2);
        // The first factor interpolates from 400 to 2600 Hz over the first 0.25 s, and the second
        // pulls from 1 down to 0.35 over the following second. At t = 0.25 s the cutoff is 2600 ×
        // 1 = 2600 Hz.
        const double fc = dsp::lerp(400, 2600, t / 0.25) * dsp::lerp(1.0, 0.35, (t - 0.25) / 1.0);
        double v = roar.low(static_cast<float>(noise), fc, 1.4, c.rate) * roar_env * 1.2;
        v += hiss.high(static_cast<float>(noise), 4000, 0.7, c.rate) * dsp::attack_decay(t, 0.02, 0.5) * 0.25;
        // Ignition thump: a sine falling from 180 to 50 Hz that dies within 0.18 s.
        v += thump.sine(dsp::glide(t, 180, 50, 0.12), c.rate) * dsp::decay(t, 0.18) * 0.9;
        v += whine.saw(dsp::glide(t, 300, 900, 0.6), c.rate) * dsp::attack_decay(t, 0.1, 0.9) * 0.12;
        out[i] = static_cast<float>(v);
    }
    dsp::add_echo(out, c.rate, 0.11, 0.3, 0.25, 2500);
    return {out};
}

// Explosion: a deep boom, a burst of filtered noise with crackles, and a long rolling rumble.
std::vector<Buffer> explosion(const Ctx& c)
{
    Buffer out(c.frames);
    Rng rng(4);
    Svf body, rumble, crack_f;
    Osc boom;
    double crackle = 0;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i);
        const float noise = rng.bipolar();
        // The body cutoff falls with the decay curve: 4700 Hz at t = 0 and about 204.5 Hz at 0.9 s
        // (200 + 4500 / 1000).
        const double fc = 200 + 4500 * dsp::decay(t, 0.9);
        double v = body.low(noise, fc, 0.9, c.rate) * dsp::attack_decay(t, 0.004, 1.8) * 1.3;
        v += rumble.low(noise, 120, 1.2, c.rate) * dsp::attack_decay(t, 0.05, 3.4) * 2.2;
        v += boom.sine(dsp::glide(t, 110, 32, 0.5), c.rate) * dsp::attack_decay(t, 0.002, 0.9) * 0.9;
        // Crackle trigger: at t = 0 each sample fires with probability 0.004, about 176 times per
        // second at 44100 Hz, thinning to almost none by 1.5 s. unit() is drawn every sample but
        // bipolar() only on a hit, so changing the probability shifts all later noise values.
        if (rng.unit() < 0.004 * dsp::decay(t, 1.5))
            crackle = rng.bipolar();
        // Between triggers the crackle shrinks by 0.5% per sample, halving about every 138
        // samples, so each crackle is a short decaying step that the band-pass shapes.
        crackle *= 0.995;
        v += crack_f.band(static_cast<float>(crackle), 2500, 1.0, c.rate) * 0.7;
        out[i] = static_cast<float>(v);
    }
    // Reverb comes first and the 1.2 drive into soft_clip second, so the reverb tail is saturated
    // together with the dry boom.
    dsp::add_reverb(out, c.rate, 1.5, 0.3);
    for (float& s : out)
        s = dsp::soft_clip(s * 1.2f);
    return {out};
}

// A single laser "pew" of falling pitch with a tight pulse wave.
void zap(Buffer& out, const Ctx& c, double start, double from, double to, double len, double gain)
{
    // Fresh oscillators per call, so each zap starts at phase zero wherever it sits; several calls
    // add into the same buffer.
    Osc a, b;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i) - start;
        if (t < 0)
            continue;
        // Past twice len the envelope is far below -60 dB, so the loop stops instead of adding
        // near-silence to the rest of the buffer.
        if (t > len * 2)
            break;
        const double f = dsp::glide(t, from, to, len);
        const double env = dsp::attack_decay(t, 0.002, len);
        // A 30% pulse plus a saw detuned by 0.5% gives a buzzy, slightly chorused tone.
        out[i] += static_cast<float>(gain * env * (0.6 * a.square(f, c.rate, 0.3) + 0.4 * b.saw(f * 1.005, c.rate)));
    }
}

std::vector<Buffer> enemy_shot(const Ctx& c)
{
    Buffer out(c.frames, 0.0f);
    zap(out, c, 0.0, 1500, 260, 0.2, 1.0);
    // One filter runs over the whole buffer in order, so its state carries from sample to sample.
    Svf f;
    for (float& s : out)
        s = f.low(s, 5000, 0.7, c.rate);
    return {out};
}

// Three quick warbling zaps, one per shot of the pattern, with a short echo.
std::vector<Buffer> enemy_shot2(const Ctx& c)
{
    Buffer out(c.frames, 0.0f);
    // Zaps 80 ms apart, each pitched higher than the last and a little quieter.
    zap(out, c, 0.00, 900, 200, 0.18, 1.0);
    zap(out, c, 0.08, 1100, 240, 0.18, 0.9);
    zap(out, c, 0.16, 1300, 280, 0.18, 0.8);
    Osc lfo;
    // A 30 Hz tremolo between 0.6 and 1.0 gives the warble.
    for (std::size_t i = 0; i < c.frames; ++i)
        out[i] *= static_cast<float>(0.8 + 0.2 * lfo.sine(30, c.rate));
    Svf f;
    for (float& s : out)
        s = f.low(s, 4500, 0.8, c.rate);
    dsp::add_echo(out, c.rate, 0.13, 0.35, 0.4, 3000);
    return {out};
}

// The player's blaster: a bright falling zap with a sub click and a fading echo.
std::vector<Buffer> single_shot(const Ctx& c)
{
    Buffer out(c.frames, 0.0f);
    zap(out, c, 0.0, 2400, 380, 0.12, 1.0);
    Osc sub;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i);
        // Sub click: a sine falling from 300 to 80 Hz that dies within 70 ms, under the zap.
        out[i] += static_cast<float>(sub.sine(dsp::glide(t, 300, 80, 0.05), c.rate) * dsp::decay(t, 0.07) * 0.6);
    }
    dsp::add_echo(out, c.rate, 0.09, 0.4, 0.35, 3500);
    return {out};
}

// Spread volley: several detuned zaps fanned out in time, a noise burst, and a room.
std::vector<Buffer> spread(const Ctx& c)
{
    Buffer out(c.frames, 0.0f);
    // Three zaps 18 ms apart with different pitch ranges and gains smear into one volley.
    zap(out, c, 0.000, 2000, 300, 0.16, 0.8);
    zap(out, c, 0.018, 2300, 340, 0.16, 0.7);
    zap(out, c, 0.036, 1750, 260, 0.16, 0.7);
    Rng rng(8);
    Svf burst;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i);
        // A noise burst band-passed around a centre that falls from 5000 to 900 Hz over 0.15 s.
        out[i] += static_cast<float>(burst.band(rng.bipolar(), dsp::glide(t, 5000, 900, 0.15), 1.2, c.rate) *
                                     dsp::attack_decay(t, 0.002, 0.18) * 0.8);
    }
    dsp::add_echo(out, c.rate, 0.12, 0.45, 0.35, 3000);
    dsp::add_reverb(out, c.rate, 1.0, 0.2);
    return {out};
}

// A metallic clank: inharmonic partials of struck plate plus a click of noise.
std::vector<Buffer> enemy_hit(const Ctx& c)
{
    Buffer out(c.frames);
    const double partials[] = {420, 1113, 1795, 2617, 3466};
    Rng rng(9);
    Svf click;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i);
        double v = 0;
        // Partial p gets a start phase of p radians, a decay time of 0.35/(1 + 0.5p) and a gain of
        // 1/(1 + 0.4p). For p = 0 that is 0.35 s at full level; for p = 4 it is about 0.117 s at
        // roughly 0.38, so the clank darkens as it fades.
        for (int p = 0; p < 5; ++p)
            v += std::sin(2 * dsp::pi * partials[p] * t + p) * dsp::decay(t, 0.35 / (1 + p * 0.5)) / (1 + p * 0.4);
        v *= 0.4;
        v += click.high(rng.bipolar(), 2000, 0.7, c.rate) * dsp::decay(t, 0.03) * 0.8;
        out[i] = static_cast<float>(v);
    }
    dsp::add_reverb(out, c.rate, 0.6, 0.15);
    return {out};
}

// Pick-up: a quick rising arpeggio of sparkling tones.
std::vector<Buffer> pickup(const Ctx& c)
{
    const double notes[] = {783.99, 1046.5, 1318.5, 1568.0, 2093.0};
    Buffer out(c.frames, 0.0f);
    for (int n = 0; n < 5; ++n) {
        Osc a, b;
        const double start = n * 0.045;
        for (std::size_t i = 0; i < c.frames; ++i) {
            const double t = c.t(i) - start;
            if (t < 0)
                continue;
            // The last note decays over 0.55 s instead of 0.2 s, so the arpeggio ends on a ringing
            // top note.
            const double env = dsp::attack_decay(t, 0.003, n == 4 ? 0.55 : 0.2);
            out[i] += static_cast<float>(env * (0.6 * a.triangle(notes[n], c.rate) + 0.3 * b.sine(notes[n] * 2, c.rate)) * 0.5);
        }
    }
    Osc shimmer;
    for (std::size_t i = 0; i < c.frames; ++i)
        out[i] *= static_cast<float>(0.85 + 0.15 * shimmer.sine(18, c.rate));
    dsp::add_echo(out, c.rate, 0.075, 0.35, 0.3, 6000);
    dsp::add_reverb(out, c.rate, 0.9, 0.15);
    return {out};
}

// Boss warning: a rising-and-falling alarm siren over an ominous low drone.
std::vector<Buffer> boss_warning(const Ctx& c)
{
    Buffer out(c.frames);
    Osc siren_a, siren_b, drone_a, drone_b;
    Svf tone, drone_f;
    const double cycle = 1.1;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i);
        // Position within the 1.1 s siren cycle, in [0, 1).
        const double phase = std::fmod(t, cycle) / cycle;
        // Raised cosine: 0 at the cycle's start and end and 1 halfway, so the pitch rises and
        // falls smoothly.
        const double sweep = 0.5 - 0.5 * std::cos(2 * dsp::pi * phase);
        // Pitch rises by up to 0.9 octave: 440 Hz at sweep 0 and about 821 Hz at sweep 1.
        const double f = 440 * std::pow(2.0, sweep * 0.9);
        double v = 0.55 * siren_a.square(f, c.rate, 0.5) + 0.45 * siren_b.saw(f * 1.003, c.rate);
        // Cutoff (1800 to 3200 Hz) and level (0.55 to 1) follow the sweep, so the siren brightens
        // and swells as it rises.
        v = tone.low(static_cast<float>(v), 1800 + 1400 * sweep, 1.3, c.rate) * (0.55 + 0.45 * sweep);
        const double d = 0.5 * drone_a.saw(55, c.rate) + 0.5 * drone_b.saw(58.3, c.rate);
        v += drone_f.low(static_cast<float>(d), 300, 1.0, c.rate) * 0.5;
        // Linear fade-in over 0.3 s and fade-out over the final 0.8 s of the effect's total
        // length. For an effect shorter than 0.8 s, the second factor never reaches 1.
        const double env = std::min(1.0, t / 0.3) * std::min(1.0, (c.frames / c.rate - t) / 0.8);
        out[i] = static_cast<float>(v * env);
    }
    dsp::add_reverb(out, c.rate, 1.2, 0.2);
    return {out};
}

// Bomb: a falling whistle, then a heavy, deep blast.
std::vector<Buffer> bomb(const Ctx& c)
{
    Buffer out(c.frames);
    Rng rng(12);
    Osc whistle, boom;
    Svf body;
    const double hit = 0.55;
    for (std::size_t i = 0; i < c.frames; ++i) {
        const double t = c.t(i);
        double v = 0;
        // The whistle sounds until 20 ms after impact: it falls from 1800 to 500 Hz, fades in over
        // 50 ms and fades out over the last 30 ms before 0.57 s. Its oscillator stops advancing
        // after that.
        if (t < hit + 0.02)
            v += whistle.sine(dsp::glide(t, 1800, 500, hit), c.rate) * std::min(1.0, t / 0.05) *
                 std::min(1.0, (hit + 0.02 - t) / 0.03) * 0.35;
        // Time since impact; the boom and the noise body start only at 0.55 s.
        const double tb = t - hit;
        if (tb >= 0) {
            v += boom.sine(dsp::glide(tb, 90, 28, 0.6), c.rate) * dsp::attack_decay(tb, 0.002, 0.9) * 1.1;
            // The noise body's cutoff starts at 3150 Hz at impact and falls towards 150 Hz within
            // 0.5 s.
            v += body.low(rng.bipolar(), 150 + 3000 * dsp::decay(tb, 0.5), 0.9, c.rate) * dsp::attack_decay(tb, 0.003, 1.3) * 1.4;
        }
        out[i] = static_cast<float>(v);
    }
    dsp::add_reverb(out, c.rate, 1.4, 0.25);
    for (float& s : out)
        s = dsp::soft_clip(s * 1.1f);
    return {out};
}

}  // namespace

std::vector<dsp::Buffer> synthesize_effect(int index, std::size_t frames, int channels, double rate)
{
    using Maker = std::function<std::vector<Buffer>(const Ctx&)>;
    // Array position index - 1 holds effect index: menu_move is 1 and bomb is 12.
    static const Maker makers[] = {menu_move, menu_select, missile, explosion, enemy_shot, enemy_shot2,
                                   single_shot, spread, enemy_hit, pickup, boss_warning, bomb};
    if (index < 1 || index > 12)
        throw std::out_of_range("effect index");
    const Ctx c{frames, rate};
    std::vector<Buffer> out = makers[index - 1](c);
    // Only menu_move and menu_select return two buffers and the rest return one, so a mismatched
    // request throws rather than being padded or dropped.
    if (out.size() != static_cast<std::size_t>(channels))
        throw std::logic_error("effect channel count");
    std::vector<Buffer*> all;
    for (Buffer& b : out) {
        // High-passing before normalizing keeps DC and rumble from counting towards the peak.
        dsp::highpass(b, rate, 25);
        all.push_back(&b);
    }
    // One gain for all channels keeps the stereo balance.
    dsp::normalize(all, 0.89);
    for (Buffer& b : out)
        dsp::fade_ends(b, rate, 0.001, std::min(0.08, frames / rate * 0.1));
    return out;
}

}  // namespace mediagen
