// The one option of a complex condition: whether it rectifies itself by
// changing the member whose features have the lowest priority, or leaves
// every member to the caller. Not set means the first; copies share it.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class ComplexConditionOptions {
public:
    enum ChangePreferenceEnum : std::int32_t {
        CHANGE_LOWEST_PRIORITY = 0,
        CHANGE_ALL = 1,
    };

    ComplexConditionOptions();
    explicit ComplexConditionOptions(ChangePreferenceEnum preference);
    ComplexConditionOptions(const ComplexConditionOptions& other);
    ~ComplexConditionOptions();
    ComplexConditionOptions& operator=(const ComplexConditionOptions& other);

    // CHANGE_LOWEST_PRIORITY when not set.
    ChangePreferenceEnum GetChangePreferenceEnum() const;
    // Null when not set.
    const ChangePreferenceEnum* GetChangePreferencePtr() const { return m_pChangePreference.get(); }

    // Both unset, or both set to the same value.
    bool operator==(const ComplexConditionOptions& other) const;
    // There is no order among these options.
    bool operator<(const ComplexConditionOptions&) const { return false; }

    // "Complex Condition Options: " and the preference's name, with
    // " (Implicit)" when it is not set; empty when it is not set and
    // defaults are not asked for.
    CXString GetDumpDisplayString(bool withDefaults) const;
    void Dump(bool, std::uint64_t) const {}

private:
    TvkSharedPtr<ChangePreferenceEnum> m_pChangePreference;
};
