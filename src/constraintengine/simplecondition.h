// The base of every condition that tests one feature with one comparison
// under its own condition options. The feature, the bound state object and
// the options are shared with the condition's clones.
//
// Initialising interns the feature with the engine's host, and binding makes
// the constraint a dependant of the state object. The value test and the
// change of a value are the state object's; this class chooses what to ask
// and applies the options about unsupported features and values. Before
// binding, the questions that need the state object answer neutrally.
#pragma once

#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconditionmkii.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class SimpleCondition : public IConditionMkII {
public:
    // Copies of the feature and the options.
    SimpleCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                    const ConditionOptions& options, DerivedClassEnum kind);
    // Shares the feature, the bound state object and the options.
    SimpleCondition(const SimpleCondition& other);
    ~SimpleCondition() override;

    // IConditionMkII
    bool DoesFeatureParticipate(const SettingIdentifier& setting) const override;
    bool DoesContextParticipate(const SettingIdentifier& context) const override;
    bool IsConditionInvalidDueToUnsupportedFeatures() override;
    bool DoesConditionReferenceUnsupportedFeatures() const override;
    ConditionExecutableStateEnum GetConditionExecutableState() override;
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override = 0;
    bool CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII& engine) const override;
    bool AreFeaturesApplicable() const override;
    ValueChangeEnum IsValueChanged() override;
    void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const override;
    void Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority) override;
    DataModelIds::ConditionStateEnum EvaluateCondition() override = 0;
    RectifyConditionResultEnum AttemptToRectifyCondition(DataModelIds::ConditionStateEnum wanted,
                                                         const ConstraintMkII* constraint, bool keepValue,
                                                         DataModelIds::RectifyConditionEnum mode,
                                                         FeaturePriority& blockingPriority,
                                                         TvkSharedPtr<IConditionMkII>& blockingCondition) override = 0;
    // The bound state object's natural priority.
    FeaturePriority GetLowestNaturalPriority() override;
    // Its current priority, filled from the natural one when empty.
    FeaturePriority GetLowestPriority() override;
    void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const override;
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool isTrigger) override;
    bool IsEqual(const IConditionMkII& other) const override;
    void ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds) override;
    void Dump(bool detailed, std::uint64_t flags) const override = 0;

    const ConditionOptions& GetConditionOptions() const { return *m_pOptions; }
    const ConstrainableFeature& GetConstrainableFeature() const { return *m_pFeature; }
    const TvkSharedPtr<FeatureInfo>& GetFeatureInfo() const { return m_pFeatureInfo; }
    DataModelIds::tagComparisonEnum GetComparisonEnum() const { return m_eComparison; }

    // The comparison that holds exactly when this one does not;
    // NOT_EQUAL_TO for a value outside the comparisons.
    static DataModelIds::tagComparisonEnum GetInverseComparisonEnum(DataModelIds::tagComparisonEnum comparison);
    // The comparison's name, "[not cached]!" for a value outside them.
    static CXString GetDebugDisplayStringForComparisonEnum(DataModelIds::tagComparisonEnum comparison);
    // A restriction (or a constraint of no type) that may remove
    // capabilities, asked for an always-state.
    static bool IsCapabilityConstraint(DataModelIds::ConditionStateEnum state, const ConstraintMkII* constraint);

    // Helpers shared with the conditions that test features without
    // deriving from this class.
    // The state object at index, with the constraint recorded as its
    // dependant; advances index by one. ExceptionIndexOutOfBounds when there
    // is none.
    static TvkSharedPtr<FeatureInfo> TakeFeatureInfo(ConstraintMkII* constraint,
                                                     const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                                     unsigned int& index);
    // Pools the feature with the engine's host, which gives it the engine.
    static void InternFeature(ConstraintEngineMkII* engine, TvkSharedPtr<ConstrainableFeature>& feature,
                              DataModelIds::ObserverPriorityEnum priority);
    // The entry of one tested feature for GetRepresentedFeatures.
    static TvkSharedPtr<FeatInfosWithCursor> RepresentedFeaturesOf(const ConstrainableFeature& feature);
    // Equal bound setting paths when both are bound, otherwise equal
    // features.
    static bool AreSameTestedSetting(const ConstrainableFeature& feature, const TvkSharedPtr<FeatureInfo>& info,
                                     const ConstrainableFeature& otherFeature,
                                     const TvkSharedPtr<FeatureInfo>& otherInfo);
    // A copy of the state object's current value, or the unspecified
    // option value when it has none.
    static TvkSharedPtr<AttributeValue> CurrentValueOrUnspecified(FeatureInfo& info);

protected:
    // DCE_SINGLE_VALUE, the job collection feature, no options set, EQUAL_TO.
    SimpleCondition();
    SimpleCondition& operator=(const SimpleCondition& other);

    // Replaces the treatment in the options shared with the clones.
    void SetTreatmentOfUnspecified(ConditionOptions::TreatmentOfUnspecifiedEnum treatment);

    // Sets the override that the options' treatment of an unsupported
    // feature asks for; false when they make the condition invalid.
    bool ApplyUnsupportedFeatureTreatment();
    // The same for the treatment of a condition involving only unsupported
    // values.
    bool ApplyAllValuesUnsupportedTreatment();
    // The answer an evaluation override gives, with overridden set.
    DataModelIds::ConditionStateEnum EvaluateOverride(bool& overridden) const;
    // VCR_TRUE to CS_TRUE, VCR_TRUE_FIXED to CS_ALWAYS_TRUE, the job-level
    // answer to CS_TRUE_BY_JOB_LEVEL_VALUE, anything else to CS_FALSE.
    static DataModelIds::ConditionStateEnum TranslateValueConditionResult(FeatureInfo::ValueConditionResultEnum result);

    // When the options have no treatment of unspecified: the one under which
    // the unspecified value behaves as the comparison suggests, given
    // whether the compared value (or set) names the unspecified value.
    void SetDefaultTreatmentOfUnspecified(bool namesUnspecified);

private:
    TvkSharedPtr<ConstrainableFeature> m_pFeature;
    TvkSharedPtr<FeatureInfo> m_pFeatureInfo;
    TvkSharedPtr<ConditionOptions> m_pOptions;
    DataModelIds::tagComparisonEnum m_eComparison = DataModelIds::EQUAL_TO;
};
