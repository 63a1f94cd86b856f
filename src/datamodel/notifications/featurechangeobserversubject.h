// The subject of a feature-change notification and of a registration for
// one: which settings instance, which setting and which kind of change.
//
// A capability identifier is stored as the feature it belongs to, and a value
// change of the supported-features, required-features or user-definable
// capability becomes the matching change kind, so that observers of a
// feature hear of changes to those lists through the feature itself.
#pragma once

#include <cstddef>
#include <cstdint>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/iobserversubject.h"
#include "datamodel/notifications/settingsinstanceid.h"

class FeatureChangeObserverSubject : public IObserverSubject {
public:
    FeatureChangeObserverSubject(const SettingsInstanceId& instance, const SettingIdentifier& setting,
                                 const FeatureChangeId& changeKind);
    FeatureChangeObserverSubject(const SettingsInstanceId& instance, SettingIdentifier&& setting,
                                 const FeatureChangeId& changeKind);
    FeatureChangeObserverSubject(const FeatureChangeObserverSubject& other) = default;
    FeatureChangeObserverSubject(FeatureChangeObserverSubject&& other) noexcept = default;
    FeatureChangeObserverSubject& operator=(const FeatureChangeObserverSubject& other) = default;
    FeatureChangeObserverSubject& operator=(FeatureChangeObserverSubject&& other) noexcept = default;
    ~FeatureChangeObserverSubject() override = default;

    // Heap copies come from the calling thread's "FeatureChangeObserverSubject"
    // pool; ::delete and arrays use the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    std::uint32_t GetHashValue() const override { return m_hashValue; }
    bool IsEqual(const IObserverSubject& other) const override;
    bool IsEqualWithWildcards(const IObserverSubject& other) const override;
    bool IsEqualWithWildcardsOnlyOnRight(const IObserverSubject& other) const override;
    bool LessThan(const IObserverSubject& other) const override;
    std::unique_ptr<IObserverSubject> Clone() const override;
    CXString GetDumpDisplayString(bool verbose) const override;
    // The leaf feature of the setting; 2 for the root.
    std::uint32_t GetSubjectEnum() const override { return static_cast<std::uint32_t>(m_setting.GetLeafFeatureEnum()); }

    // The stored, normalised parts.
    const SettingsInstanceId& GetSettingsInstanceId() const { return m_instance; }
    const SettingIdentifier& GetSettingIdWithContext() const { return m_setting; }
    const FeatureChangeId& GetFeatureChangeId() const { return m_changeKind; }

private:
    // Remaps the change kind of a capability, sets the wildcard flag and the hash.
    void Normalise(DataModelIds::CapabilityTypeEnum capabilityType);
    static std::uint32_t CalculateHashValue(const SettingsInstanceId& instance, const SettingIdentifier& setting,
                                            const FeatureChangeId& changeKind);

    SettingIdentifier m_setting;
    FeatureChangeId m_changeKind;
    SettingsInstanceId m_instance;
    std::uint32_t m_hashValue = 0;
};
