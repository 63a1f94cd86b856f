#include "datamodel/specialpages/specialpagesdatasource.h"

#include <memory>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/upgradeservices.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/specialpages/insertlist.h"
#include "datamodel/specialpages/specialpagesservices.h"
#include "toolbelt/driverversion.h"
#include "toolbelt/productdata.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kSourceCoverFront = static_cast<tagFeatureEnum>(197);
constexpr tagFeatureEnum kSourceCoverBack = static_cast<tagFeatureEnum>(198);
constexpr tagFeatureEnum kSourcePageOverrides = static_cast<tagFeatureEnum>(199);
constexpr tagFeatureEnum kSourceInsertSheet = static_cast<tagFeatureEnum>(200);
constexpr tagFeatureEnum kSourceInsertAfterPage = static_cast<tagFeatureEnum>(189);
constexpr tagFeatureEnum kSourceInsertCount = static_cast<tagFeatureEnum>(190);
constexpr tagFeatureEnum kSourceCoverOptions = static_cast<tagFeatureEnum>(272);
constexpr tagFeatureEnum kSourceOneOrMoreExceptions = static_cast<tagFeatureEnum>(416);
constexpr tagFeatureEnum kSourceOneOrMoreInserts = static_cast<tagFeatureEnum>(417);
constexpr tagFeatureEnum kSourceCustomWidth = static_cast<tagFeatureEnum>(434);
constexpr tagFeatureEnum kSourceCustomLength = static_cast<tagFeatureEnum>(435);
constexpr tagFeatureEnum kSourceCustomUnits = static_cast<tagFeatureEnum>(436);
constexpr tagFeatureEnum kSourceProductivityPack = static_cast<tagFeatureEnum>(494);
constexpr tagFeatureEnum kSourceInsertPagesCol = static_cast<tagFeatureEnum>(808);
constexpr tagFeatureEnum kSourceInsertAfterIndex = static_cast<tagFeatureEnum>(810);
constexpr tagFeatureEnum kSourceInstallableOptions = static_cast<tagFeatureEnum>(926);
constexpr tagFeatureEnum kSourceInsertBeforeOne = static_cast<tagFeatureEnum>(935);
constexpr tagValueEnum kSourceCoverNone = static_cast<tagValueEnum>(7760);
constexpr tagValueEnum kSourceCoverFrontOnly = static_cast<tagValueEnum>(7761);
constexpr tagValueEnum kSourceCoverBackOnly = static_cast<tagValueEnum>(7762);
constexpr tagValueEnum kSourceCoverBothSame = static_cast<tagValueEnum>(7763);
constexpr tagValueEnum kSourceCoverBothDifferent = static_cast<tagValueEnum>(7764);
constexpr tagValueEnum kSourcePackNotInstalled = static_cast<tagValueEnum>(8680);
constexpr tagValueEnum kSourcePackInstalled = static_cast<tagValueEnum>(8681);

// The product whose exception pages and inserts come with its productivity
// pack.
const char* const kProductivityPackProducts[] = {"TVK-PP-2200"};

// The upgrade-relevant lists and covers, in registration order.
const tagFeatureEnum kSourceSpecialPages[] = {kSourcePageOverrides, kSourceInsertSheet, kSourceCoverFront,
                                              kSourceCoverBack};

bool IsProductivityPackProduct(const ProductData* product)
{
    if (product == nullptr) {
        return false;
    }
    const CXString id = product->GetPrinterProductUniqueId();
    for (const char* known : kProductivityPackProducts) {
        if (id == CXString(known)) {
            return true;
        }
    }
    return false;
}

// Data of the driver's own build, or of the versions known to hold no
// duplicates, needs no merging. Job tickets and data of unknown kind are
// always merged, as is data without a version.
bool IsUpgradeNeeded(const TvkSharedPtr<const DriverVersionAttributes>& attributes)
{
    if (!attributes) {
        return true;
    }
    const DriverVersionAttributes::KindOfDriverDataEnum kind = attributes->GetKindOfDriverData();
    if (kind == DriverVersionAttributes::KODD_ANY || kind == DriverVersionAttributes::KODD_TKIF) {
        return true;
    }
    bool present = false;
    const DriverVersion version = attributes->GetDriverVersion(present);
    if (!present) {
        return true;
    }
    const DriverVersion v5125300(5125, 300, 0, 0);
    const DriverVersion v5126(5126, 0, 0, 0);
    const DriverVersion v5130(5130, 0, 0, 0);
    const bool known =
        version == gkoCurrentBuildDriverVersion || (v5125300 < version && version < v5126) || version >= v5130;
    return !known;
}

}  // namespace

SpecialPagesDataSource::SpecialPagesDataSource() = default;

SpecialPagesDataSource::~SpecialPagesDataSource() = default;

void SpecialPagesDataSource::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    for (const tagFeatureEnum feature : kSourceSpecialPages) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                            SettingIdentifier(feature), FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
    for (const tagFeatureEnum feature : kSourceSpecialPages) {
        observerInterfaces.RegisterUpgradeObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT),
                                                   SettingIdentifier(feature), OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void SpecialPagesDataSource::SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
    SourceDataIntegratorInterfaces& integrator)
{
    m_pIntegrator = &integrator;
}

void SpecialPagesDataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
    m_pIntegrator = &integrator;
}

void SpecialPagesDataSource::UnregisterForIntegrateSourceDataChanges(
    DataModelObserverInterfaces& /*observerInterfaces*/)
{
}

void SpecialPagesDataSource::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    const tagFeatureEnum lists[] = {kSourcePageOverrides, kSourceInsertSheet};
    for (const tagFeatureEnum feature : lists) {
        observerInterfaces.UnregisterObserver(
            *this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(feature),
            FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
    for (const tagFeatureEnum feature : lists) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(feature),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_SYNC);
    }
    for (const tagFeatureEnum feature : lists) {
        observerInterfaces.RegisterUpgradeObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                                   SettingIdentifier(feature), OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void SpecialPagesDataSource::SaveFeatureServicesReferenceForUpgradeHandling(FeatureServices& services)
{
    m_pServices = &services;
}

void SpecialPagesDataSource::UpdateCurrentSettings(FeatureServices& services)
{
    StandardDataSource::UpdateCurrentSettings(services);
    m_pServices = &services;
    if (m_bExceptionsSupported) {
        SynchroniseFlag(SettingIdentifier(kSourcePageOverrides), SettingIdentifier(kSourceOneOrMoreExceptions), false);
    }
    if (m_bInsertsSupported) {
        SynchroniseFlag(SettingIdentifier(kSourceInsertSheet), SettingIdentifier(kSourceOneOrMoreInserts), true);
    }
}

bool SpecialPagesDataSource::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/)
{
    return false;
}

void SpecialPagesDataSource::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        const SettingsEnum instance = change->GetSettingsInstanceId().GetSettingsEnum();
        switch (change->GetFeatureChangeId().GetFeatureChangeEnum()) {
            case FEAT_CHANGE_SUPPORTED_CHANGED:
                if (instance == SETTINGS_CAPABILITIES) {
                    SetUpCapabilities(setting);
                }
                break;
            case FEAT_CHANGE_VALUE_CHANGED:
                if (instance == SETTINGS_CURRENT && setting.GetLeafFeatureEnum() == kSourcePageOverrides) {
                    SynchroniseFlag(SettingIdentifier(kSourcePageOverrides),
                                    SettingIdentifier(kSourceOneOrMoreExceptions), false);
                } else if (instance == SETTINGS_CURRENT && setting.GetLeafFeatureEnum() == kSourceInsertSheet) {
                    SynchroniseFlag(SettingIdentifier(kSourceInsertSheet), SettingIdentifier(kSourceOneOrMoreInserts),
                                    true);
                }
                break;
            case FEAT_CHANGE_FEATURE_IMPORTED:
                UpgradeImportedList(change->GetSettingsInstanceId(), setting);
                break;
            default:
                break;
        }
    }
}

bool SpecialPagesDataSource::IsSupported(const SettingIdentifier& setting) const
{
    return m_pIntegrator->GetCapabilitiesIntegrator().IsFeatureSupported(setting, true, true);
}

void SpecialPagesDataSource::SetUpCapabilities(const SettingIdentifier& setting)
{
    const SettingIdentifier root;
    if (setting == SettingIdentifier(kSourcePageOverrides)) {
        if (m_bExceptionsSupported || !IsSupported(setting)) {
            return;
        }
        m_bExceptionsSupported = true;
        m_pIntegrator->GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(
            root, {FeatureId(kSourceOneOrMoreExceptions)}, true);
        m_pIntegrator->GetDefaultSettings().GetBooleanFeature(FeatureId(kSourceOneOrMoreExceptions)).SetValue(false);
    } else if (setting == SettingIdentifier(kSourceInsertSheet)) {
        if (m_bInsertsSupported || !IsSupported(setting)) {
            return;
        }
        m_bInsertsSupported = true;
        m_pIntegrator->GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(
            root, {FeatureId(kSourceOneOrMoreInserts), FeatureId(kSourceInsertBeforeOne)}, true);
        ListOfFeaturesRef defaults = m_pIntegrator->GetDefaultSettings();
        defaults.GetBooleanFeature(FeatureId(kSourceOneOrMoreInserts)).SetValue(false);
        defaults.GetBooleanFeature(FeatureId(kSourceInsertBeforeOne)).SetValue(false);
        SetUpInsertPageEntries();
    } else if (setting == SettingIdentifier(kSourceCoverFront) || setting == SettingIdentifier(kSourceCoverBack)) {
        SetUpCoverCapabilities();
    }
}

void SpecialPagesDataSource::SetUpInsertPageEntries()
{
    ICapabilitiesIntegrator& capabilities = m_pIntegrator->GetCapabilitiesIntegrator();
    const SettingIdentifier pages(kSourceInsertSheet, kSourceInsertPagesCol);
    capabilities.AddFeatureSupportedCapability(SettingIdentifier(kSourceInsertSheet), FeatureId(kSourceInsertPagesCol),
                                               true);
    capabilities.AddListOfFeaturesSupportedCapability(
        pages, {FeatureId(kSourceInsertCount), FeatureId(kSourceInsertAfterPage), FeatureId(kSourceInsertAfterIndex)},
        false);
    // The positions among the inserts of one page range like the pages.
    std::int32_t lower = 0;
    std::int32_t upper = 9999999;
    capabilities.GetIntegerRange(SettingIdentifier(pages, kSourceInsertAfterPage), lower, upper);
    capabilities.AddIntegerRangeCapability(SettingIdentifier(pages, kSourceInsertAfterIndex), lower, upper);

    ListOfFeaturesRef defaults = m_pIntegrator->GetDefaultSettings();
    const std::unique_ptr<SettingIdentifier> place = defaults.GetAppropriateFeatureForDefaults(pages);
    const ListOfFeaturesRef entry = defaults.GetListOfFeaturesFromContext(place ? *place : pages);
    entry.GetIntegerFeature(FeatureId(kSourceInsertCount)).SetValue(1);
    entry.GetIntegerFeature(FeatureId(kSourceInsertAfterPage)).SetValue(1);
    entry.GetIntegerFeature(FeatureId(kSourceInsertAfterIndex)).SetValue(0);
}

void SpecialPagesDataSource::SetUpCoverCapabilities()
{
    ICapabilitiesIntegrator& capabilities = m_pIntegrator->GetCapabilitiesIntegrator();
    const SettingIdentifier root;
    const SettingIdentifier options(kSourceCoverOptions);
    capabilities.AddFeatureSupportedCapability(root, FeatureId(kSourceCoverOptions), true);
    capabilities.AddFeatureRequiredCapability(root, FeatureId(kSourceCoverOptions), true);
    const bool front = IsSupported(SettingIdentifier(kSourceCoverFront));
    const bool back = IsSupported(SettingIdentifier(kSourceCoverBack));
    std::vector<ValueId> values{ValueId(kSourceCoverNone)};
    if (front) {
        values.emplace_back(kSourceCoverFrontOnly);
    }
    if (back) {
        values.emplace_back(kSourceCoverBackOnly);
    }
    if (front && back) {
        values.emplace_back(kSourceCoverBothSame);
        values.emplace_back(kSourceCoverBothDifferent);
    }
    capabilities.AddOptionsCapability(options, values, true);
    m_pIntegrator->GetDefaultSettings().GetOptionFeatureFromContext(options).SetValue(ValueId(kSourceCoverNone), true,
                                                                                      false);
    if (front || back) {
        const std::vector<FeatureId> customSize{FeatureId(kSourceCustomLength), FeatureId(kSourceCustomWidth),
                                                FeatureId(kSourceCustomUnits)};
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(kSourceCoverFront), customSize, true);
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(kSourceCoverBack), customSize, true);
    }
}

void SpecialPagesDataSource::SynchroniseFlag(const SettingIdentifier& list, const SettingIdentifier& flag, bool inserts)
{
    FeatureServices& services = *m_pServices;
    const SettingIdentifier pack(kSourceInstallableOptions, kSourceProductivityPack);
    if (services.IsFeatureSupported(pack, true) && IsProductivityPackProduct(m_pProductData)) {
        const ValueId installed = services.GetOptionFeature(pack).GetValue();
        ListOfValuesRef items = services.GetListOfValues(list);
        if (installed.GetValueEnum() == kSourcePackNotInstalled && items.IsSpecified()) {
            items.SetIsSpecified(false, false);
        } else if (installed.GetValueEnum() == kSourcePackInstalled && !items.IsSpecified()) {
            items.SetIsSpecified(true, false);
        }
    }
    const ListOfValuesRef items = services.GetListOfValues(list);
    const bool value = items.IsSpecified() && items.GetNumItems() != 0;
    if (inserts) {
        // The list hears of the change after this source does: outside an
        // edit of its own it is read afresh, so that the flag does not tell
        // of the inserts as they were before the change.
        InsertList& mirror = services.GetSpecialPagesServices().GetInserts();
        if (mirror.IsRegistered()) {
            mirror.ReinitializeFromSettings();
        }
        const bool beforeOne = mirror.ArePagesInsertedBeforePageOne();
        services.GetFeatures().GetBooleanFeature(FeatureId(kSourceInsertBeforeOne)).SetValue(beforeOne);
    }
    services.GetBooleanFeature(flag).SetValue(value);
}

void SpecialPagesDataSource::UpgradeImportedList(const SettingsInstanceId& instance, const SettingIdentifier& setting)
{
    std::unique_ptr<SpecialPagesServices> services;
    UpgradeServices* upgrade = nullptr;
    if (instance.GetSettingsEnum() == SETTINGS_DEFAULT && m_pIntegrator != nullptr) {
        services = m_pIntegrator->GetTemporarySpecialPagesServicesForDefaultSettings(SETTINGS_DEFAULT);
        upgrade = &m_pIntegrator->GetUpgradeServices();
    } else if (instance.GetSettingsEnum() == SETTINGS_CURRENT && m_pServices != nullptr) {
        services = m_pServices->GetTemporarySpecialPagesServicesForSpecificSettings(instance);
        upgrade = &m_pServices->GetUpgradeServicesRef();
    }
    if (!services || upgrade == nullptr ||
        !IsUpgradeNeeded(static_cast<const UpgradeServices&>(*upgrade).GetSharedImportedDriverVersionAttributes())) {
        return;
    }
    if (setting == SettingIdentifier(kSourcePageOverrides)) {
        services->UpgradeExceptionsInSettingsAndDoNotNotify();
    } else if (setting == SettingIdentifier(kSourceInsertSheet)) {
        services->UpgradeInsertsInSettingsAndDoNotNotify();
    }
}
