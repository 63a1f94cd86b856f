// The state object of a length or range-of-lengths setting. Lengths are
// never compared bit for bit: two count as the same when they round to the
// same whole number of the units that matter. A conforming length is found
// by narrowing the supported range by every recorded restriction and the
// request, collecting the lengths ruled out, and taking the lowest length
// left, moving in whole units of the request.
#pragma once

#include <vector>

#include "constraintengine/valuebasefeatureinfo.h"
#include "datamodel/featureref/rangeofdimension.h"
#include "toolbelt/dimension.h"

class DimensionFeatureInfo : public ValueBaseFeatureInfo {
public:
    // Where a conforming length may lie, and the lengths ruled out.
    struct Bounds {
        Dimension low;
        Dimension high;
        std::vector<RangeOfDimension> exclusions;
    };

    DimensionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine);
    ~DimensionFeatureInfo() override;

    // FeatureInfo
    bool IsValueSupported(const TvkSharedPtr<AttributeValue>& value) override;
    // Also forgets the capability range.
    void ResetCapabilityStates() override;
    ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& options) override;
    // Narrows the supported range (read afresh) so that it no longer offers
    // what the condition rules out, as far as one range can say so.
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
    // meets the request and the capability only; unusable: no length does.
    CandidateStateEnum ChooseAlternativeValue(const TvkSharedPtr<AttributeValue>& value,
                                              DataModelIds::tagComparisonEnum comparison,
                                              const ConditionOptions& options, TvkSharedPtr<AttributeValue>& out,
                                              bool useDefaultRestrictions) override;
    bool IsCurrentValueHeldByOtherConstraint(const ConstraintMkII* constraint) override;
    bool IsBlockedOnlyByDefaultRestriction(const TvkSharedPtr<AttributeValue>& value) override;
    AttributeValue::AttributeValueEnum GetValueType() const override { return AttributeValue::AVTE_DIMENSION; }
    void ConsiderBlockedCandidate(CandidateStateEnum state, const TvkSharedPtr<AttributeValue>& value,
                                  DataModelIds::tagComparisonEnum comparison, const ConditionOptions& options,
                                  TvkSharedPtr<AttributeValue>& candidate, Candidates& best) override;
    void RememberUnspecifiedAsPrevious() override;

    // The supported range, read once between capability resets.
    const RangeOfDimension& GetCapabilityRange();
    // The current value's length (a range's low bound), 0 without a value.
    const Dimension& GetCurrentDimension();

    // Narrows the bounds to the lengths x for which x <comparison> value
    // holds; false when none is left.
    static bool NarrowBounds(Bounds& bounds, DataModelIds::tagComparisonEnum comparison,
                             const TvkSharedPtr<AttributeValue>& value);
    // The lowest length of the bounds that no exclusion holds, trying whole
    // units of the given unit past each exclusion; false when none is left.
    static bool ChooseLength(const Bounds& bounds, int unit, Dimension& chosen);
    // x <comparison> c, the same length meaning the same whole number of
    // c's units; comparisons without a meaning for lengths do not hold.
    static bool Compares(const Dimension& x, DataModelIds::tagComparisonEnum comparison, const Dimension& c);
    static bool IsEquivalent(const Dimension& a, const Dimension& b, int unit);

private:
    static bool Violates(const Dimension& x, const ValueEntry& entry);
    static bool Blocks(const Dimension& x, const ValueEntry& entry);
    CandidateStateEnum GetBlockingKind(const Dimension& x) const;
    // The length of a length or range value (its low bound).
    static bool LengthOf(const TvkSharedPtr<AttributeValue>& value, Dimension& length);
    static bool IsRange(const TvkSharedPtr<AttributeValue>& value)
    {
        return value && value->GetAttributeValueType() == AttributeValue::AVTE_RANGEOFDIMENSION;
    }
    // In order.
    static RangeOfDimension RangeOf(const AttributeValue& value);
    // The length rounded to a whole number of the unit.
    static int WholeUnits(const Dimension& length, int unit);

    TvkSharedPtr<RangeOfDimension> m_pCapabilityRange;
    TvkSharedPtr<Dimension> m_pCurrentDimension;
};
