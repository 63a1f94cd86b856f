/*
 * Builds the list of job types from what the device supports, and keeps the hold-until times of
 * print and fax jobs in line with the delay fields the user fills in. IntegrateSourceData adds the
 * options and defaults. The Register methods then subscribe the handler to the default and the
 * current settings, and ProcessNotification condenses a bundle into flags and runs the matching
 * rules. The rules share the stored integrator (for defaults), the feature services (for current
 * settings) and the observer interfaces, and a rule whose pointers are not yet set is skipped.
 */
#include "datamodel/handlers/jobtypehandler.h"

#include <ctime>
#include <memory>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/datetimefeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "constraintengine/interpretedstate.h"
#include "datamodel/featureref/optionwithstate.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/number.h"
#include "toolbelt/utctime.h"
#include "win/winnls.h"

using namespace DataModelIds;

namespace {

constexpr auto kJobTypeFeature = static_cast<tagFeatureEnum>(36);
constexpr auto kJobTypeSecureSavedJob = static_cast<tagFeatureEnum>(38);
constexpr auto kJobTypeDelayHour = static_cast<tagFeatureEnum>(39);
constexpr auto kJobTypeDelayMinute = static_cast<tagFeatureEnum>(40);
constexpr auto kJobTypeDelayAmPm = static_cast<tagFeatureEnum>(41);
// An option feature, whose supported values decide which hold job type is offered. The date and
// time itself is the separate kJobTypeHoldUntilTime.
constexpr auto kJobTypeHoldUntil = static_cast<tagFeatureEnum>(153);
constexpr auto kJobTypeSaveDisposition = static_cast<tagFeatureEnum>(202);
constexpr auto kJobTypeSaveInfo = static_cast<tagFeatureEnum>(203);
constexpr auto kJobTypeMailboxNumber = static_cast<tagFeatureEnum>(839);
constexpr auto kJobTypeSaveLocation = static_cast<tagFeatureEnum>(66);
constexpr auto kJobTypeFormSave = static_cast<tagFeatureEnum>(204);
constexpr auto kJobTypeFaxOutCol = static_cast<tagFeatureEnum>(332);
constexpr auto kJobTypeLanFaxSend = static_cast<tagFeatureEnum>(341);
constexpr auto kJobTypeLanFaxHour = static_cast<tagFeatureEnum>(342);
constexpr auto kJobTypeLanFaxMinute = static_cast<tagFeatureEnum>(343);
constexpr auto kJobTypeLanFaxAmPm = static_cast<tagFeatureEnum>(344);
constexpr auto kJobTypeProductUid = static_cast<tagFeatureEnum>(543);
constexpr auto kJobTypePrintWithSaved = static_cast<tagFeatureEnum>(636);
constexpr auto kJobTypePassword = static_cast<tagFeatureEnum>(638);
constexpr auto kJobTypeProofPrint = static_cast<tagFeatureEnum>(642);
// This feature occurs twice, at the top level for print jobs and under kJobTypeFaxOutCol for fax
// jobs. The leaf value alone therefore does not tell which of the two changed.
constexpr auto kJobTypeHoldUntilTime = static_cast<tagFeatureEnum>(827);
constexpr auto kJobTypePasswordOverride = static_cast<tagFeatureEnum>(960);
constexpr auto kJobTypePasswordBackup = static_cast<tagFeatureEnum>(965);
constexpr std::int32_t kJobTypeNormalPrint = 7890;
constexpr std::int32_t kJobTypeSecurePrint = 7891;
constexpr std::int32_t kJobTypeDelayedPrint = 7893;
constexpr std::int32_t kJobTypeFax = 7894;
constexpr std::int32_t kJobTypeSave = 7895;
constexpr std::int32_t kJobTypePersonalPrint = 7897;
constexpr std::int32_t kJobTypePersonalSavedPrint = 7898;
constexpr std::int32_t kJobTypeProofPrintValue = 7899;
constexpr std::int32_t kJobTypeSavedPrint = 7900;
constexpr std::int32_t kJobTypePrintWith = 7901;
constexpr std::int32_t kJobTypeHoldJob = 7902;
constexpr std::int32_t kJobTypeCreateBackgroundForm = 7903;
// Offered as an option like the others, but not kept as the default if another usable option
// exists; see ReplaceNoneDefaultJobType.
constexpr std::int32_t kJobTypeNone = 7904;
constexpr std::int32_t kJobTypePm = 8001;
constexpr std::int32_t kJobTypeHoldIndefinite = 7090;
constexpr std::int32_t kJobTypeHoldPersonalRelease = 7092;
constexpr std::int32_t kJobTypeLanFaxSendAt = 8231;
constexpr auto kJobTypeNoAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

ValueId JobTypeValue(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

// The settings of a delay: hour, minute, AM/PM and the hold time they give.
struct JobTypeDelayPaths {
    SettingIdentifier hour;
    SettingIdentifier minute;
    SettingIdentifier amPm;
    SettingIdentifier holdTime;
};

// Built on the first call and kept until the program ends, so callers may hold the returned
// reference. The print settings are single features without a parent.
const JobTypeDelayPaths& PrintDelayPaths()
{
    static const JobTypeDelayPaths paths{SettingIdentifier(kJobTypeDelayHour), SettingIdentifier(kJobTypeDelayMinute),
                                         SettingIdentifier(kJobTypeDelayAmPm),
                                         SettingIdentifier(kJobTypeHoldUntilTime)};
    return paths;
}

// The fax counterpart has the same four fields, each nested under kJobTypeFaxOutCol. This lets
// SetHoldUntilTimeFromDelayFields serve both kinds of job.
const JobTypeDelayPaths& FaxDelayPaths()
{
    static const JobTypeDelayPaths paths{SettingIdentifier(kJobTypeFaxOutCol, kJobTypeLanFaxHour),
                                         SettingIdentifier(kJobTypeFaxOutCol, kJobTypeLanFaxMinute),
                                         SettingIdentifier(kJobTypeFaxOutCol, kJobTypeLanFaxAmPm),
                                         SettingIdentifier(kJobTypeFaxOutCol, kJobTypeHoldUntilTime)};
    return paths;
}

// The hour and minute fields hold decimal text; anything else reads as 0.
std::int32_t JobTypeFieldNumber(const CXString& text)
{
    // Trim changes the string in place, so it works on a copy and the caller's text stays as it
    // was.
    CXString trimmed = text;
    trimmed.Trim();
    Number number;
    return number.SetValue(trimmed) ? number.GetIntValue(0.499999) : 0;
}

// LOCALE_ITIME yields "1" for a 24-hour clock and "0" for a 12-hour one. If the query fails the
// answer is false, so the AM/PM field is then taken into account.
bool UserClockIsTwentyFourHours()
{
    WCHAR format[3] = {};
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, format, 3) == 0) {
        return false;
    }
    return format[0] == u'1' && format[1] == u'\0';
}

// What one bundle asks for, per instance.
struct JobTypeChanges {
    // Flags instead of a list of changes: however many entries a bundle holds, each rule runs at
    // most once per instance. Hour, minute and AM/PM changed together cause one recalculation.
    bool jobHoldTime = false;
    bool faxHoldTime = false;
    bool printDelay = false;
    bool faxDelay = false;
};

}  // namespace

JobTypeHandler::JobTypeHandler() = default;

JobTypeHandler::~JobTypeHandler() = default;

bool JobTypeHandler::IsProductWithoutPersonalSavedPrint(const CXString& productUniqueId)
{
    return ProductIdLists::Contains(ProductIdLists::kNoPersonalSavedPrint, productUniqueId);
}

void JobTypeHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // The two helpers return without registering anything while this pointer is null, so it has to
    // be set before they are called.
    m_pObserverInterfaces = &observerInterfaces;
    RegisterForDelayFieldUpgrades(SettingsInstanceId(SETTINGS_DEFAULT));
    RegisterForHoldUntilTimeChanges(SettingsInstanceId(SETTINGS_DEFAULT));
}

// Stores the integrator without adding any options, which is enough for the rules on the default
// settings to run before IntegrateSourceData does.
void JobTypeHandler::SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
    SourceDataIntegratorInterfaces& integrator)
{
    m_pIntegrator = &integrator;
}

void JobTypeHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
    // AddJobTypeOptions and AddCompanionFeatures write defaults through this pointer without
    // testing it, so it must be set before both.
    m_pIntegrator = &integrator;
    AddJobTypeOptions();
    AddCompanionFeatures();
}

void JobTypeHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    RegisterForDelayFieldUpgrades(SettingsInstanceId(SETTINGS_CURRENT));
    RegisterForHoldUntilTimeChanges(SettingsInstanceId(SETTINGS_CURRENT));
    // A second registration for the print hold time, at another priority.
    // UnregisterForHoldUntilTimeChanges names only the OBSERVER_PRIORITY_FEATURE_SYNC
    // registrations, so this one is not on its list.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kJobTypeHoldUntilTime),
                                        FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

// The rules need the feature services from the moment the current
// settings are watched, before the current settings are updated.
void JobTypeHandler::SaveFeatureServicesReferenceForUpgradeHandling(FeatureServices& services)
{
    // The base class call alone makes GetFeatureServices() usable, which ProcessNotification tests
    // before it runs a rule on the current settings.
    StandardDataSource::UpdateCurrentSettings(services);
}

bool JobTypeHandler::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/)
{
    // Nothing is added to the list, whatever the name space.
    return false;
}

// Subscribes to the fields a hold time is calculated from, plus the fax send option, which decides
// whether the calculated time is kept. The rules read these settings and do not write them, so the
// registrations can stay in place while a rule runs.
void JobTypeHandler::RegisterForDelayFieldUpgrades(const SettingsInstanceId& instance)
{
    if (m_pObserverInterfaces == nullptr) {
        return;
    }
    for (const SettingIdentifier& setting :
         {SettingIdentifier(kJobTypeDelayHour), SettingIdentifier(kJobTypeDelayMinute),
          SettingIdentifier(kJobTypeDelayAmPm), SettingIdentifier(kJobTypeFaxOutCol, kJobTypeLanFaxSend),
          FaxDelayPaths().hour, FaxDelayPaths().minute, FaxDelayPaths().amPm}) {
        m_pObserverInterfaces->RegisterUpgradeObserver(*this, instance, setting, OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

// Called once for each instance at start and again after every rule, to restore what
// UnregisterForHoldUntilTimeChanges took away. The job type is in the list for both instances,
// though only a change of its default is acted on.
void JobTypeHandler::RegisterForHoldUntilTimeChanges(const SettingsInstanceId& instance)
{
    if (m_pObserverInterfaces == nullptr) {
        return;
    }
    for (const SettingIdentifier& setting :
         {PrintDelayPaths().holdTime, FaxDelayPaths().holdTime, SettingIdentifier(kJobTypeFeature)}) {
        m_pObserverInterfaces->RegisterObserver(*this, instance, setting, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

// Must name the same settings, change and priority as RegisterForHoldUntilTimeChanges. A setting
// present only in the other list would be registered once more after every rule.
void JobTypeHandler::UnregisterForHoldUntilTimeChanges(const SettingsInstanceId& instance)
{
    if (m_pObserverInterfaces == nullptr) {
        return;
    }
    for (const SettingIdentifier& setting :
         {PrintDelayPaths().holdTime, FaxDelayPaths().holdTime, SettingIdentifier(kJobTypeFeature)}) {
        m_pObserverInterfaces->UnregisterObserver(*this, instance, setting, FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                                  OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

// Dereferences the integrator without a test, so it may be called only once the capabilities
// integrator is there. The callers in this handler all belong to IntegrateSourceData.
bool JobTypeHandler::IsSupported(const SettingIdentifier& setting) const
{
    return GetCapabilitiesIntegrator()->IsFeatureSupported(setting, true, true);
}

// Derives the job types from other features that must already be declared as supported when this
// runs. A feature declared later does not add its job type.
void JobTypeHandler::AddJobTypeOptions()
{
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    caps.AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(kJobTypeFeature), true);
    // These two do not depend on the device. The list is thus never empty, and the default set at
    // the end is always one of the options offered.
    std::vector<ValueId> options{JobTypeValue(kJobTypeNormalPrint), JobTypeValue(kJobTypeNone)};
    if (IsSupported(SettingIdentifier(kJobTypePassword))) {
        options.push_back(JobTypeValue(kJobTypeSecurePrint));
    }
    if (IsSupported(SettingIdentifier(kJobTypeProofPrint))) {
        options.push_back(JobTypeValue(kJobTypeProofPrintValue));
    }
    if (IsSupported(SettingIdentifier(kJobTypeHoldUntilTime))) {
        options.push_back(JobTypeValue(kJobTypeDelayedPrint));
    }
    if (IsSupported(SettingIdentifier(kJobTypeFaxOutCol))) {
        options.push_back(JobTypeValue(kJobTypeFax));
    }
    // The three saving job types exclude each other, and the order of the tests ranks them. A
    // device with both a mailbox number and a save location gets kJobTypeSave only; with neither,
    // the product list decides.
    if (IsSupported(SettingIdentifier(kJobTypeSaveDisposition))) {
        if (IsSupported(SettingIdentifier(kJobTypeSaveDisposition, kJobTypeSaveInfo, kJobTypeMailboxNumber))) {
            options.push_back(JobTypeValue(kJobTypeSave));
        } else if (IsSupported(SettingIdentifier(kJobTypeSaveDisposition, kJobTypeSaveInfo, kJobTypeSaveLocation))) {
            options.push_back(JobTypeValue(kJobTypeSavedPrint));
        } else {
            CXString productUid;
            m_pIntegrator->GetDefaultSettings().GetStringFeature(FeatureId(kJobTypeProductUid)).GetValue(productUid,
                                                                                                      kJobTypeNoAssert);
            // A product on the list gets no saving job type from this branch, even though it
            // supports the save disposition.
            if (!IsProductWithoutPersonalSavedPrint(productUid)) {
                options.push_back(JobTypeValue(kJobTypePersonalSavedPrint));
            }
        }
    }
    if (IsSupported(SettingIdentifier(kJobTypeHoldUntil))) {
        std::vector<ValueId> holds;
        // That the hold feature is supported does not say which kinds of hold exist, so its values
        // are fetched and searched.
        caps.GetSupportedValues(SettingIdentifier(kJobTypeHoldUntil), holds);
        const auto offers = [&holds](std::int32_t value) {
            for (const ValueId& hold : holds) {
                if (hold.GetValueEnum() == value) {
                    return true;
                }
            }
            return false;
        };
        // Personal release takes precedence: a device that offers both 7092 and 7090 gets the
        // personal print type and not the hold type. With neither value, no hold job type is
        // added.
        if (offers(kJobTypeHoldPersonalRelease)) {
            options.push_back(JobTypeValue(kJobTypePersonalPrint));
        } else if (offers(kJobTypeHoldIndefinite)) {
            options.push_back(JobTypeValue(kJobTypeHoldJob));
        }
    }
    if (IsSupported(SettingIdentifier(kJobTypePrintWithSaved))) {
        options.push_back(JobTypeValue(kJobTypePrintWith));
    }
    if (IsSupported(SettingIdentifier(kJobTypeFormSave))) {
        options.push_back(JobTypeValue(kJobTypeCreateBackgroundForm));
    }
    caps.AddOptionsCapability(SettingIdentifier(kJobTypeFeature), options, false);
    // The default is written after the options, so that the value it names has already been
    // declared.
    m_pIntegrator->GetDefaultSettings().GetOptionFeature(FeatureId(kJobTypeFeature))
        .SetValue(JobTypeValue(kJobTypeNormalPrint), true, false);
}

// Declares helper features that go with a job type: one for saved jobs with a mailbox number, two
// for jobs with a password. The mailbox test is the same one that makes AddJobTypeOptions offer
// kJobTypeSave.
void JobTypeHandler::AddCompanionFeatures()
{
    std::vector<FeatureId> companions;
    const bool secureSavedJob =
        IsSupported(SettingIdentifier(kJobTypeSaveDisposition, kJobTypeSaveInfo, kJobTypeMailboxNumber));
    if (secureSavedJob) {
        companions.emplace_back(kJobTypeSecureSavedJob);
    }
    if (IsSupported(SettingIdentifier(kJobTypePassword))) {
        companions.emplace_back(kJobTypePasswordOverride);
        companions.emplace_back(kJobTypePasswordBackup);
    }
    // A device with neither feature gets no call at all, not a call with an empty list.
    if (!companions.empty()) {
        GetCapabilitiesIntegrator()->AddListOfFeaturesSupportedCapability(SettingIdentifier(), companions, true);
    }
    // Kept apart from the first test because the default may be set only after the feature has
    // been declared above.
    if (secureSavedJob) {
        m_pIntegrator->GetDefaultSettings().GetBooleanFeature(FeatureId(kJobTypeSecureSavedJob)).SetValue(true);
    }
}

// Works in two passes: the loop only records what changed, then the rules run from the flags.
// Running rules inside the loop would recalculate a time for each field and could not see that a
// later entry sets the hold time directly.
void JobTypeHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    JobTypeChanges current;
    JobTypeChanges defaults;
    bool defaultJobType = false;
    // GetNext advances the iterator, so the loop header needs no step and an entry of another kind
    // can be skipped with continue.
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        // Every instance other than the current one is counted as defaults. The handler registers
        // for just these two.
        const bool isCurrent = change->GetSettingsInstanceId().GetSettingsEnum() == SETTINGS_CURRENT;
        JobTypeChanges& changes = isCurrent ? current : defaults;
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        switch (static_cast<std::int32_t>(setting.GetLeafFeatureEnum())) {
        // Print and fax hold times share this leaf, so the full path has to be compared to tell
        // them apart. A path that is not the print one is taken as fax.
        case kJobTypeHoldUntilTime:
            (setting == PrintDelayPaths().holdTime ? changes.jobHoldTime : changes.faxHoldTime) = true;
            break;
        case kJobTypeDelayHour:
        case kJobTypeDelayMinute:
        case kJobTypeDelayAmPm:
            changes.printDelay = true;
            break;
        // The send option is grouped with the time fields because a switch to or from "send at"
        // decides whether the hold time is kept.
        case kJobTypeLanFaxSend:
        case kJobTypeLanFaxHour:
        case kJobTypeLanFaxMinute:
        case kJobTypeLanFaxAmPm:
            changes.faxDelay = true;
            break;
        case kJobTypeFeature:
            // Once set, the flag stays set for the rest of the bundle. A job type change in the
            // current settings sets nothing and starts no rule.
            defaultJobType = defaultJobType || !isCurrent;
            break;
        default:
            break;
        }
    }

    // Each rule withdraws the hold-time registrations of its instance while
    // it writes, so that its own writes do not come back to it.
    const auto run = [this](SettingsEnum instance, void (JobTypeHandler::*rule)(ListOfFeaturesRef, bool)) {
        const bool defaultsRule = instance != SETTINGS_CURRENT;
        // Each instance needs different objects: the defaults are reached through the integrator,
        // the current settings through the feature services, with the observer interfaces for the
        // mass set. If they are missing, the rule is skipped before any registration is withdrawn.
        if (defaultsRule ? m_pIntegrator == nullptr
                         : (GetFeatureServices() == nullptr || m_pObserverInterfaces == nullptr)) {
            return;
        }
        const SettingsInstanceId settingsInstance(defaultsRule ? SETTINGS_DEFAULT : SETTINGS_CURRENT);
        UnregisterForHoldUntilTimeChanges(settingsInstance);
        try {
            if (defaultsRule) {
                (this->*rule)(m_pIntegrator->GetDefaultSettings(), true);
            } else {
                // Begin and end must pair on every path. If the rule throws, the inner handler
                // closes the mass set, then the outer one restores the registrations, and the
                // exception goes on to the caller.
                m_pObserverInterfaces->BeginMassSet();
                try {
                    (this->*rule)(GetFeatureServices()->GetFeatures(), false);
                } catch (...) {
                    m_pObserverInterfaces->EndMassSet();
                    throw;
                }
                m_pObserverInterfaces->EndMassSet();
            }
        } catch (...) {
            RegisterForHoldUntilTimeChanges(settingsInstance);
            throw;
        }
        RegisterForHoldUntilTimeChanges(settingsInstance);
    };
    // The hold-time rules come first because they adjust a time that was set directly. The delay
    // rules further down replace the time and run only when the bundle holds no such change.
    if (current.jobHoldTime) {
        run(SETTINGS_CURRENT, &JobTypeHandler::OnJobHoldUntilTimeChanged);
    }
    if (current.faxHoldTime) {
        run(SETTINGS_CURRENT, &JobTypeHandler::OnFaxJobHoldUntilTimeChanged);
    }
    if (defaults.jobHoldTime) {
        run(SETTINGS_DEFAULT, &JobTypeHandler::OnJobHoldUntilTimeChanged);
    }
    if (defaults.faxHoldTime) {
        run(SETTINGS_DEFAULT, &JobTypeHandler::OnFaxJobHoldUntilTimeChanged);
    }
    // A hold time set in the same bundle wins over the delay fields. If both the hour field and
    // the hold time changed, only the hold time rule runs and the chosen time is not overwritten
    // from the fields.
    if (current.printDelay && !current.jobHoldTime) {
        run(SETTINGS_CURRENT, &JobTypeHandler::OnDelayPrintTimeChanged);
    }
    if (current.faxDelay && !current.faxHoldTime) {
        run(SETTINGS_CURRENT, &JobTypeHandler::OnLanFaxDelayTimeChanged);
    }
    if (defaults.printDelay && !defaults.jobHoldTime) {
        run(SETTINGS_DEFAULT, &JobTypeHandler::OnDelayPrintTimeChanged);
    }
    if (defaults.faxDelay && !defaults.faxHoldTime) {
        run(SETTINGS_DEFAULT, &JobTypeHandler::OnLanFaxDelayTimeChanged);
    }
    // Runs last and outside run, so its write can come back as another change of the default job
    // type. The default is then no longer none and the second pass ends at once.
    if (defaultJobType) {
        ReplaceNoneDefaultJobType();
    }
}

void JobTypeHandler::KeepHoldTimeWithinOneDay(ListOfFeaturesRef settings, const SettingIdentifier& holdTime)
{
    // A time that is not specified is left alone; so is one already within
    // the next 24 hours, which ends the round trip of the handler's own write.
    DateTimeFeatureRef hold = settings.GetDateTimeFeatureFromContext(holdTime);
    UtcTime time;
    // The order of the two calls matters: time is filled by GetValue and may be examined only if
    // that succeeded. The second call adjusts it, and its result tells whether there is anything
    // to write back.
    if (hold.GetValue(time, kJobTypeNoAssert) && time.EnsureTimeIsWithinOneDayAfterCurrentTime()) {
        hold.SetValue(time);
    }
}

void JobTypeHandler::OnJobHoldUntilTimeChanged(ListOfFeaturesRef settings, bool /*defaults*/)
{
    KeepHoldTimeWithinOneDay(settings, PrintDelayPaths().holdTime);
}

void JobTypeHandler::OnFaxJobHoldUntilTimeChanged(ListOfFeaturesRef settings, bool /*defaults*/)
{
    KeepHoldTimeWithinOneDay(settings, FaxDelayPaths().holdTime);
}
// Combines hour, minute and AM/PM into a point in time within the coming day and writes it to the
// hold time. It always writes; whether the time may stay is for the calling rule to decide
// afterwards.
void JobTypeHandler::SetHoldUntilTimeFromDelayFields(ListOfFeaturesRef settings, const SettingIdentifier& hour,
                                                     const SettingIdentifier& minute, const SettingIdentifier& amPm,
                                                     const SettingIdentifier& holdTime)
{
    CXString hourText;
    CXString minuteText;
    ValueId amPmValue;
    settings.GetStringFeatureFromContext(hour).GetValue(hourText, kJobTypeNoAssert);
    settings.GetStringFeatureFromContext(minute).GetValue(minuteText, kJobTypeNoAssert);
    settings.GetOptionFeatureFromContext(amPm).GetValue(amPmValue, kJobTypeNoAssert);
    // Text that is not a number gives 0, so an hour field without a valid number is calculated as
    // hour 0 and not rejected.
    std::int32_t hours = JobTypeFieldNumber(hourText);
    const std::int32_t minutes = JobTypeFieldNumber(minuteText);
    // With a 24-hour clock the AM/PM setting is ignored, so a leftover PM does not shift the hour.
    if (!UserClockIsTwentyFourHours()) {
        // Only hours below 12 are shifted: 3 PM becomes 15 and 11 PM becomes 23, while 12 PM stays
        // 12. An hour already written as 15 is not shifted a second time.
        if (hours < 12 && amPmValue.GetValueEnum() == kJobTypePm) {
            hours += 12;
        }
        if (hours >= 24) {
            hours = 0;
        }
    }
    UtcTime time;
    std::tm local{};
    // Fills in the date parts, so that only hour, minute and second need replacing. The fields are
    // in the user's time zone, hence the conversion there and back.
    time.GetTimeInCurrentTimeZone(local);
    local.tm_hour = hours;
    local.tm_min = minutes;
    local.tm_sec = 0;
    time.SetWithTmStructInCurrentTimeZone(local);
    // The fields hold no date, so the time built from today's date may already have passed: 15:30
    // entered at 16:00 does not lie ahead. The result is ignored here because the time is written
    // either way.
    time.EnsureTimeIsWithinOneDayAfterCurrentTime();
    settings.GetDateTimeFeatureFromContext(holdTime).SetValue(time);
}

// Calculates the hold time first and then decides from the job type whether it may stay. With type
// 7893 it stays; with 7890 it is made unspecified again, so a normal print job is not held because
// of edited delay fields.
void JobTypeHandler::OnDelayPrintTimeChanged(ListOfFeaturesRef settings, bool /*defaults*/)
{
    const JobTypeDelayPaths& paths = PrintDelayPaths();
    SetHoldUntilTimeFromDelayFields(settings, paths.hour, paths.minute, paths.amPm, paths.holdTime);
    OptionFeatureRef jobType = settings.GetOptionFeature(FeatureId(kJobTypeFeature));
    // The job type as specified (on defaults, the default); none stops here.
    const ValueId type = jobType.GetValue();
    // Without a job type there is nothing to judge the time by, so the calculated hold time is
    // kept.
    if (type.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        return;
    }
    DateTimeFeatureRef hold = settings.GetDateTimeFeatureFromContext(paths.holdTime);
    // The IsSpecified test avoids a needless write when there is no time to withdraw.
    if (type.GetValueEnum() != kJobTypeDelayedPrint && hold.IsSpecified()) {
        hold.SetIsSpecified(false, false);
    }
}

// Follows the print rule, but the fax send option decides instead of the job type. An unspecified
// send option does not return early here: the time is withdrawn, as it is for any value other than
// 8231.
void JobTypeHandler::OnLanFaxDelayTimeChanged(ListOfFeaturesRef settings, bool /*defaults*/)
{
    const JobTypeDelayPaths& paths = FaxDelayPaths();
    SetHoldUntilTimeFromDelayFields(settings, paths.hour, paths.minute, paths.amPm, paths.holdTime);
    // Only a send option known to be "send at" keeps the time.
    const ValueId send = settings.GetOptionFeatureFromContext(SettingIdentifier(kJobTypeFaxOutCol, kJobTypeLanFaxSend))
                             .GetValue();
    DateTimeFeatureRef hold = settings.GetDateTimeFeatureFromContext(paths.holdTime);
    if (send.GetValueEnum() != kJobTypeLanFaxSendAt && hold.IsSpecified()) {
        hold.SetIsSpecified(false, false);
    }
}

// Moves the default job type off none when something else can be used. It reads the default and
// the option states through the feature services but writes through the integrator, so both must
// be present.
void JobTypeHandler::ReplaceNoneDefaultJobType()
{
    if (GetFeatureServices() == nullptr || m_pIntegrator == nullptr) {
        return;
    }
    const OptionFeatureRef jobType = GetFeatureServices()->GetOptionFeature(SettingIdentifier(kJobTypeFeature));
    if (jobType.GetDefaultValue().GetValueEnum() != kJobTypeNone) {
        return;
    }
    const std::unique_ptr<const OptionCapability> options = jobType.GetOptionCapabilities();
    // Takes the first match in the order the capabilities list the options. Disabled options are
    // passed over so that the new default can be selected; if only none or disabled options are
    // left, the default stays none.
    for (int i = 0; i < options->GetNumberOfValues(); ++i) {
        const OptionWithState& option = options->GetOptionWithState(static_cast<unsigned int>(i));
        if (option.GetValueId().GetValueEnum() != kJobTypeNone && !option.GetInterpretedState().IsDisabled()) {
            m_pIntegrator->GetDefaultSettings().GetOptionFeature(FeatureId(kJobTypeFeature))
                .SetValue(option.GetValueId(), true, false);
            // Stops after one write; going on would replace the default with each later usable
            // option in turn.
            return;
        }
    }
}
