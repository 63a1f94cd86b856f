#include "constraintengine/simplevaluebasefeatureinfo.h"

#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/unspecifiedoption.h"

using namespace DataModelIds;

bool SimpleValueBaseFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& value)
{
    if (!value) {
        return !IsRequired();
    }
    if (value->GetAttributeValueType() == GetValueType()) {
        return value->IsSpecified() || !IsRequired();
    }
    return IsUnspecifiedOption(*value) && !IsRequired();
}

void SimpleValueBaseFeatureInfo::RestrictValueCapability(tagComparisonEnum comparison,
                                                         const TvkSharedPtr<AttributeValue>& value,
                                                         const ConditionOptions& /*options*/,
                                                         const ConstraintMkII* constraint)
{
    if (AllowsCapabilityRemoval(constraint) && value && IsUnspecifiedOption(*value)) {
        RestrictUnspecifiedCapability(comparison);
    }
}

void SimpleValueBaseFeatureInfo::ConsiderBlockedCandidate(CandidateStateEnum state,
                                                          const TvkSharedPtr<AttributeValue>& /*value*/,
                                                          tagComparisonEnum /*comparison*/,
                                                          const ConditionOptions& /*options*/,
                                                          TvkSharedPtr<AttributeValue>& candidate, Candidates& best)
{
    FileBlockedCandidate(state, candidate, best);
}
