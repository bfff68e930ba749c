// "score.dat" as a player's disk may really hold it: a folder, a FIFO, a device, a link, a read
// error, a file the player may not read or write, a size limit. Whatever it is, the game
// starts, saves what it can and never loses a table it did not replace.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files_testing.h"
#include "program/game.h"
#include "scores/highscores.h"
#include "support/child_process.h"
#include "support/game_rig.h"

namespace zv {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// 0666 and 0755.
constexpr fs::perms everyone_reads_and_writes = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                                              | fs::perms::group_write | fs::perms::others_read
                                              | fs::perms::others_write;
constexpr fs::perms only_the_owner_writes = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                          | fs::perms::others_read | fs::perms::others_exec;

// Ends the test process when a call waits for good, as an open of a FIFO would.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds = 30) { ::alarm(seconds); }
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

    // The table a file holds, read as the game reads it.
    static HighScoreTable table_in(const fs::path& file)
    {
        HighScoreTable table;
        create_highscore_arrays(table);
        decode_score_file(file_bytes(file), table);
        return table;
    }

    // Copies in processes of their own take turns through pipes: each waits for a byte from the other.
    static bool tell(int pipe_end) { return ::write(pipe_end, "x", 1) == 1; }
    static bool hear(int pipe_end)
    {
        char byte = 0;
        return ::read(pipe_end, &byte, 1) == 1;
    }

    // As a file system that cannot swap two names answers.
    static int refuse_swap(int, const std::string&, const std::string&)
    {
        errno = EINVAL;
        return -1;
    }

    // The names of the first `count` entries of the table a file holds, "|" between them, the
    // built-in entries' as "BUILTIN".
    static std::string top_names(const fs::path& file, int count)
    {
        const HighScoreTable table = table_in(file);
        std::string top;
        for (int i = 0; i < count; ++i)
            top += (i > 0 ? "|" : "")
                 + (table.hs_names[i] == builtin_highscore_name() ? std::string("BUILTIN") : table.hs_names[i]);
        return top;
    }

    static int entries_named(const HighScoreTable& table, const std::string& name)
    {
        int count = 0;
        for (int i = 0; i < 10; ++i)
            count += table.hs_names[i] == name ? 1 : 0;
        return count;
    }

    // A copy of the game started in `folder` (as in a child with other rights): it reads the
    // table, then saves one whose entries all carry `name`. The first name it read.
    static std::string start_and_save(const std::string& folder, const std::string& name)
    {
        test::GameRig copy;
        copy.backend.set_program_dir(folder);
        create_highscore_arrays(copy.g.highscores);
        load_highscores(copy.g);
        const std::string first_read = copy.g.highscores.hs_names[0];
        fill(copy.g.highscores, name);
        save_highscores(copy.g);
        return first_read;
    }

    // A copy of the game started in `folder`, whose game then added an entry; its table.
    static HighScoreTable& start_with_entry(test::GameRig& copy, const std::string& folder, const std::string& name,
                                            int score)
    {
        copy.backend.set_program_dir(folder);
        create_highscore_arrays(copy.g.highscores);
        load_highscores(copy.g);
        add_highscore_entry(copy.g.highscores, name, score);
        return copy.g.highscores;
    }

    // Saves a table of "NEW" entries over the one read at start-up; the bytes a save writes for it.
    Bytes save_new_table()
    {
        load_highscores(g());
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

    // An install folder the players may not write, with a table in it that all of them may.
    void install_table_everyone_writes(const Bytes& table)
    {
        write_file(score_file(), table);
        fs::permissions(score_file(), everyone_reads_and_writes);
        fs::permissions(dir(), only_the_owner_writes);
    }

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
    // A link that names itself as a folder on the way: a loop through a name in the middle.
    {"loop_through_a_folder_on_the_way", [](const fs::path& p) { fs::create_symlink(p.filename() / "x", p); }},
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
    std::string link;   // what "score.dat" points to
    int further_links;  // "elsewhere/link1" -> "link2" -> ... -> "keep.dat", this many
    bool target_exists;
    bool followed;      // else the way holds more links than the kernel would follow
};

// A player keeps the table elsewhere through a link: the link stays and the table lands in the
// file it names, which a dangling link creates. A chain as long as the kernel's limit of 40
// links is followed, and a longer one counts as a loop.
TEST_F(ScoreFileOnDisk, ALinkedFileIsWrittenWhereTheLinkPoints)
{
    const LinkedFile cases[] = {
        {"relative_link", "elsewhere/keep.dat", 0, true, true},
        // The second link's target is beside that link, not beside "score.dat".
        {"link_to_a_link", "elsewhere/link1", 1, true, true},
        {"dangling_link", "elsewhere/keep.dat", 0, false, true},
        {"absolute_dangling_link", (dir() / "elsewhere/keep.dat").string(), 0, false, true},
        {"forty_links", "elsewhere/link1", 39, true, true},
        {"forty_one_links", "elsewhere/link1", 40, true, false},
    };
    const fs::path target = dir() / "elsewhere/keep.dat";
    for (const LinkedFile& c : cases) {
        fs::create_directory(dir() / "elsewhere");
        if (c.target_exists)
            write_file(target, table_file("OLD"));
        for (int k = 1; k <= c.further_links; ++k)
            fs::create_symlink(k == c.further_links ? "keep.dat" : "link" + std::to_string(k + 1),
                               dir() / "elsewhere" / ("link" + std::to_string(k)));
        fs::create_symlink(c.link, score_file());

        const Bytes saved = save_new_table();
        ASSERT_TRUE(fs::is_symlink(score_file())) << c.what;
        EXPECT_EQ(fs::read_symlink(score_file()).string(), c.link) << c.what;
        EXPECT_EQ(file_bytes(target), c.followed ? saved : table_file("OLD")) << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;

        load_highscores(g());
        EXPECT_EQ(g().highscores.hs_names[0], c.followed ? "NEW" : builtin_highscore_name()) << c.what;
        fs::remove(score_file());
        fs::remove_all(dir() / "elsewhere");
    }
}

// An absolute link names its file from the root folder, whatever folder the link stands in and
// whatever the working folder is: here a root folder of the child's own, with the program's
// folder and the working folder in it.
TEST_F(ScoreFileOnDisk, AnAbsoluteLinkIsFollowedFromTheRootFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a child a root folder of its own here";
    for (const char* folder : {"game", "work", "tmp"})
        fs::create_directory(dir() / folder);
    fs::create_symlink("/keep.dat", dir() / "game" / "score.dat");
    const int child = test::run_in_child([&] {
        if (::chroot(dir().c_str()) != 0 || ::chdir("/work") != 0 || ::setenv("TMPDIR", "/tmp", 1) != 0)
            return 2;
        start_and_save("/game/", "NEW");
        return 0;
    });
    ASSERT_EQ(child, 0);
    EXPECT_EQ(file_bytes(dir() / "keep.dat"), table_file("NEW"));
    EXPECT_TRUE(fs::is_empty(dir() / "work"));
    EXPECT_TRUE(fs::is_symlink(dir() / "game" / "score.dat"));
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
        start_and_save(folder, "NEW");
        return 0;
    });
    EXPECT_EQ(child, 0) << 128 + SIGXFSZ << ": ended by the size limit";
    EXPECT_EQ(file_bytes(score_file()), old);
    EXPECT_TRUE(leftovers().empty());
}

// Someone else who may write in the shared folder plants something at the very name the save
// has just picked for its new file: a link to one of the player's files, a FIFO, a folder. The
// save makes its file under another name and renames only that over "score.dat".
TEST_F(ScoreFileOnDisk, NothingPlantedBesideTheFileIsWrittenThrough)
{
    const fs::path victim = dir() / "home" / ".bashrc";
    const Bytes mine = {'l', 's', '\n'};
    const SpecialFile plants[] = {
        {"link_to_a_players_file", [&](const fs::path& p) { fs::create_symlink(victim, p); }},
        special_files[0],
        special_files[1],
    };
    fs::create_directory(dir() / "home");
    for (const SpecialFile& c : plants) {
        write_file(victim, mine);
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
        write_file(score_file(), table_file("OLD"));
        fs::permissions(score_file(), everyone_reads_and_writes);
        fs::path plant;
        fs::file_type plant_type = fs::file_type::none;
        file_testing::on_new_name = [&](const std::string& name) {
            if (plant.empty()) {
                plant = dir() / name;
                c.make(plant);
                plant_type = fs::symlink_status(plant).type();
            }
        };
        Bytes saved;
        {
            HangGuard guard;
            saved = save_new_table();
        }
        file_testing::on_new_name = nullptr;
        ASSERT_FALSE(plant.empty()) << c.what;
        EXPECT_FALSE(fs::is_symlink(score_file())) << c.what;
        EXPECT_EQ(file_bytes(score_file()), saved) << c.what;
        EXPECT_EQ(file_bytes(victim), mine) << c.what;
        EXPECT_EQ(fs::status(victim).permissions(), fs::perms::owner_read | fs::perms::owner_write) << c.what;
        EXPECT_EQ(fs::symlink_status(plant).type(), plant_type) << c.what;
        fs::remove_all(plant);
        EXPECT_TRUE(leftovers().empty()) << c.what;
    }
}

// Copies of the game in one folder, run in forked children: each saves a new entry again and
// again (as after one game after another), while a third copy keeps starting and reading the
// table. No read may see a torn, mixed or empty file, and in the end the table holds the best
// entries of both copies. ZV_SAVE_ROUNDS sets the rounds for a longer run by hand.
TEST_F(ScoreFileOnDisk, CopiesSavingAtOnceTakeTurnsAndKeepEachOthersEntries)
{
    const char* rounds_setting = std::getenv("ZV_SAVE_ROUNDS");
    const int rounds = rounds_setting ? std::atoi(rounds_setting) : 150;
    const std::string folder = rig.rt.program_dir();
    // Every entry's name says its score, so a record made of two tables shows.
    auto name_of = [](int score) { return "P" + std::to_string(score); };
    auto valid_table = [&](const HighScoreTable& t) {
        for (int i = 0; i < 10; ++i) {
            const int score = t.hs_scores[i];
            const bool builtin = t.hs_names[i] == builtin_highscore_name() && score % 200 == 0 && score >= 200
                              && score <= 2000;
            if (!builtin && t.hs_names[i] != name_of(score))
                return false;
            if (i > 0 && t.hs_scores[i] > t.hs_scores[i - 1])
                return false;
        }
        return true;
    };
    auto copy_saving = [&](int first_score) {
        return [&, first_score] {
            test::GameRig copy;
            copy.backend.set_program_dir(folder);
            HighScoreTable& t = copy.g.highscores;
            create_highscore_arrays(t);
            load_highscores(copy.g);
            for (int k = 0; k < rounds; ++k) {
                // What a finished game's name entry adds, when it beats the tenth.
                const int score = first_score + 2 * k;
                if (highscore_qualifies(t, score))
                    add_highscore_entry(t, name_of(score), score);
                save_highscores(copy.g);
                if (!valid_table(t) || !t.unsaved_entries.empty())
                    return 1;
            }
            return 0;
        };
    };
    const pid_t a = test::start_child(copy_saving(3000));
    const pid_t b = test::start_child(copy_saving(3001));
    const pid_t reader = test::start_child([&] {
        for (int k = 0; k < 2 * rounds; ++k) {
            test::GameRig copy;
            copy.backend.set_program_dir(folder);
            create_highscore_arrays(copy.g.highscores);
            const auto bytes = copy.rt.read_program_file("score.dat");
            if (bytes && bytes->empty())
                return 1;
            load_highscores(copy.g);
            if (!valid_table(copy.g.highscores))
                return 2;
        }
        return 0;
    });
    EXPECT_EQ(test::wait_child(a), 0);
    EXPECT_EQ(test::wait_child(b), 0);
    EXPECT_EQ(test::wait_child(reader), 0) << "1: an empty file; 2: a torn or mixed table";

    load_highscores(g());
    const int best = 3001 + 2 * (rounds - 1);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(g().highscores.hs_names[i], name_of(best - i)) << i;
    EXPECT_TRUE(leftovers().empty());
}

// Another copy, or another user, holds the lock for good, or keeps putting a copy of the file
// that they keep locked in its place: the game waits a bounded time, then a read reads anyway
// and a save replaces the file or fails, its entry kept for the next save. Whatever it met on
// the way, even a wait for the lock that begins just before the save's 2 s are up, the save
// ends within about those 2 s.
TEST_F(ScoreFileOnDisk, ReadsAndSavesEndWhileOthersHoldOrKeepReplacingTheFile)
{
    using std::chrono::milliseconds;
    const auto save_time = milliseconds(2000), late = milliseconds(500);
    struct Case {
        const char* what;
        bool keeps_replacing;
        milliseconds held_up;  // on its way to the file, before the save locks it
        bool saved;
    };
    const Case cases[] = {
        {"locked_for_good", false, milliseconds(0), true},
        {"locked_for_good_and_held_up_until_the_time_is_nearly_up", false, milliseconds(1950), true},
        {"replaced_by_locked_copies_again_and_again", true, milliseconds(0), false},
    };
    open_folder_to_everyone();
    for (const Case& c : cases) {
        write_file(score_file(), table_file("OLD"));
        const int holder = ::open(score_file().c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        const pid_t replacer = !c.keeps_replacing ? -1 : test::start_child([&] {
            const fs::path copy = dir() / "replacement";
            for (int k = 0; k < 400; ++k) {
                write_file(copy, table_file("OLD"));
                const int fd = ::open(copy.c_str(), O_RDONLY | O_CLOEXEC);  // left open: locked for good
                if (::flock(fd, LOCK_EX) != 0 || ::rename(copy.c_str(), score_file().c_str()) != 0)
                    return 1;
                ::usleep(20 * 1000);
            }
            return 0;
        });
        {
            HangGuard guard(20);
            load_highscores(g());
            EXPECT_EQ(g().highscores.hs_names[0], "OLD") << c.what;
            add_highscore_entry(g().highscores, "NEW", 5000);
            bool held_up = false;
            file_testing::on_name_held = [&](const std::string& name) {
                if (name == "score.dat" && !held_up) {
                    std::this_thread::sleep_for(c.held_up);
                    held_up = true;
                }
            };
            const auto start = std::chrono::steady_clock::now();
            save_highscores(g());
            const auto took = std::chrono::steady_clock::now() - start;
            file_testing::on_name_held = nullptr;
            EXPECT_LT(took, save_time + late) << c.what;
        }
        if (replacer > 0) {
            ::kill(replacer, SIGKILL);
            test::wait_child(replacer);
        }
        ::close(holder);
        EXPECT_EQ(g().highscores.unsaved_entries.size(), c.saved ? 0u : 1u) << c.what;
        load_highscores(g());
        EXPECT_EQ(g().highscores.hs_names[0], c.saved ? "NEW" : "OLD") << c.what;
        fs::remove(dir() / "replacement");
        EXPECT_TRUE(leftovers().empty()) << c.what;
    }
}

// A copy on a slow disk (a busy disk, a USB stick, a copy stopped mid-save) holds the lock while
// its new table goes to the disk; another copy's save waits out its lock wait, goes on without
// the lock and puts its own table in place first. The slow copy's table, made from the file
// before that one, never goes in its place: the slow copy makes its table anew from the other
// copy's or, once its time is up, keeps its entry for its next save. The other copy saves at the
// worst moments: while the slow copy's table syncs, and between the slow copy's last look at the
// file and its putting the table in place. Where names cannot be swapped, a plain rename puts
// each table in place, and the slow copy's still gives way.
TEST_F(ScoreFileOnDisk, ASlowCopyNeverPutsItsTableOverOneAnotherCopySavedMeanwhile)
{
    using std::chrono::milliseconds;
    enum class Moment { sync, put_in_place };
    struct Case {
        const char* what;
        Moment other_saves_at;
        milliseconds sync_time;     // of each of the slow copy's new tables
        bool other_started_during;  // the other copy reads the table once the slow save began
        bool first_save_lands;
        bool swap_refused = false;  // both copies rename where they would swap
    };
    const Case cases[] = {
        {"other_copy_started_before_saves_while_the_table_syncs", Moment::sync, milliseconds(1500), false, true},
        {"other_copy_started_during_a_sync_that_outlasts_the_save", Moment::sync, milliseconds(2500), true, false},
        {"other_copy_saves_just_before_the_table_goes_in_place", Moment::put_in_place, milliseconds(0), false, true},
        {"other_copy_saves_while_the_table_syncs_where_names_cannot_be_swapped", Moment::sync, milliseconds(1500),
         false, true, true},
    };
    for (const Case& c : cases) {
        write_file(score_file(), table_file("OLD"));
        const std::string folder = dir().string() + "/";
        const int child = test::run_in_child([&] {
            test::GameRig slow, other;
            for (test::GameRig* copy : {&slow, &other}) {
                copy->backend.set_program_dir(folder);
                create_highscore_arrays(copy->g.highscores);
            }
            load_highscores(slow.g);
            if (!c.other_started_during)
                load_highscores(other.g);
            add_highscore_entry(slow.g.highscores, "SLOW", 5000);
            bool other_saved = false, other_saving = false, gone_over = false;
            auto other_saves = [&] {
                if (other_saved)
                    return;
                other_saved = other_saving = true;
                if (c.other_started_during)
                    load_highscores(other.g);
                add_highscore_entry(other.g.highscores, "OTHER", 4500);
                save_highscores(other.g);
                other_saving = false;
            };
            file_testing::sync = [&](int fd) {
                struct stat info {};
                if (!other_saving && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
                    const auto synced = std::chrono::steady_clock::now() + c.sync_time;
                    if (c.other_saves_at == Moment::sync)
                        other_saves();
                    std::this_thread::sleep_until(synced);
                }
                return ::fsync(fd);
            };
            file_testing::on_put_in_place = [&](const std::string& new_file) {
                if (entries_named(table_in(score_file()), "OTHER") > entries_named(table_in(dir() / new_file), "OTHER"))
                    gone_over = true;
                if (!other_saving && c.other_saves_at == Moment::put_in_place)
                    other_saves();
            };
            if (c.swap_refused)
                file_testing::swap_names = refuse_swap;
            save_highscores(slow.g);
            const bool first_landed = slow.g.highscores.unsaved_entries.empty();
            if (!first_landed)
                save_highscores(slow.g);
            file_testing::sync = nullptr;
            file_testing::on_put_in_place = nullptr;
            file_testing::swap_names = nullptr;
            if (!other_saved || !other.g.highscores.unsaved_entries.empty())
                return 1;
            if (first_landed != c.first_save_lands)
                return 2;
            if (!slow.g.highscores.unsaved_entries.empty())
                return 3;
            return gone_over ? 4 : 0;
        });
        EXPECT_EQ(child, 0) << c.what
                            << ": 1 when the other copy's save failed, 2 when the slow copy's first save did not"
                               " end as it should, 3 when its next one failed, 4 when a table was about to go over"
                               " one that held an entry it lacked";
        EXPECT_EQ(top_names(score_file(), 3), "SLOW|OTHER|OLD") << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;
    }
}

// A copy puts its table in place and gets back not the file it read but another copy's, put at
// the name just before: it gives the name back. A third copy that opened the table in that
// moment waits until the name is given back, rather than building on a table about to leave
// the name and putting its own where it would then be lost.
TEST_F(ScoreFileOnDisk, ACopyWaitsOutATableAboutToGiveTheNameBack)
{
    write_file(score_file(), table_file("OLD"));
    const std::string folder = dir().string() + "/";
    const int child = test::run_in_child([&] {
        HangGuard guard(20);
        int to_first[2], to_third[2];
        if (::pipe(to_first) != 0 || ::pipe(to_third) != 0)
            return 9;
        const pid_t third_copy = test::start_child([&] {
            HangGuard third_guard(20);
            test::GameRig copy;
            const HighScoreTable& t = start_with_entry(copy, folder, "THIRD", 4000);
            if (!hear(to_third[0]))
                return 2;
            file_testing::on_name_held = [&, told = false](const std::string& name) mutable {
                if (name == "score.dat" && !std::exchange(told, true))
                    tell(to_first[1]);
            };
            save_highscores(copy.g);
            tell(to_first[1]);
            return t.unsaved_entries.empty() ? 0 : 1;
        });
        test::GameRig first, second;
        HighScoreTable& first_table = start_with_entry(first, folder, "FIRST", 5000);
        const HighScoreTable& second_table = start_with_entry(second, folder, "SECOND", 4500);
        bool second_started = false, second_saved = false, third_let_go = false;
        file_testing::on_put_in_place = [&](const std::string&) {
            if (!std::exchange(second_started, true)) {
                save_highscores(second.g);
                second_saved = true;
            }
        };
        file_testing::swap_names = [&](int at, const std::string& a, const std::string& b) {
            const int swapped = ::renameat2(at, a.c_str(), at, b.c_str(), RENAME_EXCHANGE);
            // The first copy's table is at the name, about to give it back: the third copy opens
            // it, and has half a second to save on top of it.
            if (second_saved && !std::exchange(third_let_go, true)) {
                tell(to_third[1]);
                if (hear(to_first[0])) {
                    pollfd saved{to_first[0], POLLIN, 0};
                    ::poll(&saved, 1, 500);
                }
            }
            return swapped;
        };
        save_highscores(first.g);
        file_testing::on_put_in_place = nullptr;
        file_testing::swap_names = nullptr;
        const int third = test::wait_child(third_copy);
        if (!first_table.unsaved_entries.empty())
            save_highscores(first.g);
        if (!third_let_go || !second_table.unsaved_entries.empty() || third != 0)
            return 1;
        return first_table.unsaved_entries.empty() ? 0 : 2;
    });
    EXPECT_EQ(child, 0) << "1 when the moment was not met or the second or third copy's save failed, 2 when the"
                           " first copy's next save did";
    EXPECT_EQ(top_names(score_file(), 4), "FIRST|SECOND|THIRD|OLD");
    EXPECT_TRUE(leftovers().empty());
}

// A copy rewriting the table where it stands, a long one and a short one by turns, while
// another copy keeps starting: every read sees one whole table, never a mix or a cut.
TEST_F(ScoreFileOnDisk, ReadsDuringRewritesInPlaceSeeWholeTables)
{
    const Bytes tables[] = {table_file(std::string(20000, 'A')), table_file("S"), table_file(std::string(20000, 'B'))};
    install_table_everyone_writes(tables[1]);
    const std::string folder = dir().string() + "/";
    const pid_t writer = test::start_child([&] {
        test::GameRig copy;
        copy.backend.set_program_dir(folder);
        int saved = 0;
        for (int k = 0; k < 120; ++k)
            saved += copy.rt.write_program_file("score.dat", tables[k % 3]) ? 1 : 0;
        return saved > 0 ? 0 : 1;
    }, test::ChildRights::unprivileged);
    int torn = 0;
    const pid_t reader = test::start_child([&] {
        test::GameRig copy;
        copy.backend.set_program_dir(folder);
        for (int k = 0; k < 600; ++k) {
            const auto bytes = copy.rt.read_program_file("score.dat");
            if (!bytes || std::find(std::begin(tables), std::end(tables), *bytes) == std::end(tables))
                ++torn;
        }
        return std::min(torn, 100);
    });
    const int writer_result = test::wait_child(writer);
    if (writer_result == test::child_could_not_drop_rights)
        GTEST_SKIP() << "running as root, and root cannot become an ordinary user here";
    EXPECT_EQ(writer_result, 0) << "1: no save landed";
    EXPECT_EQ(test::wait_child(reader), 0) << "reads of a torn table (100: a hundred or more)";
}

// The disk reports a failed sync (a power cut on the way): the save did not land, and its
// entries wait for the next save. Where its table reached the name all the same, the next save
// finds them there, even after another copy saved on top of them, and does not add them again;
// where it never did, nothing found in the file is taken for them. Equal entries (the same name
// and score, as two players who leave the name empty and end level make them) are each an
// entry of their own, and a power cut may take a table that reached the name back again. In a
// folder the player may not list, the whole file system is synced in place of the folder.
TEST_F(ScoreFileOnDisk, ASaveWhoseSyncFailedKeepsItsEntryForTheNextSaveOnce)
{
    enum class Table { none, in_an_open_folder, in_place };
    // What happens in turn: this copy's games and saves, another copy's, and the disk's.
    struct Step {
        enum Kind {
            mine,                 // this copy's game adds the entry
            save,                 // this copy saves, and the save lands
            save_failing_file,    // the sync of the new table (or of the table rewritten in place) fails
            save_failing_folder,  // the sync that makes the new name last fails, after the rename
            save_on_a_full_disk,  // the room for a table rewritten in place cannot be had
            other_copy,           // another copy starts, adds the entry and saves
            power_cut,            // the file is back as it stood before the last failed save
        } kind;
        const char* name = "";
        int score = 0;
    };
    struct Case {
        const char* what;
        Table table;  // the old table and where it lies; in place: the folder may not be written
        std::vector<Step> steps;
        const char* top;  // the names of the table's first entries afterwards
        fs::perms folder_mode = fs::perms::owner_all;
    };
    const fs::perms sticky_and_unlistable =
        (fs::perms::all & ~(fs::perms::group_read | fs::perms::others_read)) | fs::perms::sticky_bit;
    using S = Step;
    const Step one{S::mine, "ONE", 5000}, two{S::mine, "TWO", 4000}, x{S::mine, "X", 5000}, y{S::mine, "Y", 4500};
    const Step other_x{S::other_copy, "X", 5000}, other_y{S::other_copy, "Y", 4500};
    const Step save{S::save}, fail_file{S::save_failing_file}, fail_folder{S::save_failing_folder};
    const Step full_disk{S::save_on_a_full_disk}, longer_name{S::mine, "LONGER", 5000};  // than "OLD"
    const Step power_cut{S::power_cut};
    const Case cases[] = {
        {"file_sync_before_the_rename", Table::none, {one, fail_file, two, save}, "ONE|TWO|BUILTIN|BUILTIN"},
        {"folder_sync_after_the_first_table", Table::none, {one, fail_folder, two, save}, "ONE|TWO|BUILTIN|BUILTIN"},
        {"folder_sync_after_replacing_the_table", Table::in_an_open_folder, {one, fail_folder, two, save},
         "ONE|TWO|OLD|OLD"},
        {"file_sync_after_writing_in_place", Table::in_place, {one, fail_file, two, save}, "ONE|TWO|OLD|OLD"},
        {"folder_sync_then_another_copy_saves", Table::in_an_open_folder,
         {one, fail_folder, {S::other_copy, "XO", 4500}, two, save}, "ONE|XO|TWO|OLD"},
        {"file_system_sync_in_a_folder_the_player_may_not_list", Table::none, {one, fail_folder, two, save},
         "ONE|TWO|BUILTIN|BUILTIN", sticky_and_unlistable},
        {"file_sync_then_another_copy_saves_an_equal_entry", Table::in_an_open_folder,
         {x, fail_file, other_x, save}, "X|X|OLD"},
        {"two_failed_saves_and_a_power_cut_takes_the_second_back", Table::in_an_open_folder,
         {x, fail_folder, x, fail_folder, power_cut, save}, "X|X|OLD"},
        {"an_equal_entry_of_another_copy_before_a_failure_a_power_cut_takes_back", Table::in_an_open_folder,
         {other_x, x, fail_folder, power_cut, save}, "X|X|OLD"},
        {"an_equal_entry_of_another_copy_after_a_failure", Table::in_an_open_folder,
         {x, fail_folder, other_y, y, save}, "X|Y|Y|OLD"},
        {"a_failure_after_the_rename_then_one_before_it", Table::in_an_open_folder,
         {x, fail_folder, y, fail_file, other_y, save}, "X|Y|Y|OLD"},
        {"the_same_entry_again_after_a_landed_save", Table::in_an_open_folder,
         {x, fail_folder, save, {S::other_copy, "W", 4500}, x, save}, "X|X|W|OLD"},
        {"a_full_disk_before_writing_in_place_then_another_copy_saves_an_equal_entry", Table::in_place,
         {longer_name, full_disk, {S::other_copy, "LONGER", 5000}, save}, "LONGER|LONGER|OLD"},
    };
    for (const Case& c : cases) {
        fs::remove(score_file());
        if (c.table == Table::in_an_open_folder)
            write_file(score_file(), table_file("OLD"));
        if (c.table == Table::in_place)
            install_table_everyone_writes(table_file("OLD"));
        else
            fs::permissions(dir(), c.folder_mode);
        const std::string folder = dir().string() + "/";
        const int child = test::run_in_child([&] {
            test::GameRig copy;
            copy.backend.set_program_dir(folder);
            HighScoreTable& t = copy.g.highscores;
            create_highscore_arrays(t);
            load_highscores(copy.g);
            Bytes before_failure;
            for (const Step& step : c.steps) {
                switch (step.kind) {
                case S::mine:
                    add_highscore_entry(t, step.name, step.score);
                    break;
                case S::save:
                    save_highscores(copy.g);
                    if (!t.unsaved_entries.empty())
                        return 2;
                    break;
                case S::save_on_a_full_disk: {
                    // A size limit at the table's present size fails the reservation of a longer
                    // one as a full disk does, and it can be lifted again.
                    rlimit limit{};
                    ::getrlimit(RLIMIT_FSIZE, &limit);
                    const rlimit full{file_bytes(score_file()).size(), limit.rlim_max};
                    ::setrlimit(RLIMIT_FSIZE, &full);
                    save_highscores(copy.g);
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                    if (t.unsaved_entries.empty())
                        return 1;
                    break;
                }
                case S::save_failing_file:
                case S::save_failing_folder: {
                    const bool fail_folder = step.kind == S::save_failing_folder;
                    before_failure = file_bytes(score_file());
                    file_testing::sync = [&](int fd) {
                        struct stat info {};
                        ::fstat(fd, &info);
                        if (S_ISDIR(info.st_mode) == fail_folder) {
                            errno = EIO;
                            return -1;
                        }
                        return ::fsync(fd);
                    };
                    file_testing::sync_file_system = [&](int fd) {
                        if (fail_folder) {
                            errno = EIO;
                            return -1;
                        }
                        return ::syncfs(fd);
                    };
                    save_highscores(copy.g);
                    file_testing::sync = nullptr;
                    file_testing::sync_file_system = nullptr;
                    if (t.unsaved_entries.empty())
                        return 1;
                    break;
                }
                case S::other_copy: {
                    test::GameRig other;
                    other.backend.set_program_dir(folder);
                    create_highscore_arrays(other.g.highscores);
                    load_highscores(other.g);
                    add_highscore_entry(other.g.highscores, step.name, step.score);
                    save_highscores(other.g);
                    if (!other.g.highscores.unsaved_entries.empty())
                        return 3;
                    break;
                }
                case S::power_cut:
                    write_file(score_file(), before_failure);
                    break;
                }
            }
            return 0;
        }, c.table == Table::in_place || c.folder_mode != fs::perms::owner_all ? test::ChildRights::unprivileged
                                                                                : test::ChildRights::same);
        if (child == test::child_could_not_drop_rights)
            GTEST_SKIP() << "running as root, and root cannot become an ordinary user here";
        EXPECT_EQ(child, 0) << c.what
                            << ": 1 when a failed save counted as landed, 2 when a later save failed, 3 when"
                               " the other copy's did";
        const int shown = static_cast<int>(std::count(c.top, c.top + std::strlen(c.top), '|')) + 1;
        EXPECT_EQ(top_names(score_file(), shown), c.top) << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;
        fs::permissions(dir(), fs::perms::owner_all);
    }
}

// Copies that crashed or lost power between writing their temporary file and renaming it left
// those files behind; the next save removes the player's own that are old enough, and nothing
// else that stands beside the table: not even the player's own files of a like name. Anyone
// who may write the folder can plant such names by the hundred thousand, so the clean-up comes
// after the table is saved and ends with the save's time: a save that used up its time removes
// nothing and still lands.
TEST_F(ScoreFileOnDisk, TemporariesLeftByCrashesAreRemovedByTheNextSaveInItsTime)
{
    enum class Kind { file, link };
    struct Case {
        const char* name;
        uid_t owner;  // 0: the player (the tests run as root)
        Kind kind;
        int minutes_old;
        bool removed;
    };
    const Case cases[] = {
        {"score.dat.a1b2c3d4.new", 0, Kind::file, 10, true},
        {"score.dat.e5f6g7h8.new", 0, Kind::file, 1, false},      // a copy may still be writing it
        {"score.dat.i9j0k1l2.new", 4370, Kind::file, 10, false},  // someone else's
        {"score.dat.m3n4o5p6.new", 0, Kind::link, 10, false},
        {"score.dat.new", 0, Kind::file, 10, false},              // not a name a save makes
        {"score.dat.20240101.bak", 0, Kind::file, 10, false},
        {"score.dat.A1B2C3D4.new", 0, Kind::file, 10, false},
        {"other.dat.q7r8s9t0.new", 0, Kind::file, 10, false},
        {"score.dat.u1v2w3x4.new.keep", 0, Kind::file, 10, false},
    };
    constexpr int crashes = 40;
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user's here";
    write_file(score_file(), table_file("OLD"));
    const std::string folder = dir().string() + "/";
    for (int k = 0; k < crashes; ++k) {
        const int child = test::run_in_child([&] {
            file_testing::sync = [](int) -> int { ::_exit(0); };
            start_and_save(folder, "CRASH");
            return 1;
        });
        ASSERT_EQ(child, 0) << "1: the save did not sync its new file";
    }
    std::vector<std::string> left_by_crashes;
    for (const auto& entry : fs::directory_iterator(dir()))
        if (entry.path() != score_file())
            left_by_crashes.push_back(entry.path().filename().string());
    EXPECT_EQ(left_by_crashes.size(), std::size_t{crashes});
    auto age = [&](const std::string& name, int minutes_old) {
        const std::time_t then = std::time(nullptr) - minutes_old * 60;
        const struct timespec times[2] = {{then, 0}, {then, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, (dir() / name).c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    for (const std::string& name : left_by_crashes)
        age(name, 10);
    for (const Case& c : cases) {
        const fs::path path = dir() / c.name;
        if (c.kind == Kind::file)
            write_file(path, {'x'});
        else
            fs::create_symlink("score.dat", path);
        ASSERT_EQ(::lchown(path.c_str(), c.owner, c.owner), 0);
        age(c.name, c.minutes_old);
    }

    for (const bool out_of_time : {true, false}) {
        load_highscores(g());
        fill(g().highscores, out_of_time ? "LATE" : "NEW");
        bool stalled = false;
        file_testing::on_name_held = [&](const std::string& name) {
            if (out_of_time && name == "score.dat" && !stalled) {
                ::usleep(2100 * 1000);  // past the save's 2 s
                stalled = true;
            }
        };
        save_highscores(g());
        file_testing::on_name_held = nullptr;
        EXPECT_EQ(file_bytes(score_file()), encode_score_file(g().highscores)) << out_of_time;
        for (const Case& c : cases)
            EXPECT_EQ(fs::is_symlink(dir() / c.name) || fs::exists(dir() / c.name), out_of_time || !c.removed)
                << c.name << " " << out_of_time;
        std::size_t crash_temps_left = 0;
        for (const std::string& name : left_by_crashes)
            crash_temps_left += fs::exists(dir() / name) ? 1 : 0;
        EXPECT_EQ(crash_temps_left, out_of_time ? left_by_crashes.size() : 0) << out_of_time;
    }
}

// A file the player may write but not replace: in an install folder the players may not write,
// with "score.dat" made writable for all of them, or in a sticky folder where the file is
// someone else's. The table is rewritten where it stands, shorter or longer, and only under
// the lock, so that no reader sees it half-done. A full disk (here a size limit) fails before
// a byte of the old table changes.
TEST_F(ScoreFileOnDisk, AFileThePlayerMayWriteButNotReplaceIsRewrittenInPlace)
{
    struct Case {
        const char* what;
        fs::perms folder_mode;
        fs::perms file_mode;
        std::size_t name_length;  // of the new table's names; the old table's are 10 long
        std::uint64_t size_limit;  // 0: none
        bool locked_by_another_copy;
        bool saved;
    };
    const fs::perms sticky_open_folder = fs::perms::all | fs::perms::sticky_bit;
    const fs::perms others_only_write = fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_write;
    const fs::perms others_only_enter = fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec;
    const Case cases[] = {
        {"longer_table", only_the_owner_writes, everyone_reads_and_writes, 30, 0, false, true},
        {"shorter_table", only_the_owner_writes, everyone_reads_and_writes, 1, 0, false, true},
        {"a_file_the_player_may_not_read", only_the_owner_writes, others_only_write, 30, 0, false, true},
        {"a_folder_the_player_may_not_list", others_only_enter, everyone_reads_and_writes, 30, 0, false, true},
        {"anothers_file_in_a_sticky_folder", sticky_open_folder, everyone_reads_and_writes, 30, 0, false, true},
        {"full_disk", only_the_owner_writes, everyone_reads_and_writes, 30, 200, false, false},
        {"locked_by_another_copy", only_the_owner_writes, everyone_reads_and_writes, 30, 0, true, false},
        {"locked_in_a_sticky_folder", sticky_open_folder, everyone_reads_and_writes, 1, 0, true, false},
    };
    for (const Case& c : cases) {
        const Bytes old = table_file(std::string(10, 'O'));
        write_file(score_file(), old);
        fs::permissions(score_file(), c.file_mode);
        fs::permissions(dir(), c.folder_mode);
        struct stat before {};
        ::stat(score_file().c_str(), &before);
        const int holder = ::open(score_file().c_str(), O_RDONLY | O_CLOEXEC);
        if (c.locked_by_another_copy) {
            ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        }
        const std::string name(c.name_length, 'N');
        const int child = test::run_in_child([&] {
            HangGuard guard(20);
            if (c.size_limit && !test::start_with_file_size_limit(c.size_limit))
                return 2;
            const bool readable = c.file_mode != others_only_write;
            const std::string first_read = start_and_save(dir().string() + "/", name);
            return first_read == (readable ? std::string(10, 'O') : builtin_highscore_name()) ? 0 : 3;
        }, test::ChildRights::unprivileged);
        ::close(holder);
        if (child == test::child_could_not_drop_rights)
            GTEST_SKIP() << "running as root, and root cannot become an ordinary user here";
        ASSERT_EQ(child, 0) << c.what << ": 3 when the old table was not read, " << 128 + SIGALRM
                            << " when the save waited for good";
        EXPECT_EQ(file_bytes(score_file()), c.saved ? table_file(name) : old) << c.what;
        struct stat after {};
        ::stat(score_file().c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;
        fs::permissions(dir(), fs::perms::owner_all);
    }
}

// A sticky shared folder, the table one player's and the others free to write it but not to
// replace it: their copies rewrite it where it stands, under the lock. The owner's copy, on a
// slow disk, waits out its lock wait while another player's copy holds the lock, and goes on
// without it. The two meet at the worst moments: the rewrite lands while the owner's table
// syncs, or between the owner's last look and its putting the table in place; the owner's
// table goes in place just before the rewrite, or while it syncs. No entry that a save
// reported saved is ever lost, and after one more save of each copy each entry is in the
// table once, the table still the owner's. The owner's copy also meets the rewrite where names
// cannot be swapped.
TEST_F(ScoreFileOnDisk, AnOwnersCopyWithoutTheLockKeepsTheEntryOfACopyRewritingInPlace)
{
    enum class Moment { none, new_table_sync, put_in_place, rewrite_sync };
    struct Case {
        const char* what;
        Moment rewriter_waits_at;  // holding the lock, until the owner's copy lets it go on
        Moment owner_lets_it_go_at;  // and waits until its save ended; none: after the owner's save
        bool owners_swap_refused;
        bool rewrite_lands;  // the rewriter's first save; else its entries wait for its next
    };
    const Case cases[] = {
        {"rewrite_while_the_owners_table_syncs", Moment::new_table_sync, Moment::new_table_sync, false, true},
        {"rewrite_while_the_owners_table_syncs_where_names_cannot_be_swapped", Moment::new_table_sync,
         Moment::new_table_sync, true, true},
        {"rewrite_just_before_the_owners_table_goes_in_place", Moment::new_table_sync, Moment::put_in_place, false,
         true},
        {"owners_table_in_place_just_before_the_rewrite", Moment::put_in_place, Moment::none, false, false},
        {"owners_table_in_place_while_the_rewrite_syncs", Moment::rewrite_sync, Moment::none, false, false},
        {"owners_table_in_place_while_the_rewrite_syncs_where_names_cannot_be_swapped", Moment::rewrite_sync,
         Moment::none, true, false},
    };
    const test::Player owner{4391, 4391, {}, 0, 022};
    const test::Player rewriter{4392, 4392, {}, 0, 022};
    const fs::perms sticky_folders[] = {
        fs::perms::all | fs::perms::sticky_bit,
        (fs::perms::all & ~(fs::perms::group_read | fs::perms::others_read)) | fs::perms::sticky_bit,
    };
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can play two players here";
    // The n-th sync of a regular file, counted from 1: a save syncs its new table first, and a
    // rewrite in place then syncs the table it rewrote.
    auto at_file_sync = [](int wanted, const std::function<void()>& then) {
        return [wanted, then, count = 0](int fd) mutable {
            struct stat info {};
            if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ++count == wanted)
                then();
            return ::fsync(fd);
        };
    };
    for (const fs::perms folder_mode : sticky_folders) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (folder_mode == sticky_folders[0] ? " 1777" : " 1733");
            fs::remove(score_file());
            write_file(score_file(), table_file("OLD"));
            fs::permissions(score_file(), everyone_reads_and_writes);
            ASSERT_EQ(::chown(score_file().c_str(), owner.uid, owner.group), 0);
            fs::permissions(dir(), folder_mode);
            const std::string folder = dir().string() + "/";
            int to_owner[2], to_rewriter[2];
            ASSERT_EQ(::pipe(to_owner), 0);
            ASSERT_EQ(::pipe(to_rewriter), 0);

            const pid_t rewriting = test::start_as_player(rewriter, [&] {
                HangGuard guard(20);
                test::GameRig copy;
                HighScoreTable& t = start_with_entry(copy, folder, "OTHER", 4500);
                auto wait_for_the_owner = [&] {
                    tell(to_owner[1]);
                    hear(to_rewriter[0]);
                };
                if (c.rewriter_waits_at == Moment::put_in_place)
                    file_testing::on_put_in_place = [&, waited = false](const std::string&) mutable {
                        if (!std::exchange(waited, true))
                            wait_for_the_owner();
                    };
                else
                    file_testing::sync = at_file_sync(c.rewriter_waits_at == Moment::rewrite_sync ? 2 : 1,
                                                      wait_for_the_owner);
                save_highscores(copy.g);
                file_testing::sync = nullptr;
                file_testing::on_put_in_place = nullptr;
                const bool landed = t.unsaved_entries.empty();
                tell(to_owner[1]);
                hear(to_rewriter[0]);  // the owner's next save ended
                save_highscores(copy.g);
                return landed != c.rewrite_lands ? 1 : !t.unsaved_entries.empty() ? 2 : 0;
            });
            const int owners = test::run_as_player(owner, [&] {
                HangGuard guard(20);
                test::GameRig copy;
                HighScoreTable& t = start_with_entry(copy, folder, "OWNER", 5000);
                if (!hear(to_owner[0]))
                    return 3;
                bool let_go = false;
                auto let_the_rewrite_end = [&] {
                    if (!std::exchange(let_go, true)) {
                        tell(to_rewriter[1]);
                        hear(to_owner[0]);
                    }
                };
                if (c.owner_lets_it_go_at == Moment::put_in_place)
                    file_testing::on_put_in_place = [&](const std::string&) { let_the_rewrite_end(); };
                if (c.owner_lets_it_go_at == Moment::new_table_sync)
                    file_testing::sync = at_file_sync(1, let_the_rewrite_end);
                if (c.owners_swap_refused)
                    file_testing::swap_names = refuse_swap;
                save_highscores(copy.g);
                file_testing::sync = nullptr;
                file_testing::on_put_in_place = nullptr;
                let_the_rewrite_end();
                const bool landed = t.unsaved_entries.empty();
                save_highscores(copy.g);
                file_testing::swap_names = nullptr;
                tell(to_rewriter[1]);
                return !landed ? 1 : !t.unsaved_entries.empty() ? 2 : 0;
            });
            const int rewriters = test::wait_child(rewriting);
            for (const int fd : {to_owner[0], to_owner[1], to_rewriter[0], to_rewriter[1]})
                ::close(fd);
            EXPECT_EQ(owners, 0) << what << ": 1 when the owner's first save failed, 2 when its next did";
            EXPECT_EQ(rewriters, 0) << what
                                    << ": 1 when the rewriter's first save did not end as it should, 2 when its"
                                       " next one failed";
            const HighScoreTable on_disk = table_in(score_file());
            EXPECT_EQ(entries_named(on_disk, "OWNER"), 1) << what;
            EXPECT_EQ(entries_named(on_disk, "OTHER"), 1) << what;
            EXPECT_EQ(on_disk.hs_names[2], "OLD") << what;
            struct stat info {};
            ASSERT_EQ(::stat(score_file().c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, owner.uid) << what;
            EXPECT_EQ(fs::status(score_file()).permissions(), everyone_reads_and_writes) << what;
            EXPECT_TRUE(leftovers().empty()) << what;
        }
    }
}

// A real full disk, on a small file system of its own, mounted in a mount namespace of the
// child's alone so that it goes when the child does. The reservation of the new table's size
// fails part of the way, after it made the file longer: the old table keeps its length too.
TEST_F(ScoreFileOnDisk, ARewriteInPlaceOnAFullDiskLeavesTheFileAsItWas)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can mount a small disk here";
    constexpr int no_small_disk = 77;
    const std::string image = (dir() / "disk.img").string();
    const fs::path disk = dir() / "disk";
    const fs::path game = disk / "game";
    fs::create_directory(disk);
    fs::permissions(dir(), only_the_owner_writes);
    const Bytes old = table_file("OLD");
    const int child = test::run_in_child([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return no_small_disk;
        const std::string make = "truncate -s 4M '" + image + "' && mkfs.ext4 -q -F -b 1024 '" + image
                               + "' && mount -o loop '" + image + "' '" + disk.string() + "'";
        if (std::system((make + " >/dev/null 2>&1").c_str()) != 0)
            return no_small_disk;
        fs::create_directory(game);
        fs::permissions(game, only_the_owner_writes);
        write_file(game / "score.dat", old);
        fs::permissions(game / "score.dat", everyone_reads_and_writes);
        // An old table has its block on the disk, not just one promised for later.
        const int table = ::open((game / "score.dat").c_str(), O_RDONLY | O_CLOEXEC);
        if (table < 0 || ::fsync(table) != 0)
            return 2;
        ::close(table);
        {
            std::ofstream filler(disk / "filler", std::ios::binary);
            const std::vector<char> block(1024);
            while (filler.write(block.data(), static_cast<std::streamsize>(block.size())))
                ;
        }
        const int player = test::run_in_child([&] {
            start_and_save(game.string() + "/", std::string(2000, 'N'));
            return 0;
        }, test::ChildRights::unprivileged);
        if (player != 0)
            return player;
        return file_bytes(game / "score.dat") == old ? 0 : 1;
    });
    if (child == no_small_disk)
        GTEST_SKIP() << "no loop device, mkfs.ext4 or mount namespace here";
    EXPECT_EQ(child, 0) << "1: the old table changed";
}

// A game folder shared by a group (set-group-ID folder, or a plain one whose table already
// belongs to the group), players in that group with umask 002: each player's save keeps the
// table writable for the next.
TEST_F(ScoreFileOnDisk, PlayersOfASharedGroupCanEachSave)
{
    constexpr gid_t games = 4360;
    const test::Player first{4361, 4361, {games}, 1, 002};
    const test::Player second{4362, 4362, {games}, 1, 002};
    struct Case {
        const char* what;
        fs::perms folder_mode;
        bool table_exists;  // then owned by a third player of the group, mode 0664
    };
    const fs::perms group_folder = fs::perms::owner_all | fs::perms::group_all | fs::perms::others_read
                                 | fs::perms::others_exec;
    const Case cases[] = {
        {"set_group_folder_without_a_table", group_folder | fs::perms::set_gid, false},
        {"plain_folder_with_the_groups_table", group_folder, true},
    };
    const auto shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                      | fs::perms::group_write | fs::perms::others_read;
    for (const Case& c : cases) {
        fs::remove(score_file());
        if (::chown(dir().c_str(), 0, games) != 0)
            GTEST_SKIP() << "only root can give the folder to a group here";
        fs::permissions(dir(), c.folder_mode);
        if (c.table_exists) {
            write_file(score_file(), table_file("OLD"));
            ASSERT_EQ(::chown(score_file().c_str(), 4363, games), 0);
            fs::permissions(score_file(), shared);
        }
        for (const test::Player* player : {&first, &second}) {
            const std::string name = "U" + std::to_string(player->uid);
            const int child = test::run_as_player(*player, [&] {
                start_and_save(dir().string() + "/", name);
                return 0;
            });
            ASSERT_EQ(child, 0) << c.what;
            EXPECT_EQ(file_bytes(score_file()), table_file(name)) << c.what << " " << name;
            struct stat info {};
            ASSERT_EQ(::stat(score_file().c_str(), &info), 0);
            EXPECT_EQ(info.st_gid, games) << c.what << " " << name;
            EXPECT_EQ(fs::status(score_file()).permissions(), shared) << c.what << " " << name;
        }
        EXPECT_TRUE(leftovers().empty()) << c.what;
    }
}

// "score.dat" may be a link to the player's own table kept elsewhere; in a folder others may
// write, a link that neither the player nor root owns may be someone else's plant and is not
// followed, wherever it stands on the way: at the name itself, in the middle of the player's
// own chain (put in place of a folder the link names), or in a public folder the chain passes
// through. Nothing is read or written through it. Played by an ordinary player, so that root's
// link is not also the player's.
TEST_F(ScoreFileOnDisk, InAFolderOthersMayWriteOnlyThePlayersOwnLinkIsFollowed)
{
    constexpr gid_t games = 4375;
    constexpr uid_t another = 4370, third = 4372;
    const test::Player player{4371, 4371, {games}, 1, 022};
    enum class Where {
        at_the_name,        // "score.dat" -> elsewhere/keep.dat
        in_the_middle,      // the player's "score.dat" -> sub/keep.dat, "sub" -> elsewhere
        in_a_public_folder  // the player's "score.dat" -> pub/x/keep.dat, "x" -> elsewhere, "pub" 1777
    };
    struct Case {
        const char* what;
        Where where;
        uid_t link_owner;
        uid_t folder_owner;
        fs::perms folder_mode;
        bool followed;
    };
    const fs::perms group_folder = only_the_owner_writes | fs::perms::group_write;
    const Case cases[] = {
        {"anothers_link_in_an_open_folder", Where::at_the_name, another, 0, fs::perms::all, false},
        {"anothers_link_in_a_group_folder", Where::at_the_name, another, 0, group_folder, false},
        {"anothers_link_in_a_set_group_folder", Where::at_the_name, another, 0, group_folder | fs::perms::set_gid,
         false},
        {"anothers_link_in_a_third_users_folder", Where::at_the_name, another, third, only_the_owner_writes, false},
        {"anothers_link_in_roots_folder", Where::at_the_name, another, 0, only_the_owner_writes, true},
        {"anothers_link_in_the_players_folder", Where::at_the_name, another, player.uid, only_the_owner_writes, true},
        {"the_players_link_in_an_open_folder", Where::at_the_name, player.uid, 0, fs::perms::all, true},
        {"roots_link_in_an_open_folder", Where::at_the_name, 0, 0, fs::perms::all, true},
        {"anothers_link_in_the_middle_in_an_open_folder", Where::in_the_middle, another, 0, fs::perms::all, false},
        {"anothers_link_in_the_middle_in_a_set_group_folder", Where::in_the_middle, another, 0,
         group_folder | fs::perms::set_gid, false},
        {"anothers_link_in_the_middle_in_roots_folder", Where::in_the_middle, another, 0, only_the_owner_writes, true},
        {"roots_link_in_the_middle_in_an_open_folder", Where::in_the_middle, 0, 0, fs::perms::all, true},
        {"anothers_link_in_a_public_folder_on_the_way", Where::in_a_public_folder, another, 0, only_the_owner_writes,
         false},
        {"the_players_link_in_a_public_folder_on_the_way", Where::in_a_public_folder, player.uid, 0,
         only_the_owner_writes, true},
    };
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make links and folders of other users here";
    const fs::path elsewhere = dir() / "elsewhere";
    const fs::path target = elsewhere / "keep.dat";
    for (const Case& c : cases) {
        fs::create_directory(elsewhere);
        fs::permissions(elsewhere, fs::perms::all);
        write_file(target, table_file("OLD"));
        fs::permissions(target, everyone_reads_and_writes);
        fs::path planted = score_file();
        if (c.where == Where::at_the_name) {
            fs::create_symlink(target, score_file());
        } else if (c.where == Where::in_the_middle) {
            fs::create_symlink("sub/keep.dat", score_file());
            planted = dir() / "sub";
            fs::create_symlink("elsewhere", planted);
        } else {
            fs::create_directory(dir() / "pub");
            fs::permissions(dir() / "pub", fs::perms::all | fs::perms::sticky_bit);
            fs::create_symlink(dir() / "pub" / "x" / "keep.dat", score_file());
            planted = dir() / "pub" / "x";
            fs::create_symlink(elsewhere, planted);
        }
        ASSERT_EQ(::lchown(score_file().c_str(), player.uid, player.uid), 0);
        ASSERT_EQ(::lchown(planted.c_str(), c.link_owner, c.link_owner), 0);
        ASSERT_EQ(::chown(dir().c_str(), c.folder_owner, games), 0);
        fs::permissions(dir(), c.folder_mode);

        const int child = test::run_as_player(
            player, [&] { return start_and_save(dir().string() + "/", "NEW") == "OLD" ? 1 : 0; });
        EXPECT_EQ(child, c.followed ? 1 : 0) << c.what << ": 1 when the table was read through the link";
        EXPECT_EQ(file_bytes(target), table_file(c.followed ? "NEW" : "OLD")) << c.what;
        EXPECT_TRUE(fs::is_symlink(score_file())) << c.what;
        EXPECT_TRUE(leftovers().empty()) << c.what;
        for (const char* name : {"score.dat", "sub", "pub", "elsewhere"})
            fs::remove_all(dir() / name);
    }
}

// Another user of an open folder swaps what the service is about to use, at the very moment
// it has taken hold of the name: the player's own link for a link of theirs to a private file
// of the player's, or the whole folder for one that only the player may write. What the
// service checked is what it uses, so the swap gains nothing.
TEST_F(ScoreFileOnDisk, WhatIsSwappedAfterTheServiceTookHoldOfItIsNotUsed)
{
    const fs::path victim = dir() / "home" / ".bashrc";
    const fs::path folder = dir().parent_path();
    const fs::path swapped_folder = folder.string() + ".held";
    struct Case {
        const char* what;
        uid_t link_owner;  // of the link at "score.dat" when the service takes hold of it
        fs::path link_to;
        std::function<void()> swap;
        std::function<void()> swap_back;
        const char* first_name_read;
    };
    const Case cases[] = {
        {"the_players_link_for_anothers", 0, dir() / "elsewhere" / "keep.dat",
         [&] { ASSERT_EQ(::renameat2(AT_FDCWD, (dir() / "plant").c_str(), AT_FDCWD, score_file().c_str(),
                                     RENAME_EXCHANGE), 0); },
         [&] { ASSERT_EQ(::renameat2(AT_FDCWD, (dir() / "plant").c_str(), AT_FDCWD, score_file().c_str(),
                                     RENAME_EXCHANGE), 0); },
         "OLD"},
        {"an_open_folder_for_the_players_own", 4370, victim,
         [&] {
             fs::rename(folder, swapped_folder);
             fs::create_directory(folder);
             fs::permissions(folder, only_the_owner_writes);
         },
         [&] {
             fs::remove(folder);
             fs::rename(swapped_folder, folder);
         },
         nullptr},
    };
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can make a link of another user's here";
    const Bytes mine = {'l', 's', '\n'};
    for (const Case& c : cases) {
        fs::create_directories(dir() / "home");
        write_file(victim, mine);
        fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write);
        fs::create_directory(dir() / "elsewhere");
        write_file(dir() / "elsewhere" / "keep.dat", table_file("OLD"));
        fs::create_symlink(c.link_to, score_file());
        ASSERT_EQ(::lchown(score_file().c_str(), c.link_owner, c.link_owner), 0);
        fs::create_symlink(victim, dir() / "plant");
        ASSERT_EQ(::lchown((dir() / "plant").c_str(), 4370, 4370), 0);
        fs::permissions(dir(), fs::perms::all);

        // Once for the read at start-up, once for the save.
        for (int step = 0; step < 2; ++step) {
            bool swapped = false;
            file_testing::on_name_held = [&](const std::string& name) {
                if (name == "score.dat" && !swapped) {
                    c.swap();
                    swapped = true;
                }
            };
            if (step == 0) {
                load_highscores(g());
            } else {
                fill(g().highscores, "NEW");
                save_highscores(g());
            }
            file_testing::on_name_held = nullptr;
            ASSERT_TRUE(swapped) << c.what;
            c.swap_back();
            if (step == 0) {
                EXPECT_EQ(g().highscores.hs_names[0], c.first_name_read ? c.first_name_read : builtin_highscore_name())
                    << c.what;
            }
        }
        EXPECT_EQ(file_bytes(victim), mine) << c.what;
        EXPECT_EQ(file_bytes(dir() / "elsewhere" / "keep.dat"), table_file(c.first_name_read ? "NEW" : "OLD")) << c.what;
        fs::remove(score_file());
        fs::remove(dir() / "plant");
        fs::remove_all(dir() / "elsewhere");
        fs::remove_all(dir() / "home");
    }
}

}  // namespace
}  // namespace zv
