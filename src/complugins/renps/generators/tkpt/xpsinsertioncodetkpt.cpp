// The generator of the devices that take the job ticket: the ticket holds
// nearly every setting, so the stream gets only what the interpreter must
// know itself: an optional PJL job wrapper, the page-level media block
// (one setpagedevice, retried one value at a time when the device refuses
// it), the per-sheet image-assist marker and the rotation of the page.
#include <string>

#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/attributes/valueid.h"
#include "complugins/renps/features/pagerotationreaders.h"
#include "complugins/renps/injection/pdlinsertionlist.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/dimension.h"
#include "toolbelt/productdata.h"
#include "toolbelt/tavikexception.h"
#include "complugins/renps/xoempdevps.h"
#include "complugins/renps/injection/xpsinsertioncode.h"

namespace {

namespace TkptIds {
constexpr std::int32_t kPrintTkif = 286;
constexpr std::int32_t kTrayFeed = 711;
constexpr std::int32_t kTrayFeedManual = 9605;
constexpr std::int32_t kBooklet = 216;
constexpr std::int32_t kCollated = 5410;
constexpr std::int32_t kTwoSidedLongEdge = 5421;
constexpr std::int32_t kTwoSidedShortEdge = 5422;
constexpr std::int32_t kColor = 5970;
constexpr std::int32_t kMsLandscape = 5011;
constexpr std::int32_t kMsOff = 5190;
// FEAT_MS_PS_MIRRORED_IMAGE.
constexpr std::int32_t kMsMirroredImage = 27;
constexpr std::int32_t kEnvelopePageSize = 25002;
// The PDEV's job-data items this generator writes.
constexpr std::int32_t kItemPageTurn = 20;
constexpr std::int32_t kItemOrientation = 24;
}  // namespace TkptIds

AttributeBytesFeatureId TkptFeature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

std::int32_t TkptPoints(std::int32_t tenthsOfMillimetre)
{
    return static_cast<std::int32_t>(
        Dimension(tenthsOfMillimetre, DU_TENTHS_OF_MILLIMETRE).GetDoubleValue(DU_POINTS, 6, 0) + 0.499999);
}

// The value's name as it may stand in a PostScript string and in the DSC
// comment line before it.
struct TkptName {
    CXString comment;
    CXString string;
};

TkptName TkptValueName(std::int32_t value, const CXString& newName = CXString())
{
    CXString name = newName;
    const auto id = static_cast<DataModelIds::tagValueEnum>(value);
    if (name.IsEmpty() && ValueId::DoesValueIdExist(id)) {
        name = ValueId(id).GetAsCpssString();
    }
    return {XPSInsertionCode::CleanHeaderName(name), XPSInsertionCode::EscapePostScriptString(name)};
}

// One setting's two forms: its entry of the combined dictionary (with its
// DSC comment) and its own guarded setpagedevice for the retry.
struct TkptForms {
    CXString dsc;
    CXString guarded;
};

void TkptAdd(PdlInsertionList& list, std::int32_t key, std::int32_t index, std::int32_t mode, const CXString& text)
{
    PdlInsertion item;
    if (StringToAnsiByteBuffer(item, key, text, index, mode, 0)) {
        list.AddUniqueItem(item);
    }
}

}  // namespace

bool XPSInsertionCode::GenerateForTkptDevices(HANDLE printer, XOemPdevPs& pdev, XDevmode& settings,
                                              MsFeatureManager& manager, PdlInsertionList& list)
{
    ProductData* product = GetProductData();

    // 1. The PJL job wrapper.
    if (product != nullptr && product->GetTKPTLevel() >= 1.0) {
        TkptAdd(list, 0, PdlInsertion::kIndexInitialBlock, 3, CXString("\x1b%-12345X@PJL JOB\n"));
        TkptAdd(list, 0, PSINJECT_BEGINSTREAM, 3, CXString("@PJL ENTER LANGUAGE = POSTSCRIPT\n"));
        TkptAdd(list, 0, PSINJECT_ENDSTREAM, 3, CXString("\x1b%-12345X@PJL EOJ\n\x1b%-12345X"));
    }

    // 2. The effective media and the job's own.
    std::unique_ptr<AttributeBytesIndexedList> effectiveMedia;
    if (const auto effective = settings.GetCollectionFromAttributeBytes(TkptFeature(XpsIds::kEffectiveCol))) {
        effectiveMedia = effective->GetCollection(TkptFeature(XpsIds::kMediaCol));
    }
    const auto jobMedia = settings.GetCollectionFromAttributeBytes(TkptFeature(XpsIds::kMediaCol));

    // 3. The page size and the envelope test.
    const EffectivePageSize page = GetEffectivePageSize(printer, settings, manager);
    bool envelope = page.envelope;
    bool secondEnvelopeTest = true;
    if (IsOutputScalingActive(printer, settings, pdev)) {
        envelope = GetOutputAndDocumentPageSizes(printer, settings).output.pageSizeType == TkptIds::kEnvelopePageSize;
        secondEnvelopeTest = false;
    }

    // 4. Page size.
    const std::int32_t width = TkptPoints(page.record.width);
    const std::int32_t length = TkptPoints(page.record.length);
    CXString note = page.note;
    if (!note.IsEmpty()) {
        note += CXString("\n\t");
    }
    const char* custom = page.notInDeviceList ? "true" : "false";
    TkptForms pageSize;
    pageSize.dsc.Format(CXString("\n\t%%%%BeginFeature: *PageSize %s\n\t%s/PageSize [%d %d] /CustomPageSize %s\n"),
                        CleanHeaderName(page.name), note, width, length, CXString(custom));
    pageSize.guarded.Format(
        CXString("\n\tfeaturebegin{<< /PageSize [%d %d] /CustomPageSize %s >> setpagedevice}featurecleanup"), width,
        length, CXString(custom));

    // 5. Media type.
    if (envelope && !m_bTrayMediaKnown) {
        m_mediaType = XpsIds::kEnvelope;
    }
    std::vector<PageSize> paperSizes;
    if (m_pServices != nullptr) {
        const DEVMODEW* devmode = settings.GetDevmode();
        const bool customSize = devmode != nullptr && (devmode->dmFields & (DM_PAPERLENGTH | DM_PAPERWIDTH)) != 0;
        try {
            paperSizes = m_pServices->FindPageSizesForMsPaperId(
                customSize ? 256 : GetMsFeatureValueOr(manager, XpsMsFeatures::kPaperSize, 0), false);
        } catch (const TavikException&) {
            // The services cannot size the paper: no envelope by its size.
            paperSizes.clear();
        }
    }
    TkptForms mediaType;
    if (m_mediaType == XpsIds::kUnspecified) {
        mediaType.dsc = CXString("\n\t%%BeginFeature: *Media Type Auto-Select\n\t/MediaType null\n");
        mediaType.guarded = CXString("\n\tfeaturebegin{<< /MediaType null >> setpagedevice}featurecleanup");
    } else {
        CXString userName;
        if (m_mediaType >= XpsIds::kFirstRunTimeValue && effectiveMedia != nullptr) {
            effectiveMedia->GetOptionValueOrNewId(TkptFeature(XpsIds::kMediaType), userName);
        }
        TkptName name = TkptValueName(m_mediaType, userName);
        if (secondEnvelopeTest && !m_bTrayMediaKnown && m_pServices != nullptr && !paperSizes.empty() &&
            m_pServices->IsPageSizeOfKind(paperSizes, static_cast<DataModelIds::PageSizeTypeEnum>(TkptIds::kEnvelopePageSize))) {
            m_mediaType = XpsIds::kEnvelope;
            name = TkptValueName(XpsIds::kEnvelope);
        }
        mediaType.dsc.Format(CXString("\n\t%%%%BeginFeature: *Media Type %s\n\t/MediaType (%s)\n"), name.comment,
                             name.string);
        mediaType.guarded.Format(CXString("\n\tfeaturebegin{<< /MediaType (%s) >> setpagedevice}featurecleanup"),
                                 name.string);
    }

    // 6. Collation, unless the ticket carries it.
    TkptForms collation;
    if (!settings.GetBooleanValueFromAttributeBytes(TkptFeature(TkptIds::kPrintTkif))) {
        if (!pdev.m_bDriverCollation &&
            GetMsFeatureValueOr(manager, XpsMsFeatures::kCollation, XpsIds::kUnspecified) == TkptIds::kCollated) {
            collation.dsc = CXString("\n\t%%BeginFeature: *Collation On\n\t/Collate true\n");
            collation.guarded = CXString("\n\tfeaturebegin{<< /Collate true >> setpagedevice}featurecleanup");
        } else {
            collation.dsc = CXString("\n\t%%BeginFeature: *Collation Off\n\t/Collate false\n");
            collation.guarded = CXString("\n\tfeaturebegin{<< /Collate false >> setpagedevice}featurecleanup");
        }
    }

    // 7. Media colour.
    TkptForms mediaColor;
    if (m_mediaColor == XpsIds::kUnspecified) {
        mediaColor.dsc = CXString("\n\t%%BeginFeature: *Media Color Auto-Select\n\t/MediaColor null\n");
        mediaColor.guarded = CXString("\n\tfeaturebegin{<< /MediaColor null >> setpagedevice}featurecleanup");
    } else {
        const TkptName name = TkptValueName(m_mediaColor);
        mediaColor.dsc.Format(CXString("\n\t%%%%BeginFeature: *Media Color %s\n\t/MediaColor (%s)\n"), name.comment,
                              name.string);
        mediaColor.guarded.Format(CXString("\n\tfeaturebegin{<< /MediaColor (%s) >> setpagedevice}featurecleanup"),
                                  name.string);
    }

    // 8. Input slot, through the device's own tray procedure.
    TkptForms inputSlot;
    if (jobMedia != nullptr && jobMedia->GetOptionValue(TkptFeature(TkptIds::kTrayFeed)) == TkptIds::kTrayFeedManual) {
        inputSlot.dsc = CXString("\n\t%%BeginFeature: *InputSlot manual-check\n\t(manual-check) tavik$MediaInputTray\n");
        inputSlot.guarded =
            CXString("\n\tfeaturebegin{<< (manual-check) tavik$MediaInputTray >> setpagedevice}featurecleanup");
    } else if (m_inputTray == XpsIds::kUnspecified || m_inputTray == XpsIds::kAutomaticTray) {
        inputSlot.dsc = CXString("\n\t%%BeginFeature: *InputSlot Automatic\n\t(automatic) tavik$MediaInputTray\n");
        inputSlot.guarded =
            CXString("\n\tfeaturebegin{<< (automatic) tavik$MediaInputTray >> setpagedevice}featurecleanup");
    } else {
        const TkptName name = TkptValueName(m_inputTray);
        inputSlot.dsc.Format(CXString("\n\t%%%%BeginFeature: *InputSlot %s\n\t(%s) tavik$MediaInputTray\n"),
                             name.comment, name.string);
        inputSlot.guarded.Format(
            CXString("\n\tfeaturebegin{<< (%s) tavik$MediaInputTray >> setpagedevice}featurecleanup"), name.string);
    }

    // 9. Image quality.
    TkptForms quality;
    const std::int32_t qualityLevel = settings.GetOptionValueFromAttributeBytes(TkptFeature(XpsIds::kPrintQualityLevel));
    if (qualityLevel != XpsIds::kUnspecified) {
        const TkptName name = TkptValueName(qualityLevel);
        quality.dsc.Format(CXString("\n\t%%%%BeginFeature: *Image Quality %s\n\t/PostRenderingEnhance true\n\t"
                                    "/PostRenderingEnhanceDetails currentpagedevice\n\t1 index get 1 dict copy\n\t"
                                    "dup /Type 33 put\n\tdup /OutputMode (%s) put\n"),
                           name.comment, name.string);
        quality.guarded.Format(CXString("\n\tfeaturebegin{<< /PostRenderingEnhance true /PostRenderingEnhanceDetails "
                                        "currentpagedevice 1 index get 1 dict copy dup /Type 33 put dup /OutputMode "
                                        "(%s) put >> setpagedevice}featurecleanup"),
                               name.string);
    }

    // 10. Colour model.
    TkptForms colorModel;
    if (m_colorMode != XpsIds::kUnspecified) {
        const CXString model(m_colorMode == TkptIds::kColor ? "DeviceCMYK" : "DeviceGray");
        colorModel.dsc.Format(CXString("\n\t%%%%BeginFeature: *Output Color Mode %s\n\t /ProcessColorModel /%s\n"),
                              model, model);
        colorModel.guarded.Format(
            CXString("\n\tfeaturebegin{<< /ProcessColorModel /%s>> setpagedevice}featurecleanup"), model);
    }

    // 11. Duplex (these DSC forms have no colon after BeginFeature).
    TkptForms duplex;
    const std::int32_t sides = GetMsFeatureValueOr(manager, XpsMsFeatures::kSidesImaged, XpsIds::kUnspecified);
    if (sides == XpsIds::kOneSided) {
        duplex.dsc = CXString("\n\t%%BeginFeature *Duplex None\n\t/Duplex false /Tumble false\n");
        duplex.guarded = CXString("\n\tfeaturebegin{<< /Duplex false /Tumble false >> setpagedevice}featurecleanup");
    } else if (sides == TkptIds::kTwoSidedLongEdge) {
        duplex.dsc = CXString("\n\t%%BeginFeature *Duplex DuplexNoTumble\n\t/Duplex true /Tumble false\n");
        duplex.guarded = CXString("\n\tfeaturebegin{<< /Duplex true /Tumble false >> setpagedevice}featurecleanup");
    } else if (sides == TkptIds::kTwoSidedShortEdge) {
        duplex.dsc = CXString("\n\t%%BeginFeature *Duplex DuplexTumble\n\t/Duplex true /Tumble true\n");
        duplex.guarded = CXString("\n\tfeaturebegin{<< /Duplex true /Tumble true >> setpagedevice}featurecleanup");
    }

    // 12. The orientation the pages land in. The list is built before the
    // first page starts (count 0) or on it.
    const std::int32_t orientation = GetLayoutOrientation(settings, manager);
    if (pdev.m_jobPageCount <= 1) {
        pdev.SetLong(TkptIds::kItemOrientation, static_cast<std::uint32_t>(orientation));
    }

    // 13. The image-assist markers, from a copy of the settings.
    GetImageAssistMarkers(printer, settings);

    // 14. The block: every value in one setpagedevice, then one at a time.
    const TkptForms* order[] = {&collation, &pageSize, &mediaType, &mediaColor, &inputSlot,
                                &duplex,    &quality,  &colorModel};
    CXString block = CXString("\n% *Page-Level Media Commands\nmark {\n<<\n\n") + m_imageAssistMarkers[0];
    for (const TkptForms* forms : order) {
        block += forms->dsc;
    }
    block += CXString(">> setpagedevice\n} stopped { cleartomark\n(setpagedevice failed, retrying one value at a "
                      "time.) =\n") +
             m_imageAssistMarkers[1];
    for (const TkptForms* forms : order) {
        block += forms->guarded;
    }
    block += CXString("\n} {pop} ifelse\n% *Page-Level Media Commands\n");
    TkptAdd(list, 12, PdlInsertion::kIndexPageSetup, 3, block);

    // 15. The per-sheet marker.
    TkptAdd(list, -2000, PSINJECT_BEGINPAGESETUP, sides == XpsIds::kOneSided ? 11 : 12, m_imageAssistMarkers[2]);

    // 16 and 17. The rotation; a booklet turns its pages itself.
    bool rotate = product != nullptr &&
                  IsRotate180RequiredForTkpt(*product, settings, manager, pdev, pdev.m_rotation, printer);
    if (orientation != TkptIds::kMsLandscape &&
        GetMsFeatureValueOr(manager, TkptIds::kMsMirroredImage, TkptIds::kMsOff) == TkptIds::kMsOff &&
        settings.GetBooleanValueFromAttributeBytes(TkptFeature(TkptIds::kBooklet))) {
        pdev.SetLong(TkptIds::kItemPageTurn, rotate ? 1 : 0);
        rotate = false;
    }
    PdlInsertion item;
    AddRotate180Commands(settings, item, list, width, length, rotate);

    // 18. The driver information.
    AddDriverInfoComments(printer, list, manager);
    return true;
}
