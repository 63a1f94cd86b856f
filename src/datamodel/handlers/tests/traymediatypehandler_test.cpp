// The tray media type handler on a populated model: the first change of the
// input tray to a tray that stands for a media type sets the effective media
// type, later changes do not; tray-type conditions get the trays of their
// kind, refreshed when the effective media types change, and such a
// condition read from a constraint file acts in a constraint cycle.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "dictionaryapplicationfeatureservices.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/traytypecondition.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/handlers/traymediatypehandler.h"
#include "datamodel/tables/valueenums.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/datasource.h"

namespace traymediatypehandler_test {

using namespace DataModelIds;
using namespace DataModelValues;
using namespace valuetesting;

// Builds a data model around a fake plug-in, changes trays as a user would and reads the results
// back from the current settings. The plug-in's table says which tray stands for which media type,
// and the data source declares the supported options and may import a constraint file. Populate
// joins both into a fresh model and seeds the job; Set then writes one value and notifies the
// observers before anything is read. Tests steer the outcome by editing the plug-in's table before
// Populate, or its pending trays afterwards.
constexpr auto kSides = static_cast<tagFeatureEnum>(46);
constexpr auto kInputTray = static_cast<tagFeatureEnum>(193);
constexpr auto kMediaType = static_cast<tagFeatureEnum>(175);
constexpr auto kEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kMediaTypeState = static_cast<tagFeatureEnum>(1064);
// The tray is a direct member of the media collection, while the effective media type lies one
// level deeper, in the media collection inside the effective collection. The setting a test
// changes and the one it expects to follow are therefore different paths.
const SettingIdentifier kTrayPath(FEATURE_ENUM_MEDIA_COL, kInputTray);
const SettingIdentifier kEffectiveType(kEffectiveCol, FEATURE_ENUM_MEDIA_COL, kMediaType);
const SettingIdentifier kState(kMediaTypeState);

// A plug-in whose bypass tray stands for labels and whose large-format tray
// for transparencies; asked to add its media-type trays, it adds those the
// test gives.
class MediaTrays : public DictionaryApplicationFeatureServices {
public:
    PageSize SelectPageSize(const Dimension&, const Dimension&, const ValueId&, bool,
                            const std::vector<PageSize>*) override
    {
        return PageSize();
    }
    // A tray without an entry in the table yields VALUE_ENUM_UNSPECIFIED, which marks it as an
    // ordinary tray. With the default table the bypass tray gives VAL_LABELS and tray 1 gives
    // unspecified.
    tagValueEnum GetTrayMediaType(const ValueId& tray) override
    {
        const auto found = types.find(tray.GetValueEnum());
        return found == types.end() ? VALUE_ENUM_UNSPECIFIED : static_cast<tagValueEnum>(found->second);
    }
    // Reads the same table as GetTrayMediaType, so replacing the table changes both answers
    // together. The key alone decides, whatever value it maps to.
    bool IsTrayMediaType(const ValueId& tray) override { return types.count(tray.GetValueEnum()) != 0; }
    void RebuildTrayMappings() override
    {
        // Counted before the early return, so a call that adds nothing is still seen.
        ++additions;
        ICapabilitiesIntegrator* capabilities = GetCapabilitiesIntegrator();
        if (added.empty() || capabilities == nullptr) {
            return;
        }
        std::vector<ValueId> trays;
        // The supported trays are read first and the new ones appended, so the call below carries
        // the complete list and not just the additions.
        capabilities->GetSupportedValues(kTrayPath, trays);
        trays.insert(trays.end(), added.begin(), added.end());
        // Emptied before the capability is added, so a further call, even one made during the
        // addition, returns early and cannot add the same trays twice.
        added.clear();
        capabilities->AddOptionsCapability(kTrayPath, trays, false);
    }

    // The large-format tray has an entry even when the device does not offer it; it counts as a
    // media-type tray as soon as it is added to the options.
    std::map<std::int32_t, std::int32_t> types{{VAL_INPUT_TRAY_BYPASS_TRAY, VAL_LABELS},
                                                {VAL_LARGE_FORMAT, VAL_TRANSPARENCY}};
    // The trays the next addition adds.
    std::vector<ValueId> added;
    int additions = 0;
};

// Sides, the media collection's tray and the effective media type, with the
// given trays and an optional constraint file.
class TrayDevice : public DataSource {
public:
    // An empty constraintFile means that no constraints are imported.
    TrayDevice(std::vector<ValueId> trays, std::string constraintFile)
        : m_trays(std::move(trays)), m_constraintFile(std::move(constraintFile))
    {
    }
    // Declares the features from the root downwards, then the options of the leaves, and imports
    // the constraints last, when the sides and tray features they name are already declared.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                                  {FeatureId(kSides), FeatureId(FEATURE_ENUM_MEDIA_COL),
                                                   FeatureId(kEffectiveCol), FeatureId(kMediaTypeState)},
                                                  true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(FEATURE_ENUM_MEDIA_COL), {FeatureId(kInputTray)},
                                                  true);
        // The effective media type sits below two nested collections, and each of them needs its
        // own member list, hence this call and the next.
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kEffectiveCol),
                                                  {FeatureId(FEATURE_ENUM_MEDIA_COL)}, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(kEffectiveCol, FEATURE_ENUM_MEDIA_COL),
                                                  {FeatureId(kMediaType)}, true);
        caps.AddOptionsCapability(SettingIdentifier(kSides), Values({VAL_SIDES_ONE_SIDED, VAL_TWO_SIDED_LONG_EDGE}),
                                  false);
        caps.AddOptionsCapability(kTrayPath, m_trays, false);
        // Contains the job's starting value, stationery, and both media types of the plug-in's
        // default table, so a type taken over from a tray is a supported option.
        caps.AddOptionsCapability(kEffectiveType, Values({VAL_STATIONERY, VAL_LABELS, VAL_TRANSPARENCY}), false);
        caps.AddOptionsCapability(kState, Values({VAL_SET_BY_USER, VAL_SET_BY_APPLICATION, VAL_SET_BY_DRIVER}),
                                  false);
        if (!m_constraintFile.empty()) {
            integrator.ImportXmlConstraints(CXString::FromUtf8(m_constraintFile));
        }
    }
    // Leaves the settings alone; Populate writes the starting values itself.
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    std::vector<ValueId> m_trays;
    std::string m_constraintFile;
};

class TrayMediaTypeHandlerTest : public ::testing::Test {
protected:
    // Can be called repeatedly in one test. Assigning the model first destroys the previous one
    // while the device it was populated from still exists; the plug-in is kept, along with its
    // table and its count.
    void Populate(std::vector<ValueId> trays, const std::string& constraintFile = std::string())
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), &plugin,
                                                   false, false);
        device = std::make_unique<TrayDevice>(std::move(trays), constraintFile);
        std::vector<DataSource*> sources{device.get()};
        model->PopulateFromSourceData(sources, true);
        Settings& job = model->GetCurrentSettingsRef();
        // Stationery set by the user is the state that an unaffected job must still show. The tray
        // is not written here, so a test's own first Set of it counts as the first tray change.
        job.SetOptionValue(kEffectiveType, Value(VAL_STATIONERY));
        job.SetOptionValue(kState, Value(VAL_SET_BY_USER));
        model->NotifyObservers();
    }
    // Notifies after each single write, so two calls are two separate changes to the handler and
    // not one combined change.
    void Set(const SettingIdentifier& setting, std::int32_t value)
    {
        model->GetCurrentSettingsRef().SetOptionValue(setting, Value(value));
        model->NotifyObservers();
    }
    // The state returned by GetOptionValue is ignored, so a setting without a value shows up as a
    // mismatching number and not as an error of its own.
    std::int32_t Current(const SettingIdentifier& setting) const
    {
        ValueId value;
        model->GetCurrentSettingsRef().GetOptionValue(setting, value);
        return value.GetValueEnum();
    }
    // Needs an earlier Populate, since the model pointer is null until then. A reference obtained
    // here must not be kept across another Populate, which replaces the model.
    TrayMediaTypeHandler& Handler() { return *model->GetTrayMediaTypeHandler(); }

    // Declared before the model, which is given its address, so that it is destroyed after the
    // model.
    MediaTrays plugin;
    std::unique_ptr<DataModelManager> model;
    std::unique_ptr<TrayDevice> device;
};

// Two ordinary trays and the two trays of the plug-in's default table, so that a case can move
// between the kinds.
const std::vector<ValueId> kTrays =
    Values({VAL_INPUT_TRAY_TRAY_1, VAL_INPUT_TRAY_TRAY_2, VAL_INPUT_TRAY_BYPASS_TRAY, VAL_LARGE_FORMAT});

// With bypass followed by large-format, the first change sets labels and the second moves only the
// tray, so the type stays labels and does not become transparency. In the last case tray 2 uses up
// the first change, and large-format leaves stationery in place.
TEST_F(TrayMediaTypeHandlerTest, OnlyTheFirstTrayChangeCanSetTheEffectiveMediaType)
{
    const struct {
        const char* name;
        std::vector<std::int32_t> trays;  // the user's changes, in order
        std::int32_t mediaType;
        std::int32_t state;
    } cases[] = {
        {"media-type tray", {VAL_INPUT_TRAY_BYPASS_TRAY}, VAL_LABELS, VAL_SET_BY_APPLICATION},
        {"second media-type tray", {VAL_INPUT_TRAY_BYPASS_TRAY, VAL_LARGE_FORMAT}, VAL_LABELS,
         VAL_SET_BY_APPLICATION},
        {"ordinary tray", {VAL_INPUT_TRAY_TRAY_2}, VAL_STATIONERY, VAL_SET_BY_USER},
        {"ordinary tray first", {VAL_INPUT_TRAY_TRAY_2, VAL_LARGE_FORMAT}, VAL_STATIONERY, VAL_SET_BY_USER},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model per case makes the first tray change available again.
        Populate(kTrays);
        for (const std::int32_t tray : c.trays) {
            Set(kTrayPath, tray);
        }
        EXPECT_EQ(Current(kTrayPath), c.trays.back());
        EXPECT_EQ(Current(kEffectiveType), c.mediaType);
        EXPECT_EQ(Current(kState), c.state);
    }
}

TEST_F(TrayMediaTypeHandlerTest, TheTrayMediaTypeIsTheApplicationsAnswer)
{
    // Tray 1 is ordinary in the default table; giving it labels here shows that the answer comes
    // from the plug-in and is not tied to particular trays.
    plugin.types = {{VAL_INPUT_TRAY_TRAY_1, VAL_LABELS}};
    Populate(kTrays);
    Set(kTrayPath, VAL_INPUT_TRAY_TRAY_1);
    EXPECT_EQ(Current(kEffectiveType), VAL_LABELS);
    EXPECT_EQ(Handler().GetTrayMediaType(Value(VAL_INPUT_TRAY_TRAY_2)).GetValueEnum(), VALUE_ENUM_UNSPECIFIED);
    // Without a plug-in even the bypass tray is unspecified.
    EXPECT_EQ(TrayMediaTypeHandler(nullptr).GetTrayMediaType(Value(VAL_INPUT_TRAY_BYPASS_TRAY)).GetValueEnum(),
              VALUE_ENUM_UNSPECIFIED);
}

TEST_F(TrayMediaTypeHandlerTest, ConditionsGetTheTraysOfTheirKindAndFollowTheEffectiveMediaTypes)
{
    // Unspecified is one of the supported trays here, so the cases can tell whether a condition's
    // set takes it in.
    Populate(Values({VALUE_ENUM_UNSPECIFIED, VAL_INPUT_TRAY_TRAY_1, VAL_INPUT_TRAY_BYPASS_TRAY}));
    ConditionOptions orUnspecified;
    orUnspecified.SetTreatmentOfUnspecifiedEnum(ConditionOptions::OR_VALUE_IS_UNSPECIFIED);
    // The comparison does not invert the set: the not-equal-to case still lists the bypass tray,
    // not tray 1, and its default options add unspecified. For equal-to, unspecified is in the set
    // only when the options ask for it.
    const struct {
        const char* name;
        tagComparisonEnum comparison;
        TrayTypeEnum kind;
        ConditionOptions options;
        std::set<std::int32_t> before;
        std::set<std::int32_t> after;  // once the plug-in added its trays
    } cases[] = {
        {"media-type trays", EQUAL_TO, TRAY_TYPE_MEDIA_TYPE, ConditionOptions(), {VAL_INPUT_TRAY_BYPASS_TRAY},
         {VAL_INPUT_TRAY_BYPASS_TRAY, VAL_LARGE_FORMAT}},
        {"ordinary trays", EQUAL_TO, TRAY_TYPE_TRAY, ConditionOptions(), {VAL_INPUT_TRAY_TRAY_1},
         {VAL_INPUT_TRAY_TRAY_1, VAL_INPUT_TRAY_TRAY_2}},
        {"equal-to or unspecified", EQUAL_TO, TRAY_TYPE_TRAY, orUnspecified,
         {VALUE_ENUM_UNSPECIFIED, VAL_INPUT_TRAY_TRAY_1},
         {VALUE_ENUM_UNSPECIFIED, VAL_INPUT_TRAY_TRAY_1, VAL_INPUT_TRAY_TRAY_2}},
        {"not-equal-to by default", NOT_EQUAL_TO, TRAY_TYPE_MEDIA_TYPE, ConditionOptions(),
         {VALUE_ENUM_UNSPECIFIED, VAL_INPUT_TRAY_BYPASS_TRAY},
         {VALUE_ENUM_UNSPECIFIED, VAL_INPUT_TRAY_BYPASS_TRAY, VAL_LARGE_FORMAT}},
    };
    // Held by pointer because the handler is given a reference to each condition, and the objects
    // must not move when the vector grows.
    std::vector<std::unique_ptr<TrayTypeCondition>> conditions;
    for (const auto& c : cases) {
        conditions.push_back(std::make_unique<TrayTypeCondition>(ConstrainableFeature(kSides), c.comparison, c.kind,
                                                                 Handler(), c.options));
        Handler().RegisterTrayTypeCondition(*conditions.back());
        // Read straight after registration, so the set must be filled without waiting for a
        // notification.
        EXPECT_EQ(Members(*conditions.back()->GetValSet()), c.before) << c.name;
    }
    // The second and third cases differ only in their options, yet both are counted, so the
    // options are part of what makes conditions equal.
    EXPECT_EQ(Handler().GetRegisteredConditionCount(), std::size(cases));
    // A condition equal to a registered one shares its set.
    TrayTypeCondition again(ConstrainableFeature(kSides), EQUAL_TO, TRAY_TYPE_TRAY, Handler(), ConditionOptions());
    Handler().RegisterTrayTypeCondition(again);
    // Compares what GetValSet returns, not the members behind it, so an equal copy would not pass.
    // The count staying at four shows that no second entry was made.
    EXPECT_EQ(again.GetValSet(), conditions[1]->GetValSet());
    EXPECT_EQ(Handler().GetRegisteredConditionCount(), std::size(cases));

    // The population may already have asked the plug-in, so only the increase from here on is
    // checked.
    const int additions = plugin.additions;
    plugin.added = Values({VAL_INPUT_TRAY_TRAY_2, VAL_LARGE_FORMAT});
    // Dropping transparency from the effective media types is the trigger. The test does not touch
    // the tray options itself; the plug-in extends them when asked, and one notification must ask
    // it exactly once.
    model->GetCapabilitiesIntegrator().AddOptionsCapability(kEffectiveType, Values({VAL_STATIONERY, VAL_LABELS}),
                                                            false);
    model->NotifyObservers();
    EXPECT_EQ(plugin.additions, additions + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The conditions are not registered again, so the handler has to refresh those it knows.
        // Tray 2 joins the ordinary trays and large-format the media-type trays.
        EXPECT_EQ(Members(*conditions[i]->GetValSet()), cases[i].after) << cases[i].name;
    }
}

TEST_F(TrayMediaTypeHandlerTest, WithoutTheApplicationNoTrayIsOfEitherKind)
{
    TrayMediaTypeHandler handler(nullptr);
    ValSet trays(VALUE_ENUM_UNSPECIFIED);
    handler.GetTraysOfTypes(kTrayPath, trays, TRAY_TYPE_TRAY);
    // A tray does not count as ordinary merely because nobody answers for it: the set stays empty
    // for TRAY_TYPE_TRAY too.
    EXPECT_TRUE(Members(trays).empty());
    // These two calls only have to return without a plug-in; nothing is checked after them.
    handler.UpdateTraysCapabilitiesWithMediaTypes();
    handler.UpdateEffectiveMediaTypeToReflectTrayChange();
}

TEST_F(TrayMediaTypeHandlerTest, ATrayTypeConditionReadFromAFileActsInTheConstraintCycle)
{
    // A tray that stands for a media type prints one-sided.
    tavik::test::TemporaryFolder folder("tavik-traytype");
    const std::string path = folder.Path() + "/mediatrays.xml";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before Populate has it read. The tray-type value names a kind of tray, which
    // leaves the plug-in's table to decide which trays trigger the rule.
    std::ofstream(path, std::ios::binary)
        << "<?xml version=\"1.0\"?>\n<inter-attribute-relationships version=\"1.0\">\n"
           "<inter-attribute-relationship relationship-type=\"restriction\" id=\"media-trays\"><if>"
           "<attribute attribute-name=\"input-tray\"><context>media-col</context></attribute>"
           "<operation test-value=\"equal-to\"><value syntax=\"tray-type\">tray-type-media-type</value></operation>"
           "</if><then><attribute attribute-name=\"sides\"/><operation test-value=\"equal-to\">"
           "<value syntax=\"keyword\">one-sided</value></operation></then></inter-attribute-relationship>\n"
           "</inter-attribute-relationships>\n";
    Populate(kTrays, path);
    // A cast to a reference throws if the engine is of another type, which ends the test here.
    const auto& engine = dynamic_cast<ConstraintEngineMkII&>(model->GetConstraintsIntegrator());
    // Asserted because the next line dereferences the first constraint.
    ASSERT_EQ(engine.GetConstraints().size(), 1u);
    EXPECT_NE(dynamic_cast<TrayTypeCondition*>(&(*engine.GetConstraints().begin())->GetTriggerCondition()), nullptr);

    const SettingIdentifier sides(kSides);
    Set(kTrayPath, VAL_INPUT_TRAY_TRAY_2);
    Set(sides, VAL_TWO_SIDED_LONG_EDGE);
    // Two-sided must be possible with an ordinary tray; otherwise finding one-sided below would
    // say nothing about the constraint.
    ASSERT_EQ(Current(sides), VAL_TWO_SIDED_LONG_EDGE);
    Set(kTrayPath, VAL_LARGE_FORMAT);
    EXPECT_EQ(Current(sides), VAL_SIDES_ONE_SIDED);
    // The conflict is settled by changing sides; the tray the user chose is kept.
    EXPECT_EQ(Current(kTrayPath), VAL_LARGE_FORMAT);
    // An ordinary tray leaves sides to the user again.
    Set(kTrayPath, VAL_INPUT_TRAY_TRAY_1);
    // Two-sided is chosen anew, as the test does not expect the earlier choice to return by
    // itself.
    Set(sides, VAL_TWO_SIDED_LONG_EDGE);
    EXPECT_EQ(Current(sides), VAL_TWO_SIDED_LONG_EDGE);
}

}  // namespace traymediatypehandler_test
