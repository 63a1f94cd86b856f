/*
 * Tests PageSizeDictionary in memory: loading the predefined table, finding entries by each key,
 * changing them, and adding new ones. The entries sit in one store keyed by value, and indexes
 * over dimensions, type, paper id, option name and names lead to them. Some indexes are made on
 * first use, so several tests look something up first to have the index in place before they
 * change an entry. Most checks compare value numbers in list order, because the order under a
 * shared key is part of what callers see.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "datamodel/attributes/pagesizetablerow.h"
#include "datamodel/attributes/valueid.h"
#include "pagesizetesting.h"
#include "tavik/expectthrow.h"
#include "toolbelt/productstringloader.h"

namespace pagesizedictionary_test {

using namespace pagesizetest;
using DataModelIds::PageSizeTypeEnum;

constexpr std::int32_t kMediaSizeFeature = 168;  // tkdv-media-size-option
// Text that the exceptions for an unheld entry are expected to carry, together with the method
// name given at each use.
constexpr const char* kUniqueIndex = "utilities/dictionary/dictionaryindexwithunique";

std::vector<PageSizeTableRow> Rows()
{
    const PageSizeTable table = GetPageSizeTable();
    return std::vector<PageSizeTableRow>(table.rows, table.rows + table.count);
}

// The reference leads into the table's own rows and not into the local variable, so it stays good
// after the return. A number without a row throws, so a mistyped value in a test fails loudly
// instead of comparing with the wrong row.
const PageSizeTableRow& RowOf(std::int32_t value)
{
    const PageSizeTable table = GetPageSizeTable();
    for (std::size_t i = 0; i < table.count; ++i) {
        if (table.rows[i].value == value) {
            return table.rows[i];
        }
    }
    throw std::runtime_error("no such row");
}

// Takes a copy to sort, for look-ups whose order is not fixed and where just the set of entries
// matters.
std::vector<std::int32_t> Sorted(std::vector<std::int32_t> values)
{
    std::sort(values.begin(), values.end());
    return values;
}

// A side in whole millimetres as the dimension key rounds it.
double WholeMm(std::int32_t micrometres) { return Number::Round(micrometres / 1000.0, 0, 0.499999); }

using PageSizeTableLoading = PageSizeTest;
using PageSizeLookups = PageSizeTest;
using PageSizeChanges = PageSizeTest;
using PageSizeAdding = PageSizeTest;

// ---- The table ----

TEST_F(PageSizeTableLoading, EveryRowLoadsWithAllItsFields)
{
    // The second argument picks the full table; with false the dictionary gets the short one of
    // Letter and A4.
    PageSizeDictionary dictionary(nullptr, true);
    const FeatureId mediaSize(static_cast<DataModelIds::tagFeatureEnum>(kMediaSizeFeature));
    const std::vector<PageSizeTableRow> rows = Rows();
    // The row count is fixed on purpose here and again at the end of the test. Adding or removing
    // a row means changing both numbers.
    ASSERT_EQ(rows.size(), 99u);
    std::set<std::int32_t> values;
    for (const PageSizeTableRow& row : rows) {
        SCOPED_TRACE(row.valueName);
        // insert reports false for a number already seen, so this catches two rows that share a
        // value.
        EXPECT_TRUE(values.insert(row.value).second);
        // The number and the name are the same media-size value of the value table.
        EXPECT_EQ(Text(Value(row.value).GetValueName()), row.valueName);
        EXPECT_TRUE(Value(row.value).IsAssociatedWithThisFeature(mediaSize));
        // Rows must list the short side first. Entries order their sides, so a row the other way
        // round would fail the width and length checks below.
        EXPECT_LE(row.width, row.length);

        ASSERT_TRUE(dictionary.Exists(Value(row.value)));
        const PageSizeDictionaryEntry& entry = dictionary.GetPageSizeEntryRef(Value(row.value));
        EXPECT_EQ(EnumOf(&entry), row.value);
        EXPECT_EQ(entry.GetWidth(), Um(row.width));
        EXPECT_EQ(entry.GetLength(), Um(row.length));
        EXPECT_EQ(entry.GetDisplayUnits().GetValueEnum(), row.displayUnits);
        EXPECT_EQ(entry.GetType(), row.type);
        EXPECT_EQ(Text(entry.GetAdobeNameString()), row.adobeName);
        EXPECT_EQ(Text(entry.GetMsPageMediaSizeOptionName()), row.msOptionName);
        EXPECT_EQ(entry.IsPredefinedMsOptionName(), row.predefinedMsOptionName);
        EXPECT_EQ(entry.GetMsId(), row.msId);
        EXPECT_TRUE(entry.GetMsFormName().IsEmpty());
        EXPECT_TRUE(entry.GetOverrideDisplayString().IsEmpty());
        EXPECT_FALSE(entry.IsFlaggedForDeletion());
        Dimension m1, m2, m3, m4;
        // Margins start out the same on all four sides, at the dictionary's initial value, until
        // SetMargins gives an entry its own.
        entry.GetMargins(m1, m2, m3, m4);
        for (const Dimension& margin : {m1, m2, m3, m4}) {
            EXPECT_EQ(margin, dictionary.GetInitialMarginValue());
        }
    }
    // The two kinds together account for all 99 rows. The custom-size entry has a private type and
    // is not counted by either look-up.
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD).size() +
                  dictionary.GetPageSizeEntryRefs(DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE).size(),
              99u);
}

TEST_F(PageSizeTableLoading, TheShortTableHoldsLetterAndA4Only)
{
    PageSizeDictionary dictionary(nullptr, false);
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD)),
              (std::vector<std::int32_t>{kNaLetter, kIsoA4}));
    EXPECT_FALSE(dictionary.AnyExist(DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE));
    // RowOf throws if the full table has no ledger, so this shows that the short table leaves out
    // a size which really is predefined.
    EXPECT_FALSE(dictionary.Exists(Value(RowOf(6431).value)));  // ledger
    const PageSizeDictionaryEntry& letter = dictionary.GetPageSizeEntryRef(Value(kNaLetter));
    const PageSizeDictionaryEntry& a4 = dictionary.GetPageSizeEntryRef(Value(kIsoA4));
    EXPECT_TRUE(letter.GetOverrideDisplayString().IsEmpty());
    EXPECT_TRUE(a4.GetOverrideDisplayString().IsEmpty());
    // Without a string loader the inch string has no unit behind it, while the millimetre string
    // has one. With a loader the same entry reads "8.5 x 11 in", so code that searches by this
    // string must know how the dictionary was built.
    EXPECT_EQ(Text(letter.GetDefaultDisplayString()), "8.5 x 11");
    EXPECT_EQ(Text(a4.GetDefaultDisplayString()), "210 x 297 mm");
}

TEST_F(PageSizeTableLoading, ALoaderGivesTheProductsNamesAndLocalisedDefaultStrings)
{
    // The loader supplies override names for two values only. The default strings are made from
    // the sides in either case, so both kinds of text can be told apart on one entry.
    ProductStringLoader loader;
    loader.SetStringForValue(kNaLetter, u"Letter (8\u00bd \u00d7 11 in)");
    loader.SetStringForValue(kIsoA4, "A4 paper");
    PageSizeDictionary dictionary(&loader, true);
    const PageSizeDictionaryEntry& letter = dictionary.GetPageSizeEntryRef(Value(kNaLetter));
    EXPECT_EQ(letter.GetOverrideDisplayString(), CXString(u"Letter (8\u00bd \u00d7 11 in)"));
    EXPECT_EQ(Text(letter.GetDefaultDisplayString()), "8.5 x 11 in");
    EXPECT_EQ(Text(dictionary.GetPageSizeEntryRef(Value(kIsoA4)).GetDefaultDisplayString()), "210 x 297 mm");
    // A value the product names nothing for keeps an empty override.
    EXPECT_TRUE(dictionary.GetPageSizeEntryRef(Value(6431)).GetOverrideDisplayString().IsEmpty());

    // The display-name index holds the product's name, not the default string.
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(CXString("A4 paper"))), std::vector<std::int32_t>{kIsoA4});
    // Once an entry has an override, its default string is no longer a key. Ledger has no
    // override, so its default string still finds it.
    EXPECT_TRUE(dictionary.GetPageSizeEntryRefs(CXString("210 x 297 mm")).empty());
    EXPECT_TRUE(dictionary.AnyExist(CXString("11 x 17 in")));  // ledger, unnamed by the product
}

// ---- Look-ups ----

// Every row is found by each of its keys: paper id, option name, display
// name and dimensions, also with the sides swapped and anywhere inside the
// whole-millimetre rounding of each side; just outside it, it is not.
TEST_F(PageSizeLookups, EveryRowIsFoundByEachKey)
{
    PageSizeDictionary dictionary(nullptr, true);
    for (const PageSizeTableRow& row : Rows()) {
        SCOPED_TRACE(row.valueName);
        const PageSizeDictionaryEntry& entry = dictionary.GetPageSizeEntryRef(Value(row.value));
        // A row with paper id 0 has no Windows id and is not in that index, so there is nothing to
        // look up.
        if (row.msId != 0) {
            EXPECT_TRUE(dictionary.AnyExist(row.msId));
            EXPECT_TRUE(Holds(dictionary.GetPageSizeEntryRefs(row.msId), entry));
        }
        // Option names are shared by some rows, so the check asks whether the list holds this
        // entry and not whether it is the sole one.
        EXPECT_TRUE(dictionary.AnyExists(CXString(row.msOptionName)));
        EXPECT_TRUE(Holds(dictionary.GetPageSizeOptionEntryRefs(CXString(row.msOptionName)), entry));
        EXPECT_TRUE(dictionary.AnyExist(entry.GetDefaultDisplayString()));
        EXPECT_TRUE(Holds(dictionary.GetPageSizeEntryRefs(entry.GetDefaultDisplayString()), entry));

        const Dimension width = Um(row.width);
        const Dimension length = Um(row.length);
        EXPECT_TRUE(dictionary.AnyExist(width, length));
        EXPECT_TRUE(Holds(dictionary.GetPageSizeEntryRefs(width, length), entry));
        EXPECT_TRUE(Holds(dictionary.GetPageSizeEntryRefs(length, width), entry));

        // Each side rounds to a whole millimetre, x.5 rounding down.
        const double w = WholeMm(row.width);
        // For Letter, 215.9 x 279.4 mm, the whole sides are 216 and 279. The probes 215.51 x
        // 279.49 and 279.5 x 216.5 still round to them, while 216.51 becomes 217 and 278.49
        // becomes 278, which are other keys.
        const double l = WholeMm(row.length);
        EXPECT_TRUE(Holds(dictionary.GetPageSizeEntryRefs(Mm(w - 0.49), Mm(l + 0.49)), entry));
        EXPECT_TRUE(Holds(dictionary.GetPageSizeEntryRefs(Mm(l + 0.5), Mm(w + 0.5)), entry));
        EXPECT_FALSE(Holds(dictionary.GetPageSizeEntryRefs(Mm(w + 0.51), Mm(l)), entry));
        EXPECT_FALSE(Holds(dictionary.GetPageSizeEntryRefs(Mm(w), Mm(l - 0.51)), entry));
    }
}

TEST_F(PageSizeLookups, SizesWithinAMillimetreShareAKeyInTableOrder)
{
    // Keys are made of rounded sides, so a look-up returns every entry that shares them: 457.2 mm
    // becomes 457 for both of the first two sizes. The same rounding lets inches find A4, as 8.27
    // x 11.69 in is about 210.06 x 296.93 mm.
    PageSizeDictionary dictionary(nullptr, true);
    // 330.2 mm and 329.8 mm both come to 330 mm.
    const std::vector<std::int32_t> thirteenByEighteen{6478, 6513};  // na-13x18, 12_99x18
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Um(330200), Um(457200))), thirteenByEighteen);
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Um(457200), Um(329800))), thirteenByEighteen);
    // ISO B5 as an envelope and as a sheet: the envelope comes first.
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(250), Mm(176))), (std::vector<std::int32_t>{6446, 6455}));
    // Two values of one size.
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Um(111125), Um(146050))),
              (std::vector<std::int32_t>{6506, 6529}));
    // A4 given in inches, as a Windows form would give it.
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(In(8.27), In(11.69))), std::vector<std::int32_t>{kIsoA4});
    // The banner sizes fit the key.
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(1200), Mm(297))), std::vector<std::int32_t>{10961});
    // AnyExist and the list look-up must agree. An unknown size gives an empty list, not the
    // Letter entry that a look-up by value falls back to.
    EXPECT_FALSE(dictionary.AnyExist(Mm(100), Mm(100)));
    EXPECT_TRUE(dictionary.GetPageSizeEntryRefs(Mm(100), Mm(100)).empty());
}

TEST_F(PageSizeLookups, EntriesSharingAnOptionNameComeBackTogether)
{
    PageSizeDictionary dictionary(nullptr, true);
    // The index is made on first use from the store, whose order is its own.
    EXPECT_EQ(Sorted(Enums(dictionary.GetPageSizeOptionEntryRefs("NorthAmericaOversizedTabloid"))),
              (std::vector<std::int32_t>{6451, 6515}));
    EXPECT_EQ(Sorted(Enums(dictionary.GetPageSizeOptionEntryRefs("NorthAmericaNumber5.5Envelope"))),
              (std::vector<std::int32_t>{6506, 6529}));
    // Later additions come after the entries it was made with.
    const PageSizeDictionaryEntry& added = dictionary.AddNewEntry(
        PageSizeDictionaryEntry(Value(99001), Mm(5), Mm(5), Value(kMillimetres), "", 0, "", Um(1), Um(1),
                                Um(1), Um(1), DataModelIds::PAGE_SIZE_TYPE_TRANSIENT, "", "NorthAmerica13x19",
                                false, false));
    // The look-ups above have already made the option index, so this entry was put into an
    // existing index. It has to stand last under its name, behind the table's own entry.
    EXPECT_EQ(dictionary.GetPageSizeOptionEntryRefs("NorthAmerica13x19").back(), &added);
    EXPECT_FALSE(dictionary.AnyExists("northamericaletter"));  // names are case-sensitive
    EXPECT_TRUE(dictionary.GetPageSizeOptionEntryRefs("NoSuchOption").empty());
}

TEST_F(PageSizeLookups, PaperIdZeroMeansNone)
{
    PageSizeDictionary dictionary(nullptr, true);
    // Entries without a paper id carry 0, so indexing that number would return a list of unrelated
    // sizes. Both look-ups treat it as no id at all.
    EXPECT_FALSE(dictionary.AnyExist(0));
    EXPECT_TRUE(dictionary.GetPageSizeEntryRefs(0).empty());
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(98)), std::vector<std::int32_t>{6460});  // iso-b6
    EXPECT_FALSE(dictionary.AnyExist(4711));
    EXPECT_TRUE(dictionary.GetPageSizeEntryRefs(4711).empty());
}

TEST_F(PageSizeLookups, AnyValueWithoutAnEntryReadsAsLetter)
{
    PageSizeDictionary dictionary(nullptr, false);
    const PageSizeDictionaryEntry& letter = dictionary.GetPageSizeEntryRef(Value(kNaLetter));
    for (const std::int32_t value : {6431, kUnspecified, 7491, 99999, -1}) {
        // The addresses are compared to show that callers get the stored Letter entry itself and
        // no copy. Since the answer is never an error, Exists is the way to tell a real match from
        // this fallback. Ledger, 6431, is in the list because the short table lacks it.
        EXPECT_EQ(&dictionary.GetPageSizeEntryRef(Value(value)), &letter) << value;
        EXPECT_FALSE(dictionary.Exists(Value(value))) << value;
    }
}

TEST_F(PageSizeLookups, TheCustomSizeEntryIsFoundOnlyByItsValue)
{
    PageSizeDictionary dictionary(nullptr, false);
    // Exists and the look-up by value know this entry although the indexes do not. It is made from
    // the default paper size, and indexing it would give each search for A4 a second match.
    EXPECT_TRUE(dictionary.Exists(Value(kTavikCustom)));
    const PageSizeDictionaryEntry& custom = dictionary.GetPageSizeEntryRef(Value(kTavikCustom));
    EXPECT_EQ(EnumOf(&custom), kTavikCustom);
    EXPECT_EQ(custom.GetType(), DataModelIds::PAGE_SIZE_TYPE_PRIVATE);
    EXPECT_EQ(&dictionary.GetPageSizeEntryRef(Value(kTavikCustom)), &custom);  // built once
    // Metric paper: A4 in millimetres. No index holds it.
    EXPECT_EQ(custom.GetWidth(), Mm(210));
    EXPECT_EQ(custom.GetDisplayUnits().GetValueEnum(), kMillimetres);
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(210), Mm(297))), std::vector<std::int32_t>{kIsoA4});
    EXPECT_FALSE(dictionary.AnyExist(DataModelIds::PAGE_SIZE_TYPE_PRIVATE));
}

TEST_F(PageSizeLookups, ByNameListsDisplayNameMatchesThenFormNameMatches)
{
    PageSizeDictionary dictionary(nullptr, true);
    const PageSizeDictionaryEntry& a4 = dictionary.GetPageSizeEntryRef(Value(kIsoA4));
    const PageSizeDictionaryEntry& a3 = dictionary.GetPageSizeEntryRef(Value(6435));
    const PageSizeDictionaryEntry& a5 = dictionary.GetPageSizeEntryRef(Value(6437));
    // The look-up comes before the setters so that they have to update indexes that already exist,
    // instead of having them built later from the finished entries.
    ASSERT_FALSE(dictionary.AnyExist(CXString("Office")));  // makes both name indexes
    // A4 gets the name first, but as a form name, so it must still be listed behind A3 and A5,
    // which match by display name. Within each group the order is the one in which the names were
    // set.
    dictionary.SetMsFormName(a4, "Office");
    dictionary.SetOverrideDisplayString(a3, "Office");
    dictionary.SetOverrideDisplayString(a5, "Office");
    dictionary.SetMsFormName(a5, "Office");
    EXPECT_TRUE(dictionary.AnyExist(CXString("Office")));
    // a5 is listed twice: once by its display name, once by its form name.
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(CXString("Office"))),
              (std::vector<std::int32_t>{6435, 6437, kIsoA4, 6437}));
    EXPECT_FALSE(dictionary.AnyExist(CXString("office")));
    EXPECT_TRUE(dictionary.GetPageSizeEntryRefs(CXString("office")).empty());
}

// ---- Changing entries ----

TEST_F(PageSizeChanges, SetDimensionsMovesTheSameEntryToItsNewKey)
{
    PageSizeDictionary dictionary(nullptr, true);
    const PageSizeDictionaryEntry& a4 = dictionary.GetPageSizeEntryRef(Value(kIsoA4));
    // The sides are passed long side first and come back ordered as 200 x 300. The returned
    // reference is the entry the caller already had, so references held elsewhere stay valid
    // through the change.
    const PageSizeDictionaryEntry& changed = dictionary.SetDimensions(a4, Mm(300), Mm(200));
    EXPECT_EQ(&changed, &a4);
    EXPECT_EQ(a4.GetWidth(), Mm(200));
    EXPECT_EQ(a4.GetLength(), Mm(300));
    // The old key must be gone as well; an index entry left behind would offer this sheet for a
    // size it no longer has.
    EXPECT_FALSE(dictionary.AnyExist(Mm(210), Mm(297)));
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(200), Mm(300))), std::vector<std::int32_t>{kIsoA4});
    // The default display string is the one the entry was built with.
    EXPECT_EQ(Text(a4.GetDefaultDisplayString()), "210 x 297 mm");
}

TEST_F(PageSizeChanges, AChangedEntryComesAfterThoseAlreadyUnderItsNewKeys)
{
    PageSizeDictionary dictionary(nullptr, true);
    const PageSizeDictionaryEntry& isoB5 = dictionary.GetPageSizeEntryRef(Value(6455));
    const PageSizeDictionaryEntry& envelope = dictionary.GetPageSizeEntryRef(Value(6446));
    // The envelope's id was 34 already, so no key changes, yet the setter takes the entry out of
    // its indexes and puts it back at the end. The pair under 176 x 250 mm turns from 6446, 6455
    // into 6455, 6446. Code that relies on the first match can therefore see a different entry
    // after any such setter.
    dictionary.SetMsId(envelope, 34);  // unchanged keys still re-enter the indexes
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(176), Mm(250))), (std::vector<std::int32_t>{6455, 6446}));
    dictionary.SetPageSizeType(isoB5, DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE);
    const std::vector<std::int32_t> envelopes = Enums(dictionary.GetPageSizeEntryRefs(
        DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE));
    // The sheet joins the envelopes behind those already listed, since the type index also appends
    // a changed entry.
    EXPECT_EQ(envelopes.back(), 6455);
    EXPECT_EQ(isoB5.GetType(), DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE);
}

TEST_F(PageSizeChanges, NameAndIdSettersKeepTheLazyIndexesRight)
{
    PageSizeDictionary dictionary(nullptr, true);
    const PageSizeDictionaryEntry& ledger = dictionary.GetPageSizeEntryRef(Value(6431));
    // Make every lazy index first, so the setters must re-key them.
    ASSERT_TRUE(dictionary.AnyExist(CXString("11 x 17")));
    // Paper id 17 belongs to ledger alone in this table, which is why the id can be expected to
    // vanish completely once it becomes 4000.
    ASSERT_TRUE(dictionary.AnyExist(17));
    dictionary.SetOverrideDisplayString(ledger, "Tabloid");
    dictionary.SetMsId(ledger, 4000);
    dictionary.SetMsFormName(ledger, "11x17 form");
    dictionary.SetDisplayUnits(ledger, Value(kMillimetres));
    // The override takes the place of the default string as display-name key, so the old text
    // finds nothing. The form name is a key of its own, and the entry is then found by either
    // name.
    EXPECT_FALSE(dictionary.AnyExist(CXString("11 x 17")));
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(CXString("Tabloid"))), std::vector<std::int32_t>{6431});
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(CXString("11x17 form"))), std::vector<std::int32_t>{6431});
    EXPECT_FALSE(dictionary.AnyExist(17));
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(4000)), std::vector<std::int32_t>{6431});
    EXPECT_EQ(ledger.GetDisplayUnits().GetValueEnum(), kMillimetres);
}

TEST_F(PageSizeChanges, SetMarginsKeepsTheKeys)
{
    PageSizeDictionary dictionary(nullptr, true);
    const PageSizeDictionaryEntry& letter = dictionary.GetPageSizeEntryRef(Value(kNaLetter));
    // Margins are part of no key, so the paper id and the dimensions must still find Letter
    // afterwards. The four values are distinct, so a mix-up of the first and last would show.
    const PageSizeDictionaryEntry& changed = dictionary.SetMargins(letter, Mm(1), Mm(2), Mm(3), Mm(4));
    EXPECT_EQ(&changed, &letter);
    Dimension m1, m2, m3, m4;
    dictionary.GetPageSizeEntryRef(Value(kNaLetter)).GetMargins(m1, m2, m3, m4);
    EXPECT_EQ(m1, Mm(1));
    EXPECT_EQ(m4, Mm(4));
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(1)), std::vector<std::int32_t>{kNaLetter});
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(In(8.5), In(11))), std::vector<std::int32_t>{kNaLetter});
}

// A caller's old copy of an entry finds the stored entry by its value; what
// has changed since stays changed.
TEST_F(PageSizeChanges, ASetterGivenAnOldCopyChangesOnlyItsOwnField)
{
    PageSizeDictionary dictionary(nullptr, true);
    const PageSizeDictionaryEntry& a5 = dictionary.GetPageSizeEntryRef(Value(6437));
    // The copy is taken before the stored entry gets its new name, so it still has an empty
    // override. A setter that wrote the whole copy back, and not just its own field, would wipe
    // out "Half sheet".
    const PageSizeDictionaryEntry oldCopy = a5;
    dictionary.SetOverrideDisplayString(a5, "Half sheet");
    dictionary.SetMsId(oldCopy, 5000);
    dictionary.SetMargins(oldCopy, Mm(5), Mm(5), Mm(5), Mm(5));
    EXPECT_EQ(Text(a5.GetOverrideDisplayString()), "Half sheet");
    EXPECT_EQ(a5.GetMsId(), 5000);
    // The name index must agree with the entry too, since the two setters called with the old copy
    // may not re-key it under the outdated name.
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(CXString("Half sheet"))), std::vector<std::int32_t>{6437});
}

TEST_F(PageSizeChanges, AnEntryTheStoreDoesNotHoldChangesNothing)
{
    PageSizeDictionary dictionary(nullptr, false);
    // The custom-size entry lives outside the store, so the setters cannot find its value in the
    // unique index and throw. This holds even for SetMargins, which touches no key.
    const PageSizeDictionaryEntry& custom = dictionary.GetPageSizeEntryRef(Value(kTavikCustom));
    tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(
        [&] { dictionary.SetMsId(custom, 7); }, kUniqueIndex, 0, "DictionaryIndexWithUnique::GetNonConstEntryRef");
    tavik::test::ExpectTavikThrow<ExceptionUnknownKeyRequest>(
        [&] { dictionary.SetMargins(custom, Mm(1), Mm(1), Mm(1), Mm(1)); }, kUniqueIndex, 0,
        "DictionaryIndexWithUnique::GetNonConstEntryRef");
    // The throw has to come before any write: neither the entry nor the paper-id index may have
    // taken the 7.
    EXPECT_EQ(custom.GetMsId(), 0);
    EXPECT_FALSE(dictionary.AnyExist(7));
}

TEST_F(PageSizeChanges, ReplaceEntryRefusesAnotherEntrysValue)
{
    PageSizeDictionary dictionary(nullptr, false);
    const PageSizeDictionaryEntry& a4 = dictionary.GetPageSizeEntryRef(Value(kIsoA4));
    const PageSizeDictionaryEntry& letter = dictionary.GetPageSizeEntryRef(Value(kNaLetter));
    // The replacement carries Letter's value. Accepting it for A4 would leave two entries with one
    // value, and the store allows one entry for each.
    PageSizeDictionaryEntry clash(letter);
    EXPECT_THROW(dictionary.ReplaceEntry(a4, clash), ExceptionDuplicateDictionaryIndexEntry);
    // A refused replacement must leave both entries under their old keys. Had A4 been taken out
    // before the check and not put back, it would be missing from one of these look-ups.
    EXPECT_EQ(EnumOf(&dictionary.GetPageSizeEntryRef(Value(kIsoA4))), kIsoA4);
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(210), Mm(297))), std::vector<std::int32_t>{kIsoA4});
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(In(8.5), In(11))), std::vector<std::int32_t>{kNaLetter});
}

// ---- Adding entries ----

TEST_F(PageSizeAdding, AnEntryWithAValuePresentIsRefusedAndChangesNothing)
{
    PageSizeDictionary dictionary(nullptr, false);
    PageSizeDictionaryEntry again(dictionary.GetPageSizeEntryRef(Value(kIsoA4)));
    // The copy keeps A4's value but gets sides that no entry has, so any trace of the refused
    // entry in the dimension index would show up under 100 x 100 mm.
    again.SetDimensions(Mm(100), Mm(100));
    EXPECT_THROW(dictionary.AddNewEntry(again), ExceptionDuplicateDictionaryIndexEntry);
    EXPECT_FALSE(dictionary.AnyExist(Mm(100), Mm(100)));
    EXPECT_EQ(dictionary.GetPageSizeEntryRefs(DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD).size(), 2u);

    PageSizeDictionaryEntry ledger(Value(6431), In(11), In(17), Value(kInches), "", 17, "", Um(1), Um(1), Um(1),
                                   Um(1), DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD, "Tabloid",
                                   "NorthAmerica11x17", true, false);
    const PageSizeDictionaryEntry& stored = dictionary.AddNewEntry(ledger);
    // The dictionary keeps its own copy. Callers should go on with the returned reference, because
    // later changes to their own object do not reach the stored one.
    EXPECT_NE(&stored, &ledger);
    EXPECT_EQ(&dictionary.GetPageSizeEntryRef(Value(6431)), &stored);
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(17)), std::vector<std::int32_t>{6431});
}

TEST_F(PageSizeAdding, AStandardFormOfAKnownSizeMergesIntoIt)
{
    PageSizeDictionary dictionary(nullptr, true);
    // Taken before the add, so that the address comparison below proves the form was merged into
    // this very entry and that no second A4 was made.
    const PageSizeDictionaryEntry& a4 = dictionary.GetPageSizeEntryRef(Value(kIsoA4));
    const PageSizeDictionaryEntry& merged = dictionary.AddNewEntry(
        Mm(297), Mm(210), Value(kInches), DataModelIds::PAGE_SIZE_TYPE_MS_STANDARD, "", 9, "A4 (Windows)");
    EXPECT_EQ(&merged, &a4);
    // A merge passes on the names and the id but not the units: the form came in inches and the
    // entry stays metric.
    EXPECT_EQ(Text(a4.GetMsFormName()), "A4 (Windows)");
    EXPECT_EQ(a4.GetMsId(), 9);
    EXPECT_TRUE(a4.GetOverrideDisplayString().IsEmpty());  // no display name given
    // Kind, sides and units stay the entry's own.
    EXPECT_EQ(a4.GetType(), DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD);
    EXPECT_EQ(a4.GetDisplayUnits().GetValueEnum(), kMillimetres);
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(CXString("A4 (Windows)"))), std::vector<std::int32_t>{kIsoA4});

    // The first non-custom entry of the key takes the names: the envelope.
    const PageSizeDictionaryEntry& b5 = dictionary.AddNewEntry(
        Mm(176), Mm(250), Value(kMillimetres), DataModelIds::PAGE_SIZE_TYPE_MS_STANDARD, "B5 (ISO)", 0, "");
    // Both 6446 and 6455 have these sides. The envelope comes first in the table and so receives
    // the name, even when the form was meant for the sheet.
    EXPECT_EQ(EnumOf(&b5), 6446);
    EXPECT_EQ(Text(b5.GetOverrideDisplayString()), "B5 (ISO)");
    EXPECT_EQ(b5.GetMsId(), 34);  // 0 leaves the id alone
}

TEST_F(PageSizeAdding, ACustomKindOrASizeMatchingOnlyCustomEntriesIsANewEntry)
{
    PageSizeDictionary dictionary(nullptr, true);
    const PageSizeDictionaryEntry& windowsCustom = dictionary.AddNewEntry(
        Mm(210), Mm(297), Value(kMillimetres), DataModelIds::PAGE_SIZE_TYPE_MS_CUSTOM, "My A4", 300, "My A4");
    // A custom kind never merges, although the sides are exactly those of A4. It gets a value of
    // its own, named after the display name, and stands behind A4 under the shared key.
    EXPECT_NE(EnumOf(&windowsCustom), kIsoA4);
    EXPECT_EQ(Text(windowsCustom.GetValueId().GetValueName()), "My A4");
    EXPECT_EQ(windowsCustom.GetType(), DataModelIds::PAGE_SIZE_TYPE_MS_CUSTOM);
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(210), Mm(297))),
              (std::vector<std::int32_t>{kIsoA4, EnumOf(&windowsCustom)}));

    // This kind counts as custom too, so the entry can sit under the key of 123 x 456 mm without
    // being a target for merging.
    const PageSizeDictionaryEntry& transient = dictionary.AddNewEntry(
        Mm(123), Mm(456), Value(kMillimetres), DataModelIds::PAGE_SIZE_TYPE_TRANSIENT, "Odd", 0, "");
    // A standard form of that size finds only the custom-kind entry: new entry.
    const PageSizeDictionaryEntry& standard = dictionary.AddNewEntry(
        Mm(456), Mm(123), Value(kMillimetres), DataModelIds::PAGE_SIZE_TYPE_MS_STANDARD, "", 0, "Odd form");
    EXPECT_NE(&standard, &transient);
    // With no display name the value takes its name from the form name. The override stays empty
    // all the same, so the user is shown the default string made from the sides.
    EXPECT_EQ(Text(standard.GetValueId().GetValueName()), "Odd form");
    EXPECT_EQ(standard.GetWidth(), Mm(123));  // sides ordered
    EXPECT_EQ(Text(standard.GetMsFormName()), "Odd form");
    EXPECT_TRUE(standard.GetOverrideDisplayString().IsEmpty());
    EXPECT_EQ(Text(standard.GetDefaultDisplayString()), "123 x 456 mm");
    EXPECT_TRUE(standard.GetAdobeNameString().IsEmpty());
    EXPECT_TRUE(standard.GetMsPageMediaSizeOptionName().IsEmpty());
    EXPECT_EQ(Enums(dictionary.GetPageSizeEntryRefs(Mm(123), Mm(456))),
              (std::vector<std::int32_t>{EnumOf(&transient), EnumOf(&standard)}));
}

TEST_F(PageSizeAdding, NewValuesAreNumberedUntilFree)
{
    PageSizeDictionary dictionary(nullptr, false);
    // Every call uses the same sides and a custom kind, so none of them merges and each has to
    // find a value name that is still free.
    const auto add = [&](const CXString& displayName, const CXString& formName) {
        return dictionary
            .AddNewEntry(Mm(50), Mm(60), Value(kMillimetres), DataModelIds::PAGE_SIZE_TYPE_MS_CUSTOM, displayName, 0,
                         formName)
            .GetValueId()
            .GetValueName()
            .ToUtf8();
    };
    // Unnamed sizes carry a number from the first on.
    EXPECT_EQ(add("", ""), "Custom Size 1");
    EXPECT_EQ(add("", ""), "Custom Size 2");
    // The display name is used if there is one, otherwise the form name, and a number is added
    // just when that name is taken. Numbering goes on across both sources: Label, then Label 2,
    // then Label 3 from a form name.
    EXPECT_EQ(add("Label", ""), "Label");
    EXPECT_EQ(add("Label", "ignored"), "Label 2");
    EXPECT_EQ(add("", "Label"), "Label 3");
    // A predefined value's name and the custom page-size value are taken.
    EXPECT_EQ(add("iso-a4", ""), "iso-a4 2");
    EXPECT_EQ(add("TavikCustom", ""), "TavikCustom 2");
}

TEST_F(PageSizeAdding, AnotherDictionaryOnTheThreadReusesAValueItDoesNotHold)
{
    PageSizeDictionary first(nullptr, false);
    // The value made here stays registered after the call and can be seen by the next dictionary
    // on this thread.
    const ValueId made = first
                             .AddNewEntry(Mm(77), Mm(88), Value(kMillimetres),
                                          DataModelIds::PAGE_SIZE_TYPE_MS_CUSTOM, "Shared Name", 0, "")
                             .GetValueId();
    // A name counts as taken when this dictionary holds its value, not merely because the value
    // exists. The second dictionary has no such entry, so it uses the existing value again instead
    // of making "Shared Name 2", and one size keeps one identity in both.
    PageSizeDictionary second(nullptr, false);
    const ValueId again = second
                              .AddNewEntry(Mm(77), Mm(88), Value(kMillimetres),
                                           DataModelIds::PAGE_SIZE_TYPE_MS_CUSTOM, "Shared Name", 0, "")
                              .GetValueId();
    EXPECT_EQ(again, made);
}

}  // namespace pagesizedictionary_test
