#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "complugins/tavikui/settingsapi/apistaplingwalk.h"
#include "complugins/tavikui/settingsapi/itavikdriversettingshelper.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "devicelikemodel.h"

namespace apistaplingwalk_test {

struct Offer {
    const char* feature;
    std::vector<const char*> values;
};

// The stapling features of a finisher that staples one corner, two on an
// edge and many: simple staple, 1 staple and 2 staples, no center, 4 or
// multi staple feature.
const std::vector<Offer> kFinisherOffers = {
    {"tkdv-ui-finshing-simple-staple", {"tkdv-20", "tkdv-28", "tkdv-2001"}},
    {"tkdv-ui-finshing-1-staple", {"tkdv-20", "tkdv-22"}},
    {"tkdv-ui-finshing-2-staples", {"tkdv-28", "tkdv-29"}},
};

// Offers the stapling features with their values, none of them set, and
// the device's stapling ability ("tkdv-device-staple") unless it is null.
struct StaplingDevice : DataSource {
    std::vector<Offer> offers = kFinisherOffers;
    const char* ability = "stapling-capable";
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        std::vector<Offer> all = offers;
        if (ability != nullptr) {
            all.push_back({"tkdv-device-staple", {"stapling-capable", "not-stapling-capable"}});
        }
        std::vector<FeatureId> features;
        for (const Offer& offer : all) {
            features.emplace_back(CXString(offer.feature));
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
        for (const Offer& offer : all) {
            const FeatureId feature{CXString(offer.feature)};
            std::vector<ValueId> values;
            for (const char* value : offer.values) {
                values.emplace_back(feature, CXString(value));
            }
            caps.AddOptionsCapability(SettingIdentifier(feature.GetFeatureEnum()), values, false);
        }
        if (ability != nullptr) {
            const FeatureId staple{CXString("tkdv-device-staple")};
            integrator.GetDefaultSettings().GetOptionFeature(staple).SetValue(ValueId(staple, CXString(ability)), true,
                                                                              false);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

struct StaplingModel {
    explicit StaplingModel(StaplingDevice device = StaplingDevice()) : device(std::move(device))
    {
        model = devicelikemodel::PopulateModel({&this->device});
    }
    ApiStaplingWalk Walk(bool quillnNames = true) { return ApiStaplingWalk(model->GetFeatureServices(), quillnNames); }
    // The value the feature holds, "" when it holds none that is specified.
    std::string Value(const char* feature)
    {
        const FeatureId id{CXString(feature)};
        const OptionFeatureRef option = model->GetOptionFeature(SettingIdentifier(id.GetFeatureEnum()));
        return option.IsSpecified() ? option.GetValue().GetAsCpssString().ToUtf8() : std::string();
    }
    std::string Read(bool* specified = nullptr)
    {
        CXString keyword("as given");
        bool isSpecified = false;
        EXPECT_EQ(Walk().Read(keyword, isSpecified), S_OK);
        if (specified != nullptr) {
            *specified = isSpecified;
        }
        return keyword.ToUtf8();
    }

    StaplingDevice device;
    std::unique_ptr<DataModelManager> model;
};

std::vector<std::string> Texts(const std::vector<CXString>& values)
{
    std::vector<std::string> texts;
    for (const CXString& value : values) {
        texts.push_back(value.ToUtf8());
    }
    return texts;
}

TEST(ApiStaplingWalk, TheValuesArePerSupportedFeatureNoStapleThenTheOfferedValuesKeywords)
{
    StaplingModel built;
    std::vector<CXString> values{CXString("left over")};
    built.Walk(true).Values(values);
    const std::vector<std::string> quilln = {"no-staple",
                                             "one-staple",
                                             "two-staple",
                                             "multi-staple-left",
                                             "no-staple",
                                             "one-staple-left-corner",
                                             "one-staple-top-corner",
                                             "no-staple",
                                             "two-staple-left",
                                             "two-staple-top"};
    EXPECT_EQ(Texts(values), quilln);
    // Another family names the multi-staple value by its plain keyword.
    built.Walk(false).Values(values);
    std::vector<std::string> other = quilln;
    other[3] = "multi-staple";
    EXPECT_EQ(Texts(values), other);
    // A feature later in the walk lists in its own capability's order, and
    // a model without stapling features has no values.
    StaplingDevice four;
    four.offers = {{"tkdv-ui-finshing-4-staples", {"tkdv-43", "tkdv-41"}}};
    StaplingModel few(four);
    few.Walk().Values(values);
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"no-staple", "four-staple-bottom", "four-staple-top"}));
    StaplingDevice bare;
    bare.offers = {};
    StaplingModel none(bare);
    none.Walk().Values(values);
    EXPECT_TRUE(values.empty());
}

TEST(ApiStaplingWalk, AKeywordGoesToTheFirstFeatureThatOffersItsValueAndReadsBack)
{
    struct Case {
        const char* keyword;
        HRESULT result;
        const char* feature;  // where the value lands; nullptr: nowhere
        const char* value;
        const char* readBack;
    };
    const Case cases[] = {
        {"two-staple-top", S_OK, "tkdv-ui-finshing-2-staples", "tkdv-29", "two-staple-top"},
        {"two-staple", S_OK, "tkdv-ui-finshing-simple-staple", "tkdv-28", "two-staple"},
        {"one-staple-top-corner", S_OK, "tkdv-ui-finshing-1-staple", "tkdv-22", "one-staple-top-corner"},
        // Both names of the multi-staple value write it; the quilln family
        // reads it as "multi-staple-left".
        {"multi-staple", S_OK, "tkdv-ui-finshing-simple-staple", "tkdv-2001", "multi-staple-left"},
        {"multi-staple-left", S_OK, "tkdv-ui-finshing-simple-staple", "tkdv-2001", "multi-staple-left"},
        // No feature offers the value: the answer is the multi-staple
        // feature's, which the model does not support.
        {"four-staple-left", TAVIK_SETTINGS_E_NOT_SUPPORTED, nullptr, nullptr, "no-staple"},
        {"four-staple", TAVIK_SETTINGS_E_NOT_SUPPORTED, nullptr, nullptr, "no-staple"},
        {"one-staple-left-center", TAVIK_SETTINGS_E_NOT_SUPPORTED, nullptr, nullptr, "no-staple"},
        // Taken by the features that are supported, though the last is not.
        {"no-staple", S_OK, nullptr, nullptr, "no-staple"},
        {"staple", TAVIK_SETTINGS_E_UNKNOWN_VALUE, nullptr, nullptr, "no-staple"},
        {"", TAVIK_SETTINGS_E_UNKNOWN_VALUE, nullptr, nullptr, "no-staple"},
    };
    for (const Case& c : cases) {
        StaplingModel built;
        EXPECT_EQ(built.Walk().Write(CXString(c.keyword)), c.result) << c.keyword;
        for (const Offer& offer : kFinisherOffers) {
            const bool target = c.feature != nullptr && std::string(c.feature) == offer.feature;
            EXPECT_EQ(built.Value(offer.feature), target ? c.value : "") << c.keyword << " " << offer.feature;
        }
        EXPECT_EQ(built.Read(), c.readBack) << c.keyword;
    }
}

TEST(ApiStaplingWalk, NoStapleTakesAStapleOutAndIsRefusedOnlyWithoutStaplingFeatures)
{
    StaplingModel built;
    ASSERT_EQ(built.Walk().Write(CXString("two-staple-left")), S_OK);
    ASSERT_EQ(built.Read(), "two-staple");  // the same two staples, read by the first feature
    EXPECT_EQ(built.Walk().Write(CXString("no-staple")), S_OK);
    EXPECT_EQ(built.Read(), "no-staple");
    for (const Offer& offer : kFinisherOffers) {
        EXPECT_EQ(built.Value(offer.feature), "") << offer.feature;
    }
    StaplingDevice bare;
    bare.offers = {};
    StaplingModel none(bare);
    EXPECT_EQ(none.Walk().Write(CXString("no-staple")), TAVIK_SETTINGS_E_NOT_SUPPORTED);
}

TEST(ApiStaplingWalk, AReadTakesTheFirstFeatureInWalkOrderAndNeverAnswersEmpty)
{
    // Nothing set: "no-staple", specified since the walk's last feature is
    // not supported.
    StaplingModel fresh;
    bool specified = false;
    EXPECT_EQ(fresh.Read(&specified), "no-staple");
    EXPECT_TRUE(specified);
    // The simple staple comes before the 2 staples, whatever was written last.
    StaplingModel both;
    ASSERT_EQ(both.Walk().Write(CXString("two-staple-top")), S_OK);
    ASSERT_EQ(both.Walk().Write(CXString("one-staple")), S_OK);
    EXPECT_EQ(both.Read(&specified), "one-staple");
    EXPECT_TRUE(specified);
    // Without the quilln names the multi-staple value reads plainly.
    StaplingModel plain;
    ASSERT_EQ(plain.Walk(false).Write(CXString("multi-staple-left")), S_OK);
    CXString keyword;
    ASSERT_EQ(plain.Walk(false).Read(keyword, specified), S_OK);
    EXPECT_EQ(keyword.ToUtf8(), "multi-staple");
}

TEST(ApiStaplingWalk, TheHelperIsSupportedWhereTheDeviceStaplesAndTheHelperHasValues)
{
    struct Case {
        const char* ability;  // nullptr: the model has no "tkdv-device-staple"
        bool features;
        HRESULT result;
        bool supported;
    };
    const Case cases[] = {
        {"stapling-capable", true, S_OK, true},
        {"not-stapling-capable", true, S_OK, false},
        {"stapling-capable", false, S_OK, false},
        {nullptr, true, TAVIK_SETTINGS_E_NOT_SUPPORTED, false},
    };
    for (const Case& c : cases) {
        StaplingDevice device;
        device.ability = c.ability;
        if (!c.features) {
            device.offers = {};
        }
        StaplingModel built(device);
        bool supported = !c.supported;
        EXPECT_EQ(built.Walk().IsSupported(supported), c.result) << (c.ability ? c.ability : "none");
        EXPECT_EQ(supported, c.supported) << (c.ability ? c.ability : "none") << " " << c.features;
    }
}

}  // namespace apistaplingwalk_test
