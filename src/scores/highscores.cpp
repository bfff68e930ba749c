#include "scores/highscores.h"

#include <algorithm>
#include <array>
#include <map>

#include "game/web_site.h"
#include "program/game.h"
#include "scores/entry.h"
#include "scores/online.h"

namespace zv {

namespace {

const std::string score_file_name = "score.dat";

// A name line longer than the text work area is cut to it.
constexpr std::size_t max_name_length = 64000;

// Ten records with names of the longest kept length: all the reader can ever use, so a huge
// file (or a link to one) costs no more than that to read.
constexpr std::size_t max_score_file_bytes = highscore_entries * (max_name_length + 2 + 4);

// The file service's reader: bytes pass through the low byte of a four-byte buffer, and what
// is read past the end of the file is whatever that buffer last held.
class ScoreFileReader {
public:
    explicit ScoreFileReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    std::string read_line()
    {
        std::string text;
        for (;;) {
            buffer_[0] = 0;
            if (!read_byte_into_buffer())
                return text;
            const std::uint8_t byte = buffer_[0];
            if (byte == 0x0D) {
                read_byte_into_buffer();  // the 0x0A after it, whatever it is
                return text;
            }
            if (byte == 0x00 || byte == 0x0A)
                return text;
            if (text.size() < max_name_length)
                text.push_back(static_cast<char>(byte));
        }
    }

    int read_int32()
    {
        for (std::size_t k = 0; k < buffer_.size() && pos_ < bytes_.size(); ++k)
            buffer_[k] = bytes_[pos_++];
        const std::uint32_t value = buffer_[0] | (buffer_[1] << 8) | (buffer_[2] << 16)
                                  | (static_cast<std::uint32_t>(buffer_[3]) << 24);
        return static_cast<int>(value);
    }

private:
    bool read_byte_into_buffer()
    {
        if (pos_ >= bytes_.size())
            return false;
        buffer_[0] = bytes_[pos_++];
        return true;
    }

    const std::vector<std::uint8_t>& bytes_;
    std::size_t pos_ = 0;
    std::array<std::uint8_t, 4> buffer_{};
};

void append_int32(std::vector<std::uint8_t>& out, int value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(bits >> shift));
}

// A new entry goes below every entry with an equal or higher score; the old tenth entry moves
// to index 10 and so leaves the table. The caller has checked that the score beats it.
void place_entry(HighScoreTable& table, const std::string& name, int score)
{
    table.hs_insert_pos = -1;
    for (int i = 0; i < highscore_entries && table.hs_insert_pos < 0; ++i)
        if (score > table.hs_scores[i])
            table.hs_insert_pos = i;
    for (table.hs_shift_k = 9; table.hs_shift_k >= table.hs_insert_pos; --table.hs_shift_k) {
        table.hs_names[table.hs_shift_k + 1] = table.hs_names[table.hs_shift_k];
        table.hs_scores[table.hs_shift_k + 1] = table.hs_scores[table.hs_shift_k];
    }
    table.hs_names[table.hs_insert_pos] = name;
    table.hs_scores[table.hs_insert_pos] = score;
}

// What a copy starting now would make of the file: the built-in entries, then the file's, sorted.
void fill_table_from_file(HighScoreTable& table, const std::optional<std::vector<std::uint8_t>>& file)
{
    for (int i = 0; i < highscore_entries; ++i) {
        table.hs_names[i] = builtin_highscore_name();
        table.hs_scores[i] = 2000 - 200 * i;
    }
    if (file)
        decode_score_file(*file, table);
    sort_highscores(table);
}

int entry_count(const HighScoreTable& table, const std::string& name, int score)
{
    int count = 0;
    for (int i = 0; i < highscore_entries; ++i)
        if (table.hs_names[i] == name && table.hs_scores[i] == score)
            ++count;
    return count;
}

// Which of the table's unsaved entries `file` holds already, put there by a save that failed
// only after its table reached the name. An equal entry that the file held before those saves
// is no sign of one.
std::vector<bool> entries_already_in(const HighScoreTable& table, const HighScoreTable& file)
{
    std::vector<bool> already_in(table.unsaved_entries.size(), false);
    if (!table.failed_saves)
        return already_in;
    HighScoreTable before;
    create_highscore_arrays(before);
    fill_table_from_file(before, table.failed_saves->first_read);
    std::map<std::pair<std::string, int>, int> more_than_before;
    for (std::size_t k = 0; k < std::min(table.failed_saves->entries, already_in.size()); ++k) {
        const auto& [name, score] = table.unsaved_entries[k];
        const auto [more, first_seen] = more_than_before.try_emplace(table.unsaved_entries[k]);
        if (first_seen)
            more->second = entry_count(file, name, score) - entry_count(before, name, score);
        if (more->second > 0) {
            already_in[k] = true;
            --more->second;
        }
    }
    return already_in;
}

}  // namespace

std::string builtin_highscore_name()
{
    return "  " + std::string(web_host) + "  ";
}

void create_highscore_arrays(HighScoreTable& table)
{
    table.hs_names.array_alloc(highscore_table_upper);
    table.hs_scores.array_alloc(highscore_table_upper);
    table.hs_names_sorted.array_alloc(highscore_table_upper);
    table.hs_scores_sorted.array_alloc(highscore_table_upper);
}

void decode_score_file(const std::vector<std::uint8_t>& bytes, HighScoreTable& table)
{
    ScoreFileReader reader(bytes);
    for (int i = 0; i < highscore_entries; ++i) {
        table.hs_names[i] = reader.read_line();
        table.hs_scores[i] = reader.read_int32();
    }
}

std::vector<std::uint8_t> encode_score_file(const HighScoreTable& table)
{
    std::vector<std::uint8_t> out;
    for (int i = 0; i < highscore_entries; ++i) {
        out.insert(out.end(), table.hs_names[i].begin(), table.hs_names[i].end());
        out.push_back(0x0D);
        out.push_back(0x0A);
        append_int32(out, table.hs_scores[i]);
    }
    return out;
}

void load_highscores(Game& g)
{
    HighScoreTable& table = g.highscores;
    table.file_seen = g.rt.read_program_file(score_file_name, max_score_file_bytes);
    fill_table_from_file(table, table.file_seen);
}

// Selection passes: in each pass an entry is taken when no untaken entry scores higher at that
// moment. Ties therefore come out in the order they were taken, which is not always table
// order; the table page shows exactly that order.
void sort_highscores(HighScoreTable& table)
{
    std::array<bool, highscore_entries> taken{};
    int next_free = 0;
    while (next_free < highscore_entries) {
        for (int j = 0; j < highscore_entries; ++j) {
            if (taken[j])
                continue;
            bool highest = true;
            for (int k = 0; k < highscore_entries; ++k)
                if (!taken[k] && table.hs_scores[k] > table.hs_scores[j])
                    highest = false;
            if (!highest)
                continue;
            table.hs_names_sorted[next_free] = table.hs_names[j];
            table.hs_scores_sorted[next_free] = table.hs_scores[j];
            ++next_free;
            taken[j] = true;
        }
    }
    for (int i = 0; i < highscore_entries; ++i) {
        table.hs_names[i] = table.hs_names_sorted[i];
        table.hs_scores[i] = table.hs_scores_sorted[i];
    }
}

bool highscore_qualifies(const HighScoreTable& table, int score) { return score > table.hs_scores[9]; }

void add_highscore_entry(HighScoreTable& table, const std::string& name, int score)
{
    place_entry(table, name, score);
    table.unsaved_entries.emplace_back(name, score);
}

void insert_highscore(Game& g, int player, int score)
{
    HighScoreTable& table = g.highscores;
    if (!highscore_qualifies(table, score))
        return;
    table.entry_player = player;
    name_entry(g);
    add_highscore_entry(table, table.entry_text, score);
    table.submit_name = table.entry_text;
    table.submit_score = score;
    if (g.rt.internet_connected())
        online_submit(g);
}

// The new file is written beside the old one and renamed over it, so an interrupted write
// never leaves a truncated or empty "score.dat", and a failed one leaves the old file alone.
// A "score.dat" that may not be written is left alone too, as emptying it would fail.
// When another copy of the game changed the file since this one last read or wrote it, this
// copy's new entries go into that file's table instead, so the table on disk only ever gains;
// the table in memory becomes what was written. A save that fails keeps its entries for the
// next one, which does not add again those that a failed one's table took to the name after all.
void save_highscores(Game& g)
{
    HighScoreTable& table = g.highscores;
    HighScoreTable written;
    std::optional<std::vector<std::uint8_t>> read;
    const Runtime::FileSave result = g.rt.update_program_file(
        score_file_name, max_score_file_bytes, [&](const std::optional<std::vector<std::uint8_t>>& current) {
            read = current;
            written = table;
            if (current != table.file_seen) {
                fill_table_from_file(written, current);
                const std::vector<bool> already_in = entries_already_in(table, written);
                for (std::size_t k = 0; k < table.unsaved_entries.size(); ++k) {
                    const auto& [name, score] = table.unsaved_entries[k];
                    if (!already_in[k] && highscore_qualifies(written, score))
                        place_entry(written, name, score);
                }
            }
            written.file_seen = encode_score_file(written);
            return *written.file_seen;
        });
    if (result == Runtime::FileSave::unsure) {
        if (!table.failed_saves)
            table.failed_saves = HighScoreTable::FailedSaves{read, 0};
        table.failed_saves->entries = table.unsaved_entries.size();
    }
    if (result != Runtime::FileSave::saved)
        return;
    table = std::move(written);
    table.unsaved_entries.clear();
    table.failed_saves.reset();
}

void record_highscores(Game& g)
{
    insert_highscore(g, 1, g.p1.score);
    insert_highscore(g, 2, g.p2.score);
    sort_highscores(g.highscores);
    save_highscores(g);
    highscore_screen(g);
}

}  // namespace zv
