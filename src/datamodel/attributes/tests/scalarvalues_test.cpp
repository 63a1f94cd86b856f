// The six one-payload kinds: CPSS texts that the utility library reads back,
// equality, order and bracketed assignment.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/datetimevalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "toolbelt/number.h"
#include "valuetesting.h"

namespace scalarvalues_test {

using valuetesting::RecordingTransactor;

ByteBuffer Bytes(std::vector<std::uint8_t> bytes)
{
    return ByteBuffer(bytes.data(), bytes.size());
}

// Reads a CPSS text back into a value of the same kind, as the translators do.
std::unique_ptr<AttributeValue> ReadBack(AttributeValue::AttributeValueEnum kind, const CXString& text)
{
    switch (kind) {
    case AttributeValue::AVTE_BOOLEAN:
        if (text == BooleanValue::GetTrueString() || text == BooleanValue::GetUpperCaseTrueString()) {
            return std::make_unique<BooleanValue>(true);
        }
        if (text == BooleanValue::GetFalseString()) {
            return std::make_unique<BooleanValue>(false);
        }
        return nullptr;
    case AttributeValue::AVTE_INTEGER: {
        Number number;
        return number.SetValue(text) ? std::make_unique<IntegerValue>(number.GetIntValue(0.499999)) : nullptr;
    }
    case AttributeValue::AVTE_DIMENSION: {
        Dimension length;
        return length.SetValue(text, DU_CPSS_LENGTH_UNIT) ? std::make_unique<DimensionValue>(length) : nullptr;
    }
    case AttributeValue::AVTE_STRING:
        return std::make_unique<StringValue>(text);
    case AttributeValue::AVTE_BYTES: {
        ByteBuffer bytes;
        return ByteBuffer::ConvertHexBinaryStringToByteBuffer(text, bytes) ? std::make_unique<BytesValue>(bytes)
                                                                           : nullptr;
    }
    case AttributeValue::AVTE_DATETIME: {
        UtcTime time(2000, 1, 1, 0, 0, 0, 0);
        return UtcTime::FromIso8601String(text, time) ? std::make_unique<DateTimeValue>(time) : nullptr;
    }
    default:
        return nullptr;
    }
}

TEST(ScalarValues, CpssTextsRoundTrip)
{
    const struct {
        std::function<std::unique_ptr<AttributeValue>()> make;
        const char* text;
    } kCases[] = {
        {[] { return std::make_unique<BooleanValue>(true); }, "true"},
        {[] { return std::make_unique<BooleanValue>(false); }, "false"},
        {[] { return std::make_unique<IntegerValue>(0); }, "0"},
        {[] { return std::make_unique<IntegerValue>(-7); }, "-7"},
        {[] { return std::make_unique<IntegerValue>(1234567); }, "1234567"},
        {[] { return std::make_unique<IntegerValue>(INT32_MIN); }, "-2147483648"},
        {[] { return std::make_unique<IntegerValue>(INT32_MAX); }, "2147483647"},
        {[] { return std::make_unique<DimensionValue>(Dimension(210.0, DU_MILLIMETRES)); }, "21000"},
        {[] { return std::make_unique<DimensionValue>(Dimension(8.5, DU_INCHES)); }, "21590"},
        {[] { return std::make_unique<DimensionValue>(Dimension(-3.0, DU_MILLIMETRES)); }, "-300"},
        {[] { return std::make_unique<StringValue>(CXString("A4 Tab")); }, "A4 Tab"},
        {[] { return std::make_unique<StringValue>(CXString()); }, ""},
        {[] { return std::make_unique<BytesValue>(Bytes({0x00, 0xab, 0x7f, 0xff})); }, "00AB7FFF"},
        {[] { return std::make_unique<BytesValue>(ByteBuffer()); }, ""},
        {[] { return std::make_unique<DateTimeValue>(UtcTime(2024, 2, 29, 13, 45, 30, 250)); },
         "2024-02-29T13:45:30.250Z"},
        {[] { return std::make_unique<DateTimeValue>(UtcTime(1999, 12, 31, 23, 59, 59, 0)); },
         "1999-12-31T23:59:59Z"},
    };
    for (const auto& c : kCases) {
        std::unique_ptr<AttributeValue> value = c.make();
        SCOPED_TRACE(value->GetDumpDisplayString(true).ToUtf8());
        const CXString text = value->GetAsCpssString();
        EXPECT_EQ(text.ToUtf8(), c.text);
        std::unique_ptr<AttributeValue> back = ReadBack(value->GetAttributeValueType(), text);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->IsEqual(*value));
    }
}

TEST(ScalarValues, EqualityNeedsKindFlagAndPayload)
{
    IntegerValue unspecifiedFive(5);
    unspecifiedFive.SetIsSpecified(false);
    const IntegerValue five(5);
    EXPECT_FALSE(five.IsEqual(unspecifiedFive));
    EXPECT_FALSE(five.LessThan(unspecifiedFive));
    EXPECT_FALSE(unspecifiedFive.LessThan(five));
    EXPECT_TRUE(five.IsEqual(IntegerValue(5)));
    EXPECT_FALSE(five.IsEqual(StringValue("5")));
    EXPECT_FALSE(StringValue("a").IsEqual(StringValue("A")));
    EXPECT_TRUE(BytesValue(Bytes({1, 2})).IsEqual(BytesValue(Bytes({1, 2}))));
    EXPECT_FALSE(BytesValue(Bytes({1, 2})).IsEqual(BytesValue(Bytes({1, 2, 0}))));
    // Equal lengths given in different units are the same length.
    EXPECT_TRUE(DimensionValue(Dimension(1.0, DU_INCHES)).IsEqual(DimensionValue(Dimension(25.4, DU_MILLIMETRES))));
}

TEST(ScalarValues, Order)
{
    const struct {
        std::function<std::unique_ptr<AttributeValue>()> a;
        std::function<std::unique_ptr<AttributeValue>()> b;
        bool aLess;
        bool bLess;
    } kCases[] = {
        {[] { return std::make_unique<IntegerValue>(-1); }, [] { return std::make_unique<IntegerValue>(0); }, true,
         false},
        // Kinds order first: integer (3) before string (5) before bytes (13).
        {[] { return std::make_unique<IntegerValue>(INT32_MAX); }, [] { return std::make_unique<StringValue>(); },
         true, false},
        {[] { return std::make_unique<BytesValue>(); }, [] { return std::make_unique<StringValue>(CXString("z")); },
         false, true},
        {[] { return std::make_unique<BytesValue>(Bytes({0x01})); },
         [] { return std::make_unique<BytesValue>(Bytes({0x01, 0x00})); }, true, false},
        {[] { return std::make_unique<BytesValue>(Bytes({0x02})); },
         [] { return std::make_unique<BytesValue>(Bytes({0x01, 0xff})); }, false, true},
        {[] { return std::make_unique<BytesValue>(Bytes({0x80})); },
         [] { return std::make_unique<BytesValue>(Bytes({0x7f})); }, false, true},
        {[] { return std::make_unique<BooleanValue>(false); }, [] { return std::make_unique<BooleanValue>(true); },
         true, false},
        {[] { return std::make_unique<StringValue>(CXString("B")); },
         [] { return std::make_unique<StringValue>(CXString("a")); }, true, false},
        {[] { return std::make_unique<DimensionValue>(Dimension(1.0, DU_MILLIMETRES)); },
         [] { return std::make_unique<DimensionValue>(Dimension(0.1, DU_INCHES)); }, true, false},
        {[] { return std::make_unique<DateTimeValue>(UtcTime(2020, 1, 1, 0, 0, 0, 0)); },
         [] { return std::make_unique<DateTimeValue>(UtcTime(2020, 1, 1, 0, 0, 0, 1)); }, true, false},
    };
    for (const auto& c : kCases) {
        std::unique_ptr<AttributeValue> a = c.a();
        std::unique_ptr<AttributeValue> b = c.b();
        SCOPED_TRACE(a->GetDumpDisplayString(false).ToUtf8() + " / " + b->GetDumpDisplayString(false).ToUtf8());
        EXPECT_EQ(a->LessThan(*b), c.aLess);
        EXPECT_EQ(b->LessThan(*a), c.bLess);
    }
}

TEST(ScalarValues, AssignCopiesFlagAndPayloadInOneBracket)
{
    IntegerValue held;
    RecordingTransactor node(held);
    EXPECT_TRUE(held.Assign(IntegerValue(42)));
    EXPECT_TRUE(held.IsSpecified());
    EXPECT_EQ(held.GetValue(), 42);
    EXPECT_EQ(node.counts.outermost, 1);
    EXPECT_EQ(node.counts.begins, 1);
    EXPECT_EQ(node.GetChangeDepth(), 0);

    // The backup was taken before the change, so undo brings back the empty value.
    node.Undo();
    EXPECT_TRUE(held.IsEqual(IntegerValue()));

    StringValue text("A4");
    RecordingTransactor textNode(text);
    StringValue unspecified("Letter");
    unspecified.SetIsSpecified(false);
    EXPECT_TRUE(text.Assign(unspecified));
    EXPECT_FALSE(text.IsSpecified());
    EXPECT_EQ(text.GetValue().ToUtf8(), "Letter");
}

TEST(ScalarValues, AssignRefusesAnotherKindAndNeedsNoBracketForItself)
{
    IntegerValue number(7);
    RecordingTransactor node(number);
    const BooleanValue flag(true);
    EXPECT_FALSE(number.Assign(flag));
    EXPECT_EQ(number.GetValue(), 7);
    EXPECT_TRUE(flag.GetValue());
    EXPECT_TRUE(number.Assign(number));
    EXPECT_EQ(node.counts.begins, 0);

    BytesValue bytes(Bytes({1}));
    EXPECT_FALSE(bytes.Assign(StringValue("01")));
    EXPECT_TRUE(bytes.IsEqual(BytesValue(Bytes({1}))));
}

TEST(ScalarValues, Dumps)
{
    EXPECT_EQ(StringValue("A4").GetDumpDisplayString(false).ToUtf8(), "AVTE_STRING is Specified: 'A4'");
    EXPECT_EQ(BooleanValue(true).GetDumpDisplayString(false).ToUtf8(), "AVTE_BOOLEAN is Specified: true");
    EXPECT_EQ(BooleanValue().GetDumpDisplayString(false).ToUtf8(), "AVTE_BOOLEAN is Unspecified: false");
    EXPECT_EQ(BytesValue(Bytes({0xde, 0xad})).GetDumpDisplayString(false).ToUtf8(),
              "AVTE_BYTES is Specified: 'DEAD'");
    const Dimension a4(210.0, DU_MILLIMETRES);
    EXPECT_EQ(DimensionValue(a4).GetDumpDisplayString(false).ToUtf8(),
              "AVTE_DIMENSION is Specified: " + a4.GetDumpDisplayString(false).ToUtf8());
    const UtcTime time(2021, 6, 1, 8, 0, 0, 0);
    EXPECT_EQ(DateTimeValue(time).GetDumpDisplayString(true).ToUtf8(),
              "AVTE_DATETIME is Specified: '" + time.GetDumpDisplayString(true).ToUtf8() + "'");
}

}  // namespace scalarvalues_test
