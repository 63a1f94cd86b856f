// The settings validator on a populated data model whose capabilities
// support copies (an integer range), sides (two of its values), a media
// collection that requires its media size, and pages-per-subset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/integervalue.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/tests/observertesting.h"
#include "datamodel/translators/settingsvalidator.h"
#include "datamodel/translators/tests/filtertesting.h"
#include "tavik/testsupport.h"

namespace settingsvalidator_test {

using namespace DataModelIds;
using observertesting::Log;
using observertesting::RecordingObserver;

// The numbers matter beyond the casts: the tests look for them in the text of the delivered
// reports, for example "22003 43" for copies.
constexpr tagFeatureEnum kCopies = static_cast<tagFeatureEnum>(43);
constexpr tagFeatureEnum kSides = static_cast<tagFeatureEnum>(46);
constexpr tagFeatureEnum kContrast = static_cast<tagFeatureEnum>(121);
constexpr tagFeatureEnum kPagesPerSubset = static_cast<tagFeatureEnum>(148);
constexpr tagFeatureEnum kMediaSize = static_cast<tagFeatureEnum>(164);
constexpr tagFeatureEnum kXDimension = static_cast<tagFeatureEnum>(172);
constexpr tagFeatureEnum kYDimension = static_cast<tagFeatureEnum>(173);
constexpr tagFeatureEnum kMediaType = static_cast<tagFeatureEnum>(175);
constexpr tagFeatureEnum kBookletTrimWidth = static_cast<tagFeatureEnum>(759);  // a length
constexpr tagValueEnum kOneSided = static_cast<tagValueEnum>(5420);
constexpr tagValueEnum kTwoSidedLong = static_cast<tagValueEnum>(5421);
constexpr tagValueEnum kTwoSidedShort = static_cast<tagValueEnum>(5422);
constexpr tagValueEnum kStationery = static_cast<tagValueEnum>(6800);
constexpr tagValueEnum kTransparency = static_cast<tagValueEnum>(6801);

const SettingIdentifier kRoot;
const SettingIdentifier kMediaCol(FEATURE_ENUM_MEDIA_COL);
const SettingIdentifier kMediaSizePath(FEATURE_ENUM_MEDIA_COL, kMediaSize);
const SettingIdentifier kMediaTypePath(FEATURE_ENUM_MEDIA_COL, kMediaType);

using Mode = SettingsValidator::SettingsValidatorModeEnum;
using Enforce = FeatureServices::EnforceRequiredFeaturesEnum;

// Builds a model with a small set of capabilities and a recording observer. Each test then writes
// settings, runs the validator and checks both the resulting settings and what was reported.
class Validator : public tavik::test::StateRootTest {
protected:
    Validator()
    {
        CapabilitiesManager& capabilities = Capabilities();
        // Contrast is left out of this list on purpose of the tests: they write it as the setting
        // that the capabilities do not support.
        capabilities.AddListOfFeaturesSupportedCapability(kRoot,
                                                          {FeatureId(FEATURE_ENUM_MEDIA_COL), FeatureId(kCopies),
                                                           FeatureId(kSides), FeatureId(kPagesPerSubset)},
                                                          false);
        capabilities.AddListOfFeaturesSupportedCapability(kMediaCol, {FeatureId(kMediaSize), FeatureId(kMediaType)},
                                                          false);
        capabilities.AddListOfFeaturesSupportedCapability(kMediaSizePath,
                                                          {FeatureId(kXDimension), FeatureId(kYDimension)}, false);
        // Makes the media size a member that the media collection must have, which the repair test
        // relies on when it deletes it.
        capabilities.AddListOfFeaturesRequiredCapability(kMediaCol, {FeatureId(kMediaSize)}, false);
        capabilities.AddIntegerRangeCapability(SettingIdentifier(kCopies), 1, 9);
        // kTwoSidedShort is missing here, as kTransparency is from the media types below, so both
        // serve as unsupported values. The order counts too: kOneSided comes first and is the
        // fallback for a required setting.
        capabilities.AddOptionsCapability(SettingIdentifier(kSides), {ValueId(kOneSided), ValueId(kTwoSidedLong)},
                                          false);
        capabilities.AddOptionsCapability(kMediaTypePath, {ValueId(kStationery)}, false);
        Defaults().SetIntegerValue(SettingIdentifier(kCopies), 1);
        Defaults().SetOptionValue(SettingIdentifier(kSides), ValueId(kOneSided));
        std::vector<DataSource*> sources;
        model.PopulateFromSourceData(sources, false);
        // Listens to any change of any feature, but in the current settings only. Writes to the
        // defaults or the capabilities during a test are thus outside this registration.
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(model.GetFeatureChangeObserverManagerRef()), observer, SETTINGS_CURRENT,
            SettingIdentifier(FEATURE_ENUM_ANY), FEAT_CHANGE_ANY, 10);
    }

    CapabilitiesManager& Capabilities() { return model.GetCapabilitiesRef(); }
    Settings& Defaults() { return model.GetDefaultSettingsRef().GetSettings(DEFAULT_SETTINGS_STANDARD); }
    Settings& Current() { return model.GetCurrentSettingsRef(); }

    // A valid job: every setting supported and in range.
    void WriteValidJob()
    {
        Current().SetIntegerValue(SettingIdentifier(kCopies), 3);
        Current().SetOptionValue(SettingIdentifier(kSides), ValueId(kTwoSidedLong));
        Current().SetOptionValue(kMediaTypePath, ValueId(kStationery));
        Current().SetDimensionValue(SettingIdentifier(kMediaSizePath, kXDimension), Dimension(210, DU_MILLIMETRES));
        Current().SetDimensionValue(SettingIdentifier(kMediaSizePath, kYDimension), Dimension(297, DU_MILLIMETRES));
        // Discards the reports of these writes, so a test starts from an empty log.
        Delivered();
    }

    // Runs a validator as the data model builds it, without its mass set.
    void Validate(std::int32_t mode, std::int32_t enforce, Settings* settings = nullptr)
    {
        // A new validator and filter are made for each call, as the validator takes ownership of
        // the filter. Without explicit settings it works on the current ones.
        SettingsValidator validator(&Capabilities(),
                                    std::make_unique<SettingsValidationAttributeFilter>(
                                        &model.GetFeaturePoliciesRef(), IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE,
                                        AttributeFilter::VALUE_SCOPE_ALL),
                                    settings != nullptr ? *settings : Current());
        validator.ValidateSettings(Mode(mode), Enforce(enforce));
    }

    Log Delivered()
    {
        // Pending changes reach the observer's log only through this call. Swapping then leaves
        // the log empty, so each call returns just what happened since the one before.
        model.NotifyObservers();
        Log taken;
        taken.swap(log);
        return taken;
    }

    std::int32_t Integer(tagFeatureEnum feature)
    {
        // A result of -1 means that the setting could not be read.
        std::int32_t value = -1;
        Current().GetIntegerValue(SettingIdentifier(feature), value);
        return value;
    }

    ValueId Option(const SettingIdentifier& setting, SettingValueStateEnum& state)
    {
        // The state is returned beside the value, because several tests expect a corrected value
        // that is nevertheless unspecified.
        ValueId value;
        state = Current().GetOptionValue(setting, value);
        return value;
    }

    DataModelManager model{DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, false};
    // Declared before the observer, which is built with a reference to it.
    Log log;
    RecordingObserver observer{"got", log};
};

TEST_F(Validator, RepairsAnUnsupportedValueAnOutOfRangeIntegerAndAMissingRequiredMember)
{
    WriteValidJob();
    // Three different faults are set up here: 20 lies outside 1..9, the sides value is not among
    // the options, and contrast is no supported feature. They should end as the default 1, the
    // default kOneSided and a removed node.
    Current().SetIntegerValue(SettingIdentifier(kCopies), 20);
    Current().SetOptionValue(SettingIdentifier(kSides), ValueId(kTwoSidedShort));
    Current().SetIntegerValue(SettingIdentifier(kContrast), 4);
    // Taken out behind the required-feature handler's back.
    bool parentUnspecified = false;
    ListValue& media = Current().FindValue(kMediaCol, parentUnspecified)->GetListValue();
    // Deletes the node directly in the list and not through the settings' own writes, so the
    // required media size is really missing when the validator runs.
    media.DeleteAttribute(media.GetAttribute(FeatureId(kMediaSize)));
    Delivered();

    // Mode 1 is the one that repairs; modes 0 and 3 leave the values alone in the inspection test
    // further down.
    Validate(1, 2);

    EXPECT_EQ(Integer(kCopies), 1);
    SettingValueStateEnum state = SETTING_ABSENT;
    EXPECT_EQ(Option(SettingIdentifier(kSides), state).GetValueEnum(), kOneSided);
    EXPECT_EQ(state, SETTING_SPECIFIED);
    // The validator has put the required member back, and as a specified setting.
    EXPECT_TRUE(Current().IsSettingSpecified(kMediaSizePath));
    EXPECT_EQ(Current().FindValue(SettingIdentifier(kContrast), parentUnspecified), nullptr);
    const Log delivered = Delivered();
    // The log is turned into one text so that a single search covers all its entries.
    const std::string all = testing::PrintToString(delivered);
    EXPECT_NE(all.find("22003 43"), std::string::npos) << all;
    EXPECT_NE(all.find("22003 46"), std::string::npos) << all;
    // The removed member's own reports are withdrawn; its collection is
    // reported instead.
    EXPECT_EQ(all.find(" 121"), std::string::npos) << all;
}

TEST_F(Validator, LeavesValidSettingsUntouchedAndReportsNothing)
{
    WriteValidJob();
    // A deep comparison needs a copy taken before the run, since the validator works on the tree
    // in place.
    const std::unique_ptr<AttributeValue> before = Current().GetRootList().Clone();
    Validate(1, 2);
    EXPECT_TRUE(Current().GetRootList().IsEqual(*before));
    EXPECT_EQ(Delivered(), Log());
}

TEST_F(Validator, AnIntegerOutOfRangeTakesItsDefaultOrTheNearestSafeValue)
{
    struct Case {
        std::int32_t lower, upper, value, defaultValue, expected;
    };
    // The default counts only when the value itself fails. The last row has a default of 12
    // outside 1..9, but 4 is inside and is kept.
    const Case cases[] = {
        {1, 9, 20, 3, 3},    // the default lies inside
        {5, 9, 20, 12, 5},   // default outside, 0 outside: the minimum
        {-4, 9, 20, 12, 0},  // default outside, 0 inside: 0
        {1, 9, 4, 12, 4},    // inside: kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower << ".." << c.upper << " " << c.value);
        // Each row sets its own range, default and value on the same model, so that nothing it
        // depends on is left from the row before.
        Capabilities().AddIntegerRangeCapability(SettingIdentifier(kCopies), c.lower, c.upper);
        Defaults().SetIntegerValue(SettingIdentifier(kCopies), c.defaultValue);
        Current().SetIntegerValue(SettingIdentifier(kCopies), c.value);
        Validate(1, 1);
        EXPECT_EQ(Integer(kCopies), c.expected);
        // The replacement counts as a specified value, not merely as a fallback shown in its
        // place.
        EXPECT_TRUE(Current().IsSettingSpecified(SettingIdentifier(kCopies)));
    }
}

TEST_F(Validator, ALengthOutOfRangeWithItsDefaultOutsideTooTakesTheMinimumWhenZeroLiesOutside)
{
    const SettingIdentifier trimWidth(kBookletTrimWidth);
    // The fixture's list of supported features does not include this one. Left unsupported, it
    // would be treated like contrast and not have its range checked.
    Capabilities().AddFeatureSupportedCapability(kRoot, FeatureId(kBookletTrimWidth), true);
    Capabilities().AddDimensionRangeCapability(trimWidth, Dimension(10, DU_MILLIMETRES), Dimension(20, DU_MILLIMETRES));
    Defaults().SetDimensionValue(trimWidth, Dimension(40, DU_MILLIMETRES));
    // 30 exceeds the upper bound of 20, the default of 40 does too, and 0 lies below the lower
    // bound of 10. The minimum of 10 millimetres is what remains.
    Current().SetDimensionValue(trimWidth, Dimension(30, DU_MILLIMETRES));
    Validate(1, 1);
    Dimension width;
    EXPECT_EQ(Current().GetDimensionValue(trimWidth, width), SETTING_SPECIFIED);
    EXPECT_TRUE(width == Dimension(10, DU_MILLIMETRES));
    // A length inside the range is kept, even though the default is still outside it.
    Current().SetDimensionValue(trimWidth, Dimension(15, DU_MILLIMETRES));
    Validate(1, 1);
    Current().GetDimensionValue(trimWidth, width);
    EXPECT_TRUE(width == Dimension(15, DU_MILLIMETRES));
}

TEST_F(Validator, AnUnsupportedOptionTakesItsSupportedDefaultTheFirstValueWhenRequiredOrNone)
{
    struct Case {
        const char* name;
        tagValueEnum defaultValue;
        bool required;
        tagValueEnum expected;
        SettingValueStateEnum state;
    };
    const Case cases[] = {
        {"supported default", kTwoSidedLong, false, kTwoSidedLong, SETTING_SPECIFIED},
        {"unsupported default, not required", kTwoSidedShort, false, VALUE_ENUM_UNSPECIFIED, SETTING_UNSPECIFIED},
        {"unsupported default, required", kTwoSidedShort, true, kOneSided, SETTING_SPECIFIED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the last row makes sides required. The others pass an empty list, which leaves the
        // validator free to unspecify the setting.
        Capabilities().AddListOfFeaturesRequiredCapability(
            kRoot, c.required ? std::vector<FeatureId>{FeatureId(kSides)} : std::vector<FeatureId>{}, false);
        Defaults().SetOptionValue(SettingIdentifier(kSides), ValueId(c.defaultValue));
        // The written value is unsupported in every row, so the outcome depends on the default and
        // on whether the setting is required.
        Current().SetOptionValue(SettingIdentifier(kSides), ValueId(kTwoSidedShort));
        Validate(1, 1);
        // Preset to a state that no row expects, so the comparison below rests on what was read.
        SettingValueStateEnum state = SETTING_ABSENT;
        EXPECT_EQ(Option(SettingIdentifier(kSides), state).GetValueEnum(), c.expected);
        EXPECT_EQ(state, c.state);
    }
}

TEST_F(Validator, InspectingOnlyChangesNothingYetReportsTheSpecifiedCollectionsWhenEnforcementIsDeferred)
{
    WriteValidJob();
    Current().SetIntegerValue(SettingIdentifier(kCopies), 20);
    Current().SetIntegerValue(SettingIdentifier(kContrast), 4);
    Delivered();
    // Both modes run on the same settings, which works because neither changes them. The reports
    // are taken anew in each pass.
    for (const std::int32_t mode : {0, 3}) {
        SCOPED_TRACE(mode);
        Validate(mode, 3);
        EXPECT_EQ(Integer(kCopies), 20);
        EXPECT_EQ(Integer(kContrast), 4);
        const std::string all = testing::PrintToString(Delivered());
        EXPECT_EQ(all.find("22003"), std::string::npos) << all;
        // 210 is the media collection, the one specified collection in this job. It is reported
        // although its members are valid, while no entry with 22003 may appear.
        EXPECT_NE(all.find("22014 210"), std::string::npos) << all;
    }
}

TEST_F(Validator, AValueUnderAnUnspecifiedCollectionIsCorrectedButNeitherReportedNorSpecified)
{
    WriteValidJob();
    Current().SetOptionValue(kMediaTypePath, ValueId(kTransparency));
    // Only the collection's state changes; the media type inside keeps its unsupported value until
    // the validator runs.
    Current().SetSettingState(kMediaCol, false);
    Delivered();
    Validate(1, 2);
    // Its initial value is the supported one.
    SettingValueStateEnum state = SETTING_ABSENT;
    // The value is corrected in spite of the unspecified collection, from kTransparency to the one
    // supported type. The checks after it make sure that the correction specifies neither the
    // member nor the collection.
    EXPECT_EQ(Option(kMediaTypePath, state).GetValueEnum(), kStationery);
    EXPECT_EQ(state, SETTING_UNSPECIFIED);
    EXPECT_FALSE(Current().IsSettingSpecified(kMediaCol));
    const std::string all = testing::PrintToString(Delivered());
    EXPECT_EQ(all.find("210/175"), std::string::npos) << all;
}

TEST_F(Validator, StatusFeaturesTheSettingsHoldStayWhileSpecified)
{
    // A feature made for this test and marked as status. It is given an options capability below
    // but is not added to the supported features, so its status is what lets it stay.
    const FeatureId status(filtertesting::NewFeature{.name = "tavik-validated-status", .status = E_IS_STATUS}.Get());
    const ValueId on = Capabilities().GetOrCreateValue(status, "tavik-on", VALUE_ENUM_UNSPECIFIED, nullptr);
    Capabilities().AddOptionsCapability(SettingIdentifier(status), {on}, false);
    for (const bool specified : {true, false}) {
        SCOPED_TRACE(specified);
        // The second pass writes the same value as unspecified. The node is then removed, so the
        // exemption holds only while the setting is specified.
        Current().SetOptionValue(SettingIdentifier(status), on, specified);
        Validate(1, 1);
        bool parentUnspecified = false;
        EXPECT_EQ(Current().FindValue(SettingIdentifier(status), parentUnspecified) != nullptr, specified);
    }
}

TEST_F(Validator, TheDataModelValidatesInsideAMassSetAndNotWhenItIsHeld)
{
    WriteValidJob();
    Current().SetIntegerValue(SettingIdentifier(kCopies), 20);
    // Goes through the model instead of the fixture's helper, and the repair is the same: 20
    // becomes the default of 1.
    model.ExecuteCapabilitiesValidationOnCurrentSettings(Enforce(2));
    EXPECT_EQ(Integer(kCopies), 1);

    // Differs from the fixture's model in the last argument, which is true here. Contrast has no
    // capability in this model, so a validation that ran would remove it; finding it still
    // specified shows that none did.
    DataModelManager held(DM_MODE_DOCUMENT, CXString(), TestProductStrings(), nullptr, false, true);
    held.GetCurrentSettingsRef().SetIntegerValue(SettingIdentifier(kContrast), 4);
    held.ExecuteCapabilitiesValidationOnCurrentSettings(Enforce(2));
    std::int32_t contrast = 0;
    EXPECT_EQ(held.GetCurrentSettingsRef().GetIntegerValue(SettingIdentifier(kContrast), contrast), SETTING_SPECIFIED);
}

}  // namespace settingsvalidator_test
