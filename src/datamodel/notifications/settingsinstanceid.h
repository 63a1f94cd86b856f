// Names the settings tree a change happened in. SETTINGS_ANY is the wildcard
// and the parent of every concrete instance.
#pragma once

#include <cstdint>

#include "datamodel/notifications/notificationenums.h"
#include "toolbelt/cxstring.h"

class SettingsInstanceId {
public:
    SettingsInstanceId() = default;
    SettingsInstanceId(DataModelIds::SettingsEnum settingsEnum) : m_eSettings(settingsEnum) {}  // NOLINT: built from enumerators everywhere
    SettingsInstanceId(const SettingsInstanceId& other) = default;
    SettingsInstanceId& operator=(const SettingsInstanceId& other) = default;
    ~SettingsInstanceId() = default;

    DataModelIds::SettingsEnum GetSettingsEnum() const { return m_eSettings; }
    std::uint32_t GetValueForChecksum() const { return static_cast<std::uint32_t>(m_eSettings); }

    bool operator==(const SettingsInstanceId& other) const { return m_eSettings == other.m_eSettings; }
    bool operator<(const SettingsInstanceId& other) const { return m_eSettings < other.m_eSettings; }

    bool HasParent() const;
    bool IsWildcard() const;
    SettingsInstanceId GetParent() const;

    // Either side may be the wildcard.
    bool IsEqualWithWildcards(const SettingsInstanceId& other) const;
    // Only `other` may be the wildcard.
    bool IsEqualWithWildcardsOnlyOnRight(const SettingsInstanceId& other) const
    {
        return m_eSettings == other.m_eSettings || other.m_eSettings == DataModelIds::SETTINGS_ANY;
    }

    // The enumerator's name, "UNKNOWN!" for a number without one.
    static CXString GetDebugDisplayString(DataModelIds::SettingsEnum settingsEnum);
    CXString GetEnumDebugDisplayString() const;
    void Dump() const {}

private:
    DataModelIds::SettingsEnum m_eSettings = DataModelIds::SETTINGS_ANY;
};
