/*
 * Keeps the default of the print ticket switch, and the constraints that turn it on or off, in
 * step with what the device supports. Registration starts the flow, and ProcessNotification sends
 * each change to one of three handlers. Whether the ticket is supported and which features it
 * carries are learned separately and in either order, so both are remembered in members and the
 * constraints are added once both are at hand. Writes to the default go through
 * SetPrintTkifDefault, which keeps the object from reacting to itself.
 */
#include "datamodel/translators/printtkifdatasource.h"

#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/translators/cpsssyntax.h"

using namespace DataModelIds;

namespace {

constexpr tagFeatureEnum kPrintTkif = FEATURE_ENUM_TKDV_PRINT_TKIF;
constexpr auto kTicketPageOverrides = static_cast<tagFeatureEnum>(199);
constexpr auto kTicketOneOrMoreExceptions = static_cast<tagFeatureEnum>(416);
constexpr auto kTicketOneOrMoreInserts = static_cast<tagFeatureEnum>(417);
constexpr auto kTicketHoldForAuthentication = static_cast<tagFeatureEnum>(943);
constexpr auto kTicketMediaOrderCount = static_cast<tagFeatureEnum>(176);
constexpr auto kTicketRequestingUserName = static_cast<tagFeatureEnum>(82);
constexpr auto kTicketJobOriginatingUserName = static_cast<tagFeatureEnum>(278);
constexpr auto kTicketJobOriginatingUserDomain = static_cast<tagFeatureEnum>(765);
constexpr auto kHoldForAuthenticationNone = static_cast<tagValueEnum>(10220);
constexpr auto kHoldForAuthenticationUserId = static_cast<tagValueEnum>(10221);

// The identifier is built on the first call and then shared, so it does not depend on the order in
// which static objects are initialised.
const SettingIdentifier& PrintTkifSetting()
{
    static const SettingIdentifier setting(kPrintTkif);
    return setting;
}

// Builds the target side of the constraints below: true where a feature needs the ticket, false
// where the features are neutral.
Condition PrintTkifIs(bool value)
{
    return Condition(ConstrainableFeature(kPrintTkif), EQUAL_TO, value, ConditionOptions());
}

// User and domain names travel in every ticket and never decide whether one
// is printed; nor do lists of collections.
bool NeverSwitchesTicketOn(const FeatureId& feature)
{
    switch (static_cast<int>(feature.GetFeatureEnum())) {
    case kTicketRequestingUserName:
    case kTicketJobOriginatingUserName:
    case kTicketJobOriginatingUserDomain:
        return true;
    default:
        // Features other than the three names are judged by syntax, so a list of collections needs
        // no case of its own.
        return feature.GetCpssSyntax().GetSyntaxEnum() == CpssSyntax::ECPSS_1SETOF_COLLECTION;
    }
}

}  // namespace

PrintTkifDataSource::PrintTkifDataSource() = default;

PrintTkifDataSource::~PrintTkifDataSource() = default;

void PrintTkifDataSource::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // The pointer must be stored before RegisterForDefaultChanges, which works through it. It is
    // kept for later writes to the default, so the interfaces must outlive the registration.
    m_pObserverInterfaces = &observerInterfaces;
    // The empty identifier watches the top level, where the ticket itself appears or disappears;
    // the next registration watches the features inside the ticket.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED),
                                        OBSERVER_PRIORITY_FEATURE_DEFAULT);
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), PrintTkifSetting(),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED),
                                        OBSERVER_PRIORITY_FEATURE_DEFAULT);
    RegisterForDefaultChanges();
    m_bRegistered = true;
}

void PrintTkifDataSource::UnregisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    m_pObserverInterfaces = &observerInterfaces;
    // Each removal repeats the arguments of its registration; change the two methods together.
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(),
                                          FeatureChangeId(FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED),
                                          OBSERVER_PRIORITY_FEATURE_DEFAULT);
    observerInterfaces.UnregisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), PrintTkifSetting(),
                                          FeatureChangeId(FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED),
                                          OBSERVER_PRIORITY_FEATURE_DEFAULT);
    UnregisterForDefaultChanges();
    // With the flag cleared, a later SetPrintTkifDefault writes the value without registering the
    // observer again.
    m_bRegistered = false;
}

bool PrintTkifDataSource::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/)
{
    // Nothing is exported from here, and both arguments are left untouched.
    return false;
}

// The watch on the default is kept apart from the two on the capabilities, because
// SetPrintTkifDefault must lift it alone around its own write.
void PrintTkifDataSource::RegisterForDefaultChanges()
{
    m_pObserverInterfaces->RegisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT), PrintTkifSetting(),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void PrintTkifDataSource::UnregisterForDefaultChanges()
{
    m_pObserverInterfaces->UnregisterObserver(*this, SettingsInstanceId(SETTINGS_DEFAULT), PrintTkifSetting(),
                                              FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                              OBSERVER_PRIORITY_FEATURE_DEFAULT);
}

void PrintTkifDataSource::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    // Every rule reads the capabilities or the defaults through the integrator.
    if (bundle == nullptr || GetSourceDataIntegrator() == nullptr) {
        return;
    }
    // A bundle can carry several changes, which are handled in their order; entries that are not
    // feature changes are skipped without ending the loop.
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingsEnum instance = change->GetSettingsInstanceId().GetSettingsEnum();
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        if (instance == SETTINGS_CAPABILITIES && setting == SettingIdentifier()) {
            ProcessTopLevelSupportChange();
        } else if (instance == SETTINGS_CAPABILITIES && setting == PrintTkifSetting()) {
            UpdateTicketFeatures();
        } else if (instance == SETTINGS_DEFAULT && setting == PrintTkifSetting()) {
            ReconcilePrintTkifDefault();
        }
    }
}

// Loss of support is written on each notice, but support is acted on only when m_bTicketSupported
// was not yet set.
void PrintTkifDataSource::ProcessTopLevelSupportChange()
{
    const bool supported = GetCapabilitiesIntegrator()->IsFeatureSupported(PrintTkifSetting(), true, true);
    m_bSupportKnown = true;
    if (!supported) {
        m_bTicketSupported = false;
        SetPrintTkifDefault(PRINT_TKIF_DEFAULT_FALSE_UNSPECIFIED);
        return;
    }
    // A repeated notice must stop here. Going on would put the default back to true and add the
    // same constraints a second time.
    if (m_bTicketSupported) {
        return;
    }
    m_bTicketSupported = true;
    // True is the starting value while the ticket's features are unknown. If they are known
    // already, the call below adds the constraints and ends by setting the default to false.
    SetPrintTkifDefault(PRINT_TKIF_DEFAULT_TRUE);
    if (m_bTicketFeaturesKnown) {
        AddTicketFeatureConstraints(m_ticketFeatures);
    }
}

void PrintTkifDataSource::UpdateTicketFeatures()
{
    const TvkSharedPtr<SharedFeatureIdIndexedSets> sets =
        GetCapabilitiesIntegrator()->GetSupportedFeatureSets(PrintTkifSetting(), false);
    FeatureSet all;
    FeatureSet added;
    // Without any sets the count is 0, and the ticket is recorded as known but without features.
    const std::uint32_t count = sets ? sets->GetNumSharedFeatureIdSets() : 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        for (const TvkSharedPtr<const FeatureId>& feature : sets->GetSharedFeatureIdSetRef(i).GetFeatures()) {
            // The same feature may occur in several sets; the set type keeps it once.
            all.insert(*feature);
            // Features that disappeared keep their constraints.
            if (m_bConstraintsBuilt && m_ticketFeatures.count(*feature) == 0) {
                // Once constraints exist, only newcomers are collected. If the ticket had {82,
                // 176} and now has {176, 199}, all becomes {176, 199} and added becomes {199}.
                added.insert(*feature);
            }
        }
    }
    // This must follow the loop, which compares against the previous features.
    m_ticketFeatures = all;
    m_bTicketFeaturesKnown = true;
    // While the ticket is unsupported the features are only remembered;
    // ProcessTopLevelSupportChange uses them when support arrives.
    if (m_bTicketSupported) {
        AddTicketFeatureConstraints(m_bConstraintsBuilt ? added : all);
    }
}

// Works out which of three states the default has and which it should have, and writes only on a
// difference. This undoes a change to the default made elsewhere.
void PrintTkifDataSource::ReconcilePrintTkifDefault()
{
    bool value = false;
    const bool specified = GetSourceDataIntegrator()->GetDefaultSettings().GetBooleanFeature(FeatureId(kPrintTkif))
                               .GetValue(value, UnsupportedFeatureAssertEnum());
    // An unspecified default counts as its own state whatever value was read, so value matters
    // only when specified is true.
    const PrintTkifDefaultStateEnum current = !specified ? PRINT_TKIF_DEFAULT_FALSE_UNSPECIFIED
                                              : value    ? PRINT_TKIF_DEFAULT_TRUE
                                                         : PRINT_TKIF_DEFAULT_FALSE;
    PrintTkifDefaultStateEnum wanted;
    if (m_bSupportKnown) {
        // With support known, an unsupported ticket wants unspecified false, a supported one with
        // known features wants false, and a supported one still waiting for its features wants
        // true.
        wanted = !m_bTicketSupported     ? PRINT_TKIF_DEFAULT_FALSE_UNSPECIFIED
                 : m_bTicketFeaturesKnown ? PRINT_TKIF_DEFAULT_FALSE
                                          : PRINT_TKIF_DEFAULT_TRUE;
    } else if (m_bTicketFeaturesKnown) {
        wanted = PRINT_TKIF_DEFAULT_FALSE;
    } else {
        // With neither fact known there is no state to enforce, so the default stays as it was
        // found.
        return;
    }
    if (wanted != current) {
        // A specified false on an unsupported ticket also gets here: the value already agrees, but
        // the state must be unspecified.
        SetPrintTkifDefault(wanted);
    }
}

void PrintTkifDataSource::SetPrintTkifDefault(PrintTkifDefaultStateEnum state)
{
    // The source does not see its own change.
    if (m_bRegistered) {
        // Both this step and its counterpart at the end depend on m_bRegistered, so a write before
        // registration or after its removal does not leave a watch behind.
        UnregisterForDefaultChanges();
    }
    BooleanFeatureRef printTkif = GetSourceDataIntegrator()->GetDefaultSettings().GetBooleanFeature(FeatureId(kPrintTkif));
    switch (state) {
    case PRINT_TKIF_DEFAULT_FALSE_UNSPECIFIED:
        printTkif.SetValue(false);
        // The flag is cleared after the value is set, so the default ends as unspecified whatever
        // setting the value does to the flag.
        printTkif.SetIsSpecified(false, false);
        break;
    case PRINT_TKIF_DEFAULT_TRUE:
        printTkif.SetValue(true);
        break;
    case PRINT_TKIF_DEFAULT_FALSE:
        printTkif.SetValue(false);
        break;
    }
    if (m_bRegistered) {
        RegisterForDefaultChanges();
    }
}

// Adds, for each feature, a constraint that turns the ticket on when the feature is in use, and
// gathers the matching idle condition in neutral for one closing constraint that turns it off. It
// adds without looking for earlier constraints, so callers choose the features to pass.
void PrintTkifDataSource::AddTicketFeatureConstraints(const FeatureSet& features)
{
    IConstraintsIntegratorMkII& constraints = GetSourceDataIntegrator()->GetConstraintsIntegrator();
    const ConditionOptions options;
    const ConstraintMkIIOptions restriction;
    // Restrictions serve the four features with their own cases; features in the default branch,
    // and the closing constraint, use the preference kind.
    const ConstraintMkIIOptions preference(ConstraintMkIIOptions::CT_INTERATTRIBUTE_PREFERENCE);
    const auto add = [&constraints](const Condition& trigger, const Condition& target,
                                    const ConstraintMkIIOptions& kind) {
        constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, kind));
    };
    Condition neutral;
    for (const FeatureId& feature : features) {
        switch (static_cast<int>(feature.GetFeatureEnum())) {
        case FEATURE_ENUM_INSERT_SHEET:
            // The trigger is a separate yes-or-no feature, not the inserts themselves. Its false
            // value serves as the idle condition, so the two must name the same feature.
            add(Condition(ConstrainableFeature(kTicketOneOrMoreInserts), EQUAL_TO, true, options), PrintTkifIs(true),
                restriction);
            neutral = neutral | Condition(ConstrainableFeature(kTicketOneOrMoreInserts), EQUAL_TO, false, options);
            break;
        case kTicketPageOverrides:
            add(Condition(ConstrainableFeature(kTicketOneOrMoreExceptions), EQUAL_TO, true, options),
                PrintTkifIs(true), restriction);
            neutral = neutral | Condition(ConstrainableFeature(kTicketOneOrMoreExceptions), EQUAL_TO, false, options);
            break;
        case kTicketHoldForAuthentication:
            // This feature has explicit values for both sides: the user ID value needs the ticket
            // and the none value is idle. Other values add to neither condition.
            add(Condition(ConstrainableFeature(kTicketHoldForAuthentication), EQUAL_TO, kHoldForAuthenticationUserId,
                          options),
                PrintTkifIs(true), restriction);
            neutral = neutral | Condition(ConstrainableFeature(kTicketHoldForAuthentication), EQUAL_TO,
                                          kHoldForAuthenticationNone, options);
            break;
        case FEATURE_ENUM_MEDIA_COL: {
            // The condition looks at the order count inside the media collection, not at the
            // collection as a whole, so choosing other media properties does not trigger this
            // constraint.
            const ConstrainableFeature orderCount(SettingIdentifier(FEATURE_ENUM_MEDIA_COL, kTicketMediaOrderCount));
            add(Condition(orderCount, NOT_EQUAL_TO, VALUE_ENUM_UNSPECIFIED, options), PrintTkifIs(true), restriction);
            neutral = neutral | Condition(orderCount, EQUAL_TO, VALUE_ENUM_UNSPECIFIED, options);
            break;
        }
        default:
            // Leaving the switch here skips both the constraint and the idle condition, so such a
            // feature has no say in either direction.
            if (NeverSwitchesTicketOn(feature)) {
                break;
            }
            // For an ordinary feature, in use means having any value other than unspecified.
            add(Condition(ConstrainableFeature(feature), NOT_EQUAL_TO, VALUE_ENUM_UNSPECIFIED, options),
                PrintTkifIs(true), preference);
            neutral = neutral | Condition(ConstrainableFeature(feature), EQUAL_TO, VALUE_ENUM_UNSPECIFIED, options);
            break;
        }
    }
    // Without a handled feature there is nothing for the ticket to stay off for.
    if (neutral.GetICondition()) {
        // For the features {82, 278}, both skipped above, neutral is still empty and no constraint
        // is added.
        add(neutral, PrintTkifIs(false), preference);
    }
    // The default is settled even when features is empty, as happens when an update brings no
    // newcomers.
    if (m_bTicketFeaturesKnown) {
        SetPrintTkifDefault(m_bSupportKnown && !m_bTicketSupported ? PRINT_TKIF_DEFAULT_FALSE_UNSPECIFIED
                                                                    : PRINT_TKIF_DEFAULT_FALSE);
    }
    // From here on UpdateTicketFeatures passes only features that were not in the previous set.
    m_bConstraintsBuilt = true;
}
