#pragma once
// TCP connections for the online score list: resolve, connect within a time budget, send,
// close. The handles are small numbers of our own, never 0.
#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace zv::sdl {

class Connections {
public:
    static constexpr std::chrono::milliseconds default_budget{5000};

    Connections() = default;
    ~Connections();
    Connections(const Connections&) = delete;
    Connections& operator=(const Connections&) = delete;

    // The host-name lookup and the connect together take at most `budget`; 0 on failure.
    int connect(const std::string& host, int port, std::chrono::milliseconds budget = default_budget);
    // Sends every byte unless the connection fails; the count sent, or -1.
    int send(int handle, std::string_view bytes);
    void close(int handle);
    void close_all();

private:
    std::map<int, int> sockets_;  // handle -> descriptor
    int next_handle_ = 1;
};

}  // namespace zv::sdl
