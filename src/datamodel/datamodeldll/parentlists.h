// The stack of lists an import has descended into, innermost last, each with
// the path of that list, so that a member can be looked up in the nearest
// enclosing list that holds it. The lists belong to the tree; the paths are
// shared with whoever handed them in.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class ListValue;

class ParentLists {
public:
    // An enclosing list (not owned) and its path.
    using Entry = std::pair<ListValue*, TvkSharedPtr<SettingIdentifier>>;

    ParentLists() = default;

    void PushParent(ListValue& list, const TvkSharedPtr<SettingIdentifier>& path) { m_entries.emplace_back(&list, path); }
    void PopParent() { m_entries.pop_back(); }
    std::uint32_t GetCount() const { return static_cast<std::uint32_t>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    // Releases every path.
    void Clear() { m_entries.clear(); }

    // The list of entry index (0 is the outermost), path taking its path.
    // ExceptionIndexOutOfBounds, path untouched, when there is no such entry.
    ListValue* GetParentInformationByIndex(std::uint32_t index, TvkSharedPtr<SettingIdentifier>& path) const;

private:
    std::vector<Entry> m_entries;
};
