// Attribute-byte lists as bytes: every id and value kind survives the trip,
// and bytes that are not a list written by us are refused with
// ExceptionCorruptData, never read past their end.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "attributebytestesting.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/exceptions.h"

namespace attributebytesrawlist_test {

using namespace attributebytestesting;

// A list with every kind of id and value, a nested list, unspecified values
// and text outside ASCII.
AttributeBytesRawList EveryKind()
{
    // Two members whose ids are list positions rather than features. The same list is used inside
    // deeper and again under feature 144, so it has to survive at more than one depth.
    AttributeBytesRawList inner = Raw({
        Entry(Item(0), std::make_unique<AttributeBytesOptionValue>(Feature(162), true)),
        Entry(Item(1), std::make_unique<AttributeBytesOptionValue>(
                           std::make_unique<AttributeBytesNewFeatureId>("tkdv-made-later"), false)),
    });
    // Holds inner as the value of feature 3, so the entry for feature 210 below leads through
    // lists three levels down from the outermost one.
    AttributeBytesRawList deeper = Raw({ListEntry(3, 1, inner), IntegerEntry(4, -1)});
    // The order matters: StateRoundTripKeepsEveryIdValueAndFlag picks the entries at positions 8
    // (the inch to millimetre range) and 9 (the 21000 hundredths) by index and casts them
    // unchecked. New entries belong after those two.
    return Raw({
        OptionEntry(52, 5001),
        NewOptionEntry(174, CXString(u"Bl\u00e4ulich \U0001F5A8")),
        IntegerEntry(2, INT32_MIN, false),
        Entry(std::make_unique<AttributeBytesNewFeatureId>(CXString(u"\u65b0\u7279\u5f81")),
              std::make_unique<AttributeBytesStringValue>(CXString(u"\u65e5\u672c\u8a9e"), true)),
        Entry(std::make_unique<AttributeBytesValueId>(9685), std::make_unique<AttributeBytesStringValue>("", false)),
        Entry(std::make_unique<AttributeBytesNewValueId>(""), std::make_unique<AttributeBytesBooleanValue>(true, true)),
        Entry(Item(7), std::make_unique<AttributeBytesBooleanValue>(false, false)),
        Entry(std::make_unique<AttributeBytesCapabilityId>(162, 24005),
              std::make_unique<AttributeBytesRangeValue>(10, -10, true)),
        Entry(std::make_unique<AttributeBytesNewCapabilityId>("tkdv-made-later", -3),
              std::make_unique<AttributeBytesRangeOfDimensionValue>(Dimension(8.5, DU_INCHES),
                                                                    Dimension(-0.001, DU_MILLIMETRES), true)),
        Entry(Feature(164),
              std::make_unique<AttributeBytesDimensionValue>(Dimension(21000, DU_HUNDREDTHS_OF_MILLIMETRE), false)),
        Entry(Feature(165), std::make_unique<AttributeBytesResolutionValue>(600, 1200, 3, true)),
        Entry(Feature(166), std::make_unique<AttributeBytesDataBlobValue>(Bytes({0, 255, 0, 1}), true)),
        Entry(Feature(167), std::make_unique<AttributeBytesDataBlobValue>(ByteBuffer(), false)),
        ListEntry(144, 0, inner),
        ListEntry(210, 1, deeper),
        ListEntry(211, 1, AttributeBytesRawList()),
        Entry(Feature(836), std::make_unique<AttributeBytesDateTimeValue>(UtcTime(2024, 2, 29, 23, 59, 58, 999), true)),
        Entry(Feature(837), std::make_unique<AttributeBytesDateTimeValue>(UtcTime(1601, 1, 1, 0, 0, 0, 0), false)),
        IntegerEntry(2, 7),  // a raw list keeps a repeated id
    });
}

// Little-endian bytes written by hand.
class Hand {
public:
    // Keeps the low eight bits of v and drops the rest. Like the other writers it returns the
    // object itself, so that a whole list can be written as one chain.
    Hand& U8(std::uint32_t v)
    {
        m_bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Low byte first: 0x1234 is written as 34 12. U32 and I64 build on this, so the byte order is
    // decided here and in the order of their halves.
    Hand& U16(std::uint32_t v) { return U8(v & 0xFF).U8((v >> 8) & 0xFF); }
    Hand& U32(std::uint32_t v) { return U16(v & 0xFFFF).U16(v >> 16); }
    // Goes through the unsigned type so that the shift below brings in zeros for negative values
    // too. INT64_MIN comes out as seven 00 bytes and then 80.
    Hand& I64(std::int64_t v)
    {
        const auto u = static_cast<std::uint64_t>(v);
        return U32(static_cast<std::uint32_t>(u)).U32(static_cast<std::uint32_t>(u >> 32));
    }
    // Writes the characters alone, with neither a length before them nor the closing zero, as the
    // four letters of a list head need.
    Hand& Text(const char* s)
    {
        for (; *s != '\0'; ++s) {
            U8(static_cast<unsigned char>(*s));
        }
        return *this;
    }
    // Ten bytes: four letters, a 16-bit version and a 32-bit count. The count is not tied to the
    // entries written after it, which lets a case claim more than it holds.
    Hand& ListHead(std::uint32_t count) { return Text("TVAB").U16(1).U32(count); }
    // An entry of feature 7 whose value starts with kind and flags.
    Hand& FeatureEntry(std::uint32_t valueKind, std::uint32_t flags = 1)
    {
        // Seven bytes: id kind 2, the 32-bit feature number, the value kind and the flags. The
        // caller must append the value itself in the form its kind asks for.
        return U8(2).U32(7).U8(valueKind).U8(flags);
    }
    ByteBuffer Buffer() const { return ByteBuffer(m_bytes.data(), m_bytes.size()); }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Builds lists within lists, where depth counts the outermost one. Depth 1 is a plain list with
// one integer; depth 64 is the outer head, 63 list entries and the integer at the bottom.
ByteBuffer Nested(int depth)
{
    Hand h;
    h.ListHead(1);
    for (int level = 1; level < depth; ++level) {
        // An inner list is written as a byte for its kind and a 32-bit count. It has no letters or
        // version of its own, so ListHead is of no use here.
        h.FeatureEntry(11).U8(1).U32(1);
    }
    h.FeatureEntry(3).U32(42);
    return h.Buffer();
}

TEST(AttributeBytesRawList, StateRoundTripKeepsEveryIdValueAndFlag)
{
    const AttributeBytesRawList list = EveryKind();
    const ByteBuffer state = list.GetAttributeBytesRawListState();
    const AttributeBytesRawList back(state);
    EXPECT_EQ(back, list);
    // Comparing the bytes as well shows that writing is repeatable and catches a loss that the
    // comparison of the lists might not notice.
    EXPECT_EQ(back.GetAttributeBytesRawListState(), state);

    // The unit of a length travels with it, and a length stays exact.
    const auto& dimension =
        static_cast<const AttributeBytesDimensionValue&>(back.GetEntries()[9].GetAttributeBytesValue());
    // The unit is checked apart from the length because equal lengths compare equal across units:
    // the next line takes 21000 hundredths of a millimetre for 210 mm.
    EXPECT_EQ(dimension.GetValue().GetUnit(), DU_HUNDREDTHS_OF_MILLIMETRE);
    EXPECT_EQ(dimension.GetValue(), Dimension(210, DU_MILLIMETRES));
    const auto& range =
        static_cast<const AttributeBytesRangeOfDimensionValue&>(back.GetEntries()[8].GetAttributeBytesValue());
    EXPECT_EQ(range.GetLowerValue().GetUnit(), DU_INCHES);
    // The upper end was given as -0.001 mm, which is -1 micrometre. A length kept in coarser steps
    // would come back as zero and fail here.
    EXPECT_EQ(range.GetUpperValue(), Dimension(-1, DU_MICROMETRES));
}

TEST(AttributeBytesRawList, EqualityNoticesEachDifference)
{
    const AttributeBytesRawList list = EveryKind();
    AttributeBytesRawList other = EveryKind();
    EXPECT_EQ(list, other);
    // Repeats the last entry of EveryKind, so the two lists differ in nothing but their number of
    // entries.
    other.AddAttributeBytes(IntegerEntry(2, 7));
    EXPECT_NE(list, other);
    // From here on each pair differs in one thing: the specified flag, the id, the kind of value,
    // the kind of list and last the unit of a length.
    EXPECT_NE(Raw({IntegerEntry(2, 7, true)}), Raw({IntegerEntry(2, 7, false)}));
    EXPECT_NE(Raw({IntegerEntry(2, 7)}), Raw({IntegerEntry(3, 7)}));
    EXPECT_NE(Raw({OptionEntry(2, 7)}), Raw({IntegerEntry(2, 7)}));
    EXPECT_NE(Raw({ListEntry(2, 0, Raw({}))}), Raw({ListEntry(2, 1, Raw({}))}));
    // 1 mm and 1000 micrometres are the same length, yet the entries must differ. Equality of
    // entries looks at the unit too, unlike equality of two Dimension objects.
    EXPECT_NE(
        Raw({Entry(Feature(2), std::make_unique<AttributeBytesDimensionValue>(Dimension(1, DU_MILLIMETRES), true))}),
        Raw({Entry(Feature(2),
                   std::make_unique<AttributeBytesDimensionValue>(Dimension(1000, DU_MICROMETRES), true))}));
}

TEST(AttributeBytesRawList, AnEmptyBufferIsAnEmptyList)
{
    // Zero bytes are accepted as a list without entries, although a buffer cut off after one byte
    // is refused.
    EXPECT_TRUE(AttributeBytesRawList(ByteBuffer()).IsEmpty());
    const AttributeBytesRawList empty;
    EXPECT_TRUE(AttributeBytesRawList(empty.GetAttributeBytesRawListState()).IsEmpty());
    // An empty list still writes its head, so a stored empty list can be told from no data at all.
    EXPECT_NE(empty.GetAttributeBytesRawListState().GetSize(), 0u);
}

TEST(AttributeBytesRawList, MalformedBytesAreRefused)
{
    // Each case departs from a readable list in one place. Sizes are chosen to trip careless
    // arithmetic: 0x80000000 code units of two bytes make 2^32 bytes, which is 0 in 32 bits. The
    // blob claims 5 bytes and has 4, and the inner list claims 2 entries and has 1. The length
    // beyond the limit is 10^15 + 1, where 10^15 is 1000 km in nanometres. The year 1600 case is
    // the last day before the earliest date in EveryKind.
    const struct {
        const char* what;
        ByteBuffer bytes;
    } cases[] = {
        {"other magic", Hand().Text("TVAX").U16(1).U32(0).Buffer()},
        {"unknown version", Hand().Text("TVAB").U16(2).U32(0).Buffer()},
        {"head only", Hand().Text("TVAB").U16(1).Buffer()},
        {"count beyond the data", Hand().ListHead(1).Buffer()},
        {"huge count", Hand().ListHead(0xFFFFFFFF).FeatureEntry(3).U32(1).Buffer()},
        {"id kind 1", Hand().ListHead(1).U8(1).U32(7).U8(3).U8(1).U32(1).Buffer()},
        {"id kind 9", Hand().ListHead(1).U8(9).U32(7).U8(3).U8(1).U32(1).Buffer()},
        {"value kind 1", Hand().ListHead(1).FeatureEntry(1).U32(1).Buffer()},
        {"value kind 13", Hand().ListHead(1).FeatureEntry(13).U32(1).Buffer()},
        {"unknown flag", Hand().ListHead(1).FeatureEntry(3, 0x03).U32(1).Buffer()},
        {"boolean 2", Hand().ListHead(1).FeatureEntry(5).U8(2).Buffer()},
        {"huge string", Hand().ListHead(1).FeatureEntry(4).U32(0x80000000).U16('A').Buffer()},
        {"half a code unit", Hand().ListHead(1).FeatureEntry(4).U32(1).U8('A').Buffer()},
        {"huge blob", Hand().ListHead(1).FeatureEntry(10).U32(5).U32(0).Buffer()},
        {"length unit 9", Hand().ListHead(1).FeatureEntry(8).U8(9).I64(1000).Buffer()},
        {"length beyond 1000 km", Hand().ListHead(1).FeatureEntry(8).U8(8).I64(1000000000000001LL).Buffer()},
        {"length below -1000 km", Hand().ListHead(1).FeatureEntry(8).U8(8).I64(INT64_MIN).Buffer()},
        {"30 February", Hand().ListHead(1).FeatureEntry(12).U16(2023).U8(2).U8(30).U8(0).U8(0).U8(0).U16(0).Buffer()},
        {"month 13", Hand().ListHead(1).FeatureEntry(12).U16(2023).U8(13).U8(1).U8(0).U8(0).U8(0).U16(0).Buffer()},
        {"millisecond 1000",
         Hand().ListHead(1).FeatureEntry(12).U16(2023).U8(1).U8(1).U8(0).U8(0).U8(0).U16(1000).Buffer()},
        {"year 1600", Hand().ListHead(1).FeatureEntry(12).U16(1600).U8(12).U8(31).U8(0).U8(0).U8(0).U16(0).Buffer()},
        {"inner list beyond the data",
         Hand().ListHead(1).FeatureEntry(11).U8(0).U32(2).FeatureEntry(3).U32(1).Buffer()},
        {"a byte after the end", Hand().ListHead(1).FeatureEntry(3).U32(1).U8(0).Buffer()},
        {"lists nested 65 deep", Nested(65)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(AttributeBytesRawList list(c.bytes), ExceptionCorruptData);
        // The indexed list reads the same bytes through its own constructor and has to refuse them
        // with the same exception.
        EXPECT_THROW(AttributeBytesIndexedList list(c.bytes), ExceptionCorruptData);
    }
    // The deepest nesting that is still read, one level less than the refused case. The count is 1
    // because it covers the outermost list and not the entries inside.
    EXPECT_EQ(AttributeBytesRawList(Nested(64)).GetNumberOfAttributeBytes(), 1u);
    // The counterpart to the table: a list written by Hand without a fault is read. Without it, a
    // mistake in Hand itself could make the refusals above pass for the wrong reason.
    EXPECT_EQ(AttributeBytesRawList(Hand().ListHead(1).FeatureEntry(3).U32(1).Buffer()), Raw({IntegerEntry(7, 1)}));
}

TEST(AttributeBytesRawList, EveryCutOfAStateIsRefused)
{
    const ByteBuffer state = EveryKind().GetAttributeBytesRawListState();
    // Starts at 1 because zero bytes are a valid empty list. Any longer cut leaves the head
    // unfinished or holds less than its count promises.
    for (std::size_t size = 1; size < state.GetSize(); ++size) {
        SCOPED_TRACE(size);
        // A copy of just that many bytes, so that a read past them is seen.
        const ByteBuffer cut(state.GetData(), size);
        EXPECT_THROW(AttributeBytesRawList list(cut), ExceptionCorruptData);
    }
}

TEST(AttributeBytesRawList, DamagedStatesAreReadOrRefusedButNeverOverrun)
{
    const ByteBuffer state = EveryKind().GetAttributeBytesRawListState();
    // A fixed seed gives the same damage on each run, so a failing round can be repeated.
    std::mt19937 random(20261215);
    for (int round = 0; round < 3000; ++round) {
        ByteBuffer damaged = state;
        // One to four bytes are overwritten. The same place may be hit twice, or a byte may get
        // its old value, so a round can also leave the state whole.
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < changes; ++k) {
            damaged[random() % damaged.GetSize()] = static_cast<std::uint8_t>(random());
        }
        // Both outcomes are fine, a list or ExceptionCorruptData. An exception of another type is
        // not caught here and fails the test.
        try {
            const AttributeBytesRawList list(damaged);
            // What is read writes back to a state that reads the same.
            EXPECT_EQ(AttributeBytesRawList(list.GetAttributeBytesRawListState()), list);
        } catch (const ExceptionCorruptData&) {
        }
    }
}

TEST(AttributeBytesList, IteratorWalksInOrderAndStopsAtTheEnd)
{
    const AttributeBytesRawList list = Raw({IntegerEntry(1, 10), IntegerEntry(2, 20)});
    std::vector<std::int32_t> seen;
    // The position lives in the iterator and not in the list, so the const list can be walked.
    // GetNextAttributeBytes hands out the entry and moves the iterator on.
    AttributeBytesListIterator it = list.GetIterator();
    while (list.IsValid(it)) {
        const AttributeBytes entry = list.GetNextAttributeBytes(it);
        // The cast is unchecked and holds because the list was built from integer entries alone.
        // The value belongs to entry, so it is read before entry goes out of scope.
        seen.push_back(static_cast<const AttributeBytesIntegerValue&>(entry.GetAttributeBytesValue()).GetValue());
    }
    EXPECT_EQ(seen, (std::vector<std::int32_t>{10, 20}));
    // The loop left the iterator behind the last entry. Asking for another one must throw instead
    // of returning an empty entry.
    EXPECT_THROW(list.GetNextAttributeBytes(it), ExceptionIteratorOutOfBounds);
    EXPECT_FALSE(list.LengthIsExactlyOne());
    EXPECT_TRUE(Raw({IntegerEntry(1, 10)}).LengthIsExactlyOne());
    EXPECT_FALSE(AttributeBytesRawList().LengthIsExactlyOne());
}

TEST(AttributeBytes, CopiesAreDeepAndNullPartsAreRefused)
{
    AttributeBytes original = ListEntry(144, 0, Raw({OptionEntry(1, 5001)}));
    AttributeBytes copy = original;
    // Replaces the value in the copy. If both shared one value object, the original would now
    // report an integer instead of its list.
    copy.SetAttributeBytesValue(std::make_unique<AttributeBytesIntegerValue>(3, true));
    EXPECT_EQ(original.GetAttributeBytesValue().GetAttributeBytesValueType(), AttributeBytesValue::ABVT_LIST);
    // Each part that an entry or an option value must own is passed as null in turn: the id, the
    // value and then the id inside an option.
    EXPECT_THROW(AttributeBytes(nullptr, std::make_unique<AttributeBytesIntegerValue>(1, true)),
                 ExceptionInvalidArgumentNullPointer);
    EXPECT_THROW(AttributeBytes(Feature(1), nullptr), ExceptionInvalidArgumentNullPointer);
    EXPECT_THROW(AttributeBytesOptionValue(nullptr, true), ExceptionInvalidArgumentNullPointer);
}

}  // namespace attributebytesrawlist_test
