// Fit to new size on a live model: the feature is offered only with page
// layout, booklets and outlines; the new size and the effective size follow
// each other; its eight constraints act when settings change.
#include <gtest/gtest.h>

#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/handlers/fittonewsizecapabilitieshandler.h"
#include "datamodel/handlers/tests/mediarulestesting.h"

namespace fittonewsizecapabilitieshandler_test {

using namespace mediarulestesting;

constexpr int kNormalPrint = 7890;

const SettingIdentifier kFit(kFitToNewSize);
const SettingIdentifier kEffectiveSize(kEffectiveCol, kMediaCol, kMediaSizeOption);

// The layout features and what the constraints act on.
class LayoutSource : public DataSource {
public:
    explicit LayoutSource(bool withOutlines) : m_withOutlines(withOutlines) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        std::vector<FeatureId> features = Fs({kPageLayout, kBooklet, kJobType, kFitForceToPage});
        if (m_withOutlines) {
            features.emplace_back(kPageLayoutOutlines);
        }
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
        caps.AddOptionsCapability(SettingIdentifier(kJobType), Vs({kNormalPrint, 7894}), true);
        caps.AddOptionsCapability(SettingIdentifier(kFitForceToPage), Vs({7260, 7261}), true);
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        defaults.GetOptionFeature(FeatureId(kJobType)).SetValue(ValueId(V(kNormalPrint)));
        defaults.GetOptionFeature(FeatureId(kFitForceToPage)).SetValue(ValueId(kNoScale));
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    bool m_withOutlines;
};

struct FitModel : MediaModel {
    explicit FitModel(bool withOutlines) : layout(withOutlines)
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &services,
                                                   false, false);
        std::vector<DataSource*> sources{&device, &layout};
        model->PopulateFromSourceData(sources, true);
    }
    bool Offered() { return model->GetCapabilitiesRef().IsFeatureSupported(kFit, true, true); }
    LayoutSource layout;
};

TEST(FitToNewSize, WithoutOutlinesTheFeatureIsNotOffered)
{
    FitModel m(false);
    EXPECT_FALSE(m.Offered());
    // Its constraints are not there either: a new size forces no scaling.
    m.Set(kFit, kA4);
    EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(kFitForceToPage)), kNoScale);
    EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(kHonorOutputSize)), kHonorOutputSizeFalse);
}

TEST(FitToNewSize, TheNewSizeAndTheEffectiveSizeFollowEachOther)
{
    FitModel m(true);
    ASSERT_TRUE(m.Offered());
    EXPECT_EQ(m.OptionOrDefault(kFit), VALUE_ENUM_UNSPECIFIED);
    m.Set(kEffectiveSize, kLetter);
    m.Set(kFit, kA4);
    EXPECT_EQ(m.OptionValue(kEffectiveSize), kA4);
    m.Set(kEffectiveSize, kLetter);
    EXPECT_EQ(m.OptionValue(kFit), kLetter);
    m.Set(kEffectiveSize, kMixedSizes);
    EXPECT_EQ(m.OptionValue(kFit), VALUE_ENUM_UNSPECIFIED);
    // With no new size a media size change leaves it alone.
    m.Set(kEffectiveSize, kA4);
    EXPECT_EQ(m.OptionValue(kFit), VALUE_ENUM_UNSPECIFIED);
}

TEST(FitToNewSize, ANewSizeForcesCentreAutoScaleAndTheOutputSize)
{
    FitModel m(true);
    m.Set(kFit, kA4);
    EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(kAnchorPoint)), kAnchorCenter);
    EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(kFitForceToPage)), kAutoScale);
    EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(kHonorOutputSize)), kHonorOutputSizeTrue);
    m.Set(kFit, VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(kFitForceToPage)), kNoScale);
    EXPECT_EQ(m.OptionOrDefault(SettingIdentifier(kHonorOutputSize)), kHonorOutputSizeFalse);
    // The output size goes back to the application's.
    EXPECT_EQ(m.OptionOrDefault(kEffectiveSize),
              m.OptionOrDefault(SettingIdentifier(kApplicationCol, kMediaCol, kMediaSizeOption)));
}

}  // namespace fittonewsizecapabilitieshandler_test
