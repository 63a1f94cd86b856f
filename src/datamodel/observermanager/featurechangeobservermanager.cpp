/*
 * Packs a setting change into a FeatureChangeNotification and sends it through the bundling base
 * class together with the subject taken from it. The two adapters work in the other direction:
 * they unpack a general notification into instance, setting and change kind, so that plain
 * functions of these three can select or rebuild it.
 */
#include "datamodel/observermanager/featurechangeobservermanager.h"

FeatureChangeObserverManager::FeatureChangeObserverManager(const CXString& name, bool hashedLookup)
    : ObserverManagerWithNotificationBundling(name, hashedLookup)
{
}

FeatureChangeObserverManager::~FeatureChangeObserverManager() = default;

void FeatureChangeObserverManager::AddNotification(const Notification& notification, const IObserverSubject& subject)
{
    SendNotification(notification, subject);
}

void FeatureChangeObserverManager::SendFeatureChangeNotification(const SettingsInstanceId& instance,
                                                                 const SettingIdentifier& setting,
                                                                 const FeatureChangeId& changeKind)
{
    const FeatureChangeNotification notification(instance, setting, changeKind);
    // The subject comes from the notification itself, so the two cannot disagree about the change.
    // Both live on this stack frame and end with the call.
    SendNotification(notification, notification.GetObserverSubject());
}

void FeatureChangeObserverManager::SendFeatureChangeNotification(const SettingsInstanceId& instance,
                                                                 SettingIdentifier&& setting,
                                                                 const FeatureChangeId& changeKind)
{
    // Saves a copy of the setting; the caller must not rely on its value afterwards.
    const FeatureChangeNotification notification(instance, std::move(setting), changeKind);
    SendNotification(notification, notification.GetObserverSubject());
}

void FeatureChangeObserverManager::SendFeatureChangeNotifications(const SettingsInstanceId& instance,
                                                                  const SetOfSettingIds& settings,
                                                                  const FeatureChangeId& changeKind)
{
    // The identifiers are const, so this picks the copying overload and leaves the set unchanged.
    // An empty set sends nothing.
    settings.ForEachCallWithConstIdentifier(
        [&](const SettingIdentifier& setting) { SendFeatureChangeNotification(instance, setting, changeKind); });
}

bool FeatureChangePredicateAdapter::operator()(const Notification& notification) const
{
    const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification);
    // The null test comes first, so the predicate is not called for other kinds of notification.
    return change != nullptr && m_predicate(change->GetSettingsInstanceId(), change->GetSettingIdWithContext(),
                                            change->GetFeatureChangeId());
}

std::unique_ptr<Notification> FeatureChangeFactoryAdapter::operator()(const Notification& notification) const
{
    const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification);
    if (change == nullptr) {
        // Returned before any of the three functions has been asked.
        return nullptr;
    }
    const SettingsInstanceId& oldInstance = change->GetSettingsInstanceId();
    const SettingIdentifier& oldSetting = change->GetSettingIdWithContext();
    const FeatureChangeId& oldChangeKind = change->GetFeatureChangeId();
    // Separate statements fix the order of the calls, which would be unspecified if they were
    // written as constructor arguments. Each function is given the old three parts, so the new
    // setting does not influence the change kind or the instance chosen after it.
    SettingIdentifier setting = m_setting(oldInstance, oldSetting, oldChangeKind);
    const FeatureChangeId changeKind = m_changeKind(oldInstance, oldSetting, oldChangeKind);
    const SettingsInstanceId instance = m_instance(oldInstance, oldSetting, oldChangeKind);
    return std::unique_ptr<Notification>(new FeatureChangeNotification(instance, std::move(setting), changeKind));
}
