// The installable options handler while a model populates: the installed
// options the device reports take away coating or media-by-name features,
// narrow the media width or keep the inserter's media features; after
// population they change nothing more.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/datasource.h"
#include "toolbelt/dimension.h"

namespace installableoptionscapabilityhandler_test {

using namespace DataModelIds;
using namespace DataModelValues;
using valuetesting::Value;
using valuetesting::Values;

constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

constexpr tagFeatureEnum kOptions = F(926);
constexpr tagFeatureEnum kDelivery = F(263);
constexpr tagFeatureEnum kPack = F(494);
constexpr tagFeatureEnum kEngine = F(492);
constexpr tagFeatureEnum kInserter = F(458);
constexpr tagFeatureEnum kInsertSheet = F(200);
constexpr tagFeatureEnum kMedia = F(162);
constexpr tagFeatureEnum kMediaCol = F(210);
// Results are compared position by position, so the order of these two lists matters to
// expectations that are not all ones or all zeros.
const std::vector<int> kCoating{443, 180, 181, 444};
const std::vector<int> kByName{162, 572, 573, 579};
const SettingIdentifier kWidth(kMediaCol, F(164), F(172));

// What the device reports installed; 0 leaves an option out.
struct Installed {
    // The cases fill this struct by position, so the order of the fields must not change. For
    // example, {0, 8681, VAL_SINGLE} reports no delivery unit, 8681 for the pack and a single
    // engine, and leaves the rest at the defaults.
    std::int32_t delivery = 0;
    std::int32_t pack = 0;
    std::int32_t engine = 0;
    std::int32_t inserter = 0;
    // False removes the pack from the list of installable options altogether. That differs from a
    // pack of 0, where the feature is still listed but has no default value.
    bool packSupported = true;
    // True gives the insert sheet the media feature with the post-fuser inserter as its one value.
    // It is separate from the inserter field, which says whether the unit is reported as
    // installed.
    bool postFuserInserter = false;
};

// Plays a device whose capabilities are the same in each case except where the reported options
// differ. Whatever else is missing after population has therefore been withdrawn by the model's
// handlers.
class OptionsDevice : public DataSource {
public:
    explicit OptionsDevice(Installed installed) : m_installed(installed) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        std::vector<FeatureId> root{FeatureId(kOptions), FeatureId(kInsertSheet), FeatureId(kMediaCol)};
        // The root starts with all eight coating and by-name features, so a 0 found there later
        // means that the feature was taken away.
        for (const std::vector<int>* list : {&kCoating, &kByName}) {
            for (int f : *list) {
                root.emplace_back(F(f));
            }
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), root, true);
        // The insert sheet starts with two by-name features and two coating features. Media is
        // added only for a post-fuser inserter, so without one it reads as unsupported from the
        // start.
        std::vector<FeatureId> sheet{FeatureId(F(572)), FeatureId(F(573)), FeatureId(F(443)), FeatureId(F(180))};
        if (m_installed.postFuserInserter) {
            sheet.emplace_back(kMedia);
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kInsertSheet), sheet, true);
        caps.AddOptionsCapability(SettingIdentifier(kInsertSheet, kMedia),
                                  Values({m_installed.postFuserInserter ? VAL_POST_FUSER_INSERTER : 7165}), true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol),
                                                  {FeatureId(F(164)), FeatureId(F(163)), FeatureId(F(177))}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol, F(164)), {FeatureId(F(172))}, true);
        // The range starts at 100 to 600 mm. A single print engine is expected to lower the upper
        // end to 491 mm and leave the lower end where it is.
        caps.AddDimensionRangeCapability(kWidth, Dimension(100, DU_MILLIMETRES), Dimension(600, DU_MILLIMETRES));
        std::vector<FeatureId> options{FeatureId(kDelivery), FeatureId(kEngine), FeatureId(kInserter)};
        if (m_installed.packSupported) {
            options.emplace_back(kPack);
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kOptions), options, true);
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings().GetListOfFeatures(FeatureId(kOptions));
        const std::pair<tagFeatureEnum, std::int32_t> values[] = {{kDelivery, m_installed.delivery},
                                                                  {kPack, m_installed.pack},
                                                                  {kEngine, m_installed.engine},
                                                                  {kInserter, m_installed.inserter}};
        // An option that is reported gets its value as the one permitted value and as the default
        // setting. One left at 0 is offered 5001 and gets no default, so the handler finds nothing
        // reported for it.
        for (const auto& [option, value] : values) {
            caps.AddOptionsCapability(SettingIdentifier(kOptions, option), Values({value == 0 ? 5001 : value}), true);
            if (value != 0) {
                defaults.GetOptionFeature(FeatureId(option)).SetValue(Value(value), true, false);
            }
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    Installed m_installed;
};

// Population runs inside the constructor, so a test sees the capabilities after the handlers have
// trimmed them. The device is declared before the model and outlives it.
struct OptionsModel {
    explicit OptionsModel(Installed installed) : device(installed)
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr,
                                                   false, false);
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    bool Supported(const SettingIdentifier& s)
    {
        return model->GetCapabilitiesIntegrator().IsFeatureSupported(s, true, true);
    }
    // Which of the features are supported in the context, as 0 and 1.
    std::vector<int> SupportedOf(const SettingIdentifier& context, const std::vector<int>& features)
    {
        std::vector<int> result;
        // One number is added for each feature asked about, in the order asked, so a failed
        // comparison prints the whole pattern. For {162, 572, 573}, the result {1, 1, 0} means
        // that just 573 is gone.
        for (int f : features) {
            result.push_back(Supported(SettingIdentifier(context, F(f))) ? 1 : 0);
        }
        return result;
    }
    double WidthUpperMillimetres()
    {
        Dimension lower;
        Dimension upper;
        model->GetCapabilitiesIntegrator().GetDimensionRange(kWidth, lower, upper, false);
        // The lower end is checked on each call, so a case in which it moved would fail even
        // though the caller compares only the upper end.
        EXPECT_NEAR(lower.GetValue(DU_MILLIMETRES).GetDoubleValue(), 100.0, 0.01);
        return upper.GetValue(DU_MILLIMETRES).GetDoubleValue();
    }

    OptionsDevice device;
    std::unique_ptr<DataModelManager> model;
};

// Four entries, to match the length of both the coating and the by-name list.
const std::vector<int> kAll{1, 1, 1, 1};
const std::vector<int> kNone{0, 0, 0, 0};

// Each row reports a set of options and states what is left at the root. Both professional
// delivery units remove coating, but not when the pack feature is unsupported. A pack that is not
// installed removes the by-name features, and a single engine narrows the width. Each effect
// leaves the other two results untouched.
TEST(InstallableOptionsCapabilityHandler, InstalledOptionsTrimTheCapabilities)
{
    const struct {
        const char* name;
        Installed installed;
        std::vector<int> rootCoating;
        std::vector<int> rootByName;
        double widthUpper;
    } cases[] = {
        {"professional plus delivery unit", {VAL_PROFESSIONAL_PLUS_MFF, 8681}, kNone, kAll, 600},
        {"professional delivery unit", {VAL_PROFESSIONAL_MFF, 8681}, kNone, kAll, 600},
        {"delivery unit without productivity pack feature",
         {VAL_PROFESSIONAL_PLUS_MFF, 0, 0, 0, false},
         kAll,
         kAll,
         600},
        {"other delivery unit", {VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_INSTALLED, 8681}, kAll, kAll, 600},
        {"productivity pack missing", {0, VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED}, kAll, kNone, 600},
        {"single print engine", {0, 8681, VAL_SINGLE}, kAll, kAll, 491},
        {"dual print engine", {0, 8681, VAL_DUAL}, kAll, kAll, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each row, because trimming happens during population and a trimmed model
        // would carry its losses into the next row.
        OptionsModel m(c.installed);
        EXPECT_EQ(m.SupportedOf(SettingIdentifier(), kCoating), c.rootCoating);
        EXPECT_EQ(m.SupportedOf(SettingIdentifier(), kByName), c.rootByName);
        EXPECT_NEAR(m.WidthUpperMillimetres(), c.widthUpper, 0.01);
    }
    // Coating goes from every context that had it.
    OptionsModel coated({VAL_PROFESSIONAL_PLUS_MFF, 8681});
    // Only 443 and 180 are asked about, since the device never gave the insert sheet the other two
    // coating features.
    EXPECT_EQ(coated.SupportedOf(SettingIdentifier(kInsertSheet), {443, 180}), (std::vector<int>{0, 0}));
}

// Without a post-fuser inserter nothing is withdrawn, and the 0 for media on the sheet is simply
// how the device declared it. With one, 573 goes from both places whether or not the unit is
// installed. Media stays if the unit is installed and goes from both places if it is not.
TEST(InstallableOptionsCapabilityHandler, TheInserterDecidesItsMediaFeatures)
{
    const struct {
        const char* name;
        Installed installed;
        std::vector<int> sheet;  // 162, 572, 573 under insert-sheet
        std::vector<int> root;   // the same at the job root
    } cases[] = {
        {"no post-fuser inserter", {0, 8681, 0, VAL_INSTALLABLE_INSERTER_UNIT_ACTUAL_INSTALLED, true, false},
         {0, 1, 1}, {1, 1, 1}},
        {"inserter installed", {0, 8681, 0, VAL_INSTALLABLE_INSERTER_UNIT_ACTUAL_INSTALLED, true, true},
         {1, 1, 0}, {1, 1, 0}},
        // At the job root the media-name rules then withdraw the by-name
        // switch too, since "media" is gone there.
        {"inserter not installed", {0, 8681, 0, VAL_INSTALLABLE_INSERTER_UNIT_ACTUAL_NOT_INSTALLED, true, true},
         {0, 1, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OptionsModel m(c.installed);
        // The sheet and the root are checked separately because they can differ. With the inserter
        // not installed, 572 stays on the sheet but is gone at the root.
        EXPECT_EQ(m.SupportedOf(SettingIdentifier(kInsertSheet), {162, 572, 573}), c.sheet);
        EXPECT_EQ(m.SupportedOf(SettingIdentifier(), {162, 572, 573}), c.root);
    }
}

// The model is populated with options that trim nothing, then two of them are changed to values
// that do trim during population. The pack would cost the four by-name features and the single
// engine would bring the width down to 491 mm, yet all four features and the 600 mm must remain.
TEST(InstallableOptionsCapabilityHandler, AfterPopulationOptionChangesTrimNothing)
{
    OptionsModel m({VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_INSTALLED, 8681, VAL_DUAL});
    m.model->GetOptionFeature(SettingIdentifier(kOptions, kPack))
        .SetValue(Value(VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED), true, false);
    m.model->GetOptionFeature(SettingIdentifier(kOptions, kEngine)).SetValue(Value(VAL_SINGLE), true, false);
    EXPECT_EQ(m.SupportedOf(SettingIdentifier(), kByName), kAll);
    EXPECT_NEAR(m.WidthUpperMillimetres(), 600, 0.01);
}

}  // namespace installableoptionscapabilityhandler_test
