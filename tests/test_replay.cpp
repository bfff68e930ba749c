// Whole games replayed through the real program: the launcher handed over, "Start the Game"
// on the title, the whole level flown by a scripted pilot through the real game loop with the
// real artwork and sounds, the boss beaten, the end countdown, the demo-end page, the name
// pages, the table page and back to the title. A fixed seed and input that depends only on
// what the game shows make every run replay the same, frame for frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "program/game.h"
#include "program/main_program.h"
#include "scores/highscores.h"
#include "support/game_rig.h"

namespace zv {
namespace {

using test::GameRig;
using test::RunEnd;

// FNV-1a over 64-bit values: a compact fingerprint of the state that play changes.
class StateHash {
public:
    void add(long long value)
    {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xFF;
            hash_ *= 0x100000001B3ULL;
        }
    }
    template <typename Record>
    void add_list(const RecordList<Record>& list)
    {
        add(list.list_count());
        for (const Record& r : list) {
            add(r.x);
            add(r.y);
        }
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

std::uint64_t game_state_hash(const Game& g)
{
    StateHash h;
    for (const PlayerState* p : {&g.p1, &g.p2}) {
        for (int v : {p->score, p->lives, p->heat, p->weapon, p->weapon_slot, p->weapon_slot_last, p->x, p->y})
            h.add(v);
    }
    h.add_list(g.list_player_shots);
    h.add_list(g.list_enemies);
    h.add_list(g.list_explosions);
    h.add_list(g.list_enemy_shots);
    h.add_list(g.list_powerups);
    h.add_list(g.list_sparks);
    h.add_list(g.list_planets);
    h.add_list(g.list_debris);
    return h.value();
}

// One sample of a replay: the hash, and beside it the few numbers that say what moved when
// the hash does.
struct Sample {
    std::uint64_t hash = 0;
    std::array<int, 4> players{};  // p1 score, p2 score, p1 lives, p2 lives
    std::array<int, 8> counts{};   // records in the lists, in the order the hash takes them
    bool operator==(const Sample&) const = default;
};

const char* const player_fields[] = {"p1 score", "p2 score", "p1 lives", "p2 lives"};
const char* const list_names[] = {"player shots", "enemies", "explosions", "enemy shots",
                                  "power-ups",    "sparks",  "planets",    "debris"};

Sample game_sample(const Game& g)
{
    return {game_state_hash(g),
            {g.p1.score, g.p2.score, g.p1.lives, g.p2.lives},
            {g.list_player_shots.list_count(), g.list_enemies.list_count(), g.list_explosions.list_count(),
             g.list_enemy_shots.list_count(), g.list_powerups.list_count(), g.list_sparks.list_count(),
             g.list_planets.list_count(), g.list_debris.list_count()}};
}

std::string hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}
std::string hex(int value) { return hex(static_cast<std::uint64_t>(static_cast<unsigned>(value))); }

// Sampled every 1000th game frame, every 100th from frame 13000 on (the boss falls and the
// countdown runs there) and in the game's last frame.
bool sampled_frame(int frame) { return frame % 1000 == 0 || (frame > 13000 && frame % 100 == 0); }

// What a replay must reproduce. The boss falls in a frame that depends on every pixel the
// shots and ships are tested with, so it is kept here beside the samples.
struct ReplayRecord {
    int boss_beaten_frame = 0;
    std::map<int, Sample> samples;  // game frame -> sample
};

// The first game frame at which the replay left the record, and what differs there; empty
// when it kept to it.
std::string first_difference(const std::map<int, Sample>& expected, const std::map<int, Sample>& seen)
{
    auto e = expected.begin();
    auto s = seen.begin();
    for (; e != expected.end() || s != seen.end(); ++e, ++s) {
        if (s == seen.end() || (e != expected.end() && e->first < s->first))
            return "game frame " + std::to_string(e->first) + ": no sample taken (the game ended earlier?)";
        if (e == expected.end() || s->first < e->first)
            return "game frame " + std::to_string(s->first) + ": sampled but not in the table";
        const Sample& want = e->second;
        const Sample& got = s->second;
        if (want == got)
            continue;
        std::string out = "game frame " + std::to_string(e->first) + ": hash " + hex(want.hash) + " expected, "
                        + hex(got.hash) + " seen";
        bool named = false;
        for (std::size_t i = 0; i < want.players.size(); ++i) {
            if (want.players[i] != got.players[i]) {
                out += "; " + std::string(player_fields[i]) + " " + hex(want.players[i]) + " expected, "
                     + hex(got.players[i]) + " seen";
                named = true;
            }
        }
        for (std::size_t i = 0; i < want.counts.size(); ++i) {
            if (want.counts[i] != got.counts[i]) {
                out += "; " + std::string(list_names[i]) + " " + hex(want.counts[i]) + " expected, "
                     + hex(got.counts[i]) + " seen";
                named = true;
            }
        }
        if (!named)
            out += "; scores, lives and list counts agree: positions, heat or weapons differ";
        return out;
    }
    return "";
}

struct ReplayCase {
    const char* name;
    int players;
    int friendly_fire;
    ReplayRecord expected;
};

// What a run showed, by game frame.
struct Observed {
    ReplayRecord record;
    std::vector<int> warning_frames;         // sample 11, the boss warning
    std::map<int, std::vector<int>> orders;  // music order -> game frames that set it
    int last_game_frame = 0;
    int end_countdown = 0;
    int game_end_presented = 0;    // frames presented when the game loop ended
    int title_back_presented = 0;  // frames presented when the title set-up came back
    int p1_score = 0, p2_score = 0;
    int name_pages = 0;

    std::vector<int> frames_setting_order(int order) const
    {
        const auto found = orders.find(order);
        return found == orders.end() ? std::vector<int>{} : found->second;
    }
};

// Scan codes of the letters a pilot signs with (the entry pages read the keys by position).
int letter_key(char c)
{
    switch (c) {
    case 'I': return key::i;
    case 'L': return key::l;
    case 'O': return key::o;
    case 'P': return key::p;
    case 'T': return key::t;
    case 'W': return key::w;
    case 'N': return key::n;
    case 'G': return key::g;
    case 'M': return key::m;
    case 'A': return key::a;
    default: return key::space;
    }
}

// What one ship is asked to do in the next frame.
struct Stick {
    bool left = false, right = false, up = false, down = false, fire = false, next_weapon = false;
};

// Weapons the pilot would rather hold, best first: the wide spread hits most.
int weapon_rank(int weapon)
{
    switch (weapon) {
    case 2: return 0;
    case 1: return 1;
    case 3: return 2;
    case 0: return 3;
    default: return 4;
    }
}

// Flies towards the nearest thing worth meeting: an orb to collect, else the boss's core,
// else the enemy nearest ahead; fires on every other frame (the trigger must be let go
// between volleys) and steps to the best weapon it holds.
Stick fly(const Game& g, const PlayerState& p, int lane, int frame)
{
    int target_x = 100 + lane * 150;
    int target_y = p.y;
    if (g.list_powerups.list_count() > 0) {
        const PowerUp& orb = *g.list_powerups.begin();
        target_x = 330;
        target_y = orb.y;
    } else {
        int nearest = 1 << 30;
        for (const Enemy& e : g.list_enemies) {
            if (e.sprite == 15) {
                target_y = 80 + lane * 200;
                break;
            }
            if (e.x > p.x && e.x < 640 && e.x < nearest) {
                nearest = e.x;
                target_y = e.y + e.cell_h / 2 - 12;
            }
        }
    }
    Stick s;
    s.left = p.x > target_x + 2;
    s.right = p.x < target_x - 2;
    s.up = p.y > target_y + 2;
    s.down = p.y < target_y - 2;
    s.fire = frame % 2 == 0;
    int best = p.weapon;
    for (int i = 0; i <= 10 && p.weapon_slots[i] != -1; ++i)
        if (weapon_rank(p.weapon_slots[i]) < weapon_rank(best))
            best = p.weapon_slots[i];
    s.next_weapon = best != p.weapon && frame % 2 == 1;
    return s;
}

void set_key(HeadlessBackend& b, int code, bool down)
{
    if (down)
        b.hold_key(code);
    else
        b.release_key(code);
}

class ReplayRun {
public:
    explicit ReplayRun(const ReplayCase& c) : case_(c)
    {
        // A table on file before the run, so the run can be seen to rewrite it.
        HighScoreTable old;
        create_highscore_arrays(old);
        for (int i = 0; i < highscore_entries; ++i) {
            old.hs_names[i] = "OLD";
            old.hs_scores[i] = 1000 - 10 * i;
        }
        old_file_ = encode_score_file(old);
        rig_.rt.write_program_file("score.dat", old_file_);
        rig_.backend.push_ui_event({UiEvent::Type::close});
        rig_.backend.set_joystick_present(c.players == 2);
        script_title();
    }

    // Runs until the title has come back for a few frames; a replay that goes astray is cut
    // off long before the level could end.
    RunEnd run()
    {
        rig_.backend.on_frame([this](HeadlessBackend& b, int) { after_frame(b); });
        return rig_.run_frames(40000, [&] { main_program(rig_.g); });
    }

    const Observed& seen() const { return seen_; }
    Game& g() { return rig_.g; }
    GameRig& rig() { return rig_; }
    const std::vector<std::uint8_t>& old_file() const { return old_file_; }

private:
    // Frames presented are counted from the title's first pass.
    void script_title()
    {
        HeadlessBackend& b = rig_.backend;
        int frame = 2;
        if (case_.players == 2) {
            b.tap_key(frame, key::down);
            b.tap_key(frame += 4, key::enter);
        }
        if (case_.friendly_fire == 1) {
            b.tap_key(frame += 4, key::down);
            if (case_.players != 2)
                b.tap_key(frame += 4, key::down);
            b.tap_key(frame += 4, key::enter);
            b.tap_key(frame += 4, key::up);
            b.tap_key(frame += 4, key::up);
        }
        b.tap_key(frame + 4, key::enter);
    }

    void after_frame(HeadlessBackend& b)
    {
        Game& g = rig_.g;
        const bool game_frame_shown = g.frame.game_frame != last_game_frame_;
        last_game_frame_ = g.frame.game_frame;
        take_sounds(g, game_frame_shown);
        if (seen_.title_back_presented > 0)
            return;
        if (game_frame_shown && seen_.game_end_presented == 0)
            play(b, g);
    }

    // The sound log keeps only its latest calls, so each frame's are taken and cleared.
    void take_sounds(Game& g, bool in_game)
    {
        for (const SoundCall& call : g.rt.sound().calls()) {
            if (call.operation == "music_set_order") {
                const int order = static_cast<int>(call.arguments.at(1));
                if (in_game)
                    seen_.orders[order].push_back(g.frame.game_frame);
                else if (order == music_order::title && seen_.game_end_presented > 0
                         && seen_.title_back_presented == 0) {
                    seen_.title_back_presented = rig_.backend.frames_presented();
                    rig_.backend.stop_after(5);
                }
            }
            if (call.operation == "play" && in_game && call.arguments.at(0) == *g.sound.sample_handle(11))
                seen_.warning_frames.push_back(g.frame.game_frame);
        }
        g.rt.sound().clear_calls();
    }

    void play(HeadlessBackend& b, Game& g)
    {
        const int frame = g.frame.game_frame;
        if (sampled_frame(frame))
            seen_.record.samples[frame] = game_sample(g);
        if (g.first_boss_defeated == 1 && seen_.record.boss_beaten_frame == 0)
            seen_.record.boss_beaten_frame = frame;
        // The test's only help: a ship on its last life keeps its shield up.
        for (PlayerState* p : {&g.p1, &g.p2})
            if (p->lives == 1 && p->respawn_timer == 0)
                p->shield_timer = std::max(p->shield_timer, 2);
        if (g.frame.end_countdown >= 500) {
            seen_.record.samples[frame] = game_sample(g);
            seen_.last_game_frame = frame;
            seen_.end_countdown = g.frame.end_countdown;
            seen_.game_end_presented = b.frames_presented();
            seen_.p1_score = g.p1.score;
            seen_.p2_score = g.p2.score;
            b.release_all_keys();
            b.set_joystick_axes(0, 0);
            b.set_joystick_button(1, false);
            b.set_joystick_button(2, false);
            script_pages(b, g);
            return;
        }
        const Stick one = fly(g, g.p1, 0, frame);
        set_key(b, key::left, one.left);
        set_key(b, key::right, one.right);
        set_key(b, key::up, one.up);
        set_key(b, key::down, one.down);
        set_key(b, key::space, one.fire);
        set_key(b, key::left_control, one.next_weapon);
        if (case_.players == 2) {
            const Stick two = fly(g, g.p2, 1, frame + 1);
            b.set_joystick_axes(two.left ? -1000 : two.right ? 1000 : 0, two.up ? -1000 : two.down ? 1000 : 0);
            b.set_joystick_button(1, two.fire);
            b.set_joystick_button(2, two.next_weapon);
        }
    }

    // The pages after the game: a key ends the demo-end page, each qualifying player signs,
    // and a key ends the table page.
    void script_pages(HeadlessBackend& b, const Game& g)
    {
        const HighScoreTable& t = g.highscores;
        int frame = b.frames_presented() + 20;
        if (g.first_boss_defeated == 1)
            b.tap_key(frame, key::space);
        const bool p1_enters = g.p1.score > t.hs_scores[9];
        const bool p2_enters = g.p2.score > (p1_enters ? std::min(t.hs_scores[8], g.p1.score) : t.hs_scores[9]);
        for (const char* name : {p1_enters ? "PILOT" : nullptr, p2_enters ? "WINGMAN" : nullptr}) {
            if (name == nullptr)
                continue;
            ++seen_.name_pages;
            frame += 20;
            for (const char* c = name; *c != 0; ++c)
                b.tap_key(frame += 4, letter_key(*c));
            b.tap_key(frame += 10, key::enter);
        }
        b.tap_key(frame + 30, key::space);
    }

    ReplayCase case_;
    GameRig rig_;
    Observed seen_;
    std::vector<std::uint8_t> old_file_;
    int last_game_frame_ = 0;
};

// The recorded replays. They change whenever play changes: the art's pixels (the collision
// tests read them), the pilot, or the game's rules. After a deliberate change, run
//   ZV_REPLAY_PRINT=1 build-test/tests/test_replay
// which prints each case's entry as it now plays, in this form: paste the entries over these
// and say in the commit why the replays changed. The milestones below are asserted apart
// from this table, so a changed table never hides a level that no longer keeps its frames.
// A row: game frame, {hash, {scores and lives}, {list counts}}, as in Sample.
const ReplayCase replay_cases[] = {
    {"one_player", 1, 0, {13382, {
        {1000, {0xF3D323F707827429ULL, {0x6E, 0x0, 0x3, 0x0}, {0x0, 0x9, 0x2, 0x0, 0x0, 0x15, 0x1, 0x0}}},
        {2000, {0xD0877A40352D0E54ULL, {0x181, 0x0, 0x2, 0x0}, {0x2, 0x10, 0x2, 0x0, 0x0, 0x2, 0x1, 0x0}}},
        {3000, {0x495F06A901078D00ULL, {0x28A, 0x0, 0x1, 0x0}, {0x1, 0x8, 0x2, 0x2, 0x0, 0x0, 0x1, 0x0}}},
        {4000, {0x5303A96F3C69A8ECULL, {0x28A, 0x0, 0x1, 0x0}, {0x2, 0x6, 0x0, 0x4, 0x0, 0x0, 0x1, 0x0}}},
        {5000, {0x1E9B0F3A2CCAD612ULL, {0x488, 0x0, 0x1, 0x0}, {0x3, 0xD, 0x5, 0x0, 0x0, 0x10, 0x1, 0x0}}},
        {6000, {0xCCEAEE461657FA8AULL, {0x906, 0x0, 0x1, 0x0}, {0x6, 0x11, 0x2, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {7000, {0x2C83D8A024D53A50ULL, {0xBDB, 0x0, 0x1, 0x0}, {0x4, 0xB, 0x5, 0x6, 0x1, 0x3F, 0x1, 0x0}}},
        {8000, {0x05CE1C4B165861B4ULL, {0x10EF, 0x0, 0x1, 0x0}, {0x4, 0xE, 0x3, 0xD, 0x1, 0x1D, 0x1, 0x1}}},
        {9000, {0xDA7205573743A4F7ULL, {0x140F, 0x0, 0x1, 0x0}, {0x9, 0xC, 0x0, 0x0, 0x0, 0x14, 0x1, 0x0}}},
        {10000, {0xA5E13226ABDD2ED5ULL, {0x1B7B, 0x0, 0x1, 0x0}, {0x9, 0x21, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {11000, {0xF003EB6BD59F694EULL, {0x2283, 0x0, 0x1, 0x0}, {0x2, 0x35, 0x7, 0x0, 0x0, 0x63, 0x1, 0x3}}},
        {12000, {0x37FB3BBC453BF775ULL, {0x2BE3, 0x0, 0x1, 0x0}, {0x7, 0x25, 0x2, 0x1E, 0x0, 0x48, 0x1, 0xA}}},
        {13000, {0x9B264F6DE61233B3ULL, {0x2DD7, 0x0, 0x1, 0x0}, {0x5, 0x19, 0xB, 0x1, 0x0, 0x54, 0x1, 0x0}}},
        {13100, {0x4809D5E0A0607ECBULL, {0x2DD7, 0x0, 0x1, 0x0}, {0x5, 0x1A, 0xC, 0x3, 0x0, 0x56, 0x1, 0x0}}},
        {13200, {0x3C0CDE6D76562BF9ULL, {0x2DD7, 0x0, 0x1, 0x0}, {0x5, 0x1A, 0xC, 0x0, 0x0, 0x54, 0x1, 0x0}}},
        {13300, {0x744FE3862FDEEAB1ULL, {0x2DD7, 0x0, 0x1, 0x0}, {0x5, 0x1B, 0xB, 0x0, 0x0, 0x54, 0x1, 0x0}}},
        {13400, {0x4A7652588845E216ULL, {0x398F, 0x0, 0x1, 0x0}, {0x7, 0x0, 0x5D, 0x0, 0x0, 0x15, 0x1, 0xA3}}},
        {13500, {0xA1BAE8203A6B32ADULL, {0x398F, 0x0, 0x1, 0x0}, {0x9, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {13600, {0x3F846483659AADE2ULL, {0x398F, 0x0, 0x1, 0x0}, {0x9, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {13700, {0xD52F06A2D30373F9ULL, {0x398F, 0x0, 0x1, 0x0}, {0x9, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {13800, {0x44F73E1352D66AF4ULL, {0x398F, 0x0, 0x1, 0x0}, {0x9, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {13881, {0x1752796FA4A081C0ULL, {0x398F, 0x0, 0x1, 0x0}, {0xC, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
    }}},
    {"two_players_friendly_fire", 2, 1, {13094, {
        {1000, {0x874CBE7EB65B24BCULL, {0x37, 0xA5, 0x2, 0x2}, {0x9, 0x7, 0x3, 0x0, 0x0, 0x15, 0x1, 0x0}}},
        {2000, {0xF3BDA770418ABC65ULL, {0x181, 0x181, 0x1, 0x1}, {0x1, 0xC, 0x6, 0x0, 0x0, 0x2A, 0x1, 0x0}}},
        {3000, {0x0165C910B79A81B4ULL, {0x1EF, 0x2B7, 0x1, 0x1}, {0x2, 0x8, 0x3, 0x0, 0x0, 0x12, 0x1, 0x0}}},
        {4000, {0x105D48581FAE5AF6ULL, {0x2B7, 0x31B, 0x1, 0x1}, {0x4, 0x5, 0x0, 0x3, 0x0, 0x0, 0x1, 0x0}}},
        {5000, {0x3B9E2740C8E4FE29ULL, {0x488, 0x3B6, 0x1, 0x1}, {0x3, 0xB, 0x7, 0x0, 0x0, 0x43, 0x1, 0x6}}},
        {6000, {0xD940C7299358D172ULL, {0x758, 0x587, 0x1, 0x1}, {0x8, 0xF, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {7000, {0xD5BB0A77A90D0C3EULL, {0xB72, 0x5EB, 0x1, 0x1}, {0x3, 0xA, 0x7, 0x0, 0x1, 0x56, 0x1, 0x6}}},
        {8000, {0x6DCE60483D9B3878ULL, {0xC9E, 0x6B3, 0x1, 0x1}, {0x5, 0xD, 0x4, 0x10, 0x1, 0x1D, 0x1, 0x6}}},
        {9000, {0xB50D6C8FDE77A378ULL, {0xDCA, 0x7DF, 0x1, 0x1}, {0xB, 0xC, 0x0, 0x0, 0x0, 0x1D, 0x1, 0x0}}},
        {10000, {0x3AE9FB93E859688CULL, {0x1216, 0x8A7, 0x1, 0x1}, {0xB, 0x21, 0x0, 0x0, 0x0, 0xB, 0x1, 0x0}}},
        {11000, {0xB038E79FEE2BF9E0ULL, {0x1B12, 0x96F, 0x1, 0x1}, {0x4, 0x32, 0xA, 0x0, 0x0, 0x47, 0x1, 0x6}}},
        {12000, {0x313BDCBDA5282646ULL, {0x2472, 0xA9B, 0x1, 0x1}, {0x8, 0x26, 0x0, 0x17, 0x0, 0x5E, 0x1, 0x10}}},
        {13000, {0x7C086A148ECE4FF9ULL, {0x27F6, 0xAFF, 0x1, 0x1}, {0x5, 0x1A, 0xF, 0x1, 0x0, 0x70, 0x1, 0x0}}},
        {13100, {0x5A657F55F71E2DCDULL, {0x33AE, 0xAFF, 0x1, 0x1}, {0x7, 0x0, 0x2F, 0x2, 0x0, 0x3F, 0x1, 0x3D}}},
        {13200, {0x62EA92852BC02E0DULL, {0x33AE, 0xAFF, 0x1, 0x1}, {0xB, 0x0, 0x2, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {13300, {0x73ED0D4E3F2B88F1ULL, {0x33AE, 0xAFF, 0x1, 0x1}, {0xB, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {13400, {0x1EF1214F00322B5DULL, {0x33AE, 0xAFF, 0x1, 0x1}, {0xB, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {13500, {0x66D9E262E773C689ULL, {0x33AE, 0xAFF, 0x1, 0x1}, {0xB, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
        {13593, {0x97F3A1E348788F3EULL, {0x33AE, 0xAFF, 0x1, 0x1}, {0xE, 0x0, 0x0, 0x0, 0x0, 0x0, 0x1, 0x0}}},
    }}},
};

std::string printed(const ReplayCase& c, const ReplayRecord& r)
{
    std::string out = "    {\"" + std::string(c.name) + "\", " + std::to_string(c.players) + ", "
                    + std::to_string(c.friendly_fire) + ", {" + std::to_string(r.boss_beaten_frame) + ", {\n";
    for (const auto& [frame, sample] : r.samples) {
        char line[64];
        std::snprintf(line, sizeof line, "        {%d, {0x%016llXULL, {", frame,
                      static_cast<unsigned long long>(sample.hash));
        out += line;
        for (std::size_t i = 0; i < sample.players.size(); ++i)
            out += (i == 0 ? "" : ", ") + hex(sample.players[i]);
        out += "}, {";
        for (std::size_t i = 0; i < sample.counts.size(); ++i)
            out += (i == 0 ? "" : ", ") + hex(sample.counts[i]);
        out += "}}},\n";
    }
    return out + "    }}},\n";
}

void PrintTo(const ReplayCase& c, std::ostream* out)
{
    *out << c.name;
}

class Replay : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(Replay, WholeLevelThroughTheGameLoopAndBackToTheTitle)
{
    const ReplayCase& c = GetParam();
    ReplayRun run(c);
    ASSERT_EQ(run.run(), RunEnd::frame_limit);
    const Observed& seen = run.seen();
    if (std::getenv("ZV_REPLAY_PRINT") != nullptr)
        std::printf("%s", printed(c, seen.record).c_str());

    // The title handed over with the chosen players.
    EXPECT_EQ(run.g().title.player_count, c.players);
    EXPECT_EQ(run.g().title.friendly_fire, c.friendly_fire);

    // The level's fixed milestones.
    EXPECT_EQ(seen.warning_frames, std::vector<int>{10500});
    EXPECT_EQ(seen.frames_setting_order(24), std::vector<int>{11810});
    const int beaten = seen.record.boss_beaten_frame;
    EXPECT_GT(beaten, 12000);
    EXPECT_EQ(seen.frames_setting_order(23), std::vector<int>{beaten});
    // The countdown counts 1 in the frame the boss falls and ends the loop when it reaches 500.
    EXPECT_EQ(seen.last_game_frame, beaten + 499);
    EXPECT_EQ(seen.end_countdown, 500);

    // The replay itself.
    EXPECT_EQ(seen.record.boss_beaten_frame, c.expected.boss_beaten_frame);
    const std::string astray = first_difference(c.expected.samples, seen.record.samples);
    EXPECT_TRUE(astray.empty()) << "the replay left its record at " << astray;

    // The after-game flow: each player signed on a name page and stands in the table above
    // the old entries, the file holds the new table, and the title is back.
    std::vector<std::pair<int, std::string>> signed_in = {{seen.p1_score, "PILOT"}};
    if (c.players == 2)
        signed_in.push_back({seen.p2_score, "WINGMAN"});
    std::sort(signed_in.rbegin(), signed_in.rend());
    EXPECT_EQ(seen.name_pages, c.players);
    const HighScoreTable& t = run.g().highscores;
    for (std::size_t i = 0; i < signed_in.size(); ++i) {
        EXPECT_EQ(t.hs_scores[i], signed_in[i].first) << i;
        EXPECT_EQ(t.hs_names[i], signed_in[i].second) << i;
    }
    EXPECT_EQ(t.hs_names[signed_in.size()], "OLD");
    EXPECT_EQ(t.hs_scores[signed_in.size()], 1000);
    const auto file = run.rig().rt.read_program_file("score.dat");
    ASSERT_TRUE(file.has_value());
    EXPECT_NE(*file, run.old_file());
    EXPECT_EQ(*file, encode_score_file(t));
    EXPECT_GT(seen.title_back_presented, seen.game_end_presented);
    EXPECT_EQ(run.g().start_game_requested, 0);
    EXPECT_NE(run.rig().rt.sprite(118), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Replays, Replay, ::testing::ValuesIn(replay_cases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zv
