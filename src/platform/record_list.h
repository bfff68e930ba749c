#pragma once
// An ordered list of records of one type with a current record. Adding inserts after the
// current record; removing the current record makes the previous one current (the new first
// one when the first went), so a walk that removes its first record passes over the record
// that becomes first. The game's per-frame steps rely on exactly these rules.
#include <cstddef>
#include <list>

namespace zv {

template <typename Record>
class RecordList {
public:
    // Adds a zero-filled record after the current one (at the head when none is current, as
    // right after a rewind) and makes it current.
    Record& list_insert_after_current()
    {
        auto where = has_current_ ? std::next(current_) : records_.begin();
        current_ = records_.insert(where, Record{});
        has_current_ = true;
        return *current_;
    }

    // With none current (an empty list, or right after a rewind) nothing is removed.
    void list_remove_current()
    {
        if (!has_current_)
            return;
        const bool was_first = current_ == records_.begin();
        auto next = records_.erase(current_);
        if (records_.empty())
            has_current_ = false;
        else
            current_ = was_first ? records_.begin() : std::prev(next);
    }

    // Leaves no record current; the next advance makes the first one current.
    void list_rewind() { has_current_ = false; }

    // At the end: 0, and the last record stays current.
    int list_advance()
    {
        if (records_.empty())
            return 0;
        if (!has_current_) {
            current_ = records_.begin();
            has_current_ = true;
            return 1;
        }
        auto next = std::next(current_);
        if (next == records_.end())
            return 0;
        current_ = next;
        return 1;
    }

    int list_count() const { return static_cast<int>(records_.size()); }

    void list_remove_all()
    {
        records_.clear();
        has_current_ = false;
    }

    Record& current() { return *current_; }
    const Record& current() const { return *current_; }
    bool has_current() const { return has_current_; }

    // Plain iteration for drawing code and tests that don't move the current record.
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

private:
    std::list<Record> records_;
    typename std::list<Record>::iterator current_{};
    bool has_current_ = false;
};

}  // namespace zv
