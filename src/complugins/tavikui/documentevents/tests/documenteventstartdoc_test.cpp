// The start of a document: the hidden job name with its rolling index,
// the name taken from the spooler at start-pre, and the cancel step by the
// job's data type and the driver's mode.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <string>
#include <vector>

#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xoempdev.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "spooler/printjobs.h"
#include "tavik/testsupport.h"
#include "complugins/tavikui/tests/tavikuitesting.h"
#include "tests/attributebytestesting.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printjob.h"
#include "toolbelt/user.h"
#include "win/docevent.h"
#include "win/extescape.h"
#include "win/hresult.h"

namespace documenteventstartdoc_test {

using namespace attributebytestesting;

constexpr std::int32_t kHideJobName = 822;

std::int32_t FeatureNumber(const char* keyword)
{
    return static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum());
}

std::int32_t ValueNumber(const char* feature, const char* value)
{
    return static_cast<std::int32_t>(ValueId(FeatureId(CXString(feature)), CXString(value)).GetValueEnum());
}

class StartDocTest : public tavik::test::StateRootTest {
protected:
    StartDocTest() : m_printer(CXString("Start Printer")) { m_ui = new TavikUI; }
    ~StartDocTest() override
    {
        m_ui->Release();
        VirtualizedPDevJobDataMgr(Dc(), Handle()).DeleteJobData();
    }

    HANDLE Handle() { return m_printer.GetPrinterHandle(false); }
    HDC Dc() { return reinterpret_cast<HDC>(&m_dcAnchor); }
    void SetCapability(std::uint32_t bits) { m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, bits); }
    void HideJobNames(bool hide)
    {
        m_printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                      Raw({BooleanEntry(kHideJobName, hide)}).GetAttributeBytesRawListState());
    }
    DWORD StartJob(const char16_t* name, const char16_t* datatype)
    {
        std::u16string document = name;
        std::u16string type = datatype;
        DOC_INFO_1W info{document.data(), nullptr, type.data()};
        return StartDocPrinterW(Handle(), 1, reinterpret_cast<const BYTE*>(&info));
    }
    std::u16string JobDocument(DWORD jobId)
    {
        DWORD needed = 0;
        GetJobW(Handle(), jobId, 1, nullptr, 0, &needed);
        if (needed == 0) {
            return u"<gone>";
        }
        std::vector<BYTE> record(needed);
        EXPECT_TRUE(GetJobW(Handle(), jobId, 1, record.data(), needed, &needed));
        const auto* job = reinterpret_cast<const JOB_INFO_1W*>(record.data());
        return job->pDocument != nullptr ? std::u16string(job->pDocument) : u"";
    }
    INT Event(INT event, ULONG inputSize, void* input)
    {
        INT result = 77;
        EXPECT_EQ(m_ui->DocumentEvent(Handle(), Dc(), event, inputSize, input, 0, nullptr, &result), S_OK);
        return result;
    }

    Printer m_printer;
    TavikUI* m_ui = nullptr;
    int m_dcAnchor = 0;
};

TEST_F(StartDocTest, AHiddenJobNameIsTheUserAndARollingIndex)
{
    SetCapability(0x200 | 0x400);
    HideJobNames(true);
    User(CXString("PrinterDriver"))
        .StoreUserDataLongInRegistry(CXString("UserPreferenceVerticalFeature"), CXString("JobIndex"), 998);
    const std::u16string user = User::GetCurrentUserName().Str();

    // Start-pre takes the name away from the spooler.
    std::u16string title = u"Salaries.xlsx";
    DOCINFOW info{40, title.c_str(), nullptr, nullptr, 0};
    DOCINFOW* address = &info;
    EXPECT_EQ(Event(DOCUMENTEVENT_STARTDOCPRE, sizeof address, &address), DOCUMENTEVENT_SUCCESS);
    EXPECT_EQ(info.lpszDocName, nullptr);

    for (const char16_t* index : {u"998", u"999", u"001", u"002"}) {
        DWORD jobId = StartJob(u"Salaries.xlsx", u"RAW");
        ASSERT_NE(jobId, 0u);
        EXPECT_EQ(Event(DOCUMENTEVENT_STARTDOCPOST, sizeof jobId, &jobId), DOCUMENTEVENT_SUCCESS);
        EXPECT_EQ(JobDocument(jobId), user + index);
        CXString item;
        VirtualizedPDevJobDataMgr(Dc(), Handle()).GetStringValue(kItemJobName, item);
        EXPECT_EQ(item.Str(), user + index);
        EndDocPrinter(Handle());
    }

    // A device that shows job names keeps the document's.
    HideJobNames(false);
    DWORD jobId = StartJob(u"Open.txt", u"RAW");
    EXPECT_EQ(Event(DOCUMENTEVENT_STARTDOCPOST, sizeof jobId, &jobId), DOCUMENTEVENT_SUCCESS);
    EXPECT_EQ(JobDocument(jobId), u"Open.txt");
    CXString item;
    VirtualizedPDevJobDataMgr(Dc(), Handle()).GetStringValue(kItemJobName, item);
    EXPECT_EQ(item, CXString("Open.txt"));
    EndDocPrinter(Handle());
}

// A device object that keeps the job data the escapes bring, on the DC.
class RenderingDc {
public:
    RenderingDc() { RegisterPrinterDcDevice(Dc(), &m_device); }
    ~RenderingDc() { RegisterPrinterDcDevice(Dc(), nullptr); }
    HDC Dc() { return reinterpret_cast<HDC>(&m_anchor); }
    XOemPdev& Device() { return m_device; }

private:
    XOemPdev m_device;
    int m_anchor = 0;
};

TEST_F(StartDocTest, TheCancelStepByDataTypeAndMode)
{
    struct Case {
        const char* name;
        std::uint32_t capability;
        const char16_t* datatype;
        bool deleted;
        std::int32_t item4;
        std::int32_t item5;
        const char* item6;
    };
    const Case cases[] = {
        {"RAW, escape mode", 0x200, u"RAW", false, 0, 1, "NUL"},
        {"EMF, escape mode", 0x200, u"NT EMF 1.008", true, 1, 0, ""},
        {"RAW, table mode", 0x200 | 0x400, u"RAW", true, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SetCapability(c.capability);
        RenderingDc dc;
        const DWORD jobId = StartJob(u"Refused", c.datatype);
        ASSERT_NE(jobId, 0u);
        m_ui->CancelPrintJob(Handle(), dc.Dc(), jobId);
        EXPECT_TRUE(m_ui->IsJobCancelled()) << c.name;
        EXPECT_EQ(JobDocument(jobId) == u"<gone>", c.deleted) << c.name;
        VirtualizedPDevJobDataMgr jobData(dc.Dc(), Handle());
        std::int32_t value = 0;
        jobData.GetLongValue(4, value);
        EXPECT_EQ(value, c.item4) << c.name;
        value = 0;
        jobData.GetLongValue(5, value);
        EXPECT_EQ(value, c.item5) << c.name;
        CXString path;
        jobData.GetStringValue(6, path);
        EXPECT_EQ(path, CXString(c.item6)) << c.name;
        jobData.DeleteJobData();
        if (!c.deleted) {
            EndDocPrinter(Handle());
        }
    }
}

TEST(JobMonitorFieldsTest, WithoutAJobKeyTheDocumentComesSecond)
{
    struct Case {
        const char* key;
        std::vector<const char*> fields;
    };
    const Case cases[] = {
        {"", {"Office", "Report", "", "10.0.0.5", "0"}},
        {"12-ABCDEF01", {"Office", "12-ABCDEF01", "Report", "10.0.0.5", "0"}},
    };
    for (const Case& c : cases) {
        const std::vector<CXString> fields = JobMonitorFields(CXString("Office"), CXString(c.key), CXString("Report"),
                                                              CXString("10.0.0.5"), CXString("0"));
        ASSERT_EQ(fields.size(), c.fields.size()) << c.key;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i], CXString(c.fields[i])) << c.key << " field " << i;
        }
    }
}

// The job monitor's start: documenteventstartdocpost_test.cpp (it needs the
// printer's workflow).

}  // namespace documenteventstartdoc_test

namespace documenteventstartdoc_test {

TEST(SheetsSavedTest, PagesOnASheetBothSidesAndCopies)
{
    struct Case {
        const char* name;
        SheetsSavedJob job;
        std::int32_t saved;
    };
    const Case cases[] = {
        {"12 pages 2-up duplex 3 copies", {12, 0, 0, 2, true, 3, false}, 27},
        {"the same without a start sheet", {12, 0, 0, 2, true, 3, true}, 28},
        {"one page a sheet, one side", {5, 0, 0, 1, false, 2, false}, 0},
        {"4-up of 3 pages: still one sheet", {3, 0, 0, 4, false, 1, false}, 2},
        {"one sheet is never halved", {2, 0, 0, 2, true, 1, false}, 1},
        {"pages 3 to 6 of 10, duplex", {10, 3, 6, 1, true, 1, false}, 2},
        {"a range beyond the job is clamped", {4, 2, 40, 1, false, 1, false}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ComputeSheetsSaved(c.job), c.saved) << c.name;
    }
}

}  // namespace documenteventstartdoc_test
