/*
 * Carries a user's preferences for units, pass-through, refresh rate, named-paper columns, job,
 * sender and recipient names between the per-user registry store and the current settings, and
 * fills in stored passcodes. The constructor reads the store into members, IntegrateSourceData
 * declares the features and their defaults, and UpdateCurrentSettings then lays the members over
 * those defaults and registers for events. From there ProcessNotification drives everything: OK or
 * Apply reads the settings back and writes them to the store, while a change bundle fills in
 * passcodes and keeps names in step. The members are the shared state between these steps, and the
 * feature services pointer that most of them need is set in UpdateCurrentSettings.
 */
#include "complugins/features/userpreferenceverticalfeature.h"
#include "toolbelt/secretbytes.h"

#include <array>
#include <string>
#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/ansitext.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/user.h"

using namespace DataModelIds;

namespace {

// Lets features be named by number in constants, tables and initializer lists; the cast does not
// check that the number is a known feature.
constexpr tagFeatureEnum UpF(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}
constexpr tagValueEnum UpV(int value)
{
    return static_cast<tagValueEnum>(value);
}

constexpr auto kUpPsPassThrough = UpF(50);
constexpr auto kUpMedia = UpF(162);
constexpr auto kUpJobSaveDisposition = UpF(202);
constexpr auto kUpSaveInfo = UpF(203);
constexpr auto kUpMediaCol = UpF(210);
constexpr auto kUpUnits = UpF(237);
constexpr auto kUpMediaSizeUnits = UpF(238);
constexpr auto kUpControllerFamily = UpF(285);
constexpr auto kUpLoginName = UpF(441);
constexpr auto kUpDocName = UpF(442);
constexpr auto kUpRefreshRate = UpF(571);
constexpr auto kUpActiveNamedPaperList = UpF(575);
constexpr auto kUpNamedPaperListPreference = UpF(591);
constexpr auto kUpJobPassword = UpF(638);
constexpr auto kUpSavePassword = UpF(640);
constexpr auto kUpJobPasswordBackup = UpF(965);
constexpr auto kUpNamedPaperAttributePreference = UpF(982);
constexpr auto kUpNamedPaperValuePreference = UpF(983);
constexpr auto kUpPclPassThrough = UpF(1075);

// The unit values 5001 and 7490 mean that the user has made no choice: UpdateCurrentSettings skips
// both and leaves the default from IntegrateSourceData in place.
constexpr auto kUpUnspecified = UpV(5001);
constexpr auto kUpUnitsSystemDefault = UpV(7490);
constexpr auto kUpUnitsMillimetres = UpV(7491);
constexpr auto kUpUnitsInches = UpV(7492);
constexpr auto kUpPsDisabled = UpV(8120);
constexpr auto kUpPsEnabled = UpV(8121);
constexpr auto kUpPclDisabled = UpV(11087);
constexpr auto kUpPclEnabled = UpV(11088);
constexpr auto kUpNamedPaperPrinter = UpV(8710);
constexpr auto kUpNamedPaperUser = UpV(8711);
constexpr std::int32_t kUpPrintServerFamily = 8432;
constexpr std::int32_t kUpDefaultRefreshRate = 5;
// Has neither bit 1 nor bit 2 set, so when this fallback is in use ApplyNamedPaperPreferences
// turns both the attribute and the value preference off, although their defaults are on.
constexpr std::uint32_t kUpDefaultNamedPaperOptions = 4;

const auto kUpNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

// The named-paper column preferences by their bit (not in feature order).
struct NamedPaperColumnBit {
    std::uint32_t bit;
    std::int32_t feature;
};
// The bits are what is kept in the registry, so a row may move but its bit and feature must stay
// paired, or stored choices change their meaning. Note that 0x002 is feature 582 and 0x004 is 581:
// a stored 0x005 turns on size (580) and type (581), not color.
constexpr std::array<NamedPaperColumnBit, 11> kNamedPaperColumnBits = {{
    {0x001, 580},  // size
    {0x002, 582},  // color
    {0x004, 581},  // type
    {0x008, 584},  // weight
    {0x010, 583},  // punch
    {0x020, 585},  // sides
    {0x040, 586},  // coating
    {0x080, 587},  // uncoated
    {0x100, 588},  // grain
    {0x200, 589},  // description
    {0x400, 590},  // comment
}};
// These two bits belong to the NamedPaperOptions value, not to the column mask, so they may share
// numbers with the column bits.
constexpr std::uint32_t kNamedPaperAttributeBit = 0x1;
constexpr std::uint32_t kNamedPaperValueBit = 0x2;

// The save passcode is not a top-level setting, so it has to be addressed by its whole path 202,
// 203, 640; the job passcode 638 is found by its number alone.
SettingIdentifier UpSavePasswordSetting()
{
    return SettingIdentifier(kUpJobSaveDisposition, kUpSaveInfo, 0u, kUpSavePassword);
}

// The paper size units live below feature 210, unlike the general units 237, which are a setting
// of their own.
SettingIdentifier UpMediaSizeUnitsSetting()
{
    return SettingIdentifier(kUpMediaCol, kUpMediaSizeUnits);
}

// The per-user values.
const char* const kUpUnitValue = "Unit";
const char* const kUpPaperUnitValue = "PaperUnit";
const char* const kUpPsPassThroughValue = "PSPassThrough";
const char* const kUpPclPassThroughValue = "PCLPassThrough";
const char* const kUpRefreshRateValue = "RefreshRate";
// The three named-paper values are written together at each save, while the units, pass-through
// and refresh rate values are written just when they have changed.
const char* const kUpNamedPaperColumnsValue = "NamedPaperColumns";
const char* const kUpNamedPaperListValue = "NamedPaperList";
const char* const kUpNamedPaperOptionsValue = "NamedPaperOptions";

}  // namespace

// The row index is the kind used throughout: 0 job, 1 sender, 2 recipient. It must match NameFlag,
// StoredName and NameSwitch, which pick the members for the same number. The two strings are
// registry value names, so changing one cuts users off from what they have stored.
const UserPreferenceVerticalFeature::NamePreference UserPreferenceVerticalFeature::kNamePreferences[3] = {
    {UpF(78), UpF(438), UpF(473), "JobNameFlag", "JobName"},
    {UpF(82), UpF(439), UpF(472), "SenderNameFlag", "SenderName"},
    {UpF(83), UpF(440), UpF(471), "RecipientNameFlag", "RecipientName"},
};

// The initializers hold the values that stand when the store gives nothing. Whether the user's
// registry may be written is asked once here and kept in m_bMayWrite, which each later write to
// the store depends on.
UserPreferenceVerticalFeature::UserPreferenceVerticalFeature(tagValueEnum controllerFamily)
    : m_storeKey(PasscodeStore::kStoreKey),
      m_eControllerFamily(controllerFamily),
      m_eUnits(kUpUnitsSystemDefault),
      m_ePaperUnits(kUpUnitsSystemDefault),
      m_ePsPassThrough(kUpPsEnabled),
      m_documentNamePlaceholder("<Name of document>"),
      m_iRefreshRate(kUpDefaultRefreshRate),
      m_eNamedPaperList(kUpNamedPaperPrinter),
      m_bPrintServerFamily(controllerFamily == kUpPrintServerFamily),
      m_bMayWrite(OperatingSystem::IsOkToWriteToHkcu()),
      m_ePclPassThrough(kUpPclEnabled)
{
    // The fallback passed with each read of an option or the rate equals its initializer above, so
    // a missing value and a missing store lead to the same preference. The names are read in the
    // middle, so a failure there also ends the reading of the named-paper values.
    try {
        const User user(PasscodeStore::kStoreName);
        m_eUnits = UpV(user.GetUserDataLongFromRegistry(m_storeKey, kUpUnitValue, kUpUnitsSystemDefault));
        m_ePaperUnits = UpV(user.GetUserDataLongFromRegistry(m_storeKey, kUpPaperUnitValue, kUpUnitsSystemDefault));
        m_ePsPassThrough = UpV(user.GetUserDataLongFromRegistry(m_storeKey, kUpPsPassThroughValue, kUpPsEnabled));
        m_ePclPassThrough = UpV(user.GetUserDataLongFromRegistry(m_storeKey, kUpPclPassThroughValue, kUpPclEnabled));
        m_iRefreshRate = user.GetUserDataLongFromRegistry(m_storeKey, kUpRefreshRateValue, kUpDefaultRefreshRate);
        ReadRegistryValues(user);
        m_uNamedPaperColumns =
            static_cast<std::uint32_t>(user.GetUserDataLongFromRegistry(m_storeKey, kUpNamedPaperColumnsValue, 0));
        m_uNamedPaperOptions = static_cast<std::uint32_t>(user.GetUserDataLongFromRegistry(
            m_storeKey, kUpNamedPaperOptionsValue, static_cast<std::int32_t>(kUpDefaultNamedPaperOptions)));
        m_eNamedPaperList =
            UpV(user.GetUserDataLongFromRegistry(m_storeKey, kUpNamedPaperListValue, kUpNamedPaperPrinter));
    } catch (const ExceptionUserFailure&) {
        // Values read before the failure are dropped again, so that units, pass-through and
        // refresh rate do not end up partly the user's and partly defaults.
        m_eUnits = m_ePaperUnits = kUpUnitsSystemDefault;
        m_ePsPassThrough = kUpPsEnabled;
        m_iRefreshRate = kUpDefaultRefreshRate;
        m_ePclPassThrough = kUpPclEnabled;
    } catch (const ExceptionRegistryRequest&) {
        // The store of this build fails this way; the same defaults.
        m_eUnits = m_ePaperUnits = kUpUnitsSystemDefault;
        m_ePsPassThrough = kUpPsEnabled;
        m_iRefreshRate = kUpDefaultRefreshRate;
        m_ePclPassThrough = kUpPclEnabled;
    }
    // Stands after the handlers because the login name is needed even when the store could not be
    // read: it becomes feature 441 and stands in for names.
    m_userName = User::GetCurrentUserName();
}

UserPreferenceVerticalFeature::~UserPreferenceVerticalFeature() = default;

// Returns a reference so that the loops over the three kinds can both read and set the member. A
// kind other than 0 or 1 gives the recipient, so callers must keep to 0 to 2.
std::int32_t& UserPreferenceVerticalFeature::NameFlag(int kind)
{
    return kind == 0 ? m_iJobNameFlag : (kind == 1 ? m_iSenderNameFlag : m_iRecipientNameFlag);
}

// The name as held in the store, which may be empty; it is not the login name, which is kept in
// m_userName.
CXString& UserPreferenceVerticalFeature::StoredName(int kind)
{
    return kind == 0 ? m_jobName : (kind == 1 ? m_senderName : m_recipientName);
}

// The last known state of the name's switch in the current settings. It is not stored itself;
// ApplyNamePreferences derives it from the flag.
bool& UserPreferenceVerticalFeature::NameSwitch(int kind)
{
    return kind == 0 ? m_bJobNameSwitch : (kind == 1 ? m_bSenderNameSwitch : m_bRecipientNameSwitch);
}

void UserPreferenceVerticalFeature::ReadRegistryValues(const User& user)
{
    // The flags are read before the names, so a failing name read still leaves all three flags
    // loaded. Exceptions pass on to the constructor, which handles them. Flag 0 and an empty name
    // are the fallbacks.
    for (int kind = 0; kind < 3; ++kind) {
        NameFlag(kind) = user.GetUserDataLongFromRegistry(m_storeKey, kNamePreferences[kind].flagValue, 0);
    }
    for (int kind = 0; kind < 3; ++kind) {
        StoredName(kind) = user.GetUserDataStringFromRegistry(m_storeKey, kNamePreferences[kind].nameValue, CXString());
    }
}

// ---- Population ----

void UserPreferenceVerticalFeature::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Kept because SetSavePasscode needs the default settings again during UpdateCurrentSettings,
    // so the integrator must still exist then.
    m_pSourceDataIntegrator = &integrator;
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    // The family in the default settings replaces the one given to the constructor. It must be
    // known before the lists below are built, as the name switches depend on it.
    m_eControllerFamily = defaults.GetOptionFeature(FeatureId(kUpControllerFamily)).GetValue().GetValueEnum();
    m_bPrintServerFamily = m_eControllerFamily == kUpPrintServerFamily;

    const auto features = [](std::initializer_list<int> numbers) {
        std::vector<FeatureId> list;
        for (const int number : numbers) {
            list.emplace_back(UpF(number));
        }
        return list;
    };
    // The eleven columns of kNamedPaperColumnBits plus the list choice and the two option
    // preferences. A column added to that table must be added here too, since its default is set
    // further down.
    const std::vector<FeatureId> namedPaper =
        features({580, 581, 582, 583, 584, 585, 586, 587, 588, 589, 590, 591, 982, 983});
    const std::vector<FeatureId> nameSwitches = features({473, 472, 471});

    std::vector<FeatureId> supported = features({237, 50, 1075, 438, 439, 440});
    // The switches 471 to 473 exist for the print server family alone; the matching from-login
    // features 438 to 440 are declared for every family.
    if (m_bPrintServerFamily) {
        supported.insert(supported.end(), nameSwitches.begin(), nameSwitches.end());
    }
    const std::vector<FeatureId> names = features({441, 442, 571});
    supported.insert(supported.end(), names.begin(), names.end());
    supported.insert(supported.end(), namedPaper.begin(), namedPaper.end());
    capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), supported, true);

    // The required list is shorter than the supported one: pass-through, the from-login features,
    // the login and document names and the refresh rate are supported but not required.
    std::vector<FeatureId> required = features({237});
    required.insert(required.end(), namedPaper.begin(), namedPaper.end());
    if (m_bPrintServerFamily) {
        required.insert(required.end(), nameSwitches.begin(), nameSwitches.end());
    }
    capabilities.AddListOfFeaturesRequiredCapability(SettingIdentifier(), required, true);

    // Only millimetres and inches are offered. The system default 7490 exists in the store and in
    // the members, and is resolved to one of these two below.
    capabilities.AddOptionsCapability(SettingIdentifier(kUpUnits),
                                      {ValueId(kUpUnitsMillimetres), ValueId(kUpUnitsInches)}, true);
    capabilities.AddOptionsCapability(SettingIdentifier(kUpNamedPaperListPreference),
                                      {ValueId(kUpNamedPaperPrinter), ValueId(kUpNamedPaperUser)}, true);
    capabilities.AddOptionsCapability(SettingIdentifier(kUpPsPassThrough),
                                      {ValueId(kUpPsDisabled), ValueId(kUpPsEnabled)}, true);
    capabilities.AddOptionsCapability(SettingIdentifier(kUpPclPassThrough),
                                      {ValueId(kUpPclDisabled), ValueId(kUpPclEnabled)}, true);
    capabilities.AddIntegerRangeCapability(SettingIdentifier(kUpRefreshRate), 1, 1200);

    // General and paper size units start out the same, from the country setting: millimetres in a
    // metric country, inches elsewhere. UpdateCurrentSettings can then replace each one on its
    // own.
    const ValueId units(OperatingSystem::IsMetricCountry() ? kUpUnitsMillimetres : kUpUnitsInches);
    defaults.GetOptionFeature(FeatureId(kUpUnits)).SetValue(units, true, false);
    defaults.GetOptionFeatureFromContext(UpMediaSizeUnitsSetting()).SetValue(units, true, false);
    defaults.GetOptionFeature(FeatureId(kUpPsPassThrough)).SetValue(ValueId(kUpPsEnabled), true, false);
    defaults.GetOptionFeature(FeatureId(kUpPclPassThrough)).SetValue(ValueId(kUpPclEnabled), true, false);
    // True agrees with a stored flag of 0, for which ApplyNamePreferences also sets from-login to
    // true.
    for (const NamePreference& preference : kNamePreferences) {
        defaults.GetBooleanFeature(FeatureId(preference.fromLogin)).SetValue(true);
    }
    defaults.GetStringFeature(FeatureId(kUpLoginName)).SetValue(m_userName);
    // Guarded like the supported list above, because outside the print server family the switches
    // were not declared.
    if (m_bPrintServerFamily) {
        for (const NamePreference& preference : kNamePreferences) {
            defaults.GetBooleanFeature(FeatureId(preference.switchFeature)).SetValue(false);
        }
    }
    for (const NamedPaperColumnBit& column : kNamedPaperColumnBits) {
        defaults.GetBooleanFeature(FeatureId(UpF(column.feature))).SetValue(false);
    }
    defaults.GetOptionFeature(FeatureId(kUpNamedPaperListPreference)).SetValue(ValueId(kUpNamedPaperPrinter), true, false);
    defaults.GetBooleanFeature(FeatureId(kUpNamedPaperAttributePreference)).SetValue(true);
    defaults.GetBooleanFeature(FeatureId(kUpNamedPaperValuePreference)).SetValue(true);
    defaults.GetIntegerFeature(FeatureId(kUpRefreshRate)).SetValue(kUpDefaultRefreshRate);
}

// The registrations of the update phase of population.
namespace {

// One list for registering and unregistering, so that the two cannot drift apart.
std::vector<SettingIdentifier> UpUpdatePhaseSettings()
{
    return {SettingIdentifier(kUpJobPassword), UpSavePasswordSetting(),
            SettingIdentifier(kUpJobSaveDisposition, kUpSaveInfo), SettingIdentifier(kUpControllerFamily)};
}

}  // namespace

void UserPreferenceVerticalFeature::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Setting, change id and priority must be the same as in UnregisterForCurrentSettingsChanges,
    // which names them again to take these registrations back.
    for (const SettingIdentifier& setting : UpUpdatePhaseSettings()) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), setting,
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
}

void UserPreferenceVerticalFeature::UnregisterForCurrentSettingsChanges(
    DataModelObserverInterfaces& observerInterfaces)
{
    for (const SettingIdentifier& setting : UpUpdatePhaseSettings()) {
        observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), setting,
                                              FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                              OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
    // This method also starts observing the three name switches. ApplyNamePreference relies on
    // those notifications to keep NameSwitch equal to the setting.
    for (const NamePreference& preference : kNamePreferences) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                            SettingIdentifier(preference.switchFeature),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
}

void UserPreferenceVerticalFeature::UpdateCurrentSettings(FeatureServices& services)
{
    // Must come first: DeterminePasscodeMode, GetPasscodeStore and the helpers called below all
    // work through this pointer.
    m_pFeatureServices = &services;
    // Without a choice of the user the country default stays. With 7490 in the member nothing is
    // set, with 7491 the setting becomes millimetres whatever the country.
    if (m_eUnits != kUpUnitsSystemDefault && m_eUnits != kUpUnspecified) {
        services.GetOptionFeature(SettingIdentifier(kUpUnits)).SetValue(ValueId(m_eUnits), true, false);
    }
    if (m_ePaperUnits != kUpUnitsSystemDefault && m_ePaperUnits != kUpUnspecified) {
        services.GetOptionFeature(UpMediaSizeUnitsSetting()).SetValue(ValueId(m_ePaperUnits), true, false);
    }
    services.GetOptionFeature(SettingIdentifier(kUpPsPassThrough)).SetValue(ValueId(m_ePsPassThrough), true, false);
    services.GetOptionFeature(SettingIdentifier(kUpPclPassThrough)).SetValue(ValueId(m_ePclPassThrough), true, false);
    services.GetIntegerFeature(SettingIdentifier(kUpRefreshRate)).SetValue(m_iRefreshRate);
    services.GetStringFeature(SettingIdentifier(kUpDocName)).SetValue(m_documentNamePlaceholder);
    services.GetStringFeature(SettingIdentifier(kUpLoginName)).SetValue(m_userName);

    // A fresh store for every population.
    m_pPasscodeStore.reset();
    // The mode decides which passcodes are read, so it has to be known before the two blocks
    // below. When both passcodes are supported this call already creates the store, and the next
    // line gets the same one.
    DeterminePasscodeMode();
    PasscodeStore* store = GetPasscodeStore();
    bool saveSet = false;
    // Modes 2, 4 and 5 are those with a job passcode. The bytes are filled in, but a setting that
    // was unspecified stays so.
    if (m_iPasscodeMode == 2 || m_iPasscodeMode == 4 || m_iPasscodeMode == 5) {
        m_jobPasscode = store->DecryptPasscode(kUpJobPassword, m_eControllerFamily);
        SetPasscodeBytes(SettingIdentifier(kUpJobPassword), m_jobPasscode, true);
        // Both passcodes follow the same rules in mode 4, so the job passcode serves as the save
        // passcode as well and no second one is read.
        if (m_iPasscodeMode == 4) {
            m_savePasscode = m_jobPasscode;
            SetSavePasscode(m_savePasscode, false);
            saveSet = true;
        }
    }
    // In mode 5 the rules differ, so the save passcode is read separately after the job passcode;
    // in mode 3 it is the only one.
    if (m_iPasscodeMode == 3 || m_iPasscodeMode == 5) {
        m_savePasscode = store->DecryptPasscode(kUpSavePassword, m_eControllerFamily);
        SetSavePasscode(m_savePasscode, false);
        saveSet = true;
    }
    // The save passcode goes into the defaults as well as the current settings, once, whichever
    // branch produced it. Modes 1 and 2 have none and leave the default alone.
    if (saveSet) {
        SetSavePasscode(m_savePasscode, true);
    }

    ApplyNamedPaperPreferences();
    if (m_bPrintServerFamily) {
        ApplyNamePreferences();
    }

    // OK and Apply are the two moments at which ProcessNotification writes preferences to the
    // store; changes made in between stay in the settings.
    for (const EventEnum event : {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_APPLY}) {
        services.RegisterObserver(*this, EventId(event), OBSERVER_PRIORITY_EVENT_DEFAULT);
    }
    // Registered after ApplyNamePreferences has written the names, because ApplyNamePreference
    // answers a name change by writing the stored name again.
    for (const NamePreference& preference : kNamePreferences) {
        services.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT), SettingIdentifier(preference.nameFeature),
                                  FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
}

void UserPreferenceVerticalFeature::SetPasscodeBytes(const SettingIdentifier& setting, const CXString& passcode,
                                                     bool keepSpecifiedState)
{
    // The setting holds ANSI bytes without a terminating zero: a passcode of 1234 becomes four
    // bytes, an empty one a buffer of length zero.
    const std::string ansi = TavikUtilities::ConvertToAnsi(passcode);
    BytesFeatureRef bytes = m_pFeatureServices->GetBytesFeature(setting);
    // Must be read before SetValue, so that the state can be put back afterwards. A passcode can
    // then be present in the setting without counting as a choice of the user.
    const bool wasSpecified = bytes.IsSpecified();
    bytes.SetValue(ByteBuffer(ansi.data(), ansi.size()));
    if (keepSpecifiedState && !wasSpecified) {
        bytes.SetIsSpecified(false, false);
    }
}

void UserPreferenceVerticalFeature::SetSavePasscode(const CXString& passcode, bool alsoDefault)
{
    // The two targets exclude each other: false writes the current settings and returns, true
    // writes just the defaults. UpdateCurrentSettings therefore calls this twice to reach both.
    if (!alsoDefault) {
        SetPasscodeBytes(UpSavePasswordSetting(), passcode, false);
        return;
    }
    if (m_pSourceDataIntegrator == nullptr) {
        return;
    }
    // The default may sit at another path than the current setting, so the default settings are
    // asked for the matching one first.
    const ListOfFeaturesRef defaults = m_pSourceDataIntegrator->GetDefaultSettings();
    const std::unique_ptr<SettingIdentifier> path = defaults.GetAppropriateFeatureForDefaults(UpSavePasswordSetting());
    const std::string ansi = TavikUtilities::ConvertToAnsi(passcode);
    defaults.GetBytesFeatureFromContext(*path).SetValue(ByteBuffer(ansi.data(), ansi.size()));
}

void UserPreferenceVerticalFeature::ApplyNamePreferences()
{
    for (int kind = 0; kind < 3; ++kind) {
        const NamePreference& preference = kNamePreferences[kind];
        // Flag 1 names the job by its stored name and the sender and the
        // recipient by the login name; flag 2 takes every stored name; flag
        // 0 (or any other) only names the recipient by the login name.
        const std::int32_t flag = NameFlag(kind);
        // A recipient with flag 1 gets the login name, from-login true and the switch on. With
        // flag 0 it still gets the login name, but the switch is off. A sender with flag 0 keeps
        // the name it has.
        const bool on = flag == 1 || flag == 2;
        if (flag == 2 || (flag == 1 && kind == 0)) {
            m_pFeatureServices->GetStringFeature(SettingIdentifier(preference.nameFeature)).SetValue(StoredName(kind));
        } else if (on || kind == 2) {
            m_pFeatureServices->GetStringFeature(SettingIdentifier(preference.nameFeature)).SetValue(m_userName);
        }
        m_pFeatureServices->GetBooleanFeature(SettingIdentifier(preference.fromLogin)).SetValue(flag != 2);
        m_pFeatureServices->GetBooleanFeature(SettingIdentifier(preference.switchFeature)).SetValue(on);
        // Kept for ApplyNamePreference, which puts a stored name back just while this is true.
        NameSwitch(kind) = on;
    }
}

// ---- Passcodes ----

CXString UserPreferenceVerticalFeature::GetSavedPasscode(const PasscodeRules& rules, bool reload)
{
    // Reloading drops the store object itself, so that the next lines build a new one from the
    // given rules.
    if (reload) {
        m_pPasscodeStore.reset();
    }
    // The rules are used only when a store is created. Without a reload, a store made earlier,
    // here or by GetPasscodeStore, goes on with what it was built from.
    if (!m_pPasscodeStore) {
        m_pPasscodeStore = std::make_unique<PasscodeStore>(rules, rules.GetWorkflow(), rules.GetPrinter());
    }
    // Looked up every time: the store may have taken a passcode since.
    TavikUtilities::WipeSecret(m_jobPasscode);
    // The old passcode was wiped first, so that its text does not linger in memory once the member
    // takes the new one. The result also stays in the member after the return.
    m_jobPasscode = m_pPasscodeStore->DecryptPasscode(kUpJobPassword, m_eControllerFamily);
    return m_jobPasscode;
}

PasscodeStore* UserPreferenceVerticalFeature::GetPasscodeStore()
{
    // Creates the store on first use. Before UpdateCurrentSettings there are no services to build
    // it from, so the result is null unless GetSavedPasscode has made one; callers that use it
    // unchecked run after that point.
    if (!m_pPasscodeStore && m_pFeatureServices != nullptr) {
        m_pPasscodeStore = std::make_unique<PasscodeStore>(m_pFeatureServices);
    }
    return m_pPasscodeStore.get();
}

void UserPreferenceVerticalFeature::DeterminePasscodeMode()
{
    // Mode 1 is neither passcode, 2 the job passcode alone, 3 the save passcode alone, 4 both
    // under the same rules and 5 both under different rules. UpdateCurrentSettings branches on
    // these numbers.
    const bool job = m_pFeatureServices->IsFeatureSupported(SettingIdentifier(kUpJobPassword), true);
    const bool save = m_pFeatureServices->IsFeatureSupported(UpSavePasswordSetting(), true);
    if (!job && !save) {
        m_iPasscodeMode = 1;
    } else if (!save) {
        m_iPasscodeMode = 2;
    } else if (!job) {
        m_iPasscodeMode = 3;
    } else {
        const PasscodeRules& rules = *GetPasscodeStore()->GetPasscodeRules();
        bool applies = false;
        // One passcode can serve both settings only if minimum length, maximum length and allowed
        // characters all agree. With 4 to 8 digits for both the mode is 4; if one of them allows
        // 10 digits it is 5.
        const bool same = rules.GetMinimumLength(kUpSavePassword, applies) ==
                              rules.GetMinimumLength(kUpJobPassword, applies) &&
                          rules.GetMaximumLength(kUpSavePassword, applies) ==
                              rules.GetMaximumLength(kUpJobPassword, applies) &&
                          rules.GetAllowedCharacters(kUpSavePassword, applies) ==
                              rules.GetAllowedCharacters(kUpJobPassword, applies);
        m_iPasscodeMode = same ? 4 : 5;
    }
}

// ---- Notifications ----

void UserPreferenceVerticalFeature::ProcessNotification(const INotification& notification,
                                                        std::uint32_t /*deliveryNumber*/)
{
    // Two kinds of notification arrive here: user interface events, which save to the store, and
    // bundles of setting changes, which update the settings. An event is finished in this block
    // and does not reach the bundle part.
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        const EventEnum which = event->GetEventId().GetEventEnum();
        if ((which != EVENT_DRIVER_UI_MAIN_OK && which != EVENT_DRIVER_UI_MAIN_APPLY) || m_pFeatureServices == nullptr) {
            return;
        }
        try {
            User user(PasscodeStore::kStoreName);
            // Each call compares the setting with the member and writes on a difference, so
            // pressing OK without changes does not rewrite these four values.
            SaveOptionPreference(user, m_eUnits, kUpUnitValue, kUpUnits);
            SaveOptionPreference(user, m_ePaperUnits, kUpPaperUnitValue, kUpMediaSizeUnits);
            SaveOptionPreference(user, m_ePsPassThrough, kUpPsPassThroughValue, kUpPsPassThrough);
            SaveOptionPreference(user, m_ePclPassThrough, kUpPclPassThroughValue, kUpPclPassThrough);
            if (m_bMayWrite) {
                // Starts as the cached rate, so a read that delivers nothing compares equal and
                // writes nothing.
                std::int32_t rate = m_iRefreshRate;
                m_pFeatureServices->GetIntegerFeature(SettingIdentifier(kUpRefreshRate)).GetValue(rate, kUpNoAssert);
                if (rate != m_iRefreshRate) {
                    m_iRefreshRate = rate;
                    StorePreferenceLong(user, kUpRefreshRateValue, rate);
                }
            }
            SaveNamedPaperPreferences(user);
            // Outside the print server family there are no name switches to read, so flags and
            // names in the store are left untouched.
            if (m_bPrintServerFamily) {
                SaveNamePreferences(user);
            }
        } catch (const TavikException&) {
            // A store that cannot be opened keeps nothing.
        }
        return;
    }
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || m_pFeatureServices == nullptr) {
        return;
    }
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        // Bundles may also carry other kinds of notification or changes to other settings
        // instances; those are passed over without ending the loop.
        if (change == nullptr || change->GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CURRENT) {
            continue;
        }
        const tagFeatureEnum leaf = change->GetSettingIdWithContext().GetLeafFeatureEnum();
        if (leaf == kUpControllerFamily) {
            const tagValueEnum family =
                m_pFeatureServices->GetOptionFeature(SettingIdentifier(kUpControllerFamily)).GetValue().GetValueEnum();
            // The family decides how passcodes are decrypted, so the member must follow the
            // setting before a later change in the same bundle reads a passcode.
            if (family == m_eControllerFamily) {
                continue;
            }
            m_eControllerFamily = family;
        } else if (leaf == kUpJobPassword && !m_bJobPasscodeFilled) {
            // Done for the first change of the job passcode only. Once m_bJobPasscodeFilled is
            // set, later changes to the setting are no longer replaced by the stored passcode.
            PasscodeStore* store = GetPasscodeStore();
            m_jobPasscode = store->DecryptPasscode(kUpJobPassword, m_eControllerFamily);
            // The backup and the passcode itself belong together, so they are set within one mass
            // set. It has to be ended on both ways out, which is why the handler ends it before
            // passing the exception on.
            m_pFeatureServices->BeginMassSet();
            try {
                m_pFeatureServices->GetStringFeature(SettingIdentifier(kUpJobPasswordBackup)).SetValue(m_jobPasscode);
                SetPasscodeBytes(SettingIdentifier(kUpJobPassword), m_jobPasscode, true);
            } catch (...) {
                m_pFeatureServices->EndMassSet();
                throw;
            }
            m_pFeatureServices->EndMassSet();
            // Set after both values are in place: if setting them throws, the flag stays false and
            // the next change tries again.
            m_bJobPasscodeFilled = true;
        } else if ((leaf == kUpSaveInfo || leaf == kUpSavePassword) && !m_bSavePasscodeFilled) {
            // A change of the save info above the passcode counts too, not just one of the
            // passcode itself. As with the job passcode, this happens once.
            PasscodeStore* store = GetPasscodeStore();
            m_savePasscode = store->DecryptPasscode(kUpSavePassword, m_eControllerFamily);
            SetSavePasscode(m_savePasscode, false);
            m_bSavePasscodeFilled = true;
        }
        // Called for each change that gets this far, whichever feature it is; features that are
        // neither a name nor a switch fall through there without effect.
        ApplyNamePreference(leaf);
    }
}

// ---- Storing ----

void UserPreferenceVerticalFeature::StorePreferenceLong(User& user, const CXString& valueName, std::int32_t value)
{
    // Storing is best effort: without permission to write, or when the store fails, the preference
    // simply holds for this session and the caller is not told.
    if (!m_bMayWrite) {
        return;
    }
    try {
        user.StoreUserDataLongInRegistry(m_storeKey, valueName, value);
    } catch (const TavikException&) {
    }
}

void UserPreferenceVerticalFeature::SaveOptionPreference(User& user, tagValueEnum& cached, const CXString& valueName,
                                                         tagFeatureEnum feature)
{
    if (!m_bMayWrite || m_pFeatureServices == nullptr) {
        return;
    }
    try {
        // The paper size units need their path below 210; the other options passed in here are
        // found by their number alone.
        const SettingIdentifier setting =
            feature == kUpMediaSizeUnits ? UpMediaSizeUnitsSetting() : SettingIdentifier(feature);
        if (!m_pFeatureServices->IsFeatureSupported(setting, true)) {
            return;
        }
        const tagValueEnum value = m_pFeatureServices->GetOptionFeature(setting).GetValue().GetValueEnum();
        // Units still at 7490 in the member show up as a real unit in the setting, say 7492 for
        // inches. On the first OK the two differ, so 7492 is stored and from then on no longer
        // follows the country; the next OK finds them equal.
        if (value != cached) {
            cached = value;
            StorePreferenceLong(user, valueName, value);
        }
    } catch (const TavikException&) {
    }
}

void UserPreferenceVerticalFeature::SaveNamedPaperPreferences(User& user)
{
    // Feature 575 stands for named paper support here. Where it is not supported, members and
    // store keep what they had, so the choices survive for a printer that has it.
    if (!m_bMayWrite || m_pFeatureServices == nullptr ||
        !m_pFeatureServices->IsFeatureSupported(SettingIdentifier(kUpActiveNamedPaperList), true)) {
        return;
    }
    // Off is the answer both when the preference is off and when it cannot be read.
    const auto isOn = [this](tagFeatureEnum feature) {
        bool on = false;
        return m_pFeatureServices->GetBooleanFeature(SettingIdentifier(feature)).GetValue(on, kUpNoAssert) && on;
    };
    // Both masks are rebuilt from nothing, so bits not known to this code, such as the 4 of the
    // default options, are gone after a save. With just size and type on, the columns become 0x1 |
    // 0x4 = 0x5.
    m_uNamedPaperColumns = 0;
    m_uNamedPaperOptions = 0;
    for (const NamedPaperColumnBit& column : kNamedPaperColumnBits) {
        if (isOn(UpF(column.feature))) {
            m_uNamedPaperColumns |= column.bit;
        }
    }
    if (isOn(kUpNamedPaperAttributePreference)) {
        m_uNamedPaperOptions |= kNamedPaperAttributeBit;
    }
    if (isOn(kUpNamedPaperValuePreference)) {
        m_uNamedPaperOptions |= kNamedPaperValueBit;
    }
    m_eNamedPaperList =
        m_pFeatureServices->GetOptionFeature(SettingIdentifier(kUpNamedPaperListPreference)).GetValue().GetValueEnum();
    // One block for all three writes: if the first fails the other two are not tried. The members
    // have the new values in either case.
    try {
        user.StoreUserDataLongInRegistry(m_storeKey, kUpNamedPaperColumnsValue,
                                         static_cast<std::int32_t>(m_uNamedPaperColumns));
        user.StoreUserDataLongInRegistry(m_storeKey, kUpNamedPaperOptionsValue,
                                         static_cast<std::int32_t>(m_uNamedPaperOptions));
        user.StoreUserDataLongInRegistry(m_storeKey, kUpNamedPaperListValue, m_eNamedPaperList);
    } catch (const TavikException&) {
    }
}

void UserPreferenceVerticalFeature::ApplyNamedPaperPreferences()
{
    // Media support is the condition for applying, while saving asks for the active list 575.
    if (!m_pFeatureServices->IsFeatureSupported(SettingIdentifier(kUpMedia), true)) {
        return;
    }
    for (const NamedPaperColumnBit& column : kNamedPaperColumnBits) {
        m_pFeatureServices->GetBooleanFeature(SettingIdentifier(UpF(column.feature)))
            .SetValue((m_uNamedPaperColumns & column.bit) != 0);
    }
    // The reverse of the masks in SaveNamedPaperPreferences: options of 3 turn both preferences
    // on, 2 turns on the value preference alone.
    m_pFeatureServices->GetBooleanFeature(SettingIdentifier(kUpNamedPaperAttributePreference))
        .SetValue((m_uNamedPaperOptions & kNamedPaperAttributeBit) != 0);
    m_pFeatureServices->GetBooleanFeature(SettingIdentifier(kUpNamedPaperValuePreference))
        .SetValue((m_uNamedPaperOptions & kNamedPaperValueBit) != 0);
    m_pFeatureServices->GetOptionFeature(SettingIdentifier(kUpNamedPaperListPreference))
        .SetValue(ValueId(m_eNamedPaperList), true, false);
    // The preferred list also becomes the active one, so the user starts with the printer's list
    // (8710) or their own (8711) without choosing again.
    m_pFeatureServices->GetOptionFeature(SettingIdentifier(kUpActiveNamedPaperList))
        .SetValue(ValueId(m_eNamedPaperList), true, false);
}

void UserPreferenceVerticalFeature::SaveNamePreferences(User& user)
{
    if (!m_bMayWrite) {
        return;
    }
    for (int kind = 0; kind < 3; ++kind) {
        const NamePreference& preference = kNamePreferences[kind];
        // Inside the loop, so that a failure with one name does not keep the other two from being
        // saved.
        try {
            if (!m_pFeatureServices->IsFeatureSupported(SettingIdentifier(preference.switchFeature), true)) {
                continue;
            }
            // Cleared before the settings are read, so that an old name cannot remain in the
            // member when the switch is off or the login name is used.
            StoredName(kind).Empty();
            NameFlag(kind) = 0;
            bool on = false;
            m_pFeatureServices->GetBooleanFeature(SettingIdentifier(preference.switchFeature)).GetValue(on, kUpNoAssert);
            if (!on) {
                // Switched off is stored as an explicit flag 0, and the name is deleted so that no
                // unused name stays in the user's registry.
                user.StoreUserDataLongInRegistry(m_storeKey, preference.flagValue, 0);
                user.DeleteUserValue(m_storeKey, preference.nameValue);
                continue;
            }
            bool fromLogin = false;
            m_pFeatureServices->GetBooleanFeature(SettingIdentifier(preference.fromLogin))
                .GetValue(fromLogin, kUpNoAssert);
            // The flag records where the name comes from: 1 for the login name, 2 for a name of
            // the user's own. These are the numbers ApplyNamePreferences reads back.
            NameFlag(kind) = fromLogin ? 1 : 2;
            if (!fromLogin) {
                m_pFeatureServices->GetStringFeature(SettingIdentifier(preference.nameFeature))
                    .GetValue(StoredName(kind), kUpNoAssert);
            }
            // With the switch on and an own name of Accounts, flag 2 and Accounts are written.
            // With from-login on, flag 1 and an empty name are written, since the name was cleared
            // above.
            user.StoreUserDataLongInRegistry(m_storeKey, preference.flagValue, NameFlag(kind));
            user.StoreUserDataStringInRegistry(m_storeKey, preference.nameValue, StoredName(kind));
        } catch (const TavikException&) {
        }
    }
}

void UserPreferenceVerticalFeature::ApplyNamePreference(tagFeatureEnum leafFeature)
{
    // The names are managed for the print server family alone, and the settings can be reached
    // only after UpdateCurrentSettings.
    if (!m_bPrintServerFamily || m_pFeatureServices == nullptr) {
        return;
    }
    // The name and switch features differ for each kind, so a changed feature matches one row at
    // most and the other rows do nothing.
    for (int kind = 0; kind < 3; ++kind) {
        const NamePreference& preference = kNamePreferences[kind];
        // While the switch is on the stored name wins over a change of the name, and from-login
        // and the switch are set again to match it. With the switch off the change is left as it
        // is.
        if (leafFeature == preference.nameFeature && NameSwitch(kind)) {
            m_pFeatureServices->GetStringFeature(SettingIdentifier(preference.nameFeature)).SetValue(StoredName(kind));
            m_pFeatureServices->GetBooleanFeature(SettingIdentifier(preference.fromLogin)).SetValue(NameFlag(kind) != 2);
            m_pFeatureServices->GetBooleanFeature(SettingIdentifier(preference.switchFeature)).SetValue(true);
        } else if (leafFeature == preference.switchFeature) {
            // The switch was changed from outside, so just the cached state follows. Flag and
            // stored name wait for SaveNamePreferences on OK or Apply. A switch that cannot be
            // read counts as off.
            bool on = false;
            m_pFeatureServices->GetBooleanFeature(SettingIdentifier(preference.switchFeature)).GetValue(on, kUpNoAssert);
            NameSwitch(kind) = on;
        }
    }
}
