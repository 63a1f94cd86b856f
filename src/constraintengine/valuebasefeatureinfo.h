// The state object of every setting whose value is one typed value rather
// than an option: integers, lengths, booleans, texts, bytes and date-times.
// Value resolution is not part of this build yet: comparisons answer false,
// rectification changes nothing, every value counts as supported.
#pragma once

#include "constraintengine/featureinfo.h"

class ValueBaseFeatureInfo : public FeatureInfo {
public:
    ~ValueBaseFeatureInfo() override;

    bool IsValueSupported(const TvkSharedPtr<AttributeValue>& value) override;
    ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& options) override;
    bool AttemptToRectifyValue(DataModelIds::ConditionStateEnum wanted, DataModelIds::tagComparisonEnum comparison,
                               const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                               const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                               FeaturePriority& blockingPriority) override;
    void RestrictValueCapability(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options, const ConstraintMkII* constraint) override;
    bool CanConditionBeSatisfied(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options) override;

protected:
    ValueBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine);
};
