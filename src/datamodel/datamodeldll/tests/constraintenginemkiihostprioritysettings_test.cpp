// The priority settings table of the data model's engine host: its rows in
// order, resolved against the calling thread's feature dictionary, numbered
// by the engine from 11 on.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "constraintengine/constraintenginemkii.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/constraintenginemkiihost.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"

namespace constraintenginemkiihostprioritysettings_test {

using namespace DataModelIds;
using settingidtesting::Render;

// The four keywords of the table that the feature tables lack.
const char* const kAbsentKeywords[] = {
    "tkdv-priv-ui-lanfax-fax-locked",
    "tkdv-pdl-encryption",
    "tkdv-priv-ui-finishing-menu-1-staple-free-staple",
    "tkdv-priv-ui-finishing-menu-2-staple-free-staples",
};

SettingIdentifier PathOf(std::initializer_list<const char*> keywords)
{
    SettingIdentifier path;
    for (const char* keyword : keywords) {
        path.PushFeature(FeatureId(CXString(keyword)).GetFeatureEnum());
    }
    return path;
}

// The indexes a fresh engine of a new data model gives the table.
struct NumberedTable {
    NumberedTable()
        : model(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false),
          engine(dynamic_cast<ConstraintEngineMkII&>(model.GetConstraintsIntegrator()))
    {
        engine.GetHost().RegisterContextSettings(engine);
    }
    std::uint32_t IndexOf(std::initializer_list<const char*> keywords)
    {
        return engine.FindSettingIndex(PathOf(keywords));
    }

    DataModelManager model;
    ConstraintEngineMkII& engine;
};

TEST(PrioritySettings, TheRowsTakeIndexesInTableOrder)
{
    // Built on a thread without a dictionary yet: it is made on the way.
    std::thread([] {
        std::vector<SettingIdentifier> rows;
        ConstraintEngineMkIIHost::BuildPrioritySettingsList(rows);
        EXPECT_EQ(rows.size(), 763u);  // 767 rows, four of them with a keyword the tables lack
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), PathOf({"tkdv-driver-pdl"}));
        EXPECT_EQ(rows.back(), PathOf({"tkdv-priv-ui-booklet-finishing-not-allow"}));

        NumberedTable table;
        EXPECT_EQ(table.IndexOf({"tkdv-driver-pdl"}), 11u);
        EXPECT_EQ(table.IndexOf({"installable-options-actual-col", "installable-hard-drive-actual"}), 16u);
        EXPECT_EQ(table.IndexOf({"tkdv-priv-ui-booklet-finishing-not-allow"}), 773u);
        // An inner setting can rank before its own collection, and settings
        // that differ in their innermost level are told apart.
        const std::uint32_t mediaType = table.IndexOf({"media-col", "media-type"});
        EXPECT_LT(mediaType, table.IndexOf({"media-col"}));
        EXPECT_NE(table.IndexOf({"media-col", "media-color"}), mediaType);
        EXPECT_NE(table.IndexOf({"media-col", "media-color"}), 0u);
        // The next setting the engine meets comes after the table.
        EXPECT_EQ(table.engine.AddSettingIndex(PathOf({"tkdv-priv-mkii-notifier"})), 774u);
    }).join();
}

TEST(PrioritySettings, EveryRowTakesPartWhenEveryKeywordIsKnown)
{
    // The run-time features die with the thread's dictionary.
    std::thread([] {
        for (const char* keyword : kAbsentKeywords) {
            FeatureId::CreateNewFeature(
                CXString(keyword), AttributeValue::AVTE_BOOLEAN, DM_MODE_DOCUMENT, E_CAPSOURCE_OTHER,
                E_NOT_CPSS_DEFINED, E_REQUIRED_MAYBE, E_IMMUTABLE_NEVER, E_NOT_STATUS, E_TKIF_PRINT_ONLY,
                E_NOT_CODE_DRIVEN, E_DEVMODE_SAVE_AND_LOAD, E_SAVED_SETTINGS_SAVE_AND_LOAD,
                E_DEFAULT_SETTINGS_SAVE_AND_LOAD, E_DRIVER_DEFAULTS_FULL_PARTICIPATION, E_STOCK_LIST_NO_PARTICIPATION,
                E_CAPABILITIES_FULLY_VALIDATED, E_NOT_STATE_ONLY, E_NOT_A_PARENT, E_DOES_NOT_HAVE_XXX_DEFAULT,
                FeatureIdList(), CpssSyntax(CpssSyntax::ECPSS_NO_SYNTAX), FEATURE_ENUM_ANY, nullptr);
        }
        NumberedTable table;
        EXPECT_EQ(table.IndexOf({"tkdv-driver-pdl"}), 11u);
        EXPECT_EQ(table.IndexOf({"tkdv-priv-ui-lanfax-fax-locked"}), 11u + 107);
        EXPECT_EQ(table.IndexOf({"tkdv-pdl-encryption"}), 11u + 593);
        EXPECT_EQ(table.IndexOf({"tkdv-priv-ui-booklet-finishing-not-allow"}), 777u);
    }).join();
}

TEST(PrioritySettings, ARowTakesPartOnlyWhenEveryKeywordIsKnown)
{
    std::vector<SettingIdentifier> rows;
    ConstraintEngineMkIIHost::AddContextSettingByName(rows, CXString("no-such-feature"));
    ConstraintEngineMkIIHost::AddContextSetting(rows, CXString("media-col"), CXString("no-such-feature"));
    ConstraintEngineMkIIHost::AddContextSetting(rows, CXString("no-such-feature"), CXString("media-col"),
                                                CXString("media-type"));
    ConstraintEngineMkIIHost::AddContextSetting(rows, CXString("page-overrides"), CXString("media-col"),
                                                CXString("media-size"), CXString("no-such-feature"));
    ConstraintEngineMkIIHost::AddContextSettingByEnum(rows, static_cast<tagFeatureEnum>(999999));
    EXPECT_TRUE(rows.empty());

    ConstraintEngineMkIIHost::AddContextSettingByName(rows, CXString("media-col"));
    ConstraintEngineMkIIHost::AddContextSetting(rows, CXString("tkdv-job"), CXString("media-col"));
    ConstraintEngineMkIIHost::AddContextSetting(rows, CXString("page-overrides"), CXString("media-col"),
                                                CXString("media-size"), CXString("x-dimension"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(Render(rows[0]), "210");
    EXPECT_EQ(Render(rows[1]), "210");  // the job is the root, never a level
    EXPECT_EQ(rows[2], PathOf({"page-overrides", "media-col", "media-size", "x-dimension"}));
}

}  // namespace constraintenginemkiihostprioritysettings_test
