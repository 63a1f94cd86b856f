/*
 * Keeps two forms of the trimmed size of a perfect-bound book in step: the width and height inside
 * the finishings, and a user-interface form made of a size option with custom dimensions. When the
 * capabilities report the finished size as supported, the user-interface features, their ranges
 * and their defaults are added. After that, changes in the current settings are carried across. A
 * change of the user-interface form or of the trim control rewrites the finishings' trims, while a
 * change of those trims goes the other way only as long as no trim control is chosen.
 */
#include "datamodel/handlers/perfectbindinghandler.h"

#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesize.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/operatingsystem.h"

using namespace DataModelIds;
using namespace DataModelValues;

namespace {

// The first six name the trim as the finishings hold it, the next five its user-interface form.
// The last is the media size option, whose values the user-interface size borrows.
constexpr auto kTrimFinishingsCol = static_cast<tagFeatureEnum>(209);
constexpr auto kTrimPerfectBinding = static_cast<tagFeatureEnum>(984);
constexpr auto kTrimControl = static_cast<tagFeatureEnum>(986);
constexpr auto kTrimFinishedSize = static_cast<tagFeatureEnum>(988);
constexpr auto kTrimWidth = static_cast<tagFeatureEnum>(990);
constexpr auto kTrimHeight = static_cast<tagFeatureEnum>(991);
constexpr auto kTrimUiCol = static_cast<tagFeatureEnum>(992);
constexpr auto kTrimUiWidth = static_cast<tagFeatureEnum>(997);
constexpr auto kTrimUiHeight = static_cast<tagFeatureEnum>(998);
constexpr auto kTrimUiSize = static_cast<tagFeatureEnum>(999);
constexpr auto kTrimUiUnits = static_cast<tagFeatureEnum>(1000);
constexpr auto kTrimMediaSizeOption = static_cast<tagFeatureEnum>(168);

// The custom size is recognised by this name and not by a fixed number. The option list and both
// update methods use it, so they must keep sharing one string.
const char* const kTrimCustomName = "pb-trim-custom";
// 279.4 mm, the length of Letter, in tenths of a millimetre.
constexpr double kTrimDefaultUiHeight = 2794;

constexpr auto kTrimNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// The paths in these functions are built on first use and then shared, so they do not depend on
// the order in which static objects of different files are set up. TrimWidth and TrimHeight extend
// this one.
const SettingIdentifier& FinishedSize()
{
    static const SettingIdentifier setting(kTrimFinishingsCol, kTrimPerfectBinding, kTrimFinishedSize);
    return setting;
}

const SettingIdentifier& TrimWidth()
{
    static const SettingIdentifier setting(FinishedSize(), kTrimWidth);
    return setting;
}

const SettingIdentifier& TrimHeight()
{
    static const SettingIdentifier setting(FinishedSize(), kTrimHeight);
    return setting;
}

const SettingIdentifier& TrimControl()
{
    static const SettingIdentifier setting(kTrimFinishingsCol, kTrimPerfectBinding, kTrimControl);
    return setting;
}

// The size is addressed inside the user-interface collection, whereas the custom width and height
// are addressed directly at the root. Registration, reading and writing have to use the same form.
const SettingIdentifier& UiSize()
{
    static const SettingIdentifier setting(kTrimUiCol, kTrimUiSize);
    return setting;
}

ValueId TrimValue(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

}  // namespace

// The services may be null. Then only the custom size can be carried to the trims, and the trims
// are not carried back at all.
PerfectBindingHandler::PerfectBindingHandler(ApplicationFeatureServicesBase* applicationServices)
    : m_pApplicationServices(applicationServices)
{
}

PerfectBindingHandler::~PerfectBindingHandler() = default;

// This registration watches the capabilities, the one below the current settings;
// ProcessNotification tells them apart by the settings instance.
void PerfectBindingHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), FinishedSize(),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
}

void PerfectBindingHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // A registration for a collection hears of the collection's own changes
    // only, so the trim width and height are registered for as well: a
    // ticket that changes the trims of an existing finished size is carried
    // over too.
    const SettingIdentifier watched[] = {
        UiSize(),     TrimControl(), FinishedSize(), SettingIdentifier(kTrimUiWidth), SettingIdentifier(kTrimUiHeight),
        TrimWidth(), TrimHeight(),
    };
    for (const SettingIdentifier& setting : watched) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), setting,
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void PerfectBindingHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    RuleHandlerSupport::ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingsEnum instance = change.GetSettingsInstanceId().GetSettingsEnum();
        const SettingIdentifier& setting = change.GetSettingIdWithContext();
        if (instance == SETTINGS_CAPABILITIES) {
            ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
            // The notification says that support changed, not that it is there now, so the
            // capabilities are asked before anything is added.
            if (change.GetFeatureChangeId().GetFeatureChangeEnum() == FEAT_CHANGE_SUPPORTED_CHANGED &&
                capabilities != nullptr && capabilities->IsFeatureSupported(FinishedSize(), true, true)) {
                AddPerfectTrimSizeUIFeatureSupport();
            }
            return;
        }
        // The test for null services also covers IsTrimControlChosen, which uses them unchecked.
        if (instance != SETTINGS_CURRENT || setting.IsFeatJob() || GetFeatureServices() == nullptr) {
            return;
        }
        // Only the last feature of the path counts. The first group of cases belongs to the side
        // the user edits, together with the control, the second to the finishings.
        switch (static_cast<std::int32_t>(setting.GetLeafFeatureEnum())) {
        case kTrimUiWidth:
        case kTrimUiHeight:
        case kTrimUiSize:
        case kTrimControl:
            UpdateTrimSIzeCPSSFeatures();
            break;
        case kTrimFinishedSize:
        case kTrimWidth:
        case kTrimHeight:
            // A chosen trim control makes the user-interface form lead.
            if (!IsTrimControlChosen()) {
                UpdateTrimSizeUIFeatures();
            }
            break;
        default:
            break;
        }
    });
}

// Declares the features before giving them options and ranges, and sets defaults last. Without a
// source data integrator the capabilities are still added, but no defaults are set.
void PerfectBindingHandler::AddPerfectTrimSizeUIFeatureSupport()
{
    ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
    if (capabilities == nullptr) {
        return;
    }
    const SettingIdentifier root;
    const SettingIdentifier uiWidth(kTrimUiWidth);
    const SettingIdentifier uiHeight(kTrimUiHeight);
    const SettingIdentifier uiUnits(kTrimUiUnits);
    capabilities->AddListOfFeaturesSupportedCapability(
        root, {FeatureId(kTrimUiCol), FeatureId(kTrimUiWidth), FeatureId(kTrimUiHeight), FeatureId(kTrimUiUnits)},
        true);
    capabilities->AddOptionsCapability(uiUnits, {TrimValue(VAL_DRV_UNITS_INCHES), TrimValue(VAL_DRV_UNITS_MILLIMETERS)},
                                       false);

    // The choices are the sizes the media collection supports with the custom one appended: if
    // that supports Letter and A4, the list becomes Letter, A4, custom.
    std::vector<ValueId> options;
    capabilities->GetSupportedValues(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, kTrimMediaSizeOption), options);
    options.push_back(capabilities->GetValueIdForStringValue(FeatureId(kTrimUiSize), CXString(kTrimCustomName)));
    // The size is declared twice: at the root, where its options are attached, and as a member of
    // the user-interface collection, which is the path UiSize() reads and writes.
    capabilities->AddFeatureSupportedCapability(root, FeatureId(kTrimUiSize), true);
    capabilities->AddOptionsCapability(SettingIdentifier(kTrimUiSize), options, true);
    capabilities->AddFeatureSupportedCapability(SettingIdentifier(kTrimUiCol), FeatureId(kTrimUiSize), true);

    // A trim dimension the device gives no range for leaves its custom
    // counterpart without one rather than with an empty range.
    Dimension lower;
    Dimension upper;
    const bool widthRange = capabilities->GetDimensionRange(TrimWidth(), lower, upper, false);
    if (widthRange) {
        capabilities->AddDimensionRangeCapability(uiWidth, lower, upper);
    }
    // Kept for the default width further down. It means something only when widthRange is true, so
    // every use must stay behind that test.
    const Dimension widestTrim = upper;
    Dimension heightLower;
    Dimension heightUpper;
    if (capabilities->GetDimensionRange(TrimHeight(), heightLower, heightUpper, false)) {
        capabilities->AddDimensionRangeCapability(uiHeight, heightLower, heightUpper);
    }

    SourceDataIntegratorInterfaces* integrator = GetSourceDataIntegrator();
    if (integrator == nullptr) {
        return;
    }
    const ListOfFeaturesRef defaults = integrator->GetDefaultSettings();
    // The default width is the widest trim the device can make: a range of 200 to 297 mm gives 297
    // mm. Without a range there is nothing to take it from, while the height has a fixed default
    // that needs none.
    if (widthRange) {
        defaults.GetDimensionFeature(FeatureId(kTrimUiWidth)).SetValue(widestTrim);
    }
    defaults.GetDimensionFeature(FeatureId(kTrimUiHeight))
        .SetValue(Dimension(kTrimDefaultUiHeight, DU_TENTHS_OF_MILLIMETRE));
    integrator->GetSupplementalDefaultSettings()
        .GetOptionFeature(FeatureId(kTrimUiUnits))
        .SetValue(TrimValue(OperatingSystem::UseEnglishPaperSizes() ? VAL_DRV_UNITS_INCHES : VAL_DRV_UNITS_MILLIMETERS),
                  true, false);
}

// Carries the user-interface size to the finishings as far as the trim control allows. With no
// control, or a control of none, width and height both end up unspecified; with face trimming only
// the width is kept; with other controls both are set. For A4 and VAL_FACE that means a width of
// 210 mm and no height.
void PerfectBindingHandler::UpdateTrimSIzeCPSSFeatures()
{
    FeatureServices* services = GetFeatureServices();
    if (services == nullptr) {
        return;
    }
    OptionFeatureRef uiSize = services->GetOptionFeature(UiSize());
    ValueId size;
    // Without a user-interface size the method ends before the clearing steps too, so trims set
    // from elsewhere stay as they are.
    if (!uiSize.GetValue(size, kTrimNoAssert)) {
        return;
    }
    ValueId control;
    // Reset after a failed read, so that nothing the call may have left behind is taken for a
    // chosen control.
    if (!services->GetOptionFeature(TrimControl()).GetValue(control, kTrimNoAssert)) {
        control = ValueId();
    }
    const std::int32_t controlEnum = control.GetValueEnum();
    DimensionFeatureRef width = services->GetDimensionFeature(TrimWidth());
    DimensionFeatureRef height = services->GetDimensionFeature(TrimHeight());
    if (controlEnum != VALUE_ENUM_UNSPECIFIED) {
        // Compared by name because the value was obtained from a string. Custom takes its measures
        // from the two dimension features, a named size from the page size table of the
        // application services.
        if (size.GetValueName() == CXString(kTrimCustomName)) {
            Dimension uiWidth;
            Dimension uiHeight;
            services->GetDimensionFeature(SettingIdentifier(kTrimUiWidth)).GetValue(uiWidth, kTrimNoAssert);
            services->GetDimensionFeature(SettingIdentifier(kTrimUiHeight)).GetValue(uiHeight, kTrimNoAssert);
            width.SetValue(uiWidth);
            height.SetValue(uiHeight);
        } else if (m_pApplicationServices != nullptr) {
            const PageSize page = m_pApplicationServices->GetPageSize(size);
            width.SetValue(page.GetWidth());
            // The custom branch makes no such test and writes a height in any case; for face
            // trimming the step below removes it again.
            if (controlEnum != VAL_FACE) {
                height.SetValue(page.GetLength());
            }
        }
    }
    // Face trimming cuts the face edge only: the book keeps its height.
    if (controlEnum == VAL_FACE) {
        height.SetIsSpecified(false, false);
    }
    // Has to come after the writes above: a control of none counts as specified there and passes
    // through them, and its width and height are taken back here.
    if (controlEnum == VAL_PERFECT_BIND_TRIM_CONTROL_NONE || controlEnum == VALUE_ENUM_UNSPECIFIED) {
        height.SetIsSpecified(false, false);
        width.SetIsSpecified(false, false);
    }
}

// Carries the finishings' trims to the user-interface size. ProcessNotification calls it only
// while no trim control is chosen; otherwise the two directions would compete over the same
// values.
void PerfectBindingHandler::UpdateTrimSizeUIFeatures()
{
    FeatureServices* services = GetFeatureServices();
    if (services == nullptr || m_pApplicationServices == nullptr) {
        return;
    }
    Dimension width;
    if (!services->GetDimensionFeature(TrimWidth()).GetValue(width, kTrimNoAssert)) {
        return;
    }
    Dimension height;
    // Only the width is indispensable. A missing height is passed to the search as an empty
    // Dimension instead of ending the update.
    if (!services->GetDimensionFeature(TrimHeight()).GetValue(height, kTrimNoAssert)) {
        height = Dimension();
    }
    // Only sizes there are: a size that matches none is not made up.
    const std::vector<PageSize> pages = m_pApplicationServices->FindPageSizesByDimensions(width, height, true, false);
    if (pages.empty()) {
        return;
    }
    OptionFeatureRef uiSize = services->GetOptionFeature(UiSize());
    // Letter and A4 are the only sizes shown by name: 210 by 297 mm found as A4 selects A4, while
    // a match with any other page size becomes custom. The loop does not stop at a hit, so if both
    // were found the later one would stand.
    bool named = false;
    for (const PageSize& page : pages) {
        const std::int32_t value = page.GetValueId().GetValueEnum();
        if (value == VAL_NA_LETTER || value == VAL_ISO_A4) {
            uiSize.SetValue(page.GetValueId(), true, false);
            named = true;
        }
    }
    if (!named) {
        // The custom value is looked up through the capabilities; without them the user-interface
        // size keeps its former value.
        ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
        if (capabilities == nullptr) {
            return;
        }
        uiSize.SetValue(capabilities->GetValueIdForStringValue(FeatureId(kTrimUiSize), CXString(kTrimCustomName)),
                        true, false);
        services->GetDimensionFeature(SettingIdentifier(kTrimUiWidth)).SetValue(width);
    }
}

// A control of none counts as chosen, since only an unspecified or unreadable one gives false. The
// user-interface form therefore leads as soon as the control has a value. The feature services
// must not be null here.
bool PerfectBindingHandler::IsTrimControlChosen() const
{
    ValueId control;
    return GetFeatureServices()->GetOptionFeature(TrimControl()).GetValue(control, kTrimNoAssert) &&
           control.GetValueEnum() != VALUE_ENUM_UNSPECIFIED;
}
