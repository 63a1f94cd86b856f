/*
 * Keeps option values in an ordered set, so duplicates collapse and every walk, comparison and
 * dump sees the same ascending order. The constructors fill the set from enumerators, a vector or
 * a list of options. The other operations build on the lookups and order of std::set. Iterators
 * handed out refer to the member itself, so a later change to the set affects them.
 */
#include "constraintengine/valset.h"

#include <algorithm>
#include <iterator>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kValSetSource = "constraintengine/valset";

}  // namespace

ValSet::ValSet() = default;

ValSet::ValSet(DataModelIds::tagValueEnum v1, DataModelIds::tagValueEnum v2, DataModelIds::tagValueEnum v3,
               DataModelIds::tagValueEnum v4, DataModelIds::tagValueEnum v5, DataModelIds::tagValueEnum v6,
               DataModelIds::tagValueEnum v7, DataModelIds::tagValueEnum v8, DataModelIds::tagValueEnum v9,
               DataModelIds::tagValueEnum v10, DataModelIds::tagValueEnum v11, DataModelIds::tagValueEnum v12,
               DataModelIds::tagValueEnum v13, DataModelIds::tagValueEnum v14, DataModelIds::tagValueEnum v15,
               DataModelIds::tagValueEnum v16, DataModelIds::tagValueEnum v17, DataModelIds::tagValueEnum v18,
               DataModelIds::tagValueEnum v19, DataModelIds::tagValueEnum v20, DataModelIds::tagValueEnum v21,
               DataModelIds::tagValueEnum v22, DataModelIds::tagValueEnum v23, DataModelIds::tagValueEnum v24,
               DataModelIds::tagValueEnum v25, DataModelIds::tagValueEnum v26, DataModelIds::tagValueEnum v27,
               DataModelIds::tagValueEnum v28, DataModelIds::tagValueEnum v29, DataModelIds::tagValueEnum v30,
               DataModelIds::tagValueEnum v31, DataModelIds::tagValueEnum v32, DataModelIds::tagValueEnum v33,
               DataModelIds::tagValueEnum v34, DataModelIds::tagValueEnum v35)
{
    // The parameters are gathered in an array so that one loop can read them in order. Arguments
    // 7, 3, 7 followed by the defaults insert 7 and 3, ignore the second 7 and stop at the fourth,
    // leaving {3, 7}.
    const DataModelIds::tagValueEnum values[] = {v1,  v2,  v3,  v4,  v5,  v6,  v7,  v8,  v9,  v10, v11, v12,
                                                 v13, v14, v15, v16, v17, v18, v19, v20, v21, v22, v23, v24,
                                                 v25, v26, v27, v28, v29, v30, v31, v32, v33, v34, v35};
    for (DataModelIds::tagValueEnum value : values) {
        if (value == kNoValue) {
            break;
        }
        m_values.insert(ValueId(value));
    }
}

ValSet::ValSet(const std::vector<ValueId>& values) : m_values(values.begin(), values.end()) {}

ValSet::ValSet(const ListOfValues& list)
{
    if (!list.IsSpecified()) {
        // An unspecified list is not the same as an empty one: it yields a set of size 1, while a
        // specified list with no items yields size 0.
        m_values.insert(ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED));
        return;
    }
    const auto count = static_cast<std::uint32_t>(list.GetSize());
    for (std::uint32_t i = 0; i < count; ++i) {
        const AttributeValue* item = list.GetAttributeValueByIndex(i);
        if (item == nullptr) {
            continue;
        }
        // Guards the static_cast below, which is valid for option values only. Throwing here
        // abandons the construction, so no partly filled set reaches the caller.
        if (item->GetAttributeValueType() != AttributeValue::AVTE_OPTION) {
            ThrowTavikException<ExceptionAttributeValueTypeMismatch>(kValSetSource, __LINE__, "ValSet::ValSet");
        }
        m_values.insert(static_cast<const OptionValue*>(item)->GetValueIdValue());
    }
}

ValSet::ValSet(const ValSet& other) = default;

ValSet::~ValSet() = default;

ValSet& ValSet::operator=(const ValSet& other)
{
    if (this != &other) {
        m_values = other.m_values;
    }
    return *this;
}

void ValSet::Add(const ValueId& value)
{
    m_values.insert(value);
}

ValSet* ValSet::Push(const ValueId& value)
{
    // Returns this set itself, not a copy; the caller gains no ownership through the pointer.
    Add(value);
    return this;
}

void ValSet::AddSet(const ValSet& other)
{
    // Adding a set to itself is harmless: each insert finds its value present, changes nothing and
    // leaves the iterators valid.
    for (const ValueId& value : other.m_values) {
        m_values.insert(value);
    }
}

void ValSet::Remove(const ValueId& value)
{
    m_values.erase(value);
}

void ValSet::RemoveSet(const ValSet& other)
{
    // Without this case the loop below would erase the very elements it is walking over and go on
    // with an invalid iterator. Removing a set from itself must leave it empty, which Clear does
    // directly.
    if (&other == this) {
        Clear();
        return;
    }
    for (const ValueId& value : other.m_values) {
        m_values.erase(value);
    }
}

void ValSet::Clear()
{
    m_values.clear();
}

unsigned int ValSet::GetSize() const
{
    return static_cast<unsigned int>(m_values.size());
}

bool ValSet::Contains(DataModelIds::tagValueEnum value) const
{
    // Wraps the enumerator in a ValueId, which is enough for the lookup because values are told
    // apart by enumerator alone.
    return m_values.count(ValueId(value)) != 0;
}

bool ValSet::Contains(const ValueId& value) const
{
    return m_values.count(value) != 0;
}

bool ValSet::Contains(const ValSet& other) const
{
    // Tests each value of other against this set, so the question is one-sided: {1, 2, 3} contains
    // {1, 3}, but not the other way round.
    return std::all_of(other.m_values.begin(), other.m_values.end(),
                       [this](const ValueId& value) { return Contains(value); });
}

bool ValSet::AreAnyValuesCommon(const ValSet& other) const
{
    // Stops at the first shared value. The result is the same with the two sets exchanged.
    return std::any_of(other.m_values.begin(), other.m_values.end(),
                       [this](const ValueId& value) { return Contains(value); });
}

bool ValSet::operator==(const ValSet& other) const
{
    return m_values == other.m_values;
}

bool ValSet::operator<(const ValSet& other) const
{
    // The first difference decides, and a set that is a prefix of the other comes first: {1, 5} <
    // {2}, and {1} < {1, 5}. Size alone does not matter.
    return std::lexicographical_compare(m_values.begin(), m_values.end(), other.m_values.begin(), other.m_values.end());
}

ValSetIterator ValSet::GetIterator() const
{
    return ValSetIterator(m_values);
}

TvkSharedPtr<std::vector<ValueId>> ValSet::GetValuesAsVectorOfValueId() const
{
    // A copy in ascending order; later changes to the set do not reach it.
    return MakeTvkShared<std::vector<ValueId>>(m_values.begin(), m_values.end());
}

CXString ValSet::GetDumpDisplayString(bool) const
{
    CXString text("{");
    bool first = true;
    for (const ValueId& value : m_values) {
        // The separator goes before every value but the first, so an empty set gives "{}" and no
        // comma trails.
        if (!first) {
            text += ", ";
        }
        first = false;
        text += value.IsDynamicallyGeneratedAttributeId() ? value.GetDisplayString()
                                                          : ValueId::GetValueEnumDumpString(value.GetValueEnum(), true);
    }
    text += "}";
    return text;
}
