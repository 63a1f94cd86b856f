// The statement that some values of a feature are disabled (with the
// exclude mark: every value but these). It does not compare the current
// value: evaluating it asks the setting's state object whether those values
// are disabled, and putting it right records the constraint's restriction
// there, which the state object publishes to the user interface.
#pragma once

#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/iconditionmkii.h"
#include "constraintengine/valset.h"
#include "toolbelt/tvksharedptr.h"

class DisableCondition : public IConditionMkII {
public:
    // A copy of the feature (sharing its context set) and of the values.
    DisableCondition(const ConstrainableFeature& feature, DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude,
                     const ValSet& values);
    // Shares the feature and the bound state object.
    DisableCondition(const DisableCondition& other);
    ~DisableCondition() override;

    // IConditionMkII, as every condition declares it; the bodies are this condition's own.
    bool DoesFeatureParticipate(const SettingIdentifier& setting) const override;
    bool DoesContextParticipate(const SettingIdentifier& context) const override;
    bool IsConditionInvalidDueToUnsupportedFeatures() override;
    bool DoesConditionReferenceUnsupportedFeatures() const override;
    ConditionExecutableStateEnum GetConditionExecutableState() override;
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override { return false; }
    // Never: a disable condition restricts no capability.
    bool CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII&) const override { return false; }
    // As a target it needs no specified context.
    bool AreFeaturesApplicable() const override;
    ValueChangeEnum IsValueChanged() override;
    void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const override;
    void Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority) override;
    // CS_TRUE while the values are disabled; for no values, while some
    // constraint disables the setting.
    DataModelIds::ConditionStateEnum EvaluateCondition() override;
    // Records the restriction in the state object; always rectified.
    RectifyConditionResultEnum AttemptToRectifyCondition(DataModelIds::ConditionStateEnum wanted,
                                                         const ConstraintMkII* constraint, bool keepValue,
                                                         DataModelIds::RectifyConditionEnum mode,
                                                         FeaturePriority& blockingPriority,
                                                         TvkSharedPtr<IConditionMkII>& blockingCondition) override;
    FeaturePriority GetLowestNaturalPriority() override;
    FeaturePriority GetLowestPriority() override;
    void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const override;
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    TvkSharedPtr<IConditionMkII> Clone() const override;
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    bool IsEqual(const IConditionMkII& other) const override;
    void ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds) override;

    DataModelIds::tagSetIncludeOrExcludeEnum GetIncludeOrExcludeEnum() const { return m_eIncludeOrExclude; }
    const ValSet& GetValSet() const { return m_values; }
    const ConstrainableFeature& GetConstrainableFeature() const { return *m_pFeature; }
    const TvkSharedPtr<FeatureInfo>& GetFeatureInfo() const { return m_pFeatureInfo; }

private:
    DisableCondition& operator=(const DisableCondition&) = delete;

    bool IsSupported() const;

    TvkSharedPtr<ConstrainableFeature> m_pFeature;
    TvkSharedPtr<FeatureInfo> m_pFeatureInfo;
    DataModelIds::tagSetIncludeOrExcludeEnum m_eIncludeOrExclude = DataModelIds::SET_INCLUDE;
    ValSet m_values;
    bool m_bTarget = false;
};
