/*
 * Serializes a Module into IT module bytes: header and order list, a table of file offsets,
 * instruments, sample headers, packed patterns, and finally 16-bit sample data. Offsets are
 * unknown until each block is placed, so serialize zero-fills the offset table and patches each
 * slot as its block is written. Sample headers must hold the offsets of data written last, so
 * 80-byte placeholders are reserved and the real headers are copied over them at the end.
 */
#include "sound/it_format.h"

#include "sound/bytes.h"

#include <stdexcept>

namespace mediagen::it {
namespace {

constexpr int header_bytes = 0xC0;
constexpr int instrument_bytes = 554;
constexpr int sample_header_bytes = 80;

void write_header(ByteWriter& w, const Module& m)
{
    w.text("IMPM", 4);
    w.text(m.name, 26);
    w.u8(8);   // row highlight: a beat
    w.u8(32);  // and a bar
    w.u16(static_cast<unsigned>(m.orders.size()));
    w.u16(static_cast<unsigned>(m.instruments.size()));
    w.u16(static_cast<unsigned>(m.samples.size()));
    w.u16(static_cast<unsigned>(m.patterns.size()));
    w.u16(0x0214);  // made with
    w.u16(0x0214);  // compatible with
    w.u16(1 | 4 | 8);  // stereo, instruments, linear slides
    w.u16(0);          // no message, no extras
    w.u8(static_cast<unsigned>(m.global_volume));
    w.u8(static_cast<unsigned>(m.mixing_volume));
    w.u8(static_cast<unsigned>(m.initial_speed));
    w.u8(static_cast<unsigned>(m.initial_tempo));
    w.u8(128);  // stereo separation
    w.u8(0);    // pitch wheel depth
    w.u16(0);   // message length
    w.u32(0);   // message offset
    w.u32(0);
    // Channels the module uses are centred at pan 32; the rest have bit 128 set, which disables
    // them.
    for (int c = 0; c < 64; ++c)
        w.u8(c < m.channels ? 32 : 32 | 128);
    for (int c = 0; c < 64; ++c)
        w.u8(64);
    // The order list ends the header; the offset table starts right after it.
    for (int o : m.orders)
        w.u8(static_cast<unsigned>(o));
}

// An envelope that is off still carries two nodes at `rest`, as trackers write them.
void write_envelope(ByteWriter& w, const Envelope& e, int rest)
{
    // The fixed block holds 25 nodes.
    if (e.nodes.size() > 25)
        throw std::runtime_error("envelope has too many nodes");
    const bool on = !e.nodes.empty();
    // Bit 1 turns the envelope on and bit 4 enables the sustain loop. The sustain node is written
    // as both ends of the sustain loop, and the ordinary loop stays at 0.
    w.u8((on ? 1 : 0) | (e.sustain >= 0 ? 4 : 0));
    w.u8(static_cast<unsigned>(on ? e.nodes.size() : 2));
    w.u8(0);
    w.u8(0);
    w.u8(static_cast<unsigned>(e.sustain >= 0 ? e.sustain : 0));
    w.u8(static_cast<unsigned>(e.sustain >= 0 ? e.sustain : 0));
    for (std::size_t i = 0; i < 25; ++i) {
        if (i < e.nodes.size()) {
            w.u8(static_cast<unsigned>(e.nodes[i].value));
            w.u16(static_cast<unsigned>(e.nodes[i].tick));
        } else if (!on && i < 2) {
            w.u8(static_cast<unsigned>(rest));
            w.u16(i == 0 ? 0 : 100);
        } else {
            w.u8(0);
            w.u16(0);
        }
    }
    w.u8(0);
}

void write_instrument(ByteWriter& w, const Instrument& in)
{
    // Start offset, so the record can be padded to exactly instrument_bytes at the end.
    const std::size_t start = w.size();
    w.text("IMPI", 4);
    w.text("", 12);
    w.u8(0);
    w.u8(static_cast<unsigned>(in.nna));
    w.u8(0);  // duplicate check off
    w.u8(0);
    w.u16(static_cast<unsigned>(in.fadeout));
    w.u8(0);   // pitch-pan separation
    w.u8(60);  // pitch-pan centre
    w.u8(static_cast<unsigned>(in.global_volume));
    // Default pan, or centre with bit 128 set to mark it unused.
    w.u8(in.pan >= 0 ? static_cast<unsigned>(in.pan) : 32 | 128);
    w.u8(0);
    w.u8(0);
    w.u16(0x0214);
    w.u8(1);
    w.u8(0);
    w.text(in.name, 26);
    w.u8(0);  // no filter
    w.u8(0);
    w.u8(0);
    w.u8(0);
    w.u16(0);
    // Note-sample table: each of the 120 notes maps to itself and to the instrument's single
    // sample, so notes keep their pitch.
    for (int n = 0; n < 120; ++n) {
        w.u8(static_cast<unsigned>(n));
        w.u8(static_cast<unsigned>(in.sample));
    }
    write_envelope(w, in.volume, 64);
    write_envelope(w, {}, 0);  // panning
    write_envelope(w, {}, 0);  // pitch
    w.zeros(instrument_bytes - (w.size() - start));
}

void write_sample_header(ByteWriter& w, const Sample& s, std::uint32_t data_offset)
{
    // A loop_begin below zero means no loop; the loop flag and both loop points depend on this.
    const bool loop = s.loop_begin >= 0;
    w.text("IMPS", 4);
    w.text("", 12);
    w.u8(0);
    w.u8(static_cast<unsigned>(s.global_volume));
    w.u8(1 | 2 | (loop ? 16 : 0));  // present, 16-bit, loop
    w.u8(static_cast<unsigned>(s.default_volume));
    w.text(s.name, 26);
    w.u8(1);  // signed
    w.u8(32);
    w.u32(static_cast<std::uint32_t>(s.data.size()));
    w.u32(static_cast<std::uint32_t>(loop ? s.loop_begin : 0));
    w.u32(static_cast<std::uint32_t>(loop ? s.loop_end : 0));
    w.u32(static_cast<std::uint32_t>(s.c5_speed));
    w.u32(0);
    w.u32(0);
    w.u32(data_offset);
    w.u8(static_cast<unsigned>(s.vibrato_speed));
    w.u8(static_cast<unsigned>(s.vibrato_depth));
    w.u8(static_cast<unsigned>(s.vibrato_rate));
    w.u8(0);  // sine
}

// Maps effect letters to numbers: 'A' is 1 and 'C' is 3; 0 means no effect.
unsigned effect_number(char e) { return e ? static_cast<unsigned>(e - 'A' + 1) : 0; }

void write_pattern(ByteWriter& w, const Pattern& p)
{
    const std::size_t start = w.size();
    w.u16(0);  // packed length, patched below
    w.u16(static_cast<unsigned>(p.rows));
    w.zeros(4);
    for (int r = 0; r < p.rows; ++r) {
        for (int c = 0; c < p.channels; ++c) {
            const Cell& cell = p.at(r, c);
            // Mask bits: 1 note, 2 instrument, 4 volume, 8 effect with its parameter; an empty
            // cell writes nothing at all.
            const unsigned mask = (cell.note != no_note ? 1 : 0) | (cell.instrument ? 2 : 0) |
                                  (cell.volume >= 0 ? 4 : 0) | (cell.effect ? 8 : 0);
            if (!mask)
                continue;
            // The channel byte is 1-based with bit 128 set, so a mask byte always follows and
            // nothing is reused from earlier cells.
            w.u8(static_cast<unsigned>(c + 1) | 128);
            w.u8(mask);
            if (mask & 1)
                w.u8(static_cast<unsigned>(cell.note));
            if (mask & 2)
                w.u8(static_cast<unsigned>(cell.instrument));
            if (mask & 4)
                w.u8(static_cast<unsigned>(cell.volume));
            if (mask & 8) {
                w.u8(effect_number(cell.effect));
                w.u8(static_cast<unsigned>(cell.param));
            }
        }
        // A zero byte ends each row, even an empty one.
        w.u8(0);
    }
    // The packed length excludes the 8-byte pattern header.
    const std::size_t packed = w.size() - start - 8;
    if (packed > 0xffff)
        throw std::runtime_error("pattern too large");
    // One 32-bit patch puts the length in the low half and the row count again in the high half.
    w.patch_u32(start, static_cast<std::uint32_t>(packed) | (static_cast<std::uint32_t>(p.rows) << 16));
}

}  // namespace

std::vector<std::uint8_t> serialize(const Module& m)
{
    ByteWriter w;
    write_header(w, m);
    const std::size_t table = w.size();
    // One 4-byte slot per instrument, sample and pattern, in that order; each slot is patched with
    // its block's offset as the block is written.
    w.zeros(4 * (m.instruments.size() + m.samples.size() + m.patterns.size()));
    std::size_t slot = table;
    for (const Instrument& in : m.instruments) {
        w.patch_u32(slot, static_cast<std::uint32_t>(w.size()));
        slot += 4;
        write_instrument(w, in);
    }
    const std::size_t first_sample_header = w.size();
    for (std::size_t i = 0; i < m.samples.size(); ++i) {
        w.patch_u32(slot, static_cast<std::uint32_t>(w.size()));
        slot += 4;
        w.zeros(sample_header_bytes);  // written once the data offsets are known
    }
    for (const Pattern& p : m.patterns) {
        w.patch_u32(slot, static_cast<std::uint32_t>(w.size()));
        slot += 4;
        write_pattern(w, p);
    }
    std::vector<std::uint32_t> data_offsets;
    for (const Sample& s : m.samples) {
        data_offsets.push_back(static_cast<std::uint32_t>(w.size()));
        // Each sample value is written as its 16-bit pattern.
        for (std::int16_t v : s.data)
            w.u16(static_cast<std::uint16_t>(v));
    }
    std::vector<std::uint8_t> bytes = w.bytes();
    for (std::size_t i = 0; i < m.samples.size(); ++i) {
        ByteWriter h;
        write_sample_header(h, m.samples[i], data_offsets[i]);
        // Each real 80-byte header overwrites its placeholder at first_sample_header + i × 80.
        std::copy(h.bytes().begin(), h.bytes().end(), bytes.begin() + static_cast<long>(first_sample_header + i * sample_header_bytes));
    }
    return bytes;
}

}  // namespace mediagen::it
