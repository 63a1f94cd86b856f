// The PDEV's watermark object: the macro record's checks, the prolog once
// per document, the page part by pass, first-page flag and odd/even word,
// and the end part at the document's end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "complugins/renps/features/tests/spoolwritercapture.h"
#include "complugins/renps/features/watermarkverticalfeature.h"
#include "complugins/renps/xoempdevps.h"

namespace watermarkverticalfeature_test {

using renps::WatermarkVerticalFeature;
using renpstest::SpoolWriterCapture;

// A record of the three parts in the order page, end, prolog behind the
// header; its fields as the engine writes them.
std::vector<std::uint8_t> Record(std::uint32_t flags, const std::string& page, const std::string& end,
                                 const std::string& prolog)
{
    // The header is eight 32-bit words, so the parts start at byte 32. For "PAGE ", "END " and
    // "PROLOG " the lengths are 5, 4 and 7, which gives offsets 32, 37 and 41 and a total of 48.
    std::vector<std::uint8_t> record(32);
    const std::string parts = page + end + prolog;
    record.insert(record.end(), parts.begin(), parts.end());
    const std::uint32_t fields[8] = {static_cast<std::uint32_t>(record.size()),
                                     flags,
                                     32,
                                     static_cast<std::uint32_t>(page.size()),
                                     static_cast<std::uint32_t>(32 + page.size()),
                                     static_cast<std::uint32_t>(end.size()),
                                     static_cast<std::uint32_t>(32 + page.size() + end.size()),
                                     static_cast<std::uint32_t>(prolog.size())};
    // The words are copied in the host's byte order, while the feature reads them lowest byte
    // first, so the record comes out right on a little-endian host.
    std::memcpy(record.data(), fields, sizeof fields);
    return record;
}

// Spoils one header word after the record is built. The field is a word index, not a byte offset:
// field 5 is byte 20, the length of the end part.
void SetField(std::vector<std::uint8_t>& record, int field, std::uint32_t value)
{
    std::memcpy(record.data() + 4 * field, &value, 4);
}

// Joins one watermark object to a capturing writer. The driver kind 0x200 is the one for which the
// feature puts "true " or "false " before the page part, so expected strings carry that word
// unless a test changes the kind.
class WatermarkTest : public ::testing::Test {
protected:
    WatermarkTest()
    {
        m_devobj.pdevOEM = &m_pdev;
        m_watermark.m_pSpoolWriter = &m_writer;
        m_watermark.m_driverKinds = 0x200;
    }

    // An empty record is sent as a null pointer with size 0, which reaches the check for missing
    // input rather than the one for a short header.
    HRESULT Send(const std::vector<std::uint8_t>& record, std::uint8_t* output = nullptr, ULONG outputSize = 0)
    {
        return m_watermark.HandleWatermarkEscape(&m_devobj, &m_pdev, WatermarkVerticalFeature::kEscapeWatermarkMacro,
                                                 static_cast<ULONG>(record.size()),
                                                 record.empty() ? nullptr : record.data(), outputSize, output);
    }

    // What the page's two passes write.
    std::string Page(std::uint32_t page)
    {
        m_pdev.m_jobPageCount = page;
        m_writer.m_written.clear();
        // The prolog has to come before the page is marked as started, as a macro that arrives
        // after the mark is written at once. The bar added between the passes shows which of them
        // wrote: text before it came from page setup, text after it from send page.
        m_watermark.WriteWatermarkProlog(&m_devobj);
        m_watermark.m_bPageStarted = true;
        m_watermark.IsWatermarkForPage(&m_devobj, m_pdev, WatermarkVerticalFeature::kPassPageSetup);
        m_writer.m_written += "|";
        m_watermark.IsWatermarkForPage(&m_devobj, m_pdev, WatermarkVerticalFeature::kPassSendPage);
        return m_writer.m_written;
    }

    DEVOBJ m_devobj{};
    XOemPdevPs m_pdev;
    WatermarkVerticalFeature m_watermark;
    SpoolWriterCapture m_writer;
};

TEST_F(WatermarkTest, TheEscapeTakesOnlyARecordWhosePartsLieWithinIt)
{
    const std::vector<std::uint8_t> good = Record(0, "PAGE ", "END ", "PROLOG ");
    // A different escape number is turned away before the input is looked at, so the size of 1
    // doesn't matter here.
    EXPECT_EQ(m_watermark.HandleWatermarkEscape(&m_devobj, &m_pdev, 0xF4357505, 1, good.data(), 0, nullptr),
              E_NOTIMPL);
    std::uint8_t out = 0xEE;
    EXPECT_EQ(Send({}), E_FAIL);
    // Output pointer and size must agree: a size without a pointer, a pointer without a size and a
    // size above 1 all fail. The 0xEE left in the byte shows that a refused call doesn't touch the
    // output.
    EXPECT_EQ(Send(good, nullptr, 1), E_FAIL);
    EXPECT_EQ(Send(good, &out, 0), E_FAIL);
    EXPECT_EQ(Send(good, &out, 2), E_FAIL);
    EXPECT_EQ(out, 0xEE);
    ASSERT_EQ(Send(good, &out, 1), 1);
    EXPECT_EQ(out, 0);

    struct Case {
        const char* name;
        int field;
        std::uint32_t value;
    };
    // Each case breaks one word of a 44-byte record. The wrapping end part starts at 36, and 36 +
    // 0xFFFFFFF0 would be 20 in 32 bits, which looks as if it fits; only the 64-bit sum shows it
    // lies outside.
    const Case cases[] = {
        {"a total past the bytes given", 0, static_cast<std::uint32_t>(good.size() + 1)},
        {"a total short of the header", 0, 31},
        {"a page part past the total", 3, static_cast<std::uint32_t>(good.size())},
        {"an end part whose sum wraps in 32 bits", 5, 0xFFFFFFF0u},
        {"a prolog offset that wraps", 6, 0xFFFFFFF0u},
        {"a page part inside the header", 2, 4},
    };
    for (const Case& c : cases) {
        // The bad records carry flag 0x10, unlike the good one. Had one been taken, the page text
        // would change and also move in front of the bar.
        std::vector<std::uint8_t> bad = Record(0x10, "BAD ", "BAD ", "BAD ");
        SetField(bad, c.field, c.value);
        EXPECT_EQ(Send(bad), E_FAIL) << c.name;
    }
    // The good macro is still the one held.
    EXPECT_EQ(Page(1), "PROLOG |false PAGE ");
}

TEST_F(WatermarkTest, ThePagePartGoesToThePagesAndPassItsFlagsSelect)
{
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::vector<std::string> pages;  // pages 1 to 3
    };
    // Without the odd/even group, odd pages get "false " and even pages "true ". The group swaps
    // this only when all its bits are set: 0x2002000 lacks 0x80 and so behaves like flags 0.
    const std::vector<Case> cases = {
        {"send-page pass, every page", 0, {"|false P", "|true P", "|false P"}},
        {"page-setup pass", 0x10, {"false P|", "true P|", "false P|"}},
        {"first page only, send-page pass", 0x20, {"|false P", "|", "|"}},
        {"the odd/even group lacking one bit", 0x2002000, {"|false P", "|true P", "|false P"}},
        {"the whole odd/even group", 0x2002080, {"|true P", "|false P", "|true P"}},
    };
    for (const Case& c : cases) {
        // A fresh object for each case keeps macros and document state from carrying over. The
        // prolog is empty and never requested, so only the page part and its word reach the
        // writer.
        WatermarkVerticalFeature watermark;
        watermark.m_pSpoolWriter = &m_writer;
        watermark.m_driverKinds = 0x200;
        const std::vector<std::uint8_t> record = Record(c.flags, "P", "", "");
        ASSERT_EQ(watermark.HandleWatermarkEscape(&m_devobj, &m_pdev, WatermarkVerticalFeature::kEscapeWatermarkMacro,
                                                  static_cast<ULONG>(record.size()), record.data(), 0, nullptr),
                  1);
        for (std::uint32_t page = 1; page <= 3; ++page) {
            m_pdev.m_jobPageCount = page;
            m_writer.m_written.clear();
            watermark.IsWatermarkForPage(&m_devobj, m_pdev, WatermarkVerticalFeature::kPassPageSetup);
            m_writer.m_written += "|";
            watermark.IsWatermarkForPage(&m_devobj, m_pdev, WatermarkVerticalFeature::kPassSendPage);
            EXPECT_EQ(m_writer.m_written, c.pages[page - 1]) << c.name << ", page " << page;
        }
    }
    // Another driver kind gets no word.
    m_watermark.m_driverKinds = 0x40;
    // With flags 0 the part still goes out in the send-page pass; only the word in front of it is
    // gone.
    ASSERT_EQ(Send(Record(0, "P", "", "")), 1);
    EXPECT_EQ(Page(2), "|P");
}

TEST_F(WatermarkTest, AMacroAfterThePageSetupWritesThePrologAndThatPageAtOnce)
{
    // With no macro held, the prolog call returns without marking the prolog as written. That is
    // what lets the macro sent during page 3 write it late.
    EXPECT_EQ(Page(1), "|");
    EXPECT_EQ(Page(2), "|");
    m_pdev.m_jobPageCount = 3;
    m_writer.m_written.clear();
    // Flag 0x10 matters here: the late path runs only the page-setup pass, so a macro meant for
    // the send-page pass would write just its prolog now.
    ASSERT_EQ(Send(Record(0x10, "PAGE ", "END ", "PROLOG ")), 1);
    EXPECT_EQ(m_writer.m_written, "PROLOG false PAGE ");
    // A second macro replaces both parts; the prolog stays written.
    ASSERT_EQ(Send(Record(0x10, "NEW ", "LAST ", "PROLOG2 ")), 1);
    EXPECT_EQ(Page(4), "true NEW |");
    m_writer.m_written.clear();
    // Ending the document clears the written mark but keeps the macros, so the page that follows
    // starts with PROLOG2, held since the second macro.
    m_watermark.WriteWatermarkEnd(&m_devobj);
    EXPECT_EQ(m_writer.m_written, "LAST ");
    // The next document writes the prolog again.
    EXPECT_EQ(Page(1), "PROLOG2 false NEW |");
}

}  // namespace watermarkverticalfeature_test
