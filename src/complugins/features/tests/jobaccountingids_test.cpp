// The job ticket's accounting values as a table of cases over the device's
// accounting system, its prompt option, the kind of job and the "ids at the
// device" item: where the ids come from (the job's data or the printer's
// device settings), the login-name placeholder becoming the user's name,
// the account types, and the passcodes, which leave only encrypted with
// "tavik-simple-1" (opening again under the same device key) and are left
// out, never sent in clear or traced, when that key cannot be had.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "complugins/devmode/xoempdev.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "tests/attributebytestesting.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"
#include "toolbelt/trace.h"
#include "toolbelt/user.h"

namespace jobaccountingids_test {

using namespace attributebytestesting;
using DataModelIds::tagValueEnum;

constexpr int kUnspecified = 5001;
constexpr int kNone = 7620;
constexpr int kStandard = 7621;
constexpr int kNetwork = 7622;
constexpr int kLocalBilling = 7628;
constexpr int kEveryJob = 7641;
constexpr int kNever = 7640;
constexpr int kForColor = 7644;
constexpr int kForFax = 7645;
constexpr int kForColorAndFax = 7647;
constexpr int kForMonochromeAndColor = 11286;
constexpr int kSimple1 = 8795;
constexpr int kNoEncryption = 8790;

// What the printer's device settings hold; 0 leaves an option out.
struct DeviceSettings {
    int system = kStandard;
    int prompt = kEveryJob;
    std::string userId = "device-user";
    std::string accountId = "device-account";
    std::string fileAccountId;  // a value chosen from the account-id file
    int accountType = 7681;
    std::string billingId = "device-billing";
    std::string userPasscode = "device-pass-1";
    std::string billingPasscode = "device-pass-2";
    bool useLoginName = false;
    int userEncryption = kSimple1;
    int billingEncryption = kSimple1;
};

AttributeBytesRawList DeviceList(const DeviceSettings& d)
{
    std::vector<AttributeBytes> entries;
    if (d.system != 0) {
        entries.push_back(ListEntry(926, 0, Raw({OptionEntry(239, d.system)})));
    }
    if (d.prompt != 0) {
        entries.push_back(OptionEntry(240, d.prompt));
    }
    entries.push_back(StringEntry(244, CXString::FromUtf8(d.userId)));
    entries.push_back(StringEntry(245, CXString::FromUtf8(d.accountId)));
    if (!d.fileAccountId.empty()) {
        entries.push_back(NewOptionEntry(1112, CXString::FromUtf8(d.fileAccountId)));
    }
    entries.push_back(OptionEntry(246, d.accountType));
    entries.push_back(StringEntry(606, CXString::FromUtf8(d.billingId)));
    entries.push_back(StringEntry(604, CXString::FromUtf8(d.userPasscode)));
    entries.push_back(StringEntry(605, CXString::FromUtf8(d.billingPasscode)));
    entries.push_back(BooleanEntry(1148, d.useLoginName));
    if (d.userEncryption != 0) {
        entries.push_back(OptionEntry(843, d.userEncryption));
    }
    if (d.billingEncryption != 0) {
        entries.push_back(OptionEntry(844, d.billingEncryption));
    }
    return Raw(std::move(entries));
}

ListReader Read(const DeviceSettings& d)
{
    return ListReader(DeviceList(d));
}

enum class Job { Color, Monochrome, MonochromeByCorrection, Fax };

ListReader JobSettings(Job job)
{
    return ListReader(Raw({
        OptionEntry(115, job == Job::Monochrome ? 5971 : 5970),
        OptionEntry(143, job == Job::MonochromeByCorrection ? 6018 : 6017),
        OptionEntry(36, job == Job::Fax ? 7894 : 7890),
    }));
}

// What the user typed at document start.
struct JobData {
    std::string userId = "typed-user";
    std::string accountId = "typed-account";
    int accountType = 1;  // -1 leaves the item out
    std::string billingId = "typed-billing";
    std::string userPasscode = "typed-pass-1";
    std::string billingPasscode = "typed-pass-2";
    int idsAtDevice = 0;
};

void Fill(XOemPdev& pdev, const JobData& j)
{
    pdev.SetString(13, CXString::FromUtf8(j.userId));
    pdev.SetString(14, CXString::FromUtf8(j.accountId));
    if (j.accountType >= 0) {
        pdev.SetLong(15, j.accountType);
    }
    pdev.SetString(25, CXString::FromUtf8(j.billingId));
    pdev.SetString(26, CXString::FromUtf8(j.userPasscode));
    pdev.SetString(27, CXString::FromUtf8(j.billingPasscode));
    pdev.SetLong(29, j.idsAtDevice);
}

const ByteBuffer kUntouched(CXString("untouched"));

struct Result {
    bool accounted = false;
    int system = -1;
    std::string userId = "before";
    std::string accountId = "before";
    int accountType = -1;
    std::string billingId = "before";
    ByteBuffer userPasscode = kUntouched;
    ByteBuffer billingPasscode = kUntouched;
};

Result Ids(const DeviceSettings& device, const JobData& job, Job kind)
{
    XOemPdev pdev;
    Fill(pdev, job);
    Result r;
    tagValueEnum system = static_cast<tagValueEnum>(r.system);
    tagValueEnum type = static_cast<tagValueEnum>(r.accountType);
    CXString user(r.userId.c_str());
    CXString account(r.accountId.c_str());
    CXString billing(r.billingId.c_str());
    r.accounted = JobAccountingVerticalFeature::GetJobAccountingIds(Read(device), pdev, JobSettings(kind), system,
                                                                    user, account, type, billing, r.userPasscode,
                                                                    r.billingPasscode);
    r.system = system;
    r.accountType = type;
    r.userId = user.ToUtf8();
    r.accountId = account.ToUtf8();
    r.billingId = billing.ToUtf8();
    return r;
}

// The passcode the output carries, opened with the device key.
std::string Opened(const ByteBuffer& sealed)
{
    return DataEncrypter::DecryptStringWithTavikSimple1(sealed.getAsStringValue()).ToUtf8();
}

std::string LoginName()
{
    return User(CXString("PrinterDriver")).GetCurrentUserName().ToUtf8();
}

TEST(JobAccountingIds, WhereTheIdsComeFrom)
{
    enum class From { Nothing, JobData, DeviceSettings };
    const struct {
        const char* name;
        int system;
        int prompt;
        Job job;
        int idsAtDevice;
        From from;
        int accountType;
    } cases[] = {
        {"no accounting system", kNone, kEveryJob, Job::Color, 0, From::Nothing, kUnspecified},
        {"no system in the settings", 0, kEveryJob, Job::Color, 0, From::Nothing, kUnspecified},
        {"no prompt option in the settings", kStandard, 0, Job::Color, 0, From::Nothing, kUnspecified},
        {"standard, every job", kStandard, kEveryJob, Job::Color, 0, From::JobData, 7681},
        {"standard, every job, ids at the device", kStandard, kEveryJob, Job::Color, 1, From::Nothing, kUnspecified},
        {"standard, never prompted, ids at the device", kStandard, kNever, Job::Color, 1, From::DeviceSettings, 7681},
        {"network, every job", kNetwork, kEveryJob, Job::Color, 0, From::JobData, kUnspecified},
        {"network, ids at the device", kNetwork, kEveryJob, Job::Color, 1, From::JobData, kUnspecified},
        {"another system", kLocalBilling, kEveryJob, Job::Monochrome, 0, From::JobData, kUnspecified},
        {"for colour, a colour job", kStandard, kForColor, Job::Color, 0, From::JobData, 7681},
        {"for colour, a monochrome job", kStandard, kForColor, Job::Monochrome, 0, From::DeviceSettings, 7681},
        {"for colour, monochrome by correction", kStandard, kForColor, Job::MonochromeByCorrection, 0,
         From::DeviceSettings, 7681},
        {"for colour, ids at the device", kStandard, kForColor, Job::Monochrome, 1, From::Nothing, kUnspecified},
        {"for fax, a fax job", kStandard, kForFax, Job::Fax, 0, From::JobData, 7681},
        {"for fax, a colour job", kStandard, kForFax, Job::Color, 0, From::DeviceSettings, 7681},
        {"for colour and fax, a fax job", kStandard, kForColorAndFax, Job::Fax, 0, From::JobData, 7681},
        {"for colour and fax, a monochrome job", kStandard, kForColorAndFax, Job::Monochrome, 0, From::DeviceSettings,
         7681},
        {"for monochrome and colour, a monochrome job", kStandard, kForMonochromeAndColor, Job::Monochrome, 0,
         From::JobData, 7681},
        {"for monochrome and colour, a fax job", kStandard, kForMonochromeAndColor, Job::Fax, 0, From::DeviceSettings,
         7681},
        {"network, never prompted", kNetwork, kNever, Job::Color, 0, From::DeviceSettings, kUnspecified},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceSettings device;
        device.system = c.system;
        device.prompt = c.prompt;
        JobData job;
        job.idsAtDevice = c.idsAtDevice;
        const Result r = Ids(device, job, c.job);
        EXPECT_EQ(r.accounted, c.from != From::Nothing);
        EXPECT_EQ(r.accountType, c.accountType);
        if (c.from == From::Nothing) {
            EXPECT_EQ(r.system, kUnspecified);
            EXPECT_EQ(r.userId, "");
            EXPECT_EQ(r.accountId, "");
            // The billing id and the passcodes stay as they were.
            EXPECT_EQ(r.billingId, "before");
            EXPECT_EQ(r.userPasscode, kUntouched);
            EXPECT_EQ(r.billingPasscode, kUntouched);
            continue;
        }
        const char* const source = c.from == From::JobData ? "typed" : "device";
        EXPECT_EQ(r.system, c.system);
        EXPECT_EQ(r.userId, std::string(source) + "-user");
        EXPECT_EQ(r.accountId, std::string(source) + "-account");
        EXPECT_EQ(r.billingId, std::string(source) + "-billing");
        EXPECT_EQ(Opened(r.userPasscode), std::string(source) + "-pass-1");
        EXPECT_EQ(Opened(r.billingPasscode), std::string(source) + "-pass-2");
    }
}

TEST(JobAccountingIds, TheAccountTypeTypedAtDocumentStart)
{
    const struct {
        int item;  // -1: not in the job data
        int accountType;
    } cases[] = {{0, 7680}, {1, 7681}, {2, 7682}, {3, kUnspecified}, {-1, 7680}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        JobData job;
        job.accountType = c.item;
        EXPECT_EQ(Ids(DeviceSettings{}, job, Job::Color).accountType, c.accountType);
    }
}

TEST(JobAccountingIds, ThePlaceholderAndTheLoginNameBecomeTheUsersName)
{
    const std::string placeholder = JobAccountingVerticalFeature::GetLoginNamePlaceholder().ToUtf8();
    const std::string user = LoginName();
    ASSERT_FALSE(user.empty());
    const struct {
        const char* name;
        int prompt;
        std::string typed;
        std::string stored;
        bool useLoginName;
        std::string userId;
    } cases[] = {
        {"typed placeholder", kEveryJob, placeholder, "device-user", false, user},
        {"typed user id", kEveryJob, "typed-user", placeholder, true, "typed-user"},
        {"stored placeholder", kNever, "typed-user", placeholder, false, user},
        {"stored user id with the login name switch", kNever, "typed-user", "device-user", true, user},
        {"stored user id", kNever, "typed-user", "device-user", false, "device-user"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceSettings device;
        device.prompt = c.prompt;
        device.userId = c.stored;
        device.useLoginName = c.useLoginName;
        JobData job;
        job.userId = c.typed;
        EXPECT_EQ(Ids(device, job, Job::Color).userId, c.userId);
    }
}

TEST(JobAccountingIds, ThePrintersStoredDeviceSettingsAnswerForItsHandle)
{
    DeviceSettings device;
    device.prompt = kNever;
    Printer printer(CXString("Accounting Ids Printer"));
    printer.SetPrinterDataBytes(CXString(DeviceSettingsManager::kDeviceSettingsValue),
                                DeviceList(device).GetAttributeBytesRawListState());
    XOemPdev pdev;
    Fill(pdev, JobData{});
    tagValueEnum system = static_cast<tagValueEnum>(-1);
    tagValueEnum type = static_cast<tagValueEnum>(-1);
    CXString user, account, billing;
    ByteBuffer userPasscode = kUntouched;
    ByteBuffer billingPasscode = kUntouched;
    const HANDLE handle = printer.GetPrinterHandle(false);
    ASSERT_TRUE(JobAccountingVerticalFeature::GetJobAccountingIds(handle, pdev, JobSettings(Job::Color), system, user,
                                                                  account, type, billing, userPasscode,
                                                                  billingPasscode));
    EXPECT_EQ(system, kStandard);
    EXPECT_EQ(user.ToUtf8(), "device-user");
    EXPECT_EQ(account.ToUtf8(), "device-account");
    EXPECT_EQ(billing.ToUtf8(), "device-billing");

    // A printer without stored device settings is not accounted.
    Printer bare(CXString("Accounting Ids Bare Printer"));
    EXPECT_FALSE(JobAccountingVerticalFeature::GetJobAccountingIds(bare.GetPrinterHandle(false), pdev,
                                                                   JobSettings(Job::Color), system, user, account,
                                                                   type, billing, userPasscode, billingPasscode));
    EXPECT_EQ(system, kUnspecified);
}

TEST(JobAccountingIds, AnAccountChosenFromTheAccountIdFileWinsOverTheStoredOne)
{
    DeviceSettings device;
    device.prompt = kNever;
    device.fileAccountId = "Marketing 7";
    EXPECT_EQ(Ids(device, JobData{}, Job::Color).accountId, "Marketing 7");
    device.fileAccountId.clear();
    EXPECT_EQ(Ids(device, JobData{}, Job::Color).accountId, "device-account");
}

TEST(JobAccountingIds, PasscodesLeaveOnlyEncrypted)
{
    std::vector<std::string> traces;
    TavikTrace::SetSink([&](const std::string& line) { traces.push_back(line); });
    const struct {
        const char* name;
        int userEncryption;
        int billingEncryption;
        bool userSealed;
        bool billingSealed;
    } cases[] = {
        {"both encrypted", kSimple1, kSimple1, true, true},
        {"user passcode not encrypted", kNoEncryption, kSimple1, false, true},
        {"billing passcode without encryption setting", kSimple1, 0, true, false},
        {"neither", kNoEncryption, kNoEncryption, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceSettings device;
        device.userEncryption = c.userEncryption;
        device.billingEncryption = c.billingEncryption;
        const Result r = Ids(device, JobData{}, Job::Color);
        ASSERT_TRUE(r.accounted);
        EXPECT_EQ(r.userPasscode == kUntouched, !c.userSealed);
        EXPECT_EQ(r.billingPasscode == kUntouched, !c.billingSealed);
        if (c.userSealed) {
            // Never the passcode itself: text that opens to it under the device key.
            EXPECT_NE(r.userPasscode, ByteBuffer(CXString("typed-pass-1")));
            EXPECT_EQ(r.userPasscode.getAsStringValue().Find(CXString("typed-pass-1")), -1);
            EXPECT_EQ(Opened(r.userPasscode), "typed-pass-1");
        }
        if (c.billingSealed) {
            EXPECT_EQ(Opened(r.billingPasscode), "typed-pass-2");
        }
    }
    // Each job seals afresh.
    EXPECT_NE(Ids(DeviceSettings{}, JobData{}, Job::Color).userPasscode,
              Ids(DeviceSettings{}, JobData{}, Job::Color).userPasscode);
    TavikTrace::SetSink(TavikTrace::Sink());
    for (const std::string& line : traces) {
        EXPECT_EQ(line.find("pass-"), std::string::npos) << line;
    }
}

TEST(JobAccountingIds, AnEmptyPasscodeIsNoneAndNothingIsSealed)
{
    JobData job;
    job.billingPasscode.clear();
    const Result r = Ids(DeviceSettings{}, job, Job::Color);
    ASSERT_TRUE(r.accounted);
    EXPECT_EQ(r.billingPasscode.GetSize(), 0u);
    EXPECT_EQ(Opened(r.userPasscode), "typed-pass-1");
}

TEST(JobAccountingIds, WithoutTheDeviceKeyThePasscodesAreLeftOutAndTracedWithoutThem)
{
    // A key file that anyone may read is refused, never used or replaced.
    const std::filesystem::path key(DataEncrypter::GetDeviceKeyFilePath().ToUtf8());
    std::filesystem::create_directories(key.parent_path());
    std::ofstream(key, std::ios::binary) << std::string(32, 'k');
    ASSERT_EQ(::chmod(key.c_str(), 0644), 0);

    std::vector<std::string> traces;
    TavikTrace::SetSink([&](const std::string& line) { traces.push_back(line); });
    for (const int prompt : {kEveryJob, kNever}) {
        SCOPED_TRACE(prompt);
        DeviceSettings device;
        device.prompt = prompt;
        const Result r = Ids(device, JobData{}, Job::Color);
        EXPECT_TRUE(r.accounted);
        EXPECT_EQ(r.userId, prompt == kEveryJob ? "typed-user" : "device-user");
        EXPECT_EQ(r.userPasscode, kUntouched);
        EXPECT_EQ(r.billingPasscode, kUntouched);
    }
    TavikTrace::SetSink(TavikTrace::Sink());
    int leftOut = 0;
    for (const std::string& line : traces) {
        leftOut += line.find("Job accounting:") != std::string::npos && line.find("left out") != std::string::npos;
        EXPECT_EQ(line.find("pass-"), std::string::npos) << line;
    }
    EXPECT_EQ(leftOut, 4);
}

TEST(JobAccountingIds, ThePromptAppliesByTheKindOfJob)
{
    const struct {
        int prompt;
        bool color;
        bool monochrome;
        bool fax;
    } cases[] = {
        {kEveryJob, true, true, true},
        {kForColor, true, false, true},
        {kForFax, false, false, true},
        {kForColorAndFax, true, false, true},
        {kForMonochromeAndColor, true, true, false},
        {kNever, false, false, false},
        {kUnspecified, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        DeviceSettings device;
        device.prompt = c.prompt;
        const ListReader settings = Read(device);
        EXPECT_EQ(JobAccountingVerticalFeature::DoesPromptApplyToJob(settings, JobSettings(Job::Color)), c.color);
        EXPECT_EQ(JobAccountingVerticalFeature::DoesPromptApplyToJob(settings, JobSettings(Job::Monochrome)),
                  c.monochrome);
        EXPECT_EQ(JobAccountingVerticalFeature::DoesPromptApplyToJob(settings, JobSettings(Job::Fax)), c.fax);
    }
    // A job that says nothing of its colour counts as a colour job.
    DeviceSettings device;
    device.prompt = kForColor;
    EXPECT_TRUE(JobAccountingVerticalFeature::DoesPromptApplyToJob(Read(device), ListReader(Raw({}))));
}

TEST(JobAccountingIds, AFoundPromptOptionWinsOverTheDeviceSettings)
{
    // The device settings ask for every job; the prompt option the caller
    // found decides, unless it was not found.
    const struct {
        int prompt;
        bool found;
        bool monochrome;
        bool fax;
    } cases[] = {
        {kNever, true, false, false},
        // The fax job is a colour job.
        {kForColor, true, false, true},
        {kForFax, true, false, true},
        {7646, true, false, false},  // not-for-black-and-white: never asked
        {kForMonochromeAndColor, true, true, false},
        {kNever, false, true, true},
    };
    DeviceSettings device;
    device.prompt = kEveryJob;
    const ListReader settings = Read(device);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prompt << (c.found ? " found" : " not found"));
        EXPECT_EQ(JobAccountingVerticalFeature::IsAccountingRequiredForJob(settings, JobSettings(Job::Monochrome),
                                                                           c.prompt, c.found),
                  c.monochrome);
        EXPECT_EQ(JobAccountingVerticalFeature::IsAccountingRequiredForJob(settings, JobSettings(Job::Fax), c.prompt,
                                                                           c.found),
                  c.fax);
    }
}

}  // namespace jobaccountingids_test
