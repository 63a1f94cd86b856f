/*
 * Draws a repeatable set of restriction pairs, then works out one user change that breaks at least
 * one of them and the values that should stand once the resolvers have run. The constructor
 * refuses sizes it cannot fill, collects distinct pairs and calls FindChange last, since that
 * reads the finished pairs. The static functions give the meaning of a pair and the names of
 * features and values.
 */
#include "constraintruleset.h"

#include <cstdio>
#include <random>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace constraintsbench {

namespace {

constexpr std::uint32_t kRuleSetSeed = 20240607;
// Trigger values 2 to 9, target values 0 and 2 to 9: all but the free
// value, and the starting value as trigger.
constexpr std::uint32_t kTriggerValues = ConstraintRuleSet::kValuesPerFeature - 2;
constexpr std::uint32_t kTargetValues = ConstraintRuleSet::kValuesPerFeature - 1;

// A number drawn from 0 to kTargetValues - 1 as a target value: the free
// value is passed over.
std::uint32_t TargetValue(std::uint32_t drawn)
{
    // Draws 0 to 8 become 0 and 2 to 9: 0 stays, 1 becomes 2, 8 becomes 9.
    return drawn < ConstraintRuleSet::kFreeValue ? drawn : drawn + 1;
}

}  // namespace

ConstraintRuleSet::ConstraintRuleSet(std::uint32_t features, std::uint32_t pairs) : m_features(features)
{
    // Each two features allow 8 trigger values times 9 target values, so 2 features give 72
    // combinations. Fewer than two features give 0, and any size is refused before features - 1 is
    // used below.
    const std::uint64_t combinations =
        std::uint64_t{features} * (features > 0 ? features - 1 : 0) / 2 * kTriggerValues * kTargetValues;
    if (pairs == 0 || pairs > combinations) {
        throw std::invalid_argument("no rule set of these sizes");
    }
    m_pairs.reserve(pairs);
    std::set<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t>> taken;
    std::mt19937 random(kRuleSetSeed);
    std::uniform_int_distribution<std::uint32_t> anyFeature(0, features - 1);
    std::uniform_int_distribution<std::uint32_t> triggerValue(kFreeValue + 1, kFreeValue + kTriggerValues);
    std::uniform_int_distribution<std::uint32_t> targetValue(0, kTargetValues - 1);
    // Repeated draws are dropped, so this ends only because enough distinct pairs exist.
    while (m_pairs.size() < pairs) {
        std::uint32_t a = anyFeature(random);
        std::uint32_t b = anyFeature(random);
        if (a == b) {
            continue;
        }
        if (b < a) {
            std::swap(a, b);
        }
        // The order of the draws is part of the rule set: changing it changes the pairs.
        const std::uint32_t av = triggerValue(random);
        const std::uint32_t bv = TargetValue(targetValue(random));
        if (taken.emplace(a, av, b, bv).second) {
            m_pairs.push_back({a, av, b, bv});
        }
    }
    FindChange();
}

void ConstraintRuleSet::FindChange()
{
    // Only pairs whose target value is the starting value can break.
    std::set<std::pair<std::uint32_t, std::uint32_t>> breaking;
    for (const RestrictionPair& pair : m_pairs) {
        if (pair.targetValue == 0) {
            breaking.emplace(pair.triggerFeature, pair.triggerValue);
        }
    }
    if (breaking.empty()) {
        throw std::invalid_argument("no change breaks a pair");
    }
    // The set is sorted, so its first element has the lowest feature, then the lowest value.
    m_change = {breaking.begin()->first, breaking.begin()->second};
    m_resolved.assign(m_features, 0);
    m_resolved[m_change.feature] = m_change.value;
    // One pass is enough: targets move to value 1, which triggers nothing. Pairs restricting
    // another value are unbroken, as their targets still hold 0.
    for (const RestrictionPair& pair : m_pairs) {
        if (pair.triggerFeature == m_change.feature && pair.triggerValue == m_change.value && pair.targetValue == 0) {
            m_resolved[pair.targetFeature] = ResolverValue(pair);
        }
    }
}

bool ConstraintRuleSet::Breaks(const RestrictionPair& pair, const std::vector<std::uint32_t>& values)
{
    return values.at(pair.triggerFeature) == pair.triggerValue && values.at(pair.targetFeature) == pair.targetValue;
}

std::uint32_t ConstraintRuleSet::ResolverValue(const RestrictionPair& pair)
{
    return pair.targetValue == 0 ? kFreeValue : 0;
}

std::string ConstraintRuleSet::FeatureKeyword(std::uint32_t feature)
{
    return "bench-option-" + std::to_string(feature);
}

std::string ConstraintRuleSet::ValueKeyword(std::uint32_t value)
{
    return "value-" + std::to_string(value);
}

std::string ConstraintRuleSet::PpdOptionKeyword(std::uint32_t feature)
{
    char name[32];
    // Padding to four digits keeps option 1 from being a prefix of option 10.
    std::snprintf(name, sizeof name, "BenchOption%04u", static_cast<unsigned>(feature));
    return name;
}

std::string ConstraintRuleSet::PpdChoiceKeyword(std::uint32_t value)
{
    return "Value" + std::to_string(value);
}

}  // namespace constraintsbench
