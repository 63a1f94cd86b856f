// The obelisk and ludgate family's generator: the whole sequence, and the
// job's OID comments (owner, job, job type, start sheet, anti-wrinkle,
// orientation, colour mode, print aspect and mode, accounting, interleave
// and covers). Names reach the comment lines only cleaned
// (CleanHeaderName): no name can end a line or a quoted value.
#include "complugins/devmode/xdevmode.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/workflow/workflowobject.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/productdata.h"
#include "workflow/workflowbase/workflowbase.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

AttributeBytesFeatureId ObFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

template <class... Args>
CXString ObFormat(const char* format, const Args&... args)
{
    return TavikUtilities::formatString(CXString(format), args...);
}

void ObAdd(PdlInsertionList& list, const CXString& text, std::int32_t index, std::int32_t mode = 3)
{
    PdlInsertion item;
    if (StringToAnsiByteBuffer(item, 0, text, index, mode, 0)) {
        list.AddUniqueItem(item);
    }
}

// A product command of the PostScript kind as text; empty when none.
CXString ObProductCommand(const ProductData* product, const char* name)
{
    ByteBuffer command;
    if (product == nullptr || !product->GetPDLCommand(CXString(name), CXString(), 3, command)) {
        return CXString();
    }
    return CXString::FromUtf8(std::string_view(reinterpret_cast<const char*>(command.GetData()), command.GetSize()));
}

// The print-mode groups: products whose quality levels map to the device's
// print modes by a rule of their own (the maker's model codes).
constexpr const char* kObPrintModeGroupA[] = {"OBL9", "OBL9P"};
constexpr const char* kObPrintModeGroupB[] = {"LDG4"};

template <std::size_t N>
bool ObInGroup(const char* const (&group)[N], const CXString& product)
{
    for (const char* id : group) {
        if (product == CXString(id)) {
            return true;
        }
    }
    return false;
}

// Injection points.
constexpr std::int32_t kObBeginStream = 1;
constexpr std::int32_t kObPsAdobe = 2;
constexpr std::int32_t kObComments = 11;
constexpr std::int32_t kObBeginSetup = 16;

// Features and values read here.
constexpr std::int32_t kObDeviceSecurePrintOnly = 486;
constexpr std::int32_t kObSecurePrintOnlyEnabled = 8620;
constexpr std::int32_t kObGrainCompensation = 815;
constexpr std::int32_t kObGrainOn = 9803;
constexpr std::int32_t kObPrintOptimization = 719;
constexpr std::int32_t kObEcoFriendly = 9630;
constexpr std::int32_t kObSpeed = 9631;
constexpr std::int32_t kObPhotographic = 5472;
constexpr std::int32_t kObFastColor = 5474;
constexpr std::int32_t kObTonerSaverQuality = 5481;
constexpr std::int32_t kObMonochromeGrayscale = 6018;
constexpr std::int32_t kObNoColorAdjustment = 6017;
constexpr std::int32_t kObPrinterPanelSetting = 6081;
constexpr std::int32_t kObBooklet = 216;

}  // namespace

bool XPSInsertionCode::InsertObeliskLudgateCode(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                                MsFeatureManager& manager, PdlInsertionList& list)
{
    const ProductData* product = GetProductData();
    // 1. The product's job patch.
    ObAdd(list, ObProductCommand(product, "obelisk-jobpatch-cmd"), kObComments);

    // The colour facts of the job's colour settings.
    const bool colorDevice = m_bColorDevice;
    const std::int32_t adjustmentSet = m_colorAdjustmentSet;

    // 2. The colour setup.
    if (colorDevice) {
        const ObeliskColorRuns runs = AddObeliskColorSetup(printer, pdev, settings, manager, list, adjustmentSet);
        for (const std::int32_t colorClass : runs.intentClasses) {
            AddColorIntents(settings, list, runs.source, colorClass, runs.defaultCmyk);
        }
        if (runs.customAdjustments) {
            AddCustomColorAdjustments(settings, list, runs.source);
        }
        AddObeliskPrintSettingsPage(settings, runs, list);
    }

    // 3 to 12. The job comments.
    AddObeliskJobComments(printer, pdev, settings, manager, list, colorDevice, adjustmentSet);

    // 13 to 15. The page-device settings, with the accounting between them.
    ObeliskPageDevice device;
    GetObeliskPageDeviceFirstHalf(printer, pdev, settings, manager, device);
    AddObeliskAccounting(printer, pdev, settings, list);
    GetObeliskPageDeviceSecondHalf(settings, manager, device);

    // 16 and 17.
    AddObeliskInterleaveAndCovers(printer, settings, manager, list);

    // 18. The image-assist markers.
    GetImageAssistMarkers(printer, settings);

    // 19. Grayline, halftone and spot colours, the image processing, and
    // the blocks.
    AddObeliskImageOptions(settings, list);
    GetObeliskImageProcessing(settings, device);
    ObAdd(list, ObProductCommand(product, "obelisk-color-portal-epilogue-cmd"), kObBeginSetup);
    AddObeliskPageDeviceBlocks(device, m_imageAssistMarkers, list);

    // 20. The feed edge the folding asked for.
    if (device.leadingEdge == 2) {
        ObAdd(list, CXString("%%OID_ATT_FEED_EDGE OID_VAL_FEED_EDGE_SHORT_TRAILING;\n"), kObPsAdobe);
    } else if (device.leadingEdge == 0) {
        ObAdd(list, CXString("%%OID_ATT_FEED_EDGE OID_VAL_FEED_EDGE_SHORT_LEADING;\n"), kObPsAdobe);
    }

    // 21. The rotation; a booklet keeps the answer for the imposition.
    bool rotate = product != nullptr &&
                  IsRotate180Required(*product, settings, manager, pdev, pdev.m_rotation, printer, false);
    if (settings.GetBooleanValueFromAttributeBytes(ObFeature(kObBooklet))) {
        pdev.SetLong(20, rotate ? 1 : 0);
        rotate = false;
    }
    PdlInsertion item;
    AddRotate180Commands(settings, item, list, device.widthPoints, device.lengthPoints, rotate);

    // 22. The driver information.
    AddDriverInfoComments(printer, list, manager);
    return true;
}

void XPSInsertionCode::AddObeliskJobComments(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                             MsFeatureManager& manager, PdlInsertionList& list, bool colorDevice,
                                             std::int32_t adjustmentSet)
{
    // 3. Owner, domain and job name.
    ObAdd(list, ObFormat("%%%%OID_ATT_JOB_OWNER \"%s\"\n", CleanHeaderName(m_userName)), kObBeginStream);
    CXString domain;
    if (pdev.GetString(31, domain)) {
        ObAdd(list, ObFormat("%%%%OID_ATT_JOB_OWNER_DOMAIN \"%s\"\n", CleanHeaderName(domain)), kObBeginStream);
    }
    ObAdd(list, ObFormat("%%%%OID_ATT_JOB_NAME \"%s\"\n", CleanHeaderName(m_jobName)), kObBeginStream);

    // 5. A device that prints only secure jobs, and a proof of one copy.
    if (printer != nullptr && printer != INVALID_HANDLE_VALUE &&
        DeviceSettingsManager(Printer(printer)).GetOptionValueFromAttributeBytes(ObFeature(kObDeviceSecurePrintOnly)) ==
            kObSecurePrintOnlyEnabled) {
        m_jobType = XpsIds::kSecurePrint;
    }
    CorrectProofJobType(pdev, settings, manager);

    // 4 and 6. The job type block; 7. the start sheet.
    const CXString prefix("%%");
    ObAdd(list, GetOidJobTypeText(printer, pdev, settings, prefix), kObBeginStream);
    ObAdd(list, GetOidStartSheetText(printer, settings, prefix), kObPsAdobe);

    // 8. Anti-wrinkle.
    const std::int32_t grain = settings.GetOptionValueFromAttributeBytes(ObFeature(kObGrainCompensation));
    if (grain != XpsIds::kUnspecified) {
        ObAdd(list,
              CXString(grain == kObGrainOn ? "%%OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_ON;\n"
                                           : "%%OID_ATT_ANTI_WRINKLE OID_VAL_ANTI_WRINKLE_OFF;\n"),
              kObPsAdobe);
    }

    // 9. The content orientation; the first page keeps it for the hooks.
    const std::int32_t orientation = GetLayoutOrientation(settings, manager);
    ObAdd(list,
          CXString(orientation == XpsIds::kMsPortrait
                       ? "%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_PORTRAIT;\n"
                       : "%%OID_ATT_CONTENT_ORIENTATION OID_VAL_CONTENT_ORIENTATION_LANDSCAPE;\n"),
          kObBeginStream);
    if (pdev.m_jobPageCount <= 1) {
        pdev.SetLong(24, static_cast<std::uint32_t>(orientation));
    }

    // 10. The colour mode.
    const CXString blackWhite("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_BLACK_WHITE;\n");
    if (!colorDevice) {
        ObAdd(list, blackWhite, kObBeginStream);
    } else {
        const bool permitted = IsObeliskColorPermitted(printer, pdev, manager);
        if (adjustmentSet == XpsIds::kUnspecified || adjustmentSet == kObPrinterPanelSetting) {
            // The device's panel decides.
        } else if (adjustmentSet == kObMonochromeGrayscale || !permitted) {
            ObAdd(list, blackWhite, kObBeginStream);
        } else if (adjustmentSet == kObNoColorAdjustment) {
            ObAdd(list, CXString("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_NONE;\n"), kObBeginStream);
        } else {
            ObAdd(list, CXString("%%OID_ATT_COLOR_MODE OID_VAL_COLOR_MODE_AUTOMATIC;\n"), kObBeginStream);
        }
    }

    // 11. The print aspect.
    const std::int32_t aspect = settings.GetOptionValueFromAttributeBytes(ObFeature(kObPrintOptimization));
    if (aspect == kObEcoFriendly) {
        ObAdd(list, CXString("%%OID_ATT_PRINT_ASPECT OID_VAL_PRINT_ASPECT_PRINT_FOR_ECONOMY;\n"), kObBeginStream);
    } else if (aspect == kObSpeed) {
        ObAdd(list, CXString("%%OID_ATT_PRINT_ASPECT OID_VAL_PRINT_ASPECT_PRINT_FOR_SPEED;\n"), kObBeginStream);
    }

    // 12. The print mode of a colour device, by product group.
    if (colorDevice) {
        const std::int32_t quality = settings.GetOptionValueFromAttributeBytes(ObFeature(XpsIds::kPrintQualityLevel));
        const bool groupA = ObInGroup(kObPrintModeGroupA, m_productUniqueId);
        const bool groupB = !groupA && ObInGroup(kObPrintModeGroupB, m_productUniqueId);
        const char* mode = nullptr;
        if (quality == XpsIds::kEnhanced) {
            mode = groupA ? "PREMIUM;" : groupB ? "PREMIUM ;" : "STANDARD;";
        } else if (quality == XpsIds::kStandardQuality) {
            mode = groupA || groupB ? "STANDARD;" : "DRAFT;";
        } else if (quality == kObPhotographic) {
            mode = groupA || groupB ? nullptr : "PREMIUM;";
        } else if (quality == kObFastColor) {
            mode = groupA || groupB ? nullptr : "FAST_COLOR;";
        } else if (quality == kObTonerSaverQuality) {
            mode = groupB ? "DRAFT;" : nullptr;
        }
        if (mode != nullptr) {
            ObAdd(list, CXString("%%OID_ATT_PRINT_MODE OID_VAL_PRINT_MODE_") + CXString(mode) + CXString("\n"),
                  kObBeginStream);
        }
    }
}

void XPSInsertionCode::AddObeliskAccounting(HANDLE printer, XOemPdevPs& pdev, AttributeBytesReader& settings,
                                            PdlInsertionList& list) const
{
    AddOidAccounting(printer, pdev, settings, list, CXString("%%"), false, kObPsAdobe);
}

void XPSInsertionCode::AddObeliskInterleaveAndCovers(HANDLE printer, AttributeBytesReader& settings,
                                                     MsFeatureManager& manager, PdlInsertionList& list) const
{
    OidCoverStyle style;
    style.prefix = CXString("%%");
    style.index = kObPsAdobe;
    style.mediaColorName = &XPSInsertionCode::GetObeliskMediaColorName;
    style.mediaTypeName = &XPSInsertionCode::GetObeliskMediaTypeName;
    AddOidInterleaveAndCovers(printer, settings, manager, list, style);
}
