/*
 * Builds a data model from a stub device and the 180-degree rotation handler, then checks the
 * settings the handler adds and how they move when the page rotation changes. The fixture's Build
 * populates a fresh model from both sources, the tests change options through it, and the helpers
 * Options, Default and Current read the outcome back. The handler reads the fixture's product
 * data, so a test that needs a certain controller family sets it before calling Build. The device,
 * handler and model stay in the fixture, because the model is populated from raw pointers to the
 * other two.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "devicelikemodel.h"
#include "tavik/testsupport.h"
#include "toolbelt/productdata.h"
#include "workflow/workflowbase/rotateimage180handler.h"
#include "workflowbasetesting.h"

namespace rotateimage180handler_test {

using namespace workflowbasetesting;

const SettingIdentifier kMediaSizes(F(210), F(168));
const SettingIdentifier kSizesToRotate(F(947));
const SettingIdentifier kOrientation(F(948));
const SettingIdentifier kIntelligent(F(949));
const SettingIdentifier kSubsequent(F(950));
const SettingIdentifier kPageRotation(F(956));

constexpr int kSefPaperOnly = 6520;
constexpr int kAllPaperSizes = 6521;
constexpr int kPortrait = 10235;
constexpr int kPortraitAndLandscape = 10237;
constexpr int kIntelligentEnable = 10238;
constexpr int kIntelligentDisable = 10239;
constexpr int kSubsequentEnable = 10240;
constexpr int kSubsequentDisable = 10241;
constexpr int kRotate0 = 5600;
constexpr int kQuilln = 8432;

// A device with letter, ledger and legal paper and the page rotations 0 and
// 180 degrees (the latter a value the device names itself).
class RotateModelTest : public tavik::test::StateRootTest {
protected:
    DataModelManager& Build()
    {
        // The old model goes first, since it was populated from the device and handler that the
        // next lines replace. The members are declared in the matching order: m_model comes last
        // and so is destroyed before its sources.
        m_model.reset();
        // The callback runs while the model takes in the device's capabilities and stores the
        // created value in m_rotate180 through the captured fixture. A test can therefore use
        // m_rotate180 only after Build.
        m_device = std::make_unique<DeviceSource>([this](ICapabilitiesIntegrator& caps, SourceDataIntegratorInterfaces&) {
            Support(caps, {210, 956});
            Support(caps, {168}, SettingIdentifier(F(210)));
            caps.AddOptionsCapability(kMediaSizes, Values({6430, 6431, 6432}), false);
            const CXString display("Rotate 180 degrees");
            m_rotate180 = caps.GetOrCreateValue(FeatureId(F(956)), "rotate-180", VALUE_ENUM_UNSPECIFIED, &display);
            caps.AddOptionsCapability(kPageRotation, {ValueId(V(kRotate0)), m_rotate180}, false);
        });
        m_handler = std::make_unique<RotateImage180Handler>(m_product);
        m_model = devicelikemodel::PopulateModel({m_device.get(), m_handler.get()});
        return *m_model;
    }
    // Takes only values with a fixed number. The 180-degree rotation is created by the device
    // under a name, so the tests set it directly with m_rotate180 instead.
    void Set(const SettingIdentifier& setting, int value)
    {
        m_model->GetOptionFeature(setting).SetValue(ValueId(V(value)), true, false);
    }

    ProductData m_product;
    ValueId m_rotate180;
    std::unique_ptr<DeviceSource> m_device;
    std::unique_ptr<RotateImage180Handler> m_handler;
    std::unique_ptr<DataModelManager> m_model;
};

TEST_F(RotateModelTest, TheSizesToRotateAreEveryMediaSizeThenTheTwoOfTheirOwn)
{
    DataModelManager& model = Build();
    EXPECT_TRUE(IsSupported(model, kSizesToRotate));
    // The model's sizes: the device's and the model's own (the custom size).
    std::vector<int> expected = Options(model, kMediaSizes);
    // Stops the test here if sizes are missing, because the next line forms begin() + 3.
    ASSERT_GE(expected.size(), 3u);
    EXPECT_EQ(std::vector<int>(expected.begin(), expected.begin() + 3), (std::vector<int>{6430, 6431, 6432}));
    expected.insert(expected.end(), {kSefPaperOnly, kAllPaperSizes});
    EXPECT_EQ(Options(model, kSizesToRotate), expected);
    EXPECT_EQ(ValueId(V(kSefPaperOnly)).GetDisplayString(), CXString("Short-Edge-Feed Paper Only"));
    EXPECT_EQ(ValueId(V(kAllPaperSizes)).GetDisplayString(), CXString("All Paper Sizes"));

    // A device that changes its sizes later changes the list too.
    model.GetCapabilitiesIntegrator().AddOptionsCapability(kMediaSizes, Values({6434}), false);
    // Read again rather than edited, so the comparison follows whatever the model now holds. With
    // 6434 in front, the new size was not simply appended behind 6430.
    expected = Options(model, kMediaSizes);
    EXPECT_EQ(expected.front(), 6434);
    expected.insert(expected.end(), {kSefPaperOnly, kAllPaperSizes});
    EXPECT_EQ(Options(model, kSizesToRotate), expected);
}

TEST_F(RotateModelTest, TheRotationFeaturesComeWithTheirOptionsAndDefaults)
{
    for (const int family : {5001, kQuilln}) {
        // Set ahead of Build on each pass, so that the handler works out its defaults for this
        // family.
        m_product.SetControllerFamily(family);
        DataModelManager& model = Build();
        for (const SettingIdentifier& feature : {kOrientation, kIntelligent, kSubsequent}) {
            EXPECT_TRUE(IsSupported(model, feature)) << family;
        }
        EXPECT_EQ(Options(model, kOrientation), (std::vector<int>{kPortrait, 10236, kPortraitAndLandscape}));
        EXPECT_EQ(Options(model, kIntelligent), (std::vector<int>{kIntelligentEnable, kIntelligentDisable}));
        EXPECT_EQ(Options(model, kSubsequent), (std::vector<int>{kSubsequentEnable, kSubsequentDisable}));
        // The one default here that depends on the family: off for kQuilln, on for 5001.
        EXPECT_EQ(Default(model, kIntelligent), family == kQuilln ? kIntelligentDisable : kIntelligentEnable);
        EXPECT_EQ(Default(model, kSubsequent), kSubsequentDisable);
        EXPECT_EQ(Default(model, kSizesToRotate), kSefPaperOnly);
        EXPECT_EQ(Default(model, kOrientation), kPortraitAndLandscape);
    }
}

TEST_F(RotateModelTest, Rotate180TurnsEverySizeAndLeavingItTurnsBothRotationsOff)
{
    DataModelManager& model = Build();
    Set(kIntelligent, kIntelligentEnable);
    // The default is already kPortraitAndLandscape, so without this step the orientation check
    // below would pass even if the handler did nothing. The sizes and the subsequent rotation
    // start at defaults that differ from the expected values.
    Set(kOrientation, kPortrait);
    model.GetOptionFeature(kPageRotation).SetValue(m_rotate180, true, false);
    EXPECT_EQ(Current(model, kIntelligent), kIntelligentDisable);
    EXPECT_EQ(Current(model, kSubsequent), kSubsequentEnable);
    EXPECT_EQ(Current(model, kSizesToRotate), kAllPaperSizes);
    EXPECT_EQ(Current(model, kOrientation), kPortraitAndLandscape);

    // Leaving it: both rotations off whatever they were; sizes and
    // orientation stay.
    Set(kIntelligent, kIntelligentEnable);
    // Moves the orientation away from what the 180-degree step had set. If leaving the rotation
    // touched it again, the last check would no longer find kPortrait.
    Set(kOrientation, kPortrait);
    Set(kPageRotation, kRotate0);
    EXPECT_EQ(Current(model, kIntelligent), kIntelligentDisable);
    EXPECT_EQ(Current(model, kSubsequent), kSubsequentDisable);
    EXPECT_EQ(Current(model, kSizesToRotate), kAllPaperSizes);
    EXPECT_EQ(Current(model, kOrientation), kPortrait);
}

}  // namespace rotateimage180handler_test
