/*
 * Implements the two-level hierarchy of settings instances, with the wildcard on top and the
 * concrete instances below it, and the names used in debug text.
 */
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;

bool SettingsInstanceId::HasParent() const
{
    return m_eSettings != SETTINGS_ANY;
}

bool SettingsInstanceId::IsWildcard() const
{
    return m_eSettings == SETTINGS_ANY;
}

// The wildcard is returned as its own parent, so a loop that climbs upwards has to stop on
// HasParent, not on a change of value.
SettingsInstanceId SettingsInstanceId::GetParent() const
{
    return SettingsInstanceId(SETTINGS_ANY);
}

bool SettingsInstanceId::IsEqualWithWildcards(const SettingsInstanceId& other) const
{
    return m_eSettings == other.m_eSettings || m_eSettings == SETTINGS_ANY || other.m_eSettings == SETTINGS_ANY;
}

// The # operator turns the enumerator into its own text, so the name returned cannot differ from
// the case it belongs to.
#define SETTINGS_NAME_CASE(name) \
    case name:                   \
        return #name;

CXString SettingsInstanceId::GetDebugDisplayString(SettingsEnum settingsEnum)
{
    switch (settingsEnum) {
        SETTINGS_NAME_CASE(SETTINGS_ANY)
        SETTINGS_NAME_CASE(SETTINGS_CURRENT)
        SETTINGS_NAME_CASE(SETTINGS_DEFAULT)
        SETTINGS_NAME_CASE(SETTINGS_CAPABILITIES)
        SETTINGS_NAME_CASE(SETTINGS_SUPPLEMENTAL_DEFAULT)
        SETTINGS_NAME_CASE(SETTINGS_PRINTER_DEFAULT)
        SETTINGS_NAME_CASE(SETTINGS_CBRS)
        SETTINGS_NAME_CASE(SETTINGS_TEMP)
    }
    return "UNKNOWN!";
}

#undef SETTINGS_NAME_CASE

CXString SettingsInstanceId::GetEnumDebugDisplayString() const
{
    return GetDebugDisplayString(m_eSettings);
}
