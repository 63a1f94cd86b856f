/*
 * Tests the paper items, the list that holds them and the user's selection. A list is built from
 * settings entries, and each item remembers the entry it stands for. Sorting therefore changes the
 * order of the items but not their entry numbers, while deleting an entry shifts the numbers
 * behind it. Many tests compare the list with a second one read afresh from the settings, to show
 * that both agree after a change.
 */
#include <gtest/gtest.h>

#include "datamodel/namedpaper/tests/namedpapertesting.h"

namespace namedpaperitemlist_test {

using namespace namedpapertesting;

class PaperList : public NamedPaperModel {
protected:
    void SetUp() override { Populate(); }

    // Builds a separate list on each call and reads it from the settings, so a later call shows
    // what is stored and not what an earlier list holds in memory.
    NamedPaperItemList UserList()
    {
        NamedPaperItemList list(*model, Current(), true);
        list.ReinitializeFromSettings();
        return list;
    }
};

TEST_F(PaperList, APaperWithOnlyANameAndASizeIsNameOnly)
{
    const SettingIdentifier entry = WritePaper(true, 0, "Plain");
    // A dimension alone does not count as a description, whereas the media type set below does.
    Current().SetDimensionValue(SettingIdentifier(entry, kMediaCol, kMediaSize).PushFeature(kXDimension),
                                Um(210000));
    NamedPaperItem item(Current(), entry);
    EXPECT_TRUE(item.IsNameOnly());
    SetOption(SettingIdentifier(entry, kMediaCol, kMediaType), kStationery);
    // The same item gives a new answer after the setting changed, so it reads the settings at the
    // time of the call.
    EXPECT_FALSE(item.IsNameOnly());
    const SettingIdentifier other = WritePaper(true, 1, "Sized");
    // Unlike the dimension above, an effective size option ends the name-only state.
    SetEffective(other, kMediaSizeOption, ValueId(V(6431)));
    EXPECT_FALSE(NamedPaperItem(Current(), other).IsNameOnly());
}

TEST_F(PaperList, ReadingSortsByNameWithoutCaseAndKeepsTheSettingsOrderOfEqualNames)
{
    WritePaper(true, 0, "plain");
    WritePaper(true, 1, "Bond");
    WritePaper(true, 2, "Plain");
    WritePaper(true, 3, "Card");
    NamedPaperItemList list = UserList();
    // The texts are name@entry. "plain" and "Plain" are equal without case, so entry 0 stays ahead
    // of entry 2.
    EXPECT_EQ(NamesWithEntries(list), (std::vector<std::string>{"Bond@1", "Card@3", "plain@0", "Plain@2"}));
    EXPECT_TRUE(NamedPaperItem(Current(), 0, true) == NamedPaperItem(Current(), 2, true));
}

TEST_F(PaperList, ANewPaperGoesBeforeTheFirstGreaterPaperSkippingTemporaryOnes)
{
    WritePaper(true, 0, "A");
    WritePaper(true, 1, "C");
    NamedPaperItemList list = UserList();
    TvkUniquePtr<NamedPaperItem> temporary = NamedPaperItem::CreateNewItem(Current(), Name("T"));
    temporary->SetIsTemporary(true);
    list.AddNamedPaper(*temporary);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "C", "T"}));
    TvkUniquePtr<NamedPaperItem> b = NamedPaperItem::CreateNewItem(Current(), Name("B"));
    list.AddNamedPaper(*b);
    // T is temporary and is skipped: B goes before C, after T.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B", "C", "T"}));

    // This list is not read from the settings, so it starts empty and holds just what is added
    // here.
    NamedPaperItemList onlyTemporary(*model, Current(), true);
    onlyTemporary.AddNamedPaper(*temporary);
    onlyTemporary.AddNamedPaper(*b);
    // B sorts before T, but T is temporary and is passed over; with no greater paper left, B goes
    // to the end.
    EXPECT_EQ(Names(onlyTemporary), (std::vector<std::string>{"T", "B"}));
}

TEST_F(PaperList, DeletingKeepsEveryPaperOnItsOwnEntry)
{
    // The names run backwards, so the sorted order is the reverse of the entry order and a mix-up
    // of position and entry number would show.
    const char* const names[] = {"E", "D", "C", "B", "A"};
    for (std::uint32_t i = 0; i < 5; ++i) {
        WritePaper(true, i, names[i]);
    }
    NamedPaperItemList list = UserList();
    list.DeleteItem(Find(list, "C"));  // entry 2
    // Removing entry 2 moves B from 3 to 2 and A from 4 to 3, while D and E lie before it and keep
    // their numbers.
    EXPECT_EQ(NamesWithEntries(list), (std::vector<std::string>{"A@3", "B@2", "D@1", "E@0"}));
    for (const char* name : {"A", "B", "D", "E"}) {
        const NamedPaperItem* item = Find(list, name);
        // Reads the name through a new item at the remembered entry, which proves that the number
        // still leads to the right paper.
        EXPECT_EQ(NameText(NamedPaperItem(Current(), item->GetFeatureIdWithContext()).GetName()), name);
    }

    NamedPaperItemList again = UserList();
    SelectedNamedPaperItems selection;
    selection.AddSelectedItem(Find(again, "D"));  // entry 1
    selection.AddSelectedItem(Find(again, "A"));  // entry 3
    // Two deletions in one call: once D at entry 1 is gone, A is no longer at 3 but at 2. The
    // numbers must follow, or a wrong paper would be removed. B ends at 1.
    again.DeleteItems(selection);
    EXPECT_EQ(NamesWithEntries(again), (std::vector<std::string>{"B@1", "E@0"}));
    EXPECT_EQ(Current().GetNumberOfListItems(PaperListPath(true)), 2u);
    EXPECT_EQ(NamesWithEntries(UserList()), NamesWithEntries(again));
}

TEST_F(PaperList, DeletingANullPaperDoesNothingAndAStrangerStillLosesItsEntry)
{
    WritePaper(true, 0, "A");
    WritePaper(true, 1, "B");
    NamedPaperItemList list = UserList();
    list.DeleteItem(nullptr);
    EXPECT_EQ(list.GetSize(), 2u);
    // Refers to entry 0 like the list's own A, but is a different object that the list does not
    // hold.
    NamedPaperItem stranger(Current(), 0, true);
    list.DeleteItem(&stranger);
    EXPECT_EQ(Current().GetNumberOfListItems(PaperListPath(true)), 1u);
    // The list keeps both items because the pointer is none of its own. The entry behind the
    // deleted one moves up, so B goes from 1 to 0, while A still says 0.
    EXPECT_EQ(NamesWithEntries(list), (std::vector<std::string>{"A@0", "B@0"}));
}

TEST_F(PaperList, AnEditReplacesExactlyOneSelectedPaper)
{
    WritePaper(true, 0, "A");
    WritePaper(true, 1, "B");
    // With no paper or two papers selected there is no single one to replace, so the list must
    // stay as it is.
    for (int selected : {0, 2}) {
        NamedPaperItemList list = UserList();
        SelectedNamedPaperItems selection;
        if (selected == 2) {
            selection.AddSelectedItem(Find(list, "A"));
            selection.AddSelectedItem(Find(list, "B"));
        }
        list.EditAndCreateNamedPaper(selection, Name("Z"), NamedPaperItem::CreateNewItem(Current(), Name("X")));
        EXPECT_EQ(Names(list), (std::vector<std::string>{"A", "B"})) << selected;
        // Creating the item already wrote entry 2 to the settings; it is removed so that the next
        // round starts with two entries again.
        Current().DeleteListOfValuesItem(PaperEntryPath(true, 2));
    }
    NamedPaperItemList list = UserList();
    SelectedNamedPaperItems selection;
    selection.AddSelectedItem(Find(list, "A"));
    list.EditAndCreateNamedPaper(selection, Name("Z"), NamedPaperItem::CreateNewItem(Current(), Name("X")));
    // The name passed to the call replaces X. The new paper had entry 2, and removing A from entry
    // 0 leaves B at 0 and Z at 1.
    EXPECT_EQ(NamesWithEntries(list), (std::vector<std::string>{"B@0", "Z@1"}));
    EXPECT_EQ(NamesWithEntries(UserList()), NamesWithEntries(list));
}

TEST_F(PaperList, ListsCompareByNamesAndCopiesKeepTheirOrder)
{
    NamedPaperItemList empty(*model, Current(), true);
    empty.ReinitializeFromSettings();
    EXPECT_TRUE(empty.IsEmpty());
    // One list is for the user's papers and the other for the printer's; with no names in either
    // they are equal.
    EXPECT_TRUE(empty.IsEqual(NamedPaperItemList(*model, Current(), false)));

    WritePaper(true, 0, "B");
    WritePaper(true, 1, "A");
    NamedPaperItemList list = UserList();
    EXPECT_FALSE(list.IsEqual(empty));
    // Adds a second item for entry 0, so the list now has two papers named B.
    list.AddNamedPaper(NamedPaperItem(Current(), 0, true));
    const NamedPaperItemList copy(list);
    EXPECT_EQ(Names(copy), Names(list));
    EXPECT_TRUE(copy.IsEqual(list));
    list.SortList();
    // The copy has its own order, which sorting the original does not touch.
    EXPECT_EQ(Names(copy), (std::vector<std::string>{"A", "B", "B"}));
}

TEST_F(PaperList, ACopyWithAnotherNameTakesTheWholeEntryToTheUserList)
{
    const SettingIdentifier printer = WritePaper(false, 0, "Printer", kTransparency);
    const NamedPaperItem source(Current(), printer);
    TvkUniquePtr<NamedPaperItem> copy = NamedPaperItem::CreateCopyButWithDifferentName(source, Name("Mine"));
    // The source is a printer paper, yet the copy becomes the first entry of the user list.
    EXPECT_EQ(copy->GetFeatureIdWithContext(), PaperEntryPath(true, 0));
    EXPECT_EQ(OptionEnum(SettingIdentifier(PaperEntryPath(true, 0), kMediaCol, kMediaType)), kTransparency);
    EXPECT_EQ(NameText(NamedPaperItem(Current(), 0, true).GetName()), "Mine");
    // Renaming the copy must not write through to the source's entry.
    EXPECT_EQ(NameText(source.GetName()), "Printer");
}

TEST_F(PaperList, MarksAndDebugText)
{
    NamedPaperItem item(Current(), WritePaper(true, 0, "Plain"));
    // There is no list of marks until the first mark is made.
    EXPECT_EQ(item.GetUnsupportedFeatures(), nullptr);
    item.SetIsUsedInJob(true);
    item.IdentifyFeatureAsUnsupported(FeatureId(kMediaTooth));
    item.IdentifyFeatureAsHavingAnUnsupportedValue(FeatureId(kMediaColor));
    EXPECT_TRUE(item.ContainsUnsupportedFeatures());
    const std::string text = item.GetDumpDisplayString(false).ToUtf8();
    // Searching backwards from position 0 can match just at the start, so this tests for a prefix.
    EXPECT_EQ(text.rfind("Name: Plain, FeatureIdWithContext: ", 0), 0u) << text;
    EXPECT_NE(text.find("Used in Job!, Has Unsupported Features, Has Unsupported Values - Paper not usable"),
              std::string::npos)
        << text;
    // Validation drops the marks set by hand, as the paper itself specifies neither tooth nor
    // colour.
    item.ValidateAgainstCurrentDevice(*model);
    EXPECT_FALSE(item.ContainsUnsupportedFeatures());
    EXPECT_FALSE(item.ContainsUnsupportedValues());
    const NamedPaperItem copy(item);
    // The flag was set on the original above; a copy starts without it.
    EXPECT_FALSE(copy.IsUsedInJob());
}

TEST(SelectedNamedPaperItems, DeselectingStepsTheCursorBackOnlyWhenItStoodJustAfter)
{
    // Made-up addresses suffice because the selection stores and compares the pointers but never
    // follows them.
    std::vector<NamedPaperItem*> items{reinterpret_cast<NamedPaperItem*>(0x10),
                                       reinterpret_cast<NamedPaperItem*>(0x20),
                                       reinterpret_cast<NamedPaperItem*>(0x30)};
    SelectedNamedPaperItems selection;
    for (NamedPaperItem* item : items) {
        selection.AddSelectedItem(item);
    }
    // A duplicate of the first item, so four places are taken and removing one occurrence must
    // leave the other.
    selection.AddSelectedItem(items[0]);
    EXPECT_EQ(selection.GetNextSelectedItem(), items[0]);
    selection.DeselectItem(items[0]);  // the first occurrence, just before the cursor
    // The cursor stood at 1 and the item at 0 was removed, so the cursor is back at 0, where the
    // second item now lies.
    EXPECT_EQ(selection.GetNextSelectedItem(), items[1]);
    selection.DeselectItem(nullptr);
    EXPECT_EQ(selection.GetNumberSelected(), 3u);
    EXPECT_TRUE(selection.IsSelected(items[0]));
    // The original's cursor is at 1 here, while that of the copy starts at 0.
    const SelectedNamedPaperItems copy(selection);
    EXPECT_EQ(copy.GetFirstSelectedItem(), items[1]);
    EXPECT_TRUE(copy.HasMoreSelectedItems());
    selection.Empty();
    EXPECT_FALSE(selection.AreAnySelected());
}

}  // namespace namedpaperitemlist_test
