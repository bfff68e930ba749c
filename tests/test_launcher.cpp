/*
 * Tests the launcher: its date text, its BMP reader, its panel of controls, and the launcher
 * window run through a test rig. ControlPanel is driven directly with mouse and key events to
 * check focus, marking, and which control number handle returns. The window tests queue UI events
 * on the rig's backend and then run launcher_window or main_program. They check the pictures and
 * texts shown, the launch choices left in the game state, the shell opens, and how each run ends.
 * launcher_rects is the shared record of where each control must sit and in what order it is
 * added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/media/sprite_catalogue.h"
#include "launcher/bmp_argb.h"
#include "launcher/date_text.h"
#include "launcher/launcher.h"
#include "program/main_program.h"
#include "support/game_rig.h"

namespace zv {
namespace {

using test::RunEnd;
namespace c = launcher_control;

// A control's number and its rectangle in window pixels. The rectangle's width and height count
// pixels, so the last column is x + width - 1.
struct Rect {
    int number, x, y, width, height;
};

// The launcher's controls where the window must have them, in the order they are added.
const std::vector<Rect> launcher_rects = {
    {c::exit, 8, 108, 69, 21},           {c::start, 8, 52, 69, 21},     {c::logo, 196, 4, 73, 40},
    {c::caption, 8, 8, 172, 30},         {c::online_highscore, 144, 104, 129, 25},
    {c::windowed, 144, 65, 129, 13},     {c::full_screen, 144, 46, 129, 13},
    {c::help, 8, 80, 69, 21},            {c::no_sound, 144, 85, 129, 13},
};

// Returns an all-zero Rect when the number is not in launcher_rects.
Rect rect_of(int number)
{
    for (const Rect& r : launcher_rects)
        if (r.number == number)
            return r;
    return {};
}

UiEvent mouse(UiEvent::Type type, int x, int y) { return {type, x, y, 0, false}; }
UiEvent key_press(int code, bool shift = false) { return {UiEvent::Type::key_down, 0, 0, code, shift}; }

class Launcher : public ::testing::Test {
protected:
    // With an idle limit of 3, run() gives up after a few idle turns with no events queued, and
    // reports frame_limit instead of waiting forever.
    Launcher() { rig.backend.set_ui_idle_limit(3); }

    void click_at(int x, int y)
    {
        rig.backend.push_ui_event(mouse(UiEvent::Type::mouse_down, x, y));
        rig.backend.push_ui_event(mouse(UiEvent::Type::mouse_up, x, y));
    }
    void click(int number)
    {
        const Rect r = rect_of(number);
        // Clicks at the rectangle's centre so that both the press and the release land on the same
        // control.
        click_at(r.x + r.width / 2, r.y + r.height / 2);
    }
    void press(int code, bool shift = false) { rig.backend.push_ui_event(key_press(code, shift)); }
    void close() { rig.backend.push_ui_event({UiEvent::Type::close}); }

    // Runs the launcher until it hands back, ends the program, or sits idle with nothing queued.
    RunEnd run() { return rig.run([&] { launcher_window(rig.g); }); }

    std::uint32_t ui_pixel(int x, int y) const
    {
        const UiImage& image = rig.backend.last_ui_image();
        // Pixels are stored row by row, width pixels to a row. at() makes a point outside the
        // image fail the test instead of reading out of bounds.
        return image.pixels.at(static_cast<std::size_t>(y) * image.width + x);
    }

    test::GameRig rig;
};

// --- Dates -----------------------------------------------------------------------------------

TEST(DateToText, FieldsWithoutTimeZoneShift)
{
    struct Case {
        const char* mask;
        std::int64_t seconds;
        const char* expected;
    };
    // %dd, %mm, %yyyy, %yy, %hh, %ii and %ss are fields, counted from second zero with no
    // time-zone shift. -1 checks that a negative count steps back into the previous day and year.
    // In the last case "%yyy" is read as %yy followed by a plain y, and any other percent text is
    // copied as it is.
    const Case cases[] = {
        {"version %dd:%mm:%yyyy,%hh:%ii", 1046390037, "version 27:02:2003,23:53"},
        {"%yyyy-%mm-%dd %hh:%ii:%ss", 0, "1970-01-01 00:00:00"},
        {"%yyyy-%mm-%dd %hh:%ii:%ss", -1, "1969-12-31 23:59:59"},
        {"%dd.%mm.%yy", 951782400, "29.02.00"},                     // leap day of a century year
        {"%dd.%mm.%yy", 951782400 + 86400, "01.03.00"},
        {"%yyyy %hh:%ii:%ss", 1072915199, "2003 23:59:59"},        // last second of a year
        {"100% %x %y %yyy", 0, "100% %x %y 70y"},                   // not fields: kept as they are
    };
    for (const Case& t : cases)
        EXPECT_EQ(date_to_text(t.mask, t.seconds), t.expected) << t.mask << " " << t.seconds;
    // The version line is the first mask filled with the first case's seconds.
    EXPECT_EQ(launcher_version_line(), "version 27:02:2003,23:53");
}

// --- The picture reader ----------------------------------------------------------------------

std::vector<std::uint8_t> two_by_two_bmp()
{
    // Rows bottom-up, each padded to 8 bytes: bottom row blue, red; top row green, white.
    std::vector<std::uint8_t> b(54, 0);
    // These are BMP header fields: the 'BM' mark, pixel data at offset 54, a 40-byte info header,
    // width 2, height 2, one plane and 24 bits per pixel. Compression at offset 30 is left zero.
    b[0] = 'B', b[1] = 'M', b[10] = 54, b[14] = 40, b[18] = 2, b[22] = 2, b[26] = 1, b[28] = 24;
    const std::uint8_t rows[] = {255, 0, 0, 0, 0, 255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0};
    b.insert(b.end(), std::begin(rows), std::end(rows));
    return b;
}

TEST(BmpArgb, ReadsBottomUpRowsIntoOpaqueArgb)
{
    const auto bmp = two_by_two_bmp();
    const auto image = decode_bmp_argb(bmp.data(), bmp.size());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    // Output rows run top first, and each pixel is 0xAARRGGBB with alpha forced to FF, so the top
    // row (green, white) comes before the bottom row (blue, red).
    EXPECT_EQ(image->pixels, (std::vector<std::uint32_t>{0xFF00FF00, 0xFFFFFFFF, 0xFF0000FF, 0xFFFF0000}));
}

TEST(BmpArgb, RefusesWhatItCannotReadWhole)
{
    const auto good = two_by_two_bmp();
    auto not_bm = good;
    not_bm[0] = 'X';
    auto sixteen_bits = good;
    // Each altered copy breaks exactly one rule: the 'BM' mark, the 24-bit depth, or no
    // compression.
    sixteen_bits[28] = 16;
    auto compressed = good;
    compressed[30] = 1;
    for (const auto& bad : {not_bm, sixteen_bits, compressed})
        EXPECT_FALSE(decode_bmp_argb(bad.data(), bad.size()));
    // The last row needs only its pixels, not its padding; one byte fewer is cut short.
    EXPECT_TRUE(decode_bmp_argb(good.data(), good.size() - 2));
    // Each 2-pixel row is 6 bytes of colour plus 2 of padding. Dropping 2 bytes loses only the
    // last row's padding, while dropping 3 loses a colour byte.
    EXPECT_FALSE(decode_bmp_argb(good.data(), good.size() - 3));
    EXPECT_FALSE(decode_bmp_argb(good.data(), 20));
    EXPECT_FALSE(decode_bmp_argb(nullptr, 0));
}

// --- The controls ----------------------------------------------------------------------------

TEST(LauncherControls, StandInTheirOrderAtTheirRectangles)
{
    const ControlPanel panel = launcher_controls();
    ASSERT_EQ(panel.controls().size(), launcher_rects.size());
    for (std::size_t i = 0; i < launcher_rects.size(); ++i) {
        const Rect& r = launcher_rects[i];
        const Control& control = panel.controls()[i];
        EXPECT_EQ(control.number, r.number);
        EXPECT_EQ(control.rect.x, r.x);
        EXPECT_EQ(control.rect.y, r.y);
        EXPECT_EQ(control.rect.width, r.width);
        EXPECT_EQ(control.rect.height, r.height);
        // Every corner pixel belongs to the control; the pixels just past them do not.
        const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
        // control_at treats each rectangle as inclusive at its last column and row, and exclusive
        // one pixel further out.
        for (auto [x, y] : {std::pair{r.x, r.y}, {right, r.y}, {r.x, bottom}, {right, bottom}})
            EXPECT_EQ(panel.control_at(x, y), r.number) << r.number << " at " << x << "," << y;
        for (auto [x, y] : {std::pair{r.x - 1, r.y}, {right + 1, r.y}, {r.x, r.y - 1}, {r.x, bottom + 1}})
            EXPECT_NE(panel.control_at(x, y), r.number) << r.number << " at " << x << "," << y;
    }
    // A point that no control covers gives 0.
    EXPECT_EQ(panel.control_at(100, 140), 0);
}

TEST(LauncherControls, TextsKindsAndNothingMarkedAtFirst)
{
    const ControlPanel panel = launcher_controls();
    // The caption holds two lines split by '\r'. The window later draws them as two separate
    // texts.
    const std::vector<std::pair<ControlKind, std::string>> expected = {
        {ControlKind::push_button, "Exit"},
        {ControlKind::push_button, "Start"},
        {ControlKind::picture, ""},
        {ControlKind::static_text, "Zentrova    [beta]\rversion 27:02:2003,23:53"},
        {ControlKind::push_button, "Online Highscore"},
        {ControlKind::option_button, "Windowed"},
        {ControlKind::option_button, "Full Screen"},
        {ControlKind::push_button, "Help"},
        {ControlKind::check_box, "NO Sound"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(panel.controls()[i].kind, expected[i].first) << i;
        EXPECT_EQ(panel.controls()[i].text, expected[i].second) << i;
        EXPECT_FALSE(panel.controls()[i].marked) << i;
    }
    // Windowed and Full Screen share a group, which is what makes them exclusive.
    EXPECT_EQ(panel.controls()[5].group, panel.controls()[6].group);
    // No control has focus until a tab or a click gives it one.
    EXPECT_EQ(panel.focused(), 0);
}

TEST(LauncherControls, TabVisitsButtonsOptionsAndCheckBoxInOrderBothWays)
{
    ControlPanel panel = launcher_controls();
    // Tab skips the logo picture and the caption text, and wraps from the last control back to
    // Exit. Moving the focus never makes handle return a control number.
    const std::vector<int> forward = {c::exit, c::start, c::online_highscore, c::windowed, c::full_screen,
                                      c::help, c::no_sound, c::exit};
    for (int expected : forward) {
        EXPECT_EQ(panel.handle(key_press(key::tab)), 0);
        EXPECT_EQ(panel.focused(), expected);
    }
    ControlPanel back = launcher_controls();
    // With nothing focused, Shift+Tab starts from the last stop, No Sound, and also wraps around.
    const std::vector<int> backward = {c::no_sound, c::help, c::full_screen, c::windowed, c::online_highscore,
                                       c::start, c::exit, c::no_sound};
    for (int expected : backward) {
        back.handle(key_press(key::tab, true));
        EXPECT_EQ(back.focused(), expected);
    }
}

TEST(LauncherControls, SpaceUsesAnyFocusedControlReturnOnlyAPushButton)
{
    ControlPanel panel = launcher_controls();
    EXPECT_EQ(panel.handle(key_press(key::space)), 0);  // nothing focused yet
    // The seven tab stops from Exit end on No Sound.
    for (int i = 0; i < 7; ++i)
        panel.handle(key_press(key::tab));
    ASSERT_EQ(panel.focused(), c::no_sound);
    // Enter acts only on a push button, so on the check box it returns 0 and leaves the box
    // unmarked.
    EXPECT_EQ(panel.handle(key_press(key::enter)), 0);
    EXPECT_FALSE(panel.marked(c::no_sound));
    EXPECT_EQ(panel.handle(key_press(key::space)), c::no_sound);
    EXPECT_TRUE(panel.marked(c::no_sound));
    EXPECT_EQ(panel.handle(key_press(key::space)), c::no_sound);
    EXPECT_FALSE(panel.marked(c::no_sound));

    // A tab from No Sound wraps around to Exit.
    panel.handle(key_press(key::tab));  // Exit
    EXPECT_EQ(panel.handle(key_press(key::enter)), c::exit);
    // Escape is not a use of any control.
    EXPECT_EQ(panel.handle(key_press(key::escape)), 0);
}

TEST(LauncherControls, OptionButtonsMarkOneOfTheirGroupAndTheCheckBoxToggles)
{
    ControlPanel panel = launcher_controls();
    // Press and release both land 2 pixels inside the control, and the release's result is
    // returned.
    auto click = [&](int number) {
        const Rect r = rect_of(number);
        panel.handle(mouse(UiEvent::Type::mouse_down, r.x + 2, r.y + 2));
        return panel.handle(mouse(UiEvent::Type::mouse_up, r.x + 2, r.y + 2));
    };
    EXPECT_EQ(click(c::windowed), c::windowed);
    EXPECT_TRUE(panel.marked(c::windowed));
    EXPECT_EQ(click(c::full_screen), c::full_screen);
    EXPECT_TRUE(panel.marked(c::full_screen));
    EXPECT_FALSE(panel.marked(c::windowed));
    EXPECT_EQ(click(c::full_screen), c::full_screen);
    // Clicking an option that is already marked keeps it marked; only a check box toggles.
    EXPECT_TRUE(panel.marked(c::full_screen));
    EXPECT_EQ(click(c::no_sound), c::no_sound);
    EXPECT_EQ(click(c::no_sound), c::no_sound);
    EXPECT_FALSE(panel.marked(c::no_sound));
    EXPECT_EQ(panel.focused(), c::no_sound);  // a click takes the focus
    // The text and the picture are not used by a click.
    EXPECT_EQ(click(c::caption), 0);
    EXPECT_EQ(click(c::logo), 0);
}

TEST(LauncherControls, OnlyAPressReleasedOnItsOwnControlActs)
{
    ControlPanel panel = launcher_controls();
    const Rect exit = rect_of(c::exit);
    // Pressed on "Exit", let go beside it: nothing.
    panel.handle(mouse(UiEvent::Type::mouse_down, exit.x + 5, exit.y + 5));
    EXPECT_EQ(panel.pressed(), c::exit);
    // exit.x + exit.width is the first column right of the button, so the release misses it.
    // pressed() is cleared after any release.
    EXPECT_EQ(panel.handle(mouse(UiEvent::Type::mouse_up, exit.x + exit.width, exit.y + 5)), 0);
    EXPECT_EQ(panel.pressed(), 0);
    // Pressed on "Help", let go on "Exit": nothing either.
    const Rect help = rect_of(c::help);
    panel.handle(mouse(UiEvent::Type::mouse_down, help.x + 5, help.y + 5));
    EXPECT_EQ(panel.handle(mouse(UiEvent::Type::mouse_up, exit.x + 5, exit.y + 5)), 0);
    // Pressed on empty ground, let go on "Exit": nothing.
    panel.handle(mouse(UiEvent::Type::mouse_down, 100, 140));
    EXPECT_EQ(panel.handle(mouse(UiEvent::Type::mouse_up, exit.x + 5, exit.y + 5)), 0);
    // A release without a press: nothing.
    EXPECT_EQ(panel.handle(mouse(UiEvent::Type::mouse_up, exit.x + 5, exit.y + 5)), 0);
}

// --- The launcher window ---------------------------------------------------------------------

TEST_F(Launcher, OpensItsWindowAndShowsItsControls)
{
    // frame_limit here means the window is still waiting for a choice.
    ASSERT_EQ(run(), RunEnd::frame_limit);  // waiting for a choice
    EXPECT_EQ(rig.backend.windows().at(0), ".:/[ Zentrova ]\\:.");
    EXPECT_NE(rig.g.launcher.launcher_window_id, 0);
    const UiImage& image = rig.backend.last_ui_image();
    ASSERT_EQ(image.width, 287);
    ASSERT_EQ(image.height, 160);

    const media::EmbeddedFile& file = media::launcher_logo_file();
    const auto logo = decode_bmp_argb(file.data, file.length);
    ASSERT_TRUE(logo);
    ASSERT_EQ(logo->width, 73);
    ASSERT_EQ(logo->height, 40);
    // The logo is shown pixel for pixel at its control's top-left corner, (196, 4).
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 73; ++x)
            ASSERT_EQ(ui_pixel(196 + x, 4 + y), logo->pixels[static_cast<std::size_t>(y) * 73 + x]) << x << "," << y;

    std::vector<std::string> texts;
    for (const auto& t : rig.backend.ui_texts())
        texts.push_back(t.text);
    for (const char* expected : {"Exit", "Start", "Zentrova    [beta]", "version 27:02:2003,23:53", "Online Highscore",
                                 "Windowed", "Full Screen", "Help", "NO Sound"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), expected), texts.end()) << expected;
    // The caption's first line is drawn at the caption control's own origin.
    const auto caption = std::find_if(rig.backend.ui_texts().begin(), rig.backend.ui_texts().end(),
                                      [](const auto& t) { return t.text == "Zentrova    [beta]"; });
    EXPECT_EQ(caption->x, 8);
    EXPECT_EQ(caption->y, 8);
}

TEST_F(Launcher, PushButtonIsRaisedAndPressesInWhileHeld)
{
    const Rect start = rect_of(c::start);
    ASSERT_EQ(run(), RunEnd::frame_limit);
    // A raised button has a light top-left corner and a dark bottom-right corner, so the two
    // differ.
    const std::uint32_t raised_corner = ui_pixel(start.x, start.y);
    const std::uint32_t raised_far_corner = ui_pixel(start.x + start.width - 1, start.y + start.height - 1);
    EXPECT_NE(raised_corner, raised_far_corner);  // lit from the top left

    // Only the press is queued, so the button is still held when the run stops idle.
    rig.backend.push_ui_event(mouse(UiEvent::Type::mouse_down, start.x + 3, start.y + 3));
    ASSERT_EQ(run(), RunEnd::frame_limit);
    EXPECT_NE(ui_pixel(start.x + 1, start.y + 1), raised_corner);
    // While the button is held, its shading changes: the inner pixel differs from the raised
    // corner, and the two outer corners match.
    EXPECT_EQ(ui_pixel(start.x, start.y), ui_pixel(start.x + start.width - 1, start.y + start.height - 1));
}

TEST(LauncherWindow, ChoicesHandedToTheStartUp)
{
    struct Case {
        const char* name;
        std::vector<int> clicks;  // 0 closes the window
        int windowed_mode, sound_disabled;
    };
    // The press lands at the top-left inner pixel and the release at the bottom-right inner pixel,
    // so both stay on the control. Closing the window keeps the windowed choice but drops a ticked
    // No Sound, and both runs still report returned.
    const Case cases[] = {
        {"start untouched", {c::start}, 0, 0},
        {"windowed", {c::windowed, c::start}, 1, 0},
        {"windowed then full screen", {c::windowed, c::full_screen, c::start}, 0, 0},
        {"no sound", {c::no_sound, c::start}, 0, 1},
        {"no sound ticked twice", {c::no_sound, c::no_sound, c::start}, 0, 0},
        {"no sound then closed", {c::no_sound, 0}, 0, 0},
        {"windowed then closed", {c::windowed, c::no_sound, 0}, 1, 0},
        {"closed untouched", {0}, 0, 0},
    };
    for (const Case& t : cases) {
        test::GameRig rig;
        rig.backend.set_ui_idle_limit(3);
        for (int number : t.clicks) {
            if (number == 0) {
                rig.backend.push_ui_event({UiEvent::Type::close});
                continue;
            }
            const Rect r = rect_of(number);
            rig.backend.push_ui_event(mouse(UiEvent::Type::mouse_down, r.x + 1, r.y + 1));
            rig.backend.push_ui_event(mouse(UiEvent::Type::mouse_up, r.x + r.width - 2, r.y + r.height - 2));
        }
        ASSERT_EQ(rig.run([&] { launcher_window(rig.g); }), RunEnd::returned) << t.name;
        EXPECT_EQ(rig.g.launch.windowed_mode, t.windowed_mode) << t.name;
        EXPECT_EQ(rig.g.launch.sound_disabled, t.sound_disabled) << t.name;
    }
}

TEST_F(Launcher, KeyboardAloneStartsWithSoundOff)
{
    // Seven tabs reach No Sound. Then five Shift+Tabs go back through Help, Full Screen, Windowed
    // and Online Highscore to Start.
    for (int i = 0; i < 7; ++i)
        press(key::tab);
    press(key::space);  // "NO Sound"
    for (int i = 0; i < 5; ++i)
        press(key::tab, true);
    press(key::enter);  // "Start"
    ASSERT_EQ(run(), RunEnd::returned);
    EXPECT_EQ(rig.g.launch.sound_disabled, 1);
}

TEST_F(Launcher, ExitEndsBeforeAnyDisplayOrSound)
{
    click(c::exit);
    // Exit ends the whole program with code 0 through main_program. No frame is presented, no
    // display opens, no backend call is logged, no sound call is made, and only the launcher's own
    // window exists.
    ASSERT_EQ(rig.run([&] { main_program(rig.g); }), RunEnd::program_end);
    EXPECT_EQ(rig.exit_code, 0);
    EXPECT_EQ(rig.backend.frames_presented(), 0);
    EXPECT_FALSE(rig.backend.fullscreen_open());
    EXPECT_FALSE(rig.backend.windowed_open());
    EXPECT_TRUE(rig.backend.call_log().empty());
    EXPECT_TRUE(rig.rt.sound().calls().empty());
    EXPECT_EQ(rig.backend.windows().size(), 1u);  // the launcher's own
}

TEST(LauncherWindow, ExitAtEachCornerOfItsButton)
{
    const Rect r = rect_of(c::exit);
    const int right = r.x + r.width - 1, bottom = r.y + r.height - 1;
    // A click on any corner pixel of Exit ends the program. One pixel outside, the window keeps
    // waiting.
    for (auto [x, y] : {std::pair{r.x, r.y}, {right, r.y}, {r.x, bottom}, {right, bottom}}) {
        test::GameRig rig;
        rig.backend.set_ui_idle_limit(3);
        rig.backend.push_ui_event(mouse(UiEvent::Type::mouse_down, x, y));
        rig.backend.push_ui_event(mouse(UiEvent::Type::mouse_up, x, y));
        EXPECT_EQ(rig.run([&] { launcher_window(rig.g); }), RunEnd::program_end) << x << "," << y;
    }
    for (auto [x, y] : {std::pair{r.x - 1, r.y}, {right + 1, r.y}, {r.x, r.y - 1}, {r.x, bottom + 1}}) {
        test::GameRig rig;
        rig.backend.set_ui_idle_limit(3);
        rig.backend.push_ui_event(mouse(UiEvent::Type::mouse_down, x, y));
        rig.backend.push_ui_event(mouse(UiEvent::Type::mouse_up, x, y));
        EXPECT_EQ(rig.run([&] { launcher_window(rig.g); }), RunEnd::frame_limit) << x << "," << y;
    }
}

TEST_F(Launcher, HelpAndTheScoreListOpenThroughTheShellAndTheWindowStays)
{
    click(c::help);
    click(c::help);
    click(c::online_highscore);
    ASSERT_EQ(run(), RunEnd::frame_limit);  // still waiting
    // Each Help click opens the read-me again, and Online Highscore opens the score list page.
    // None of these clicks closes the launcher.
    EXPECT_EQ(rig.backend.shell_opens(),
              (std::vector<std::string>{"ReadMe.txt", "ReadMe.txt", "Http://zentrova.example/zv"}));
    click(c::start);
    EXPECT_EQ(run(), RunEnd::returned);
    // Start returns without adding any further shell open.
    EXPECT_EQ(rig.backend.shell_opens().size(), 3u);
}

TEST_F(Launcher, WindowThatCannotOpenEndsWithAFailure)
{
    // With no display, the launcher window cannot open: the program ends with code 1, the window
    // id stays 0 and nothing is shown.
    rig.backend.set_display_available(false);
    click(c::start);
    ASSERT_EQ(run(), RunEnd::program_end);
    EXPECT_EQ(rig.exit_code, 1);
    EXPECT_EQ(rig.g.launcher.launcher_window_id, 0);
    EXPECT_EQ(rig.backend.ui_shows(), 0);
}

}  // namespace
}  // namespace zv
