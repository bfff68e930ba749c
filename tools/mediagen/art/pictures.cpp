#include "generators.h"

namespace mediagen {
void generate_pictures(const std::filesystem::path&, const std::filesystem::path&) {}
}
