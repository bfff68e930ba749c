// Connections against listeners of our own on 127.0.0.1: nothing here leaves the machine.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

#include "platform/sdl/net.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr const char* loopback = "127.0.0.1";

// Opens a loopback TCP listener with port 0 in the address, so the kernel picks a free port, and
// getsockname reads it back into `port`. Returns -1 if socket, bind or listen fails.
int open_listener(int backlog, int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, backlog) != 0)
        return -1;
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    // sin_port is in network byte order; ntohs turns it into the plain number that connect takes.
    port = ntohs(address.sin_port);
    return fd;
}

// Accepts `count` connections in the order they came, then gives everything that arrives
// on each until its sender closes.
std::future<std::vector<std::string>> receive_all(int listener, int count = 1)
{
    // std::launch::async forces a real thread. A deferred task would not accept until get(), while
    // the test's connect and large send need a reader at the other end before then.
    return std::async(std::launch::async, [listener, count] {
        std::vector<int> peers;
        // All accepts come before any read, so the strings come back in accept order. A failed
        // accept gives -1, which yields an empty string.
        for (int i = 0; i < count; ++i)
            peers.push_back(accept(listener, nullptr, nullptr));
        std::vector<std::string> received;
        for (const int peer : peers) {
            std::string bytes;
            char buffer[4096];
            // Reading stops when read returns 0, meaning the sender closed, or -1.
            for (ssize_t n; peer >= 0 && (n = read(peer, buffer, sizeof buffer)) > 0;)
                bytes.append(buffer, static_cast<std::size_t>(n));
            if (peer >= 0)
                close(peer);
            received.push_back(bytes);
        }
        return received;
    });
}

// Each test gets a fresh listener with backlog 8 on a kernel-chosen port, and a fresh Connections.
class NetTest : public testing::Test {
protected:
    void SetUp() override
    {
        listener_ = open_listener(8, port_);
        ASSERT_GE(listener_, 0);
    }
    void TearDown() override { close(listener_); }

    int listener_ = -1;
    int port_ = 0;
    zv::sdl::Connections connections_;
};

TEST_F(NetTest, EveryByteArrivesInOrder)
{
    // The reader starts before the connect, so the large send has someone draining it.
    auto received = receive_all(listener_);
    // Big enough that the kernel takes it in several pieces.
    std::string large(3 << 20, '\0');
    // Byte i is i * 7 + i / 251, truncated to char; for example, i = 300 gives 2101, which keeps
    // 53. The pattern has no short period, so a lost or reordered chunk changes the bytes.
    for (std::size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i * 7 + i / 251);
    // The second send is built with an explicit length of 4 so its NUL byte is kept.
    const std::vector<std::string> sends = {"GET http://host/zv/oscore.php3?name=ACE+MAN&score=12345\r\n",
                                            std::string("\r\n\0\xFF", 4), large};

    const int handle = connections_.connect(loopback, port_);
    // A handle of 0 means the connect failed.
    ASSERT_NE(handle, 0);
    std::string expected;
    for (const std::string& s : sends) {
        EXPECT_EQ(connections_.send(handle, s), static_cast<int>(s.size()));
        expected += s;
    }
    // Closing ends the stream, which lets the reader see 0 and finish.
    connections_.close(handle);

    ASSERT_EQ(received.wait_for(30s), std::future_status::ready);
    const std::string got = received.get().at(0);
    EXPECT_EQ(got.size(), expected.size());
    // EXPECT_TRUE is used so a mismatch does not print megabytes of both strings.
    EXPECT_TRUE(got == expected);
}

TEST_F(NetTest, TheBackEndSendsTheRuntimesTextThrough)
{
    auto received = receive_all(listener_);
    zv::SdlBackend backend;
    zv::Runtime runtime(backend);

    // This goes through Runtime and SdlBackend; the two texts must arrive joined, with nothing
    // added between or after them.
    const int handle = runtime.net_connect(loopback, port_);
    ASSERT_NE(handle, 0);
    runtime.net_send_text(handle, "request line\r\n");
    runtime.net_send_text(handle, "\r\n");
    runtime.net_close(handle);

    ASSERT_EQ(received.wait_for(30s), std::future_status::ready);
    EXPECT_EQ(received.get().at(0), "request line\r\n\r\n");
}

TEST_F(NetTest, HandlesAreDistinctAndDieWithTheirConnection)
{
    auto peers = receive_all(listener_, 2);
    const int a = connections_.connect(loopback, port_);
    const int b = connections_.connect(loopback, port_);
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    EXPECT_NE(a, b);

    connections_.close(a);
    // A closed handle is no longer valid, so send gives -1; an unknown handle at 131 does the
    // same.
    EXPECT_EQ(connections_.send(a, "late"), -1);
    connections_.close(a);  // a second close does nothing
    EXPECT_EQ(connections_.send(b, "still open"), 10);
    EXPECT_EQ(connections_.send(12345, "never opened"), -1);
    connections_.close_all();
    // close_all invalidates b as well.
    EXPECT_EQ(connections_.send(b, "after shutdown"), -1);
    ASSERT_EQ(peers.wait_for(30s), std::future_status::ready);
    // a sent nothing before closing, so its peer got "". This relies on the accepts happening in
    // the order of the connects.
    EXPECT_EQ(peers.get(), (std::vector<std::string>{"", "still open"}));
}

TEST(Net, ClosedPortGivesZeroAtOnce)
{
    int port = 0;
    const int fd = open_listener(1, port);
    ASSERT_GE(fd, 0);
    // The port was just free, so a connect to it is refused at once, and the 2 s bound checks that
    // no timeout is waited out.
    close(fd);  // nothing listens there any more
    zv::sdl::Connections connections;

    const auto start = Clock::now();
    EXPECT_EQ(connections.connect(loopback, port), 0);
    EXPECT_LT(Clock::now() - start, 2s);
}

TEST(Net, PortsOutsideTcpsRangeGiveZero)
{
    zv::sdl::Connections connections;
    // Ports 0, negative numbers and numbers above 65535 are not TCP ports, and connect must give 0
    // for each.
    EXPECT_EQ(connections.connect(loopback, 0), 0);
    EXPECT_EQ(connections.connect(loopback, -80), 0);
    EXPECT_EQ(connections.connect(loopback, 65536), 0);
}

// A listener whose accept queue is full drops further handshakes, so a connect to it hangs
// until its time is up: the budget must end it.
TEST(Net, ConnectGivesUpWhenItsTimeIsUp)
{
    int port = 0;
    // Backlog 0 leaves the accept queue tiny, and nothing ever accepts, so the fillers fill it.
    const int listener = open_listener(0, port);
    ASSERT_GE(listener, 0);
    std::vector<int> fillers;
    for (int i = 0; i < 8; ++i) {
        // The sockets are nonblocking, so connect returns at once, and polling for writable for up
        // to 200 ms shows whether the handshake finished.
        const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        fillers.push_back(fd);
        pollfd p{fd, POLLOUT, 0};
        if (poll(&p, 1, 200) == 0)
            break;  // this one hangs: the queue is full
    }
    zv::sdl::Connections connections;

    const auto start = Clock::now();
    // The third argument is a 300 ms budget. The check allows 250 ms as a lower bound for clock
    // slack and 3 s as an upper bound.
    EXPECT_EQ(connections.connect(loopback, port, 300ms), 0);
    const auto took = Clock::now() - start;
    EXPECT_GE(took, 250ms);
    EXPECT_LT(took, 3s);

    // The fillers are closed only after the timing, so the queue stays full throughout.
    for (const int fd : fillers)
        close(fd);
    close(listener);
}

}  // namespace
