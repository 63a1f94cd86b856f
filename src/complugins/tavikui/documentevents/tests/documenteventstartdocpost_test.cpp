// The start of a document after the spooler gave the job its identifier,
// on an installed printer with its workflow: the client job data the job
// carries (who prints from where, the passcode in effect), the secure-print
// prompt by the saved passcode, the refusals that cancel the job, the job
// monitor's start, and what start-pre remembers.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <string>
#include <vector>

#include "complugins/features/clientjobdataverticalfeature.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "complugins/features/passcodestore.h"
#include "toolbelt/persistentattributes.h"
#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/tavikui/dllmanagerthread.h"
#include "complugins/tavikui/documentevents/documentevent.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "fixtureproducts.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "spooler/documentproperties.h"
#include "spooler/printjobs.h"
#include "toolbelt/printjob.h"
#include "complugins/tavikui/tests/tavikuitesting.h"
#include "tests/attributebytestesting.h"
#include "toolbelt/application.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/clientjobdatareaderwriter.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/user.h"
#include "toolbelt/utf8ini.h"
#include "lanfax/ldapphonebook/faxrecipient.h"
#include "lanfax/ldapphonebook/lanfaxdatafile.h"
#include "uicore/uicoredriver.h"
#include "win/docevent.h"
#include "win/extescape.h"
#include "win/headlessuser.h"
#include "win/hresult.h"
#include "win/promptservice.h"
#include "workflow/workflowbase/workflowbase.h"

namespace documenteventstartdocpost_test {

using namespace attributebytestesting;

constexpr std::int32_t kJobType = 36;
constexpr std::int32_t kSecurePrint = 7891;
constexpr std::int32_t kAdvancedSecurePrint = 645;
constexpr std::uint32_t kEscapeMode = 0x200;
constexpr std::uint32_t kTableMode = 0x200 | 0x400;
// The driver bit that alone puts the job data in the table.
constexpr std::uint32_t kXpsDriver = 0x400;
constexpr std::uint64_t kBaseDriverBits = 0xF;
constexpr std::uint64_t kPostScriptCoreBits = 0x6;

std::int32_t FeatureNumber(const char* keyword)
{
    return static_cast<std::int32_t>(FeatureId(CXString(keyword)).GetFeatureEnum());
}

std::int32_t ValueNumber(const char* feature, const char* value)
{
    return static_cast<std::int32_t>(ValueId(FeatureId(CXString(feature)), CXString(value)).GetValueEnum());
}

std::string BuiltPanels()
{
    const char* folder = std::getenv("TAVIK_TEST_BINARY_DIR");
    return std::string(folder != nullptr ? folder : ".") + "/libpanelsC.so";
}

// A device object that keeps the job data the escapes bring, on the DC.
class RenderingDc {
public:
    RenderingDc() { RegisterPrinterDcDevice(Dc(), &m_device); }
    ~RenderingDc() { RegisterPrinterDcDevice(Dc(), nullptr); }
    HDC Dc() { return reinterpret_cast<HDC>(&m_anchor); }

private:
    XOemPdev m_device;
    int m_anchor = 0;
};

class StartDocPostTest : public tavikuitesting::InstalledPrinterTest {
protected:
    // The installed model is a device that speaks the driver's language
    // and, unless another fixture product is named, holds secure jobs. A
    // capability word other than 0 is the driver's when the printer is
    // installed (its core driver among it), in place of the installer's.
    explicit StartDocPostTest(const char* productName = "halcyon-secure", std::uint32_t installedCapability = 0)
    {
        if (installedCapability != 0) {
            m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, installedCapability);
        }
        const fixtureproducts::FixtureProduct* product = fixtureproducts::FindFixtureProduct(productName);
        EXPECT_NE(product, nullptr);
        if (product != nullptr) {
            fixtureproducts::CatalogueFixtureProduct(*product);
        }
        std::string error;
        m_driver = UiCoreDriver::Load(BuiltPanels(), error);
        EXPECT_NE(m_driver, nullptr) << error;
        if (m_driver != nullptr) {
            m_driver->Serve(u"Event Printer");
            EXPECT_EQ(m_driver->PrinterEvent(u"Event Printer", 3), S_OK);
        }
        // The events come from an application.
        DriverLoadedContext::SetSpoolerContext(false);
        HeadlessUser::Reset();
        PromptService::Reset();
        PrintTimeDialogTemplates::Register(GetThisModuleHandle());
        AcceptTheDriversLanguage();
        m_ui = new TavikUI;
    }
    ~StartDocPostTest() override
    {
        m_ui->Release();
        HeadlessUser::Reset();
        PromptService::Reset();
        DriverLoadedContext::SetSpoolerContext(false);
        m_driver.reset();
    }

    HANDLE Handle() { return m_printer.GetPrinterHandle(false); }
    // The workflow asks once whether to print in the driver's language to
    // a device that does not say which it speaks: yes. Every other box
    // gets the answer nobody gives.
    static void AcceptTheDriversLanguage()
    {
        PromptService::SetAnswer([](const MessageBoxShown& box) {
            return (box.type & MB_TYPEMASK) == MB_YESNO ? IDYES : PromptService::UnansweredResult(box.type);
        });
    }
    // The job-data mode and languages of the driver; the printer keeps the
    // core driver it was installed with (the base-driver bits), whose
    // private part its DEVMODEs carry.
    void SetCapability(std::uint32_t bits)
    {
        const auto core = static_cast<std::uint32_t>(PrintDriver::GetDriverCapability(Handle(), kBaseDriverBits));
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, bits | core);
    }
    void SetDeviceSettings(std::vector<AttributeBytes> entries)
    {
        m_printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                      Raw(std::move(entries)).GetAttributeBytesRawListState());
    }

    // The printer's DEVMODE with the job's settings in its private block,
    // stored as the job's DEVMODE of the DC (what create-post keeps).
    // The core user-interface driver of the tests serves the PostScript
    // core; on a printer of the other core the job starts from the default
    // DEVMODE its installation published, which has that core's layout.
    void StoreJobDevmode(HDC dc, std::vector<AttributeBytes> settings)
    {
        std::vector<std::uint8_t> bytes;
        if ((PrintDriver::GetDriverCapability(Handle(), kBaseDriverBits) & kPostScriptCoreBits) != 0) {
            std::u16string name = u"Event Printer";
            const LONG size = DocumentPropertiesW(nullptr, Handle(), name.data(), nullptr, nullptr, 0);
            ASSERT_GT(size, 220);
            bytes.resize(static_cast<std::size_t>(size));
            ASSERT_EQ(DocumentPropertiesW(nullptr, Handle(), name.data(), reinterpret_cast<DEVMODEW*>(bytes.data()),
                                          nullptr, DM_OUT_BUFFER),
                      IDOK);
        } else {
            ByteBuffer published;
            ASSERT_TRUE(m_printer.GetPrinterInfo(8, published));
            ASSERT_GT(published.GetSize(), 220u);
            bytes.assign(published.GetData(), published.GetData() + published.GetSize());
        }
        auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
        ASSERT_NE(XDevmode::GetOemDevmodeFromDevmode(devmode), nullptr);
        XDevmode job;
        job.AttachDevmode(devmode);
        AttributeBytesIndexedList list;
        list.ImportFromRawList(Raw(std::move(settings)));
        job.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        VirtualizedPDevJobDataMgr(dc, Handle()).SetBytesValue(VirtualizedPDevJobDataMgr::kItemJobDevmode,
                                                             ByteBuffer(bytes.data(), bytes.size()));
    }
    DWORD StartJob(const char16_t* datatype = u"RAW", const char16_t* name = u"Quarterly")
    {
        std::u16string document = name;
        std::u16string type = datatype;
        DOC_INFO_1W info{document.data(), nullptr, type.data()};
        return StartDocPrinterW(Handle(), 1, reinterpret_cast<const BYTE*>(&info));
    }
    // Start-pre, then start-post for the job.
    INT StartDocPost(HDC dc, DWORD jobId)
    {
        std::u16string title = u"Quarterly";
        DOCINFOW info{40, title.c_str(), nullptr, nullptr, 0};
        DOCINFOW* address = &info;
        INT pre = 0;
        EXPECT_EQ(m_ui->DocumentEvent(Handle(), dc, DOCUMENTEVENT_STARTDOCPRE, sizeof address, &address, 0, nullptr,
                                      &pre),
                  S_OK);
        EXPECT_EQ(pre, DOCUMENTEVENT_SUCCESS);
        INT result = 77;
        EXPECT_EQ(m_ui->DocumentEvent(Handle(), dc, DOCUMENTEVENT_STARTDOCPOST, sizeof jobId, &jobId, 0, nullptr,
                                      &result),
                  S_OK);
        return result;
    }
    // A passcode saved for the printer as a prompt saves one.
    void SavePasscode(const char* passcode)
    {
        PasscodeStore store(nullptr, Handle());
        ByteBuffer sealed = DataEncrypter::EncryptString(CXString(passcode));
        store.AddPasscode(CXString(), sealed, 0);
    }
    // The client job data the spooler keeps with the job.
    static bool Parameter(HANDLE printer, DWORD jobId, std::uint32_t id, CXString& value)
    {
        const ClientJobDataReaderWriter data(printer, jobId);
        return data.GetStringFromParameterList(id, value);
    }
    // The job's passcode (parameter 30) as the rendering side gets it from
    // the client job data; the list itself keeps a passcode sealed.
    static bool Passcode(HANDLE printer, DWORD jobId, CXString& value)
    {
        const ClientJobDataReaderWriter data(printer, jobId);
        CXString stored;
        XOemPdev device;
        ClientJobDataVerticalFeature::CopyJobDataToPdev(data, device);
        if (!data.GetStringFromParameterList(30, stored) || !device.GetString(30, value)) {
            return false;
        }
        EXPECT_TRUE(value.IsEmpty() || stored != value) << "the passcode is stored in clear";
        return true;
    }

    std::unique_ptr<UiCoreDriver> m_driver;
    TavikUI* m_ui = nullptr;
};

// Who prints from where, and a secure job's passcode: the saved one goes
// with the job unasked unless the device asks every time.
TEST_F(StartDocPostTest, ASecureJobWithASavedPasscodeIsNotAskedAndCarriesIt)
{
    SetCapability(kTableMode);
    RenderingDc dc;
    StoreJobDevmode(dc.Dc(), {});
    // A first job loads the workflow the passcode store is kept for.
    const DWORD first = StartJob();
    StartDocPost(dc.Dc(), first);
    EXPECT_FALSE(m_ui->IsJobCancelled()) << m_ui->GetCancelReason().ToUtf8();
    EndDocPrinter(Handle());
    SavePasscode("97531");
    StoreJobDevmode(dc.Dc(), {OptionEntry(kJobType, kSecurePrint)});
    HeadlessUser::TakeDialogBoxes();

    const DWORD jobId = StartJob();
    ASSERT_NE(jobId, 0u);
    EXPECT_EQ(StartDocPost(dc.Dc(), jobId), DOCUMENTEVENT_SUCCESS);
    EXPECT_FALSE(m_ui->IsJobCancelled()) << m_ui->GetCancelReason().ToUtf8();
    EXPECT_TRUE(HeadlessUser::TakeDialogBoxes().empty());
    CXString value;
    ASSERT_TRUE(Passcode(Handle(), jobId, value));
    EXPECT_EQ(value, CXString("97531"));
    ASSERT_TRUE(Parameter(Handle(), jobId, 46, value));
    EXPECT_EQ(value, User::GetFullComputerName());
    ASSERT_TRUE(Parameter(Handle(), jobId, 45, value));
    EXPECT_EQ(value, CXString());
    ASSERT_TRUE(Parameter(Handle(), jobId, 47, value));
    const CXString domain = User::GetFullyQualifyDomainName();
    EXPECT_EQ(value, domain.IsEmpty() ? User(CXString("PrinterDriver")).GetCurrentUsersDomain() : domain);
    ASSERT_TRUE(Parameter(Handle(), jobId, 31, value));
    EXPECT_EQ(value, User(CXString("PrinterDriver")).GetCurrentUsersDomain());
    // The rendering side of this process sees the same passcode, and that
    // it is the remembered one (item 61), which the application tells.
    VirtualizedPDevJobDataMgr(dc.Dc(), Handle()).GetStringValue(30, value);
    EXPECT_EQ(value, CXString("97531"));
    std::int32_t remembered = 0;
    EXPECT_TRUE(VirtualizedPDevJobDataMgr(dc.Dc(), Handle()).GetLongValue(61, remembered));
    EXPECT_EQ(remembered, 1);
    EndDocPrinter(Handle());

    // A job given its own passcode is held for that one: not the
    // remembered passcode's job.
    StoreJobDevmode(dc.Dc(), {OptionEntry(kJobType, kSecurePrint), StringEntry(960, CXString("2468"))});
    const DWORD own = StartJob();
    StartDocPost(dc.Dc(), own);
    EXPECT_FALSE(m_ui->IsJobCancelled()) << m_ui->GetCancelReason().ToUtf8();
    EXPECT_TRUE(VirtualizedPDevJobDataMgr(dc.Dc(), Handle()).GetLongValue(61, remembered));
    EXPECT_EQ(remembered, 0);
    EndDocPrinter(Handle());

    // A job that is not held for a passcode sends none.
    StoreJobDevmode(dc.Dc(), {});
    const DWORD plain = StartJob();
    StartDocPost(dc.Dc(), plain);
    ASSERT_TRUE(Passcode(Handle(), plain, value));
    EXPECT_EQ(value, CXString());
    EndDocPrinter(Handle());

    // The advanced secure print asks even with a saved passcode; unanswered,
    // the job is cancelled before its passcode is committed.
    SetDeviceSettings({BooleanEntry(kAdvancedSecurePrint, true), OptionEntry(646, 8801)});
    StoreJobDevmode(dc.Dc(), {OptionEntry(kJobType, kSecurePrint)});
    const DWORD asked = StartJob();
    StartDocPost(dc.Dc(), asked);
    EXPECT_TRUE(m_ui->IsJobCancelled());
    EXPECT_EQ(HeadlessUser::TakeDialogBoxes().size(), 1u);
    EXPECT_FALSE(Passcode(Handle(), asked, value));
    EXPECT_FALSE(Parameter(Handle(), asked, 46, value));
}

// The calling program and its version go with the job (parameters 33 and
// 34) only when the program has a name; without its own version the
// driver's stands in.
TEST_F(StartDocPostTest, TheCallingProgramAndItsVersionGoWithTheJob)
{
    struct Case {
        const char* module;
        const char* version;  // nullptr: the program gives none
        const char* name;     // parameter 33, nullptr: not written
        const char* written;  // parameter 34
    };
    const std::string driverVersion = Application::GetCallingApplicationOrDllVersionString().ToUtf8();
    const Case cases[] = {
        {"winword.exe", "16.0.1", "winword.exe", "16.0.1"},
        {"Tavik Writer.bin", nullptr, "Tavik Writer.bin", driverVersion.c_str()},
        {"   ", "2.0", nullptr, nullptr},
    };
    // The process's own program again after the test, whatever failed.
    struct ProgramRestored {
        ~ProgramRestored()
        {
            OperatingSystem::SetNameOfModule(CXString());
            Application::ResetCallingApplicationSettings();
        }
    } restored;
    SetCapability(kTableMode);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        OperatingSystem::SetNameOfModule(CXString(c.module));
        Application::ResetCallingApplicationSettings();
        if (c.version != nullptr) {
            Application::SetCallingApplicationVersionString(CXString(c.version));
        }
        RenderingDc dc;
        StoreJobDevmode(dc.Dc(), {});
        const DWORD jobId = StartJob();
        ASSERT_NE(jobId, 0u);
        EXPECT_EQ(StartDocPost(dc.Dc(), jobId), DOCUMENTEVENT_SUCCESS);
        EXPECT_FALSE(m_ui->IsJobCancelled()) << m_ui->GetCancelReason().ToUtf8();
        CXString name;
        CXString version;
        ASSERT_EQ(Parameter(Handle(), jobId, 33, name), c.name != nullptr);
        ASSERT_EQ(Parameter(Handle(), jobId, 34, version), c.name != nullptr);
        if (c.name != nullptr) {
            EXPECT_EQ(name.ToUtf8(), c.name);
            EXPECT_EQ(version.ToUtf8(), c.written);
        }
        EndDocPrinter(Handle());
    }
}

// The refusals at the prompts: each cancels the job; the refusals after
// the accounting prompt leave the job's passcode uncommitted. The passcode
// dialog takes only what the device holds jobs for (4 to 8 digits), also
// when the printer keeps no information of an earlier model: a shorter or
// a longer one is refused, and the job's reason names the rule.
TEST_F(StartDocPostTest, ARefusedPromptCancelsTheJob)
{
    struct Case {
        const char* name;
        std::vector<AttributeBytes> settings;
        const char16_t* answer;  // nullptr: nobody answers
        bool cancelled;
        const char* passcode;  // parameter 30, nullptr: not committed
        const char* reason;    // the cancelled job's
    };
    const char* const none = "the secure-print job needs a passcode and none was given";
    const char* const rule = "the secure-print passcode given was refused: The passcode must be 4 to 8 digits.";
    std::vector<Case> cases;
    cases.push_back({"a secure job without a passcode, unanswered", {OptionEntry(kJobType, kSecurePrint)}, nullptr,
                     true, nullptr, none});
    cases.push_back(
        {"a secure job, the passcode given", {OptionEntry(kJobType, kSecurePrint)}, u"2468", false, "2468", ""});
    cases.push_back({"a passcode shorter than the device takes", {OptionEntry(kJobType, kSecurePrint)}, u"123", true,
                     nullptr, rule});
    cases.push_back({"a passcode longer than the device takes", {OptionEntry(kJobType, kSecurePrint)},
                     u"123456789", true, nullptr, rule});
    cases.push_back({"a job held for the user's id is no secure job",
                     {OptionEntry(kJobType, kSecurePrint), OptionEntry(943, 10221)}, nullptr, false, "", ""});
    SetCapability(kTableMode);
    for (Case& c : cases) {
        // Every job starts without a remembered passcode, so each is asked,
        // and without what the printer's installation kept of its model.
        User(CXString(PasscodeStore::kStoreName))
            .StoreUserDataBinaryInRegistry(CXString(PasscodeStore::kStoreKey), CXString("PasscodeDatabase"), {});
        WorkflowObjectWithReusableDataModel().DeleteDataModelInfoNuggets(Handle());
        RenderingDc dc;
        StoreJobDevmode(dc.Dc(), std::move(c.settings));
        if (c.answer != nullptr) {
            PromptService::ScriptDialog(DialogAnswer::FromLine(c.answer));
        }
        const DWORD jobId = StartJob();
        ASSERT_NE(jobId, 0u) << c.name;
        EXPECT_EQ(StartDocPost(dc.Dc(), jobId), DOCUMENTEVENT_SUCCESS) << c.name;
        EXPECT_EQ(m_ui->IsJobCancelled(), c.cancelled) << c.name << ": " << m_ui->GetCancelReason().ToUtf8();
        if (c.cancelled) {
            EXPECT_EQ(m_ui->GetCancelReason().ToUtf8(), c.reason) << c.name;
        }
        CXString value;
        EXPECT_EQ(Passcode(Handle(), jobId, value), c.passcode != nullptr) << c.name;
        if (c.passcode != nullptr) {
            EXPECT_EQ(value, CXString(c.passcode)) << c.name;
        }
        if (!c.cancelled) {
            EndDocPrinter(Handle());
        }
        PromptService::Reset();
        AcceptTheDriversLanguage();
        HeadlessUser::TakeDialogBoxes();
    }
}

// Job accounting refused on a RAW job of a driver without the job-data
// table: the rendering side is told to discard what the job writes, and the
// job, which stays in the queue, says why in its status text; an EMF job is
// deleted instead.
TEST_F(StartDocPostTest, RefusedAccountingDiscardsARawJobAndDeletesAnEmfJob)
{
    SetCapability(kEscapeMode);
    SetDeviceSettings({ListEntry(926, 0, Raw({OptionEntry(239, 7622), OptionEntry(593, 7642)})),
                       OptionEntry(240, 7641), OptionEntry(241, 7650)});
    struct Case {
        const char16_t* datatype;
        std::int32_t item4;
        std::int32_t item5;
        const char* item6;
    };
    const Case cases[] = {{u"RAW", 0, 1, "NUL"}, {u"NT EMF 1.008", 1, 0, ""}};
    for (const Case& c : cases) {
        RenderingDc dc;
        StoreJobDevmode(dc.Dc(), {});
        const DWORD jobId = StartJob(c.datatype);
        ASSERT_NE(jobId, 0u);
        EXPECT_EQ(StartDocPost(dc.Dc(), jobId), DOCUMENTEVENT_SUCCESS);
        EXPECT_TRUE(m_ui->IsJobCancelled());
        EXPECT_EQ(m_ui->GetCancelReason().ToUtf8(), "job accounting was not confirmed");
        VirtualizedPDevJobDataMgr jobData(dc.Dc(), Handle());
        std::int32_t value = 0;
        jobData.GetLongValue(4, value);
        EXPECT_EQ(value, c.item4);
        value = 0;
        jobData.GetLongValue(5, value);
        EXPECT_EQ(value, c.item5);
        CXString path;
        jobData.GetStringValue(6, path);
        EXPECT_EQ(path, CXString(c.item6));
        if (c.item4 == 0) {
            std::vector<BYTE> record;
            ASSERT_TRUE(ReadDocumentEventJobRecord(Handle(), jobId, record));
            const auto* job = reinterpret_cast<const JOB_INFO_1W*>(record.data());
            ASSERT_NE(job->pStatus, nullptr);
            EXPECT_EQ(CXString(job->pStatus).ToUtf8(), "job accounting was not confirmed");
            EndDocPrinter(Handle());
        }
    }
}

// A new session of a published-application server collects what earlier
// sessions left once and remembers the session; start-pre marks the
// process as printing for the owner thread.
TEST_F(StartDocPostTest, StartPreRemembersTheSessionAndMarksThePrinting)
{
    SetCapability(kTableMode);
    RenderingDc dc;
    StoreJobDevmode(dc.Dc(), {});
    const auto remembered = [] { return RegistryKey(8, CXString(), KEY_READ).GetLongValue("GC_TS_Session", -1); };
    struct Case {
        const char* session;  // nullptr: no such session
        std::int32_t remembered;
    };
    const Case cases[] = {{nullptr, -1}, {"5", 5}, {"5", 5}, {"12", 12}, {"not a number", 12}};
    for (const Case& c : cases) {
        if (c.session != nullptr) {
            ::setenv("TAVIK_ICA_SESSION", c.session, 1);
        } else {
            ::unsetenv("TAVIK_ICA_SESSION");
        }
        std::u16string title = u"Session";
        DOCINFOW info{40, title.c_str(), nullptr, nullptr, 0};
        DOCINFOW* address = &info;
        INT result = 0;
        EXPECT_EQ(m_ui->DocumentEvent(Handle(), dc.Dc(), DOCUMENTEVENT_STARTDOCPRE, sizeof address, &address, 0,
                                      nullptr, &result),
                  S_OK);
        EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
        EXPECT_EQ(remembered(), c.remembered) << (c.session != nullptr ? c.session : "none");
    }
    ::unsetenv("TAVIK_ICA_SESSION");
    EXPECT_TRUE(DllManagerThread::Instance().IsDisabled() || DllManagerThread::Instance().IsPrinting());
}

// A job monitor of the test's own in the driver's folder: it writes each
// argument on a line of its own.
class JobMonitorTest : public StartDocPostTest {
protected:
    JobMonitorTest()
    {
        SetCapability(kTableMode);
        m_printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.44"));
        m_printer.SetPrinterDataBytes(
            CXString(DeviceSettingsManager::kDeviceSettingsValue),
            Raw({OptionEntry(FeatureNumber("tkdv-notify-for-completed-jobs"),
                             ValueNumber("tkdv-notify-for-completed-jobs", "notify-for-completed-jobs-enable"))})
                .GetAttributeBytesRawListState());
        StoreJobDevmode(m_dc.Dc(), {});
        m_record = m_root + "/monitor-arguments.txt";
        const std::string program = tavikuitesting::DriverFolder() + "/printwatch";
        std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > '" << m_record
                               << ".part' && mv '" << m_record << ".part' '" << m_record << "'\n";
        ::chmod(program.c_str(), 0700);
    }
    // The recorded arguments, once the monitor has written them (bounded wait).
    std::string Recorded()
    {
        for (int i = 0; i < 500; ++i) {
            std::ifstream file(m_record);
            if (file) {
                return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return "<none>";
    }
    void StartDocument(const char16_t* output)
    {
        std::u16string title = u"Minutes; rm -rf \"x\"";
        std::u16string file = output != nullptr ? output : u"";
        DOCINFOW info{40, title.c_str(), output != nullptr ? file.c_str() : nullptr, nullptr, 0};
        DOCINFOW* address = &info;
        INT result = 0;
        EXPECT_EQ(m_ui->DocumentEvent(Handle(), m_dc.Dc(), DOCUMENTEVENT_STARTDOCPRE, sizeof address, &address, 0,
                                      nullptr, &result),
                  S_OK);
        EXPECT_EQ(result, DOCUMENTEVENT_SUCCESS);
    }
    INT Post(DWORD jobId)
    {
        INT result = 0;
        EXPECT_EQ(m_ui->DocumentEvent(Handle(), m_dc.Dc(), DOCUMENTEVENT_STARTDOCPOST, sizeof jobId, &jobId, 0,
                                      nullptr, &result),
                  S_OK);
        return result;
    }
    RenderingDc m_dc;
    std::string m_record;
};

TEST_F(JobMonitorTest, TheMonitorGetsOneArgumentPerField)
{
    StartDocument(nullptr);
    DWORD jobId = StartJob(u"RAW", u"Minutes; rm -rf \"x\"");
    ASSERT_NE(jobId, 0u);
    EXPECT_EQ(Post(jobId), DOCUMENTEVENT_SUCCESS);
    const std::string key = PrintJob::GetCorvanePrintJobIDkey(Handle(), jobId, User::GetCurrentUserName()).ToUtf8();
    ASSERT_FALSE(key.empty());
    // The port's address is not the job's own: its field stays empty.
    EXPECT_EQ(Recorded(), "[Event Printer]\n[" + key + "]\n[Minutes; rm -rf \"x\"]\n[]\n[0]\n");
    EndDocPrinter(Handle());
}

// The device settings need not hold the user's two notification choices
// (a job's write-back of them does not keep these document settings): only
// both held disabled keep the monitor from starting.
TEST_F(JobMonitorTest, NotificationChoicesTheDeviceSettingsLackReadAsOn)
{
    struct Case {
        const char* name;
        int disabled;  // the choices held disabled: none, completed jobs, both
        bool started;
    };
    const Case cases[] = {{"neither held", 0, true}, {"completed jobs disabled", 1, true}, {"both disabled", 2, false}};
    const char* const choices[][2] = {{"tkdv-notify-for-completed-jobs", "notify-for-completed-jobs-disable"},
                                      {"tkdv-notify-for-other-jobs", "notify-for-other-jobs-disable"}};
    for (const Case& c : cases) {
        std::filesystem::remove(m_record);
        std::vector<AttributeBytes> settings;
        for (int i = 0; i < c.disabled; ++i) {
            settings.push_back(OptionEntry(FeatureNumber(choices[i][0]), ValueNumber(choices[i][0], choices[i][1])));
        }
        m_printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                      Raw(std::move(settings)).GetAttributeBytesRawListState());
        StartDocument(nullptr);
        const DWORD jobId = StartJob(u"RAW", u"Minutes");
        ASSERT_NE(jobId, 0u) << c.name;
        EXPECT_EQ(Post(jobId), DOCUMENTEVENT_SUCCESS) << c.name;
        if (c.started) {
            EXPECT_NE(Recorded(), "<none>") << c.name;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            struct stat status {};
            EXPECT_NE(::stat(m_record.c_str(), &status), 0) << c.name;
        }
        EndDocPrinter(Handle());
    }
}

TEST_F(JobMonitorTest, AJobPrintedToAFileStartsNone)
{
    StartDocument(u"/tmp/ignored-output.prn");
    DWORD jobId = StartJob(u"RAW", u"To a file");
    EXPECT_EQ(Post(jobId), DOCUMENTEVENT_SUCCESS);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    struct stat status {};
    EXPECT_NE(::stat(m_record.c_str(), &status), 0);
    EndDocPrinter(Handle());
}

// A device that sends LAN faxes: a job of the fax job type goes out as a
// fax to the recipients the user chose, which the printer's fax data file
// holds.
class LanFaxStartDocPostTest : public StartDocPostTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    // The printer is installed with the core driver the parameter names.
    LanFaxStartDocPostTest() : StartDocPostTest("halcyon-fax", GetParam()) {}

    // The fax data file of the printer, holding a recipient record for
    // each (name, fax number); nullptr: no file.
    void WriteFaxDataFile(const std::vector<std::pair<const char*, const char*>>* recipients)
    {
        LanFaxVerticalFeature feature;
        feature.SetPrinterContext(Handle());
        const CXString path = feature.GetFaxDataFile();
        ASSERT_FALSE(path.IsEmpty());
        m_faxDataFile = path.ToUtf8();
        std::filesystem::remove(path.ToUtf8());
        if (recipients == nullptr) {
            return;
        }
        std::filesystem::create_directories(std::filesystem::path(path.ToUtf8()).parent_path());
        const UTF8Ini ini(path);
        ASSERT_TRUE(ini.CustomWritePrivateProfileInt(LanFaxDataFile::kGeneralSection, LanFaxDataFile::kVersionKey,
                                                     static_cast<INT>(LanFaxDataFile::kConfirmationEmailVersion)));
        ASSERT_TRUE(ini.CustomWritePrivateProfileInt(LanFaxDataFile::kGeneralSection,
                                                     LanFaxDataFile::kRecipientCountKey,
                                                     static_cast<INT>(recipients->size())));
        int index = 0;
        for (const auto& [name, number] : *recipients) {
            FAX_RECIPIENT record{};
            record.id = ++index;
            CopyToFaxRecipientField(record.name, CXString(name));
            CopyToFaxRecipientField(record.faxNumber, CXString(number));
            const CXString key = TavikUtilities::formatString(LanFaxDataFile::kRecipientKeyFormat, index);
            ASSERT_TRUE(ini.WritePrivateProfileStructW(LanFaxDataFile::kRecipientsSection, key.c_str(), &record,
                                                       sizeof record));
        }
    }
    bool JobIsSpooled(DWORD jobId)
    {
        DWORD needed = 0;
        GetJobW(Handle(), jobId, 1, nullptr, 0, &needed);
        return needed != 0;
    }
    std::string m_faxDataFile;
};

// A fax job without recipients is cancelled before anything of it is
// sent. An application's user first gets the fax settings to add
// recipients; confirmed without any, the job is cancelled with a beep and a
// warning box over the desktop. A service tells nobody. A fax job with a
// recipient goes on once its user confirms it; a job of another type is no
// fax job.
TEST_P(LanFaxStartDocPostTest, AFaxWithoutRecipientsIsWarnedOfAndCancelled)
{
    using Recipients = std::vector<std::pair<const char*, const char*>>;
    const Recipients none;
    const Recipients one{{"Accounts", "+44 20 7946 0000"}};
    // A record without its fax number is nobody to send to.
    const Recipients numberless{{"Accounts", ""}};
    struct Case {
        const char* name;
        const char* jobType;
        const Recipients* recipients;  // nullptr: no fax data file
        bool service;
        bool confirmed;  // the user presses OK in the fax settings
        bool cancelled;
        bool warned;
        const char* reason;
    };
    const char* const noRecipients = "the fax job has no recipients";
    const char* const refused = "the workflow refused the job";
    const Case cases[] = {
        {"no fax data file", "fax", nullptr, false, true, true, true, noRecipients},
        {"a file without recipients", "fax", &none, false, true, true, true, noRecipients},
        {"a recipient without a number", "fax", &numberless, false, true, true, true, noRecipients},
        {"no recipients, the fax settings closed", "fax", &none, false, false, true, false, refused},
        {"one recipient", "fax", &one, false, true, false, false, ""},
        {"one recipient, the fax settings closed", "fax", &one, false, false, true, false, refused},
        // Nobody in a service can confirm the fax: the workflow refuses it.
        {"no recipients in a service", "fax", &none, true, true, true, false, refused},
        {"a recipient in a service", "fax", &one, true, true, true, false, refused},
        {"a print job without recipients", "normal-print", nullptr, false, false, false, false, ""},
    };
    const CXString caption = TextResourceLoader::LoadStringW(3505);
    const CXString text = TextResourceLoader::LoadStringW(3858);
    ASSERT_FALSE(caption.IsEmpty());
    ASSERT_FALSE(text.IsEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFaxDataFile(c.recipients);
        RenderingDc dc;
        StoreJobDevmode(dc.Dc(), {OptionEntry(FeatureNumber("tkdv-job-type"), ValueNumber("tkdv-job-type", c.jobType))});
        const DWORD jobId = StartJob(u"RAW", u"Fax to accounts");
        ASSERT_NE(jobId, 0u);
        PromptService::TakeMessageBoxes();
        HeadlessUser::TakeBeepCount();
        PromptService::SetDialogButton(c.confirmed ? IDOK : 0);
        // A service: the spooler's own process, serving no application.
        DriverLoadedContext::SetSpoolerContext(c.service);
        EXPECT_EQ(StartDocPost(dc.Dc(), jobId), DOCUMENTEVENT_SUCCESS);
        DriverLoadedContext::SetSpoolerContext(false);
        PromptService::SetDialogButton(0);

        EXPECT_EQ(m_ui->IsJobCancelled(), c.cancelled) << m_ui->GetCancelReason().ToUtf8();
        if (c.cancelled) {
            EXPECT_EQ(m_ui->GetCancelReason().ToUtf8(), c.reason);
        }
        // A cancelled job leaves the spooler: none of its pages is printed.
        EXPECT_EQ(JobIsSpooled(jobId), !c.cancelled);
        std::vector<MessageBoxShown> boxes = PromptService::TakeMessageBoxes();
        const auto warning = std::find_if(boxes.begin(), boxes.end(), [&](const MessageBoxShown& box) {
            return box.caption == caption.Str();
        });
        ASSERT_EQ(warning != boxes.end(), c.warned);
        if (c.warned) {
            EXPECT_EQ(warning->text, text.Str());
            EXPECT_EQ(warning->owner, GetDesktopWindow());
            const UINT style = MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST;
            EXPECT_EQ(warning->type & style, style);
            EXPECT_EQ(warning->type & MB_RTLREADING, 0u);
        }
        EXPECT_EQ(HeadlessUser::TakeBeepCount(), c.warned ? 1 : 0);
        if (c.service) {
            EXPECT_TRUE(boxes.empty());
        }
        // A fax given up keeps nothing of what the user chose for it.
        if (c.cancelled && c.recipients != nullptr) {
            EXPECT_FALSE(std::filesystem::exists(m_faxDataFile));
        }
        if (!c.cancelled) {
            EndDocPrinter(Handle());
        }
    }
}

// The rendering device of a fax job: the job data as every device keeps
// it, and the fax escapes answered as the test says.
class FaxRenderingDevice : public XOemPdev {
public:
    int DrvEscape(ULONG escape, ULONG inputSize, const void* input, ULONG outputSize, void* output) override
    {
        if (escape < 0xF43575CC || escape > 0xF43575D0) {
            return XOemPdev::DrvEscape(escape, inputSize, input, outputSize, output);
        }
        faxEscapes.push_back(escape);
        return answer;
    }
    std::vector<ULONG> faxEscapes;
    int answer = 1;
};

// A confirmed fax job hands its data to the device, and the data file goes
// as nothing is to be kept; a device refusing the data cancels the job,
// which leaves the spooler, and the data file stays for the next try.
TEST_P(LanFaxStartDocPostTest, AFaxJobWhoseDataTheDeviceRefusesIsCancelledAndKeepsItsFile)
{
    const std::vector<std::pair<const char*, const char*>> one{{"Accounts", "+44 20 7946 0000"}};
    for (const int answer : {1, -1}) {
        SCOPED_TRACE(answer);
        WriteFaxDataFile(&one);
        std::ifstream in(m_faxDataFile, std::ios::binary);
        const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        FaxRenderingDevice device;
        device.answer = answer;
        int anchor = 0;
        HDC dc = reinterpret_cast<HDC>(&anchor);
        RegisterPrinterDcDevice(dc, &device);
        StoreJobDevmode(dc, {OptionEntry(FeatureNumber("tkdv-job-type"), ValueNumber("tkdv-job-type", "fax")),
                             ListEntry(FeatureNumber("fax-out-col"), 0,
                                       Raw({OptionEntry(FeatureNumber("send-speed"), ValueNumber("send-speed", "g3"))}))});
        const DWORD jobId = StartJob(u"RAW", u"Fax to accounts");
        ASSERT_NE(jobId, 0u);
        PromptService::TakeMessageBoxes();
        PromptService::SetDialogButton(IDOK);
        EXPECT_EQ(StartDocPost(dc, jobId), DOCUMENTEVENT_SUCCESS);
        PromptService::SetDialogButton(0);
        RegisterPrinterDcDevice(dc, nullptr);

        ASSERT_FALSE(device.faxEscapes.empty());
        EXPECT_EQ(device.faxEscapes.front(), 0xF43575CCu) << "the recipients first";
        if (answer < 0) {
            EXPECT_TRUE(m_ui->IsJobCancelled());
            EXPECT_EQ(m_ui->GetCancelReason().ToUtf8(), "the device refused the fax job's data");
            EXPECT_EQ(device.faxEscapes.size(), 1u) << "nothing after the refusal";
            EXPECT_FALSE(JobIsSpooled(jobId));
            std::ifstream after(m_faxDataFile, std::ios::binary);
            EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), before);
        } else {
            EXPECT_FALSE(m_ui->IsJobCancelled()) << m_ui->GetCancelReason().ToUtf8();
            EXPECT_EQ(device.faxEscapes, (std::vector<ULONG>{0xF43575CC, 0xF43575CF}));
            EXPECT_FALSE(std::filesystem::exists(m_faxDataFile));
            EndDocPrinter(Handle());
        }
    }
}

// The job-data table's mode on a PostScript printer (the PostScript core
// driver) and on a PCL 5 printer (the other core driver).
INSTANTIATE_TEST_SUITE_P(CoreDrivers, LanFaxStartDocPostTest,
                         ::testing::Values(kTableMode | 0x2, kXpsDriver | 0x80 | 0x8),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return (info.param & 0x6) != 0 ? std::string("PostScriptCore") : std::string("PclCore");
                         });

}  // namespace documenteventstartdocpost_test
