// The desktop's opener on the real machine: what it is given, and what the player learns when
// there is none.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "platform/sdl/system_services.h"

namespace zv {
namespace {

// shell_argument lowers only the scheme of an http or https address, whatever its case, and keeps
// the host and path as written. An absolute path passes through unchanged. Anything else, even
// "://odd", is joined to the program folder given as the second argument.
TEST(ShellOpen, WebAddressesKeepTheirPathAndFilesLieInTheProgramsFolder)
{
    struct Case {
        const char* target;
        const char* given;
    };
    const Case cases[] = {
        {"ReadMe.txt", "/opt/zentrova/ReadMe.txt"},
        {"Http://zentrova.example/zv", "http://zentrova.example/zv"},
        {"HTTPS://Zentrova.example/Zv", "https://Zentrova.example/Zv"},
        {"/home/player/notes.txt", "/home/player/notes.txt"},
        {"docs/ReadMe.txt", "/opt/zentrova/docs/ReadMe.txt"},
        {"://odd", "/opt/zentrova/://odd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::shell_argument(c.target, "/opt/zentrova/"), c.given) << c.target;
}

TEST(ShellOpen, NoOpenerToStartIsOneLineOnStandardError)
{
    char folder[] = "/tmp/zv-no-opener-XXXXXX";
    // mkdtemp fills in the X's in place, so the array must be writable. The new folder is empty,
    // so a PATH of just that folder holds no xdg-open.
    ASSERT_NE(mkdtemp(folder), nullptr);
    // getenv may return null; an empty string still lets PATH be set back afterwards.
    const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", folder, 1);
    testing::internal::CaptureStderr();
    sdl::shell_open("ReadMe.txt");
    const std::string said = testing::internal::GetCapturedStderr();
    // PATH and the folder are put back before any assertion, because a failing ASSERT returns from
    // the test and would skip them.
    setenv("PATH", old_path.c_str(), 1);
    rmdir(folder);

    // Exactly one newline, and it comes last. The line names the missing opener and the full path
    // it was meant to open.
    ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.back(), '\n');
    EXPECT_NE(said.find("xdg-open"), std::string::npos) << said;
    EXPECT_NE(said.find(sdl::program_dir() + "ReadMe.txt"), std::string::npos) << said;
}

// The game ignores the file-size limit's signal for itself, and whatever started the game may
// have left it ignoring or blocking others (a shell's `&` ignores SIGINT and SIGQUIT); the
// opener, and the browser it starts, must inherit none of that.
TEST(ShellOpen, TheOpenerStartsWithTheUsualSignalDispositions)
{
    char folder[] = "/tmp/zv-opener-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string report = dir + "/signals";
    {
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\n"
               << "while read -r key value; do\n"
               << "  case $key in SigIgn:|SigBlk:) echo \"$key $value\" >>" << report << ".part;; esac\n"
               << "done </proc/$$/status\n"
               << "mv " << report << ".part " << report << "\n";
    }
    ::chmod((dir + "/xdg-open").c_str(), 0755);
    const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
    // The test folder comes first so its xdg-open is found; /bin and /usr/bin still supply sh and
    // mv for the script.
    setenv("PATH", (dir + ":/bin:/usr/bin").c_str(), 1);
    const int ignored_by_the_game[] = {SIGXFSZ, SIGINT, SIGQUIT, SIGPIPE, SIGHUP};
    struct sigaction ignore {}, old_actions[std::size(ignored_by_the_game)];
    ignore.sa_handler = SIG_IGN;
    for (std::size_t i = 0; i < std::size(ignored_by_the_game); ++i)
        ::sigaction(ignored_by_the_game[i], &ignore, &old_actions[i]);
    sigset_t blocked, old_mask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGTERM);
    sigaddset(&blocked, SIGUSR1);
    ::pthread_sigmask(SIG_BLOCK, &blocked, &old_mask);
    sdl::shell_open("ReadMe.txt");
    ::pthread_sigmask(SIG_SETMASK, &old_mask, nullptr);
    for (std::size_t i = 0; i < std::size(ignored_by_the_game); ++i)
        ::sigaction(ignored_by_the_game[i], &old_actions[i], nullptr);
    setenv("PATH", old_path.c_str(), 1);

    std::map<std::string, unsigned long long> masks;
    // The opener runs on its own, so the report is polled every 50 ms for up to five seconds.
    for (int waited = 0; waited < 100 && masks.empty(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream in(report);
        std::string key, value;
        while (in >> key >> value)
            masks[key] = std::stoull(value, nullptr, 16);
    }
    std::filesystem::remove_all(dir);
    ASSERT_EQ(masks.size(), 2u) << "the opener never ran";
    // Signals 1 to 31; the C library keeps a few of the real-time ones for itself.
    constexpr unsigned long long standard_signals = (1ULL << 31) - 1;
    // In these masks, signal n is bit n − 1. An inherited ignored SIGPIPE (13) would set 0x1000
    // and make the AND nonzero.
    EXPECT_EQ(masks["SigIgn:"] & standard_signals, 0u) << std::hex << masks["SigIgn:"];
    EXPECT_EQ(masks["SigBlk:"] & standard_signals, 0u) << std::hex << masks["SigBlk:"];
}

}  // namespace
}  // namespace zv
