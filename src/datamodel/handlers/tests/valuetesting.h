// Values by enumerator for the handler tests, and the members of a value
// set as enumerators.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <vector>

#include "constraintengine/valset.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/tvksharedptr.h"

namespace valuetesting {

inline ValueId Value(std::int32_t value)
{
    return ValueId(static_cast<DataModelIds::tagValueEnum>(value));
}

inline std::vector<ValueId> Values(std::initializer_list<std::int32_t> values)
{
    std::vector<ValueId> result;
    for (const std::int32_t value : values) {
        result.push_back(Value(value));
    }
    return result;
}

inline std::set<std::int32_t> Members(const ValSet& values)
{
    std::set<std::int32_t> members;
    const TvkSharedPtr<std::vector<ValueId>> listed = values.GetValuesAsVectorOfValueId();
    for (const ValueId& value : *listed) {
        members.insert(value.GetValueEnum());
    }
    return members;
}

}  // namespace valuetesting
