/*
 * Tests the online score offer from its request text to the bytes on a socket. The pure builders
 * are checked first: score_request_line assembles the GET line, and encode_request_field keeps any
 * text inside its field. The OnlineOffer fixture then runs online_submit in a GameRig whose
 * headless backend replays keys by frame number and records connects, sends, closes and sleeps.
 * Its helpers schedule keys relative to the current frame count and return the frame at which the
 * next page begins, so the expected counts follow from them. QuestionText adds pixel checks of the
 * question, and one test sends real bytes to a loopback server.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <map>
#include <string>
#include <vector>

#include "game/text.h"
#include "scores/online.h"
#include "support/game_rig.h"
#include "support/test_images.h"

namespace zv {
namespace {

using test::RunEnd;

// Each case gives the whole expected line. Spaces become '+', while letters, digits, '/', '.', '-'
// and ':' pass through unchanged, a negative score keeps its minus sign, and a name of one space
// becomes a lone '+'.
TEST(ScoreRequest, ExactRequestLine)
{
    struct Case {
        std::string name;
        int score;
        std::string url;
        std::string line;
    };
    const std::string start = "GET http://zentrova.example/zv/oscore.php3?name=";
    const Case cases[] = {
        {"ACE MAN", 12345, "Http://ABC", start + "ACE+MAN&score=12345&url=Http://ABC\r\n"},
        {"Again a Nobody", -5, "Http://zentrova.example", start + "Again+a+Nobody&score=-5&url=Http://zentrova.example\r\n"},
        {"A/B.C-D 09", 0, "Http://X.Y/Z-1", start + "A/B.C-D+09&score=0&url=Http://X.Y/Z-1\r\n"},
        {" ", 7, "Http://A", start + "+&score=7&url=Http://A\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(score_request_line("zentrova.example", c.name, c.score, c.url), c.line) << c.name;
}

// Whatever a name or address holds, the request stays one line with three fields.
TEST(ScoreRequest, NoTextCanBreakOutOfItsField)
{
    // The entries try a line break, a second request, extra query fields, URL delimiters, and
    // control and high bytes; the last is built with length 9 so the embedded NUL survives.
    const std::string hostile[] = {
        "A\r\nHost: evil.example",
        "A HTTP/1.1\r\n\r\nGET /x",
        "A&score=999999&url=x",
        "A?b#c%41",
        std::string("A\0B\n\r\t\x7F\xFF", 9),
    };
    for (const std::string& text : hostile) {
        const std::string field = encode_request_field(text);
        // The allowed set holds no space, CR, LF, '&', '?' or '#', so encoded text cannot end its
        // field, the query or the line.
        for (const char c : field) {
            const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
                              || std::string("+./-:%").find(c) != std::string::npos;
            EXPECT_TRUE(allowed) << "byte " << static_cast<int>(static_cast<unsigned char>(c)) << " in " << field;
        }
        // The same hostile text goes in as both the name and the address.
        const std::string line = score_request_line("h", text, 1, text);
        // CR and LF may appear only as the final pair, the only space is the one after GET at
        // index 3, and "&score=" occurs exactly once.
        EXPECT_EQ(line.find('\r'), line.size() - 2);
        EXPECT_EQ(line.find('\n'), line.size() - 1);
        EXPECT_EQ(line.find(' '), 3u);
        EXPECT_EQ(line.rfind(' '), 3u);
        EXPECT_EQ(line.find("&score="), line.rfind("&score="));
    }
    // Worked example: CR, LF and '%' itself become percent escapes in hex, so a literal '%' cannot
    // pass for an escape.
    EXPECT_EQ(encode_request_field("A\r\nB%"), "A%0D%0AB%25");
}

// Each test starts with a high score for player 1, named "ACE MAN" with 12345 points, ready to be
// offered.
class OnlineOffer : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig.park_stars_off_screen();
        create_highscore_arrays(g().highscores);
        g().highscores.entry_player = 1;
        g().highscores.submit_name = "ACE MAN";
        g().highscores.submit_score = 12345;
    }

    Game& g() { return rig.g; }
    int frame() { return rig.backend.frames_presented(); }

    // Answers the question starting now: a frame with no key, `keys` for one frame, a frame
    // with no key, Return. The frame at which the next page starts.
    int answer(std::initializer_list<int> keys)
    {
        // From frame 0: the keys are held on frame 1, nothing on frame 2 and Return on frame 3, so
        // the next page starts at frame 4. An empty list leaves the choice it started with.
        const int start = frame();
        rig.backend.script_keys(start + 1, start + 1, keys);
        rig.backend.tap_key(start + 3, key::enter);
        return start + 4;
    }

    // Types A, B, C on the address page starting at `start` and ends it.
    int type_abc(int start)
    {
        // From start 4: A on 5, B on 7, C on 9 and Return on 11, with a blank frame between taps;
        // the return value is 12.
        rig.backend.tap_key(start + 1, key::a);
        rig.backend.tap_key(start + 3, key::b);
        rig.backend.tap_key(start + 5, key::c);
        rig.backend.tap_key(start + 7, key::enter);
        return start + 8;
    }

    // returned means online_submit finished within `frames` frames; frame_limit means it was still
    // running when they ran out.
    RunEnd offer(int frames = 10000) { return rig.run_frames(frames, [&] { online_submit(g()); }); }

    // It holds the request line followed by the empty line that ends the request.
    const std::string request = "GET http://zentrova.example/zv/oscore.php3?name=ACE+MAN&score=12345&url=Http://ABC\r\n\r\n";

    test::GameRig rig;
};

TEST_F(OnlineOffer, YesAsksTheAddressShowsTheNoticeAndSendsOnce)
{
    // answer gives 4 and type_abc gives 12, so the notice is shown on one frame and online_submit
    // returns with 13 frames presented.
    const int notice_frame = type_abc(answer({}));
    ASSERT_EQ(offer(), RunEnd::returned);
    EXPECT_EQ(frame(), notice_frame + 1);
    EXPECT_EQ(g().online.submit_url, "Http://ABC");
    ASSERT_EQ(rig.backend.net_connects().size(), 1u);
    const auto& connect = rig.backend.net_connects()[0];
    EXPECT_EQ(connect.host, "zentrova.example");
    EXPECT_EQ(connect.port, 80);
    EXPECT_EQ(rig.backend.net_sent(connect.handle), request);
    EXPECT_EQ(rig.backend.net_closes(), std::vector<int>{connect.handle});
    // The 1000 ms wait follows the send.
    EXPECT_EQ(rig.backend.slept_ms(), 1000u);
}

// The sent bytes, not just the line builder: a name with a line break stays inside its field.
TEST_F(OnlineOffer, ANameCannotAddALineToTheRequest)
{
    // The CR and LF in the name must reach the wire as %0D%0A.
    g().highscores.submit_name = "A\r\nHost: x";
    type_abc(answer({}));
    ASSERT_EQ(offer(), RunEnd::returned);
    ASSERT_EQ(rig.backend.net_connects().size(), 1u);
    EXPECT_EQ(rig.backend.net_sent(rig.backend.net_connects()[0].handle),
              "GET http://zentrova.example/zv/oscore.php3?name=A%0D%0AHost:+x&score=12345&url=Http://ABC\r\n\r\n");
}

TEST_F(OnlineOffer, UnreachableServerSendsNothingButStillWaits)
{
    // A failed connect is recorded with handle 0. Nothing is then sent or closed, yet the 1000 ms
    // wait still runs.
    rig.backend.set_net_connect_succeeds(false);
    type_abc(answer({}));
    ASSERT_EQ(offer(), RunEnd::returned);
    ASSERT_EQ(rig.backend.net_connects().size(), 1u);
    EXPECT_EQ(rig.backend.net_connects()[0].handle, 0);
    EXPECT_EQ(rig.backend.net_sent(0), "");
    EXPECT_TRUE(rig.backend.net_closes().empty());
    EXPECT_EQ(rig.backend.slept_ms(), 1000u);
}

TEST_F(OnlineOffer, NopeSkipsTheAddressAndTheWaitAndIsRemembered)
{
    // Down on frame 1 picks Nope, and Return on frame 3 ends the offer at frame 4 with no address
    // page.
    answer({key::down});
    ASSERT_EQ(offer(), RunEnd::returned);
    EXPECT_EQ(frame(), 4);
    EXPECT_EQ(g().online.submit_choice, 1);

    // The second offer starts from the remembered Nope, so a lone Return ends it one frame later
    // with no connect and no sleep.
    const int second = frame();
    rig.backend.tap_key(second + 1, key::enter);
    ASSERT_EQ(offer(), RunEnd::returned);
    EXPECT_EQ(frame(), second + 2);
    EXPECT_TRUE(rig.backend.net_connects().empty());
    EXPECT_EQ(rig.backend.slept_ms(), 0u);
}

TEST_F(OnlineOffer, UpAndDownTogetherChooseYes)
{
    // Starting from Nope, Up and Down held on the same frame resolve to Yes (0). offer(5) then
    // stops on the address page, so the run hits its frame limit.
    g().online.submit_choice = 1;
    answer({key::up, key::down});
    ASSERT_EQ(offer(5), RunEnd::frame_limit);  // on the address page by now
    EXPECT_EQ(g().online.submit_choice, 0);
}

// The Return that ended the name page, still held with Up or Down, neither answers nor
// chooses: the question ends on the later Return with the choice it started with.
TEST_F(OnlineOffer, KeysHeldFromThePageBeforeMustBeReleasedFirst)
{
    struct Case {
        int arrow;
        int choice;
        RunEnd end;  // Nope returns at once; Yes goes on to the address page
    } cases[] = {{key::up, 1, RunEnd::returned}, {key::down, 0, RunEnd::frame_limit}};
    for (const Case& c : cases) {
        const int start = frame();
        g().online.submit_choice = c.choice;
        // Return and the arrow are held from the first frame through start+4, released on start+5,
        // and Return is tapped alone at start+6. If the arrow counted, Up would turn Nope into Yes
        // and Down would turn Yes into Nope; the unchanged choice shows both are ignored.
        rig.backend.script_keys(start, start + 4, {key::enter, c.arrow});
        rig.backend.tap_key(start + 6, key::enter);
        EXPECT_EQ(offer(8), c.end) << c.arrow;
        EXPECT_EQ(g().online.submit_choice, c.choice) << c.arrow;
        if (c.end == RunEnd::returned) {
            EXPECT_EQ(frame(), start + 7);
        }
    }
}

TEST_F(OnlineOffer, OfferedAfterTheNameOnlyWhenOnline)
{
    // The whole path through insert_highscore: "A" and Return on frame 3 end the name page, Down
    // on 5 picks Nope, and Return on 7 ends the question at frame 8, with the name and score
    // handed on.
    load_highscores(g());
    rig.backend.set_internet_connected(true);
    rig.backend.tap_key(1, key::a);
    rig.backend.tap_key(3, key::enter);  // the name page ends after frame 3
    rig.backend.tap_key(5, key::down);
    rig.backend.tap_key(7, key::enter);
    ASSERT_EQ(rig.run_frames(100, [&] { insert_highscore(g(), 1, 5000); }), RunEnd::returned);
    EXPECT_EQ(frame(), 8);
    EXPECT_EQ(g().highscores.submit_name, "A");
    EXPECT_EQ(g().highscores.submit_score, 5000);
    EXPECT_EQ(g().online.submit_choice, 1);
}

using Lines = std::vector<std::pair<std::pair<int, int>, std::string>>;

// A frame as presented, with the wave the page drew it with.
struct Presented {
    std::vector<std::uint16_t> pixels;
    // The wave parameters are those in effect when the frame was drawn.
    int phase = 0, amp = 0, step = 0;
};

class QuestionText : public OnlineOffer {
protected:
    void SetUp() override
    {
        OnlineOffer::SetUp();
        // Font picture 116 is 320 by 48 pixels of 16 by 16 cells, each filled with one colour,
        // 1000 + row * 20 + column, so a wrong character shows as a wrong colour.
        test::load_picture(rig.rt, 116, 320, 48, [](int x, int y) {
            return test::rgb_for_565(static_cast<std::uint16_t>(1000 + (y / 16) * 20 + x / 16));
        });
        rig.backend.on_frame([this](HeadlessBackend& backend, int n) {
            const PageState& p = g().page;
            // text_phase has already grown by text_speed when the frame is reported, so
            // subtracting it recovers the phase the frame was drawn with.
            presented[n] = {backend.last_frame(), p.text_phase - p.text_speed, p.text_amp, p.text_step};
        });
    }

    void expect_shown(int n, const Lines& lines)
    {
        const Presented& shown = presented[n];
        // The lines are drawn alone on a black back buffer with the recorded wave, and the result
        // is compared pixel for pixel with the presented frame.
        rig.rt.fill_back_buffer(0, 0, 0);
        for (const auto& [where, text] : lines)
            draw_wavy_text(g(), where.first, where.second, text, shown.phase, shown.amp, shown.step);
        const std::vector<std::uint16_t> expected(rig.rt.back_buffer(), rig.rt.back_buffer() + screen_width * screen_height);
        EXPECT_TRUE(shown.pixels == expected) << "frame " << n;
    }

    void expect_question(int n, int yes_x, const std::string& yes, int nope_x, const std::string& nope)
    {
        // At 16 pixels per cell, every answer line is centred on x = 288. "Yes" is 3 characters at
        // 264 (264 + 24), and the padded 19-character line is at 136 (136 + 152).
        expect_shown(n, {{{0, 250}, "Send your Score to online scorelist ?"},
                         {{yes_x, 300}, yes},
                         {{nope_x, 350}, nope},
                         {{0, 420}, " You need connected to the Internet !"}});
    }

    std::map<int, Presented> presented;  // by the number of frames presented
};

// The first question of a run shows bare words until the counter first reaches 11; a new
// choice moves the brackets only at the next step. The next question keeps them.
TEST_F(QuestionText, BracketsCloseInAroundTheChosenWord)
{
    // Down is tapped on frame 22.
    rig.backend.tap_key(22, key::down);
    ASSERT_EQ(offer(31), RunEnd::frame_limit);
    // Brackets appear at 11, step inward at 21, and move to Nope only at 31, the step after the
    // Down.
    expect_question(10, 264, "Yes", 256, "Nope");
    expect_question(11, 136, "     (  Yes  )     ", 128, "        Nope        ");
    expect_question(20, 136, "     (  Yes  )     ", 128, "        Nope        ");
    expect_question(21, 136, "      ( Yes )      ", 128, "        Nope        ");
    expect_question(30, 136, "      ( Yes )      ", 128, "        Nope        ");
    expect_question(31, 136, "        Yes        ", 128, "    (   Nope   )    ");

    // The next question's first frame keeps the bracket state of the last one instead of starting
    // again from bare words.
    ASSERT_EQ(offer(1), RunEnd::frame_limit);
    expect_question(32, 136, "        Yes        ", 128, "    (   Nope   )    ");
}

TEST_F(QuestionText, NoticeIsAStraightCentredLine)
{
    const int notice_frame = type_abc(answer({}));
    ASSERT_EQ(offer(notice_frame + 1), RunEnd::frame_limit);
    // The notice is drawn without a wave, so zeroing the recorded wave lets expect_shown redraw it
    // the same way.
    presented[notice_frame + 1].phase = presented[notice_frame + 1].amp = presented[notice_frame + 1].step = 0;
    expect_shown(notice_frame + 1, {{{48, 330}, "Wait a Moment, just sending Score"}});
    // The run stopped on the notice frame, and no connect had been made by then.
    EXPECT_TRUE(rig.backend.net_connects().empty());
}

// A listener of our own on 127.0.0.1, port 80: the score server's port is fixed.
class LoopbackServer {
public:
    LoopbackServer()
    {
        // Binding port 80 may be refused, for example without privileges. On any bind or listen
        // failure listener_ becomes -1 and the test is skipped.
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(80);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 1) != 0) {
            ::close(listener_);
            listener_ = -1;
        }
    }
    ~LoopbackServer()
    {
        if (listener_ >= 0)
            ::close(listener_);
    }
    bool listening() const { return listener_ >= 0; }

    // Everything one peer sends until it closes.
    std::future<std::string> receive()
    {
        // The fd is copied into the lambda. The test declares the future after the server, so the
        // future, which waits for its thread, is destroyed before the listener is closed.
        return std::async(std::launch::async, [fd = listener_] {
            const int peer = ::accept(fd, nullptr, nullptr);
            std::string bytes;
            char buffer[512];
            for (ssize_t n; peer >= 0 && (n = ::recv(peer, buffer, sizeof buffer, 0)) > 0;)
                bytes.append(buffer, static_cast<std::size_t>(n));
            if (peer >= 0)
                ::close(peer);
            return bytes;
        });
    }

private:
    int listener_ = -1;
};

TEST_F(OnlineOffer, ExactBytesReachALoopbackServer)
{
    LoopbackServer server;
    if (!server.listening())
        GTEST_SKIP() << "port 80 on 127.0.0.1 cannot be taken here";
    // With the host set to loopback and the real network on, the host also appears in the request
    // line as 127.0.0.1.
    g().online.score_host = "127.0.0.1";
    rig.backend.set_real_network(true);
    auto received = server.receive();
    type_abc(answer({}));
    ASSERT_EQ(offer(), RunEnd::returned);
    ASSERT_EQ(received.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(received.get(),
              "GET http://127.0.0.1/zv/oscore.php3?name=ACE+MAN&score=12345&url=Http://ABC\r\n\r\n");
}

}  // namespace
}  // namespace zv
