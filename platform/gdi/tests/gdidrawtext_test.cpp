/*
 * Tests how DrawTextW measures, prints and adds to paths, and how printer DCs obtain their driver.
 * A factory installed before the DC is created supplies a driver that writes its calls to one
 * shared list, which the tests compare with the expected order, text and positions. Expected sizes
 * come from the metrics of the selected font, so no pixel widths are fixed here. The list outlives
 * the drivers and has to be cleared before each test that reads it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi/printerdcdriver.h"
#include "gdi/wingdi.h"

namespace gdidrawtext_test {

// The position is filled in for TextOut alone. The text is the drawn line for TextOut and the
// output path for StartDoc.
struct DriverCall {
    std::string call;
    int x = 0;
    int y = 0;
    std::u16string text;
};

std::vector<DriverCall>& Calls()
{
    static std::vector<DriverCall> calls;
    return calls;
}

class RecordingDriver : public IPrinterDcDriver {
public:
    int StartDoc(const DOCINFOW& info) override
    {
        Calls().push_back({"StartDoc", 0, 0, info.lpszOutput != nullptr ? info.lpszOutput : u""});
        // A distinctive job number, so that a test can see StartDocW hand on the driver's own
        // result.
        return 7;
    }
    bool StartPage() override { return Record("StartPage"); }
    bool EndPage() override { return Record("EndPage"); }
    bool EndDoc() override { return Record("EndDoc"); }
    bool TextOut(int x, int y, const LOGFONTW&, const std::u16string& text) override
    {
        Calls().push_back({"TextOut", x, y, text});
        return true;
    }
    // Logging the destruction lets a test check that deleting the DC also ends its driver, and
    // that this comes after EndDoc.
    ~RecordingDriver() override { Record("Gone"); }

private:
    bool Record(const char* call)
    {
        Calls().push_back({call, 0, 0, {}});
        return true;
    }
};

// A null result has two meanings, told apart by the flag: with it set, no DC is made at all; with
// it clear, the DC exists but has no driver.
std::unique_ptr<IPrinterDcDriver> MakeDriver(HDC, const std::u16string& device, const DEVMODEW*, bool& refused)
{
    refused = device == u"Refused";
    if (device != u"Printer") {
        return nullptr;
    }
    return std::make_unique<RecordingDriver>();
}

DEVMODEW Devmode600()
{
    DEVMODEW devmode{};
    devmode.dmSize = sizeof devmode;
    devmode.dmPrintQuality = 600;
    devmode.dmPaperSize = 9;
    return devmode;
}

class DrawTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Calls().clear();
        SetPrinterDcDriverFactory(&MakeDriver);
        const DEVMODEW devmode = Devmode600();
        dc = CreateDCW(nullptr, u"Printer", nullptr, &devmode);
        ASSERT_NE(dc, nullptr);
        LOGFONTW logFont{};
        // A negative height asks for the em size rather than the cell height: 83 pixels at 600
        // dots per inch is about 10 points.
        logFont.lfHeight = -83;
        // This copies no terminator; the zero-initialised struct provides it.
        std::u16string(u"Arial").copy(logFont.lfFaceName, 5);
        font = CreateFontIndirectW(&logFont);
        previous = SelectObject(dc, font);
        ASSERT_TRUE(GetTextMetricsW(dc, &metrics));
    }
    void TearDown() override
    {
        SelectObject(dc, previous);
        DeleteObject(font);
        DeleteDC(dc);
        SetPrinterDcDriverFactory(nullptr);
    }
    // Measures with the font selected in the fixture's DC, so expected widths follow whatever face
    // the system supplies.
    LONG Width(const std::u16string& text)
    {
        SIZE size{};
        GetTextExtentPoint32W(dc, text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    HDC dc = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previous = nullptr;
    TEXTMETRICW metrics{};
};

TEST_F(DrawTextTest, CalcRectMeasuresLinesBrokenAtLineFeedsAndBeforeWordsPastTheEdge)
{
    struct Case {
        std::u16string text;
        LONG width;
        std::vector<std::u16string> lines;
    };
    // The second case is one pixel wider than its first two names, so the break falls before "Gil"
    // and the space there is not measured. In the third, a word wider than the 10 pixels stays
    // whole. In the fourth, CR LF counts as one break and the final line feed adds no empty line.
    const std::vector<Case> cases = {
        {u"Carol Davis;\nEvan Foster;\nGil Hart;", 4000, {u"Carol Davis;", u"Evan Foster;", u"Gil Hart;"}},
        {u"Carol Davis; Evan Foster; Gil Hart", Width(u"Carol Davis; Evan Foster;") + 1,
         {u"Carol Davis; Evan Foster;", u"Gil Hart"}},
        {u"Overlongwordthatneverfits x", 10, {u"Overlongwordthatneverfits", u"x"}},
        {u"one\r\ntwo\n", 4000, {u"one", u"two"}},
    };
    for (const Case& c : cases) {
        // The rectangle is made afresh for each case because DT_CALCRECT writes the measured size
        // into it.
        RECT rect{100, 200, 100 + c.width, 300};
        const int height = DrawTextW(dc, c.text.data(), static_cast<int>(c.text.size()), &rect, DT_CALCRECT | DT_WORDBREAK);
        const LONG lines = static_cast<LONG>(c.lines.size());
        EXPECT_EQ(height, lines * metrics.tmHeight);
        EXPECT_EQ(rect.bottom, 200 + lines * metrics.tmHeight);
        LONG widest = 0;
        for (const std::u16string& line : c.lines) {
            widest = std::max(widest, Width(line));
        }
        // The right edge moves both ways: it shrinks from 4000 to the widest line, and grows past
        // 10 for the overlong word.
        EXPECT_EQ(rect.right, 100 + widest);
    }
    EXPECT_TRUE(Calls().empty() || Calls().back().call != "TextOut") << "measuring draws nothing";
}

TEST_F(DrawTextTest, APrinterDcsDriverTakesTheDocumentAndEachLineOnItsBaseLine)
{
    const std::u16string output = u"/tmp/out.prn";
    const DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), u"Doc", output.c_str(), u"raw", 0};
    EXPECT_EQ(StartDocW(dc, &info), 7);
    EXPECT_EQ(StartPage(dc), 1);
    RECT rect{150, 300, 4000, 7000};
    const std::u16string text = u"Carol Davis;\nEvan Foster;";
    // A length of -1 makes the call look for the terminator, which the string's data() supplies.
    EXPECT_EQ(DrawTextW(dc, text.data(), -1, &rect,
                        DT_WORDBREAK),
              2 * metrics.tmHeight);
    EXPECT_EQ(EndPage(dc), 1);
    EXPECT_EQ(EndDoc(dc), 1);
    // Deleted here rather than in TearDown, so that "Gone" is in the list before it is compared.
    DeleteDC(dc);
    // Cleared so that TearDown does not pass on the handle of a DC already deleted.
    dc = nullptr;
    std::vector<std::string> calls;
    for (const DriverCall& call : Calls()) {
        calls.push_back(call.call);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"StartDoc", "StartPage", "TextOut", "TextOut", "EndPage", "EndDoc", "Gone"}));
    EXPECT_EQ(Calls()[0].text, output);
    // Top alignment: the base line lies one ascent below each line's top.
    EXPECT_EQ(Calls()[2].text, u"Carol Davis;");
    EXPECT_EQ(Calls()[2].x, 150);
    EXPECT_EQ(Calls()[2].y, 300 + metrics.tmAscent);
    EXPECT_EQ(Calls()[3].text, u"Evan Foster;");
    EXPECT_EQ(Calls()[3].y, 300 + metrics.tmHeight + metrics.tmAscent);
}

TEST_F(DrawTextTest, InsideAPathTheLinesAddOutlinesAndNothingReachesTheDriver)
{
    BeginPath(dc);
    RECT rect{150, 300, 4000, 7000};
    EXPECT_GT(DrawTextW(dc, u"A B", 3, &rect, DT_WORDBREAK | DT_NOCLIP), 0);
    EndPath(dc);
    // With a count of 0, GetPath copies nothing and returns the number of points, so a positive
    // result shows that outlines were added.
    EXPECT_GT(GetPath(dc, nullptr, nullptr, 0), 0);
    for (const DriverCall& call : Calls()) {
        EXPECT_NE(call.call, "TextOut");
    }
}

TEST(PrinterDcDriver, ARefusedDeviceMakesNoDcAndADcWithoutDriverStartsNoDocument)
{
    Calls().clear();
    SetPrinterDcDriverFactory(&MakeDriver);
    const DEVMODEW devmode = Devmode600();
    EXPECT_EQ(CreateDCW(nullptr, u"Refused", nullptr, &devmode), nullptr);
    // The factory returns no driver for this name either, but leaves the refusal flag clear, so a
    // DC is still made.
    HDC plain = CreateDCW(nullptr, u"Elsewhere", nullptr, &devmode);
    ASSERT_NE(plain, nullptr);
    const DOCINFOW info{static_cast<int>(sizeof(DOCINFOW)), u"Doc", nullptr, nullptr, 0};
    EXPECT_EQ(StartDocW(plain, &info), SP_ERROR);
    EXPECT_EQ(StartPage(plain), 0);
    EXPECT_EQ(EndDoc(plain), 0);
    EXPECT_EQ(StartDocW(plain, nullptr), SP_ERROR);
    DeleteDC(plain);
    SetPrinterDcDriverFactory(nullptr);
    // Not even "Gone" may appear, since neither device name led to a driver being made.
    EXPECT_TRUE(Calls().empty());
}

}  // namespace gdidrawtext_test
