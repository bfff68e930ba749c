/*
 * Starts the sound library, loads the music module and the twelve samples, and plays them by
 * index. start_sound sets sound_ok only when sound is not disabled at launch, and load_sounds_from
 * does nothing unless sound_ok is nonzero, so start_sound must run first. Each loaded handle goes
 * into the SoundState field that sample_handle maps its index to, and play_sample and
 * set_music_order skip any handle left at 0. After loading, the music plays from its title
 * section.
 */
#include "game/sound.h"

#include "game/media/sound_catalogue.h"
#include "program/game.h"

namespace zv {

namespace {

constexpr int mixing_rate = 44100;
constexpr int voices = 32;
constexpr int music_file_index = 0;

const media::EmbeddedFile* embedded_sound_file(int index)
{
    // Index 0 is the music module and every other index a sample file.
    return index == music_file_index ? media::music_file() : media::sample_file(index);
}

}  // namespace

int* SoundState::sample_handle(int index)
{
    // Calls the const overload, so the index-to-field mapping exists only once.
    return const_cast<int*>(static_cast<const SoundState&>(*this).sample_handle(index));
}

const int* SoundState::sample_handle(int index) const
{
    switch (index) {
    case sample::menu_move: return &snd_menu_move;
    case sample::menu_select: return &snd_menu_select;
    case sample::shot_weapon3: return &snd_shot_weapon3;
    case sample::explosion: return &snd_explosion;
    case sample::enemy_shot: return &snd_enemy_shot;
    case sample::enemy_shot2: return &snd_enemy_shot2;
    case sample::shot_weapon0: return &snd_shot_weapon0;
    case sample::shot_spread: return &snd_shot_spread;
    case sample::enemy_hit: return &snd_enemy_hit;
    case sample::pickup: return &snd_pickup;
    case sample::boss_warning: return &snd_boss_warning;
    case sample::shot_weapon4: return &snd_shot_weapon4;
    default: return nullptr;
    }
}

void start_sound(Game& g)
{
    if (g.launch.sound_disabled == 0)
        g.sound.sound_ok = g.rt.sound().init(mixing_rate, voices, 0);
}

void load_sounds(Game& g)
{
    load_sounds_from(g, embedded_sound_file);
}

void load_sounds_from(Game& g, const SoundFiles& files)
{
    if (g.sound.sound_ok == 0)
        return;
    Sound& sound = g.rt.sound();
    // A file that is missing or refused leaves its handle 0; the rest still load.
    if (const media::EmbeddedFile* file = files(music_file_index))
        g.sound.music_module = sound.music_load(file->data, file->length);
    for (int index = 1; index <= SoundState::sample_count; ++index)
        if (const media::EmbeddedFile* file = files(index))
            *g.sound.sample_handle(index) = sound.sample_load(index, file->data, file->length);
    // The music starts only when its module loaded, at volume 200 against the effects' 256.
    if (g.sound.music_module != 0) {
        sound.music_play(g.sound.music_module);
        sound.music_set_volume(g.sound.music_module, music_volume);
        sound.music_set_order(g.sound.music_module, music_order::title);
    }
}

void play_sample(Game& g, int index)
{
    const int* handle = g.sound.sample_handle(index);
    // An unknown index or a sample that failed to load plays nothing.
    if (handle != nullptr && *handle != 0)
        g.rt.sound().play(*handle);
}

void set_music_order(Game& g, int order)
{
    if (g.sound.music_module != 0)
        g.rt.sound().music_set_order(g.sound.music_module, order);
}

void close_sound_library(Game& g)
{
    g.rt.sound().close();
}

}  // namespace zv
