// Where the default of a setting comes from: the layered look-up, the walk
// along the setting's contexts, switching layers, making the current
// settings the defaults and copying one default to another place.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "servicestesting.h"

namespace defaultsettingsresolution_test {

using namespace servicestesting;

constexpr int kInsertSheet = 200;
constexpr int kPageOverrides = 199;
constexpr int kContrast = 121;  // integer

// What one layer holds at a setting: nothing, or a value and its state.
struct Cell {
    int value = -1;
    bool specified = true;
};
const Cell kEmpty{};
Cell Open(int value) { return Cell{value, false}; }
Cell Set(int value) { return Cell{value, true}; }

void Put(Settings& layer, const SettingIdentifier& setting, const Cell& cell)
{
    if (cell.value < 0) {
        return;
    }
    layer.SetIntegerValue(setting, cell.value);
    if (!cell.specified) {
        layer.SetSettingState(setting, false);
    }
}

int ValueOf(const AttributeValue& value) { return static_cast<const IntegerValue&>(value).GetValue(); }

// An integer member of the media collection, and the same in its twin.
SettingIdentifier OrderCount() { return P({kMediaCol, kMediaOrderCount}); }
SettingIdentifier OrderCountInTwin()
{
    SettingIdentifier twin;
    twin.PushFeature(FeatureId(CXString("media-col-context"))).PushFeature(F(kMediaOrderCount));
    return twin;
}

class DefaultsTest : public ServicesTest {
protected:
    // The default of the setting: value (-1 for none), state, layer, place.
    std::string Resolve(const SettingIdentifier& setting)
    {
        DefaultSettingsEnum kind = DEFAULT_SETTINGS_ACTIVE;
        std::unique_ptr<SettingIdentifier> place;
        const std::unique_ptr<AttributeValue> value = defaults.GetDefaultAttributeValue(setting, kind, place);
        if (!value) {
            return "none";
        }
        return std::to_string(ValueOf(*value)) + (value->IsSpecified() ? " set " : " open ") +
               DefaultSettings::GetDebugDisplayString(kind).ToUtf8() + " at " + Render(*place);
    }
};

TEST_F(DefaultsTest, TheLayeredLookUpPrefersTheActiveLayerAndNeverPromotesALowerOne)
{
    struct Case {
        const char* name;
        DefaultSettingsEnum active;
        Cell standard, overridden, supplemental, printer;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"printer only", DEFAULT_SETTINGS_STANDARD, kEmpty, kEmpty, kEmpty, Set(7), "7 open DEFAULT_SETTINGS_PRINTER"},
        {"supplemental before printer", DEFAULT_SETTINGS_STANDARD, kEmpty, kEmpty, Set(4), Set(7),
         "4 open DEFAULT_SETTINGS_SUPPLEMENTAL"},
        {"standard active", DEFAULT_SETTINGS_STANDARD, Set(3), Set(5), Set(4), kEmpty, "3 set DEFAULT_SETTINGS_STANDARD"},
        {"overridden specified", DEFAULT_SETTINGS_OVERRIDDEN, Set(3), Set(5), kEmpty, kEmpty,
         "5 set DEFAULT_SETTINGS_OVERRIDDEN"},
        {"overridden open, standard specified", DEFAULT_SETTINGS_OVERRIDDEN, Set(3), Open(5), kEmpty, kEmpty,
         "3 open DEFAULT_SETTINGS_STANDARD"},
        {"both open", DEFAULT_SETTINGS_OVERRIDDEN, Open(3), Open(5), Set(4), kEmpty,
         "5 open DEFAULT_SETTINGS_OVERRIDDEN"},
        {"overridden empty", DEFAULT_SETTINGS_OVERRIDDEN, Set(3), kEmpty, Set(4), kEmpty,
         "3 set DEFAULT_SETTINGS_STANDARD"},
        {"nothing anywhere", DEFAULT_SETTINGS_OVERRIDDEN, kEmpty, kEmpty, kEmpty, kEmpty, "none"},
    };
    for (const Case& c : cases) {
        DefaultSettings layers(services, policies, services.GetFeatureChangeObserverManagerRef(),
                               static_cast<EventObserverManager&>(services.GetEventObserverManagerRef()));
        const SettingIdentifier copies = P({kCopiesFeature});
        Put(layers.GetSettings(DEFAULT_SETTINGS_STANDARD), copies, c.standard);
        Put(layers.GetSettings(DEFAULT_SETTINGS_OVERRIDDEN), copies, c.overridden);
        Put(layers.GetSettings(DEFAULT_SETTINGS_SUPPLEMENTAL), copies, c.supplemental);
        Put(layers.GetSettings(DEFAULT_SETTINGS_PRINTER), copies, c.printer);
        layers.ChangeActiveDefaultsKind(c.active);
        DefaultSettingsEnum kind = DEFAULT_SETTINGS_ACTIVE;
        const std::unique_ptr<AttributeValue> value = layers.LookUpDefaultValue(copies, kind);
        const std::string found = value ? std::to_string(ValueOf(*value)) + (value->IsSpecified() ? " set " : " open ") +
                                              DefaultSettings::GetDebugDisplayString(kind).ToUtf8()
                                        : "none";
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST_F(DefaultsTest, TheResolutionWalksTheContextsOfTheSetting)
{
    struct Case {
        const char* name;
        Cell ownStandard, ownPrinter, twinStandard, bareStandard;
        std::string expected;
    };
    const std::string own = Render(OrderCount());
    const std::string twin = Render(OrderCountInTwin());
    const std::string bare = Render(P({kMediaOrderCount}));
    const std::vector<Case> cases = {
        {"own place", Set(2), kEmpty, Set(3), kEmpty, "2 set DEFAULT_SETTINGS_STANDARD at " + own},
        {"first changed candidate", kEmpty, kEmpty, Set(3), kEmpty, "3 set DEFAULT_SETTINGS_STANDARD at " + twin},
        {"printer's own value beaten by a specified twin", kEmpty, Set(7), Set(3), kEmpty,
         "3 set DEFAULT_SETTINGS_STANDARD at " + twin},
        {"printer's own value when nothing better turns up", kEmpty, Set(7), kEmpty, Set(4),
         "7 open DEFAULT_SETTINGS_PRINTER at " + own},
        // Found only past an empty changed candidate: a fall-back, not the
        // setting's own default.
        {"bare setting past an empty twin", kEmpty, kEmpty, kEmpty, Set(4),
         "4 open DEFAULT_SETTINGS_STANDARD at " + bare},
        {"nothing", kEmpty, kEmpty, kEmpty, kEmpty, "none"},
    };
    for (const Case& c : cases) {
        for (DefaultSettingsEnum kind : {DEFAULT_SETTINGS_STANDARD, DEFAULT_SETTINGS_PRINTER}) {
            Layer(kind).GetRootList().DeleteAllAttributes();
        }
        Settings& standard = Layer(DEFAULT_SETTINGS_STANDARD);
        Put(standard, OrderCount(), c.ownStandard);
        Put(Layer(DEFAULT_SETTINGS_PRINTER), OrderCount(), c.ownPrinter);
        Put(standard, OrderCountInTwin(), c.twinStandard);
        Put(standard, P({kMediaOrderCount}), c.bareStandard);
        EXPECT_EQ(Resolve(OrderCount()), c.expected) << c.name;
    }
}

TEST_F(DefaultsTest, AWholeListOfCollectionsTakesNoDefaultFromAChangedContext)
{
    SettingIdentifier list(F(kPageOverrides), 0U);
    list.PushFeature(F(kInsertSheet));
    SettingIdentifier twin(F(kPageOverrides), 0U);
    twin.PushFeature(FeatureId(CXString("insert-sheet-context")));
    Layer(DEFAULT_SETTINGS_STANDARD).SetAttributeValue(std::make_unique<ListOfAttributes>(), twin);
    DefaultSettingsEnum kind = DEFAULT_SETTINGS_ACTIVE;
    std::unique_ptr<SettingIdentifier> place;
    ASSERT_TRUE(defaults.LookUpDefaultValue(twin, kind));
    EXPECT_EQ(defaults.GetDefaultAttributeValue(list, kind, place), nullptr);
}

TEST_F(DefaultsTest, AnIntegerWithoutAnyDefaultFallsBackToItsRanges)
{
    // The layers first, along the walk; the supported ranges only when no
    // candidate has a value.
    Support(SettingIdentifier(), {kMediaOrderCount});
    IntegerFeatureRef count = services.GetIntegerFeature(P({kMediaOrderCount}));
    struct Case {
        std::vector<RangeOfInteger> ranges;
        Cell printer;
        std::int32_t expected;
        bool specified;
    };
    const std::vector<Case> cases = {
        {{RangeOfInteger(-5, 10)}, kEmpty, 0, false},
        {{RangeOfInteger(3, 10), RangeOfInteger(20, 30)}, kEmpty, 3, false},
        {{RangeOfInteger(-10, -2)}, kEmpty, -10, false},
        {{RangeOfInteger(-10, -2)}, Set(6), 6, false},
    };
    for (const Case& c : cases) {
        Layer(DEFAULT_SETTINGS_PRINTER).GetRootList().DeleteAllAttributes();
        Put(Layer(DEFAULT_SETTINGS_PRINTER), P({kMediaOrderCount}), c.printer);
        caps.AddListOfRangesCapability(P({kMediaOrderCount}), c.ranges, false);
        std::int32_t value = 99;
        EXPECT_EQ(count.GetDefaultValue(value, kAssert), c.specified);
        EXPECT_EQ(value, c.expected);
    }
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kMediaOrderCount}), 8);
    std::int32_t value = 99;
    EXPECT_TRUE(count.GetDefaultValue(value, kAssert));
    EXPECT_EQ(value, 8);
}

TEST_F(DefaultsTest, OnlyTheOtherUpperLayerBecomesActiveAndOnlyThenIsItPostProcessed)
{
    defaults.SetPostProcessingEnabled(true);
    defaults.SetActiveDefaults(DEFAULT_SETTINGS_SUPPLEMENTAL);
    defaults.SetActiveDefaults(DEFAULT_SETTINGS_STANDARD);
    EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_STANDARD);
    EXPECT_TRUE(services.filters.empty());
    defaults.SetActiveDefaults(DEFAULT_SETTINGS_OVERRIDDEN);
    EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
    EXPECT_TRUE(services.filters.empty());  // filled with every feature: nothing to merge
}

TEST_F(DefaultsTest, MakingTheCurrentSettingsTheDefaultsTakesThemEveryTime)
{
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 3);
    services.GetIntegerFeature(P({kCopiesFeature})).SetValue(5);
    defaults.MakeCurrentSettingsTheActiveDefaults(FPE_ALL_FEATURES);
    EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
    EXPECT_EQ(services.filters.back(), std::to_string(FPE_ALL_FEATURES) + "/401/301");
    IntegerFeatureRef copies = services.GetIntegerFeature(P({kCopiesFeature}));
    std::int32_t value = 0;
    ASSERT_TRUE(copies.GetDefaultValue(value, kAssert));
    EXPECT_EQ(value, 5);

    // A second request while the overridden layer is active is not lost.
    copies.SetValue(9);
    defaults.MakeCurrentSettingsTheActiveDefaults(FPE_ALL_FEATURES);
    ASSERT_TRUE(copies.GetDefaultValue(value, kAssert));
    EXPECT_EQ(value, 9);
    EXPECT_FALSE(defaults.AreStandardDefaultsMerged());
}

TEST_F(DefaultsTest, APartialOverrideIsCompletedFromTheStandardLayerOnce)
{
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kCopiesFeature}), 3);
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kContrast}), 7);
    services.GetIntegerFeature(P({kContrast})).SetValue(2);
    // The feature set the overridden layer is filled with leaves out copies;
    // the merge, excluding that set, brings copies in.
    services.excluded = kCopiesFeature;
    defaults.MakeCurrentSettingsTheActiveDefaults(FPE_DEFAULT_SETTINGS_FEATURES);
    Settings& overridden = Layer(DEFAULT_SETTINGS_OVERRIDDEN);
    EXPECT_FALSE(overridden.IsSettingSpecified(P({kCopiesFeature})));  // post-processing still off
    EXPECT_FALSE(defaults.AreStandardDefaultsMerged());

    defaults.SetPostProcessingEnabled(true);
    defaults.PostProcessActiveDefaultsChange();
    EXPECT_EQ(services.filters.back(), std::to_string(FPE_DEFAULT_SETTINGS_FEATURES) + "/402/302");
    EXPECT_TRUE(defaults.AreStandardDefaultsMerged());
    std::int32_t value = 0;
    EXPECT_EQ(overridden.GetIntegerValue(P({kCopiesFeature}), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 3);
    EXPECT_EQ(overridden.GetIntegerValue(P({kContrast}), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 2);

    const std::size_t asked = services.filters.size();
    defaults.SetActiveDefaults(DEFAULT_SETTINGS_STANDARD);
    defaults.SetActiveDefaults(DEFAULT_SETTINGS_OVERRIDDEN);
    EXPECT_EQ(services.filters.size(), asked);  // merged once only
}

TEST_F(DefaultsTest, CopyingADefaultLeavesThePrinterLayerAlone)
{
    const SettingIdentifier from = P({kCopiesFeature});
    const SettingIdentifier to = P({kMediaCol, kMediaOrderCount});
    for (DefaultSettingsEnum kind : {DEFAULT_SETTINGS_STANDARD, DEFAULT_SETTINGS_OVERRIDDEN,
                                     DEFAULT_SETTINGS_SUPPLEMENTAL, DEFAULT_SETTINGS_PRINTER}) {
        Layer(kind).SetIntegerValue(from, static_cast<std::int32_t>(kind) + 10);
    }
    ASSERT_TRUE(defaults.ChangeActiveDefaultsKind(DEFAULT_SETTINGS_OVERRIDDEN));
    const int before = services.notified;
    defaults.CopyDefaultValue(from, to);
    EXPECT_GT(services.notified, before);
    std::int32_t value = 0;
    for (DefaultSettingsEnum kind : {DEFAULT_SETTINGS_STANDARD, DEFAULT_SETTINGS_OVERRIDDEN,
                                     DEFAULT_SETTINGS_SUPPLEMENTAL}) {
        EXPECT_EQ(Layer(kind).GetIntegerValue(to, value), SETTING_SPECIFIED) << kind;
        EXPECT_EQ(value, static_cast<std::int32_t>(kind) + 10) << kind;
    }
    EXPECT_EQ(Layer(DEFAULT_SETTINGS_PRINTER).GetIntegerValue(to, value), SETTING_ABSENT);
}

}  // namespace defaultsettingsresolution_test
