/*
 * Tests the high-score file format and sorting: tables are built in memory, turned into bytes with
 * encode_score_file, read back with decode_score_file, and ordered with sort_highscores. Each
 * record is a name, the bytes CR LF, then a four-byte little-endian score. The reading tests cover
 * files that are short, cut off mid-record, or use odd name terminators, and check what each of
 * the ten entries then holds. A seeded random run checks that any byte string still gives a table
 * in descending order once it is sorted.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scores/highscores.h"

namespace zv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds the bytes one record should have: the name, CR LF, then the score low byte first. A
// negative score goes in as its two's-complement bits, so -7 becomes F9 FF FF FF.
Bytes record(const std::string& name, int score)
{
    Bytes out(name.begin(), name.end());
    out.push_back(0x0D);
    out.push_back(0x0A);
    const auto bits = static_cast<std::uint32_t>(score);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
    return out;
}

// Fills only the first entries.size() slots; any later slot keeps whatever create_highscore_arrays
// put there. The arrays must be created before they are indexed.
HighScoreTable table_of(const std::vector<std::pair<std::string, int>>& entries)
{
    HighScoreTable table;
    create_highscore_arrays(table);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        table.hs_names[static_cast<int>(i)] = entries[i].first;
        table.hs_scores[static_cast<int>(i)] = entries[i].second;
    }
    return table;
}

// Reads bytes into a freshly created table, so every slot the file does not reach holds the
// created default.
HighScoreTable decoded(const Bytes& bytes)
{
    HighScoreTable table;
    create_highscore_arrays(table);
    decode_score_file(bytes, table);
    return table;
}

TEST(ScoreFile, RecordIsNameCrLfAndLittleEndianScore)
{
    // "ACE" needs 3 name bytes, 2 for CR LF and 4 for the score, so 9 bytes in all. 1234 is
    // 0x04D2, which is stored as D2 04 00 00.
    const Bytes ace = encode_score_file(table_of({{"ACE", 1234}}));
    ASSERT_GE(ace.size(), 9u);
    EXPECT_EQ(Bytes(ace.begin(), ace.begin() + 9), (Bytes{0x41, 0x43, 0x45, 0x0D, 0x0A, 0xD2, 0x04, 0x00, 0x00}));

    HighScoreTable table;
    create_highscore_arrays(table);
    for (int i = 0; i < 10; ++i) {
        table.hs_names[i] = builtin_highscore_name();
        table.hs_scores[i] = 2000 - 200 * i;
    }
    const Bytes file = encode_score_file(table);
    EXPECT_EQ(builtin_highscore_name(), "  zentrova.example  ");
    // The built-in name has 20 characters, so each record is 20 + 2 + 4 = 26 bytes, and ten
    // records make 260.
    ASSERT_EQ(file.size(), 260u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 26), record(builtin_highscore_name(), 2000));
}

TEST(ScoreFile, WrittenTableReadsBackWhole)
{
    // Covers a 21-character name, an empty name, punctuation and a negative score, so each must
    // survive encoding and decoding unchanged.
    const HighScoreTable table = table_of({{"ABCDEFGHIJKLMNOPQRSTU", 900}, {"", 800}, {"A-B/C.D", 700},
                                           {"X", 600}, {"Y", 500}, {"Z", 400}, {"1", 300}, {"2", 200},
                                           {"3", 100}, {"Again a Nobody", -7}});
    const HighScoreTable back = decoded(encode_score_file(table));
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(back.hs_names[i], table.hs_names[i]) << i;
        EXPECT_EQ(back.hs_scores[i], table.hs_scores[i]) << i;
    }
}

// A file that stops early leaves the old reader's buffer behind in every later entry.
TEST(ScoreFile, ShortFilesRepeatTheReadBuffer)
{
    // With no bytes at all, every slot reads as an empty name and a zero score.
    const HighScoreTable empty = decoded({});
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(empty.hs_names[i], "");
        EXPECT_EQ(empty.hs_scores[i], 0);
    }

    Bytes three = record("AAA", 2000);
    for (const Bytes& r : {record("BBB", 1800), record("CCC", 1600)})
        three.insert(three.end(), r.begin(), r.end());
    const HighScoreTable table = decoded(three);
    EXPECT_EQ(table.hs_names[2], "CCC");
    EXPECT_EQ(table.hs_scores[2], 1600);
    for (int i = 3; i < 10; ++i) {
        EXPECT_EQ(table.hs_names[i], "") << i;
        // 1600 is 0x640 and 1536 is 0x600: the low byte is zero, and the upper bytes are carried
        // over from CCC's score.
        EXPECT_EQ(table.hs_scores[i], 1536) << i;
    }

    // A score cut short keeps the buffer's upper bytes from the score before it.
    Bytes cut = record("AAA", 0x11223344);
    for (std::uint8_t b : {0x42, 0x0D, 0x0A, 0x55})
        cut.push_back(b);
    const HighScoreTable partial = decoded(cut);
    EXPECT_EQ(partial.hs_names[1], "B");
    // Only the byte 0x55 of the second score is present, so it fills the low byte and 0x112233
    // stays from the first score's upper bytes.
    EXPECT_EQ(partial.hs_scores[1], 0x11223355);
}

TEST(ScoreFile, NameTerminators)
{
    // A name ended by 0x0A alone or 0x00 reads correctly; one ended by 0x0D alone swallows the
    // first byte of its score, and every later field is read one byte late.
    Bytes lf = {'A', 0x0A, 10, 0, 0, 0};
    EXPECT_EQ(decoded(lf).hs_scores[0], 10);
    Bytes nul = {'A', 0x00, 10, 0, 0, 0};
    EXPECT_EQ(decoded(nul).hs_scores[0], 10);
    Bytes cr = {'A', 0x0D, 10, 20, 0, 0, 0, 'B'};
    const HighScoreTable late = decoded(cr);
    EXPECT_EQ(late.hs_names[0], "A");
    // In the CR-only case the score is taken from the bytes 20 0 0 0, so the byte 10 is lost and
    // 'B' starts the next name.
    EXPECT_EQ(late.hs_scores[0], 20);
    EXPECT_EQ(late.hs_names[1], "B");
}

TEST(ScoreFile, OverlongNameIsCutAndTheRecordStillEnds)
{
    Bytes file(70000, 'N');
    const Bytes rest = record("NEXT", 5);
    file.push_back(0x0D);
    file.push_back(0x0A);
    file.insert(file.end(), {1, 0, 0, 0});
    file.insert(file.end(), rest.begin(), rest.end());
    const HighScoreTable table = decoded(file);
    // 70000 'N' bytes come in, but only 64000 are kept. The rest are skipped up to the CR LF, so
    // the score still reads 1 and the next record still reads "NEXT".
    EXPECT_EQ(table.hs_names[0].size(), 64000u);
    EXPECT_EQ(table.hs_scores[0], 1);
    EXPECT_EQ(table.hs_names[1], "NEXT");
}

// Joins the names in slot order. With one-letter names this spells out the order the table ended
// in.
std::string order_of(const HighScoreTable& table)
{
    std::string names;
    for (int i = 0; i < 10; ++i)
        names += table.hs_names[i];
    return names;
}

TEST(SortHighscores, SelectionPassesDecideTheOrderOfTies)
{
    struct Case {
        std::vector<int> scores;
        std::string order;
    };
    // In the first case B's 1000 leads, and the tied 500s end with C ahead of A. The second case
    // mixes zeros, a negative and one positive score. The third is already in order and must stay
    // that way.
    const Case cases[] = {
        {{500, 1000, 500, 400, 300, 200, 100, 90, 80, 70}, "BCADEFGHIJ"},
        {{0, 0, -5, 3, 0, 0, 0, 0, 0, 0}, "DEFGHIJABC"},
        {{2000, 1800, 1600, 1400, 1200, 1000, 800, 600, 400, 200}, "ABCDEFGHIJ"},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, int>> entries;
        for (int i = 0; i < 10; ++i)
            entries.push_back({std::string(1, static_cast<char>('A' + i)), c.scores[static_cast<std::size_t>(i)]});
        HighScoreTable table = table_of(entries);
        sort_highscores(table);
        EXPECT_EQ(order_of(table), c.order);
        for (int i = 1; i < 10; ++i)
            EXPECT_GE(table.hs_scores[i - 1], table.hs_scores[i]);
    }
}

// Whatever bytes "score.dat" holds, the table comes out as ten entries in descending order.
TEST(ScoreFile, AnyBytesGiveASortedTable)
{
    std::mt19937 random(12345);
    for (int round = 0; round < 2000; ++round) {
        // Most inputs are under 200 bytes long, and every tenth round allows up to 5000.
        Bytes bytes(random() % (round % 10 == 0 ? 5000 : 200));
        for (auto& b : bytes) {
            const unsigned r = random() % 8;
            // Each of CR, LF and NUL turns up about one time in eight, so terminators are common
            // enough to hit the reader's odd paths.
            b = r == 0 ? 0x0D : r == 1 ? 0x0A : r == 2 ? 0x00 : static_cast<std::uint8_t>(random());
        }
        HighScoreTable table;
        create_highscore_arrays(table);
        decode_score_file(bytes, table);
        sort_highscores(table);
        for (int i = 1; i < 10; ++i)
            ASSERT_GE(table.hs_scores[i - 1], table.hs_scores[i]);
    }
}

}  // namespace
}  // namespace zv
