/*
 * Settles equality and order in one call: a caller tests for KEY_SAME or KEY_LESS and looks at its
 * own data only after KEY_SAME.
 */
#include "constraintengine/mediaconditionkey.h"

namespace MediaConditionKey {

SettingIdentifier BoundSetting(const SimpleCondition& condition, const SettingIdentifier& unbound)
{
    // Binding a condition to a setting other than the fallback changes its key, so a sorted
    // container must not hold it meanwhile.
    const TvkSharedPtr<FeatureInfo>& info = condition.GetFeatureInfo();
    return info ? info->GetSettingIdentifier() : unbound;
}

KeyOrderEnum CompareSharedKey(const SimpleCondition& first, const SimpleCondition& second,
                              const SettingIdentifier& unbound)
{
    const SettingIdentifier a = BoundSetting(first, unbound);
    const SettingIdentifier b = BoundSetting(second, unbound);
    if (a < b) {
        return KEY_LESS;
    }
    // Settings that differ without either sorting first also end here, never as KEY_SAME.
    if (b < a || !(a == b)) {
        return KEY_NOT_LESS;
    }
    const auto ta = first.GetConditionOptions().GetInterpretedTreatmentOfUnspecified();
    const auto tb = second.GetConditionOptions().GetInterpretedTreatmentOfUnspecified();
    if (ta != tb) {
        return ta < tb ? KEY_LESS : KEY_NOT_LESS;
    }
    return KEY_SAME;
}

}  // namespace MediaConditionKey
