// The bundling observer manager that carries setting changes. Every settings
// tree reports its changes into one, and every observer of settings
// registers with one.
#pragma once

#include <functional>
#include <memory>

#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/observermanager/observermanagerwithnotificationbundling.h"

class FeatureChangeObserverManager : public ObserverManagerWithNotificationBundling {
public:
    explicit FeatureChangeObserverManager(const CXString& name, bool hashedLookup = true);
    ~FeatureChangeObserverManager() override;

    // Expects a feature-change notification and its subject.
    void AddNotification(const Notification& notification, const IObserverSubject& subject) override;

    // Sends one change, its setting normalised as every feature-change subject.
    void SendFeatureChangeNotification(const SettingsInstanceId& instance, const SettingIdentifier& setting,
                                       const FeatureChangeId& changeKind);
    void SendFeatureChangeNotification(const SettingsInstanceId& instance, SettingIdentifier&& setting,
                                       const FeatureChangeId& changeKind);
    // One change per setting, in the set's order.
    void SendFeatureChangeNotifications(const SettingsInstanceId& instance, const SetOfSettingIds& settings,
                                        const FeatureChangeId& changeKind);
};

// Reads a pending notification by its three parts, for revoking and
// replacing feature-change notifications. Any other notification is not
// accepted.
class FeatureChangePredicateAdapter {
public:
    using Predicate =
        std::function<bool(const SettingsInstanceId&, const SettingIdentifier&, const FeatureChangeId&)>;

    explicit FeatureChangePredicateAdapter(Predicate predicate) : m_predicate(std::move(predicate)) {}

    bool operator()(const Notification& notification) const;

private:
    Predicate m_predicate;
};

// Builds the replacement of a pending feature-change notification from its
// three parts: the new setting, change kind and instance, asked in that order.
// Gives null for any other notification.
class FeatureChangeFactoryAdapter {
public:
    using SettingFunction =
        std::function<SettingIdentifier(const SettingsInstanceId&, const SettingIdentifier&, const FeatureChangeId&)>;
    using ChangeKindFunction =
        std::function<FeatureChangeId(const SettingsInstanceId&, const SettingIdentifier&, const FeatureChangeId&)>;
    using InstanceFunction =
        std::function<SettingsInstanceId(const SettingsInstanceId&, const SettingIdentifier&, const FeatureChangeId&)>;

    FeatureChangeFactoryAdapter(SettingFunction setting, ChangeKindFunction changeKind, InstanceFunction instance)
        : m_setting(std::move(setting)), m_changeKind(std::move(changeKind)), m_instance(std::move(instance))
    {
    }

    std::unique_ptr<Notification> operator()(const Notification& notification) const;

private:
    SettingFunction m_setting;
    ChangeKindFunction m_changeKind;
    InstanceFunction m_instance;
};
