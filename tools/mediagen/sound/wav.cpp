/*
 * Turns float buffers into 44-byte-header PCM WAV bytes through a shared header writer and an 8-
 * or 16-bit sample quantizer, used both by catalogue entries and by stereo review renders.
 */
#include "sound/wav.h"

#include "sound/bytes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace mediagen {
namespace {

void header(ByteWriter& w, int channels, int rate, int bits, std::uint32_t data_bytes)
{
    // RIFF chunks must be even-sized, so the RIFF size counts a pad byte for odd data while the
    // data chunk keeps the true length.
    const std::uint32_t padded = data_bytes + (data_bytes & 1);
    w.text("RIFF", 4);
    w.u32(36 + padded);
    w.text("WAVE", 4);
    w.text("fmt ", 4);
    w.u32(16);
    w.u16(1);
    w.u16(static_cast<unsigned>(channels));
    w.u32(static_cast<std::uint32_t>(rate));
    w.u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    w.u16(static_cast<unsigned>(channels * bits / 8));
    w.u16(static_cast<unsigned>(bits));
    w.text("data", 4);
    w.u32(data_bytes);
}

void sample(ByteWriter& w, float v, int bits)
{
    // Out-of-range input is clipped. 8-bit output is unsigned around 128, so -1 gives 1 and 1
    // gives 255. 16-bit output is signed, stored via its two's-complement bits.
    const double x = std::clamp(static_cast<double>(v), -1.0, 1.0);
    if (bits == 8)
        w.u8(static_cast<unsigned>(std::clamp(std::lround(128 + x * 127), 0L, 255L)));
    else
        w.u16(static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(x * 32767)))));
}

}  // namespace

std::vector<std::uint8_t> encode_wav(const zv::media::SampleEntry& entry, const std::vector<dsp::Buffer>& channels)
{
    const std::size_t frames = entry.data_bytes / (entry.channels * entry.bits / 8);
    if (channels.size() != static_cast<std::size_t>(entry.channels))
        throw std::runtime_error("wrong channel count for " + std::string(entry.file_name));
    for (const auto& c : channels)
        if (c.size() != frames)
            throw std::runtime_error("wrong length for " + std::string(entry.file_name));
    ByteWriter w;
    header(w, entry.channels, entry.rate, entry.bits, entry.data_bytes);
    for (std::size_t i = 0; i < frames; ++i)
        for (const auto& c : channels)
            sample(w, c[i], entry.bits);
    // Writes the pad byte the header already counted for odd data.
    if (entry.data_bytes & 1)
        w.u8(0);
    return w.bytes();
}

std::vector<std::uint8_t> encode_review_wav(const std::vector<float>& interleaved_stereo, int rate)
{
    ByteWriter w;
    // Each interleaved value becomes one 16-bit sample, so the data size is two bytes per value.
    header(w, 2, rate, 16, static_cast<std::uint32_t>(interleaved_stereo.size() * 2));
    for (float v : interleaved_stereo)
        sample(w, v, 16);
    return w.bytes();
}

}  // namespace mediagen
