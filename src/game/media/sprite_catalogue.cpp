#include "game/media/sprite_catalogue.h"

#include <cstdlib>

namespace zv::media {

const PictureEntry* picture_entry(int sprite)
{
    if (sprite <= 0)
        return nullptr;
    for (const PictureEntry& entry : picture_catalogue)
        if (entry.sprite == sprite)
            return &entry;
    return nullptr;
}

const EmbeddedFile* sprite_file(int sprite)
{
    const PictureEntry* entry = picture_entry(sprite);
    return entry ? find_embedded(entry->file_name) : nullptr;
}

const EmbeddedFile& launcher_logo_file()
{
    // The logo is built into the program; without it the build itself is broken.
    static const EmbeddedFile* file = find_embedded(picture_catalogue.back().file_name);
    if (file == nullptr)
        std::abort();
    return *file;
}

}  // namespace zv::media
