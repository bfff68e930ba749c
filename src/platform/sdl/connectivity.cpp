/*
 * Decides whether the machine can reach beyond itself by reading the kernel's IPv4 routing table
 * as text and checking each up default route against the live interface list. has_internet_route
 * works only on the text and list it is given; internet_connected gathers both from
 * /proc/net/route and getifaddrs and hands them over.
 */
#include "platform/sdl/connectivity.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zv::sdl {

namespace {

constexpr unsigned long route_up_flag = 0x1;  // RTF_UP

// One routing-table row, holding only the columns the default-route test needs.
struct Route {
    std::string interface_name;
    unsigned long destination = 0;
    unsigned long flags = 0;
    unsigned long mask = 0;
};

// A row: Iface Destination Gateway Flags RefCnt Use Metric Mask MTU Window IRTT, numbers in hex.
bool parse_route(const std::string& line, Route& route)
{
    std::istringstream fields(line);
    std::string gateway, ref_count, use, metric;
    // std::hex stays set on the stream, so destination, flags and mask are all read as hex;
    // gateway, refcount, use and metric are read as words and dropped.
    fields >> route.interface_name >> std::hex >> route.destination >> gateway >> route.flags >> ref_count >> use >>
        metric >> route.mask;
    // A row with fewer than eight fields leaves the stream failed, and the caller skips that row.
    return !fields.fail();
}

bool usable_interface(const std::string& name, const std::vector<NetworkInterface>& interfaces)
{
    return std::any_of(interfaces.begin(), interfaces.end(), [&](const NetworkInterface& i) {
        return i.name == name && i.up && !i.loopback;
    });
}

std::vector<NetworkInterface> list_interfaces()
{
    std::vector<NetworkInterface> out;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return out;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // An interface that is configured up but has no carrier does not count.
        const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        const bool loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        // getifaddrs gives one entry per address, so a name can appear more than once;
        // usable_interface needs just one matching entry.
        out.push_back({a->ifa_name, up, loopback});
    }
    freeifaddrs(list);
    return out;
}

}  // namespace

bool has_internet_route(std::string_view route_table, const std::vector<NetworkInterface>& interfaces)
{
    std::istringstream lines{std::string(route_table)};
    std::string line;
    std::getline(lines, line);  // the column names
    while (std::getline(lines, line)) {
        Route route;
        if (!parse_route(line, route))
            continue;
        // Destination 0 with mask 0 matches every address. A row with flags 0003 gives 3 & 1 = 1,
        // so it is an up default route.
        const bool is_default = route.destination == 0 && route.mask == 0 && (route.flags & route_up_flag);
        if (is_default && usable_interface(route.interface_name, interfaces))
            return true;
    }
    return false;
}

bool internet_connected()
{
    std::ifstream file("/proc/net/route");
    // A file that cannot be opened gives an empty table, which holds no default route, so the
    // answer is no connection.
    const std::string table{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    return has_internet_route(table, list_interfaces());
}

}  // namespace zv::sdl
