// A memo of yes/no answers per setting identifier, as the capabilities
// manager keeps for its support test. Entries own their key copies and live
// until the cache is cleared; storing an equal key replaces its answer.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"

class CapabilitiesCache {
public:
    // The name serves diagnostics only and is not kept.
    explicit CapabilitiesCache(const CXString& name);

    // The stored answer, or null. An empty cache is not searched.
    const bool* Find(const SettingIdentifier& setting) const;
    void Store(const SettingIdentifier& setting, bool answer);
    // An empty cache is left as it is: clearing a hashed table touches all
    // its buckets, and the manager clears on every write.
    void Clear()
    {
        if (!m_answers.empty()) {
            m_answers.clear();
        }
    }
    bool IsEmpty() const { return m_answers.empty(); }

    // Equal identifiers have equal checksums, and an identifier keeps its
    // checksum once worked out.
    struct ChecksumHash {
        std::size_t operator()(const SettingIdentifier& setting) const
        {
            return setting.GetSettingIdWithContextChecksum();
        }
    };

private:
    std::unordered_map<SettingIdentifier, bool, ChecksumHash> m_answers;
};
