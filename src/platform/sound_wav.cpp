/*
 * Turns a RIFF/WAVE byte buffer into a shared PcmSample of interleaved stereo 16-bit frames at
 * output_rate. parse_wav walks the chunk list and hands the "fmt " body to read_format. On the
 * first "data" chunk it runs decode, which gives stereo at the file's own rate, and then resample.
 * Only uncompressed PCM is taken, with one or two channels, 8 or 16 bits and a rate from 1000 to
 * 192000. Any other shape, or a chunk that runs past the buffer, yields nullptr.
 */
#include <algorithm>
#include <cstring>

#include "platform/sound_mixer.h"

namespace zv::sound_detail {
namespace {

struct WavFormat {
    int channels = 0;
    int rate = 0;
    int bits = 0;
};

struct Reader {
    const std::uint8_t* data;
    std::size_t length;

    // Written as count <= length - at so that at + count can never wrap around; an `at` past the
    // end fails first.
    bool has(std::size_t at, std::size_t count) const { return at <= length && count <= length - at; }
    std::uint32_t u32(std::size_t at) const
    {
        // Little-endian; the top byte is widened to uint32 before its shift so bit 31 never lands
        // in a signed int.
        return data[at] | (data[at + 1] << 8) | (data[at + 2] << 16) | (std::uint32_t{data[at + 3]} << 24);
    }
    std::uint16_t u16(std::size_t at) const { return static_cast<std::uint16_t>(data[at] | (data[at + 1] << 8)); }
    bool tag(std::size_t at, const char* name) const { return std::memcmp(data + at, name, 4) == 0; }
};

bool read_format(const Reader& r, std::size_t at, std::uint32_t size, WavFormat& format)
{
    constexpr std::uint16_t pcm = 1;
    // Fields sit at fixed offsets in the 16-byte PCM body: format tag at 0, channels at 2, rate at
    // 4, bits per value at 14.
    if (size < 16 || r.u16(at) != pcm)
        return false;
    format.channels = r.u16(at + 2);
    // The cap keeps a huge uint32 from turning negative in the int cast; any capped value still
    // fails the 192000 limit below.
    format.rate = static_cast<int>(std::min<std::uint32_t>(r.u32(at + 4), 1'000'000));
    format.bits = r.u16(at + 14);
    return (format.channels == 1 || format.channels == 2) && (format.bits == 8 || format.bits == 16) &&
           format.rate >= 1000 && format.rate <= 192000;
}

std::int16_t pcm_value(const std::uint8_t* p, int bits)
{
    if (bits == 8)
        return static_cast<std::int16_t>((p[0] - 128) * 256);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// Stereo at the file's own rate.
std::vector<std::int16_t> decode(const std::uint8_t* p, std::size_t bytes, const WavFormat& format)
{
    const std::size_t bytes_per_value = static_cast<std::size_t>(format.bits / 8);
    const std::size_t bytes_per_frame = bytes_per_value * static_cast<std::size_t>(format.channels);
    // A trailing partial frame is dropped: 7 bytes of 16-bit stereo (4 bytes per frame) give one
    // frame.
    const std::size_t frames = bytes / bytes_per_frame;
    std::vector<std::int16_t> out(frames * 2);
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t* frame = p + i * bytes_per_frame;
        out[2 * i] = pcm_value(frame, format.bits);
        // Mono puts its one value on both sides.
        out[2 * i + 1] = format.channels == 2 ? pcm_value(frame + bytes_per_value, format.bits) : out[2 * i];
    }
    return out;
}

std::vector<std::int16_t> resample(const std::vector<std::int16_t>& in, int rate)
{
    if (rate == output_rate)
        return in;
    const std::size_t in_frames = in.size() / 2;
    // Rounded up: 3 input frames at half of output_rate give 6 output frames. The last output
    // position stays below in_frames, so `a` is always a valid frame.
    const std::size_t out_frames =
        static_cast<std::size_t>((static_cast<std::uint64_t>(in_frames) * output_rate + rate - 1) / rate);
    std::vector<std::int16_t> out(out_frames * 2);
    for (std::size_t i = 0; i < out_frames; ++i) {
        const std::uint64_t pos = static_cast<std::uint64_t>(i) * rate;  // in 1/output_rate frames
        const std::size_t a = static_cast<std::size_t>(pos / output_rate);
        // `b` is held at the last frame, so the final positions repeat it instead of reading past
        // the end; this needs in_frames > 0, which parse_wav ensures.
        const std::size_t b = std::min(a + 1, in_frames - 1);
        const std::int64_t frac = static_cast<std::int64_t>(pos % output_rate);
        for (std::size_t c = 0; c < 2; ++c) {
            const std::int64_t va = in[2 * a + c], vb = in[2 * b + c];
            // Linear interpolation: at half of output_rate, every odd output frame has frac =
            // output_rate / 2 and lands halfway between a and b.
            out[2 * i + c] = static_cast<std::int16_t>(va + (vb - va) * frac / output_rate);
        }
    }
    return out;
}

}  // namespace

std::shared_ptr<const PcmSample> parse_wav(const std::uint8_t* data, std::size_t length)
{
    const Reader r{data, length};
    if (data == nullptr || !r.has(0, 12) || !r.tag(0, "RIFF") || !r.tag(8, "WAVE"))
        return nullptr;
    WavFormat format;
    bool have_format = false;
    std::size_t at = 12;
    while (r.has(at, 8)) {
        const std::uint32_t size = r.u32(at + 4);
        const std::size_t body = at + 8;
        // A second "fmt " chunk overwrites the first; the one read last before "data" applies.
        if (r.tag(at, "fmt ")) {
            if (!r.has(body, size) || !read_format(r, body, size, format))
                return nullptr;
            have_format = true;
        } else if (r.tag(at, "data")) {
            if (!have_format)
                return nullptr;
            if (!r.has(body, size))
                return nullptr;  // cut off: the file is damaged
            auto sample = std::make_shared<PcmSample>();
            const auto stereo = decode(data + body, size, format);
            // An empty data chunk still gives a sample, with no frames; resample is skipped
            // because it needs at least one frame.
            if (!stereo.empty())
                sample->frames = resample(stereo, format.rate);
            return sample;
        }
        if (!r.has(body, size))
            return nullptr;
        // An odd-sized body is followed by one pad byte. If this steps past the end, has(at, 8)
        // fails and the loop ends with nullptr.
        at = body + size + (size & 1);
    }
    return nullptr;
}

}  // namespace zv::sound_detail
