// The state object of a list of option values. The list is handled as a
// set of values: the current set of selected options, the supported set,
// and conditions comparing the current set with a condition set by
// EQUAL_TO, NOT_EQUAL_TO, CONTAINS or DOES_NOT_CONTAIN. Restrictions,
// default restrictions and preferences are held per constraint, as a
// comparison with a set; a new list for a constraint is chosen among the
// condition's preferred alternate, the preferences, the previous list, the
// current list without the ruled-out values, the defaults and the
// unspecified state. Values are not disabled one by one and capabilities
// are never removed.
#pragma once

#include <map>
#include <vector>

#include "constraintengine/featureinfo.h"
#include "constraintengine/valset.h"

class MultiOptionFeatureInfo : public FeatureInfo {
public:
    // What a constraint imposes: the list <comparison> the set.
    struct ValSetEntry {
        DataModelIds::tagComparisonEnum comparison;
        TvkSharedPtr<ValSet> values;
    };
    // By constraint identity; the constraints are not owned.
    using ValSetMap = std::map<const ConstraintMkII*, ValSetEntry, ConstraintCreationOrder>;

    MultiOptionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine);
    ~MultiOptionFeatureInfo() override;

    // FeatureInfo
    bool IsValueSupported(const TvkSharedPtr<AttributeValue>& value) override;
    // Also forgets the supported set and every recorded restriction and
    // preference.
    void ResetCapabilityStates() override;
    // The current list compared with the value alone.
    ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& options) override;
    // Only CONTAINS and DOES_NOT_CONTAIN can be put right for one value.
    bool AttemptToRectifyValue(DataModelIds::ConditionStateEnum wanted, DataModelIds::tagComparisonEnum comparison,
                               const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                               const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                               FeaturePriority& blockingPriority) override;
    void ClearCachedStatesForConstraint(const ConstraintMkII* constraint, bool evaluate) override;
    bool CanConditionBeSatisfied(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options) override;
    void ResetCurrentValue() override;

    // The selected options; {5001} for a setting without a value.
    const ValSet& GetCurrentValSet();
    // The supported values, with the unspecified value when the setting is
    // not required.
    const ValSet& GetSupportedValSet();
    // The set holds every supported and every current value.
    bool ContainsSupportedAndCurrent(const ValSet& values);
    // The current list (or the job-level one it inherits) compared with the
    // set.
    ValueConditionResultEnum TestCondition(DataModelIds::tagComparisonEnum comparison, const ValSet& values,
                                           const ConditionOptions& options);
    // Changes the list so that the comparison with the set gets the wanted
    // state. True when a list was written, only the bookkeeping was asked
    // for, or the constraint was released; false when nothing acceptable
    // was written, with the blocking priority filled.
    bool ResolveValue(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                      const TvkSharedPtr<ValSet>& values, const ConditionOptions& options,
                      const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                      FeaturePriority& blockingPriority);
    // Whether some list could make the comparison with the set hold.
    bool IsValSetComparisonPossible(DataModelIds::tagComparisonEnum comparison, const ValSet& values);

    const ValSetMap& GetRestrictionMap() const { return m_restrictions; }
    const ValSetMap& GetDefaultRestrictionMap() const { return m_defaultRestrictions; }
    const ValSetMap& GetPreferenceMap() const { return m_preferences; }

    // Empty, or only the unspecified value.
    static bool IsUnspecifiedSet(const ValSet& values);

private:
    enum CandidateStateEnum : int {
        CANDIDATE_UNUSABLE = 0,
        CANDIDATE_FREE = 1,
        CANDIDATE_RESTRICTED = 2,
        CANDIDATE_DEFAULT_RESTRICTED = 3,
    };
    // The best lists of a search.
    struct Candidates {
        std::vector<ValueId> free;
        bool found = false;
        std::vector<ValueId> restricted;
        FeaturePriority restrictedPriority;
        bool restrictedKept = false;
        std::vector<ValueId> defaultRestricted;
        FeaturePriority defaultRestrictedPriority;
        bool defaultRestrictedKept = false;
    };

    // candidate <comparison> values; other comparisons hold.
    static bool Meets(const ValSet& candidate, DataModelIds::tagComparisonEnum comparison, const ValSet& values);
    // The entry's condition fails for the candidate.
    static bool EntryBlocks(const ValSet& candidate, const ValSetEntry& entry);
    static bool IsBlockedByEntries(const ValSet& candidate, const ValSetMap& map);
    static FeaturePriority GetPriorityOfBlockingEntries(const ValSet& candidate, const ValSetMap& map);
    CandidateStateEnum GetCandidateState(const ValSet& candidate, const ValSet& values,
                                         DataModelIds::tagComparisonEnum comparison,
                                         ConditionOptions::TreatmentOfUnspecifiedEnum treatment);
    void ConsiderCandidate(const ValSet& candidate, const ValSet& values, Candidates& best,
                           DataModelIds::tagComparisonEnum comparison,
                           ConditionOptions::TreatmentOfUnspecifiedEnum treatment);
    CandidateStateEnum FindCandidateInDefaultRestrictions(const ValSet& values,
                                                          DataModelIds::tagComparisonEnum comparison,
                                                          const ConditionOptions& options, std::vector<ValueId>& free);
    void RecordRestriction(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                           const TvkSharedPtr<ValSet>& values, const ConditionOptions& options,
                           const ConstraintMkII* constraint, ValSetMap& map);
    void RecordPreference(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                          const TvkSharedPtr<ValSet>& values, const ConditionOptions& options,
                          const ConstraintMkII* constraint);
    // The withdrawn constraint gives back the list it replaced, where it
    // may.
    void RollBack(DataModelIds::tagComparisonEnum comparison, const ValSet& values, const ConditionOptions& options,
                  const ConstraintMkII* constraint, bool defer);
    // Writes the list (unspecified when it is empty or starts with 5001).
    void WriteList(const std::vector<ValueId>& list, const ConstraintMkII* constraint, bool defer);
    // A value of the data model as a set: an option's value, a list's
    // values; empty for anything else.
    static ValSet ValSetOf(const AttributeValue* value);
    // The set of the option value's id; empty without a value.
    static TvkSharedPtr<ValSet> ValSetOfOption(const TvkSharedPtr<AttributeValue>& value);

    TvkSharedPtr<ValSet> m_pCurrentValSet;
    TvkSharedPtr<ValSet> m_pSupportedValSet;
    ValSetMap m_restrictions;
    ValSetMap m_defaultRestrictions;
    ValSetMap m_preferences;
};
