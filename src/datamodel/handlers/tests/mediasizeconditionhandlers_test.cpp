// The media-size condition handlers on a populated data model: constraint
// documents with media-size range and page-size-type conditions get the
// device's matching media sizes as value sets, conditions with equal keys
// share one set, a change of the supported sizes recomputes the sets with
// "unspecified" and "Mixed_Sizes" where the condition asks for them, and
// such a condition acts in a constraint cycle.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "complugins/featureservices/applicationfeatureservicesbase.h"
#include "dictionaryapplicationfeatureservices.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/mediasizerangecondition.h"
#include "constraintengine/mediasizetypecondition.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediasizerangeconditionhandler.h"
#include "datamodel/handlers/mediasizetypeconditionhandler.h"
#include "datamodel/handlers/tests/valuetesting.h"
#include "datamodel/tables/valueenums.h"
#include "tavik/temporaryfolder.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/datasource.h"

namespace mediasizeconditionhandlers_test {

using namespace DataModelIds;
using namespace DataModelValues;
using namespace valuetesting;

constexpr auto kSidesFeature = static_cast<tagFeatureEnum>(46);
constexpr auto kSizeOption = static_cast<tagFeatureEnum>(168);
const SettingIdentifier kSizePath(FEATURE_ENUM_MEDIA_COL, kSizeOption);

// A device with sides and the media collection's size option, both
// required, offering the given sizes; it hands the constraint document (a
// buffer, or a file path for the streaming reader) to the model.
class MediaDevice : public DataSource {
public:
    MediaDevice(std::vector<ValueId> sizes, std::string document, bool asFile)
        : m_sizes(std::move(sizes)), m_document(std::move(document)), m_bAsFile(asFile)
    {
    }
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
        const std::vector<FeatureId> root{FeatureId(kSidesFeature), FeatureId(FEATURE_ENUM_MEDIA_COL)};
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), root, true);
        caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(FEATURE_ENUM_MEDIA_COL), {FeatureId(kSizeOption)},
                                                  true);
        caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(), root, true);
        caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(FEATURE_ENUM_MEDIA_COL), {FeatureId(kSizeOption)},
                                                 true);
        caps.AddOptionsCapability(SettingIdentifier(kSidesFeature),
                                  Values({VAL_SIDES_ONE_SIDED, VAL_TWO_SIDED_LONG_EDGE}), false);
        caps.AddOptionsCapability(kSizePath, m_sizes, false);
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        defaults.GetOptionFeature(FeatureId(kSidesFeature)).SetValue(Value(VAL_SIDES_ONE_SIDED));
        if (m_bAsFile) {
            integrator.ImportXmlConstraints(CXString::FromUtf8(m_document));
        } else {
            integrator.ImportXmlConstraints(ByteBuffer(m_document.data(), m_document.size()));
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    std::vector<ValueId> m_sizes;
    std::string m_document;
    bool m_bAsFile;
};

// Page sizes of the application's own table, where letter has been made
// 216.3 mm wide and legal 216.6 mm wide.
class WidenedPageSizes : public DictionaryApplicationFeatureServices {
public:
    WidenedPageSizes()
    {
        PageSize(table, table.GetPageSizeEntryRef(Value(VAL_NA_LETTER)))
            .SetDimensions(Dimension(216300, 8), Dimension(279400, 8));
        PageSize(table, table.GetPageSizeEntryRef(Value(VAL_NA_LEGAL)))
            .SetDimensions(Dimension(216600, 8), Dimension(279400, 8));
    }
    PageSize SelectPageSize(const Dimension&, const Dimension&, const ValueId&, bool,
                            const std::vector<PageSize>*) override
    {
        return PageSize();
    }
    bool IsPageSizeAvailable(const ValueId& value) override { return table.Exists(value); }
    PageSize GetPageSize(const ValueId& value) override
    {
        return PageSize(table, table.GetPageSizeEntryRef(value));
    }

    PageSizeDictionary table{nullptr, true};
};

std::string Relationship(const std::string& id, const std::string& ifBody, const std::string& thenBody)
{
    return "<inter-attribute-relationship relationship-type=\"restriction\" id=\"" + id + "\"><if>" + ifBody +
           "</if><then>" + thenBody + "</then></inter-attribute-relationship>\n";
}

std::string SizeTest(const std::string& test, const std::string& value)
{
    return "<attribute attribute-name=\"tkdv-media-size-option\"><context>media-col</context></attribute>"
           "<operation test-value=\"" +
           test + "\">" + value + "</operation>";
}

// 100.00 to 215.90 mm by 150.00 to 297.00 mm: A4 and letter, not A3.
const char* const kA4AndLetterRange =
    "<value syntax=\"media-size-range\"><x-dimension><lower-bound>10000</lower-bound>"
    "<upper-bound>21590</upper-bound></x-dimension><y-dimension><lower-bound>15000</lower-bound>"
    "<upper-bound>29700</upper-bound></y-dimension></value>";
const char* const kStandardSizes = "<value syntax=\"page-size-type\">page-size-type-any-standard-size</value>";

std::string SidesTest(const char* value)
{
    return std::string("<attribute attribute-name=\"sides\"/><operation test-value=\"equal-to\">"
                       "<value syntax=\"keyword\">") +
           value + "</value></operation>";
}

std::string Document(const std::string& relationships)
{
    return "<?xml version=\"1.0\"?>\n<inter-attribute-relationships version=\"1.0\">\n" + relationships +
           "</inter-attribute-relationships>\n";
}

class MediaSizeConditionHandlers : public ::testing::Test {
protected:
    void Populate(std::vector<ValueId> sizes, const std::string& document, bool asFile = false,
                  ApplicationFeatureServicesBase* services = nullptr)
    {
        model = std::make_unique<DataModelManager>(DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), services,
                                                   false, false);
        device = std::make_unique<MediaDevice>(std::move(sizes), document, asFile);
        std::vector<DataSource*> sources{device.get()};
        model->PopulateFromSourceData(sources, true);
    }
    // The conditions of the class in the engine's run-time constraints, as
    // triggers or targets.
    template <class ConditionClass>
    std::vector<const ConditionClass*> Conditions() const
    {
        std::vector<const ConditionClass*> found;
        const auto& engine = dynamic_cast<ConstraintEngineMkII&>(model->GetConstraintsIntegrator());
        for (const auto& constraint : engine.GetConstraints()) {
            for (IConditionMkII* condition : {&constraint->GetTriggerCondition(), &constraint->GetTargetCondition()}) {
                if (const auto* typed = dynamic_cast<const ConditionClass*>(condition)) {
                    found.push_back(typed);
                }
            }
        }
        return found;
    }
    tagValueEnum Current(const SettingIdentifier& setting) const
    {
        ValueId value;
        model->GetCurrentSettingsRef().GetOptionValue(setting, value);
        return value.GetValueEnum();
    }
    void Set(const SettingIdentifier& setting, std::int32_t value)
    {
        model->GetCurrentSettingsRef().SetOptionValue(setting, Value(value));
        model->NotifyObservers();
    }

    // Declared before the model, which unbinds them when it goes.
    WidenedPageSizes widened;
    std::unique_ptr<DataModelManager> model;
    std::unique_ptr<MediaDevice> device;
};

TEST_F(MediaSizeConditionHandlers, ADeviceOfferingA4AndLetterGivesTheConditionsA4AndLetter)
{
    Populate(Values({VALUE_ENUM_UNSPECIFIED, VAL_ISO_A4, VAL_NA_LETTER, VAL_MIXED_SIZES}),
             Document(Relationship("range", SizeTest("equal-to", kA4AndLetterRange), SidesTest("one-sided")) +
                      Relationship("types", SizeTest("equal-to", kStandardSizes), SidesTest("one-sided"))));
    const auto ranges = Conditions<MediaSizeRangeCondition>();
    const auto types = Conditions<MediaSizeTypeCondition>();
    ASSERT_EQ(ranges.size(), 1u);
    ASSERT_EQ(types.size(), 1u);
    const std::set<std::int32_t> expected{VAL_ISO_A4, VAL_NA_LETTER};
    EXPECT_EQ(Members(*ranges.front()->GetValSet()), expected);
    EXPECT_EQ(Members(*types.front()->GetValSet()), expected);
    EXPECT_EQ(*ranges.front()->GetMediaSizeOptionFeature(), kSizePath);
}

TEST_F(MediaSizeConditionHandlers, ARangeMatchesEitherOrientationToTheNearestMillimetre)
{
    Populate(Values({VAL_NA_LETTER, VAL_NA_LEGAL, VAL_ISO_A3, VAL_ISO_A4, VAL_ISO_A5, VAL_MIXED_SIZES}),
             Document(""), false, &widened);
    MediaSizeRangeConditionHandler& handler = *model->GetMediaSizeRangeConditionHandler();
    ValSet values(static_cast<tagValueEnum>(VAL_LEDGER));
    handler.GetSupportedMediaSizesInRange(kSizePath, values, Dimension(10000, 7), Dimension(21590, 7),
                                          Dimension(15000, 7), Dimension(29700, 7));
    // Letter at 216.3 mm still lies within 215.90 mm, legal at 216.6 mm not.
    EXPECT_EQ(Members(values), (std::set<std::int32_t>{VAL_NA_LETTER, VAL_ISO_A4, VAL_ISO_A5}));
    // The ranges the other way round take the same sizes turned.
    handler.GetSupportedMediaSizesInRange(kSizePath, values, Dimension(15000, 7), Dimension(29700, 7),
                                          Dimension(10000, 7), Dimension(21590, 7));
    EXPECT_EQ(Members(values), (std::set<std::int32_t>{VAL_NA_LETTER, VAL_ISO_A4, VAL_ISO_A5}));
}

TEST_F(MediaSizeConditionHandlers, OnlyUnspecifiedSizesGiveAnEmptySet)
{
    Populate(Values({VALUE_ENUM_UNSPECIFIED, VAL_MIXED_SIZES}),
             Document(Relationship("types", SizeTest("equal-to", kStandardSizes), SidesTest("one-sided"))));
    const auto types = Conditions<MediaSizeTypeCondition>();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types.front()->GetValSet()->GetSize(), 0u);
}

TEST_F(MediaSizeConditionHandlers, ConditionsShareASetOnlyWhenTheyAgreeOnAddingUnspecified)
{
    Populate(Values({VAL_ISO_A3, VAL_ISO_A4, VAL_NA_LETTER}),
             Document(Relationship("first", SizeTest("equal-to", kA4AndLetterRange), SidesTest("one-sided")) +
                      Relationship("second", SizeTest("equal-to", kA4AndLetterRange), SidesTest("two-sided-long-edge")) +
                      Relationship("or-unspecified", SizeTest("absent-or-equal-to", kA4AndLetterRange),
                                   SidesTest("one-sided")) +
                      Relationship("not", SizeTest("not-equal-to", kA4AndLetterRange), SidesTest("one-sided"))));
    const auto ranges = Conditions<MediaSizeRangeCondition>();
    ASSERT_EQ(ranges.size(), 4u);
    const MediaSizeRangeCondition* orUnspecified = nullptr;
    std::vector<const MediaSizeRangeCondition*> equal;
    const MediaSizeRangeCondition* notEqual = nullptr;
    for (const MediaSizeRangeCondition* range : ranges) {
        if (range->GetComparisonEnum() == NOT_EQUAL_TO) {
            notEqual = range;
        } else if (range->GetConditionOptions().GetInterpretedTreatmentOfUnspecified() ==
                   ConditionOptions::OR_VALUE_IS_UNSPECIFIED) {
            orUnspecified = range;
        } else {
            equal.push_back(range);
        }
    }
    ASSERT_EQ(equal.size(), 2u);
    ASSERT_NE(orUnspecified, nullptr);
    ASSERT_NE(notEqual, nullptr);
    // Two plain equal-to tests share one set.
    EXPECT_EQ(equal[0]->GetValSet(), equal[1]->GetValSet());
    // "absent-or-equal-to" and "not-equal-to" agree on the treatment of
    // unspecified but not on adding it: each has a set of its own.
    EXPECT_EQ(orUnspecified->GetConditionOptions().GetInterpretedTreatmentOfUnspecified(),
              notEqual->GetConditionOptions().GetInterpretedTreatmentOfUnspecified());
    EXPECT_NE(orUnspecified->GetValSet(), notEqual->GetValSet());
    EXPECT_EQ(Members(*orUnspecified->GetValSet()),
              (std::set<std::int32_t>{VALUE_ENUM_UNSPECIFIED, VAL_ISO_A4, VAL_NA_LETTER, VAL_MIXED_SIZES}));
    EXPECT_EQ(Members(*notEqual->GetValSet()), (std::set<std::int32_t>{VAL_ISO_A4, VAL_NA_LETTER}));
    EXPECT_EQ(model->GetMediaSizeRangeConditionHandler()->GetNumberOfRegisteredKeys(), 3u);
}

TEST_F(MediaSizeConditionHandlers, ARefreshRecomputesTheSetsAndKeepsUnspecifiedWhereAsked)
{
    Populate(Values({VAL_ISO_A4, VAL_NA_LETTER}),
             Document(Relationship("types", SizeTest("absent-or-equal-to", kStandardSizes), SidesTest("one-sided")) +
                      Relationship("range", SizeTest("absent-or-equal-to", kA4AndLetterRange),
                                   SidesTest("one-sided")) +
                      Relationship("plain", SizeTest("equal-to", kStandardSizes), SidesTest("one-sided"))));
    const auto types = Conditions<MediaSizeTypeCondition>();
    const auto ranges = Conditions<MediaSizeRangeCondition>();
    ASSERT_EQ(types.size(), 2u);
    ASSERT_EQ(ranges.size(), 1u);
    const auto adds = [](const MediaSizeTypeCondition* c) {
        return c->GetConditionOptions().GetInterpretedTreatmentOfUnspecified() ==
               ConditionOptions::OR_VALUE_IS_UNSPECIFIED;
    };
    const MediaSizeTypeCondition* withUnspecified = adds(types[0]) ? types[0] : types[1];
    const MediaSizeTypeCondition* plain = adds(types[0]) ? types[1] : types[0];
    EXPECT_EQ(Members(*withUnspecified->GetValSet()),
              (std::set<std::int32_t>{VALUE_ENUM_UNSPECIFIED, VAL_ISO_A4, VAL_NA_LETTER, VAL_MIXED_SIZES}));

    // The device now offers legal and A5 too.
    model->GetCapabilitiesIntegrator().AddOptionsCapability(
        kSizePath, Values({VAL_ISO_A4, VAL_NA_LETTER, VAL_NA_LEGAL, VAL_ISO_A5}), false);
    model->NotifyObservers();
    EXPECT_EQ(Members(*withUnspecified->GetValSet()),
              (std::set<std::int32_t>{VALUE_ENUM_UNSPECIFIED, VAL_NA_LETTER, VAL_NA_LEGAL, VAL_ISO_A4, VAL_ISO_A5,
                                      VAL_MIXED_SIZES}));
    EXPECT_EQ(Members(*plain->GetValSet()),
              (std::set<std::int32_t>{VAL_NA_LETTER, VAL_NA_LEGAL, VAL_ISO_A4, VAL_ISO_A5}));
    EXPECT_EQ(Members(*ranges.front()->GetValSet()),
              (std::set<std::int32_t>{VALUE_ENUM_UNSPECIFIED, VAL_NA_LETTER, VAL_ISO_A4, VAL_ISO_A5,
                                      VAL_MIXED_SIZES}));
}

TEST_F(MediaSizeConditionHandlers, AConditionReadFromAFileActsInTheConstraintCycle)
{
    // A4 and letter are printed one-sided.
    tavik::test::TemporaryFolder folder("tavik-mediasize");
    const std::string path = folder.Path() + "/onesided.xml";
    std::ofstream(path, std::ios::binary) << Document(
        Relationship("small", SizeTest("equal-to", kA4AndLetterRange), SidesTest("one-sided")));
    Populate(Values({VAL_ISO_A3, VAL_ISO_A4, VAL_NA_LETTER}), path, true);
    const SettingIdentifier sides(kSidesFeature);
    Set(kSizePath, VAL_ISO_A3);
    Set(sides, VAL_TWO_SIDED_LONG_EDGE);
    ASSERT_EQ(Current(sides), VAL_TWO_SIDED_LONG_EDGE);

    Set(kSizePath, VAL_NA_LETTER);
    EXPECT_EQ(Current(sides), VAL_SIDES_ONE_SIDED);
    EXPECT_EQ(Current(kSizePath), VAL_NA_LETTER);
    // A3 lies outside the range: sides is the user's again.
    Set(kSizePath, VAL_ISO_A3);
    Set(sides, VAL_TWO_SIDED_LONG_EDGE);
    EXPECT_EQ(Current(sides), VAL_TWO_SIDED_LONG_EDGE);
}

}  // namespace mediasizeconditionhandlers_test
