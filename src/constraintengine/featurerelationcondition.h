// A condition that compares two settings with each other: the left feature
// (the simple condition's own), the comparison, then the right feature.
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
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override { return false; }
    // The left feature, then the right one.
    void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const override;
    void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const override;
    // Both features are interned.
    void Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority) override;
    // Binds the left feature to the state object at index and the right one
    // to the next.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    TvkSharedPtr<IConditionMkII> Clone() const override;
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    bool IsEqual(const IConditionMkII& other) const override;
    void Dump(bool detailed, std::uint64_t flags) const override;

    const ConstrainableFeature& GetRightConstrainableFeature() const { return *m_pRightFeature; }
    const TvkSharedPtr<FeatureInfo>& GetRightFeatureInfo() const { return m_pRightFeatureInfo; }

private:
    FeatureRelationCondition& operator=(const FeatureRelationCondition&) = delete;

    TvkSharedPtr<ConstrainableFeature> m_pRightFeature;
    TvkSharedPtr<FeatureInfo> m_pRightFeatureInfo;
};
