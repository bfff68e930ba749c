#pragma once
#include <filesystem>

namespace mediagen {

// Composes the music module, writes it, renders each section into review_dir and checks that
// every section loops back to its own first order.
void generate_music(const std::filesystem::path& out_dir, const std::filesystem::path& review_dir);

}  // namespace mediagen
