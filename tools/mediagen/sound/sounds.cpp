#include "generators.h"

namespace mediagen {
void generate_sounds(const std::filesystem::path&, const std::filesystem::path&) {}
}
