// The emitter's coordinate conversions and page-transform operators, byte
// for byte, and the helpers beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "pclxlreader.h"
#include "pclxltesting.h"
#include "renderingutilities/pclxlemitter.h"

namespace pclxlconversion_test {

using pclxltesting::ByteCase;
using pclxltesting::Hex;
using pclxltesting::Printable;
using Record = PCLXLEmitter::CONVERSION_CTM;

// The commands that apply and undo the record of (0, 0) and (100000, 50).
const char* const kSetFar = "D3 FF 7F 19 00 F8 2A 75 D3 51 43 00 00 F8 2A 75 D5 00 00 00 40 00 00 00 40 F8 2B 77";
// Restoring starts with the scale of 0.5 and then moves back. -50000 doesn't fit a sint16, so it
// goes out in two steps, -32768 and -17232 (B0 BC), where the set commands use 32767 and 17233.
// The y offset, -25, travels whole in the first step.
const char* const kRestoreFar =
    "D5 00 00 00 3F 00 00 00 3F F8 2B 77 D3 00 80 E7 FF F8 2A 75 D3 B0 BC 00 00 F8 2A 75";

// The origin is the middle of the bounding box and one divisor serves both axes, so y is halved
// although its extent is just 50. Halving cuts toward zero: (0 - 25) / 2 gives -12 and (50 - 25) /
// 2 gives 12. The points array is changed in place.
TEST(PclXlConversion, CentresAndScalesPointsOutOfRange)
{
    PCLXLEmitter emitter;
    POINTL points[] = {{0, 0}, {100000, 50}};
    Record record{};
    ASSERT_TRUE(emitter.xl_check_range(2, points, &record));
    EXPECT_EQ(record.ptOrigin.x, 50000);
    EXPECT_EQ(record.ptOrigin.y, 25);
    EXPECT_EQ(record.sRotation, 0);
    EXPECT_EQ(record.fScaleX, 2.0F);
    EXPECT_EQ(record.fScaleY, 2.0F);
    EXPECT_EQ(points[0].x, -25000);
    EXPECT_EQ(points[0].y, -12);
    EXPECT_EQ(points[1].x, 25000);
    EXPECT_EQ(points[1].y, 12);
    // The converting operation gives what the check did in place.
    const POINTL converted = emitter.xl_convert_point(&record, POINTL{100000, 50});
    EXPECT_EQ(converted.x, 25000);
    EXPECT_EQ(converted.y, 12);
    // With a reference point the origin drops out and the difference alone is scaled: (100000 -
    // 99990) / 2 = 5 and (50 - 40) / 2 = 5.
    const POINTL relative = emitter.xl_convert_point(&record, POINTL{100000, 50}, POINTL{99990, 40});
    EXPECT_EQ(relative.x, 5);
    EXPECT_EQ(relative.y, 5);

    ByteBuffer set;
    ByteBuffer restore;
    ASSERT_TRUE(emitter.xl_set_convctm(&record, set));
    ASSERT_TRUE(emitter.xl_restore_convctm(&record, restore));
    EXPECT_EQ(Printable(pclxlreader::ToBytes(set)), Printable(Hex(kSetFar)));
    EXPECT_EQ(Printable(pclxlreader::ToBytes(restore)), Printable(Hex(kRestoreFar)));
}

// Points already within -32768..32767 are not centred, even when they span the full 65535. The
// same extent lying elsewhere does get a divisor of 2, as the next test shows.
TEST(PclXlConversion, LeavesPointsInRangeAloneUnderTheIdentity)
{
    PCLXLEmitter emitter;
    POINTL points[] = {{-32768, 32767}, {0, 0}, {32767, -32768}};
    // The nines make sure that the check itself writes the identity into the record instead of
    // leaving what was there.
    Record record{{9, 9}, 9, 9.0F, 9.0F};
    ASSERT_TRUE(emitter.xl_check_range(3, points, &record));
    EXPECT_EQ(record.ptOrigin.x, 0);
    EXPECT_EQ(record.ptOrigin.y, 0);
    EXPECT_EQ(record.sRotation, 0);
    EXPECT_EQ(record.fScaleX, 1.0F);
    EXPECT_EQ(record.fScaleY, 1.0F);
    EXPECT_EQ(points[0].x, -32768);
    EXPECT_EQ(points[2].y, -32768);
    // The identity needs no commands, so both calls succeed with an empty output. The same buffer
    // is passed to the refused calls below, and its size is checked again after them.
    ByteBuffer out;
    EXPECT_TRUE(emitter.xl_set_convctm(&record, out));
    EXPECT_TRUE(emitter.xl_restore_convctm(&record, out));
    EXPECT_EQ(out.GetSize(), 0u);

    // No points is valid input, even with a null array, and resets the record to the identity.
    Record empty{{9, 9}, 9, 9.0F, 9.0F};
    EXPECT_TRUE(emitter.xl_check_range(0, nullptr, &empty));
    EXPECT_EQ(empty.ptOrigin.x, 0);
    EXPECT_EQ(empty.fScaleX, 1.0F);

    EXPECT_FALSE(emitter.xl_check_range(3, points, nullptr));
    EXPECT_FALSE(emitter.xl_set_convctm(nullptr, out));
    EXPECT_FALSE(emitter.xl_restore_convctm(nullptr, out));
    EXPECT_EQ(out.GetSize(), 0u);
    // This form has no way to report failure; a null record yields (0, 0).
    const POINTL none = emitter.xl_convert_point(nullptr, POINTL{5, 5});
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

// An extent of exactly 65535 centred without a divisor would reach +32768.
TEST(PclXlConversion, EveryConvertedCoordinateFitsSint16)
{
    // The divisor is the smallest power of two that brings the larger half of the extent, cut to
    // an integer, to 32767 or less. For 131070 the half is 65535, and 65535 / 2 gives 32767, so 2
    // is enough; for 131071 the larger half is 65536, and 65536 / 2 = 32768 is one too many, so 4
    // is needed.
    struct Case {
        std::int64_t extent;
        FLOAT divisor;
    };
    // Powers of two: the scale that undoes them is exact in real32.
    const Case cases[] = {{65534, 1.0F},  {65535, 2.0F},  {65536, 2.0F},  {131070, 2.0F},
                          {131071, 4.0F}, {131072, 4.0F}, {262143, 8.0F}, {4294967295LL, 131072.0F}};
    for (const Case& c : cases) {
        for (const std::int64_t low : {std::int64_t{40000}, std::int64_t{-2147483648LL}}) {
            // The far end has to fit a LONG. The sum is made in 64 bits, so it can't overflow:
            // 40000 + 4294967295 is skipped, while -2147483648 + 4294967295 is exactly INT32_MAX
            // and stays.
            if (low + c.extent > INT32_MAX) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << "extent " << c.extent << " from " << low);
            PCLXLEmitter emitter;
            const POINTL original[] = {{static_cast<LONG>(low), 0}, {static_cast<LONG>(low + c.extent), 7},
                                       {static_cast<LONG>(low + c.extent / 3), 3}};
            // xl_check_range overwrites its points, so the originals are kept apart for the
            // comparison below. The third point lies inside the range, where the division need not
            // come out even.
            POINTL points[3] = {original[0], original[1], original[2]};
            Record record{};
            ASSERT_TRUE(emitter.xl_check_range(3, points, &record));
            EXPECT_EQ(record.fScaleX, c.divisor);
            for (int i = 0; i < 3; ++i) {
                EXPECT_GE(points[i].x, -32768);
                EXPECT_LE(points[i].x, 32767);
                // The device puts the point back within the divisor.
                const double back = points[i].x * static_cast<double>(record.fScaleX) + record.ptOrigin.x;
                // Conversion drops the remainder of the division, which is smaller than the
                // divisor; hence a strict bound, and an exact match is required when the divisor
                // is 1.
                EXPECT_LT(std::abs(back - original[i].x), record.fScaleX) << i;
            }
        }
    }
}

TEST(PclXlConversion, WritesThePageTransformOperators)
{
    const XFORM identity{1, 0, 0, 1, 0, 0};
    // Long origins are split into sint16 steps, with y in the first: -70000 is -32768 - 32768 -
    // 4464 (90 EE), and 40000 is 32767 + 7233 (41 1C). Rotations lose whole turns until they lie
    // within -360..360, so 450 becomes 90 and -720 becomes -360, while 360 itself is kept.
    const std::vector<ByteCase> cases = {
        {"SetPageDefaultCTM", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpagedefaultctm(o); }, "74"},
        {"SetPageOrigin 16-bit", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpageorigin(SHORT{-1}, SHORT{2}, o); },
         "D3 FF FF 02 00 F8 2A 75"},
        {"SetPageOrigin (40000, 0)", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpageorigin(LONG{40000}, LONG{0}, o); },
         "D3 FF 7F 00 00 F8 2A 75 D3 41 1C 00 00 F8 2A 75"},
        {"SetPageOrigin (0, 0)", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpageorigin(LONG{0}, LONG{0}, o); },
         "D3 00 00 00 00 F8 2A 75"},
        {"SetPageOrigin (-70000, 5)", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpageorigin(LONG{-70000}, LONG{5}, o); },
         "D3 00 80 05 00 F8 2A 75 D3 00 80 00 00 F8 2A 75 D3 90 EE 00 00 F8 2A 75"},
        {"SetPageRotation -450", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpagerotation(-450, o); },
         "C3 A6 FF F8 29 76"},
        {"SetPageRotation 450", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpagerotation(450, o); },
         "C3 5A 00 F8 29 76"},
        {"SetPageRotation 360", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpagerotation(360, o); },
         "C3 68 01 F8 29 76"},
        {"SetPageRotation -720", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpagerotation(-720, o); },
         "C3 98 FE F8 29 76"},
        {"SetPageScale", [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setpagescale(1, 1, o); },
         "D5 00 00 80 3F 00 00 80 3F F8 2B 77"},
        {"SetCoordinate, identity, direction 2",
         [identity](PCLXLEmitter& e, ByteBuffer& o) {
             // The order of the bytes matters: default transform, paper rotation (B4 00 is 180),
             // origin, scale, then the rotation found in the transform, here 0. A zero origin,
             // unit scale and zero rotation are still written out.
             return e.xl_setcoordinate(PCLXLEmitter::PAPER_DIRECTION_180, &identity, o);
         },
         "74 C3 B4 00 F8 29 76 D3 00 00 00 00 F8 2A 75 D5 00 00 80 3F 00 00 80 3F F8 2B 77 C3 00 00 F8 29 76"},
        {"SetCoordinate of a rotated, moved, scaled transform, direction 4",
         [](PCLXLEmitter& e, ByteBuffer& o) {
             // Both scales are the length of a matrix row, 2, and the signs of the off-diagonal
             // terms give 270 degrees (0E 01), which happens to equal the paper rotation. The
             // offsets are cut toward zero: 40000.7 becomes 40000 and -3.9 becomes -3 (FD FF).
             const XFORM quarter{0, 2, -2, 0, 40000.7F, -3.9F};
             return e.xl_setcoordinate(PCLXLEmitter::PAPER_DIRECTION_270, &quarter, o);
         },
         "74 C3 0E 01 F8 29 76 D3 FF 7F FD FF F8 2A 75 D3 41 1C 00 00 F8 2A 75 "
         "D5 00 00 00 40 00 00 00 40 F8 2B 77 C3 0E 01 F8 29 76"},
        {"SetCoordinate of a mirrored transform, another direction",
         [](PCLXLEmitter& e, ByteBuffer& o) {
             // Two negative diagonal terms come out as a half turn (B4 00) with positive scales 1
             // and 2. The direction 9 matches no known value and is written as rotation 0.
             const XFORM mirrored{-1, 0, 0, -2, 0, 0};
             return e.xl_setcoordinate(static_cast<PCLXLEmitter::E_PAPER_DIRECTION>(9), &mirrored, o);
         },
         "74 C3 00 00 F8 29 76 D3 00 00 00 00 F8 2A 75 D5 00 00 80 3F 00 00 00 40 F8 2B 77 C3 B4 00 F8 29 76"},
        {"SetCoordinate of no transform",
         [](PCLXLEmitter& e, ByteBuffer& o) { return e.xl_setcoordinate(PCLXLEmitter::PAPER_DIRECTION_0, nullptr, o); },
         "", false},
    };
    pclxltesting::ExpectByteCases(cases);
}

TEST(PclXlConversion, AppliesAndUndoesARotatingRecordInReverseOrder)
{
    PCLXLEmitter emitter;
    // Setting goes origin, rotation, scale; restoring goes scale, rotation, origin with each value
    // inverted: 4 becomes 0.25, 90 becomes -90, and (-40000, 10) becomes (40000, -10). Undoing in
    // the same order would turn and scale the offset as well.
    const Record record{{-40000, 10}, 450, 1.0F, 4.0F};
    ByteBuffer set;
    ByteBuffer restore;
    ASSERT_TRUE(emitter.xl_set_convctm(&record, set));
    ASSERT_TRUE(emitter.xl_restore_convctm(&record, restore));
    EXPECT_EQ(Printable(pclxlreader::ToBytes(set)),
              Printable(Hex("D3 00 80 0A 00 F8 2A 75 D3 C0 E3 00 00 F8 2A 75 C3 5A 00 F8 29 76 "
                            "D5 00 00 80 3F 00 00 80 40 F8 2B 77")));
    EXPECT_EQ(Printable(pclxlreader::ToBytes(restore)),
              Printable(Hex("D5 00 00 80 3F 00 00 80 3E F8 2B 77 C3 A6 FF F8 29 76 "
                            "D3 FF 7F F6 FF F8 2A 75 D3 41 1C 00 00 F8 2A 75")));
}

TEST(PclXlConversion, MakesTypeMasksAndPicksTypes)
{
    struct MaskCase {
        LONG value;
        int mask;
    };
    // Bit 1 stands for a value that fits an unsigned byte, 2 for a signed byte, 4 for an unsigned
    // word and 8 for a signed word. So 128 gives 1 + 4 + 8 = 13, -1 gives 2 + 8 = 10, and a value
    // that fits none gives 0. The cases sit on both sides of each limit.
    const MaskCase masks[] = {{-32769, 0}, {-32768, 8}, {-129, 8},   {-128, 10},   {-1, 10},   {0, 15},
                              {127, 15},   {128, 13},   {255, 13},   {256, 12},    {32767, 12}, {32768, 4},
                              {65535, 4},  {65536, 0},  {INT32_MIN, 0}, {INT32_MAX, 0}};
    for (const MaskCase& c : masks) {
        EXPECT_EQ(PCLXLEmitter::xl_make_typemask(c.value), c.mask) << c.value;
    }
    struct TypeCase {
        int mask;
        int size;
        BYTE type;
    };
    // The size is that of a whole point, two coordinates. Bytes win over words and signed over
    // unsigned: 15 gives type 1, 13 lacks the signed-byte bit and gives 0, 12 gives 3. An empty
    // mask returns 0 and leaves the type as it was, hence the 77.
    const TypeCase types[] = {{15, 2, 1}, {1, 2, 0}, {13, 2, 0}, {10, 2, 1}, {12, 4, 3}, {4, 4, 2}, {8, 4, 3}, {0, 0, 77}};
    for (const TypeCase& c : types) {
        BYTE type = 77;
        EXPECT_EQ(PCLXLEmitter::xl_get_type(c.mask, &type), c.size) << c.mask;
        EXPECT_EQ(type, c.type) << c.mask;
    }
    EXPECT_EQ(PCLXLEmitter::xl_get_type(15, nullptr), 0);
}

// Gathers what one call of xl_convert_points_range returns and what it writes through its
// arguments, so a test can check them side by side.
struct Packed {
    pclxltesting::Bytes bytes;
    BYTE type = 0;
    LONG count = 0;
    bool relative = false;
    POINTL current{};
};

// Without a record the points go through the identity. The current point is passed on from the
// result itself, because the call moves it to the last point it packed.
Packed Pack(const std::vector<POINTL>& points, POINTL current, bool bezier, const Record* record = nullptr)
{
    static const Record identity{{0, 0}, 0, 1.0F, 1.0F};
    PCLXLEmitter emitter;
    Packed packed;
    packed.current = current;
    const ByteBuffer bytes =
        emitter.xl_convert_points_range(static_cast<ULONG>(points.size()), points.data(),
                                        record != nullptr ? record : &identity, &packed.type, &packed.count,
                                        packed.current, &packed.relative, bezier);
    packed.bytes = pclxlreader::ToBytes(bytes);
    return packed;
}

TEST(PclXlConversion, PacksPointRunsIntoTheNarrowestType)
{
    // The relative form is (10, 10), (290, 0), (10, 10). 290 (22 01) is too large for a byte, so
    // the whole run takes words; absolute 300 and 310 would too, and a tie goes to the relative
    // form.
    const Packed wide = Pack({{10, 10}, {300, 10}, {310, 20}}, {0, 0}, false);
    EXPECT_EQ(wide.count, 3);
    EXPECT_TRUE(wide.relative);  // both candidates take four bytes
    EXPECT_EQ(wide.type, 3);
    EXPECT_EQ(Printable(wide.bytes), Printable(Hex("0A 00 0A 00 22 01 00 00 0A 00 0A 00")));
    EXPECT_EQ(wide.current.x, 310);
    EXPECT_EQ(wide.current.y, 20);

    // The second point is stored as its distance from the first: (3, 4) - (1, 2) = (2, 2).
    const Packed small = Pack({{1, 2}, {3, 4}}, {0, 0}, false);
    EXPECT_TRUE(small.relative);
    EXPECT_EQ(small.type, 1);
    EXPECT_EQ(Printable(small.bytes), Printable(Hex("01 02 02 02")));

    // Absolute bytes beat relative words.
    const Packed near = Pack({{200, 200}, {10, 250}}, {30000, 30000}, false);
    // Measured from (30000, 30000) the first point is -29800 away and needs words, eight bytes for
    // the run. The absolute values all fit unsigned bytes and take four.
    EXPECT_FALSE(near.relative);
    EXPECT_EQ(near.type, 0);
    EXPECT_EQ(Printable(near.bytes), Printable(Hex("C8 C8 0A FA")));

    // A run ends before the first point that fits neither form.
    const Packed cut = Pack({{5, 5}, {100000, 100000}, {6, 6}}, {0, 0}, false);
    // The second point is out of sint16 and uint16 range both as it stands and as a distance of
    // 99995. The third would fit, but a run has no gaps, so the current point stays at (5, 5).
    EXPECT_EQ(cut.count, 1);
    EXPECT_EQ(cut.current.x, 5);

    // When not even the first point fits, the count is 0, the type 255, and the current point
    // doesn't move.
    const Packed none = Pack({{100000, 100000}}, {0, 0}, false);
    EXPECT_EQ(none.count, 0);
    EXPECT_EQ(none.type, 255);
    EXPECT_TRUE(none.bytes.empty());
    EXPECT_EQ(none.current.x, 0);

    // Curves measure all three points from where the curve starts; the
    // current point ends on the end point of the last curve.
    const Packed curves = Pack({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}}, {0, 0}, true);
    // The first curve is measured from (0, 0), the second from (3, 3), where the first ended: (4,
    // 4), (5, 5), (6, 6) become (1, 1), (2, 2), (3, 3) again.
    EXPECT_TRUE(curves.relative);
    EXPECT_EQ(Printable(curves.bytes), Printable(Hex("01 01 02 02 03 03 01 01 02 02 03 03")));
    EXPECT_EQ(curves.current.x, 6);

    // Relative forms are divided by the record's scale, absolute ones moved too.
    const Record scaled{{1000, 1000}, 0, 2.0F, 2.0F};
    const Packed divided = Pack({{1010, 1004}}, {1000, 1000}, false, &scaled);
    // (1010 - 1000) / 2 = 5 and (1004 - 1000) / 2 = 2.
    EXPECT_EQ(Printable(divided.bytes), Printable(Hex("05 02")));

    PCLXLEmitter emitter;
    POINTL current{0, 0};
    BYTE type = 0;
    const POINTL one[] = {{1, 1}};
    // The type and the count are both required. When the count can be written, -1 marks a refused
    // call and tells it apart from 0, a run in which nothing fitted.
    EXPECT_EQ(emitter.xl_convert_points_range(1, one, nullptr, &type, nullptr, current, nullptr, false).GetSize(), 0u);
    LONG count = 0;
    EXPECT_EQ(emitter.xl_convert_points_range(1, one, nullptr, nullptr, &count, current, nullptr, false).GetSize(), 0u);
    EXPECT_EQ(count, -1);
}

TEST(PclXlConversion, PacksBytePoints)
{
    struct Case {
        std::vector<POINTS> points;
        bool ok;
        BYTE type;
        const char* bytes;
    };
    // One type has to serve all the points. A negative value asks for signed bytes, which then
    // limits the rest to 127, so 200 beside -1 is refused. -128 is refused too, as the signed form
    // goes down to -127. No points gives type 255.
    const Case cases[] = {
        {{{-5, 200}}, false, 0, ""},
        {{{5, 200}}, true, 0, "05 C8"},
        {{{5, 6}}, true, 0, "05 06"},
        {{{-5, 6}}, true, 1, "FB 06"},
        {{{-127, 127}}, true, 1, "81 7F"},
        {{{-128, 0}}, false, 0, ""},
        {{{256, 0}}, false, 0, ""},
        {{{200, 0}, {-1, 0}}, false, 0, ""},
        {{}, true, 255, ""},
    };
    for (const Case& c : cases) {
        PCLXLEmitter emitter;
        // The output starts with three bytes, so the comparison shows that its former content is
        // replaced and not appended to. The type is compared on success alone.
        ByteBuffer out(3);
        BYTE type = 9;
        const bool ok = emitter.xl_point_to_bpoint(static_cast<USHORT>(c.points.size()), c.points.data(), type, out);
        EXPECT_EQ(ok, c.ok) << c.bytes;
        if (c.ok) {
            EXPECT_EQ(type, c.type) << c.bytes;
            EXPECT_EQ(Printable(pclxlreader::ToBytes(out)), Printable(Hex(c.bytes)));
        }
    }
}

TEST(PclXlConversion, DeterminesPadMultiplesAndHypotenuses)
{
    // The result is the largest of 4, 3, 2 and 1 that divides the width: 6 gives 3, 10 gives 2, 7
    // gives 1, and 0, which everything divides, gives 4.
    const std::pair<USHORT, BYTE> pads[] = {{8, 4}, {9, 3}, {10, 2}, {7, 1}, {0, 4}, {6, 3}, {65535, 3}, {65534, 2}};
    for (const auto& [width, multiple] : pads) {
        EXPECT_EQ(PCLXLEmitter::DeterminePadMultipleBytes(width), multiple) << width;
    }
    EXPECT_NEAR(PCLXLEmitter::fHypot(3, 4), 5.0F, 5e-6F);
    EXPECT_NEAR(PCLXLEmitter::fHypot(-4, 3), 5.0F, 5e-6F);
    // With one side zero the result has to be exact, not just close; signs are dropped in either
    // argument.
    EXPECT_EQ(PCLXLEmitter::fHypot(0, -2), 2.0F);
    EXPECT_NEAR(PCLXLEmitter::fHypot(1, 1), 1.41421356F, 1e-6F);
    EXPECT_NEAR(PCLXLEmitter::fHypot(1e-3F, 1e3F), 1e3F, 1e-3F);
}

}  // namespace pclxlconversion_test
