// The desktop's opener on the real machine: what it is given, and what the player learns when
// there is none.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <string>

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

}  // namespace
}  // namespace zv
