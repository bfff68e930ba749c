#pragma once
#include "game/media/sound_catalogue.h"
#include "sound/dsp.h"

#include <cstdint>
#include <vector>

namespace mediagen {

// The 44-byte PCM WAV of one catalogue entry; `channels` holds one buffer per channel, each
// exactly as many frames as the entry's data bytes give.
std::vector<std::uint8_t> encode_wav(const zv::media::SampleEntry& entry, const std::vector<dsp::Buffer>& channels);

// Interleaved PCM in the shape the review renders use (16-bit stereo).
std::vector<std::uint8_t> encode_review_wav(const std::vector<float>& interleaved_stereo, int rate);

}  // namespace mediagen
