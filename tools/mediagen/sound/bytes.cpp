/*
 * Out-of-line ByteWriter members for fixed-width text and patching, plus writing a finished buffer
 * to disk.
 */
#include "sound/bytes.h"

#include <fstream>
#include <stdexcept>

namespace mediagen {

// Always writes exactly width bytes, so a longer string is cut short.
void ByteWriter::text(std::string_view s, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i)
        u8(i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
}

// Overwrites four bytes already written, low byte first; at() throws std::out_of_range past the
// end.
void ByteWriter::patch_u32(std::size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes_.at(at + i) = static_cast<std::uint8_t>(v >> (8 * i));
}

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Throws, naming the path, if opening or writing failed.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace mediagen
