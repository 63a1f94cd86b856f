// The perfect binding handler on a device-like model whose device supports
// the finished size of a perfect-bound book: it offers the user-interface
// trim size, and carries the trim size between the job-ticket form and the
// user-interface form, with page sizes from the full page-size table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/tests/pagesizetesting.h"
#include "datamodel/handlers/tests/perfectbindingtesting.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/tables/valueenums.h"
#include "devicelikemodel.h"
#include "tavik/testsupport.h"

namespace perfectbindinghandler_test {

using namespace DataModelIds;
using namespace DataModelValues;
using namespace valuetesting;
using namespace perfectbindingtesting;

// The cast accepts any number, so the compiler does not check that the id names the feature the
// model means by it.
constexpr auto kSizeOption = static_cast<tagFeatureEnum>(168);
// Width, height and units are addressed by a single feature at the root of the settings, whereas
// kUiSizePath goes through kUiCol. The two forms name different places and cannot be swapped.
const SettingIdentifier kUiWidthPath(kUiWidth);
const SettingIdentifier kUiHeightPath(kUiHeight);
const SettingIdentifier kUiUnitsPath(kUiUnits);
const SettingIdentifier kMediaSizeOption(FEATURE_ENUM_MEDIA_COL, kSizeOption);

Dimension Um(std::int32_t micrometres)
{
    return Dimension(micrometres, DU_MICROMETRES);
}

// Adding 0.5 before the cast rounds to the nearest whole micrometre, so a length stored as
// 279399.9996 reads as "279400" instead of being cut to 279399. This holds for lengths of zero or
// more, which is what the tests use.
std::string Text(const Dimension& value)
{
    return std::to_string(static_cast<long>(value.GetValue(DU_MICROMETRES).GetDoubleValue() + 0.5));
}

// Keeps the order of the input, so a test that compares the result with a fixed list also checks
// the order in which the values are offered.
std::vector<std::string> Names(const std::vector<ValueId>& values)
{
    std::vector<std::string> names;
    for (const ValueId& value : values) {
        names.push_back(value.GetValueName().ToUtf8());
    }
    return names;
}

// A populated model with one device. The device's capabilities come from the lambda, which holds
// its own copy of finishedSizeSupported and so does not depend on the constructor's argument
// staying alive.
struct BindingModel {
    // paperSizes: "english" or "metric", the user's paper-size preference.
    explicit BindingModel(bool finishedSizeSupported, const char* paperSizes = "metric")
        : paper("TAVIK_PAPER_SIZES", paperSizes),
          device([finishedSizeSupported](SourceDataIntegratorInterfaces& integrator) {
              ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(FEATURE_ENUM_MEDIA_COL)},
                                                        true);
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(FEATURE_ENUM_MEDIA_COL),
                                                        {FeatureId(kSizeOption)}, true);
              caps.AddOptionsCapability(kMediaSizeOption, Values({VAL_NA_LETTER, VAL_ISO_A4, VAL_ISO_A5}), false);
              AddPerfectBinder(caps, finishedSizeSupported);
          }),
          model(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &pageSizes, false, false)
    {
        // The vector only borrows the address of the device member. As device is declared before
        // model, it is built earlier and destroyed later.
        std::vector<DataSource*> sources{&device};
        model.PopulateFromSourceData(sources, true);
    }

    // The custom size has no tagValueEnum number here; it is identified by its feature and its
    // name, so it cannot be made with Value() as the media sizes are.
    ValueId Custom() { return ValueId(FeatureId(kUiSize), CXString("pb-trim-custom")); }
    // Writes through a feature reference take effect without a NotifyObservers call, unlike the
    // direct writes to the settings in TicketTrim.
    void Control(std::int32_t value) { model.GetOptionFeature(kControlPath).SetValue(Value(value)); }
    void UiSize(const ValueId& value) { model.GetOptionFeature(kUiSizePath).SetValue(value); }
    // These are two separate changes, width first, so the pair is not delivered as one. The cases
    // that use it set both before they pick the custom size.
    void UiDimensions(std::int32_t width, std::int32_t height)
    {
        model.GetDimensionFeature(kUiWidthPath).SetValue(Um(width));
        model.GetDimensionFeature(kUiHeightPath).SetValue(Um(height));
    }
    // As a ticket import writes them: both in one delivery.
    void TicketTrim(std::int32_t width, std::int32_t height)
    {
        // Writing to the settings directly holds the news back until NotifyObservers. If it were
        // sent after the width alone, a ticket going from Letter to A5 would briefly show 148000
        // with the old height 279400, a pair that belongs to neither size.
        Settings& job = model.GetCurrentSettingsRef();
        job.SetDimensionValue(kTrimWidthPath, Um(width));
        job.SetDimensionValue(kTrimHeightPath, Um(height));
        model.NotifyObservers();
    }

    // "" when not specified.
    std::string Option(const SettingIdentifier& setting)
    {
        // An unspecified setting gives "" whatever value it may still hold, so the tests can tell
        // a cleared setting from one that was set.
        ValueId value;
        return model.GetCurrentSettingsRef().GetOptionValue(setting, value) == SETTING_SPECIFIED
                   ? value.GetValueName().ToUtf8()
                   : "";
    }
    std::string Length(const SettingIdentifier& setting)
    {
        // A specified length of zero would read as "0", so "" stands for an unspecified length
        // only.
        Dimension value;
        return model.GetCurrentSettingsRef().GetDimensionValue(setting, value) == SETTING_SPECIFIED ? Text(value) : "";
    }

    // Members are built in this order: the environment variable must be in place before the model
    // is built and populated, and pageSizes must exist before the model is given its address. On
    // destruction the model goes first, while all three are still there.
    tavik::test::ScopedEnvironment paper;
    pagesizetesting::TablePageSizes pageSizes;
    devicelikemodel::DeviceLikeSource device;
    DataModelManager model;
};

TEST(PerfectBindingHandler, TheDevicesFinishedSizeBringsTheUserInterfaceTrimSize)
{
    // The preference is read from the environment, so each round builds a new model under its own
    // setting. Only the expected default units differ between the rounds.
    for (const char* paperSizes : {"metric", "english"}) {
        SCOPED_TRACE(paperSizes);
        BindingModel m(true, paperSizes);
        ICapabilitiesIntegrator& caps = m.model.GetCapabilitiesRef();
        for (const SettingIdentifier& feature : {kUiSizePath, kUiWidthPath, kUiHeightPath, kUiUnitsPath}) {
            EXPECT_TRUE(caps.IsFeatureSupported(feature, true, true));
        }
        // The media sizes, whichever the model offers, and the custom size
        // are among the choices (the device-like source offers more).
        std::vector<ValueId> offered;
        caps.GetSupportedValues(kUiSizePath, offered);
        std::vector<ValueId> sizes;
        caps.GetSupportedValues(kMediaSizeOption, sizes);
        std::vector<std::string> expected = Names(sizes);
        expected.push_back("pb-trim-custom");
        const std::vector<std::string> choices = Names(offered);
        for (const std::string& size : expected) {
            EXPECT_NE(std::find(choices.begin(), choices.end(), size), choices.end()) << size;
        }
        // The vector still holds the size choices from the first call; the exact comparison with
        // two names holds only if this call replaces them instead of appending.
        caps.GetSupportedValues(kUiUnitsPath, offered);
        EXPECT_EQ(Names(offered), (std::vector<std::string>{"drv-units-inches", "drv-units-millimeters"}));
        Dimension lower;
        Dimension upper;
        // An assertion instead of an expectation, since lower and upper mean nothing when no range
        // is found. The interface width must have the binder's own trim range, 100000 to 320000.
        ASSERT_TRUE(caps.GetDimensionRange(kUiWidthPath, lower, upper, false));
        EXPECT_EQ(Text(lower) + " to " + Text(upper),
                  std::to_string(kNarrowestTrim) + " to " + std::to_string(kWidestTrim));
        ASSERT_TRUE(caps.GetDimensionRange(kUiHeightPath, lower, upper, false));
        EXPECT_EQ(Text(lower) + " to " + Text(upper),
                  std::to_string(kShortestTrim) + " to " + std::to_string(kTallestTrim));

        Dimension width;
        Dimension height;
        // The defaults follow different rules: the width starts at the upper end of its range,
        // 320000, while the height starts at 279400, well inside 120000 to 450000.
        m.model.GetDimensionFeature(kUiWidthPath).GetDefaultValue(width, UnsupportedFeatureAssertEnum());
        m.model.GetDimensionFeature(kUiHeightPath).GetDefaultValue(height, UnsupportedFeatureAssertEnum());
        EXPECT_EQ(Text(width), std::to_string(kWidestTrim));
        EXPECT_EQ(Text(height), "279400");
        // The default units are read from the supplemental defaults, not from the current
        // settings, because the user has chosen nothing yet.
        const ValueId units = m.model.GetSupplementalDefaultSettings().GetOptionFeature(FeatureId(kUiUnits)).GetValue();
        EXPECT_EQ(units.GetValueName().ToUtf8(),
                  std::string(paperSizes) == "english" ? "drv-units-inches" : "drv-units-millimeters");
    }
}

TEST(PerfectBindingHandler, WithoutTheFinishedSizeNothingIsOfferedOrCarriedOver)
{
    // The binder still reports its trim control and both trim ranges here; only the finished size
    // is left out. The ranges alone must not bring the user-interface settings.
    BindingModel m(false);
    ICapabilitiesIntegrator& caps = m.model.GetCapabilitiesRef();
    for (const SettingIdentifier& feature : {kUiSizePath, kUiWidthPath, kUiHeightPath}) {
        EXPECT_FALSE(caps.IsFeatureSupported(feature, true, true));
    }
    EXPECT_EQ(m.Option(kUiSizePath), "");
}

// One sequence of changes on a new model and the settings expected after it. In the strings ""
// means that the setting must be unspecified, not that it is left unchecked.
struct TrimCase {
    const char* name;
    std::function<void(BindingModel&)> change;
    std::string uiSize;
    std::string uiWidth;
    std::string trimWidth;
    std::string trimHeight;
    // The user's trim control, never written by the handler.
    std::string control;
};

TEST(PerfectBindingHandler, TheTrimSizeIsCarriedBetweenTheTicketAndTheUserInterface)
{
    // Letter is 215.9 by 279.4 mm, A4 210 by 297 mm, A5 148 by 210 mm. The
    // custom width starts at its default, the widest trim.
    const std::vector<TrimCase> cases = {
        {"A4 trimmed full bleed gives both trims",
         [](BindingModel& m) {
             // The control comes first, so picking A4 finds a control that asks for both trims.
             // The interface width stays at 320000 because a media size does not write the custom
             // width.
             m.Control(VAL_FULL_BLEED);
             m.UiSize(Value(VAL_ISO_A4));
         },
         "iso-a4", "320000", "210000", "297000", "full-bleed"},
        {"A4 trimmed at the face gives the width only",
         [](BindingModel& m) {
             // Full bleed has already given both trims, 210000 and 297000, when the control
             // changes. Going to face must therefore take the height away again, not merely avoid
             // writing it.
             m.Control(VAL_FULL_BLEED);
             m.UiSize(Value(VAL_ISO_A4));
             m.Control(VAL_FACE);
         },
         "iso-a4", "320000", "210000", "", "face"},
        {"no trimming clears both trims",
         [](BindingModel& m) {
             // The trims are filled before they are cleared, and the chosen size has to survive:
             // only the ticket form loses its values.
             m.Control(VAL_FULL_BLEED);
             m.UiSize(Value(VAL_ISO_A4));
             m.Control(VAL_PERFECT_BIND_TRIM_CONTROL_NONE);
         },
         "iso-a4", "320000", "", "", "none"},
        {"a custom trim size copies the custom width and height",
         [](BindingModel& m) {
             // The custom width and height are in place before the custom size is picked, so the
             // pick itself has to copy them: 150000 by 200000.
             m.Control(VAL_FULL_BLEED);
             m.UiDimensions(150000, 200000);
             m.UiSize(m.Custom());
         },
         "pb-trim-custom", "150000", "150000", "200000", "full-bleed"},
        {"a later custom width follows into the trim",
         [](BindingModel& m) {
             // The last write comes after the custom size is active, so the width alone must be
             // enough to update the trim from 150000 to 160000, with the height kept at 200000.
             m.Control(VAL_FULL_BLEED);
             m.UiDimensions(150000, 200000);
             m.UiSize(m.Custom());
             m.model.GetDimensionFeature(kUiWidthPath).SetValue(Um(160000));
         },
         "pb-trim-custom", "160000", "160000", "200000", "full-bleed"},
        // Without a trim control the ticket form is given no trims of its
        // own: the size waits in the user-interface form.
        {"a ticket trimmed to Letter without a trim control picks Letter",
         [](BindingModel& m) { m.TicketTrim(215900, 279400); }, "na-letter", "320000", "", "", ""},
        {"a ticket trimmed to A5 picks the custom size with the trim width",
         [](BindingModel& m) { m.TicketTrim(148000, 210000); }, "pb-trim-custom", "148000", "", "", ""},
        {"a later ticket trim of the same finished size is carried over too",
         [](BindingModel& m) {
             // The first ticket leaves Letter picked and the trims unspecified. The second must
             // still be noticed and move the size on to the custom one, with 148000 as its width.
             m.TicketTrim(215900, 279400);
             m.TicketTrim(148000, 210000);
         },
         "pb-trim-custom", "148000", "", "", ""},
        {"a ticket trimmed to no page size changes nothing",
         [](BindingModel& m) { m.TicketTrim(123400, 234500); }, "", "320000", "123400", "234500", ""},
        {"with a trim control a new ticket trim leaves the user interface alone",
         [](BindingModel& m) {
             // A4 has given trims of 210000 by 297000 before the ticket arrives. The ticket
             // replaces them with 148000 by 210000, and the interface keeps showing A4, so here
             // the two forms may differ.
             m.Control(VAL_FULL_BLEED);
             m.UiSize(Value(VAL_ISO_A4));
             m.TicketTrim(148000, 210000);
         },
         "iso-a4", "320000", "148000", "210000", "full-bleed"},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps the trims and sizes of one case out of the next.
        BindingModel m(true);
        c.change(m);
        EXPECT_EQ(m.Option(kUiSizePath), c.uiSize);
        EXPECT_EQ(m.Length(kUiWidthPath), c.uiWidth);
        EXPECT_EQ(m.Length(kTrimWidthPath), c.trimWidth);
        EXPECT_EQ(m.Length(kTrimHeightPath), c.trimHeight);
        EXPECT_EQ(m.Option(kControlPath), c.control);
    }
}

}  // namespace perfectbindinghandler_test
