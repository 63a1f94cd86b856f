// The start of a document at print time: the model built again over the
// job's DEVMODE, and for a fax job the fax dialog (or sheet) shown, its
// acceptance keeping the DEVMODE as the job's data and its cancel failing
// the document.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "traditionalworkflowtesting.h"

namespace printtimefax_test {

using namespace traditionalworkflowtesting;

constexpr int kJobType = 36;
constexpr int kNormalJob = 7890;
constexpr int kFaxJob = 7894;
constexpr int kFaxOutCol = 332;
// The device context that stands for the printer handle.
const HDC kPrinterContext = reinterpret_cast<HDC>(INVALID_HANDLE_VALUE);

class PrintTimeFaxTest : public SheetsTest {
protected:
    PrintTimeFaxTest()
    {
        // The job's data goes into the process's table: the driver renders
        // through the XPS path, so no rendering device object is needed.
        Printer(m_printer).SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x2 | 0x400);
    }
    // A device that sends LAN faxes (the job types follow its features),
    // and a job of the type the test asks, as the job's DEVMODE gives it.
    void OfferJobType(int jobType)
    {
        m_provider.Kind(4).declare = [](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {kFaxOutCol});
        };
        m_provider.Kind(1).update = [jobType](FeatureServices& services) {
            services.GetOptionFeature(SettingIdentifier(F(kJobType))).SetValue(ValueId(V(jobType)), true, false);
        };
    }
    // The DEVMODE kept as the job's data item 1; empty when there is none.
    // The job's record goes with the read.
    ByteBuffer TakeJobDevmode()
    {
        VirtualizedPDevJobDataMgr jobData(kPrinterContext, m_printer);
        ByteBuffer value;
        jobData.GetBytesValue(1, value);
        jobData.ReleaseJobData();
        return value;
    }
};

TEST_F(PrintTimeFaxTest, AFaxJobShowsTheFaxDialogAndKeepsTheDevmodeOnlyWhenAccepted)
{
    struct Case {
        const char* name;
        int jobType;
        std::int32_t mode;
        bool run;
        int button;  // what the person presses; 0 nobody answers
        HRESULT result;
        std::int32_t uiMode;  // of the manager made; 0 none made
        int dialogRuns;
        int sheetRuns;
        bool kept;
    };
    const Case cases[] = {
        {"fax, dialog, OK", kFaxJob, 1, true, IDOK, S_OK, 3, 1, 0, true},
        {"fax, sheet, OK", kFaxJob, 2, true, IDOK, S_OK, 4, 0, 1, true},
        {"fax, dialog, cancelled", kFaxJob, 1, true, IDCANCEL, E_FAIL, 3, 1, 0, false},
        // Nobody answering cancels: the document fails, never prints unseen.
        {"fax, sheet, nobody answers", kFaxJob, 2, true, 0, E_FAIL, 4, 0, 1, false},
        {"not a fax", kNormalJob, 1, true, IDOK, S_OK, 3, 0, 0, false},
        {"mode 0", kFaxJob, 0, true, IDOK, S_OK, 0, 0, 0, false},
        {"not to run", kFaxJob, 2, false, IDOK, E_FAIL, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        OfferJobType(c.jobType);
        PromptService::Reset();
        PromptService::SetDialogButton(c.button);
        m_workflow = MakeWorkflow(&m_provider);
        std::vector<std::uint8_t> bytes =
            tavik::test::DevmodeBuilder().StringEntry(XDevmode::kEntryApplicationName, u"fax.exe").Build();
        ByteBuffer devmode(bytes.data(), bytes.size());
        const std::size_t builds = m_workflow->collected.size();
        const UIManager* before = m_workflow->m_pUIManager;

        EXPECT_EQ(m_workflow->OnStartDocPost(m_printer, kPrinterContext, 0, nullptr, 0, nullptr, devmode, c.mode,
                                             c.run),
                  c.result)
            << c.name;
        if (c.uiMode == 0) {
            // Nothing was done: no model, no manager.
            EXPECT_EQ(m_workflow->m_pUIManager, before) << c.name;
            EXPECT_EQ(m_workflow->collected.size(), builds) << c.name;
        } else {
            ASSERT_NE(m_workflow->m_pUIManager, nullptr) << c.name;
            EXPECT_EQ(m_workflow->m_pUIManager->GetUiMode(), c.uiMode) << c.name;
            EXPECT_EQ(m_workflow->m_pUIManager->GetDialogRuns(), c.dialogRuns) << c.name;
            EXPECT_EQ(m_workflow->m_pUIManager->GetSheetRuns(), c.sheetRuns) << c.name;
            // The model was built again, over the job's DEVMODE.
            EXPECT_EQ(m_workflow->collected.size(), builds + 1) << c.name;
            ASSERT_NE(m_workflow->m_pDataModelManager, nullptr) << c.name;
            EXPECT_EQ(Current(*m_workflow->m_pDataModelManager, SettingIdentifier(F(kJobType))), c.jobType) << c.name;
            EXPECT_EQ(m_workflow->GetCurrentXDevmode().GetDevmode(), reinterpret_cast<DEVMODEW*>(devmode.GetData()))
                << c.name;
        }
        if (c.dialogRuns + c.sheetRuns != 0) {
            // The dialog was shown over the new model with the product's texts.
            EXPECT_EQ(m_workflow->m_pUIManager->GetServices(), m_workflow->m_pDataModelManager) << c.name;
            EXPECT_NE(m_workflow->m_pProductStringLoader, nullptr) << c.name;
        }
        const ByteBuffer kept = TakeJobDevmode();
        if (c.kept) {
            ASSERT_EQ(kept.GetSize(), devmode.GetSize()) << c.name;
            EXPECT_TRUE(std::equal(kept.GetData(), kept.GetData() + kept.GetSize(), devmode.GetData())) << c.name;
        } else {
            EXPECT_EQ(kept.GetSize(), 0u) << c.name;
        }
        m_workflow.reset();
    }
}

}  // namespace printtimefax_test
