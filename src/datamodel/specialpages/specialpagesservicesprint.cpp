// The special pages' adjustments to the job just before it is printed.
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/specialpages/covers.h"
#include "datamodel/specialpages/exceptionlist.h"
#include "datamodel/specialpages/insertlist.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "toolbelt/dimension.h"

using namespace DataModelIds;

namespace {

// The feature ids build setting paths and the value ids are compared with what those paths hold.
// Both are spelled as numbers cast to the enums, so a mistyped number still compiles.
constexpr tagFeatureEnum kPrintBooklet = static_cast<tagFeatureEnum>(216);
constexpr tagFeatureEnum kPrintFinishings = static_cast<tagFeatureEnum>(144);
constexpr tagFeatureEnum kPrintFinishingsCol = static_cast<tagFeatureEnum>(209);
constexpr tagFeatureEnum kPrintBookletMaking = static_cast<tagFeatureEnum>(769);
constexpr tagFeatureEnum kPrintBookletFoldType = static_cast<tagFeatureEnum>(770);
constexpr tagFeatureEnum kPrintEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr tagFeatureEnum kPrintMediaSizeOption = static_cast<tagFeatureEnum>(168);
constexpr tagFeatureEnum kPrintMediaSize = static_cast<tagFeatureEnum>(164);
constexpr tagFeatureEnum kPrintXDimension = static_cast<tagFeatureEnum>(172);
constexpr tagFeatureEnum kPrintYDimension = static_cast<tagFeatureEnum>(173);
constexpr tagFeatureEnum kPrintClientDefaults = static_cast<tagFeatureEnum>(753);
constexpr tagFeatureEnum kPrintFitToPage = static_cast<tagFeatureEnum>(219);
constexpr tagFeatureEnum kPrintControllerFamily = static_cast<tagFeatureEnum>(285);
constexpr tagFeatureEnum kPrintCoverFront = static_cast<tagFeatureEnum>(197);
constexpr tagValueEnum kPrintMixedSizes = static_cast<tagValueEnum>(6732);
constexpr tagValueEnum kPrintAutoScale = static_cast<tagValueEnum>(7260);
constexpr tagValueEnum kPrintHalcyon = static_cast<tagValueEnum>(8431);
constexpr tagValueEnum kPrintShortEdgeConvex = static_cast<tagValueEnum>(9750);
constexpr tagValueEnum kBookletFinishings[] = {static_cast<tagValueEnum>(6278), static_cast<tagValueEnum>(6277),
                                               static_cast<tagValueEnum>(6273), static_cast<tagValueEnum>(6274)};

// An unspecified setting gives false even if it still holds the expected value; the value is
// looked at only once the status is known to be good.
bool HasOptionValue(const Settings& settings, const SettingIdentifier& setting, tagValueEnum expected)
{
    ValueId value;
    return settings.GetOptionValue(setting, value) == SETTING_SPECIFIED && value.GetValueEnum() == expected;
}

}  // namespace

// Three places can declare a booklet, and they are asked in turn until one says yes: the boolean,
// the finishings list, then the fold type in the finishings collection.
bool SpecialPagesServices::IsBooklet() const
{
    const Settings& settings = *m_pSettings;
    bool booklet = false;
    // A specified false does not settle the matter: the search goes on to the finishings.
    if (settings.GetBooleanValue(SettingIdentifier(kPrintBooklet), booklet) == SETTING_SPECIFIED && booklet) {
        return true;
    }
    // "finishings" is a list: any of its values counts.
    const SettingIdentifier finishings(kPrintFinishings);
    const std::uint64_t count = settings.GetNumberOfListItems(finishings);
    for (std::uint32_t i = 0; i < count; ++i) {
        for (const tagValueEnum value : kBookletFinishings) {
            if (HasOptionValue(settings, SettingIdentifier(kPrintFinishings, i), value)) {
                return true;
            }
        }
    }
    // The parent collection has to be specified too, so a fold type left beneath an unspecified
    // collection does not count.
    return settings.IsSettingSpecified(SettingIdentifier(kPrintFinishingsCol)) &&
           HasOptionValue(settings, SettingIdentifier(kPrintFinishingsCol, kPrintBookletMaking, kPrintBookletFoldType),
                          kPrintShortEdgeConvex);
}

// Takes the back cover off a booklet that has both covers, then hands one explicit paper size to
// the inserts, the covers and, with auto scaling, the exceptions.
void SpecialPagesServices::MakePrintInstructionAdjustments()
{
    Settings& settings = *m_pSettings;
    FeatureServices& services = *m_components.m_pFeatureServices;
    if (IsBooklet()) {
        Covers& covers = GetOrCreateCovers();
        // A booklet with just one of the two covers keeps it; the back cover goes only when the
        // front one is there as well.
        if (covers.IsAFrontCover(false) && covers.IsABackCover(false)) {
            RunBracketed([&] { covers.DeleteItem(covers.GetBackCover()); }, false);
        }
    }

    ValueId sizeOption;
    const bool sizeKnown =
        settings.GetOptionValue(SettingIdentifier(kPrintEffectiveCol, FEATURE_ENUM_MEDIA_COL, kPrintMediaSizeOption),
                                sizeOption) == SETTING_SPECIFIED;
    Dimension width;
    Dimension length;
    settings.GetDimensionValue(
        SettingIdentifier(kPrintEffectiveCol, FEATURE_ENUM_MEDIA_COL, kPrintMediaSize, kPrintXDimension), width);
    settings.GetDimensionValue(
        SettingIdentifier(kPrintEffectiveCol, FEATURE_ENUM_MEDIA_COL, kPrintMediaSize, kPrintYDimension), length);
    // An unknown size is treated like mixed sizes: there is no single size to hand out, so the
    // sizing step is skipped. The value is read only when its status was good.
    const bool mixed = !sizeKnown || sizeOption.GetValueEnum() == kPrintMixedSizes;

    const SettingIdentifier jobSize(FEATURE_ENUM_MEDIA_COL, kPrintMediaSize);
    const bool jobSized = settings.IsSettingSpecified(jobSize);
    CapabilitiesManager* capabilities = m_components.m_pCapabilitiesManager;
    // Without a job size or a capabilities manager this is false, which lets the sizing step run
    // for a known, unmixed size.
    const bool printed = jobSized && capabilities != nullptr && capabilities->IsPrintedTkifCapable(jobSize);
    const bool clientSizeSupported =
        capabilities != nullptr &&
        capabilities->IsFeatureSupported(
            SettingIdentifier(kPrintClientDefaults, FEATURE_ENUM_MEDIA_COL, kPrintMediaSize), true, true);
    // For a known, unmixed size: printed true and client size unsupported skips the step, printed
    // true and client size supported runs it, and printed false runs it either way.
    if (!mixed && (!printed || clientSizeSupported)) {
        const bool autoScale =
            jobSized && HasOptionValue(settings, SettingIdentifier(kPrintFitToPage), kPrintAutoScale);
        const bool halcyon = HasOptionValue(settings, SettingIdentifier(kPrintControllerFamily), kPrintHalcyon);
        InsertList& inserts = GetOrCreateInserts();
        Covers& covers = GetOrCreateCovers();
        ExceptionList* exceptions = autoScale ? &GetOrCreateExceptions() : nullptr;
        RunBracketed(
            [&] {
                inserts.EnsurePaperSizeIsSpecified(width, length);
                if (exceptions != nullptr) {
                    exceptions->EnsurePaperSizeIsSpecified(width, length);
                }
                // Support is asked for the front cover's size alone, yet the answer decides for
                // the whole covers object.
                if (services.IsFeatureSupported(
                        SettingIdentifier(kPrintCoverFront, FEATURE_ENUM_MEDIA_COL, kPrintMediaSize, kPrintXDimension),
                        true) &&
                    !halcyon) {
                    // The last argument limits the size to blank covers. Auto scaling lifts that
                    // limit, so printed covers get the size too.
                    covers.EnsurePaperSizeIsSpecified(width, length, !autoScale);
                }
            },
            false);
    }
    // Reached on each path, whether or not something was adjusted.
    NotifySpecialPagesChanges();
}
