/*
 * Find hands out a pointer into the map, so null means no answer yet, a stored false is an answer,
 * and clearing the cache ends the pointer's life.
 */
#include "datamodel/datamodeldll/capabilitiescache.h"

CapabilitiesCache::CapabilitiesCache(const CXString& /*name*/) {}

const bool* CapabilitiesCache::Find(const SettingIdentifier& setting) const
{
    if (m_answers.empty()) {
        return nullptr;
    }
    const auto found = m_answers.find(setting);
    return found != m_answers.end() ? &found->second : nullptr;
}

void CapabilitiesCache::Store(const SettingIdentifier& setting, bool answer)
{
    m_answers.insert_or_assign(setting, answer);
}
