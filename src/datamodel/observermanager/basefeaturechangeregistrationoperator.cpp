/*
 * Carries out a registration request in two stages: the observer reference is made once, then the
 * subject is either handed over whole or split by settings instance and after that by change kind.
 * The operator passed in decides whether each resulting subject is added to or removed from the
 * observer manager. The splitting does not know which of the two it serves, so both directions
 * visit the same subjects in the same order.
 */
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"

#include "datamodel/observermanager/observermanager.h"

using namespace DataModelIds;

void BaseFeatureChangeRegistrationOperator::Apply(const BaseFeatureChangeRegistrationOperator& op,
                                                  const IObserver& observer, const SettingsInstanceId& instance,
                                                  SettingIdentifier&& setting, const FeatureChangeId& changeKind,
                                                  std::uint32_t priority)
{
    const TvkSharedPtr<ObserverRef> reference(new ObserverRef(observer.GetObserverRef(priority)));
    ApplyWithReference(op, reference, instance, std::move(setting), changeKind);
}

void BaseFeatureChangeRegistrationOperator::ApplyEach(const BaseFeatureChangeRegistrationOperator& op,
                                                      const IObserver& observer, const SettingIdentifier& setting,
                                                      std::span<const InstanceAndChange> pairs,
                                                      std::uint32_t priority)
{
    // Made once before the loop and shared by all pairs. With no pairs it is simply released and
    // the operator is not called.
    const TvkSharedPtr<ObserverRef> reference(new ObserverRef(observer.GetObserverRef(priority)));
    for (const InstanceAndChange& pair : pairs) {
        // Each pair needs its own copy, because ApplyWithReference moves the setting into the
        // subject.
        ApplyWithReference(op, reference, pair.instance, SettingIdentifier(setting), pair.changeKind);
    }
}

void BaseFeatureChangeRegistrationOperator::ApplyWithReference(const BaseFeatureChangeRegistrationOperator& op,
                                                               const TvkSharedPtr<ObserverRef>& reference,
                                                               const SettingsInstanceId& instance,
                                                               SettingIdentifier&& setting,
                                                               const FeatureChangeId& changeKind)
{
    // Made on the heap, so that a plain subject can be kept as it is.
    auto owned = std::make_unique<FeatureChangeObserverSubject>(instance, std::move(setting), changeKind);
    const FeatureChangeObserverSubject& subject = *owned;
    // A wildcard in the setting takes precedence: such a subject stays whole even if its instance
    // or change kind is a wildcard too. Splitting is left for subjects whose setting is concrete.
    if (!subject.HasWildcards() || subject.GetSettingIdWithContext().ContainsWildcards()) {
        // The reference named subject must not be used after this call, since the operator may
        // have kept the object or destroyed it.
        op.ApplyToOwnedSubject(reference, std::move(owned));
        return;
    }
    if (subject.GetSettingsInstanceId().GetSettingsEnum() == SETTINGS_ANY) {
        // Relies on the concrete instances being numbered without gaps from SETTINGS_CURRENT to
        // SETTINGS_TEMP; one added outside that range would not be covered.
        for (std::int32_t each = SETTINGS_CURRENT; each <= SETTINGS_TEMP; ++each) {
            ApplyForInstance(op, reference, static_cast<SettingsEnum>(each), subject);
        }
    } else {
        // Passes the complete instance id and not just its enum value, so nothing else it holds is
        // lost.
        ApplyForInstance(op, reference, subject.GetSettingsInstanceId(), subject);
    }
}

void BaseFeatureChangeRegistrationOperator::ApplyForInstance(const BaseFeatureChangeRegistrationOperator& op,
                                                             const TvkSharedPtr<ObserverRef>& reference,
                                                             const SettingsInstanceId& instance,
                                                             const FeatureChangeObserverSubject& subject)
{
    const FeatureChangeEnum kind = subject.GetFeatureChangeId().GetFeatureChangeEnum();
    // A concrete kind gives a single call. With SETTINGS_ANY and such a kind the operator runs
    // once per instance, seven times in all.
    if (kind != FEAT_CHANGE_ANY && kind != FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED) {
        op(reference, FeatureChangeObserverSubject(instance, subject.GetSettingIdWithContext(), kind));
        return;
    }
    for (std::int32_t each = FEAT_CHANGE_STATE_CHANGED; each <= FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED; ++each) {
        const auto concrete = static_cast<FeatureChangeEnum>(each);
        // Skips the kind that is itself a wildcard, and leaves out the parent kind if the request
        // excluded it. FEAT_CHANGE_ANY thus yields one more call per instance than the narrower
        // wildcard. FEAT_CHANGE_ANY has no test here, so it has to lie outside the loop's range.
        if (concrete == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED ||
            (concrete == FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED &&
             kind == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED)) {
            continue;
        }
        op(reference, FeatureChangeObserverSubject(instance, subject.GetSettingIdWithContext(), concrete));
    }
}

// Receives subjects that are temporaries of ApplyForInstance, gone once the call returns.
void FeatureChangeRegisterOperator::operator()(const TvkSharedPtr<ObserverRef>& reference,
                                               const IObserverSubject& subject) const
{
    GetObserverManager().RegisterObserver(reference, subject);
}

void FeatureChangeRegisterOperator::ApplyToOwnedSubject(const TvkSharedPtr<ObserverRef>& reference,
                                                        std::unique_ptr<FeatureChangeObserverSubject> subject) const
{
    // The conversion to the interface pointer hands ownership to the manager along with the
    // subject.
    GetObserverManager().RegisterObserver(reference, std::unique_ptr<IObserverSubject>(std::move(subject)));
}

// There is no owned-subject variant for removal: a whole subject arrives here through the base
// class default, serves to name the registration and is then dropped.
void FeatureChangeUnregisterOperator::operator()(const TvkSharedPtr<ObserverRef>& reference,
                                                 const IObserverSubject& subject) const
{
    GetObserverManager().UnregisterObserver(reference, subject);
}
