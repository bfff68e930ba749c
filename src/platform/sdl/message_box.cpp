/*
 * Shows a game message in a modal SDL box and on standard error, with its carriage-return breaks
 * turned into line feeds and its Latin-1 text turned into UTF-8 first.
 */
#include <SDL.h>

#include <cstdio>

#include "platform/sdl/system_services.h"
#include "platform/sdl/text_encoding.h"

namespace zv::sdl {

namespace {

constexpr int error_icon = 0x10;
constexpr int warning_icon = 0x30;

// The texts break lines with a carriage return alone, which only Windows shows as a break.
std::string with_line_feeds(std::string text)
{
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r') {
            // A "\r\n" pair loses its '\r' and keeps the '\n', so "a\r\nb" and "a\rb" both become
            // "a\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n')
                text.erase(i, 1);
            else
                text[i] = '\n';
        }
    return text;
}

Uint32 icon_flags(int style)
{
    // Only the high nibble picks the icon: style 0x31 masks to 0x30, a warning.
    switch (style & 0xF0) {
    case error_icon:
        return SDL_MESSAGEBOX_ERROR;
    case warning_icon:
        return SDL_MESSAGEBOX_WARNING;
    default:
        return SDL_MESSAGEBOX_INFORMATION;
    }
}

}  // namespace

void message_box(const std::string& title, const std::string& text, int style)
{
    const std::string shown_title = latin1_to_utf8(with_line_feeds(title));
    const std::string shown_text = latin1_to_utf8(with_line_feeds(text));
    std::fprintf(stderr, "%s: %s\n", shown_title.c_str(), shown_text.c_str());
    // Flushed before the box, which does not return until the player dismisses it.
    std::fflush(stderr);
    SDL_ShowSimpleMessageBox(icon_flags(style), shown_title.c_str(), shown_text.c_str(), nullptr);
}

}  // namespace zv::sdl
