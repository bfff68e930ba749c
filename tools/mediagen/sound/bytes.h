/*
 * Builds a whole file in memory, least significant byte first, so fields can be patched afterwards
 * and everything written in one call.
 */
#pragma once
// Little-endian byte output for the file formats we write.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace mediagen {

class ByteWriter {
public:
    void u8(unsigned v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
    // u16(0x1234) appends 34 then 12; u32 writes its low half first, so u32(0x12345678) yields 78
    // 56 34 12.
    void u16(unsigned v) { u8(v & 0xff); u8((v >> 8) & 0xff); }
    void u32(std::uint32_t v) { u16(v & 0xffff); u16(v >> 16); }
    void text(std::string_view s, std::size_t width);  // zero-padded to width
    void zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void patch_u32(std::size_t at, std::uint32_t v);
    std::size_t size() const { return bytes_.size(); }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
private:
    std::vector<std::uint8_t> bytes_;
};

void write_file(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

}  // namespace mediagen
