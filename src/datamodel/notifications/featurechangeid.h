// Names the kind of change a setting underwent. FEAT_CHANGE_ANY is the
// wildcard and the parent of every other kind;
// FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED is a second wildcard that
// matches every kind except FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED.
#pragma once

#include <cstdint>

#include "datamodel/notifications/notificationenums.h"
#include "toolbelt/cxstring.h"

class FeatureChangeId {
public:
    FeatureChangeId() = default;
    FeatureChangeId(DataModelIds::FeatureChangeEnum changeEnum) : m_eChange(changeEnum) {}  // NOLINT: built from enumerators everywhere
    FeatureChangeId(const FeatureChangeId& other) = default;
    FeatureChangeId& operator=(const FeatureChangeId& other) = default;
    ~FeatureChangeId() = default;

    DataModelIds::FeatureChangeEnum GetFeatureChangeEnum() const { return m_eChange; }
    std::uint32_t GetValueForChecksum() const { return static_cast<std::uint32_t>(m_eChange); }

    bool operator==(const FeatureChangeId& other) const { return m_eChange == other.m_eChange; }
    bool operator<(const FeatureChangeId& other) const { return m_eChange < other.m_eChange; }

    bool HasParent() const;
    bool IsWildcard() const;
    FeatureChangeId GetParent() const;

    // Either side may be a wildcard.
    bool IsEqualWithWildcards(const FeatureChangeId& other) const;
    // Only `other` may be a wildcard. Inline: every sent change is matched
    // against every wildcard registration.
    bool IsEqualWithWildcardsOnlyOnRight(const FeatureChangeId& other) const
    {
        return m_eChange == other.m_eChange || other.m_eChange == DataModelIds::FEAT_CHANGE_ANY ||
               (other.m_eChange == DataModelIds::FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED &&
                m_eChange != DataModelIds::FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED);
    }

    // The enumerator's name, "UNKNOWN!" for a number without one.
    static CXString GetDebugDisplayString(DataModelIds::FeatureChangeEnum changeEnum);
    // The name when `useName` is set, else the number.
    CXString GetDumpDisplayString(bool useName) const;
    void Dump(bool /*useName*/) const {}

private:
    DataModelIds::FeatureChangeEnum m_eChange = DataModelIds::FEAT_CHANGE_ANY;
};
