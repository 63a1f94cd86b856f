// The halcyon family's job comments (owner, domain, job name, job type with
// its password, start sheet), and the OID accounting, interleave and cover
// lines that the halcyon and obelisk families share. Names reach the
// comment lines only cleaned (CleanHeaderName): no name can end a line or a
// quoted value.
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/randomsource.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"
#include "complugins/renps/generators/halcyon/xpsinsertioncodehalcyon.h"

namespace {

AttributeBytesFeatureId HjFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

template <class... Args>
CXString HjFormat(const char* format, const Args&... args)
{
    return TavikUtilities::formatString(CXString(format), args...);
}

constexpr std::int32_t kHjDeviceSecurePrintOnly = 486;
constexpr std::int32_t kHjSecurePrintOnlyEnabled = 8620;
constexpr std::int32_t kHjHoldForAuthentication = 943;
constexpr std::int32_t kHjHoldForUserId = 10221;
constexpr std::int32_t kHjAccountingStandard = 7621;
constexpr std::int32_t kHjAccountingNetwork = 7622;
constexpr std::int32_t kHjGeneralAccount = 7681;
constexpr std::int32_t kHjGroupAccount = 7682;
constexpr std::int32_t kHjTransparency = 6801;
constexpr std::int32_t kHjSeparatorCol = 420;
constexpr std::int32_t kHjTransparencySeparator = 419;
constexpr std::int32_t kHjSeparatorBlank = 8140;
constexpr std::int32_t kHjSeparatorPrinted = 8141;
constexpr std::int32_t kHjCoverFront = 197;
constexpr std::int32_t kHjCoverBack = 198;
constexpr std::int32_t kHjBooklet = 216;
constexpr std::int32_t kHjCoverType = 186;
constexpr std::int32_t kHjPrintNone = 5950;
constexpr std::int32_t kHjCardstockLightweight = 6814;
constexpr std::int32_t kHjLightweightCardstock = 6875;
// The device-cache boolean that says the device makes covers of its own.
constexpr std::int32_t kHjDeviceCovers = 1;

std::int32_t HjMillimetres(double value)
{
    return static_cast<std::int32_t>(value + 0.499999);
}

}  // namespace

void XPSInsertionCode::AddHalcyonJobComments(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                             MsFeatureManager& manager, PdlInsertionList& list)
{
    // 1 to 3. Owner, domain and job name.
    HalcyonAddItem(list, HjFormat("%%%%OID_ATT_JOB_OWNER \"%s\"\n", CleanHeaderName(m_userName)),
                   HalcyonIndex::kBeginStream);
    CXString domain;
    if (!HalcyonModels::Is(HalcyonModels::kHoldPasscode, m_productUniqueId) &&
        !HalcyonModels::Is(HalcyonModels::kAccountingInformation, m_productUniqueId) && pdev.GetString(31, domain)) {
        HalcyonAddItem(list, HjFormat("%%%%OID_ATT_JOB_OWNER_DOMAIN \"%s\"\n", CleanHeaderName(domain)),
                       HalcyonIndex::kBeginStream);
    }
    HalcyonAddItem(list, HjFormat("%%%%OID_ATT_JOB_NAME \"%s\"\n", CleanHeaderName(m_jobName)),
                   HalcyonIndex::kBeginStream);

    // 4. The job's password.
    CXString password;
    GetJobPasswordOverride(pdev, settings, password);

    // 5. A device that prints only secure jobs; the hold-passcode model's
    // passcode of a job held for the user's authentication, drawn from the
    // system's random source; a proof of one copy.
    if (printer != nullptr && printer != INVALID_HANDLE_VALUE &&
        DeviceSettingsManager(Printer(printer)).GetOptionValueFromAttributeBytes(HjFeature(kHjDeviceSecurePrintOnly)) ==
            kHjSecurePrintOnlyEnabled) {
        m_jobType = XpsIds::kSecurePrint;
    }
    bool held = false;
    const std::int32_t hold = settings.GetOptionValueFromAttributeBytes(HjFeature(kHjHoldForAuthentication), &held);
    if (HalcyonModels::Is(HalcyonModels::kHoldPasscode, m_productUniqueId) && held && hold == kHjHoldForUserId &&
        m_jobType == XpsIds::kSecurePrint) {
        password = HjFormat("%u", 1000U + RandomSource::Uniform(9000));
    }
    CorrectProofJobType(pdev, settings, manager);

    // 6 and 7. The job type with the password line; 8. the start sheet.
    const CXString prefix("%%");
    HalcyonAddItem(list, GetOidJobTypeText(printer, pdev, settings, prefix, &password), HalcyonIndex::kBeginStream);
    HalcyonAddItem(list, GetOidStartSheetText(printer, settings, prefix), HalcyonIndex::kPsAdobe);
}

void XPSInsertionCode::AddOidAccounting(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                        PdlInsertionList& list, const CXString& prefix,
                                        bool accountingInformationForm, std::int32_t index) const
{
    DataModelIds::tagValueEnum system = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    DataModelIds::tagValueEnum accountType = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    CXString userId;
    CXString accountId;
    CXString billingId;
    ByteBuffer userPasscode;
    ByteBuffer billingPasscode;
    if (!JobAccountingVerticalFeature::GetJobAccountingIds(printer, pdev, settings, system, userId, accountId,
                                                           accountType, billingId, userPasscode, billingPasscode) ||
        (system != kHjAccountingStandard && system != kHjAccountingNetwork)) {
        return;
    }
    if (accountingInformationForm && system == kHjAccountingNetwork) {
        HalcyonAddItem(list,
                       prefix + HjFormat("OID_ATT_ACCOUNTING_INFORMATION \"%s|042%s\";\r\n", CleanHeaderName(userId),
                                         CleanHeaderName(accountId)),
                       index);
        return;
    }
    HalcyonAddItem(list,
                   prefix + HjFormat("OID_ATT_ACCOUNTING_INFORMATION_AVP \"TVK_USERID,%s\";\r\n", CleanHeaderName(userId)),
                   index);
    const char* key = nullptr;
    if (system == kHjAccountingNetwork) {
        key = "TVK_ACCTID";
    } else if (accountType == kHjGeneralAccount) {
        key = "TVK_GENERALACCT";
    } else if (accountType == kHjGroupAccount) {
        key = "TVK_GROUPACCT";
    }
    if (key != nullptr) {
        HalcyonAddItem(list,
                       prefix + HjFormat("OID_ATT_ACCOUNTING_INFORMATION_AVP \"%s,%s\";\r\n", key,
                                         CleanHeaderName(accountId)),
                       index);
    }
}

void XPSInsertionCode::AddOidInterleaveAndCovers(HANDLE printer, AttributeBytesReader& settings,
                                                 MsFeatureManager& manager, PdlInsertionList& list,
                                                 const OidCoverStyle& style) const
{
    const AttributeBytesIndexedList& job = settings.GetAttributeBytesIndexedListRef();
    const CXString& prefix = style.prefix;

    // The sheets between transparencies.
    if (m_mediaType == kHjTransparency) {
        const auto separator = job.GetCollection(HjFeature(kHjSeparatorCol));
        const std::int32_t kind = separator != nullptr
                                      ? separator->GetOptionValue(HjFeature(kHjTransparencySeparator))
                                      : XpsIds::kUnspecified;
        const char* name = kind == kHjSeparatorBlank ? "BLANK" : kind == kHjSeparatorPrinted ? "IMAGED" : "NONE";
        CXString color;
        if (kind != XpsIds::kUnspecified) {
            std::int32_t value = XpsIds::kUnspecified;
            if (const auto media = separator->GetCollection(HjFeature(XpsIds::kMediaCol))) {
                value = media->GetOptionValue(HjFeature(XpsIds::kMediaColor));
            }
            color = style.mediaColorName(value);
        }
        HalcyonAddItem(list, prefix + HjFormat("OID_ATT_INTERLEAVE OID_VAL_INTERLEAVE_%s\n", name), style.index);
        if (!color.IsEmpty()) {
            HalcyonAddItem(list, prefix + HjFormat("OID_ATT_INTERLEAVE_COLOR \"%s\"\n", CleanHeaderName(color)),
                           style.index);
        }
    }

    // The covers; a booklet has no back cover of its own.
    const bool booklet = settings.GetBooleanValueFromAttributeBytes(HjFeature(kHjBooklet)) || style.bookletFinishing;
    const auto front = job.GetCollection(HjFeature(kHjCoverFront));
    const auto back = booklet ? nullptr : job.GetCollection(HjFeature(kHjCoverBack));
    if (front == nullptr && back == nullptr) {
        return;
    }
    // A device that makes covers of its own takes none of these lines.
    if (m_cachedDeviceBoolean && m_cachedDeviceBoolean(printer, kHjDeviceCovers)) {
        return;
    }
    const CXString page = prefix + CXString(front != nullptr && back != nullptr ? "OID_ATT_FIRSTLAST_PAGE_"
                                            : front != nullptr                  ? "OID_ATT_FIRST_PAGE_"
                                                                                : "OID_ATT_LAST_PAGE_");
    const AttributeBytesIndexedList& cover = front != nullptr ? *front : *back;
    const auto effective = cover.GetCollection(HjFeature(XpsIds::kEffectiveCol));
    const auto effectiveMedia = effective != nullptr ? effective->GetCollection(HjFeature(XpsIds::kMediaCol)) : nullptr;
    const auto ownMedia = cover.GetCollection(HjFeature(XpsIds::kMediaCol));

    HalcyonAddItem(list,
                   HjFormat("%sIMAGED %s;\r\n", page,
                            cover.GetOptionValue(HjFeature(kHjCoverType)) == kHjPrintNone ? "FALSE" : "TRUE"),
                   style.index);
    std::int32_t type = effectiveMedia != nullptr ? effectiveMedia->GetOptionValue(HjFeature(XpsIds::kMediaType))
                                                  : XpsIds::kUnspecified;
    if (type == XpsIds::kUnspecified) {
        type = m_mediaType;
    }
    if (style.lightweightCardstock && type == kHjCardstockLightweight) {
        type = kHjLightweightCardstock;
    }
    HalcyonAddItem(list, HjFormat("%sMEDIA_TYPE \"%s\";\r\n", page, CleanHeaderName(style.mediaTypeName(type))),
                   style.index);
    std::int32_t color =
        ownMedia != nullptr ? ownMedia->GetOptionValue(HjFeature(XpsIds::kMediaColor)) : XpsIds::kUnspecified;
    if (color == XpsIds::kUnspecified) {
        color = m_mediaColor;
    }
    HalcyonAddItem(list, HjFormat("%sMEDIA_COLOR \"%s\";\r\n", page, CleanHeaderName(style.mediaColorName(color))),
                   style.index);
    Dimension width;
    Dimension length;
    std::int32_t widthMm = 0;
    std::int32_t lengthMm = 0;
    if (effectiveMedia != nullptr && effectiveMedia->GetPaperSizeValues(HjFeature(XpsIds::kMediaSize), width, length)) {
        widthMm = HjMillimetres(width.GetDoubleValue(DU_MILLIMETRES, 6, 0));
        lengthMm = HjMillimetres(length.GetDoubleValue(DU_MILLIMETRES, 6, 0));
    } else {
        widthMm = HjMillimetres(GetMsFeatureValueOr(manager, XpsMsFeatures::kPaperWidth, 0) / 10.0);
        lengthMm = HjMillimetres(GetMsFeatureValueOr(manager, XpsMsFeatures::kPaperLength, 0) / 10.0);
    }
    HalcyonAddItem(list, HjFormat("%sMEDIA_SIZE \"%s\";\r\n", page, HjFormat("%d %d", widthMm, lengthMm)), style.index);
}
