/*
 * Imports a device's restriction document, keeps the resulting list and hands its constraints to
 * the engine. ImportCbrXmlData drives the flow: the translator fills the private settings,
 * ProcessNotification picks up the device's creation time while that runs, and the difference to
 * the computer's clock then goes into building the list. Constraints can be exchanged until the
 * engine has started; after that an import still updates the settings, the web link and the list.
 * The object also registers itself with the engine as a message generator, so it must outlive the
 * engine's use of it.
 */
#include "datamodel/cbrs/cbrservices.h"

#include <chrono>
#include <cstdlib>

#include "constraintengine/constraintenginemkii.h"
#include "datamodel/cbrs/cbrconstraintservices.h"
#include "datamodel/cbrs/cbrdatasource.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/iattributefiltercreator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/translatorupgradeservices.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/translators/cbrtranslator.h"
#include "toolbelt/application.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/trace.h"
#include "toolbelt/xdatetime.h"

using namespace DataModelIds;

namespace {

const char* const kCbrServicesSource = "datamodel/cbrs/cbrservices";
const auto kCbrServicesRestrictions = static_cast<tagFeatureEnum>(609);  // "context-based-restrictions"
const auto kCbrServicesWebLink = static_cast<tagFeatureEnum>(915);       // "web-link-user-restrictions"
const auto kCbrServicesCreatorName = static_cast<tagFeatureEnum>(628);   // "creator-name-pdl"

// Counts whole days from the calendar date and adds the time of day, without leap seconds:
// 1970-01-02 01:00:00 gives 86400 + 3600 = 90000.
std::int64_t CbrServicesSecondsSinceEpoch(const UtcTime& time)
{
    using namespace std::chrono;
    const sys_days day{year(time.GetYear()) / month(static_cast<unsigned>(time.GetMonth())) /
                       std::chrono::day(static_cast<unsigned>(time.GetDay()))};
    return day.time_since_epoch().count() * 86400LL + time.GetHour() * 3600LL + time.GetMinute() * 60LL +
           time.GetSecond();
}


// Keeps this object registered for the restrictions' upgrade notifications
// while an import runs, also when it throws.
class CbrUpgradeRegistration {
public:
    CbrUpgradeRegistration(TranslatorUpgradeServices& services, IObserver& observer)
        : m_services(services), m_observer(observer)
    {
        m_services.RegisterUpgradeObserver(m_observer, SettingsInstanceId(SETTINGS_CBRS),
                                           SettingIdentifier(kCbrServicesRestrictions),
                                           OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
    ~CbrUpgradeRegistration()
    {
        // The arguments must match those of the registration, or the observer would stay
        // registered after the import.
        m_services.UnregisterUpgradeObserver(m_observer, SettingsInstanceId(SETTINGS_CBRS),
                                             SettingIdentifier(kCbrServicesRestrictions),
                                             OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
    // A copy would unregister the same observer a second time.
    CbrUpgradeRegistration(const CbrUpgradeRegistration&) = delete;
    CbrUpgradeRegistration& operator=(const CbrUpgradeRegistration&) = delete;

private:
    TranslatorUpgradeServices& m_services;
    IObserver& m_observer;
};

}  // namespace

CbrServices::CbrServices(CbrDataSource& dataSource, SourceDataIntegratorInterfaces& integrator,
                         IConstraintsIntegratorMkII& constraintsIntegrator, EventObserverManager& eventObserverManager,
                         IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                         DataModelObserverInterfaces& observerInterfaces, TranslatorUpgradeServices& upgradeServices,
                         ProductStringLoader& strings)
    : IConstraintMsgGenerator(ConstraintMsgTypeEnum(0)),
      m_dataSource(dataSource),
      m_integrator(integrator),
      m_constraintsIntegrator(constraintsIntegrator),
      m_filterCreator(filterCreator),
      m_observerInterfaces(observerInterfaces),
      m_policies(policies),
      m_upgradeServices(upgradeServices),
      m_strings(strings),
      m_featureChangeObserverManager("CbrFeatureChangeObserverManager"),
      m_constructionTime(XDateTime::GetTickCount().GetFields()),
      m_list(&integrator)
{
    // Created in the body because the settings context refers to members that have to be
    // constructed first, among them m_featureChangeObserverManager.
    m_pSettings = CreateCbrSpecificSettings(m_featureChangeObserverManager, eventObserverManager);
}

CbrServices::~CbrServices() = default;

std::unique_ptr<Settings> CbrServices::CreateCbrSpecificSettings(FeatureChangeObserverManager& featureManager,
                                                                 EventObserverManager& eventManager)
{
    // The context takes a non-const policies pointer while this class holds a const reference,
    // hence the cast.
    return std::make_unique<Settings>(SettingsContext(SETTINGS_CBRS, featureManager, eventManager, true,
                                                      &m_upgradeServices, &m_filterCreator, nullptr, nullptr,
                                                      const_cast<FeaturePolicies*>(&m_policies), 0,
                                                      IOECONTEXT_EXCLUSIVE, nullptr));
}

std::unique_ptr<CbrTranslator> CbrServices::CreateCbrTranslator(Settings& settings)
{
    return std::make_unique<CbrTranslator>(
        m_filterCreator.CreateAttributeFilter(FPE_CBR_FEATURES, IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE),
        m_filterCreator, m_policies, m_upgradeServices, settings);
}

// Creates the services on first use. The message generator is registered in the same branch, which
// keeps it to one registration however often this is called.
CbrConstraintServices& CbrServices::GetCbrConstraintServices()
{
    if (!m_pConstraintServices) {
        m_pConstraintServices = std::make_unique<CbrConstraintServices>(m_constraintsIntegrator);
        // The engine holds this object without owning it.
        m_constraintsIntegrator.AddConstraintMsgGenerator(
            TvkSharedPtr<IConstraintMsgGenerator>(this, false));
    }
    return *m_pConstraintServices;
}

// Snaps a clock difference to the full hour when it is less than 210 seconds away, and otherwise
// keeps it. 7300 is 2 hours and 100 seconds and becomes 7200; 7000 has a remainder of 3400 and
// also becomes 7200; -3500 becomes -3600; 5400 stays. Remainders of exactly 210 and 3390 stay as
// well.
std::int32_t CbrServices::GetRoundedDeviceTimeDelta(const std::int32_t& delta)
{
    // Widened first, because the absolute value of INT32_MIN does not fit into 32 bits.
    const std::int64_t s = std::llabs(static_cast<std::int64_t>(delta));
    const std::int64_t h = s / 3600;
    const std::int64_t r = s % 3600;
    const std::int64_t sign = delta < 0 ? -1 : 1;
    if (r == 0) {
        return delta;
    }
    if (r < 210) {
        return static_cast<std::int32_t>(sign * h * 3600);
    }
    if (r > 3390) {
        // Cannot overflow: the 32-bit limits leave remainders of 847 and 848 seconds, so values
        // near them are not rounded up.
        return static_cast<std::int32_t>(sign * (h + 1) * 3600);
    }
    return delta;
}

// Falls back to "unknown-application" when there is no integrator to create a value with, or when
// the program's name is empty. A name not yet known is added through the capabilities.
ValueId CbrServices::GetCallingApplication()
{
    if (m_dataSource.GetSourceDataIntegrator() == nullptr) {
        return ValueId(FeatureId(kCbrServicesCreatorName), CXString("unknown-application"));
    }
    const CXString name = Application::GetCallingApplicationFilenameWithoutExtensionOrSpaces();
    if (name.IsEmpty()) {
        return ValueId(FeatureId(kCbrServicesCreatorName), CXString("unknown-application"));
    }
    return m_dataSource.GetSourceDataIntegrator()->GetCapabilitiesIntegrator().GetOrCreateValue(
        FeatureId(kCbrServicesCreatorName), name, VALUE_ENUM_UNSPECIFIED, nullptr);
}

// Returns false when the engine has already started and the new restrictions cannot be enforced.
// True also covers a document that could not be parsed, in which case web link, list and
// constraints stay untouched.
bool CbrServices::ImportCbrXmlData(const ByteBuffer& document)
{
    const BasicExecutionContext context(31581, kCbrServicesSource, "CbrServices::ImportCbrXmlData", __LINE__);
    const ExecutionContextLifetime lifetime(context);
    std::unique_ptr<CbrTranslator> translator = CreateCbrTranslator(*m_pSettings);
    {
        // The inner scope ends the registration right after the import. It has to exist before the
        // import starts, since ProcessNotification reads the device's time from the notifications
        // sent meanwhile.
        const CbrUpgradeRegistration registration(m_upgradeServices, *this);
        try {
            translator->ImportFromBuffer(document, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
        } catch (const TkifParseException&) {
            // No document: the restriction settings are as they were, and so
            // are the restrictions and their constraints.
            return true;
        }
    }
    CXString link;
    const bool linkSpecified =
        m_pSettings->GetStringValue(SettingIdentifier(kCbrServicesWebLink), link) == SETTING_SPECIFIED &&
        !link.IsEmpty();
    // Called with or without a link; an empty one counts as not specified.
    m_dataSource.SetWebLink(link, linkSpecified);
    m_featureChangeObserverManager.NotifyObservers();

    // Positive when the computer's clock is ahead of the device's. The difference is computed in
    // 64 bits and clamped before the cast, so clocks many decades apart give a limit value instead
    // of a wrapped one.
    const std::int64_t difference = CbrServicesSecondsSinceEpoch(UtcTime()) - CbrServicesSecondsSinceEpoch(m_deviceClock);
    const std::int32_t delta = GetRoundedDeviceTimeDelta(
        static_cast<std::int32_t>(std::max<std::int64_t>(INT32_MIN, std::min<std::int64_t>(INT32_MAX, difference))));
    // Built aside and assigned when complete, so an exception while building leaves the previous
    // list in place. The time passed is that of this object's construction, not of the import.
    CbrList list(&m_integrator);
    list.BuildFromSettings(SettingIdentifier(), *m_pSettings, delta, GetCallingApplication(), m_constructionTime);
    m_list = list;

    // An integrator of another type gives null here and is treated as not started, so its
    // constraints are exchanged.
    const auto* engine = dynamic_cast<const ConstraintEngineMkII*>(&m_constraintsIntegrator);
    if (engine != nullptr && engine->IsInitialized()) {
        if (TavikTrace::IsEnabled()) {
            TavikTrace::Write(TavikUtilities::formatString(
                "CbrServices::ImportCbrXmlData: the constraint engine has started; the %u restrictions read are "
                "not enforced and those of earlier imports stay",
                static_cast<unsigned>(m_list.GetCount())));
        }
        // By now the list is the new one while the engine still holds the old constraints; the
        // result tells the caller about this difference.
        return false;
    }
    CbrConstraintServices& services = GetCbrConstraintServices();
    // The restrictions of the previous answer no longer hold.
    services.WithdrawCbrConstraints();
    for (const TvkSharedPtr<CbrInstance>& instance : m_list.GetInstances()) {
        instance->AddConstraints(instance, services, m_observerInterfaces);
    }
    return true;
}

// Takes the device's time from the imported header when the restrictions change. A bundle is
// searched item by item, and changes of other features are passed over.
void CbrServices::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto handle = [this](const INotification& one) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&one);
        if (change == nullptr || change->GetSettingIdWithContext().GetLeafFeatureEnum() != kCbrServicesRestrictions) {
            return true;
        }
        const TvkSharedPtr<const DriverVersionAttributes> header =
            static_cast<const TranslatorUpgradeServices&>(m_upgradeServices).GetSharedImportedDriverVersionAttributes();
        if (!header) {
            // The header is shared by the whole import, so without it the remaining items of a
            // bundle have nothing to offer and the loop stops.
            return false;
        }
        bool present = false;
        const UtcTime created = header->GetDateTimeAtCreation(present);
        // A header without a creation time keeps the clock value from before.
        if (present) {
            m_deviceClock = created;
        }
        return true;
    };
    if (const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification)) {
        for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
            if (!handle(it.GetNext())) {
                return;
            }
        }
    } else {
        handle(notification);
    }
}

// Equality is identity: two separate services differ even when their contents match.
bool CbrServices::IsEqual(const IConstraintMsgGenerator& other) const
{
    return this == &other && GetConstraintMsgTypeEnum() == other.GetConstraintMsgTypeEnum();
}

bool CbrServices::LessThan(const IConstraintMsgGenerator& other) const
{
    // The message type decides first; addresses are compared just for generators of the same type,
    // which gives an order without meaning beyond this run.
    if (GetConstraintMsgTypeEnum() != other.GetConstraintMsgTypeEnum()) {
        return GetConstraintMsgTypeEnum() < other.GetConstraintMsgTypeEnum();
    }
    return static_cast<const void*>(this) < static_cast<const void*>(&other);
}
