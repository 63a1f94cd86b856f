#include "datamodel/datamodeldll/parentlists.h"

#include "toolbelt/throwexception.h"

namespace {

const char* const kParentListsSource = "datamodel/datamodeldll/parentlists";

}  // namespace

ListValue* ParentLists::GetParentInformationByIndex(std::uint32_t index, TvkSharedPtr<SettingIdentifier>& path) const
{
    if (index >= static_cast<std::uint32_t>(m_entries.size())) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kParentListsSource, __LINE__,
                                                       "ParentLists::GetParentInformationByIndex");
    }
    const Entry& entry = m_entries[index];
    path = entry.second;
    return entry.first;
}
