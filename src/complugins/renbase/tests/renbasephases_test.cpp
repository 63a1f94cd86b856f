// The phases of the job ticket over a fake job wrapper, as tables of cases:
// the accounting ids by accounting system, the document format and creator
// attributes by driver, copies and collation, the job name, the host
// address, document encryption decided once per device object (with and
// without the full headers), the finishing positions and their rotation for
// sheets fed short edge first, the colour adjustment and colour sources,
// and the decisions of the job's user name, job index (never shared by jobs
// rendered at once) and colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "complugins/pdlencryption/pdlencryption.h"
#include "complugins/renbase/tests/renbasetesting.h"
#include "deviceinterface/productidlists.h"
#include "spooler/printjobs.h"
#include "tavik/outsidetool.h"
#include "toolbelt/dovovivencryption.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/user.h"

namespace renbasephases_test {

using namespace renbasetesting;
using RenBaseSettings::Path;

// Checks the decisions of the single phases behind a job ticket. Most tests walk a table: for each
// row they build a new fixture, prepare device settings, PDEV items, product and DEVMODE, generate
// a ticket, and then read the settings back from the model, because the phases write their results
// there. User name, job index, colour code and finishing position words are tested by calling the
// renderer's methods directly. Registry values and the stored job index carry over from row to
// row, so each row writes its own.
class RenBasePhasesTest : public tavik::test::StateRootTest {};

const std::vector<Support> kJobNameOnly = {{{kJobName}, {}}};
const std::vector<Support> kFinishingsOnly = {{{kFinishings}, {}}};

tagValueEnum OptionOf(TicketJobFixture& job, const SettingIdentifier& setting)
{
    // Tests compare the result with kUnspecified to say that a phase left the setting unset or
    // took it out.
    return RenBaseSettings::Option(job.Services(), setting);
}

CXString StringOf(TicketJobFixture& job, const SettingIdentifier& setting)
{
    // The text starts empty and only the text is returned, so a caller cannot tell a setting that
    // is missing from one that is empty.
    CXString text;
    RenBaseSettings::String(job.Services(), setting, text);
    return text;
}

// The accounting settings the ticket can carry.
const std::vector<Support> kAccountingJob = {
    {{kJobAccountId}, {}},       {{kJobAccountingUserId}, {}},   {{kJobAccountGeneralId}, {}},
    {{kJobAccountGroupId}, {}},  {{kJobAccountingUserPasscode}, {}}, {{kJobAccountingUserPasscodeEncryption}, {8795}},
    {{kJobBillingId}, {}},       {{kJobBillingPasscode}, {}},    {{kJobBillingPasscodeEncryption}, {8795}},
};

// With the standard system the account type picks the setting that receives the account: 3 gives
// the plain account id, 1 the general one, 2 the group one and 0 none of them. The other systems
// ignore the type: kSystemNetwork with type 1 still fills kJobAccountId and not the general id.
TEST_F(RenBasePhasesTest, AccountingIdsTravelAsTheAccountingSystemAsks)
{
    // Which of the ids are specified after the ticket, and the user
    // passcode's encryption.
    const struct {
        tagValueEnum system;
        std::int32_t accountType;  // item 15: 0 default group, 1 general, 2 group, 3 other
        // Empty in one kSystemBasaltAll row: the billing id still travels there, but the billing
        // passcode setting must stay unspecified.
        const char* billingPasscode;
        std::vector<tagFeatureEnum> specified;
        // kTavikSimple1 in exactly the rows whose list holds the user passcode. An encryption
        // named without a passcode, or a passcode without one, would break the pairing.
        tagValueEnum userEncryption;
    } cases[] = {
        {kSystemStandard, 3, "pass-2", {kJobAccountId, kJobAccountingUserId}, kUnspecified},
        {kSystemStandard, 1, "pass-2", {kJobAccountGeneralId, kJobAccountingUserId}, kUnspecified},
        {kSystemStandard, 2, "pass-2", {kJobAccountGroupId, kJobAccountingUserId}, kUnspecified},
        {kSystemStandard, 0, "pass-2", {kJobAccountingUserId}, kUnspecified},
        {kSystemNetwork, 1, "pass-2", {kJobAccountId, kJobAccountingUserId}, kUnspecified},
        {kSystemBasaltUserOnly, 1, "pass-2", {kJobAccountingUserId, kJobAccountingUserPasscode}, kTavikSimple1},
        {kSystemBasaltAccountOnly, 1, "pass-2", {kJobAccountId}, kUnspecified},
        {kSystemBasaltBillingOnly, 1, "pass-2", {kJobBillingId, kJobBillingPasscode}, kUnspecified},
        {kSystemBasaltAll, 1, "pass-2",
         {kJobAccountId, kJobAccountingUserId, kJobAccountingUserPasscode, kJobBillingId, kJobBillingPasscode},
         kTavikSimple1},
        {kSystemBasaltAll, 1, "", {kJobAccountId, kJobAccountingUserId, kJobAccountingUserPasscode, kJobBillingId},
         kTavikSimple1},
        {kSystemNetworkBilling, 1, "pass-2", {kJobAccountId, kJobAccountingUserId, kJobBillingId, kJobBillingPasscode},
         kUnspecified},
        {kSystemInternalTallimar, 1, "pass-2",
         {kJobAccountingUserId, kJobAccountingUserPasscode, kJobBillingId, kJobBillingPasscode}, kTavikSimple1},
        {kSystemBilling, 1, "pass-2", {kJobBillingId, kJobBillingPasscode}, kUnspecified},
    };
    const std::vector<tagFeatureEnum> ids = {kJobAccountId,     kJobAccountingUserId, kJobAccountGeneralId,
                                             kJobAccountGroupId, kJobAccountingUserPasscode, kJobBillingId,
                                             kJobBillingPasscode};
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.system) + " type " + std::to_string(row.accountType) + " billing passcode \"" +
                     row.billingPasscode + "\"");
        TicketJobFixture job(kAccountingJob);
        // The accounting system goes into the nested list of installed options, while 240, 843 and
        // 844 are settings beside that list. The 8795 of the last two is the one value that
        // kAccountingJob lists for both passcode encryption settings.
        StoreDeviceSettings(job.printer, {ListEntry(kInstalledOptions, 0, Raw({OptionEntry(239, row.system)})),
                                          OptionEntry(240, 7641), OptionEntry(843, 8795), OptionEntry(844, 8795)});
        // Every row gets all the ids and both passcodes, so whatever is missing from the model
        // afterwards was held back by the accounting system or the account type and not by a lack
        // of input.
        job.pdev.SetString(13, CXString("user"));
        job.pdev.SetString(14, CXString("account"));
        job.pdev.SetLong(15, static_cast<std::uint32_t>(row.accountType));
        job.pdev.SetString(25, CXString("billing"));
        job.pdev.SetString(26, CXString("pass-1"));
        job.pdev.SetString(27, CXString(row.billingPasscode));
        // A stale account id is taken out where the system names none.
        RenBaseSettings::SetString(job.Services(), Path(kJobAccountId), CXString("stale"));
        PrivateDevmode devmode({PrintTkif()});
        const std::string ticket = Text(job.Generate(devmode));
        // These two systems must actively remove the account id, or the stale one set above would
        // travel with the job.
        if (row.system == kSystemInternalTallimar || row.system == kSystemBilling) {
            EXPECT_FALSE(RenBaseSettings::IsSpecified(job.Services(), Path(kJobAccountId)));
        }
        for (const tagFeatureEnum id : ids) {
            // For example, the standard system with type 1 writes the general id and leaves the
            // account id alone, so the stale text is still there and proves nothing either way.
            // The two systems that remove the id are not skipped and are checked like any other.
            if (id == kJobAccountId && std::find(row.specified.begin(), row.specified.end(), id) == row.specified.end() &&
                row.system != kSystemInternalTallimar && row.system != kSystemBilling) {
                continue;  // the stale value stays where nothing is said of it
            }
            const bool expected = std::find(row.specified.begin(), row.specified.end(), id) != row.specified.end();
            EXPECT_EQ(RenBaseSettings::IsSpecified(job.Services(), Path(id)), expected) << id;
        }
        EXPECT_EQ(OptionOf(job, Path(kJobAccountingUserPasscodeEncryption)), row.userEncryption);
        // The whole ticket is searched, so a passcode that slipped into some other element would
        // be found too.
        for (const char* clear : {"pass-1", "pass-2"}) {
            EXPECT_EQ(ticket.find(clear), std::string::npos) << "passcodes leave only encrypted";
        }
    }
}

// PCL 6 writes kFormatPcl for the quilln family and kFormatPclXl for the other one. For PCL 5 only
// the creator varies: 2048 gives kPcl5cDriver, while 4096 and the arbitrary 7 both give
// kPcl5eDriver, which makes that one the fallback. Kind 0x1000 leaves the format alone and is
// still given kPsDriver as its creator.
TEST_F(RenBasePhasesTest, DocumentFormatAndCreatorFollowTheDriverKind)
{
    constexpr std::int32_t kOtherFamily = 8431;
    const struct {
        std::uint32_t kind;
        std::int32_t family;
        std::uint32_t pcl5;
        tagValueEnum format;  // kFormatPdf as set before: unchanged
        tagValueEnum creator;
    } cases[] = {
        {RenBase::kDriverPcl6, kFamilyQuilln, 0, kFormatPcl, kPcl6Driver},
        {RenBase::kDriverPcl6, kOtherFamily, 0, kFormatPclXl, kPcl6Driver},
        {RenBase::kDriverPcl5, kFamilyQuilln, 2048, kFormatPcl, kPcl5cDriver},
        {RenBase::kDriverPcl5, kOtherFamily, 4096, kFormatPcl, kPcl5eDriver},
        {RenBase::kDriverPcl5, kOtherFamily, 7, kFormatPcl, kPcl5eDriver},
        {RenBase::kDriverPostScript, kOtherFamily, 0, kFormatPostScript, kPsDriver},
        {RenBase::kDriverXps, kOtherFamily, 0, kFormatXps, kXpsDriver},
        {RenBase::kDriverPdf, kOtherFamily, 0, kFormatPdf, kPdfDriver},
        {RenBase::kDriverRaster, kOtherFamily, 0, kFormatPdf, kRasterDriver},
        {0x1000, kOtherFamily, 0, kFormatPdf, kPsDriver},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.kind) + " family " + std::to_string(row.family));
        TicketJobFixture job({{{kDocumentFormat}, {}}, {{kCreatorNameAttributes}, {}}, {{kCreatorVersionAttributes}, {}}});
        job.product.SetControllerFamily(row.family);
        // Setting PDF beforehand makes an untouched format visible in the raster and 0x1000 rows.
        // In the PDF row the same value cannot tell a write from no write.
        RenBaseSettings::SetOption(job.Services(), Path(kDocumentFormat), kFormatPdf);
        PrivateDevmode devmode({PrintTkif()});
        job.Generate(devmode, row.kind, row.pcl5);
        EXPECT_EQ(OptionOf(job, Path(kDocumentFormat)), row.format);
        EXPECT_EQ(OptionOf(job, Path(kCreatorNameAttributes)), row.creator);
        // The build stamp, then the product's id and its DCP version (none).
        EXPECT_EQ(StringOf(job, Path(kCreatorVersionAttributes)).ToUtf8(),
                  std::string(RenBase::kBuildVersionStamp) + "; DCP: TKPT1()");
    }
}

// The job's own count is 9 in every row, so a 9 at the end means the DEVMODE was not consulted, as
// for the fax job. The proof print takes its 3 copies from the DEVMODE but ends up collated
// although dmCollate is 0.
TEST_F(RenBasePhasesTest, CopiesAndCollationTakeTheApplicationsWhereTheJobLeavesThemOpen)
{
    const struct {
        const char* name;
        tagValueEnum jobType;
        std::int16_t dmCopies;
        std::int16_t dmCollate;
        std::int32_t copies;
        tagValueEnum collate;
    } cases[] = {
        {"application copies, collated", kNormalPrint, 4, 1, 4, kCollated},
        {"application copies, uncollated", kNormalPrint, 2, 0, 2, kUncollated},
        {"a fax job keeps its copies", kFaxJob, 4, 0, 9, kUncollated},
        {"a proof print is collated", V(7899), 3, 0, 3, kCollated},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TicketJobFixture job({{{kCopies}, {}}, {{kSheetCollate}, {}}, {{kJobType}, {}}});
        FeatureServices& s = job.Services();
        RenBaseSettings::SetInteger(s, Path(kCopies), 9);
        RenBaseSettings::SetOption(s, Path(kJobType), row.jobType);
        // The lambda fills in the DEVMODE's public fields. It captures the row by reference, which
        // holds because the row outlives the object built here.
        PrivateDevmode devmode({PrintTkif()}, {}, [&](DEVMODEW& d) {
            d.dmCopies = row.dmCopies;
            d.dmCollate = row.dmCollate;
        });
        job.Generate(devmode);
        // Starting from 0, a value no row expects, makes a failed read show up as a mismatch.
        std::int32_t copies = 0;
        RenBaseSettings::Integer(s, Path(kCopies), copies);
        EXPECT_EQ(copies, row.copies);
        EXPECT_EQ(OptionOf(job, Path(kSheetCollate)), row.collate);
    }
}

TEST_F(RenBasePhasesTest, TheJobNameComesFromTheOverrideTheDocumentOrThePrivateName)
{
    RegistryKey lists(3, CXString(ProductIdLists::kSettingsKey), KEY_ALL_ACCESS, true);
    // Only TKPT7 is on the list, so the same document name keeps its semicolon for TKPT1 and turns
    // from "a;b.txt" into "a_b.txt" for TKPT7.
    lists.SetStringValue(CXString(ProductIdLists::kJobNameWithoutSemicolon), CXString("TKPT7"));
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // Each row builds its settings only when its turn comes.
        std::vector<AttributeBytes> (*settings)();
        const char* product;
        const char* jobName;
    } cases[] = {
        {"the override", [] { return std::vector<AttributeBytes>{StringEntry(kJobNameOverride, CXString("Over"))}; },
         "TKPT1", "Over"},
        {"an empty override falls through to the document",
         [] {
             // All three sources are present here. The override exists but is empty, so it does
             // not count, and the document name then wins over the private name because
             // kDocNameAsJobName is set.
             return std::vector<AttributeBytes>{StringEntry(kJobNameOverride, CXString()),
                                                BooleanEntry(kDocNameAsJobName, true),
                                                StringEntry(kJobName, CXString("Private"))};
         },
         "TKPT1", "a;b.txt"},
        {"the listed product loses the semicolon",
         [] { return std::vector<AttributeBytes>{BooleanEntry(kDocNameAsJobName, true)}; }, "TKPT7", "a_b.txt"},
        {"the private name", [] { return std::vector<AttributeBytes>{StringEntry(kJobName, CXString("Private"))}; },
         "TKPT1", "Private"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TicketJobFixture job(kJobNameOnly);
        job.product.SetPrinterProductUniqueId(CXString(row.product));
        // The document name is there in every row, including the last, where the private name is
        // used because nothing asks for the document's.
        job.pdev.SetString(7, CXString("a;b.txt"));
        std::vector<AttributeBytes> settings = row.settings();
        // The switch is added to whatever the row asks for. Without it GenerateTkif would refuse
        // and no name would be written.
        settings.push_back(PrintTkif());
        PrivateDevmode devmode(std::move(settings));
        job.Generate(devmode);
        EXPECT_EQ(StringOf(job, Path(kJobName)), CXString(row.jobName));
    }
}

// Anything that is neither IPv4 nor IPv6 gets the type kMac, a plain host name included. An IPv6
// address is recognised with and without its brackets.
TEST_F(RenBasePhasesTest, TheHostAddressIsTypedByItsIpVersion)
{
    const struct {
        const char16_t* address;
        tagValueEnum type;
    } cases[] = {
        {u"192.0.2.7", kIpv4},
        {u"[2001:db8::7]", kIpv6},
        {u"2001:db8::7", kIpv6},
        {u"00-1B-63-84-45-E6", kMac},
        {u"printhost", kMac},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(CXString(row.address).ToUtf8());
        TicketJobFixture job({{{kHostAddressCol, kHostAddress}, {}}, {{kHostAddressCol, kHostAddressType}, {}}});
        // Entry 22 of the private DEVMODE is where the phase finds the address.
        PrivateDevmode devmode({PrintTkif()}, {{22, row.address}});
        job.Generate(devmode);
        // The text must arrive unchanged. In the bracketed row this means that the brackets are
        // ignored for the type but stay in the setting.
        EXPECT_EQ(StringOf(job, Path(kHostAddressCol, kHostAddress)), CXString(row.address));
        EXPECT_EQ(OptionOf(job, Path(kHostAddressCol, kHostAddressType)), row.type);
    }
}

// What openssl makes of a wrapped pass phrase under the machine's key file.
std::string OpenedPassPhrase(const std::string& folder, const ByteBuffer& wrapped)
{
    const std::string in = folder + "/wrapped.bin";
    // The stream is a temporary, destroyed at the end of this statement. The file is therefore
    // flushed and closed before openssl opens it.
    std::ofstream(in, std::ios::binary) << Text(wrapped);
    // Cipher, digest, key derivation and iteration count must match what wrapped the pass phrase,
    // or openssl derives another key. od prints one hex word for each byte and -v stops it from
    // folding repeated lines, so wc -w gives the length in bytes without the pass phrase appearing
    // in the test output.
    const tavik::test::ToolResult opened = tavik::test::RunTool(
        "openssl enc -d -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass file:" +
        DovoVivEncryption::GetMachinePassPhraseFilePath().ToUtf8() + " -in " + in + " | od -An -v -tx1 | wc -w");
    // A failure is returned as text instead of a count, so the caller's comparison fails and shows
    // the reason.
    return opened.exitCode == 0 ? opened.output : "openssl failed: " + opened.output;
}

TEST_F(RenBasePhasesTest, DocumentEncryptionIsDecidedOncePerDeviceObjectAndItsHeadersOnRequest)
{
    ASSERT_TRUE(tavik::test::RequireTool("openssl"));
    // The device setting for full headers may change only what the ticket announces. The pass
    // phrase must be wrapped, and must open, in both rounds.
    for (const bool fullHeaders : {false, true}) {
        SCOPED_TRACE(fullHeaders ? "full headers" : "pass phrase only");
        RegistryKey settings(3, CXString(RenBase::kPdlEncryptionKey), KEY_ALL_ACCESS, true);
        settings.SetBooleanValue(CXString(RenBase::kFullEncryptionHeadersValue), fullHeaders);
        TicketJobFixture job(kEncryptedJob);
        FeatureServices& s = job.Services();
        // The passcode makes this a secure-print job, and the next line turns encryption on. Both
        // are needed: WithoutTheSwitchOrSecurePrintNothingIsEncrypted covers each without the
        // other.
        RenBaseSettings::SetString(s, Path(kJobPasswordOverride), CXString("482193"));
        job.Services().GetBooleanFeature(Path(kPdlEncryptionEnabled)).SetValue(true);
        PrivateDevmode devmode({PrintTkif()});
        const std::string ticket = Text(job.Generate(devmode));
        EXPECT_EQ(ticket.find("482193"), std::string::npos) << "the passcode never in clear";
        EXPECT_EQ(OptionOf(job, Path(kJobPasswordEncryption)), kTavikSimple1);
        EXPECT_TRUE(job.pdev.GetPdlEncryptionSwitch());
        ByteBuffer wrapped;
        ASSERT_TRUE(RenBaseSettings::Bytes(s, Path(kDocumentEncryptionCol, kEncryptedPassphrase), wrapped));
        // The GUID's 38 characters in UTF-16LE: no terminator travels.
        EXPECT_EQ(OpenedPassPhrase(m_root, wrapped), "76\n");
        CXString passPhrase;
        ASSERT_TRUE(job.pdev.GetPasscodeEncryption().GetPassPhrase(passPhrase));
        // A GUID in braces has 32 hex digits, 4 hyphens and 2 braces, 38 characters in all. At 2
        // bytes each that is the 76 bytes counted above, and a terminator would make it 78.
        EXPECT_EQ(passPhrase.GetLength(), 38);
        ByteBuffer salt;
        // The results are kept instead of asserted, because in the round without full headers
        // these settings are expected to be missing.
        const bool hasSalt = RenBaseSettings::Bytes(s, Path(kDocumentEncryptionCol, kEncryptionSalt), salt);
        std::int32_t iterations = 0;
        const bool hasIterations =
            RenBaseSettings::Integer(s, Path(kDocumentEncryptionCol, kKeyGenerationIteration), iterations);
        EXPECT_EQ(hasSalt, fullHeaders);
        EXPECT_EQ(hasIterations, fullHeaders);
        EXPECT_EQ(OptionOf(job, Path(kDocumentEncryptionCol, kEncryptionAlgorithm)), fullHeaders ? kAes256 : kUnspecified);
        EXPECT_EQ(OptionOf(job, Path(kDocumentEncryptionCol, kHashAlgorithm)), fullHeaders ? kSha256 : kUnspecified);
        if (fullHeaders) {
            EXPECT_EQ(iterations, 100000);
            // The salt the ticket announces is the one the wrapped pass
            // phrase (and the job's data after it) is encrypted with.
            ASSERT_EQ(salt.GetSize(), 8u);
            // The openssl enc format starts with the 8 characters "Salted__", followed by the 8
            // salt bytes. Offset 8 with length 8 is therefore the salt really used.
            EXPECT_EQ(Text(wrapped).substr(8, 8), Text(salt));
            EXPECT_FALSE(job.pdev.GetPasscodeEncryption().GetSaltFlag());
        }
        // A second ticket on the same device object keeps the decision,
        // even when the job's switch changed meanwhile.
        job.Services().GetBooleanFeature(Path(kPdlEncryptionEnabled)).SetValue(false);
        job.Generate(devmode);
        EXPECT_TRUE(job.pdev.GetPdlEncryptionSwitch());
        EXPECT_TRUE(job.pdev.GetPasscodeEncryption().IsEncryptionEnabled());
    }
}

// A model whose ticket cannot carry the wrapped pass phrase: the job gets no
// pass phrase of its own and is refused (the rest of its stream discarded),
// rather than going out in clear or encrypted under a key no device learns.
TEST_F(RenBasePhasesTest, ATicketWithoutRoomForThePassPhraseGivesTheJobNone)
{
    std::vector<Support> supports;
    for (const Support& support : kEncryptedJob) {
        // Dropping every path under kDocumentEncryptionCol leaves the model without a place for
        // the wrapped pass phrase, while the rest of the encrypted job's settings stay supported.
        if (support.path.front() != kDocumentEncryptionCol) {
            supports.push_back(support);
        }
    }
    TicketJobFixture job(supports);
    RenBaseSettings::SetString(job.Services(), Path(kJobPasswordOverride), CXString("482193"));
    job.Services().GetBooleanFeature(Path(kPdlEncryptionEnabled)).SetValue(true);
    PrivateDevmode devmode({PrintTkif()});
    const std::string ticket = Text(job.Generate(devmode));
    // The decision to encrypt stands although no pass phrase could be delivered. If it fell back
    // to off here, the job's data would go out unencrypted.
    EXPECT_TRUE(job.pdev.GetPdlEncryptionSwitch());
    EXPECT_TRUE(job.pdev.GetPasscodeEncryption().IsEncryptionEnabled());
    EXPECT_FALSE(job.pdev.GetPasscodeEncryption().HasJobPassPhrase());
    EXPECT_EQ(ticket.find("encrypted-passphrase"), std::string::npos) << ticket;
    CXString discard;
    // NUL is the Windows null device, so whatever follows for this job is thrown away. GetString
    // has to come first in the condition, as it fills the text that is then compared.
    EXPECT_TRUE(job.pdev.GetString(RenBase::kItemSpoolFilePath, discard) && discard == CXString("NUL"));
}

// The two rows differ in outcome. A passcode without the switch is an ordinary job that goes on
// printing, while the switch without a passcode asks for something the job cannot have, so its
// output is sent to NUL.
TEST_F(RenBasePhasesTest, WithoutTheSwitchOrSecurePrintNothingIsEncrypted)
{
    const struct {
        const char* name;
        const char* passcode;
        bool enabled;
        // The switch asks for encryption, which only a secure-print job
        // gets: that job is refused, never sent in clear.
        bool refused;
    } cases[] = {{"secure print without the switch", "482193", false, false},
                 {"the switch without secure print", "", true, true}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TicketJobFixture job(kEncryptedJob);
        RenBaseSettings::SetString(job.Services(), Path(kJobPasswordOverride), CXString(row.passcode));
        job.Services().GetBooleanFeature(Path(kPdlEncryptionEnabled)).SetValue(row.enabled);
        PrivateDevmode devmode({PrintTkif()});
        const std::string ticket = Text(job.Generate(devmode));
        EXPECT_FALSE(job.pdev.GetPdlEncryptionSwitch());
        // The switch alone cannot tell a decision against encryption from one not yet taken. This
        // flag records that the question is settled for the device object.
        EXPECT_TRUE(job.pdev.IsPdlEncryptionDecided());
        EXPECT_EQ(ticket.find("encrypted-passphrase"), std::string::npos) << ticket;
        CXString discard;
        // Checked in both directions: the first row must not be discarded, so an item that is
        // absent or holds another path counts as not refused.
        EXPECT_EQ(job.pdev.GetString(RenBase::kItemSpoolFilePath, discard) && discard == CXString("NUL"), row.refused);
    }
}

// The user-name decisions, read directly.
class UserNameCase {
public:
    const char* name;
    const char16_t* ldap;        // item 51, null: absent
    const char16_t* access;      // item 45, null: absent
    // The name in item 45 counts only together with this setting. The rows that use it set both.
    bool accessAndVerification;  // in the private settings
    const char16_t* override;    // null: absent
    bool overrideAllowed;
    bool jobId;                  // item 16 names a started job
    const char16_t* entry4;      // null: absent
    const char* expected;        // "<owner>": the started job's owner
};

// Going down the table, each row takes away or disables the source that won before, so the next
// one shows: item 51 if not empty, the override if the administrator allows it, item 45, the
// spooler's owner of the job, entry 4 of the private DEVMODE and finally an empty name.
TEST_F(RenBasePhasesTest, TheJobsUserNameComesFromItsSourcesInOrder)
{
    const UserNameCase cases[] = {
        {"LDAP over all", u"ldap", u"access", true, u"over", true, true, u"bob", "ldap"},
        {"an empty LDAP name gives way to the override", u"", u"access", true, u"over", true, true, u"bob", "over"},
        {"the override outranks access and verification", nullptr, u"access", true, u"over", true, true, u"bob",
         "over"},
        {"an override the administrator forbids counts for nothing", nullptr, u"access", true, u"over", false, true,
         u"bob", "access"},
        {"access and verification", nullptr, u"access", true, nullptr, true, true, u"bob", "access"},
        {"the spooler's owner of the job", nullptr, nullptr, false, nullptr, true, true, u"bob", "<owner>"},
        {"the DEVMODE's user in the spooler", nullptr, nullptr, false, nullptr, true, false, u"bob", "bob"},
        {"no source at all", nullptr, nullptr, false, nullptr, true, false, nullptr, ""},
    };
    // Set before the first row because the sources further down are meant for code running in the
    // spooler. It is switched off again after the loop so that later tests do not inherit it.
    DriverLoadedContext::SetSpoolerContext(true);
    for (const UserNameCase& row : cases) {
        SCOPED_TRACE(row.name);
        RegistryKey admin(3, CXString(RenBase::kJobUserNameKey), KEY_ALL_ACCESS, true);
        // Written for every row, since the value outlives the fixture. Otherwise the one row that
        // forbids the override would also decide the rows after it.
        admin.SetBooleanValue(CXString(RenBase::kUserNameOverrideValue), row.overrideAllowed);
        TicketJobFixture job(kJobNameOnly);
        // Null leaves the item out and an empty string stores an empty item. The second row
        // depends on that difference: an LDAP name that is present but empty must not win.
        if (row.ldap != nullptr) {
            job.pdev.SetString(51, CXString(row.ldap));
        }
        if (row.access != nullptr) {
            job.pdev.SetString(45, CXString(row.access));
        }
        std::vector<AttributeBytes> settings{BooleanEntry(kAccessAndVerification, row.accessAndVerification)};
        if (row.override != nullptr) {
            settings.push_back(StringEntry(kUserNameOverride, CXString(row.override)));
        }
        std::map<std::uint16_t, std::u16string> entries;
        if (row.entry4 != nullptr) {
            entries[4] = row.entry4;
        }
        PrivateDevmode devmode(std::move(settings), entries);
        CXString owner;
        DWORD jobId = 0;
        if (row.jobId) {
            CXString document("report");
            DOC_INFO_1W info{};
            // DOC_INFO_1W takes a writable pointer even for input, hence the cast. It points into
            // the string above, which has to live until StartDocPrinterW returns. The zeroed
            // fields leave the output file and the data type unset.
            info.pDocName = const_cast<LPWSTR>(document.c_str());
            // A real print job is started because the owner is looked up from the spooler by job
            // id. The call returns 0 on failure, and without a job the row would test a different
            // source.
            jobId = StartDocPrinterW(job.handle, 1, reinterpret_cast<const BYTE*>(&info));
            ASSERT_NE(jobId, 0u);
            job.pdev.SetLong(16, jobId);
            // The test started the job itself, so its owner is the account the test runs under.
            owner = User::GetCurrentUserName();
        }
        CXString name;
        job.renderer.GetJobUserName(name, job.handle, job.pdev, devmode.Private());
        EXPECT_EQ(name, std::string(row.expected) == "<owner>" ? owner : CXString(row.expected));
        if (jobId != 0) {
            // The job was started and never finished, so it is deleted to keep it out of the
            // printer's queue.
            SetJobW(job.handle, jobId, 0, nullptr, JOB_CONTROL_DELETE);
        }
    }
    DriverLoadedContext::SetSpoolerContext(false);
}

// Each call uses the stored index and then stores the next one. From 7 the names end in 007 and
// 008 and 9 is left; from 999 the second name wraps to 001 and 2 is left. The user named 50%d%s
// shows that the name is joined on as text: if it were used as a format string, its percent signs
// would be interpreted.
TEST_F(RenBasePhasesTest, TheJobIndexRollsPerUserAndTheNameIsKeptAsText)
{
    const struct {
        const char16_t* user;
        std::int32_t stored;  // 0: none stored
        const char* first;
        const char* second;
        std::int32_t storedAfter;
    } cases[] = {
        {u"bob", 7, "bob007", "bob008", 9},
        {u"bob", 999, "bob999", "bob001", 2},
        {u"bob", 0, "bob001", "bob002", 3},
        {u"50%d%s", 41, "50%d%s041", "50%d%s042", 43},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(CXString(row.user).ToUtf8() + " " + std::to_string(row.stored));
        User store{CXString(RenBase::kJobIndexStore)};
        if (row.stored != 0) {
            store.StoreUserDataLongInRegistry(CXString(RenBase::kJobIndexSection), CXString(RenBase::kJobIndexValue),
                                              row.stored);
        } else {
            // The row before leaves 2 in the store, so a row that wants a fresh start writes 1,
            // the value that also serves as the default when the index is read back below.
            store.StoreUserDataLongInRegistry(CXString(RenBase::kJobIndexSection), CXString(RenBase::kJobIndexValue),
                                              1);
        }
        TicketJobFixture job(kJobNameOnly);
        // The index replaces the job name only on a device that hides job names, which is why
        // "Quarterly" appears in none of the expected names.
        StoreDeviceSettings(job.printer, {BooleanEntry(kDeviceHideJobName, true)});
        // No ticket switch is needed here, as the method is called directly and GenerateTkif is
        // not involved. Entry 4 supplies the user part of the name.
        PrivateDevmode devmode({}, {{4, row.user}});
        CXString name;
        job.renderer.GetJobNameWithIndex(name, devmode.Private(), job.handle, CXString("Quarterly"));
        EXPECT_EQ(name, CXString(row.first));
        job.renderer.GetJobNameWithIndex(name, devmode.Private(), job.handle, CXString("Quarterly"));
        EXPECT_EQ(name, CXString(row.second));
        EXPECT_EQ(store.GetUserDataLongFromRegistry(CXString(RenBase::kJobIndexSection),
                                                    CXString(RenBase::kJobIndexValue), 1),
                  row.storedAfter);
    }
    // A device that shows job names keeps the name and the index.
    TicketJobFixture job(kJobNameOnly, JobModelSource::Hook(), "Showing Printer");
    PrivateDevmode devmode({}, {{4, u"bob"}});
    CXString name;
    job.renderer.GetJobNameWithIndex(name, devmode.Private(), job.handle, CXString("Quarterly"));
    EXPECT_EQ(name, CXString("Quarterly"));
}

TEST_F(RenBasePhasesTest, JobsRenderedAtOnceNeverShareAJobIndex)
{
    TicketJobFixture job(kJobNameOnly);
    StoreDeviceSettings(job.printer, {BooleanEntry(kDeviceHideJobName, true)});
    constexpr int kThreads = 4;
    constexpr int kJobsEach = 20;
    // Sized before any thread starts and not resized afterwards. Each thread appends only to its
    // own inner list, so the lists need no lock.
    std::vector<std::vector<std::string>> names(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop variable moves on while the
        // thread runs. The references stay valid since all threads are joined before the test
        // ends.
        threads.emplace_back([&job, &names, t] {
            // Each thread has its own renderer, as separate jobs would. Distinct numbers must
            // therefore come from how the shared store is read and advanced, not from a lock held
            // inside one renderer.
            HostRenBase renderer;
            PrivateDevmode devmode({}, {{4, u"u"}});
            for (int n = 0; n < kJobsEach; ++n) {
                CXString name;
                renderer.GetJobNameWithIndex(name, devmode.Private(), job.handle, CXString("Quarterly"));
                names[t].push_back(name.ToUtf8());
            }
        });
    }
    for (std::thread& thread : threads) {
        // The lists may be read only after every thread has finished writing.
        thread.join();
    }
    std::set<std::string> distinct;
    for (const auto& list : names) {
        distinct.insert(list.begin(), list.end());
    }
    // The set drops duplicates, so 4 threads with 20 jobs each must leave 80 names. Raising the
    // constants beyond 999 jobs in total would make the index wrap and repeat.
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kThreads * kJobsEach));
    EXPECT_EQ(*distinct.begin(), "u001");
    // The number is padded to three digits, so the order of the text is the order of the numbers.
    // With 80 distinct names from u001 to u080 no index was skipped either.
    EXPECT_EQ(*distinct.rbegin(), "u080");
}

// One member of the colour-source group stands for all sixteen.
constexpr auto kCmykImages = F(129);

// Both rows at ticket level 1 end with monochrome effects and the colour source taken out. The
// four at level 0 keep their effects, and their source stays specified, either with its own value
// or forced to automatic.
TEST_F(RenBasePhasesTest, TheColourAdjustmentAndTheColourSourcesFollowTheDeviceAndTheTicketLevel)
{
    constexpr tagValueEnum kColour = V(5970);
    constexpr tagValueEnum kNormalCorrection = V(6017);
    // Used as a marker in the table and not as an expected value: the check at the end replaces it
    // with the value the source was given.
    constexpr tagValueEnum kKept = kUnspecified;  // the source keeps its own value
    const struct {
        const char* name;
        bool checksColourCode;  // the job name "Report" has none
        const char* tkptLevel;
        std::int32_t family;
        tagValueEnum adjustment, correction;
        tagValueEnum adjustmentAfter, effectsAfter;
        bool sourceSpecified;
        tagValueEnum sourceAfter;
    } cases[] = {
        {"no colour code, ticket level 1: monochrome effects, automatic adjustment", true, "1", 8431, kAutomatic,
         kNormalCorrection, kAutomatic, kColorEffectsMonochrome, false, kKept},
        {"no colour code below ticket level 1: automatic adjustment", true, "0", 8431, kAutomatic, kNormalCorrection,
         kAutomatic, kColour, true, kAutomatic},
        {"a tamarack product below ticket level 1 stays monochrome", true, "0", kFamilyTamarack, kAutomatic,
         kNormalCorrection, kAdjustmentMonochrome, kColour, true, kAutomatic},
        {"a custom adjustment takes the correction", false, "1", 8431, kCustomColorCorrection, kAdjustmentMonochrome,
         kAdjustmentMonochrome, kColorEffectsMonochrome, false, kKept},
        {"a custom adjustment of a custom correction travels unspecified", false, "0", 8431, kCustomColorCorrection,
         kCustomColorCorrection, kUnspecified, kColour, true, kKept},
        {"a basalt product never forces the sources to automatic", false, "0", kFamilyBasalt, kAutomatic,
         kNormalCorrection, kAutomatic, kColour, true, kKept},
    };
    tagValueEnum sourceValue = kUnspecified;
    for (const ValueId& value : TableValues(kCmykImages)) {
        // The first value other than automatic is chosen, because starting from automatic would
        // hide whether a phase had forced the source to it.
        if (value.GetValueEnum() != kAutomatic) {
            sourceValue = value.GetValueEnum();
            break;
        }
    }
    // Without such a value in the table the rows that speak of a kept source would prove nothing,
    // so the test stops here.
    ASSERT_NE(sourceValue, kUnspecified);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TicketJobFixture job({{{kColorAdjustmentSet}, {}}, {{kColorOutputCorrection}, {}}, {{kColorEffectsType}, {}},
                              {{kCmykImages}, {}}, {{kJobName}, {}}});
        job.product.SetInfo(CXString("TKPT_SUPPORT"), CXString(row.tkptLevel));
        job.product.SetControllerFamily(row.family);
        StoreDeviceSettings(job.printer, {BooleanEntry(kDeviceCheckDocNameForColorCode, row.checksColourCode)});
        FeatureServices& s = job.Services();
        RenBaseSettings::SetOption(s, Path(kColorAdjustmentSet), row.adjustment);
        RenBaseSettings::SetOption(s, Path(kColorOutputCorrection), row.correction);
        RenBaseSettings::SetOption(s, Path(kColorEffectsType), kColour);
        RenBaseSettings::SetOption(s, Path(kCmykImages), sourceValue);
        PrivateDevmode devmode({PrintTkif(), StringEntry(kJobName, CXString("Report"))}, {},
                               [](DEVMODEW& d) { d.dmColor = 2; });
        job.Generate(devmode);
        EXPECT_EQ(OptionOf(job, Path(kColorAdjustmentSet)), row.adjustmentAfter);
        EXPECT_EQ(OptionOf(job, Path(kColorEffectsType)), row.effectsAfter);
        EXPECT_EQ(RenBaseSettings::IsSpecified(s, Path(kCmykImages)), row.sourceSpecified);
        if (row.sourceSpecified) {
            // Looked at only where the source is still specified, as a source that was taken out
            // has no value to compare.
            EXPECT_EQ(OptionOf(job, Path(kCmykImages)), row.sourceAfter == kKept ? sourceValue : row.sourceAfter);
        }
    }
}

// With the code rule on, the name decides even against a colour DEVMODE: "Report" loses colour,
// while %40C, the percent-encoded form of @C, and @c in lower case both keep it. With the rule
// off, dmColor decides, unless the device is set to black and white only, which overrides a colour
// DEVMODE.
TEST_F(RenBasePhasesTest, ColourIsKeptByTheDocumentNamesCodeTheDeviceAndTheDevmode)
{
    const struct {
        const char* name;
        bool checksCode;
        bool blackAndWhiteOnly;
        const char* jobName;
        std::int16_t dmColor;
        bool keeps;
    } cases[] = {
        {"no rule, colour DEVMODE", false, false, "Report", 2, true},
        {"no rule, monochrome DEVMODE", false, false, "Report", 1, false},
        {"code %40C", true, false, "Report%40C", 2, true},
        {"code @c", true, false, "Report@c", 2, true},
        {"no code", true, false, "Report", 2, false},
        {"an empty name", true, false, "", 2, false},
        {"black and white only", false, true, "Report", 2, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TicketJobFixture job(kJobNameOnly);
        std::vector<AttributeBytes> device{BooleanEntry(kDeviceCheckDocNameForColorCode, row.checksCode)};
        // The option is stored only where the row asks for it, so the other rows cover a device
        // that says nothing about black and white.
        if (row.blackAndWhiteOnly) {
            device.push_back(OptionEntry(kDeviceBlackAndWhiteOnly, kBlackAndWhiteOnlyEnabled));
        }
        StoreDeviceSettings(job.printer, std::move(device));
        // Everything else in the DEVMODE is zero, since dmColor is the one field these rows vary.
        DEVMODEW dm{};
        dm.dmColor = row.dmColor;
        EXPECT_EQ(job.renderer.HasColorCodeInDocumentName(job.handle, &dm, CXString(row.jobName)), row.keeps);
    }
}

TEST_F(RenBasePhasesTest, FinishingPositionWordsFollowTheSheetTheOrientationAndTheBindingEdge)
{
    // Tenths of a millimetre, so 2100 by 2970 is A4, 1480 by 2100 is A5 and 2970 by 4200 is A3.
    // Each width is also the height of the next smaller sheet, which is why the A3 rows use kA4H
    // as their width.
    constexpr std::int32_t kA4W = 2100, kA4H = 2970, kA3H = 4200, kA5W = 1480;
    const struct {
        std::int32_t finishing;
        std::int32_t width, height;
        tagValueEnum orientation;
        // With kBindAutomatic the duplex value stands in for the edge: for 6258 on portrait A4,
        // short-edge duplex gives TOPDUAL and long-edge duplex, V(5421), gives LEFTDUAL. With
        // neither an edge nor a duplex value the same sheet gives an empty word.
        tagValueEnum bindingEdge;
        tagValueEnum duplex;
        // Selects which of the two naming functions the row is for. The finishing numbers are not
        // shared between them in this table.
        bool single;
        const char* word;
    } cases[] = {
        {6254, kA4W, kA4H, kMsPortrait, kUnspecified, kUnspecified, false, "TOPLEFT"},
        {6254, kA4W, kA4H, kMsLandscape, kBindOnLongEdge, kUnspecified, false, "BOTTOMLEFT"},
        {6258, kA4W, kA4H, kMsPortrait, kBindOnLongEdge, kUnspecified, false, "LEFTDUAL"},
        {6258, kA4W, kA4H, kMsPortrait, kBindOnShortEdge, kUnspecified, false, "TOPDUAL"},
        {6258, kA4W, kA4H, kMsLandscape, kBindOnShortEdge, kUnspecified, false, "BOTTOMDUAL"},
        {6258, kA4W, kA4H, kMsPortrait, kBindAutomatic, kTwoSidedShortEdge, false, "TOPDUAL"},
        {6258, kA4W, kA4H, kMsPortrait, kBindAutomatic, V(5421), false, "LEFTDUAL"},
        {6258, kA4W, kA4H, kMsPortrait, kUnspecified, kUnspecified, false, ""},
        {6258, kA5W, kA4W, kMsPortrait, kBindOnShortEdge, kUnspecified, false, "LEFTDUAL"},
        {6258, kA4H, kA3H, kMsLandscape, kUnspecified, kUnspecified, false, "BOTTOMDUAL"},
        {6295, kA4W, kA4H, kMsPortrait, kBindOnShortEdge, kUnspecified, false, "TOPMULTI"},
        {6285, kA4H, kA3H, kMsPortrait, kUnspecified, kUnspecified, false, "TOPQUAD"},
        {6285, kA4H, kA3H, kMsLandscape, kUnspecified, kUnspecified, false, "BOTTOMQUAD"},
        {6285, kA4W, kA4H, kMsLandscape, kUnspecified, kUnspecified, false, "LEFTQUAD"},
        {6299, kA4W, kA4H, kMsPortrait, kUnspecified, kUnspecified, false, ""},
        {6270, kA4W, kA4H, kMsPortrait, kBindAutomatic, kTwoSidedShortEdge, true, "TOP"},
        {6270, kA4W, kA4H, kMsPortrait, kBindAutomatic, V(5421), true, "LEFT"},
        {6270, kA4W, kA4H, kMsLandscape, kBindOnShortEdge, kUnspecified, true, "BOTTOM"},
        {6271, kA4W, kA4H, kMsPortrait, kBindOnShortEdge, kUnspecified, true, "LEFT"},
        {6271, kA4H, kA3H, kMsLandscape, kUnspecified, kUnspecified, true, "BOTTOM"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::to_string(row.finishing) + " " + std::to_string(row.width) + "x" +
                     std::to_string(row.height) + " " + row.word);
        const CXString word =
            row.single ? RenBase::GetSingleFinishingPositionName(row.finishing, row.width, row.height, row.orientation,
                                                                 row.bindingEdge, row.duplex)
                       : RenBase::GetMultipleFinishingPositionName(row.finishing, row.width, row.height,
                                                                   row.orientation, row.bindingEdge, row.duplex);
        EXPECT_EQ(word, CXString(row.word));
    }
}

// The "finishings" items of the job, as value numbers.
std::vector<int> FinishingItems(TicketJobFixture& job)
{
    // Items are returned in list order with repeats kept, so a test can tell a finishing replaced
    // in place from one added at the end.
    std::vector<int> items;
    const unsigned int count = RenBaseSettings::ItemCount(job.Services(), Path(kFinishings));
    for (unsigned int item = 0; item < count; ++item) {
        items.push_back(RenBaseSettings::ItemOption(job.Services(), Path(kFinishings), item));
    }
    return items;
}

// Three effects are told apart. Short-edge binding turns 6258 into 6259 in the same place, 6270
// stays and gains 6266 after it, and short-edge feed changes 6254 to 6256 and 6258 to 6259. The
// last happens here only when 6273 is in the list and the family is not quilln.
TEST_F(RenBasePhasesTest, TheTicketPlacesFinishingsAndMirrorsThemForShortEdgeFeed)
{
    const struct {
        const char* name;
        std::vector<int> items;
        std::int16_t dmOrientation;
        tagValueEnum bindingEdge;
        bool shortEdgeFeed;
        std::int32_t family;
        std::vector<int> expected;
    } cases[] = {
        {"long-edge binding keeps 28", {6258}, 1, kBindOnLongEdge, false, 8431, {6258}},
        {"short-edge binding in portrait gives 29", {6258}, 1, kBindOnShortEdge, false, 8431, {6259}},
        {"90 adds its edge", {6270}, 1, kBindOnLongEdge, false, 8431, {6270, 6266}},
        {"short-edge feed mirrors every position", {6273, 6254, 6258}, 1, kUnspecified, true, 8431,
         {6273, 6256, 6259}},
        {"without 1011 or 1008 nothing is mirrored", {6254}, 1, kUnspecified, true, 8431, {6254}},
        {"a quilln product is never mirrored", {6273, 6254}, 1, kUnspecified, true, kFamilyQuilln, {6273, 6254}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TicketJobFixture job(kFinishingsOnly);
        job.product.SetInfo(CXString("TKPT_SUPPORT"), CXString("1"));
        job.product.SetSEFOnlyProduct(row.shortEdgeFeed);
        job.product.SetControllerFamily(row.family);
        for (const int item : row.items) {
            // The items are appended in the row's order, which the comparison at the end relies
            // on.
            RenBaseSettings::AppendItemOption(job.Services(), Path(kFinishings), V(item));
        }
        PrivateDevmode devmode({PrintTkif(), OptionEntry(kFinishingBindingEdge, row.bindingEdge)}, {},
                               [&](DEVMODEW& d) {
                                   // Orientation 1 is portrait, and the paper size below is A4 in
                                   // tenths of a millimetre. The positions are worked out for this
                                   // sheet, so another size could change the expected items.
                                   d.dmOrientation = row.dmOrientation;
                                   d.dmPaperWidth = 2100;
                                   d.dmPaperLength = 2970;
                               });
        job.Generate(devmode);
        // The vectors are compared in length and order, so an extra item or one added twice fails
        // as well as a wrong one.
        EXPECT_EQ(FinishingItems(job), row.expected);
    }
}

}  // namespace renbasephases_test
