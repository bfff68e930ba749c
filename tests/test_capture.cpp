#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "game/capture.h"
#include "platform/files_testing.h"
#include "program/main_program.h"
#include "program/title_menu.h"
#include "support/child_process.h"
#include "support/game_rig.h"

namespace zv {
namespace {

using test::RunEnd;
using Bytes = std::vector<std::uint8_t>;

std::uint32_t u32_at(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint32_t u16_at(const Bytes& b, std::size_t at)
{
    return b[at] | b[at + 1] << 8;
}

std::string shot_name(int n)
{
    return "Screenshot " + std::to_string(n) + ".bmp";
}

class Capture : public ::testing::Test {
protected:
    Game& g() { return rig.g; }
    std::uint16_t& screen(int x, int y) { return rig.rt.back_buffer()[y * screen_width + x]; }

    test::GameRig rig;
};

TEST_F(Capture, ScreenshotFileIsTheBackBufferBottomRowFirst)
{
    rig.rt.fill_back_buffer(0, 0, 0);
    for (int x = 0; x < screen_width; ++x)
        screen(x, 0) = 0xFFFF;
    screen(0, 479) = 0xF800;           // red only
    screen(1, 479) = 0x07E0;           // green only
    screen(2, 479) = 0x001F;           // blue only
    screen(3, 479) = (1 << 11) | (1 << 5) | 1;  // the lowest step of each channel
    save_screenshot(g());

    const auto file = rig.rt.read_program_file("Screenshot 0.bmp");
    ASSERT_TRUE(file.has_value());
    const Bytes& b = *file;
    ASSERT_EQ(b.size(), 54u + 640u * 480u * 3u);
    EXPECT_EQ(b[0], 'B');
    EXPECT_EQ(b[1], 'M');
    const std::vector<std::pair<std::size_t, std::uint32_t>> fields32 = {
        {2, 54 + 640 * 480 * 3}, {10, 54}, {14, 40}, {18, 640}, {22, 480},
        {30, 0}, {34, 640 * 480 * 3}, {38, 0}, {42, 0}, {46, 0}, {50, 0}};
    for (const auto& [at, value] : fields32)
        EXPECT_EQ(u32_at(b, at), value) << "offset " << at;
    EXPECT_EQ(u16_at(b, 6), 0u);
    EXPECT_EQ(u16_at(b, 8), 0u);
    EXPECT_EQ(u16_at(b, 26), 1u);
    EXPECT_EQ(u16_at(b, 28), 24u);

    // Blue, green, red; shifted, never scaled up to 255.
    EXPECT_EQ(Bytes(b.begin() + 54, b.begin() + 54 + 12), (Bytes{0, 0, 248, 0, 252, 0, 248, 0, 0, 8, 4, 8}));
    const std::size_t top_row = 54 + 479u * 1920u;
    EXPECT_EQ(Bytes(b.begin() + top_row, b.begin() + top_row + 3), (Bytes{248, 252, 248}));
    EXPECT_EQ(Bytes(b.end() - 3, b.end()), (Bytes{248, 252, 248}));
    EXPECT_EQ(rig.rt.sprite(1000), nullptr);
}

TEST_F(Capture, NoticeIsAnEnemyRecordAtTheBottom)
{
    save_screenshot(g());
    ASSERT_EQ(g().list_enemies.list_count(), 1);
    const Enemy& notice = g().list_enemies.current();
    Enemy expected;
    expected.sprite = 95;
    expected.x = 250;
    expected.y = 460;
    expected.speed = 1;
    expected.cell_w = 228;
    expected.cell_h = 20;
    expected.energy = 5000;
    EXPECT_EQ(std::memcmp(&notice, &expected, sizeof(Enemy)), 0);
}

// A number is taken by anything at all at its name, and a screenshot never replaces or writes
// through anything: a file, a folder, a FIFO, a link to a folder, a dangling link (which would
// make a file outside the game's folder), a file put at its name after the number was chosen,
// nor a link planted at the temporary name it picks.
TEST_F(Capture, TakenNamesArePassedOverNeverWrittenThrough)
{
    namespace fs = std::filesystem;
    const fs::path base = rig.rt.program_dir();
    const fs::path game = base / "game";
    fs::create_directories(base / "elsewhere");
    fs::create_directory(game);
    rig.backend.set_program_dir(game.string() + "/");
    const Bytes keep = {'k', 'e', 'e', 'p'};
    ASSERT_TRUE(rig.rt.write_program_file(shot_name(0), keep));
    fs::create_directory(game / shot_name(1));
    ASSERT_EQ(::mkfifo((game / shot_name(2)).c_str(), 0644), 0);
    fs::create_directory_symlink("../elsewhere", game / shot_name(3));
    fs::create_symlink("../elsewhere/x.bmp", game / shot_name(4));
    ASSERT_TRUE(rig.rt.write_program_file("../victim", keep));
    const fs::file_type taken[] = {fs::file_type::regular, fs::file_type::directory, fs::file_type::fifo,
                                   fs::file_type::symlink, fs::file_type::symlink};
    file_testing::on_name_held = [&](const std::string&) {
        if (!fs::exists(game / shot_name(5)))
            std::ofstream(game / shot_name(5)) << "keep";
    };
    bool planted = false;
    file_testing::on_new_name = [&](const std::string& name) {
        if (!planted)
            fs::create_symlink(base / "victim", game / name);
        planted = true;
    };

    for (int n = 0; n < 3; ++n)
        save_screenshot(g());
    file_testing::on_name_held = nullptr;
    file_testing::on_new_name = nullptr;

    for (int n : {0, 5})
        EXPECT_EQ(rig.rt.read_program_file(shot_name(n)), keep) << n;
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(fs::symlink_status(game / shot_name(n)).type(), taken[n]) << n;
    EXPECT_TRUE(fs::is_empty(base / "elsewhere"));
    EXPECT_EQ(rig.rt.read_program_file("../victim"), keep);
    for (int n : {6, 7})
        EXPECT_EQ(fs::file_size(game / shot_name(n)), 54u + 640u * 480u * 3u) << n;
    EXPECT_FALSE(rig.rt.program_name_taken(shot_name(8)));
    EXPECT_EQ(g().capture.screenshot_name, shot_name(7));
    EXPECT_EQ(g().list_enemies.list_count(), 3);
}

// A screenshot is far bigger than a small file-size limit: the write fails as on a full disk,
// and the counter and the notice go on as after any failed write.
TEST_F(Capture, UnderAFileSizeLimitNothingIsLeftAndTheGameGoesOn)
{
    const std::string folder = rig.rt.program_dir();
    const int child = test::run_in_child([&] {
        if (!test::start_with_file_size_limit(100000))
            return 2;
        test::GameRig started;
        started.backend.set_program_dir(folder);
        save_screenshot(started.g);
        return started.g.capture.shot_counter == 1 && started.g.list_enemies.list_count() == 1 ? 0 : 1;
    });
    EXPECT_EQ(child, 0) << 128 + SIGXFSZ << ": ended by the size limit";
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The title as the start-up leaves it.
class CaptureOnTitle : public Capture {
protected:
    void SetUp() override
    {
        g().star_x.array_alloc(501);
        set_menu_state_once(g());
        title_setup(g());
    }
    RunEnd passes(int n) { return rig.run_frames(n, [&] { title_loop(rig.g); }); }

    std::vector<HeadlessBackend::TextCall> fps_texts() const
    {
        std::vector<HeadlessBackend::TextCall> out;
        for (const auto& t : rig.backend.texts())
            if (t.x == 310 && t.y == 1)
                out.push_back(t);
        return out;
    }
};

TEST_F(CaptureOnTitle, F12HeldFor30FramesWrites30FilesAnd30Notices)
{
    rig.backend.script_keys(5, 34, {key::f12});
    ASSERT_EQ(passes(50), RunEnd::frame_limit);
    for (int n = 0; n < 30; ++n)
        EXPECT_TRUE(rig.rt.program_name_taken(shot_name(n))) << n;
    EXPECT_FALSE(rig.rt.program_name_taken(shot_name(30)));
    EXPECT_EQ(g().list_enemies.list_count(), 30);
    EXPECT_EQ(rig.rt.sprite(1000), nullptr);
}

TEST_F(CaptureOnTitle, FrameRateShowsTheCountOfThePreviousSecond)
{
    const std::int64_t start = 1'200'000'000;  // seconds field 0
    rig.backend.set_wall_clock(start);
    rig.backend.on_frame([start](HeadlessBackend& b, int frame) {
        if (frame == 60)
            b.set_wall_clock(start + 1);
        if (frame == 90)
            b.set_wall_clock(start + 2);
    });
    ASSERT_EQ(passes(95), RunEnd::frame_limit);
    const auto texts = fps_texts();
    ASSERT_EQ(texts.size(), 95u);
    for (int pass = 1; pass <= 95; ++pass) {
        const std::string expected = pass <= 60 ? " > " : (pass <= 90 ? " > 59" : " > 29");
        EXPECT_EQ(texts[pass - 1].text, expected) << "pass " << pass;
        EXPECT_EQ(texts[pass - 1].rgb, 0xFFFFFFu);
    }
}

TEST_F(CaptureOnTitle, FrameRateWaitsForTheFirstChangeWhateverTheStartSecond)
{
    rig.backend.set_wall_clock(1'200'000'037);
    rig.backend.on_frame([](HeadlessBackend& b, int frame) {
        if (frame == 10)
            b.set_wall_clock(1'200'000'038);
    });
    ASSERT_EQ(passes(12), RunEnd::frame_limit);
    const auto texts = fps_texts();
    ASSERT_EQ(texts.size(), 12u);
    EXPECT_EQ(texts[0].text, " > ");
    EXPECT_EQ(texts[9].text, " > ");
    EXPECT_EQ(texts[10].text, " > 9");
}

std::vector<HeadlessBackend::TextCall> pause_texts(const HeadlessBackend& b)
{
    std::vector<HeadlessBackend::TextCall> out;
    for (const auto& t : b.texts())
        if (t.text == "Game Paused")
            out.push_back(t);
    return out;
}

TEST_F(Capture, PauseEndsOnlyOnANewPressAndBlinksOverTheFrozenPicture)
{
    screen(7, 7) = 0x1234;
    rig.backend.script_keys(0, 2, {key::pause});
    rig.backend.script_keys(6, 8, {key::pause});
    ASSERT_EQ(rig.run_frames(100, [&] { pause_screen(g()); }), RunEnd::returned);
    EXPECT_EQ(rig.backend.frames_presented(), 7);
    EXPECT_EQ(screen(7, 7), 0x1234);
    const auto texts = pause_texts(rig.backend);
    ASSERT_EQ(texts.size(), 7u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].rgb, i % 2 == 0 ? 0u : 0xFFFFFFu) << i;
        EXPECT_EQ(texts[i].x, 280);
        EXPECT_EQ(texts[i].y, 210);
    }
    // The blink goes on from where the last pause left it.
    rig.backend.script_keys(10, 10, {key::pause});
    ASSERT_EQ(rig.run_frames(100, [&] { pause_screen(g()); }), RunEnd::returned);
    EXPECT_EQ(pause_texts(rig.backend)[7].rgb, 0xFFFFFFu);
}

// Full screen flips two buffers, so the blink shows the last two game frames in turn; a
// window keeps one buffer and shows the last frame throughout.
TEST(PauseFlip, FullScreenAlternatesTheLastTwoFramesAWindowShowsTheLast)
{
    struct Case {
        bool full_screen;
        std::vector<std::uint16_t> shown;  // one pixel of each frame shown
        std::vector<int> buffers;
    };
    const Case cases[] = {
        {true, {0x1111, 0x2222, 0x1111, 0x2222, 0x1111, 0x2222}, {0, 1, 0, 1, 0, 1}},
        {false, {0x1111, 0x2222, 0x2222, 0x2222, 0x2222, 0x2222}, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.full_screen ? "full screen" : "windowed");
        test::GameRig rig;
        if (c.full_screen) {
            rig.rt.open_fullscreen_display(640, 480, 16, "Zentrova");
        } else {
            rig.rt.open_numbered_window(0, 0, 0, 640, 480, 0, "Zentrova");
            rig.rt.open_windowed_display(0x1000, 0, 0, 640, 480, 0, 0, 0);
        }
        std::vector<std::uint16_t> shown;
        rig.backend.on_frame([&](HeadlessBackend& b, int) { shown.push_back(b.last_frame_pixel(7, 7)); });
        // One game frame shown, the next composed when Pause comes, as the game loop does.
        rig.rt.back_buffer()[7 * screen_width + 7] = 0x1111;
        rig.rt.present_frame();
        rig.rt.back_buffer()[7 * screen_width + 7] = 0x2222;
        rig.backend.tap_key(5, key::pause);
        ASSERT_EQ(rig.run_frames(100, [&] { pause_screen(rig.g); }), RunEnd::returned);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(rig.backend.shown_buffers(), c.buffers);
    }
}

// A whole run: the title's second pass starts a game; Pause is then pressed in the game.
TEST_F(Capture, PauseHeldOnPausesNoMoreANewPressPausesAgainAtTheEndOfTheNextFrame)
{
    rig.backend.push_ui_event({UiEvent::Type::close});
    rig.backend.tap_key(1, key::enter);
    rig.backend.script_keys(10, 11, {key::pause});
    rig.backend.script_keys(20, 40, {key::pause});
    rig.backend.quick_tap(50, key::pause);
    rig.backend.quick_tap(52, key::pause);
    rig.backend.quick_tap(53, key::pause);
    ASSERT_EQ(rig.run_frames(60, [&] { main_program(g()); }), RunEnd::frame_limit);

    std::vector<int> frames;
    for (const auto& t : pause_texts(rig.backend))
        frames.push_back(t.frame);
    // Passes at 10..20: the press at 20 ends the pause, and Pause held on from it through
    // frame 40 does not pause again. The tap at 50 pauses, the one at 52 ends it at the end
    // of that pass (frame 53 is the rest of the game frame), and the one during frame 53
    // pauses again at the end of the next game frame, whose keys are read at 54.
    std::vector<int> expected;
    for (int frame = 10; frame <= 20; ++frame)
        expected.push_back(frame);
    for (int frame : {50, 51, 52, 54, 55, 56, 57, 58, 59})
        expected.push_back(frame);
    EXPECT_EQ(frames, expected);
}

}  // namespace
}  // namespace zv
