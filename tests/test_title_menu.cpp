/*
 * Checks the title loop's menu: moving between entries, the toggles, the highlight wave, Start,
 * Quit and the idle pages. SetUp repeats the start-up order, ending with set_menu_state_once and
 * title_setup, so the title begins as the program would leave it. Each test scripts keys by
 * presented-frame number, runs title passes through passes, and then reads TitleState, the
 * sound-call log and the backend's records. A run stops inside its last pass's present, so when a
 * test looks, that pass's Return and idle steps have not yet happened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program/title_menu.h"
#include "support/game_rig.h"

namespace zv {
namespace {

using test::RunEnd;

// The title as the start-up leaves it, with sound on so the menu's samples can be counted.
class TitleMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        g().star_x.array_alloc(501);
        create_highscore_arrays(g().highscores);
        start_sound(g());
        load_sounds(g());
        set_menu_state_once(g());
        title_setup(g());
    }

    Game& g() { return rig.g; }
    TitleState& title() { return rig.g.title; }

    // Runs title passes; the last pass stops inside its present, after its drawing and
    // before its Return and idle steps.
    RunEnd passes(int n)
    {
        return rig.run_frames(n, [&] { title_loop(rig.g); });
    }

    // Key scripts count presented frames: a key scripted for frame f is seen by pass f + 1.
    void press(int pass, int code) { rig.backend.tap_key(pass - 1, code); }
    void hold(int first_pass, int last_pass, std::initializer_list<int> codes)
    {
        rig.backend.script_keys(first_pass - 1, last_pass - 1, codes);
    }

    int plays(int index)
    {
        // Samples are matched by the handle stored for the index, so this counts "play" calls
        // whose first argument is that handle.
        const int handle = *rig.g.sound.sample_handle(index);
        const auto& calls = rig.rt.sound().calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const SoundCall& c) {
            return c.operation == "play" && !c.arguments.empty() && c.arguments[0] == handle;
        }));
    }

    // Only the selection changes; menu_bar_y stays where it was.
    void select(int entry) { title().menu_selection = entry; }

    test::GameRig rig;
};

TEST_F(TitleMenu, OncePerRunState)
{
    EXPECT_EQ(title().player_count, 1);
    EXPECT_EQ(title().menu_selection, 0);
    // The bar's y for entry k is 240 + 50 × k; later checks use the same form.
    EXPECT_EQ(title().menu_bar_y, 240);
    EXPECT_EQ(title().menu_players_text, " Only One Player here");
    EXPECT_EQ(title().menu_fire_text, "   Friendly Fire OFF");
    for (int k = 0; k < menu_entries; ++k) {
        EXPECT_EQ(title().wave.menu_wave_amp[k], 5);
        EXPECT_EQ(title().wave.menu_wave_step[k], 20);
    }
}

struct EdgeCase {
    int entry;
    int key;
};

class MenuEdges : public TitleMenu, public ::testing::WithParamInterface<EdgeCase> {};

// At the ends the press is still taken: sound, highlight, idle reset; the selection stays.
TEST_P(MenuEdges, PressAtTheEndReplaysTheHighlight)
{
    select(GetParam().entry);
    // The bar is placed on the entry first, so an unchanged bar afterwards shows that the press
    // moved nothing.
    title().menu_bar_y = 240 + 50 * GetParam().entry;
    // The idle count starts high so its reset is visible. The run stops before pass 40's idle
    // step, so the count still reads 0.
    title().title_idle_frames = 500;
    press(40, GetParam().key);
    ASSERT_EQ(passes(40), RunEnd::frame_limit);
    EXPECT_EQ(title().menu_selection, GetParam().entry);
    EXPECT_EQ(title().title_idle_frames, 0);
    EXPECT_EQ(plays(1), 1);
    // Amplitude 48 and step 228 on the entry are the highlight that a press leaves.
    EXPECT_EQ(title().wave.menu_wave_amp[GetParam().entry], 48);
    EXPECT_EQ(title().wave.menu_wave_step[GetParam().entry], 228);
    EXPECT_EQ(title().menu_bar_y, 240 + 50 * GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Title, MenuEdges,
                         ::testing::Values(EdgeCase{4, key::down}, EdgeCase{0, key::up}));

struct BothKeysCase {
    int from, to;
};

class DownAndUpTogether : public TitleMenu, public ::testing::WithParamInterface<BothKeysCase> {};

TEST_P(DownAndUpTogether, DownActsFirstThenUp)
{
    select(GetParam().from);
    // Down and up are held in the same pass 3. From 0, down goes to 1 and up brings it back to 0;
    // from 4, down cannot move and up goes to 3. The sample plays for both keys in every case.
    hold(3, 3, {key::down, key::up});
    ASSERT_EQ(passes(3), RunEnd::frame_limit);
    EXPECT_EQ(title().menu_selection, GetParam().to);
    EXPECT_EQ(plays(1), 2);
    EXPECT_EQ(title().wave.menu_wave_amp[GetParam().to], 48);
    EXPECT_EQ(title().menu_bar_y, 240 + 50 * GetParam().to);
}

INSTANTIATE_TEST_SUITE_P(Title, DownAndUpTogether,
                         ::testing::Values(BothKeysCase{0, 0}, BothKeysCase{2, 2}, BothKeysCase{4, 3}));

TEST_F(TitleMenu, OneStepPerPressAndTheBarFollowsAPassLater)
{
    // Down is held from pass 2 to pass 20 but counts once: one step and one sample, with no repeat
    // while the key stays down.
    hold(2, 20, {key::down});
    ASSERT_EQ(passes(2), RunEnd::frame_limit);
    EXPECT_EQ(title().menu_selection, 1);
    EXPECT_EQ(title().wave.menu_wave_amp[1], 48);
    EXPECT_EQ(title().wave.menu_wave_step[1], 228);
    ASSERT_EQ(passes(18), RunEnd::frame_limit);
    EXPECT_EQ(title().menu_selection, 1);
    EXPECT_EQ(plays(1), 1);

    // Pass numbers continue from the earlier runs, so pass 22 is the second pass of this run; the
    // key was up in pass 21.
    press(22, key::down);
    ASSERT_EQ(passes(2), RunEnd::frame_limit);
    EXPECT_EQ(title().menu_selection, 2);
    EXPECT_EQ(plays(1), 2);
}

TEST_F(TitleMenu, TogglesChangeTextsAndHighlightInTheNextPass)
{
    select(1);
    // Enter falls in passes 2, 5, 8 and 11, each the middle pass of its three-pass run, so the
    // pass after the toggle lies inside the same run. Entry 1 switches player_count between 1 and
    // 2 and plays sample 2; entry 2 switches friendly_fire.
    press(2, key::enter);
    ASSERT_EQ(passes(3), RunEnd::frame_limit);
    EXPECT_EQ(title().player_count, 2);
    EXPECT_EQ(title().menu_players_text, "We are two Friends here");
    EXPECT_EQ(title().wave.menu_wave_amp[1], 48);
    EXPECT_EQ(title().wave.menu_wave_step[1], 228);
    EXPECT_EQ(plays(2), 1);

    press(5, key::enter);
    ASSERT_EQ(passes(3), RunEnd::frame_limit);
    EXPECT_EQ(title().player_count, 1);
    EXPECT_EQ(title().menu_players_text, "  Only One Player here");

    select(2);
    press(8, key::enter);
    ASSERT_EQ(passes(3), RunEnd::frame_limit);
    EXPECT_EQ(title().friendly_fire, 1);
    EXPECT_EQ(title().menu_fire_text, "   Friendly Fire On");
    press(11, key::enter);
    ASSERT_EQ(passes(3), RunEnd::frame_limit);
    EXPECT_EQ(title().friendly_fire, 0);
    EXPECT_EQ(title().menu_fire_text, "   Friendly Fire OFF");
}

TEST_F(TitleMenu, WaveDecaysToItsRestingValues)
{
    // Every entry starts away from its resting wave. After 200 passes the values have settled near
    // 5 and 20, and menu_wave_phase reads 200; after 180 more, 380 passes in all, it reads 0.
    title().wave.menu_wave_amp = {150, 25, 5, 40, 7};
    title().wave.menu_wave_step = {30, 230, 20, 21, 22};
    ASSERT_EQ(passes(200), RunEnd::frame_limit);
    EXPECT_EQ(title().wave.menu_wave_amp, (std::array<int, 5>{4, 5, 5, 4, 5}));
    EXPECT_EQ(title().wave.menu_wave_step, (std::array<int, 5>{20, 20, 20, 19, 20}));
    EXPECT_EQ(title().wave.menu_wave_phase, 200);
    ASSERT_EQ(passes(180), RunEnd::frame_limit);
    EXPECT_EQ(title().wave.menu_wave_phase, 0);
}

TEST_F(TitleMenu, StartEndsTheLoopAfterItsPassAndLeavesReturnLatched)
{
    hold(4, 30, {key::enter});
    // With Enter held from pass 4, the loop returns after pass 4. That pass ran to its end, so its
    // idle step counted and title_idle_frames is 4.
    EXPECT_EQ(passes(100), RunEnd::returned);
    EXPECT_EQ(rig.backend.frames_presented(), 4);
    EXPECT_EQ(g().start_game_requested, 1);
    EXPECT_EQ(title().title_idle_frames, 4);

    // The title comes back with Return still held: nothing happens until it is released
    // and pressed again.
    title_setup(g());
    // title_setup clears start_game_requested. Enter stays held through pass 30 and is ignored;
    // only the new press in pass 40 ends the second run.
    EXPECT_EQ(g().start_game_requested, 0);
    press(40, key::enter);
    EXPECT_EQ(passes(100), RunEnd::returned);
    EXPECT_EQ(rig.backend.frames_presented(), 40);
}

TEST_F(TitleMenu, IdleCreditsPageAt6000ThenTheCountStartsAgain)
{
    // Ten passes bring the count from 5990 to 6000, which opens the credits page.
    title().title_idle_frames = 5990;
    // 10 title passes, the credits page's 2000 frames, then one more title pass.
    ASSERT_EQ(passes(10 + 2000 + 1), RunEnd::frame_limit);
    // After the one extra title pass the count is back at 0, and the credits page leaves
    // screen_timer at 0.
    EXPECT_EQ(title().title_idle_frames, 0);
    EXPECT_EQ(title().wave.menu_wave_amp, (std::array<int, 5>{23, 38, 48, 68, 38}));
    EXPECT_EQ(g().page.screen_timer, 0);
}

// Every title pass draws the frame-rate text once; the pages draw none.
int title_passes_drawn(const test::GameRig& rig)
{
    const auto& texts = rig.backend.texts();
    // (310, 1) is where the frame-rate text is drawn, so each match marks one title pass.
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [](const auto& t) { return t.x == 310 && t.y == 1; }));
}

TEST_F(TitleMenu, IdleTablePageAt3000LeavesTheCountRunning)
{
    title().title_idle_frames = 2995;
    // Passes 1..5 (the fifth reaches 3000), the table page's 2000 frames, 10 more passes.
    ASSERT_EQ(passes(5 + 2000 + 10), RunEnd::frame_limit);
    EXPECT_EQ(title_passes_drawn(rig), 15);
    // The count reached 3000 in pass 5 and the table page did not reset it. Nine of the ten later
    // passes counted, because the last stopped before its idle step: 3009.
    EXPECT_EQ(title().title_idle_frames, 3000 + 10 - 1);
    // The table page's wave after ten title passes of decay.
    EXPECT_EQ(title().wave.menu_wave_amp, (std::array<int, 5>{5, 20, 30, 50, 20}));
}

TEST_F(TitleMenu, IdleCounterIgnoresReturnThePagesAndTheTitleSetUp)
{
    // Enter on entry 1 toggles the players. After a second title_setup, Enter on entry 3 shows the
    // credits page and then the table page.
    title().title_idle_frames = 100;
    select(1);
    press(3, key::enter);
    ASSERT_EQ(passes(5), RunEnd::frame_limit);
    title_setup(g());
    select(3);
    press(8, key::enter);  // the credits page, then the table page
    ASSERT_EQ(passes(3 + 2000 + 2000 + 10), RunEnd::frame_limit);

    // Each run's last pass stopped in its present, before its own count.
    EXPECT_EQ(title().title_idle_frames, 100 + title_passes_drawn(rig) - 2);
    EXPECT_EQ(title_passes_drawn(rig), 5 + 3 + 10);
}

struct QuitCase {
    bool online;
    std::vector<std::string> opened;
};

class QuitEntry : public TitleMenu, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitEntry, ClosesSoundOpensThePageOnlyOnlineAndEnds)
{
    // The page is opened only when the backend reports a connection; offline, the list of opened
    // pages stays empty.
    rig.backend.set_internet_connected(GetParam().online);
    select(4);
    press(3, key::enter);
    // Enter in pass 3 ends the program with exit code 0 after three presented frames, and a
    // "close" call must appear in the sound log.
    EXPECT_EQ(passes(100), RunEnd::program_end);
    EXPECT_EQ(rig.exit_code, 0);
    EXPECT_EQ(rig.backend.frames_presented(), 3);
    EXPECT_EQ(rig.backend.shell_opens(), GetParam().opened);
    const auto& calls = rig.rt.sound().calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(), [](const SoundCall& c) { return c.operation == "close"; }));
}

INSTANTIATE_TEST_SUITE_P(Title, QuitEntry,
                         ::testing::Values(QuitCase{true, {"Http://zentrova.example/zv"}}, QuitCase{false, {}}));

}  // namespace
}  // namespace zv
