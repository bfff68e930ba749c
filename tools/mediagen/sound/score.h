#pragma once
// Writing music into patterns: chords, voicings, melodies, drum and bass figures.
#include "sound/it_format.h"

#include <string_view>
#include <vector>

namespace mediagen::score {

inline constexpr int rows_per_bar = 32;  // 8 rows a beat at speed 3, tempo 135

enum Channel { kick = 0, snare, hat, bass, pad1, pad2, pad3, lead, arp, strings, cymbal, tom, echo };

struct Chord {
    int root;                // pitch class, C = 0
    std::vector<int> tones;  // semitones above the root, root first
};

// "Am", "F", "G7", "Fmaj7", "Em7", "Bdim", "C#m", "Bb" ...
Chord chord(std::string_view name);
std::vector<Chord> chords(std::string_view names);  // separated by blanks, one per bar

// Chord tones folded into [low, low + 11], sorted; four-note chords leave out the root.
std::vector<int> voicing(const Chord& c, int low);
// The chord's root placed in [low, low + 11].
int root_in(const Chord& c, int low);

class Writer {
public:
    // `level` scales every volume written, in percent: how loud this part of the arrangement
    // plays against the others.
    explicit Writer(it::Pattern& p, int level = 100) : p_(p), level_(level) {}
    int rows() const { return p_.rows; }
    int bars() const { return p_.rows / rows_per_bar; }
    void note(int channel, int row, int note, int instrument, int volume);
    void off(int channel, int row);
    void effect(int channel, int row, char effect, int param);

    // Tokens "E5:6" (note E-5 for 6 rows), ".:4" (rest), "G#5:8", "Bb4:2"; each note sounds
    // until the next token starts. Returns the number of rows written.
    int melody(int channel, int instrument, int volume, std::string_view tokens, int start_row = 0);
    // The same line again, `delay` rows later and quieter, dropping what runs past the end.
    void echo_of(std::string_view tokens, int channel, int instrument, int volume, int delay, int start_row = 0);
    // Three voices of each bar's chord, held for `length` rows (0 = to the next chord).
    void chord_voices(const std::vector<Chord>& cs, int instrument, int volume, int low, int length = 0);
    // Short chord hits on the given rows of every bar.
    void stabs(const std::vector<Chord>& cs, int instrument, int volume, int low, std::vector<int> bar_rows, int length);
    // An arpeggio through each bar's chord, one note every `step` rows.
    void arpeggio(const std::vector<Chord>& cs, int instrument, int volume, int low, int step,
                  const std::vector<int>& shape);
    // Bass: `figure` holds, per step of `step` rows, the offset above the root in semitones
    // (-1 = rest); `gate` rows after each note it is released.
    void bass_line(const std::vector<Chord>& cs, int volume, int low, int step, const std::vector<int>& figure, int gate);
    // A held top line on the strings: each bar's chord tone nearest above `low`.
    void string_line(const std::vector<Chord>& cs, int volume, int low, int tone);

private:
    it::Pattern& p_;
    int level_;
};

enum class Groove { intro, verse, chorus, title_half_time, boss, title_hats };

// Drum grooves write a bar at a time; intensity 0..2 lifts the hats and snare.
void groove_bar(Writer& w, int bar, Groove groove, int intensity);
void fill_bar(Writer& w, int bar, int intensity);
void crash(Writer& w, int row, int volume);

}  // namespace mediagen::score
