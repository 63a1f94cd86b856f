// A condition that compares two settings with each other: the left feature
// (the simple condition's own), the comparison, then the right feature.
// Putting it right changes one side to fit the other, chosen by the
// options' feature-relation behaviour and by which side the user has just
// changed. A relation never restricts capabilities and is never reported as
// always true.
#pragma once

#include "constraintengine/simplecondition.h"

class FeatureRelationCondition : public SimpleCondition {
public:
    // Copies of both features and of the options.
    FeatureRelationCondition(const ConstrainableFeature& left, DataModelIds::tagComparisonEnum comparison,
                             const ConstrainableFeature& right, const ConditionOptions& options);
    // Shares both features, both bound state objects and the options.
    FeatureRelationCondition(const FeatureRelationCondition& other);
    ~FeatureRelationCondition() override;

    // IConditionMkII
    bool DoesFeatureParticipate(const SettingIdentifier& setting) const override;
    bool DoesContextParticipate(const SettingIdentifier& context) const override;
    bool IsConditionInvalidDueToUnsupportedFeatures() override;
    bool DoesConditionReferenceUnsupportedFeatures() const override;
    ConditionExecutableStateEnum GetConditionExecutableState() override;
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override { return false; }
    bool CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII& engine) const override;
    bool AreFeaturesApplicable() const override;
    ValueChangeEnum IsValueChanged() override;
    // The left feature, then the right one.
    void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const override;
    void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const override;
    // Both features are interned.
    void Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority) override;
    DataModelIds::ConditionStateEnum EvaluateCondition() override;
    RectifyConditionResultEnum AttemptToRectifyCondition(DataModelIds::ConditionStateEnum wanted,
                                                         const ConstraintMkII* constraint, bool keepValue,
                                                         DataModelIds::RectifyConditionEnum mode,
                                                         FeaturePriority& blockingPriority,
                                                         TvkSharedPtr<IConditionMkII>& blockingCondition) override;
    FeaturePriority GetLowestNaturalPriority() override;
    FeaturePriority GetLowestPriority() override;
    // Binds the left feature to the state object at index and the right one
    // to the next.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    TvkSharedPtr<IConditionMkII> Clone() const override;
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    bool IsEqual(const IConditionMkII& other) const override;
    void ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds) override;
    void Dump(bool detailed, std::uint64_t flags) const override;

    const ConstrainableFeature& GetRightConstrainableFeature() const { return *m_pRightFeature; }
    const TvkSharedPtr<FeatureInfo>& GetRightFeatureInfo() const { return m_pRightFeatureInfo; }

private:
    FeatureRelationCondition& operator=(const FeatureRelationCondition&) = delete;

    bool IsRightSupported() const { return !m_pRightFeatureInfo || m_pRightFeatureInfo->QueryCapabilityState(); }
    // The side to change is the left one.
    bool ChangesLeft(const ConstraintMkII* constraint, bool& refused);

    TvkSharedPtr<ConstrainableFeature> m_pRightFeature;
    TvkSharedPtr<FeatureInfo> m_pRightFeatureInfo;
};
