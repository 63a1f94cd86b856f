// The ordered set of setting identifiers the data model passes around when
// several settings are concerned at once: the settings one operation changed,
// the settings whose support changed, the inputs of bulk operations. Members
// are unique and iterate in SettingIdentifier order (capabilities before
// features, then by path). Operators derived from
// SettingIdWithContextOperator visit, replace or remove members.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>

#include "datamodel/datamodeldll/settingidentifier.h"

class SettingIdWithContextOperator;

class SetOfSettingIds {
public:
    SetOfSettingIds() = default;
    SetOfSettingIds(const SetOfSettingIds& other) = default;
    // The source ends empty.
    SetOfSettingIds(SetOfSettingIds&& other) noexcept;
    SetOfSettingIds& operator=(const SetOfSettingIds& other);
    // The source ends empty.
    SetOfSettingIds& operator=(SetOfSettingIds&& other) noexcept;
    ~SetOfSettingIds();

    // Set objects made with new come from the calling thread's
    // "SetOfSettingIds" pool; ::delete and arrays use the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    bool IsEmpty() const { return m_settings.empty(); }
    std::uint32_t GetSize() const { return static_cast<std::uint32_t>(m_settings.size()); }
    bool Contains(const SettingIdentifier& id) const { return m_settings.count(id) != 0; }
    bool ContainsWildcards() const;

    // Each adds what is not present yet.
    void InsertSetting(const SettingIdentifier& id);
    void InsertSetting(SettingIdentifier&& id);
    // The other set is left unchanged, also by the rvalue form.
    void InsertSettings(const SetOfSettingIds& other);
    void InsertSettings(SetOfSettingIds&& other);

    bool RemoveSetting(const SettingIdentifier& id);
    void RemoveEachThatContainsWildcards();
    void RemoveSettingsIfInThisSet(const SetOfSettingIds& other);
    // Gives every member's list parents without item the item 0; true when
    // no member had to change.
    bool EnsureParentListOfValuesHaveItemIds();

    // Calls function once per member, in order; an empty std::function on a
    // non-empty set raises std::bad_function_call. Any callable will do, so
    // that a caller's lambda is called in place, not wrapped per call.
    template <class Function>
    void ForEachCallWithConstIdentifier(Function&& function) const
    {
        for (const SettingIdentifier& id : m_settings) {
            function(id);
        }
    }
    // The operator's visit form, once per member.
    void ForEach(const SettingIdWithContextOperator& op) const;
    // Replace pass: members the operator replaces leave this set, and their
    // replacements go into out. Nothing happens when out is this set.
    void ForEach(const SettingIdWithContextOperator& op, SetOfSettingIds& out);
    // Removes the members the operator's remove form flags.
    void ForEachConditionallyRemove(const SettingIdWithContextOperator& op);

    void Dump(bool) const {}

private:
    std::set<SettingIdentifier> m_settings;
};
