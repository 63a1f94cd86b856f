// The basalt family's PJL job header: the exit escape and job lines, the
// job mode and hold instructions, the job attributes the device shows and
// logs (user, host, client and document names, banner, accounting, square
// fold, trim) and the switch into PostScript. One product takes the short
// legacy header of plain job and set lines instead.
//
// Names (user, job, client, document, accounting ids) reach the quoted PJL
// values only cleaned (CleanHeaderName), so none can end a value or a line
// or start an escape. The legacy header's hold key travels unchanged, as
// its device needs; a key a quoted value cannot carry whole is refused with
// a trace line, never cut. The accounting passcodes are opened only while
// their lines are made, wiped afterwards and never traced.
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "complugins/devmode/xdevmode.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "deviceinterface/productidlists.h"
#include "complugins/renps/injection/jobheaderencoders.h"
#include "netkit/cipaddress.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/dataencrypter.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/secretbytes.h"
#include "toolbelt/trace.h"
#include "toolbelt/utctime.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/generators/basalt/xpsinsertioncodebasalt.h"

using namespace basaltsnippets;

namespace {

// The job-data text of the client computer's full name.
constexpr std::int32_t kBsPjlClientNameItem = 46;

// The accounting system selections of the family.
enum class BsPjlAccounting { kOther, kUserOnly, kAccountOnly, kBillingOnly, kUserAndAccount, kAll };

BsPjlAccounting BsPjlAccountingOf(std::int32_t system)
{
    const std::string name = ValueName(system);
    if (name == "accounting-basalt-user-only") {
        return BsPjlAccounting::kUserOnly;
    }
    if (name == "accounting-basalt-account-only") {
        return BsPjlAccounting::kAccountOnly;
    }
    if (name == "accounting-basalt-billing-only") {
        return BsPjlAccounting::kBillingOnly;
    }
    if (name == "accounting-basalt-user-and-account") {
        return BsPjlAccounting::kUserAndAccount;
    }
    if (name == "accounting-basalt-all") {
        return BsPjlAccounting::kAll;
    }
    return BsPjlAccounting::kOther;
}

// A stored passcode as the header carries it: opened, then scrambled for
// the device. Empty when there is none or it does not open (traced
// without the passcode). The opened text is wiped before it goes.
CXString BsPjlHeaderPasscode(const ByteBuffer& sealed, const char* which)
{
    if (sealed.GetSize() == 0) {
        return CXString();
    }
    CXString plain;
    try {
        CXString text = sealed.getAsStringValue();
        plain = DataEncrypter::DecryptStringWithTavikSimple1(text);
        TavikUtilities::WipeSecret(text);
    } catch (const ExceptionDataEncrypterFailure&) {
        TavikTrace::Write(CXString("RenPS: the job's ") + CXString(which) +
                          CXString(" passcode does not open under the device key; the header carries none"));
        return CXString();
    } catch (const ExceptionCorruptData&) {
        TavikTrace::Write(CXString("RenPS: the job's ") + CXString(which) +
                          CXString(" passcode is not text; the header carries none"));
        return CXString();
    }
    if (plain.IsEmpty()) {
        return CXString();
    }
    std::string scrambled = ScrambleAndEncodeJobHeaderValue(plain);
    TavikUtilities::WipeSecret(plain);
    if (scrambled.empty()) {
        TavikTrace::Write(CXString("RenPS: the job's ") + CXString(which) +
                          CXString(" passcode is longer than the header can carry; the header carries none"));
    }
    CXString out = CXString::FromUtf8(scrambled);
    TavikUtilities::WipeSecret(scrambled);
    return out;
}

// Each dotted part as two upper-case hexadecimal digits: 192.168.1.20 gives
// C0A80114.
CXString BsPjlHexAddress(const CXString& dotted)
{
    CXString hex;
    const std::string text = dotted.ToUtf8();
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('.', start), text.size());
        const int part = std::atoi(text.substr(start, end - start).c_str());
        hex += FormatText("%02X", part);
        start = end + 1;
    }
    return hex;
}

}  // namespace

bool XPSInsertionCode::GenerateBasaltPjlHeader(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                               MsFeatureManager& manager, PdlInsertionList& list)
{
    const bool printerOpen = printer != nullptr && printer != INVALID_HANDLE_VALUE;
    const DeviceSettingsManager device{Printer(printerOpen ? printer : nullptr)};

    // 1. A device that prints only secure jobs.
    if (ValueName(device.GetOptionValueFromAttributeBytes(Feature(BasaltIds::kDeviceSecurePrintOnly))) ==
        "secure-print-only-enabled") {
        m_jobType = XpsIds::kSecurePrint;
    }
    // 2. A proof of one copy is the job itself.
    CorrectProofJobType(pdev, settings, manager);

    // 3. to 5.
    const bool separator = IsSeparatorPageSelected(printer);
    Add(list, CXString("\x1b%-12345X"), PdlInsertion::kIndexInitialBlock);
    if (ProductIdLists::Contains(ProductIdLists::kBasaltLegacyHeader, m_productUniqueId)) {
        AddBasaltLegacyHeader(printer, pdev, settings, manager, list);
    } else {
        AddBasaltJobModeHeader(printer, pdev, settings, device, separator, list);
    }

    // 6. and 7.
    if (m_jobType != XpsIds::kFax) {
        Add(list, CXString("@PJL ENTER LANGUAGE=POSTSCRIPT\n"), BasaltIds::kBeginStream);
    }
    Add(list, CXString("\x1b%-12345X@PJL EOJ\n"), BasaltIds::kEndStream);
    return true;
}

void XPSInsertionCode::AddBasaltLegacyHeader(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                             MsFeatureManager& manager, PdlInsertionList& list)
{
    const std::int32_t initial = PdlInsertion::kIndexInitialBlock;
    const CXString user = CleanHeaderName(m_userName);
    Add(list, CXString("@PJL JOB\n"), initial);
    CXString client;
    pdev.GetString(kBsPjlClientNameItem, client);
    if (!client.IsEmpty()) {
        Add(list, FormatText("@PJL LJOBINFO USERID = \"%s\" HOSTID = \"%s\"\n", user, CleanHeaderName(client)),
            initial);
    }
    if (!user.IsEmpty()) {
        Add(list, FormatText("@PJL SET USERNAME=\"%s\"\n", user), initial);
    }
    Add(list, CXString("@PJL SET LBLANKPAGES=PRINT\n"), initial);
    const CXString jobName = CleanHeaderName(m_jobName).Left(24);
    if (!jobName.IsEmpty()) {
        Add(list, FormatText("@PJL SET JOBNAME=\"%s\"\n", jobName), initial);
    }
    Add(list, CXString(m_bColorDevice ? "@PJL SET LCOLORMODEL=COLOR\n" : "@PJL SET LCOLORMODEL=BLACK\n"), initial);

    // The hold block: a secure job only with a hold key the device can
    // take as it is.
    CXString holdKey;
    CXString holdKeyLine;
    if (m_jobType == XpsIds::kSecurePrint && GetJobPasswordOverride(pdev, settings, holdKey) &&
        holdKey.GetLength() >= kShortestHeaderPassword && CleanHeaderName(holdKey) == holdKey) {
        holdKeyLine = FormatText("@PJL SET HOLDKEY= \"%s\"\n", holdKey);
    }
    if (m_jobType == XpsIds::kSecurePrint && holdKeyLine.IsEmpty()) {
        // Without its hold key the device would print the job at once.
        RefuseHeldJob(printer, pdev,
                      CleanHeaderName(holdKey) != holdKey ? HeldJobRefusal::kNotCarried : HeldJobRefusalOf(holdKey));
    }
    TavikUtilities::WipeSecret(holdKey);
    const CXString quantity = FormatText("@PJL SET QTY= %d\n", GetDeviceCopyCount(pdev, manager));
    CXString hold;
    if (m_jobType == XpsIds::kSecurePrint && !holdKeyLine.IsEmpty()) {
        hold = CXString("@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n@PJL LDUPLICATEHELDJOBS=DELETE\n") + quantity +
               holdKeyLine;
    } else if (m_jobType == XpsIds::kProofPrint) {
        hold = CXString("@PJL SET HOLD=PROOF\n@PJL LDUPLICATEHELDJOBS=DELETE\n") + quantity;
    }
    Add(list, hold, BasaltIds::kBeginStream);
    TavikUtilities::WipeSecret(holdKeyLine);
    TavikUtilities::WipeSecret(hold);

    const AttributeBytesIndexedList& job = settings.GetAttributeBytesIndexedListRef();
    if (FirstOptionName(job, XpsIds::kPrintQualityLevel) == "enhanced") {
        Add(list, CXString("@PJL SET DENSITY=3\n@PJL SET ECONOMODE=OFF\n"), BasaltIds::kBeginStream);
    }
    const std::string offset = FirstOptionName(job, BasaltIds::kJobOffset);
    if (offset == "none") {
        Add(list, CXString("@PJL SET JOBOFFSET=OFF\n"), BasaltIds::kBeginStream);
    } else if (offset == "offset-set") {
        Add(list, CXString("@PJL SET JOBOFFSET=BETWEENCOPIES\n"), BasaltIds::kBeginStream);
    }
    const std::vector<std::string> finishings = XpsSettings::OptionNames(job, XpsIds::kFinishings);
    const bool topLeftStaple = std::find(finishings.begin(), finishings.end(), "20") != finishings.end();
    Add(list, CXString(topLeftStaple ? "@PJL SET LSTAPLE = ON\n" : "@PJL SET LSTAPLE = OFF\n"),
        BasaltIds::kBeginStream);
}

void XPSInsertionCode::AddBasaltJobModeHeader(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                              const AttributeBytesReader& device, bool separator,
                                              PdlInsertionList& list)
{
    const std::int32_t initial = PdlInsertion::kIndexInitialBlock;
    const AttributeBytesIndexedList& job = settings.GetAttributeBytesIndexedListRef();
    const CXString user = CleanHeaderName(m_userName);
    const CXString printerMode("@PJL JOB MODE=PRINTER\n");
    const CXString userLine = FormatText("@PJL SET USERNAME=\"%s\"\n", user);
    const CXString jobLine =
        FormatText("@PJL SET JOBNAME=\"%s\"\n", CleanHeaderName(m_saveName.IsEmpty() ? m_jobName : m_saveName));

    // The hold key travels scrambled and Base64-encoded, which a quoted
    // value carries whole.
    CXString holdKey;
    CXString holdEncrypt;
    CXString boxEncrypt;
    bool keyTooLong = false;
    if (GetJobPasswordOverride(pdev, settings, holdKey) && !holdKey.IsEmpty()) {
        std::string encoded = ScrambleAndEncodeJobHeaderValue(holdKey);
        // A job held with an empty key could not be released with the
        // password its owner gave: one that uses the key is refused below.
        keyTooLong = encoded.empty();
        CXString key = CXString::FromUtf8(encoded);
        holdEncrypt = FormatText("@PJL SET HOLDTYPE=PRIVATE\n@PJL SET HOLDENCRYPTKEY=\"%s\"\n", key);
        boxEncrypt = FormatText("@PJL SET HOLDTYPE=PRIVATE\n@PJL SET BOXENCRYPTKEY=\"%s\"\n", key);
        TavikUtilities::WipeSecret(encoded);
        TavikUtilities::WipeSecret(key);
    }
    TavikUtilities::WipeSecret(holdKey);

    CXString block;
    switch (m_jobType) {
    case XpsIds::kNormalPrint: {
        const CXString mode =
            CleanHeaderName(settings.GetStringValueFromAttributeBytes(Feature(BasaltIds::kJobModeOverride)));
        block = mode.IsEmpty() ? printerMode : FormatText("@PJL JOB MODE=%s\n", mode);
        const CXString bypass =
            CleanHeaderName(settings.GetStringValueFromAttributeBytes(Feature(BasaltIds::kSecurePrintBypass)));
        if (!bypass.IsEmpty()) {
            block = FormatText("%s@PJL SET JOBATTR=\"@JOET=%s\"\n", block, bypass);
        }
        break;
    }
    case XpsIds::kSecurePrint:
        block = printerMode + CXString("@PJL SET HOLD=STORE\n");
        if (FirstOptionName(job, BasaltIds::kHoldForAuthentication) != "user-id") {
            block += holdEncrypt;
            if (keyTooLong) {
                RefuseHeldJob(printer, pdev, HeldJobRefusal::kTooLong);
            }
        }
        block += userLine + jobLine;
        break;
    case XpsIds::kDelayedPrint: {
        block = printerMode + jobLine;
        const AttributeBytes* entry = job.GetAttributeBytesPtr(Feature(XpsIds::kJobHoldUntilTime));
        if (entry != nullptr &&
            entry->GetAttributeBytesValue().GetAttributeBytesValueType() == AttributeBytesValue::ABVT_DATE_TIME) {
            UtcTime when = static_cast<const AttributeBytesDateTimeValue&>(entry->GetAttributeBytesValue()).GetValue();
            when.EnsureTimeIsWithinOneDayAfterCurrentTime();
            std::tm local{};
            when.GetTimeInCurrentTimeZone(local);
            block += FormatText("@PJL SET JOBATTR=\"@PRTM=%04d:%02d:%02d:%02d:%02d\"\n", local.tm_year + 1900,
                                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min);
        }
        break;
    }
    case XpsIds::kFax:
        block = CXString("@PJL JOB MODE=DIRECTFAX\n@PJL SET COPIES=1\n");
        break;
    case XpsIds::kProofPrint:
        block = printerMode + CXString("@PJL SET HOLD=PROOF\n") + userLine + jobLine;
        break;
    default:
        if (ValueName(m_jobType) == "save") {
            CXString box;
            bool found = false;
            const auto saveInfo = FirstSaveInfo(settings);
            const std::int32_t number =
                saveInfo != nullptr ? saveInfo->GetIntegerValue(Feature(BasaltIds::kSaveMailboxNumber), &found) : 0;
            if (found) {
                box = FormatText("@PJL SET BOXNUMBER=%d\n", number);
            }
            block = printerMode +
                    CXString(
                        "@PJL SET COPIES=1\n@PJL SET QTY=1\n@PJL SET DUPLEX=OFF\n@PJL SET JOBATTR=\"@SPSE=OFF\"\n"
                        "@PJL SET HOLD=BOXSTORE\n") +
                    box + jobLine;
            if (settings.GetBooleanValueFromAttributeBytes(Feature(BasaltIds::kSecureSavedJob))) {
                block += boxEncrypt;
                if (keyTooLong) {
                    RefuseHeldJob(printer, pdev, HeldJobRefusal::kTooLong);
                }
            }
        }
        // Sample sets, print-and-save and the personal jobs get no block.
        break;
    }
    Add(list, block, initial, 0, 3, m_codePage);
    TavikUtilities::WipeSecret(block);
    TavikUtilities::WipeSecret(holdEncrypt);
    TavikUtilities::WipeSecret(boxEncrypt);

    // 1. and 2. The character set and the host's address.
    if (m_codePage == 65001) {
        Add(list, CXString("@PJL SET STRINGCODESET=UTF8\n"), initial);
    }
    const CXString address = CIPAddress::GetSingleIPv4HostInterface();
    if (!address.IsEmpty()) {
        Add(list, FormatText("@PJL SET JOBATTR=\"@HOAD=I%s\"\n", BsPjlHexAddress(address)), initial);
    }

    // 3. and 4. The client computer and the user.
    CXString client;
    pdev.GetString(kBsPjlClientNameItem, client);
    client = CleanHeaderName(client);
    if (!client.IsEmpty()) {
        Add(list, FormatText("@PJL SET JOBATTR=\"@CNAM=%s\"\n", client), initial, 0, 3, m_codePage);
    }
    if (!user.IsEmpty()) {
        if (ProductIdLists::Contains(ProductIdLists::kBasaltLoginName, m_productUniqueId)) {
            Add(list, FormatText("@PJL SET JOBATTR=\"@JOEP=\"\n@PJL SET JOBATTR=\"@JOAU=%s\"\n", user), initial, 0, 3,
                m_codePage);
        } else {
            Add(list, FormatText("@PJL SET JOBATTR=\"@LUNA=%s\"\n", user), initial, 0, 3, m_codePage);
        }
        const auto options = device.GetCollectionFromAttributeBytes(Feature(BasaltIds::kInstallableOptionsActual));
        if (options != nullptr &&
            FirstOptionName(*options, BasaltIds::kAuthenticationModuleActual) == "common-access-card-piv") {
            Add(list, FormatText("@PJL SET JOBATTR=\"@JOAU=%s\"\n", user), initial, 0, 3, m_codePage);
        }
    }

    // 5. The document name.
    const CXString document = CleanHeaderName(m_jobName).Left(m_codePage == 65001 ? 64 : 24);
    if (!document.IsEmpty()) {
        Add(list, FormatText("@PJL SET JOBATTR=\"@ACNA=%s\"\n", document), initial, 0, 3, m_codePage);
    }

    // 6. The banner sheet.
    const bool bannerJob = m_jobType == XpsIds::kNormalPrint || m_jobType == XpsIds::kProofPrint;
    const bool banner = bannerJob && FirstOptionName(job, XpsIds::kJobSheets) == "job-start-sheet" && !separator;
    Add(list, CXString(banner ? "@PJL SET JOBATTR=\"@BANR=START\"\n" : "@PJL SET JOBATTR=\"@BANR=OFF\"\n"), initial);

    // 7. Accounting.
    AddBasaltAccounting(printer, pdev, settings, list);

    // 8. and 9. The booklet's square fold and trim.
    const auto finishings = settings.GetCollectionFromAttributeBytes(Feature(BasaltIds::kFinishingsCol));
    const auto booklet = Member(finishings.get(), BasaltIds::kBookletMaking);
    if (booklet != nullptr) {
        static constexpr struct {
            const char* value;
            const char* line;
        } kSquareFolds[] = {
            {"high-2", "@PJL SET JOBATTR=\"@SQFD=LEVEL5\"\n"}, {"high-1", "@PJL SET JOBATTR=\"@SQFD=LEVEL4\"\n"},
            {"normal", "@PJL SET JOBATTR=\"@SQFD=LEVEL3\"\n"}, {"low-1", "@PJL SET JOBATTR=\"@SQFD=LEVEL2\"\n"},
            {"low-2", "@PJL SET JOBATTR=\"@SQFD=LEVEL1\"\n"},
        };
        bool found = false;
        booklet->GetOptionValue(Feature(BasaltIds::kSquareFoldType), &found);
        const std::string fold = FirstOptionName(*booklet, BasaltIds::kSquareFoldType);
        if (!found) {
            Add(list, CXString("@PJL SET JOBATTR=\"@SQFD=OFF\"\n"), initial);
        }
        for (const auto& row : kSquareFolds) {
            if (fold == row.value) {
                Add(list, CXString(row.line), initial);
            }
        }
        bool trimFound = false;
        const Dimension trim = booklet->GetDimensionValue(Feature(BasaltIds::kBookletTrimWidth), &trimFound);
        if (trimFound && FirstOptionName(job, BasaltIds::kEnableBookletTrim) == "tkdv-trim") {
            Add(list, FormatText("@PJL SET JOBATTR=\"@TRMR=%d\"\n", TenthsOfMillimetre(trim)), initial);
        }
    }
}

void XPSInsertionCode::AddBasaltAccounting(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                           PdlInsertionList& list) const
{
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return;
    }
    DataModelIds::tagValueEnum system = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    DataModelIds::tagValueEnum accountType = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    CXString userId;
    CXString accountId;
    CXString billingId;
    ByteBuffer sealedUser;
    ByteBuffer sealedBilling;
    if (!JobAccountingVerticalFeature::GetJobAccountingIds(printer, pdev, settings, system, userId, accountId,
                                                           accountType, billingId, sealedUser, sealedBilling)) {
        return;
    }
    CXString userPasscode = BsPjlHeaderPasscode(sealedUser, "user id's");
    CXString billingPasscode = BsPjlHeaderPasscode(sealedBilling, "billing id's");
    TavikUtilities::WipeSecret(sealedUser);
    TavikUtilities::WipeSecret(sealedBilling);

    const BsPjlAccounting kind = BsPjlAccountingOf(system);
    switch (kind) {
    case BsPjlAccounting::kUserOnly:
        if (userId.IsEmpty()) {
            userId = m_userName;
        }
        accountId.Empty();
        break;
    case BsPjlAccounting::kAccountOnly:
        userId = CXString("UnknownUser");
        TavikUtilities::WipeSecret(userPasscode);
        break;
    case BsPjlAccounting::kBillingOnly:
        userId = CXString("UnknownUser");
        TavikUtilities::WipeSecret(userPasscode);
        accountId.Empty();
        break;
    case BsPjlAccounting::kUserAndAccount:
    case BsPjlAccounting::kAll:
        if (userId.IsEmpty()) {
            userId = m_userName;
        }
        break;
    case BsPjlAccounting::kOther:
        break;
    }

    const std::int32_t initial = PdlInsertion::kIndexInitialBlock;
    CXString passcodeLine = FormatText("@PJL SET JOBATTR=\"@JOEP=%s\"\n", userPasscode);
    Add(list, FormatText("@PJL SET JOBATTR=\"@JOAU=%s\"\n", CleanHeaderName(userId)), initial, 0, 3, m_codePage);
    Add(list, passcodeLine, initial, 0, 3, m_codePage);
    Add(list, FormatText("@PJL SET JOBATTR=\"@DAID=%s\"\n", CleanHeaderName(accountId)), initial, 0, 3, m_codePage);
    TavikUtilities::WipeSecret(passcodeLine);
    if (kind == BsPjlAccounting::kBillingOnly || kind == BsPjlAccounting::kAll) {
        passcodeLine = FormatText("@PJL SET JOBATTR=\"@ACEP=%s\"\n", billingPasscode);
        Add(list, FormatText("@PJL SET JOBATTR=\"@ACID=%s\"\n", CleanHeaderName(billingId)), initial, 0, 3, m_codePage);
        Add(list, passcodeLine, initial, 0, 3, m_codePage);
        TavikUtilities::WipeSecret(passcodeLine);
    }
    TavikUtilities::WipeSecret(userPasscode);
    TavikUtilities::WipeSecret(billingPasscode);
}
