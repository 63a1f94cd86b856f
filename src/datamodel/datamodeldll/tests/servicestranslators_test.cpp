// The attribute-bytes translators the services hand out, over the settings
// and with the filters each getter stands for, and overridden defaults
// imported from such a list.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "datamodel/translators/defaultsettingsattributefilter.h"
#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesvalue.h"

namespace servicestranslators_test {

using namespace DataModelIds;

// "adjust-contrast" and "adjust-lightness": integers kept in the defaults.
constexpr int kContrast = 121;
// Differs from kContrast by one, and both are stored as plain integers, so a list that mixes the
// two up shows as a wrong value instead of a type error.
constexpr int kLightness = 120;
// "recipient-mailbox-number" and "tkdv-priv-ui-copies": integers the
// defaults do not take part in.
constexpr int kMailbox = 384;
constexpr int kUiCopies = 2276;
// "media-col-context", which holds "media-col", and its member "media-type"
// with "stationery".
constexpr int kMediaColContext = 510;
// Middle step of the path 510/210/175. A list entry is looked up by the outermost feature, so
// tests search for kMediaColContext and do not look for this one.
constexpr int kMediaCol = 210;
constexpr int kMediaType = 175;
constexpr int kStationery = 6800;

const auto kAssert = static_cast<UnsupportedFeatureAssertEnum>(0);

// Pushes the features from the outermost to the leaf, with no item index on any of them. P({510,
// 210, 175}) names the media type inside its two parents, P({121}) a top-level integer, and an
// empty list leaves the root path.
SettingIdentifier P(std::initializer_list<int> features)
{
    SettingIdentifier path;
    for (int feature : features) {
        path.PushFeature(static_cast<tagFeatureEnum>(feature));
    }
    return path;
}

// The top-level entry of the feature, or null.
const AttributeBytes* Entry(const AttributeBytesRawList& list, int feature)
{
    const AttributeBytesFeatureId id(feature);
    // Just the entries at the top of the list are compared. A member nested in a context is not
    // found here even when it was exported, which is why the tests ask for the context's own
    // feature. The pointer handed back refers into the list, so the list has to outlive it.
    for (const AttributeBytes& entry : list.GetEntries()) {
        if (entry.GetAttributeBytesId() == id) {
            return &entry;
        }
    }
    return nullptr;
}

// The integer exported for the feature, if any.
std::optional<std::int32_t> ExportedInteger(const AttributeBytesRawList& list, int feature)
{
    const AttributeBytes* entry = Entry(list, feature);
    // The kind is compared before the cast below, because static_cast does not check it and would
    // read another value class as an integer. A missing entry and an entry of another kind both
    // give nullopt, so comparing the result with a number fails in either case.
    if (entry == nullptr ||
        entry->GetAttributeBytesValue().GetAttributeBytesValueType() != AttributeBytesValue::ABVT_INTEGER) {
        return std::nullopt;
    }
    return static_cast<const AttributeBytesIntegerValue&>(entry->GetAttributeBytesValue()).GetValue();
}

// Builds by hand the sort of list an export yields: each pair becomes one top-level entry of
// feature id and integer value. {{121, 6}, {120, 8}} gives two entries, in that order.
AttributeBytesRawList IntegerList(std::initializer_list<std::pair<int, std::int32_t>> entries)
{
    AttributeBytesRawList list;
    for (const auto& [feature, value] : entries) {
        list.AddAttributeBytes(AttributeBytes(std::make_unique<AttributeBytesFeatureId>(feature),
                                              std::make_unique<AttributeBytesIntegerValue>(value, true)));
    }
    return list;
}

// Takes the job root and one feature, nothing else.
class OneFeatureFilter : public AttributeFilter {
public:
    // Both base arguments are the inclusive ones, but the decision below does not consult them:
    // the feature alone counts.
    explicit OneFeatureFilter(int feature)
        : AttributeFilter(nullptr, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE, VALUE_SCOPE_ALL, false), m_feature(feature)
    {
    }
    // One rule serves both directions, so what this filter lets out it also lets in.
    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override
    {
        return IsIncludedForImport(setting, isList);
    }
    bool IsIncludedForImport(const SettingIdentifier& setting, bool) const override
    {
        // The leaf is compared without regard to the parents above it: for feature 121 both 121
        // and 510/121 pass, while 510/210/175 does not. The root is let through separately, since
        // its leaf is not the chosen feature.
        return setting.IsFeatJob() || static_cast<int>(setting.GetLeafFeatureEnum()) == m_feature;
    }
    // The copy constructor carries m_feature along, so a clone decides exactly as its source does.
    std::unique_ptr<AttributeFilter> Clone() const override { return std::make_unique<OneFeatureFilter>(*this); }

private:
    int m_feature;
};

// Fixture around one whole model. Googletest builds a new fixture object for each test, so the
// layers, the active kind and the population state start afresh and nothing written by one test
// reaches the next.
class ServicesTranslators : public ::testing::Test {
protected:
    // Population switches the defaults' post-processing on. The tests that
    // write a context into a default layer leave the model unpopulated (see
    // the disabled test at the end).
    void Populate()
    {
        // No data sources are needed: populating from an empty list is enough to turn
        // post-processing on, which the merging test asserts before it relies on it.
        std::vector<DataSource*> sources;
        model.PopulateFromSourceData(sources, false);
    }

    // A default-settings feature, one outside the defaults, and a member of
    // a context feature.
    static void Fill(Settings& settings, std::int32_t contrast)
    {
        // The contrast is the caller's, so each tree can be given its own number and an export
        // shows which tree it was read from. The mailbox number is the same everywhere, because
        // tests just check that it is left out.
        settings.SetIntegerValue(P({kContrast}), contrast);
        settings.SetIntegerValue(P({kMailbox}), 4);
        settings.SetOptionValue(P({kMediaColContext, kMediaCol, kMediaType}),
                                ValueId(static_cast<tagValueEnum>(kStationery)));
    }

    // Gives the layer itself, so writes go straight into it and its address can be compared with a
    // translator's settings. DEFAULT_SETTINGS_ACTIVE is accepted too and stands for whichever
    // layer is active at the time of the call.
    Settings& Layer(DefaultSettingsEnum kind) { return model.GetDefaultSettingsRef().GetSettings(kind); }

    // Reads through the model's feature reference and not from a named layer, so the answer
    // follows the active defaults. The value starts at -1, which no test writes, so a call that
    // sets nothing cannot pass for a real default.
    std::int32_t DefaultContrast(bool& specified)
    {
        std::int32_t value = -1;
        specified = model.GetIntegerFeature(P({kContrast})).GetDefaultValue(value, kAssert);
        return value;
    }

    DataModelManager model{DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false};
};

TEST_F(ServicesTranslators, TheGivenFilterIsTheTranslatorsOwnOverTheCurrentSettings)
{
    Settings& current = model.GetCurrentSettingsRef();
    current.SetIntegerValue(P({kContrast}), 7);
    current.SetIntegerValue(P({kLightness}), 3);

    auto filter = std::make_unique<OneFeatureFilter>(kContrast);
    // The address has to be noted before the move, which leaves the unique_ptr null. Comparing it
    // later shows that the translator holds this very object and not a clone of it.
    const AttributeFilter* given = filter.get();
    const std::unique_ptr<AttributeBytesListTranslator> translator =
        model.GetAttributeBytesListTranslator(std::move(filter));
    EXPECT_EQ(&translator->GetSettings(), &current);
    EXPECT_EQ(&translator->GetAttributeFilter(), given);

    const AttributeBytesRawList exported = translator->ExportSettings();
    EXPECT_EQ(ExportedInteger(exported, kContrast), 7);
    // Lightness was set to 3 above, so its absence is the filter's doing and not that of an unset
    // feature.
    EXPECT_EQ(Entry(exported, kLightness), nullptr);
}

// Exports the same filled tree twice, changing just the contexts argument. The contrast has to
// come out both times, and the media context in the inclusive case alone.
TEST_F(ServicesTranslators, TheFilterOfTheThreeArgumentsIsMadeByTheModel)
{
    Fill(model.GetCurrentSettingsRef(), 7);
    struct Case {
        const char* name;
        IncludeOrExcludeContextsEnum contexts;
        bool contextExported;
    };
    const Case cases[] = {
        {"contexts included", IOECONTEXT_INCLUSIVE, true},
        {"contexts excluded", IOECONTEXT_EXCLUSIVE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AttributeBytesListTranslator> translator =
            model.GetAttributeBytesListTranslator(FPE_ALL_DEFAULT_SETTINGS_FEATURES, c.contexts, IOEFE_INCLUSIVE);
        EXPECT_EQ(&translator->GetSettings(), &model.GetCurrentSettingsRef());
        const AttributeFilter& filter = translator->GetAttributeFilter();
        // typeid on a reference to a polymorphic class yields the dynamic type, so this checks the
        // concrete filter class behind the base interface.
        EXPECT_EQ(std::type_index(typeid(filter)), std::type_index(typeid(DefaultSettingsAttributeFilter)));
        EXPECT_EQ(filter.GetContextFilter(), c.contexts);
        EXPECT_EQ(filter.GetFeatureFilter(), IOEFE_INCLUSIVE);

        const AttributeBytesRawList exported = translator->ExportSettings();
        EXPECT_EQ(ExportedInteger(exported, kContrast), 7);
        // Fill gave the mailbox number the value 4, so a missing entry means that the feature set
        // kept it out.
        EXPECT_EQ(Entry(exported, kMailbox), nullptr);
        EXPECT_EQ(Entry(exported, kMediaColContext) != nullptr, c.contextExported);
    }
}

// Gives each of the four layers its own contrast, 1 to 4, and the current settings 5. A translator
// bound to the wrong tree then fails on the exported number as well as on the address.
TEST_F(ServicesTranslators, TheDefaultSettingsTranslatorWorksOnTheLayerAskedForWithContextsIncluded)
{
    struct Case {
        const char* name;
        DefaultSettingsEnum kind;
        std::int32_t contrast;
    };
    const Case cases[] = {
        {"standard", DEFAULT_SETTINGS_STANDARD, 1},
        {"overridden", DEFAULT_SETTINGS_OVERRIDDEN, 2},
        {"supplemental", DEFAULT_SETTINGS_SUPPLEMENTAL, 3},
        {"printer", DEFAULT_SETTINGS_PRINTER, 4},
    };
    // All layers are filled before any translator is checked. Filling and checking in one loop
    // would test the first layer while the later ones were still empty, and a mix-up between them
    // could go unseen.
    for (const Case& c : cases) {
        Fill(Layer(c.kind), c.contrast);
    }
    Fill(model.GetCurrentSettingsRef(), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<AttributeBytesListTranslator> translator =
            model.GetAttributeBytesListTranslatorForDefaultSettings(FPE_ALL_DEFAULT_SETTINGS_FEATURES, c.kind);
        EXPECT_EQ(&translator->GetSettings(), &Layer(c.kind));
        const AttributeFilter& filter = translator->GetAttributeFilter();
        EXPECT_EQ(std::type_index(typeid(filter)), std::type_index(typeid(DefaultSettingsAttributeFilter)));
        EXPECT_EQ(filter.GetContextFilter(), IOECONTEXT_INCLUSIVE);
        EXPECT_EQ(filter.GetFeatureFilter(), IOEFE_INCLUSIVE);

        const AttributeBytesRawList exported = translator->ExportSettings();
        EXPECT_EQ(ExportedInteger(exported, kContrast), c.contrast);
        EXPECT_EQ(Entry(exported, kMailbox), nullptr);
        // This getter takes no contexts argument, so the context must come out for each layer.
        EXPECT_NE(Entry(exported, kMediaColContext), nullptr);
    }
}

// Switches the active layer back and forth and asks for a new translator after each switch. The
// return to the standard layer in the third step shows that the getter looks up the active layer
// per call and does not stick to an earlier one.
TEST_F(ServicesTranslators, TheDefaultsTranslatorFollowsTheActiveLayer)
{
    Fill(Layer(DEFAULT_SETTINGS_STANDARD), 1);
    Fill(Layer(DEFAULT_SETTINGS_OVERRIDDEN), 2);
    DefaultSettings& defaults = model.GetDefaultSettingsRef();
    struct Step {
        DefaultSettingsEnum active;
        std::int32_t contrast;
    };
    const Step steps[] = {
        {DEFAULT_SETTINGS_STANDARD, 1},
        {DEFAULT_SETTINGS_OVERRIDDEN, 2},
        {DEFAULT_SETTINGS_STANDARD, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(DefaultSettings::GetDebugDisplayString(step.active).ToUtf8());
        defaults.SetActiveDefaults(step.active);
        // Ends the test at once if the switch did not happen, because the checks below would then
        // compare against a layer that is not active.
        ASSERT_EQ(defaults.GetActiveDefaultsKind(), step.active);
        const std::unique_ptr<AttributeBytesListTranslator> translator =
            model.GetAttributeBytesListTranslatorForDefaults(FPE_ALL_DEFAULT_SETTINGS_FEATURES);
        EXPECT_EQ(&translator->GetSettings(), &Layer(step.active));
        EXPECT_EQ(translator->GetAttributeFilter().GetContextFilter(), IOECONTEXT_INCLUSIVE);
        EXPECT_EQ(translator->GetAttributeFilter().GetFeatureFilter(), IOEFE_INCLUSIVE);

        const AttributeBytesRawList exported = translator->ExportSettings();
        EXPECT_EQ(ExportedInteger(exported, kContrast), step.contrast);
        EXPECT_NE(Entry(exported, kMediaColContext), nullptr);
    }
}

// Imports with the set of all features, so both listed integers must land in the overridden layer,
// which also becomes the active one. The standard layer's contrast of 1 is there to show that the
// import writes beside it and not over it.
TEST_F(ServicesTranslators, ImportingOverriddenDefaultsActivatesAndFillsTheOverriddenLayer)
{
    Populate();
    DefaultSettings& defaults = model.GetDefaultSettingsRef();
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kContrast}), 1);

    defaults.ImportOverriddenDefaults(FPE_ALL_FEATURES, IntegerList({{kContrast, 6}, {kLightness, 8}}));

    EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
    EXPECT_EQ(defaults.GetOverriddenFeatures(), FPE_ALL_FEATURES);
    // One variable takes each result in turn, so the returned state is checked before the number:
    // a lookup that found nothing could leave the previous value in it.
    std::int32_t value = 0;
    EXPECT_EQ(Layer(DEFAULT_SETTINGS_OVERRIDDEN).GetIntegerValue(P({kContrast}), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 6);
    EXPECT_EQ(Layer(DEFAULT_SETTINGS_OVERRIDDEN).GetIntegerValue(P({kLightness}), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 8);
    // The standard layer keeps its own.
    EXPECT_EQ(Layer(DEFAULT_SETTINGS_STANDARD).GetIntegerValue(P({kContrast}), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 1);
    // Lightness 8 came from the list alone, so finding it here would mean that the import had
    // leaked into the standard layer.
    EXPECT_EQ(Layer(DEFAULT_SETTINGS_STANDARD).GetIntegerValue(P({kLightness}), value), SETTING_ABSENT);
}

// Uses one feature for each outcome: contrast is in the list and in the set, the mailbox number is
// in the list but outside the set, and the copies feature is in the standard layer alone.
TEST_F(ServicesTranslators, ImportingOverriddenDefaultsTakesTheGivenFeaturesAndMergesTheRest)
{
    Populate();
    DefaultSettings& defaults = model.GetDefaultSettingsRef();
    // The merge at the end of the import depends on post-processing, which Populate turned on.
    // Without this check a failed setup would look like a failed merge.
    ASSERT_TRUE(defaults.IsPostProcessingEnabled());
    // Not in the imported list, so the 3 found later in the overridden layer can have come from
    // the merge alone.
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kUiCopies}), 3);

    defaults.ImportOverriddenDefaults(FPE_ALL_DEFAULT_SETTINGS_FEATURES,
                                      IntegerList({{kContrast, 6}, {kMailbox, 9}}));

    EXPECT_EQ(defaults.GetOverriddenFeatures(), FPE_ALL_DEFAULT_SETTINGS_FEATURES);
    Settings& overridden = Layer(DEFAULT_SETTINGS_OVERRIDDEN);
    std::int32_t value = 0;
    EXPECT_EQ(overridden.GetIntegerValue(P({kContrast}), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 6);
    // Outside the feature set the list is not read ...
    EXPECT_EQ(overridden.GetIntegerValue(P({kMailbox}), value), SETTING_ABSENT);
    // ... and the standard layer completes the overridden one.
    EXPECT_EQ(overridden.GetIntegerValue(P({kUiCopies}), value), SETTING_SPECIFIED);
    EXPECT_EQ(value, 3);
    EXPECT_TRUE(defaults.AreStandardDefaultsMerged());
}

// With the overridden layer already active the import is a no-op: no value is read, no set is
// recorded, nothing is merged. A caller cannot refresh the overridden defaults by importing again
// while they are active.
TEST_F(ServicesTranslators, ImportingOverriddenDefaultsDoesNothingWhileTheyAreActive)
{
    Populate();
    DefaultSettings& defaults = model.GetDefaultSettingsRef();
    defaults.SetActiveDefaults(DEFAULT_SETTINGS_OVERRIDDEN);
    Layer(DEFAULT_SETTINGS_OVERRIDDEN).SetIntegerValue(P({kContrast}), 2);
    // Bait for the merge: if the standard layer were merged after all, this 3 would turn up in the
    // overridden layer and fail the last check.
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kMailbox}), 3);

    defaults.ImportOverriddenDefaults(FPE_ALL_DEFAULT_SETTINGS_FEATURES,
                                      IntegerList({{kContrast, 6}, {kLightness, 8}}));

    EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
    // Still the set of all features, although the call passed the narrower one, so the argument
    // was not recorded.
    EXPECT_EQ(defaults.GetOverriddenFeatures(), FPE_ALL_FEATURES);
    EXPECT_FALSE(defaults.AreStandardDefaultsMerged());
    Settings& overridden = Layer(DEFAULT_SETTINGS_OVERRIDDEN);
    std::int32_t value = 0;
    EXPECT_EQ(overridden.GetIntegerValue(P({kContrast}), value), SETTING_SPECIFIED);
    // The 2 written before the call stands; the list's 6 was not taken.
    EXPECT_EQ(value, 2);
    EXPECT_EQ(overridden.GetIntegerValue(P({kLightness}), value), SETTING_ABSENT);
    EXPECT_EQ(overridden.GetIntegerValue(P({kMailbox}), value), SETTING_ABSENT);
}

// Follows one value all the way: contrast 7 leaves the current settings as a list entry, enters
// the overridden layer, and is then what the model reports as the default in place of the standard
// layer's 1.
TEST_F(ServicesTranslators, CurrentSettingsExportedAndImportedAsOverriddenDefaultsBecomeTheDefaults)
{
    Populate();
    Layer(DEFAULT_SETTINGS_STANDARD).SetIntegerValue(P({kContrast}), 1);
    bool specified = false;
    // Establishes that the standard layer answers first, so the later 7 is a real change.
    ASSERT_EQ(DefaultContrast(specified), 1);
    Fill(model.GetCurrentSettingsRef(), 7);

    // The translator is a temporary that is destroyed at the end of this statement; the list is
    // kept in a variable of its own for the import below.
    const AttributeBytesRawList exported =
        model.GetAttributeBytesListTranslator(FPE_ALL_DEFAULT_SETTINGS_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE)
            ->ExportSettings();
    model.GetDefaultSettingsRef().ImportOverriddenDefaults(FPE_ALL_DEFAULT_SETTINGS_FEATURES, exported);

    EXPECT_EQ(DefaultContrast(specified), 7);
    EXPECT_TRUE(specified);
    // The context travels too.
    ValueId mediaType;
    // Active means the overridden layer here, because the import has just switched to it.
    EXPECT_EQ(Layer(DEFAULT_SETTINGS_ACTIVE).GetOptionValue(P({kMediaColContext, kMediaCol, kMediaType}), mediaType),
              SETTING_SPECIFIED);
    EXPECT_EQ(mediaType, ValueId(static_cast<tagValueEnum>(kStationery)));
}

// Once the model is populated the active defaults have the supported-feature
// manager, and creating "media-col-context" there makes it ask whether that
// context has a supported-features capability, which the dictionary gives
// it none of: the answer is no, not an unknown key.
TEST_F(ServicesTranslators, AContextWrittenIntoThePopulatedActiveDefaultsIsKept)
{
    Populate();
    Settings& standard = Layer(DEFAULT_SETTINGS_STANDARD);
    const SettingIdentifier path = P({kMediaColContext, kMediaCol, kMediaType});
    // Stops the test if the write throws, since the read below would then say nothing about
    // whether the value is kept.
    ASSERT_NO_THROW(standard.SetOptionValue(path, ValueId(static_cast<tagValueEnum>(kStationery))));
    ValueId mediaType;
    EXPECT_EQ(standard.GetOptionValue(path, mediaType), SETTING_SPECIFIED);
}

}  // namespace servicestranslators_test
