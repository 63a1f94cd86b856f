// Constraints between the option settings "media-type", "sides" and
// "tkdv-bypass-tray-media-type" of a populated model, written with the real
// conditions: a restriction corrects the target, a preference gives way to
// the user, a default restriction yields to a restriction, a complex
// trigger holds while all its members do, a feature relation changes the
// side the user did not change (and reads a right side that the settings'
// validation cleared), and disable conditions disable values and
// controls, which the state-information manager and the capability nodes
// report with their messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "constraintengine/condition.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/disablecondition.h"
#include "constraintengine/iconstraintmsggenerator.h"
#include "constraintengine/iconstraintmsgrequest.h"
#include "constraintengine/istateinfomanager.h"
#include "constraintengine/valset.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "toolbelt/datasource.h"

namespace optionconstraints_test {

using namespace DataModelIds;
using Options = ConstraintMkIIOptions;

const auto kMediaType = static_cast<tagFeatureEnum>(175);  // "media-type"
const auto kSides = static_cast<tagFeatureEnum>(46);       // "sides"
// Offers the values of media-type.
const auto kBypassMediaType = static_cast<tagFeatureEnum>(859);  // "tkdv-bypass-tray-media-type"

const auto kStationery = static_cast<tagValueEnum>(6800);
const auto kTransparency = static_cast<tagValueEnum>(6801);
const auto kTabStock = static_cast<tagValueEnum>(6802);
const auto kLabels = static_cast<tagValueEnum>(6805);
const auto kEnvelope = static_cast<tagValueEnum>(6806);
const auto kOneSided = static_cast<tagValueEnum>(5420);
const auto kLongEdge = static_cast<tagValueEnum>(5421);
const auto kShortEdge = static_cast<tagValueEnum>(5422);
// A start value that leaves the setting never set (and not required).
const auto kUnset = VALUE_ENUM_UNSPECIFIED;

// A text resource that exists: the information message of the tests.
constexpr unsigned int kInfoMessageId = 713;
const char* const kInfoMessage = "Custom Size";

// Context-based-restriction messages: the generator names its requests.
class TestRequest : public IConstraintMsgRequest {
public:
    explicit TestRequest(std::string name) : IConstraintMsgRequest(IConstraintMsgGenerator::ConstraintMsgTypeEnum()), name(std::move(name)) {}
    bool IsEqual(const IConstraintMsgRequest& other) const override { return this == &other; }
    bool LessThan(const IConstraintMsgRequest& other) const override { return this < &other; }

    std::string name;
};

class TestGenerator : public IConstraintMsgGenerator {
public:
    TestGenerator() : IConstraintMsgGenerator(ConstraintMsgTypeEnum()) {}
    CXString GenerateMessage(const std::vector<TvkSharedPtr<IConstraintMsgRequest>>& requests) override
    {
        std::string text = "restricted by";
        for (const TvkSharedPtr<IConstraintMsgRequest>& request : requests) {
            text += " " + static_cast<const TestRequest&>(*request).name;
        }
        return CXString(text.c_str());
    }
    bool IsEqual(const IConstraintMsgGenerator& other) const override { return this == &other; }
    bool LessThan(const IConstraintMsgGenerator& other) const override { return this < &other; }
};

// Makes both settings supported with their values, and required, as a
// printer's are, and hands in the test's constraints. media-type is numbered first, so that it outranks sides and
// the restrictions from it onto sides are not dormant.
class OptionSource : public DataSource {
public:
    using Adder = std::function<void(IConstraintsIntegratorMkII&)>;

    OptionSource(Adder adder, std::vector<tagFeatureEnum> ranked)
        : m_adder(std::move(adder)), m_ranked(std::move(ranked))
    {
    }

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        const std::vector<FeatureId> features{FeatureId(kMediaType), FeatureId(kSides), FeatureId(kBypassMediaType)};
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
        for (const tagFeatureEnum mediaTypes : {kMediaType, kBypassMediaType}) {
            capabilities.AddOptionsCapability(SettingIdentifier(mediaTypes),
                                              {ValueId(kStationery), ValueId(kTransparency), ValueId(kTabStock),
                                               ValueId(kLabels), ValueId(kEnvelope)},
                                              false);
        }
        capabilities.AddOptionsCapability(SettingIdentifier(kSides),
                                          {ValueId(kOneSided), ValueId(kLongEdge), ValueId(kShortEdge)}, false);
        // A setting the test starts unset is not required: it stays never set.
        std::vector<FeatureId> required;
        for (const FeatureId& feature : features) {
            if (std::find(m_unset.begin(), m_unset.end(), feature.GetFeatureEnum()) == m_unset.end()) {
                required.push_back(feature);
            }
        }
        capabilities.AddListOfFeaturesRequiredCapability(SettingIdentifier(), required, true);
        IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
        for (const tagFeatureEnum feature : m_ranked) {
            dynamic_cast<ConstraintEngineMkII&>(constraints).AddSettingIndex(SettingIdentifier(feature));
        }
        m_adder(constraints);
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

    std::vector<tagFeatureEnum> m_unset;

private:
    Adder m_adder;
    std::vector<tagFeatureEnum> m_ranked;
};

struct OptionModel {
    struct Start {
        tagValueEnum mediaType;
        tagValueEnum sides;
        tagValueEnum bypassMediaType;
    };

    // Starts with stationery and the given sides.
    OptionModel(tagValueEnum sides, OptionSource::Adder adder)
        : OptionModel(Start{kStationery, sides, kStationery}, std::move(adder))
    {
    }
    // The ranked settings are numbered first, in their order.
    OptionModel(const Start& start, OptionSource::Adder adder, std::vector<tagFeatureEnum> ranked = {kMediaType})
        : model(std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false,
                                                   false)),
          source(std::move(adder), std::move(ranked))
    {
        for (const auto& [feature, value] : {std::pair{kMediaType, start.mediaType}, std::pair{kSides, start.sides},
                                             std::pair{kBypassMediaType, start.bypassMediaType}}) {
            if (value == kUnset) {
                source.m_unset.push_back(feature);
            }
        }
        std::vector<DataSource*> sources{&source};
        model->PopulateFromSourceData(sources, false);
        model->BeginMassSet();
        for (const auto& [feature, value] : {std::pair{kMediaType, start.mediaType}, std::pair{kSides, start.sides},
                                             std::pair{kBypassMediaType, start.bypassMediaType}}) {
            if (value != kUnset) {
                Set(feature, value);
            }
        }
        model->EndMassSet();
    }

    // One change from outside the engine, delivered at once.
    void Set(tagFeatureEnum feature, tagValueEnum value)
    {
        model->GetCurrentSettingsRef().SetOptionValue(SettingIdentifier(feature), ValueId(value));
        model->NotifyObservers();
    }
    // 5001 when the setting is unspecified.
    tagValueEnum Get(tagFeatureEnum feature) const
    {
        ValueId value;
        if (model->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(feature), value) != SETTING_SPECIFIED) {
            return VALUE_ENUM_UNSPECIFIED;
        }
        return value.GetValueEnum();
    }

    std::unique_ptr<DataModelManager> model;
    OptionSource source;
};

Condition Is(tagFeatureEnum feature, tagComparisonEnum comparison, tagValueEnum value)
{
    return Condition(ConstrainableFeature(feature), comparison, value, ConditionOptions());
}

TvkSharedPtr<ConstraintMkIIDefinition> Constraint(const Condition& trigger, const Condition& target,
                                                  const ConstraintMkIIOptions& options)
{
    return MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options);
}

TEST(OptionConstraints, ARestrictionCorrectsTheTargetOnlyWhenItsTriggerHolds)
{
    // If media-type is transparency, sides is not two-sided-long-edge.
    OptionModel m(kLongEdge, [](IConstraintsIntegratorMkII& integrator) {
        integrator.AddConstraint(Constraint(Is(kMediaType, EQUAL_TO, kTransparency), Is(kSides, NOT_EQUAL_TO, kLongEdge),
                                            Options(Options::CT_INTERATTRIBUTE_RESTRICTION)));
    });
    ASSERT_EQ(m.Get(kSides), kLongEdge);
    m.Set(kMediaType, kLabels);
    EXPECT_EQ(m.Get(kSides), kLongEdge);
    EXPECT_EQ(m.Get(kMediaType), kLabels);

    m.Set(kMediaType, kTransparency);
    // The first value the restriction leaves free.
    EXPECT_EQ(m.Get(kSides), kOneSided);
    EXPECT_EQ(m.Get(kMediaType), kTransparency);

    // Once it no longer holds, sides gets its value back.
    m.Set(kMediaType, kLabels);
    EXPECT_EQ(m.Get(kSides), kLongEdge);
    m.Set(kMediaType, kTransparency);
    EXPECT_EQ(m.Get(kSides), kOneSided);

    // The user's own choice of the excluded value wins: media-type gives
    // way, to its first free value.
    m.Set(kSides, kLongEdge);
    EXPECT_EQ(m.Get(kSides), kLongEdge);
    EXPECT_EQ(m.Get(kMediaType), kStationery);
}

TEST(OptionConstraints, APreferenceGivesWayToTheUsersChangeOfItsTarget)
{
    // If media-type is labels, sides had best be one-sided.
    OptionModel m(kShortEdge, [](IConstraintsIntegratorMkII& integrator) {
        integrator.AddConstraint(Constraint(Is(kMediaType, EQUAL_TO, kLabels), Is(kSides, EQUAL_TO, kOneSided),
                                            Options(Options::CT_INTERATTRIBUTE_PREFERENCE)));
    });
    m.Set(kMediaType, kLabels);
    EXPECT_EQ(m.Get(kSides), kOneSided);

    m.Set(kSides, kLongEdge);
    EXPECT_EQ(m.Get(kSides), kLongEdge);
    // Nor does another change that leaves the trigger holding bring it back.
    m.Set(kMediaType, kLabels);
    EXPECT_EQ(m.Get(kSides), kLongEdge);
}

TEST(OptionConstraints, ADefaultRestrictionActsOnlyWhereNothingStandsAgainstIt)
{
    OptionModel m(kOneSided, [](IConstraintsIntegratorMkII& integrator) {
        // While media-type is transparency, sides is not two-sided-long-edge.
        integrator.AddConstraint(Constraint(Is(kMediaType, EQUAL_TO, kTransparency), Is(kSides, NOT_EQUAL_TO, kLongEdge),
                                            Options(Options::CT_INTERATTRIBUTE_RESTRICTION)));
        // Unless media-type is stationery, sides is two-sided-long-edge by
        // default.
        integrator.AddConstraint(Constraint(Is(kMediaType, NOT_EQUAL_TO, kStationery), Is(kSides, EQUAL_TO, kLongEdge),
                                            Options(Options::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION)));
    });
    m.Set(kMediaType, kTransparency);
    EXPECT_EQ(m.Get(kSides), kOneSided);

    m.Set(kMediaType, kLabels);
    EXPECT_EQ(m.Get(kSides), kLongEdge);
}

TEST(OptionConstraints, AComplexTriggerHoldsWhileEachMemberHoldsAndGivesWayByItsLowestMember)
{
    // If media-type and the bypass tray's media type are both
    // transparency, sides is not two-sided-long-edge.
    const auto adder = [](IConstraintsIntegratorMkII& integrator) {
        const Condition trigger =
            Is(kMediaType, EQUAL_TO, kTransparency) | Is(kBypassMediaType, EQUAL_TO, kTransparency);
        integrator.AddConstraint(
            Constraint(trigger, Is(kSides, NOT_EQUAL_TO, kLongEdge), Options(Options::CT_INTERATTRIBUTE_RESTRICTION)));
    };
    const struct {
        const char* name;
        OptionModel::Start start;
        tagFeatureEnum changed;
        tagValueEnum value;
        OptionModel::Start expected;
    } cases[] = {
        {"both members come to hold", {kStationery, kLongEdge, kTransparency}, kMediaType, kTransparency,
         {kTransparency, kOneSided, kTransparency}},
        {"one member holds", {kStationery, kLongEdge, kLabels}, kMediaType, kTransparency,
         {kTransparency, kLongEdge, kLabels}},
        {"a member stops holding", {kTransparency, kOneSided, kTransparency}, kBypassMediaType, kLabels,
         {kTransparency, kOneSided, kLabels}},
        // The user's change of sides stands; of the trigger's members the
        // bypass tray's media type ranks last and gives way.
        {"the user picks the excluded value", {kTransparency, kOneSided, kTransparency}, kSides, kLongEdge,
         {kTransparency, kLongEdge, kStationery}},
    };
    for (const auto& c : cases) {
        OptionModel m(c.start, adder);
        m.Set(c.changed, c.value);
        EXPECT_EQ(m.Get(kMediaType), c.expected.mediaType) << c.name;
        EXPECT_EQ(m.Get(kSides), c.expected.sides) << c.name;
        EXPECT_EQ(m.Get(kBypassMediaType), c.expected.bypassMediaType) << c.name;
    }
}

TEST(OptionConstraints, AFeatureRelationChangesTheSideTheUserDidNotChange)
{
    using Behavior = ConditionOptions::FeatureRelationBehaviorEnum;
    // While sides is one-sided, the bypass tray's media type follows
    // media-type. Sides ranks first, then media-type.
    const auto adder = [](Behavior behavior, Options::ConstraintType type) {
        return [behavior, type](IConstraintsIntegratorMkII& integrator) {
            const Condition relation(ConstrainableFeature(kMediaType), EQUAL_TO, ConstrainableFeature(kBypassMediaType),
                                     ConditionOptions(behavior));
            integrator.AddConstraint(Constraint(Is(kSides, EQUAL_TO, kOneSided), relation, Options(type)));
        };
    };
    const auto kLowest = ConditionOptions::FEATURE_RELATION_SET_LOWEST_PRIORITY_FEATURE;
    const auto kOnlyLeft = ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE;
    const auto kRestriction = Options::CT_INTERATTRIBUTE_RESTRICTION;
    const auto kPreference = Options::CT_INTERATTRIBUTE_PREFERENCE;
    const struct {
        const char* name;
        Behavior behavior;
        Options::ConstraintType type;
        OptionModel::Start start;
        tagFeatureEnum changed;
        tagValueEnum value;
        tagValueEnum mediaType;
        tagValueEnum bypassMediaType;
        std::vector<tagFeatureEnum> ranked = {kSides, kMediaType};
        // A change made, and delivered, before the one of the case.
        tagFeatureEnum setBefore = static_cast<tagFeatureEnum>(0);
    } cases[] = {
        {"the user changes the left side", kLowest, kRestriction, {kLabels, kOneSided, kLabels}, kMediaType,
         kEnvelope, kEnvelope, kEnvelope},
        {"the user changes the right side", kLowest, kRestriction, {kLabels, kOneSided, kLabels}, kBypassMediaType,
         kEnvelope, kEnvelope, kEnvelope},
        {"neither: the side of lower priority", kLowest, kRestriction, {kLabels, kLongEdge, kEnvelope}, kSides,
         kOneSided, kLabels, kLabels},
        {"only the left side, though it ranks first", kOnlyLeft, kRestriction, {kLabels, kLongEdge, kEnvelope},
         kSides, kOneSided, kEnvelope, kEnvelope},
        {"only the left side, against a preference", kOnlyLeft, kPreference, {kLabels, kOneSided, kLabels},
         kMediaType, kEnvelope, kEnvelope, kLabels},
        {"the relation does not apply", kLowest, kRestriction, {kLabels, kLongEdge, kLabels}, kMediaType, kEnvelope,
         kEnvelope, kLabels},
        // A right side that was never set, or was cleared, holds the
        // unspecified value: the left side is made unspecified, or the right
        // side takes the left side's value.
        {"never set: only the left side", kOnlyLeft, kRestriction, {kLabels, kLongEdge, kUnset}, kSides, kOneSided,
         kUnset, kUnset},
        {"never set: the right side ranks last", kLowest, kRestriction, {kLabels, kLongEdge, kUnset}, kSides,
         kOneSided, kLabels, kLabels},
        {"never set: the left side ranks last", kLowest, kRestriction, {kLabels, kLongEdge, kUnset}, kSides, kOneSided,
         kUnset, kUnset, {kSides, kBypassMediaType}},
        {"never set: the user changed the left side before", kLowest, kRestriction, {kLabels, kLongEdge, kUnset},
         kSides, kOneSided, kUnset, kUnset, {kSides, kBypassMediaType}, kMediaType},
        {"cleared: the left side ranks last", kLowest, kRestriction, {kLabels, kLongEdge, kUnset}, kSides, kOneSided,
         kUnset, kUnset, {kSides, kBypassMediaType}, kBypassMediaType},
    };
    for (const auto& c : cases) {
        OptionModel m(c.start, adder(c.behavior, c.type), c.ranked);
        if (c.setBefore == kBypassMediaType) {
            // Held a value once, then cleared.
            m.Set(kBypassMediaType, kEnvelope);
            m.Set(kBypassMediaType, kUnset);
        } else if (c.setBefore == kMediaType) {
            m.Set(kMediaType, kTransparency);
        }
        m.Set(c.changed, c.value);
        EXPECT_EQ(m.Get(kMediaType), c.mediaType) << c.name;
        EXPECT_EQ(m.Get(kBypassMediaType), c.bypassMediaType) << c.name;
    }
}

// Members of the media collection held at the job level, as a device that
// offers every option there leaves them: "tkdv-media-size-option" and
// "media-size-name" start at the device's defaults, and a relation between
// them applies while sides is two-sided-long-edge. The current settings'
// validation at the end of population clears a default that the
// capabilities do not offer where the settings name the member ("media-col"
// / "media-size-name") and reports it under that name.
class JobLevelMediaSource : public DataSource {
public:
    static constexpr auto kSizeOption = static_cast<tagFeatureEnum>(168);  // "tkdv-media-size-option"
    static constexpr auto kSizeName = static_cast<tagFeatureEnum>(732);    // "media-size-name"
    static constexpr auto kMediaCol = static_cast<tagFeatureEnum>(210);    // "media-col"
    static constexpr auto kLetter = static_cast<tagValueEnum>(6430);
    static constexpr auto kA4 = static_cast<tagValueEnum>(6436);

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        capabilities.AddListOfFeaturesSupportedCapability(
            SettingIdentifier(), {FeatureId(kSides), FeatureId(kSizeOption), FeatureId(kSizeName)}, true);
        capabilities.AddOptionsCapability(SettingIdentifier(kSides),
                                          {ValueId(kOneSided), ValueId(kLongEdge), ValueId(kShortEdge)}, false);
        for (const SettingIdentifier& size : {SettingIdentifier(kSizeOption), SettingIdentifier(kSizeName),
                                              SettingIdentifier(kMediaCol, kSizeOption)}) {
            capabilities.AddOptionsCapability(size, {ValueId(kLetter), ValueId(kA4)}, false);
        }
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        defaults.GetOptionFeature(FeatureId(kSides)).SetValue(ValueId(kOneSided));
        defaults.GetOptionFeature(FeatureId(kSizeOption)).SetValue(ValueId(kLetter));
        defaults.GetOptionFeature(FeatureId(kSizeName)).SetValue(ValueId(kLetter));
        const Condition relation(ConstrainableFeature(kSizeOption), EQUAL_TO, ConstrainableFeature(kSizeName),
                                 ConditionOptions());
        integrator.GetConstraintsIntegrator().AddConstraint(Constraint(
            Is(kSides, EQUAL_TO, kLongEdge), relation, Options(Options::CT_INTERATTRIBUTE_RESTRICTION)));
    }
    void UpdateCurrentSettings(FeatureServices&) override {}
};

TEST(OptionConstraints, AFeatureRelationReadsARightSideThatTheValidationCleared)
{
    using Source = JobLevelMediaSource;
    JobLevelMediaSource source;
    const auto model = std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr,
                                                          false, false);
    std::vector<DataSource*> sources{&source};
    model->PopulateFromSourceData(sources, false);
    const auto get = [&](tagFeatureEnum feature) {
        ValueId value;
        return model->GetCurrentSettingsRef().GetOptionValue(SettingIdentifier(feature), value) == SETTING_SPECIFIED
                   ? value.GetValueEnum()
                   : VALUE_ENUM_UNSPECIFIED;
    };
    ASSERT_EQ(get(Source::kSizeOption), Source::kLetter);
    ASSERT_EQ(get(Source::kSizeName), VALUE_ENUM_UNSPECIFIED);

    // Neither side was changed by the user and they rank alike: the left
    // side takes the right side's unspecified value.
    model->GetCurrentSettingsRef().SetOptionValue(SettingIdentifier(kSides), ValueId(kLongEdge));
    model->NotifyObservers();
    EXPECT_EQ(get(Source::kSizeOption), VALUE_ENUM_UNSPECIFIED);
    EXPECT_EQ(get(Source::kSizeName), VALUE_ENUM_UNSPECIFIED);
}

// What the capability node of sides shows for each of its values.
struct ShownValue {
    tagValueEnum value;
    bool disabled;
    bool infoButton;
    bool cbrButton;
};

std::vector<ShownValue> ShownSides(OptionModel& m)
{
    const std::unique_ptr<const OptionCapability> capability =
        m.model->GetOptionFeature(SettingIdentifier(kSides)).GetOptionCapabilities();
    std::vector<ShownValue> shown;
    for (int i = 0; i < capability->GetNumberOfValues(); ++i) {
        const OptionWithState& option = capability->GetOptionWithState(static_cast<unsigned int>(i));
        const InterpretedState& state = option.GetInterpretedState();
        // The buttons carry real texts.
        EXPECT_EQ(state.GetInfoBtnMsg().ToUtf8().find("TESTING:"), std::string::npos);
        EXPECT_EQ(state.GetCbrBtnMsg().ToUtf8().find("TESTING:"), std::string::npos);
        shown.push_back({option.GetValueId().GetValueEnum(), state.IsDisabled(), state.HasInfoBtnMsg(),
                         state.HasCbrBtnMsg()});
    }
    return shown;
}

bool operator==(const ShownValue& a, const ShownValue& b)
{
    return a.value == b.value && a.disabled == b.disabled && a.infoButton == b.infoButton &&
           a.cbrButton == b.cbrButton;
}

void PrintTo(const ShownValue& shown, std::ostream* out)
{
    *out << "{" << shown.value << (shown.disabled ? " disabled" : "") << (shown.infoButton ? " info" : "")
         << (shown.cbrButton ? " cbr" : "") << "}";
}

TEST(OptionConstraints, DisabledValuesAndControlsReachTheUserInterfaceWithTheirMessages)
{
    OptionModel m(kOneSided, [](IConstraintsIntegratorMkII& integrator) {
        integrator.AddConstraintMsgGenerator(TvkSharedPtr<IConstraintMsgGenerator>(new TestGenerator()));
        // While media-type is envelope, both two-sided values are disabled,
        // with an information message and a restriction message.
        Options values(Options::CT_INTERATTRIBUTE_RESTRICTION);
        values.SetDisableBehaviorEnum(Options::DBE_DISABLE_VALUES_ONLY);
        values.SetInfoBtnMsgId(kInfoMessageId);
        values.SetConstraintMsgRequest(TvkSharedPtr<IConstraintMsgRequest>(new TestRequest("envelope")));
        const DisableCondition twoSided(ConstrainableFeature(kSides), SET_INCLUDE, ValSet(kLongEdge, kShortEdge));
        integrator.AddConstraint(Constraint(Is(kMediaType, EQUAL_TO, kEnvelope), Condition(twoSided), values));
        // While media-type is tab-stock, the whole control is disabled.
        const DisableCondition control(ConstrainableFeature(kSides), SET_INCLUDE, ValSet(kOneSided));
        integrator.AddConstraint(Constraint(Is(kMediaType, EQUAL_TO, kTabStock), Condition(control),
                                            Options(Options::CT_INTERATTRIBUTE_RESTRICTION)));
    });
    const IStateInfoManager* stateInfo = m.model->GetStateInfoManagerPtr();
    ASSERT_NE(stateInfo, nullptr);
    const std::vector<ValueId> values{ValueId(kOneSided), ValueId(kLongEdge), ValueId(kShortEdge)};
    const std::vector<ShownValue> enabled{
        {kOneSided, false, false, false}, {kLongEdge, false, false, false}, {kShortEdge, false, false, false}};
    EXPECT_EQ(ShownSides(m), enabled);

    m.Set(kMediaType, kEnvelope);
    // A disable condition does not change the value.
    EXPECT_EQ(m.Get(kSides), kOneSided);
    std::vector<InterpretedState> states;
    CXString message;
    CXString cbrMessage;
    stateInfo->GetOptionInterpretedStates(SettingIdentifier(kSides), values, states, true, message, cbrMessage);
    ASSERT_EQ(states.size(), 3u);
    EXPECT_FALSE(states[0].IsDisabled());
    EXPECT_TRUE(states[1].IsDisabled());
    EXPECT_TRUE(states[2].IsDisabled());
    EXPECT_EQ(states[1].GetInfoBtnMsg().ToUtf8(), kInfoMessage);
    EXPECT_EQ(states[1].GetCbrBtnMsg().ToUtf8(), "restricted by envelope");
    EXPECT_EQ(message.ToUtf8(), kInfoMessage);
    EXPECT_EQ(cbrMessage.ToUtf8(), "restricted by envelope");
    EXPECT_EQ(ShownSides(m), (std::vector<ShownValue>{{kOneSided, false, false, false},
                                                      {kLongEdge, true, true, true},
                                                      {kShortEdge, true, true, true}}));
    // Only values were disabled, not the control.
    EXPECT_FALSE(stateInfo->GetInterpretedState(SettingIdentifier(kSides))->IsDisabled());

    m.Set(kMediaType, kTabStock);
    EXPECT_EQ(ShownSides(m), enabled);
    const std::unique_ptr<CapabilitiesNode> node =
        m.model->GetOptionFeature(SettingIdentifier(kSides)).GetCapabilities();
    EXPECT_TRUE(node->GetInterpretedState().IsDisabled());
    EXPECT_FALSE(node->GetInterpretedState().IsHidden());

    m.Set(kMediaType, kStationery);
    EXPECT_EQ(ShownSides(m), enabled);
    EXPECT_FALSE(m.model->GetOptionFeature(SettingIdentifier(kSides)).GetCapabilities()->GetInterpretedState().IsDisabled());
}

}  // namespace optionconstraints_test
