/*
 * Checks how the sides of a page size become display text, how dictionary entries store, compare
 * and assign their data, and how PageSize handles read and change entries. An entry puts its
 * shorter side first and makes its default text when it is built. A handle refers to an entry in a
 * PageSizeDictionary, so a change made through one handle shows in its copies and in the
 * dictionary's searches. Margins are the exception to plain reading: the handle puts the
 * dictionary's defaults in place of untouched ones. Text for unspecified units depends on
 * TAVIK_PAPER_SIZES, which has to be set before the text is asked for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "pagesizetesting.h"

namespace pagesize_test {

using namespace pagesizetest;
using tavik::test::ScopedEnvironment;

// Builds an entry with neutral data, so that a test spells out just what it is about. The margins
// are one micrometre, which a handle reads as untouched and which equality rounds to 0 mm.
PageSizeDictionaryEntry MakeEntry(std::int32_t value, const Dimension& width, const Dimension& length,
                                  std::int32_t units = kMillimetres, const CXString& adobeName = "")
{
    return PageSizeDictionaryEntry(Value(value), width, length, Value(units), "", 0, "", Um(1), Um(1), Um(1), Um(1),
                                   DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD, adobeName, "", false, false);
}

// Calls the static formatter without building an entry, so the result depends on the arguments
// and, for units that are neither inches nor millimetres, on the environment.
std::string SizeText(const Dimension& width, const Dimension& length, std::int32_t units, bool localised)
{
    return PageSizeDictionaryEntry::GetPageSizeStringFromDimensions(width, length, Value(units), localised).ToUtf8();
}

using PageSizeDisplayString = PageSizeTest;
using PageSizeEntry = PageSizeTest;
using PageSizeHandle = PageSizeTest;

// ---- Display strings ----

TEST_F(PageSizeDisplayString, SidesAreShownShortSideFirstInTheEntrysUnits)
{
    struct Case {
        Dimension width;
        Dimension length;
        std::int32_t units;
        bool localised;
        const char* expected;
    };
    // Inch sides close to a tenth take that tenth, others keep two decimals: 8.268 becomes 8.27
    // and 11.693 becomes 11.7. Millimetre text carries its unit in both modes, inch text when
    // localised.
    const Case cases[] = {
        {Um(215900), Um(279400), kInches, false, "8.5 x 11"},
        {Um(279400), Um(215900), kInches, false, "8.5 x 11"},
        {Um(215900), Um(279400), kInches, true, "8.5 x 11 in"},
        {Um(210000), Um(297000), kMillimetres, false, "210 x 297 mm"},
        {Um(297000), Um(210000), kMillimetres, true, "210 x 297 mm"},
        // A4 is 8.268 x 11.693 in: 32 thousandths from 8.3, not snapped; 7 from 11.7, snapped.
        {Um(210000), Um(297000), kInches, false, "8.27 x 11.7"},
        // 8.49 in is within 19 thousandths of 8.5; 8.48 in is not.
        {In(8.49), In(10.981), kInches, false, "8.5 x 11"},
        {In(8.48), In(10.98), kInches, false, "8.48 x 10.98"},
        // Millimetres are never snapped, only rounded (x.5 down).
        {Um(215900), Um(342900), kMillimetres, false, "216 x 343 mm"},
        {Um(100500), Um(100600), kMillimetres, false, "100 x 101 mm"},
        {Mm(0), Mm(0), kMillimetres, false, "0 x 0 mm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SizeText(c.width, c.length, c.units, c.localised), c.expected) << c.expected;
    }
}

TEST_F(PageSizeDisplayString, OtherUnitsFollowTheSystemsPaperSizes)
{
    {
        // The inner block ends this override before the metric one is set up.
        ScopedEnvironment english("TAVIK_PAPER_SIZES", "english");
        EXPECT_EQ(SizeText(Mm(210), Mm(297), kUnspecified, false), "8.27 x 11.7");
        // 6430 is the number of na-letter and names no unit, so it is treated like kUnspecified.
        EXPECT_EQ(SizeText(Mm(210), Mm(297), 6430, true), "8.27 x 11.7 in");
    }
    ScopedEnvironment metric("TAVIK_PAPER_SIZES", "metric");
    // 8.5 in is 215.9 mm and 11 in is 279.4 mm, which round to 216 and 279.
    EXPECT_EQ(SizeText(In(8.5), In(11), kUnspecified, false), "216 x 279 mm");
}

// A size asked again gives the text of what holds now: the units, the sides
// to the nanometre and the system's paper sizes are each seen when they
// change between two asks.
TEST_F(PageSizeDisplayString, EachAskWritesTheTextOfWhatHoldsThen)
{
    struct Ask {
        const char* paperSizes;
        Dimension width;
        Dimension length;
        std::int32_t units;
        bool localised;
        const char* expected;
    };
    // The order of the rows matters. Neighbours often differ in a single input, such as the paper
    // sizes in the first two, so a text carried over from the ask before would show up as a
    // mismatch. In the last rows 100.5 mm rounds down to 100, and one nanometre more gives 101.
    const Ask asks[] = {
        {"english", Mm(210), Mm(297), kUnspecified, false, "8.27 x 11.7"},
        {"metric", Mm(210), Mm(297), kUnspecified, false, "210 x 297 mm"},
        {"english", Mm(210), Mm(297), kUnspecified, false, "8.27 x 11.7"},
        {"english", Mm(210), Mm(297), kUnspecified, true, "8.27 x 11.7 in"},
        {"english", Mm(210), Mm(297), kMillimetres, false, "210 x 297 mm"},
        {"english", Mm(210), Mm(297), kInches, false, "8.27 x 11.7"},
        {"english", In(8.49), In(10.981), kInches, false, "8.5 x 11"},
        {"english", In(8.48), In(10.98), kInches, false, "8.48 x 10.98"},
        {"english", In(8.49), In(10.981), kInches, false, "8.5 x 11"},
        // One nanometre past a rounding step.
        {"metric", Um(100500), Um(100600), kMillimetres, false, "100 x 101 mm"},
        {"metric", Um(100500.001), Um(100600), kMillimetres, false, "101 x 101 mm"},
        {"metric", Um(100500), Um(100600), kMillimetres, false, "100 x 101 mm"},
    };
    // The second round repeats the asks after every row has been asked once, so a remembered text
    // must still fit the inputs of its row.
    for (int round = 0; round < 2; ++round) {
        for (const Ask& ask : asks) {
            // Must be in place before SizeText runs, and lasts for one pass of the loop.
            ScopedEnvironment paperSizes("TAVIK_PAPER_SIZES", ask.paperSizes);
            EXPECT_EQ(SizeText(ask.width, ask.length, ask.units, ask.localised), ask.expected)
                << ask.expected << " (" << ask.paperSizes << ", round " << round << ")";
        }
    }
}

// ---- The entry ----

TEST_F(PageSizeEntry, SidesAreStoredShortSideFirst)
{
    const PageSizeDictionaryEntry landscape = MakeEntry(kIsoA4, Um(297000), Um(210000));
    EXPECT_EQ(landscape.GetWidth(), Um(210000));
    EXPECT_EQ(landscape.GetLength(), Um(297000));
    // The default text is made from the sorted sides, so both orientations give the same string.
    EXPECT_EQ(landscape.GetDefaultDisplayString(), MakeEntry(kIsoA4, Um(210000), Um(297000)).GetDefaultDisplayString());

    PageSizeDictionaryEntry entry = landscape;
    // The setter sorts like the constructor: 400 x 300 mm is stored as 300 x 400.
    entry.SetDimensions(Mm(400), Mm(300));
    EXPECT_EQ(entry.GetWidth(), Mm(300));
    EXPECT_EQ(entry.GetLength(), Mm(400));
    EXPECT_EQ(Text(entry.GetDefaultDisplayString()), "210 x 297 mm");  // setters never rebuild it
}

TEST_F(PageSizeEntry, EqualityComparesSidesAndMarginsInWholeMillimetres)
{
    const PageSizeDictionaryEntry base = MakeEntry(6478, Um(330200), Um(457200), kInches, "13x18");
    // 330.2 mm and 329.8 mm are both 330 mm; the Adobe name is not compared.
    EXPECT_TRUE(base == MakeEntry(6478, Um(329800), Um(457200), kInches, "Other"));
    // 330.6 mm rounds to 331, a whole millimetre away from the base's 330, so these differ
    // although the raw gap is only 0.4 mm.
    EXPECT_FALSE(base == MakeEntry(6478, Um(330600), Um(457200), kInches, "13x18"));

    PageSizeDictionaryEntry other = base;
    other.SetMargins(Um(400), Um(1), Um(1), Um(1));  // 0.4 mm rounds to 0, as 1 micrometre does
    EXPECT_TRUE(base == other);
    // 2 mm against a margin that rounds to 0: one differing margin is enough.
    other.SetMargins(Mm(2), Um(1), Um(1), Um(1));
    EXPECT_FALSE(base == other);

    // Applies one change to a fresh copy of base, so the fields are tested in isolation and no
    // earlier change can hide that a later one goes unnoticed.
    const auto differsAfter = [&](auto change) {
        PageSizeDictionaryEntry changed = base;
        change(changed);
        return !(base == changed);
    };
    EXPECT_TRUE(differsAfter([](PageSizeDictionaryEntry& e) { e.SetMsId(3); }));
    EXPECT_TRUE(differsAfter([](PageSizeDictionaryEntry& e) { e.SetMsFormName("Form"); }));
    EXPECT_TRUE(differsAfter([](PageSizeDictionaryEntry& e) { e.SetOverrideDisplayString("Name"); }));
    EXPECT_TRUE(differsAfter([](PageSizeDictionaryEntry& e) { e.SetDisplayUnits(Value(kMillimetres)); }));
    EXPECT_TRUE(differsAfter([](PageSizeDictionaryEntry& e) { e.SetType(DataModelIds::PAGE_SIZE_TYPE_TRANSIENT); }));
    EXPECT_TRUE(differsAfter([](PageSizeDictionaryEntry& e) { e.SetFlagForDeletion(true); }));
    // The sides, units and names agree here, so it is the value id alone that makes the entries
    // differ.
    EXPECT_FALSE(base == MakeEntry(6513, Um(330200), Um(457200), kInches, "13x18"));
}

TEST_F(PageSizeEntry, AssignmentKeepsTheTargetsPostScriptAndPrintSchemaNames)
{
    // Target and source differ in both names and in the predefined flag, so the checks after the
    // assignment can tell what was kept from what was taken over.
    PageSizeDictionaryEntry target(Value(kIsoA4), Mm(210), Mm(297), Value(kMillimetres), "", 9, "", Um(1), Um(1),
                                   Um(1), Um(1), DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD, "A4", "ISOA4", true,
                                   false);
    PageSizeDictionaryEntry source(Value(kNaLetter), In(8.5), In(11), Value(kInches), "Letter", 1, "Form", Mm(1),
                                   Mm(2), Mm(3), Mm(4), DataModelIds::PAGE_SIZE_TYPE_MS_STANDARD, "Letter",
                                   "NorthAmericaLetter", false, false);
    // The deletion flag takes part in equality, so the comparison after the assignment also proves
    // that the flag was copied.
    source.SetFlagForDeletion(true);
    target = source;
    // Holds although the Adobe and print schema names still differ, because equality does not look
    // at them.
    EXPECT_TRUE(target == source);
    // The ready-made default text comes over from the source; otherwise this would still be the A4
    // text in millimetres.
    EXPECT_EQ(Text(target.GetDefaultDisplayString()), "8.5 x 11");
    EXPECT_EQ(Text(target.GetAdobeNameString()), "A4");
    EXPECT_EQ(Text(target.GetMsPageMediaSizeOptionName()), "ISOA4");
    // The predefined flag describes the option name, so it stays with the name that was kept.
    EXPECT_TRUE(target.IsPredefinedMsOptionName());
    // A copy takes everything.
    const PageSizeDictionaryEntry copy(source);
    EXPECT_EQ(Text(copy.GetAdobeNameString()), "Letter");
    EXPECT_FALSE(copy.IsPredefinedMsOptionName());
}

TEST_F(PageSizeEntry, KindsHaveDebugNames)
{
    EXPECT_EQ(Text(PageSizeDictionaryEntry::GetPageSizeTypeDebugDisplayString(
                  DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD)),
              "PAGE_SIZE_TYPE_TAVIK_STANDARD");
    EXPECT_EQ(Text(PageSizeDictionaryEntry::GetPageSizeTypeDebugDisplayString(
                  DataModelIds::PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES)),
              "PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES");
    // A number that is no known kind gives a fixed text and does not throw, so the function can be
    // used on unchecked values in debug output.
    for (const std::int32_t unknown : {25000, 25009, 0}) {
        EXPECT_EQ(Text(PageSizeDictionaryEntry::GetPageSizeTypeDebugDisplayString(
                      static_cast<DataModelIds::PageSizeTypeEnum>(unknown))),
                  "UNKNOWN!");
    }
}

// ---- The handle ----

TEST_F(PageSizeHandle, HandlesCompareAndSortByValue)
{
    // Two dictionaries supply separate entries for the same value, which shows that handles
    // compare the value and not the entry's address.
    PageSizeDictionary first(nullptr, false);
    PageSizeDictionary second(nullptr, false);
    const PageSize letter(first, first.GetPageSizeEntryRef(Value(kNaLetter)));
    const PageSize otherLetter(second, second.GetPageSizeEntryRef(Value(kNaLetter)));
    const PageSize a4(first, first.GetPageSizeEntryRef(Value(kIsoA4)));
    const PageSize empty;
    EXPECT_TRUE(letter == otherLetter);  // different entries, same value
    EXPECT_FALSE(letter == a4);
    EXPECT_FALSE(letter == empty);
    EXPECT_FALSE(empty == letter);
    EXPECT_TRUE(empty == PageSize());

    // Starts out of order: an empty handle sorts first, then letter, then A4, by value number.
    std::vector<PageSize> sizes{a4, empty, letter};
    std::sort(sizes.begin(), sizes.end());
    EXPECT_TRUE(sizes[0] == empty);
    EXPECT_TRUE(sizes[1] == letter);
    EXPECT_TRUE(sizes[2] == a4);
    // std::sort needs a strict ordering, so a handle may not be less than an equal one, and that
    // includes two empty handles.
    EXPECT_FALSE(empty < PageSize());
    EXPECT_FALSE(letter < empty);
    EXPECT_FALSE(letter < otherLetter);
}

TEST_F(PageSizeHandle, ChangesThroughOneHandleAreSeenThroughAll)
{
    PageSizeDictionary dictionary(nullptr, true);
    PageSize first(dictionary, dictionary.GetPageSizeEntryRef(Value(6431)));
    // Copying a handle does not copy the entry; both now refer to the one for 6431.
    PageSize second = first;
    EXPECT_EQ(Text(first.GetDisplayString()), "11 x 17");
    second.SetOverrideDisplayString("Tabloid");
    EXPECT_EQ(Text(first.GetDisplayString()), "Tabloid");
    second.SetMsFormName("Form");
    // An empty override counts as none, so the form name set just before comes into view.
    second.SetOverrideDisplayString("");
    EXPECT_EQ(Text(first.GetDisplayString()), "Form");  // override, then form name, then default
    EXPECT_EQ(Text(first.GetDefaultDisplayString()), "11 x 17");
    EXPECT_EQ(Text(first.GetAdobeNameString()), "Tabloid");
    EXPECT_EQ(Text(first.GetMsPageMediaSizeOptionName()), "NorthAmerica11x17");
    EXPECT_TRUE(first.IsPredefinedMsOptionName());

    // The dictionary's search by size has to follow the change: 6431 is now found under 300 x 500
    // mm, and nothing is left under 11 x 17 in.
    second.SetDimensions(Mm(500), Mm(300));
    EXPECT_EQ(first.GetWidth(), Mm(300));
    EXPECT_EQ(first.GetLength(), Mm(500));
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(300), Mm(500))), std::vector<std::int32_t>{6431});
    EXPECT_FALSE(dictionary.AnyExist(In(11), In(17)));

    // The search by this id must follow as well, although the id was set through a handle and not
    // through the dictionary.
    second.SetMsId(1234);
    second.SetType(DataModelIds::PAGE_SIZE_TYPE_MS_STANDARD);
    second.SetDisplayUnits(Value(kMillimetres));
    EXPECT_EQ(first.GetMsId(), 1234);
    EXPECT_EQ(first.GetType(), DataModelIds::PAGE_SIZE_TYPE_MS_STANDARD);
    EXPECT_EQ(first.GetDisplayUnits().GetValueEnum(), kMillimetres);
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(1234)), std::vector<std::int32_t>{6431});
    // None of the setters above touches the value id, the key by which handles compare.
    EXPECT_EQ(first.GetValueId().GetValueEnum(), 6431);
}

TEST_F(PageSizeHandle, UntouchedMarginsReadAsTheDictionarysDefaults)
{
    PageSizeDictionary dictionary(nullptr, false);
    PageSize letter(dictionary, dictionary.GetPageSizeEntryRef(Value(kNaLetter)));
    PageSize a4(dictionary, dictionary.GetPageSizeEntryRef(Value(kIsoA4)));
    Dimension m1, m2, m3, m4;
    letter.GetMargins(m1, m2, m3, m4);
    // Until the dictionary gets other defaults, an untouched margin reads as one micrometre.
    EXPECT_EQ(m1, Um(1));

    // Set after the handles were made: they look the defaults up when read, so letter reports 4,
    // 5, 6 and 7 mm without being touched.
    dictionary.SetDefaultMargins(Mm(4), Mm(5), Mm(6), Mm(7));
    // A margin set to exactly the initial value still reads as the default.
    a4.SetMargins(Mm(2), Um(1), Mm(2), Um(2));
    letter.GetMargins(m1, m2, m3, m4);
    EXPECT_EQ(std::vector<Dimension>({m1, m2, m3, m4}), std::vector<Dimension>({Mm(4), Mm(5), Mm(6), Mm(7)}));
    a4.GetMargins(m1, m2, m3, m4);
    EXPECT_EQ(std::vector<Dimension>({m1, m2, m3, m4}), std::vector<Dimension>({Mm(2), Mm(5), Mm(2), Um(2)}));
    // The entry itself keeps what was set.
    dictionary.GetPageSizeEntryRef(Value(kIsoA4)).GetMargins(m1, m2, m3, m4);
    EXPECT_EQ(m2, Um(1));
}

TEST_F(PageSizeHandle, SettersOnTheCustomSizeHandleChangeNothing)
{
    PageSizeDictionary dictionary(nullptr, false);
    PageSize custom(dictionary, dictionary.GetPageSizeEntryRef(Value(kTavikCustom)));
    // The setters on this handle return quietly instead of throwing, so a caller notices the
    // refusal only by reading back: the id stays 0 and the size 210 x 297 mm.
    custom.SetMsId(55);
    custom.SetDimensions(Mm(10), Mm(20));
    custom.SetMargins(Mm(3), Mm(3), Mm(3), Mm(3));
    custom.SetOverrideDisplayString("Mine");
    EXPECT_EQ(custom.GetMsId(), 0);
    EXPECT_EQ(custom.GetWidth(), Mm(210));
    EXPECT_EQ(Text(custom.GetDisplayString()), "210 x 297 mm");
    // The refused size must not turn up in the dictionary's search either.
    EXPECT_FALSE(dictionary.AnyExist(Mm(10), Mm(20)));
}

TEST_F(PageSizeHandle, DumpTextNamesTheValue)
{
    PageSizeDictionary dictionary(nullptr, false);
    const PageSize letter(dictionary, dictionary.GetPageSizeEntryRef(Value(kNaLetter)));
    // The dump is a fixed prefix followed by the value id's own dump, made with the same argument.
    EXPECT_EQ(letter.GetDumpDisplayString(false),
              CXString("PageSize: ") + Value(kNaLetter).GetDumpDisplayString(false));
    // With true the text adds the number in decimal and hexadecimal to the name: 6430 is 0x191e.
    EXPECT_EQ(Text(letter.GetDumpDisplayString(true)), "PageSize: 'na-letter' 6430 (0x191e)");
}

}  // namespace pagesize_test
