/*
 * Opens TCP connections within a time budget and sends on them. connect resolves the host through
 * resolve_tcp and tries each address in turn against one shared deadline. The connected descriptor
 * is stored in sockets_ under a new handle, which send, close and close_all look up. Handles count
 * up from 1 and are never reused, so 0 stays free to mean failure.
 */
#include "platform/sdl/net.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sdl/resolve.h"

namespace zv::sdl {

namespace {

using Clock = std::chrono::steady_clock;

int milliseconds_left(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    // Clamped at 0 because poll waits without end on a negative timeout; past the deadline poll
    // only checks once.
    return left > 0 ? static_cast<int>(left) : 0;
}

bool wait_until_connected(int fd, Clock::time_point deadline)
{
    pollfd p{fd, POLLOUT, 0};
    int ready = 0;
    do {
        ready = poll(&p, 1, milliseconds_left(deadline));
    } while (ready < 0 && errno == EINTR);
    // 0 means the deadline passed and below 0 means a poll error; either counts as no connection.
    if (ready <= 0)
        return false;
    int error = 0;
    socklen_t length = sizeof error;
    // Being writable only says the connect ended; SO_ERROR tells whether it succeeded.
    return getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

// A connected descriptor, or -1.
int connect_one(const SocketAddress& a, Clock::time_point deadline)
{
    // Non-blocking, so connect returns EINPROGRESS instead of outlasting the deadline;
    // close-on-exec keeps the socket out of programs the game starts.
    const int fd = socket(a.family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&a.address), a.length) == 0 ||
                           (errno == EINPROGRESS && wait_until_connected(fd, deadline));
    if (!connected) {
        ::close(fd);
        return -1;
    }
    // Sending blocks from here on, but never for longer than the whole connect could take.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The default_budget of 5000 ms gives a 5-second send limit; the budget passed to connect does
    // not change it.
    timeval send_limit{static_cast<time_t>(Connections::default_budget.count() / 1000), 0};
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &send_limit, sizeof send_limit);
    return fd;
}

}  // namespace

Connections::~Connections() { close_all(); }

int Connections::connect(const std::string& host, int port, std::chrono::milliseconds budget)
{
    if (port <= 0 || port > 65535)
        return 0;
    const Clock::time_point deadline = Clock::now() + budget;
    for (const SocketAddress& a : resolve_tcp(host, port, deadline)) {
        if (Clock::now() >= deadline)
            break;
        if (const int fd = connect_one(a, deadline); fd >= 0) {
            const int handle = next_handle_++;
            sockets_[handle] = fd;
            return handle;
        }
    }
    return 0;
}

int Connections::send(int handle, std::string_view bytes)
{
    const auto socket = sockets_.find(handle);
    if (socket == sockets_.end())
        return -1;
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // With MSG_NOSIGNAL, a send to a closed peer returns an error instead of raising SIGPIPE;
        // short sends loop until every byte is out.
        const ssize_t n = ::send(socket->second, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        sent += static_cast<std::size_t>(n);
    }
    return static_cast<int>(sent);
}

void Connections::close(int handle)
{
    if (const auto socket = sockets_.find(handle); socket != sockets_.end()) {
        ::close(socket->second);
        sockets_.erase(socket);
    }
}

void Connections::close_all()
{
    for (const auto& [handle, fd] : sockets_)
        ::close(fd);
    sockets_.clear();
}

}  // namespace zv::sdl
