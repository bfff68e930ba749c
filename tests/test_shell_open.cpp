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
#include <string>
#include <thread>

#include "platform/sdl/system_services.h"

namespace zv {
namespace {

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
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", folder, 1);
    testing::internal::CaptureStderr();
    sdl::shell_open("ReadMe.txt");
    const std::string said = testing::internal::GetCapturedStderr();
    setenv("PATH", old_path.c_str(), 1);
    rmdir(folder);

    ASSERT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.back(), '\n');
    EXPECT_NE(said.find("xdg-open"), std::string::npos) << said;
    EXPECT_NE(said.find(sdl::program_dir() + "ReadMe.txt"), std::string::npos) << said;
}

// The game ignores the file-size limit's signal for itself; the opener, and the browser it
// starts, must not inherit that.
TEST(ShellOpen, TheOpenerStartsWithTheUsualSignalDispositions)
{
    char folder[] = "/tmp/zv-opener-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const std::string report = dir + "/ignored";
    {
        std::ofstream script(dir + "/xdg-open");
        script << "#!/bin/sh\n"
               << "while read -r key value; do\n"
               << "  case $key in SigIgn:) echo \"$value\" >" << report << ".part;; esac\n"
               << "done </proc/$$/status\n"
               << "mv " << report << ".part " << report << "\n";
    }
    ::chmod((dir + "/xdg-open").c_str(), 0755);
    const std::string old_path = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (dir + ":/bin:/usr/bin").c_str(), 1);
    const auto old_handler = ::signal(SIGXFSZ, SIG_IGN);
    sdl::shell_open("ReadMe.txt");
    ::signal(SIGXFSZ, old_handler);
    setenv("PATH", old_path.c_str(), 1);

    std::string ignored;
    for (int waited = 0; waited < 100 && ignored.empty(); ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        std::ifstream(report) >> ignored;
    }
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(ignored.empty()) << "the opener never ran";
    const unsigned long long mask = std::stoull(ignored, nullptr, 16);
    EXPECT_EQ(mask & (1ULL << (SIGXFSZ - 1)), 0u) << "SigIgn " << ignored;
}

}  // namespace
}  // namespace zv
