#pragma once
// "Is there an Internet connection": a network interface other than loopback is up and the
// routing table has a default route through one.
#include <string>
#include <string_view>
#include <vector>

namespace zv::sdl {

struct NetworkInterface {
    std::string name;
    bool up = false;        // administratively up and with a carrier
    bool loopback = false;
};

// `route_table` is the text of /proc/net/route.
bool has_internet_route(std::string_view route_table, const std::vector<NetworkInterface>& interfaces);

// The machine's own answer, from /proc/net/route and the interface list.
bool internet_connected();

}  // namespace zv::sdl
