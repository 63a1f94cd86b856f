// The state object of the value kinds for which only equality has a
// meaning: date-times, texts and byte strings. A condition asks for a value
// or rules one out; every value of the syntax counts as supported; a
// changed value is found among a short, fixed list of candidates: the
// unspecified state, the kind's empty value where it has one, and the
// values of the default restrictions.
//
// One template over the kind's traits, which give the value class, its
// payload, the empty payload and how payloads compare:
//   struct Traits {
//       using Value = ...;    // the value class, with GetValue()
//       using Payload = ...;
//       static constexpr FeatureInfo::DerivedClassEnum kKind = ...;
//       static constexpr AttributeValue::AttributeValueEnum kSyntax = ...;
//       static Payload EmptyPayload();
//       static bool Equal(const Payload&, const Payload&);
//       // The comparison with the preferences of other constraints.
//       static bool EqualForPreference(const Payload&, const Payload&);
//       // The payload an option value stands for; false when none.
//       static bool PayloadOfOption(const AttributeValue& option, Payload& payload);
//       // The kind's own candidate after the unspecified state, if any.
//       static TvkSharedPtr<AttributeValue> EmptyCandidate();
//   };
#pragma once

#include <vector>

#include "constraintengine/simplevaluebasefeatureinfo.h"

template <class Traits>
class EqualityValueFeatureInfo : public SimpleValueBaseFeatureInfo {
public:
    using Payload = typename Traits::Payload;
    using Value = typename Traits::Value;

    ~EqualityValueFeatureInfo() override = default;

    // FeatureInfo
    ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& options) override
    {
        const ValueConditionResultEnum unspecified = EvaluateUnspecifiedCases(comparison, value, options);
        if (unspecified != VCR_UNDECIDED) {
            return unspecified;
        }
        if (comparison != DataModelIds::EQUAL_TO && comparison != DataModelIds::NOT_EQUAL_TO) {
            return VCR_TRUE;
        }
        bool inherited = false;
        const Payload x =
            this->template GetEvaluatedInfo<EqualityValueFeatureInfo>(options, inherited).GetCurrentPayload();
        Payload c = Traits::EmptyPayload();
        if (!(IsOptionValue(value) && Traits::PayloadOfOption(*value, c))) {
            c = PayloadOf(value);
        }
        if (Traits::Equal(x, c) != (comparison == DataModelIds::EQUAL_TO)) {
            return VCR_FALSE;
        }
        if (inherited) {
            return VCR_TRUE_BY_JOB_LEVEL_VALUE;
        }
        return IsFixed() ? VCR_TRUE_FIXED : VCR_TRUE;
    }
    void ResetCurrentValue() override
    {
        m_pCurrentPayload.reset();
        SimpleValueBaseFeatureInfo::ResetCurrentValue();
    }

    // ValueBaseFeatureInfo
    CandidateStateEnum GetCandidateState(const TvkSharedPtr<AttributeValue>& offered,
                                         const TvkSharedPtr<AttributeValue>& value,
                                         DataModelIds::tagComparisonEnum comparison,
                                         ConditionOptions::TreatmentOfUnspecifiedEnum treatment) override
    {
        TvkSharedPtr<AttributeValue> candidate = offered;
        CandidateStateEnum unspecified = CANDIDATE_UNUSABLE;
        if (GradeIfUnspecified(candidate, !value || IsOptionValue(value), comparison, treatment, unspecified)) {
            return unspecified;
        }
        if (!IsOwn(candidate)) {
            return CANDIDATE_UNUSABLE;
        }
        const Payload d = PayloadOf(candidate);
        if (IsOptionValue(value)) {
            return comparison == DataModelIds::EQUAL_TO ? CANDIDATE_UNUSABLE : GetBlockingKind(d);
        }
        const bool equal = Traits::Equal(d, PayloadOf(value));
        if ((comparison == DataModelIds::EQUAL_TO && !equal) || (comparison == DataModelIds::NOT_EQUAL_TO && equal)) {
            return CANDIDATE_UNUSABLE;
        }
        return GetBlockingKind(d);
    }
    FeaturePriority GetPriorityOfBlockingEntries(const TvkSharedPtr<AttributeValue>& value,
                                                 const ValueMap& map) override
    {
        const Payload x = PayloadOf(value);
        return StrongestTriggerPriority(map, [&](const ValueEntry& entry) { return Violates(x, entry); });
    }
    // The unspecified state, the kind's empty value, then the values of
    // the default restrictions.
    CandidateStateEnum ChooseAlternativeValue(const TvkSharedPtr<AttributeValue>& value,
                                              DataModelIds::tagComparisonEnum comparison,
                                              const ConditionOptions& options, TvkSharedPtr<AttributeValue>& out,
                                              bool /*useDefaultRestrictions*/) override
    {
        std::vector<TvkSharedPtr<AttributeValue>> candidates{MakeUnspecifiedOption()};
        if (const TvkSharedPtr<AttributeValue> empty = Traits::EmptyCandidate()) {
            candidates.push_back(empty);
        }
        for (const auto& [constraint, entry] : GetDefaultRestrictionMap()) {
            if (IsOwn(entry.value)) {
                candidates.push_back(CloneValue(*entry.value));
            }
        }
        return ChooseFirstFree(candidates, value, comparison, options, out);
    }
    bool IsCurrentValueHeldByOtherConstraint(const ConstraintMkII* constraint) override
    {
        const Payload& x = GetCurrentPayload();
        return AnyEntry(GetPreferenceMap(), constraint, [&](const ValueEntry& entry) {
            if (!IsOwn(entry.value)) {
                return false;
            }
            const bool equal = Traits::EqualForPreference(x, PayloadOf(entry.value));
            return (entry.comparison == DataModelIds::EQUAL_TO && equal) ||
                   (entry.comparison == DataModelIds::NOT_EQUAL_TO && !equal);
        });
    }
    bool IsBlockedOnlyByDefaultRestriction(const TvkSharedPtr<AttributeValue>& value) override
    {
        return GetBlockingKind(PayloadOf(value)) == CANDIDATE_DEFAULT_RESTRICTED;
    }
    AttributeValue::AttributeValueEnum GetValueType() const override { return Traits::kSyntax; }
    void RememberUnspecifiedAsPrevious() override
    {
        TvkSharedPtr<AttributeValue> unspecified(new Value(Traits::EmptyPayload()));
        unspecified->SetIsSpecified(false);
        RecordPreviousValue(unspecified);
    }

    // The current value's payload, the empty one without a value.
    const Payload& GetCurrentPayload()
    {
        if (!m_pCurrentPayload) {
            m_pCurrentPayload = MakeTvkShared<Payload>(PayloadOf(GetCurrentValue()));
        }
        return *m_pCurrentPayload;
    }

protected:
    EqualityValueFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
        : SimpleValueBaseFeatureInfo(Traits::kKind, setting, engine)
    {
    }

private:
    static bool IsOwn(const TvkSharedPtr<AttributeValue>& value)
    {
        return value && value->GetAttributeValueType() == Traits::kSyntax;
    }
    static Payload PayloadOf(const TvkSharedPtr<AttributeValue>& value)
    {
        return IsOwn(value) ? Payload(static_cast<const Value&>(*value).GetValue()) : Traits::EmptyPayload();
    }
    // An option entry asks for the unspecified state; an entry of another
    // syntax says nothing about this kind's values.
    static bool Violates(const Payload& x, const ValueEntry& entry)
    {
        if (!entry.value || IsOptionValue(entry.value)) {
            return entry.comparison == DataModelIds::EQUAL_TO;
        }
        if (!IsOwn(entry.value)) {
            return false;
        }
        const bool equal = Traits::Equal(x, PayloadOf(entry.value));
        return (entry.comparison == DataModelIds::EQUAL_TO && !equal) ||
               (entry.comparison == DataModelIds::NOT_EQUAL_TO && equal);
    }
    CandidateStateEnum GetBlockingKind(const Payload& x) const
    {
        return GetBlockingKindOf([&](const ValueEntry& entry) { return Violates(x, entry); });
    }

    TvkSharedPtr<Payload> m_pCurrentPayload;
};
