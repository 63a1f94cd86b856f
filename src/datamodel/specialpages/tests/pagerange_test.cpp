// Page ranges and the sorted, disjoint range list of an exception item.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/specialpages/exceptionitempagerangelist.h"
#include "datamodel/specialpages/pagerange.h"
#include "toolbelt/exceptions.h"

namespace pagerange_test {

using Ranges = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

// Pairs go through the two-argument PageRange constructor, which throws when from is greater than
// to, so a case must write each pair in ascending order, while the pairs themselves may come in
// any order.
std::vector<PageRange> Make(const Ranges& ranges)
{
    std::vector<PageRange> made;
    for (const auto& [from, to] : ranges) {
        made.emplace_back(from, to);
    }
    return made;
}

std::string Text(const ExceptionItemPageRangeList& list)
{
    std::string text;
    // The read position is kept in the list itself and moves even through a const reference, so it
    // is rewound first. Otherwise a list read before would give only its remaining ranges.
    list.ResetIterator();
    while (list.HasMorePageRanges()) {
        // The comma depends on the text so far, so none leads or trails: 1-3 and 12-12 give
        // "1-3,12", and a list without ranges gives "".
        text += (text.empty() ? "" : ",") + list.GetNextPageRange().GetRange().ToUtf8();
    }
    return text;
}

TEST(PageRange, ABackwardRangeIsRefusedAndAFailedChangeKeepsTheRange)
{
    EXPECT_THROW(PageRange(5, 3), ExceptionFromGreaterThanToRange);
    PageRange range(3, 5);
    EXPECT_THROW(range.SetTo(2), ExceptionFromGreaterThanToRange);
    EXPECT_EQ(range, PageRange(3, 5));
    // From may equal to, which makes a range of one page, printed as a single number. This relies
    // on the refused SetTo(2) having left the end at 5.
    range.SetFrom(5);
    EXPECT_EQ(range.GetRange().ToUtf8(), "5");
    EXPECT_EQ(PageRange(3, 5).GetRange().ToUtf8(), "3-5");
    EXPECT_EQ(PageRange().GetRange().ToUtf8(), "0");
}

TEST(PageRange, OverlapCombineAndOrder)
{
    EXPECT_TRUE(PageRange(1, 3).Overlaps(PageRange(3, 9)));
    // Both ends belong to a range, so sharing page 3 is an overlap, but 3 and 4 are only
    // neighbours. Adding to a list is wider: there, neighbours merge as well.
    EXPECT_FALSE(PageRange(1, 3).Overlaps(PageRange(4, 9)));
    // The result runs from the lower start to the higher end and takes in pages 3 to 6, which
    // neither range held.
    EXPECT_EQ(PageRange(1, 2).Combine(PageRange(7, 9)), PageRange(1, 9));
    // The start decides first, so 2-9 precedes 3-4 although it ends later. The end only breaks a
    // tie, and equal ranges are not less than each other.
    EXPECT_TRUE(PageRange(2, 9) < PageRange(3, 4));
    EXPECT_TRUE(PageRange(3, 4) < PageRange(3, 5));
    EXPECT_FALSE(PageRange(3, 5) < PageRange(3, 5));
}

struct AddCase {
    Ranges held;
    Ranges added;
    std::string expected;
};

class RangeListAdd : public ::testing::TestWithParam<AddCase> {};

TEST_P(RangeListAdd, MergesWhatSharesOrTouchesAPage)
{
    ExceptionItemPageRangeList list(Make(GetParam().held));
    list.AddPageRanges(Make(GetParam().added));
    EXPECT_EQ(Text(list), GetParam().expected);
}

// In the first case page 4 touches both 3 and 5, so three ranges become one. The case with 9
// before 1 shows that the held ranges get sorted. Near the top, adding one to 4294967295 in 32
// unsigned bits gives 0, so a plain "end plus one" test would wrongly join it to page 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeListAdd,
    ::testing::Values(AddCase{{{1, 3}, {5, 7}}, {{4, 4}}, "1-7"},
                      AddCase{{{1, 3}, {5, 7}, {12, 12}}, {{2, 9}}, "1-9,12"}, AddCase{{{13, 20}}, {{10, 12}}, "10-20"},
                      AddCase{{{2, 8}}, {{3, 4}}, "2-8"}, AddCase{{{9, 9}, {1, 1}}, {{5, 5}}, "1,5,9"},
                      // The ends of the page numbers touch nothing beyond them.
                      AddCase{{{0, 0}}, {{4294967295u, 4294967295u}}, "0,4294967295"},
                      AddCase{{{4294967294u, 4294967295u}}, {{4294967293u, 4294967293u}}, "4294967293-4294967295"}));

struct RemoveCase {
    Ranges held;
    Ranges removed;
    std::string expected;
    // The expected result of RemovePages: true when at least one held page went, false when the
    // removed pages miss the list, as page 4 misses 1-3.
    bool touched;
};

class RangeListRemove : public ::testing::TestWithParam<RemoveCase> {};

TEST_P(RangeListRemove, LeavesThePiecesOutsideTheRemovedPages)
{
    ExceptionItemPageRangeList list(Make(GetParam().held));
    EXPECT_EQ(list.RemovePages(Make(GetParam().removed)), GetParam().touched);
    EXPECT_EQ(Text(list), GetParam().expected);
}

// A removal inside a range splits it, and one across a gap trims both neighbours: 3-9 taken from
// 1-4 and 8-12 leaves 1-2 and 10-12. Removing page 0 must leave no lower piece, since its end
// would be 0 minus 1, which wraps around.
INSTANTIATE_TEST_SUITE_P(Cases, RangeListRemove,
                         ::testing::Values(RemoveCase{{{1, 9}}, {{3, 5}}, "1-2,6-9", true},
                                           RemoveCase{{{2, 3}}, {{1, 9}}, "", true},
                                           RemoveCase{{{1, 3}}, {{4, 4}}, "1-3", false},
                                           RemoveCase{{{10, 20}}, {{13, 13}}, "10-12,14-20", true},
                                           RemoveCase{{{1, 4}, {8, 12}}, {{3, 9}}, "1-2,10-12", true},
                                           RemoveCase{{{0, 5}}, {{0, 0}}, "1-5", true}));

TEST(RangeList, StoredRangesAreReadInOrderAndABackwardOneIsRefused)
{
    ExceptionItemPageRangeList list;
    list.AddPageRanges(std::vector<RangeOfInteger>{RangeOfInteger(7, 9), RangeOfInteger(1, 2)});
    EXPECT_EQ(Text(list), "1-2,7-9");
    // A separator follows each range, including the last, hence the comma and two spaces before
    // the closing brace.
    EXPECT_EQ(list.GetDumpDisplayString(false).ToUtf8(), "{ [1-2], [7-9],  }");
    // A negative page reads as a page past every other.
    EXPECT_THROW(list.AddPageRanges(std::vector<RangeOfInteger>{RangeOfInteger(-1, 3)}),
                 ExceptionFromGreaterThanToRange);
}

}  // namespace pagerange_test
