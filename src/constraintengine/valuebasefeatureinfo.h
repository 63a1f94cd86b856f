// The state object of every setting whose value is one typed value rather
// than an option: integers, lengths, booleans, texts, bytes and date-times.
//
// Constraints record here, per constraint, the condition they impose on the
// value: restrictions and default restrictions that a new value has to
// meet, and preferences whose values are tried first. On these the one
// value resolution of all value kinds chooses a new value for a constraint:
// the condition's preferred alternate, the preferences of other
// constraints, the previous value, the defaults, the unspecified state and
// the kind's own alternatives, in that order, weighing what restrictions
// block by the priorities of their triggers. The kinds grade candidates and
// find their own alternatives.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/featureinfo.h"

class ValueBaseFeatureInfo : public FeatureInfo {
public:
    // What a constraint imposes: the value <comparison> the condition value.
    struct ValueEntry {
        DataModelIds::tagComparisonEnum comparison;
        TvkSharedPtr<AttributeValue> value;
    };
    // By constraint identity; the constraints are not owned.
    using ValueMap = std::map<const ConstraintMkII*, ValueEntry, ConstraintCreationOrder>;
    // What a candidate value is worth, and what a search for one found.
    enum CandidateStateEnum : int {
        CANDIDATE_UNUSABLE = 0,
        CANDIDATE_FREE = 1,
        CANDIDATE_RESTRICTED = 2,
        CANDIDATE_DEFAULT_RESTRICTED = 3,
    };
    // The outcome of a candidate search: the free candidate, and the best
    // blocked ones, whose strongest blocker is weakest.
    struct Candidates {
        TvkSharedPtr<AttributeValue> chosen;
        TvkSharedPtr<AttributeValue> restricted;
        FeaturePriority restrictedPriority;
        bool restrictedKept = false;
        TvkSharedPtr<AttributeValue> defaultRestricted;
        FeaturePriority defaultRestrictedPriority;
        bool defaultRestrictedKept = false;
    };

    ~ValueBaseFeatureInfo() override;

    // FeatureInfo
    // Also forgets every recorded restriction and preference.
    void ResetCapabilityStates() override;
    // The value resolution of every value kind.
    bool AttemptToRectifyValue(DataModelIds::ConditionStateEnum wanted, DataModelIds::tagComparisonEnum comparison,
                               const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                               const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                               FeaturePriority& blockingPriority) override;
    // Forgets what the constraint recorded, unless its trigger still holds
    // when asked to evaluate it.
    void ClearCachedStatesForConstraint(const ConstraintMkII* constraint, bool evaluate) override;

    // ---- The operations of the value kinds ----

    // Whether the candidate satisfies candidate <comparison> value, and
    // whether restrictions block it.
    virtual CandidateStateEnum GetCandidateState(const TvkSharedPtr<AttributeValue>& candidate,
                                                 const TvkSharedPtr<AttributeValue>& value,
                                                 DataModelIds::tagComparisonEnum comparison,
                                                 ConditionOptions::TreatmentOfUnspecifiedEnum treatment) = 0;
    // The strongest trigger priority of the map's entries that exclude the
    // value; empty when none does.
    virtual FeaturePriority GetPriorityOfBlockingEntries(const TvkSharedPtr<AttributeValue>& value,
                                                         const ValueMap& map) = 0;
    FeaturePriority GetRestrictionPriority(const TvkSharedPtr<AttributeValue>& value);
    // For an unspecified value, the strongest of the constraints that
    // forbid the unspecified state by default.
    FeaturePriority GetDefaultRestrictionPriority(const TvkSharedPtr<AttributeValue>& value);
    // Makes a chosen value fit the setting before it is written.
    virtual void NormalizeCandidate(TvkSharedPtr<AttributeValue>& value);
    // The kind's own candidates: free (written to out), or only blocked
    // ones (restricted, default-restricted), or none.
    virtual CandidateStateEnum ChooseAlternativeValue(const TvkSharedPtr<AttributeValue>& value,
                                                      DataModelIds::tagComparisonEnum comparison,
                                                      const ConditionOptions& options,
                                                      TvkSharedPtr<AttributeValue>& out,
                                                      bool useDefaultRestrictions) = 0;
    // A preference of another constraint is met by the current value.
    virtual bool IsCurrentValueHeldByOtherConstraint(const ConstraintMkII* constraint) = 0;
    virtual bool IsBlockedOnlyByDefaultRestriction(const TvkSharedPtr<AttributeValue>& value) = 0;
    virtual AttributeValue::AttributeValueEnum GetValueType() const = 0;
    // Files what the kind's alternatives answered as a fallback.
    virtual void ConsiderBlockedCandidate(CandidateStateEnum state, const TvkSharedPtr<AttributeValue>& value,
                                          DataModelIds::tagComparisonEnum comparison, const ConditionOptions& options,
                                          TvkSharedPtr<AttributeValue>& candidate, Candidates& best) = 0;
    // An unspecified value of the kind becomes the previous value.
    virtual void RememberUnspecifiedAsPrevious() = 0;
    // The same value object, shared.
    static TvkSharedPtr<AttributeValue> GetValueView(const TvkSharedPtr<AttributeValue>& value) { return value; }

    // One candidate step of a search.
    void ConsiderCandidate(const TvkSharedPtr<AttributeValue>& candidate, const TvkSharedPtr<AttributeValue>& value,
                           Candidates& best, DataModelIds::tagComparisonEnum comparison,
                           ConditionOptions::TreatmentOfUnspecifiedEnum treatment);
    // Records (CS_TRUE) or withdraws the constraint's entry in the map and
    // the sets for the unspecified state and the disabled controls.
    void UpdateValueRestriction(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                                const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                                const ConstraintMkII* constraint, ValueMap& map);

    const ValueMap& GetRestrictionMap() const { return m_restrictions; }
    const ValueMap& GetDefaultRestrictionMap() const { return m_defaultRestrictions; }
    const ValueMap& GetPreferenceMap() const { return m_preferences; }
    ValueMap& GetRestrictionMapRef() { return m_restrictions; }
    ValueMap& GetDefaultRestrictionMapRef() { return m_defaultRestrictions; }

    // Holds a value object that is marked specified and is not the
    // unspecified option.
    static bool IsSpecifiedValue(const TvkSharedPtr<AttributeValue>& value);
    static bool IsOptionValue(const TvkSharedPtr<AttributeValue>& value)
    {
        return value && value->GetAttributeValueType() == AttributeValue::AVTE_OPTION;
    }
    static TvkSharedPtr<AttributeValue> MakeUnspecifiedOption();
    static TvkSharedPtr<AttributeValue> CloneValue(const AttributeValue& value);

protected:
    ValueBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine);

    // The state object whose value a comparison tests: the job-level one
    // when this special-page setting has no value of its own and the
    // options let it inherit.
    template <class Kind>
    Kind& GetEvaluatedInfo(const ConditionOptions& options, bool& inherited)
    {
        Kind* base = dynamic_cast<Kind*>(GetBaseFeatureInfo().get());
        inherited = base != nullptr && InheritsJobLevelValue(options);
        return inherited ? *base : static_cast<Kind&>(*this);
    }
    bool InheritsJobLevelValue(const ConditionOptions& options);
    // An unspecified candidate stands for the job-level value when the
    // unspecified state counts as meeting the condition.
    TvkSharedPtr<AttributeValue> SubstituteJobLevelCandidate(const TvkSharedPtr<AttributeValue>& candidate,
                                                             ConditionOptions::TreatmentOfUnspecifiedEnum treatment);
    // The grade of a candidate that stands for the unspecified state, once
    // the job-level value stood in where it may (the candidate is replaced
    // then); false for a specified candidate, which the kind grades.
    bool GradeIfUnspecified(TvkSharedPtr<AttributeValue>& candidate, bool valueUnspecified,
                            DataModelIds::tagComparisonEnum comparison,
                            ConditionOptions::TreatmentOfUnspecifiedEnum treatment, CandidateStateEnum& state);
    // Free, or blocked by the first map with an entry the predicate says
    // the value violates.
    template <class Violates>
    CandidateStateEnum GetBlockingKindOf(Violates violates) const
    {
        if (AnyEntry(m_restrictions, nullptr, violates)) {
            return CANDIDATE_RESTRICTED;
        }
        return AnyEntry(m_defaultRestrictions, nullptr, violates) ? CANDIDATE_DEFAULT_RESTRICTED : CANDIDATE_FREE;
    }
    // An usable unspecified candidate: unusable for a required setting,
    // else blocked by the constraints that forbid the unspecified state.
    CandidateStateEnum GradeUnspecifiedCandidate();
    // Keeps a blocked candidate when its strongest blocker is weaker than
    // the kept one's.
    void FileBlockedCandidate(CandidateStateEnum state, const TvkSharedPtr<AttributeValue>& candidate,
                              Candidates& best);
    // The fallback of the kinds with capability ranges: the value that
    // breaks only default restrictions, else the best one that breaks
    // restrictions.
    void ConsiderBlockedRangeCandidate(CandidateStateEnum state, const TvkSharedPtr<AttributeValue>& value,
                                       DataModelIds::tagComparisonEnum comparison, const ConditionOptions& options,
                                       TvkSharedPtr<AttributeValue>& candidate, Candidates& best);
    // The first free candidate of the list (written to out), else what the
    // blocked ones were.
    CandidateStateEnum ChooseFirstFree(const std::vector<TvkSharedPtr<AttributeValue>>& candidates,
                                       const TvkSharedPtr<AttributeValue>& value,
                                       DataModelIds::tagComparisonEnum comparison, const ConditionOptions& options,
                                       TvkSharedPtr<AttributeValue>& out);
    // The map's first entry (of a constraint other than the one skipped)
    // that the predicate accepts.
    template <class Accepts>
    static bool AnyEntry(const ValueMap& map, const ConstraintMkII* skipped, Accepts accepts);

private:
    // Brings the value to the wanted state, directly or by a search;
    // false when nothing was written. The comparison that ran is handed
    // back for the bookkeeping.
    bool ResolveValue(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                      const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                      const ConstraintMkII* constraint, bool force, bool defer, FeaturePriority& blockingPriority,
                      DataModelIds::tagComparisonEnum& used);
    // Tries the candidates in their order.
    void SearchCandidates(const TvkSharedPtr<AttributeValue>& value, DataModelIds::tagComparisonEnum comparison,
                          ConditionOptions::TreatmentOfUnspecifiedEnum treatment, const ConditionOptions& options,
                          const TvkSharedPtr<AttributeValue>& held, Candidates& best);
    // The withdrawn constraint gives back the value it replaced, where it
    // may.
    void RollBack(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                  const ConditionOptions& options, const ConstraintMkII* constraint, bool defer);
    // Writes the chosen value and keeps the value it replaced as the
    // previous one.
    void WriteValue(TvkSharedPtr<AttributeValue> chosen, const ConstraintMkII* constraint, bool defer,
                    const TvkSharedPtr<AttributeValue>& held);
    void RecordPreference(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                          const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                          const ConstraintMkII* constraint);
    // True when the constraint's entry was there.
    static bool EraseEntry(ValueMap& map, const ConstraintMkII* constraint);
    // True when the constraint had no entry; an existing one stays.
    static bool InsertEntry(ValueMap& map, const ConstraintMkII* constraint, DataModelIds::tagComparisonEnum comparison,
                            const TvkSharedPtr<AttributeValue>& value);
    // The default restriction yields: a default restriction that ranks
    // before its trigger blocks the value.
    bool YieldsToDefaultRestriction(const TvkSharedPtr<AttributeValue>& candidate, const ConstraintMkII* constraint);

    ValueMap m_restrictions;
    ValueMap m_defaultRestrictions;
    ValueMap m_preferences;
};

template <class Accepts>
bool ValueBaseFeatureInfo::AnyEntry(const ValueMap& map, const ConstraintMkII* skipped, Accepts accepts)
{
    for (const auto& [constraint, entry] : map) {
        if (constraint != skipped && accepts(entry)) {
            return true;
        }
    }
    return false;
}
