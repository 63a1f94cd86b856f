// A memo of yes/no answers per setting identifier, as the capabilities
// manager keeps for its support test. Entries own their key copies and live
// until the cache is cleared; storing an equal key replaces its answer.
#pragma once

#include <map>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"

class CapabilitiesCache {
public:
    // The name serves diagnostics only and is not kept.
    explicit CapabilitiesCache(const CXString& name);

    // The stored answer, or null. An empty cache is not searched.
    const bool* Find(const SettingIdentifier& setting) const;
    void Store(const SettingIdentifier& setting, bool answer);
    void Clear() { m_answers.clear(); }
    bool IsEmpty() const { return m_answers.empty(); }

private:
    std::map<SettingIdentifier, bool> m_answers;
};
