// "score.dat" as a player's disk may really hold it: a folder, a FIFO, a device, a link, a read
// error, a file the player may not read or write, a size limit. Whatever it is, the game
// starts, saves what it can and never loses a table it did not replace.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "program/game.h"
#include "scores/highscores.h"
#include "support/child_process.h"
#include "support/game_rig.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Ends the test process when a call waits for good, as an open of a FIFO would.
class HangGuard {
public:
    HangGuard() { ::alarm(30); }
    ~HangGuard() { ::alarm(0); }
};

void write_file(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes file_bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class ScoreFileOnDisk : public ::testing::Test {
protected:
    void SetUp() override { create_highscore_arrays(g().highscores); }

    Game& g() { return rig.g; }
    fs::path dir() { return rig.rt.program_dir(); }
    fs::path score_file() { return dir() / "score.dat"; }

    static void fill(HighScoreTable& table, const std::string& name)
    {
        for (int i = 0; i < 10; ++i) {
            table.hs_names[i] = name;
            table.hs_scores[i] = 100 - i;
        }
    }

    static Bytes table_file(const std::string& name)
    {
        HighScoreTable table;
        create_highscore_arrays(table);
        fill(table, name);
        return encode_score_file(table);
    }

    // Saves a table of "NEW" entries; the bytes a save writes for it.
    Bytes save_new_table()
    {
        fill(g().highscores, "NEW");
        save_highscores(g());
        return encode_score_file(g().highscores);
    }

    bool builtin_table()
    {
        for (int i = 0; i < 10; ++i)
            if (g().highscores.hs_names[i] != builtin_highscore_name() || g().highscores.hs_scores[i] != 2000 - 200 * i)
                return false;
        return true;
    }

    // Temporary files of a write, anywhere below the program's folder.
    std::vector<std::string> leftovers()
    {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(dir()))
            if (entry.path().extension() == ".new")
                found.push_back(entry.path().string());
        return found;
    }

    // An ordinary user may write in the folder, as in a game unpacked into the home folder.
    void open_folder_to_everyone() { fs::permissions(dir(), fs::perms::all); }

    test::GameRig rig;
};

struct SpecialFile {
    const char* what;
    std::function<void(const fs::path& score_file)> make;
};

const SpecialFile special_files[] = {
    {"folder", [](const fs::path& p) { fs::create_directory(p); }},
    {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
    {"link_to_a_device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    // A regular file whose first read fails with EIO.
    {"read_error", [](const fs::path& p) { fs::create_symlink("/proc/self/mem", p); }},
};

TEST_F(ScoreFileOnDisk, AFileThatCannotBeReadLeavesTheBuiltInTable)
{
    for (const SpecialFile& c : special_files) {
        c.make(score_file());
        const fs::file_type type = fs::symlink_status(score_file()).type();
        {
            HangGuard guard;
            load_highscores(g());
        }
        EXPECT_TRUE(builtin_table()) << c.what;
        EXPECT_EQ(fs::symlink_status(score_file()).type(), type) << c.what;
        fs::remove_all(score_file());
    }
    EXPECT_TRUE(rig.backend.message_boxes().empty());
}

TEST_F(ScoreFileOnDisk, AFileThePlayerMayNotReadLeavesTheBuiltInTable)
{
    write_file(score_file(), table_file("OLD"));
    fs::permissions(score_file(), fs::perms::owner_write);
    open_folder_to_everyone();
    const int child = test::run_in_child([&] {
        load_highscores(g());
        return builtin_table() ? 0 : 1;
    }, test::ChildRights::unprivileged);
    if (child == test::child_could_not_drop_rights)
        GTEST_SKIP() << "running as root, and root cannot become an ordinary user here";
    EXPECT_EQ(child, 0) << "1: the table was read";
}

// Ten records with names of the longest kept length are all the reader reads, so the size of
// a huge file costs nothing; a tenth name one byte longer leaves the reader inside its score,
// which then keeps the top byte of the score before it.
TEST_F(ScoreFileOnDisk, AtMostTenLongestRecordsAreRead)
{
    HighScoreTable longest;
    create_highscore_arrays(longest);
    for (int i = 0; i < 10; ++i) {
        longest.hs_names[i] = std::string(64000, static_cast<char>('A' + i));
        longest.hs_scores[i] = (10 - i) << 24 | i;
    }
    write_file(score_file(), encode_score_file(longest));
    load_highscores(g());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(g().highscores.hs_names[i], longest.hs_names[i]) << i;
        EXPECT_EQ(g().highscores.hs_scores[i], longest.hs_scores[i]) << i;
    }

    longest.hs_names[9] += 'J';
    write_file(score_file(), encode_score_file(longest));
    fs::resize_file(score_file(), std::uintmax_t{1} << 30);  // sparse: costs no disk
    load_highscores(g());
    int j_score = 0;
    for (int i = 0; i < 10; ++i)
        if (g().highscores.hs_names[i] == std::string(64000, 'J'))
            j_score = g().highscores.hs_scores[i];
    EXPECT_EQ(j_score, 2 << 24 | 9);
}

// Nothing is written, nothing waits, and the special file keeps its place.
TEST_F(ScoreFileOnDisk, ASpecialFileIsNotReplaced)
{
    const SpecialFile cases[] = {
        special_files[0],
        special_files[1],
        {"link_to_a_fifo", [](const fs::path& p) {
             ASSERT_EQ(::mkfifo((p.parent_path() / "pipe").c_str(), 0644), 0);
             fs::create_symlink("pipe", p);
         }},
    };
    for (const SpecialFile& c : cases) {
        c.make(score_file());
        const fs::file_type name_type = fs::symlink_status(score_file()).type();
        const fs::file_type file_type = fs::status(score_file()).type();
        {
            HangGuard guard;
            save_new_table();
        }
        EXPECT_EQ(fs::symlink_status(score_file()).type(), name_type) << c.what;
        EXPECT_EQ(fs::status(score_file()).type(), file_type) << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;
        fs::remove_all(score_file());
        fs::remove(dir() / "pipe");
    }
}

struct LinkedFile {
    const char* what;
    std::string link;     // what "score.dat" points to
    std::string second;   // when not empty: "elsewhere/link" is a link to this
    bool target_exists;
};

// A player keeps the table elsewhere through a link: the link stays and the table lands in the
// file it names, which a dangling link creates.
TEST_F(ScoreFileOnDisk, ALinkedFileIsWrittenWhereTheLinkPoints)
{
    const LinkedFile cases[] = {
        {"relative_link", "elsewhere/keep.dat", "", true},
        // The second link's target is beside that link, not beside "score.dat".
        {"link_to_a_link", "elsewhere/link", "keep.dat", true},
        {"dangling_link", "elsewhere/keep.dat", "", false},
        {"absolute_dangling_link", (dir() / "elsewhere/keep.dat").string(), "", false},
    };
    const fs::path target = dir() / "elsewhere/keep.dat";
    for (const LinkedFile& c : cases) {
        fs::create_directory(dir() / "elsewhere");
        if (c.target_exists)
            write_file(target, table_file("OLD"));
        if (!c.second.empty())
            fs::create_symlink(c.second, dir() / "elsewhere/link");
        fs::create_symlink(c.link, score_file());

        const Bytes saved = save_new_table();
        ASSERT_TRUE(fs::is_symlink(score_file())) << c.what;
        EXPECT_EQ(fs::read_symlink(score_file()).string(), c.link) << c.what;
        EXPECT_EQ(file_bytes(target), saved) << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;

        load_highscores(g());
        EXPECT_EQ(g().highscores.hs_names[0], "NEW") << c.what;
        fs::remove(score_file());
        fs::remove_all(dir() / "elsewhere");
    }
}

TEST_F(ScoreFileOnDisk, AReplacedFileKeepsItsPermissionBits)
{
    write_file(score_file(), table_file("OLD"));
    const auto mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(score_file(), mode);
    const Bytes saved = save_new_table();
    EXPECT_EQ(file_bytes(score_file()), saved);
    EXPECT_EQ(fs::status(score_file()).permissions(), mode);
}

// Saving empties the old file first, which a file the player may not write forbids, even in a
// folder where a new file beside it could be made and renamed over it.
TEST_F(ScoreFileOnDisk, AFileThePlayerMayNotWriteIsLeftAsItWas)
{
    const Bytes old = table_file("OLD");
    write_file(score_file(), old);
    const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(score_file(), read_only);
    open_folder_to_everyone();
    const int child = test::run_in_child([&] {
        save_new_table();
        return 0;
    }, test::ChildRights::unprivileged);
    if (child == test::child_could_not_drop_rights)
        GTEST_SKIP() << "running as root, and root cannot become an ordinary user here";
    ASSERT_EQ(child, 0);
    EXPECT_EQ(file_bytes(score_file()), old);
    EXPECT_EQ(fs::status(score_file()).permissions(), read_only);
    EXPECT_TRUE(leftovers().empty());
}

// A write that the system refuses fails like one on a full disk: the game goes on.
TEST_F(ScoreFileOnDisk, AFileSizeLimitLeavesTheOldFileAsItWas)
{
    const Bytes old = table_file("OLD");
    write_file(score_file(), old);
    const std::string folder = rig.rt.program_dir();
    const int child = test::run_in_child([&] {
        if (!test::start_with_file_size_limit(old.size() / 2))
            return 2;
        test::GameRig started;
        started.backend.set_program_dir(folder);
        create_highscore_arrays(started.g.highscores);
        fill(started.g.highscores, "NEW");
        save_highscores(started.g);
        return 0;
    });
    EXPECT_EQ(child, 0) << 128 + SIGXFSZ << ": ended by the size limit";
    EXPECT_EQ(file_bytes(score_file()), old);
    EXPECT_TRUE(leftovers().empty());
}

}  // namespace
}  // namespace zv
