// The universal driver's printer-language check before printing: what is
// shown through the prompt service, the list of the device's languages, and
// the answer kept per port and model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolbelt/crc32.h"
#include "toolbelt/datacache.h"
#include "traditionalworkflowtesting.h"
#include "win/headlessuser.h"
#include "win/promptservice.h"

namespace pdlcheck_test {

using namespace traditionalworkflowtesting;

constexpr std::uint64_t kPostScript = 0x200;
constexpr std::uint64_t kPcl5 = 0x80;
constexpr std::uint64_t kPcl6 = 0x40;
constexpr std::uint64_t kRaster = 0x100;
constexpr std::uint64_t kXps = 0x400;
constexpr std::uint64_t kPdf = 0x80000;

class PdlCheckTest : public WorkflowPrinterTest {
protected:
    PdlCheckTest()
    {
        PromptService::Reset();
        HeadlessUser::Reset();
        m_workflow = MakeWorkflow(&m_provider);
    }
    ~PdlCheckTest() override
    {
        PromptService::Reset();
        HeadlessUser::Reset();
    }
    HRESULT Check(std::uint64_t driver, std::uint64_t device, bool askYesNo)
    {
        m_workflow->m_nDriverPdls = driver;
        m_workflow->m_nDevicePdls = device;
        m_workflow->m_nFirstTryDevicePdls = device;
        return m_workflow->CheckModelBeforePrinting(true, askYesNo);
    }
    // The language answer kept for the printer's port and model.
    DataCache Cache()
    {
        const CXString port = Printer::GetPrinterPortNameCompatibleWithRegistry(Printer(m_printer).GetPrinterPort());
        const CXString model = m_workflow->m_productData.GetModelName();
        return DataCache(m_printer, 1, port.IsEmpty() ? CXString("NoPort") : port, true,
                         Crc32::GetCrc(model.Str().data(), model.Str().size()), true);
    }
    void CacheAnswer(std::int32_t answer)
    {
        Cache().SetCachedValue(CXString(UniversalWorkflow::kUnsupportedPdlValue), ByteBuffer::createFromIntValue(answer),
                               false);
    }
    std::int32_t CachedAnswer()
    {
        ByteBuffer cached;
        if (!Cache().GetCachedBytesValue(CXString(UniversalWorkflow::kUnsupportedPdlValue), cached, nullptr, false) ||
            cached.GetSize() != 4) {
            return -1;
        }
        return cached.getAsIntValue();
    }

    FakeProvider m_provider{m_order};
    std::unique_ptr<RecordingWorkflow> m_workflow;
};

TEST_F(PdlCheckTest, ALanguageBothShareOrAnXpsOrPdfDriverNeverAsks)
{
    struct Case {
        const char* name;
        std::uint64_t driver;
        std::uint64_t device;
        HRESULT result;
    };
    const Case cases[] = {
        {"shared PostScript", kPostScript, kPostScript | kPcl6, S_OK},
        {"shared PCL 6", kPcl6 | kPcl5, kPcl6, S_OK},
        {"XPS driver", kXps, kPcl5, S_OK},
        {"PDF driver", kPdf, 0, S_OK},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(c.driver, c.device, true), c.result) << c.name;
        EXPECT_TRUE(PromptService::TakeMessageBoxes().empty()) << c.name;
        EXPECT_FALSE(m_workflow->m_bPdlMismatch) << c.name;
    }
    // Without a person, a mismatch fails at once and is kept for the sheets.
    m_workflow->m_nDriverPdls = kPostScript;
    m_workflow->m_nDevicePdls = kPcl5;
    EXPECT_EQ(m_workflow->CheckModelBeforePrinting(false, true), E_FAIL);
    EXPECT_TRUE(m_workflow->m_bPdlMismatch);
    EXPECT_TRUE(PromptService::TakeMessageBoxes().empty());
}

TEST_F(PdlCheckTest, TheDevicesLanguagesAreListedWithTheirJoins)
{
    struct Case {
        std::uint64_t device;
        const char* list;
    };
    const Case cases[] = {
        {kPcl5, "PCL 5."},
        {kPcl5 | kPcl6, "PCL 5 and PCL 6."},
        {kPcl5 | kPcl6 | kXps, "PCL 5, PCL 6, and XPS."},
        {kPcl5 | kPcl6 | kRaster | kXps, "PCL 5, PCL 6, Raster, and XPS."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Check(kPostScript, c.device, true), E_FAIL) << c.list;
        const std::vector<MessageBoxShown> shown = PromptService::TakeMessageBoxes();
        ASSERT_EQ(shown.size(), 1u) << c.list;
        const std::string text = CXString(shown[0].text).ToUtf8();
        EXPECT_EQ(text.find("This driver prints with PostScript"), 0u) << text;
        EXPECT_NE(text.find(std::string("in place of PostScript: ") + c.list), std::string::npos) << text;
        EXPECT_EQ(CXString(shown[0].caption).ToUtf8(), "Printer Language");
        EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONWARNING);
        EXPECT_EQ(shown[0].type & MB_TYPEMASK, MB_OK);
        EXPECT_EQ(HeadlessUser::TakeBeepCount(), 1);
    }
}

TEST_F(PdlCheckTest, TheKeptAnswerDecidesWhetherTheQuestionIsAsked)
{
    struct Case {
        std::int32_t cached;  // -1: nothing kept
        std::vector<int> scripted;
        bool asked;
        HRESULT result;
    };
    const Case cases[] = {
        {IDYES, {}, false, S_OK},
        {IDNO, {}, false, E_FAIL},
        {0, {}, false, E_FAIL},
        {-1, {}, false, E_FAIL},
        {1, {IDYES}, true, S_OK},
        // Nobody answers: the question is answered "no".
        {1, {}, true, E_FAIL},
    };
    for (const Case& c : cases) {
        if (c.cached >= 0) {
            CacheAnswer(c.cached);
        }
        PromptService::ScriptAnswers(c.scripted);
        EXPECT_EQ(Check(kPostScript, 0, true), c.result) << c.cached;
        const std::vector<MessageBoxShown> shown = PromptService::TakeMessageBoxes();
        ASSERT_EQ(shown.size(), c.asked ? 1u : 0u) << c.cached;
        if (c.asked) {
            EXPECT_EQ(shown[0].type & MB_TYPEMASK, MB_YESNO);
            EXPECT_EQ(CXString(shown[0].text).ToUtf8(),
                      "The device did not report support for PostScript. Print with PostScript anyway?");
            EXPECT_EQ(CachedAnswer(), c.scripted.empty() ? IDNO : c.scripted.front());
        }
        Cache().DeleteCache(CXString(UniversalWorkflow::kUnsupportedPdlValue), false);
        PromptService::Reset();
    }
}

TEST_F(PdlCheckTest, TheNoticeIsAlwaysShownAndItsOkMakesTheNextCheckAsk)
{
    CacheAnswer(IDYES);
    EXPECT_EQ(Check(kPostScript, 0, false), E_FAIL);
    const std::vector<MessageBoxShown> shown = PromptService::TakeMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].type & MB_TYPEMASK, MB_OK);
    EXPECT_EQ(CXString(shown[0].text).ToUtf8(),
              "The device did not report support for PostScript. The driver prints with PostScript.");
    EXPECT_EQ(CachedAnswer(), IDOK);
    PromptService::ScriptAnswers({IDYES});
    EXPECT_EQ(Check(kPostScript, 0, true), S_OK);
    EXPECT_EQ(PromptService::TakeMessageBoxes().size(), 1u);
}

}  // namespace pdlcheck_test
