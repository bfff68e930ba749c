/*
 * Builds the module's samples and the instruments that play them. Drums are rendered at a fixed
 * 44100 Hz. Pitched sounds are summed from sine harmonics at a rate chosen so that a middle-C
 * cycle spans a whole number of samples, which lets each loop repeat exactly. to_sample turns
 * every buffer into 16-bit data peaking at 0.9 of full scale and sets its C-5 playback rate.
 * make_samples returns the samples in Ins order without the crash, make_crash builds the crash to
 * a caller-given length, and sample_of maps instrument numbers onto that layout with the crash
 * last.
 */
#include "sound/instruments.h"

#include "sound/dsp.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace mediagen {
namespace {

using dsp::Buffer;

constexpr double middle_c = 261.6255653;
constexpr double drum_rate = 44100;

// Pitched samples hold exactly `period` samples per cycle of middle C, so their loops close
// without a seam; the sample's playback rate then makes note C-5 sound as middle C.
struct Tonal {
    // Samples per middle-C cycle; rate() is the sampling rate this implies, e.g. 256 gives about
    // 66976.14 Hz and 128 about 33488.07 Hz.
    int period;
    double rate() const { return period * middle_c; }
};

// A loop_begin below zero means no loop, matching the check the sample header writer makes.
it::Sample to_sample(const char* name, const Buffer& buf, int c5_speed, int loop_begin = -1, int loop_end = 0)
{
    it::Sample s;
    s.name = name;
    s.c5_speed = c5_speed;
    s.loop_begin = loop_begin;
    s.loop_end = loop_end;
    float top = 0;
    for (float v : buf)
        top = std::max(top, std::fabs(v));
    // Scales the loudest sample to 0.9; an all-silent buffer gets gain 0 instead of a division by
    // zero. For example, a peak of 0.5 gives gain 1.8, and that sample becomes lround(0.9 × 32767)
    // = 29490.
    const double gain = top > 0 ? 0.9 / top : 0;
    s.data.reserve(buf.size());
    for (float v : buf)
        s.data.push_back(static_cast<std::int16_t>(std::lround(v * gain * 32767)));
    return s;
}

// Sum of harmonics of several voices. Voice v runs `cycles[v]` whole cycles across
// `loop_len` samples, so everything after the attack repeats exactly every loop_len samples.
// amp(h, t) shapes harmonic h at time t (constant once t passes the attack).
Buffer additive(std::size_t length, std::size_t loop_len, const std::vector<int>& cycles, double rate, int max_harmonic,
                const std::function<double(int, double)>& amp)
{
    Buffer out(length, 0.0f);
    for (int cyc : cycles) {
        // Frequency that gives exactly cyc cycles in loop_len samples. For the pad, rate/loop_len
        // is 66976.14/65536 ≈ 1.022 Hz, so 256 cycles is middle C, and 255 and 257 sit about 1 Hz
        // either side of it.
        const double f = static_cast<double>(cyc) * rate / static_cast<double>(loop_len);
        const double phase0 = cyc * 0.618;  // unrelated start phases keep the voices from adding up
        // Harmonics stop at max_harmonic or below 0.45 of the rate, keeping them under Nyquist.
        // Each harmonic h makes h·cyc whole cycles per loop, so sample i and sample i + loop_len
        // match.
        for (int h = 1; h <= max_harmonic && h * f < rate * 0.45; ++h) {
            const double w = 2 * dsp::pi * h * f / rate;
            const double ph = phase0 * h;
            for (std::size_t i = 0; i < length; ++i) {
                // amp is called for every sample of every harmonic; a zero result skips the sine.
                const double a = amp(h, static_cast<double>(i) / rate);
                if (a != 0)
                    out[i] += static_cast<float>(a * std::sin(w * static_cast<double>(i) + ph));
            }
        }
    }
    return out;
}

// Fourth-order rolloff over harmonic number: gain 0.5 at the cutoff harmonic and 1/17 at twice it.
double lowpass_gain(int h, double cutoff_harmonic) { return 1.0 / (1.0 + std::pow(h / cutoff_harmonic, 4)); }

// Three layers: a sub sine that falls from a punchy 160 Hz, a rounder body an octave up that
// dies sooner, and a short noise click for the beater.
it::Sample kick()
{
    const std::size_t n = static_cast<std::size_t>(0.7 * drum_rate);
    Buffer b(n);
    dsp::Osc sub, body;
    dsp::Rng rng(101);
    dsp::Svf click;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / drum_rate;
        // Pitch falls from 160 Hz (44 + 116) towards 44 Hz, with most of the drop within 0.12 s.
        const double pitch = 44 + 116 * dsp::decay(t, 0.12);
        double v = sub.sine(pitch, drum_rate) * dsp::attack_decay(t, 0.001, 0.62);
        v += body.sine(pitch * 2.02, drum_rate) * dsp::decay(t, 0.09) * 0.35;
        v += click.high(rng.bipolar(), 3000, 0.7, drum_rate) * dsp::decay(t, 0.006) * 0.5;
        // A drive of 1.4 into soft_clip adds punch; to_sample later rescales the peak to 0.9
        // regardless.
        b[i] = dsp::soft_clip(static_cast<float>(v * 1.4));
    }
    dsp::fade_ends(b, drum_rate, 0, 0.05);
    return to_sample("Kick", b, static_cast<int>(drum_rate));
}

// Two drum-head modes, the crack of the stick, the wires' rattle and the room it rings in.
it::Sample snare()
{
    const std::size_t n = static_cast<std::size_t>(0.7 * drum_rate);
    Buffer b(n);
    dsp::Osc t1, t2;
    dsp::Rng rng(102);
    dsp::Svf hp, bp, wires;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / drum_rate;
        // Two head modes, one gliding from 240 to 180 Hz in 50 ms and one fixed at 330 Hz, both
        // dying within 0.14 s.
        double v = (0.6 * t1.sine(dsp::glide(t, 240, 180, 0.05), drum_rate) + 0.4 * t2.sine(330, drum_rate)) *
                   dsp::decay(t, 0.14) * 0.8;
        // One noise value per sample feeds the stick crack's high- and band-pass and the wires'
        // narrower band.
        const float noise = rng.bipolar();
        v += (hp.high(noise, 1200, 0.7, drum_rate) * 0.7 + bp.band(noise, 4500, 1.0, drum_rate) * 0.5) *
             dsp::attack_decay(t, 0.001, 0.3);
        v += wires.band(noise, 6500, 2.0, drum_rate) * dsp::attack_decay(t, 0.004, 0.45) * 0.35;
        b[i] = static_cast<float>(v);
    }
    dsp::add_reverb(b, drum_rate, 0.9, 0.16);
    dsp::fade_ends(b, drum_rate, 0, 0.12);
    return to_sample("Snare", b, static_cast<int>(drum_rate));
}

// Six detuned square waves and noise, as metal cymbals are usually imitated.
Buffer metal(double seconds, double decay_seconds, double highpass_hz, std::uint32_t seed)
{
    static const double freqs[] = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
    const std::size_t n = static_cast<std::size_t>(seconds * drum_rate);
    Buffer b(n);
    dsp::Osc osc[6];
    dsp::Rng rng(seed);
    dsp::Svf band, high;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / drum_rate;
        double v = 0;
        for (int k = 0; k < 6; ++k)
            v += osc[k].square(freqs[k] * 1.7, drum_rate);
        v = v * 0.12 + rng.bipolar() * 0.5;
        v = band.band(static_cast<float>(v), 9000, 0.8, drum_rate);
        v = high.high(static_cast<float>(v), highpass_hz, 0.7, drum_rate);
        b[i] = static_cast<float>(v * dsp::attack_decay(t, 0.0008, decay_seconds));
    }
    // The fade-out is 30% of the length, capped at 50 ms.
    dsp::fade_ends(b, drum_rate, 0, std::min(0.05, seconds * 0.3));
    return b;
}

it::Sample closed_hat() { return to_sample("Closed hat", metal(0.2, 0.09, 7000, 103), static_cast<int>(drum_rate)); }
it::Sample open_hat() { return to_sample("Open hat", metal(1.0, 0.8, 6500, 104), static_cast<int>(drum_rate)); }

// As long as it is given: the cymbal rings out over about three quarters of it.
it::Sample crash(std::size_t frames)
{
    // For example, 88200 frames give 2 s, a 1.5 s decay and a 0.4 s fade-out (20% of the length,
    // capped at 0.5 s).
    const double seconds = static_cast<double>(frames) / drum_rate;
    Buffer b = metal(seconds, seconds * 0.75, 4500, 105);
    dsp::add_reverb(b, drum_rate, 1.2, 0.25);
    dsp::fade_ends(b, drum_rate, 0, std::min(0.5, seconds * 0.2));
    return to_sample("Crash", b, static_cast<int>(drum_rate));
}

it::Sample tom()
{
    const std::size_t n = static_cast<std::size_t>(1.0 * drum_rate);
    Buffer b(n);
    dsp::Osc body, overtone;
    dsp::Rng rng(106);
    dsp::Svf f;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / drum_rate;
        // Pitch slides from 170 down to 110 Hz over 0.25 s, with an overtone at 1.58 times it.
        const double pitch = dsp::glide(t, 170, 110, 0.25);
        double v = body.sine(pitch, drum_rate) * dsp::attack_decay(t, 0.001, 0.85);
        v += overtone.sine(pitch * 1.58, drum_rate) * dsp::decay(t, 0.2) * 0.25;
        v += f.band(rng.bipolar(), 900, 1.0, drum_rate) * dsp::decay(t, 0.05) * 0.3;
        b[i] = static_cast<float>(v);
    }
    dsp::add_reverb(b, drum_rate, 0.9, 0.1);
    dsp::fade_ends(b, drum_rate, 0, 0.1);
    // Notes below C-5 give the lower toms of a fill.
    return to_sample("Tom", b, static_cast<int>(drum_rate));
}

// A looped tone: `attack` seconds of changing timbre, then a loop of loop_periods cycles.
it::Sample looped(const char* name, Tonal tone, double attack, int loop_periods, const std::vector<int>& cycles,
                  int max_harmonic, const std::function<double(int, double)>& amp)
{
    // The loop is loop_periods whole middle-C cycles, and the lead-in is the attack rounded up to
    // whole cycles. For the bass, 0.3 s × 66976.14 / 256 ≈ 78.5 rounds up to 79, so 20224 samples
    // precede a 4096-sample loop.
    const std::size_t loop_len = static_cast<std::size_t>(tone.period * loop_periods);
    const std::size_t lead_in = static_cast<std::size_t>(std::ceil(attack * tone.rate() / tone.period)) * tone.period;
    const Buffer b = additive(lead_in + loop_len, loop_len, cycles, tone.rate(), max_harmonic, amp);
    // c5_speed is the tone's rate rounded to an integer; the loop runs from the end of the lead-in
    // to the end of the buffer.
    return to_sample(name, b, static_cast<int>(std::lround(tone.rate())), static_cast<int>(lead_in),
                     static_cast<int>(lead_in + loop_len));
}

it::Sample bass()
{
    const Tonal tone{256};
    const int periods = 16;
    // One voice of 16 cycles over 16 periods, i.e. middle C, with 1/h harmonics for a saw-like
    // tone. The cutoff harmonic falls from 17 towards 5. min(t, 0.3) freezes it after the attack,
    // so the amplitudes inside the loop (which begins at about 0.302 s) are constant and the loop
    // closes.
    it::Sample s = looped("Bass", tone, 0.3, periods, {periods}, 40, [](int h, double t) {
        const double cutoff = 5.0 + 12.0 * dsp::decay(std::min(t, 0.3), 0.18);
        return lowpass_gain(h, cutoff) / h;
    });
    return s;
}

it::Sample pad()
{
    const int k = 256;
    // With no attack the loop covers the whole sample. Three voices about 1 Hz apart beat slowly
    // under a constant cutoff at harmonic 6.
    return looped("Pad", Tonal{256}, 0.0, k, {k - 1, k, k + 1}, 30, [](int h, double) {
        return lowpass_gain(h, 6.0) / h;
    });
}

it::Sample lead()
{
    const int k = 192;
    // Two voices one cycle apart over 192 periods, about 1.36 Hz apart. Odd harmonics at 1/h and
    // even ones at 0.3/h give a mostly square tone. The cutoff harmonic settles from 17 towards 9
    // during the 0.15 s attack and is held after it.
    it::Sample s = looped("Lead", Tonal{256}, 0.15, k, {k, k + 1}, 30, [](int h, double t) {
        const double cutoff = 9.0 + 8.0 * dsp::decay(std::min(t, 0.15), 0.1);
        const double square_part = (h % 2) ? 1.0 / h : 0.3 / h;
        return lowpass_gain(h, cutoff) * square_part;
    });
    // Vibrato settings stored on the sample and written unchanged into its header.
    s.vibrato_speed = 10;
    s.vibrato_depth = 6;
    s.vibrato_rate = 40;
    return s;
}

it::Sample strings()
{
    const int k = 384;
    // Five voices spread two cycles either side over 384 periods, about 0.68 Hz per step, so the
    // outer voices sit about 1.36 Hz from middle C.
    return looped("Strings", Tonal{256}, 0.0, k, {k - 2, k - 1, k, k + 1, k + 2}, 30, [](int h, double) {
        return lowpass_gain(h, 11.0) / h;
    });
}

it::Sample brass()
{
    const int k = 192;
    // The cutoff harmonic opens from 2 to 9 over the first 80 ms and then holds. The lead-in of 27
    // periods (0.1 s rounded up) starts the loop after that point.
    return looped("Brass", Tonal{256}, 0.1, k, {k, k + 1}, 30, [](int h, double t) {
        const double cutoff = 2.0 + 7.0 * std::min(1.0, t / 0.08);
        return lowpass_gain(h, cutoff) / h;
    });
}

// One-shot: every harmonic dies away, the higher ones sooner, like a plucked string.
it::Sample pluck()
{
    const Tonal tone{256};
    const std::size_t n = static_cast<std::size_t>(1.4 * tone.rate());
    // A single voice of one cycle per 256 samples, i.e. middle C, with no loop. Harmonic h decays
    // in 1.3/(1 + 0.45h) s, about 0.9 s for the fundamental and 0.11 s for the 24th; every
    // harmonic but the fundamental is scaled by 0.8.
    Buffer b = additive(n, 256, {1}, tone.rate(), 24, [](int h, double t) {
        return dsp::decay(t, 1.3 / (1 + 0.45 * h)) / h * (h == 1 ? 1.0 : 0.8);
    });
    dsp::fade_ends(b, tone.rate(), 0.0005, 0.1);
    return to_sample("Pluck", b, static_cast<int>(std::lround(tone.rate())));
}

// Inharmonic partials with short-lived overtones: a soft electric-piano bell.
it::Sample bell()
{
    const Tonal tone{128};
    const double rate = tone.rate();
    const std::size_t n = static_cast<std::size_t>(2.6 * rate);
    const double ratios[] = {1.0, 2.0, 3.0, 4.07, 5.19, 6.8};
    const double decays[] = {2.5, 1.4, 0.6, 0.4, 0.28, 0.15};
    const double gains[] = {1.0, 0.5, 0.25, 0.2, 0.12, 0.08};
    Buffer b(n, 0.0f);
    // Six partials summed directly as sines at middle C times each ratio, each with its own decay
    // and gain.
    for (int p = 0; p < 6; ++p)
        for (std::size_t i = 0; i < n; ++i) {
            const double t = i / rate;
            b[i] += static_cast<float>(gains[p] * dsp::attack_decay(t, 0.002, decays[p]) *
                                       std::sin(2 * dsp::pi * middle_c * ratios[p] * t));
        }
    dsp::fade_ends(b, rate, 0, 0.2);
    return to_sample("Bell", b, static_cast<int>(std::lround(rate)));
}

// The crash's sample goes last, after all the others.
int sample_of(Ins instrument)
{
    // Crash (5) maps to the last sample, 13. Instruments before it keep their number and later
    // ones shift down by one, e.g. tom 6 becomes 5 and brass 13 becomes 12, matching the order of
    // make_samples.
    return instrument == ins_crash ? ins_count : instrument < ins_crash ? instrument : instrument - 1;
}

// A pan below zero means no default pan; an empty envelope leaves the volume envelope off.
it::Instrument instrument(const char* name, Ins sample, it::NewNoteAction nna, int fadeout, int volume,
                          it::Envelope env = {}, int pan = -1)
{
    it::Instrument in;
    in.name = name;
    in.sample = sample_of(sample);
    in.nna = nna;
    in.fadeout = fadeout;
    in.global_volume = volume;
    in.volume = std::move(env);
    in.pan = pan;
    return in;
}

}  // namespace

std::vector<it::Sample> make_samples()
{
    return {kick(), snare(), closed_hat(), open_hat(), tom(), bass(), pad(), lead(), pluck(), strings(), bell(), brass()};
}

it::Sample make_crash(std::size_t frames) { return crash(frames); }

std::vector<it::Instrument> make_instruments()
{
    using it::NewNoteAction;
    using E = it::Envelope;
    // Instrument numbers are positions in this list, so entries must stay in Ins order. A cut
    // instrument stops its previous note on the channel; a fade instrument lets that note fade at
    // its fadeout speed.
    return {
        instrument("Kick", ins_kick, NewNoteAction::cut, 0, 128),
        instrument("Snare", ins_snare, NewNoteAction::cut, 0, 128),
        instrument("Closed hat", ins_closed_hat, NewNoteAction::cut, 0, 100, {}, 40),
        instrument("Open hat", ins_open_hat, NewNoteAction::cut, 0, 90, {}, 40),
        instrument("Crash", ins_crash, NewNoteAction::fade, 8, 80, {}, 26),
        instrument("Tom", ins_tom, NewNoteAction::cut, 0, 110),
        instrument("Bass", ins_bass, NewNoteAction::cut, 64, 84, E{{{0, 64}, {4, 56}, {24, 46}, {28, 0}}, 2}),
        instrument("Pad", ins_pad, NewNoteAction::fade, 24, 76, E{{{0, 0}, {30, 48}, {60, 64}, {130, 0}}, 2}),
        instrument("Lead", ins_lead, NewNoteAction::cut, 64, 104, E{{{0, 0}, {2, 64}, {20, 52}, {34, 0}}, 2}),
        instrument("Pluck", ins_pluck, NewNoteAction::fade, 40, 80, {}, 20),
        instrument("Strings", ins_strings, NewNoteAction::fade, 20, 64, E{{{0, 0}, {40, 64}, {100, 0}}, 1}, 42),
        instrument("Bell", ins_bell, NewNoteAction::fade, 12, 90),
        instrument("Brass", ins_brass, NewNoteAction::cut, 48, 80, E{{{0, 0}, {3, 64}, {14, 48}, {24, 0}}, 2}),
    };
}

}  // namespace mediagen
