/*
 * Captures the PCL XL stream that CTxtWaterMark writes for a text's outline, parses it into
 * operators and checks their order and attributes. Emit lays the path into the DC before the
 * writer runs. The tests address the opening settings by index, so a change in the order of the
 * settings list moves the indexes in both tests.
 */
#include <gtest/gtest.h>

#include "../../tests/pclxlreader.h"
#include "renderingutilities/pclxlcodes.h"
#include "wmwriters.h"

namespace watermarkpclxl_test {

using namespace PclXlCodes;

class PclXlWriterTest : public wmwriters::WriterTest {
protected:
    pclxlreader::Stream Emit(const std::u16string& text, int colorValue, int merge)
    {
        Outline(text);
        const std::string bytes = Capture([&](CTxtWaterMark& w) {
            w.EmitPclXl(m_dc, text, colorValue, RGB(10, 20, 30), merge, 2550, 3300);
        });
        return pclxlreader::Read(pclxlreader::Bytes(bytes.begin(), bytes.end()));
    }
};

TEST_F(PclXlWriterTest, TheOutlineReparsesAsOnePaintedPath)
{
    const pclxlreader::Stream stream = Emit(u"DRAFT", 1, 0);
    ASSERT_TRUE(stream.ok) << stream.error;
    std::vector<std::uint8_t> tags;
    for (const auto& op : stream.operators) {
        tags.push_back(op.tag);
    }
    const std::vector<std::uint8_t> settings{kSetClipToPage,  kSetPageOrigin, kSetPageScale, kSetColorSpace,
                                             kSetPaintTxMode, kSetROP,        kSetFillMode,  kSetPenSource,
                                             kSetBrushSource, kNewPath};
    // One operator more than the settings makes the range below valid and ensures that there is a
    // last operator.
    ASSERT_GT(tags.size(), settings.size());
    EXPECT_EQ(std::vector<std::uint8_t>(tags.begin(), tags.begin() + settings.size()), settings);
    EXPECT_EQ(tags.back(), kPaintPath);
    EXPECT_EQ(stream.operators[1].Number(kPageOrigin), 100);
    EXPECT_EQ(stream.operators[5].Number(kROP3), 240);
    // The weights 5, 9 and 2 add up to 16: (50 + 180 + 60) >> 4 = 290 >> 4 = 18.
    EXPECT_EQ(stream.operators[8].Number(kGrayLevel), (5 * 10 + 9 * 20 + 2 * 30) >> 4);
    std::size_t cursors = 0;
    std::size_t closes = 0;
    // The loop stops before the last operator, PaintPath, which was checked above.
    for (std::size_t i = settings.size(); i + 1 < tags.size(); ++i) {
        EXPECT_TRUE(tags[i] == kSetCursor || tags[i] == kLinePath || tags[i] == kBezierPath || tags[i] == kLineRelPath ||
                    tags[i] == kBezierRelPath ||
                    tags[i] == kCloseSubPath || tags[i] == kSetPageOrigin || tags[i] == kSetPageScale)
            << "operator " << int(tags[i]) << " at " << i;
        cursors += tags[i] == kSetCursor ? 1 : 0;
        closes += tags[i] == kCloseSubPath ? 1 : 0;
    }
    Outline(u"DRAFT");
    const WmPath path = WmReadPath(m_dc);
    std::size_t figures = 0;
    for (BYTE type : path.types) {
        // Equality is needed, as PT_MOVETO (6) contains the bits of PT_LINETO (2) and PT_BEZIERTO
        // (4).
        figures += type == PT_MOVETO ? 1 : 0;
    }
    EXPECT_EQ(cursors, figures);
    EXPECT_EQ(closes, figures);
    const auto& first = *std::find_if(stream.operators.begin(), stream.operators.end(),
                                      [](const auto& op) { return op.tag == kSetCursor; });
    // The first figure starts at the first point of the path, moved from the middle of the page to
    // its corner.
    EXPECT_EQ(first.Number(kPoint, 0), path.points[0].x + 2550);
    EXPECT_EQ(first.Number(kPoint, 1), path.points[0].y + 3300);
}

TEST_F(PclXlWriterTest, ColourAndMergeChangeTheSettings)
{
    const pclxlreader::Stream stream = Emit(u"T", 2, 2);
    ASSERT_TRUE(stream.ok) << stream.error;
    EXPECT_EQ(stream.operators[1].Number(kPageOrigin), 50);
    EXPECT_EQ(stream.operators[3].Number(kColorSpace), 2);
    // Merge 2 gives raster operation 160 (pattern and destination combined by AND) in place of
    // 240, which copies the pattern.
    EXPECT_EQ(stream.operators[5].Number(kROP3), 160);
    EXPECT_EQ(stream.operators[8].Number(kRGBColor, 2), 30);
    const pclxlreader::Stream spaces = Emit(u"  ", 1, 0);
    ASSERT_TRUE(spaces.ok);
    // With a path there are ten operators before the outline, up to NewPath; a text of spaces gets
    // eight and no PaintPath.
    EXPECT_EQ(spaces.operators.size(), 8u) << "the settings alone";
}

}  // namespace watermarkpclxl_test
