// The runtime's frame, drawing, files, network and shutdown calls against the headless back end.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/headless/headless_backend.h"
#include "platform/runtime.h"
#include "support/child_process.h"

namespace zv {
namespace {

// Each test builds a fresh Runtime over its own HeadlessBackend. pixel reads the back buffer row
// by row, at y times screen_width plus x.
class ServicesTest : public ::testing::Test {
protected:
    HeadlessBackend backend;
    Runtime rt{backend};

    std::uint16_t pixel(int x, int y) const { return rt.back_buffer()[y * screen_width + x]; }
};

TEST_F(ServicesTest, FillAndPixelsUse565)
{
    // RGB565 keeps the top 5, 6 and 5 bits of red, green and blue: 255,0,0 packs to 0xF800, pure
    // green to 0x07E0 and pure blue to 0x001F.
    rt.fill_back_buffer(255, 0, 0);
    EXPECT_EQ(pixel(0, 0), 0xF800);
    // (639,479) is the last pixel the tests address, so the fill reaches the end of the buffer.
    EXPECT_EQ(pixel(639, 479), 0xF800);

    rt.drawing_put_pixel(1, 1, Runtime::rgb_pack(0, 255, 0));  // not between begin and end
    EXPECT_EQ(pixel(1, 1), 0xF800);
    rt.drawing_begin(rt.screen_draw_target());
    rt.drawing_put_pixel(1, 1, Runtime::rgb_pack(0, 255, 0));
    rt.drawing_put_pixel(2, 1, Runtime::rgb_pack(0, 0, 255));
    rt.drawing_put_pixel(640, 0, Runtime::rgb_pack(0, 0, 255));  // off screen: dropped
    rt.drawing_end();
    // After drawing_end, puts are ignored again, so (3,1) keeps the fill's red.
    rt.drawing_put_pixel(3, 1, Runtime::rgb_pack(0, 255, 0));
    EXPECT_EQ(pixel(1, 1), 0x07E0);
    EXPECT_EQ(pixel(2, 1), 0x001F);
    EXPECT_EQ(pixel(3, 1), 0xF800);
}

// Only text written after drawing_begin on a target the runtime hands out, and before drawing_end,
// reaches the backend's record. The first and last strings are dropped.
TEST_F(ServicesTest, TextGoesToTheBackEndOnlyWhileDrawingIsOpen)
{
    rt.drawing_text_out("before");
    rt.drawing_begin(rt.screen_draw_target());
    rt.drawing_set_flags(1);
    rt.drawing_set_color(300, 255, 16);  // each channel keeps its low byte
    rt.drawing_move_to(280, 210);
    rt.drawing_text_out("Game Paused");
    rt.drawing_end();
    rt.drawing_begin(0);  // not a target that can be had
    rt.drawing_text_out("nowhere");
    rt.drawing_end();

    ASSERT_EQ(backend.texts().size(), 1u);
    const auto& call = backend.texts()[0];
    EXPECT_EQ(call.text, "Game Paused");
    EXPECT_EQ(call.x, 280);
    EXPECT_EQ(call.y, 210);
    // Each channel keeps its low byte: 300 is 0x12C and keeps 0x2C, so 300,255,16 pack to
    // 0x2CFF10.
    EXPECT_EQ(call.rgb, 0x2CFF10u);
}

// present_frame gives the backend its own frame: filling white afterwards leaves the presented
// pixel blue. The 60 presents together move the headless clock from 5000 to 6000 ms, and sleep_ms
// adds exactly its argument.
TEST_F(ServicesTest, FramesAreKeptCountedAndTimed)
{
    backend.set_ticks_ms(5000);
    rt.fill_back_buffer(0, 0, 255);
    rt.present_frame();
    rt.fill_back_buffer(255, 255, 255);
    EXPECT_EQ(backend.frames_presented(), 1);
    EXPECT_EQ(backend.last_frame_pixel(0, 0), 0x001F);
    for (int i = 0; i < 59; ++i)
        rt.present_frame();
    EXPECT_EQ(rt.ticks_ms(), 6000u);
    rt.sleep_ms(25);
    EXPECT_EQ(rt.ticks_ms(), 6025u);
}

TEST_F(ServicesTest, FrameLimitStopsABlockingLoopAfterItsFrame)
{
    backend.set_frame_limit(10);
    int frames_drawn = 0;
    auto endless_page = [&] {
        for (;;) {
            // Red is set before the count goes up, so frame k draws red k-1 and the tenth frame
            // draws 9.
            rt.fill_back_buffer(frames_drawn, 0, 0);
            ++frames_drawn;
            rt.present_frame();
        }
    };
    // The tenth present_frame records its frame and then throws HeadlessStop, the only way out of
    // the endless loop.
    EXPECT_THROW(endless_page(), HeadlessStop);
    EXPECT_EQ(frames_drawn, 10);
    EXPECT_EQ(backend.frames_presented(), 10);
    EXPECT_EQ(backend.last_frame_pixel(0, 0), 0x0800);  // frame 10 drew red 9 -> 8 after 565
}

TEST_F(ServicesTest, WindowCloseRequestArrivesOnceAtItsFrame)
{
    // The close request is due after two presents: the third poll returns 16, and later polls
    // return 0 again, so the request is delivered once.
    backend.request_close_at(2);
    std::vector<int> events;
    for (int i = 0; i < 4; ++i) {
        events.push_back(rt.poll_window_event());
        rt.present_frame();
    }
    EXPECT_EQ(events, (std::vector<int>{0, 0, 16, 0}));
}

TEST_F(ServicesTest, EndProgramUnwindsAndShutdownGoesInOrder)
{
    backend.set_audio_available(true);
    // Audio must be reported available first. The sound init and the window must both succeed so
    // that shutdown has something to close.
    ASSERT_NE(rt.sound().init(44100, 32, 0), 0);
    ASSERT_NE(rt.open_numbered_window(0, 0, 0, 640, 480, 1, "Zentrova"), 0);
    // end_program leaves by throwing ProgramEnd rather than by returning.
    EXPECT_THROW(rt.end_program(), ProgramEnd);
    rt.shutdown();
    std::vector<std::string> log = backend.call_log();
    // Drops every entry before the first "net_shutdown", so only the shutdown sequence is
    // compared. If that entry is absent, find yields end, the whole log is erased and the
    // comparison fails.
    log.erase(log.begin(), std::find(log.begin(), log.end(), "net_shutdown"));
    EXPECT_EQ(log, (std::vector<std::string>{"net_shutdown", "close_display", "close_windows", "audio_close"}));
    EXPECT_TRUE(backend.windows().empty());
}

TEST_F(ServicesTest, WindowsFailWithoutADisplay)
{
    // With no display, both the windowed open and the fullscreen open return 0.
    backend.set_display_available(false);
    EXPECT_EQ(rt.open_numbered_window(0, 0, 0, 400, 300, 1, "x"), 0);
    EXPECT_EQ(rt.open_fullscreen_display(640, 480, 16, "x"), 0);
}

// A network that takes at most three bytes per send.
class TrickleBackend : public HeadlessBackend {
public:
    int net_send(int handle, std::string_view bytes) override
    {
        // Passes on at most the first three bytes, so callers see short sends.
        return HeadlessBackend::net_send(handle, bytes.substr(0, std::min<std::size_t>(3, bytes.size())));
    }
};

TEST(NetSendText, SendsEveryByteThroughShortSends)
{
    TrickleBackend backend;
    Runtime rt{backend};
    const int handle = rt.net_connect("scores.example", 80);
    ASSERT_NE(handle, 0);
    // The 28-byte request needs ten sends of at most three bytes each. net_send_text must keep
    // sending until every byte is out and return the full count.
    EXPECT_EQ(rt.net_send_text(handle, "GET /add?name=A+B HTTP/1.0\r\n"), 28);
    EXPECT_EQ(backend.net_sent(handle), "GET /add?name=A+B HTTP/1.0\r\n");
}

TEST_F(ServicesTest, RealNetworkReachesALoopbackListener)
{
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    // The zeroed address leaves port 0, so bind takes any free loopback port, and getsockname
    // reads back the port chosen.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), len), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len), 0);

    backend.set_real_network(true);
    const int handle = rt.net_connect("127.0.0.1", ntohs(addr.sin_port));
    ASSERT_GT(handle, 0);
    EXPECT_EQ(rt.net_send_text(handle, "hello\r\n"), 7);
    // The connection is closed before accept. It waits in the listen backlog of 1 with its bytes
    // queued, so recv below reads them and then returns 0 at end of stream.
    rt.net_close(handle);

    const int peer = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    char buffer[32] = {};
    std::string received;
    for (ssize_t n; (n = ::recv(peer, buffer, sizeof buffer, 0)) > 0;)
        received.append(buffer, static_cast<std::size_t>(n));
    EXPECT_EQ(received, "hello\r\n");
    ::close(peer);
    ::close(listener);
}

// Adds helpers for byte vectors and for paths inside the runtime's program folder.
class FilesTest : public ServicesTest {
protected:
    std::vector<std::uint8_t> bytes(std::size_t n, std::uint8_t v) { return std::vector<std::uint8_t>(n, v); }
    std::filesystem::path path(const std::string& name) { return std::filesystem::path(rt.program_dir()) / name; }
};

TEST_F(FilesTest, WriteThenReadBack)
{
    // Before any write the name is free, and a read yields no value rather than an empty vector.
    EXPECT_FALSE(rt.program_name_taken("score.dat"));
    EXPECT_FALSE(rt.read_program_file("score.dat").has_value());
    ASSERT_TRUE(rt.write_program_file("score.dat", bytes(300, 7)));
    EXPECT_TRUE(rt.program_name_taken("score.dat"));
    EXPECT_EQ(rt.read_program_file("score.dat"), bytes(300, 7));
    // A shorter second write replaces the contents whole: the file holds 10 bytes, not 10 bytes
    // over the old 300.
    ASSERT_TRUE(rt.write_program_file("score.dat", bytes(10, 1)));
    EXPECT_EQ(rt.read_program_file("score.dat"), bytes(10, 1));
    std::filesystem::create_directory(path("folder"));
    // A folder counts as taken too, not only a regular file.
    EXPECT_TRUE(rt.program_name_taken("folder"));
}

// A new file never takes the place of anything: another copy of the game may have made one
// at the same name since the caller looked.
TEST_F(FilesTest, CreatingNeverReplacesWhatStandsAtTheName)
{
    ASSERT_TRUE(rt.create_program_file("a.bmp", bytes(30, 3)));
    EXPECT_EQ(rt.read_program_file("a.bmp"), bytes(30, 3));
    EXPECT_FALSE(rt.create_program_file("a.bmp", bytes(10, 1)));
    EXPECT_EQ(rt.read_program_file("a.bmp"), bytes(30, 3));
    // The link dangles. Had create_program_file followed it, nowhere.bmp would now exist.
    std::filesystem::create_symlink("nowhere.bmp", path("b.bmp"));
    EXPECT_FALSE(rt.create_program_file("b.bmp", bytes(10, 1)));
    EXPECT_FALSE(std::filesystem::exists(path("nowhere.bmp")));
    EXPECT_TRUE(std::filesystem::is_symlink(path("b.bmp")));
    // No temporary with the .new extension may stay behind after any of these creates.
    for (const auto& entry : std::filesystem::directory_iterator(rt.program_dir()))
        EXPECT_NE(entry.path().extension(), ".new") << "left behind";
}

// Whatever a file claims to hold, no more than the reader asked for is read.
TEST_F(FilesTest, ReadStopsAtTheLimit)
{
    {
        std::ofstream out(path("score.dat"), std::ios::binary);
        out << "ABCDEFGHIJ";
    }
    // After the resize the file holds 10 bytes of text and then zeros up to 1 GiB, so every limit
    // below is far under its size.
    std::filesystem::resize_file(path("score.dat"), std::uintmax_t{1} << 30);  // sparse: costs no disk
    const auto head = rt.read_program_file("score.dat", 4);
    ASSERT_TRUE(head.has_value());
    EXPECT_EQ(*head, (std::vector<std::uint8_t>{'A', 'B', 'C', 'D'}));
    const auto capped = rt.read_program_file("score.dat", 700000);
    ASSERT_TRUE(capped.has_value());
    EXPECT_EQ(capped->size(), 700000u);
    // A limit of 0 yields an empty vector, a present value, unlike a missing file.
    EXPECT_EQ(rt.read_program_file("score.dat", 0), std::vector<std::uint8_t>{});
}

TEST_F(FilesTest, AFileSizeLimitFailsTheWriteAndLeavesTheOldFileWhole)
{
    ASSERT_TRUE(rt.write_program_file("score.dat", bytes(300, 7)));

    // Runs in a child process whose file size limit is 100 bytes, where the 5000-byte write must
    // return false. Exit 1 means the write claimed success, 2 means the limit could not be set,
    // and 128 + SIGXFSZ means the signal ended the child.
    const int child = test::run_in_child([&] {
        if (!test::start_with_file_size_limit(100))
            return 2;
        Runtime started(backend);
        return started.write_program_file("score.dat", bytes(5000, 9)) ? 1 : 0;
    });

    EXPECT_EQ(child, 0) << "1: reported as written; " << 128 + SIGXFSZ << ": ended by the size limit";
    EXPECT_EQ(rt.read_program_file("score.dat"), bytes(300, 7));
    // Only score.dat may remain in the folder, with no temporary left from the failed write.
    for (const auto& entry : std::filesystem::directory_iterator(rt.program_dir()))
        EXPECT_EQ(entry.path().filename(), "score.dat") << "left behind";
}

TEST_F(FilesTest, UnwritableFolderIsReportedNotThrown)
{
    // A folder that does not exist makes the write return false and the read return no value, with
    // nothing thrown.
    backend.set_program_dir("/nonexistent/zentrova/");
    EXPECT_FALSE(rt.write_program_file("score.dat", bytes(10, 1)));
    EXPECT_FALSE(rt.read_program_file("score.dat").has_value());
}

}  // namespace
}  // namespace zv
