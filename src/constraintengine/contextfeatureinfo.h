// The state object of a context level of the settings tree: a collection, a
// list of collections or an item of one. It counts the items of a list for
// the host and the engine. Its own comparison and rectification come later;
// the base's neutral answers stand meanwhile.
#pragma once

#include <cstdint>

#include "constraintengine/featureinfo.h"

class ContextFeatureInfo : public FeatureInfo {
public:
    ContextFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine);

    // Also drops the held list count; the remembered count stays.
    void ResetCurrentValue() override;

    // The item count of a list setting, read when none is held and then
    // also remembered; 0 for a path that does not end in a list.
    std::uint32_t GetListCount();
    // The count of the last reading, 0 before the first.
    std::uint32_t GetRememberedListCount() const { return m_uiRememberedListCount; }

private:
    TvkSharedPtr<std::uint32_t> m_pListCount;
    std::uint32_t m_uiRememberedListCount = 0;
};
