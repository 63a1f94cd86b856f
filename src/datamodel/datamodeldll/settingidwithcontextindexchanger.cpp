/*
 * Works out, for one identifier at a time, whether a list index changes and hands back the
 * renumbered copy. Whether a list setting was given picks one of two routes. On both, the
 * identifier passed in stays as it is, and replacement is assigned just before answering true.
 */
#include "datamodel/datamodeldll/settingidwithcontextindexchanger.h"

#include "datamodel/attributes/listofvaluesitemid.h"
#include "toolbelt/throwexception.h"

SettingIdWithContextIndexChanger::SettingIdWithContextIndexChanger(const TvkSharedPtr<SettingIdentifier>& listSetting,
                                                                   std::uint32_t newIndex)
    : m_pListSetting(listSetting), m_newIndex(newIndex)
{
    if (newIndex > SettingIdentifier::kMaxItemIndex) {
        ThrowTavikException<ExceptionIndexOutOfBounds>("datamodel/datamodeldll/settingidwithcontextindexchanger",
                                                       __LINE__,
                                                       "SettingIdWithContextIndexChanger::SettingIdWithContextIndexChanger");
    }
}

SettingIdWithContextIndexChanger::~SettingIdWithContextIndexChanger() = default;

bool SettingIdWithContextIndexChanger::operator()(const SettingIdentifier& id,
                                                  TvkUniquePtr<SettingIdentifier>& replacement) const
{
    if (m_pListSetting) {
        bool changed = false;
        SettingIdentifier copy = id.CreateCopyWithNewIndexIfOneExistsAfterThis(*m_pListSetting, m_newIndex, changed);
        // Without a change the stack copy is dropped and replacement keeps what the caller had in
        // it.
        if (!changed) {
            return false;
        }
        replacement.reset(new SettingIdentifier(std::move(copy)));
        return true;
    }
    // The last element with an item is the one that changes.
    auto copy = TvkUniquePtr<SettingIdentifier>(new SettingIdentifier(id));
    // The change is tried on a heap copy, which frees itself on the false return.
    if (!copy->ChangeLastListOfValuesItemId(ListOfValuesItemId(m_newIndex))) {
        return false;
    }
    replacement = std::move(copy);
    return true;
}
