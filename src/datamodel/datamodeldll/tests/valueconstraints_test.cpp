// Constraints from "media-type" onto value settings of a populated model,
// written with the real conditions: "copies" narrowed and put to the
// default or the allowed integer nearest zero; capability constraints that
// narrow the range of copies and the values of the boolean "tkdv-booklet";
// "booklet-trim-width" compared by whole millimetres and kept out of an
// excluded range; the boolean, the text "job-name", the list "finishings"
// losing values one by one and the collection "media-col" made
// unspecified; a calculated condition over three integer settings; and
// constraints on the items of "insert-sheet", made per item and following
// inserts and deletes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "constraintengine/calculatedcondition.h"
#include "constraintengine/condition.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/contextfeatureinfo.h"
#include "constraintengine/contextset.h"
#include "constraintengine/expression.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/datamodeldll/tests/settingidtesting.h"
#include "datamodel/featureref/rangeofdimension.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "toolbelt/datasource.h"

namespace valueconstraints_test {

using namespace DataModelIds;
using settingidtesting::Id;
using settingidtesting::kNone;
using Options = ConstraintMkIIOptions;

const auto kMediaType = static_cast<tagFeatureEnum>(175);    // "media-type"
const auto kSides = static_cast<tagFeatureEnum>(46);         // "sides", offering one value only
const auto kCopies = static_cast<tagFeatureEnum>(43);        // "copies"
const auto kTrimWidth = static_cast<tagFeatureEnum>(759);    // "booklet-trim-width"
const auto kBooklet = static_cast<tagFeatureEnum>(216);      // "tkdv-booklet"
const auto kJobName = static_cast<tagFeatureEnum>(78);       // "job-name"
const auto kFinishings = static_cast<tagFeatureEnum>(144);   // "finishings"
const auto kMediaCol = static_cast<tagFeatureEnum>(210);     // "media-col"
const auto kInsertSheet = static_cast<tagFeatureEnum>(200);  // "insert-sheet"
const auto kInsertCount = static_cast<tagFeatureEnum>(190);  // "insert-count"
const auto kCyanRed = static_cast<tagFeatureEnum>(140);      // "adjust-cyan-red"
const auto kSaturation = static_cast<tagFeatureEnum>(122);   // "adjust-saturation"
const auto kContrast = static_cast<tagFeatureEnum>(121);     // "adjust-contrast"

const auto kStationery = static_cast<tagValueEnum>(6800);
const auto kTransparency = static_cast<tagValueEnum>(6801);
const auto kLabels = static_cast<tagValueEnum>(6805);
const auto kEnvelope = static_cast<tagValueEnum>(6806);
const auto kOneSided = static_cast<tagValueEnum>(5420);
// Values of finishings.
const auto kFinishNone = static_cast<tagValueEnum>(6250);
const auto kFinishPunch = static_cast<tagValueEnum>(6251);
const auto kFinishCover = static_cast<tagValueEnum>(6252);
const auto kFinishBind = static_cast<tagValueEnum>(6253);

const std::vector<ValueId> kMediaTypes{ValueId(kStationery), ValueId(kTransparency), ValueId(kLabels),
                                       ValueId(kEnvelope)};

SettingIdentifier Insert(std::uint32_t item, tagFeatureEnum feature)
{
    return Id({{kInsertSheet, static_cast<int>(item)}, {feature, kNone}});
}

// Makes the settings supported with their capabilities, media-type,
// sides, copies and booklet-trim-width required (so that "not" and "less
// than" conditions, which the unspecified state meets, move them to
// values), and hands in the test's constraints; the
// ranked settings are numbered first, so that constraints from them onto
// the others are not dormant.
class ValueSource : public DataSource {
public:
    using Adder = std::function<void(IConstraintsIntegratorMkII&)>;

    explicit ValueSource(Adder adder) : m_adder(std::move(adder)) {}

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        std::vector<FeatureId> features;
        for (const tagFeatureEnum feature : {kMediaType, kSides, kCopies, kTrimWidth, kBooklet, kJobName, kFinishings,
                                             kMediaCol, kInsertSheet, kCyanRed, kSaturation, kContrast}) {
            features.emplace_back(feature);
        }
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
        capabilities.AddOptionsCapability(SettingIdentifier(kMediaType), kMediaTypes, false);
        capabilities.AddOptionsCapability(SettingIdentifier(kSides), {ValueId(kOneSided)}, false);
        capabilities.AddIntegerRangeCapability(SettingIdentifier(kCopies), 1, 999);
        capabilities.AddDimensionRangeCapability(SettingIdentifier(kTrimWidth), Dimension(100, DU_MILLIMETRES),
                                                 Dimension(400, DU_MILLIMETRES));
        capabilities.AddOptionsCapability(
            SettingIdentifier(kFinishings),
            {ValueId(kFinishNone), ValueId(kFinishPunch), ValueId(kFinishCover), ValueId(kFinishBind)}, false);
        for (const tagFeatureEnum adjust : {kCyanRed, kSaturation, kContrast}) {
            capabilities.AddIntegerRangeCapability(SettingIdentifier(adjust), -1000, 1000);
        }
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol), {FeatureId(kMediaType)}, true);
        capabilities.AddOptionsCapability(SettingIdentifier(kMediaCol, kMediaType), kMediaTypes, false);
        // Each insert has a media type and a count of 1 to 50 sheets.
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(kInsertSheet),
                                                          {FeatureId(kMediaType), FeatureId(kInsertCount)}, true);
        capabilities.AddOptionsCapability(SettingIdentifier(kInsertSheet, kMediaType), kMediaTypes, false);
        capabilities.AddIntegerRangeCapability(SettingIdentifier(kInsertSheet, kInsertCount), 1, 50);
        capabilities.AddListOfFeaturesRequiredCapability(
            SettingIdentifier(), {FeatureId(kMediaType), FeatureId(kSides), FeatureId(kCopies), FeatureId(kTrimWidth)},
            true);
        IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
        auto& engine = dynamic_cast<ConstraintEngineMkII&>(constraints);
        for (const tagFeatureEnum feature : {kMediaType, kSides}) {
            engine.AddSettingIndex(SettingIdentifier(feature));
        }
        m_adder(constraints);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

private:
    Adder m_adder;
};

struct ValueModel {
    // media-type starts as stationery, sides as one-sided, copies as 5.
    explicit ValueModel(ValueSource::Adder adder)
        : model(std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false,
                                                   false)),
          source(std::move(adder))
    {
        std::vector<DataSource*> sources{&source};
        model->PopulateFromSourceData(sources, false);
        Change([](Settings& current) {
            current.SetOptionValue(SettingIdentifier(kMediaType), ValueId(kStationery));
            current.SetOptionValue(SettingIdentifier(kSides), ValueId(kOneSided));
            current.SetIntegerValue(SettingIdentifier(kCopies), 5);
        });
    }

    // Changes from outside the engine, delivered together.
    void Change(const std::function<void(Settings&)>& change)
    {
        model->BeginMassSet();
        change(Current());
        model->EndMassSet();
        model->NotifyObservers();
    }
    void SetMediaType(tagValueEnum value)
    {
        Change([&](Settings& current) { current.SetOptionValue(SettingIdentifier(kMediaType), ValueId(value)); });
    }
    Settings& Current() { return model->GetCurrentSettingsRef(); }
    std::int32_t Integer(const SettingIdentifier& setting)
    {
        std::int32_t value = -1;
        EXPECT_EQ(Current().GetIntegerValue(setting, value), SETTING_SPECIFIED) << settingidtesting::Render(setting);
        return value;
    }
    IConstraintEngineMkIIHost& Host()
    {
        return dynamic_cast<ConstraintEngineMkII&>(model->GetConstraintsIntegrator()).GetHost();
    }

    std::unique_ptr<DataModelManager> model;
    ValueSource source;
};

Condition MediaTypeIs(tagValueEnum value)
{
    return Condition(ConstrainableFeature(kMediaType), EQUAL_TO, value, ConditionOptions());
}

TvkSharedPtr<ConstraintMkIIDefinition> Restriction(
    const Condition& trigger, const Condition& target,
    const Options& options = Options(Options::CT_INTERATTRIBUTE_RESTRICTION))
{
    return MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options);
}

TEST(ValueConstraints, IntegersAreNarrowedToTheAllowedIntegerNearestZero)
{
    const RangeOfInteger twentyToThirty(20, 30);
    const struct {
        const char* what;
        Condition target;
        std::int32_t copies;
        // The user's 700 meets the condition too.
        bool userMeets = false;
    } cases[] = {
        // The default value, 1, comes before the integers left.
        {"at most 3", Condition(ConstrainableFeature(kCopies), LESS_THAN_OR_EQUAL_TO, 3, ConditionOptions()), 1},
        {"not 5", Condition(ConstrainableFeature(kCopies), NOT_EQUAL_TO, 5, ConditionOptions()), 1, true},
        {"at least 10", Condition(ConstrainableFeature(kCopies), GREATER_THAN_OR_EQUAL_TO, 10, ConditionOptions()), 10,
         true},
        // A range asked for directly: its low bound.
        {"within 20 to 30", Condition(ConstrainableFeature(kCopies), EQUAL_TO, twentyToThirty, ConditionOptions()), 20},
        {"already met: unchanged", Condition(ConstrainableFeature(kCopies), LESS_THAN, 50, ConditionOptions()), 5},
    };
    for (const auto& c : cases) {
        ValueModel m([&](IConstraintsIntegratorMkII& integrator) {
            integrator.AddConstraint(Restriction(MediaTypeIs(kTransparency), c.target));
        });
        ASSERT_EQ(m.Integer(SettingIdentifier(kCopies)), 5) << c.what;
        m.SetMediaType(kTransparency);
        EXPECT_EQ(m.Integer(SettingIdentifier(kCopies)), c.copies) << c.what;
        // The user's own change of copies wins: where it breaks the
        // restriction, media-type gives way.
        m.Change([](Settings& current) { current.SetIntegerValue(SettingIdentifier(kCopies), 700); });
        EXPECT_EQ(m.Integer(SettingIdentifier(kCopies)), 700) << c.what;
        ValueId mediaType;
        m.Current().GetOptionValue(SettingIdentifier(kMediaType), mediaType);
        EXPECT_EQ(mediaType.GetValueEnum() == kTransparency, c.userMeets) << c.what;
    }
}

TEST(ValueConstraints, CapabilityConstraintsNarrowTheSupportedIntegersAndBooleans)
{
    // sides offers one value and is required: the trigger always holds,
    // so the capabilities themselves are narrowed: copies to 1 to 50, and
    // tkdv-booklet to false.
    ValueModel m([](IConstraintsIntegratorMkII& integrator) {
        const Condition oneSided(ConstrainableFeature(kSides), EQUAL_TO, kOneSided, ConditionOptions());
        integrator.AddConstraint(Restriction(
            oneSided, Condition(ConstrainableFeature(kCopies), EQUAL_TO, RangeOfInteger(1, 50), ConditionOptions())));
        integrator.AddConstraint(
            Restriction(oneSided, Condition(ConstrainableFeature(kBooklet), EQUAL_TO, false, ConditionOptions())));
    });
    m.Change([](Settings& current) { current.SetIntegerValue(SettingIdentifier(kCopies), 99); });
    std::int32_t low = 0;
    std::int32_t high = 0;
    ASSERT_TRUE(m.model->GetCapabilitiesRef().GetIntegerRange(SettingIdentifier(kCopies), low, high));
    EXPECT_EQ(low, 1);
    EXPECT_EQ(high, 50);
    EXPECT_EQ(m.Integer(SettingIdentifier(kCopies)), 1);
    m.Change([](Settings& current) { current.SetIntegerValue(SettingIdentifier(kCopies), 30); });
    EXPECT_EQ(m.Integer(SettingIdentifier(kCopies)), 30);

    m.Change([](Settings& current) { current.SetBooleanValue(SettingIdentifier(kBooklet), true); });
    bool booklet = true;
    EXPECT_EQ(m.Current().GetBooleanValue(SettingIdentifier(kBooklet), booklet), SETTING_SPECIFIED);
    EXPECT_FALSE(booklet);
    const TvkSharedPtr<FeatureInfo> info = m.Host().GetFeatureInfo(SettingIdentifier(kBooklet), false);
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->IsValueSupported(TvkSharedPtr<AttributeValue>(new BooleanValue(true))));
    EXPECT_TRUE(info->IsValueSupported(TvkSharedPtr<AttributeValue>(new BooleanValue(false))));
    // Nor may it be left unspecified any more.
    EXPECT_TRUE(m.Host().IsFeatureRequired(SettingIdentifier(kBooklet)));
}

TEST(ValueConstraints, LengthsCompareByWholeMillimetresAndExcludedRangesAreSkipped)
{
    const auto millimetres = [](double length) { return Dimension(length, DU_MILLIMETRES); };
    const struct {
        const char* what;
        std::vector<Condition> targets;
        double start;
        double expected;
    } cases[] = {
        {"equal to 210 mm",
         {Condition(ConstrainableFeature(kTrimWidth), EQUAL_TO, millimetres(210), ConditionOptions())},
         300,
         210},
        // 209.6 mm is 210 mm to the millimetre: nothing to put right.
        {"209.6 mm counts as 210 mm",
         {Condition(ConstrainableFeature(kTrimWidth), EQUAL_TO, millimetres(210), ConditionOptions())},
         209.6,
         209.6},
        {"below 300 mm, outside 100 to 250 mm",
         {Condition(ConstrainableFeature(kTrimWidth), NOT_EQUAL_TO,
                    RangeOfDimension(millimetres(100), millimetres(250)), ConditionOptions()),
          Condition(ConstrainableFeature(kTrimWidth), LESS_THAN, millimetres(300), ConditionOptions())},
         350,
         251},
    };
    for (const auto& c : cases) {
        ValueModel m([&](IConstraintsIntegratorMkII& integrator) {
            for (const Condition& target : c.targets) {
                integrator.AddConstraint(Restriction(MediaTypeIs(kEnvelope), target));
            }
        });
        m.Change(
            [&](Settings& current) { current.SetDimensionValue(SettingIdentifier(kTrimWidth), millimetres(c.start)); });
        m.SetMediaType(kEnvelope);
        Dimension width;
        ASSERT_EQ(m.Current().GetDimensionValue(SettingIdentifier(kTrimWidth), width), SETTING_SPECIFIED) << c.what;
        EXPECT_TRUE(width.IsEquivalent(millimetres(c.expected), DU_MICROMETRES, 0, 0.499999))
            << c.what << ": " << width.GetDumpDisplayString(false).ToUtf8();
    }
}

TEST(ValueConstraints, BooleansTextsListsAndCollections)
{
    ValueModel m([](IConstraintsIntegratorMkII& integrator) {
        // Envelopes are never booklets; a booklet needs labels.
        integrator.AddConstraint(Restriction(
            MediaTypeIs(kEnvelope), Condition(ConstrainableFeature(kBooklet), NOT_EQUAL_TO, true, ConditionOptions())));
        integrator.AddConstraint(Restriction(
            MediaTypeIs(kLabels), Condition(ConstrainableFeature(kBooklet), EQUAL_TO, true, ConditionOptions())));
        // A transparency job is not called "Draft".
        integrator.AddConstraint(Restriction(
            MediaTypeIs(kTransparency),
            Condition(ConstrainableFeature(kJobName), NOT_EQUAL_TO, CXString("Draft"), ConditionOptions())));
        // Transparencies are neither punched nor covered: two restrictions,
        // one value each.
        for (const tagValueEnum value : {kFinishPunch, kFinishCover}) {
            integrator.AddConstraint(Restriction(
                MediaTypeIs(kTransparency),
                Condition(ConstrainableFeature(kFinishings), DOES_NOT_CONTAIN, ValSet(value), ConditionOptions())));
        }
        // Labels are always bound.
        integrator.AddConstraint(Restriction(
            MediaTypeIs(kLabels),
            Condition(ConstrainableFeature(kFinishings), CONTAINS, ValSet(kFinishBind), ConditionOptions())));
        // With envelopes the media collection is left unspecified.
        integrator.AddConstraint(Restriction(
            MediaTypeIs(kEnvelope),
            Condition(ConstrainableFeature(kMediaCol), EQUAL_TO, VALUE_ENUM_UNSPECIFIED, ConditionOptions())));
    });
    m.Change([](Settings& current) {
        current.SetBooleanValue(SettingIdentifier(kBooklet), true);
        current.SetStringValue(SettingIdentifier(kJobName), CXString("Draft"));
        current.SetListOfOptionValues(SettingIdentifier(kFinishings),
                                      {ValueId(kFinishPunch), ValueId(kFinishCover), ValueId(kFinishNone)});
        current.SetOptionValue(SettingIdentifier(kMediaCol, kMediaType), ValueId(kStationery));
    });
    const auto booklet = [&] {
        bool value = false;
        return m.Current().GetBooleanValue(SettingIdentifier(kBooklet), value) == SETTING_SPECIFIED && value;
    };
    const auto finishings = [&] {
        ListOfValuesSettingsReference reference;
        m.Current().GetListOfValuesReference(SettingIdentifier(kFinishings), reference);
        std::vector<ValueId> values;
        reference.GetVectorOfValues(values);
        std::vector<int> numbers;
        for (const ValueId& value : values) {
            numbers.push_back(value.GetValueEnum());
        }
        return numbers;
    };

    m.SetMediaType(kTransparency);
    // The text goes: the job name is not required.
    CXString name;
    EXPECT_NE(m.Current().GetStringValue(SettingIdentifier(kJobName), name), SETTING_SPECIFIED);
    // Texts compare with case: "draft" is another name.
    m.Change([](Settings& current) { current.SetStringValue(SettingIdentifier(kJobName), CXString("draft")); });
    EXPECT_EQ(m.Current().GetStringValue(SettingIdentifier(kJobName), name), SETTING_SPECIFIED);
    EXPECT_EQ(name.ToUtf8(), "draft");
    EXPECT_EQ(finishings(), (std::vector<int>{kFinishNone}));
    EXPECT_TRUE(booklet());

    m.SetMediaType(kEnvelope);
    EXPECT_FALSE(booklet());
    EXPECT_FALSE(m.Current().IsSettingSpecified(SettingIdentifier(kMediaCol)));
    // Released, the list restrictions give back the values they removed.
    EXPECT_EQ(finishings(), (std::vector<int>{kFinishNone, kFinishPunch, kFinishCover}));

    m.SetMediaType(kLabels);
    EXPECT_TRUE(booklet());
    EXPECT_EQ(finishings(), (std::vector<int>{kFinishNone, kFinishPunch, kFinishCover, kFinishBind}));
}

TEST(ValueConstraints, ACalculatedConditionKeepsASumOverIntegerSettings)
{
    // While media-type is transparency, adjust-cyan-red is the sum of
    // adjust-saturation and adjust-contrast. adjust-cyan-red ranks before
    // the operands.
    ValueModel m([](IConstraintsIntegratorMkII& integrator) {
        const Expression sum(ConstrainableFeature(kSaturation), Expression::OPERATOR_ADD,
                             ConstrainableFeature(kContrast));
        const CalculatedCondition total(ConstrainableFeature(kCyanRed), EQUAL_TO, sum, ConditionOptions(),
                                        IConditionMkII::DCE_CALCULATED);
        integrator.AddConstraint(Restriction(MediaTypeIs(kTransparency), Condition(total)));
    });
    m.Change([](Settings& current) {
        current.SetIntegerValue(SettingIdentifier(kCyanRed), 0);
        current.SetIntegerValue(SettingIdentifier(kSaturation), 20);
        current.SetIntegerValue(SettingIdentifier(kContrast), 30);
    });
    const auto operands = [&] {
        return m.Integer(SettingIdentifier(kSaturation)) + m.Integer(SettingIdentifier(kContrast));
    };
    // Neither side changed: the operands, ranking last, give way.
    m.SetMediaType(kTransparency);
    EXPECT_EQ(m.Integer(SettingIdentifier(kCyanRed)), 0);
    EXPECT_EQ(operands(), 0);
    // The user changes an operand: the total follows.
    m.Change([](Settings& current) { current.SetIntegerValue(SettingIdentifier(kSaturation), 100); });
    EXPECT_EQ(m.Integer(SettingIdentifier(kSaturation)), 100);
    EXPECT_EQ(m.Integer(SettingIdentifier(kCyanRed)), operands());
    EXPECT_NE(operands(), 0);
    // The user changes the total: an operand follows.
    m.Change([](Settings& current) { current.SetIntegerValue(SettingIdentifier(kCyanRed), 200); });
    EXPECT_EQ(m.Integer(SettingIdentifier(kCyanRed)), 200);
    EXPECT_EQ(operands(), 200);
    // Released, the constraint gives back the operand it replaced, and the
    // total is free.
    m.SetMediaType(kStationery);
    EXPECT_EQ(m.Integer(SettingIdentifier(kContrast)), 30);
    m.Change([](Settings& current) { current.SetIntegerValue(SettingIdentifier(kCyanRed), 7); });
    EXPECT_EQ(m.Integer(SettingIdentifier(kCyanRed)), 7);
}

TEST(ValueConstraints, ConstraintsOnInsertsAreMadePerItemAndFollowInsertsAndDeletes)
{
    // A transparency insert is one sheet.
    ValueModel m([](IConstraintsIntegratorMkII& integrator) {
        integrator.AddConstraint(
            Restriction(Condition(ConstrainableFeature(FeatureId(kMediaType), ContextSet::AnyInsert(), SET_INCLUDE),
                                  EQUAL_TO, kTransparency, ConditionOptions()),
                        Condition(ConstrainableFeature(FeatureId(kInsertCount), ContextSet::AnyInsert(), SET_INCLUDE),
                                  LESS_THAN_OR_EQUAL_TO, 1, ConditionOptions())));
    });
    const auto addInsert = [&](std::uint32_t item, tagValueEnum media, std::int32_t count) {
        m.Change([&](Settings& current) {
            current.SetOptionValue(Insert(item, kMediaType), ValueId(media));
            current.SetIntegerValue(Insert(item, kInsertCount), count);
        });
    };
    addInsert(0, kStationery, 5);
    addInsert(1, kStationery, 6);
    addInsert(2, kTransparency, 7);
    EXPECT_EQ(m.Integer(Insert(1, kInsertCount)), 6);
    EXPECT_EQ(m.Integer(Insert(2, kInsertCount)), 1);
    auto* list = dynamic_cast<ContextFeatureInfo*>(m.Host().GetFeatureInfo(Id({{kInsertSheet, kNone}}), true).get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetListCount(), 3u);

    // A new insert gets the constraint as well.
    addInsert(3, kStationery, 8);
    m.Change([](Settings& current) { current.SetOptionValue(Insert(3, kMediaType), ValueId(kTransparency)); });
    EXPECT_EQ(m.Integer(Insert(3, kInsertCount)), 1);
    EXPECT_EQ(m.Integer(Insert(1, kInsertCount)), 6);

    // After a delete the constraints follow their inserts to the new
    // positions: the former third insert is now the second.
    m.Current().DeleteListOfValuesItems(Id({{kInsertSheet, kNone}}), {ListOfValuesItemId(1)});
    m.model->NotifyObservers();
    EXPECT_EQ(list->GetListCount(), 3u);
    // 5001 for an insert whose media type is unspecified: it then takes
    // the job's.
    const auto mediaOf = [&](std::uint32_t item) {
        ValueId media;
        return m.Current().GetOptionValue(Insert(item, kMediaType), media) == SETTING_SPECIFIED
                   ? media.GetValueEnum()
                   : VALUE_ENUM_UNSPECIFIED;
    };
    EXPECT_EQ(mediaOf(1), kTransparency);
    m.Change([](Settings& current) { current.SetOptionValue(Insert(1, kMediaType), ValueId(kStationery)); });
    m.Change([](Settings& current) { current.SetIntegerValue(Insert(1, kInsertCount), 9); });
    EXPECT_EQ(m.Integer(Insert(1, kInsertCount)), 9);
    m.Change([](Settings& current) { current.SetOptionValue(Insert(1, kMediaType), ValueId(kTransparency)); });
    EXPECT_EQ(m.Integer(Insert(1, kInsertCount)), 1);
    // A count the user sets wins over the insert's media type, which gives
    // way to the job's.
    m.Change([](Settings& current) { current.SetIntegerValue(Insert(2, kInsertCount), 4); });
    EXPECT_EQ(m.Integer(Insert(2, kInsertCount)), 4);
    EXPECT_EQ(mediaOf(2), VALUE_ENUM_UNSPECIFIED);
}

}  // namespace valueconstraints_test
