#pragma once
#include "game/media/embedded.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace zv::media {

// One sound effect: the variable that holds its handle, the embedded file and its PCM form.
struct SampleEntry {
    int index;
    std::string_view handle;
    std::string_view file_name;
    int channels;
    int rate;
    int bits;  // 8: unsigned, 16: signed
    std::uint32_t data_bytes;

    constexpr std::uint32_t file_bytes() const { return 44 + data_bytes + (data_bytes & 1); }
};

inline constexpr int sample_count = 12;

inline constexpr std::array<SampleEntry, sample_count> sample_catalogue{{
    {1, "snd_menu_move", "snd_menu_move.wav", 2, 44100, 16, 196564},
    {2, "snd_menu_select", "snd_menu_select.wav", 2, 44100, 16, 366568},
    {3, "snd_shot_weapon3", "snd_shot_weapon3.wav", 1, 22050, 16, 59492},
    {4, "snd_explosion", "snd_explosion.wav", 1, 22050, 16, 166162},
    {5, "snd_enemy_shot", "snd_enemy_shot.wav", 1, 22050, 8, 6589},
    {6, "snd_enemy_shot2", "snd_enemy_shot2.wav", 1, 22050, 16, 44718},
    {7, "snd_shot_weapon0", "snd_shot_weapon0.wav", 1, 22050, 8, 16985},
    {8, "snd_shot_spread", "snd_shot_spread.wav", 1, 22050, 8, 33970},
    {9, "snd_enemy_hit", "snd_enemy_hit.wav", 1, 22050, 8, 13812},
    {10, "snd_pickup", "snd_pickup.wav", 1, 44100, 16, 73206},
    {11, "snd_boss_warning", "snd_boss_warning.wav", 1, 22050, 8, 194170},
    {12, "snd_shot_weapon4", "snd_shot_weapon4.wav", 1, 22050, 8, 43425},
}};

inline constexpr std::string_view music_file_name = "music.it";
inline constexpr std::uint32_t music_file_bytes = 1'497'282;

// Order positions at which the module's four self-repeating sections begin.
struct MusicSection {
    static constexpr int game = 0;
    static constexpr int title = 19;
    static constexpr int end_of_game = 23;
    static constexpr int boss = 24;
};

// The catalogue entry of sample 1..12, or nullptr.
const SampleEntry* sample_entry(int index);

// The embedded WAV file of sample 1..12, or nullptr.
const EmbeddedFile* sample_file(int index);

// The embedded music module, or nullptr.
const EmbeddedFile* music_file();

}  // namespace zv::media
