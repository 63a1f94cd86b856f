/*
 * Judges, restricts and chooses values for a setting that holds a 32-bit integer, where a rule may
 * name one integer, a range or the unspecified state. The current integer and the supported ranges
 * are cached on first use, and the two reset methods drop them so that the next read fetches them
 * again. Conditions are judged on the current integer, satisfiability and candidates on the
 * supported ranges. Violates tests an integer against a recorded entry, and the blocking checks
 * build on it. ChooseAlternativeValue instead narrows a copy of the supported ranges entry by
 * entry and picks from what is left.
 */
#include "constraintengine/integerfeatureinfo.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/rangedvaluekind.h"
#include "constraintengine/unspecifiedoption.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"

using namespace DataModelIds;

namespace {

// The two extremes together also stand for an unbounded range, and PickFrom takes a lower bound
// equal to this one as no bound.
constexpr std::int32_t kLowestInteger = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kHighestInteger = std::numeric_limits<std::int32_t>::max();
// The bounds beyond which the ordering comparisons are always possible.
constexpr std::int32_t kOrderingLimit = 1000000;

// Tests a span of enumerator values, so it depends on their order in the enumeration. It guards
// Compares, which answers true for a comparison it does not know.
bool IsOrderingOrEquality(tagComparisonEnum comparison)
{
    return comparison >= EQUAL_TO && comparison <= GREATER_THAN_OR_EQUAL_TO;
}

// Both ends count: 1..5 and 5..9 meet, 1..4 and 5..9 do not.
bool Meet(const RangeOfInteger& a, const RangeOfInteger& b)
{
    return !(a.GetUpperBound() < b.GetLowerBound() || b.GetUpperBound() < a.GetLowerBound());
}

// a lies wholly inside b.
bool Within(const RangeOfInteger& a, const RangeOfInteger& b)
{
    // Equal ranges lie within each other.
    return b.GetLowerBound() <= a.GetLowerBound() && a.GetUpperBound() <= b.GetUpperBound();
}

TvkSharedPtr<AttributeValue> MakeInteger(std::int32_t value)
{
    return TvkSharedPtr<AttributeValue>(new IntegerValue(value));
}

using Integers = RangedValueKind<IntegerValue, AttributeValue::AVTE_INTEGER, RangeOfIntegerValue,
                                 AttributeValue::AVTE_RANGEOFINTEGER, RangeOfInteger>;

}  // namespace

IntegerFeatureInfo::IntegerFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : ValueBaseFeatureInfo(FIDC_INTEGER, setting, engine)
{
}

IntegerFeatureInfo::~IntegerFeatureInfo() = default;

// ---- Values and capabilities ----

bool IntegerFeatureInfo::IntegerOf(const TvkSharedPtr<AttributeValue>& value, std::int32_t& x)
{
    return Integers::ScalarOf(value, x);
}

RangeOfInteger IntegerFeatureInfo::RangeOf(const AttributeValue& value)
{
    return Integers::RangeOf(value);
}

const std::vector<RangeOfInteger>& IntegerFeatureInfo::GetSupportedRanges()
{
    // The reference handed out lives only as long as this cached vector, so it must not be kept
    // across ResetCapabilityStates.
    if (!m_pSupportedRanges) {
        std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
        GetHost().GetIntegerRanges(GetSettingIdentifier(), ranges);
        auto supported = MakeTvkShared<std::vector<RangeOfInteger>>();
        for (const auto& [low, high] : ranges) {
            supported->emplace_back(low, high);
        }
        m_pSupportedRanges = supported;
    }
    return *m_pSupportedRanges;
}

std::int32_t IntegerFeatureInfo::GetCurrentInteger()
{
    // A null pointer means not read yet, which keeps a cached 0 apart from no cache at all.
    if (!m_pCurrentInteger) {
        // Initialized because the outcome of IntegerOf is not checked here.
        std::int32_t x = 0;
        IntegerOf(GetCurrentValue(), x);
        m_pCurrentInteger = MakeTvkShared<std::int32_t>(x);
    }
    return *m_pCurrentInteger;
}

void IntegerFeatureInfo::ResetCurrentValue()
{
    // The integer is derived from the base's value, so both must go together; otherwise
    // GetCurrentInteger would go on answering with the old number.
    m_pCurrentInteger.reset();
    ValueBaseFeatureInfo::ResetCurrentValue();
}

void IntegerFeatureInfo::ResetCapabilityStates()
{
    m_pSupportedRanges.reset();
    ValueBaseFeatureInfo::ResetCapabilityStates();
}

bool IntegerFeatureInfo::IsWithinSupportedRanges(std::int32_t x)
{
    const std::vector<RangeOfInteger>& ranges = GetSupportedRanges();
    // An empty list is read as no limit, as it is in CanConditionBeSatisfied and
    // GetCandidateRanges.
    return ranges.empty() ||
           std::any_of(ranges.begin(), ranges.end(), [&](const RangeOfInteger& range) { return range.IsInRange(x); });
}

bool IntegerFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& value)
{
    // Leaving the setting unspecified is acceptable exactly when it is not required; an integer or
    // range marked unspecified gets the same answer below.
    if (!value || IsUnspecifiedOption(*value)) {
        return !IsRequired();
    }
    const bool integer = value->GetAttributeValueType() == AttributeValue::AVTE_INTEGER;
    if (!integer && !IsRange(value)) {
        return false;
    }
    if (!value->IsSpecified()) {
        return !IsRequired();
    }
    const std::vector<RangeOfInteger>& ranges = GetSupportedRanges();
    if (integer) {
        const std::int32_t x = static_cast<const IntegerValue&>(*value).GetValue();
        return std::any_of(ranges.begin(), ranges.end(),
                           [&](const RangeOfInteger& range) { return range.IsInRange(x); });
    }
    // A range needs only to overlap one supported range, not to fit inside it: with 1..10
    // supported, 8..20 is accepted.
    const RangeOfInteger wanted = RangeOf(*value);
    return std::any_of(ranges.begin(), ranges.end(), [&](const RangeOfInteger& range) { return Meet(range, wanted); });
}

// ---- Comparisons ----

bool IntegerFeatureInfo::Compares(std::int32_t x, tagComparisonEnum comparison, std::int32_t c)
{
    switch (comparison) {
    case EQUAL_TO:
        return x == c;
    case NOT_EQUAL_TO:
        return x != c;
    case LESS_THAN:
        return x < c;
    case GREATER_THAN:
        return x > c;
    case LESS_THAN_OR_EQUAL_TO:
        return x <= c;
    case GREATER_THAN_OR_EQUAL_TO:
        return x >= c;
    default:
        // An unknown comparison raises no objection. Callers for which true would mean a breach or
        // a hold must check IsOrderingOrEquality first.
        return true;
    }
}

FeatureInfo::ValueConditionResultEnum IntegerFeatureInfo::EvaluateValueCondition(
    tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options)
{
    // The base settles the cases with an unspecified side; below this point both sides are taken
    // to be specified.
    const ValueConditionResultEnum unspecified = EvaluateUnspecifiedCases(comparison, value, options);
    if (unspecified != VCR_UNDECIDED) {
        return unspecified;
    }
    bool inherited = false;
    // The integer may come from the state object the options select, while the ranges and the
    // fixed test below are this object's own.
    const std::int32_t x = GetEvaluatedInfo<IntegerFeatureInfo>(options, inherited).GetCurrentInteger();
    const std::vector<RangeOfInteger>& ranges = GetSupportedRanges();
    // A setting also counts as fixed when its only supported range is the current integer: 5..5
    // with x at 5 is fixed, 5..5 with x at 7 is not.
    const bool fixed =
        IsFixed() || (ranges.size() == 1 && ranges.front().GetLowerBound() == x && ranges.front().GetUpperBound() == x);
    const auto met = [&](bool holds) {
        if (!holds) {
            return VCR_FALSE;
        }
        // Inheritance is reported ahead of fixedness, so an inherited integer gives the job-level
        // result even when the setting is fixed.
        if (inherited) {
            return VCR_TRUE_BY_JOB_LEVEL_VALUE;
        }
        return fixed ? VCR_TRUE_FIXED : VCR_TRUE;
    };
    if (IsRange(value)) {
        const bool inside = RangeOf(*value).IsInRange(x);
        switch (comparison) {
        case EQUAL_TO:
            return met(inside);
        case NOT_EQUAL_TO:
            return met(!inside);
        default:
            return VCR_TRUE;
        }
    }
    std::int32_t c = 0;
    IntegerOf(value, c);
    // Widened before negating, since the negative of the lowest 32-bit integer does not fit in 32
    // bits. For that c the inverse is 2147483648, which no x equals. With c at 5, x at -5 meets
    // EQUAL_TO_INVERSE_OF.
    const std::int64_t inverse = -static_cast<std::int64_t>(c);
    switch (comparison) {
    case EQUAL_TO:
    case NOT_EQUAL_TO:
        return met(Compares(x, comparison, c));
    case LESS_THAN:
    case GREATER_THAN:
    case LESS_THAN_OR_EQUAL_TO:
    case GREATER_THAN_OR_EQUAL_TO:
        // Never by the job-level value.
        if (!Compares(x, comparison, c)) {
            return VCR_FALSE;
        }
        return fixed ? VCR_TRUE_FIXED : VCR_TRUE;
    case EQUAL_TO_INVERSE_OF:
        return x == inverse ? VCR_TRUE : VCR_FALSE;
    case NOT_EQUAL_TO_INVERSE_OF:
        return x != inverse ? VCR_TRUE : VCR_FALSE;
    default:
        return VCR_TRUE;
    }
}

bool IntegerFeatureInfo::CanConditionBeSatisfied(tagComparisonEnum comparison,
                                                 const TvkSharedPtr<AttributeValue>& value,
                                                 const ConditionOptions& /*options*/)
{
    // Only capabilities count here; the current integer is not consulted.
    const std::vector<RangeOfInteger>& ranges = GetSupportedRanges();
    if (ranges.empty()) {
        return true;
    }
    if (!value || IsOptionValue(value)) {
        switch (comparison) {
        // An absent value or an option stands for unspecified: equality needs a setting that may
        // be left unspecified, inequality is met by any integer, and ordering has no meaning.
        case EQUAL_TO:
            return !IsRequired();
        case NOT_EQUAL_TO:
            return true;
        default:
            return false;
        }
    }
    if (IsRange(value)) {
        const RangeOfInteger wanted = RangeOf(*value);
        switch (comparison) {
        case EQUAL_TO:
            return std::any_of(ranges.begin(), ranges.end(),
                               [&](const RangeOfInteger& range) { return Meet(range, wanted); });
        case NOT_EQUAL_TO:
            // Only when every supported integer lies in the range and
            // unspecified is no way out does nothing remain.
            return !IsRequired() || !std::all_of(ranges.begin(), ranges.end(),
                                                 [&](const RangeOfInteger& range) { return Within(range, wanted); });
        default:
            return false;
        }
    }
    std::int32_t c = 0;
    if (!IntegerOf(value, c)) {
        return true;
    }
    // The extremes start reversed so that the first range replaces both.
    std::int32_t lowest = kHighestInteger;
    std::int32_t highest = kLowestInteger;
    for (const RangeOfInteger& range : ranges) {
        lowest = std::min(lowest, range.GetLowerBound());
        highest = std::max(highest, range.GetUpperBound());
    }
    // Ordinary ranges are unaffected: 1..100 keeps 1 and 100. With 2000000..3000000 supported,
    // lowest drops to 1000000, so LESS_THAN 1500000 counts as possible.
    lowest = std::min(lowest, kOrderingLimit);
    highest = std::max(highest, -kOrderingLimit);
    switch (comparison) {
    case EQUAL_TO:
        return std::any_of(ranges.begin(), ranges.end(),
                           [&](const RangeOfInteger& range) { return range.IsInRange(c); });
    case NOT_EQUAL_TO:
        // Fails only for a required setting whose supported ranges all consist of c alone, such as
        // 5..5 with c at 5.
        return !IsRequired() || !std::all_of(ranges.begin(), ranges.end(), [&](const RangeOfInteger& range) {
            return range.GetLowerBound() == c && range.GetUpperBound() == c;
        });
    case LESS_THAN:
        // The strict comparisons need room beyond the end: with 1..10 supported, LESS_THAN 1 is
        // impossible and LESS_THAN 2 is possible.
        return c > lowest;
    case GREATER_THAN:
        return c < highest;
    case LESS_THAN_OR_EQUAL_TO:
        return c >= lowest;
    case GREATER_THAN_OR_EQUAL_TO:
        return c <= highest;
    default:
        return true;
    }
}

void IntegerFeatureInfo::RestrictValueCapability(tagComparisonEnum comparison,
                                                 const TvkSharedPtr<AttributeValue>& value,
                                                 const ConditionOptions& /*options*/, const ConstraintMkII* constraint)
{
    // Nothing is narrowed unless the base allows this constraint to remove capabilities.
    if (!AllowsCapabilityRemoval(constraint) || !value) {
        return;
    }
    if (IsOptionValue(value)) {
        if (IsUnspecifiedOption(*value)) {
            RestrictUnspecifiedCapability(comparison);
        }
        return;
    }
    const std::vector<RangeOfInteger>& ranges = GetSupportedRanges();
    // Several ranges, or none, are treated as the whole 32-bit span. With 1..5 and 10..20
    // supported, NOT_EQUAL_TO 1 therefore changes nothing, because 1 is not an end of that span.
    // It is a copy, so it does not depend on the cached list once the host is called.
    const RangeOfInteger working =
        ranges.size() == 1 ? ranges.front() : RangeOfInteger(kLowestInteger, kHighestInteger);
    const std::int32_t low = working.GetLowerBound();
    const std::int32_t high = working.GetUpperBound();
    IConstraintEngineMkIIHost& host = GetHost();
    const SettingIdentifier& setting = GetSettingIdentifier();

    if (value->GetAttributeValueType() == AttributeValue::AVTE_INTEGER) {
        const std::int32_t c = static_cast<const IntegerValue&>(*value).GetValue();
        // Outside the working range, equality would leave nothing and inequality has nothing to
        // remove.
        if (!working.IsInRange(c)) {
            return;
        }
        if (comparison == EQUAL_TO) {
            // A range of a single integer is left alone, since removing that integer would leave
            // no range to state. As low is below high, the steps by one below cannot overflow.
            host.AddIntegerRangeCapability(setting, c, c);
        } else if (comparison == NOT_EQUAL_TO && low != high) {
            // Only an end can go; one range cannot leave a hole.
            if (c == low) {
                host.AddIntegerRangeCapability(setting, low + 1, high);
            } else if (c == high) {
                host.AddIntegerRangeCapability(setting, low, high - 1);
            }
        }
        return;
    }
    if (!IsRange(value)) {
        return;
    }
    const RangeOfInteger ruled = RangeOf(*value);
    // A range that does not meet the working range would leave nothing,
    // which one range cannot say.
    if (!Meet(working, ruled) || (comparison != EQUAL_TO && comparison != NOT_EQUAL_TO)) {
        return;
    }
    const std::int32_t l = ruled.GetLowerBound();
    const std::int32_t h = ruled.GetUpperBound();
    if (comparison == EQUAL_TO) {
        // A working range already inside the requested one needs no change, so the host is not
        // called.
        if (!Within(working, ruled)) {
            // The overlap becomes the new capability: 1..10 restricted to 5..20 gives 5..10.
            host.AddIntegerRangeCapability(setting, std::max(low, l), std::min(high, h));
        }
        return;
    }
    // NOT_EQUAL_TO: the range can lose an end the ruled-out range covers.
    if (Within(working, ruled)) {
        return;
    }
    // The ranges meet and the working one sticks out, so h is below high here and h + 1 cannot
    // overflow. Ruling out -3..4 from 1..10 leaves 5..10.
    if (l <= low) {
        host.AddIntegerRangeCapability(setting, h + 1, high);
    } else if (h >= high) {
        // Here l is above low, so l - 1 is in range: ruling out 8..15 from 1..10 leaves 1..7.
        // Ruling out 4..6 would leave a hole and reaches neither call.
        host.AddIntegerRangeCapability(setting, low, l - 1);
    }
}

// ---- Candidates ----

bool IntegerFeatureInfo::Violates(std::int32_t x, const ValueEntry& entry)
{
    // An integer is a specified value, so it breaks a demand to be unspecified and satisfies the
    // opposite one.
    if (!entry.value || IsOptionValue(entry.value)) {
        return entry.comparison == EQUAL_TO;
    }
    if (IsRange(entry.value)) {
        const bool inside = RangeOf(*entry.value).IsInRange(x);
        switch (entry.comparison) {
        case EQUAL_TO:
            return !inside;
        case NOT_EQUAL_TO:
            return inside;
        default:
            // A range entry with an ordering comparison is broken by any integer.
            return true;
        }
    }
    std::int32_t c = 0;
    // Evaluated left to right: IntegerOf has to fill c before Compares reads it. An entry that
    // yields no integer, or whose comparison Compares does not know, is not violated.
    return IntegerOf(entry.value, c) && IsOrderingOrEquality(entry.comparison) && !Compares(x, entry.comparison, c);
}

bool IntegerFeatureInfo::Blocks(std::int32_t x, const ValueEntry& entry)
{
    return Integers::Blocks(x, entry, &Violates);
}

ValueBaseFeatureInfo::CandidateStateEnum IntegerFeatureInfo::GetBlockingKind(std::int32_t x) const
{
    return GetBlockingKindOf([&](const ValueEntry& entry) { return Violates(x, entry); });
}

ValueBaseFeatureInfo::CandidateStateEnum IntegerFeatureInfo::GetCandidateState(
    const TvkSharedPtr<AttributeValue>& offered, const TvkSharedPtr<AttributeValue>& value,
    tagComparisonEnum comparison, ConditionOptions::TreatmentOfUnspecifiedEnum treatment)
{
    TvkSharedPtr<AttributeValue> candidate = offered;
    const bool unspecifiedValue = !value || IsOptionValue(value);
    CandidateStateEnum unspecified = CANDIDATE_UNUSABLE;
    // A true result means the grade is final and stands in the last argument; otherwise the
    // candidate is examined as an integer.
    if (GradeIfUnspecified(candidate, unspecifiedValue, comparison, treatment, unspecified)) {
        return unspecified;
    }
    std::int32_t d = 0;
    if (!IntegerOf(candidate, d)) {
        return CANDIDATE_UNUSABLE;
    }
    if (unspecifiedValue) {
        // No integer equals unspecified. Under another comparison the candidate goes on to the
        // capability and blocking tests.
        if (comparison == EQUAL_TO) {
            return CANDIDATE_UNUSABLE;
        }
    } else if (IsRange(value)) {
        const bool inside = RangeOf(*value).IsInRange(d);
        // Against a range only equality and inequality can be met; an ordering comparison makes
        // the candidate unusable.
        if (!((comparison == EQUAL_TO && inside) || (comparison == NOT_EQUAL_TO && !inside))) {
            return CANDIDATE_UNUSABLE;
        }
    } else {
        std::int32_t c = 0;
        IntegerOf(value, c);
        if (!Compares(d, comparison, c)) {
            return CANDIDATE_UNUSABLE;
        }
    }
    // An unsupported integer is unusable outright, while one that breaks recorded entries is
    // graded by them. With 1..10 supported and GREATER_THAN 4 requested, 12 meets the request but
    // is still unusable.
    return IsWithinSupportedRanges(d) ? GetBlockingKind(d) : CANDIDATE_UNUSABLE;
}

FeaturePriority IntegerFeatureInfo::GetPriorityOfBlockingEntries(const TvkSharedPtr<AttributeValue>& value,
                                                                 const ValueMap& map)
{
    // The caller chooses the map; only entries that block this integer count towards the priority.
    const std::int32_t x = Integers::ScalarOrNone(value);
    return StrongestTriggerPriority(map, [&](const ValueEntry& entry) { return Blocks(x, entry); });
}

bool IntegerFeatureInfo::IsBlockedOnlyByDefaultRestriction(const TvkSharedPtr<AttributeValue>& value)
{
    return GetBlockingKind(Integers::ScalarOrNone(value)) == CANDIDATE_DEFAULT_RESTRICTED;
}

bool IntegerFeatureInfo::IsCurrentValueHeldByOtherConstraint(const ConstraintMkII* constraint)
{
    const std::int32_t x = GetCurrentInteger();
    return AnyEntry(GetPreferenceMap(), constraint, [&](const ValueEntry& entry) {
        if (IsRange(entry.value)) {
            const bool inside = RangeOf(*entry.value).IsInRange(x);
            // An ordering comparison against a range does not hold the value.
            return (entry.comparison == EQUAL_TO && inside) || (entry.comparison == NOT_EQUAL_TO && !inside);
        }
        std::int32_t c = 0;
        // The null and type tests come before the value is read. The comparison check keeps an
        // unknown comparison, for which Compares answers true, from counting as a hold.
        return entry.value && entry.value->GetAttributeValueType() == AttributeValue::AVTE_INTEGER &&
               IntegerOf(entry.value, c) && IsOrderingOrEquality(entry.comparison) && Compares(x, entry.comparison, c);
    });
}

void IntegerFeatureInfo::NormalizeCandidate(TvkSharedPtr<AttributeValue>& value)
{
    if (IsRange(value)) {
        // A range cannot be the setting's integer, so its lower end is taken: 5..9 becomes 5. The
        // caller's pointer is replaced, and the range object itself is not altered.
        value = MakeInteger(RangeOf(*value).GetLowerBound());
    }
}

void IntegerFeatureInfo::ConsiderBlockedCandidate(CandidateStateEnum state, const TvkSharedPtr<AttributeValue>& value,
                                                  tagComparisonEnum comparison, const ConditionOptions& options,
                                                  TvkSharedPtr<AttributeValue>& candidate, Candidates& best)
{
    ConsiderBlockedRangeCandidate(state, value, comparison, options, candidate, best);
}

void IntegerFeatureInfo::RememberUnspecifiedAsPrevious()
{
    // The cleared flag carries the meaning, not the 0, so it has to be cleared before the value is
    // recorded.
    TvkSharedPtr<AttributeValue> unspecified = MakeInteger(0);
    unspecified->SetIsSpecified(false);
    RecordPreviousValue(unspecified);
}

// ---- Conforming integers ----

void IntegerFeatureInfo::NarrowRanges(RangeList& ranges, tagComparisonEnum comparison,
                                      const TvkSharedPtr<AttributeValue>& value)
{
    if (ranges.empty()) {
        return;
    }
    if (!value || IsOptionValue(value) || !value->IsSpecified()) {
        // Demanding unspecified leaves no conforming integer; any other comparison with
        // unspecified rules none out.
        if (comparison == EQUAL_TO) {
            ranges.clear();
        }
        return;
    }
    if (IsRange(value)) {
        const RangeOfInteger ruled = RangeOf(*value);
        const std::int32_t l = ruled.GetLowerBound();
        const std::int32_t h = ruled.GetUpperBound();
        // The loop steps on only past ranges it keeps, because erase already returns the
        // successor. Here and below the iterator must survive insertions, as those of std::list
        // do.
        for (auto range = ranges.begin(); range != ranges.end();) {
            const std::int32_t lo = range->GetLowerBound();
            const std::int32_t hi = range->GetUpperBound();
            if (comparison == EQUAL_TO) {
                if (!Meet(*range, ruled)) {
                    range = ranges.erase(range);
                    continue;
                }
                // Only the overlap stays: 1..10 with 8..20 becomes 8..10.
                range->SetValue(std::max(lo, l), std::min(hi, h));
            } else if (comparison == NOT_EQUAL_TO && Meet(*range, ruled)) {
                if (Within(*range, ruled)) {
                    range = ranges.erase(range);
                    continue;
                }
                if (lo < l && h < hi) {
                    // The upper part goes in before the current range, so the loop does not visit
                    // it again. Taking 4..6 out of 1..10 leaves 7..10 followed by 1..3. Both ruled
                    // bounds lie strictly inside, so the steps by one cannot overflow.
                    ranges.insert(range, RangeOfInteger(h + 1, hi));
                    range->SetValue(lo, l - 1);
                } else if (lo < l) {
                    range->SetValue(lo, l - 1);
                } else {
                    // Reached when the ruled range covers the lower end but not the upper, so h is
                    // below hi.
                    range->SetValue(h + 1, hi);
                }
            }
            ++range;
        }
        return;
    }
    std::int32_t c = 0;
    if (!IntegerOf(value, c)) {
        return;
    }
    for (auto range = ranges.begin(); range != ranges.end();) {
        const std::int32_t lo = range->GetLowerBound();
        const std::int32_t hi = range->GetUpperBound();
        bool remove = false;
        switch (comparison) {
        case EQUAL_TO:
            remove = !range->IsInRange(c);
            if (!remove) {
                // A range that holds c shrinks to c alone: 1..10 with 5 becomes 5..5.
                range->SetValue(c, c);
            }
            break;
        case NOT_EQUAL_TO:
            if (!range->IsInRange(c)) {
                break;
            }
            if (lo == hi) {
                remove = true;
            } else if (c == lo) {
                range->SetValue(c + 1, hi);
            } else if (c == hi) {
                range->SetValue(lo, c - 1);
            } else {
                // The upper part goes to the front of the list.
                range->SetValue(lo, c - 1);
                // Being in front, this part is not visited again in this pass, and it no longer
                // holds c. The position shapes the choice: 1..10 without 5 becomes 6..10 then
                // 1..4, and ChooseAlternativeValue picks 6, not 1.
                ranges.push_front(RangeOfInteger(c + 1, hi));
            }
            break;
        case LESS_THAN:
            // A range that stays has lo below c, so c - 1 cannot underflow: 1..10 with LESS_THAN 5
            // becomes 1..4. GREATER_THAN mirrors this with hi above c.
            remove = lo >= c;
            if (!remove && hi >= c) {
                range->SetValue(lo, c - 1);
            }
            break;
        case GREATER_THAN:
            remove = hi <= c;
            if (!remove && lo <= c) {
                range->SetValue(c + 1, hi);
            }
            break;
        case LESS_THAN_OR_EQUAL_TO:
            remove = lo > c;
            if (!remove && hi > c) {
                range->SetValue(lo, c);
            }
            break;
        case GREATER_THAN_OR_EQUAL_TO:
            remove = hi < c;
            if (!remove && lo < c) {
                range->SetValue(c, hi);
            }
            break;
        default:
            // The remaining comparisons, such as those with an inverse, narrow nothing.
            break;
        }
        range = remove ? ranges.erase(range) : std::next(range);
    }
}

std::int32_t IntegerFeatureInfo::PickFrom(const RangeOfInteger& range)
{
    // Zero is preferred, then the lower end, and the upper end only when the range is open below.
    // So -5..5 gives 0, 3..9 gives 3, and the lowest integer up to -1 gives -1.
    if (range.IsInRange(0)) {
        return 0;
    }
    return range.GetLowerBound() == kLowestInteger ? range.GetUpperBound() : range.GetLowerBound();
}

IntegerFeatureInfo::RangeList IntegerFeatureInfo::GetCandidateRanges()
{
    const std::vector<RangeOfInteger>& supported = GetSupportedRanges();
    if (supported.empty()) {
        return RangeList{RangeOfInteger(kLowestInteger, kHighestInteger)};
    }
    // A copy, so that narrowing never touches the cached capabilities.
    return RangeList(supported.begin(), supported.end());
}

ValueBaseFeatureInfo::CandidateStateEnum IntegerFeatureInfo::ChooseAlternativeValue(
    const TvkSharedPtr<AttributeValue>& value, tagComparisonEnum comparison, const ConditionOptions& /*options*/,
    TvkSharedPtr<AttributeValue>& out, bool useDefaultRestrictions)
{
    RangeList ranges = GetCandidateRanges();
    // Restrictions are applied before the request. Their order does not change which integers
    // remain, but splits can change which range ends up in front and so which integer is picked.
    for (const auto& [constraint, entry] : GetRestrictionMap()) {
        NarrowRanges(ranges, entry.comparison, entry.value);
    }
    // Without this flag, an integer that breaks a default restriction can still be returned as
    // CANDIDATE_FREE.
    if (useDefaultRestrictions) {
        for (const auto& [constraint, entry] : GetDefaultRestrictionMap()) {
            NarrowRanges(ranges, entry.comparison, entry.value);
        }
    }
    NarrowRanges(ranges, comparison, value);
    if (!ranges.empty()) {
        out = MakeInteger(PickFrom(ranges.front()));
        return CANDIDATE_FREE;
    }
    // The request alone: a value that breaks a recorded restriction.
    ranges = GetCandidateRanges();
    // With 1..10 supported, a recorded LESS_THAN 5 and a request for GREATER_THAN 7, the first
    // attempt leaves nothing; this one leaves 8..10 and offers 8 as restricted.
    NarrowRanges(ranges, comparison, value);
    if (ranges.empty()) {
        // No supported integer meets the request itself; out is left as the caller passed it.
        return CANDIDATE_UNUSABLE;
    }
    out = MakeInteger(PickFrom(ranges.front()));
    return CANDIDATE_RESTRICTED;
}
