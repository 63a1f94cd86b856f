// A notification that one setting of one settings instance changed. All it
// says is held in its subject, in the subject's normalised form.
#pragma once

#include <cstddef>

#include "datamodel/notifications/featurechangeobserversubject.h"
#include "datamodel/notifications/notification.h"

class FeatureChangeNotification : public Notification {
public:
    FeatureChangeNotification(const SettingsInstanceId& instance, const SettingIdentifier& setting,
                              const FeatureChangeId& changeKind);
    FeatureChangeNotification(const SettingsInstanceId& instance, SettingIdentifier&& setting,
                              const FeatureChangeId& changeKind);
    FeatureChangeNotification(const FeatureChangeNotification& other) = default;
    FeatureChangeNotification(FeatureChangeNotification&& other) noexcept = default;
    FeatureChangeNotification& operator=(const FeatureChangeNotification& other) = default;
    FeatureChangeNotification& operator=(FeatureChangeNotification&& other) noexcept = default;
    ~FeatureChangeNotification() override = default;

    // Heap copies come from the calling thread's "FeatureChangeNotification"
    // pool; ::delete and arrays use the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    bool IsEqual(const INotification& other) const override;
    bool LessThan(const INotification& other) const override;
    std::unique_ptr<INotification> Clone() const override;

    const FeatureChangeObserverSubject& GetObserverSubject() const override { return m_subject; }
    bool IsEqualWithWildcards(const INotification& other) const override;
    bool IsEqualWithWildcardsOnlyOnRight(const INotification& other) const override;
    bool IsEqualWithLimitedWildcardsOnlyOnTheRight(const Notification& other) const override;

    const SettingsInstanceId& GetSettingsInstanceId() const { return m_subject.GetSettingsInstanceId(); }
    const SettingIdentifier& GetSettingIdWithContext() const { return m_subject.GetSettingIdWithContext(); }
    const FeatureChangeId& GetFeatureChangeId() const { return m_subject.GetFeatureChangeId(); }

private:
    FeatureChangeObserverSubject m_subject;
};
