// The device interface's reactions to the setting changes it registered
// for: installable options kept in their collection, the colour settings,
// the refresh rate, the restricted-user setting and the job ticket's
// supported state.
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "deviceinterface/deviceinterface.h"
#include "deviceinterface/deviceinterfacesettings.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/colorprintauthorization.h"
#include "toolbelt/dimension.h"
#include "toolbelt/number.h"

namespace dis = DeviceInterfaceSettings;

namespace {

const auto kReactionsNoAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);
const auto kReactionsDefaultAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(1);

bool ReactionsIsInstallableOption(DataModelIds::tagFeatureEnum feature)
{
    for (const DataModelIds::tagFeatureEnum option : dis::kInstallableOptions) {
        if (option == feature) {
            return true;
        }
    }
    return false;
}

}  // namespace

void DeviceInterface::ProcessSettingChanges(const INotification& notification)
{
    RuleHandlerSupport::ForEachFeatureChange(
        notification, [this](const FeatureChangeNotification& change) { ProcessSettingChange(change); });
}

void DeviceInterface::ProcessSettingChange(const FeatureChangeNotification& change)
{
    const SettingIdentifier& setting = change.GetSettingIdWithContext();
    const DataModelIds::tagFeatureEnum leaf = RuleHandlerSupport::LastStep(setting);
    switch (change.GetSettingsInstanceId().GetSettingsEnum()) {
    case DataModelIds::SETTINGS_CAPABILITIES:
        if (change.GetFeatureChangeId().GetFeatureChangeEnum() == DataModelIds::FEAT_CHANGE_SUPPORTED_CHANGED &&
            leaf == dis::kSendJobTicket && m_pCapabilitiesIntegrator != nullptr && m_pSourceDataIntegrator != nullptr &&
            m_pCapabilitiesIntegrator->IsFeatureSupported(SettingIdentifier(dis::kSendJobTicket), true, true)) {
            // Makes the constraint engine's integrator, so that it is there
            // before the job ticket's constraints are asked for.
            m_pSourceDataIntegrator->GetConstraintsIntegrator();
        }
        break;
    case DataModelIds::SETTINGS_DEFAULT:
        if (setting == SettingIdentifier(dis::kUserRestricted)) {
            ProcessRestrictedUserChange();
        } else if (ReactionsIsInstallableOption(leaf) && m_pSourceDataIntegrator != nullptr) {
            ListOfFeaturesRef defaults = m_pSourceDataIntegrator->GetDefaultSettings();
            ProcessInstallableOptionsUpgradeInParticularSettings(defaults, leaf);
        }
        break;
    case DataModelIds::SETTINGS_CURRENT:
        if (setting.IsFeatJob()) {
            break;
        }
        if (ReactionsIsInstallableOption(leaf)) {
            if (m_pFeatureServices != nullptr) {
                ListOfFeaturesRef current = m_pFeatureServices->GetFeatures();
                ProcessInstallableOptionsUpgradeInParticularSettings(current, leaf);
            }
        } else if (leaf == dis::kColorMode) {
            InitializeDriverColorFeatures();
        } else if (leaf == dis::kRefreshRate) {
            ProcessRefreshRateChange();
        } else if (leaf == dis::kColorAccessControl) {
            ProcessColorAccessControlChange();
        } else if (leaf == dis::kInstallableOptionsCol) {
            ProcessInstallableOptionsCollectionChange();
        } else if (leaf == dis::kTabMarginShift) {
            ProcessTabMarginShiftChange();
        }
        break;
    default:
        break;
    }
}

void DeviceInterface::ProcessRestrictedUserChange()
{
    if (m_pObserverInterfaces != nullptr) {
        m_pObserverInterfaces->UnregisterObserver(*this, SettingsInstanceId(DataModelIds::SETTINGS_DEFAULT),
                                                  SettingIdentifier(dis::kUserRestricted),
                                                  FeatureChangeId(DataModelIds::FEAT_CHANGE_VALUE_CHANGED),
                                                  DataModelIds::OBSERVER_PRIORITY_DELAYED);
    }
    if (!m_bRestrictionsInitialized) {
        m_bRestrictionsInitialized = true;
        m_contextBasedRestrictions.Initialize(ThreadedBidi::_TerminationMode(1), m_strPort, m_pProductData, false);
    }
    if (m_pSourceDataIntegrator != nullptr) {
        m_contextBasedRestrictions.ImportRestrictions(*m_pSourceDataIntegrator);
    }
}

void DeviceInterface::ProcessRefreshRateChange()
{
    if (m_pFeatureServices != nullptr) {
        std::int32_t rate = 0;
        if (m_pFeatureServices->GetIntegerFeature(SettingIdentifier(dis::kRefreshRate)).GetValue(rate, kReactionsNoAssert)) {
            const std::int32_t interval = rate * kRefreshRateUnitMilliseconds;
            OwnedCriticalResource lock(m_lock);
            m_iStatusRefreshInterval = interval;
            if (m_pDeviceStatus) {
                m_pDeviceStatus->SetRefreshRate(interval);
            }
            m_jobStatus.SetRefreshRate(interval);
        }
    }
    // Only the first change counts.
    if (m_pObserverInterfaces != nullptr) {
        m_pObserverInterfaces->UnregisterObserver(*this, SettingsInstanceId(DataModelIds::SETTINGS_CURRENT),
                                                  SettingIdentifier(dis::kWildcard, dis::kRefreshRate),
                                                  FeatureChangeId(DataModelIds::FEAT_CHANGE_VALUE_CHANGED),
                                                  DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void DeviceInterface::ProcessColorAccessControlChange()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    ValueId control;
    services.GetOptionFeature(SettingIdentifier(dis::kColorAccessControl)).GetValue(control, kReactionsNoAssert);
    DataModelIds::tagValueEnum privileged = dis::kPrivilegedYes;
    if (control.GetValueEnum() == dis::kColorAccessEnabled) {
        CXString groups;
        services.GetStringFeature(SettingIdentifier(dis::kColorGroupList)).GetValue(groups, kReactionsNoAssert);
        if (!groups.IsEmpty() && TavikUtilities::IsLoggedInUserAuthorizedToPrintColor(groups) == 0) {
            privileged = dis::kPrivilegedNo;
        }
    }
    services.GetOptionFeature(SettingIdentifier(dis::kPrivilegedColorPrint)).SetValue(ValueId(privileged), true, false);
}

void DeviceInterface::ProcessInstallableOptionsCollectionChange()
{
    if (m_pCapabilitiesIntegrator == nullptr || m_pFeatureServices == nullptr) {
        return;
    }
    const SettingIdentifier holdForAuthentication(dis::kInstallableOptionsCol, dis::kHoldForAuthentication);
    if (!m_pCapabilitiesIntegrator->IsFeatureSupported(holdForAuthentication, true, true)) {
        return;
    }
    OptionFeatureRef option = m_pFeatureServices->GetOptionFeature(holdForAuthentication);
    if (!option.IsSpecified()) {
        option.SetValue(ValueId(dis::kPin), true, false);
    }
}

void DeviceInterface::ProcessTabMarginShiftChange()
{
    if (m_pFeatureServices == nullptr) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    Dimension shift;
    services.GetDimensionFeature(SettingIdentifier(dis::kTabMarginShift)).GetValue(shift, kReactionsNoAssert);
    ValueId units;
    services.GetOptionFeature(SettingIdentifier(dis::kTabShiftUnits)).GetValue(units, kReactionsNoAssert);
    double number = 0;
    if (units.GetValueEnum() == dis::kDrvUnitsMillimeters) {
        number = shift.GetValue(DU_TENTHS_OF_MILLIMETRE).GetDoubleValue();
    } else if (units.GetValueEnum() == dis::kDrvUnitsInches) {
        number = shift.GetValue(DU_TENTHS_OF_INCH).GetDoubleValue();
    }
    DataModelIds::tagValueEnum margin = dis::kBypassTabMarginCustom;
    if (number == 0) {
        margin = dis::kBypassTabMarginNone;
    } else if (number == 5) {
        margin = dis::kBypassTabMarginInches;
    } else if (number == 127) {
        margin = dis::kBypassTabMarginMm;
    }
    services.GetOptionFeature(SettingIdentifier(dis::kBypassTabMargin)).SetValue(ValueId(margin), true, false);
}

void DeviceInterface::ProcessInstallableOptionsUpgradeInParticularSettings(ListOfFeaturesRef& settings,
                                                                        DataModelIds::tagFeatureEnum feature)
{
    ValueId value;
    const bool specified = settings.GetOptionFeature(FeatureId(feature)).GetValue(value, kReactionsDefaultAssert);
    DataModelIds::tagFeatureEnum item = feature;
    if (feature == dis::kOptionalMemory) {
        item = dis::kMemoryActual;
    } else if (feature == dis::kOutputDeliveryUnit && value.GetValueEnum() == dis::kStandardFinisherMain &&
               m_pProductData != nullptr &&
               ProductIdLists::Contains(ProductIdLists::kFinisherAsMainTray,
                                        m_pProductData->GetPrinterProductUniqueId())) {
        value = ValueId(dis::kMainTray);
    }
    settings.GetOptionFeatureFromContext(SettingIdentifier(dis::kInstallableOptionsCol, item))
        .SetValue(value, specified, false);
}

bool DeviceInterface::IsColorDevice(SourceDataIntegratorInterfaces& integrator)
{
    bool color = false;
    integrator.GetDefaultSettings().GetBooleanFeature(FeatureId(dis::kColorSupported)).GetDefaultValue(color,
                                                                                                  kReactionsNoAssert);
    return color;
}

void DeviceInterface::InitializeDriverColorFeatures()
{
    if (m_pProductData == nullptr || m_pFeatureServices == nullptr) {
        return;
    }
    if (m_pProductData->GetControllerFamily(true) == dis::kQuilln ||
        ProductIdLists::Contains(ProductIdLists::kNoColorModeSync, m_pProductData->GetPrinterProductUniqueId())) {
        return;
    }
    FeatureServices& services = *m_pFeatureServices;
    const auto supported = [&services](DataModelIds::tagFeatureEnum feature) {
        return services.IsFeatureSupported(SettingIdentifier(feature), true);
    };
    const auto option = [&services](DataModelIds::tagFeatureEnum feature) {
        ValueId value;
        services.GetOptionFeature(SettingIdentifier(feature)).GetValue(value, kReactionsNoAssert);
        return value.GetValueEnum();
    };
    const auto set = [&services](DataModelIds::tagFeatureEnum feature, DataModelIds::tagValueEnum value) {
        services.GetOptionFeature(SettingIdentifier(feature)).SetValue(ValueId(value), true, false);
    };

    bool synchronised = supported(dis::kDevSyncBlackAndWhite) && option(dis::kDevSyncBlackAndWhite) == dis::kSyncBlackAndWhiteOn;
    if (!synchronised) {
        synchronised = supported(dis::kSyncBlackAndWhite) && option(dis::kSyncBlackAndWhite) == dis::kSyncBlackAndWhiteOn;
    }
    if (!synchronised) {
        Number level;
        synchronised = level.SetValue(m_pProductData->GetInfo("TKPT_SUPPORT")) ? level.GetDoubleValue() < 1
                                                                               : true;
    }
    if (!synchronised || !supported(dis::kColorEffectsType) || m_pSourceDataIntegrator == nullptr ||
        !IsColorDevice(*m_pSourceDataIntegrator)) {
        return;
    }
    const bool monochrome = option(dis::kColorMode) == dis::kColorModeMonochrome;
    if (supported(dis::kColorAdjustmentSet)) {
        const DataModelIds::tagValueEnum adjustment = option(dis::kColorAdjustmentSet);
        if (monochrome && adjustment != dis::kColorAdjustmentGrayScale) {
            set(dis::kColorAdjustmentSet, dis::kColorAdjustmentGrayScale);
        } else if (!monochrome && adjustment == dis::kColorAdjustmentGrayScale) {
            set(dis::kColorAdjustmentSet, dis::kColorAdjustmentAutomatic);
        }
    } else {
        const DataModelIds::tagValueEnum effects = option(dis::kColorEffectsType);
        if (monochrome && effects != dis::kColorModeMonochrome) {
            set(dis::kColorEffectsType, dis::kColorModeMonochrome);
        } else if (!monochrome && effects == dis::kColorModeMonochrome) {
            set(dis::kColorEffectsType, dis::kColorModeColor);
        }
    }
}
