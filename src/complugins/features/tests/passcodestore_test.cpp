// The passcode store over a secure-print device's data model and the user's
// store: first use, the migration of older versions' passcodes, one
// passcode per printer, the database's layout read by python3, damaged and
// foreign values, and the passcode rules of the model, of the six-character
// models and of a workflow object.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "complugins/features/passcoderules.h"
#include "complugins/features/passcodestore.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "devicelikemodel.h"
#include "dictionaryapplicationfeatureservices.h"
#include "complugins/features/tests/passcodetesting.h"
#include "tavik/expectthrow.h"
#include "tavik/outsidetool.h"
#include "tavik/testsupport.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykeynames.h"
#include "win/processclock.h"
#include "workflow/workflowbase/workflowbase.h"

namespace passcodestore_test {

using namespace passcodetesting;

// A model of the device with application services, as a plug-in makes it.
struct DeviceModel {
    explicit DeviceModel(const SecurePrintDevice& device = SecurePrintDevice())
        : source(device), services(&devicelikemodel::NoProductStrings())
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(),
                                                   devicelikemodel::NoProductStrings(), &services, false, false);
        std::vector<DataSource*> sources{&source};
        model->PopulateFromSourceData(sources, true);
    }
    std::unique_ptr<PasscodeStore> OpenStore() { return std::make_unique<PasscodeStore>(&model->GetFeatureServices()); }

    SecurePrintSource source;
    DictionaryApplicationFeatureServices services;
    std::unique_ptr<DataModelManager> model;
};

CXString PrinterKey(const char* printerName)
{
    return TavikUtilities::ConvertPrinterNameToRegistryKey(CXString(printerName), nullptr);
}

class PasscodeStoreTest : public tavik::test::StateRootTest {};

TEST_F(PasscodeStoreTest, AFirstTimeUserFindsNothingAndReadsTheLegacyValuesOnlyOnce)
{
    DeviceModel device;
    const std::unique_ptr<PasscodeStore> store = device.OpenStore();
    EXPECT_EQ(store->GetPrinterName(), CXString("Secure Printer"));
    EXPECT_EQ(store->GetDatabaseIndex(), -1);
    EXPECT_EQ(store->GetManagementMode(), PasscodeStore::kModeUndecided);
    EXPECT_EQ(store->DecryptPasscode(F(638), V(kBasalt)), CXString());
    EXPECT_EQ(store->GetManagementMode(), PasscodeStore::kModeNothingToFind);
    // A legacy value that turns up later is not looked for again by this store.
    StoreLegacyPasscode("PasscodeBasalt", "4321");
    EXPECT_EQ(store->DecryptPasscode(F(638), V(kBasalt)), CXString());
    EXPECT_EQ(StoredBinary("PasscodeDatabase").GetSize(), 0u);
    // A new store (the next population) does find it.
    EXPECT_EQ(device.OpenStore()->DecryptPasscode(F(638), V(kBasalt)), CXString("4321"));
}

TEST_F(PasscodeStoreTest, ALegacyPasscodeOfTheFamilyMigratesIntoEntryZero)
{
    const struct {
        std::int32_t family;
        const char* valueName;
        int feature;
        bool found;
    } cases[] = {
        {8430, "PasscodeQz", 638, true},
        {8431, "PasscodeVq", 638, true},
        {8432, "PasscodeKwv", 638, true},
        {8433, "PasscodeBasalt", 638, true},
        {8434, "PasscodeObel", 638, true},
        {11159, "PasscodeObel", 638, true},
        {8433, "SavedJobPasscodeBasalt", 640, true},
        {8433, "PasscodeBasalt", 640, true},           // the saved job falls back on the job passcode
        {8433, "SavedJobPasscodeBasalt", 638, false},  // but not the other way round
        {8435, "PasscodeBasalt", 638, false},          // a family without legacy values
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.valueName + std::string(" ") + std::to_string(c.family) + " " + std::to_string(c.feature));
        tavik::test::TemporaryFolder root("tavik-root");
        const tavik::test::ScopedEnvironment rootVariable("TAVIK_ROOT", root.Path().c_str());
        StoreLegacyPasscode(c.valueName, "482913");
        SecurePrintDevice secure;
        secure.family = c.family;
        DeviceModel device(secure);
        const std::unique_ptr<PasscodeStore> store = device.OpenStore();
        const CXString passcode = store->DecryptPasscode(F(c.feature), V(c.family));
        if (!c.found) {
            EXPECT_EQ(passcode, CXString());
            EXPECT_EQ(store->GetManagementMode(), PasscodeStore::kModeNothingToFind);
            EXPECT_EQ(StoredBinary("PasscodeDatabase").GetSize(), 0u);
            continue;
        }
        EXPECT_EQ(passcode, CXString("482913"));
        ASSERT_EQ(store->GetEntries().size(), 1u);
        EXPECT_EQ(store->GetEntries()[0].m_iIndex, 0);
        EXPECT_EQ(store->GetManagementMode(), PasscodeStore::kModeSinglePasscode);
        EXPECT_EQ(StoredLong(PasscodeStore::kStoreKey, "PasscodeManagement"), 0);
        EXPECT_EQ(StoredLong(PrinterKey("Secure Printer"), "PasscodeDatabaseIndex"), 0);
        const ByteBuffer database = StoredBinary("PasscodeDatabase");
        EXPECT_FALSE(HoldsPasscode(database, "482913")) << "the database holds no clear passcode";
        // The next population reads the entry.
        EXPECT_EQ(device.OpenStore()->DecryptPasscode(F(c.feature), V(c.family)), CXString("482913"));
    }
}

TEST_F(PasscodeStoreTest, ALegacyPasscodeTheRulesRejectStaysBehind)
{
    StoreLegacyPasscode("PasscodeBasalt", "12ab");  // letters, where the device takes digits
    DeviceModel device;
    const std::unique_ptr<PasscodeStore> store = device.OpenStore();
    EXPECT_EQ(store->DecryptPasscode(F(638), V(kBasalt)), CXString());
    EXPECT_EQ(store->GetManagementMode(), PasscodeStore::kModeNothingToFind);
    EXPECT_EQ(StoredBinary("PasscodeDatabase").GetSize(), 0u);
    EXPECT_EQ(StoredLong(PasscodeStore::kStoreKey, "PasscodeManagement"), -99);
}

TEST_F(PasscodeStoreTest, PerPrinterEntriesGetTheNextIndexAndNames)
{
    // One passcode for all printers so far, in an unnamed entry 0; the user
    // has chosen one per printer.
    StoreDatabase({{0, "", "1111"}});
    Store().StoreUserDataLongInRegistry(PasscodeStore::kStoreKey, "PasscodeManagement", 1);
    SecurePrintDevice first;
    first.printerName = "First Printer";
    SecurePrintDevice second;
    second.printerName = "\\\\server\\Second Printer";
    DeviceModel firstModel(first);
    DeviceModel secondModel(second);

    const std::unique_ptr<PasscodeStore> store = firstModel.OpenStore();
    EXPECT_EQ(store->GetManagementMode(), PasscodeStore::kModePerPrinter);
    EXPECT_EQ(store->DecryptPasscode(F(638), V(kBasalt)), CXString()) << "no entry for this printer yet";
    // Finding nothing keeps the choice of one passcode per printer: the
    // passcode added next is this printer's own entry and leaves entry 0
    // (another printer's) as it was.
    EXPECT_EQ(store->GetManagementMode(), PasscodeStore::kModePerPrinter);
    store->AddPasscode(CXString(), DataEncrypter::EncryptString(CXString("2222")), 0);
    EXPECT_EQ(store->GetDatabaseIndex(), 1);
    EXPECT_EQ(StoredLong(PasscodeStore::kStoreKey, "PasscodeNextAvailableIndex"), 2);
    EXPECT_EQ(StoredLong(PasscodeStore::kStoreKey, "PasscodeManagement"), 1);
    EXPECT_EQ(StoredLong(PrinterKey("First Printer"), "PasscodeDatabaseIndex"), 1);
    secondModel.OpenStore()->AddPasscode(CXString("Mine"), DataEncrypter::EncryptString(CXString("3333")), 0);
    EXPECT_EQ(StoredLong(PrinterKey("\\\\server\\Second Printer"), "PasscodeDatabaseIndex"), 2);
    EXPECT_EQ(PrinterKey("\\\\server\\Second Printer"), CXString(",,server,Second Printer"));

    // Each printer reads its own entry.
    EXPECT_EQ(firstModel.OpenStore()->DecryptPasscode(F(638), V(kBasalt)), CXString("2222"));
    EXPECT_EQ(secondModel.OpenStore()->DecryptPasscode(F(640), V(kBasalt)), CXString("3333"));
    ASSERT_EQ(firstModel.OpenStore()->GetEntries().size(), 3u);
    EXPECT_EQ(DataEncrypter::DecryptString(firstModel.OpenStore()->GetEntries()[0].m_encryptedPasscode),
              CXString("1111"));

    // The stored layout, read by python3: count, then index, name and
    // passcode, the last two with their byte counts.
    const std::string listing = tavik::test::Python3Output(
        "import sys, struct\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "count, = struct.unpack_from('<i', data, 0)\n"
        "at = 4\n"
        "for _ in range(count):\n"
        "    index, size = struct.unpack_from('<iI', data, at); at += 8\n"
        "    name = data[at:at + size].decode('utf-16-le'); at += size\n"
        "    size, = struct.unpack_from('<I', data, at); at += 4 + size\n"
        "    print(index, name, size)\n"
        "print('end', at == len(data))\n",
        std::string(reinterpret_cast<const char*>(StoredBinary("PasscodeDatabase").GetData()),
                    StoredBinary("PasscodeDatabase").GetSize()));
    EXPECT_EQ(listing, "0 Passcode 0 48\n1 Passcode 1 48\n2 Mine 48\nend True\n");
}

TEST_F(PasscodeStoreTest, OnePasscodeForAllPrintersIsTheFirstEntry)
{
    StoreDatabase({{0, "", "5555"}});
    Store().StoreUserDataLongInRegistry(PasscodeStore::kStoreKey, "PasscodeManagement", 0);
    DeviceModel device;
    const std::unique_ptr<PasscodeStore> store = device.OpenStore();
    EXPECT_EQ(store->GetManagementMode(), PasscodeStore::kModeSinglePasscode);
    EXPECT_EQ(store->DecryptPasscode(F(638), V(kBasalt)), CXString("5555"));
    // Adding in this mode replaces it and gives the printer entry 0.
    store->AddPasscode(CXString(), DataEncrypter::EncryptString(CXString("6666")), 0);
    ASSERT_EQ(store->GetEntries().size(), 1u);
    EXPECT_EQ(StoredLong(PrinterKey("Secure Printer"), "PasscodeDatabaseIndex"), 0);
    EXPECT_EQ(device.OpenStore()->DecryptPasscode(F(638), V(kBasalt)), CXString("6666"));
}

TEST_F(PasscodeStoreTest, TheFirstPasscodeIsEntryZeroAndAPromptsPasscodeRecordsItsTime)
{
    ProcessClock::Hold(1765000000);
    struct Case {
        int feature;
        bool recordTime;
        std::uint64_t recorded;
    };
    const std::uint64_t now = (1765000000ULL + 11644473600ULL) * 10000000ULL;
    const Case cases[] = {{638, true, now}, {638, false, 0}, {640, true, 0}};
    for (const Case& c : cases) {
        Store().DeleteUserKey(PasscodeStore::kStoreKey);
        DeviceModel device;
        const std::unique_ptr<PasscodeStore> store = device.OpenStore();
        store->AddPasscode(CXString(), DataEncrypter::EncryptString(CXString("73915286")), 0, F(c.feature),
                           c.recordTime);
        ASSERT_EQ(store->GetEntries().size(), 1u);
        EXPECT_EQ(store->GetEntries()[0].m_iIndex, 0);
        EXPECT_EQ(StoredLong(PasscodeStore::kStoreKey, "PasscodeManagement"), 0);
        EXPECT_EQ(StoredLong(PrinterKey("Secure Printer"), "PasscodeDatabaseIndex"), 0);
        EXPECT_EQ(PasscodeStore::GetPasscodeTime(), c.recorded) << c.feature << " " << c.recordTime;
        EXPECT_EQ(device.OpenStore()->DecryptPasscode(F(638), V(kBasalt)), CXString("73915286"));
    }
    ProcessClock::Release();
}

TEST_F(PasscodeStoreTest, DamagedAndForeignValuesReadAsNoPasscodeAndAreNeverTraced)
{
    ByteBuffer foreign;
    {
        tavik::test::TemporaryFolder other("tavik-root");
        const tavik::test::ScopedEnvironment otherRoot("TAVIK_ROOT", other.Path().c_str());
        foreign = DataEncrypter::EncryptString(CXString("918273"));  // under another user's key
    }
    ByteBuffer tampered = DataEncrypter::EncryptString(CXString("918273"));
    tampered[30] ^= 0x40;
    const ByteBuffer good = PasscodeStore::SerializeEntries({{0, CXString(), DataEncrypter::EncryptString(CXString("918273"))}});
    ByteBuffer trailing = good;
    trailing.Append("x", 1);
    ByteBuffer hugeCount = good;
    hugeCount[3] = 0x7F;
    const struct {
        const char* name;
        ByteBuffer database;
    } cases[] = {
        {"sealed under another key", PasscodeStore::SerializeEntries({{0, CXString(), foreign}})},
        {"a tampered passcode", PasscodeStore::SerializeEntries({{0, CXString(), tampered}})},
        {"an entry count beyond the bytes", hugeCount},
        {"cut short", ByteBuffer(good.GetData(), good.GetSize() - 5)},
        {"a byte after the entries", trailing},
        {"three bytes", ByteBuffer(good.GetData(), 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreBinary("PasscodeDatabase", c.database);
        Store().StoreUserDataLongInRegistry(PasscodeStore::kStoreKey, "PasscodeManagement", 0);
        Store().StoreUserDataLongInRegistry(PrinterKey("Secure Printer"), "PasscodeDatabaseIndex", 0);
        tavik::test::TraceCapture trace;
        DeviceModel device;
        EXPECT_EQ(device.OpenStore()->DecryptPasscode(F(638), V(kBasalt)), CXString());
        for (const std::string& line : trace.lines) {
            EXPECT_FALSE(Contains(line, "918273")) << line;
        }
    }
    // The good database reads.
    StoreBinary("PasscodeDatabase", good);
    DeviceModel device;
    EXPECT_EQ(device.OpenStore()->DecryptPasscode(F(638), V(kBasalt)), CXString("918273"));
}

// ---- Rules ----

struct RuleCase {
    const char* passcode;
    bool valid;
};

void ExpectValidity(const PasscodeRules& rules, tagFeatureEnum feature, const std::vector<RuleCase>& cases)
{
    for (const RuleCase& c : cases) {
        EXPECT_EQ(rules.IsValidPasscode(feature, CXString(c.passcode)), c.valid)
            << "feature " << feature << " passcode \"" << c.passcode << "\"";
    }
}

TEST_F(PasscodeStoreTest, TheModelsRulesAreTheLengthRangeAndCharactersOfEachPasscode)
{
    SecurePrintDevice secure;
    secure.jobRange = {4, 8, "0123456789"};
    secure.saveRange = {2, 3, "abc"};
    DeviceModel device(secure);
    const std::unique_ptr<PasscodeStore> store = device.OpenStore();
        const PasscodeRules& rules = *store->GetPasscodeRules();
    bool applies = false;
    EXPECT_EQ(rules.GetMinimumLength(F(638), applies), 4);
    EXPECT_TRUE(applies);
    EXPECT_EQ(rules.GetMaximumLength(F(2055), applies), 8);
    EXPECT_EQ(rules.GetAllowedCharacters(F(638), applies), CXString("0123456789"));
    EXPECT_EQ(rules.GetMinimumLength(F(2318), applies), 2);
    EXPECT_EQ(rules.GetMaximumLength(F(640), applies), 3);
    EXPECT_EQ(rules.GetAllowedCharacters(F(640), applies), CXString("abc"));
    for (const tagFeatureEnum job : {F(638), F(2055)}) {
        ExpectValidity(rules, job, {{"123", false}, {"1234", true}, {"12345678", true}, {"123456789", false},
                                    {"12a4", false}, {"", false}});
    }
    for (const tagFeatureEnum save : {F(640), F(2318)}) {
        ExpectValidity(rules, save, {{"a", false}, {"ab", true}, {"cab", true}, {"abca", false}, {"12", false}});
    }
}

TEST_F(PasscodeStoreTest, TheSixCharacterModelsTakeExactlySixCharactersWhileDeviceSecurePrintIsOn)
{
    ListSixCharacterModels("TST5, TST6 TST7");
    const struct {
        const char* productUid;
        int deviceSecurePrint;
        bool six;
    } cases[] = {
        {"TST6", 1, true},
        {"TST7", 1, true},
        {"TST6", 0, false},   // device secure print off
        {"TST6", -1, false},  // device secure print not offered
        {"TST8", 1, false},   // not on the list
        {"TST", 1, false},    // ids compare whole
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.productUid) + " " + std::to_string(c.deviceSecurePrint));
        SecurePrintDevice secure;
        secure.productUid = c.productUid;
        secure.deviceSecurePrint = c.deviceSecurePrint;
        secure.jobRange = {4, 8, "0123456789"};
        secure.saveRange = {4, 12, "0123456789"};
        DeviceModel device(secure);
        const std::unique_ptr<PasscodeStore> store = device.OpenStore();
        const PasscodeRules& rules = *store->GetPasscodeRules();
        bool applies = false;
        EXPECT_EQ(rules.GetMinimumLength(F(638), applies), c.six ? 6 : 4);
        EXPECT_EQ(rules.GetMaximumLength(F(640), applies), c.six ? 6 : 12);
        const std::vector<RuleCase> six{{"12345", false}, {"123456", true}, {"1234567", false}, {"12a456", false}};
        const std::vector<RuleCase> ranges{{"12345", true}, {"123456", true}, {"1234567", true}, {"12a456", false}};
        ExpectValidity(rules, F(638), c.six ? six : ranges);
        ExpectValidity(rules, F(640), c.six ? six : ranges);
    }
}

TEST_F(PasscodeStoreTest, WhereThePasscodeIsNotSupportedAnyPasscodeOfUpToTwelveCharactersIsValid)
{
    SecurePrintDevice secure;
    secure.job = false;
    secure.save = false;
    DeviceModel device(secure);
    const std::unique_ptr<PasscodeStore> store = device.OpenStore();
        const PasscodeRules& rules = *store->GetPasscodeRules();
    const struct {
        int feature;
        std::int32_t minimum;
        std::int32_t maximum;
        const char* characters;
        bool applies;  // what the calls leave in a flag that starts true
    } cases[] = {
        {638, 0, 12, "0123456789", false},
        {2055, 0, 12, "0123456789", false},
        {640, 0, 20, "0123456789", false},
        {2318, 0, 20, "0123456789", false},
        {83, 0, 12, "", true},  // not a passcode: the flag is left alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.feature);
        bool applies = true;
        EXPECT_EQ(rules.GetMinimumLength(F(c.feature), applies), c.minimum);
        EXPECT_EQ(applies, c.applies);
        applies = true;
        EXPECT_EQ(rules.GetMaximumLength(F(c.feature), applies), c.maximum);
        EXPECT_EQ(applies, c.applies);
        applies = true;
        EXPECT_EQ(rules.GetAllowedCharacters(F(c.feature), applies), CXString(c.characters));
        EXPECT_EQ(applies, c.applies);
    }
    ExpectValidity(rules, F(638), {{"", true}, {"abcdefghijkl", true}, {"x1!", true}});
}

// A workflow object that knows the data-model information of its printer.
class NuggetWorkflow : public WorkflowBase {
public:
    std::map<std::int32_t, std::int32_t> integers;
    std::map<std::int32_t, CXString> strings;
    HANDLE askedFor = nullptr;

    NuggetWorkflow() : WorkflowBase(nullptr) {}
    std::int32_t GetDataModelInfoNuggetInteger(HANDLE printer, std::int32_t id, bool* found) override
    {
        askedFor = printer;
        const auto it = integers.find(id);
        *found = it != integers.end();
        return *found ? it->second : 0;
    }
    CXString GetDataModelInfoNuggetString(HANDLE printer, std::int32_t id, bool* found) override
    {
        askedFor = printer;
        const auto it = strings.find(id);
        *found = it != strings.end();
        return *found ? it->second : CXString();
    }
    LRESULT MessageOnlyWinProc(HWND, UINT, WPARAM, LPARAM) override { return 0; }
};

TEST(PasscodeRules, AWorkflowObjectAnswersWithTheDataModelInformationOfItsPrinter)
{
    NuggetWorkflow workflow;
    workflow.integers = {{2, 5}, {3, 7}, {5, 1}};
    workflow.strings = {{4, CXString("13579")}};
    int printer = 0;
    const PasscodeRules rules(nullptr, &workflow, &printer);
    bool applies = false;
    EXPECT_EQ(rules.GetMinimumLength(F(638), applies), 5);
    EXPECT_TRUE(applies);
    EXPECT_EQ(workflow.askedFor, &printer);
    EXPECT_EQ(rules.GetMaximumLength(F(640), applies), 0);
    EXPECT_FALSE(applies) << "absent information does not limit";
    ExpectValidity(rules, F(2055), {{"1357", false}, {"13579", true}, {"1357913", true}, {"13579135", false},
                                    {"12345", false}});
    // The saved job's minimum of 1 applies; nothing else is known.
    ExpectValidity(rules, F(2318), {{"", false}, {"abcdefghijklmnopqrstuvwxyz", true}});
}

// Opened from the rules a prompt was given: the model's printer with the
// rules' services, else the spooler's, and the rules the store judges by.
TEST_F(PasscodeStoreTest, AStoreOpenedFromPromptRulesNamesItsPrinterAndJudgesByThoseRules)
{
    Printer spooler(CXString("Spooler Printer"));
    const HANDLE printer = spooler.GetPrinterHandle(false);
    DeviceModel device;
    NuggetWorkflow workflow;
    workflow.integers = {{2, 5}, {3, 7}};
    workflow.strings = {{4, CXString("13579")}};
    const struct {
        const char* name;
        FeatureServices* services;
        const char* printerName;
        const char* accepted;
        const char* rejected;
    } cases[] = {
        // The model's job passcode: 4 to 8 digits.
        {"with the model's services", &device.model->GetFeatureServices(), "Secure Printer", "0246", "123456789"},
        // The workflow's information: 5 to 7 of "13579".
        {"without them", nullptr, "Spooler Printer", "13579", "0246"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PasscodeRules rules(c.services, &workflow, printer);
        PasscodeStore store(rules, &workflow, printer);
        EXPECT_EQ(store.GetPrinterName(), CXString(c.printerName));
        EXPECT_EQ(store.GetDatabaseIndex(), -1);
        EXPECT_EQ(store.GetManagementMode(), PasscodeStore::kModeUndecided);
        EXPECT_TRUE(store.GetPasscodeRules()->IsValidPasscode(F(638), CXString(c.accepted)));
        EXPECT_FALSE(store.GetPasscodeRules()->IsValidPasscode(F(638), CXString(c.rejected)));
        // What it adds goes under that printer's key.
        store.AddPasscode(CXString(), DataEncrypter::EncryptString(CXString(c.accepted)), 0, F(638), false);
        EXPECT_EQ(StoredLong(PrinterKey(c.printerName), "PasscodeDatabaseIndex"), 0);
        Store().DeleteUserKey(PasscodeStore::kStoreKey);
    }
}

// Given a data model too, the setting's own limits count: the workflow's
// information is what an earlier model left, or nothing at all.
TEST_F(PasscodeStoreTest, ADataModelAnswersBeforeTheWorkflowsInformation)
{
    ListSixCharacterModels("TST6");
    const struct {
        const char* productUid;
        std::int32_t minimum;
        std::int32_t maximum;
    } cases[] = {
        {"TST1", 4, 8},
        {"TST6", 6, 6},  // a six-character model while device secure print is on
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.productUid);
        SecurePrintDevice secure;
        secure.productUid = c.productUid;
        secure.deviceSecurePrint = 1;
        secure.jobRange = {4, 8, "0123456789"};
        DeviceModel device(secure);
        for (const bool known : {false, true}) {
            NuggetWorkflow workflow;
            if (known) {
                workflow.integers = {{2, 0}, {3, 12}};
                workflow.strings = {{4, CXString("0123456789abc")}};
            }
            int printer = 0;
            const PasscodeRules rules(&device.model->GetFeatureServices(), &workflow, &printer);
            bool applies = false;
            EXPECT_EQ(rules.GetMinimumLength(F(638), applies), c.minimum);
            EXPECT_TRUE(applies);
            EXPECT_EQ(rules.GetMaximumLength(F(638), applies), c.maximum);
            EXPECT_EQ(rules.GetAllowedCharacters(F(638), applies), CXString("0123456789"));
            EXPECT_EQ(workflow.askedFor, nullptr) << "the workflow is not asked";
            ExpectValidity(rules, F(638), {{"123", false}, {"123456789", false}, {"12a456", false}});
        }
    }
}

}  // namespace passcodestore_test
