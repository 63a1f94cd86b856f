/*
 * Carries the optional settings of one condition, each behind its own shared pointer, so that "not
 * set" stays distinct from any explicit value. A converting constructor sets a single member,
 * chosen by the argument's type, and operator| combines such objects with the left side taking
 * precedence. The interpreted getters replace an unset member with a default at the moment of
 * reading and store nothing. Copies share the pointed-to values, which works because a change
 * replaces a pointer and does not write through it.
 */
#include "constraintengine/conditionoptions.h"

#include "constraintengine/valset.h"
#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/attributes/valueid.h"

namespace {

// The number read for the mixed-size treatment when it is not set.
constexpr std::int32_t kInterpretedMixedSizeValue = 1;

template <class E>
TvkSharedPtr<E> MakeConditionOptionMember(E value)
{
    return MakeTvkShared<E>(value);
}

// The unique_ptr releases the value so that the shared pointer becomes its only owner. From here
// on the value is const, which lets several options objects share it.
TvkSharedPtr<const AttributeValue> ShareConditionOptionValue(std::unique_ptr<AttributeValue> value)
{
    return TvkSharedPtr<const AttributeValue>(value.release());
}

// The fallback is a plain number so that callers can pass either an enumerator or a constant such
// as kInterpretedMixedSizeValue; it is cast to the member's own enum.
template <class E>
E InterpretConditionOptionMember(const TvkSharedPtr<E>& member, std::int32_t fallback)
{
    return member ? *member : static_cast<E>(fallback);
}

// Both unset or both set to the same number.
template <class E>
bool ConditionOptionMembersEqual(const TvkSharedPtr<E>& a, const TvkSharedPtr<E>& b)
{
    // Past this test both pointers are set and can be dereferenced.
    if (!a || !b) {
        return !a && !b;
    }
    return *a == *b;
}

// -1, 0 or 1; an unset member comes before a set one.
template <class E>
int CompareConditionOptionMembers(const TvkSharedPtr<E>& a, const TvkSharedPtr<E>& b)
{
    if (!a || !b) {
        // With a unset and b set this gives 0 - 1 = -1; with both unset it gives 0.
        return (a ? 1 : 0) - (b ? 1 : 0);
    }
    return *a < *b ? -1 : (*b < *a ? 1 : 0);
}

// Same order as for the enum members, but built from LessThan alone: if neither value is less than
// the other, they count as equal and the result is 0.
int CompareConditionOptionValues(const TvkSharedPtr<const AttributeValue>& a,
                                 const TvkSharedPtr<const AttributeValue>& b)
{
    if (!a || !b) {
        return (a ? 1 : 0) - (b ? 1 : 0);
    }
    return a->LessThan(*b) ? -1 : (b->LessThan(*a) ? 1 : 0);
}

// Returns a reference to one of its arguments, so the result must be copied while they still
// exist; operator| assigns it at once. With both unset the result is unset as well.
template <class E>
const TvkSharedPtr<E>& FirstSetConditionOptionMember(const TvkSharedPtr<E>& preferred, const TvkSharedPtr<E>& other)
{
    return preferred ? preferred : other;
}

// The member's number is the index into the table, and N is deduced from the table's length. An
// unset member or a number outside the table adds nothing, not even a separator.
template <class E, std::size_t N>
void AppendConditionOptionName(CXString& text, const TvkSharedPtr<E>& member, const char* const (&names)[N])
{
    if (member && *member >= 0 && static_cast<std::size_t>(*member) < N) {
        text += names[*member];
        text += ", ";
    }
}

// The position of a name in this table and the ones below must equal the number of its enumerator,
// because AppendConditionOptionName indexes them directly. Reordering or inserting a name changes
// what the dump reports.
const char* const kUnspecifiedNames[] = {"OR_VALUE_IS_UNSPECIFIED", "AND_VALUE_IS_NOT_UNSPECIFIED"};
const char* const kUnspecifiedInSpecialPagesNames[] = {"USE_JOB_LEVEL_VALUE", "USE_UNSPECIFIED"};
const char* const kUnsupportedFeatureNames[] = {"CONDITION_INVALID_IF_FEATURE_UNSUPPORTED",
                                                "CONDITION_TRUE_IF_FEATURE_UNSUPPORTED",
                                                "CONDITION_FALSE_IF_FEATURE_UNSUPPORTED"};
const char* const kOnlyUnsupportedValuesNames[] = {"CONDITION_INVALID_IF_ALL_VALUES_UNSUPPORTED",
                                                   "CONDITION_TRUE_IF_ALL_VALUES_UNSUPPORTED",
                                                   "CONDITION_FALSE_IF_ALL_VALUES_UNSUPPORTED"};
const char* const kFeatureRelationNames[] = {"FEATURE_RELATION_SET_LOWEST_PRIORITY_FEATURE",
                                             "FEATURE_RELATION_PREFER_SET_LEFT_FEATURE",
                                             "FEATURE_RELATION_ONLY_SET_LEFT_FEATURE"};

}  // namespace

ConditionOptions::ConditionOptions() = default;

// Goes through ValueId, so an enum and its ValueId produce the same kind of alternate value.
ConditionOptions::ConditionOptions(DataModelIds::tagValueEnum value) : ConditionOptions(ValueId(value)) {}

ConditionOptions::ConditionOptions(const ValueId& value)
    : m_pPreferredAlternateValue(ShareConditionOptionValue(std::make_unique<OptionValue>(value)))
{
}

ConditionOptions::ConditionOptions(const ValSet& values)
{
    auto list = std::make_unique<ListOfValues>();
    // The loop header has no step because GetItemThenIncrement moves the iterator on; a second
    // call in the same pass would skip a value.
    for (ValSetIterator it = values.GetIterator(); it.MoreItems();) {
        std::unique_ptr<AttributeValue> item = std::make_unique<OptionValue>(it.GetItemThenIncrement());
        list->AddAttributeValue(item);
    }
    // An empty set still stores a list, just one without items, so the preferred alternate value
    // then counts as set.
    m_pPreferredAlternateValue = ShareConditionOptionValue(std::move(list));
}

ConditionOptions::ConditionOptions(int value)
    : m_pPreferredAlternateValue(ShareConditionOptionValue(std::make_unique<IntegerValue>(value)))
{
}

ConditionOptions::ConditionOptions(const Dimension& value)
    : m_pPreferredAlternateValue(ShareConditionOptionValue(std::make_unique<DimensionValue>(value)))
{
}

ConditionOptions::ConditionOptions(const CXString& value)
    : m_pPreferredAlternateValue(ShareConditionOptionValue(std::make_unique<StringValue>(value)))
{
}

ConditionOptions::ConditionOptions(bool value)
    : m_pPreferredAlternateValue(ShareConditionOptionValue(std::make_unique<BooleanValue>(value)))
{
}

// A treatment enum sets its own member and leaves the preferred alternate value unset. An int or
// bool argument goes to the constructors above and becomes that alternate value instead, so the
// argument's exact type matters.
ConditionOptions::ConditionOptions(TreatmentOfUnspecifiedEnum treatment)
    : m_pUnspecified(MakeConditionOptionMember(treatment))
{
}

ConditionOptions::ConditionOptions(TreatmentOfUnspecifiedInSpecialPagesEnum treatment)
    : m_pUnspecifiedInSpecialPages(MakeConditionOptionMember(treatment))
{
}

ConditionOptions::ConditionOptions(TreatmentOfUnsupportedFeatureEnum treatment)
    : m_pUnsupportedFeature(MakeConditionOptionMember(treatment))
{
}

ConditionOptions::ConditionOptions(TreatmentIfOnlyInvolvesUnsupportedValuesEnum treatment)
    : m_pOnlyUnsupportedValues(MakeConditionOptionMember(treatment))
{
}

ConditionOptions::ConditionOptions(FeatureRelationBehaviorEnum behavior)
    : m_pFeatureRelation(MakeConditionOptionMember(behavior))
{
}

ConditionOptions::ConditionOptions(TreatmentOfMixedSizeValueEnum treatment)
    : m_pMixedSizeValue(MakeConditionOptionMember(treatment))
{
}

ConditionOptions::ConditionOptions(const ConditionOptions& other) = default;

ConditionOptions::~ConditionOptions() = default;

ConditionOptions& ConditionOptions::operator=(const ConditionOptions& other)
{
    if (this != &other) {
        m_pPreferredAlternateValue = other.m_pPreferredAlternateValue;
        m_pUnspecified = other.m_pUnspecified;
        m_pUnspecifiedInSpecialPages = other.m_pUnspecifiedInSpecialPages;
        m_pUnsupportedFeature = other.m_pUnsupportedFeature;
        m_pOnlyUnsupportedValues = other.m_pOnlyUnsupportedValues;
        m_pFeatureRelation = other.m_pFeatureRelation;
        m_pMixedSizeValue = other.m_pMixedSizeValue;
    }
    return *this;
}

// Null when no alternate was given. Unlike the interpreted getters, this one has no default to
// fall back on.
TvkSharedPtr<const AttributeValue> ConditionOptions::GetPreferredAlternateValue() const
{
    return m_pPreferredAlternateValue;
}

// The new object is separate, but it shares the member values with this one until either replaces
// a pointer.
std::unique_ptr<ConditionOptions> ConditionOptions::Clone() const
{
    return std::make_unique<ConditionOptions>(*this);
}

ConditionOptions::TreatmentOfUnspecifiedEnum ConditionOptions::GetInterpretedTreatmentOfUnspecified() const
{
    // An unset member reads as AND_VALUE_IS_NOT_UNSPECIFIED here, yet it stays unset: operator|
    // can still fill it from the other side, which it would not do for an explicit value.
    return InterpretConditionOptionMember(m_pUnspecified, AND_VALUE_IS_NOT_UNSPECIFIED);
}

ConditionOptions::TreatmentOfUnspecifiedInSpecialPagesEnum
ConditionOptions::GetInterpretedTreatmentOfUnspecifiedInSpecialPages() const
{
    return InterpretConditionOptionMember(m_pUnspecifiedInSpecialPages, USE_JOB_LEVEL_VALUE);
}

ConditionOptions::TreatmentOfUnsupportedFeatureEnum ConditionOptions::GetInterpretedTreatmentOfUnsupportedFeature()
    const
{
    return InterpretConditionOptionMember(m_pUnsupportedFeature, CONDITION_INVALID_IF_FEATURE_UNSUPPORTED);
}

ConditionOptions::TreatmentIfOnlyInvolvesUnsupportedValuesEnum
ConditionOptions::GetInterpretedTreatmentIfOnlyInvolvesUnsupportedValues() const
{
    return InterpretConditionOptionMember(m_pOnlyUnsupportedValues, CONDITION_INVALID_IF_ALL_VALUES_UNSUPPORTED);
}

ConditionOptions::FeatureRelationBehaviorEnum ConditionOptions::GetInterpretedFeatureRelationBehavior() const
{
    return InterpretConditionOptionMember(m_pFeatureRelation, FEATURE_RELATION_SET_LOWEST_PRIORITY_FEATURE);
}

ConditionOptions::TreatmentOfMixedSizeValueEnum ConditionOptions::GetInterpretedTreatmentOfMixedSizeValueEnum() const
{
    return InterpretConditionOptionMember(m_pMixedSizeValue, kInterpretedMixedSizeValue);
}

void ConditionOptions::SetTreatmentOfUnspecifiedEnum(TreatmentOfUnspecifiedEnum treatment)
{
    // Makes a new value instead of writing into the old one, because copies of these options may
    // share the old one and must keep their treatment.
    m_pUnspecified = MakeConditionOptionMember(treatment);
}

// Not symmetric: where both sides set a member, this object's value is kept.
// OR_VALUE_IS_UNSPECIFIED | AND_VALUE_IS_NOT_UNSPECIFIED gives the first, and swapping the sides
// gives the second. Neither operand is changed.
ConditionOptions ConditionOptions::operator|(const ConditionOptions& other) const
{
    ConditionOptions merged;
    if (m_pPreferredAlternateValue) {
        // The alternate value is cloned, so the merged options hold their own object; the enum
        // members below are shared by pointer.
        merged.m_pPreferredAlternateValue = ShareConditionOptionValue(m_pPreferredAlternateValue->Clone());
    } else if (other.m_pPreferredAlternateValue) {
        merged.m_pPreferredAlternateValue = ShareConditionOptionValue(other.m_pPreferredAlternateValue->Clone());
    }
    merged.m_pUnspecified = FirstSetConditionOptionMember(m_pUnspecified, other.m_pUnspecified);
    merged.m_pUnspecifiedInSpecialPages =
        FirstSetConditionOptionMember(m_pUnspecifiedInSpecialPages, other.m_pUnspecifiedInSpecialPages);
    merged.m_pUnsupportedFeature = FirstSetConditionOptionMember(m_pUnsupportedFeature, other.m_pUnsupportedFeature);
    merged.m_pOnlyUnsupportedValues =
        FirstSetConditionOptionMember(m_pOnlyUnsupportedValues, other.m_pOnlyUnsupportedValues);
    merged.m_pFeatureRelation = FirstSetConditionOptionMember(m_pFeatureRelation, other.m_pFeatureRelation);
    return merged;
}

bool ConditionOptions::operator==(const ConditionOptions& other) const
{
    if (this == &other) {
        return true;
    }
    if (m_pPreferredAlternateValue && other.m_pPreferredAlternateValue &&
        !m_pPreferredAlternateValue->IsEqual(*other.m_pPreferredAlternateValue)) {
        return false;
    }
    // Compares the stored members, not their interpreted values: an unset treatment differs from
    // one explicitly set to the default that the getter would return.
    return ConditionOptionMembersEqual(m_pUnspecified, other.m_pUnspecified) &&
           ConditionOptionMembersEqual(m_pUnspecifiedInSpecialPages, other.m_pUnspecifiedInSpecialPages) &&
           ConditionOptionMembersEqual(m_pUnsupportedFeature, other.m_pUnsupportedFeature);
}

bool ConditionOptions::operator<(const ConditionOptions& other) const
{
    if (this == &other) {
        return false;
    }
    // The entries stand in order of weight, and the first one that is not 0 decides. With {0, -1,
    // 1, 0} the result is true, because the treatment of unspecified comes before the one for
    // special pages. Moving an entry changes the sort order.
    const int order[] = {
        CompareConditionOptionValues(m_pPreferredAlternateValue, other.m_pPreferredAlternateValue),
        CompareConditionOptionMembers(m_pUnspecified, other.m_pUnspecified),
        CompareConditionOptionMembers(m_pUnspecifiedInSpecialPages, other.m_pUnspecifiedInSpecialPages),
        CompareConditionOptionMembers(m_pUnsupportedFeature, other.m_pUnsupportedFeature),
    };
    for (int decision : order) {
        if (decision != 0) {
            return decision < 0;
        }
    }
    return false;
}

CXString ConditionOptions::GetDumpDisplayString(bool) const
{
    CXString text("Condition Options: ");
    // Remembers the length of the bare title, so the end of the method can tell whether anything
    // was appended.
    const int title = text.GetLength();
    if (m_pPreferredAlternateValue) {
        text += m_pPreferredAlternateValue->GetDumpDisplayString(false);
        text += ", ";
    }
    AppendConditionOptionName(text, m_pUnspecified, kUnspecifiedNames);
    AppendConditionOptionName(text, m_pUnspecifiedInSpecialPages, kUnspecifiedInSpecialPagesNames);
    AppendConditionOptionName(text, m_pUnsupportedFeature, kUnsupportedFeatureNames);
    AppendConditionOptionName(text, m_pOnlyUnsupportedValues, kOnlyUnsupportedValuesNames);
    AppendConditionOptionName(text, m_pFeatureRelation, kFeatureRelationNames);
    // A title with nothing after it is dropped in favour of an empty string. Each entry brings its
    // own separator, so a single USE_UNSPECIFIED gives "Condition Options: USE_UNSPECIFIED, " with
    // the comma and space at the end.
    return text.GetLength() > title ? text : CXString();
}
