/*
 * Thin blocking socket calls for the headless back end. connect_to resolves the host and returns
 * the first stream socket that connects. send_some makes a single send, and close_socket releases
 * a socket. Zero stands for no socket in both connect_to's result and close_socket's test.
 */
#include "platform/headless/loopback_socket.h"

#include <netdb.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zv::loopback {

int connect_to(const std::string& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return 0;
    int result = 0;
    // Tries each resolved address in getaddrinfo's order until one connects, closing every socket
    // that fails.
    for (addrinfo* a = found; a && result == 0; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        if (::connect(s, a->ai_addr, a->ai_addrlen) == 0)
            result = s;
        else
            ::close(s);
    }
    ::freeaddrinfo(found);
    return result;
}

int send_some(int socket, std::string_view bytes)
{
    // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising SIGPIPE.
    const ssize_t n = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return n < 0 ? -1 : static_cast<int>(n);
}

void close_socket(int socket)
{
    if (socket > 0)
        ::close(socket);
}

}  // namespace zv::loopback
