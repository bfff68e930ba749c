#pragma once
#include <cstdint>
#include <string_view>

namespace zv::media {

enum class FileKind { wav, it_module, bmp, jpeg };

// One media file carried byte for byte inside the program.
struct EmbeddedFile {
    const std::uint8_t* data;
    std::uint32_t length;
    FileKind kind;
};

// The file of src/game/media/files with that name, or nullptr.
const EmbeddedFile* find_embedded(std::string_view name);

}  // namespace zv::media
