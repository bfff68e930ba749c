/*
 * Turns compact text into Impulse Tracker pattern cells. Note and chord names are parsed into
 * pitches, melody strings into timed notes, and chord lists into pad voices, stabs, arpeggios,
 * bass and string lines; drum grooves and fills are written alongside. Everything goes through a
 * Writer bound to one Pattern, whose note and off calls scale volumes by the writer's level and
 * ignore rows outside the pattern. The bar-based helpers take one chord per bar and start bar b at
 * row b × rows_per_bar, so bars past the pattern's end write nothing.
 */
#include "sound/score.h"

#include "sound/instruments.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace mediagen::score {
namespace {

// The table gives semitones above C for A through G. A following # or b moves the result by one
// and it wraps into 0..11, so "Cb" gives 11 and "B#" gives 0. pos is left after the accidental,
// for the caller to read on.
int pitch_class(std::string_view s, std::size_t& pos)
{
    static const int letters[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (pos >= s.size() || s[pos] < 'A' || s[pos] > 'G')
        throw std::invalid_argument("bad note name: " + std::string(s));
    int pc = letters[s[pos++] - 'A'];
    if (pos < s.size() && s[pos] == '#')
        ++pc, ++pos;
    else if (pos < s.size() && s[pos] == 'b')
        --pc, ++pos;
    return (pc + 12) % 12;
}

// Splits on spaces only. Runs of spaces yield no empty tokens, and the views point into s, which
// must outlive them.
std::vector<std::string_view> split(std::string_view s)
{
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ')
            ++j;
        if (j > i)
            out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

struct Token {
    int note;  // it::no_note for a rest
    int rows;
};

// The length after the colon goes through std::stoi, which throws on a non-number. A note is
// octave × 12 plus pitch class, read from one octave digit, so "E5" is 64 and "A5" 69.
Token parse_token(std::string_view t)
{
    const std::size_t colon = t.find(':');
    if (colon == std::string_view::npos)
        throw std::invalid_argument("melody token without length: " + std::string(t));
    const int rows = std::stoi(std::string(t.substr(colon + 1)));
    if (t[0] == '.')
        return {it::no_note, rows};
    std::size_t pos = 0;
    const int pc = pitch_class(t, pos);
    const int octave = t[pos] - '0';
    return {octave * 12 + pc, rows};
}

}  // namespace

// The text after the root must match one suffix exactly. tones keep the root first, which voicing
// relies on when it drops the root of four-note chords.
Chord chord(std::string_view name)
{
    std::size_t pos = 0;
    const int root = pitch_class(name, pos);
    const std::string_view kind = name.substr(pos);
    if (kind.empty())
        return {root, {0, 4, 7}};
    if (kind == "m")
        return {root, {0, 3, 7}};
    if (kind == "7")
        return {root, {0, 4, 7, 10}};
    if (kind == "m7")
        return {root, {0, 3, 7, 10}};
    if (kind == "maj7")
        return {root, {0, 4, 7, 11}};
    if (kind == "dim")
        return {root, {0, 3, 6}};
    if (kind == "sus4")
        return {root, {0, 5, 7}};
    throw std::invalid_argument("unknown chord: " + std::string(name));
}

std::vector<Chord> chords(std::string_view names)
{
    std::vector<Chord> out;
    for (std::string_view n : split(names))
        out.push_back(chord(n));
    return out;
}

std::vector<int> voicing(const Chord& c, int low)
{
    std::vector<int> notes;
    // Every chord from chord() has three or four tones, so this leaves exactly three notes, which
    // the Writer methods index as 0..2.
    const std::size_t first = c.tones.size() > 3 ? 1 : 0;
    for (std::size_t i = first; i < c.tones.size(); ++i) {
        const int pc = (c.root + c.tones[i]) % 12;
        // The double modulo keeps the result in range when pc lies below low: Am at low 53 has
        // pitch classes 9, 0 and 4, which give notes 57, 60 and 64.
        notes.push_back(low + ((pc - low) % 12 + 12) % 12);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

// For example, root A (9) at low 33 gives (-24 % 12 + 12) % 12 = 0, so the note is 33.
int root_in(const Chord& c, int low) { return low + ((c.root - low) % 12 + 12) % 12; }

void Writer::note(int channel, int row, int note, int instrument, int volume)
{
    // Rows outside the pattern are ignored; this is how echoes and releases that run past the end
    // get dropped.
    if (row < 0 || row >= p_.rows)
        return;
    it::Cell& cell = p_.at(row, channel);
    cell.note = note;
    cell.instrument = instrument;
    // Volume is scaled by level_ percent, rounded to the nearest step: 46 at level 88 gives (4048
    // + 50) / 100 = 40. The result is clamped to 0..64.
    cell.volume = std::clamp((volume * level_ + 50) / 100, 0, 64);
}

void Writer::off(int channel, int row)
{
    if (row < 0 || row >= p_.rows)
        return;
    it::Cell& cell = p_.at(row, channel);
    // A release only goes into an empty cell, so it never erases a note that starts on the same
    // row, while a later note call on that row still overwrites it.
    if (cell.note == it::no_note) {
        cell.note = it::note_off;
        cell.instrument = 0;
        cell.volume = -1;
    }
}

void Writer::effect(int channel, int row, char effect, int param)
{
    // Replaces any earlier effect in the cell and leaves its note and volume as they are.
    it::Cell& cell = p_.at(row, channel);
    cell.effect = effect;
    cell.param = param;
}

// Every token advances the row, rests included. A rest writes a note-off only after a sounding
// note, so a run of rests adds one release: "E5:6 .:4" writes 64 at row 0 and an off at row 6, and
// returns 10.
int Writer::melody(int channel, int instrument, int volume, std::string_view tokens, int start_row)
{
    int row = start_row;
    bool sounding = false;
    for (std::string_view t : split(tokens)) {
        const Token tok = parse_token(t);
        if (tok.note == it::no_note) {
            if (sounding)
                off(channel, row);
            sounding = false;
        } else {
            note(channel, row, tok.note, instrument, volume);
            sounding = true;
        }
        row += tok.rows;
    }
    return row - start_row;
}

void Writer::echo_of(std::string_view tokens, int channel, int instrument, int volume, int delay, int start_row)
{
    // Notes and releases pushed past the pattern's end are dropped by note and off.
    melody(channel, instrument, volume, tokens, start_row + delay);
}

void Writer::chord_voices(const std::vector<Chord>& cs, int instrument, int volume, int low, int length)
{
    // Voices go on pad1 and the two channels after it. With length 0 no release is written, and
    // each voice rings until the next bar's note replaces it.
    for (std::size_t b = 0; b < cs.size(); ++b) {
        const int row = static_cast<int>(b) * rows_per_bar;
        const std::vector<int> v = voicing(cs[b], low);
        for (int i = 0; i < 3; ++i) {
            note(pad1 + i, row, v[static_cast<std::size_t>(i)], instrument, volume);
            if (length > 0)
                off(pad1 + i, row + length);
        }
    }
}

void Writer::stabs(const std::vector<Chord>& cs, int instrument, int volume, int low, std::vector<int> bar_rows,
                   int length)
{
    for (std::size_t b = 0; b < cs.size(); ++b) {
        const std::vector<int> v = voicing(cs[b], low);
        for (int r : bar_rows) {
            // The release at row + length is written right after each hit. A later hit that lands
            // on that row overwrites the release.
            const int row = static_cast<int>(b) * rows_per_bar + r;
            for (int i = 0; i < 3; ++i) {
                note(pad1 + i, row, v[static_cast<std::size_t>(i)], instrument, volume);
                off(pad1 + i, row + length);
            }
        }
    }
}

void Writer::arpeggio(const std::vector<Chord>& cs, int instrument, int volume, int low, int step,
                      const std::vector<int>& shape)
{
    for (std::size_t b = 0; b < cs.size(); ++b) {
        const std::vector<int> v = voicing(cs[b], low);
        for (int s = 0; s * step < rows_per_bar; ++s) {
            const int idx = shape[static_cast<std::size_t>(s) % shape.size()];
            // A shape entry picks voice idx % 3, raised idx / 3 octaves: in song's rolling shape,
            // 3 is the lowest voice an octave up and 5 the top voice an octave up. Step 2 gives 16
            // notes a bar, and no releases are written.
            const int n = v[static_cast<std::size_t>(idx % 3)] + 12 * (idx / 3);
            // Every beat a little louder than the steps between.
            const int accent = (s * step) % 8 == 0 ? 6 : 0;
            note(arp, static_cast<int>(b) * rows_per_bar + s * step, n, instrument, volume + accent);
        }
    }
}

void Writer::bass_line(const std::vector<Chord>& cs, int volume, int low, int step, const std::vector<int>& figure,
                       int gate)
{
    for (std::size_t b = 0; b < cs.size(); ++b) {
        const int root = root_in(cs[b], low);
        for (int s = 0; s * step < rows_per_bar; ++s) {
            const int offset = figure[static_cast<std::size_t>(s) % figure.size()];
            // A rest writes nothing, so the previous note keeps sounding unless its gate already
            // released it.
            if (offset < 0)
                continue;
            const int row = static_cast<int>(b) * rows_per_bar + s * step;
            note(bass, row, root + offset, ins_bass, volume + ((s * step) % 8 == 0 ? 4 : 0));
            // A gate of step rows or more writes no release; the note lasts until the next one
            // replaces it.
            if (gate < step)
                off(bass, row + gate);
        }
    }
}

void Writer::string_line(const std::vector<Chord>& cs, int volume, int low, int tone)
{
    int previous = -1;
    for (std::size_t b = 0; b < cs.size(); ++b) {
        const int n = voicing(cs[b], low)[static_cast<std::size_t>(tone)];
        // A tone equal to the previous bar's is not struck again, so it ties across the bar line.
        if (n != previous)
            note(strings, static_cast<int>(b) * rows_per_bar, n, ins_strings, volume);
        previous = n;
    }
}

void crash(Writer& w, int row, int volume) { w.note(cymbal, row, 60, ins_crash, volume); }

// lift = intensity × 4 raises the hats in every groove, the snares in the verse and title
// half-time grooves, and the intro kick. Open hats share the hat channel, so an open hat written
// after the closed-hat loop replaces the closed hat on that row, as at row 28 of the verse.
void groove_bar(Writer& w, int bar, Groove groove, int intensity)
{
    const int base = bar * rows_per_bar;
    const int lift = intensity * 4;
    auto kick_at = [&](int r, int v) { w.note(kick, base + r, 60, ins_kick, v); };
    auto snare_at = [&](int r, int v) { w.note(snare, base + r, 60, ins_snare, v); };
    auto hat_at = [&](int r, int v) { w.note(hat, base + r, 60, ins_closed_hat, v); };
    auto open_at = [&](int r, int v) { w.note(hat, base + r, 60, ins_open_hat, v); };
    switch (groove) {
    case Groove::intro:  // intro: the pulse only
        for (int r = 0; r < 32; r += 8)
            kick_at(r, 56 + lift);
        for (int r = 4; r < 32; r += 8)
            hat_at(r, 30 + lift);
        break;
    case Groove::verse:  // verse: backbeat with eighth hats
        for (int r = 0; r < 32; r += 8)
            kick_at(r, 60);
        kick_at(22, 44);
        snare_at(8, 52 + lift);
        snare_at(24, 52 + lift);
        // r % 8 is nonzero between beats, so in the verse the eighths between beats are louder
        // than those on them.
        for (int r = 0; r < 32; r += 4)
            hat_at(r, (r % 8 ? 34 : 24) + lift);
        open_at(28, 28 + lift);
        break;
    case Groove::chorus:  // chorus: sixteenth hats, open hats on the off-beats
        for (int r = 0; r < 32; r += 8)
            kick_at(r, 64);
        snare_at(8, 58);
        snare_at(24, 58);
        snare_at(30, 30);
        for (int r = 0; r < 32; r += 2)
            hat_at(r, (r % 4 ? 20 : 30) + lift);
        for (int r = 4; r < 32; r += 8)
            open_at(r, 30 + lift);
        break;
    case Groove::title_half_time:  // title: soft half-time
        kick_at(0, 40);
        kick_at(20, 28);
        snare_at(16, 24 + lift);
        for (int r = 0; r < 32; r += 4)
            hat_at(r, (r % 8 ? 18 : 12) + lift);
        break;
    case Groove::boss:  // boss: relentless
        for (int r = 0; r < 32; r += 8)
            kick_at(r, 64);
        kick_at(14, 48);
        kick_at(30, 48);
        snare_at(8, 60);
        snare_at(24, 60);
        for (int r = 0; r < 32; r += 2)
            hat_at(r, (r % 4 ? 18 : 32) + lift);
        break;
    case Groove::title_hats:  // title: hats only
        for (int r = 4; r < 32; r += 8)
            hat_at(r, 14 + lift);
        break;
    }
}

void fill_bar(Writer& w, int bar, int intensity)
{
    // The bar builds to a roll: kicks and hats in the first half, a snare crescendo on rows 16 to
    // 22 (34 to 40, plus 4 per intensity level), then four falling toms from row 24. An intensity
    // above 0 picks the higher four toms. No releases are written.
    const int base = bar * rows_per_bar;
    w.note(kick, base, 60, ins_kick, 64);
    w.note(kick, base + 8, 60, ins_kick, 60);
    w.note(snare, base + 8, 60, ins_snare, 54);
    for (int r = 0; r < 16; r += 4)
        w.note(hat, base + r, 60, ins_closed_hat, 28);
    for (int r = 16; r < 24; r += 2)
        w.note(snare, base + r, 60, ins_snare, 34 + (r - 16) * 2 + intensity * 4);
    const int toms[] = {64, 62, 59, 57, 55, 52, 50, 48};
    for (int i = 0; i < 4; ++i)
        w.note(tom, base + 24 + 2 * i, toms[i + 4 * (intensity > 0 ? 0 : 1)], ins_tom, 56);
    w.note(kick, base + 16, 60, ins_kick, 56);
    w.note(kick, base + 24, 60, ins_kick, 56);
}

}  // namespace mediagen::score
