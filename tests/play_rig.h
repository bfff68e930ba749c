#pragma once
// A game on the headless back end with what the start-up would have made: the shared arrays,
// the player count, fake sound handles (so the sound calls are logged) and test pictures.
#include <string>
#include <vector>

#include "program/main_program.h"
#include "support/game_rig.h"
#include "test_pictures.h"

namespace zv::test {

struct PlayRig : GameRig {
    static constexpr int fake_music_module = 500;
    static int fake_sample_handle(int index) { return 100 + index; }

    explicit PlayRig(int players = 1, std::uint32_t seed = 1) : GameRig(seed)
    {
        g.star_max = 200;
        g.exhaust_max = 50;
        create_star_and_exhaust_arrays(g);
        g.title.player_count = players;
        g.sound.music_module = fake_music_module;
        for (int i = 1; i <= SoundState::sample_count; ++i)
            *g.sound.sample_handle(i) = fake_sample_handle(i);
        load_test_pictures(rt);
    }

    // The game set-up, with the test pictures over whatever it loaded.
    void setup_game()
    {
        game_setup(g);
        load_test_pictures(rt);
        rt.sound().clear_calls();
    }

    // The samples played since the last clear, by index.
    std::vector<int> samples_played() const
    {
        std::vector<int> played;
        for (const SoundCall& c : g.rt.sound().calls())
            if (c.operation == "play")
                played.push_back(static_cast<int>(c.arguments.at(0)) - 100);
        return played;
    }

    std::vector<int> music_orders_set() const
    {
        std::vector<int> orders;
        for (const SoundCall& c : g.rt.sound().calls())
            if (c.operation == "music_set_order")
                orders.push_back(static_cast<int>(c.arguments.at(1)));
        return orders;
    }

    std::uint16_t pixel(int x, int y) const { return rt.back_buffer()[y * screen_width + x]; }
};

}  // namespace zv::test
