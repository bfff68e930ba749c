/*
 * Looks up the 1-based sample catalogue and the embedded sample and music files, returning nullptr
 * outside 1..12 or when no embedded file has that name.
 */
#include "game/media/sound_catalogue.h"

namespace zv::media {

const SampleEntry* sample_entry(int index)
{
    if (index < 1 || index > sample_count)
        return nullptr;
    // Sample 1 is array element 0.
    return &sample_catalogue[static_cast<std::size_t>(index - 1)];
}

const EmbeddedFile* sample_file(int index)
{
    const SampleEntry* entry = sample_entry(index);
    return entry ? find_embedded(entry->file_name) : nullptr;
}

const EmbeddedFile* music_file()
{
    return find_embedded(music_file_name);
}

}  // namespace zv::media
