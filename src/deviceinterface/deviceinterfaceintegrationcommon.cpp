// The driver-wide features and constraints of every controller family:
// administrator defaults, the universal driver's fallback model, the
// devices without finishing of their own, colour and black-and-white.
#include "constraintengine/contextset.h"
#include "constraintengine/disablecondition.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/deviceinterface.h"
#include "deviceinterface/deviceinterfaceconstraints.h"
#include "deviceinterface/productidlists.h"

namespace {

using namespace DeviceInterfaceConstraints;
using DataModelIds::EQUAL_TO;
using DataModelIds::NOT_EQUAL_TO;

constexpr const char* kDeviceInterfaceCommonSource = "deviceinterface/deviceinterfaceintegrationcommon";
constexpr std::uint32_t kDeviceConstraintsContextId = 31580;

constexpr tagFeatureEnum kDeviceAdminOvrDef = tagFeatureEnum(487);          // "tkdv-device-admin-ovr-def"
constexpr tagFeatureEnum kDeviceAdminOvrDefCfgLocation = tagFeatureEnum(488);  // "tkdv-device-admin-ovr-def-cfg-location"

// The devices that have none of the finishing that D1 to D5 take away.
constexpr const char* kDevicesWithoutProductionFinishing[] = {
    "1.3.6.1.4.1.57319.8.62.1.30.2.7.1.1",
    "1.3.6.1.4.1.57319.8.62.1.30.2.8.1.1",
    "1.3.6.1.4.1.57319.8.62.1.30.2.9.1.1",
};

// The universal driver's model when it found no model of its own.
constexpr const char* kFallbackModel = "tkdv-upd-fallback-tkpt";
// The model whose colour halftone is not held at normal.
constexpr const char* kFamilyDModel = "tkdv-upd-family_d";

constexpr double kSyncTicketLevel = 1.0;

Condition IsUnspecified(tagFeatureEnum feature)
{
    return Condition(ConstrainableFeature(feature), EQUAL_TO, DataModelIds::VALUE_ENUM_UNSPECIFIED,
                     ConditionOptions());
}

Condition CommonOptionEquals(tagFeatureEnum feature, const char* keyword)
{
    return Condition(ConstrainableFeature(feature), EQUAL_TO, Value(feature, keyword), ConditionOptions());
}

// (job-save-disposition, save-info item 0, force-color-pdl)
SettingIdentifier ForcedColorSetting()
{
    SettingIdentifier setting(kJobSaveDisposition, kSaveInfo, 0u);
    setting.PushFeature(kForceColorPdl);
    return setting;
}

// color-effects-type in the job or any exception page.
Condition EffectsInAnyJobOrException(DataModelIds::tagComparisonEnum comparison)
{
    const ConstrainableFeature effects(FeatureId(kColorEffectsType), ContextSet::AnyJobOrException(),
                                       DataModelIds::SET_INCLUDE);
    return Condition(effects, comparison, Value(kColorEffectsType, "monochrome-grayscale"), ConditionOptions());
}

void AddFallbackModelConstraints(IConstraintsIntegratorMkII& constraints)
{
    const ValSet fallback = Values(kPrinterModelId, {kFallbackModel});
    const auto fallbackModel = [&fallback] {
        return Condition(ConstrainableFeature(kPrinterModelId), EQUAL_TO, fallback, ConditionOptions());
    };
    const auto integer = [](tagFeatureEnum feature, int value) {
        return Condition(ConstrainableFeature(feature), EQUAL_TO, value, ConditionOptions());
    };
    AddConstraint(constraints, fallbackModel(), CommonOptionEquals(kMsTrueTypeOpt, "ms-download"));
    AddConstraint(constraints, fallbackModel(), CommonOptionEquals(kMsPsTrueTypeDownload, "ms-native"));
    AddConstraint(constraints, fallbackModel(), CommonOptionEquals(kMsUniTrueTypeDownload, "ms-true-type"));
    AddConstraint(constraints, fallbackModel(), CommonOptionEquals(kColorEffectsType, "color"), Hidden());
    AddConstraint(constraints, fallbackModel(), CommonOptionEquals(kSides, "one-sided"), Hidden());
    AddConstraint(constraints, fallbackModel(),
                  Condition(ConstrainableFeature(SettingIdentifier(kMediaCol, kInputTray)), EQUAL_TO,
                            Value(kInputTray, "automatic"), ConditionOptions()));
    AddConstraint(constraints, fallbackModel(),
                  Condition(ConstrainableFeature(kBooklet), EQUAL_TO, false, ConditionOptions()));
    AddConstraint(constraints, fallbackModel(), integer(kCopies, 1), Hidden());
    AddConstraint(constraints, fallbackModel(), integer(kMsCopies, 1), Hidden());
    AddConstraint(constraints, fallbackModel(), CommonOptionEquals(kSheetCollate, "uncollated"), Hidden());
    AddConstraint(constraints, fallbackModel(), CommonOptionEquals(kMsCollation, "uncollated"), Hidden());
}

void AddNoProductionFinishingConstraints(IConstraintsIntegratorMkII& constraints)
{
    AddConstraint(constraints, Always(), IsUnspecified(kSkipBlankPage), Hidden());
    AddConstraint(constraints, Always(), IsUnspecified(kWrapCoverCol), Hidden());
    AddConstraint(constraints, Always(),
                  Condition(ConstrainableFeature(SettingIdentifier(kFinishingsCol, kPerfectBinding)), EQUAL_TO,
                            DataModelIds::VALUE_ENUM_UNSPECIFIED, ConditionOptions()),
                  Hidden());
    AddConstraint(constraints, Always(), IsUnspecified(kSeparatorSheets), Hidden());
    AddConstraint(constraints, Always(),
                  Condition(ConstrainableFeature(SettingIdentifier(kInstallableOptionsCol, kPerfectBinderActual)),
                            EQUAL_TO, Value(kPerfectBinderActual, "not-installed"), ConditionOptions()),
                  Hidden());
}

void AddSavedColorJobConstraints(IConstraintsIntegratorMkII& constraints)
{
    const ConstrainableFeature forcedColor{ForcedColorSetting()};
    const Condition savedPrint = CommonOptionEquals(kJobType, "saved-print");
    // C2: a saved grey-scale job says which colour its PDL is forced to.
    AddConstraint(constraints, savedPrint | EffectsInAnyJobOrException(EQUAL_TO),
                  Condition(forcedColor, NOT_EQUAL_TO, DataModelIds::VALUE_ENUM_UNSPECIFIED, ConditionOptions()));
    // C3: forced to colour, the driver's colour mode is not grey scale.
    AddConstraint(constraints,
                  savedPrint | EffectsInAnyJobOrException(EQUAL_TO) |
                      Condition(forcedColor, EQUAL_TO, Value(kForceColorPdl, "color"), ConditionOptions()),
                  Condition(ConstrainableFeature(kColorMode), NOT_EQUAL_TO,
                            Value(kColorMode, "monochrome-grayscale"), ConditionOptions()));
    // C4: a saved colour job is forced to colour.
    AddConstraint(constraints, savedPrint | EffectsInAnyJobOrException(NOT_EQUAL_TO),
                  Condition(forcedColor, EQUAL_TO, Value(kForceColorPdl, "color"), ConditionOptions()));
}

void AddMonochromeConstraints(IConstraintsIntegratorMkII& constraints)
{
    const auto notPostScript = [] { return Condition(ConstrainableFeature(kDriverPdl), NOT_EQUAL_TO,
                                                     Value(kDriverPdl, "pdl-ps"), ConditionOptions()); };
    AddConstraint(constraints, notPostScript(), CommonOptionEquals(kColorEffectsType, "monochrome-grayscale"));
    AddConstraint(constraints, notPostScript(), CommonOptionEquals(kColorMode, "monochrome-grayscale"));
    const DisableCondition noEffects(ConstrainableFeature(kColorEffectsType), DataModelIds::SET_INCLUDE, ValSet());
    AddConstraint(constraints, Always(), Condition(noEffects), Hidden());
}

// The driver's colour mode follows the job's colour: always, or for
// products that take job tickets while the user asks for it.
void AddBlackAndWhiteSyncConstraints(IConstraintsIntegratorMkII& constraints, bool onRequest)
{
    for (const char* effects : {"monochrome-grayscale", "color"}) {
        Condition trigger = CommonOptionEquals(kColorEffectsType, effects);
        if (onRequest) {
            trigger = trigger | CommonOptionEquals(kSyncBlackAndWhite, "sync-bw-on");
        }
        AddConstraint(constraints, trigger, CommonOptionEquals(kColorMode, effects));
    }
}

}  // namespace

void DeviceInterface::IntegrateSourceDataCommon(SourceDataIntegratorInterfaces& integrator)
{
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    const CXString productId = m_pProductData != nullptr ? m_pProductData->GetPrinterProductUniqueId() : CXString();
    const CXString modelName = m_pProductData != nullptr ? m_pProductData->GetModelName() : CXString();

    // Administrator defaults and the colour change within a document.
    capabilities.AddListOfFeaturesSupportedCapability(
        SettingIdentifier(),
        {FeatureId(kDeviceAdminOvrDef), FeatureId(kDeviceAdminOvrDefCfgLocation), FeatureId(kChangeColorModeOnDoc)},
        true);
    capabilities.AddOptionsCapability(
        SettingIdentifier(kDeviceAdminOvrDef),
        {Value(kDeviceAdminOvrDef, "admin-ovr-defaults-disabled"), Value(kDeviceAdminOvrDef, "admin-ovr-defaults-enabled")},
        true);
    defaults.GetOptionFeature(FeatureId(kDeviceAdminOvrDef))
        .SetValue(Value(kDeviceAdminOvrDef, "admin-ovr-defaults-disabled"), true, false);
    defaults.GetStringFeature(FeatureId(kDeviceAdminOvrDefCfgLocation)).SetValue(CXString());
    defaults.GetBooleanFeature(FeatureId(kChangeColorModeOnDoc)).SetValue(true);

    const bool effectsSupported = capabilities.IsFeatureSupported(SettingIdentifier(kColorEffectsType), true, true);
    const bool forcedColorSupported = capabilities.IsFeatureSupported(ForcedColorSetting(), true, true);
    const bool colorDevice = IsColorDevice(integrator);

    if (ProductIdLists::Contains(ProductIdLists::kUniversalDriver, productId)) {
        AddFallbackModelConstraints(constraints);
    }

    const CXString& deviceObjectIdentifier = m_basicDeviceDetection.GetDeviceObjectIdentifier();
    for (const char* device : kDevicesWithoutProductionFinishing) {
        if (deviceObjectIdentifier == CXString(device)) {
            const ScopedExecutionContext context(kDeviceConstraintsContextId, kDeviceInterfaceCommonSource,
                                                 "DeviceInterface::IntegrateSourceDataCommon", __LINE__);
            AddNoProductionFinishingConstraints(constraints);
            break;
        }
    }

    if (colorDevice) {
        if (modelName != CXString(kFamilyDModel)) {
            AddConstraint(constraints,
                          Condition(ConstrainableFeature(kColorSupported), EQUAL_TO, true, ConditionOptions()),
                          CommonOptionEquals(kMsUniHalftone, "ms-normal"), Hidden());
        }
        if (effectsSupported && forcedColorSupported) {
            AddSavedColorJobConstraints(constraints);
        }
    } else if (effectsSupported) {
        AddMonochromeConstraints(constraints);
    }

    if (m_pProductData == nullptr || !m_pProductData->AllowColorChangeOnDoc()) {
        AddConstraint(constraints, Always(),
                      Condition(ConstrainableFeature(kChangeColorModeOnDoc), EQUAL_TO, false, ConditionOptions()));
    }

    const std::int32_t family = m_pProductData != nullptr ? m_pProductData->GetControllerFamily(true)
                                                          : std::int32_t(DataModelIds::VALUE_ENUM_UNSPECIFIED);
    if (!ProductIdLists::Contains(ProductIdLists::kTamarackStandardQuality, productId) &&
        family != ControllerFamilies::kQuilln) {
        AddBlackAndWhiteSyncConstraints(constraints, m_pProductData != nullptr &&
                                                         m_pProductData->IsAcceptableMinimumTKPTLevel(kSyncTicketLevel));
    }
}
