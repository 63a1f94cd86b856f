/*
 * Checks how attribute identifiers of different kinds compare, sort, copy and print. Most cases
 * are table-driven: a row holds the input and the expected answers, and a loop runs the same
 * checks on each row. Feature and item ids are the real classes, while the value kind is played by
 * a small local class, so the order across three kinds can be tested without a value dictionary.
 * The later tests cover item checksums, resolving an item id to a concrete index, and the debug
 * names of enumerators.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datamodel/attributes/attributeid.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvaluesitemid.h"

namespace attributeid_test {

using DataModelIds::tagFeatureEnum;

// The smallest identifier of the value kind, standing in for the value id.
class StandInValueId final : public AttributeId {
public:
    explicit StandInValueId(int value) : AttributeId(ATTRID_VALUEID), m_value(value) {}
    bool IsDynamicallyGeneratedAttributeId() const override { return false; }
    bool IsWildcard() const override { return false; }
    bool ContainsWildcard() const override { return false; }
    // A negative key would wrap to a large unsigned number; the keys used here are 0, 1 and 9.
    std::uint32_t GetValueForChecksum() const override { return static_cast<std::uint32_t>(m_value); }
    CXString GetAsCpssString() const override { return "stand-in"; }
    std::unique_ptr<AttributeId> Clone() const override { return std::make_unique<StandInValueId>(m_value); }
    bool IsEqual(const AttributeId& other) const override
    {
        // The kind is tested before the cast, and the && keeps the cast from running on any other
        // kind of id.
        return other.GetAttributeIdType() == ATTRID_VALUEID &&
               static_cast<const StandInValueId&>(other).m_value == m_value;
    }
    // This class has no wildcard form, so both wildcard comparisons come down to plain equality.
    bool IsEqualWithWildcards(const AttributeId& other) const override { return IsEqual(other); }
    bool IsEqualWithWildcardsOnlyOnRight(const AttributeId& other) const override { return IsEqual(other); }
    bool LessThan(const AttributeId& other) const override
    {
        // Keys are compared only within the kind. Across kinds the kind enumerators decide, which
        // keeps the order consistent with the other id classes when they are mixed in one
        // container.
        if (other.GetAttributeIdType() == ATTRID_VALUEID) {
            return m_value < static_cast<const StandInValueId&>(other).m_value;
        }
        return ATTRID_VALUEID < other.GetAttributeIdType();
    }
    void Dump(bool) const override {}

private:
    int m_value;
};

// The cast lets the tests use plain numbers, including ones for which they name no enumerator.
FeatureId Feature(int n)
{
    return FeatureId(static_cast<tagFeatureEnum>(n));
}

// Runs four comparisons on each pair, so a row shows at once how strict equality, the two wildcard
// forms and the order differ for the same two ids.
TEST(AttributeIdOrder, KindsFirstThenTheKindsOwnKey)
{
    // A default-constructed feature id is the wildcard. It matches any feature in the wildcard
    // comparisons but is strictly equal to none of the specific ones below.
    const FeatureId wildcard;
    const FeatureId f121 = Feature(121);
    const FeatureId f5000 = Feature(5000);
    // A second object with the same number as f121, so that equality is tested by key and not by
    // address.
    const FeatureId otherF121 = Feature(121);
    const ListOfValuesItemId item0(0u);
    const ListOfValuesItemId item7(7u);
    const ListOfValuesItemId otherItem7(7u);
    // Read as a signed number this would be -1 and would sort before 7; the table expects it after
    // 7.
    const ListOfValuesItemId itemHuge(0xFFFFFFFFu);  // unsigned: the largest index sorts last
    const StandInValueId value1(1);
    const StandInValueId value9(9);

    struct Case {
        // References, because AttributeId is abstract and the comparisons must run on the real
        // classes. The ids declared above have to outlive the table.
        const AttributeId& a;
        const AttributeId& b;
        bool less;         // a.LessThan(b)
        bool equal;        // a.IsEqual(b)
        bool wildEqual;    // a.IsEqualWithWildcards(b)
        // Not symmetric: swapping a and b can change the answer, as the two rows pairing feature
        // 121 with the wildcard show.
        bool rightEqual;   // a.IsEqualWithWildcardsOnlyOnRight(b)
        const char* what;
    };
    // The expected order of kinds is feature, item, value, whatever the keys: the largest item
    // index still sorts before value 1. A wildcard feature matches only within its own kind, so
    // item 7 does not match it.
    const Case cases[] = {
        {item0, f5000, false, false, false, false, "an item id is never less than a feature id"},
        {itemHuge, wildcard, false, false, false, false, "not even the wildcard"},
        {f5000, item0, true, false, false, false, "a feature id sorts before an item id"},
        {item7, value1, true, false, false, false, "an item id is always less than a value id"},
        {itemHuge, value1, true, false, false, false, "whatever the keys"},
        {value1, item0, false, false, false, false, "a value id sorts after an item id"},
        {item0, item7, true, false, false, false, "items: by index"},
        {item7, item0, false, false, false, false, "items: by index, reversed"},
        {item7, itemHuge, true, false, false, false, "items: unsigned indexes"},
        {item7, otherItem7, false, true, true, true, "equal items, with and without wildcards"},
        {item7, wildcard, false, false, false, false, "an item id never equals the wildcard feature"},
        {f121, f5000, true, false, false, false, "features: by enumerator"},
        {wildcard, f121, true, false, true, false, "the wildcard matches on the left only with both sides"},
        {f121, wildcard, false, false, true, true, "the wildcard on the right matches either way"},
        {f121, otherF121, false, true, true, true, "same feature"},
        {value1, value9, true, false, false, false, "values: by their key"},
    };
    for (const Case& c : cases) {
        // Adds the row's description to a failure message, since all rows fail on the same source
        // lines.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.a.LessThan(c.b), c.less);
        EXPECT_EQ(c.a.IsEqual(c.b), c.equal);
        EXPECT_EQ(c.a.IsEqualWithWildcards(c.b), c.wildEqual);
        EXPECT_EQ(c.a.IsEqualWithWildcardsOnlyOnRight(c.b), c.rightEqual);
        // The comparators answer the same questions over pointers.
        EXPECT_EQ(AttributeIdPointerLessThanComparator()(&c.a, &c.b), c.less);
        // The comparators get addresses but must compare the ids behind them; the row with two
        // separate item 7 objects would fail if they compared the pointers.
        EXPECT_EQ(AttributeIdPointerEqualToComparator()(&c.a, &c.b), c.equal);
    }
}

// A std::set needs a strict order over everything put in it. Mixing three kinds checks that the
// kind-first rule holds up in a real container.
TEST(AttributeIdOrder, MixedPointerSetsStayStrictlyOrdered)
{
    const FeatureId f2 = Feature(2);
    const FeatureId f1 = Feature(1);
    const ListOfValuesItemId item3(3u);
    const ListOfValuesItemId item0(0u);
    const StandInValueId value0(0);
    // Same index as item3 at another address, so the set has to treat the two as duplicates.
    const ListOfValuesItemId item3Again(3u);
    // Listed out of order on purpose: six pointers go in and five should remain.
    std::set<const AttributeId*, AttributeIdPointerLessThanComparator> set = {&value0, &item3, &f2, &item0, &f1,
                                                                                &item3Again};
    // Value 0 comes last in spite of its small key because its kind sorts last. The vectors are
    // compared by address, so the entry kept for index 3 must be &item3 and not &item3Again.
    const std::vector<const AttributeId*> expected = {&f1, &f2, &item0, &item3, &value0};
    EXPECT_EQ(std::vector<const AttributeId*>(set.begin(), set.end()), expected);
}

TEST(ListOfValuesItemId, ChecksumIsTheIndexShiftedBy12BitsIn32Bits)
{
    // Index 5 gives 5 * 4096 = 20480. Bits pushed past 32 are lost, so 0x100000 gives 0 and
    // 0x100001 gives 4096, the same as index 1. A checksum therefore does not identify an index by
    // itself.
    const struct {
        std::uint32_t index;
        std::uint32_t checksum;
    } cases[] = {{0, 0}, {1, 4096}, {5, 20480}, {0x100000, 0}, {0xFFFFF, 0xFFFFF000u}, {0x100001, 4096}};
    for (const auto& c : cases) {
        EXPECT_EQ(ListOfValuesItemId(c.index).GetValueForChecksum(), c.checksum) << c.index;
        // The static form must agree with the member, so that callers holding only an index get
        // the same checksum without building an id.
        EXPECT_EQ(ListOfValuesItemId::GetValueForChecksumStatic(c.index), c.checksum) << c.index;
    }
}

TEST(ListOfValuesItemId, ValueSemanticsAndTexts)
{
    ListOfValuesItemId a(4u);
    ListOfValuesItemId b(9u);
    // The indexes are 4 and 9 before this, so the two checks below see them exchanged.
    a.swap(b);
    EXPECT_EQ(a.GetItemIndex(), 9u);
    EXPECT_EQ(b.GetItemIndex(), 4u);
    // Swapping or assigning an id with itself must keep its index, here still 9.
    a.swap(a);
    EXPECT_EQ(a.GetItemIndex(), 9u);
    a = a;
    EXPECT_EQ(a.GetItemIndex(), 9u);
    a.SetItemIndex(2u);
    // Now 2 against 4, as b kept the 4 it got from the swap.
    EXPECT_TRUE(a < b);
    EXPECT_FALSE(a == b);
    EXPECT_EQ(ListOfValuesItemId().GetItemIndex(), 0u);

    // The CPSS text is the same word for an item and leaves out the index; only the dump text
    // below shows it.
    EXPECT_EQ(a.GetAsCpssString().ToUtf8(), "value");
    EXPECT_EQ(a.GetDumpDisplayString(true).ToUtf8(), "ListOfValuesItemId 2");
    EXPECT_EQ(a.GetTypeDebugDisplayString().ToUtf8(), "ItemId");
    EXPECT_FALSE(a.IsWildcard() || a.ContainsWildcard() || a.IsDynamicallyGeneratedAttributeId());

    const std::unique_ptr<AttributeId> clone = a.Clone();
    // Compared through the base class, so this checks that the copy kept both its kind and its
    // index 2.
    EXPECT_TRUE(clone->IsEqual(a));
    EXPECT_EQ(clone->GetAttributeIdType(), AttributeId::ATTRID_ITEMID);
}

TEST(AttributeId, ResolveToSpecificAttributeId)
{
    // Its own index 0 differs from the held 12, so the result shows which of the two was used.
    const ListOfValuesItemId prototype(0u);

    // An item id with a held item: a new item id of that index; the item is consumed.
    std::unique_ptr<ListOfValuesItemId> item(new ListOfValuesItemId(12u));
    std::unique_ptr<AttributeId> resolved = prototype.ResolveToSpecificAttributeId(item);
    // The pointer is passed by reference and emptied by the call, so a held item serves for one
    // resolution only.
    EXPECT_FALSE(item);
    EXPECT_TRUE(resolved->IsEqual(ListOfValuesItemId(12u)));

    // No held item: a clone of the item id itself.
    resolved = prototype.ResolveToSpecificAttributeId(item);
    EXPECT_TRUE(resolved->IsEqual(prototype));

    // A feature id stays itself and leaves the held item alone.
    item.reset(new ListOfValuesItemId(3u));
    // The feature is a temporary that ends with this statement; the result is an object of its own
    // and stays valid after it.
    resolved = Feature(121).ResolveToSpecificAttributeId(item);
    // ASSERT, not EXPECT, because the next line dereferences the pointer.
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetItemIndex(), 3u);
    EXPECT_TRUE(resolved->IsEqual(Feature(121)));
}

// Debug names must never fail: a number outside a vocabulary prints a fixed word, so a dump of
// damaged or newer data still comes out.
TEST(DebugNames, KindsAndVocabularies)
{
    EXPECT_EQ(AttributeId::GetDebugDisplayString(AttributeId::ATTRID_FEATURE).ToUtf8(), "Feature");
    EXPECT_EQ(AttributeId::GetDebugDisplayString(AttributeId::ATTRID_CAPABILITY).ToUtf8(), "Capability");
    EXPECT_EQ(AttributeId::GetDebugDisplayString(AttributeId::ATTRID_VALUEID).ToUtf8(), "ValueId");
    // Covers a number below the first kind, one above the last and a negative one.
    for (int unknown : {0, 5, -1}) {
        EXPECT_EQ(AttributeId::GetDebugDisplayString(static_cast<AttributeId::AttributeIdEnum>(unknown)).ToUtf8(),
                  "UNKNOWN!");
    }
    // A feature prints its number in decimal and in hexadecimal.
    EXPECT_EQ(Feature(3).GetDumpDisplayString(false).ToUtf8(), "Feat=3 (0x3)");
    // The local class does not override the dump text, so this checks the inherited default, which
    // is the name of the kind.
    EXPECT_EQ(StandInValueId(1).GetDumpDisplayString(true).ToUtf8(), "ValueId");

    // The rows for 0 and 15 lie just outside the named kinds 1 to 14, so they catch a bounds check
    // that is off by one at either end.
    const struct {
        int kind;
        const char* name;
    } kinds[] = {{0, "UNKNOWN!"},
                 {1, "AVTE_UNSPECIFIED"},
                 {2, "AVTE_OPTION"},
                 {11, "AVTE_LISTOFVALUES"},
                 {12, "AVTE_LISTOFATTRIBUTES"},
                 {14, "AVTE_DATETIME"},
                 {15, "UNKNOWN!"}};
    for (const auto& k : kinds) {
        const auto kind = static_cast<AttributeValue::AttributeValueEnum>(k.kind);
        EXPECT_EQ(AttributeValue::GetDebugDisplayString(kind).ToUtf8(), k.name);
    }

    // The first and last name of each vocabulary, and its neighbours outside.
    using namespace DataModelIds;
    // The names are looked up while the table is built, through a different static method for each
    // vocabulary; the loop then only compares texts. Casts supply the numbers that have no
    // enumerator.
    const struct {
        CXString name;
        const char* expected;
    } names[] = {
        {FeatureId::GetDebugDisplayStringForMode(DM_MODE_DOCUMENT), "DM_MODE_DOCUMENT"},
        {FeatureId::GetDebugDisplayStringForMode(DM_MODE_DOC_AND_DEVICE), "DM_MODE_DOC_AND_DEVICE"},
        {FeatureId::GetDebugDisplayStringForMode(static_cast<DataModelModeEnum>(0)), "UNKNOWN!"},
        {FeatureId::GetDebugDisplayStringForMode(static_cast<DataModelModeEnum>(4)), "UNKNOWN!"},
        {FeatureId::GetDebugDisplayStringForCapabilitySource(E_CAPSOURCE_OTHER), "E_CAPSOURCE_OTHER"},
        {FeatureId::GetDebugDisplayStringForCpssDefinedFlag(E_IS_CPSS_DEFINED), "E_IS_CPSS_DEFINED"},
        {FeatureId::GetDebugDisplayStringForRequired(E_REQUIRED_MAYBE), "E_REQUIRED_MAYBE"},
        {FeatureId::GetDebugDisplayStringForMutability(E_IMMUTABLE_NEVER), "E_IMMUTABLE_NEVER"},
        {FeatureId::GetDebugDisplayStringForStatus(E_IS_STATUS), "E_IS_STATUS"},
        {FeatureId::GetDebugDisplayStringForTkifCapable(E_TKIF_PRINT_EXPORT_AND_IMPORT),
         "E_TKIF_PRINT_EXPORT_AND_IMPORT"},
        {FeatureId::GetDebugDisplayStringForTkifCapable(static_cast<TkifParticipationEnum>(49)), "UNKNOWN!"},
        {FeatureId::GetDebugDisplayStringForCodeDriven(E_NOT_CODE_DRIVEN), "E_NOT_CODE_DRIVEN"},
        {FeatureId::GetDebugDisplayStringForDevModeParticipation(E_DEVMODE_LOAD_ONLY), "E_DEVMODE_LOAD_ONLY"},
        {FeatureId::GetDebugDisplayStringForSavedSettingsParticipation(E_SAVED_SETTINGS_SAVE_AND_LOAD),
         "E_SAVED_SETTINGS_SAVE_AND_LOAD"},
        {FeatureId::GetDebugDisplayStringForDefaultSettingsParticipation(E_DEFAULT_SETTINGS_LOAD_ONLY),
         "E_DEFAULT_SETTINGS_LOAD_ONLY"},
        {FeatureId::GetDebugDisplayStringForDriverDefaults(E_DRIVER_DEFAULTS_NO_PARTICIPATION),
         "E_DRIVER_DEFAULTS_NO_PARTICIPATION"},
        {FeatureId::GetDebugDisplayStringForStockListParticipate(E_STOCK_LIST_ANY_IF_PARENT_OR_PRINTER),
         "E_STOCK_LIST_ANY_IF_PARENT_OR_PRINTER"},
        {FeatureId::GetDebugDisplayStringForStockListParticipate(static_cast<StockListParticipateEnum>(180)),
         "UNKNOWN!"},
        {FeatureId::GetDebugDisplayStringForValidateCapabilities(E_CAPABILITIES_FULLY_VALIDATED_IF_IN_EFFECTIVE_COL),
         "E_CAPABILITIES_FULLY_VALIDATED_IF_IN_EFFECTIVE_COL"},
        {FeatureId::GetDebugDisplayStringForKindOfFeature(E_IS_STATE_ONLY), "E_IS_STATE_ONLY"},
        {FeatureId::GetDebugDisplayStringForParentType(E_CPSS_XXX_CONTEXT_PARENT), "E_CPSS_XXX_CONTEXT_PARENT"},
        {FeatureId::GetDebugDisplayStringForParentType(static_cast<ParentTypeEnum>(135)), "UNKNOWN!"},
        {FeatureId::GetDebugDisplayStringForDefaultName(E_HAS_XXX_DEFAULT), "E_HAS_XXX_DEFAULT"},
        {FeatureId::GetDebugDisplayStringForDefaultName(static_cast<XxxDefaultFlagEnum>(223)), "UNKNOWN!"},
    };
    // A new vocabulary needs just a row above, best with a number outside its range as well.
    for (const auto& n : names) {
        EXPECT_EQ(n.name.ToUtf8(), n.expected);
    }
}

}  // namespace attributeid_test
