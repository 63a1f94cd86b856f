#include "datamodel/notifications/featurechangenotification.h"

#include <typeinfo>

#include "datamodel/datamodeldll/coredllperthreadstorage.h"

FeatureChangeNotification::FeatureChangeNotification(const SettingsInstanceId& instance,
                                                     const SettingIdentifier& setting,
                                                     const FeatureChangeId& changeKind)
    : m_subject(instance, setting, changeKind)
{
}

FeatureChangeNotification::FeatureChangeNotification(const SettingsInstanceId& instance, SettingIdentifier&& setting,
                                                     const FeatureChangeId& changeKind)
    : m_subject(instance, std::move(setting), changeKind)
{
}

void* FeatureChangeNotification::operator new(std::size_t size)
{
    return CoreDllPerThreadStorage::AllocateFromPool(COREDLL_POOL_FEATURECHANGENOTIFICATION, size);
}

void FeatureChangeNotification::operator delete(void* block, std::size_t size)
{
    CoreDllPerThreadStorage::ReturnToPool(COREDLL_POOL_FEATURECHANGENOTIFICATION, block, size);
}

bool FeatureChangeNotification::IsEqual(const INotification& other) const
{
    const auto* change = dynamic_cast<const FeatureChangeNotification*>(&other);
    return change != nullptr && m_subject.IsEqual(change->m_subject);
}

bool FeatureChangeNotification::LessThan(const INotification& other) const
{
    // Two feature changes, the common case in a bundle, compare by subject
    // at once, as the walk across classes would end up doing.
    if (typeid(other) == typeid(FeatureChangeNotification) && typeid(*this) == typeid(FeatureChangeNotification)) {
        return m_subject.LessThan(static_cast<const FeatureChangeNotification&>(other).m_subject);
    }
    bool decided = false;
    const bool less = LessThanAcrossClasses(other, decided);
    if (decided) {
        return less;
    }
    return m_subject.LessThan(static_cast<const Notification&>(other).GetObserverSubject());
}

std::unique_ptr<INotification> FeatureChangeNotification::Clone() const
{
    return std::unique_ptr<INotification>(new FeatureChangeNotification(*this));
}

bool FeatureChangeNotification::IsEqualWithWildcards(const INotification& other) const
{
    const auto* change = dynamic_cast<const FeatureChangeNotification*>(&other);
    return change != nullptr && m_subject.IsEqualWithWildcards(change->m_subject);
}

bool FeatureChangeNotification::IsEqualWithWildcardsOnlyOnRight(const INotification& other) const
{
    const auto* change = dynamic_cast<const FeatureChangeNotification*>(&other);
    return change != nullptr && m_subject.IsEqualWithWildcardsOnlyOnRight(change->m_subject);
}

bool FeatureChangeNotification::IsEqualWithLimitedWildcardsOnlyOnTheRight(const Notification& other) const
{
    return IsEqualWithWildcardsOnlyOnRight(other);
}
