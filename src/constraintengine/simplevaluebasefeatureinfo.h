// The intermediate base of the value kinds without capability ranges:
// booleans, texts, bytes and date-times. Every value of the kind's syntax
// counts as supported; a capability constraint can only forbid or demand
// the unspecified state.
#pragma once

#include "constraintengine/valuebasefeatureinfo.h"

class SimpleValueBaseFeatureInfo : public ValueBaseFeatureInfo {
public:
    // FeatureInfo
    bool IsValueSupported(const TvkSharedPtr<AttributeValue>& value) override;
    void RestrictValueCapability(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options, const ConstraintMkII* constraint) override;

    // ValueBaseFeatureInfo: the kind's alternatives hand out no blocked
    // candidate, so the one filed is the empty value, which is written as
    // the unspecified state.
    void ConsiderBlockedCandidate(CandidateStateEnum state, const TvkSharedPtr<AttributeValue>& value,
                                  DataModelIds::tagComparisonEnum comparison, const ConditionOptions& options,
                                  TvkSharedPtr<AttributeValue>& candidate, Candidates& best) override;

protected:
    SimpleValueBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine)
        : ValueBaseFeatureInfo(kind, setting, engine)
    {
    }
};
