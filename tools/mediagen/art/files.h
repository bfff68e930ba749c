#pragma once
// The two picture forms the game carries, and a JPEG decoder to see what the game will see.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "art/canvas.h"

namespace mediagen::art {

// 24-bit, uncompressed, bottom-up. With a palette the 4-byte entries go between the
// information header and the pixels (the pixels stay 24-bit).
std::vector<std::uint8_t> encode_bmp(const Image& img, const std::vector<Rgb>& palette = {});
// JFIF baseline, three components, no chroma subsampling so every 8x8 block stands alone.
std::vector<std::uint8_t> encode_jpeg(const Image& img, int quality);
// A keyed picture as JPEG whose visible pixels all stay clear of dim after the game's decoder:
// where the codec would leave a dim speck, the source is nudged there until it does not.
// The picture comes from finish_light.
std::vector<std::uint8_t> encode_keyed_jpeg(Image img, int quality);
// Decodes the way the game does (fast integer transform, plain upsampling).
Image decode_jpeg(const std::vector<std::uint8_t>& data);

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace mediagen::art
