// An ordered collection of setting identifiers naming the contexts (cover
// pages, inserted sheets, ...) a setting applies in. Appending keeps a copy,
// so a set outlives the identifiers it was filled from.
#pragma once

#include <cstddef>
#include <vector>

#include "datamodel/datamodeldll/settingidentifier.h"

class ContextSet {
public:
    using const_iterator = std::vector<SettingIdentifier>::const_iterator;

    ContextSet() = default;

    void Append(const SettingIdentifier& context) { m_contexts.push_back(context); }

    std::size_t size() const { return m_contexts.size(); }
    bool empty() const { return m_contexts.empty(); }
    const SettingIdentifier& operator[](std::size_t index) const { return m_contexts[index]; }
    const_iterator begin() const { return m_contexts.begin(); }
    const_iterator end() const { return m_contexts.end(); }

private:
    std::vector<SettingIdentifier> m_contexts;
};
