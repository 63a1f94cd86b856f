#include "workflow/workflowbase/rotateimage180handler.h"

#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/productdata.h"
#include "toolbelt/textresourceloader.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum RhF(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}
constexpr tagValueEnum RhV(int value)
{
    return static_cast<tagValueEnum>(value);
}

constexpr auto kRhMediaSizeOption = RhF(168);        // "tkdv-media-size-option"
constexpr auto kRhMediaCol = RhF(210);               // "media-col"
constexpr auto kRhSizesToRotate = RhF(947);          // "tkdv-sizes-to-rotate"
constexpr auto kRhOrientation = RhF(948);            // "tkdv-orientation"
constexpr auto kRhIntelligentRotation = RhF(949);    // "tkdv-intelligent-rotation"
constexpr auto kRhSubsequentRotation = RhF(950);     // "tkdv-subsequent-rotation"
constexpr auto kRhPageRotation = RhF(956);           // "page-rotation"

constexpr auto kRhSefPaperOnly = RhV(6520);                    // "sef-paper-only"
constexpr auto kRhAllPaperSizes = RhV(6521);                   // "all-paper-sizes"
constexpr auto kRhPortrait = RhV(10235);                       // "orientation-portrait"
constexpr auto kRhLandscape = RhV(10236);                      // "orientation-landscape"
constexpr auto kRhPortraitAndLandscape = RhV(10237);           // "orientation-portrait-and-landscape"
constexpr auto kRhIntelligentEnable = RhV(10238);              // "intelligent-rotation-enable"
constexpr auto kRhIntelligentDisable = RhV(10239);             // "intelligent-rotation-disable"
constexpr auto kRhSubsequentEnable = RhV(10240);               // "subsequent-rotation-enable"
constexpr auto kRhSubsequentDisable = RhV(10241);              // "subsequent-rotation-disable"
constexpr int kRhQuilln = 8432;                                // "tkdv-quilln"

// The display texts of the two choices of their own.
constexpr std::uint32_t kRhSefPaperOnlyText = 4389;
constexpr std::uint32_t kRhAllPaperSizesText = 4382;

const char* const kRhRotate180 = "rotate-180";

}  // namespace

RotateImage180Handler::RotateImage180Handler(const ProductData& productData) : m_productData(productData) {}

RotateImage180Handler::~RotateImage180Handler() = default;

void RotateImage180Handler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(kRhMediaCol, kRhMediaSizeOption),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    observerInterfaces.RegisterUpgradeObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                               SettingIdentifier(kRhPageRotation), OBSERVER_PRIORITY_FEATURE_SYNC);
    // An upgrade observer hears only of imported settings; the user's own
    // choice of the rotation is a value change of the current settings.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(kRhPageRotation),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
}

void RotateImage180Handler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_pIntegrator = &integrator;
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    caps.AddListOfFeaturesSupportedCapability(
        SettingIdentifier(),
        {FeatureId(kRhOrientation), FeatureId(kRhIntelligentRotation), FeatureId(kRhSubsequentRotation)}, true);
    caps.AddOptionsCapability(SettingIdentifier(kRhOrientation),
                              {ValueId(kRhPortrait), ValueId(kRhLandscape), ValueId(kRhPortraitAndLandscape)}, false);
    caps.AddOptionsCapability(SettingIdentifier(kRhIntelligentRotation),
                              {ValueId(kRhIntelligentEnable), ValueId(kRhIntelligentDisable)}, false);
    caps.AddOptionsCapability(SettingIdentifier(kRhSubsequentRotation),
                              {ValueId(kRhSubsequentEnable), ValueId(kRhSubsequentDisable)}, false);

    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    const bool quilln = m_productData.GetControllerFamily(true) == kRhQuilln;
    defaults.GetOptionFeature(FeatureId(kRhIntelligentRotation))
        .SetValue(ValueId(quilln ? kRhIntelligentDisable : kRhIntelligentEnable), true, false);
    defaults.GetOptionFeature(FeatureId(kRhSubsequentRotation)).SetValue(ValueId(kRhSubsequentDisable), true, false);
    defaults.GetOptionFeature(FeatureId(kRhSizesToRotate)).SetValue(ValueId(kRhSefPaperOnly), true, false);
    defaults.GetOptionFeature(FeatureId(kRhOrientation)).SetValue(ValueId(kRhPortraitAndLandscape), true, false);
}

void RotateImage180Handler::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
}

void RotateImage180Handler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    RuleHandlerSupport::ForEachFeatureChange(notification, [this](const FeatureChangeNotification& change) {
        const tagFeatureEnum leaf = change.GetSettingIdWithContext().GetLeafFeatureEnum();
        if (leaf == kRhMediaSizeOption && change.GetSettingsInstanceId().GetSettingsEnum() == SETTINGS_CAPABILITIES) {
            UpdateSizesToRotate();
        } else if (leaf == kRhPageRotation) {
            FollowPageRotation();
        }
    });
}

void RotateImage180Handler::UpdateSizesToRotate()
{
    if (m_pIntegrator == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    std::vector<ValueId> sizes;
    caps.GetSupportedValues(SettingIdentifier(kRhMediaCol, kRhMediaSizeOption), sizes);
    sizes.emplace_back(kRhSefPaperOnly);
    sizes.emplace_back(kRhAllPaperSizes);
    caps.AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(kRhSizesToRotate), true);
    caps.AddOptionsCapability(SettingIdentifier(kRhSizesToRotate), sizes, false);
    ValueId(kRhSefPaperOnly).ChangeAssociatedDisplayString(TextResourceLoader::LoadStringW(kRhSefPaperOnlyText));
    ValueId(kRhAllPaperSizes).ChangeAssociatedDisplayString(TextResourceLoader::LoadStringW(kRhAllPaperSizesText));
}

void RotateImage180Handler::FollowPageRotation()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    const ValueId rotation = m_pFeatureServices->GetOptionFeature(SettingIdentifier(kRhPageRotation)).GetValue();
    const auto set = [this](tagFeatureEnum feature, tagValueEnum value) {
        m_pFeatureServices->GetOptionFeature(SettingIdentifier(feature)).SetValue(ValueId(value), true, false);
    };
    if (rotation.GetValueName() == CXString(kRhRotate180)) {
        set(kRhIntelligentRotation, kRhIntelligentDisable);
        set(kRhSubsequentRotation, kRhSubsequentEnable);
        set(kRhSizesToRotate, kRhAllPaperSizes);
        set(kRhOrientation, kRhPortraitAndLandscape);
    } else {
        set(kRhIntelligentRotation, kRhIntelligentDisable);
        set(kRhSubsequentRotation, kRhSubsequentDisable);
    }
}
