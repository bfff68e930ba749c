/*
 * Produces every sound asset: each sample catalogue entry is synthesized, encoded as a WAV,
 * written to the output directory and reported with its byte size, then both directories go to
 * generate_music.
 */
#include "generators.h"

#include "game/media/sound_catalogue.h"
#include "sound/bytes.h"
#include "sound/effects.h"
#include "sound/module.h"
#include "sound/wav.h"

#include <cstdio>

namespace mediagen {

namespace {
void generate_effects(const std::filesystem::path& out_dir)
{
    for (const auto& entry : zv::media::sample_catalogue) {
        // Frame count comes from the entry's byte budget, e.g. 8820 data bytes at 2 channels of 16
        // bits gives 8820 / 4 = 2205 frames.
        const std::size_t frames = entry.data_bytes / (entry.channels * entry.bits / 8);
        const auto channels = synthesize_effect(entry.index, frames, entry.channels, entry.rate);
        const auto bytes = encode_wav(entry, channels);
        write_file(out_dir / entry.file_name, bytes);
        std::printf("%-22s %7zu bytes\n", std::string(entry.file_name).c_str(), bytes.size());
    }
}
}  // namespace

void generate_sounds(const std::filesystem::path& out_dir, const std::filesystem::path& review_dir)
{
    generate_effects(out_dir);
    generate_music(out_dir, review_dir);
}

}  // namespace mediagen
