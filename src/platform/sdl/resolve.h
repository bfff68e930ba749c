#pragma once
// Host-name lookup that gives up at a deadline: getaddrinfo itself cannot be told to stop.
#include <sys/socket.h>

#include <chrono>
#include <string>
#include <vector>

namespace zv::sdl {

struct SocketAddress {
    int family = 0;
    sockaddr_storage address{};
    socklen_t length = 0;
};

// TCP addresses of `host` in the resolver's order; empty when the lookup fails or is not
// done by `deadline`.
std::vector<SocketAddress> resolve_tcp(const std::string& host, int port,
                                       std::chrono::steady_clock::time_point deadline);

}  // namespace zv::sdl
