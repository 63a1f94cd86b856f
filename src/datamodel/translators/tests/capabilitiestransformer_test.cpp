// Full population of a capabilities tree: collections made and given their
// members' capabilities from the nearest enclosing collection, required and
// user-definable features cut down to what each collection supports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/tests/productstringstesting.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/observermanager/tests/observertesting.h"
#include "datamodel/translators/capabilitiestransformer.h"

namespace capabilitiestransformer_test {

using namespace DataModelIds;

constexpr auto kCopies = static_cast<tagFeatureEnum>(43);
constexpr auto kSides = static_cast<tagFeatureEnum>(46);
constexpr auto kMediaType = static_cast<tagFeatureEnum>(175);
constexpr auto kMediaColor = static_cast<tagFeatureEnum>(174);
constexpr auto kMediaCol = FEATURE_ENUM_MEDIA_COL;
constexpr auto kMediaSizeContext = static_cast<tagFeatureEnum>(495);

// Holds a model, its capabilities settings and an observer that records changes to them. Member
// order matters: manager and caps are references reached through model, and the observer writes to
// log, so each must come after what it depends on.
class CapabilitiesTransformerTest : public ::testing::Test {
protected:
    // Registers for any feature and any kind of change in the capabilities settings, so an empty
    // log after a run means that no change was reported.
    CapabilitiesTransformerTest()
    {
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(model.GetFeatureChangeObserverManagerRef()), observer,
            SETTINGS_CAPABILITIES, SettingIdentifier(FEATURE_ENUM_ANY), FEAT_CHANGE_ANY, 10);
    }

    // Clears the log first, so entries from earlier work can't pass for results of this run. The
    // log is worth reading only after NotifyObservers, which is called once the tree is populated.
    void Run()
    {
        log.clear();
        CapabilitiesTransformer(model.GetFeaturePoliciesRef(), caps).FullyPopulateCapabilities();
        model.GetFeatureChangeObserverManagerRef().NotifyObservers();
    }
    // The keywords or values a list capability holds, in order; "<none>"
    // when the capability is absent.
    std::string Held(const SettingIdentifier& capability)
    {
        // FindValue needs this out-parameter; its result plays no part here.
        bool parentUnspecified = false;
        const AttributeValue* value = caps.FindValue(capability, parentUnspecified);
        if (value == nullptr || !value->IsList()) {
            return "<none>";
        }
        // The cast is valid only because the IsList check above has returned for anything else.
        const auto& list = static_cast<const ListOfValues&>(value->GetListValue());
        std::string text;
        for (std::uint32_t i = 0; i < list.GetSize(); ++i) {
            text += (i != 0 ? " " : "") + list.GetAttributeValueByIndex(i)->GetAsCpssString().ToUtf8();
        }
        return text;
    }

    DataModelManager model{DM_MODE_DOC_AND_DEVICE, CXString(), TestProductStrings(), nullptr, false, false};
    CapabilitiesManager& manager = model.GetCapabilitiesRef();
    Settings& caps = manager.GetCapabilitiesSettings();
    observertesting::Log log;
    observertesting::RecordingObserver observer{"got", log};
};

// The root states options for media-type but no list of supported features. Without that list the
// pass has nothing to start from, so it must leave the tree equal to its earlier state and report
// nothing.
TEST_F(CapabilitiesTransformerTest, WithoutSupportedFeaturesAtTheRootNothingChanges)
{
    manager.AddOptionsCapability(SettingIdentifier(kMediaType), {ValueId(FeatureId(kMediaType), "stationery")}, false);
    // A deep comparison needs a copy taken beforehand, as GetRootList hands out the live list that
    // the run works on.
    const std::unique_ptr<AttributeValue> before = caps.GetRootList().Clone();
    Run();
    EXPECT_TRUE(caps.GetRootList().IsEqual(*before));
    EXPECT_TRUE(log.empty());
}

// The root supports copies and media-col, and media-col supports media-type. Media-type's values
// are stated at the root alone, so the run has to carry "stationery labels" down into media-col,
// even though the root's own list doesn't name media-type.
TEST_F(CapabilitiesTransformerTest, CollectionsAreMadeAndTakeTheirMembersCapabilitiesFromTheRoot)
{
    manager.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kCopies), FeatureId(kMediaCol)}, true);
    manager.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol), {FeatureId(kMediaType)}, true);
    // Stated once, at the job root.
    manager.AddOptionsCapability(SettingIdentifier(kMediaType),
                                 {ValueId(FeatureId(kMediaType), "stationery"), ValueId(FeatureId(kMediaType), "labels")},
                                 false);
    manager.AddIntegerRangeCapability(SettingIdentifier(kCopies), 1, 9);
    // Proves that the values are missing before the run; otherwise the check after it could pass
    // without the transformer doing anything. ASSERT ends the test if this doesn't hold.
    ASSERT_EQ(Held(SettingIdentifier(SettingIdentifier(kMediaCol), kMediaType, CAPTYPE_SUPPORTED_VALUES)), "<none>");

    Run();
    EXPECT_EQ(Held(SettingIdentifier(SettingIdentifier(kMediaCol), kMediaType, CAPTYPE_SUPPORTED_VALUES)),
              "stationery labels");
    // The new collection and the copied capability were reported.
    EXPECT_FALSE(log.empty());
    // A collection that states its own keeps it.
    manager.AddOptionsCapability(SettingIdentifier(SettingIdentifier(kMediaCol), kMediaType),
                                 {ValueId(FeatureId(kMediaType), "labels")}, false);
    // A second run over a populated tree: the root still offers "stationery labels", but media-col
    // now states "labels" itself and the nearer value must survive.
    Run();
    EXPECT_EQ(Held(SettingIdentifier(SettingIdentifier(kMediaCol), kMediaType, CAPTYPE_SUPPORTED_VALUES)), "labels");
}

// Each collection's required list is intersected with its supported list. At the root, {copies,
// sides} against {copies, media-col} leaves copies.
TEST_F(CapabilitiesTransformerTest, RequiredFeaturesAreCutDownToWhatEachCollectionSupports)
{
    manager.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kCopies), FeatureId(kMediaCol)}, true);
    manager.AddListOfFeaturesSupportedCapability(SettingIdentifier(kMediaCol),
                                                 {FeatureId(kMediaType), FeatureId(kMediaColor)}, true);
    manager.AddListOfFeaturesRequiredCapability(SettingIdentifier(), {FeatureId(kCopies), FeatureId(kSides)}, true);
    Run();
    // The root does not support sides; media-col inherits the root's list,
    // of which it supports nothing.
    EXPECT_EQ(Held(SettingIdentifier(FEATURE_ENUM_TKDV_JOB, CAPTYPE_REQUIRED_FEATURES)), "copies");
    EXPECT_EQ(Held(SettingIdentifier(SettingIdentifier(kMediaCol), FEATURE_ENUM_TKDV_JOB, CAPTYPE_REQUIRED_FEATURES)),
              "");
    // All supported: the capability stays as it is.
    manager.AddListOfFeaturesRequiredCapability(SettingIdentifier(kMediaCol), {FeatureId(kMediaType)}, false);
    // Media-col now has a required list of its own, {media-type}, which lies wholly within what it
    // supports, so neither the root's list nor the cut changes it.
    Run();
    EXPECT_EQ(Held(SettingIdentifier(SettingIdentifier(kMediaCol), FEATURE_ENUM_TKDV_JOB, CAPTYPE_REQUIRED_FEATURES)),
              "media-type");
}

// The root names a context feature as supported, which for media-col would lead to a new
// collection. Here the run must create nothing, so the lookup returns null.
TEST_F(CapabilitiesTransformerTest, ContextFeaturesAreNeitherPopulatedNorDescendedInto)
{
    manager.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kMediaSizeContext)}, true);
    Run();
    bool parentUnspecified = false;
    EXPECT_EQ(caps.FindValue(SettingIdentifier(kMediaSizeContext), parentUnspecified), nullptr);
}

}  // namespace capabilitiestransformer_test
