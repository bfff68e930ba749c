#include "game/sound.h"

#include "game/game.h"
#include "game/media/sound_catalogue.h"

namespace zv {

namespace {

constexpr int mixing_rate = 44100;
constexpr int voices = 32;
constexpr int music_volume = 200;

int load_sample(Sound& sound, int index)
{
    const media::EmbeddedFile* file = media::sample_file(index);
    if (file == nullptr)
        return 0;
    return sound.sample_load(index, file->data, file->length);
}

int load_music(Sound& sound)
{
    const media::EmbeddedFile* file = media::music_file();
    if (file == nullptr)
        return 0;
    return sound.music_load(file->data, file->length);
}

}  // namespace

int* SoundState::sample_handle(int index)
{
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
    if (g.sound.sound_ok == 0)
        return;
    Sound& sound = g.rt.sound();
    g.sound.music_module = load_music(sound);
    for (int index = 1; index <= SoundState::sample_count; ++index)
        *g.sound.sample_handle(index) = load_sample(sound, index);
    if (g.sound.music_module != 0) {
        sound.music_play(g.sound.music_module);
        sound.music_set_volume(g.sound.music_module, music_volume);
        sound.music_set_order(g.sound.music_module, music_order::title);
    }
}

void play_sample(Game& g, int index)
{
    const int* handle = g.sound.sample_handle(index);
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
