// The device interface's registrations with the data model, the further
// sources it hands the model and its part of the current settings.
#include <optional>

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
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "deviceinterface/deviceinterface.h"
#include "deviceinterface/deviceinterfacesettings.h"
#include "deviceinterface/stocklibrarydownload.h"
#include "netkit/cipaddress.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/printer.h"
#include "toolbelt/textresourceloader.h"

namespace dis = DeviceInterfaceSettings;

namespace {

const auto kRegistrationsNoAssert = static_cast<DataModelIds::UnsupportedFeatureAssertEnum>(4);
// The number the bidi-failure event carries: the status event that failed.
std::int32_t g_iRegistrationsFailedStatusEvent = DataModelIds::EVENT_UPDATE_DATA_MODEL_WITH_STATUS;

CXString RegistrationsDefaultText(FeatureServices& services, DataModelIds::tagFeatureEnum feature)
{
    CXString text;
    services.GetStringFeature(SettingIdentifier(feature)).GetDefaultValue(text, kRegistrationsNoAssert);
    return text;
}

bool RegistrationsIsBlank(CXString text)
{
    return text.Trim().IsEmpty();
}

}  // namespace

void DeviceInterface::ProvideAdditionalDataSourceObjects(std::vector<DataSource*>& sources)
{
    sources.push_back(&m_jobStatus);
    sources.push_back(&m_autoConfigTKDS);
    sources.push_back(&m_deviceCapabilitiesTKDS);
    if (m_pDeviceStatus) {
        sources.push_back(m_pDeviceStatus.get());
    }
}

void DeviceInterface::SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
    SourceDataIntegratorInterfaces& integrator)
{
    m_pSourceDataIntegrator = &integrator;
    m_pCapabilitiesIntegrator = &integrator.GetCapabilitiesIntegrator();
}

void DeviceInterface::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(DataModelIds::SETTINGS_DEFAULT),
                                        SettingIdentifier(dis::kUserRestricted),
                                        FeatureChangeId(DataModelIds::FEAT_CHANGE_VALUE_CHANGED),
                                        DataModelIds::OBSERVER_PRIORITY_DELAYED);
    for (const DataModelIds::tagFeatureEnum feature : dis::kInstallableOptions) {
        observerInterfaces.RegisterUpgradeObserver(*this, SettingsInstanceId(DataModelIds::SETTINGS_DEFAULT),
                                                   SettingIdentifier(feature),
                                                   DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC);
    }
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(DataModelIds::SETTINGS_CAPABILITIES),
                                        SettingIdentifier(dis::kSendJobTicket),
                                        FeatureChangeId(DataModelIds::FEAT_CHANGE_SUPPORTED_CHANGED),
                                        DataModelIds::OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

bool DeviceInterface::IsTabMarginShiftSupported() const
{
    return m_pCapabilitiesIntegrator != nullptr &&
           m_pCapabilitiesIntegrator->IsFeatureSupported(SettingIdentifier(dis::kTabMarginShift), true, true);
}

void DeviceInterface::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    const SettingsInstanceId current(DataModelIds::SETTINGS_CURRENT);
    const FeatureChangeId changed(DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    const auto sync = DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC;
    observerInterfaces.RegisterObserver(*this, current, SettingIdentifier(dis::kWildcard, dis::kColorAccessControl), changed,
                                        sync);
    observerInterfaces.RegisterObserver(*this, current, SettingIdentifier(dis::kWildcard, dis::kRefreshRate), changed, sync);
    observerInterfaces.RegisterObserver(
        *this, EventId(DataModelIds::EVENT_UPDATE_DATAMODEL_WITH_BIDI_STATUS_DURING_DATAMODEL_INIT),
        DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT);
    observerInterfaces.RegisterObserver(*this, current, SettingIdentifier(dis::kColorMode), changed, sync);
    if (m_iProductDataState == PRODUCT_DATA_INITIALIZED) {
        m_v52ColorPin.RegisterForCurrentSettingsChanges(observerInterfaces);
        m_autoConfig.RegisterForCurrentSettingsChanges(observerInterfaces);
        m_v52CustomType.RegisterForCurrentSettingsChanges(observerInterfaces);
        m_tamarackVCDs.RegisterForCurrentSettingsChanges(observerInterfaces);
    }
    if (IsTabMarginShiftSupported()) {
        observerInterfaces.RegisterObserver(*this, current, SettingIdentifier(dis::kTabMarginShift), changed, sync);
    }
    for (const DataModelIds::tagFeatureEnum feature : dis::kInstallableOptions) {
        observerInterfaces.RegisterUpgradeObserver(*this, current, SettingIdentifier(feature), sync);
        if (feature == dis::kHoldForAuthentication) {
            observerInterfaces.RegisterUpgradeObserver(*this, current, SettingIdentifier(dis::kInstallableOptionsCol),
                                                       sync);
        }
    }
}

void DeviceInterface::UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    const SettingsInstanceId current(DataModelIds::SETTINGS_CURRENT);
    const FeatureChangeId changed(DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
    observerInterfaces.UnregisterObserver(*this, current, SettingIdentifier(dis::kColorMode), changed,
                                          DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC);
    if (IsTabMarginShiftSupported()) {
        observerInterfaces.UnregisterObserver(*this, current, SettingIdentifier(dis::kTabMarginShift), changed,
                                              DataModelIds::OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void DeviceInterface::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
    if (!m_pStockLibraryDownload) {
        m_pStockLibraryDownload = std::make_unique<StockLibraryDownload>(services);
        m_pStockLibraryFetchObserver = std::make_unique<StockLibraryFetchObserver>(*m_pStockLibraryDownload);
    }
    const auto priority = DataModelIds::OBSERVER_PRIORITY_EVENT_DEFAULT;
    services.RegisterObserver(*this, EventId(DataModelIds::EVENT_UPDATE_DATA_MODEL_WITH_STATUS), priority);
    services.RegisterObserver(*this, EventId(DataModelIds::EVENT_OBTAIN_LANFAX_REGISTRY_VALUES), priority);
    services.RegisterObserver(*this, EventId(DataModelIds::EVENT_LOAD_NAMED_PAPER_FROM_DEVICE), priority);

    m_contextBasedRestrictions.UpdateDataModel(m_pObserverInterfaces, &services, m_pCapabilitiesIntegrator);
    m_autoConfig.UpdateDataModel(m_pObserverInterfaces, &services, m_pCapabilitiesIntegrator);
    m_v52CustomType.UpdateDataModel(m_pObserverInterfaces, &services, m_pCapabilitiesIntegrator);
    m_tamarackVCDs.UpdateDataModel(m_pObserverInterfaces, &services, m_pCapabilitiesIntegrator);
    m_v52ColorPin.UpdateDataModel(m_pObserverInterfaces, &services, m_pCapabilitiesIntegrator);

    UpdateWebLinks();
    UpdateDeviceConnection();
    UpdateDeviceFeatures();
    UpdateTrimming();
}

void DeviceInterface::UpdateWebLinks()
{
    FeatureServices& services = *m_pFeatureServices;
    const auto supported = [&services](DataModelIds::tagFeatureEnum feature) {
        return services.IsFeatureSupported(SettingIdentifier(feature), true);
    };
    const auto setText = [&services](DataModelIds::tagFeatureEnum feature, const CXString& text) {
        services.GetStringFeature(SettingIdentifier(feature)).SetValue(text);
    };
    const CXString port = CIPAddress::WrapIPv6URLIfNeeded(m_strPort);

    if ((m_iProductDataState != PRODUCT_DATA_INITIALIZATION_FAILED || m_eBidiFlag == BIDI_FLAG_NO_QUERIES) &&
        supported(dis::kWebLinkSystem)) {
        CXString address = m_strPort;
        if (m_eBidiFlag == BIDI_FLAG_PERIODIC_REFRESH && !RegistrationsIsBlank(port)) {
            // Without a port there is no page to link to ("http://" alone).
            setText(dis::kWebLinkSystem, TavikUtilities::formatString("http://%s", port));
        } else if (m_eBidiFlag == BIDI_FLAG_NO_QUERIES) {
            Printer(m_hPrinter).GetCurrentPrinterIPOrHost(address, nullptr);
        }
        address = CIPAddress::WrapIPv6URLIfNeeded(address);
        if (!RegistrationsIsBlank(address) && CIPAddress::ValidateIPFormat(address, CIPAddress::kIPv4OrIPv6, false)) {
            setText(dis::kWebLinkSystem, TavikUtilities::formatString("http://%s", address));
        }
    }

    const CXString languages = TextResourceLoader::GetHyperlinkLanguageCodes();
    const auto setFromDefault = [&](DataModelIds::tagFeatureEnum feature, bool withLanguages) {
        if (!supported(feature)) {
            return;
        }
        const CXString text = RegistrationsDefaultText(services, feature);
        if (!text.IsEmpty()) {
            setText(feature, withLanguages ? text + languages : text);
        }
    };
    CXString webService = m_pProductData != nullptr ? m_pProductData->GetInfo("TKDS_SUPPORT") : CXString();
    if (m_iProductDataState == PRODUCT_DATA_INITIALIZED && webService.Trim().IsEmpty()) {
        if (supported(dis::kWebLinkSystem)) {
            setText(dis::kWebLinkSystem, TavikUtilities::formatString("http://%s", port));
        }
        if (supported(dis::kWebLinkSupport)) {
            const ValueId branding = services.GetOptionFeature(SettingIdentifier(dis::kWebLinkSupportBranding)).GetValue();
            CXString link;
            if (branding.GetValueEnum() == dis::kSupportBrandingCorvaneSmart) {
                link = TavikUtilities::formatString("http://%s/tavik_upr_tech_post", port);
            } else if (branding.GetValueEnum() == dis::kSupportBrandingGlintESolutions) {
                link = TavikUtilities::formatString("http://%s/support/ma", port);
            }
            setText(dis::kWebLinkSupport, link);
        }
        setFromDefault(dis::kWebLinkRegistration, true);
        setFromDefault(dis::kWebLinkSupplies, false);
        setFromDefault(dis::kWebLinkDocumentation, false);
        setFromDefault(dis::kWebLinkHomepage, true);
        if (supported(dis::kWebLinkSavedJobs)) {
            setText(dis::kWebLinkSavedJobs, TavikUtilities::formatString("http://%s/sharedsavedjobs.html", port));
        }
    } else {
        setFromDefault(dis::kWebLinkSupport, true);
        setFromDefault(dis::kWebLinkRegistration, true);
        setFromDefault(dis::kWebLinkSupplies, false);
        setFromDefault(dis::kWebLinkDocumentation, false);
        if (supported(dis::kWebLinkHomepage)) {
            CXString homepage;
            services.GetStringFeature(SettingIdentifier(dis::kWebLinkHomepage)).GetValue(homepage, kRegistrationsNoAssert);
            if (!homepage.IsEmpty()) {
                setText(dis::kWebLinkHomepage, homepage + languages);
            }
        }
    }
}

void DeviceInterface::UpdateDeviceConnection()
{
    FeatureServices& services = *m_pFeatureServices;
    OptionFeatureRef connection = services.GetOptionFeature(SettingIdentifier(dis::kDeviceConnection));
    ValueId state;
    if (m_iProductDataState != PRODUCT_DATA_INITIALIZED) {
        services.ProcessEvent(EventNotification(EventId(DataModelIds::EVENT_BIDI_ATTEMPTS_FAILED),
                                                &g_iRegistrationsFailedStatusEvent));
        connection.GetValue(state, kRegistrationsNoAssert);
        if (state.GetValueEnum() == dis::kConnectedWithData) {
            connection.SetValue(ValueId(dis::kDisconnected), true, false);
        }
    } else {
        connection.GetValue(state, kRegistrationsNoAssert);
        if (state.GetValueEnum() != dis::kConnectedWithData) {
            connection.SetValue(ValueId(dis::kConnected), true, false);
        }
    }
}

void DeviceInterface::UpdateDeviceFeatures()
{
    ListOfFeaturesRef root = m_pFeatureServices->GetFeatures();
    if (m_pProductData != nullptr) {
        root.GetIntegerFeature(FeatureId(dis::kPrintRate)).SetValue(m_pProductData->GetRatedSpeed());
        root.GetIntegerFeature(FeatureId(dis::kPrintRatePpm)).SetValue(m_pProductData->GetRatedSpeed());
        root.GetOptionFeature(FeatureId(dis::kPrintRateUnit)).SetValue(ValueId(dis::kPagesPerMinute), true, false);
    }
    const std::optional<Printer::PrinterInfo2> info = Printer(m_hPrinter).GetPrinterInfo(2);
    root.GetBooleanFeature(FeatureId(dis::kSeparator)).SetValue(info && !info->m_strSeparatorFile.IsEmpty());
    if (m_pProductData != nullptr) {
        root.GetBooleanFeature(FeatureId(dis::kChangeColorModeOnDoc)).SetValue(m_pProductData->AllowColorChangeOnDoc());
    }
    const CXString objectIdentifier = m_basicDeviceDetection.GetDeviceObjectIdentifier();
    if (!RegistrationsIsBlank(objectIdentifier)) {
        root.GetStringFeature(FeatureId(dis::kSysObjectId)).SetValue(objectIdentifier);
    }
}

void DeviceInterface::UpdateTrimming()
{
    FeatureServices& services = *m_pFeatureServices;
    if (!services.IsFeatureSupported(SettingIdentifier(dis::kInstallableOptionsCol, dis::kTwoSidedTrimmer), true)) {
        return;
    }
    const SettingIdentifier places[] = {
        SettingIdentifier(dis::kFinishingsCol, dis::kTrimmingCol, dis::kEnableTrimTopBottom),
        SettingIdentifier(dis::kFinishingsCol, dis::kBookletMaking, dis::kEnableTrimTopBottom),
        SettingIdentifier(dis::kPadPrinting, dis::kEnableTrimTopBottom),
    };
    for (const SettingIdentifier& place : places) {
        ValueId value;
        services.GetOptionFeature(place).GetValue(value, kRegistrationsNoAssert);
        if (value.GetValueEnum() != DataModelIds::VALUE_ENUM_UNSPECIFIED) {
            return;
        }
    }
    services.GetDimensionFeature(SettingIdentifier(dis::kFinishingsCol, dis::kTrimmingCol, dis::kTrimFinalHeight))
        .SetIsSpecified(false, false);
    services.GetDimensionFeature(SettingIdentifier(dis::kFinishingsCol, dis::kTrimmingCol, dis::kTrimPositionOffset))
        .SetIsSpecified(false, false);
}
