// The connection test's decision from sample routing tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/connectivity.h"

namespace {

using zv::sdl::has_internet_route;
using zv::sdl::NetworkInterface;

// The column-name line; the parser skips the first line whatever it holds, as the case with a
// route in its place shows.
const std::string header =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\t\t\n";

// One route with a fixed gateway and metric. Destination and mask are hex, and "00000000" for both
// marks a default route. Per the cases, flags "0003" counts as up while "0002", without the lowest
// bit, does not.
std::string row(const std::string& iface, const std::string& destination, const std::string& flags,
                const std::string& mask)
{
    return iface + "\t" + destination + "\t0101A8C0\t" + flags + "\t0\t0\t100\t" + mask + "\t0\t0\t0\t\t\n";
}

// lo has its last field true and eth0 false; a default route through lo counts as no connection.
const std::vector<NetworkInterface> wired_up = {{"lo", true, true}, {"eth0", true, false}};

// A named routing table and interface list, with the decision each should give.
struct Case {
    const char* name;
    std::string table;
    std::vector<NetworkInterface> interfaces;
    bool connected;
};

TEST(Connectivity, DecidesFromRoutesAndInterfaces)
{
    // A default route through eth0 and a route to eth0's local subnet; the subnet route alone
    // never connects.
    const std::string default_eth0 = row("eth0", "00000000", "0003", "00000000");
    const std::string subnet_eth0 = row("eth0", "0001A8C0", "0001", "00FFFFFF");
    const std::vector<Case> cases = {
        {"default route on an interface that is up", header + subnet_eth0 + default_eth0, wired_up, true},
        {"only the local subnet", header + subnet_eth0, wired_up, false},
        {"default route, interface down", header + default_eth0, {{"lo", true, true}, {"eth0", false, false}},
         false},
        {"default route on an interface that is not listed", header + default_eth0, {{"lo", true, true}}, false},
        {"default route through loopback", header + row("lo", "00000000", "0003", "00000000"), wired_up, false},
        {"default route not marked up", header + row("eth0", "00000000", "0002", "00000000"), wired_up, false},
        {"half of the addresses is no default", header + row("eth0", "00000000", "0003", "00000080"), wired_up,
         false},
        {"second interface carries the default",
         header + subnet_eth0 + row("wlan0", "00000000", "0003", "00000000"),
         {{"lo", true, true}, {"eth0", false, false}, {"wlan0", true, false}},
         true},
        {"header only", header, wired_up, false},
        {"empty text", "", wired_up, false},
        {"the first line is the column names, whatever it holds", default_eth0, wired_up, false},
        {"broken row then a good one", header + "eth0\tzz\n" + default_eth0, wired_up, true},
        {"no interfaces at all", header + default_eth0, {}, false},
    };
    // A failure is reported with the case's name, so each case can be found on its own.
    for (const Case& c : cases)
        EXPECT_EQ(has_internet_route(c.table, c.interfaces), c.connected) << c.name;
}

}  // namespace
