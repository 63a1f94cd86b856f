// The value base: the factory, kind names, the specified flag and the change
// bracket as a holding node sees it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "datamodel/attributes/attributevaluefactory.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/coredllperthreadstorage.h"
#include "tavik/expectthrow.h"
#include "valuetesting.h"

namespace attributevalue_test {

using valuetesting::RecordingTransactor;

TEST(AttributeValueFactory, MakesAnEmptyValueOfEveryKind)
{
    const struct {
        AttributeValue::AttributeValueEnum kind;
        bool specified;
        const char* cpss;  // null: the text is not fixed (a date made now)
        std::optional<CoreDllPoolEnum> pool;
    } kCases[] = {
        {AttributeValue::AVTE_OPTION, false, "", COREDLL_POOL_OPTIONVALUE},
        {AttributeValue::AVTE_INTEGER, false, "0", COREDLL_POOL_INTEGERVALUE},
        {AttributeValue::AVTE_DIMENSION, false, "0", COREDLL_POOL_DIMENSIONVALUE},
        {AttributeValue::AVTE_STRING, false, "", COREDLL_POOL_STRINGVALUE},
        {AttributeValue::AVTE_BOOLEAN, false, "false", COREDLL_POOL_BOOLEANVALUE},
        {AttributeValue::AVTE_RANGEOFINTEGER, false, "0x0", COREDLL_POOL_RANGEOFINTEGERVALUE},
        {AttributeValue::AVTE_RANGEOFDIMENSION, false, "0x0", COREDLL_POOL_RANGEOFDIMENSIONVALUE},
        {AttributeValue::AVTE_PAGESIZE, false, "0x0", std::nullopt},
        {AttributeValue::AVTE_RESOLUTION, false, "0x0x3", std::nullopt},
        {AttributeValue::AVTE_LISTOFVALUES, true, "", COREDLL_POOL_LISTOFVALUES},
        {AttributeValue::AVTE_LISTOFATTRIBUTES, true, "", COREDLL_POOL_LISTOFATTRIBUTES},
        {AttributeValue::AVTE_BYTES, false, "", std::nullopt},
        {AttributeValue::AVTE_DATETIME, false, nullptr, std::nullopt},
    };
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    for (const auto& c : kCases) {
        SCOPED_TRACE(AttributeValue::GetDebugDisplayString(c.kind).ToUtf8());
        const std::size_t before = c.pool ? block.GetPool(*c.pool).GetBlocksHandedOut() : 0;
        std::unique_ptr<AttributeValue> value = AttributeValueFactory::CreateAttributeValue(c.kind);
        ASSERT_TRUE(value);
        EXPECT_EQ(value->GetAttributeValueType(), c.kind);
        EXPECT_EQ(value->IsSpecified(), c.specified);
        EXPECT_EQ(value->GetTransactor(), nullptr);
        EXPECT_EQ(value->IsList(), c.kind == AttributeValue::AVTE_LISTOFVALUES ||
                                       c.kind == AttributeValue::AVTE_LISTOFATTRIBUTES);
        if (c.cpss != nullptr) {
            EXPECT_EQ(value->GetAsCpssString().ToUtf8(), c.cpss);
        }
        if (c.pool) {
            // One block of the class's own pool, not an oversize request.
            EXPECT_EQ(block.GetPool(*c.pool).GetBlocksHandedOut(), before + 1);
            EXPECT_EQ(block.GetPool(*c.pool).GetOversizeRequests(), 0u);
        }
    }
}

TEST(AttributeValueFactory, ListItemsComeFromTheirPoolsToo)
{
    CoreDllPerThreadStorage& block = CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker();
    FixedBlockSizeMemoryPool& nodes = block.GetPool(COREDLL_POOL_ATTRIBUTE);
    FixedBlockSizeMemoryPool& itemIds = block.GetPool(COREDLL_POOL_LISTOFVALUESITEMID);
    const std::size_t nodesBefore = nodes.GetBlocksHandedOut();
    const std::size_t itemIdsBefore = itemIds.GetBlocksHandedOut();
    ListOfValues list;
    list.AppendItem(IntegerValue(1));
    EXPECT_EQ(nodes.GetBlocksHandedOut(), nodesBefore + 1);
    EXPECT_EQ(itemIds.GetBlocksHandedOut(), itemIdsBefore + 1);
    EXPECT_EQ(nodes.GetOversizeRequests(), 0u);
    EXPECT_EQ(itemIds.GetOversizeRequests(), 0u);
}

TEST(AttributeValueFactory, EmptyOptionHoldsTheUnspecifiedValueAndResolutionCountsDotsPerInch)
{
    auto option = AttributeValueFactory::CreateAttributeValue(AttributeValue::AVTE_OPTION);
    EXPECT_EQ(static_cast<OptionValue&>(*option).GetValueIdValue().GetValueEnum(), 5001);
    auto resolution = AttributeValueFactory::CreateAttributeValue(AttributeValue::AVTE_RESOLUTION);
    EXPECT_EQ(static_cast<ResolutionValue&>(*resolution).GetUnits(), UNITS_DPI);
    auto list = AttributeValueFactory::CreateAttributeValue(AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_EQ(static_cast<ListOfValues&>(*list).GetItemSyntax(), AttributeValue::AVTE_UNSPECIFIED);
}

TEST(AttributeValueFactory, KindsWithoutAClassThrow)
{
    for (int kind : {0, 1, 15, -3}) {
        SCOPED_TRACE(kind);
        tavik::test::ExpectTavikThrow<ExceptionUnhandledSyntax>(
            [&] { AttributeValueFactory::CreateAttributeValue(static_cast<AttributeValue::AttributeValueEnum>(kind)); },
            "datamodel/attributes/attributevaluefactory", 0, "AttributeValueFactory::CreateAttributeValue");
    }
}

TEST(AttributeValue, KindNames)
{
    const struct {
        int kind;
        const char* name;
    } kCases[] = {
        {0, "UNKNOWN!"},      {1, "AVTE_UNSPECIFIED"},       {2, "AVTE_OPTION"},   {9, "AVTE_PAGESIZE"},
        {11, "AVTE_LISTOFVALUES"}, {12, "AVTE_LISTOFATTRIBUTES"}, {14, "AVTE_DATETIME"}, {15, "UNKNOWN!"},
        {-1, "UNKNOWN!"},
    };
    for (const auto& c : kCases) {
        const auto kind = static_cast<AttributeValue::AttributeValueEnum>(c.kind);
        EXPECT_EQ(AttributeValue::GetDebugDisplayString(kind).ToUtf8(), c.name);
    }
    EXPECT_EQ(IntegerValue(4).GetTypeDebugDisplayString().ToUtf8(), "AVTE_INTEGER");
}

TEST(AttributeValue, DumpNamesTheKindAndTheFlag)
{
    EXPECT_EQ(IntegerValue().GetDumpDisplayString(false).ToUtf8(), "AVTE_INTEGER is Unspecified: 0");
    EXPECT_EQ(IntegerValue(-12).GetDumpDisplayString(true).ToUtf8(), "AVTE_INTEGER is Specified: -12");
}

TEST(AttributeValue, SetIsSpecifiedIsBracketedAndRefusedWhereTheContentSaysUnspecified)
{
    IntegerValue free;
    free.SetIsSpecified(true);  // no holder: nothing to bracket
    EXPECT_TRUE(free.IsSpecified());

    IntegerValue held;
    RecordingTransactor node(held);
    held.SetIsSpecified(true);
    EXPECT_TRUE(held.IsSpecified());
    held.SetIsSpecified(false);
    EXPECT_FALSE(held.IsSpecified());
    EXPECT_EQ(node.counts.outermost, 2);
    EXPECT_EQ(node.counts.begins, node.counts.ends);

    OptionValue unspecified;
    RecordingTransactor optionNode(unspecified);
    unspecified.SetIsSpecified(true);
    EXPECT_FALSE(unspecified.IsSpecified());
    EXPECT_EQ(optionNode.counts.begins, 0);  // refused before any bracket

    OptionValue normal(ValueId(static_cast<DataModelIds::tagValueEnum>(7070)));
    normal.SetIsSpecified(false);
    EXPECT_FALSE(normal.IsSpecified());
}

TEST(AttributeValue, GetListValueOnlyForLists)
{
    ListOfValues list;
    EXPECT_EQ(&list.GetListValue(), &list);
    const StringValue text("A4");
    tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
        [&] { text.GetListValue(); }, "datamodel/attributes/attributevalue", 0, "AttributeValue::GetListValue");

    // Both list kinds, seen through the base, by either overload; every
    // other kind is refused by either.
    ListOfAttributes members;
    for (AttributeValue* value : {static_cast<AttributeValue*>(&list), static_cast<AttributeValue*>(&members)}) {
        EXPECT_EQ(static_cast<void*>(&value->GetListValue()), static_cast<void*>(value));
        EXPECT_EQ(static_cast<const void*>(&std::as_const(*value).GetListValue()), static_cast<const void*>(value));
    }
    IntegerValue number(3);
    OptionValue option(ValueId(static_cast<DataModelIds::tagValueEnum>(7070)));
    for (AttributeValue* value : {static_cast<AttributeValue*>(&number), static_cast<AttributeValue*>(&option)}) {
        tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
            [&] { value->GetListValue(); }, "datamodel/attributes/attributevalue", 0, "AttributeValue::GetListValue");
        tavik::test::ExpectTavikThrow<ExceptionAttributeValueTypeMismatch>(
            [&] { std::as_const(*value).GetListValue(); }, "datamodel/attributes/attributevalue", 0,
            "AttributeValue::GetListValue");
    }
}

TEST(AttributeValue, LessComparisonOrdersKindsFirst)
{
    const StringValue text("a");
    const IntegerValue big(1000);
    const IntegerValue small(-1000);
    const ListOfValues list;
    std::set<const AttributeValue*, AttributeValueLessComparison> sorted{&list, &text, &big, &small};
    std::vector<const AttributeValue*> order(sorted.begin(), sorted.end());
    EXPECT_EQ(order, (std::vector<const AttributeValue*>{&small, &big, &text, &list}));
}

TEST(AttributeValue, ClonesAreFree)
{
    IntegerValue held(3);
    RecordingTransactor node(held);
    std::unique_ptr<AttributeValue> clone = held.Clone();
    EXPECT_EQ(clone->GetTransactor(), nullptr);
    clone->Assign(IntegerValue(4));
    clone->SetIsSpecified(false);
    EXPECT_EQ(node.counts.begins, 0);
    EXPECT_EQ(held.GetValue(), 3);
}

}  // namespace attributevalue_test
