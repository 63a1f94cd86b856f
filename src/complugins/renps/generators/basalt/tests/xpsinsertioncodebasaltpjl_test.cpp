// The basalt family's PJL job header: the legacy header, the job-mode
// block of each job type, the attribute lines (host address, client, user,
// document, banner), the accounting adjustments, square fold and trim, as
// tables of cases; names that cannot end a PJL value or line, a hold key
// refused rather than cut, and passcodes that never reach a trace.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "complugins/renps/generators/basalt/tests/basaltjobfixture.h"
#include "complugins/renps/injection/jobheaderencoders.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/dimension.h"
#include "toolbelt/trace.h"
#include "toolbelt/utctime.h"

namespace xpsinsertioncodebasaltpjl_test {

using namespace renpstest;

constexpr std::int32_t kInitial = PdlInsertion::kIndexInitialBlock;
constexpr std::int32_t kBeginStream = PSINJECT_BEGINSTREAM;
constexpr std::int32_t kEndStream = PSINJECT_ENDSTREAM;
const std::string kUel = "\x1b%-12345X";
const std::string kHost = "@PJL SET JOBATTR=\"@HOAD=IC0A80114\"\n";
const std::string kEnter = "@PJL ENTER LANGUAGE=POSTSCRIPT\n";

class BasaltPjlTest : public BasaltJobTest {
protected:
    // The header of the job, in a list of its own.
    PdlInsertionList Header(const AttributeBytesIndexedList& settings, std::int16_t copies = 1)
    {
        MakeDevmode(settings, copies);
        PdlInsertionList list;
        list.SetState(PdlInsertionList::kStateBuilding);
        EXPECT_TRUE(m_code.GenerateBasaltPjlHeader(m_printer, Pdev(), *m_settings, *m_manager, list));
        return list;
    }
    // The device's accounting: the system, ids from the device settings
    // (no prompt), passcodes sealed with "tavik-simple-1".
    void SetAccountingDevice(const char* system, const char* userId, const char* userPasscode,
                             const char* billingPasscode, AttributeBytesIndexedList device = {})
    {
        AttributeBytesIndexedList options;
        SetOption(options, 239, ValueOf(239, system));
        SetCollection(device, 926, options);
        SetOption(device, 240, 7640);
        SetString(device, 244, userId);
        SetString(device, 245, "acct-7");
        SetString(device, 606, "bill-9");
        SetString(device, 604, userPasscode);
        SetString(device, 605, billingPasscode);
        SetOption(device, 843, 8795);
        SetOption(device, 844, 8795);
        SetDeviceSettings(device);
    }
};

TEST_F(BasaltPjlTest, TheLegacyHeaderIsPlainJobAndSetLines)
{
    SetProductList(ProductIdLists::kBasaltLegacyHeader, "BSL1");
    m_code.m_productUniqueId = CXString("BSL1");
    struct Case {
        const char* name;
        std::int32_t jobType;
        const char* holdKey;
        std::int16_t copies;
        bool copiesTakenOver;
        std::vector<const char*> finishings;
        const char* offset;
        bool enhanced;
        bool color;
        const char* client;
        // The items at the start of the stream before the switch to
        // PostScript.
        std::vector<std::string> beginStream;
    };
    const std::string staplesOff = "@PJL SET LSTAPLE = OFF\n";
    const std::vector<Case> cases = {
        {"a secure job with a key of four gives the hold block in one item", XpsIds::kSecurePrint, "1234", 2, false, {},
         nullptr, false, false, nullptr,
         {"@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n@PJL LDUPLICATEHELDJOBS=DELETE\n@PJL SET QTY= 2\n@PJL SET "
         "HOLDKEY= \"1234\"\n",
         staplesOff}},
        {"a key of three makes no hold block", XpsIds::kSecurePrint, "123", 2, false, {}, nullptr, false, false,
         nullptr, {staplesOff}},
        {"a proof whose copies were taken over asks for one", XpsIds::kProofPrint, nullptr, 5, true, {}, nullptr, false,
         false, nullptr, {"@PJL SET HOLD=PROOF\n@PJL LDUPLICATEHELDJOBS=DELETE\n@PJL SET QTY= 1\n", staplesOff}},
        {"quality, offset and a top-left staple among others", XpsIds::kNormalPrint, nullptr, 1, false, {"28", "20"},
         "offset-set", true, true, "pc1.example", {"@PJL SET DENSITY=3\n@PJL SET ECONOMODE=OFF\n",
         "@PJL SET JOBOFFSET=BETWEENCOPIES\n", "@PJL SET LSTAPLE = ON\n"}},
        {"no offset", XpsIds::kNormalPrint, nullptr, 1, false, {"28"}, "none", false, false, nullptr,
         {"@PJL SET JOBOFFSET=OFF\n", staplesOff}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        if (c.holdKey != nullptr) {
            SetString(settings, XpsIds::kJobPasswordOverride, c.holdKey);
        }
        SetOptionListByName(settings, XpsIds::kFinishings, c.finishings);
        if (c.offset != nullptr) {
            SetOptionList(settings, 147, {ValueOf(147, c.offset)});
        }
        if (c.enhanced) {
            SetOption(settings, XpsIds::kPrintQualityLevel, XpsIds::kEnhanced);
        }
        // A smart proof of the three copies asked for stays a proof.
        SetOption(settings, XpsIds::kAdvSmartProof, XpsIds::kSmartProofEnabled);
        m_code.m_jobType = c.jobType;
        m_code.m_bColorDevice = c.color;
        ResetPdev();
        Pdev().m_bDriverCollation = c.copiesTakenOver;
        Pdev().m_driverCollation.copies = c.copiesTakenOver ? 3 : 1;
        if (c.client != nullptr) {
            Pdev().SetString(46, CXString(c.client));
        }
        m_code.m_jobName = CXString("a job name of thirty letters..");
        PdlInsertionList list = Header(settings, c.copies);
        std::vector<std::string> expected = c.beginStream;
        expected.push_back(kEnter);
        EXPECT_EQ(Items(list, kBeginStream), expected);
        std::string initial = kUel + "@PJL JOB\n";
        if (c.client != nullptr) {
            initial += "@PJL LJOBINFO USERID = \"alice\" HOSTID = \"pc1.example\"\n";
        }
        initial +=
            "@PJL SET USERNAME=\"alice\"\n@PJL SET LBLANKPAGES=PRINT\n"
            "@PJL SET JOBNAME=\"a job name of thirty let\"\n";
        initial += c.color ? "@PJL SET LCOLORMODEL=COLOR\n" : "@PJL SET LCOLORMODEL=BLACK\n";
        EXPECT_EQ(Joined(Items(list, kInitial)), initial);
        EXPECT_EQ(Items(list, kEndStream), std::vector<std::string>{kUel + "@PJL EOJ\n"});
    }
}

TEST_F(BasaltPjlTest, ALegacyHoldKeyALineCannotCarryRefusesTheJobNeverCutNorUnheld)
{
    SetProductList(ProductIdLists::kBasaltLegacyHeader, "BSL1");
    m_code.m_productUniqueId = CXString("BSL1");
    m_code.m_jobType = XpsIds::kSecurePrint;
    std::vector<std::string> traces;
    TavikTrace::SetSink([&](const std::string& line) { traces.push_back(line); });
    for (const char* key : {"12\"34", "1234\r\n@PJL SET HOLD=OFF",
                            "12\x1b"
                            "34"}) {
        SCOPED_TRACE(key);
        traces.clear();
        AttributeBytesIndexedList settings;
        SetString(settings, XpsIds::kJobPasswordOverride, key);
        PdlInsertionList list = Header(settings);
        const std::string all = Joined(Items(list, kInitial)) + Joined(Items(list, kBeginStream));
        EXPECT_EQ(all.find("HOLD"), std::string::npos) << all;
        ASSERT_FALSE(traces.empty());
        EXPECT_NE(traces.back().find("the held job is refused"), std::string::npos) << traces.back();
        // Refused, not sent unheld: what the job writes goes nowhere.
        CXString path;
        EXPECT_TRUE(Pdev().GetString(6, path));
        EXPECT_EQ(path.ToUtf8(), "NUL");
        Pdev().SetString(6, CXString());
        for (const std::string& line : traces) {
            EXPECT_EQ(line.find("1234"), std::string::npos) << line;
        }
    }
    TavikTrace::SetSink(TavikTrace::Sink());
}

TEST_F(BasaltPjlTest, EveryJobTypeHasItsJobModeBlock)
{
    const std::string printer = "@PJL JOB MODE=PRINTER\n";
    const std::string user = "@PJL SET USERNAME=\"alice\"\n";
    const std::string job = "@PJL SET JOBNAME=\"report\"\n";
    const std::string key = ScrambleAndEncodeJobHeaderValue(CXString("2468"));
    const std::string holdKey = "@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDENCRYPTKEY=\"" + key + "\"\n";
    struct Case {
        const char* name;
        const char* jobType;
        std::vector<std::pair<int, const char*>> strings;  // feature, text
        const char* holdForAuthentication;
        bool securedSave;
        std::string block;  // empty: no block
    };
    const std::vector<Case> cases = {
        {"normal", "normal-print", {}, nullptr, false, printer},
        {"normal with the device's mode and bypass", "normal-print", {{1046, "SECURE"}, {1044, "ON"}}, nullptr, false,
         "@PJL JOB MODE=SECURE\n@PJL SET JOBATTR=\"@JOET=ON\"\n"},
        {"secure", "secure-print", {{XpsIds::kJobPasswordOverride, "2468"}}, nullptr, false,
         printer + "@PJL SET HOLD=STORE\n" + holdKey + user + job},
        {"secure released by the user's id", "secure-print", {{XpsIds::kJobPasswordOverride, "2468"}}, "user-id", false,
         printer + "@PJL SET HOLD=STORE\n" + user + job},
        {"fax", "fax", {}, nullptr, false, "@PJL JOB MODE=DIRECTFAX\n@PJL SET COPIES=1\n"},
        {"saved to mailbox 12 with its key", "save", {{XpsIds::kJobPasswordOverride, "2468"}}, nullptr, true,
         printer + "@PJL SET COPIES=1\n@PJL SET QTY=1\n@PJL SET DUPLEX=OFF\n@PJL SET JOBATTR=\"@SPSE=OFF\"\n@PJL SET "
         "HOLD=BOXSTORE\n@PJL SET BOXNUMBER=12\n@PJL SET JOBNAME=\"quarterly\"\n@PJL SET HOLDTYPE=PRIVATE\n@PJL SET "
         "BOXENCRYPTKEY=\"" + key + "\"\n"},
        {"proof", "proof-print", {}, nullptr, false, printer + "@PJL SET HOLD=PROOF\n" + user + job},
        {"a sample set has none", "sample-set", {}, nullptr, false, ""},
        {"personal print has none", "personal-print", {}, nullptr, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        for (const auto& [feature, text] : c.strings) {
            SetString(settings, feature, text);
        }
        if (c.holdForAuthentication != nullptr) {
            SetOption(settings, 943, ValueOf(943, c.holdForAuthentication));
        }
        if (std::string(c.jobType) == "save") {
            AttributeBytesIndexedList saveInfo;
            SetInteger(saveInfo, 839, 12);
            SetString(saveInfo, XpsIds::kSaveName, "quarterly");
            AttributeBytesIndexedList disposition;
            SetCollection(disposition, XpsIds::kSaveInfo, saveInfo);
            SetCollection(settings, XpsIds::kJobSaveDisposition, disposition);
            SetBoolean(settings, 38, c.securedSave);
            m_code.m_saveName = CXString("quarterly");
        } else {
            m_code.m_saveName.Empty();
        }
        m_code.m_jobType = ValueOf(XpsIds::kJobType, c.jobType);
        PdlInsertionList list = Header(settings);
        const std::vector<std::string> initial = Items(list, kInitial);
        ASSERT_GE(initial.size(), 2u);
        EXPECT_EQ(initial[0], kUel);
        if (c.block.empty()) {
            EXPECT_EQ(initial[1], kHost);
        } else {
            EXPECT_EQ(initial[1], c.block);
        }
        // A fax is not switched to PostScript; every job ends.
        const bool fax = std::string(c.jobType) == "fax";
        EXPECT_EQ(Items(list, kBeginStream), fax ? std::vector<std::string>{} : std::vector<std::string>{kEnter});
        EXPECT_EQ(Items(list, kEndStream), std::vector<std::string>{kUel + "@PJL EOJ\n"});
    }
}

TEST_F(BasaltPjlTest, ADelayedJobNamesTheLocalTimeItIsPrintedAt)
{
    // Two hours from now, a time that needs no moving into the next day.
    std::tm local{};
    ASSERT_TRUE(UtcTime::ThreadSafe_localtime(std::time(nullptr) + 7200, local));
    local.tm_sec = 0;
    UtcTime when;
    when.SetWithTmStructInCurrentTimeZone(local);
    AttributeBytesIndexedList settings;
    settings.SetAttributeBytes(Id(XpsIds::kJobHoldUntilTime), AttributeBytesDateTimeValue(when, true));
    m_code.m_jobType = ValueOf(XpsIds::kJobType, "delayed-print");
    PdlInsertionList list = Header(settings);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d:%02d:%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    EXPECT_EQ(Items(list, kInitial).at(1),
              "@PJL JOB MODE=PRINTER\n@PJL SET JOBNAME=\"report\"\n@PJL SET "
              "JOBATTR=\"@PRTM=" +
                  std::string(stamp) + "\"\n");
}

TEST_F(BasaltPjlTest, TheAttributeLinesNameHostClientUserDocumentAndBanner)
{
    struct Case {
        const char* name;
        const char* user;
        const char* jobName;
        const char* client;
        bool utf8;
        bool loginNameProduct;
        bool smartCardModule;
        const char* interfaces;
        const char* sheets;
        bool separator;
        std::int32_t jobType;
        std::string expected;  // after the job-mode block
    };
    const std::string thirty = "a job name of thirty letters..";
    const std::string off = "@PJL SET JOBATTR=\"@BANR=OFF\"\n";
    const std::vector<Case> cases = {
        {"the names lose line ends, escapes and quotes", "al\"ice\r\n", "re\x1bpo\"rt\n", "pc\r1", false, false, false,
         nullptr, nullptr, false, XpsIds::kNormalPrint,
         kHost + "@PJL SET JOBATTR=\"@CNAM=pc1\"\n@PJL SET JOBATTR=\"@LUNA=alice\"\n@PJL SET JOBATTR=\"@ACNA=report\"\n"
         + off},
        {"a document name of thirty is cut to 24", "alice", thirty.c_str(), nullptr, false, false, false, nullptr,
         "job-start-sheet", false, XpsIds::kNormalPrint,
         kHost + "@PJL SET JOBATTR=\"@LUNA=alice\"\n@PJL SET JOBATTR=\"@ACNA=a job name of thirty let\"\n@PJL SET "
         "JOBATTR=\"@BANR=START\"\n"},
        {"UTF-8 names it whole, in UTF-8", "\xc3\xa9lise", thirty.c_str(), nullptr, true, false, false, nullptr,
         nullptr, false, XpsIds::kNormalPrint,
         "@PJL SET STRINGCODESET=UTF8\n" + kHost + "@PJL SET JOBATTR=\"@LUNA=\xc3\xa9lise\"\n@PJL SET JOBATTR=\"@ACNA="
         + thirty + "\"\n" + off},
        {"the login-name product and a smart-card module", "alice", "report", nullptr, false, true, true, nullptr,
         nullptr, false, XpsIds::kNormalPrint,
         kHost
         + "@PJL SET JOBATTR=\"@JOEP=\"\n@PJL SET JOBATTR=\"@JOAU=alice\"\n@PJL SET JOBATTR=\"@JOAU=alice\"\n@PJL SET "
         "JOBATTR=\"@ACNA=report\"\n" + off},
        {"no user, no document, no interface but the loopback", "", "", nullptr, false, false, false, "lo=127.0.0.1",
         nullptr, false, XpsIds::kNormalPrint, off},
        {"the spooler's separator page takes the banner's place", "alice", "report", nullptr, false, false, false,
         nullptr, "job-start-sheet", true, XpsIds::kNormalPrint,
         kHost + "@PJL SET JOBATTR=\"@LUNA=alice\"\n@PJL SET JOBATTR=\"@ACNA=report\"\n" + off},
        {"a proof has its banner", "alice", "report", nullptr, false, false, false, nullptr, "job-start-sheet", false,
         XpsIds::kProofPrint,
         kHost
         + "@PJL SET JOBATTR=\"@LUNA=alice\"\n@PJL SET JOBATTR=\"@ACNA=report\"\n@PJL SET JOBATTR=\"@BANR=START\"\n"},
        {"a secure job has none", "alice", "report", nullptr, false, false, false, nullptr, "job-start-sheet", false,
         XpsIds::kSecurePrint, kHost + "@PJL SET JOBATTR=\"@LUNA=alice\"\n@PJL SET JOBATTR=\"@ACNA=report\"\n" + off},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tavik::test::ScopedEnvironment interfaces(
            NetworkInterfaces::kInterfacesEnvironment,
            c.interfaces != nullptr ? c.interfaces : "lo=127.0.0.1,eth0=192.168.1.20");
        SetProductList(ProductIdLists::kBasaltLoginName, c.loginNameProduct ? "BSL8" : "");
        AttributeBytesIndexedList device;
        if (c.smartCardModule) {
            AttributeBytesIndexedList options;
            SetOption(options, 814, ValueOf(814, "common-access-card-piv"));
            SetCollection(device, 926, options);
        }
        SetDeviceSettings(device);
        AttributeBytesIndexedList settings;
        if (c.sheets != nullptr) {
            SetOption(settings, XpsIds::kJobSheets, ValueOf(XpsIds::kJobSheets, c.sheets));
        }
        ResetPdev();
        if (c.client != nullptr) {
            Pdev().SetString(46, CXString(c.client));
        }
        m_code.m_userName = CXString::FromUtf8(c.user);
        m_code.m_jobName = CXString::FromUtf8(c.jobName);
        m_code.m_codePage = c.utf8 ? 65001 : 0;
        m_code.m_jobType = c.jobType;
        m_code.m_separatorPageOverride = c.separator;
        PdlInsertionList list = Header(settings);
        std::vector<std::string> initial = Items(list, kInitial);
        ASSERT_GE(initial.size(), 2u);
        EXPECT_EQ(Joined(std::vector<std::string>(initial.begin() + 2, initial.end())), c.expected);
    }
}

TEST_F(BasaltPjlTest, TheAccountingSystemDecidesTheIdsAndPasscodesTheHeaderCarries)
{
    const std::string user = ScrambleAndEncodeJobHeaderValue(CXString("1357"));
    const std::string billing = ScrambleAndEncodeJobHeaderValue(CXString("8642"));
    const auto line = [](const char* key, const std::string& value) {
        return "@PJL SET JOBATTR=\"@" + std::string(key) + "=" + value + "\"\n";
    };
    struct Case {
        const char* system;
        const char* userId;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"accounting-basalt-user-only", "", line("JOAU", "alice") + line("JOEP", user) + line("DAID", "")},
        {"accounting-basalt-account-only", "bob", line("JOAU", "UnknownUser") + line("JOEP", "") + line("DAID",
         "acct-7")},
        {"accounting-basalt-billing-only", "bob", line("JOAU", "UnknownUser") + line("JOEP", "") + line("DAID",
         "") + line("ACID", "bill-9") + line("ACEP", billing)},
        {"accounting-basalt-user-and-account", "", line("JOAU", "alice") + line("JOEP", user) + line("DAID", "acct-7")},
        {"accounting-basalt-all", "bob\r\n\"x", line("JOAU", "bobx") + line("JOEP", user) + line("DAID",
         "acct-7") + line("ACID", "bill-9") + line("ACEP", billing)},
        {"standard", "bob", line("JOAU", "bob") + line("JOEP", user) + line("DAID", "acct-7")},
    };
    std::vector<std::string> traces;
    TavikTrace::SetSink([&](const std::string& text) { traces.push_back(text); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system);
        SetAccountingDevice(c.system, c.userId, "1357", "8642");
        PdlInsertionList list = Header(AttributeBytesIndexedList());
        const std::string initial = Joined(Items(list, kInitial));
        const std::size_t from = initial.find("@BANR=OFF\"\n");
        ASSERT_NE(from, std::string::npos);
        EXPECT_EQ(initial.substr(from + 11), c.expected);
    }
    // Without accounting, no line.
    SetDeviceSettings(AttributeBytesIndexedList());
    PdlInsertionList list = Header(AttributeBytesIndexedList());
    EXPECT_EQ(Joined(Items(list, kInitial)).find("@JOAU"), std::string::npos);
    TavikTrace::SetSink(TavikTrace::Sink());
    for (const std::string& text : traces) {
        EXPECT_EQ(text.find("1357"), std::string::npos) << text;
        EXPECT_EQ(text.find("8642"), std::string::npos) << text;
        EXPECT_EQ(text.find(user), std::string::npos) << text;
    }
}

TEST_F(BasaltPjlTest, WithoutTheDeviceKeyThePasscodesAreLeftOutAndNeverTraced)
{
    SetAccountingDevice("accounting-basalt-all", "bob", "1357", "8642");
    // A device key that may not be used: readable by others.
    const std::string keyPath = DataEncrypter::GetDeviceKeyFilePath().ToUtf8();
    std::filesystem::create_directories(std::filesystem::path(keyPath).parent_path());
    std::ofstream(keyPath) << std::string(32, 'k');
    std::filesystem::permissions(keyPath, std::filesystem::perms(0644));
    std::vector<std::string> traces;
    TavikTrace::SetSink([&](const std::string& text) { traces.push_back(text); });
    PdlInsertionList list = Header(AttributeBytesIndexedList());
    TavikTrace::SetSink(TavikTrace::Sink());
    const std::string initial = Joined(Items(list, kInitial));
    EXPECT_NE(initial.find("@PJL SET JOBATTR=\"@JOAU=bob\"\n@PJL SET JOBATTR=\"@JOEP=\"\n"), std::string::npos)
        << initial;
    EXPECT_NE(initial.find("@PJL SET JOBATTR=\"@ACEP=\"\n"), std::string::npos) << initial;
    EXPECT_FALSE(traces.empty());
    for (const std::string& text : traces) {
        EXPECT_EQ(text.find("1357"), std::string::npos) << text;
        EXPECT_EQ(text.find("8642"), std::string::npos) << text;
    }
}

TEST_F(BasaltPjlTest, APasscodeLongerThanTheHeaderCarriesIsLeftOutWithATraceWithoutIt)
{
    const char* passcode = "abcdefghijklmnopqrstuvw";  // 23 characters
    SetAccountingDevice("accounting-basalt-user-only", "bob", passcode, "8642");
    std::vector<std::string> traces;
    TavikTrace::SetSink([&](const std::string& text) { traces.push_back(text); });
    PdlInsertionList list = Header(AttributeBytesIndexedList());
    TavikTrace::SetSink(TavikTrace::Sink());
    EXPECT_NE(Joined(Items(list, kInitial)).find("@PJL SET JOBATTR=\"@JOEP=\"\n"), std::string::npos);
    ASSERT_FALSE(traces.empty());
    EXPECT_NE(traces.back().find("longer than the header can carry"), std::string::npos) << traces.back();
    for (const std::string& text : traces) {
        EXPECT_EQ(text.find(passcode), std::string::npos) << text;
    }
}

TEST_F(BasaltPjlTest, AHoldKeyLongerThanTheHeaderCarriesRefusesTheHeldJob)
{
    struct Case {
        const char* password;
        std::int32_t jobType;
        bool refused;
    } const cases[] = {
        {"123456789012345678901", XpsIds::kSecurePrint, false},   // 21 characters: carried
        {"1234567890123456789012", XpsIds::kSecurePrint, true},   // 22: the key would go empty
        {"1234567890123456789012", XpsIds::kNormalPrint, false},  // not held: the key is not used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.password);
        AttributeBytesIndexedList settings;
        SetString(settings, XpsIds::kJobPasswordOverride, c.password);
        m_code.m_jobType = c.jobType;
        Pdev().SetString(6, CXString());
        Header(settings);
        CXString path;
        EXPECT_EQ(Pdev().GetString(6, path) && path == CXString("NUL"), c.refused);
    }
}

TEST_F(BasaltPjlTest, TheBookletsSquareFoldAndTrimFollowItsSettings)
{
    struct Case {
        const char* name;
        bool booklet;
        const char* fold;  // nullptr: absent
        bool trim;
        double trimMillimetres;  // < 0: no trim width
        std::string expected;
    };
    const auto fold = [](const char* level) { return "@PJL SET JOBATTR=\"@SQFD=" + std::string(level) + "\"\n"; };
    const std::vector<Case> cases = {
        {"high-2", true, "high-2", false, -1, fold("LEVEL5")},
        {"high-1", true, "high-1", false, -1, fold("LEVEL4")},
        {"normal", true, "normal", false, -1, fold("LEVEL3")},
        {"low-1", true, "low-1", false, -1, fold("LEVEL2")},
        {"low-2", true, "low-2", false, -1, fold("LEVEL1")},
        {"a booklet without a fold", true, nullptr, false, -1, fold("OFF")},
        {"another fold value", true, "none", false, -1, ""},
        {"no booklet", false, nullptr, true, 12.34, ""},
        {"a trim of 12.34 mm", true, "normal", true, 12.34, fold("LEVEL3") + "@PJL SET JOBATTR=\"@TRMR=123\"\n"},
        {"a trim width without the trim", true, "normal", false, 12.34, fold("LEVEL3")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList settings;
        if (c.booklet) {
            AttributeBytesIndexedList booklet;
            if (c.fold != nullptr) {
                SetNamed(booklet, "booklet-square-fold-type", c.fold);
            }
            if (c.trimMillimetres >= 0) {
                booklet.SetAttributeBytes(
                    Id(759), AttributeBytesDimensionValue(Dimension(c.trimMillimetres, DU_MILLIMETRES), true));
            }
            AttributeBytesIndexedList finishings;
            SetCollection(finishings, 769, booklet);
            SetCollection(settings, 209, finishings);
        }
        if (c.trim) {
            SetOption(settings, 970, ValueOf(970, "tkdv-trim"));
        }
        PdlInsertionList list = Header(settings);
        const std::string initial = Joined(Items(list, kInitial));
        const std::size_t from = initial.find("@BANR=OFF\"\n");
        ASSERT_NE(from, std::string::npos);
        EXPECT_EQ(initial.substr(from + 11), c.expected);
    }
}

TEST_F(BasaltPjlTest, TheJobTypeChangesOfTheHeaderStayForTheGenerator)
{
    struct Case {
        const char* name;
        bool securePrintOnly;
        std::int32_t jobType;
        std::int16_t copies;
        std::int32_t after;
    };
    const std::vector<Case> cases = {
        {"a device that prints only secure jobs", true, XpsIds::kNormalPrint, 1, XpsIds::kSecurePrint},
        {"a smart proof of one copy is the job itself", false, XpsIds::kProofPrint, 1, XpsIds::kNormalPrint},
        {"a smart proof of two copies stays a proof", false, XpsIds::kProofPrint, 2, XpsIds::kProofPrint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AttributeBytesIndexedList device;
        if (c.securePrintOnly) {
            SetOption(device, 486, ValueOf(486, "secure-print-only-enabled"));
        }
        SetDeviceSettings(device);
        AttributeBytesIndexedList settings;
        SetOption(settings, XpsIds::kAdvSmartProof, XpsIds::kSmartProofEnabled);
        SetOption(settings, XpsIds::kJobSheets, XpsIds::kJobStartSheet);
        m_code.m_jobType = c.jobType;
        PdlInsertionList list = Header(settings, c.copies);
        EXPECT_EQ(m_code.m_jobType, c.after);
        const std::vector<std::string> initial = Items(list, kInitial);
        if (c.after == XpsIds::kNormalPrint) {
            // Written as a normal job, its banner allowed.
            EXPECT_EQ(initial.at(1), "@PJL JOB MODE=PRINTER\n");
            EXPECT_NE(Joined(initial).find("@BANR=START"), std::string::npos);
        }
    }
}

}  // namespace xpsinsertioncodebasaltpjl_test
