// One set of flat option rules, the same for every engine the constraint
// benchmarks compare: option features of ten values each, and restriction
// pairs "when feature A holds value a, feature B must not hold value b",
// each with a resolver that moves B where our constraint engine moves it.
//
// The engine moves a restricted option to the first value it leaves free:
// its default, value 0, unless that is the restricted one, then the values
// in their order. So a pair's resolver is value 0, or value 1 when the pair
// restricts value 0.
//
// Every feature starts at value 0, which no pair names as its trigger, so
// the starting state breaks no pair and the pairs it can break restrict
// value 0. A pair points from a feature to a later one. No pair names value
// 1, neither as trigger nor as target, so moving to it never breaks a
// further pair: such a conflict ends in one step, which is all libcups
// resolvers can do (cupstestppd checks each resolver for it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace constraintsbench {

struct RestrictionPair {
    std::uint32_t triggerFeature;
    std::uint32_t triggerValue;
    std::uint32_t targetFeature;
    std::uint32_t targetValue;
};

struct UserChange {
    std::uint32_t feature;
    std::uint32_t value;
};

class ConstraintRuleSet {
public:
    static constexpr std::uint32_t kValuesPerFeature = 10;
    // The value no pair names.
    static constexpr std::uint32_t kFreeValue = 1;

    // Pairs distinct in trigger, target feature and target value, drawn from
    // a fixed seed: the same sizes always give the same rules.
    // std::invalid_argument when the sizes allow no such set or no change
    // breaks a pair.
    ConstraintRuleSet(std::uint32_t features, std::uint32_t pairs);

    std::uint32_t GetFeatureCount() const { return m_features; }
    const std::vector<RestrictionPair>& GetPairs() const { return m_pairs; }
    // The user change the benchmarks make: the first, by feature and value,
    // that breaks a pair.
    const UserChange& GetChange() const { return m_change; }
    // The values after the change with every broken pair resolved.
    const std::vector<std::uint32_t>& GetResolvedValues() const { return m_resolved; }

    // Whether the values break the pair; values[f] is feature f's value.
    static bool Breaks(const RestrictionPair& pair, const std::vector<std::uint32_t>& values);
    // What the pair's resolver moves its target to.
    static std::uint32_t ResolverValue(const RestrictionPair& pair);

    // The names in the constraint file: "bench-option-7", "value-3".
    static std::string FeatureKeyword(std::uint32_t feature);
    static std::string ValueKeyword(std::uint32_t value);
    // The names in the PPD: "BenchOption0007", "Value3" (no option name is
    // the beginning of another).
    static std::string PpdOptionKeyword(std::uint32_t feature);
    static std::string PpdChoiceKeyword(std::uint32_t value);

private:
    void FindChange();

    std::uint32_t m_features;
    std::vector<RestrictionPair> m_pairs;
    UserChange m_change{};
    std::vector<std::uint32_t> m_resolved;
};

}  // namespace constraintsbench
