#include "datamodel/notifications/featurechangeid.h"

#include "toolbelt/formatstring.h"

using namespace DataModelIds;

bool FeatureChangeId::HasParent() const
{
    return !IsWildcard();
}

bool FeatureChangeId::IsWildcard() const
{
    return m_eChange == FEAT_CHANGE_ANY || m_eChange == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED;
}

FeatureChangeId FeatureChangeId::GetParent() const
{
    return FeatureChangeId(FEAT_CHANGE_ANY);
}

namespace {

// The narrower wildcard stands for any kind but "parent specified or created".
bool MatchesAnyButParent(FeatureChangeEnum wildcard, FeatureChangeEnum other)
{
    return wildcard == FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED &&
           other != FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED;
}

}  // namespace

bool FeatureChangeId::IsEqualWithWildcards(const FeatureChangeId& other) const
{
    return m_eChange == other.m_eChange || m_eChange == FEAT_CHANGE_ANY || other.m_eChange == FEAT_CHANGE_ANY ||
           MatchesAnyButParent(m_eChange, other.m_eChange) || MatchesAnyButParent(other.m_eChange, m_eChange);
}

#define CHANGE_NAME_CASE(name) \
    case name:                 \
        return #name;

CXString FeatureChangeId::GetDebugDisplayString(FeatureChangeEnum changeEnum)
{
    switch (changeEnum) {
        CHANGE_NAME_CASE(FEAT_CHANGE_ANY)
        CHANGE_NAME_CASE(FEAT_CHANGE_STATE_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_VALUE_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_OPTIONS_STATE_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_FEATURE_IMPORTED)
        CHANGE_NAME_CASE(FEAT_CHANGE_SUPPORTED_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_REQUIRED_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_USER_DEFINABLE_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_SUPPORTED_FEATURES_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_REQUIRED_FEATURES_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_USER_DEFINABLE_FEATURES_CHANGED)
        CHANGE_NAME_CASE(FEAT_CHANGE_ANY_BUT_PARENT_SPECIFIED_OR_CREATED)
        CHANGE_NAME_CASE(FEAT_CHANGE_PARENT_SPECIFIED_OR_CREATED)
        CHANGE_NAME_CASE(FEAT_CHANGE_NO_MORE_FEAT_CHANGES)
    }
    return "UNKNOWN!";
}

#undef CHANGE_NAME_CASE

CXString FeatureChangeId::GetDumpDisplayString(bool useName) const
{
    if (useName) {
        return GetDebugDisplayString(m_eChange);
    }
    return TavikUtilities::formatString("FeatureChangeId=%ld", static_cast<std::int32_t>(m_eChange));
}
