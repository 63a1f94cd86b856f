// The watermark constraints acting on a live model: the controls disabled
// without a watermark, the settings that rule a watermark out, the preview
// switch, driver collation, and the bitmap-type rule with the value sets of
// its conditions kept current across reloads and populations.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "complugins/features/tests/watermarktesting.h"
#include "complugins/features/watermarktypecondition.h"
#include "complugins/features/watermarktypeconditionentry.h"

namespace watermarkconstraints_test {

using namespace watermarktesting;

const SettingIdentifier kEffectiveSize(F(477), FEATURE_ENUM_MEDIA_COL, F(168));
const SettingIdentifier kApplicationSize(F(478), FEATURE_ENUM_MEDIA_COL, F(168));

// The document prints on its own paper size: the feature enables the
// watermark choice.
void SameSizes(WatermarkModel& m)
{
    m.Model().GetOptionFeature(kApplicationSize).SetValue(V(VAL_NA_LETTER));
    m.Model().GetOptionFeature(kEffectiveSize).SetValue(V(VAL_NA_LETTER));
    m.Model().NotifyObservers();
}

std::vector<tagFeatureEnum> DisabledOf(WatermarkModel& m, const std::vector<tagFeatureEnum>& features)
{
    std::vector<tagFeatureEnum> disabled;
    for (const tagFeatureEnum feature : features) {
        if (m.IsControlDisabled(feature)) {
            disabled.push_back(feature);
        }
    }
    return disabled;
}

TEST(WatermarkConstraints, TheControlsWithNothingToActOnAreDisabled)
{
    WatermarkModel m;
    SameSizes(m);
    ASSERT_TRUE(m.GetBoolean(F(2014)));
    std::vector<tagFeatureEnum> all{F(2011), F(2012), F(2013), F(156), F(157)};
    all.insert(all.end(), WatermarkControls().begin(), WatermarkControls().end());

    ASSERT_EQ(m.SelectedId(), 0);
    EXPECT_EQ(DisabledOf(m, all), all) << "no watermark";
    m.Select(65537);
    EXPECT_EQ(DisabledOf(m, all), (std::vector<tagFeatureEnum>{F(2012), F(2013)})) << "the first default";
    m.Select(2);
    EXPECT_EQ(DisabledOf(m, all), std::vector<tagFeatureEnum>()) << "a watermark of the file";
    // The preview switch disables the preview even with a watermark.
    m.SetBoolean(kPreviewOn, true);
    EXPECT_EQ(DisabledOf(m, all), std::vector<tagFeatureEnum>{F(2246)});
}

TEST(WatermarkConstraints, TheChoiceIsWithdrawnUntilTheDocumentPrintsOnItsOwnSize)
{
    WatermarkModel m;
    SameSizes(m);
    EXPECT_FALSE(m.IsControlDisabled(kWatermark));
    m.Model().GetOptionFeature(kEffectiveSize).SetValue(V(VAL_ISO_A4));
    m.Model().NotifyObservers();
    EXPECT_FALSE(m.GetBoolean(F(2014)));
    EXPECT_TRUE(m.IsControlDisabled(kWatermark));
    EXPECT_TRUE(m.IsControlDisabled(F(2011)));
}

TEST(WatermarkConstraints, SettingsThatRuleAWatermarkOutForceNone)
{
    const struct {
        const char* name;
        std::function<void(WatermarkModel&)> change;
        bool forcesNone;
    } cases[] = {
        {"PostScript, one page per sheet, nothing else", [](WatermarkModel&) {}, false},
        {"PCL XL", [](WatermarkModel& m) { m.Set(kDriverPdl, VAL_PDL_PCLXL); }, true},
        {"PCL 5", [](WatermarkModel& m) { m.Set(kDriverPdl, VAL_PDL_PCL5); }, true},
        {"XPS on a PostScript driver", [](WatermarkModel& m) { m.Set(kDriverPdl, VAL_PDL_XPS); }, true},
        {"two pages per sheet", [](WatermarkModel& m) { m.Set(kPageLayout, VAL_2_UP); }, true},
        {"booklet", [](WatermarkModel& m) { m.SetBoolean(kBooklet, true); }, true},
        {"the last output size honoured", [](WatermarkModel& m) { m.Set(F(751), VAL_HONOR_LAST_OUTPUT_SIZE_TRUE); },
         true},
        {"scaled to fit", [](WatermarkModel& m) { m.Set(F(219), VAL_AUTO_SCALE); }, true},
        {"printed on another size",
         [](WatermarkModel& m) {
             m.Model().GetOptionFeature(kEffectiveSize).SetValue(V(VAL_ISO_A4));
             m.Model().NotifyObservers();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatermarkModel m;
        SameSizes(m);
        m.Select(2);
        ASSERT_EQ(m.SelectedId(), 2);
        c.change(m);
        EXPECT_EQ(m.SelectedId(), c.forcesNone ? 0 : 2);
        if (!c.forcesNone) {
            EXPECT_FALSE(m.IsControlDisabled(F(2011)));
            // A watermark prints at full size, without the advanced features.
            EXPECT_EQ(m.Get(F(23)), VAL_TKDV_MS_ADV_PRINTING_FEAT_MS_OFF);
        }
    }
}

TEST(WatermarkConstraints, AnotherLanguageDisablesNewWatermarks)
{
    WatermarkModel m;
    SameSizes(m);
    m.Select(2);
    EXPECT_FALSE(m.IsControlDisabled(F(2011)));
    m.Set(kDriverPdl, VAL_PDL_PCLXL);
    EXPECT_EQ(m.SelectedId(), 0);
    EXPECT_TRUE(m.IsControlDisabled(F(2011)));
}

TEST(WatermarkConstraints, ADriverThatMustCollateForcesNoneWhileItCollates)
{
    ModelOptions options;
    options.collationRequired = true;
    WatermarkModel m(options);
    SameSizes(m);
    m.Select(2);
    m.Set(kMsCollation, VAL_COLLATED);
    m.SetInteger(kMsCopies, 2);
    EXPECT_EQ(m.Get(kDriverCollateRequired), VAL_TKDV_DRIVER_COLLATE_REQ_ENABLED);
    EXPECT_EQ(m.SelectedId(), 0);
}

TEST(WatermarkConstraints, XpsAndPdfDriversAndTheSwitchLeaveTheLanguageRulesOut)
{
    const struct {
        const char* name;
        std::uint32_t capability;
        bool pdlConstraints;
        bool forcesNone;
    } cases[] = {
        {"XPS driver", 0x400, true, false},
        {"PDF driver", 0x80000, true, false},
        {"switched off", 0x200, false, false},
        {"PostScript driver", 0x200, true, true},
    };
    WorkflowPrinters printers;
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModelOptions options;
        options.printer = printers.Make("Watermark " + std::to_string(++made), c.capability);
        options.pdlConstraints = c.pdlConstraints;
        options.pdl = VAL_PDL_PCLXL;
        WatermarkModel m(options);
        m.Select(2);
        EXPECT_EQ(m.SelectedId(), c.forcesNone ? 0 : 2);
    }
}

// The ids of the bitmap watermarks in the entries' sets, one set per entry.
std::vector<std::set<std::int32_t>> EntrySets(const WatermarkVerticalFeature& feature)
{
    std::vector<std::set<std::int32_t>> sets;
    for (const WatermarkTypeConditionEntry& entry : feature.GetTypeConditions()) {
        std::set<std::int32_t> ids;
        const TvkSharedPtr<std::vector<ValueId>> values = entry.GetValSet()->GetValuesAsVectorOfValueId();
        for (const ValueId& value : *values) {
            ids.insert(WatermarkVerticalFeature::GetWatermarkIdOfValue(value));
        }
        sets.push_back(ids);
    }
    return sets;
}

TEST(WatermarkConstraints, BitmapWatermarksPrintOnlyOnTheXpsPathWithoutBooklet)
{
    {
        WatermarkModel seeding;
    }
    const int bitmap = AddBitmapWatermark(u"Logo");
    const struct {
        const char* name;
        std::int32_t pdl;
        bool booklet;
        bool bitmapStays;
    } cases[] = {
        {"XPS", VAL_PDL_XPS, false, true},
        {"XPS booklet", VAL_PDL_XPS, true, false},
        {"PostScript", VAL_PDL_PS, false, false},
        {"PCL XL", VAL_PDL_PCLXL, false, false},
    };
    // An XPS driver: the rules of the PostScript path are left out, so
    // only the bitmap-type rule speaks.
    WorkflowPrinters printers;
    int made = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WatermarkModel m(XpsModel(printers, ("Watermark XPS " + std::to_string(++made)).c_str()));
        // On XPS without booklet first, then the case's settings.
        m.Select(bitmap);
        ASSERT_EQ(m.SelectedId(), bitmap);
        m.Set(kDriverPdl, c.pdl);
        m.SetBoolean(kBooklet, c.booklet);
        if (c.bitmapStays) {
            EXPECT_EQ(m.SelectedId(), bitmap);
            EXPECT_EQ(m.Get(kWatermarkType), VAL_WM_TYPE_BITMAP);
        } else {
            EXPECT_NE(m.SelectedId(), bitmap);
            EXPECT_NE(m.Get(kWatermarkType), VAL_WM_TYPE_BITMAP);
            // Text watermarks stay free.
            m.Select(2);
            EXPECT_EQ(m.SelectedId(), 2);
            // Choosing the bitmap again: it is refused, or what rules it
            // out gives way (booklet, which the user did not just set).
            m.Select(bitmap);
            const bool ruledOut = m.Get(kDriverPdl) != VAL_PDL_XPS || m.GetBoolean(kBooklet);
            EXPECT_FALSE(m.SelectedId() == bitmap && ruledOut);
        }
    }
}

TEST(WatermarkConstraints, EveryBitmapTypeConditionKeepsItsSetAcrossReloadsAndPopulations)
{
    {
        WatermarkModel seeding;
    }
    const int first = AddBitmapWatermark(u"Logo");
    WorkflowPrinters printers;
    WatermarkVerticalFeature feature;
    {
        WatermarkModel m(XpsModel(printers, "Watermark XPS first"), &feature);
        // The rule holds for either of its terms: one condition each, each
        // with the bitmap watermarks of its own.
        EXPECT_EQ(EntrySets(feature), (std::vector<std::set<std::int32_t>>{{first}, {first}}));
        m.Select(first);
        ASSERT_EQ(m.SelectedId(), first);
        // The second condition: booklet on XPS.
        m.SetBoolean(kBooklet, true);
        EXPECT_NE(m.SelectedId(), first);

        // A bitmap added to the file joins every set at the next load, the
        // sets of the conditions bound earlier included, which are not
        // bound again.
        const int second = AddBitmapWatermark(u"Seal");
        WatermarkModel again(XpsModel(printers, "Watermark XPS second"), &feature);
        EXPECT_EQ(EntrySets(feature), (std::vector<std::set<std::int32_t>>(4, std::set<std::int32_t>{first, second})));
        // The second population's conditions act with their sets.
        again.Select(second);
        ASSERT_EQ(again.SelectedId(), second);
        again.Set(kDriverPdl, VAL_PDL_PS);
        EXPECT_NE(again.SelectedId(), second);
    }
}

}  // namespace watermarkconstraints_test
