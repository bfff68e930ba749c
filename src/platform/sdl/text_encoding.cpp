/*
 * Widens each Latin-1 byte into UTF-8. Bytes below 0x80 are copied as they are, and every other
 * byte becomes two bytes: 0xE9 gives 0xC3 0xA9.
 */
#include "platform/sdl/text_encoding.h"

namespace zv::sdl {

std::string latin1_to_utf8(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace zv::sdl
