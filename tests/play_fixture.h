#pragma once
// A game in play without the frame loop: the pieces under test are called directly, with
// small pictures of the real sizes standing in for the game's art and fake sample handles so
// the sounds played can be read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "program/game.h"
#include "support/game_rig.h"
#include "support/test_images.h"

namespace zv::test {

// Lit pixels are white, the others black (transparent to keyed draws and pixel tests).
inline void make_picture(Runtime& rt, int sprite, int width, int height,
                         const std::function<bool(int x, int y)>& lit = [](int, int) { return true; })
{
    load_picture(rt, sprite, width, height,
                 [&lit](int x, int y) { return lit(x, y) ? Rgb{255, 255, 255} : Rgb{}; });
}

// Random values that stay inside lo..hi and come near both ends: the smallest within a
// twentieth of the range above lo, the largest as near below hi (exactly, for narrow ranges).
// A range drawn too narrow or shifted stays inside its bounds but fails this.
inline ::testing::AssertionResult spans_range(const std::vector<int>& values, int lo, int hi)
{
    if (values.empty())
        return ::testing::AssertionFailure() << "no values";
    const auto [min, max] = std::minmax_element(values.begin(), values.end());
    const int slack = (hi - lo) / 20;
    if (*min >= lo && *min <= lo + slack && *max <= hi && *max >= hi - slack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << values.size() << " values from " << *min << " to " << *max
                                         << ", expected " << lo << " to " << hi << " within " << slack;
}

// The three ways a ship is out of harm's reach: shielded, respawning, out of lives.
inline const std::function<void(PlayerState&)> protected_ship_states[] = {
    [](PlayerState& p) { p.shield_timer = 5; },
    [](PlayerState& p) { p.respawn_timer = 5; },
    [](PlayerState& p) { p.lives = 0; },
};

// Player 1 fresh, with three lives, at its start position.
inline void reset_player1(Game& g)
{
    g.p1 = PlayerState{};
    g.p1.lives = 3;
    g.p1.x = 100;
    g.p1.y = 160;
}

class PlayFixture : public ::testing::Test {
protected:
    GameRig rig;
    Game& g = rig.g;
    Runtime& rt = rig.rt;

    PlayFixture()
    {
        g.wave_angle_factor = 3;
        for (int i = 1; i <= SoundState::sample_count; ++i)
            *g.sound.sample_handle(i) = i;
        // Ship pictures as the ship drawing leaves them: player 1 clipped to one 74x24 cell,
        // player 2 whole; the missile picture clipped to one 30x10 cell.
        make_picture(rt, 1, 592, 24);
        rt.set_sprite_clip(1, 0, 0, 74, 24);
        make_picture(rt, 3, 70, 19);
        make_picture(rt, 2, 60, 10);
        rt.set_sprite_clip(2, 0, 0, 30, 10);
        g.p1.lives = 3;
        g.p1.x = 100;
        g.p1.y = 160;
        g.p2.lives = 0;
        g.p2.x = 100;
        g.p2.y = 250;
        for (PlayerState* p : {&g.p1, &g.p2}) {
            p->weapon_slots[0] = 0;
            for (int i = 1; i <= 10; ++i)
                p->weapon_slots[i] = -1;
        }
    }

    // Sample numbers played since the last call (the fake handles are the sample numbers).
    std::vector<long long> played()
    {
        std::vector<long long> out;
        for (const SoundCall& call : rt.sound().calls())
            if (call.operation == "play")
                out.push_back(call.arguments.at(0));
        rt.sound().clear_calls();
        return out;
    }

    // Puts a ship out of harm's way so that only the ship a test means can touch anything.
    void park_ship(PlayerState& p) { p.x = p.y = -5000; }

    template <typename Record>
    static std::vector<Record> records(const RecordList<Record>& list)
    {
        return {list.begin(), list.end()};
    }
};

}  // namespace zv::test
