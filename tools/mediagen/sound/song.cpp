/*
 * Composes the whole module. Each pattern function writes one 128- or 64-row pattern through
 * score's Writer, with a variant chosen by its argument, and compose_song gathers the patterns,
 * the order list, the instruments and the samples. Each section loops by itself through a B jump
 * on its last row: the game outro jumps to order 0, the last title pattern to order 19, the end
 * sting to order 23 and the second boss pattern to order 24, each the first order of that section
 * in m.orders. The crash sample is sized last, so the serialized module comes out exactly
 * music_file_bytes long.
 */
#include "sound/song.h"

#include "sound/instruments.h"
#include "sound/score.h"

#include "game/media/sound_catalogue.h"

#include <functional>
#include <stdexcept>

namespace mediagen {
namespace {

using namespace score;

constexpr int pad_low = 53;     // F-4: pad voicings between F-4 and E-5
constexpr int string_low = 65;  // F-5
constexpr int arp_low = 60;
// Notes follow score's numbering, octave × 12 + pitch class, so 33 is A-2 and 60 is C-5. Bass
// roots fall in 33..44.
constexpr int bass_low = 33;
constexpr int lead_volume = 46;
constexpr int echo_volume = 15;
constexpr int title_bass_volume = 30;
constexpr int echo_delay = 6;   // a dotted eighth

// Semitones above each bar's root for successive steps, where 12 is an octave and 7 a fifth.
const std::vector<int> drive = {0, 0, 12, 0, 0, 12, 0, 7};
const std::vector<int> pump = {0, 12, 0, 12, 0, 12, 7, 12};
const std::vector<int> rolling = {0, 3, 5, 4, 2, 1, 0, 4};  // indices into the arpeggio's notes

// The echo answers from the right, so the repeats stand apart from the line itself.
void lead_with_echo(Writer& w, int instrument, int volume, const char* line, int echo_vol = echo_volume,
                    int delay = echo_delay)
{
    w.melody(lead, instrument, volume, line);
    w.echo_of(line, echo, instrument, echo_vol, delay);
    // 'X' sets the echo channel's panning, with 0xD0 right of the 0x80 centre. It sits on row 0,
    // replacing any effect already written there.
    w.effect(echo, 0, 'X', 0xD0);
}

// Game section, A minor: intro, verse (A), break, chorus (B), bridge (C), solo, outro.

// The first pass sets out quietly, pads and a slow bass with the pulse creeping in; the second
// brings the whole band.
it::Pattern game_intro(bool second)
{
    it::Pattern p(128, song_channels);
    Writer w(p, second ? 85 : 55);
    const auto cs = chords("Am Am F G");
    crash(w, 0, second ? 42 : 30);
    // The first pass has no drums in bars 0 and 1 and only the intro pulse in bars 2 and 3. The
    // second plays intro, then verse grooves, and ends on a fill.
    for (int b = 0; b < 4; ++b) {
        if (second && b == 3)
            fill_bar(w, b, 0);
        else if (second)
            groove_bar(w, b, b >= 2 ? Groove::verse : Groove::intro, 1);
        else if (b >= 2)
            groove_bar(w, b, Groove::intro, 0);
    }
    // Step 8 halves the bass rate in the first pass, and gate 3 releases each note three rows
    // after it starts.
    w.bass_line(cs, 50, bass_low, second ? 4 : 8, drive, 3);
    w.chord_voices(cs, ins_pad, second ? 30 : 44, pad_low);
    if (second)
        w.arpeggio(cs, ins_pluck, 22, arp_low, 2, rolling);
    return p;
}

// The verses hold back a little, so the choruses open up after them.
it::Pattern game_verse(bool answer)
{
    it::Pattern p(128, song_channels);
    Writer w(p, 88);
    const auto cs = chords(answer ? "Am F G E" : "Am F C G");
    // Only the first verse of the pair opens with a crash; the answering verse ends on a fill
    // instead.
    if (!answer)
        crash(w, 0, 44);
    for (int b = 0; b < 4; ++b) {
        if (answer && b == 3)
            fill_bar(w, b, 0);
        else
            groove_bar(w, b, Groove::verse, 0);
    }
    w.bass_line(cs, 50, bass_low, 4, drive, 3);
    w.chord_voices(cs, ins_pad, 24, pad_low);
    w.arpeggio(cs, ins_pluck, 14, arp_low, 4, {0, 1, 2, 1});
    lead_with_echo(w, ins_lead, lead_volume,
                   answer ? "E5:8 A5:8 C6:6 D6:2 E6:8 F6:12 E6:4 C6:8 A5:8 B5:8 D6:8 G5:8 B5:8 G#5:16 B5:8 E5:8"
                          : "E5:8 A5:8 C6:6 B5:2 A5:8 C6:12 A5:4 F5:8 A5:8 G5:8 E5:4 G5:4 C6:8 D6:8 B5:12 G5:4 D5:8 .:8");
    return p;
}

// Two bars of brass hits and a drum fill; the pattern breaks off after its first half.
it::Pattern game_break()
{
    it::Pattern p(128, song_channels);
    Writer w(p);
    const auto cs = chords("Dm E");
    crash(w, 0, 50);
    w.stabs({cs[0]}, ins_brass, 44, pad_low, {0, 6, 12, 20, 26}, 3);
    // Kick and bass double each brass hit of the first bar, and each bass note is released three
    // rows later.
    for (int r : {0, 6, 12, 20, 26}) {
        w.note(kick, r, 60, ins_kick, 60);
        w.note(bass, r, root_in(cs[0], bass_low), ins_bass, 56);
        w.off(bass, r + 3);
    }
    for (int r = 2; r < 32; r += 4)
        w.note(hat, r, 60, ins_closed_hat, 26);
    fill_bar(w, 1, 1);
    w.stabs({cs[1]}, ins_brass, 44, pad_low, {0, 6, 12}, 3);
    for (int r : {0, 6, 12})
        w.note(bass, 32 + r, root_in(cs[1], bass_low), ins_bass, 56), w.off(bass, 32 + r + 3);
    // The octave-up bass note at row 48 gets no release and rings until the pattern breaks off.
    w.note(bass, 48, root_in(cs[1], bass_low) + 12, ins_bass, 50);
    // 'C' 0 on row 63 breaks to row 0 of the next order, so rows 64 to 127 never play; this is why
    // the game length counts 64 rows for the break.
    w.effect(echo, 63, 'C', 0);
    return p;
}

it::Pattern game_chorus(bool second)
{
    it::Pattern p(128, song_channels);
    Writer w(p);
    const auto cs = chords(second ? "Dm G C E" : "F G Em Am");
    if (!second)
        crash(w, 0, 52);
    for (int b = 0; b < 4; ++b) {
        if (second && b == 3)
            fill_bar(w, b, 1);
        else
            groove_bar(w, b, Groove::chorus, 0);
    }
    w.bass_line(cs, 52, bass_low, 4, pump, 3);
    w.chord_voices(cs, ins_pad, 20, pad_low);
    w.string_line(cs, 30, string_low, 1);
    lead_with_echo(w, ins_lead, lead_volume + 2,
                   second ? "F6:8 E6:4 D6:4 A5:8 D6:8 D6:12 C6:4 B5:8 G5:8 E6:8 G6:8 E6:4 D6:4 C6:8 B5:12 G#5:4 E5:8 .:8"
                          : "A5:4 C6:4 F6:8 E6:4 C6:4 A5:8 B5:4 D6:4 G6:8 F6:4 D6:4 B5:8 G5:4 B5:4 E6:8 D6:4 B5:4 "
                            "G5:8 A5:20 .:4 E5:4 G5:4");
    return p;
}

// The first bridge drops the drums to a breath of hats; the second builds back up to the solo.
it::Pattern game_bridge(bool second)
{
    it::Pattern p(128, song_channels);
    Writer w(p, second ? 90 : 60);
    const auto cs = chords(second ? "Am F Dm E" : "Dm Em F G");
    if (!second)
        crash(w, 0, 44);
    for (int b = 0; b < 4; ++b) {
        // The first bridge plays only hats, at intensity 2. The second plays the intro groove in
        // bar 0, the verse groove in bars 1 and 2, and a fill in bar 3.
        if (!second)
            groove_bar(w, b, Groove::title_hats, 2);
        else if (b == 3)
            fill_bar(w, b, 1);
        else
            groove_bar(w, b, b == 0 ? Groove::intro : Groove::verse, 1);
    }
    // With step 8 a bar uses only the first four figure entries, 0, -1, 0 and 12; with step 4 it
    // uses all eight.
    w.bass_line(cs, 50, bass_low, second ? 4 : 8, {0, -1, 0, 12, -1, 0, 7, 0}, 3);
    w.chord_voices(cs, ins_pad, second ? 22 : 34, pad_low);
    w.arpeggio(cs, ins_pluck, 22, arp_low, 2, rolling);
    if (second)
        w.string_line(cs, 28, string_low, 2);
    lead_with_echo(w, ins_lead, lead_volume - 4,
                   second ? "A6:12 G6:4 E6:8 C6:8 F6:12 E6:4 C6:8 A5:8 D6:8 F6:8 A6:8 F6:8 E6:16 D6:4 B5:4 G#5:8"
                          : "D5:4 F5:4 A5:4 D6:4 C6:4 A5:4 F5:4 A5:4 E5:4 G5:4 B5:4 E6:4 D6:4 B5:4 G5:4 B5:4 "
                            "F5:4 A5:4 C6:4 F6:4 E6:4 C6:4 A5:4 C6:4 G5:4 B5:4 D6:4 G6:12 .:8");
    return p;
}

it::Pattern game_solo()
{
    it::Pattern p(128, song_channels);
    Writer w(p);
    const auto cs = chords("Am G F E");
    crash(w, 0, 54);
    for (int b = 0; b < 4; ++b)
        groove_bar(w, b, Groove::chorus, 1);
    w.bass_line(cs, 54, bass_low, 4, pump, 3);
    // The solo hits brass stabs on rows 0, 12 and 20 of each bar instead of holding pads.
    w.stabs(cs, ins_brass, 30, pad_low, {0, 12, 20}, 3);
    w.string_line(cs, 30, string_low, 1);
    lead_with_echo(w, ins_lead, lead_volume,
                   "A5:2 C6:2 E6:2 A6:2 E6:2 C6:2 A5:4 C6:4 E6:4 A6:8 G5:2 B5:2 D6:2 G6:2 D6:2 B5:2 G5:4 B5:4 D6:4 "
                   "G6:8 F5:2 A5:2 C6:2 F6:2 C6:2 A5:2 F5:4 A5:4 C6:4 F6:8 E6:4 D6:4 C6:4 B5:4 G#5:8 B5:8");
    return p;
}

// Closes the game section and jumps back to its first order.
it::Pattern game_outro()
{
    it::Pattern p(128, song_channels);
    Writer w(p);
    const auto cs = chords("F G E E");
    groove_bar(w, 0, Groove::chorus, 0);
    groove_bar(w, 1, Groove::chorus, 0);
    groove_bar(w, 2, Groove::verse, 1);
    fill_bar(w, 3, 1);
    w.bass_line(cs, 52, bass_low, 4, drive, 3);
    w.chord_voices(cs, ins_pad, 26, pad_low);
    w.string_line(cs, 30, string_low, 2);
    lead_with_echo(w, ins_lead, lead_volume, "C6:16 A5:8 F5:8 D6:16 B5:8 G5:8 E6:24 D6:4 B5:4 G#5:16 .:16");
    // 'B' 0 on the last row sends playback back to order 0, the game's quiet intro.
    w.effect(echo, 127, 'B', 0);
    return p;
}

// Title section, C major: bell melody over slow pads, soft plucks and brushed time.
it::Pattern title(int part)
{
    // part selects the progression, the line and the drums, from 0 to 3. compose_song stores
    // title(3) before title(2), but m.orders plays the parts as 0, 1, 2, 3.
    static const char* const progressions[] = {"Fmaj7 Em7 Dm7 Cmaj7", "Fmaj7 Em7 Am7 G", "Fmaj7 G Em7 Am7",
                                                "Dm7 Em7 Fmaj7 G"};
    static const char* const lines[] = {
        "A5:16 C6:8 E6:8 D6:16 B5:8 G5:8 A5:16 F5:8 C6:8 B5:24 G5:8",
        "C6:8 A5:8 E6:16 D6:8 B5:8 G5:16 C6:8 E6:8 A6:16 G6:16 D6:8 B5:8",
        "A6:16 G6:8 E6:8 D6:24 B5:8 E6:16 D6:8 B5:8 C6:24 .:8",
        "F5:8 A5:8 C6:16 G5:8 B5:8 D6:16 E6:16 C6:8 A5:8 B5:16 D6:8 .:8",
    };
    it::Pattern p(128, song_channels);
    Writer w(p);
    const auto cs = chords(progressions[part]);
    for (int b = 0; b < 4; ++b) {
        // Part 0 has hats only in bars 2 and 3, part 1 has hats in every bar, and parts 2 and 3
        // use the half-time groove at intensity 0 and 1.
        if (part >= 2)
            groove_bar(w, b, Groove::title_half_time, part - 2);
        else if (part == 1 || b >= 2)
            groove_bar(w, b, Groove::title_hats, part);
    }
    // One bass note every 16 rows, root then fifth, released after 14 rows, two rows before the
    // next one. bass_low + 5 places the roots in 38..49.
    w.bass_line(cs, title_bass_volume, bass_low + 5, 16, {0, 7}, 14);
    w.chord_voices(cs, ins_pad, 32, pad_low);
    w.arpeggio(cs, ins_pluck, 16, arp_low, 4, {0, 1, 2, 3, 4, 3, 2, 1});
    if (part >= 2)
        w.string_line(cs, 24, string_low, 2);
    lead_with_echo(w, ins_bell, 54, lines[part], 18, 12);
    // Part 3 is the last title order; 'B' 19 jumps back to order 19, which plays title(0).
    if (part == 3)
        w.effect(echo, 127, 'B', 19);
    return p;
}

// End of a game: a falling phrase that lands on A minor, then silence before it repeats.
it::Pattern end_sting()
{
    it::Pattern p(64, song_channels);
    Writer w(p);
    crash(w, 0, 50);
    const auto hits = chords("Am G F E");
    const int rows[] = {0, 8, 16, 24};
    for (int i = 0; i < 4; ++i) {
        // Each chord is its own stab, held 6 rows, on rows 0, 8, 16 and 24.
        w.stabs({hits[static_cast<std::size_t>(i)]}, ins_brass, 40, pad_low, {rows[i]}, 6);
        w.note(kick, rows[i], 60, ins_kick, 60);
        w.note(bass, rows[i], root_in(hits[static_cast<std::size_t>(i)], bass_low), ins_bass, 54);
    }
    // A snare crescendo of 30, 34, 38 and 42 on rows 24 to 30 leads into the landing at row 32.
    for (int r = 24; r < 32; r += 2)
        w.note(snare, r, 60, ins_snare, 30 + (r - 24) * 4);
    w.melody(lead, ins_lead, lead_volume, "E6:4 C6:4 D6:4 B5:4 C6:4 A5:4 B5:4 G#5:4 A5:24 .:8");
    w.echo_of("E6:4 C6:4 D6:4 B5:4 C6:4 A5:4 B5:4 G#5:4 A5:24 .:8", echo, ins_lead, echo_volume, echo_delay);
    w.effect(echo, 0, 'X', 0xD0);
    crash(w, 32, 56);
    w.note(kick, 32, 60, ins_kick, 64);
    w.note(bass, 32, root_in(hits[0], bass_low), ins_bass, 56);
    w.off(bass, 54);
    // At row 32 the pads play A minor (57, 60, 64) with the strings instrument, released with the
    // bass and strings at row 54.
    for (int i = 0; i < 3; ++i)
        w.note(pad1 + i, 32, voicing(hits[0], pad_low)[static_cast<std::size_t>(i)], ins_strings, 34),
            w.off(pad1 + i, 54);
    w.note(strings, 32, 69, ins_strings, 30);
    w.off(strings, 54);
    // 57 is A-4, struck on the arp channel with the bell and given no release.
    w.note(arp, 32, 57, ins_bell, 40);
    // 'B' 23 on row 63 replays order 23, the sting itself.
    w.effect(echo, 63, 'B', 23);
    return p;
}

// Boss, E phrygian: pounding sixteenth bass, brass line, dark strings.
it::Pattern boss(bool second)
{
    it::Pattern p(64, song_channels);
    Writer w(p);
    const auto cs = chords(second ? "C B" : "Em F");
    if (!second)
        crash(w, 0, 50);
    groove_bar(w, 0, Groove::boss, 1);
    if (second)
        fill_bar(w, 1, 1);
    else
        groove_bar(w, 1, Groove::boss, 1);
    // Step 2 gives 16 steps a bar, one per figure entry, and gate 1 releases each sixteenth after
    // one row.
    w.bass_line(cs, 54, bass_low, 2, {0, 0, 12, 0, 0, 12, 0, 0, 0, 0, 12, 0, 0, 12, 7, 12}, 1);
    // pad_low - 1 folds the string voicings into 52..63.
    w.chord_voices(cs, ins_strings, 26, pad_low - 1);
    w.arpeggio(cs, ins_pluck, 18, arp_low + 4, 2, {0, 1, 2, 1});
    const char* line = second ? "C6:6 E6:6 G6:4 E6:8 C6:8 B5:6 D#6:6 F#6:4 D#6:8 B5:8"
                              : "E5:6 G5:6 B5:4 A#5:8 B5:8 C6:6 A5:6 F5:4 E5:16";
    lead_with_echo(w, ins_brass, 50, line);
    // Held string notes, one per bar with no releases: 64 and 65 (E-5, F-5) in the first pattern,
    // 72 and 71 (C-6, B-5) in the second.
    w.note(strings, 0, second ? 72 : 64, ins_strings, 26);
    w.note(strings, 32, second ? 71 : 65, ins_strings, 26);
    // The second boss pattern ends with a jump to order 24, which plays boss(false).
    if (second)
        w.effect(echo, 63, 'B', 24);
    return p;
}

// A note that sets its sample's own default volume says nothing more without it; leaving one
// such volume out shortens the patterns by one byte.
void drop_one_redundant_volume(it::Module& m)
{
    const auto default_volume = [&m](int instrument) {
        // Instrument and sample numbers are 1-based, hence the - 1 on both lookups.
        const int sample = m.instruments[static_cast<std::size_t>(instrument - 1)].sample;
        return m.samples[static_cast<std::size_t>(sample - 1)].default_volume;
    };
    for (it::Pattern& p : m.patterns)
        for (it::Cell& c : p.cells)
            if (c.instrument > 0 && c.volume >= 0 && c.volume == default_volume(c.instrument)) {
                c.volume = -1;
                return;
            }
    throw std::runtime_error("no redundant volume to leave out");
}

}  // namespace

it::Module compose_song()
{
    it::Module m;
    m.name = "Zentrova";
    m.channels = song_channels;
    // Speed 3 at tempo 135 plays 18 rows a second, which module.cpp's section lengths assume.
    m.initial_speed = 3;
    m.initial_tempo = 135;
    m.global_volume = 128;
    m.mixing_volume = 76;
    // Orders 0 to 18 are the game, 19 to 22 the title, 23 the end sting, and 24 and 25 the boss;
    // 255 ends the list.
    m.orders = {0, 1, 2, 3, 2, 3, 4, 2, 3, 5, 6, 5, 6, 7, 8, 7, 8, 9, 10, 11, 12, 14, 13, 15, 16, 17, 255};
    m.instruments = make_instruments();
    m.samples = make_samples();
    // The order list indexes this vector, so orders 21 and 22 name patterns 14 and 13 to play
    // title(2) before title(3).
    m.patterns = {
        game_intro(false), game_intro(true), game_verse(false), game_verse(true), game_break(),
        game_chorus(false), game_chorus(true), game_bridge(false), game_bridge(true), game_solo(),
        game_outro(), title(0), title(1), title(3), title(2),
        end_sting(), boss(false), boss(true),
    };
    // The last sample, the crash, takes every byte the rest leaves of the module's size; its
    // data is 16-bit, so the rest must come to an even count.
    m.samples.push_back({});
    // Serialized with the empty placeholder in place, so rest counts everything except the crash's
    // sample data.
    std::size_t rest = it::serialize(m).size();
    // An odd remainder becomes even by dropping one byte: 10001 bytes left turns into 10002,
    // enough for 5001 frames.
    if ((zv::media::music_file_bytes - rest) % 2 != 0) {
        drop_one_redundant_volume(m);
        rest = it::serialize(m).size();
    }
    // rest equal to the target also throws, so a crash gets at least one frame.
    if (rest >= zv::media::music_file_bytes)
        throw std::runtime_error("the module's samples leave no room for the crash");
    // Each 16-bit frame takes two of the remaining bytes.
    m.samples.back() = make_crash((zv::media::music_file_bytes - rest) / 2);
    return m;
}

}  // namespace mediagen
