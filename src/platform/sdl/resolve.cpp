/*
 * Resolves a host name on a detached thread so the caller can stop waiting at a deadline. The
 * thread and the caller share a Lookup through a shared_ptr, so the thread can still store its
 * result after the caller has left.
 */
#include "platform/sdl/resolve.h"

#include <netdb.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

namespace zv::sdl {

namespace {

// Shared with the lookup thread, which may outlive a caller that stopped waiting.
struct Lookup {
    std::mutex mutex;
    std::condition_variable done_signal;
    bool done = false;
    std::vector<SocketAddress> addresses;
};

std::vector<SocketAddress> lookup_now(const std::string& host, const std::string& service)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The service is the port in digits, so the resolver is told not to look it up by name.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* list = nullptr;
    std::vector<SocketAddress> out;
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0)
        return out;
    for (const addrinfo* a = list; a; a = a->ai_next) {
        // An address too long for sockaddr_storage is skipped rather than cut short.
        if (a->ai_addrlen > sizeof(sockaddr_storage))
            continue;
        SocketAddress s;
        s.family = a->ai_family;
        std::memcpy(&s.address, a->ai_addr, a->ai_addrlen);
        s.length = a->ai_addrlen;
        out.push_back(s);
    }
    freeaddrinfo(list);
    return out;
}

}  // namespace

std::vector<SocketAddress> resolve_tcp(const std::string& host, int port,
                                       std::chrono::steady_clock::time_point deadline)
{
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host, service = std::to_string(port)] {
        auto addresses = lookup_now(host, service);
        std::lock_guard lock(lookup->mutex);
        lookup->addresses = std::move(addresses);
        lookup->done = true;
        lookup->done_signal.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    // The predicate also covers a lookup that finished before this wait began; on a timeout the
    // result is left to the thread alone.
    if (!lookup->done_signal.wait_until(lock, deadline, [&] { return lookup->done; }))
        return {};
    return std::move(lookup->addresses);
}

}  // namespace zv::sdl
