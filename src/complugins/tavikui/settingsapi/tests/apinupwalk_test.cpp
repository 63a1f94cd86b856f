#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "complugins/tavikui/settingsapi/apinupwalk.h"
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

namespace apinupwalk_test {

const char* const kPages = "tkdv-page-layout";
const char* const kOutlines = "tkdv-page-layout-outlines";

ValueId Value(const char* feature, const char* value)
{
    return ValueId(FeatureId(CXString(feature)), CXString(value));
}

SettingIdentifier Setting(const char* feature)
{
    return SettingIdentifier(FeatureId(CXString(feature)).GetFeatureEnum());
}

// Offers the page layout and, unless it is left out, its outlines, with
// the values given and the device's defaults.
struct LayoutDevice : DataSource {
    std::vector<const char*> pages = {"1-up", "2-up", "4-up"};
    const char* pagesDefault = "1-up";
    std::vector<const char*> outlines = {"off", "on"};  // empty: no outlines feature
    const char* outlinesDefault = "off";
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        const auto offer = [&](const char* feature, const std::vector<const char*>& values, const char* initial) {
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(CXString(feature))}, true);
            std::vector<ValueId> ids;
            for (const char* value : values) {
                ids.push_back(Value(feature, value));
            }
            caps.AddOptionsCapability(Setting(feature), ids, false);
            defaults.GetOptionFeature(FeatureId(CXString(feature))).SetValue(Value(feature, initial), true, false);
        };
        offer(kPages, pages, pagesDefault);
        if (!outlines.empty()) {
            offer(kOutlines, outlines, outlinesDefault);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

struct LayoutModel {
    explicit LayoutModel(LayoutDevice device = LayoutDevice()) : device(std::move(device))
    {
        model = devicelikemodel::PopulateModel({&this->device});
    }
    ApiNUpWalk Walk() { return ApiNUpWalk(model->GetFeatureServices()); }
    void Set(const char* feature, const char* value)
    {
        model->GetOptionFeature(Setting(feature)).SetValue(Value(feature, value), true, false);
    }
    std::string Current(const char* feature)
    {
        return model->GetOptionFeature(Setting(feature)).GetValue().GetAsCpssString().ToUtf8();
    }

    LayoutDevice device;
    std::unique_ptr<DataModelManager> model;
};

TEST(ApiNUpWalk, AReadAlwaysNamesThePageCount)
{
    struct Case {
        const char* pages;     // nullptr: left unspecified
        const char* outlines;  // nullptr: left unspecified
        bool withOutlines;     // the model has the outlines feature
        const char* outlinesDefault;
        const char* keyword;
        bool specified;
    };
    const Case cases[] = {
        // A fresh session: the device's defaults, which count as given.
        {nullptr, nullptr, true, "off", "1-up", true},
        {"4-up", "off", true, "off", "4-up", true},
        {"4-up", "on", true, "off", "4-up-border", true},
        {"1-up", "on", true, "off", "1-up", true},  // one page has no border keyword
        {"2-up", nullptr, true, "off", "2-up", true},
        {"2-up", nullptr, true, "on", "2-up-border", true},  // unspecified outlines read as their default
        {nullptr, "on", true, "off", "1-up", true},
        // Without the outlines feature the plain keyword, never a border one.
        {"2-up", nullptr, false, "off", "2-up", true},
        {"4-up", nullptr, false, "off", "4-up", true},
        {nullptr, nullptr, false, "off", "1-up", true},
    };
    for (const Case& c : cases) {
        LayoutDevice device;
        device.outlinesDefault = c.outlinesDefault;
        if (!c.withOutlines) {
            device.outlines.clear();
        }
        LayoutModel built(device);
        if (c.pages != nullptr) {
            built.Set(kPages, c.pages);
        }
        if (c.outlines != nullptr) {
            built.Set(kOutlines, c.outlines);
        }
        CXString keyword("as given");
        bool specified = !c.specified;
        const std::string name = std::string(c.pages ? c.pages : "-") + "/" + (c.outlines ? c.outlines : "-") +
                                 (c.withOutlines ? "" : " without outlines");
        EXPECT_EQ(built.Walk().Read(keyword, specified), S_OK) << name;
        EXPECT_EQ(keyword.ToUtf8(), c.keyword) << name;
        EXPECT_EQ(specified, c.specified) << name;
    }
}

TEST(ApiNUpWalk, WritesSetThePageCountThenTheOutlines)
{
    struct Case {
        const char* keyword;
        bool withOutlines;
        HRESULT result;
        const char* pages;     // afterwards
        const char* outlines;  // afterwards; nullptr without the feature
    };
    const Case cases[] = {
        {"4-up-border", true, S_OK, "4-up", "on"},
        {"1-up", true, S_OK, "1-up", "off"},
        {"2-up", true, S_OK, "2-up", "off"},
        {"3-up", true, TAVIK_SETTINGS_E_UNKNOWN_VALUE, "1-up", "off"},
        {"16-up", true, TAVIK_SETTINGS_E_VALUE_NOT_SUPPORTED, "1-up", "off"},  // not offered: nothing written
        // The page count stays written when the outlines cannot be.
        {"4-up-border", false, TAVIK_SETTINGS_E_NOT_SUPPORTED, "4-up", nullptr},
    };
    for (const Case& c : cases) {
        LayoutDevice device;
        if (!c.withOutlines) {
            device.outlines.clear();
        }
        LayoutModel built(device);
        EXPECT_EQ(built.Walk().Write(CXString(c.keyword)), c.result) << c.keyword;
        EXPECT_EQ(built.Current(kPages), c.pages) << c.keyword;
        if (c.outlines != nullptr) {
            EXPECT_EQ(built.Current(kOutlines), c.outlines) << c.keyword;
        }
    }
}

TEST(ApiNUpWalk, TheValuesArePerOutlinesValueTheBorderOrPlainKeywordsOfTheCounts)
{
    LayoutModel built;
    std::vector<CXString> values{CXString("left over")};
    built.Walk().Values(values);
    std::vector<std::string> texts;
    for (const CXString& value : values) {
        texts.push_back(value.ToUtf8());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1-up", "2-up", "4-up", "2-up-border", "4-up-border"}));
    EXPECT_TRUE(built.Walk().IsSupported());
    // Without the outlines feature there are no values, the helper still
    // is supported.
    LayoutDevice device;
    device.outlines.clear();
    LayoutModel plain(device);
    plain.Walk().Values(values);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(plain.Walk().IsSupported());
}

}  // namespace apinupwalk_test
