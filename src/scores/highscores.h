#pragma once
// The ten best scores, their file "score.dat" and the after-game steps that fill them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime.h"

namespace zv {

struct Game;

struct HighScoreTable {
    // Entries 0..9 are the table, best first; an insertion pushes the old tenth entry to 10.
    BoundedArray<std::string> hs_names;
    IntArray hs_scores;
    BoundedArray<std::string> hs_names_sorted;
    IntArray hs_scores_sorted;

    int hs_insert_pos = 0;
    int hs_shift_k = 0;
    int entry_player = 0;
    std::string entry_text;
    std::string submit_name;
    int submit_score = 0;

    // Other copies of the game may share "score.dat". What this copy last read from it or
    // wrote to it (empty when nothing could be read), and the entries its games added since
    // its last save: a save merges those into a file that changed meanwhile, so that no copy
    // writes its stale table over another's entries.
    std::optional<std::vector<std::uint8_t>> file_seen;
    std::vector<std::pair<std::string, int>> unsaved_entries;
    // A save whose table reached the name but could not be made to last (a sync after that
    // failed, or another copy put a table of its own in the file's place, made before the
    // rewrite or after it) may have put its entries in the file all the same, and other
    // copies carry on what they find there; a save that failed before that put nothing there.
    // Of the saves of the first kind since the last one that landed: what the first of them
    // read, which held none of the unsaved entries, and how many unsaved entries the last of
    // them wrote. A later save takes one of those as already in the file when the file holds
    // it more often than that first file did, so no such save ever puts an entry in twice.
    // Empty while no such save failed since the last one that landed.
    struct FailedSaves {
        std::optional<std::vector<std::uint8_t>> first_read;
        std::size_t entries = 0;
    };
    std::optional<FailedSaves> failed_saves;
};

constexpr int highscore_table_upper = 11;  // the arrays hold twelve entries
constexpr int highscore_entries = 10;

// "  " + host + "  ": exactly the 20 characters of the table page's name column.
std::string builtin_highscore_name();

void create_highscore_arrays(HighScoreTable& table);
void load_highscores(Game& g);
void sort_highscores(HighScoreTable& table);
void insert_highscore(Game& g, int player, int score);
// Whether a score beats the tenth entry, and such a score put in by the table's own rule and
// kept for the next save.
bool highscore_qualifies(const HighScoreTable& table, int score);
void add_highscore_entry(HighScoreTable& table, const std::string& name, int score);
void save_highscores(Game& g);
void record_highscores(Game& g);
void highscore_screen(Game& g);

// The table as "score.dat" holds it, and the file read back with every quirk of the reader
// of earlier versions of the game, so that the files they wrote still read as they did there.
std::vector<std::uint8_t> encode_score_file(const HighScoreTable& table);
void decode_score_file(const std::vector<std::uint8_t>& bytes, HighScoreTable& table);

}  // namespace zv
