/*
 * Fills in the required members of a collection as soon as it is reported specified or created.
 * Nothing happens until StartEnforcingRequiredFeatures has registered the handler; after that
 * ProcessNotification picks the collections out of each bundle and passes them to
 * RequiredFeaturesSettingsValidation. That routine asks the capabilities what is required,
 * specifies it and calls itself for nested collections. It is static and works only on its
 * arguments, so it can also run on settings other than the handler's own.
 */
#include "datamodel/handlers/requiredfeaturehandler.h"

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/defersettingsnotifications.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

namespace {

const char* const kRequiredFeatureHandlerSource = "datamodel/handlers/requiredfeaturehandler";

// A list feature whose items are not collections.
bool IsListOfPlainItems(const FeatureId& feature)
{
    // GetUniqueSyntax tells that the feature is a list, GetSyntax what its items are. A list of
    // numbers passes, while a list of collections and a single number do not.
    return feature.GetUniqueSyntax() == AttributeValue::AVTE_LISTOFVALUES &&
           feature.GetSyntax() != AttributeValue::AVTE_LISTOFATTRIBUTES;
}

// The collection value holds the member specified, a list with an item.
bool IsMemberPresent(const ListOfAttributes* collection, const FeatureId& feature)
{
    if (collection == nullptr) {
        return false;
    }
    // A missing attribute, an attribute without a value and an unspecified value all count as
    // absent.
    const Attribute* member = collection->GetAttribute(feature);
    const AttributeValue* value = member != nullptr ? member->GetAttributeValue() : nullptr;
    if (value == nullptr || !value->IsSpecified()) {
        return false;
    }
    // The value's own type is tested before GetListValue is called on it. A specified list without
    // items counts as absent, whereas a value not held as a list is present once specified.
    return !IsListOfPlainItems(feature) || value->GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES ||
           !value->GetListValue().IsEmpty();
}

}  // namespace

RequiredFeatureHandler::RequiredFeatureHandler(DataModelObserverInterfaces& observerInterfaces,
                                               CapabilitiesManager* capabilities, Settings* currentSettings)
    : m_pObserverInterfaces(&observerInterfaces), m_pCapabilities(capabilities), m_pSettings(currentSettings)
{
}

RequiredFeatureHandler::~RequiredFeatureHandler() = default;

void RequiredFeatureHandler::StartEnforcingRequiredFeatures()
{
    const ScopedExecutionContext context(31542, kRequiredFeatureHandlerSource,
                                         "RequiredFeatureHandler::StartEnforcingRequiredFeatures", __LINE__);
    // Without this flag a second call would register the handler again.
    if (m_bEnforcing) {
        return;
    }
    m_pObserverInterfaces->RegisterObserver(*this, SettingsInstanceId(SETTINGS_CURRENT),
                                            SettingIdentifier(FEATURE_ENUM_ANY),
                                            FeatureChangeId(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED),
                                            OBSERVER_PRIORITY_REQUIRED_FEATURE_ENFORCEMENT);
    m_bEnforcing = true;
}

void RequiredFeatureHandler::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr || m_pSettings == nullptr || m_pCapabilities == nullptr) {
        return;
    }
    // Spans the whole bundle, so the reports of all repairs made in the loop are held back until
    // it is done.
    const DeferSettingsNotifications deferral(*m_pSettings);
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        TvkUniquePtr<ListOfValuesItemId> item;
        const SettingId& leaf = setting.GetSetting(item);
        // A list item is judged by the syntax of the items, anything else by the feature's own.
        // Item 0 of a list of collections is therefore completed, while the list as a whole is
        // passed over.
        const AttributeValue::AttributeValueEnum syntax = item ? leaf.GetSyntax() : leaf.GetUniqueSyntax();
        // The state is read from the settings now, so a collection that is no longer specified is
        // not filled again.
        if (syntax == AttributeValue::AVTE_LISTOFATTRIBUTES && m_pSettings->IsSettingSpecified(setting)) {
            RequiredFeaturesSettingsValidation(*m_pSettings, *m_pCapabilities, setting, setting, true, nullptr);
        }
    }
}

void RequiredFeatureHandler::RequiredFeaturesSettingsValidation(Settings& settings, CapabilitiesManager& capabilities,
                                                                const SettingIdentifier& settingContext,
                                                                const SettingIdentifier& capabilityContext,
                                                                bool markMissing,
                                                                const ListOfAttributes* collectionValue)
{
    const ScopedExecutionContext context(31543, kRequiredFeatureHandlerSource,
                                         "RequiredFeatureHandler::RequiredFeaturesSettingsValidation", __LINE__);
    const DeferSettingsNotifications deferral(settings);
    const TvkSharedPtr<std::vector<TvkSharedPtr<const FeatureId>>> required =
        capabilities.GetRequiredFeatures(capabilityContext);
    if (!required) {
        return;
    }
    for (const TvkSharedPtr<const FeatureId>& feature : *required) {
        // Status features are the device's to report.
        if (capabilities.IsStatusFeature(*feature) || IsMemberPresent(collectionValue, *feature)) {
            continue;
        }
        SettingIdentifier setting = settings.BuildSettingIdentifierInContext(settingContext, *feature, false);
        // Addressing the first item makes the list hold one, in keeping with IsMemberPresent, for
        // which an empty list is absent.
        if (IsListOfPlainItems(*feature)) {
            setting.PushListOfValuesItemId(0u);
        }
        if (!markMissing) {
            continue;
        }
        const bool specified = true;
        // The null value with a pointer to true changes only the specified state and supplies no
        // value of its own.
        settings.SetValueHelper(setting, nullptr, &specified, false, false, nullptr);
        // Only a single collection is entered; a list of collections is specified without going
        // into its items. Both contexts descend by the same feature, so the capabilities asked for
        // stay in step with the setting being filled. The nested call gets no collectionValue,
        // because the one at hand describes the outer collection.
        if (feature->GetUniqueSyntax() != AttributeValue::AVTE_LISTOFVALUES &&
            feature->GetSyntax() == AttributeValue::AVTE_LISTOFATTRIBUTES) {
            RequiredFeaturesSettingsValidation(
                settings, capabilities, setting,
                settings.BuildSettingIdentifierInContext(capabilityContext, *feature, false), markMissing, nullptr);
        }
    }
}

void RequiredFeatureHandler::Dump(bool /*verbose*/) const {}
