// The effective collections of a device's contexts: which mirrors exist and
// what they support, the media types they offer, their required members and
// default page sizes, and the media-type default they copy.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/handlers/tests/mediarulestesting.h"
#include "toolbelt/operatingsystem.h"

namespace effectivecollectionhandlers_test {

using namespace mediarulestesting;

// Contexts that have a media collection of their own next to the job's. The first two are single
// collections, while the third is a list whose items are addressed by index.
constexpr tagFeatureEnum kCoverFront = F(197);
constexpr tagFeatureEnum kCoverBack = F(198);
constexpr tagFeatureEnum kPageOverrides = F(199);
// The media type a mirror leaves out. The source offers it for the job so that its absence from
// the mirror can be checked.
constexpr int kStationery2 = 6862;
constexpr int kLabels = 6805;
constexpr int kTransparency = 6801;

// The job's collection stands at the top level, so the job feature itself must not be put in front
// of it. The other contexts are part of the path.
SettingIdentifier MediaColOf(tagFeatureEnum context)
{
    return context == FEATURE_ENUM_TKDV_JOB ? SettingIdentifier(kMediaCol) : SettingIdentifier(context, kMediaCol);
}

// The mirror lies in the context's own effective collection: for kCoverFront the path is
// kCoverFront, kEffectiveCol, kMediaCol, and for the job it starts at kEffectiveCol.
SettingIdentifier MirrorOf(tagFeatureEnum context)
{
    return context == FEATURE_ENUM_TKDV_JOB ? SettingIdentifier(kEffectiveCol, kMediaCol)
                                            : SettingIdentifier(context, kEffectiveCol, kMediaCol);
}

// The job's media collection has every attribute, or only a colour; the
// front cover's media types and recycling; the back cover's a colour; the
// wrap cover's a required size option; the exception pages' sizes and
// types.
class ContextsSource : public DataSource {
public:
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(), Fs({kMediaCol, kCoverFront, kCoverBack, kWrapCoverCol, kPageOverrides}), true);
        for (tagFeatureEnum context : {kCoverFront, kCoverBack, kWrapCoverCol, kPageOverrides}) {
            caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(context), Fs({kMediaCol}), true);
        }
        const SettingIdentifier job(kMediaCol);
        // The bare variant: the job's media has a colour and nothing else, and the other contexts'
        // collections are left without members. Neither sizes nor types are then there to mirror.
        if (!sizesAndTypes) {
            caps.AddListOfFeaturesSupportedCapability(job, Fs({kMediaColor}), true);
            return;
        }
        caps.AddListOfFeaturesSupportedCapability(job,
                                                  Fs({kMediaSize, kMediaSizeOption, kMediaType, kMediaOrderCount,
                                                      kMediaPrePrinted, kMediaRecycled}),
                                                  true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(job, kMediaSize), Fs({kXDimension, kYDimension}),
                                                  true);
        // User-definable types together with the order count above are what adds the ordered-stock
        // media type that the tests expect.
        caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(job, Fs({kMediaType}), true);
        // The size option is required but kMediaSize is not. The mirror is nevertheless expected
        // to require both.
        caps.AddListOfFeaturesRequiredCapability(job, Fs({kMediaSizeOption, kMediaType}), true);
        caps.AddOptionsCapability(SettingIdentifier(job, kMediaType), Vs({6800, kStationery2, kLabels}), true);
        // Holds the default pages for both locales, 6430 and 6436 for the job and 6431 and 6435
        // for the wrap cover.
        caps.AddOptionsCapability(SettingIdentifier(job, kMediaSizeOption), Vs({6430, 6436, 6435, 6431}), true);
        caps.AddOptionsCapability(SettingIdentifier(job, kMediaPrePrinted), Vs({6890, 6892}), true);
        caps.AddOptionsCapability(SettingIdentifier(job, kMediaRecycled), Vs({6910, 6911}), true);
        // The default is the last type offered, so a mirror that simply took the first one would
        // not pass for a copy.
        integrator.GetDefaultSettings()
            .GetOptionFeatureFromContext(SettingIdentifier(job, kMediaType))
            .SetValue(ValueId(V(kLabels)), true, false);

        const SettingIdentifier front = MediaColOf(kCoverFront);
        // Recycling is supported here without options of its own, so the values that add the
        // recycled type have to come from the job.
        caps.AddListOfFeaturesSupportedCapability(front, Fs({kMediaType, kMediaRecycled}), true);
        caps.AddOptionsCapability(SettingIdentifier(front, kMediaType), Vs({6800, kTransparency}), true);
        // Neither a size nor a type is declared for the back cover, yet its mirror must have both,
        // taken from the job's collection.
        caps.AddListOfFeaturesSupportedCapability(MediaColOf(kCoverBack), Fs({kMediaColor}), true);
        caps.AddListOfFeaturesSupportedCapability(MediaColOf(kPageOverrides), Fs({kMediaSize, kMediaType}), true);
        const SettingIdentifier wrap = MediaColOf(kWrapCoverCol);
        caps.AddListOfFeaturesSupportedCapability(wrap, Fs({kMediaSize, kMediaSizeOption}), true);
        // Requires the size option alone, so the wrap cover's mirror can be told from the job's,
        // which requires the media type too.
        caps.AddListOfFeaturesRequiredCapability(wrap, Fs({kMediaSizeOption}), true);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

    // Read while the source data is integrated, so a change takes effect only in a model populated
    // afterwards.
    bool sizesAndTypes = true;
};

class EffectiveCollections : public ::testing::Test {
protected:
    // The model is fully populated before the test body runs. A test that needs another device
    // setup has to build a new model, as the one for bare media does.
    EffectiveCollections()
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &services,
                                                   false, false);
        std::vector<DataSource*> sources{&device};
        model->PopulateFromSourceData(sources, true);
    }
    ICapabilitiesIntegrator& Caps() { return model->GetCapabilitiesIntegrator(); }
    // Listed among the supported features of the setting's own parent; an
    // enclosing context's list does not count.
    bool Supported(const SettingIdentifier& setting)
    {
        Settings& capabilities = model->GetCapabilitiesRef().GetCapabilitiesSettings();
        // The list is looked up under the setting's parent. For a media type in the mirror that is
        // the mirror's own list; for a top-level feature it is the job's.
        const SettingIdentifier list(setting.GetContextCopy(), CAPTYPE_SUPPORTED_FEATURES);
        ListOfFeaturesSettingsReference members(capabilities, list);
        capabilities.GetListOfFeaturesReference(list, members);
        std::vector<FeatureId> features;
        members.GetVectorOfFeatures(features);
        return std::find(features.begin(), features.end(), FeatureId(setting.GetLeafFeatureEnum())) != features.end();
    }
    // A set, so the tests compare which types are offered and not their order.
    std::set<int> Types(const SettingIdentifier& mediaCol)
    {
        std::vector<ValueId> values;
        Caps().GetSupportedValues(SettingIdentifier(mediaCol, kMediaType), values);
        std::set<int> types;
        for (const ValueId& v : values) {
            types.insert(v.GetValueEnum());
        }
        return types;
    }

    // The model is given the address of the services, and the device is its source. Both are
    // declared before it and so are destroyed after it.
    DictionaryApplicationFeatureServices services{&TestProductStrings()};
    ContextsSource device;
    std::unique_ptr<DataModelManager> model;
};

TEST_F(EffectiveCollections, AMirrorSupportsTheSizeAndTypeMembersOfItsContext)
{
    const SettingIdentifier mirror = MirrorOf(FEATURE_ENUM_TKDV_JOB);
    EXPECT_TRUE(Supported(SettingIdentifier(kEffectiveCol)));
    EXPECT_TRUE(Supported(mirror));
    // kMediaSizeUnits is not declared by the source, yet the mirror must support it.
    for (tagFeatureEnum member : {kMediaSize, kMediaSizeOption, kMediaSizeUnits, kMediaType}) {
        EXPECT_TRUE(Supported(SettingIdentifier(mirror, member))) << member;
    }
    for (tagFeatureEnum dimension : {kXDimension, kYDimension}) {
        EXPECT_TRUE(Supported(SettingIdentifier(mirror, kMediaSize, dimension))) << dimension;
    }
    // The application's collection, which supports sizes, and the mirror
    // itself get no mirror of their own.
    EXPECT_FALSE(Supported(SettingIdentifier(kApplicationCol, kEffectiveCol)));
    // A mirror contains a media collection itself, so without this rule it would be given a mirror
    // in its turn, and so on.
    EXPECT_FALSE(Supported(SettingIdentifier(kEffectiveCol, kEffectiveCol)));

    // Each cover's media collection adds its members to the job's, so each
    // cover has a mirror of its own with the size and type members.
    for (tagFeatureEnum cover : {kCoverFront, kCoverBack, kWrapCoverCol}) {
        // The back cover is the telling case: it declares a colour only, so the types and sizes in
        // its mirror come from what it shares with the job.
        const SettingIdentifier coverMirror = MirrorOf(cover);
        EXPECT_TRUE(Supported(SettingIdentifier(cover, kEffectiveCol))) << cover;
        EXPECT_TRUE(Supported(SettingIdentifier(coverMirror, kMediaType))) << cover;
        EXPECT_TRUE(Supported(SettingIdentifier(coverMirror, kMediaSizeOption))) << cover;
        EXPECT_TRUE(Supported(SettingIdentifier(coverMirror, kMediaSize, kYDimension))) << cover;
    }
    // The items of a list of collections, which are compared by their
    // settings, get none.
    EXPECT_TRUE(Caps().IsFeatureSupported(SettingIdentifier(SettingIdentifier(kPageOverrides, 0u), kMediaCol, kMediaSize),
                                          true, true));
    // Asked through IsFeatureSupported for item 0 of the list. The check before it shows that the
    // item's media collection does support sizes, so the missing mirror is not due to missing
    // members.
    EXPECT_FALSE(
        Caps().IsFeatureSupported(SettingIdentifier(SettingIdentifier(kPageOverrides, 0u), kEffectiveCol), true, true));
}

TEST_F(EffectiveCollections, MediaWithNeitherSizesNorTypesHasNoMirror)
{
    // The fixture has already populated a model from the full device, so the flag is changed first
    // and the model then replaced by one that sees it.
    device.sizesAndTypes = false;
    model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &services,
                                               false, false);
    std::vector<DataSource*> sources{&device};
    model->PopulateFromSourceData(sources, true);
    EXPECT_FALSE(Supported(SettingIdentifier(kEffectiveCol)));
}

TEST_F(EffectiveCollections, OtherAttributesAddMediaTypesAndTheMirrorOffersThemWithoutStationery2)
{
    // Ordered stock (user-definable types with an order count), pre-printed
    // and letterhead, and recycled paper.
    EXPECT_EQ(Types(MediaColOf(FEATURE_ENUM_TKDV_JOB)),
              (std::set<int>{6800, kStationery2, kLabels, 6865, 6834, 6821, 6839}));
    // The job's set without kStationery2, including the types added because of other attributes.
    EXPECT_EQ(Types(MirrorOf(FEATURE_ENUM_TKDV_JOB)), (std::set<int>{6800, kLabels, 6865, 6834, 6821, 6839}));
    // The front cover offers media types of its own; the attributes it
    // takes from the job add theirs to them.
    EXPECT_EQ(Types(MediaColOf(kCoverFront)), (std::set<int>{6800, kTransparency, 6865, 6834, 6821, 6839}));
    // The front cover does not offer kStationery2, so nothing is left out and both sets are equal.
    EXPECT_EQ(Types(MirrorOf(kCoverFront)), Types(MediaColOf(kCoverFront)));

    // The mirror keeps following its context.
    Caps().AddOptionsCapability(SettingIdentifier(kMediaCol, kMediaType), Vs({kTransparency, kStationery2}), false);
    // The mirror is brought up to date by the notification. Of the two types now offered
    // kStationery2 is left out again, which leaves one.
    model->NotifyObservers();
    EXPECT_EQ(Types(MirrorOf(FEATURE_ENUM_TKDV_JOB)), (std::set<int>{kTransparency}));
}

TEST_F(EffectiveCollections, RequiredMembersAreRequiredInTheMirrorWithALocaleDefaultPageSize)
{
    const SettingIdentifier job = MirrorOf(FEATURE_ENUM_TKDV_JOB);
    for (tagFeatureEnum member : {kMediaSizeOption, kMediaSize, kMediaType}) {
        EXPECT_TRUE(Caps().IsRequired(SettingIdentifier(job, member), true)) << member;
    }
    const SettingIdentifier wrap = MirrorOf(kWrapCoverCol);
    EXPECT_TRUE(Caps().IsRequired(SettingIdentifier(wrap, kMediaSizeOption), true));
    // The job requires a media type, but the wrap cover's own list of required members does not
    // name it, and its mirror follows the cover.
    EXPECT_FALSE(Caps().IsRequired(SettingIdentifier(wrap, kMediaType), true));

    // The supplemental defaults of the job's media collection leave a value
    // written into it visible.
    model->GetOptionFeature(SettingIdentifier(kMediaCol, kMediaType)).SetValue(ValueId(V(6800)), true, false);
    // The written value wins over the default of kLabels from the source.
    EXPECT_EQ(model->GetOptionFeature(SettingIdentifier(kMediaCol, kMediaType)).GetValue().GetValueEnum(), 6800);

    // The expected pages depend on the system's locale, so it is asked for here and the test holds
    // with either kind of paper sizes.
    const bool english = OperatingSystem::UseEnglishPaperSizes();
    PageSizeDictionary& sizes = *services.GetDevicePageSizeDictionary(true);
    const ListOfFeaturesRef defaults = model->GetSupplementalDefaultSettings();
    const struct {
        const char* name;
        SettingIdentifier mediaCol;
        int page;
    } cases[] = {
        {"job", SettingIdentifier(kMediaCol), english ? 6430 : 6436},
        {"job's mirror", job, english ? 6430 : 6436},
        {"wrap cover", MediaColOf(kWrapCoverCol), english ? 6431 : 6435},
        {"wrap cover's mirror", wrap, english ? 6431 : 6435},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The defaults may be kept in another place than the setting asked for, so the place is
        // looked up first and used for the reads below.
        const std::unique_ptr<SettingIdentifier> place =
            defaults.GetAppropriateFeatureForDefaults(SettingIdentifier(c.mediaCol, kMediaSizeOption));
        EXPECT_EQ(defaults.GetOptionFeatureFromContext(*place).GetValue().GetValueEnum(), c.page);
        const PageSizeDictionaryEntry& entry = sizes.GetPageSizeEntryRef(ValueId(V(c.page)));
        // The dimensions are read next to the size option that was found, not under c.mediaCol, so
        // that the page and its measures come from the same collection.
        const SettingIdentifier size(place->GetContextCopy(), kMediaSize);
        Dimension width;
        Dimension length;
        defaults.GetDimensionFeatureFromContext(SettingIdentifier(size, kXDimension))
            .GetValue(width, static_cast<UnsupportedFeatureAssertEnum>(0));
        defaults.GetDimensionFeatureFromContext(SettingIdentifier(size, kYDimension))
            .GetValue(length, static_cast<UnsupportedFeatureAssertEnum>(0));
        // A default page is stored twice, as an option and as two dimensions. Both must describe
        // the same sheet, compared in micrometres with a small tolerance instead of for exact
        // equality.
        EXPECT_TRUE(width.IsEquivalent(entry.GetWidth(), DU_MICROMETRES, 0, 0.499999));
        EXPECT_TRUE(length.IsEquivalent(entry.GetLength(), DU_MICROMETRES, 0, 0.499999));
    }
}

TEST_F(EffectiveCollections, TheMediaTypeDefaultIsCopiedIntoTheMirrorAsSpecified)
{
    // Reads the default settings and not the current ones: the copy has to be a default of the
    // mirror, not a value somebody selected.
    OptionFeatureRef mirrored =
        model->GetDefaultSettings().GetOptionFeatureFromContext(SettingIdentifier(MirrorOf(FEATURE_ENUM_TKDV_JOB), kMediaType));
    ValueId value;
    // The result tells whether there is a default at all; value is meaningful only if it is true.
    EXPECT_TRUE(mirrored.GetDefaultValue(value, static_cast<UnsupportedFeatureAssertEnum>(0)));
    // The source set kLabels on the job's media type alone, so finding it here shows that it was
    // copied.
    EXPECT_EQ(value.GetValueEnum(), kLabels);
}

}  // namespace effectivecollectionhandlers_test
