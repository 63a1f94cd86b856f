// Fit to new size on a live model: the feature is offered only with page
// layout, booklets and outlines; the new size and the effective size follow
// each other; its eight constraints act when settings change.
#include <gtest/gtest.h>

#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/handlers/fittonewsizecapabilitieshandler.h"
#include "datamodel/handlers/tests/mediarulestesting.h"

namespace fittonewsizecapabilitieshandler_test {

using namespace mediarulestesting;

constexpr int kNormalPrint = 7890;
constexpr auto kFaxOutCol = static_cast<DataModelIds::tagFeatureEnum>(332);

const SettingIdentifier kFit(kFitToNewSize);
const SettingIdentifier kEffectiveSize(kEffectiveCol, kMediaCol, kMediaSizeOption);

// The layout features and what the constraints act on.
class LayoutSource : public DataSource {
public:
    explicit LayoutSource(bool withOutlines) : m_withOutlines(withOutlines) {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        // The fax settings ("job-type" offers fax only with them).
        std::vector<FeatureId> features = Fs({kPageLayout, kBooklet, kJobType, kFitForceToPage, kFaxOutCol});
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

TEST(FitToNewSize, TheNewSizesAreTheMediaSizesAndFollowThem)
{
    FitModel m(true);
    std::vector<ValueId> sizes;
    ICapabilitiesIntegrator& caps = m.model->GetCapabilitiesIntegrator();
    caps.AddOptionsCapability(SettingIdentifier(kMediaCol, kMediaSizeOption), Vs({6430, 6436, 6435}), false);
    m.model->NotifyObservers();
    caps.GetSupportedValues(kFit, sizes);
    EXPECT_EQ(sizes, Vs({6430, 6436, 6435}));
}

// The eight constraints on a live model. A setting the engine makes
// unspecified counts as "unspecified", whatever value it held before.
TEST(FitToNewSize, ItsConstraintsActWhenSettingsChange)
{
    const SettingIdentifier application(kApplicationCol, kMediaCol, kMediaSizeOption);
    const SettingIdentifier anchor(kAnchorPoint);
    const SettingIdentifier scaling(kFitForceToPage);
    const SettingIdentifier honor(kHonorOutputSize);
    const SettingIdentifier jobType(kJobType);

    FitModel m(true);
    m.Set(application, kLetter);
    m.Set(anchor, 7460);
    // A new size: the centre anchor point, auto scale and the output size.
    m.Set(kFit, kA4);
    EXPECT_EQ(m.OptionValue(kEffectiveSize), kA4);
    EXPECT_EQ(m.OptionOrDefault(anchor), kAnchorCenter);
    EXPECT_EQ(m.OptionOrDefault(scaling), kAutoScale);
    EXPECT_EQ(m.OptionOrDefault(honor), kHonorOutputSizeTrue);

    // None again: the preferences bring no scaling, the application's output
    // size and the effective size equal to the application's.
    m.Set(kFit, VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(m.OptionOrDefault(anchor), kAnchorCenter);
    EXPECT_EQ(m.OptionOrDefault(scaling), kNoScale);
    EXPECT_EQ(m.OptionOrDefault(honor), kHonorOutputSizeFalse);
    EXPECT_EQ(m.OptionValue(kEffectiveSize), kLetter);

    // A fax has no new size and offers none.
    m.Set(kFit, kA4);
    m.Set(jobType, kFax);
    EXPECT_FALSE(m.Option(kFit).IsSpecified());
    EXPECT_EQ(m.OptionValue(kFit), VALUE_ENUM_UNSPECIFIED);
    const std::unique_ptr<const OptionCapability> offered = m.Option(kFit).GetOptionCapabilities();
    ASSERT_GT(offered->GetNumberOfValues(), 0);
    for (int i = 0; i < offered->GetNumberOfValues(); ++i) {
        EXPECT_TRUE(offered->GetOptionWithState(static_cast<unsigned int>(i)).GetInterpretedState().IsDisabled());
    }
    // Choosing a new size anyway makes the job no fax.
    m.Set(kFit, kLetter);
    EXPECT_TRUE(m.Option(kFit).IsSpecified());
    EXPECT_EQ(m.OptionValue(jobType), kNormalPrint);
}

}  // namespace fittonewsizecapabilitieshandler_test
