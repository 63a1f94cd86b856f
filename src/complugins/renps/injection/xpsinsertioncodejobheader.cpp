// The job-level PJL header of the halcyon, obelisk and ludgate families and
// of the model-independent configuration: the language escape, the job
// name, the switch to PostScript, the begin and end markers around what the
// generators put at the start of the stream, and the job's attributes in
// one of two dialects (plain PJL commands for products with the partner
// engine, PJL comment lines naming attributes and values for the other
// job-attribute models).
//
// Names reach these lines only cleaned (CleanHeaderName): a job, user, save
// or location name can neither end a line nor a quoted value, nor start an
// escape sequence.
#include <ctime>

#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/productdata.h"
#include "toolbelt/trace.h"
#include "toolbelt/utctime.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

AttributeBytesFeatureId XpsHeaderFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

// The format with its one "%s" replaced by the text (never used as a format).
CXString XpsHeaderLine(const char* format, const CXString& text)
{
    CXString line(format);
    const int at = line.Find(CXString("%s"));
    if (at < 0) {
        return line;
    }
    return line.Left(at) + text + line.Mid(at + 2);
}

CXString XpsHeaderUniqueName(std::int32_t feature)
{
    return FeatureId(static_cast<DataModelIds::tagFeatureEnum>(feature)).GetUniqueName();
}

CXString XpsHeaderValueName(std::int32_t value)
{
    return ValueId(static_cast<DataModelIds::tagValueEnum>(value)).GetValueName();
}

// A product's command as text; false when the product has none.
bool XpsHeaderProductCommand(const ProductData* product, const CXString& feature, const CXString& option,
                             std::int32_t type, CXString& out)
{
    ByteBuffer command;
    if (product == nullptr || !product->GetPDLCommand(feature, option, type, command) || command.GetSize() == 0) {
        return false;
    }
    out = CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(command.GetData()), command.GetSize()));
    return !out.IsEmpty();
}

// The option of a member of the first save-info entry; unspecified when absent.
std::int32_t XpsHeaderSaveInfoOption(const AttributeBytesIndexedList* saveInfo, std::int32_t feature)
{
    return saveInfo != nullptr ? saveInfo->GetOptionValue(XpsHeaderFeature(feature)) : XpsIds::kUnspecified;
}

// The save-disposition of job-save-disposition; unspecified when absent.
std::int32_t XpsHeaderSaveDisposition(const AttributeBytesReader& settings)
{
    const auto disposition = settings.GetCollectionFromAttributeBytes(XpsHeaderFeature(XpsIds::kJobSaveDisposition));
    return disposition != nullptr ? disposition->GetOptionValue(XpsHeaderFeature(XpsIds::kSaveDisposition))
                                  : XpsIds::kUnspecified;
}

}  // namespace

CXString XPSInsertionCode::CleanHeaderName(const CXString& name)
{
    CXString clean;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char16_t ch = name.GetAt(i);
        // Control characters (CR, LF and ESC among them), DEL, the C1
        // controls and the double quote that would end a quoted value.
        if (ch < 0x20 || ch == u'"' || (ch >= 0x7F && ch < 0xA0) || ch == 0x2028 || ch == 0x2029) {
            continue;
        }
        clean += ch;
    }
    return clean;
}

void XPSInsertionCode::AddHeaderItem(PdlInsertionList& list, const CXString& text, std::int32_t index) const
{
    PdlInsertion item;
    if (StringToAnsiByteBuffer(item, 0, text, index, 3, 0)) {
        list.AddUniqueItem(item);
    }
}

bool XPSInsertionCode::AddJobNameLines(PdlInsertionList& list)
{
    AddHeaderItem(list, CXString("\x1b%-12345X"));
    CXString name;
    if (m_jobType == XpsIds::kSavedPrint && !m_saveName.IsEmpty()) {
        name = m_saveName.Left(40);
    } else {
        name = m_jobName;
        m_saveName = m_jobName;
    }
    // A PJL command ends at its line feed: without one, a device would read
    // this line and the next command as one.
    AddHeaderItem(list, XpsHeaderLine("@PJL JOB NAME = \"%s\"\n", CleanHeaderName(name)));
    if (!m_bJobAttributeModel) {
        AddHeaderItem(list, CXString("@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    }
    AddHeaderItem(list, CXString("\x1b%-12345X@PJL EOJ\n\x1b%-12345X"), 20);
    return true;
}

bool XPSInsertionCode::AddJobStartMarker(PdlInsertionList& list, bool jobAttributes)
{
    AddHeaderItem(list, CXString(jobAttributes ? "@PJL COMMENT TVKbegin\n" : "%!PS\n%%TVKbegin\n"));
    return true;
}

bool XPSInsertionCode::AddJobEndMarker(PdlInsertionList& list, bool jobAttributes)
{
    if (jobAttributes) {
        AddHeaderItem(list, CXString("@PJL COMMENT TVKend\n"));
        AddHeaderItem(list, CXString("@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
    } else {
        // Just before the core driver's "%!PS-Adobe" header.
        AddHeaderItem(list, CXString("%%TVKend\n"), 2);
    }
    return true;
}

bool XPSInsertionCode::AddJobAttributes(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                        MsFeatureManager& manager, PdlInsertionList& list)
{
    if (m_bPartnerEngine) {
        AddPartnerEngineAttributes(printer, pdev, settings, manager, list);
    } else if (m_bJobAttributeModel) {
        AddAttributeDialect(printer, pdev, settings, manager, list);
    }
    return true;
}

void XPSInsertionCode::AddPartnerEngineAttributes(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                                  MsFeatureManager& manager, PdlInsertionList& list)
{
    const ProductData* product = GetProductData();
    const CXString user = CleanHeaderName(m_userName);
    AddHeaderItem(list, XpsHeaderLine("@PJL COMMENT USERNAME= \"%s\"\n", user));
    AddHeaderItem(list, XpsHeaderLine("@PJL SET USERNAME= \"%s\"\n", user));

    const CXString name =
        CleanHeaderName(m_jobType == XpsIds::kSavedPrint && !m_saveName.IsEmpty() ? m_saveName : m_jobName);
    CXString format;
    if (XpsHeaderProductCommand(product, XpsHeaderUniqueName(XpsIds::kJobName), CXString(), 0, format)) {
        AddHeaderItem(list, XpsHeaderLine(format.ToUtf8().c_str(), name));
    } else {
        AddHeaderItem(list, XpsHeaderLine("@PJL COMMENT JOBNAME= \"%s\"\n", name));
    }
    AddHeaderItem(list, XpsHeaderLine("@PJL COMMENT DOCNAME= \"%s\"\n", CleanHeaderName(m_jobName)));

    const std::int32_t toner = settings.GetOptionValueFromAttributeBytes(XpsHeaderFeature(XpsIds::kTonerSaver));
    if (toner == XpsIds::kTonerStandard) {
        AddHeaderItem(list, CXString("@PJL SET ECONOMODE = ON\n"));
    } else if (toner == XpsIds::kTonerNone) {
        AddHeaderItem(list, CXString("@PJL SET ECONOMODE = OFF\n"));
    }
    const std::int32_t quality = settings.GetOptionValueFromAttributeBytes(XpsHeaderFeature(XpsIds::kPrintQualityLevel));
    if (quality == XpsIds::kEnhanced) {
        AddHeaderItem(list, CXString("@PJL SET RET = ENHANCE\n"));
    } else if (quality == XpsIds::kStandardQuality) {
        AddHeaderItem(list, CXString("@PJL SET RET = NORMAL\n"));
    }
    if (!IsSeparatorPageSelected(printer)) {
        const std::int32_t sheets = settings.GetOptionValueFromAttributeBytes(XpsHeaderFeature(XpsIds::kJobSheets));
        if (sheets == XpsIds::kJobSheetsNone) {
            AddHeaderItem(list, CXString("@PJL SET BANNERSHEET = OFF\n"));
        } else if (sheets == XpsIds::kJobStartSheet) {
            AddHeaderItem(list, CXString("@PJL SET BANNERSHEET = ON\n"));
        }
    }

    CXString password;
    GetJobPasswordOverride(pdev, settings, password);
    const auto holdKey = [](const CXString& key) { return XpsHeaderLine("@PJL SET HOLDKEY= \"%s\"\n", key); };
    CXString scrambled;
    const bool hasScrambled = !password.IsEmpty() && ScrambleHeaderPassword(password, scrambled);
    CXString command;
    switch (m_jobType) {
    case XpsIds::kNormalPrint:
        AddHeaderItem(list, CXString("@PJL COMMENT NORMAL PRINT\n@PJL SET HOLD=OFF\n"));
        break;
    case XpsIds::kSecurePrint:
        // Without its hold key the device would print the job at once: a
        // password that cannot be written refuses the job.
        if (password.IsEmpty()) {
            RefuseHeldJob(printer, pdev, HeldJobRefusal::kNoPassword);
            break;
        }
        if (XpsHeaderProductCommand(product, XpsHeaderUniqueName(XpsIds::kJobType),
                                    XpsHeaderValueName(XpsIds::kSecurePrint), 3, command)) {
            // The product's own command takes the password as it is: one
            // that could end the quoted value is not written.
            if (CleanHeaderName(password) == password) {
                AddHeaderItem(list, command + holdKey(password));
            } else {
                RefuseHeldJob(printer, pdev, HeldJobRefusal::kNotCarried);
            }
        } else if (hasScrambled) {
            AddHeaderItem(list, CXString("@PJL COMMENT PRIVATE PRINT\n@PJL SET HOLD=ON\n@PJL SET HOLDTYPE=PRIVATE\n") +
                                    holdKey(scrambled));
        } else {
            RefuseHeldJob(printer, pdev, HeldJobRefusal::kNotCarried);
        }
        break;
    case XpsIds::kProofPrint: {
        if (!XpsHeaderProductCommand(product, XpsHeaderUniqueName(XpsIds::kJobType),
                                     XpsHeaderValueName(XpsIds::kProofPrint), 3, command)) {
            command = CXString("@PJL COMMENT PROOF PRINT\n@PJL SET HOLD=PROOF\n");
        }
        CXString quantity;
        quantity.Format(CXString("@PJL SET QTY= %d\n"), GetDeviceCopyCount(pdev, manager));
        AddHeaderItem(list, command + quantity);
        break;
    }
    case XpsIds::kSavedPrint: {
        const std::int32_t save = XpsHeaderSaveDisposition(settings);
        CXString text(save == XpsIds::kPrintSave
                          ? "@PJL SET HOLD=STORE\n@PJL SET USERBOXID=0\n@PJL SET PRINTMODE=PRINT\n"
                          : "@PJL SET HOLD=STORE\n@PJL SET USERBOXID=0\n@PJL SET PRINTMODE=NONE\n");
        const auto saveInfo = FirstSaveInfo(settings);
        if (XpsHeaderSaveInfoOption(saveInfo.get(), XpsIds::kSaveContext) == XpsIds::kPrivateContext) {
            text += CXString("@PJL SET HOLDTYPE=PRIVATE\n");
            if (CleanHeaderName(password) == password) {
                text += holdKey(password);
            } else {
                // Stored without its key, the job would print for anyone.
                RefuseHeldJob(printer, pdev, HeldJobRefusal::kNotCarried);
            }
        } else {
            text += CXString("@PJL SET HOLDTYPE=PUBLIC\n");
        }
        AddHeaderItem(list, text);
        break;
    }
    default:
        break;
    }

    const std::int32_t sides = settings.GetOptionValueFromAttributeBytes(XpsHeaderFeature(XpsIds::kSides));
    if (XpsHeaderProductCommand(product, XpsHeaderUniqueName(XpsIds::kSides), XpsHeaderValueName(sides), 0, command)) {
        AddHeaderItem(list, command);
    }
}

void XPSInsertionCode::AddAttributeDialect(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                           MsFeatureManager& manager, PdlInsertionList& list)
{
    CorrectProofJobType(pdev, settings, manager);
    const CXString prefix("@PJL COMMENT ");
    AddHeaderItem(list, XpsHeaderLine("@PJL COMMENT OID_ATT_JOB_OWNER \"%s\"\n", CleanHeaderName(m_userName)));
    AddHeaderItem(list, XpsHeaderLine("@PJL COMMENT OID_ATT_JOB_NAME \"%s\"\n", CleanHeaderName(m_jobName)));
    AddHeaderItem(list, GetOidJobTypeText(printer, pdev, settings, prefix));
    AddHeaderItem(list, GetOidStartSheetText(printer, settings, prefix));
}

void XPSInsertionCode::CorrectProofJobType(XOemPdevPs& pdev, AttributeBytesReader& settings, MsFeatureManager& manager)
{
    if (m_jobType == XpsIds::kProofPrint &&
        settings.GetOptionValueFromAttributeBytes(XpsHeaderFeature(XpsIds::kAdvSmartProof)) ==
            XpsIds::kSmartProofEnabled &&
        GetJobCopyCount(pdev, manager) == 1) {
        // One proof copy is the job itself: the rest of the build sees a
        // normal print.
        m_jobType = XpsIds::kNormalPrint;
    }
}

CXString XPSInsertionCode::GetOidJobTypeText(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                             const CXString& prefix, const CXString* given) const
{
    CXString password;
    CXString passwordLine;
    CXString scrambled;
    const bool found = given != nullptr ? !(password = *given).IsEmpty() : GetJobPasswordOverride(pdev, settings, password);
    if (found && password.GetLength() >= kShortestHeaderPassword && ScrambleHeaderPassword(password, scrambled)) {
        passwordLine = prefix + XpsHeaderLine("OID_ATT_JOB_PASSWORD \"%s\";\n", scrambled);
    }
    const CXString secureType = prefix + CXString("OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_SECURE_PRINT;\n");
    switch (m_jobType) {
    case XpsIds::kNormalPrint:
        return prefix + CXString("OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PRINT;\n");
    case XpsIds::kSecurePrint:
        // Without its password line the device would print the job at once.
        if (passwordLine.IsEmpty()) {
            RefuseHeldJob(printer, pdev, HeldJobRefusalOf(found ? password : CXString()));
            return CXString();
        }
        return secureType + passwordLine;
    case XpsIds::kDelayedPrint: {
        const AttributeBytes* entry = settings.GetAttributeBytesIndexedListRef().GetAttributeBytesPtr(
            XpsHeaderFeature(XpsIds::kJobHoldUntilTime));
        if (entry == nullptr ||
            entry->GetAttributeBytesValue().GetAttributeBytesValueType() != AttributeBytesValue::ABVT_DATE_TIME) {
            return CXString();
        }
        UtcTime when = static_cast<const AttributeBytesDateTimeValue&>(entry->GetAttributeBytesValue()).GetValue();
        when.EnsureTimeIsWithinOneDayAfterCurrentTime();
        std::tm local{};
        when.GetTimeInCurrentTimeZone(local);
        CXString line;
        line.Format(CXString("OID_ATT_JOB_PRINT_AFTER \"%04d%02d%02d%02d%02d%02d\";\n"), local.tm_year + 1900,
                    local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        return prefix + line;
    }
    case XpsIds::kFax:
        return prefix + CXString("OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_FAX_SEND;\n");
    case XpsIds::kProofPrint:
        return prefix + CXString("OID_ATT_JOB_TYPE OID_VAL_JOB_TYPE_PROOF_PRINT;\n");
    case XpsIds::kSavedPrint: {
        const std::int32_t save = XpsHeaderSaveDisposition(settings);
        CXString text;
        if (save == XpsIds::kSaveOnly) {
            text += prefix + CXString("OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_SAVE_ONLY;\n");
        } else if (save == XpsIds::kPrintSave) {
            text += prefix + CXString("OID_ATT_SAVE_DISPOSITION OID_VAL_SAVE_DISPOSITION_PRINT_SAVE;\n");
        }
        const auto saveInfo = FirstSaveInfo(settings);
        bool found = false;
        const CXString location =
            saveInfo != nullptr ? saveInfo->GetStringValue(XpsHeaderFeature(XpsIds::kSaveLocation), &found) : CXString();
        if (found && !location.IsEmpty()) {
            text += prefix + XpsHeaderLine("OID_ATT_SAVE_LOCATION \"%s\";\n", CleanHeaderName(location));
        }
        text += prefix + XpsHeaderLine("OID_ATT_SAVE_NAME \"%s\";\n",
                                       CleanHeaderName(m_saveName.IsEmpty() ? m_jobName : m_saveName));
        if (XpsHeaderSaveInfoOption(saveInfo.get(), XpsIds::kSaveContext) == XpsIds::kPrivateContext) {
            if (!passwordLine.IsEmpty()) {
                text += secureType + passwordLine;
            } else if (found) {
                // A private job with a password the lines cannot carry would
                // be stored for anyone to print.
                RefuseHeldJob(printer, pdev, HeldJobRefusalOf(password));
            }
        }
        return text;
    }
    default:
        return CXString();
    }
}

CXString XPSInsertionCode::GetOidStartSheetText(HANDLE printer, AttributeBytesReader& settings,
                                                const CXString& prefix) const
{
    const bool separator = IsSeparatorPageSelected(printer);
    const std::int32_t sheets = separator ? XpsIds::kUnspecified
                                          : settings.GetOptionValueFromAttributeBytes(XpsHeaderFeature(XpsIds::kJobSheets));
    if (!separator && sheets == XpsIds::kUnspecified) {
        return CXString();
    }
    if (sheets == XpsIds::kJobStartSheet) {
        return prefix + CXString("OID_ATT_START_SHEET OID_VAL_JOB_SHEET_FULL;\n");
    }
    if (sheets == XpsIds::kUnspecified) {
        return prefix + CXString("OID_ATT_START_SHEET OID_VAL_JOB_SHEET_USER;\n");
    }
    return prefix + CXString("OID_ATT_START_SHEET OID_VAL_JOB_SHEET_NONE;\n");
}
