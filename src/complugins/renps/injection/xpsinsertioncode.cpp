/*
 * Gathers a job's settings from the devmode, the feature manager and the product data, then hands
 * them to the generator for the printer's controller family, which fills a PdlInsertionList.
 * LoadJobSettings has to run before GenerateInsertionCode, because it sets the controller family
 * and product id that the choice depends on. Product data is reached through GetProductData, which
 * may give null, so its callers check. WriteFitToPageInit stands apart from that path: it reads
 * the settings itself and writes its line straight to the spooler.
 */
#include "complugins/renps/injection/xpsinsertioncode.h"

#include <cstdio>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/workflow/workflowobject.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/dimension.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"
#include "workflow/workflowbase/workflowbase.h"
#include "complugins/renps/xoempdevps.h"

namespace {

// The maker's model codes; shared with the product data files.
constexpr const char* kXpsJobAttributeModelIds[] = {"TVK-H7250", "TVK-H7255", "TVK-H8530", "TVK-H8535"};

AttributeBytesFeatureId XpsFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

// A length in whole points, rounded as the stream's numbers are.
std::int32_t XpsPoints(const Dimension& length)
{
    // The cast cuts off the fraction, so adding just under a half rounds to the nearest point with
    // an exact half going down: 611.6 becomes 612.099999 and gives 612, while 612.5 becomes
    // 612.999999 and also gives 612.
    return static_cast<std::int32_t>(length.GetDoubleValue(DU_POINTS, 6, 0) + 0.499999);
}

}  // namespace

const char* const JobAttributeModels::kModelIndependentProductId = "TVK-UNIV-PS";
// Within the Tamarack family, GenerateInsertionCode compares the product id with this one to
// choose the universal generator.
const char* const JobAttributeModels::kUniversalDriverProductId = "TVK-TAM-UNIV";

// The whole id has to match an entry, so an empty id, as from a missing product, is not listed.
bool JobAttributeModels::IsListed(const CXString& productUniqueId)
{
    for (const char* id : kXpsJobAttributeModelIds) {
        if (productUniqueId == CXString(id)) {
            return true;
        }
    }
    return false;
}

// Either condition is enough, so a product outside the list still counts when it uses that
// interface. LoadJobSettings asks this for the Halcyon family only and leaves the flag false for
// the others.
bool JobAttributeModels::IsJobAttributeModel(const ProductData& product)
{
    return IsListed(product.GetPrinterProductUniqueId()) || product.UsesDovudedAPI();
}

// Both lookups below capture the bare pointer, so the workflow object must outlive this one. It
// may be null; the lookups then report no value or false.
XPSInsertionCode::XPSInsertionCode(WorkflowObject* workflow) : m_pWorkflow(workflow)
{
    // The device's settings as the workflow object keeps them for the
    // printer; nothing while it keeps none.
    m_cachedDeviceSetting = [workflow](HANDLE printer, std::int32_t setting) -> std::optional<std::int32_t> {
        // The stored bytes and checksum are only there to satisfy the call: what counts is whether
        // storage holds settings for this printer. The value itself is then read from the
        // workflow.
        ByteBuffer stored;
        std::uint32_t crc = 0;
        if (workflow == nullptr || !workflow->IsLoaded() ||
            !DeviceSettingsManager::GetDeviceSettingsDataFromStorage(printer, stored, crc)) {
            return std::nullopt;
        }
        return workflow->GetWorkflowPtr()->GetCachedDeviceSetting(printer, setting);
    };
    // Unlike the lookup above, this cannot tell a missing workflow from a setting that is off,
    // since both give false, and it does not look in storage first.
    m_cachedDeviceBoolean = [workflow](HANDLE printer, std::int32_t number) {
        return workflow != nullptr && workflow->IsLoaded() &&
               workflow->GetWorkflowPtr()->GetCachedDeviceBooleanValue(printer, number, nullptr);
    };
}

// The override wins over the workflow's product data. The caller gets a borrowed pointer and must
// not delete it.
ProductData* XPSInsertionCode::GetProductData() const
{
    if (m_pProductOverride != nullptr) {
        return m_pProductOverride;
    }
    return m_pWorkflow != nullptr ? m_pWorkflow->GetProductDataObj() : nullptr;
}

void XPSInsertionCode::LoadJobSettings(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings, MsFeatureManager& manager,
                                       PdlInsertionList& list, const CXString& userName,
                                       ApplicationFeatureServices* services)
{
    ProductData* product = GetProductData();
    m_bJobAttributeModel = false;
    m_bPartnerEngine = product != nullptr && product->UsesDovudedAPI();
    // A missing product is not an error here: the id is left empty and the family 0, and loading
    // carries on with the settings alone.
    m_productUniqueId = product != nullptr ? product->GetPrinterProductUniqueId() : CXString();
    m_controllerFamily = product != nullptr ? product->GetControllerFamily(true) : 0;
    m_pServices = services;

    if (printer != nullptr) {
        TextResourceLoader::Initialize(printer, false);
    }
    bool found = false;
    const std::int32_t charset = settings.GetOptionValueFromAttributeBytes(XpsFeature(XpsIds::kAttributesCharset), &found);
    // 65001 is the Windows code page for UTF-8 and 0 is the system's default ANSI page. A charset
    // that is absent counts as not UTF-8. The name limits below depend on this, so it has to be
    // set first.
    m_codePage = found && charset == XpsIds::kUtf8Charset ? 65001 : 0;

    m_jobType = settings.GetOptionValueFromAttributeBytes(XpsFeature(XpsIds::kJobType));
    // A password override makes the job a secure print whatever job type the settings name, so
    // this must follow the line that reads the type.
    if (!settings.GetStringValueFromAttributeBytes(XpsFeature(XpsIds::kJobPasswordOverride)).IsEmpty()) {
        m_jobType = XpsIds::kSecurePrint;
    }

    // The sheet: pages per side, and both sides when the job is two-sided.
    const std::int32_t sides = GetMsFeatureValueOr(manager, XpsMsFeatures::kSidesImaged, XpsIds::kOneSided);
    list.SetPagesPerSheet(GetPagesPerSheet(settings.GetOptionValueFromAttributeBytes(XpsFeature(XpsIds::kPageLayout))));
    list.SetTwoSidedSheets(sides != XpsIds::kOneSided);

    ReconcileMediaSettings(printer, pdev, settings, manager);

    if (m_controllerFamily == XpsIds::kFamilyHalcyon && product != nullptr) {
        m_bJobAttributeModel = JobAttributeModels::IsJobAttributeModel(*product);
    }
    m_userName = userName;

    const int nameLimit = m_codePage == 65001 ? 64 : 32;
    // The first name that is not empty wins: the override, then the string held in pdev, then the
    // job name in the settings.
    CXString jobName = settings.GetStringValueFromAttributeBytes(XpsFeature(XpsIds::kJobNameOverride));
    if (jobName.IsEmpty()) {
        pdev.GetString(7, jobName);
    }
    if (jobName.IsEmpty()) {
        jobName = settings.GetStringValueFromAttributeBytes(XpsFeature(XpsIds::kJobName));
    }
    // The full name is kept beside the cut one together with its limit. A name of 40 characters
    // without UTF-8 is cut to 32 in m_jobName but stays whole here.
    m_jobNameUncut = jobName;
    m_jobNameLimit = nameLimit;
    m_jobName = jobName.Left(nameLimit);

    // Emptied first so that a job without save information does not keep the name loaded for an
    // earlier one.
    m_saveName.Empty();
    if (const auto saveInfo = FirstSaveInfo(settings)) {
        m_saveName = saveInfo->GetStringValue(XpsFeature(XpsIds::kSaveName));
    }
    m_saveName = m_saveName.Left(m_codePage == 65001 ? 64 : 40);

    // The order here fixes what each slot of m_colorAdjustments means: slot 0 is lightness and
    // slot 5 is yellow-blue. Code reading the slots must follow the same order.
    const std::int32_t adjustments[6] = {XpsIds::kAdjustLightness, XpsIds::kAdjustContrast, XpsIds::kAdjustSaturation,
                                         XpsIds::kAdjustCyanRed,   XpsIds::kAdjustMagentaGreen,
                                         XpsIds::kAdjustYellowBlue};
    for (int i = 0; i < 6; ++i) {
        m_colorAdjustments[i] = settings.GetIntegerValueFromAttributeBytes(XpsFeature(adjustments[i]));
    }
    GetColorSettings(settings, manager);
}

// Picks exactly one path. TKPT support is tested before the family, so such a product never
// reaches its family's generator. A family without a branch adds nothing to the list here, yet the
// paper fields are still filled in and the result is still true.
bool XPSInsertionCode::GenerateInsertionCode(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                             MsFeatureManager& manager, PdlInsertionList& list)
{
    if (ProductData* product = GetProductData(); product != nullptr && product->IsTKPTSupported()) {
        GenerateForTkptDevices(printer, pdev, settings, manager, list);
    } else if (m_controllerFamily == XpsIds::kFamilyObelisk || m_controllerFamily == XpsIds::kFamilyLudgate) {
        InsertObeliskLudgateCode(printer, pdev, settings, manager, list);
    } else if (m_controllerFamily == XpsIds::kFamilyTamarack) {
        if (m_productUniqueId == CXString(JobAttributeModels::kUniversalDriverProductId)) {
            InsertTamarackUniversalCode(printer, pdev, settings, manager, list);
        } else {
            InsertTamarackCode(printer, pdev, settings, manager, list);
        }
    } else if (m_controllerFamily == XpsIds::kFamilyBasalt) {
        // The PJL header is generated first, ahead of the rest of the Basalt code.
        GenerateBasaltPjlHeader(printer, pdev, settings, manager, list);
        GenerateForBasalt(printer, pdev, settings, manager, list);
    } else if (m_controllerFamily == XpsIds::kFamilyHalcyon) {
        GenerateForHalcyon(printer, pdev, settings, manager, list);
    } else if (m_controllerFamily == XpsIds::kFamilyQuilln) {
        GenerateForQuilln(printer, pdev, settings, manager, list);
    }
    const DEVMODEW* devmode = manager.GetAccessLayer() != nullptr ? manager.GetAccessLayer()->GetDevmode() : nullptr;
    // Either a length or a width marked as set in dmFields is enough to count as a custom size.
    // Without an access layer or a devmode the answer is false.
    pdev.m_pagePaper.customSize = devmode != nullptr && (devmode->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) != 0;
    // For this and the two measures below, -1 means the manager has no value.
    pdev.m_pagePaper.msPaperSize = GetMsFeatureValueOr(manager, XpsMsFeatures::kPaperSize, -1);
    pdev.m_pagePaper.length = GetMsFeatureValueOr(manager, XpsMsFeatures::kPaperLength, -1);
    pdev.m_pagePaper.width = GetMsFeatureValueOr(manager, XpsMsFeatures::kPaperWidth, -1);
    return true;
}

bool XPSInsertionCode::GetFinishingPdlCommand(std::int32_t finishing, const CXString& extra, ByteBuffer& out) const
{
    // Cleared before the product is checked, so a caller that gets false for a missing product
    // finds an empty buffer, not an earlier command.
    out.Clear();
    ProductData* product = GetProductData();
    if (product == nullptr) {
        return false;
    }
    // The product's commands are looked up by name, so both numeric ids are turned into the
    // dictionary's names first.
    const CXString feature = FeatureId(static_cast<DataModelIds::tagFeatureEnum>(XpsIds::kFinishings)).GetUniqueName();
    const CXString value = ValueId(static_cast<DataModelIds::tagValueEnum>(finishing)).GetValueName();
    // The extra text completes a command whose table entry names it; the
    // product's tables here hold whole commands.
    (void)extra;
    return product->GetPDLCommand(feature, value, 3, out);
}

// Writes each character in lower-case hex with at least two digits, so "A1" becomes "4131". Two is
// a minimum, not a fixed width: a character of 0x20ac adds the four digits "20ac".
CXString ToHexString(const CXString& text)
{
    CXString hex;
    for (int i = 0; i < text.GetLength(); ++i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%02x", static_cast<unsigned>(text.GetAt(i)));
        hex += CXString(digits);
    }
    return hex;
}

void WriteFitToPageInit(IPrintOemDriverPS* helper, PDEVOBJ pdevobj, XOemPdevPs& pdev, MsFeatureManager& manager)
{
    std::int32_t fit = 0;
    // Nothing is written unless pdev holds the value 1 under this number, and the helper and
    // device object are both needed for the write at the end.
    if (!pdev.GetLong(18, fit) || fit != 1 || helper == nullptr || pdevobj == nullptr) {
        return;
    }
    const auto settings = XDevmodeWithCachingInPdev(pdevobj, &pdev);
    if (settings == nullptr) {
        return;
    }
    const std::int32_t mode = settings->GetOptionValueFromAttributeBytes(XpsFeature(XpsIds::kFitForceToPage));
    // -1 stands for no fixed scale. It stays for modes other than the two below, and for a manual
    // scale whose value is missing.
    std::int32_t scale = -1;
    if (mode == XpsIds::kManualScale) {
        bool found = false;
        const std::int32_t value = settings->GetIntegerValueFromAttributeBytes(XpsFeature(XpsIds::kScalingFitTo), &found);
        scale = found ? value : -1;
    } else if (mode == XpsIds::kNoScale) {
        scale = 100;
    }

    // Both stay -1 unless the effective collection, the media collection inside it and its size
    // are all found, so the pair is set together or not at all.
    std::int32_t width = -1;
    std::int32_t length = -1;
    if (const auto effective = settings->GetCollectionFromAttributeBytes(XpsFeature(XpsIds::kEffectiveCol))) {
        if (const auto media = effective->GetCollection(XpsFeature(XpsIds::kMediaCol))) {
            Dimension x;
            Dimension y;
            if (media->GetPaperSizeValues(XpsFeature(XpsIds::kMediaSize), x, y)) {
                width = XpsPoints(x);
                length = XpsPoints(y);
            }
        }
    }

    // The anchor on a 3 by 3 grid read like a telephone keypad, as seen in
    // the orientation the page is printed in.
    const bool portrait = GetMsFeatureValueOr(manager, XpsMsFeatures::kOrientation, XpsIds::kMsPortrait) == XpsIds::kMsPortrait;
    struct AnchorRow {
        std::int32_t value;
        int portrait;
        int other;
    };
    // The second key is the first after a quarter turn to the left: top middle 2 becomes middle
    // left 4, bottom right 9 becomes top right 3, and the centre 5 stays. A new row has to keep to
    // that turn.
    static constexpr AnchorRow kAnchors[] = {
        {7466, 2, 4}, {7463, 3, 1}, {7461, 4, 8}, {7467, 5, 5},
        {7464, 6, 2}, {7462, 7, 9}, {7468, 8, 6}, {7465, 9, 3},
    };
    const std::int32_t anchor = settings->GetOptionValueFromAttributeBytes(XpsFeature(XpsIds::kAnchorPoint));
    // The top left corner has no row; it is this default, key 1 in portrait and 7 otherwise. An
    // anchor value missing from the table ends up there too.
    int code = portrait ? 1 : 7;
    for (const AnchorRow& row : kAnchors) {
        if (row.value == anchor) {
            code = portrait ? row.portrait : row.other;
        }
    }

    // Whether the output size is one of the device's papers, by the
    // device's cached paper list (a printer without one counts it as one).
    const XPSInsertionCode sizes(nullptr);
    const int customOutput = sizes.GetOutputAndDocumentPageSizes(pdevobj->hPrinter, *settings).outputNotInList ? 1 : 0;
    char text[256];
    // "where" looks the procedure up and, if it is defined, leaves its dictionary and true; "pop"
    // drops the dictionary before the twelve operands are pushed. A printer without the procedure
    // skips the block. A Letter page in portrait, unscaled, on a listed paper and with the default
    // anchor gives "612 792 0 0 0 0 0 false false false 100 1".
    const int size = std::snprintf(text, sizeof text,
                                   "%%%%TVKFitToPageInit\r\n/TvkNgFtpInit where {pop %d %d %d %d %d %d %d %s %s %s %d "
                                   "%d TvkNgFtpInit} if\r\n",
                                   static_cast<int>(width), static_cast<int>(length), customOutput, 0, 0, 0, 0, "false",
                                   "false", "false", static_cast<int>(scale), code);
    // snprintf returns the length the full text needs, so a value of 256 or more means it was cut.
    // Half a PostScript line would break the job, so nothing is sent.
    if (size <= 0 || static_cast<std::size_t>(size) >= sizeof text) {
        return;
    }
    DWORD written = 0;
    // The size leaves out the terminating zero, so that byte does not reach the print stream.
    helper->DrvWriteSpoolBuf(pdevobj, text, static_cast<DWORD>(size), &written);
}
