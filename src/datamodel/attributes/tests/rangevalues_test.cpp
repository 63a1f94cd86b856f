// Ranges, resolutions and page sizes.
#include <gtest/gtest.h>

#include <string>

#include "datamodel/attributes/attributevaluefactory.h"
#include "datamodel/attributes/pagesizevalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/resolutionvalue.h"
#include "valuetesting.h"

namespace rangevalues_test {

using valuetesting::Feature;
using valuetesting::RecordingNode;
using valuetesting::RecordingTransactor;

bool EndsWith(const std::string& text, const std::string& tail)
{
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(RangeOfIntegerValue, BoundsAreKeptInOrder)
{
    const RangeOfIntegerValue range(9, 2);
    EXPECT_EQ(range.GetLowerBound(), 2);
    EXPECT_EQ(range.GetUpperBound(), 9);
    EXPECT_TRUE(range.IsSpecified());
    EXPECT_EQ(range.GetAsCpssString().ToUtf8(), "2x9");
    EXPECT_EQ(RangeOfIntegerValue(-5, -10).GetAsCpssString().ToUtf8(), "-10x-5");
    EXPECT_EQ(range.GetDumpDisplayString(false).ToUtf8(), "AVTE_RANGEOFINTEGER is Specified: (2, 9)");
}

TEST(RangeOfIntegerValue, SetValueOrdersAndSpecifiesInsideOneOuterBracket)
{
    RangeOfIntegerValue range;
    RecordingTransactor node(range);
    range.SetValue(9, 2);
    EXPECT_EQ(range.GetLowerBound(), 2);
    EXPECT_EQ(range.GetUpperBound(), 9);
    EXPECT_TRUE(range.IsSpecified());
    EXPECT_EQ(node.counts.outermost, 1);
    EXPECT_EQ(node.counts.begins, 2);  // the flag write nests
    EXPECT_EQ(node.counts.maxDepth, 2);
    EXPECT_EQ(node.GetChangeDepth(), 0);
}

TEST(RangeOfIntegerValue, OrderIsLowerThenUpperBound)
{
    const RangeOfIntegerValue oneFive(1, 5);
    EXPECT_TRUE(oneFive.LessThan(RangeOfIntegerValue(1, 6)));
    EXPECT_TRUE(oneFive.LessThan(RangeOfIntegerValue(2, 3)));
    EXPECT_FALSE(RangeOfIntegerValue(2, 3).LessThan(RangeOfIntegerValue(1, 9)));
    EXPECT_FALSE(oneFive.LessThan(RangeOfIntegerValue(1, 5)));
}

TEST(RangeOfDimensionValue, BoundsAreOrderedAndWrittenInTheCpssUnit)
{
    const Dimension ten(10.0, DU_MILLIMETRES);
    const Dimension twenty(20.0, DU_MILLIMETRES);
    const RangeOfDimensionValue range(twenty, ten);
    EXPECT_EQ(range.GetLowerBound(), ten);
    EXPECT_EQ(range.GetUpperBound(), twenty);
    EXPECT_EQ(range.GetAsCpssString().ToUtf8(), "1000x2000");
    EXPECT_EQ(range.GetDumpDisplayString(false).ToUtf8(),
              "AVTE_RANGEOFDIMENSION is Specified: (" + ten.GetDumpDisplayString(false).ToUtf8() + ", " +
                  twenty.GetDumpDisplayString(false).ToUtf8() + ")");
    EXPECT_TRUE(range.LessThan(RangeOfDimensionValue(ten, Dimension(30.0, DU_MILLIMETRES))));
    EXPECT_TRUE(range.LessThan(RangeOfDimensionValue(Dimension(11.0, DU_MILLIMETRES), twenty)));
    EXPECT_FALSE(range.LessThan(RangeOfDimensionValue(Dimension(5.0, DU_MILLIMETRES), Dimension(1.0, DU_INCHES))));

    RangeOfDimensionValue edited(ten, twenty);
    RecordingTransactor node(edited);
    edited.SetLowerBound(Dimension(25.0, DU_MILLIMETRES));
    edited.OrderBounds();
    EXPECT_EQ(edited.GetAsCpssString().ToUtf8(), "2000x2500");
    EXPECT_EQ(node.counts.outermost, 1);
}

TEST(ResolutionValue, TextDumpOrderAndEquality)
{
    const ResolutionValue resolution(600, 1200, UNITS_DPI);
    EXPECT_EQ(resolution.GetAsCpssString().ToUtf8(), "600x1200x3");
    EXPECT_TRUE(EndsWith(resolution.GetDumpDisplayString(false).ToUtf8(), "(1200, 600, UNITS_DPI)"));
    EXPECT_TRUE(EndsWith(ResolutionValue(300, 300, UNITS_DPCM).GetDumpDisplayString(false).ToUtf8(),
                         "(300, 300, UNITS_DPCM)"));
    EXPECT_TRUE(EndsWith(ResolutionValue(600, 600, 5).GetDumpDisplayString(false).ToUtf8(), "(600, 600, )"));

    const ResolutionValue dpi(600, 600, UNITS_DPI);
    const ResolutionValue dpcm(600, 600, UNITS_DPCM);
    EXPECT_FALSE(dpi.LessThan(dpcm));
    EXPECT_FALSE(dpcm.LessThan(dpi));
    EXPECT_FALSE(dpi.IsEqual(dpcm));
    EXPECT_TRUE(ResolutionValue(300, 1200, 3).LessThan(ResolutionValue(600, 300, 3)));
    EXPECT_TRUE(ResolutionValue(600, 300, 3).LessThan(ResolutionValue(600, 600, 3)));
}

TEST(PageSizeValue, EmptyTextAndDump)
{
    std::unique_ptr<AttributeValue> size = AttributeValueFactory::CreateAttributeValue(AttributeValue::AVTE_PAGESIZE);
    EXPECT_EQ(size->GetAsCpssString().ToUtf8(), "0x0");
    EXPECT_EQ(size->GetDumpDisplayString(false).ToUtf8(), "AVTE_PAGESIZE is Unspecified: (0.00,0.00) in millimeters");
    EXPECT_FALSE(size->LessThan(*size->Clone()));
    EXPECT_TRUE(size->IsEqual(*size->Clone()));
}

TEST(PageSizeValue, AssignIsBracketedSoUndoRestoresIt)
{
    RecordingNode node(Feature(121), std::make_unique<PageSizeValue>());
    PageSizeValue specified;
    specified.SetIsSpecified(true);
    ASSERT_TRUE(node.GetAttributeValue()->Assign(specified));
    EXPECT_TRUE(node.GetAttributeValue()->IsSpecified());
    EXPECT_EQ(node.counts.outermost, 1);
    node.Undo();
    EXPECT_FALSE(node.GetAttributeValue()->IsSpecified());
}

TEST(RangeAndResolutionValues, AssignIsBracketedAndRefusesOtherKinds)
{
    RecordingNode node(Feature(121), std::make_unique<RangeOfIntegerValue>(1, 2));
    AttributeValue& held = *node.GetAttributeValue();
    EXPECT_FALSE(held.Assign(ResolutionValue(1, 2, 3)));
    EXPECT_EQ(node.counts.begins, 0);
    EXPECT_TRUE(held.Assign(RangeOfIntegerValue(5, 8)));
    EXPECT_EQ(held.GetAsCpssString().ToUtf8(), "5x8");
    node.Undo();
    EXPECT_TRUE(node.GetAttributeValue()->IsEqual(RangeOfIntegerValue(1, 2)));

    RecordingNode resolutionNode(Feature(121), std::make_unique<ResolutionValue>(300, 300, UNITS_DPI));
    EXPECT_TRUE(resolutionNode.GetAttributeValue()->Assign(ResolutionValue(600, 600, UNITS_DPCM)));
    EXPECT_EQ(resolutionNode.GetAttributeValue()->GetAsCpssString().ToUtf8(), "600x600x4");
    EXPECT_EQ(resolutionNode.counts.outermost, 1);
}

}  // namespace rangevalues_test
