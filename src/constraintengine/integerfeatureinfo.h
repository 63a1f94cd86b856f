// The state object of an integer or range-of-integers setting. Beside the
// comparisons it narrows capabilities to the integers a constraint leaves,
// and finds a conforming integer by cutting the supported ranges down by
// every recorded restriction and the request, then picking from the first
// range left (0 where it lies in it, else the end nearest to it).
#pragma once

#include <cstdint>
#include <list>
#include <vector>

#include "constraintengine/valuebasefeatureinfo.h"
#include "datamodel/featureref/rangeofinteger.h"

// DimensionFeatureInfo's overrides one by one: the two read values alike (rangedvaluekind.h), and compare apart.
class IntegerFeatureInfo : public ValueBaseFeatureInfo {
public:
    // Ranges can be cut, removed and inserted in front of others; the
    // answer is taken from the first.
    using RangeList = std::list<RangeOfInteger>;

    IntegerFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine);
    ~IntegerFeatureInfo() override;

    // FeatureInfo
    bool IsValueSupported(const TvkSharedPtr<AttributeValue>& value) override;
    // Also forgets the supported ranges.
    void ResetCapabilityStates() override;
    ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& options) override;
    // Narrows the single supported range (or requires or removes the
    // setting) so that it no longer offers what the condition rules out,
    // as far as one range can say so.
    void RestrictValueCapability(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options, const ConstraintMkII* constraint) override;
    bool CanConditionBeSatisfied(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options) override;
    void ResetCurrentValue() override;

    // ValueBaseFeatureInfo
    CandidateStateEnum GetCandidateState(const TvkSharedPtr<AttributeValue>& candidate,
                                         const TvkSharedPtr<AttributeValue>& value,
                                         DataModelIds::tagComparisonEnum comparison,
                                         ConditionOptions::TreatmentOfUnspecifiedEnum treatment) override;
    FeaturePriority GetPriorityOfBlockingEntries(const TvkSharedPtr<AttributeValue>& value,
                                                 const ValueMap& map) override;
    // A range becomes its low bound.
    void NormalizeCandidate(TvkSharedPtr<AttributeValue>& value) override;
    // Free: meets the request and every recorded restriction; restricted:
    // meets the request and the capabilities only.
    CandidateStateEnum ChooseAlternativeValue(const TvkSharedPtr<AttributeValue>& value,
                                              DataModelIds::tagComparisonEnum comparison,
                                              const ConditionOptions& options, TvkSharedPtr<AttributeValue>& out,
                                              bool useDefaultRestrictions) override;
    bool IsCurrentValueHeldByOtherConstraint(const ConstraintMkII* constraint) override;
    bool IsBlockedOnlyByDefaultRestriction(const TvkSharedPtr<AttributeValue>& value) override;
    AttributeValue::AttributeValueEnum GetValueType() const override { return AttributeValue::AVTE_INTEGER; }
    void ConsiderBlockedCandidate(CandidateStateEnum state, const TvkSharedPtr<AttributeValue>& value,
                                  DataModelIds::tagComparisonEnum comparison, const ConditionOptions& options,
                                  TvkSharedPtr<AttributeValue>& candidate, Candidates& best) override;
    void RememberUnspecifiedAsPrevious() override;

    // The ranges the device supports, in the host's order; read once
    // between capability resets.
    const std::vector<RangeOfInteger>& GetSupportedRanges();
    // The current value's integer (a range's low bound), 0 without a value.
    std::int32_t GetCurrentInteger();

    // Cuts the list down to the integers x for which x <comparison> value
    // holds.
    static void NarrowRanges(RangeList& ranges, DataModelIds::tagComparisonEnum comparison,
                             const TvkSharedPtr<AttributeValue>& value);
    // 0 when the range holds it, else the end nearest to 0.
    static std::int32_t PickFrom(const RangeOfInteger& range);

private:
    // x <comparison> c; comparisons without a meaning for integers hold.
    static bool Compares(std::int32_t x, DataModelIds::tagComparisonEnum comparison, std::int32_t c);
    // Whether x breaks the entry's condition, and (for the priority of
    // blockers) whether the entry blocks x.
    static bool Violates(std::int32_t x, const ValueEntry& entry);
    static bool Blocks(std::int32_t x, const ValueEntry& entry);
    CandidateStateEnum GetBlockingKind(std::int32_t x) const;
    // Some supported range holds x, or none are known.
    bool IsWithinSupportedRanges(std::int32_t x);
    // The integer of an integer or range value (its low bound).
    static bool IntegerOf(const TvkSharedPtr<AttributeValue>& value, std::int32_t& x);
    static bool IsRange(const TvkSharedPtr<AttributeValue>& value)
    {
        return value && value->GetAttributeValueType() == AttributeValue::AVTE_RANGEOFINTEGER;
    }
    static RangeOfInteger RangeOf(const AttributeValue& value);
    RangeList GetCandidateRanges();

    TvkSharedPtr<std::vector<RangeOfInteger>> m_pSupportedRanges;
    TvkSharedPtr<std::int32_t> m_pCurrentInteger;
};
