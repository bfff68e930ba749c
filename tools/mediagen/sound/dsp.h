#pragma once
// Small synthesis kit shared by the sound effects and the module's instruments.
#include <cstdint>
#include <vector>

namespace mediagen::dsp {

using Buffer = std::vector<float>;

inline constexpr double pi = 3.14159265358979323846;

// Deterministic noise: the same seed gives the same sound on every run.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next_u32();
    float bipolar();  // uniform in [-1, 1)
    float unit();     // uniform in [0, 1)
private:
    std::uint32_t state_;
};

// Zero-delay-feedback state-variable filter; stays stable while its cutoff moves every sample.
class Svf {
public:
    struct Out { float low, band, high; };
    Out run(float in, double cutoff_hz, double q, double rate);
    float low(float in, double cutoff_hz, double q, double rate) { return run(in, cutoff_hz, q, rate).low; }
    float band(float in, double cutoff_hz, double q, double rate) { return run(in, cutoff_hz, q, rate).band; }
    float high(float in, double cutoff_hz, double q, double rate) { return run(in, cutoff_hz, q, rate).high; }
private:
    double ic1_ = 0, ic2_ = 0;
};

// Phase accumulator with band-limited edges for saw and square.
class Osc {
public:
    float sine(double hz, double rate);
    float saw(double hz, double rate);
    float square(double hz, double rate, double width = 0.5);
    float triangle(double hz, double rate);
private:
    double advance(double hz, double rate);
    double phase_ = 0;
};

// Exponential decay to 1/1000 (-60 dB) after `seconds`.
double decay(double t, double seconds);
// Linear rise over `attack` seconds, then exponential decay.
double attack_decay(double t, double attack, double decay_seconds);
// Linear interpolation between a and b by x in [0,1].
double lerp(double a, double b, double x);
// Exponential glide from a to b over `seconds`, holding b afterwards.
double glide(double t, double a, double b, double seconds);

// Feedback echo mixed into the signal (mono).
void add_echo(Buffer& buf, double rate, double delay_seconds, double feedback, double wet, double damp_hz);
// A small room/plate: parallel combs into series allpasses; `seed_offset` decorrelates channels.
void add_reverb(Buffer& buf, double rate, double size, double wet, int seed_offset = 0);
// Removes DC and rumble below `hz`.
void highpass(Buffer& buf, double rate, double hz);
// Soft fade-in and fade-out so no file starts or ends with a click.
void fade_ends(Buffer& buf, double rate, double fade_in_seconds, double fade_out_seconds);
// Scales so the loudest sample across all given buffers reaches `peak`.
void normalize(std::vector<Buffer*> bufs, double peak);
// Gentle saturation that keeps peaks below 1.
float soft_clip(float x);

}  // namespace mediagen::dsp
