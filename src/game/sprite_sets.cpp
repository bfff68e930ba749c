/*
 * Loads embedded sprite pictures into the runtime in three fixed sets, each in array order. A
 * sprite id that the catalogue has no file for is skipped. The game set-up frees the title-only
 * pictures before loading its own set, so 116 from the title set stays loaded.
 */
#include "game/sprite_sets.h"

#include <array>

#include "game/media/sprite_catalogue.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr std::array title_set{116, 118, 119, 117};
constexpr std::array title_only_pictures{119, 117, 118};
constexpr std::array game_set{1,  2,  3,  4,  5,   8,   9,   10,  11,  12,  13,  14,
                              15, 16, 17, 18, 19,  20,  21,  22,  23,  95,  98,  99,
                              100, 101, 102, 111, 112, 113, 114, 115, 120, 121, 122, 123};
constexpr std::array page_set{117, 119};

// Each loader is handed the file's own length; the BMP loader reads no further than that.
void load_sprite(Game& g, int sprite)
{
    // A null entry means the catalogue holds no file for this id, so nothing is loaded.
    const media::EmbeddedFile* file = media::sprite_file(sprite);
    if (file == nullptr)
        return;
    // The JPEG loader takes a signed 32-bit length, so the stored length is narrowed here; the BMP
    // loader takes it unchanged.
    if (file->kind == media::FileKind::jpeg)
        g.rt.load_sprite_jpeg_memory(sprite, file->data, static_cast<std::int32_t>(file->length));
    else
        g.rt.load_sprite_bmp_memory(sprite, file->data, file->length);
}

template <std::size_t N>
void load_sprites(Game& g, const std::array<int, N>& sprites)
{
    for (int sprite : sprites)
        load_sprite(g, sprite);
}

}  // namespace

void load_title_sprites(Game& g)
{
    load_sprites(g, title_set);
}

void load_game_sprites(Game& g)
{
    // Only these three are released; 116 stays loaded through the game.
    for (int sprite : title_only_pictures)
        g.rt.release_sprite(sprite);
    load_sprites(g, game_set);
}

void reload_page_sprites(Game& g)
{
    load_sprites(g, page_set);
}

}  // namespace zv
