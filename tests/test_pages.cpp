/*
 * Tests the credits and demo-end pages run on their own through a GameRig: their timeouts, the
 * rule that a key must be released before it can end a page, the wave values they leave behind,
 * the exact pixels of their first frame, and F12 screenshots. The fixture starts sound and loads a
 * font whose cell colours encode their cell index. plays() counts the recorded play calls for one
 * sample's handle, and show() runs a page for a frame budget. Several tests loop over page_cases,
 * so the state one page leaves carries into the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/pages.h"
#include "game/text.h"
#include "support/game_rig.h"
#include "support/test_images.h"

namespace zv {
namespace {

using test::RunEnd;

struct PageCase {
    const char* name;
    std::function<void(Game&)> show;
    // The number of frames the page runs when no key ends it.
    int timeout;
};

// A page on its own, with sound on, a font whose cells name their characters, and no stars
// on the screen until they have crossed it.
class Pages : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.park_stars_off_screen();
        start_sound(g());
        load_sounds(g());
        test::load_picture(rig.rt, 116, 320, 48, [](int x, int y) {
            return test::rgb_for_565(static_cast<std::uint16_t>(1000 + (y / 16) * 20 + x / 16));
        });
    }

    Game& g() { return rig.g; }

    int plays(int index)
    {
        // A play call counts when its first argument is this sample's handle; in these tests
        // sample 2 is played once when a key ends a page.
        const int handle = *rig.g.sound.sample_handle(index);
        const auto& calls = rig.rt.sound().calls();
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const SoundCall& c) {
            return c.operation == "play" && !c.arguments.empty() && c.arguments[0] == handle;
        }));
    }

    RunEnd show(const std::function<void(Game&)>& page, int frame_budget = 10000)
    {
        return rig.run_frames(frame_budget, [&] { page(rig.g); });
    }

    test::GameRig rig;
};

// When left alone, the credits end after 2000 frames and the demo end after 4000.
const std::vector<PageCase> page_cases = {
    {"credits", credits_screen, 2000},
    {"demo_end", demo_end_screen, 4000},
};

TEST_F(Pages, LeftAloneEachPageRunsOutItsTimeSilently)
{
    for (const PageCase& page : page_cases) {
        const int before = rig.backend.frames_presented();
        ASSERT_EQ(show(page.show), RunEnd::returned) << page.name;
        EXPECT_EQ(rig.backend.frames_presented() - before, page.timeout) << page.name;
        EXPECT_EQ(plays(2), 0) << page.name;
        // Either page leaves the wave settled at amp 16, speed 1 and step 11.
        EXPECT_EQ(g().page.text_amp, 16);
        EXPECT_EQ(g().page.text_speed, 1);
        EXPECT_EQ(g().page.text_step, 11);
    }
}

TEST_F(Pages, AKeyHeldFromBeforeThePageMustBeReleasedFirst)
{
    for (const PageCase& page : page_cases) {
        rig.backend.release_all_keys();
        const int start = rig.backend.frames_presented();
        // Held when the page begins and for 50 frames; released for one; pressed again.
        rig.backend.script_keys(start, start + 49, {key::enter});
        rig.backend.script_keys(start + 51, start + 60, {key::space});
        const int sounds_before = plays(2);
        ASSERT_EQ(show(page.show), RunEnd::returned) << page.name;
        EXPECT_EQ(rig.backend.frames_presented() - start, 52) << page.name;
        EXPECT_EQ(plays(2) - sounds_before, 1) << page.name;
    }
}

TEST_F(Pages, AKeyHeldThroughoutNeverEndsThePage)
{
    for (const PageCase& page : page_cases) {
        // A key that is never released never counts, so the page runs to its timeout without a
        // sound.
        rig.backend.hold_key(key::a);
        const int start = rig.backend.frames_presented();
        ASSERT_EQ(show(page.show), RunEnd::returned) << page.name;
        EXPECT_EQ(rig.backend.frames_presented() - start, page.timeout) << page.name;
        EXPECT_EQ(plays(2), 0) << page.name;
        rig.backend.release_key(key::a);
    }
}

TEST_F(Pages, CreditsSetTheMenuWaveAndTheDemoEndLeavesIt)
{
    // The demo end leaves these values alone, and the credits overwrite amp and step with fixed
    // values.
    g().title.wave.menu_wave_amp = {5, 5, 5, 5, 5};
    g().title.wave.menu_wave_step = {20, 20, 20, 20, 20};
    ASSERT_EQ(show(demo_end_screen), RunEnd::returned);
    EXPECT_EQ(g().title.wave.menu_wave_amp, (std::array<int, 5>{5, 5, 5, 5, 5}));
    ASSERT_EQ(show(credits_screen), RunEnd::returned);
    EXPECT_EQ(g().title.wave.menu_wave_amp, (std::array<int, 5>{25, 40, 50, 70, 40}));
    EXPECT_EQ(g().title.wave.menu_wave_step, (std::array<int, 5>{230, 230, 230, 230, 230}));
}

// The wave goes on from the last page's phase; the first frame draws after one decay step
// and the phase then grows by the decayed speed: 23, 22, ... 1, then 1 per frame.
TEST_F(Pages, PhaseCarriesOverAndGrowsByTheDecayedSpeed)
{
    g().page.text_phase = 777;
    // After one frame the phase has grown by 23, amp is 159 and step is 109: the values after one
    // decay step.
    ASSERT_EQ(show(credits_screen, 1), RunEnd::frame_limit);
    EXPECT_EQ(g().page.text_phase, 777 + 23);
    EXPECT_EQ(g().page.text_amp, 159);
    EXPECT_EQ(g().page.text_step, 109);

    g().page.text_phase = 0;
    ASSERT_EQ(show(credits_screen), RunEnd::returned);
    // From 0, the speeds 23 down to 1 add up to 23 * 24 / 2 = 276 over 23 frames, then 1 per frame
    // for the other 1977, giving 2253.
    EXPECT_EQ(g().page.text_phase, (23 * 24) / 2 + (2000 - 23));
}

struct PageLines {
    const char* name;
    std::function<void(Game&)> show;
    std::vector<std::pair<std::pair<int, int>, std::string>> lines;  // (x, y), text
};

class PageText : public Pages, public ::testing::WithParamInterface<PageLines> {};

// The first frame of the page against the same lines drawn on their own.
TEST_P(PageText, FirstFrameShowsTheLinesExactly)
{
    // The expected drawing uses 1234 itself, so the first frame is drawn with the inherited phase
    // before it grows.
    g().page.text_phase = 1234;
    ASSERT_EQ(show(GetParam().show, 1), RunEnd::frame_limit);
    const std::vector<std::uint16_t> shown = rig.backend.last_frame();

    rig.rt.fill_back_buffer(0, 0, 0);
    for (const auto& [where, text] : GetParam().lines)
        draw_wavy_text(g(), where.first, where.second, text, 1234, 159, 109);
    const std::vector<std::uint16_t> expected(rig.rt.back_buffer(), rig.rt.back_buffer() + screen_width * screen_height);
    EXPECT_TRUE(shown == expected) << GetParam().name;
}

// Test names come from param.name, so each name must be a valid test identifier.
INSTANTIATE_TEST_SUITE_P(Pages, PageText, ::testing::Values(
    PageLines{"credits", credits_screen, {
        {{30, 250}, "   visit us at zentrova.example"},
        {{30, 300}, "         Coding by Tarvo"},
        {{30, 330}, "    Excellent Music by Dorrik"},
        {{30, 360}, "    Grafix by Dorrik and Tarvo"}}},
    PageLines{"demo_end", demo_end_screen, {
        {{20, 250}, "You made it dude, the first Boss is"},
        {{20, 280}, "History. Here Ends the Demo, but we"},
        {{20, 310}, "work on further action.            "},
        {{20, 360}, "check out our website              "},
        {{20, 390}, "           zentrova.example/zv        "},
        {{20, 420}, "                 for newest version"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// F12 held from before the page keeps the release lock on, so the page goes on saving.
TEST_F(Pages, F12SavesOneScreenshotPerFrame)
{
    // F12 held on frames 0 to 4 saves Screenshot 0 to 4.bmp and none numbered 5, and the page
    // still runs all 2000 frames.
    rig.backend.script_keys(0, 4, {key::f12});
    ASSERT_EQ(show(credits_screen), RunEnd::returned);
    for (int n = 0; n < 5; ++n)
        EXPECT_TRUE(rig.rt.program_name_taken("Screenshot " + std::to_string(n) + ".bmp")) << n;
    EXPECT_FALSE(rig.rt.program_name_taken("Screenshot 5.bmp"));
    EXPECT_EQ(g().list_enemies.list_count(), 5);
    EXPECT_EQ(rig.backend.frames_presented(), 2000);
}

}  // namespace
}  // namespace zv
