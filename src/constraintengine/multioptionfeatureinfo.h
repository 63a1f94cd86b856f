// The state object of a list of option values. Its comparison and
// rectification are not part of this build yet: comparisons answer false,
// rectification changes nothing, every value counts as supported.
#pragma once

#include "constraintengine/featureinfo.h"

class MultiOptionFeatureInfo : public FeatureInfo {
public:
    MultiOptionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine);
    ~MultiOptionFeatureInfo() override;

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
};
