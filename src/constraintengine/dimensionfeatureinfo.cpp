/*
 * Judges lengths against a supported range and recorded rules, and picks a length that conforms.
 * The supported range and the current length are read on first use and kept until the matching
 * reset, so a change behind them shows only after that reset. Conditions go through Compares,
 * where lengths that round to the same whole unit are equal; recorded entries go through Violates.
 * ChooseAlternativeValue builds bounds from the supported range, passes them through NarrowBounds
 * once per rule, and lets ChooseLength take the result.
 */
#include "constraintengine/dimensionfeatureinfo.h"

#include <algorithm>

#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/rangedvaluekind.h"
#include "constraintengine/unspecifiedoption.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"

using namespace DataModelIds;

namespace {

// Shared by IsEquivalent and WholeUnits, so that the whole number by which two lengths are matched
// is also the one from which steps of a unit are counted.
constexpr double kLengthRounding = 0.499999;

TvkSharedPtr<AttributeValue> MakeDimension(const Dimension& length)
{
    return TvkSharedPtr<AttributeValue>(new DimensionValue(length));
}

using Lengths = RangedValueKind<DimensionValue, AttributeValue::AVTE_DIMENSION, RangeOfDimensionValue,
                                AttributeValue::AVTE_RANGEOFDIMENSION, RangeOfDimension>;

// Ranges that share no length.
bool AreApart(const Dimension& lowA, const Dimension& highA, const RangeOfDimension& b)
{
    // Both tests are strict, so ranges that touch are not apart: 100 to 200 mm and 200 to 300 mm
    // share 200 mm.
    return highA < b.GetLowerBound() || b.GetUpperBound() < lowA;
}

}  // namespace

DimensionFeatureInfo::DimensionFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : ValueBaseFeatureInfo(FIDC_DIMENSION, setting, engine)
{
}

DimensionFeatureInfo::~DimensionFeatureInfo() = default;

// ---- Lengths ----

bool DimensionFeatureInfo::IsEquivalent(const Dimension& a, const Dimension& b, int unit)
{
    return a.IsEquivalent(b, unit, 0, kLengthRounding);
}

int DimensionFeatureInfo::WholeUnits(const Dimension& length, int unit)
{
    return length.GetValue(unit).GetIntValue(kLengthRounding);
}

// The rounding follows the unit of c, not of x, so swapping the operands can change the answer
// when their units differ.
bool DimensionFeatureInfo::Compares(const Dimension& x, tagComparisonEnum comparison, const Dimension& c)
{
    // Sameness is settled before order. With c at 210 mm, an x of 210.2 mm rounds to 210 and is
    // the same, so GREATER_THAN fails although x is larger, and LESS_THAN_OR_EQUAL_TO holds.
    const bool same = IsEquivalent(x, c, c.GetUnit());
    switch (comparison) {
    case EQUAL_TO:
        return same;
    case NOT_EQUAL_TO:
        return !same;
    case LESS_THAN:
        return !same && x < c;
    case GREATER_THAN:
        return !same && x > c;
    case LESS_THAN_OR_EQUAL_TO:
        return same || x < c;
    case GREATER_THAN_OR_EQUAL_TO:
        return same || x > c;
    default:
        return false;
    }
}

bool DimensionFeatureInfo::LengthOf(const TvkSharedPtr<AttributeValue>& value, Dimension& length)
{
    return Lengths::ScalarOf(value, length);
}

// The callers here make sure that the value is a range before they call.
RangeOfDimension DimensionFeatureInfo::RangeOf(const AttributeValue& value)
{
    return Lengths::RangeOf(value);
}

// The reference points into the cached range, so do not keep it across ResetCapabilityStates.
const RangeOfDimension& DimensionFeatureInfo::GetCapabilityRange()
{
    if (!m_pCapabilityRange) {
        Dimension low;
        Dimension high;
        GetHost().GetDimensionRange(GetSettingIdentifier(), low, high);
        m_pCapabilityRange = MakeTvkShared<RangeOfDimension>(low, high);
    }
    return *m_pCapabilityRange;
}

// Caches the length taken from the current value. ResetCurrentValue has to run when the value
// changes, or the old length goes on being compared.
const Dimension& DimensionFeatureInfo::GetCurrentDimension()
{
    if (!m_pCurrentDimension) {
        Dimension length;
        LengthOf(GetCurrentValue(), length);
        m_pCurrentDimension = MakeTvkShared<Dimension>(length);
    }
    return *m_pCurrentDimension;
}

void DimensionFeatureInfo::ResetCurrentValue()
{
    // The cached length is derived from the value and must be dropped with it.
    m_pCurrentDimension.reset();
    ValueBaseFeatureInfo::ResetCurrentValue();
}

void DimensionFeatureInfo::ResetCapabilityStates()
{
    m_pCapabilityRange.reset();
    ValueBaseFeatureInfo::ResetCapabilityStates();
}

bool DimensionFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& value)
{
    // No value and the unspecified option are fine exactly when the setting may stay without a
    // value.
    if (!value || IsUnspecifiedOption(*value)) {
        return !IsRequired();
    }
    // The type is tested before the specified flag, so an unspecified value of a foreign type is
    // refused even for an optional setting. The casts below rest on this test.
    const bool length = value->GetAttributeValueType() == AttributeValue::AVTE_DIMENSION;
    if (!length && !IsRange(value)) {
        return false;
    }
    if (!value->IsSpecified()) {
        return !IsRequired();
    }
    const RangeOfDimension& supported = GetCapabilityRange();
    if (length) {
        return supported.IsInRange(static_cast<const DimensionValue&>(*value).GetValue());
    }
    // A range is supported only with both ends inside: where 100 to 300 mm is supported, 200 to
    // 350 mm is refused.
    const RangeOfDimension wanted = RangeOf(*value);
    return supported.IsInRange(wanted.GetLowerBound()) && supported.IsInRange(wanted.GetUpperBound());
}

// ---- Comparisons ----

FeatureInfo::ValueConditionResultEnum DimensionFeatureInfo::EvaluateValueCondition(
    tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options)
{
    // Cases without a length on one side are settled first; the code below compares two lengths.
    const ValueConditionResultEnum unspecified = EvaluateUnspecifiedCases(comparison, value, options);
    if (unspecified != VCR_UNDECIDED) {
        return unspecified;
    }
    // Relies on the six comparisons from EQUAL_TO to GREATER_THAN_OR_EQUAL_TO being contiguous in
    // the enumeration. Anything outside them counts as true here, whereas Compares would say
    // false.
    if (comparison < EQUAL_TO || comparison > GREATER_THAN_OR_EQUAL_TO) {
        return VCR_TRUE;
    }
    bool inherited = false;
    // The length may come from another state object than this one, in which case inherited is set.
    const Dimension x = GetEvaluatedInfo<DimensionFeatureInfo>(options, inherited).GetCurrentDimension();
    Dimension c;
    LengthOf(value, c);
    if (!Compares(x, comparison, c)) {
        return VCR_FALSE;
    }
    // Answered before the fixed test, because IsFixed and the capability range below are those of
    // this object and say nothing about an inherited value.
    if (inherited) {
        return VCR_TRUE_BY_JOB_LEVEL_VALUE;
    }
    const RangeOfDimension& supported = GetCapabilityRange();
    // A supported range whose two ends equal the current length leaves no other value, so the true
    // result is as final as for a fixed setting.
    const bool single = supported.GetLowerBound() == x && supported.GetUpperBound() == x;
    return IsFixed() || single ? VCR_TRUE_FIXED : VCR_TRUE;
}

bool DimensionFeatureInfo::CanConditionBeSatisfied(tagComparisonEnum comparison,
                                                   const TvkSharedPtr<AttributeValue>& value,
                                                   const ConditionOptions& /*options*/)
{
    const bool option = !value || IsOptionValue(value);
    Dimension length;
    LengthOf(value, length);
    const RangeOfDimension& supported = GetCapabilityRange();
    switch (comparison) {
    case EQUAL_TO:
        // Being equal to an option takes a setting that may stay unspecified; being equal to a
        // length takes that length in the supported range.
        return option ? !IsRequired() : supported.IsInRange(length);
    case NOT_EQUAL_TO:
        // Only a single supported length cannot be left.
        return option || !IsRequired() || !supported.IsInRange(length) ||
               !IsEquivalent(supported.GetLowerBound(), supported.GetUpperBound(), DU_MILLIMETRES);
    default:
        // Ordering comparisons are not tested against the range.
        return true;
    }
}

void DimensionFeatureInfo::RestrictValueCapability(tagComparisonEnum comparison,
                                                   const TvkSharedPtr<AttributeValue>& value,
                                                   const ConditionOptions& /*options*/,
                                                   const ConstraintMkII* constraint)
{
    if (!AllowsCapabilityRemoval(constraint) || !value) {
        return;
    }
    // An option is no length, so the range stays as it is; only the unspecified option has a
    // capability of its own to restrict.
    if (IsOptionValue(value)) {
        if (IsUnspecifiedOption(*value)) {
            RestrictUnspecifiedCapability(comparison);
        }
        return;
    }
    if (comparison != EQUAL_TO && comparison != NOT_EQUAL_TO) {
        return;
    }
    // Asks the host instead of GetCapabilityRange, so that narrowing builds on the host's present
    // range and not on a cached one. This method does not itself drop the cached range.
    Dimension low;
    Dimension high;
    GetHost().GetDimensionRange(GetSettingIdentifier(), low, high);
    // An end counts as inside when it rounds to the same millimetre, so a length is not turned
    // away for a fraction lost in a unit conversion.
    const auto within = [&](const Dimension& c) {
        return (IsEquivalent(c, low, DU_MILLIMETRES) || c > low) && (IsEquivalent(c, high, DU_MILLIMETRES) || c < high);
    };
    // Rounds first and then steps, so the new end is a whole millimetre: 100 mm with direction 1
    // gives 101 mm.
    const auto oneMillimetreOff = [](const Dimension& end, int direction) {
        return Dimension(WholeUnits(end, DU_MILLIMETRES) + direction, DU_MILLIMETRES);
    };
    Dimension newLow = low;
    Dimension newHigh = high;
    if (value->GetAttributeValueType() == AttributeValue::AVTE_DIMENSION) {
        const Dimension& c = static_cast<const DimensionValue&>(*value).GetValue();
        if (!within(c)) {
            return;
        }
        // With 100 to 300 mm supported, EQUAL_TO 200 mm leaves 200 to 200, NOT_EQUAL_TO 100 mm
        // leaves 101 to 300, NOT_EQUAL_TO 300 mm leaves 100 to 299, and NOT_EQUAL_TO 200 mm
        // changes nothing.
        if (comparison == EQUAL_TO) {
            newLow = c;
            newHigh = c;
        } else if (IsEquivalent(c, low, DU_MILLIMETRES)) {
            newLow = oneMillimetreOff(low, 1);
        } else if (IsEquivalent(c, high, DU_MILLIMETRES)) {
            newHigh = oneMillimetreOff(high, -1);
        } else {
            // One range cannot leave a hole.
            return;
        }
    } else if (IsRange(value)) {
        const RangeOfDimension ruled = RangeOf(*value);
        // A range that does not meet the supported one would leave
        // nothing, which one range cannot say.
        if (AreApart(low, high, ruled)) {
            return;
        }
        const Dimension& l = ruled.GetLowerBound();
        const Dimension& h = ruled.GetUpperBound();
        if (comparison == EQUAL_TO) {
            // The ruled range is the supported one to the millimetre, so there is nothing to
            // narrow and fractions at the ends do not cause a new capability.
            if (IsEquivalent(low, l, DU_MILLIMETRES) && IsEquivalent(high, h, DU_MILLIMETRES)) {
                return;
            }
            // The overlap of the two ranges: 100 to 300 mm supported and 150 to 400 mm ruled gives
            // 150 to 300 mm.
            newLow = low < l ? l : low;
            newHigh = high > h ? h : high;
        } else {
            // The supported range can lose an end the ruled-out range
            // covers.
            const bool coversLow = ruled.IsInRange(low);
            const bool coversHigh = ruled.IsInRange(high);
            // Covering both ends would leave nothing, and covering neither means a hole in the
            // middle; one range can express neither. Covering one end works: 100 to 300 mm without
            // 50 to 150 mm becomes 151 to 300 mm.
            if (coversLow == coversHigh) {
                return;
            }
            if (coversLow) {
                newLow = oneMillimetreOff(h, 1);
            } else {
                newHigh = oneMillimetreOff(l, -1);
            }
        }
    } else {
        return;
    }
    // The host is told only of a real change.
    if (newLow != low || newHigh != high) {
        GetHost().AddDimensionRangeCapability(GetSettingIdentifier(), newLow, newHigh);
    }
}

// ---- Candidates ----

bool DimensionFeatureInfo::Violates(const Dimension& x, const ValueEntry& entry)
{
    if (!entry.value || IsOptionValue(entry.value)) {
        return entry.comparison == EQUAL_TO;
    }
    if (IsRange(entry.value)) {
        const RangeOfDimension range = RangeOf(*entry.value);
        const bool inside = range.GetLowerBound() <= x && range.GetUpperBound() >= x;
        switch (entry.comparison) {
        case EQUAL_TO:
            return !inside;
        case NOT_EQUAL_TO:
            return inside;
        default:
            // An ordering against a range has no meaning that a length could meet, so it counts as
            // broken.
            return true;
        }
    }
    Dimension c;
    // An entry whose value yields no length blocks nothing. For LESS_THAN_OR_EQUAL_TO 200 mm, an x
    // of 200.3 mm rounds to 200 and does not break the entry.
    return LengthOf(entry.value, c) && !Compares(x, entry.comparison, c);
}

bool DimensionFeatureInfo::Blocks(const Dimension& x, const ValueEntry& entry)
{
    // Here a range holds a length as IsInRange says, in whole units; Violates
    // compares a range's bounds exactly.
    return Lengths::Blocks(x, entry, &Violates);
}

ValueBaseFeatureInfo::CandidateStateEnum DimensionFeatureInfo::GetBlockingKind(const Dimension& x) const
{
    return GetBlockingKindOf([&](const ValueEntry& entry) { return Violates(x, entry); });
}

// Grades in a fixed order: unspecified cases, the request, the supported range, and last the
// recorded entries. The blocking kind is therefore reported only for a length that already meets
// the request and the capability.
ValueBaseFeatureInfo::CandidateStateEnum DimensionFeatureInfo::GetCandidateState(
    const TvkSharedPtr<AttributeValue>& offered, const TvkSharedPtr<AttributeValue>& value,
    tagComparisonEnum comparison, ConditionOptions::TreatmentOfUnspecifiedEnum treatment)
{
    TvkSharedPtr<AttributeValue> candidate = offered;
    const bool unspecifiedValue = !value || IsOptionValue(value);
    CandidateStateEnum unspecified = CANDIDATE_UNUSABLE;
    if (GradeIfUnspecified(candidate, unspecifiedValue, comparison, treatment, unspecified)) {
        return unspecified;
    }
    Dimension d;
    if (!LengthOf(candidate, d)) {
        return CANDIDATE_UNUSABLE;
    }
    if (unspecifiedValue) {
        // A length can never equal an unspecified request; under the other comparisons the request
        // does not limit it.
        if (comparison == EQUAL_TO) {
            return CANDIDATE_UNUSABLE;
        }
    } else {
        Dimension c;
        LengthOf(value, c);
        if (!Compares(d, comparison, c)) {
            return CANDIDATE_UNUSABLE;
        }
    }
    return GetCapabilityRange().IsInRange(d) ? GetBlockingKind(d) : CANDIDATE_UNUSABLE;
}

// Uses Blocks and not Violates, so near the end of a range the entries counted here can differ
// from those behind GetBlockingKind.
FeaturePriority DimensionFeatureInfo::GetPriorityOfBlockingEntries(const TvkSharedPtr<AttributeValue>& value,
                                                                   const ValueMap& map)
{
    const Dimension x = Lengths::ScalarOrNone(value);
    return StrongestTriggerPriority(map, [&](const ValueEntry& entry) { return Blocks(x, entry); });
}

bool DimensionFeatureInfo::IsBlockedOnlyByDefaultRestriction(const TvkSharedPtr<AttributeValue>& value)
{
    return GetBlockingKind(Lengths::ScalarOrNone(value)) == CANDIDATE_DEFAULT_RESTRICTED;
}

// Looks for a preference entry that the current length satisfies. Ends of a range are matched to
// the millimetre, so 297.3 mm is held by a preference for 210 to 297 mm.
bool DimensionFeatureInfo::IsCurrentValueHeldByOtherConstraint(const ConstraintMkII* constraint)
{
    const Dimension x = GetCurrentDimension();
    return AnyEntry(GetPreferenceMap(), constraint, [&](const ValueEntry& entry) {
        if (IsRange(entry.value)) {
            const RangeOfDimension range = RangeOf(*entry.value);
            const bool inside = (x < range.GetUpperBound() || IsEquivalent(x, range.GetUpperBound(), DU_MILLIMETRES)) &&
                                (x > range.GetLowerBound() || IsEquivalent(x, range.GetLowerBound(), DU_MILLIMETRES));
            // An ordering against a range holds nothing.
            return (entry.comparison == EQUAL_TO && inside) || (entry.comparison == NOT_EQUAL_TO && !inside);
        }
        if (!entry.value || entry.value->GetAttributeValueType() != AttributeValue::AVTE_DIMENSION) {
            return false;
        }
        // Millimetres here, whatever the preference's units.
        const Dimension& c = static_cast<const DimensionValue&>(*entry.value).GetValue();
        // Compares rounds in the unit of its second length, so the conversion makes it round to
        // millimetres. Left in centimetres, 20.6 and 21.4 would both count as 21.
        const Dimension inMillimetres(c.GetValue(DU_MILLIMETRES).GetDoubleValue(), DU_MILLIMETRES);
        return Compares(x, entry.comparison, inMillimetres);
    });
}

void DimensionFeatureInfo::NormalizeCandidate(TvkSharedPtr<AttributeValue>& value)
{
    if (IsRange(value)) {
        value = MakeDimension(RangeOf(*value).GetLowerBound());
    }
}

void DimensionFeatureInfo::ConsiderBlockedCandidate(CandidateStateEnum state, const TvkSharedPtr<AttributeValue>& value,
                                                    tagComparisonEnum comparison, const ConditionOptions& options,
                                                    TvkSharedPtr<AttributeValue>& candidate, Candidates& best)
{
    ConsiderBlockedRangeCandidate(state, value, comparison, options, candidate, best);
}

void DimensionFeatureInfo::RememberUnspecifiedAsPrevious()
{
    // The record is a value of the length type marked unspecified, not a null pointer; its zero
    // length carries no meaning.
    TvkSharedPtr<AttributeValue> unspecified = MakeDimension(Dimension());
    unspecified->SetIsSpecified(false);
    RecordPreviousValue(unspecified);
}

// ---- Conforming lengths ----

bool DimensionFeatureInfo::NarrowBounds(Bounds& bounds, tagComparisonEnum comparison,
                                        const TvkSharedPtr<AttributeValue>& value)
{
    if (!value || IsOptionValue(value) || !value->IsSpecified()) {
        // Every length differs from an unspecified value, and no other comparison with one can be
        // met by a length.
        return comparison == NOT_EQUAL_TO;
    }
    Dimension& lo = bounds.low;
    Dimension& hi = bounds.high;
    if (IsRange(value)) {
        const RangeOfDimension ruled = RangeOf(*value);
        const bool apart = AreApart(lo, hi, ruled);
        if (comparison == EQUAL_TO) {
            if (apart) {
                return false;
            }
            const RangeOfDimension common = RangeOfDimension(lo, hi).Intersect(ruled);
            lo = common.GetLowerBound();
            hi = common.GetUpperBound();
            return true;
        }
        if (comparison == NOT_EQUAL_TO) {
            if (apart) {
                return true;
            }
            bounds.exclusions.push_back(ruled);
            // An exclusion that holds both ends holds everything between them.
            return !(ruled.IsInRange(lo) && ruled.IsInRange(hi));
        }
        // Ordering against a range cannot be met, in line with Violates.
        return false;
    }
    if (value->GetAttributeValueType() != AttributeValue::AVTE_DIMENSION) {
        return false;
    }
    const Dimension& c = static_cast<const DimensionValue&>(*value).GetValue();
    const int unit = c.GetUnit();
    // Ends are matched in the unit of the rule, so a difference lost in rounding neither rejects a
    // length nor moves an end.
    const bool atLow = IsEquivalent(lo, c, unit);
    const bool atHigh = IsEquivalent(hi, c, unit);
    switch (comparison) {
    case EQUAL_TO:
        if (!((atLow || c > lo) && (atHigh || c < hi))) {
            return false;
        }
        lo = c;
        hi = c;
        return true;
    case NOT_EQUAL_TO:
        if (!((atLow || c > lo) && (atHigh || c < hi))) {
            // The length lies outside the bounds already, so there is nothing to exclude.
            return true;
        }
        bounds.exclusions.emplace_back(c, c);
        // When both ends round to the excluded length, it was the only one left.
        return !(atLow && atHigh);
    case LESS_THAN:
        if (atLow || lo > c) {
            return false;
        }
        if (atHigh || hi > c) {
            // A strict limit moves the end a whole unit past it, since anything closer could round
            // to the limit itself: LESS_THAN 200 mm turns 100 to 300 into 100 to 199.
            hi = Dimension(WholeUnits(c, unit) - 1, unit);
        }
        return true;
    case GREATER_THAN:
        if (atHigh || hi < c) {
            return false;
        }
        if (atLow || lo < c) {
            lo = Dimension(WholeUnits(c, unit) + 1, unit);
        }
        return true;
    case LESS_THAN_OR_EQUAL_TO:
        if (lo > c && !atLow) {
            return false;
        }
        if (hi > c && !atHigh) {
            // The limit itself is allowed, so the end moves onto it without a step.
            hi = c;
        }
        return true;
    case GREATER_THAN_OR_EQUAL_TO:
        if (hi < c && !atHigh) {
            return false;
        }
        if (lo < c && !atLow) {
            lo = c;
        }
        return true;
    default:
        return false;
    }
}

bool DimensionFeatureInfo::ChooseLength(const Bounds& bounds, int unit, Dimension& chosen)
{
    const double highInUnits = bounds.high.GetValue(unit).GetDoubleValue();
    // The low bound is tried as it stands, even with a fraction; only later candidates are whole
    // units.
    Dimension candidate = bounds.low;
    // Each turn passes one exclusion for good, so the walk is short however
    // wide the exclusions are.
    while (!(candidate > bounds.high)) {
        // Exclusions are in the order recorded, not sorted, so each new candidate is checked
        // against the whole list again.
        const auto excluded =
            std::find_if(bounds.exclusions.begin(), bounds.exclusions.end(),
                         [&](const RangeOfDimension& exclusion) { return exclusion.IsInRange(candidate); });
        if (excluded == bounds.exclusions.end()) {
            chosen = candidate;
            return true;
        }
        // The first whole number of units past the exclusion's end.
        const Dimension& end = excluded->GetUpperBound();
        double next = WholeUnits(end, unit);
        const Dimension atEnd(next, unit);
        // Steps on when the rounded number is not beyond the end, or differs from it by less than
        // shows in micrometres. Ends of 150 and 150.4 mm both round to 150, which is not past
        // them, so the next candidate is 151 mm.
        if (!(atEnd > end) || IsEquivalent(atEnd, end, DU_MICROMETRES)) {
            next += 1;
        }
        if (next > highInUnits) {
            break;
        }
        candidate = Dimension(next, unit);
    }
    return false;
}

ValueBaseFeatureInfo::CandidateStateEnum DimensionFeatureInfo::ChooseAlternativeValue(
    const TvkSharedPtr<AttributeValue>& value, tagComparisonEnum comparison, const ConditionOptions& /*options*/,
    TvkSharedPtr<AttributeValue>& out, bool useDefaultRestrictions)
{
    Dimension requested;
    // Steps follow the unit of the request, or millimetres when the request has no length.
    const int unit = LengthOf(value, requested) ? requested.GetUnit() : DU_MILLIMETRES;
    const RangeOfDimension& supported = GetCapabilityRange();
    const auto narrowed = [&](Bounds& bounds, bool withRestrictions) {
        // Bounds start afresh on each call, so the second attempt carries nothing over from the
        // first, not even its exclusions.
        bounds = Bounds{supported.GetLowerBound(), supported.GetUpperBound(), {}};
        if (withRestrictions) {
            for (const auto& [constraint, entry] : GetRestrictionMap()) {
                if (!NarrowBounds(bounds, entry.comparison, entry.value)) {
                    return false;
                }
            }
            if (useDefaultRestrictions) {
                for (const auto& [constraint, entry] : GetDefaultRestrictionMap()) {
                    if (!NarrowBounds(bounds, entry.comparison, entry.value)) {
                        return false;
                    }
                }
            }
        }
        // The request comes last, so an accepted EQUAL_TO sets both ends to the requested length
        // exactly as given.
        return NarrowBounds(bounds, comparison, value);
    };
    Bounds bounds;
    Dimension chosen;
    // Supported 100 to 300 mm, restriction NOT_EQUAL_TO 100 to 150 mm, request GREATER_THAN 120
    // mm: the low end becomes 121, which is excluded, and 151 mm is chosen as free. With a further
    // restriction LESS_THAN 110 mm this attempt fails, and the one below gives 121 mm as
    // restricted.
    if (narrowed(bounds, true) && ChooseLength(bounds, unit, chosen)) {
        out = MakeDimension(chosen);
        return CANDIDATE_FREE;
    }
    // The request alone: a length that breaks a recorded restriction.
    if (narrowed(bounds, false) && ChooseLength(bounds, unit, chosen)) {
        out = MakeDimension(chosen);
        return CANDIDATE_RESTRICTED;
    }
    return CANDIDATE_UNUSABLE;
}
