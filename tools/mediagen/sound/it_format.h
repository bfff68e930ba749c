#pragma once
// The parts of an Impulse Tracker module we use, and their serialization.
#include <cstdint>
#include <string>
#include <vector>

namespace mediagen::it {

inline constexpr int note_off = 255;
inline constexpr int no_note = -1;

struct Cell {
    int note = no_note;  // 0..119 (60 = middle C), note_off, or no_note
    int instrument = 0;  // 1-based, 0 = none
    int volume = -1;     // 0..64, -1 = none
    char effect = 0;     // 'B', 'C', ... or 0
    int param = 0;
};

struct Pattern {
    int rows = 0;
    int channels = 0;
    std::vector<Cell> cells;  // rows x channels
    Pattern(int row_count, int channel_count)
        : rows(row_count), channels(channel_count), cells(static_cast<std::size_t>(row_count * channel_count)) {}
    Cell& at(int row, int channel) { return cells.at(static_cast<std::size_t>(row * channels + channel)); }
    const Cell& at(int row, int channel) const { return cells.at(static_cast<std::size_t>(row * channels + channel)); }
};

struct EnvelopeNode {
    int tick;
    int value;  // 0..64
};

struct Envelope {
    std::vector<EnvelopeNode> nodes;  // empty = off
    int sustain = -1;                 // node index held until note-off, -1 = none
};

enum class NewNoteAction { cut = 0, fade = 3 };

struct Instrument {
    std::string name;
    int sample = 1;  // 1-based, mapped for every note
    NewNoteAction nna = NewNoteAction::cut;
    int fadeout = 0;  // 0..256 per tick, in 1/1024 of full volume
    int global_volume = 128;
    int pan = -1;  // 0..64, -1 = the channel's own
    Envelope volume;
};

struct Sample {
    std::string name;
    std::vector<std::int16_t> data;
    int c5_speed = 44100;  // playback rate of note C-5
    int loop_begin = -1;   // -1 = no loop
    int loop_end = 0;
    int global_volume = 64;
    int default_volume = 64;
    int vibrato_speed = 0;  // auto-vibrato
    int vibrato_depth = 0;
    int vibrato_rate = 0;
};

struct Module {
    std::string name;
    int channels = 0;  // used channels; the rest of the 64 are disabled
    int initial_speed = 6;
    int initial_tempo = 125;
    int global_volume = 128;
    int mixing_volume = 48;
    std::vector<int> orders;  // pattern numbers, 255 = end
    std::vector<Instrument> instruments;
    std::vector<Sample> samples;
    std::vector<Pattern> patterns;
};

std::vector<std::uint8_t> serialize(const Module& module);

}  // namespace mediagen::it
