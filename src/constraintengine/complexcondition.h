// The conjunction of several conditions: it holds while every member holds.
// Combining conditions never nests complex ones: the members of a complex
// argument join the new condition one by one. Members and options are
// shared with the condition's clones.
//
// Putting it right changes the one member whose settings have the lowest
// priority, unless the change preference leaves every member to the caller
// (as a constraint's target does by default).
#pragma once

#include <vector>

#include "constraintengine/complexconditionoptions.h"
#include "constraintengine/iconditionmkii.h"
#include "toolbelt/tvksharedptr.h"

class ComplexCondition : public IConditionMkII {
public:
    // Shares the conditions; an empty pointer adds nothing.
    ComplexCondition(const TvkSharedPtr<IConditionMkII>& first, const TvkSharedPtr<IConditionMkII>& second,
                     const ComplexConditionOptions& options);
    // Clones of the conditions; the members of a complex one are shared.
    ComplexCondition(const IConditionMkII& first, const IConditionMkII& second, const ComplexConditionOptions& options);
    // Shares the members and the options.
    ComplexCondition(const ComplexCondition& other);
    ~ComplexCondition() override;

    // IConditionMkII, as every condition declares it; the bodies are this condition's own.
    bool DoesFeatureParticipate(const SettingIdentifier& setting) const override;
    bool DoesContextParticipate(const SettingIdentifier& context) const override;
    bool IsConditionInvalidDueToUnsupportedFeatures() override;
    bool DoesConditionReferenceUnsupportedFeatures() const override;
    ConditionExecutableStateEnum GetConditionExecutableState() override;
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override;
    bool CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII& engine) const override;
    bool AreFeaturesApplicable() const override;
    ValueChangeEnum IsValueChanged() override;
    void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const override;
    void Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority) override;
    DataModelIds::ConditionStateEnum EvaluateCondition() override;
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
    // Each member's unbound clone, with the options shared.
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override;
    // Member by member in order, then the change preferences.
    bool IsEqual(const IConditionMkII& other) const override;
    void ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds) override;

    const std::vector<TvkSharedPtr<IConditionMkII>>& GetConditions() const { return m_conditions; }
    const ComplexConditionOptions& GetComplexConditionOptions() const { return m_options; }

private:
    using ConditionPtr = TvkSharedPtr<IConditionMkII>;
    // A member that cannot be rectified is tried again this often.
    static constexpr int kMaxFruitlessAttempts = 5;

    explicit ComplexCondition(const ComplexConditionOptions& options);
    // The member with the lowest current priority among those without
    // unsupported features, with its priority; ties keep the earlier one.
    // Empty (priority unchanged) when there is none.
    static ConditionPtr FindLowestPriorityConditionInVector(std::vector<ConditionPtr> members,
                                                            FeaturePriority& priority);
    // The same over the natural priorities, skipping no member.
    static ConditionPtr FindLowestNaturalPriorityConditionInVector(std::vector<ConditionPtr> members,
                                                                   FeaturePriority& priority);
    static ConditionPtr FindLowestConditionInVector(const std::vector<ConditionPtr>& members,
                                                    FeaturePriority& priority, bool natural);
    ComplexCondition& operator=(const ComplexCondition& other);

    // Appends the condition, or the members of a complex one.
    void AddMember(const TvkSharedPtr<IConditionMkII>& condition);
    void AddMember(const IConditionMkII& condition);

    std::vector<TvkSharedPtr<IConditionMkII>> m_conditions;
    ComplexConditionOptions m_options;
};
