// The record list's current-record rules, which decide which records a walk visits.
#include <gtest/gtest.h>

#include <vector>

#include "platform/int_array.h"
#include "platform/record_list.h"

namespace zv {
namespace {

// id identifies each record in a walk; other is never written, so it shows whether inserted
// records start zeroed.
struct Rec {
    int id;
    int other;
};

// Each insert goes after the current record and becomes current itself, so inserting in order
// builds the list in that order with the last id current.
RecordList<Rec> list_of(std::initializer_list<int> ids)
{
    RecordList<Rec> list;
    for (int id : ids)
        list.list_insert_after_current().id = id;
    return list;
}

// Gives the ids in list order through the list's range iteration.
std::vector<int> ids(const RecordList<Rec>& list)
{
    std::vector<int> out;
    for (const Rec& r : list)
        out.push_back(r.id);
    return out;
}

// Walks the list as the game does, removing the records whose id is in `doomed`; returns the
// ids the walk visited.
std::vector<int> walk_removing(RecordList<Rec>& list, std::initializer_list<int> doomed)
{
    std::vector<int> visited;
    // After a rewind the list sits before its head, so the first advance lands on the first
    // record.
    list.list_rewind();
    // Each advance moves one record on and returns 0 once there is no next record.
    while (list.list_advance()) {
        const int id = list.current().id;
        visited.push_back(id);
        if (std::find(doomed.begin(), doomed.end(), id) != doomed.end())
            list.list_remove_current();
    }
    return visited;
}

TEST(RecordList, InsertAppendsAfterCurrentAndIsZeroFilled)
{
    RecordList<Rec> list = list_of({1, 2, 3});
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.list_count(), 3);
    for (const Rec& r : list)
        EXPECT_EQ(r.other, 0);
}

TEST(RecordList, WalkVisitsEveryRecordAndEndsOnTheLast)
{
    RecordList<Rec> list = list_of({1, 2, 3});
    EXPECT_EQ(walk_removing(list, {}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.list_advance(), 0);
    EXPECT_EQ(list.current().id, 3);
    list.list_insert_after_current().id = 4;  // spawning after a walk appends
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 3, 4}));
}

TEST(RecordList, RemovingTheFirstRecordPassesOverTheNewFirst)
{
    RecordList<Rec> list = list_of({1, 2, 3});
    // Removing 1 during the walk makes the next advance pass over 2, the new head, and land on 3.
    EXPECT_EQ(walk_removing(list, {1}), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(list), (std::vector<int>{2, 3}));
}

TEST(RecordList, RemovingALaterRecordGoesOnWithTheNext)
{
    RecordList<Rec> list = list_of({1, 2, 3, 4});
    // Removing 2 makes 1 current, so the walk reaches 3; removing 3 makes 1 current again, so the
    // walk reaches 4.
    EXPECT_EQ(walk_removing(list, {2, 3}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(ids(list), (std::vector<int>{1, 4}));
}

TEST(RecordList, RemovingEveryRecordInAWalk)
{
    RecordList<Rec> list = list_of({1, 2, 3, 4});
    // Only the removal of the first record skips one; 2 survives the walk.
    EXPECT_EQ(walk_removing(list, {1, 2, 3, 4}), (std::vector<int>{1, 3, 4}));
    // 3 and 4 are each removed with 2 becoming current, so 2 is the only record left.
    EXPECT_EQ(ids(list), (std::vector<int>{2}));
}

TEST(RecordList, RemovingTheOnlyRecordLeavesNoneCurrent)
{
    RecordList<Rec> list = list_of({1});
    // Removing the only record leaves none current; advance then returns 0, a second removal does
    // nothing, and an insert starts the list afresh.
    list.list_remove_current();
    EXPECT_EQ(list.list_count(), 0);
    EXPECT_FALSE(list.has_current());
    EXPECT_EQ(list.list_advance(), 0);
    list.list_remove_current();  // nothing to remove
    list.list_insert_after_current().id = 5;
    EXPECT_EQ(ids(list), (std::vector<int>{5}));
}

TEST(RecordList, RemovingMakesThePreviousCurrent)
{
    RecordList<Rec> list = list_of({1, 2, 3});  // 3 is current
    list.list_remove_current();
    EXPECT_EQ(list.current().id, 2);
    // 2 is now current, so 9 goes where 3 was.
    list.list_insert_after_current().id = 9;
    EXPECT_EQ(ids(list), (std::vector<int>{1, 2, 9}));
}

TEST(RecordList, InsertAfterRewindGoesAtTheHead)
{
    RecordList<Rec> list = list_of({1, 2});
    list.list_rewind();
    list.list_insert_after_current().id = 0;
    EXPECT_EQ(ids(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(list.list_advance(), 1);
    EXPECT_EQ(list.current().id, 1);
}

TEST(RecordList, RemoveAllEmptiesTheList)
{
    RecordList<Rec> list = list_of({1, 2, 3});
    // After remove_all, a rewind and advance find nothing, and the next insert starts a new list.
    list.list_remove_all();
    EXPECT_EQ(list.list_count(), 0);
    list.list_rewind();
    EXPECT_EQ(list.list_advance(), 0);
    list.list_insert_after_current().id = 7;
    EXPECT_EQ(ids(list), (std::vector<int>{7}));
}

TEST(IntArray, HoldsIndicesZeroToUpperBoundZeroFilled)
{
    // upper_bound is the last valid index, so array_alloc(200) makes a[200] usable and zero.
    IntArray a;
    EXPECT_FALSE(a.allocated());
    a.array_alloc(200);
    EXPECT_EQ(a.upper_bound(), 200);
    EXPECT_EQ(a[200], 0);
    a[200] = 5;
    a.array_alloc(3);
    EXPECT_EQ(a[3], 0);
}

}  // namespace
}  // namespace zv
