// The page-size choice of other contexts follows the job's: each supported
// size option outside fax takes the job's offered sizes and dimension
// ranges, now and after they change.
#include <gtest/gtest.h>

#include "datamodel/handlers/tests/mediarulestesting.h"

namespace featurecloninghandler_test {

using namespace mediarulestesting;

// Each context stands for one case: SizeSource gives kCoverFront and kFaxOutCol sizes of their
// own, kCoverBack is declared only inside the last test, and kInsertSheet never gets a size
// option.
constexpr tagFeatureEnum kCoverFront = F(197);
constexpr tagFeatureEnum kCoverBack = F(198);
constexpr tagFeatureEnum kInsertSheet = F(200);
constexpr tagFeatureEnum kFaxOutCol = F(332);
constexpr int kA3 = 6435;
constexpr int kLegal = 6432;

// The job has no context feature in front of its path, so it needs the two-part form; the other
// contexts get their own feature first. Loops can then treat the job and the others alike.
SettingIdentifier SizeOption(tagFeatureEnum context)
{
    return context == FEATURE_ENUM_TKDV_JOB ? SettingIdentifier(kMediaCol, kMediaSizeOption)
                                            : SettingIdentifier(context, kMediaCol, kMediaSizeOption);
}

// Drops the size option from the end of the path and goes down to the width beside it: for
// kCoverFront, 197 / kMediaCol / kMediaSizeOption becomes 197 / kMediaCol / kMediaSize /
// kXDimension.
SettingIdentifier Width(tagFeatureEnum context)
{
    return SettingIdentifier(SizeOption(context).GetContextCopy(), kMediaSize, kXDimension);
}

// The job's sizes, and contexts with sizes of their own.
class SizeSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), Fs({kMediaCol, kCoverFront, kFaxOutCol}), true);
        for (tagFeatureEnum context : {FEATURE_ENUM_TKDV_JOB, kCoverFront, kFaxOutCol}) {
            Declare(caps, context);
        }
        caps.AddOptionsCapability(SizeOption(FEATURE_ENUM_TKDV_JOB), Vs({6430, 6436}), true);
        caps.AddDimensionRangeCapability(Width(FEATURE_ENUM_TKDV_JOB), Dimension(100, DU_MILLIMETRES),
                                         Dimension(300, DU_MILLIMETRES));
        for (tagFeatureEnum context : {kCoverFront, kFaxOutCol}) {
            // These values differ from the job's (6435 against 6430 and 6436, 250 to 260 against
            // 100 to 300), so a context that reports the job's values must have taken them over.
            caps.AddOptionsCapability(SizeOption(context), Vs({kA3}), true);
            caps.AddDimensionRangeCapability(Width(context), Dimension(250, DU_MILLIMETRES),
                                             Dimension(260, DU_MILLIMETRES));
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

    // Builds the feature tree down to the dimensions but adds no values. The caller must list the
    // context itself at the root; for the job the root list already names kMediaCol, so that level
    // is skipped. It is static so that a test can declare a further context on a populated model.
    static void Declare(ICapabilitiesIntegrator& caps, tagFeatureEnum context)
    {
        const SettingIdentifier mediaCol = SizeOption(context).GetContextCopy();
        if (context != FEATURE_ENUM_TKDV_JOB) {
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(context), Fs({kMediaCol}), true);
        }
        caps.AddListOfFeaturesSupportedCapability(mediaCol, Fs({kMediaSizeOption, kMediaSize}), true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(mediaCol, kMediaSize), Fs({kXDimension, kYDimension}),
                                                  true);
    }
};

class FeatureCloning : public ::testing::Test {
protected:
    FeatureCloning()
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &services,
                                                   false, false);
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    ICapabilitiesIntegrator& Caps() { return model->GetCapabilitiesIntegrator(); }
    std::vector<int> Sizes(tagFeatureEnum context)
    {
        std::vector<ValueId> values;
        Caps().GetSupportedValues(SizeOption(context), values);
        std::vector<int> sizes;
        for (const ValueId& v : values) {
            sizes.push_back(v.GetValueEnum());
        }
        return sizes;
    }
    std::pair<int, int> WidthRange(tagFeatureEnum context)
    {
        Dimension lower;
        Dimension upper;
        Caps().GetDimensionRange(Width(context), lower, upper, true);
        return {lower.GetValue(DU_MILLIMETRES).GetIntValue(0.499999), upper.GetValue(DU_MILLIMETRES).GetIntValue(0.499999)};
    }
    // Needs both a link and the job's size option as its source. It looks at the size option only,
    // so the tests check the width range separately.
    bool Cloned(tagFeatureEnum context)
    {
        SettingIdentifier source;
        return Caps().GetLinkedCapabilitiesSource(SizeOption(context), source) && source == SizeOption(FEATURE_ENUM_TKDV_JOB);
    }

    // The services and the device come before the model because it is built from their addresses;
    // members are destroyed in reverse order, so both outlive it.
    DictionaryApplicationFeatureServices services{&TestProductStrings()};
    SizeSource device;
    std::unique_ptr<DataModelManager> model;
};

TEST_F(FeatureCloning, ASupportedSizeOptionOutsideFaxTakesTheJobsCapabilities)
{
    const std::vector<int> job = Sizes(FEATURE_ENUM_TKDV_JOB);
    // Two empty lists would compare equal, so the comparison below means something only if the job
    // has sizes.
    ASSERT_FALSE(job.empty());
    EXPECT_EQ(Sizes(kCoverFront), job);
    EXPECT_EQ(WidthRange(kCoverFront), std::make_pair(100, 300));
    EXPECT_TRUE(Cloned(kCoverFront));
    // Fax keeps its own; the job's own choice is no clone of itself.
    EXPECT_FALSE(Cloned(kFaxOutCol));
    EXPECT_EQ(Sizes(kFaxOutCol), std::vector<int>{kA3});
    EXPECT_EQ(WidthRange(kFaxOutCol), std::make_pair(250, 260));
    EXPECT_FALSE(Cloned(FEATURE_ENUM_TKDV_JOB));
    // A context whose size option is not supported is left alone.
    EXPECT_FALSE(Cloned(kInsertSheet));
}

TEST_F(FeatureCloning, ClonesFollowLaterChangesOfTheJobsSizes)
{
    // The clone is expected to hold exactly 6432 and 6430. The job's earlier 6436 must be gone, so
    // the new list replaces the old one and is not merged with it.
    Caps().AddOptionsCapability(SizeOption(FEATURE_ENUM_TKDV_JOB), Vs({kLegal, 6430}), false);
    Caps().AddDimensionRangeCapability(Width(FEATURE_ENUM_TKDV_JOB), Dimension(120, DU_MILLIMETRES),
                                       Dimension(280, DU_MILLIMETRES));
    // Delivers the pending changes to the observers, so the clones are read only after this call.
    model->NotifyObservers();
    EXPECT_EQ(Sizes(kCoverFront), (std::vector<int>{kLegal, 6430}));
    EXPECT_EQ(WidthRange(kCoverFront), std::make_pair(120, 280));
    EXPECT_EQ(Sizes(kFaxOutCol), std::vector<int>{kA3});
}

TEST_F(FeatureCloning, AContextSupportedLaterIsClonedThen)
{
    EXPECT_FALSE(Cloned(kCoverBack));
    Caps().AddListOfFeaturesSupportedCapability(SettingIdentifier(), Fs({kCoverBack}), true);
    // Declare adds neither sizes nor a width range, so the values expected below can come only
    // from the job.
    SizeSource::Declare(Caps(), kCoverBack);
    model->NotifyObservers();
    EXPECT_TRUE(Cloned(kCoverBack));
    EXPECT_EQ(Sizes(kCoverBack), Sizes(FEATURE_ENUM_TKDV_JOB));
    EXPECT_EQ(WidthRange(kCoverBack), std::make_pair(100, 300));
}

}  // namespace featurecloninghandler_test
