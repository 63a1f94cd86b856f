/*
 * Keeps one preference behind a shared pointer, where null means not set. Reading the value falls
 * back to CHANGE_LOWEST_PRIORITY, while equality and the dump still tell an unset option from one
 * set to that same value.
 */
#include "constraintengine/complexconditionoptions.h"

ComplexConditionOptions::ComplexConditionOptions() = default;

ComplexConditionOptions::ComplexConditionOptions(ChangePreferenceEnum preference)
    : m_pChangePreference(MakeTvkShared<ChangePreferenceEnum>(preference))
{
}

ComplexConditionOptions::ComplexConditionOptions(const ComplexConditionOptions& other) = default;

ComplexConditionOptions::~ComplexConditionOptions() = default;

ComplexConditionOptions& ComplexConditionOptions::operator=(const ComplexConditionOptions& other)
{
    if (this != &other) {
        // Both objects now point to the same value. The members here only read it or replace the
        // pointer, so sharing behaves like a copy.
        m_pChangePreference = other.m_pChangePreference;
    }
    return *this;
}

ComplexConditionOptions::ChangePreferenceEnum ComplexConditionOptions::GetChangePreferenceEnum() const
{
    return m_pChangePreference ? *m_pChangePreference : CHANGE_LOWEST_PRIORITY;
}

bool ComplexConditionOptions::operator==(const ComplexConditionOptions& other) const
{
    if (!m_pChangePreference || !other.m_pChangePreference) {
        return !m_pChangePreference && !other.m_pChangePreference;
    }
    return *m_pChangePreference == *other.m_pChangePreference;
}

CXString ComplexConditionOptions::GetDumpDisplayString(bool withDefaults) const
{
    if (!m_pChangePreference && !withDefaults) {
        return CXString();
    }
    CXString text("Complex Condition Options: ");
    switch (GetChangePreferenceEnum()) {
    case CHANGE_LOWEST_PRIORITY:
        text += "CHANGE_LOWEST_PRIORITY";
        break;
    case CHANGE_ALL:
        text += "CHANGE_ALL";
        break;
    }
    // An unset option dumped with defaults reads "Complex Condition Options:
    // CHANGE_LOWEST_PRIORITY (Implicit)"; the same value set explicitly has no suffix.
    if (!m_pChangePreference) {
        text += " (Implicit)";
    }
    return text;
}
