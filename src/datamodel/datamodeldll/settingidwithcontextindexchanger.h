// Renumbers list items in identifiers: with a list setting P, the item that
// an identifier holds right after P gets the new index; without one, the last
// item of the identifier does. Identifiers without such an item are left
// alone.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settingidwithcontextoperator.h"
#include "toolbelt/tvksharedptr.h"

class SettingIdWithContextIndexChanger : public SettingIdWithContextOperator {
public:
    // An index that an identifier cannot hold (above
    // SettingIdentifier::kMaxItemIndex) is refused here with
    // ExceptionIndexOutOfBounds, before any member is touched.
    SettingIdWithContextIndexChanger(const TvkSharedPtr<SettingIdentifier>& listSetting, std::uint32_t newIndex);
    ~SettingIdWithContextIndexChanger() override;

    using SettingIdWithContextOperator::operator();
    bool operator()(const SettingIdentifier& id, TvkUniquePtr<SettingIdentifier>& replacement) const override;

private:
    TvkSharedPtr<SettingIdentifier> m_pListSetting;
    std::uint32_t m_newIndex;
};
