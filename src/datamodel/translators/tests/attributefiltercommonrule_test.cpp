// The inclusion rule every selective filter shares: inclusive and exclusive
// feature filters, the parent fall-back up to the job root, the context
// check and the three ways capabilities are answered.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "datamodel/translators/attributefilter.h"
#include "filtertesting.h"

namespace attributefiltercommonrule_test {

using namespace filtertesting;

// Passes the features of its set, through the shared rule.
class RuleFilter : public AttributeFilter {
public:
    using AttributeFilter::CapabilityRuleEnum;
    using AttributeFilter::CAPABILITIES_FOLLOW_FEATURE_FILTER;
    using AttributeFilter::CAPABILITIES_REFUSED;
    using AttributeFilter::CAPABILITIES_TESTED;

    // Passes a null pointer to the base as its first argument; the feature answers come from the
    // passing set, which is taken by value and moved into the filter.
    RuleFilter(IncludeOrExcludeContextsEnum contexts, IncludeOrExcludeFeaturesEnum features,
               CapabilityRuleEnum capabilities, std::set<tagFeatureEnum> passing)
        : AttributeFilter(nullptr, contexts, features, VALUE_SCOPE_ALL, false),
          m_capabilities(capabilities),
          m_passing(std::move(passing))
    {
    }
    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override
    {
        // Export takes the import path, so both directions answer alike and write to the same
        // asked log.
        return IsIncludedForImport(setting, isList);
    }
    bool IsIncludedForImport(const SettingIdentifier& setting, bool) const override
    {
        // The shared rule decides whether and how often to call this test. Each call logs the
        // rendered identifier and then looks up only the leaf feature, so kMediaType passes under
        // any parent as long as it is in the set.
        return IsIncludedByCommonRule(setting, m_capabilities, [this](const SettingIdentifier& id) {
            asked.push_back(Render(id));
            return m_passing.count(id.GetLeafFeatureEnum()) != 0;
        });
    }
    // The copy constructor carries over the capability rule, the passing set and also the entries
    // already in asked.
    std::unique_ptr<AttributeFilter> Clone() const override { return std::make_unique<RuleFilter>(*this); }

    // Mutable because the const inclusion methods append to it. Entries accumulate over calls, so
    // a check of the order needs a filter that has not been asked before.
    mutable std::vector<std::string> asked;

private:
    CapabilityRuleEnum m_capabilities;
    std::set<tagFeatureEnum> m_passing;
};

// The leaf feature of an identifier built without arguments: in the table, SettingIdentifier()
// under an exclusive filter is left out with {kRoot} and included with an empty set.
constexpr tagFeatureEnum kRoot = FEATURE_ENUM_TKDV_JOB;

// One row: how the filter is built, the features its own test lets through, the setting asked
// about and the expected answer. The text in what is printed when the row fails.
struct RuleCase {
    const char* what;
    IncludeOrExcludeContextsEnum contexts;
    IncludeOrExcludeFeaturesEnum features;
    RuleFilter::CapabilityRuleEnum capabilities;
    std::set<tagFeatureEnum> passing;
    SettingIdentifier setting;
    bool included;
};

TEST(AttributeFilterCommonRule, AnswersEveryCombinationOfFeatureFilterContextsAndCapabilities)
{
    const auto follow = RuleFilter::CAPABILITIES_FOLLOW_FEATURE_FILTER;
    const auto refused = RuleFilter::CAPABILITIES_REFUSED;
    const auto tested = RuleFilter::CAPABILITIES_TESTED;
    const SettingIdentifier child(kMediaCol, kMediaType);
    // A capability identifier still has the feature as its leaf, which is why kCopies in the
    // passing set lets a tested capability through.
    const SettingIdentifier capability(kCopies, CAPTYPE_SUPPORTED_VALUES);
    const SettingIdentifier contextCapability(kCoverFrontContext, CAPTYPE_SUPPORTED_FEATURES);
    // An exclusive filter inverts the outcome of the parent walk: with {kRoot, kMediaType} the
    // child passes but kMediaCol fails, so the child is included. An excluded context counts as a
    // failed test, so an exclusive filter includes it even though the set holds it. Refused
    // capabilities are not inverted and stay out under both feature filters; following ones depend
    // on the feature filter alone, true for inclusive and false for exclusive.
    const RuleCase cases[] = {
        // Inclusive: the setting's own test decides, whatever its parents say.
        {"inclusive, passing child of a failing parent", IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, follow,
         {kMediaType}, child, true},
        {"inclusive, failing child of a passing parent", IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, follow,
         {kMediaCol, kRoot}, child, false},
        // Exclusive: left out only when the whole chain to the root passes.
        {"exclusive, the chain passes up to the root", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, follow,
         {kRoot, kMediaCol, kMediaType}, child, false},
        {"exclusive, the parent fails", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, follow, {kRoot, kMediaType}, child,
         true},
        {"exclusive, the root fails", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, follow, {kMediaCol, kMediaType}, child,
         true},
        {"exclusive, the setting fails", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, follow, {kRoot, kMediaCol}, child,
         true},
        {"exclusive, the passing root has no parent", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, follow, {kRoot},
         SettingIdentifier(), false},
        {"exclusive, the failing root", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, follow, {}, SettingIdentifier(), true},
        // The collection context features.
        {"excluded contexts never pass an inclusive filter", IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE, follow,
         {kCoverFrontContext}, SettingIdentifier(kCoverFrontContext), false},
        {"included contexts pass", IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, follow, {kCoverFrontContext},
         SettingIdentifier(kCoverFrontContext), true},
        {"excluded contexts fail the test and an exclusive filter carries them", IOECONTEXT_EXCLUSIVE,
         IOEFE_EXCLUSIVE, follow, {kRoot, kCoverFrontContext}, SettingIdentifier(kCoverFrontContext), true},
        {"context exclusion leaves other features alone", IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE, follow, {kCopies},
         SettingIdentifier(kCopies), true},
        // Capabilities.
        {"following capabilities pass an inclusive filter", IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, follow, {},
         capability, true},
        {"following capabilities fail an exclusive filter", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, follow,
         {kRoot, kCopies}, capability, false},
        {"refused capabilities", IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, refused, {kCopies}, capability, false},
        {"refused capabilities, exclusive", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, refused, {}, capability, false},
        {"tested capability passing", IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, tested, {kCopies}, capability, true},
        {"tested capability failing", IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, tested, {kRoot}, capability, false},
        {"tested capability of a context feature skips the context check", IOECONTEXT_EXCLUSIVE, IOEFE_INCLUSIVE,
         tested, {kCoverFrontContext}, contextCapability, true},
        {"tested capability, exclusive, its parent passes", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, tested,
         {kRoot, kCopies}, capability, false},
        {"tested capability, exclusive, its parent fails", IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, tested, {kCopies},
         capability, true},
    };
    for (const RuleCase& c : cases) {
        // Each row gets its own filter, and only the import direction is asked because export
        // forwards to it.
        const RuleFilter filter(c.contexts, c.features, c.capabilities, c.passing);
        EXPECT_EQ(filter.IsIncludedForImport(c.setting, false), c.included) << c.what;
    }
}

TEST(AttributeFilterCommonRule, AnExclusiveFilterWalksTheParentsInOrderAndStopsAtTheFirstThatFails)
{
    // Three parents lie above this setting: the walk drops kMediaType, then kMediaCol, then
    // kPageOverrides together with its number 1, which lands on the root.
    const SettingIdentifier deep(kPageOverrides, 1u, kMediaCol, kMediaType);
    RuleFilter all(IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, RuleFilter::CAPABILITIES_FOLLOW_FEATURE_FILTER,
                   {kRoot, kPageOverrides, kMediaCol, kMediaType});
    EXPECT_FALSE(all.IsIncludedForImport(deep, false));
    // All four identifiers pass, so the walk reaches the root and the setting is left out. The log
    // must hold the setting first and then its parents from nearest to farthest.
    EXPECT_EQ(all.asked,
              (std::vector<std::string>{Render(deep), Render(SettingIdentifier(kPageOverrides, 1u, kMediaCol)),
                                        Render(SettingIdentifier(kPageOverrides, 1u)), Render(SettingIdentifier())}));

    RuleFilter middle(IOECONTEXT_INCLUSIVE, IOEFE_EXCLUSIVE, RuleFilter::CAPABILITIES_FOLLOW_FEATURE_FILTER,
                      {kRoot, kPageOverrides, kMediaType});
    EXPECT_TRUE(middle.IsIncludedForImport(deep, false));
    // kMediaCol is not in the set: the setting itself passes, its first parent fails, and the walk
    // ends after two questions without asking about kPageOverrides or the root.
    EXPECT_EQ(middle.asked.size(), 2u);

    // An inclusive filter asks once.
    RuleFilter inclusive(IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, RuleFilter::CAPABILITIES_FOLLOW_FEATURE_FILTER, {});
    EXPECT_FALSE(inclusive.IsIncludedForImport(deep, true));
    // The empty set fails the setting at once, and the single entry shows that the parents were
    // not consulted.
    EXPECT_EQ(inclusive.asked.size(), 1u);
}

}  // namespace attributefiltercommonrule_test
