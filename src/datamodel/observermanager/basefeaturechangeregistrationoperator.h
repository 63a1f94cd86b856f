// Registration of an observer for feature changes. Apply turns one request
// into plain registrations: a settings-instance wildcard becomes the seven
// instances and a change-kind wildcard the kinds it covers, so that a sent
// change finds them by one hash look-up. A setting with wildcards is
// registered once as it is. Unregistration expands the same way and so
// removes exactly what registration added.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangeobserversubject.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/tvksharedptr.h"

class ObserverManager;

class BaseFeatureChangeRegistrationOperator {
public:
    explicit BaseFeatureChangeRegistrationOperator(ObserverManager& manager) : m_pManager(&manager) {}
    virtual ~BaseFeatureChangeRegistrationOperator() = default;

    virtual void operator()(const TvkSharedPtr<ObserverRef>& reference, const IObserverSubject& subject) const = 0;
    // The same for a subject the operator may keep; by default it is used as
    // the subject above and dropped.
    virtual void ApplyToOwnedSubject(const TvkSharedPtr<ObserverRef>& reference,
                                     std::unique_ptr<FeatureChangeObserverSubject> subject) const
    {
        (*this)(reference, *subject);
    }

    // The setting is moved into the subject; callers holding a constant
    // setting pass a copy.
    static void Apply(const BaseFeatureChangeRegistrationOperator& op, const IObserver& observer,
                      const SettingsInstanceId& instance, SettingIdentifier&& setting,
                      const FeatureChangeId& changeKind, std::uint32_t priority);

    // One settings instance and change kind of a registration.
    struct InstanceAndChange {
        DataModelIds::SettingsEnum instance;
        DataModelIds::FeatureChangeEnum changeKind;
    };
    // Applies the operator for each pair to the setting, in the pairs' order,
    // as that many calls of Apply would; the registrations share one
    // reference to the observer, which is all that calls of Apply would make
    // a copy each of.
    static void ApplyEach(const BaseFeatureChangeRegistrationOperator& op, const IObserver& observer,
                          const SettingIdentifier& setting, std::span<const InstanceAndChange> pairs,
                          std::uint32_t priority);

protected:
    ObserverManager& GetObserverManager() const { return *m_pManager; }

private:
    static void ApplyWithReference(const BaseFeatureChangeRegistrationOperator& op,
                                   const TvkSharedPtr<ObserverRef>& reference, const SettingsInstanceId& instance,
                                   SettingIdentifier&& setting, const FeatureChangeId& changeKind);
    // Applies the operator to the subject in one instance, its change-kind
    // wildcard expanded.
    static void ApplyForInstance(const BaseFeatureChangeRegistrationOperator& op,
                                 const TvkSharedPtr<ObserverRef>& reference, const SettingsInstanceId& instance,
                                 const FeatureChangeObserverSubject& subject);

    ObserverManager* m_pManager;
};

class FeatureChangeRegisterOperator : public BaseFeatureChangeRegistrationOperator {
public:
    using BaseFeatureChangeRegistrationOperator::BaseFeatureChangeRegistrationOperator;
    void operator()(const TvkSharedPtr<ObserverRef>& reference, const IObserverSubject& subject) const override;
    // A new registration keeps the subject instead of a copy.
    void ApplyToOwnedSubject(const TvkSharedPtr<ObserverRef>& reference,
                             std::unique_ptr<FeatureChangeObserverSubject> subject) const override;
};

class FeatureChangeUnregisterOperator : public BaseFeatureChangeRegistrationOperator {
public:
    using BaseFeatureChangeRegistrationOperator::BaseFeatureChangeRegistrationOperator;
    void operator()(const TvkSharedPtr<ObserverRef>& reference, const IObserverSubject& subject) const override;
};
