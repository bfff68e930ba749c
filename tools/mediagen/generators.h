#pragma once
#include <filesystem>

namespace mediagen {

// Each writes its files into out_dir (src/game/media/files) and its review material
// (contact sheet, rendered previews) into review_dir, which is not committed.
// Both must write the same bytes on every run.
void generate_pictures(const std::filesystem::path& out_dir, const std::filesystem::path& review_dir);
void generate_sounds(const std::filesystem::path& out_dir, const std::filesystem::path& review_dir);

}  // namespace mediagen
