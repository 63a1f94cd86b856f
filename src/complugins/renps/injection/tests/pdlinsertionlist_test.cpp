// The insertion list: which pages each emission mode writes an item on, how
// a rebuild updates items of the same key and index, and the page-setup
// re-arming.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "complugins/renps/injection/pdlinsertionlist.h"

namespace pdlinsertionlist_test {

PdlInsertion Item(std::int32_t key, std::int32_t mode, const std::string& data, std::int32_t index = 101)
{
    PdlInsertion item;
    item.m_key = key;
    item.m_mode = mode;
    item.m_index = index;
    item.m_data = ByteBuffer(data.data(), data.size());
    return item;
}

std::string Text(const PdlInsertion& item)
{
    return std::string(reinterpret_cast<const char*>(item.m_data.GetData()), item.m_data.GetSize());
}

// A list built once with the items, as the first build of a job leaves it.
void Build(PdlInsertionList& list, const std::vector<PdlInsertion>& items)
{
    list.SetState(PdlInsertionList::kStateBuilding);
    for (const PdlInsertion& item : items) {
        EXPECT_TRUE(list.AddUniqueItem(item));
    }
    list.FinishBuild();
}

// The pages (in order of request) on which the item was written, asking
// once per page at the page setup.
std::vector<std::uint32_t> WrittenOn(PdlInsertionList& list, const std::vector<std::uint32_t>& pages)
{
    std::vector<std::uint32_t> written;
    for (const std::uint32_t page : pages) {
        PdlInsertion out;
        while (list.GetNextItem(101, out, page)) {
            written.push_back(page);
        }
    }
    return written;
}

std::vector<std::uint32_t> Pages(std::uint32_t first, std::uint32_t last)
{
    std::vector<std::uint32_t> pages;
    for (std::uint32_t page = first; page <= last; ++page) {
        pages.push_back(page);
    }
    return pages;
}

struct ModeCase {
    const char* name;
    std::int32_t mode;
    std::int32_t pagesPerSheet;
    bool twoSided;
    std::vector<std::uint32_t> pages;
    std::vector<std::uint32_t> expected;
};

TEST(PdlInsertionListTest, EachEmissionModeWritesOnItsPages)
{
    const std::vector<ModeCase> cases = {
        {"mode 1 once", 1, 1, false, Pages(1, 4), {1}},
        {"mode 2 once", 2, 1, false, Pages(1, 4), {1}},
        {"mode 3 once, before the first page too", 3, 1, false, Pages(0, 3), {0}},
        {"mode 4 once", 4, 1, false, Pages(2, 4), {2}},
        {"a mode outside 1 to 15 once", 99, 1, false, Pages(1, 3), {1}},
        {"mode 5 first asked on page 1 is spent", 5, 1, false, Pages(1, 5), {}},
        {"mode 5 first asked on page 2", 5, 1, false, Pages(2, 5), {2}},
        {"mode 6 first asked on page 2 is spent", 6, 1, false, Pages(2, 5), {}},
        {"mode 6 first asked on page 3", 6, 1, false, Pages(3, 5), {3}},
        {"mode 7 every new page", 7, 1, false, {1, 1, 2, 3, 3, 4}, {1, 2, 3, 4}},
        {"mode 8 first page of every sheet, 4-up two-sided", 8, 4, true, Pages(1, 20), {1, 9, 17}},
        {"mode 8 first page of every sheet, 2-up one-sided", 8, 2, false, Pages(1, 6), {1, 3, 5}},
        {"mode 9 page 1 only, asked twice", 9, 1, false, {1, 1, 2, 3, 4}, {1}},
        {"mode 10 every new page from page 2", 10, 1, false, Pages(1, 4), {2, 3, 4}},
        {"mode 11 sheets of 2-up from page 2, not doubled", 11, 2, true, Pages(1, 7), {3, 5, 7}},
        {"mode 12 sheets of 2-up two-sided from page 2", 12, 2, true, Pages(1, 10), {5, 9}},
        {"mode 13 once from page 2", 13, 1, false, Pages(1, 5), {2}},
        {"mode 14 once from page 3", 14, 1, false, Pages(1, 5), {3}},
        {"mode 15 once on the first new page", 15, 1, false, Pages(1, 5), {1}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.name);
        PdlInsertionList list;
        list.SetPagesPerSheet(c.pagesPerSheet);
        list.SetTwoSidedSheets(c.twoSided);
        Build(list, {Item(7, c.mode, "snippet")});
        EXPECT_EQ(WrittenOn(list, c.pages), c.expected);
    }
}

TEST(PdlInsertionListTest, APageWithItsOwnSizeRebuildsAndEqualItemsKeepWhatTheyEmitted)
{
    PdlInsertionList list;
    const std::vector<std::int32_t> kept = {3, 5, 6, 13, 14, 15};
    std::vector<PdlInsertion> items;
    for (const std::int32_t mode : kept) {
        items.push_back(Item(100 + mode, mode, "mode " + std::to_string(mode)));
    }
    items.push_back(Item(102, 2, "mode 2"));
    Build(list, items);
    EXPECT_FALSE(list.NeedsBuild(1));
    // Pages 1 and 2: every item is let out or spent as its mode says.
    WrittenOn(list, {1, 2});
    std::vector<bool> emitted;
    for (const PdlInsertion& item : list.Items()) {
        emitted.push_back(item.m_bEmitted);
    }

    list.SetPageCustomSize(3, 612, 1008);
    EXPECT_FALSE(list.NeedsBuild(2));
    ASSERT_TRUE(list.NeedsBuild(3));
    list.SetState(PdlInsertionList::kStateBuilding);
    for (const PdlInsertion& item : items) {
        // Equal data: nothing differs, nothing is appended.
        EXPECT_FALSE(list.AddUniqueItem(item)) << Text(item);
    }
    list.FinishBuild();
    ASSERT_EQ(list.Items().size(), items.size());
    std::size_t position = 0;
    for (const PdlInsertion& item : list.Items()) {
        SCOPED_TRACE(Text(item));
        if (item.m_mode == 2) {
            EXPECT_FALSE(item.m_bEmitted);
        } else {
            EXPECT_EQ(item.m_bEmitted, emitted[position]);
        }
        ++position;
    }
    EXPECT_FALSE(list.IsChanged());
}

TEST(PdlInsertionListTest, AddingAnEqualModeTwoItemAgainClearsItsEmittedFlagAndAnswersFalse)
{
    PdlInsertionList list;
    Build(list, {Item(46, 2, "<</Duplex true>> setpagedevice")});
    PdlInsertion out;
    ASSERT_TRUE(list.GetNextItem(101, out, 1));
    ASSERT_TRUE(list.Items().front().m_bEmitted);

    list.SetState(PdlInsertionList::kStateBuilding);
    EXPECT_FALSE(list.AddUniqueItem(Item(46, 2, "<</Duplex true>> setpagedevice")));
    EXPECT_FALSE(list.Items().front().m_bEmitted);
    EXPECT_EQ(list.Items().size(), 1u);
}

TEST(PdlInsertionListTest, ARebuildUpdatesByKeyAndIndexAsTheNewItemsModeSays)
{
    struct Case {
        const char* name;
        std::int32_t mode;
        const char* data;
        bool answer;
        const char* stored;
        bool emittedAfter;
    };
    const std::vector<Case> cases = {
        {"mode 1 takes new data only, emission kept", 1, "new", true, "new", true},
        {"mode 4 takes new data only; a change re-arms it", 4, "new", true, "new", false},
        {"mode 3 with other data is replaced", 3, "new", true, "new", false},
        {"mode 3 with equal data stays", 3, "old", false, "old", true},
        {"mode 7 is replaced even with equal data", 7, "old", false, "old", false},
        {"mode 8 never changes", 8, "new", true, "old", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdlInsertionList list;
        Build(list, {Item(9, c.mode, "old")});
        PdlInsertion out;
        ASSERT_TRUE(list.GetNextItem(101, out, 1));
        list.SetState(PdlInsertionList::kStateBuilding);
        EXPECT_EQ(list.AddUniqueItem(Item(9, c.mode, c.data)), c.answer);
        list.FinishBuild();
        EXPECT_EQ(Text(list.Items().front()), c.stored);
        EXPECT_EQ(list.Items().front().m_bEmitted, c.emittedAfter);
    }
}

TEST(PdlInsertionListTest, OnlyABuildTakesItemsAndAfterTheFirstItemsOfKeyZeroAreRefused)
{
    PdlInsertionList list;
    EXPECT_FALSE(list.AddUniqueItem(Item(0, 3, "header")));
    Build(list, {Item(0, 3, "header"), Item(5, 3, "copies", 16)});
    list.SetState(PdlInsertionList::kStateBuilding);
    EXPECT_FALSE(list.AddUniqueItem(Item(0, 3, "header again")));
    // The same key at another index is another item.
    EXPECT_TRUE(list.AddUniqueItem(Item(5, 3, "copies", 101)));
    PdlInsertion out;
    EXPECT_FALSE(list.GetNextItem(16, out, 1)) << "nothing is delivered while the list is built";
    list.FinishBuild();
    EXPECT_EQ(list.Items().size(), 3u);
}

TEST(PdlInsertionListTest, PseudoIndexesAreDeliveredAtTheirInjectionPoints)
{
    struct Case {
        std::int32_t itemIndex;
        std::vector<std::int32_t> delivered;
        std::vector<std::int32_t> notDelivered;
    };
    const std::vector<Case> cases = {
        {5001, {16, 101}, {1, 5, 8, 102}},
        {5003, {5, 8}, {16, 101, 1}},
        {5002, {5002}, {1, 16}},
        {20, {20}, {16, 101}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemIndex);
        for (const std::int32_t index : c.delivered) {
            PdlInsertionList list;
            Build(list, {Item(3, 7, "x", c.itemIndex)});
            PdlInsertion out;
            EXPECT_TRUE(list.GetNextItem(index, out, 1)) << index;
        }
        for (const std::int32_t index : c.notDelivered) {
            PdlInsertionList list;
            Build(list, {Item(3, 7, "x", c.itemIndex)});
            PdlInsertion out;
            EXPECT_FALSE(list.GetNextItem(index, out, 1)) << index;
        }
    }
}

TEST(PdlInsertionListTest, RearmingFindsThePageSetupItemOfTheKeyOnlyWhileBuilding)
{
    PdlInsertionList list;
    Build(list, {Item(174, 3, "colour", 16), Item(174, 3, "colour", 5001)});
    PdlInsertion out;
    ASSERT_TRUE(list.GetNextItem(16, out, 1));
    ASSERT_TRUE(list.GetNextItem(16, out, 1));
    EXPECT_FALSE(list.RearmItem(174));
    list.SetState(PdlInsertionList::kStateBuilding);
    EXPECT_TRUE(list.RearmItem(174));
    EXPECT_FALSE(list.RearmItem(175));
    list.FinishBuild();
    EXPECT_TRUE(list.Items().front().m_bEmitted);
    EXPECT_FALSE(list.Items().back().m_bEmitted);
}

TEST(PdlInsertionListTest, TheDocumentsEndEmptiesTheListAndKeepsThePageSizes)
{
    PdlInsertionList list;
    list.SetPagesPerSheet(4);
    list.SetTwoSidedSheets(true);
    list.SetPageCustomSize(2, 100, 200);
    Build(list, {Item(1, 3, "x")});
    list.Reset();
    EXPECT_EQ(list.GetState(), 0);
    EXPECT_FALSE(list.IsUnique());
    EXPECT_TRUE(list.Items().empty());
    EXPECT_EQ(list.GetPagesPerSheet(), 1);
    EXPECT_FALSE(list.IsTwoSidedSheets());
    EXPECT_EQ(list.CustomSizeCount(), 1u);
}

}  // namespace pdlinsertionlist_test
