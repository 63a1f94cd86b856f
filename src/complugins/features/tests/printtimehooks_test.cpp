// The vertical features' print-time hooks on a printer of the tests: its
// job data in table mode (an XPS-capable driver), its device settings as
// the driver data holds them, and the prompts played by scripted answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "complugins/devmode/virtualizedpdevjobdatamgr.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/dialogs/printingproblemsdialog.h"
#include "complugins/dialogs/printtimedialogtemplates.h"
#include "complugins/dialogs/warningmessagebox.h"
#include "complugins/features/advsecureprintverticalfeature.h"
#include "complugins/features/cacverticalfeature.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/features/ldapprintverticalfeature.h"
#include "complugins/features/passcodestore.h"
#include "complugins/devmode/loadlibraryinmodulecontext.h"
#include "deviceinterface/productidlists.h"
#include "lanfax/ldapphonebook/tests/ldapphonebooktesting.h"
#include "tests/attributebytestesting.h"
#include "tavik/devmodebuilder.h"
#include "toolbelt/application.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/clientjobdatareaderwriter.h"
#include "toolbelt/datacache.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/productdata.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/user.h"
#include "win/headlessuser.h"
#include "win/processclock.h"
#include "win/winscard.h"

namespace printtimehooks_test {

using namespace attributebytestesting;

constexpr std::uint64_t kXpsAndPostScript = 0x400 | 0x200;
const HDC kNoDc = INVALID_HANDLE_VALUE;

class PrintTimeHooks : public ::testing::Test {
protected:
    PrintTimeHooks()
    {
        HeadlessUser::Reset();
        SmartCardService::Reset();
        PrintTimeDialogTemplates::Register(GetThisModuleHandle());
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, static_cast<DWORD>(kXpsAndPostScript));
        m_handle = m_printer.GetPrinterHandle(false);
        SetItem11(0);
    }
    ~PrintTimeHooks() override
    {
        VirtualizedPDevJobDataMgr(m_handle, 0, kXpsAndPostScript).ReleaseJobData();
        HeadlessUser::Reset();
        SmartCardService::Reset();
    }

    void SetItem11(std::int32_t value) { VirtualizedPDevJobDataMgr(kNoDc, m_handle).SetLongValue(11, value); }
    CXString Item(std::uint32_t id)
    {
        CXString value;
        VirtualizedPDevJobDataMgr(kNoDc, m_handle).GetStringValue(id, value);
        return value;
    }
    void SetDeviceSettings(std::vector<AttributeBytes> entries)
    {
        m_printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                      Raw(std::move(entries)).GetAttributeBytesRawListState());
    }

    Printer m_printer{CXString("Hooks printer")};
    HANDLE m_handle = nullptr;
};

TEST_F(PrintTimeHooks, TheSmartCardHookWarnsOnItsOwnThreadWhenNoReaderAnswers)
{
    struct Case {
        LONG_RESULT service;
        std::vector<std::u16string> readers;
        bool interactive;
        std::int32_t item11;
        bool goesOn;
        const char16_t* caption;
    };
    const std::vector<Case> cases = {
        {SCARD_S_SUCCESS, {u"Reader 0"}, true, 0, true, nullptr},
        {SCARD_E_NO_SERVICE, {}, true, 0, false, u"Smart Card Service"},
        {SCARD_E_SERVICE_STOPPED, {}, true, 0, false, u"Smart Card Service"},
        {SCARD_S_SUCCESS, {}, true, 0, false, u"Smart Card"},
        // A process that shows no window lets the job go on.
        {SCARD_E_NO_SERVICE, {}, false, 0, true, nullptr},
        // The system's own job (the fax cover sheet) passes unasked.
        {SCARD_E_NO_SERVICE, {}, true, 2, true, nullptr},
    };
    for (const Case& c : cases) {
        SmartCardService::SetCardService(c.service, c.readers);
        SetItem11(c.item11);
        CACVerticalFeature feature;
        feature.SetPrinterHandle(m_handle);
        EXPECT_EQ(feature.OnStartDocPost(kNoDc, 7, c.interactive), c.goesOn);
        const auto boxes = PromptService::TakeMessageBoxes();
        if (c.caption == nullptr) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].caption, c.caption);
            EXPECT_EQ(boxes[0].owner, nullptr);
            EXPECT_EQ(boxes[0].type, MB_ICONWARNING);
        }
    }
}

TEST_F(PrintTimeHooks, TheSecurePrintHookAsksOnceAndKeepsThePasscodeSealed)
{
    SetDeviceSettings({BooleanEntry(645, false)});
    AdvSecurePrintVerticalFeature feature;
    feature.SetPrintTimeContext(m_handle, ProductData(), nullptr);
    // From a service: nobody can be asked, so the job is refused.
    EXPECT_FALSE(feature.OnStartDocPost(kNoDc, 7, false));
    EXPECT_TRUE(HeadlessUser::TakeDialogBoxes().empty());
    // Cancelled.
    EXPECT_FALSE(feature.OnStartDocPost(kNoDc, 7, true));
    EXPECT_EQ(HeadlessUser::TakeDialogBoxes().size(), 1u);
    // Answered: the job carries the passcode, and the store keeps it sealed.
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"2468"));
    EXPECT_TRUE(feature.OnStartDocPost(kNoDc, 7, true));
    EXPECT_EQ(Item(30), CXString("2468"));
    PasscodeStore store(nullptr, m_handle);
    EXPECT_EQ(store.DecryptPasscode(static_cast<DataModelIds::tagFeatureEnum>(638), DataModelIds::VALUE_ENUM_UNSPECIFIED),
              CXString("2468"));
    ASSERT_FALSE(store.GetEntries().empty());
    const ByteBuffer& sealed = store.GetEntries().front().m_encryptedPasscode;
    const std::string sealedText(reinterpret_cast<const char*>(sealed.GetData()), sealed.GetSize());
    EXPECT_EQ(sealedText.find("2468"), std::string::npos);
    EXPECT_NE(PasscodeStore::GetPasscodeTime(), 0u);
    EXPECT_EQ(HeadlessUser::TakeDialogBoxes().size(), 1u);
    // Known now: the next job is not asked.
    EXPECT_TRUE(feature.OnStartDocPost(kNoDc, 8, true));
    EXPECT_TRUE(HeadlessUser::TakeDialogBoxes().empty());
}

TEST_F(PrintTimeHooks, AdvancedSecurePrintAsksEveryTimeWithTheSavedPasscodeFilledIn)
{
    SetDeviceSettings({BooleanEntry(645, true), OptionEntry(647, 8820), OptionEntry(646, 8800)});
    AdvSecurePrintVerticalFeature feature;
    feature.SetPrintTimeContext(m_handle, ProductData(), nullptr);
    PromptService::ScriptDialog(DialogAnswer::FromLine(u"1357"));
    ASSERT_TRUE(feature.OnStartDocPost(kNoDc, 7, true));
    const std::uint64_t firstTime = PasscodeStore::GetPasscodeTime();
    std::u16string shown;
    PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Inspect([&](HWND dialog) {
                                                  WCHAR text[16] = {};
                                                  GetDlgItemTextW(dialog, 1017, text, 16);
                                                  shown = text;
                                              }),
                                              DialogAnswer::Press(IDOK)}});
    EXPECT_TRUE(feature.OnStartDocPost(kNoDc, 8, true));
    EXPECT_EQ(shown, u"1357");
    // The same passcode confirmed: nothing new is stored.
    EXPECT_EQ(PasscodeStore::GetPasscodeTime(), firstTime);
    EXPECT_EQ(Item(30), CXString("1357"));
}

TEST_F(PrintTimeHooks, TheSecurePrintPasscodeTravelsWithTheJobSealed)
{
    // The passcode confirmed at the prompt, and the saved one that goes
    // unasked, are the job's client job data: in its list, which the state
    // database keeps, only sealed; in the per-job data for this process's
    // rendering.
    const struct {
        const char* name;
        bool advanced;
        const char16_t* answer;
    } cases[] = {
        {"typed at the first prompt", false, u"2468"},
        {"saved, advanced secure print never expiring", true, nullptr},
    };
    DWORD jobId = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDeviceSettings({BooleanEntry(645, c.advanced), OptionEntry(647, 8821), OptionEntry(646, 8800)});
        AdvSecurePrintVerticalFeature feature;
        feature.SetPrintTimeContext(m_handle, ProductData(), nullptr);
        if (c.answer != nullptr) {
            PromptService::ScriptDialog(DialogAnswer::FromLine(c.answer));
        }
        ++jobId;
        ASSERT_TRUE(feature.OnStartDocPost(kNoDc, jobId, true));
        EXPECT_EQ(HeadlessUser::TakeDialogBoxes().size(), c.answer != nullptr ? 1u : 0u);
        EXPECT_EQ(Item(30), CXString("2468"));
        const ClientJobDataReaderWriter data(m_handle, jobId);
        ByteBuffer sealed;
        ASSERT_TRUE(data.GetByteBufferFromParameterList(30, sealed));
        EXPECT_EQ(DataEncrypter::DecryptString(sealed), CXString("2468"));
        EXPECT_EQ(data.GetIndexString().ToUtf8().find("2468"), std::string::npos);
    }
}

TEST_F(PrintTimeHooks, TheAccountingHookWritesTheIdsTheDialogGave)
{
    SetDeviceSettings({ListEntry(926, 0, Raw({OptionEntry(239, 7622), OptionEntry(593, 7642)})),
                       OptionEntry(240, 7641), OptionEntry(241, 7650), StringEntry(244, CXString("stored-user"))});
    XDevmode jobSettings;
    JobAccountingVerticalFeature feature;
    feature.SetPrinterHandle(m_handle);
    PromptService::ScriptDialog(DialogAnswer{{DialogAnswer::Type(1001, u"jdoe"), DialogAnswer::Press(IDOK)}});
    EXPECT_TRUE(feature.OnStartDocPost(kNoDc, jobSettings, 7, true));
    EXPECT_EQ(Item(13), CXString("jdoe"));
    // The stored id was shown first.
    const auto shown = HeadlessUser::TakeDialogBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].templateId, 1u);
    // Cancelled: the job is refused.
    EXPECT_FALSE(feature.OnStartDocPost(kNoDc, jobSettings, 8, true));
    // Not asked in a service: the ids go as they are, the ones last typed
    // on this printer over the device's.
    EXPECT_TRUE(feature.OnStartDocPost(kNoDc, jobSettings, 9, false));
    EXPECT_EQ(Item(13), CXString("jdoe"));
}

// The accounting ids remembered on the printer, on a clock the test holds.
class RememberedAccountingIds : public PrintTimeHooks {
protected:
    RememberedAccountingIds() { ProcessClock::Hold(kStart); }
    ~RememberedAccountingIds() override { ProcessClock::Release(); }

    void SetAccounting(std::int32_t system, std::int32_t saveIds, std::int32_t suspendMinutes)
    {
        SetDeviceSettings({ListEntry(926, 0, Raw({OptionEntry(239, system), OptionEntry(593, 7642)})),
                           OptionEntry(240, 7641), OptionEntry(241, saveIds), BooleanEntry(746, true),
                           IntegerEntry(733, suspendMinutes), StringEntry(244, CXString("device-user"))});
    }
    // One job `seconds` after the start, the dialog answered (or, without
    // answers, cancelled); whether it goes on and how many dialogs it showed.
    std::pair<bool, std::size_t> Job(std::int64_t seconds, const char16_t* answer = nullptr)
    {
        ProcessClock::Hold(kStart + seconds);
        if (answer != nullptr) {
            PromptService::ScriptDialog(DialogAnswer::FromLine(answer));
        }
        XDevmode jobSettings;
        JobAccountingVerticalFeature feature;
        feature.SetPrinterHandle(m_handle);
        const bool goesOn = feature.OnStartDocPost(kNoDc, jobSettings, 7, true);
        PromptService::TakeMessageBoxes();
        return {goesOn, HeadlessUser::TakeDialogBoxes().size()};
    }
    ByteBuffer CachedValue(const char* name)
    {
        ByteBuffer bytes;
        DataCache(m_handle, false, 0xFFFFFFFFu, true).GetCachedBytesValue(CXString(name), bytes, nullptr, false);
        return bytes;
    }
    bool IsCached(const char* name)
    {
        return DataCache(m_handle, false, 0xFFFFFFFFu, true).DoesCacheExist(CXString(name), false);
    }

    static constexpr std::int64_t kStart = 1765000000;
};

TEST_F(RememberedAccountingIds, TheLastIdsGoUnaskedWhileThePromptIsSuspended)
{
    using Outcome = std::pair<bool, std::size_t>;
    SetAccounting(7622, 7650, 5);
    EXPECT_EQ(Job(0, u"alice"), Outcome(true, 1u));
    EXPECT_EQ(Item(13), CXString("alice"));
    // Four minutes later: unasked, with the same ids.
    VirtualizedPDevJobDataMgr(kNoDc, m_handle).SetStringValue(13, CXString());
    EXPECT_EQ(Job(240), Outcome(true, 0u));
    EXPECT_EQ(Item(13), CXString("alice"));
    // Five minutes and ten seconds after that: asked again.
    EXPECT_EQ(Job(240 + 310), Outcome(false, 1u));
    // After the cancelled prompt the next job asks at once.
    EXPECT_EQ(Job(240 + 311, u"alice"), Outcome(true, 1u));
    EXPECT_EQ(Item(13), CXString("alice"));
    // The ids are kept sealed.
    const ByteBuffer user = CachedValue("LastUserId");
    ASSERT_GT(user.GetSize(), 0u);
    EXPECT_EQ(DataEncrypter::DecryptString(user), CXString("alice"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(user.GetData()), user.GetSize()).find("alice"),
              std::string::npos);
}

TEST_F(RememberedAccountingIds, TheIdsTravelWithTheJobAndItsPasscodesStaySealed)
{
    // All five ids asked for; what the dialog gave is the job's client job
    // data, the list the rendering side reads when it renders the job.
    SetAccounting(7627, 7650, 5);
    ASSERT_EQ(Job(0, u"alice\t4711\tacct-17\tbill-3\t8642").first, true);
    const ClientJobDataReaderWriter data(m_handle, 7);
    const auto text = [&data](std::uint32_t id) {
        CXString value;
        return data.GetStringFromParameterList(id, value) ? value : CXString("(none)");
    };
    EXPECT_EQ(text(13), CXString("alice"));
    EXPECT_EQ(text(14), CXString("acct-17"));
    EXPECT_EQ(text(25), CXString("bill-3"));
    std::int32_t type = 99;
    EXPECT_TRUE(data.GetLongFromParameterList(15, type));
    // The passcodes are there, but never in clear.
    const std::string list = data.GetIndexString().ToUtf8();
    for (const std::uint32_t id : {26u, 27u}) {
        EXPECT_NE(text(id), CXString("(none)")) << id;
    }
    EXPECT_EQ(list.find("4711"), std::string::npos);
    EXPECT_EQ(list.find("8642"), std::string::npos);
    // The per-job data of this process holds them for its own rendering.
    EXPECT_EQ(Item(26), CXString("4711"));
    EXPECT_EQ(Item(27), CXString("8642"));
}

TEST_F(PrintTimeHooks, TheDeviceEntryChoiceIsOfferedOnlyByTheStandardSystemOfItsFamilies)
{
    // The device has its entry option installed; only the standard system
    // of the halcyon, obelisk and ludgate families offers the choice (the
    // dialog of kind 7) and sends it as item 29.
    const struct {
        std::int32_t family;
        std::int32_t system;
        unsigned kind;
    } cases[] = {
        {8431, 7621, 7}, {8434, 7621, 7}, {11159, 7621, 7}, {8432, 7621, 1}, {8433, 7621, 1}, {8431, 7622, 1},
    };
    DWORD jobId = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.family << " " << c.system);
        SetDeviceSettings({ListEntry(926, 0, Raw({OptionEntry(239, c.system), OptionEntry(593, 7643)})),
                           OptionEntry(240, 7641), OptionEntry(241, 7650), StringEntry(244, CXString("jdoe")),
                           StringEntry(245, CXString("12345")), OptionEntry(246, 7681)});
        ProductData product;
        product.SetControllerFamily(c.family);
        XDevmode jobSettings;
        JobAccountingVerticalFeature feature;
        feature.SetPrinterHandle(m_handle);
        feature.SetProductData(&product);
        PromptService::ScriptDialog(DialogAnswer::FromLine(u"ok"));
        ++jobId;
        EXPECT_TRUE(feature.OnStartDocPost(kNoDc, jobSettings, jobId, true));
        PromptService::TakeMessageBoxes();
        const auto shown = HeadlessUser::TakeDialogBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].templateId, c.kind);
        std::int32_t atDevice = -1;
        const bool sent = ClientJobDataReaderWriter(m_handle, jobId).GetLongFromParameterList(29, atDevice);
        EXPECT_EQ(sent, c.kind == 7u);
        if (sent) {
            // Nothing chosen before: the ids are entered at the device.
            EXPECT_EQ(atDevice, 1);
        }
    }
}

TEST_F(RememberedAccountingIds, WithSaveIdsOffNothingIsKept)
{
    using Outcome = std::pair<bool, std::size_t>;
    SetAccounting(7622, 7651, 5);
    EXPECT_EQ(Job(0, u"alice"), Outcome(true, 1u));
    for (const char* name : {"LastUserId", "LastAcctId", "LastTallimarType", "LastTallimarTypeXMLConfig",
                             "LastBillId", "LastUserPass", "LastBillPass"}) {
        EXPECT_FALSE(IsCached(name)) << name;
    }
    // Nor does the suspension hold: the next job asks again.
    EXPECT_EQ(Job(10), Outcome(false, 1u));
}

TEST_F(RememberedAccountingIds, IdsThatDoNotOpenCountAsNoneAndSuspendNothing)
{
    using Outcome = std::pair<bool, std::size_t>;
    SetAccounting(7622, 7650, 5);
    EXPECT_EQ(Job(0, u"alice"), Outcome(true, 1u));
    // Another user's sealed id (or a damaged one) in the printer's cache.
    ByteBuffer foreign = CachedValue("LastUserId");
    foreign.GetData()[foreign.GetSize() - 1] ^= 1;
    DataCache(m_handle, false, 0xFFFFFFFFu, true).SetCachedValue(CXString("LastUserId"), foreign, false);
    EXPECT_EQ(Job(60), Outcome(false, 1u));
    // Not asked in a service, the device's id goes, not the one that did not open.
    XDevmode jobSettings;
    JobAccountingVerticalFeature feature;
    feature.SetPrinterHandle(m_handle);
    EXPECT_TRUE(feature.OnStartDocPost(kNoDc, jobSettings, 8, false));
    EXPECT_EQ(Item(13), CXString("device-user"));
}

TEST_F(RememberedAccountingIds, NoAccountingSystemClearsTheStamp)
{
    SetAccounting(7622, 7650, 5);
    EXPECT_TRUE(Job(0, u"alice").first);
    SetAccounting(7620, 7650, 5);
    EXPECT_EQ(Job(10), std::make_pair(true, std::size_t{0}));
    const ByteBuffer stamp = CachedValue("AcctTimeStamp");
    ASSERT_EQ(stamp.GetSize(), 8u);
    EXPECT_EQ(stamp, ByteBuffer(std::vector<std::uint8_t>(8, 0).data(), 8));
}

TEST_F(RememberedAccountingIds, OnlyAConfiguredModelsFaxJobOnItsFaxOnlyKindGoesUnaccounted)
{
    // The configured models, of which the printer's is one.
    RegistryKey(3, ProductIdLists::kSettingsKey, KEY_ALL_ACCESS, true)
        .SetStringValue(ProductIdLists::kAccountingFreeFax, CXString("TVK-FAX1, TVK-FAX2"));
    constexpr std::int32_t kFaxOnlyKind = 10648;
    constexpr std::int32_t kOtherKind = 10649;
    constexpr std::int32_t kFaxJob = 7894;
    constexpr std::int32_t kPrintJob = 7890;
    const struct {
        const char* name;
        const char* productId;
        std::int32_t productFamily;
        std::int32_t jobType;
        bool accounted;
    } cases[] = {
        {"a configured model's fax job on the fax-only kind", "TVK-FAX2", kFaxOnlyKind, kFaxJob, false},
        {"a model that is not configured", "TVK-FAX3", kFaxOnlyKind, kFaxJob, true},
        {"another kind of fax output", "TVK-FAX2", kOtherKind, kFaxJob, true},
        {"a print job", "TVK-FAX2", kFaxOnlyKind, kPrintJob, true},
    };
    DWORD jobId = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetDeviceSettings({ListEntry(926, 0,
                                     Raw({OptionEntry(239, 7622), OptionEntry(593, 7642),
                                          OptionEntry(1022, c.productFamily)})),
                           OptionEntry(240, 7641), OptionEntry(241, 7650), BooleanEntry(746, true),
                           IntegerEntry(733, 5), StringEntry(244, CXString("device-user"))});
        ProductData product;
        product.SetPrinterProductUniqueId(CXString(c.productId));
        std::vector<std::uint8_t> devmode = tavik::test::DevmodeBuilder().Build();
        XDevmode jobSettings(reinterpret_cast<DEVMODEW*>(devmode.data()));
        AttributeBytesIndexedList job;
        job.SetAttributeBytes(OptionEntry(36, c.jobType));
        jobSettings.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), job);
        JobAccountingVerticalFeature feature;
        feature.SetPrinterHandle(m_handle);
        feature.SetProductData(&product);
        ++jobId;
        // Nobody answers: an accounted job is asked and so cancelled.
        EXPECT_EQ(feature.OnStartDocPost(kNoDc, jobSettings, jobId, true), !c.accounted);
        PromptService::TakeMessageBoxes();
        EXPECT_EQ(HeadlessUser::TakeDialogBoxes().size(), c.accounted ? 1u : 0u);
        // The unaccounted job sends no ids and remembers no decision.
        CXString userId;
        EXPECT_FALSE(ClientJobDataReaderWriter(m_handle, jobId).GetStringFromParameterList(13, userId));
        EXPECT_EQ(CachedValue("AcctTimeStamp"), ByteBuffer(std::vector<std::uint8_t>(8, 0).data(), 8));
    }
}

TEST_F(PrintTimeHooks, ThePrintingProblemsDialogShowsTheReadersVersionAndReportsTheChoice)
{
    struct Case {
        const char* version;
        std::vector<DialogAction> steps;
        INT_PTR result;
        std::uint8_t fix;
        std::uint8_t notAgain;
    };
    const std::vector<Case> cases = {
        {"9.4.2", {DialogAnswer::Press(IDOK)}, IDOK, 1, 0},
        {"9.4.2", {DialogAnswer::Press(2005), DialogAnswer::Press(2006), DialogAnswer::Press(IDOK)}, IDOK, 0, 1},
        // Cancel leaves both bytes 0 whatever was chosen.
        {"9", {DialogAnswer::Press(2006), DialogAnswer::Press(IDCANCEL)}, IDCANCEL, 0, 0},
    };
    for (const Case& c : cases) {
        Application::SetCallingApplicationVersionString(CXString(c.version));
        std::uint8_t answer[2] = {7, 7};
        PrintingProblemsDialogRecord record;
        record.templateModule = GetThisModuleHandle();
        record.result = answer;
        PromptService::ScriptDialog(DialogAnswer{c.steps});
        EXPECT_EQ(ShowPrintingProblemsDialog(record), c.result);
        EXPECT_EQ(answer[0], c.fix);
        EXPECT_EQ(answer[1], c.notAgain);
        const auto shown = HeadlessUser::TakeDialogBoxes();
        ASSERT_EQ(shown.size(), 1u);
        const std::string explanation = CXString(shown[0].controlTexts.at(2000)).ToUtf8();
        const std::string major = std::string(c.version).substr(0, 1);
        EXPECT_NE(explanation.find("Version " + major + " "), std::string::npos) << explanation;
        EXPECT_NE(explanation.find("\n\n"), std::string::npos);
        EXPECT_EQ(shown[0].title, u"Potential Printing Problems Detected");
    }
    Application::SetCallingApplicationVersionString(CXString());
}

TEST_F(PrintTimeHooks, TheWarningBoxRunsOnAThreadOfItsOwnWhileTheCallerWaits)
{
    struct Case {
        std::uint16_t caption;
        std::uint16_t message;
        const char16_t* captionText;
    } const cases[] = {
        {1545, 3213, u"Smart Card"},
        // A text that does not load leaves the box empty there; nothing fails.
        {65000, 3213, u""},
    };
    for (const Case& c : cases) {
        std::thread::id asking;
        PromptService::SetAnswer([&asking](const MessageBoxShown&) {
            asking = std::this_thread::get_id();
            return IDOK;
        });
        ShowWarningMessageBoxOnThread(nullptr, nullptr, c.caption, c.message);
        PromptService::SetAnswer(nullptr);
        EXPECT_NE(asking, std::thread::id());
        EXPECT_NE(asking, std::this_thread::get_id());
        const auto boxes = PromptService::TakeMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].caption, c.captionText);
        EXPECT_EQ(boxes[0].text, u"No smart-card reader was found. The job was cancelled.");
        EXPECT_EQ(boxes[0].owner, nullptr);
    }
}

// LDAP printing against the test directory over LDAPS, with the printer's
// device settings naming it.
class LdapPrintingHook : public PrintTimeHooks {
protected:
    LdapPrintingHook() { ldapphonebooktesting::SetClientPolicy(ldapphonebooktesting::Directory().CaFile()); }

    void SetLdapSettings(std::int32_t authentication, std::int32_t port)
    {
        SetDeviceSettings({BooleanEntry(1029, true), OptionEntry(1045, authentication),
                           ListEntry(1030, 0,
                                     Raw({StringEntry(388, CXString("127.0.0.1")), IntegerEntry(389, port),
                                          StringEntry(390, CXString("127.0.0.1")), IntegerEntry(391, port),
                                          StringEntry(394, CXString(ldapphonebooktesting::SlapdPeer::kBaseDn)),
                                          StringEntry(395, CXString("uid")), StringEntry(397, CXString("mail"))}))});
    }
};

TEST_F(LdapPrintingHook, OnlyAUserTheDirectoryKnowsPrints)
{
    const std::int32_t securePort = ldapphonebooktesting::Directory().SecurePort();
    struct Case {
        std::int32_t authentication;
        std::vector<DialogAnswer> answers;
        bool interactive;
        bool goesOn;
        const char* user;
    };
    const std::vector<Case> cases = {
        {11018, {DialogAnswer::FromLine(u"jdoe@example.test\tright-password")}, true, true, "jdoe@example.test"},
        {11018, {DialogAnswer::FromLine(u"jdoe@example.test\twrong-password")}, true, false, ""},
        {11018, {}, false, false, ""},
        // The domain mode: the user the process runs as is no one the
        // directory knows, and that refuses the job too.
        {11019, {}, true, false, ""},
    };
    for (const Case& c : cases) {
        SetLdapSettings(c.authentication, securePort);
        for (const DialogAnswer& answer : c.answers) {
            PromptService::ScriptDialog(answer);
        }
        LDAPPrintVerticalFeature feature;
        feature.SetPrintTimeContext(m_handle, ProductData(), nullptr);
        EXPECT_EQ(feature.OnStartDocPost(kNoDc, 7, c.interactive), c.goesOn) << c.authentication;
        if (c.goesOn) {
            EXPECT_EQ(Item(51), CXString(c.user));
        }
        PromptService::TakeMessageBoxes();
    }
    // Incomplete settings refuse the job before anything is asked.
    SetDeviceSettings({BooleanEntry(1029, true), OptionEntry(1045, 11018)});
    LDAPPrintVerticalFeature feature;
    feature.SetPrintTimeContext(m_handle, ProductData(), nullptr);
    EXPECT_FALSE(feature.OnStartDocPost(kNoDc, 7, true));
    // The two interactive directory-server cases showed the dialog; nothing since.
    EXPECT_EQ(HeadlessUser::TakeDialogBoxes().size(), 2u);
}

// The remembered authentication, on a clock the test holds and a logon
// time it plays.
class RememberedLdapAuthentication : public LdapPrintingHook {
protected:
    RememberedLdapAuthentication()
    {
        ProcessClock::Hold(kStart);
        ProcessClock::SetLogonTime(kLogon);
    }
    ~RememberedLdapAuthentication() override
    {
        ProcessClock::Release();
        ProcessClock::SetShiftSeconds(0);
        ProcessClock::SetLogonTime(std::nullopt);
    }

    void SetOptions(std::int32_t authentication, std::int32_t expiration, const char* primaryHost = "127.0.0.1")
    {
        const std::int32_t port = ldapphonebooktesting::Directory().SecurePort();
        SetDeviceSettings({BooleanEntry(1029, true), OptionEntry(1045, authentication), OptionEntry(1027, 10996),
                           OptionEntry(1028, expiration),
                           ListEntry(1030, 0,
                                     Raw({StringEntry(388, CXString(primaryHost)), IntegerEntry(389, port),
                                          StringEntry(390, CXString("127.0.0.1")), IntegerEntry(391, port),
                                          StringEntry(394, CXString(ldapphonebooktesting::SlapdPeer::kBaseDn)),
                                          StringEntry(395, CXString("uid")), StringEntry(397, CXString("mail"))}))});
    }

    // One job at `minutes` after the start, answered as given (none: the
    // dialog, if it opens, is cancelled); whether it goes on, and how many
    // dialogs it showed.
    std::pair<bool, std::size_t> Job(std::int64_t minutes, const char16_t* answer = nullptr)
    {
        ProcessClock::SetShiftSeconds(minutes * 60);
        if (answer != nullptr) {
            PromptService::ScriptDialog(DialogAnswer::FromLine(answer));
        }
        SetItem51(u"");
        LDAPPrintVerticalFeature feature;
        feature.SetPrintTimeContext(m_handle, ProductData(), nullptr);
        const bool goesOn = feature.OnStartDocPost(kNoDc, 7, true);
        PromptService::TakeMessageBoxes();
        return {goesOn, HeadlessUser::TakeDialogBoxes().size()};
    }
    void SetItem51(const char16_t* name) { VirtualizedPDevJobDataMgr(kNoDc, m_handle).SetStringValue(51, CXString(name)); }

    std::vector<std::uint8_t> Stored() const
    {
        return User("PrinterDriver")
            .GetUserDataBinaryFromRegistry(CXString("UserPreferenceVerticalFeature"), CXString("LDAPAuthentication"),
                                           {});
    }

    static constexpr std::int64_t kStart = 1765000000;
    static constexpr std::int64_t kLogon = 1764990000;
    static constexpr const char16_t* kRight = u"jdoe@example.test\tright-password";
};

bool Holds(const std::vector<std::uint8_t>& bytes, const std::u16string& text)
{
    std::vector<std::uint8_t> ascii;
    std::vector<std::uint8_t> utf16;
    for (const char16_t c : text) {
        ascii.push_back(static_cast<std::uint8_t>(c));
        utf16.push_back(static_cast<std::uint8_t>(c));
        utf16.push_back(0);
    }
    return std::search(bytes.begin(), bytes.end(), ascii.begin(), ascii.end()) != bytes.end() ||
           std::search(bytes.begin(), bytes.end(), utf16.begin(), utf16.end()) != bytes.end();
}

TEST_F(RememberedLdapAuthentication, ASuccessLetsLaterJobsGoWithoutAWindowUntilItExpires)
{
    SetOptions(11018, 10971);  // an hour
    using Outcome = std::pair<bool, std::size_t>;
    EXPECT_EQ(Job(0, kRight), Outcome(true, 1u));
    EXPECT_EQ(Item(51), CXString("jdoe@example.test"));
    // Sealed: neither the name nor the password is readable at rest.
    const std::vector<std::uint8_t> stored = Stored();
    ASSERT_FALSE(stored.empty());
    EXPECT_FALSE(Holds(stored, u"jdoe"));
    EXPECT_FALSE(Holds(stored, u"right-password"));

    EXPECT_EQ(Job(50), Outcome(true, 0u));
    EXPECT_EQ(Item(51), CXString("jdoe@example.test"));
    // 61 minutes after the authentication the dialog opens; cancelled, the job is too.
    EXPECT_EQ(Job(61), Outcome(false, 1u));
    // A refusal is not remembered as a success: the next job asks at once.
    EXPECT_EQ(Job(62, u"jdoe@example.test\twrong-password"), Outcome(false, 1u));
    EXPECT_EQ(Job(63), Outcome(false, 1u));
    EXPECT_EQ(Job(64, kRight), Outcome(true, 1u));
    EXPECT_EQ(Job(65), Outcome(true, 0u));
}

TEST_F(RememberedLdapAuthentication, OtherDirectorySettingsOrANewLogonAskAgain)
{
    using Outcome = std::pair<bool, std::size_t>;
    SetOptions(11018, 11020);  // until the next logon
    EXPECT_EQ(Job(0, kRight), Outcome(true, 1u));
    EXPECT_EQ(Job(24 * 60), Outcome(true, 0u));
    ProcessClock::SetLogonTime(kLogon + 3600);
    EXPECT_EQ(Job(24 * 60 + 1), Outcome(false, 1u));

    // Never: the success stored before counts again, whatever the logon.
    SetOptions(11018, 10962);
    EXPECT_EQ(Job(24 * 60 + 2), Outcome(true, 0u));
    EXPECT_EQ(Item(51), CXString("jdoe@example.test"));
    EXPECT_EQ(Job(100000), Outcome(true, 0u));
    // The administrator names another primary host: the next job asks.
    SetOptions(11018, 10962, "localhost");
    EXPECT_EQ(Job(100001), Outcome(false, 1u));
}

TEST_F(RememberedLdapAuthentication, NoModeOfAuthenticationRefusesWithoutAWindow)
{
    using Outcome = std::pair<bool, std::size_t>;
    SetOptions(11017, 10962);
    EXPECT_EQ(Job(0), Outcome(false, 0u));
    EXPECT_TRUE(Stored().empty() || Job(1) == Outcome(false, 0u));
}

TEST_F(RememberedLdapAuthentication, ADamagedRecordCountsAsNone)
{
    using Outcome = std::pair<bool, std::size_t>;
    SetOptions(11018, 10962);
    EXPECT_EQ(Job(0, kRight), Outcome(true, 1u));
    std::vector<std::uint8_t> damaged = Stored();
    damaged[damaged.size() / 2] ^= 0x01;
    User("PrinterDriver")
        .StoreUserDataBinaryInRegistry(CXString("UserPreferenceVerticalFeature"), CXString("LDAPAuthentication"),
                                       damaged);
    EXPECT_EQ(Job(1), Outcome(false, 1u));
    User("PrinterDriver")
        .StoreUserDataBinaryInRegistry(CXString("UserPreferenceVerticalFeature"), CXString("LDAPAuthentication"),
                                       {1, 2, 3});
    EXPECT_EQ(Job(2), Outcome(false, 1u));
}

}  // namespace printtimehooks_test
