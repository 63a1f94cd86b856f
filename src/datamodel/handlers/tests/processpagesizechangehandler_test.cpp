// The page size change handler keeps "tkdv-media-size-option" and the
// dimensions of "media-size" in step on a device-like model whose plug-in
// page sizes come from the full page-size table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/tables/valueenums.h"
#include "datamodel/handlers/tests/pagesizetesting.h"
#include "devicelikemodel.h"

namespace processpagesizechangehandler_test {

using namespace DataModelIds;
using namespace DataModelValues;

// Turns a plain number into a feature id without checking that such a feature exists.
constexpr tagFeatureEnum F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}
ValueId V(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

const tagFeatureEnum kMediaCol = FEATURE_ENUM_MEDIA_COL;
const tagFeatureEnum kMediaSize = F(164);
const tagFeatureEnum kSizeOption = F(168);
const tagFeatureEnum kX = F(172);
const tagFeatureEnum kY = F(173);
const tagFeatureEnum kMediaType = F(175);
// Used only for the stock list test, where a media-col appears as an item of a list instead of as
// the job's own.
const tagFeatureEnum kMediaColDatabase = F(567);

// The option and the two dimensions describe the same paper size under one media-col, and the
// handler has to keep these paths in agreement.
const SettingIdentifier kOption(kMediaCol, kSizeOption);
const SettingIdentifier kSize(kMediaCol, kMediaSize);
const SettingIdentifier kXPath(kMediaCol, kMediaSize, kX);
const SettingIdentifier kYPath(kMediaCol, kMediaSize, kY);

Dimension Um(std::int32_t micrometres)
{
    return Dimension(micrometres, DU_MICROMETRES);
}

using pagesizetesting::TablePageSizes;

// The device's paper sizes: A4 and Letter, or none named at all (only the
// model's own mixed sizes).
struct SizeModel {
    // Builds a model from a device that supports both forms of the size, and populates it at once,
    // so a test can change settings straight away.
    explicit SizeModel(bool deviceNamesSizes = true)
        : device([deviceNamesSizes](SourceDataIntegratorInterfaces& integrator) {
              ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kMediaCol)}, true);
              caps.AddListOfFeaturesSupportedCapability(
                  SettingIdentifier(kMediaCol), {FeatureId(kMediaSize), FeatureId(kSizeOption), FeatureId(kMediaType)},
                  true);
              caps.AddListOfFeaturesSupportedCapability(kSize, {FeatureId(kX), FeatureId(kY)}, true);
              // A5 is left out on purpose of the named sizes: a test can then reach a size that
              // the page-size table knows but the device did not list.
              if (deviceNamesSizes) {
                  caps.AddOptionsCapability(kOption, {V(VAL_ISO_A4), V(VAL_NA_LETTER), V(VAL_MIXED_SIZES)}, false);
              } else {
                  caps.AddOptionsCapability(kOption, {V(VAL_MIXED_SIZES)}, false);
              }
          }),
          model(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &pageSizes, false, false)
    {
        std::vector<DataSource*> sources{&device};
        model.PopulateFromSourceData(sources, true);
    }

    // With specified false the value is still passed but the setting ends up unspecified, which is
    // how a case withdraws an earlier choice.
    void Option(std::int32_t value, bool specified = true)
    {
        model.GetOptionFeature(kOption).SetValue(V(value), specified);
    }
    void Dimensions(std::int32_t x, std::int32_t y)
    {
        // Both dimensions are written before observers are told, so the handler looks up the pair.
        // Told after x alone, it would look for 215900 with the old height or with none.
        Settings& job = model.GetCurrentSettingsRef();
        job.SetDimensionValue(kXPath, Um(x));
        job.SetDimensionValue(kYPath, Um(y));
        model.NotifyObservers();
    }
    // "" when not specified.
    std::string OptionName(const SettingIdentifier& option = kOption)
    {
        ValueId value;
        return model.GetCurrentSettingsRef().GetOptionValue(option, value) == SETTING_SPECIFIED
                   ? value.GetValueName().ToUtf8()
                   : "";
    }
    // "x by y" in micrometres, "" when the size is not specified.
    std::string SizeText(const SettingIdentifier& size = kSize)
    {
        Settings& job = model.GetCurrentSettingsRef();
        Dimension x;
        Dimension y;
        // The collection is checked before its members, and one missing dimension is enough to
        // give "", so a half-filled size does not pass for a size.
        if (!job.IsSettingSpecified(size) ||
            job.GetDimensionValue(SettingIdentifier(size, kX), x) != SETTING_SPECIFIED ||
            job.GetDimensionValue(SettingIdentifier(size, kY), y) != SETTING_SPECIFIED) {
            return "";
        }
        // Rounds to whole micrometres, so a small error from the conversion to double cannot
        // change the text.
        return std::to_string(static_cast<long>(x.GetValue(DU_MICROMETRES).GetDoubleValue() + 0.5)) + " by " +
               std::to_string(static_cast<long>(y.GetValue(DU_MICROMETRES).GetDoubleValue() + 0.5));
    }

    // Declared before the model because the model is given its address. The tests also read this
    // object afterwards to see what the model did to a page size.
    TablePageSizes pageSizes;
    devicelikemodel::DeviceLikeSource device;
    DataModelManager model;
};

// The changes to make on a new model, then the option name and the size text expected; "" means
// unspecified.
struct SizeCase {
    const char* name;
    std::function<void(SizeModel&)> change;
    std::string option;
    std::string size;
};

TEST(ProcessPageSizeChangeHandler, TheOptionAndTheDimensionsResolveToOnePageSize)
{
    const std::vector<SizeCase> cases = {
        {"picking A4 gives its dimensions", [](SizeModel& m) { m.Option(VAL_ISO_A4); }, "iso-a4", "210000 by 297000"},
        {"typing Letter's dimensions picks Letter", [](SizeModel& m) { m.Dimensions(215900, 279400); }, "na-letter",
         "215900 by 279400"},
        {"mixed sizes clears the dimensions",
         [](SizeModel& m) {
             // A4 is picked first so that there are dimensions, 210000 by 297000, for the mixed
             // sizes to clear. On an empty job the case would pass without the handler doing
             // anything.
             m.Option(VAL_ISO_A4);
             m.Option(VAL_MIXED_SIZES);
         },
         "Mixed_Sizes", ""},
        {"an unspecified option clears the dimensions",
         [](SizeModel& m) {
             // The second call passes the same value, so only the specified flag changes. The
             // handler must react to that flag and not just to a new value.
             m.Option(VAL_ISO_A4);
             m.Option(VAL_ISO_A4, false);
         },
         "", ""},
        {"dimensions no page size fits clear both",
         [](SizeModel& m) {
             // A square of 1 mm matches no page size in the table. The typed dimensions are
             // dropped as well as the earlier A4, so the option and the size do not contradict
             // each other.
             m.Option(VAL_ISO_A4);
             m.Dimensions(1000, 1000);
         },
         "", ""},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        SizeModel m;
        c.change(m);
        EXPECT_EQ(m.OptionName(), c.option);
        EXPECT_EQ(m.SizeText(), c.size);
    }
}

TEST(ProcessPageSizeChangeHandler, ASizeFoundByDimensionsJoinsTheOptions)
{
    SizeModel m;
    // A5 is in the table but not among the device's A4, Letter and mixed sizes, so finding it has
    // to add it to the supported options.
    m.Dimensions(148000, 210000);
    EXPECT_EQ(m.OptionName(), "iso-a5");
    std::vector<ValueId> offered;
    m.model.GetCapabilitiesRef().GetSupportedValues(kOption, offered);
    EXPECT_NE(std::find(offered.begin(), offered.end(), V(VAL_ISO_A5)), offered.end());
    // The model works on this same table object, so the change of type shows here. A size the
    // device did not name becomes transient, in contrast to the test below.
    EXPECT_EQ(m.pageSizes.GetPageSize(V(VAL_ISO_A5)).GetType(), PAGE_SIZE_TYPE_TRANSIENT);
}

// Where the device names no paper sizes, nothing says it takes no standard
// size: each one picked or found by its dimensions keeps its type and paper
// number and joins the options, however many were met before.
TEST(ProcessPageSizeChangeHandler, WithoutTheDevicesSizesAStandardSizeStaysStandard)
{
    // The device now lists only the mixed sizes, which name no paper size of its own.
    SizeModel m(false);
    m.Option(VAL_ISO_A4);
    EXPECT_EQ(m.OptionName(), "iso-a4");
    EXPECT_EQ(m.SizeText(), "210000 by 297000");
    // Letter is reached through its dimensions and the other two through the option, so both
    // routes are covered in one model.
    m.Dimensions(215900, 279400);
    EXPECT_EQ(m.OptionName(), "na-letter");
    m.Option(VAL_ISO_A5);
    EXPECT_EQ(m.OptionName(), "iso-a5");
    std::vector<ValueId> offered;
    m.model.GetCapabilitiesRef().GetSupportedValues(kOption, offered);
    // Checked after all three were met, so a size that lost its place or its type when a later one
    // joined would be caught.
    for (const std::int32_t value : {VAL_ISO_A4, VAL_NA_LETTER, VAL_ISO_A5}) {
        SCOPED_TRACE(value);
        EXPECT_NE(std::find(offered.begin(), offered.end(), V(value)), offered.end());
        EXPECT_EQ(m.pageSizes.GetPageSize(V(value)).GetType(), PAGE_SIZE_TYPE_TAVIK_STANDARD);
    }
    // The paper numbers of the two earlier sizes are read last, to show that adding A5 did not
    // take them away.
    EXPECT_EQ(m.pageSizes.GetPageSize(V(VAL_ISO_A4)).GetMsId(), 9);
    EXPECT_EQ(m.pageSizes.GetPageSize(V(VAL_NA_LETTER)).GetMsId(), 1);
}

TEST(ProcessPageSizeChangeHandler, StockListsAreNotResolved)
{
    SizeModel m;
    // The index 0u selects the first item of the stock list, and the rest of the path is the same
    // as in the job's media-col.
    const SettingIdentifier stockOption(kMediaColDatabase, 0u, kMediaCol, kSizeOption);
    m.model.GetCurrentSettingsRef().SetOptionValue(stockOption, V(VAL_ISO_A4));
    m.model.NotifyObservers();
    // The size in the same item stays unspecified although its option is A4: the same pick in the
    // job's own media-col would give 210000 by 297000.
    EXPECT_EQ(m.SizeText(SettingIdentifier(kMediaColDatabase, 0u, kMediaCol, kMediaSize)), "");
}

}  // namespace processpagesizechangehandler_test
