// The batched line and curve paths over 32-bit points: what they write is
// read back by the tests' PCL XL reader and replayed on a model of the
// device's page transform, which must put every point where the caller had
// it, within the truncation of the conversion's divisor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "pclxlreader.h"
#include "pclxltesting.h"
#include "renderingutilities/pclxlemitter.h"

namespace pclxlbatchedpaths_test {

using pclxlreader::Operator;

// The device: its page transform (user to device: X = a x + c y + e,
// Y = b x + d y + f), its current point in device space and what was drawn.
class DeviceModel {
public:
    struct Drawn {
        double x;
        double y;
        double scale;  // the page scale it was drawn under
    };

    void Replay(const pclxlreader::Stream& stream)
    {
        for (const Operator& op : stream.operators) {
            Apply(op);
        }
        EXPECT_TRUE(IsIdentity()) << "the page transform is left changed: " << Describe();
        EXPECT_FALSE(m_mustReturn) << "a path's page transform was not undone";
    }

    const std::vector<Drawn>& drawn() const { return m_drawn; }
    double currentX() const { return m_x; }
    double currentY() const { return m_y; }
    bool IsIdentity() const
    {
        return std::abs(m_a - 1) < 1e-5 && std::abs(m_d - 1) < 1e-5 && std::abs(m_b) < 1e-5 &&
               std::abs(m_c) < 1e-5 && std::abs(m_e) < 1.0 && std::abs(m_f) < 1.0;
    }
    std::string Describe() const
    {
        return "[" + std::to_string(m_a) + " " + std::to_string(m_b) + " " + std::to_string(m_c) + " " +
               std::to_string(m_d) + " " + std::to_string(m_e) + " " + std::to_string(m_f) + "]";
    }

private:
    void Apply(const Operator& op)
    {
        switch (op.tag) {
        case 0x75:  // SetPageOrigin
            Translate(op.Number(0x2A, 0), op.Number(0x2A, 1));
            return TransformChanged();
        case 0x76:  // SetPageRotation
            Rotate(op.Number(0x29));
            return TransformChanged();
        case 0x77:  // SetPageScale
            Scale(op.Number(0x2B, 0), op.Number(0x2B, 1));
            return TransformChanged();
        case 0x85:  // NewPath
            return;
        case 0x6B:  // SetCursor
            CheckUndone();
            std::tie(m_x, m_y) = Map(op.Number(0x4C, 0), op.Number(0x4C, 1));
            return PathDrawn();
        case 0x9B:
        case 0x9D:
        case 0x93:
        case 0x95:
            CheckUndone();
            DrawPoints(op);
            return PathDrawn();
        default:
            ADD_FAILURE() << "unexpected operator " << int(op.tag);
        }
    }

    void DrawPoints(const Operator& op)
    {
        const bool relative = op.tag == 0x9D || op.tag == 0x95;
        const bool bezier = op.tag == 0x93 || op.tag == 0x95;
        const auto count = static_cast<std::size_t>(op.Number(0x4D));
        const int type = static_cast<int>(op.Number(0x50));
        ASSERT_TRUE(op.data.has_value()) << "path without its points";
        ASSERT_TRUE(type >= 0 && type <= 3) << type;
        const std::size_t size = type < 2 ? 1 : 2;
        ASSERT_EQ(op.data->size(), count * 2 * size) << "points and their count disagree";
        auto coordinate = [&](std::size_t index) -> double {
            const std::uint8_t* at = op.data->data() + index * size;
            switch (type) {
            case 0:
                return at[0];
            case 1:
                return static_cast<std::int8_t>(at[0]);
            case 2:
                return std::uint16_t(at[0] | at[1] << 8);
            default:
                return static_cast<std::int16_t>(at[0] | at[1] << 8);
            }
        };
        if (bezier) {
            ASSERT_EQ(count % 3, 0u);
        }
        double startX = m_x;
        double startY = m_y;
        for (std::size_t i = 0; i < count; ++i) {
            const double px = coordinate(2 * i);
            const double py = coordinate(2 * i + 1);
            double x = 0;
            double y = 0;
            if (!relative) {
                std::tie(x, y) = Map(px, py);
            } else {
                // Lines from the point before, a curve's points from its start.
                const auto [dx, dy] = Linear(px, py);
                x = (bezier ? startX : m_x) + dx;
                y = (bezier ? startY : m_y) + dy;
            }
            m_drawn.push_back({x, y, std::max(std::hypot(m_a, m_b), std::hypot(m_c, m_d))});
            if (!bezier || i % 3 == 2) {
                m_x = x;
                m_y = y;
                startX = x;
                startY = y;
            }
        }
    }

    std::pair<double, double> Map(double x, double y) const
    {
        return {m_a * x + m_c * y + m_e, m_b * x + m_d * y + m_f};
    }
    std::pair<double, double> Linear(double x, double y) const { return {m_a * x + m_c * y, m_b * x + m_d * y}; }
    void Translate(double x, double y)
    {
        m_e += m_a * x + m_c * y;
        m_f += m_b * x + m_d * y;
    }
    void Scale(double x, double y)
    {
        m_a *= x;
        m_b *= x;
        m_c *= y;
        m_d *= y;
    }
    void Rotate(double degrees)
    {
        const double r = degrees * 3.14159265358979323846 / 180.0;
        const double cs = std::cos(r);
        const double sn = std::sin(r);
        const double a = m_a * cs + m_c * sn;
        const double b = m_b * cs + m_d * sn;
        m_c = -m_a * sn + m_c * cs;
        m_d = -m_b * sn + m_d * cs;
        m_a = a;
        m_b = b;
    }
    // A path's transform is undone once the page is the identity again.
    void TransformChanged()
    {
        if (IsIdentity()) {
            m_mustReturn = false;
        }
    }
    void PathDrawn() { m_mustReturn = !IsIdentity(); }
    void CheckUndone() { EXPECT_FALSE(m_mustReturn) << "a path's page transform was not undone: " << Describe(); }

    double m_a = 1, m_b = 0, m_c = 0, m_d = 1, m_e = 0, m_f = 0;
    double m_x = 0, m_y = 0;
    bool m_mustReturn = false;
    std::vector<Drawn> m_drawn;
};

enum class PathKind { kLines, kCurves };

// Writes a figure: SetCursor on its first point, then the rest as one
// batched path. The stream must read cleanly and, replayed, draw every
// point where it was meant, the current point ending on the last one.
void ExpectFigureDrawnWhereMeant(const std::vector<POINTL>& figure, PathKind kind)
{
    ASSERT_GE(figure.size(), 2u);
    PCLXLEmitter emitter;
    ByteBuffer out;
    ASSERT_TRUE(emitter.xl_newpath(out));
    ASSERT_TRUE(emitter.xl_setcursor(figure[0], out));
    POINTL current = figure[0];
    const auto count = static_cast<ULONG>(figure.size() - 1);
    const bool written = kind == PathKind::kLines ? emitter.xl_linepath(count, figure.data() + 1, current, out)
                                                  : emitter.xl_bezierpath(count, figure.data() + 1, current, out);
    ASSERT_TRUE(written);
    EXPECT_EQ(current.x, figure.back().x);
    EXPECT_EQ(current.y, figure.back().y);

    const pclxlreader::Stream stream = pclxlreader::Read(out);
    ASSERT_TRUE(stream.ok) << stream.error;
    DeviceModel device;
    device.Replay(stream);
    const auto& drawn = device.drawn();
    ASSERT_EQ(drawn.size(), figure.size() - 1);
    double worst = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const POINTL& meant = figure[i + 1];
        // Truncation by the divisor loses less than one divisor; the rest is
        // the real32 rounding of scales that are undone again.
        const double allowed = std::max(drawn[i].scale, 1.0) - 1 + 0.5 + 1e-7 * (std::abs(double(meant.x)) + std::abs(double(meant.y)));
        const double off = std::max(std::abs(drawn[i].x - meant.x), std::abs(drawn[i].y - meant.y));
        worst = std::max(worst, off);
        ASSERT_LE(off, allowed) << "point " << i + 1 << " (" << meant.x << ", " << meant.y << ") drawn at ("
                                << drawn[i].x << ", " << drawn[i].y << ") under scale " << drawn[i].scale;
    }
    EXPECT_NEAR(device.currentX(), figure.back().x, std::max(drawn.back().scale, 1.0));
    EXPECT_NEAR(device.currentY(), figure.back().y, std::max(drawn.back().scale, 1.0));
}

LONG Clamped(std::int64_t value)
{
    return static_cast<LONG>(std::clamp<std::int64_t>(value, -2000000000, 2000000000));
}

// A walk of mostly short steps, now and then a long one and rarely a jump
// of a million: runs of bytes, of words, of relative and absolute points,
// and page origins far beyond the sint16 range.
std::vector<POINTL> Walk(std::size_t count, std::uint32_t seed, POINTL start)
{
    std::mt19937 random(seed);
    std::vector<POINTL> points{start};
    for (std::size_t i = 1; i < count; ++i) {
        const std::uint32_t kind = random() % 100;
        const int reach = kind < 80 ? 120 : kind < 97 ? 40000 : 1000000;
        std::uniform_int_distribution<int> step(-reach, reach);
        points.push_back({Clamped(std::int64_t{points.back().x} + step(random)),
                          Clamped(std::int64_t{points.back().y} + step(random))});
    }
    return points;
}

// Curves of every size: small ones far out, and ones whose extent needs a
// divisor (hundreds of thousands to millions of units).
std::vector<POINTL> Curves(std::size_t curves, std::uint32_t seed, POINTL start)
{
    std::mt19937 random(seed);
    std::vector<POINTL> points{start};
    const int reaches[] = {100, 20000, 40000, 300000, 3000000};
    for (std::size_t i = 0; i < curves; ++i) {
        // Drawn one after the other: the order of a call's arguments is
        // the compiler's, and the figure must be the same under every one.
        const int lowest = -reaches[random() % 5];
        const int highest = reaches[random() % 5];
        std::uniform_int_distribution<int> step(lowest, highest);
        const POINTL from = points.back();
        for (int k = 0; k < 3; ++k) {
            points.push_back({Clamped(std::int64_t{from.x} + step(random)), Clamped(std::int64_t{from.y} + step(random))});
        }
    }
    return points;
}

TEST(PclXlBatchedPaths, LinesFarBeyondTheSint16RangeAreDrawnWhereMeant)
{
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        ExpectFigureDrawnWhereMeant(Walk(1500, seed, {-300000, 200000}), PathKind::kLines);
    }
}

TEST(PclXlBatchedPaths, LinesOfMoreThanOneRunAreSplitAt65535Points)
{
    // Short steps far from the origin: every point fits relative bytes.
    std::vector<POINTL> figure{{1000000, -1000000}};
    for (int i = 1; i < 70001; ++i) {
        figure.push_back({figure.back().x + (i % 7) - 3, figure.back().y + (i % 5) - 2});
    }
    ExpectFigureDrawnWhereMeant(figure, PathKind::kLines);
    PCLXLEmitter emitter;
    ByteBuffer out;
    POINTL current = figure[0];
    ASSERT_TRUE(emitter.xl_linepath(70000, figure.data() + 1, current, out));
    const pclxlreader::Stream stream = pclxlreader::Read(out);
    ASSERT_TRUE(stream.ok) << stream.error;
    ASSERT_EQ(stream.operators.size(), 2u);
    EXPECT_EQ(stream.operators[0].Number(0x4D), 65535);
    EXPECT_EQ(stream.operators[1].Number(0x4D), 70000 - 65535);
    EXPECT_EQ(stream.operators[0].tag, 0x9D);  // LineRelPath
    EXPECT_EQ(stream.operators[0].Number(0x50), 1);  // eSByte
}

TEST(PclXlBatchedPaths, LinesAndCurvesToTheFarCornersOfThe32BitRange)
{
    ExpectFigureDrawnWhereMeant({{0, 0}, {INT32_MAX, INT32_MIN}, {INT32_MAX - 5, INT32_MIN + 9}, {INT32_MAX, INT32_MIN + 1}},
                                PathKind::kLines);
    // One curve over the whole range: its divisor is 2^17.
    ExpectFigureDrawnWhereMeant({{0, 0}, {INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}, {INT32_MAX, INT32_MIN}},
                                PathKind::kCurves);
}

TEST(PclXlBatchedPaths, CurvesFarBeyondTheSint16RangeAreDrawnWhereMeant)
{
    for (const std::uint32_t seed : {4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        ExpectFigureDrawnWhereMeant(Curves(300, seed, {3000000, -2000000}), PathKind::kCurves);
    }
    // Small curves near the origin stay one relative run.
    ExpectFigureDrawnWhereMeant({{10, 10}, {20, 30}, {40, 30}, {50, 10}, {60, 0}, {70, 0}, {80, 10}},
                                PathKind::kCurves);
}

TEST(PclXlBatchedPaths, AFirstRunBeyondRangeMovesTheOriginOntoItsPoint)
{
    PCLXLEmitter emitter;
    ByteBuffer out;
    const POINTL points[] = {{100000, 100000}, {100010, 100005}};
    POINTL current{0, 0};
    ASSERT_TRUE(emitter.xl_linepath(2, points, current, out));
    EXPECT_EQ(current.x, 100010);
    EXPECT_EQ(current.y, 100005);
    const pclxlreader::Stream stream = pclxlreader::Read(out);
    ASSERT_TRUE(stream.ok) << stream.error;
    double originX = 0;
    std::size_t path = 0;
    for (std::size_t i = 0; i < stream.operators.size() && stream.operators[i].tag == 0x75; ++i) {
        originX += stream.operators[i].Number(0x2A);
        path = i + 1;
    }
    EXPECT_EQ(originX, 100000);
    ASSERT_LT(path, stream.operators.size());
    EXPECT_EQ(stream.operators[path].tag, 0x9B);  // absolute: the first point is at the new origin
    EXPECT_EQ(pclxltesting::Printable(*stream.operators[path].data), pclxltesting::Printable(pclxltesting::Hex("00 00 0A 05")));
}

TEST(PclXlBatchedPaths, NothingIsWrittenForNoPointsOrForACurveCutShort)
{
    PCLXLEmitter emitter;
    const POINTL points[] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    POINTL current{7, 7};
    ByteBuffer out;
    EXPECT_TRUE(emitter.xl_linepath(ULONG{0}, points, current, out));
    EXPECT_TRUE(emitter.xl_bezierpath(ULONG{0}, points, current, out));
    EXPECT_EQ(out.GetSize(), 0u);
    // Four points are a curve and one point of the next: nothing is read
    // past the array, nothing written.
    EXPECT_FALSE(emitter.xl_bezierpath(ULONG{4}, points, current, out));
    EXPECT_FALSE(emitter.xl_linepath(ULONG{2}, nullptr, current, out));
    EXPECT_EQ(out.GetSize(), 0u);
    EXPECT_EQ(current.x, 7);
}

TEST(PclXlBatchedPaths, ARecordAndItsUndoingLeaveThePageTransformAsItWas)
{
    const PCLXLEmitter::CONVERSION_CTM records[] = {
        {{50000, 25}, 0, 2.0F, 2.0F},     {{-40000, 10}, 90, 1.0F, 4.0F}, {{123456, -654321}, -450, 3.0F, 3.0F},
        {{INT32_MAX, INT32_MIN}, 180, 8.0F, 0.5F}, {{0, 0}, 270, 1.0F, 1.0F},
    };
    static const BYTE packed[] = {1, 2, 3, 4};
    for (const auto& record : records) {
        PCLXLEmitter emitter;
        ByteBuffer out;
        ASSERT_TRUE(emitter.xl_set_convctm(&record, out));
        ASSERT_TRUE(emitter.xl_linepath(USHORT{2}, packed, 1, false, out));
        ASSERT_TRUE(emitter.xl_restore_convctm(&record, out));
        const pclxlreader::Stream stream = pclxlreader::Read(out);
        ASSERT_TRUE(stream.ok) << stream.error;
        DeviceModel device;
        device.Replay(stream);
        // The points went where the record says: origin + scale x point (no rotation at 0 degrees).
        ASSERT_EQ(device.drawn().size(), 2u);
        if (record.sRotation == 0) {
            EXPECT_NEAR(device.drawn()[0].x, record.ptOrigin.x + 1 * record.fScaleX, 1e-3);
            EXPECT_NEAR(device.drawn()[1].y, record.ptOrigin.y + 4 * record.fScaleY, 1e-3);
        }
    }
}

}  // namespace pclxlbatchedpaths_test
