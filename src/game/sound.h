#pragma once
#include <functional>

#include "game/media/embedded.h"
#include "game/media/sound_catalogue.h"
#include "platform/runtime.h"

namespace zv {

struct Game;

// Handles of the sound library; all zero for the whole run when sound is off or failed.
struct SoundState {
    int sound_ok = 0;
    int music_module = 0;
    int snd_menu_move = 0;
    int snd_menu_select = 0;
    int snd_shot_weapon3 = 0;
    int snd_explosion = 0;
    int snd_enemy_shot = 0;
    int snd_enemy_shot2 = 0;
    int snd_shot_weapon0 = 0;
    int snd_shot_spread = 0;
    int snd_enemy_hit = 0;
    int snd_pickup = 0;
    int snd_boss_warning = 0;
    int snd_shot_weapon4 = 0;

    static constexpr int sample_count = media::sample_count;
    // The handle of sample 1..12 (the order of the fields above); nullptr for any other index.
    int* sample_handle(int index);
    const int* sample_handle(int index) const;
};

// The music's loudness against the effects, which play at 256.
inline constexpr int music_volume = 200;

// Sample indices, named for the sound.
namespace sample {
inline constexpr int menu_move = 1;
inline constexpr int menu_select = 2;
inline constexpr int shot_weapon3 = 3;
inline constexpr int explosion = 4;
inline constexpr int enemy_shot = 5;
inline constexpr int enemy_shot2 = 6;
inline constexpr int shot_weapon0 = 7;
inline constexpr int shot_spread = 8;
inline constexpr int enemy_hit = 9;
inline constexpr int pickup = 10;
inline constexpr int boss_warning = 11;
inline constexpr int shot_weapon4 = 12;
}  // namespace sample

// Order positions at which the music's sections begin.
namespace music_order {
inline constexpr int game = media::MusicSection::game;
inline constexpr int title = media::MusicSection::title;
inline constexpr int end_of_game = media::MusicSection::end_of_game;
inline constexpr int boss = media::MusicSection::boss;
}  // namespace music_order

void start_sound(Game& g);
void load_sounds(Game& g);
void play_sample(Game& g, int index);
void set_music_order(Game& g, int order);
// The files load_sounds hands over: 0 is the music module, 1..12 the samples; nullptr for a
// file that is missing. load_sounds takes them from the embedded media.
using SoundFiles = std::function<const media::EmbeddedFile*(int index)>;
void load_sounds_from(Game& g, const SoundFiles& files);
void close_sound_library(Game& g);

}  // namespace zv
