// The phases of the job ticket that correct the document-level settings:
// forms, colour, the tray of one product, colorants, the image shift of
// pre-cut tabs, the document format, copies and collation, proof jobs, the
// device's media names, pad printing, the media description and the
// creator attributes.
#include <array>

#include "complugins/devmode/xdevmode.h"
#include "complugins/renbase/renbase.h"
#include "complugins/renbase/renbasefeatures.h"
#include "complugins/renbase/renbasesettings.h"
#include "complugins/renbase/renbaseticketjob.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/modulepath.h"

using namespace RenBaseIds;
using namespace RenBaseSettings;

namespace {

// The settings that say where colour comes from, in the order they are set.
constexpr std::array<tagFeatureEnum, 16> kRenBaseColourSources = {
    F(129), F(131), F(130), F(123), F(125), F(124), F(293), F(295),
    F(294), F(126), F(128), F(127), F(135), F(136), F(137), F(671),
};
constexpr auto kRenBaseEmbeddedProfiles = F(671);

struct RenBaseMediaName {
    int mediaType;
    int deviceName;
};

constexpr RenBaseMediaName kRenBaseMediaNames[] = {
    {6803, 10376}, {6805, 10374}, {6814, 10360}, {6815, 10370}, {6816, 10371},  {6817, 10346},  {6818, 10348},
    {6819, 10364}, {6820, 10372}, {6821, 10359}, {6822, 10363}, {6832, 10350},  {6833, 10349},  {6834, 10351},
    {6838, 10347}, {6839, 10358}, {6840, 10379}, {6841, 10380}, {6842, 10381},  {6843, 10382},  {6844, 10383},
    {6851, 10365}, {6853, 10367}, {6854, 10375}, {6856, 10368}, {6857, 10369},  {6859, 10373},  {6863, 10362},
    {6869, 10378}, {6878, 10366}, {6885, 10377}, {6888, 10353}, {6889, 10354},  {10294, 10356}, {10396, 10361},
    {10398, 10352}, {10400, 10355}, {10401, 10357},
};

// A five-colorant list of a "normal" set loses its fifth; then, when no
// colorant name is chosen for the job or its page overrides, multipass
// printing does not travel.
void RenBaseTrimColorants(FeatureServices& s, const SettingIdentifier& colorantSet,
                          const SettingIdentifier& pageOverrideColorantName)
{
    const SettingIdentifier colorants(colorantSet, kColorantCol);
    if (Option(s, SettingIdentifier(colorantSet, kColorantSetName)) != kColorantSetNormal) {
        return;
    }
    if (ItemCount(s, colorants) == 5) {
        s.GetListOfValues(colorants).DeleteItem(4u);
    }
    const tagValueEnum pageName = Option(s, pageOverrideColorantName);
    if (Option(s, Path(kJob, kUiColorantName)) == kUiColorantNameNone &&
        (pageName == kUnspecified || pageName == kUiColorantNameNone) && Supported(s, Path(kPrintMultipass))) {
        Unspecify(s, Path(kPrintMultipass));
    }
}

// The application's name as a keyword: lower case, without a folder, an
// extension or blanks.
CXString RenBaseCreatorKeyword(const CXString& application)
{
    CXString lower = application;
    lower.MakeLower();
    return TavikUtilities::GetNameWithoutExtensionOrSpaces(lower);
}

}  // namespace

ValueId RenBase::MapMediaTypeForDevice(const ValueId& mediaType)
{
    for (const RenBaseMediaName& row : kRenBaseMediaNames) {
        if (mediaType.GetValueEnum() == row.mediaType) {
            return ValueId(V(row.deviceName));
        }
    }
    return mediaType;
}

void RenBase::ApplyFormsClientIdAndColour(TicketJob& job)
{
    FeatureServices& s = *job.services;
    // 1. A blank form name does not travel.
    const SettingIdentifier formName(SettingIdentifier(kFormsCol, 0u), kFormName);
    CXString form;
    if (Supported(s, formName) && String(s, formName, form) && form.Trim().IsEmpty()) {
        Unspecify(s, Path(kFormsCol));
    }
    ApplyClientJobId(job);
    if (!Supported(s, Path(kColorAdjustmentSet))) {
        return;
    }
    // 2. Colour adjustment.
    if (!HasColorCodeInDocumentName(job.printer, job.publicDevmode, job.jobName)) {
        SetOption(s, Path(kColorAdjustmentSet), kAdjustmentMonochrome);
    }
    const std::int32_t sync = job.privateDevmode->GetOptionValueFromAttributeBytes(
        AttributeBytesFeatureId(kSyncAppAndDriverBlackAndWhite));
    const tagValueEnum adjustment = Option(s, Path(kColorAdjustmentSet));
    const tagValueEnum correction = Option(s, Path(kColorOutputCorrection));
    const auto takeCorrection = [&] {
        SetOption(s, Path(kColorAdjustmentSet),
                  correction == kCustomColorCorrection || correction == kUsePrinterControlPanelSetting ? kUnspecified
                                                                                                       : correction);
    };
    if (job.product->IsAcceptableMinimumTKPTLevel(1) && sync != kSyncBwOn) {
        if (adjustment == kAdjustmentMonochrome || correction == kAdjustmentMonochrome) {
            SetOption(s, Path(kColorEffectsType), kColorEffectsMonochrome);
        }
        if (adjustment == kCustomColorCorrection) {
            takeCorrection();
        } else if (adjustment == kAdjustmentMonochrome) {
            SetOption(s, Path(kColorAdjustmentSet), kAutomatic);
        }
    } else if (adjustment == kCustomColorCorrection) {
        takeCorrection();
    } else if (adjustment == kAdjustmentMonochrome && job.controllerFamily != kFamilyTamarack) {
        SetOption(s, Path(kColorAdjustmentSet), kAutomatic);
    }
    // 3. Where colour comes from.
    const tagValueEnum effects = Option(s, Path(kColorEffectsType));
    const tagValueEnum correctionNow = Option(s, Path(kColorOutputCorrection));
    if (effects == kColorEffectsMonochrome) {
        for (const tagFeatureEnum source : kRenBaseColourSources) {
            MarkUnspecified(s, Path(source));
        }
    }
    if (job.controllerFamily != kFamilyBasalt && effects != kColorEffectsMonochrome &&
        correctionNow != kCustomColorCorrection) {
        for (const tagFeatureEnum source : kRenBaseColourSources) {
            if (Supported(s, Path(source)) && IsAutomaticSupported(Path(source))) {
                SetOption(s, Path(source), source == kRenBaseEmbeddedProfiles ? kEmbeddedProfilesAutomatic : kAutomatic);
            } else {
                MarkUnspecified(s, Path(source));
            }
        }
    }
}

void RenBase::ApplyTrayColorantsAndImageShift(TicketJob& job)
{
    FeatureServices& s = *job.services;
    // 4. The automatic tray of one product.
    if (ProductIdLists::Contains(ProductIdLists::kAutomaticTrayUnspecified, job.productId) &&
        Option(s, Path(kMediaCol, kInputTray)) == kAutomaticTray) {
        SetOptionUnspecified(s, Path(kMediaCol, kInputTray));
    }
    // 5. The job's colorants.
    const SettingIdentifier firstPageOverride(kPageOverrides, 0u);
    if (Supported(s, Path(kJob, kColorantSetCol, kColorantCol)) && IsSpecified(s, Path(kJob, kColorantSetCol, kColorantCol))) {
        RenBaseTrimColorants(s, Path(kJob, kColorantSetCol), SettingIdentifier(firstPageOverride, kUiColorantName));
    }
    // 6. The page overrides' colorants.
    const SettingIdentifier overrideColorants(SettingIdentifier(firstPageOverride, kColorantSetCol), kColorantCol);
    if (Supported(s, overrideColorants) && IsSpecified(s, Path(kPageOverrides))) {
        const unsigned int overrides = ItemCount(s, Path(kPageOverrides));
        for (unsigned int item = 0; item < overrides; ++item) {
            const SettingIdentifier pageOverride(kPageOverrides, item);
            RenBaseTrimColorants(s, SettingIdentifier(pageOverride, kColorantSetCol),
                                 SettingIdentifier(pageOverride, kUiColorantName));
        }
    }
    // 7. The image shift of pre-cut tabs.
    if (Supported(s, Path(kPreCutTabsImageShift))) {
        Dimension pageShift;
        Dimension jobShift;
        DimensionValue(s, SettingIdentifier(firstPageOverride, kPreCutTabsImageShift), pageShift);
        DimensionValue(s, Path(kPreCutTabsImageShift), jobShift);
        if (WholeNumber(pageShift, DU_TENTHS_OF_MILLIMETRE) != 0) {
            SetDimension(s, Path(kPreCutTabsImageShift),
                         WholeNumber(jobShift, DU_TENTHS_OF_MILLIMETRE) != 0 ? jobShift : pageShift);
        }
    }
}

void RenBase::ApplyDocumentFormatCopiesAndCollation(TicketJob& job)
{
    FeatureServices& s = *job.services;
    const std::uint32_t kind = job.driverKind;
    // 9. The page description language the ticket announces.
    tagValueEnum format = kUnspecified;
    if (job.controllerFamily == kFamilyQuilln) {
        if ((kind & (kDriverPcl6 | kDriverPcl5)) != 0) {
            format = kFormatPcl;
        }
    } else if ((kind & kDriverPcl5) != 0) {
        format = kFormatPcl;
    } else if ((kind & kDriverPcl6) != 0) {
        format = kFormatPclXl;
    }
    if ((kind & kDriverPostScript) != 0) {
        format = kFormatPostScript;
    } else if ((kind & kDriverXps) != 0) {
        format = kFormatXps;
    } else if ((kind & kDriverPdf) != 0) {
        format = kFormatPdf;
    }
    if (format != kUnspecified) {
        SetOption(s, Path(kDocumentFormat), format);
    }
    // 10. Copies.
    const bool tkptLevel1 = job.product->IsAcceptableMinimumTKPTLevel(1);
    const bool padPrinting = IsSpecified(s, Path(kPadPrinting));
    const tagValueEnum jobType = Option(s, Path(kJobType));
    bool booklet = false;
    Boolean(s, Path(kBooklet), booklet);
    if (!((job.controllerFamily == kFamilyBasalt && tkptLevel1 && padPrinting) || jobType == kFaxJob)) {
        const tagValueEnum selection = Option(s, Path(kCopiesSelection));
        if ((selection == kUnspecified || selection == kUseApplicationCopies) && job.publicDevmode != nullptr) {
            SetInteger(s, Path(kCopies), job.publicDevmode->dmCopies);
        }
        if ((kind & kDriverPostScript) != 0 &&
            job.installedOptions.GetOptionValue(AttributeBytesFeatureId(kInstallableJobStorage)) !=
                kSecureDigitalCard &&
            booklet && job.product->IsModelRequireDriverCollation() && jobType == kNormalPrint) {
            SetInteger(s, Path(kCopies), 1);
        }
    }
    // 11. Collation; the export's filter follows the job type read here.
    const tagValueEnum type = Option(s, Path(kJobType));
    job.jobTypeForFilter = type;
    const tagValueEnum collation = Option(s, Path(kSheetCollate));
    if (job.controllerFamily == kFamilyBasalt && tkptLevel1 && type == kProofPrintJob) {
        if (collation == kUncollated) {
            SetOption(s, Path(kSheetCollate), kCollated);
        }
    } else if (job.controllerFamily == kFamilyBasalt && tkptLevel1 && padPrinting) {
        SetOption(s, Path(kSheetCollate), kUncollated);
    } else if (type != kProofPrintJob) {
        const tagValueEnum selection = Option(s, Path(kCollationSelection));
        if (booklet) {
            SetOption(s, Path(kSheetCollate), kCollated);
        } else if ((selection == kSelectedApplicationCollation || selection == kUnspecified) &&
                   job.publicDevmode != nullptr) {
            SetOption(s, Path(kSheetCollate), job.publicDevmode->dmCollate == 1 ? kCollated : kUncollated);
        }
    } else {
        SetOption(s, Path(kSheetCollate), kCollated);
    }
    if (Supported(s, Path(kPagesPerSubset)) && !IsSpecified(s, Path(kPagesPerSubset))) {
        Unspecify(s, Path(kPagesPerSubset));
    }
    if (type == kPrintWith) {
        SetOption(s, Path(kSheetCollate), kCollated);
    }
    if (Supported(s, Path(kPrintQualityLevel))) {
        MarkUnspecified(s, Path(kPrinterResolution));
    }
    // 12. A smart proof of one copy is an ordinary job.
    std::int32_t copies = 0;
    Integer(s, Path(kCopies), copies);
    if (type == kProofPrintJob && Option(s, Path(kAdvSmartProof)) == kAdvSmartProofEnabled && copies == 1) {
        SetOption(s, Path(kJobType), kNormalPrint);
        Unspecify(s, Path(kProofPrint));
        SetOption(s, Path(kJobSaveDisposition, kSaveDisposition), kSaveDispositionNone);
        Unspecify(s, SettingIdentifier(kJobSaveDisposition, kSaveInfo, 0u));
    }
}

void RenBase::ApplyMediaAndCreator(TicketJob& job)
{
    FeatureServices& s = *job.services;
    // 13. The device's own media names.
    if (ProductIdLists::Contains(ProductIdLists::kMediaTypeNameSyntax, job.productId)) {
        const auto mapMedia = [&](const SettingIdentifier& collection) {
            const SettingIdentifier mediaType(SettingIdentifier(collection, kMediaCol), kMediaType);
            const tagValueEnum current = Option(s, mediaType);
            if (current != kUnspecified) {
                SetOption(s, mediaType, MapMediaTypeForDevice(ValueId(current)).GetValueEnum());
            }
        };
        const tagValueEnum covers = Option(s, Path(kCoverOptions));
        if (covers == kCoverFrontOnly || covers == kCoverBothSame || covers == kCoverBothDifferent) {
            mapMedia(Path(kCoverFront));
        }
        if (covers == kCoverBackOnly || covers == kCoverBothSame || covers == kCoverBothDifferent) {
            mapMedia(Path(kCoverBack));
        }
        for (const tagFeatureEnum list : {kInsertSheet, kPageOverrides}) {
            const unsigned int items = ItemCount(s, Path(list));
            for (unsigned int item = 0; item < items; ++item) {
                mapMedia(SettingIdentifier(list, item));
            }
        }
    }
    // 14. A single back-cover pad takes the job's sheet size.
    const SettingIdentifier padSize = Path(kPadPrinting, kCoverBackPad, kMediaCol, kMediaSize);
    if (Supported(s, Path(kPadPrinting)) && Option(s, Path(kPadPrinting, kPadPrintingType)) == kPadsSingleBackCover &&
        Option(s, Path(kPadPrinting, kCoverBackPad, kMediaCol, kMediaSizeOption)) == kUnspecified) {
        MarkSpecified(s, padSize);
        const SettingIdentifier jobSize = Path(kJob, kEffectiveCol, kMediaCol, kMediaSize);
        for (const tagFeatureEnum side : {kXDimension, kYDimension}) {
            Dimension length;
            DimensionValue(s, SettingIdentifier(jobSize, side), length);
            SetDimension(s, SettingIdentifier(padSize, side), length);
        }
    }
    // 15. The media description defaults to the media's key.
    const SettingIdentifier description = Path(kMediaCol, kMediaDescription);
    const tagValueEnum key = Option(s, Path(kMediaCol, kMediaKey));
    if (Supported(s, description) && !IsSpecified(s, description) && key != kUnspecified) {
        SetOption(s, description, key);
    }
    // 16. The application.
    if (Supported(s, Path(kCreatorNamePdl)) || Supported(s, Path(kCreatorVersionPdl))) {
        CXString application;
        job.pdev->GetString(33, application);
        const CXString keyword = RenBaseCreatorKeyword(application);
        if (Supported(s, Path(kCreatorNamePdl))) {
            if (!keyword.IsEmpty()) {
                s.GetOptionFeature(Path(kCreatorNamePdl)).SetValue(keyword, true);
            } else {
                SetOption(s, Path(kCreatorNamePdl), kUnknownApplication);
            }
        }
        CXString version;
        job.pdev->GetString(34, version);
        SetString(s, Path(kCreatorVersionPdl), version);
    }
    // 17. The driver.
    if (Supported(s, Path(kCreatorNameAttributes)) || Supported(s, Path(kCreatorVersionAttributes))) {
        tagValueEnum driver = kPsDriver;
        switch (job.driverKind) {
        case kDriverPcl6:
            driver = kPcl6Driver;
            break;
        case kDriverPcl5:
            driver = job.pcl5Variant == kPcl5ColourVariant ? kPcl5cDriver : kPcl5eDriver;
            break;
        case kDriverRaster:
            driver = kRasterDriver;
            break;
        case kDriverXps:
            driver = kXpsDriver;
            break;
        case kDriverPdf:
            driver = kPdfDriver;
            break;
        default:
            break;
        }
        SetOption(s, Path(kCreatorNameAttributes), driver);
        SetString(s, Path(kCreatorVersionAttributes),
                  TavikUtilities::formatString("%s; DCP: %s(%s)", CXString(kBuildVersionStamp),
                                               job.ownProduct->GetPrinterProductUniqueId(),
                                               job.ownProduct->GetInfo(CXString("DCPVERSION"))));
    }
}
