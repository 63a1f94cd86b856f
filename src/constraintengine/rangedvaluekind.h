// What the length and the integer state objects read alike from a value: a
// value of their kind, or a range of it whose low bound stands for it, and
// what a constraint's range entry says of one value. Their comparisons
// differ (lengths compare in whole units, integers exactly), so each keeps
// its own Compares and Violates and hands them in where they are needed;
// each makes its values itself, where the compiler inlines it.
//
// Its functions are hidden: they are the constraint engine's own, and the
// state objects that use them export nothing of them.
#pragma once

#include <type_traits>
#include <utility>

#include "constraintengine/valuebasefeatureinfo.h"
#include "toolbelt/tvksharedptr.h"

template <class ScalarValue, AttributeValue::AttributeValueEnum kScalarType, class RangeValue,
          AttributeValue::AttributeValueEnum kRangeType, class Range>
struct RangedValueKind {
    using Scalar = std::decay_t<decltype(std::declval<const ScalarValue&>().GetValue())>;
    using ValueEntry = ValueBaseFeatureInfo::ValueEntry;

    [[gnu::visibility("hidden")]] static bool IsRange(const TvkSharedPtr<AttributeValue>& value)
    {
        return value && value->GetAttributeValueType() == kRangeType;
    }

    [[gnu::visibility("hidden")]] static Range RangeOf(const AttributeValue& value)
    {
        const auto& range = static_cast<const RangeValue&>(value);
        return Range(range.GetLowerBound(), range.GetUpperBound());
    }

    // The value of a value of the kind, or the low bound of a range of it;
    // false (x untouched) for anything else.
    [[gnu::visibility("hidden")]] static bool ScalarOf(const TvkSharedPtr<AttributeValue>& value, Scalar& x)
    {
        if (!value) {
            return false;
        }
        if (value->GetAttributeValueType() == kScalarType) {
            x = static_cast<const ScalarValue&>(*value).GetValue();
            return true;
        }
        if (IsRange(value)) {
            x = RangeOf(*value).GetLowerBound();
            return true;
        }
        return false;
    }

    // Whether the entry blocks x: a range entry by whether the range holds
    // x (ruled in for EQUAL_TO, ruled out for NOT_EQUAL_TO, nothing for the
    // orderings); any other entry as the kind's violates(x, entry) says.
    template <class Violates>
    [[gnu::visibility("hidden")]] static bool Blocks(const Scalar& x, const ValueEntry& entry, Violates violates)
    {
        if (IsRange(entry.value)) {
            const bool inside = RangeOf(*entry.value).IsInRange(x);
            return (entry.comparison == DataModelIds::EQUAL_TO && !inside) ||
                   (entry.comparison == DataModelIds::NOT_EQUAL_TO && inside);
        }
        return violates(x, entry);
    }

    // The value's x (0 or the kind's none when it has none), for the
    // functions that grade one value against the recorded entries.
    [[gnu::visibility("hidden")]] static Scalar ScalarOrNone(const TvkSharedPtr<AttributeValue>& value)
    {
        Scalar x{};
        ScalarOf(value, x);
        return x;
    }
};
