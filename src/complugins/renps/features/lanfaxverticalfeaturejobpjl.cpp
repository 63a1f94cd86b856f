// The fax job attributes of the LAN-fax object: the basalt family's
// "@PJL SET JOBATTR" lines and the "OID_ATT_FAX" comments of the other
// families, each made into an item of the insertion list.
#include "complugins/renps/features/lanfaxverticalfeature.h"

#include "complugins/devmode/xdevmode.h"
#include "complugins/devmode/xoempdev.h"
#include "complugins/renps/injection/pdlinsertion.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "win/devmode.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace renps {

namespace {

// Values of the fax settings block.
constexpr std::int32_t kConfirmationNever = 8220;
constexpr std::int32_t kConfirmationAfterAll = 8221;
constexpr std::int32_t kConfirmationOnAllError = 8222;
constexpr std::int32_t kConfirmationEmail = 11028;
constexpr std::int32_t kQualityStandard = 8110;
constexpr std::int32_t kQualitySuperFine = 8112;
constexpr std::int32_t kQualityUltraFine = 8113;
constexpr std::int32_t kSpeedForced = 8100;
constexpr std::int32_t kSpeedG3 = 8102;
constexpr std::int32_t kSpeedG3FixedInternational = 8107;
constexpr std::int32_t kSpeedG3International = 8108;
constexpr std::int32_t kSpeedG4Auto = 8109;
// The settings read.
constexpr std::int32_t kDriverPdl = 231;  // "tkdv-driver-pdl"
constexpr std::int32_t kPdlPs = 7363;     // "pdl-ps"
constexpr std::int32_t kInstallableOptionsActualCol = 926;
constexpr std::int32_t kFaxEmailNotificationActual = 1051;
constexpr std::int32_t kInstalled = 11036;

void LanFaxAddLine(PdlInsertionList& list, const CXString& line, std::int32_t index)
{
    PdlInsertion item;
    if (LanFaxTextToItem(item, line, index)) {
        list.AddUniqueItem(item);
    }
}

// Only an empty text and a single "0" mean no mailbox; "00" still counts as one.
bool LanFaxIsEmptyMailbox(const CXString& mailbox)
{
    return mailbox.IsEmpty() || mailbox == CXString("0");
}

}  // namespace

bool LanFaxTextToItem(PdlInsertion& item, const CXString& text, std::int32_t index)
{
    if (text.IsEmpty()) {
        return false;
    }
    const std::string bytes = text.GetAsMultiByte(0);
    item.m_data = ByteBuffer(bytes.data(), bytes.size());
    item.m_key = 0;
    item.m_index = index;
    return true;
}

// A separator is only remembered, and written when the next ordinary character arrives. Runs
// therefore shrink to one semicolon and a trailing one is never written: " a, b; " becomes "a;b".
CXString NormalizeEmailList(const CXString& text)
{
    if (text.IsEmpty()) {
        return text;
    }
    std::u16string out;
    bool pending = false;
    for (char16_t unit : text.Str()) {
        if (unit == u',' || unit == u' ') {
            unit = u';';
        }
        if (unit == u';') {
            // With nothing written yet the separator is forgotten, which drops the leading ones.
            pending = !out.empty();
            continue;
        }
        if (pending) {
            out.push_back(u';');
            pending = false;
        }
        out.push_back(unit);
    }
    return CXString(out);
}

std::int32_t LanFaxVerticalFeature::FaxLineIndex() const
{
    return (m_driverKinds & kDriverKindPostScript) != 0 ? PSINJECT_BEGINSTREAM : PSINJECT_PSADOBE;
}

// The null tests must come before the blocks are dereferenced. A block with a count of 0 passes
// ReadRecipients, hence the separate test for an empty list. The list may be filled even when the
// result is false, so callers use both outputs only after true.
bool LanFaxVerticalFeature::FaxLinesDue(std::vector<Recipient>& recipients, FaxSettings& settings) const
{
    return m_pRecipients != nullptr && m_pFaxSettings != nullptr && m_veJobType == kJobTypeFax &&
           ReadRecipients(*m_pRecipients, recipients) && !recipients.empty() &&
           ReadFaxSettings(*m_pFaxSettings, settings);
}

bool LanFaxVerticalFeature::AddLanFaxJobPjl(HANDLE printer, XOemPdev& pdev, PdlInsertionList& list,
                                            ProductData* product)
{
    // Declared before devmode, so these bytes outlive the object that is given a pointer into
    // them.
    ByteBuffer devmodeBytes;
    pdev.GetBytes(1, devmodeBytes);
    XDevmode devmode;
    // Missing bytes, or a devmode that does not fit within them, leave devmode unattached, and the
    // fax lines are still built.
    if (devmodeBytes.GetSize() != 0 && IsDevmodeWithinBytes(devmodeBytes.GetData(), devmodeBytes.GetSize())) {
        devmode.AttachDevmode(reinterpret_cast<DEVMODEW*>(devmodeBytes.GetData()));
    }
    // Without a product the family stored by SetPrinterContext decides. If that was never set it
    // is 0, which leads to the OID comments.
    const std::int32_t family = product != nullptr ? product->GetControllerFamily(true) : m_veControllerFamily;
    if (family == kFamilyBasalt) {
        AddJobAttrFaxLines(devmode, list);
    } else {
        AddFaxOidComments(printer, product, list);
    }
    return true;
}

// Without a recipients block nothing is added. With one, the language switch below is still
// considered when the fax lines are not due, for example for another job type or a missing
// settings block.
void LanFaxVerticalFeature::AddJobAttrFaxLines(XDevmode& devmode, PdlInsertionList& list)
{
    if (m_pRecipients == nullptr) {
        return;
    }
    std::vector<Recipient> recipients;
    FaxSettings settings;
    if (FaxLinesDue(recipients, settings)) {
        const std::int32_t index = FaxLineIndex();
        // Fine is the fallback for every resolution value not matched below.
        const char* resolution = "@PJL SET JOBATTR=\"@FARE=FINE\"\n";
        if (settings.resolution == kQualityStandard) {
            resolution = "@PJL SET JOBATTR=\"@FARE=NORMAL\"\n";
        } else if (settings.resolution == kQualitySuperFine) {
            resolution = "@PJL SET JOBATTR=\"@FARE=SUPERFINE\"\n";
        } else if (settings.resolution == kQualityUltraFine) {
            resolution = "@PJL SET JOBATTR=\"@FARE=ULTRAFINE\"\n";
        }
        LanFaxAddLine(list, CXString(resolution), index);
        // Only the two tested values change the report; everything else, e-mail confirmation
        // included, gives ON.
        const char* report = settings.confirmation == kConfirmationNever        ? "OFF"
                             : settings.confirmation == kConfirmationOnAllError ? "ONERROR"
                                                                                : "ON";
        LanFaxAddLine(list, TavikUtilities::formatString("@PJL SET JOBATTR=\"@TRRE=%s\"\n", report), index);
        LanFaxAddLine(list, TavikUtilities::formatString("@PJL SET JOBATTR=\"@TXHE=%s\"\n", "ON"), index);
        // Stays 0 for speeds not listed, among them kSpeedForced.
        int speed = 0;
        switch (settings.sendSpeed) {
        case kSpeedG3: speed = 1; break;
        case kSpeedG3International: speed = 2; break;
        case kSpeedG3FixedInternational: speed = 3; break;
        case kSpeedG4Auto: speed = 4; break;
        default: break;
        }
        const CXString speedPart = TavikUtilities::formatString("{3%d}", speed);
        // One line per recipient. Prefix 9, number 123, G3 speed and mailbox 12 give
        // "@FAEN=9-123{20}{31}{40012}"; without a prefix the dash is left out too.
        for (const Recipient& recipient : recipients) {
            const CXString destination =
                settings.diallingPrefix.IsEmpty()
                    ? recipient.faxNumber
                    : TavikUtilities::formatString("%s-%s", settings.diallingPrefix, recipient.faxNumber);
            CXString mailboxPart;
            if (!LanFaxIsEmptyMailbox(recipient.mailbox)) {
                CXString padded = recipient.mailbox;
                // The field holds at most three units before its terminator, so at least one zero
                // is added: "12" becomes "0012". An empty or "0" mailbox never gets here and
                // leaves out the whole {4...} part.
                while (padded.GetLength() < 4) {
                    padded = CXString("0") + padded;
                }
                mailboxPart = CXString("{4") + padded + CXString("}");
            }
            LanFaxAddLine(list,
                          TavikUtilities::formatString("@PJL SET JOBATTR=\"@FAEN=%s%s%s%s\"\n", destination,
                                                       CXString("{20}"), speedPart, mailboxPart),
                          index);
        }
        if (settings.delayedSend) {
            LanFaxAddLine(list,
                          TavikUtilities::formatString("@PJL SET JOBATTR=\"@DESE=%s\"\n", settings.delayedSendTime),
                          index);
        }
    }
    // The language switch follows every recipients block of a PostScript job.
    if (devmode.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kDriverPdl)) == kPdlPs) {
        // The index is fixed here, while the fax lines take theirs from FaxLineIndex, which gives
        // the same one only for the PostScript driver kind.
        LanFaxAddLine(list, CXString("@PJL ENTER LANGUAGE=POSTSCRIPT\n"), PSINJECT_BEGINSTREAM);
    }
}

// Adds either the full set of comments or none: unlike the JOBATTR lines, nothing is written when
// FaxLinesDue says no.
void LanFaxVerticalFeature::AddFaxOidComments(HANDLE printer, ProductData* product, PdlInsertionList& list)
{
    if (m_pRecipients == nullptr) {
        return;
    }
    std::vector<Recipient> recipients;
    FaxSettings settings;
    if (!FaxLinesDue(recipients, settings)) {
        return;
    }
    const std::int32_t index = FaxLineIndex();
    const CXString productId = product != nullptr ? product->GetPrinterProductUniqueId() : m_strProductUniqueId;
    const bool listed = JobAttributeModels::IsListed(productId);
    // A listed model gets the PJL form even for the PostScript kind, yet the index still follows
    // the driver kind alone. Such a job has "@PJL COMMENT " lines at PSINJECT_BEGINSTREAM.
    const bool comments = (m_driverKinds & kDriverKindPostScript) != 0 && !listed;
    // Each line's form: "%%" for the PostScript comment, "@PJL COMMENT " otherwise.
    const CXString lead = comments ? CXString("%%") : CXString("@PJL COMMENT ");
    const auto line = [&](const CXString& body) { LanFaxAddLine(list, lead + body + CXString("\n"), index); };

    // Tells whether a sheet is held at this moment. WriteCoverSheet drops the buffer, so these
    // lines must be built before it runs for the value to be TRUE.
    line(TavikUtilities::formatString("OID_ATT_FAX_COVER_SHEET %s;", m_pCoverSheet != nullptr ? "TRUE" : "FALSE"));
    bool emailCase = false;
    if (settings.confirmation == kConfirmationEmail && printer != nullptr) {
        const Printer device(printer);
        const DeviceSettingsManager deviceSettings(device);
        const std::unique_ptr<AttributeBytesIndexedList> options =
            deviceSettings.GetCollectionFromAttributeBytes(AttributeBytesFeatureId(kInstallableOptionsActualCol));
        bool found = false;
        // The null test comes first, and found is read last because GetOptionValue has to fill it.
        // An option that is not found never counts as installed.
        emailCase = options != nullptr &&
                    options->GetOptionValue(AttributeBytesFeatureId(kFaxEmailNotificationActual), &found) ==
                        kInstalled &&
                    found;
    }
    if (emailCase) {
        line(CXString("OID_ATT_FAX_NOTIFICATION_EMAIL_CONFIRMATION TRUE;"));
        // Cleaning comes before normalizing, so separators parted only by a removed character
        // still merge: "a;", a CR and ";b" become "a;b".
        line(TavikUtilities::formatString("OID_ATT_FAX_NOTIFICATION_EMAIL_ADDRESS \"%s\";",
                                          NormalizeEmailList(CleanLineText(m_strConfirmationEmail))));
    } else {
        // Also reached for e-mail confirmation when the printer is null or the option is not
        // installed; the value is then FALSE.
        line(TavikUtilities::formatString("OID_ATT_FAX_CONFIRMATION_SHEET %s;",
                                          settings.confirmation == kConfirmationAfterAll ? "TRUE" : "FALSE"));
    }
    // Ultra fine shares the fallback value 1 here, while the JOBATTR lines name it separately.
    const int resolution =
        settings.resolution == kQualityStandard ? 0 : settings.resolution == kQualitySuperFine ? 2 : 1;
    line(TavikUtilities::formatString("OID_ATT_FAX_RESOLUTION %d;", resolution));
    // Every speed other than these two, the international and G4 ones included, becomes the
    // automatic type.
    const char* type = settings.sendSpeed == kSpeedForced ? "OID_VAL_FAX_TYPE_G3_FORCED_4800"
                       : settings.sendSpeed == kSpeedG3   ? "OID_VAL_FAX_TYPE_G3_14400"
                                                          : "OID_VAL_FAX_TYPE_G3_AUTO";
    line(TavikUtilities::formatString("OID_ATT_FAX_TYPE %s;", type));
    // An empty charge number, which is also what an unterminated field gives, leaves the line out.
    // The JOBATTR lines do not carry this number.
    if (!settings.chargeNumber.IsEmpty()) {
        line(TavikUtilities::formatString("OID_ATT_CREDIT_CARD \"%s\";", settings.chargeNumber));
    }
    if (settings.delayedSend) {
        line(TavikUtilities::formatString("OID_ATT_JOB_FAX_AFTER \"%s\";", settings.delayedSendTime));
    }
    for (const Recipient& recipient : recipients) {
        // The prefix is joined with a comma here, not the dash of the JOBATTR lines: 9 and 123
        // give "9,123".
        const CXString destination =
            settings.diallingPrefix.IsEmpty()
                ? recipient.faxNumber
                : TavikUtilities::formatString("%s,%s", settings.diallingPrefix, recipient.faxNumber);
        line(TavikUtilities::formatString("OID_ATT_FAX_DESTINATION_PHONE \"%s\";", destination));
        if (!LanFaxIsEmptyMailbox(recipient.mailbox)) {
            // The mailbox is not padded here. Mailbox 12 goes out in quotes for a listed model and
            // bare for the others.
            line(listed ? TavikUtilities::formatString("OID_ATT_FAX_MAILBOX \"%s\";", recipient.mailbox)
                        : TavikUtilities::formatString("OID_ATT_FAX_MAILBOX %s;", recipient.mailbox));
        }
    }
}

}  // namespace renps
