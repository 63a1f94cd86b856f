// Bitmap watermark definitions (defaults, saving, scale) and their drawing:
// the image placed on the usable area, cut to it in the image's own pixels
// with the PostScript inset, never cut for PCL XL, and the screen preview.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "../../tests/pclxlreader.h"
#include "renderingutilities/watermark/bmpwatermark.h"
#include "win/fileapi.h"
#include "win/filehandleio.h"
#include "wmtesting.h"

namespace bmpwatermark_test {

void Put32(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, 4);
}

// A 24-bit BMP, left half red and right half blue, at the pixels per metre.
std::vector<BYTE> HalvesBmp(int width, int height, int pelsPerMeter)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    std::vector<BYTE> bytes(54 + static_cast<std::size_t>(stride) * height, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 10, 54);
    Put32(bytes, 14, 40);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    Put32(bytes, 22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    Put32(bytes, 38, static_cast<std::uint32_t>(pelsPerMeter));
    Put32(bytes, 42, static_cast<std::uint32_t>(pelsPerMeter));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            BYTE* p = bytes.data() + 54 + static_cast<std::size_t>(y) * stride + 3 * x;
            p[x < width / 2 ? 2 : 0] = 255;
        }
    }
    return bytes;
}

class BmpWaterMarkTest : public wmtesting::WatermarkFileTest {
protected:
    void SetUp() override
    {
        const DEVMODEW devmode = wmtesting::Letter600(2);
        m_dc = CreateDCW(nullptr, nullptr, nullptr, &devmode);
    }
    void TearDown() override { DeleteDC(m_dc); }
    std::string Image(const std::string& name, const std::vector<BYTE>& bytes)
    {
        const std::string path = m_root + "/" + name;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // A definition of the image at the scale, drawn for print.
    std::string Draw(const std::string& image, int scale, DWORD flags, int pdlKind, int color = 1,
                     const std::string& extra = "")
    {
        WriteIni("[1]\nName=picture\nBmpFile=" + image + "\nScale=" + std::to_string(scale) +
                 "\nDensity=100\nPaperID=1\nPaperX_in10thMm=2159\nPaperY_in10thMm=2794\nPortrait=1\nVersion=4\n" +
                 extra);
        CBmpWaterMark watermark(m_ini, nullptr);
        watermark.Init(1, false);
        watermark.m_colorCapable = color;
        const std::string path = m_root + "/out";
        HANDLE output = CreateFileW(CXString::FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ByteBuffer none;
        EXPECT_EQ(watermark.DrawForPrint(m_dc, flags, 2159, 2794, 600, 1, output, pdlKind, SIZE{}, none, none, 0), 1);
        EXPECT_FALSE(CloseHandle(output)) << "taken over and closed";
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    HDC m_dc = nullptr;
};

// x, y, W, H of the PostScript placement.
std::vector<int> Placement(const std::string& program)
{
    std::smatch match;
    const std::string text = program;
    if (!std::regex_search(text, match, std::regex("\\{pop (-?\\d+) (-?\\d+) translate (-?\\d+) (-?\\d+) scale\\}"))) {
        return {};
    }
    return {std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3]), std::stoi(match[4])};
}

int ImageWidth(const std::string& program)
{
    std::smatch match;
    const std::string text = program;
    return std::regex_search(text, match, std::regex("/imageWidth (\\d+) def")) ? std::stoi(match[1]) : -1;
}

TEST_F(BmpWaterMarkTest, NewDefinitionsSavingAndScale)
{
    WriteIni(wmtesting::TextSection(1, "DRAFT") + "[General]\nNextID=2\n");
    CBmpWaterMark fresh(m_ini, nullptr);
    fresh.Init(-1, true);
    EXPECT_EQ(fresh.m_scale, 100);
    EXPECT_EQ(fresh.m_density, 100);
    EXPECT_EQ(fresh.GetXOffset(), 0);
    fresh.m_bmpFile = u"/pictures/logo.png";
    ASSERT_TRUE(fresh.Save());
    EXPECT_EQ(fresh.GetId(), 2);
    // Saved over the text definition 1: no text key remains.
    CBmpWaterMark over(m_ini, nullptr);
    over.Init(1, false);
    over.m_bmpFile = u"x.bmp";
    ASSERT_TRUE(over.Save());
    const std::string ini = ReadIni();
    const std::size_t one = ini.find("[1]");
    ASSERT_NE(one, std::string::npos);
    EXPECT_EQ(ini.find("Text=", one), std::string::npos);
    CBmpWaterMark read(m_ini, nullptr);
    read.Init(2, false);
    EXPECT_EQ(read.m_bmpFile, CXString(u"/pictures/logo.png"));
    EXPECT_EQ(read.m_scale, 100);
    // A definition without "Scale" prints at its own size.
    WriteIni("[3]\nName=old\nBmpFile=y.bmp\nVersion=4\n");
    CBmpWaterMark unscaled(m_ini, nullptr);
    unscaled.Init(3, false);
    EXPECT_EQ(unscaled.m_scale, 100);
    for (const auto& [set, got] : std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {1001, 1000}, {250, 250}}) {
        unscaled.SetScale(set);
        EXPECT_EQ(unscaled.GetScale(), got) << set;
        EXPECT_EQ(unscaled.m_scale, got) << "stored so";
    }
    CBmpWaterMark none(m_ini, nullptr);
    none.Init(-2, false);
    EXPECT_FALSE(none.Save());
}

TEST_F(BmpWaterMarkTest, PostScriptPlacementCutAndInset)
{
    // The usable area of a 600-dpi Letter page: 4900 x 6400 pixels.
    const std::string small = Image("small.bmp", HalvesBmp(254, 127, 0));
    // 254 pixels at 254 dpi: one inch, 600 x 300 device pixels, centred.
    EXPECT_EQ(Placement(Draw(small, 100, 0x4, 0x200)), (std::vector<int>{2150, 3050, 600, 300}));
    // At 300 percent of a 100-dpi image 1000 pixels wide: 18000 device
    // pixels, cut to the area's 4900 and inset by 95 (0.1575 inch) on
    // each side; the cut keeps pixels 363 to 636 of the image.
    const std::string wide = Image("wide.bmp", HalvesBmp(1000, 50, 3937));
    const std::string cut = Draw(wide, 300, 0x4, 0x200);
    EXPECT_EQ(Placement(cut), (std::vector<int>{95, 2750 + 95, 4900, 900}));
    EXPECT_NEAR(ImageWidth(cut), 273, 2) << "the cut is found in the image's pixels, not its tenths of a millimetre";
    // A scale of 0 prints at no size and is never cut, whatever the offsets.
    EXPECT_EQ(Placement(Draw(small, 0, 0x4, 0x200, 1, "XOffset=5000\n")).at(2), 0);
}

TEST_F(BmpWaterMarkTest, PclXlNeverCutsAndPclCutsWithoutInset)
{
    const std::string wide = Image("wide.bmp", HalvesBmp(1000, 50, 3937));
    const std::string xl = Draw(wide, 300, 0, 0x40);
    const pclxlreader::Stream stream = pclxlreader::Read(pclxlreader::Bytes(xl.begin(), xl.end()));
    ASSERT_TRUE(stream.ok) << stream.error;
    const pclxlreader::Operator* begin = nullptr;
    for (const pclxlreader::Operator& op : stream.operators) {
        if (op.tag == 0xB0) {
            begin = &op;
        }
    }
    ASSERT_NE(begin, nullptr);
    EXPECT_EQ(begin->Find(0x6C)->value.numbers[0], 1000) << "the whole image";
    EXPECT_EQ(begin->Find(0x67)->value.numbers, (std::vector<double>{18000, 900}));
    // PCL: cut to the area at its left edge, no inset.
    const std::string pcl = Draw(wide, 300, 0, 0x80);
    EXPECT_NE(pcl.find("\33*p0X\33*p2655Y"), std::string::npos) << pcl.substr(0, 80);
    EXPECT_NE(pcl.find("\33*t5880H"), std::string::npos) << "4900 pixels wide in decipoints";
}

TEST_F(BmpWaterMarkTest, ImagesThatDoNotLoadDrawNothing)
{
    WriteIni("[1]\nName=gone\nBmpFile=" + m_root + "/none.png\nScale=100\nVersion=4\n");
    CBmpWaterMark watermark(m_ini, nullptr);
    watermark.Init(1, false);
    const std::string path = m_root + "/out";
    HANDLE output = CreateFileW(CXString::FromUtf8(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    ByteBuffer none;
    EXPECT_EQ(watermark.DrawForPrint(m_dc, 0x4, 2159, 2794, 600, 1, output, 0x200, SIZE{}, none, none, 0), 0);
    EXPECT_EQ(watermark.DrawForPrint(nullptr, 0x4, 2159, 2794, 600, 1, INVALID_HANDLE_VALUE, 0x200, SIZE{}, none,
                                     none, 0),
              0);
    EXPECT_EQ(watermark.DrawForScreen(m_dc, 0, 2159, 2794, 600, 1, nullptr), 0);
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "");
}

TEST_F(BmpWaterMarkTest, TheScreenPreviewDrawsTheFadedColoursAndMerges)
{
    const std::string small = Image("small.bmp", HalvesBmp(254, 127, 0));
    WriteIni("[1]\nName=picture\nBmpFile=" + small + "\nScale=100\nDensity=50\nVersion=4\n");
    HDC screen = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 300, 200);
    HGDIOBJ old = SelectObject(screen, bitmap);
    CBmpWaterMark watermark(m_ini, nullptr);
    watermark.Init(1, false);
    watermark.m_colorCapable = 1;
    // A 96-dpi paper of 300 x 200 pixels: the one-inch image in its middle.
    ASSERT_EQ(watermark.DrawForScreen(screen, 0, 300 * 254 / 96 + 1, 200 * 254 / 96 + 1, 96, 1, nullptr), 1);
    EXPECT_EQ(GetPixel(screen, 150 - 24, 100), RGB(255, 127, 127)) << "red at density 50";
    EXPECT_EQ(GetPixel(screen, 150 + 24, 100), RGB(127, 127, 255));
    EXPECT_EQ(GetPixel(screen, 10, 10), RGB(255, 255, 255));
    // Merged over a colour: combined by AND.
    HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
    const RECT all{0, 0, 300, 200};
    FillRect(screen, &all, brush);
    DeleteObject(brush);
    ASSERT_EQ(watermark.DrawForScreen(screen, 0x2, 300 * 254 / 96 + 1, 200 * 254 / 96 + 1, 96, 1, nullptr), 1);
    EXPECT_EQ(GetPixel(screen, 150 - 24, 100), RGB(0, 127, 0));
    SelectObject(screen, old);
    DeleteObject(bitmap);
    DeleteDC(screen);
}

}  // namespace bmpwatermark_test
