#include "complugins/features/ldapprintverticalfeature.h"

#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "lanfax/ldapphonebook/ldapphonebook.h"
#include "toolbelt/user.h"

using namespace DataModelIds;

namespace {

constexpr auto LdapFeature(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto LdapValue(int value) { return static_cast<tagValueEnum>(value); }

constexpr tagFeatureEnum kLdapPrintingSwitch = LdapFeature(1029);
constexpr tagFeatureEnum kLdapPrintingAuthentication = LdapFeature(1045);
constexpr tagFeatureEnum kLdapPrintingPasswordPrompt = LdapFeature(1027);
constexpr tagFeatureEnum kLdapPrintingPasswordExpiration = LdapFeature(1028);
constexpr tagFeatureEnum kLdapPrintingServerCol = LdapFeature(1030);
constexpr tagFeatureEnum kLdapPrintingPrimaryHost = LdapFeature(388);
constexpr tagFeatureEnum kLdapPrintingPrimaryPort = LdapFeature(389);
constexpr tagFeatureEnum kLdapPrintingBackupHost = LdapFeature(390);
constexpr tagFeatureEnum kLdapPrintingBackupPort = LdapFeature(391);
constexpr tagFeatureEnum kLdapPrintingSearchRoot = LdapFeature(394);
constexpr tagFeatureEnum kLdapPrintingLoginName = LdapFeature(395);
constexpr tagFeatureEnum kLdapPrintingEmailAddress = LdapFeature(397);
constexpr tagFeatureEnum kLdapPrintingPrinterName = LdapFeature(255);

constexpr tagValueEnum kLdapPrintingAuthenticationNone = LdapValue(11017);
constexpr tagValueEnum kLdapPrintingPromptOnExpiration = LdapValue(10996);
constexpr tagValueEnum kLdapPrintingExpireLogon = LdapValue(11020);
constexpr tagValueEnum kLdapPrintingExpireNever = LdapValue(10962);
constexpr int kLdapPrintingExpireEvery = 10963;
constexpr int kLdapPrintingExpire24Hours = 10994;
constexpr std::int32_t kLdapPrintingHighestPort = 65535;
constexpr auto kLdapPrintingNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);

std::vector<ValueId> LdapValues(std::initializer_list<int> numbers)
{
    std::vector<ValueId> values;
    for (const int number : numbers) {
        values.emplace_back(LdapValue(number));
    }
    return values;
}

}  // namespace

LDAPPrintVerticalFeature::~LDAPPrintVerticalFeature() = default;

void LDAPPrintVerticalFeature::ResetToCurrentUser(std::int32_t mode)
{
    m_state = LdapAuthenticationState();
    if (mode != 1) {
        m_state.userName = User::GetCurrentUserName();
    }
    m_iLastResult = -1;
}

void LDAPPrintVerticalFeature::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    m_pIntegrator = &integrator;
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    const std::vector<FeatureId> features = {FeatureId(kLdapPrintingSwitch), FeatureId(kLdapPrintingAuthentication),
                                             FeatureId(kLdapPrintingPasswordPrompt), FeatureId(kLdapPrintingPasswordExpiration),
                                             FeatureId(kLdapPrintingServerCol)};
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
    caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(), features, true);
    const std::vector<FeatureId> members = {FeatureId(kLdapPrintingPrimaryHost), FeatureId(kLdapPrintingPrimaryPort),
                                            FeatureId(kLdapPrintingBackupHost),  FeatureId(kLdapPrintingBackupPort),
                                            FeatureId(kLdapPrintingSearchRoot),  FeatureId(kLdapPrintingLoginName),
                                            FeatureId(kLdapPrintingEmailAddress)};
    const SettingIdentifier collection(kLdapPrintingServerCol);
    caps.AddListOfFeaturesSupportedCapability(collection, members, true);
    caps.AddListOfFeaturesRequiredCapability(collection, members, true);
    for (const tagFeatureEnum port : {kLdapPrintingPrimaryPort, kLdapPrintingBackupPort}) {
        caps.AddIntegerRangeCapability(SettingIdentifier(kLdapPrintingServerCol, port), 0, kLdapPrintingHighestPort);
    }
    caps.AddOptionsCapability(SettingIdentifier(kLdapPrintingAuthentication), LdapValues({11017, 11018, 11019}), false);
    caps.AddOptionsCapability(SettingIdentifier(kLdapPrintingPasswordPrompt), LdapValues({10995, 10996}), false);
    std::vector<ValueId> expirations = {ValueId(kLdapPrintingExpireLogon), ValueId(kLdapPrintingExpireNever)};
    for (int value = kLdapPrintingExpireEvery; value <= kLdapPrintingExpire24Hours; ++value) {
        expirations.emplace_back(LdapValue(value));
    }
    caps.AddOptionsCapability(SettingIdentifier(kLdapPrintingPasswordExpiration), expirations, false);

    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
    defaults.GetBooleanFeature(FeatureId(kLdapPrintingSwitch)).SetValue(false);
    defaults.GetOptionFeature(FeatureId(kLdapPrintingAuthentication)).SetValue(ValueId(kLdapPrintingAuthenticationNone), true, false);
    defaults.GetOptionFeature(FeatureId(kLdapPrintingPasswordExpiration)).SetValue(ValueId(kLdapPrintingExpireNever), true, false);
    defaults.GetOptionFeature(FeatureId(kLdapPrintingPasswordPrompt)).SetValue(ValueId(kLdapPrintingPromptOnExpiration), true, false);
    const ListOfFeaturesRef server = defaults.GetListOfFeatures(FeatureId(kLdapPrintingServerCol));
    for (const tagFeatureEnum text : {kLdapPrintingPrimaryHost, kLdapPrintingBackupHost, kLdapPrintingSearchRoot, kLdapPrintingLoginName,
                                      kLdapPrintingEmailAddress}) {
        server.GetStringFeature(FeatureId(text)).SetValue(CXString());
    }
    for (const tagFeatureEnum port : {kLdapPrintingPrimaryPort, kLdapPrintingBackupPort}) {
        server.GetIntegerFeature(FeatureId(port)).SetValue(0);
    }
}

void LDAPPrintVerticalFeature::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                        SettingIdentifier(kLdapPrintingServerCol, kLdapPrintingPrimaryPort),
                                        OBSERVER_PRIORITY_FEATURE_SYNC);
}

void LDAPPrintVerticalFeature::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
    services.RegisterObserver(*this, EventId(EVENT_LDAP_UI_ONOK), OBSERVER_PRIORITY_EVENT_DEFAULT);
    // This build never prints with LDAP authentication, whatever the defaults or a ticket said.
    services.GetFeatures().GetBooleanFeature(FeatureId(kLdapPrintingSwitch)).SetValue(false);
}

void LDAPPrintVerticalFeature::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* event = dynamic_cast<const EventNotification*>(&notification);
    if (event == nullptr || event->GetEventId().GetEventEnum() != EVENT_LDAP_UI_ONOK || m_pFeatureServices == nullptr) {
        return;
    }
    SettlePrimaryPort();
}

void LDAPPrintVerticalFeature::SettlePrimaryPort()
{
    const ListOfFeaturesRef current = m_pFeatureServices->GetFeatures();
    const ListOfFeaturesRef server = current.GetListOfFeatures(FeatureId(kLdapPrintingServerCol));
    std::int32_t primary = 0;
    if (!server.GetIntegerFeature(FeatureId(kLdapPrintingPrimaryPort)).GetValue(primary, kLdapPrintingNoAssert)) {
        primary = 0;
    }
    const CXString printerName = current.GetOptionFeature(FeatureId(kLdapPrintingPrinterName)).GetValue().GetDisplayString();
    LDAPPhonebook directory(m_hPrinter, printerName);
    const std::int32_t settled = directory.GetLDAPPort(primary, true);
    if (settled != primary) {
        server.GetIntegerFeature(FeatureId(kLdapPrintingPrimaryPort)).SetValue(settled);
    }
    std::int32_t backup = 0;
    if (!server.GetIntegerFeature(FeatureId(kLdapPrintingBackupPort)).GetValue(backup, kLdapPrintingNoAssert) || backup != settled) {
        server.GetIntegerFeature(FeatureId(kLdapPrintingBackupPort)).SetValue(settled);
    }
}
