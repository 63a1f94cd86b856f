// List-of-features changes of the capabilities reported as setting notices,
// and linked capabilities that follow their sources.
#include <gtest/gtest.h>

#include <algorithm>

#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "capabilitiestesting.h"

namespace capabilitiesnotices_test {

using namespace capabilitiestesting;

// Checks the notices the capabilities manager sends when a list of features changes, and the links
// that make one setting's capabilities follow another's. The notice tests change a list, or call
// the collecting method directly; MemberNotices then delivers what is pending and returns what the
// recorder heard. A call before the tested step discards the notices of the setup. The link tests
// write at one end of a link and read the store at the other, or call
// SynchroniseLinkedCapabilities directly, with wildcard paths resolved through model.contexts.
class CapabilitiesNotices : public CapabilitiesTest {
protected:
    CapabilitiesNotices()
    {
        // Registers for any feature and any kind of change in the capabilities store; the
        // narrowing to member notices is left to MemberNotices.
        BaseFeatureChangeRegistrationOperator::Apply(
            FeatureChangeRegisterOperator(model.GetFeatureChangeObserverManagerRef()), recorder,
            SETTINGS_CAPABILITIES, SettingIdentifier(FEATURE_ENUM_ANY), FEAT_CHANGE_ANY, 10);
    }

    // The member notices heard since the last call (kinds 22007 to 22009).
    std::vector<std::string> MemberNotices()
    {
        model.GetFeatureChangeObserverManagerRef().NotifyObservers();
        std::vector<std::string> notices;
        for (const std::string& heard : recorder.heard) {
            // Entries have the form "<kind> <path>": "22007 210/175" starts with 2200 and has 7 at
            // index 4, while a kind of 22006 is dropped. The prefix test comes first and
            // guarantees that index 4 can be read.
            if (heard.rfind("2200", 0) == 0 && heard[4] >= '7' && heard[4] <= '9') {
                notices.push_back(heard);
            }
        }
        recorder.heard.clear();
        // Sorting takes delivery order out of the comparison, so expected lists are written by
        // kind and then by path. Duplicates stay, and a notice sent twice fails the test.
        std::sort(notices.begin(), notices.end());
        return notices;
    }

    static std::string Notice(int kind, const SettingIdentifier& setting)
    {
        return std::to_string(kind) + " " + Render(setting);
    }

    ChangeRecorder recorder;
};

TEST_F(CapabilitiesNotices, AddingASupportedFeatureIsReportedAsSupportedRequiredAndUserDefinableChanges)
{
    Support(SettingIdentifier(), {kMediaColl});
    MemberNotices();
    Support(P({kMediaColl}), {kMediaType});
    const SettingIdentifier member = P({kMediaColl, kMediaType});
    EXPECT_EQ(MemberNotices(), (std::vector<std::string>{Notice(22007, member), Notice(22008, member),
                                                         Notice(22009, member)}));
}

TEST_F(CapabilitiesNotices, RemovingTheLastSupportedFeatureIsReportedAsASupportedChange)
{
    SupportMediaCol({kMediaType});
    MemberNotices();
    // The list had this one member and is now empty. Unlike an addition, the removal gives 22007
    // alone, without 22008 or 22009.
    caps.RemoveFeatureCapability(P({kMediaColl, kMediaType}));
    EXPECT_EQ(MemberNotices(), (std::vector<std::string>{Notice(22007, P({kMediaColl, kMediaType}))}));
}

TEST_F(CapabilitiesNotices, ARequiredListChangeReportsOnlyMembersThatMayBeRequired)
{
    SupportMediaCol({kMediaType, kXDimension});
    MemberNotices();
    // Both members are passed for the required list, but 172 is required always, so 175 alone is
    // reported.
    caps.AddListOfFeaturesRequiredCapability(P({kMediaColl}), Features({kMediaType, kXDimension}), false);
    EXPECT_EQ(MemberNotices(), (std::vector<std::string>{Notice(22008, P({kMediaColl, kMediaType}))}));
}

TEST_F(CapabilitiesNotices, AUserDefinableListChangeIsReportedUnderItsOwnKind)
{
    SupportMediaCol({kMediaType});
    MemberNotices();
    caps.AddFeatureSupportingUserDefinedValuesCapability(P({kMediaColl}), FeatureId(F(kMediaType)), false);
    EXPECT_EQ(MemberNotices(), (std::vector<std::string>{Notice(22009, P({kMediaColl, kMediaType}))}));
}

// MemberNotices filters by kind, so this shows that 22007 to 22009 are absent; a notice of another
// kind would not be seen here.
TEST_F(CapabilitiesNotices, ThePrintListReportsNothing)
{
    MemberNotices();
    Support(P({kMediaColl, kPrintTkif}), {kMediaType});
    EXPECT_TRUE(MemberNotices().empty());
}

TEST_F(CapabilitiesNotices, CollectingFillsTheMapWithEveryKindAndAddsForSupportedChanges)
{
    SetOfSharedFeatureIds added;
    added.insert(TvkSharedPtr<const FeatureId>(new FeatureId(F(kMediaType))));
    CapabilitiesManager::ChangeMap changes;
    caps.CollectListOfFeaturesChanges(SettingIdentifier(P({kMediaColl}), CAPTYPE_SUPPORTED_FEATURES), added, {},
                                      changes, true);
    // The size is checked before the look-ups below, because operator[] inserts a missing kind and
    // would hide that it was never filled in.
    ASSERT_EQ(changes.size(), 4U);
    EXPECT_TRUE(changes[FEAT_CHANGE_VALUE_CHANGED].IsEmpty());
    for (FeatureChangeEnum kind :
         {FEAT_CHANGE_SUPPORTED_CHANGED, FEAT_CHANGE_REQUIRED_CHANGED, FEAT_CHANGE_USER_DEFINABLE_CHANGED}) {
        EXPECT_TRUE(changes[kind].Contains(P({kMediaColl, kMediaType}))) << kind;
    }

    // A plain setting names no capability.
    CapabilitiesManager::ChangeMap none;
    caps.CollectListOfFeaturesChanges(P({kMediaColl}), added, {}, none, true);
    EXPECT_TRUE(none.empty());
}

// Top-level options; members of the media collection would be reported
// under it.
constexpr int kSource = 87;         // "anti-aliasing"
constexpr int kTarget = 116;        // "black-overprint"
constexpr int kSecondTarget = 151;  // "adjust-bw-darkness-mode"

// Supports the source, both targets, an integer feature and the media collection at the job root.
// Support replaces the list, so a test that needs another root feature must name again those it
// still uses, as the integer test does.
class CapabilitiesLinks : public CapabilitiesTest {
protected:
    CapabilitiesLinks() { Support(SettingIdentifier(), {kTarget, kSource, kSecondTarget, kCopiesFeature, kMediaColl}); }

    std::pair<std::int32_t, std::int32_t> Range(int feature)
    {
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        Store().GetRangeOfIntegerValue(SettingIdentifier(P({feature}), CAPTYPE_INT_RANGE), lower, upper);
        return {lower, upper};
    }
};

TEST_F(CapabilitiesLinks, ATargetTakesTheSourcesValuesAndFollowsTheirChanges)
{

    const std::vector<ValueId> values = TwoValuesOf(kSource);
    caps.AddOptionsCapability(P({kSource}), {values[0]}, false);
    caps.LinkCapabilities(P({kTarget}), P({kSource}));
    EXPECT_EQ(StoredValues(P({kTarget})), (std::vector<int>{values[0].GetValueEnum()}));

    caps.AddOptionsCapability(P({kSource}), {values[1]}, true);
    EXPECT_EQ(StoredValues(P({kTarget})), (std::vector<int>{values[0].GetValueEnum(), values[1].GetValueEnum()}));

    // A write to the target goes to the source, and comes back.
    caps.AddOptionsCapability(P({kTarget}), {values[1]}, false);
    EXPECT_EQ(StoredValues(P({kSource})), (std::vector<int>{values[1].GetValueEnum()}));
    EXPECT_EQ(StoredValues(P({kTarget})), (std::vector<int>{values[1].GetValueEnum()}));
}

TEST_F(CapabilitiesLinks, RelinkingTheSamePairKeepsFollowingTheSource)
{
    const std::vector<ValueId> values = TwoValuesOf(kSource);
    caps.LinkCapabilities(P({kTarget}), P({kSource}));
    // The source has no values yet, so what the target holds at the end came through following.
    // Losing the observation on relinking would leave the target empty.
    caps.LinkCapabilities(P({kTarget}), P({kSource}));
    caps.AddOptionsCapability(P({kSource}), values, false);
    EXPECT_EQ(StoredValues(P({kTarget})), (std::vector<int>{values[0].GetValueEnum(), values[1].GetValueEnum()}));
}

TEST_F(CapabilitiesLinks, UnlinkingOneOfTwoTargetsKeepsTheSourceObserved)
{
    const std::vector<ValueId> values = TwoValuesOf(kSource);
    caps.LinkCapabilities(P({kTarget}), P({kSource}));
    caps.LinkCapabilities(P({kSecondTarget}), P({kSource}));
    // Both targets share one source. If its observation ended together with this link, the first
    // target would miss the two values written next.
    caps.UnlinkCapabilities(P({kSecondTarget}));
    caps.AddOptionsCapability(P({kSource}), values, false);
    EXPECT_EQ(StoredValues(P({kTarget})).size(), 2U);
    EXPECT_TRUE(StoredValues(P({kSecondTarget})).empty());

    caps.UnlinkCapabilities(P({kTarget}));
    // The source shrinks to one value, yet the target keeps its two: unlinking stops the following
    // but does not take back what was copied.
    caps.AddOptionsCapability(P({kSource}), {values[0]}, false);
    EXPECT_EQ(StoredValues(P({kTarget})).size(), 2U);
}

TEST_F(CapabilitiesLinks, LinkingATargetToANewSourceEndsTheOldLink)
{
    caps.LinkCapabilities(P({kTarget}), P({kSource}));
    // A target has one source at a time. The later write to 87 must not reach 116, which now
    // follows 151.
    caps.LinkCapabilities(P({kTarget}), P({kSecondTarget}));
    SettingIdentifier source;
    ASSERT_TRUE(caps.GetLinkedCapabilitiesSource(P({kTarget}), source));
    EXPECT_EQ(source, P({kSecondTarget}));
    const std::vector<ValueId> values = TwoValuesOf(kSource);
    caps.AddOptionsCapability(P({kSource}), values, false);
    EXPECT_TRUE(StoredValues(P({kTarget})).empty());
}

TEST_F(CapabilitiesLinks, ALinkThatWouldCloseACircleIsNotMade)
{
    caps.LinkCapabilities(P({kSource}), P({kSource}));
    SettingIdentifier source;
    EXPECT_FALSE(caps.GetLinkedCapabilitiesSource(P({kSource}), source));

    caps.LinkCapabilities(P({kTarget}), P({kSource}));
    caps.LinkCapabilities(P({kSecondTarget}), P({kTarget}));
    // By now 116 follows 87, and 151 follows 116. Linking 87 to 151 would make 87 depend on
    // itself, so the call leaves 87 without a source.
    caps.LinkCapabilities(P({kSource}), P({kSecondTarget}));
    EXPECT_FALSE(caps.GetLinkedCapabilitiesSource(P({kSource}), source));

    // Writes still reach the end of the chain and come back along it.
    const std::vector<ValueId> values = TwoValuesOf(kSource);
    caps.AddOptionsCapability(P({kSecondTarget}), values, false);
    EXPECT_EQ(StoredValues(P({kSource})).size(), 2U);
    EXPECT_EQ(StoredValues(P({kTarget})).size(), 2U);
    EXPECT_EQ(StoredValues(P({kSecondTarget})).size(), 2U);
}

TEST_F(CapabilitiesLinks, AnIntegerTargetFollowsTheSourcesRange)
{
    constexpr int kContrast = 121;  // integer
    Support(SettingIdentifier(), {kCopiesFeature, kContrast});
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 1, 9);
    caps.LinkCapabilities(P({kContrast}), P({kCopiesFeature}));
    EXPECT_EQ(Range(kContrast), std::make_pair(1, 9));
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 2, 5);
    EXPECT_EQ(Range(kContrast), std::make_pair(2, 5));
    // A write to the target is redirected to the source.
    caps.AddIntegerRangeCapability(P({kContrast}), 3, 4);
    EXPECT_EQ(Range(kCopiesFeature), std::make_pair(3, 4));
    EXPECT_EQ(Range(kContrast), std::make_pair(3, 4));
}

TEST_F(CapabilitiesLinks, AWildcardSourceWithoutAMatchingContextCopiesNothing)
{
    const std::vector<ValueId> values = TwoValuesOf(kMediaType);
    caps.AddOptionsCapability(P({kMediaColl, kMediaType}), values, false);
    const SettingIdentifier wildcard = P({FEATURE_ENUM_ANY, kMediaType});
    // No link is made; the copying step is called by itself. The model has no contexts for 175
    // yet, so the wildcard stands for nothing, although 210/175 holds values.
    caps.SynchroniseLinkedCapabilities(P({kMediaType}), wildcard);
    EXPECT_TRUE(StoredValues(P({kMediaType})).empty());

    // A context is the path above the feature, without the feature itself. With 210 given, the
    // wildcard source resolves to 210/175, and its two values go to the top-level 175.
    model.contexts[kMediaType] = {P({kMediaColl})};
    caps.SynchroniseLinkedCapabilities(P({kMediaType}), wildcard);
    EXPECT_EQ(StoredValues(P({kMediaType})).size(), 2U);
}

TEST_F(CapabilitiesLinks, AWildcardTargetIsWrittenInEveryMatchingContextButTheSource)
{
    const std::vector<ValueId> values = TwoValuesOf(kMediaType);
    caps.AddOptionsCapability(P({kMediaColl, kMediaType}), values, false);
    // The wildcard can stand for more than one feature: 197/210 and 707/210 give the targets
    // 197/210/175 and 707/210/175. The first context leads to the source's own path.
    model.contexts[kMediaType] = {P({kMediaColl}), P({kCoverFront, kMediaColl}), P({kJobSheetsCol, kMediaColl})};
    caps.SynchroniseLinkedCapabilities(P({FEATURE_ENUM_ANY, kMediaType}), P({kMediaColl, kMediaType}));
    EXPECT_EQ(StoredValues(P({kJobSheetsCol, kMediaColl, kMediaType})).size(), 2U);
    EXPECT_EQ(StoredValues(P({kCoverFront, kMediaColl, kMediaType})).size(), 2U);
}

TEST_F(CapabilitiesLinks, ATargetAlreadyHoldingTheSourcesValuesIsSkippedAndTheOthersStillFollow)
{
    const std::vector<ValueId> values = TwoValuesOf(kMediaType);
    const SettingIdentifier first = P({kCoverFront, kMediaColl, kMediaType});
    const SettingIdentifier second = P({kJobSheetsCol, kMediaColl, kMediaType});
    caps.AddOptionsCapability(P({kMediaColl, kMediaType}), values, false);
    // The first target starts with the source's values and the second with none, in the order the
    // contexts name them. Ending the walk at the equal one would leave the second empty.
    caps.AddOptionsCapability(first, values, false);
    caps.AddSupportedCharactersCapability(P({kMediaColl, kMediaType}), CXString("abc"));
    model.contexts[kMediaType] = {P({kCoverFront, kMediaColl}), P({kJobSheetsCol, kMediaColl})};
    caps.SynchroniseLinkedCapabilities(P({FEATURE_ENUM_ANY, kMediaType}), P({kMediaColl, kMediaType}));
    EXPECT_EQ(StoredValues(first).size(), 2U);
    EXPECT_EQ(StoredValues(second).size(), 2U);
    // Equal values do not exclude a target from the rest: the characters, which neither target was
    // given, have to reach both.
    for (const SettingIdentifier& target : {first, second}) {
        CXString characters;
        EXPECT_EQ(Store().GetStringValue(SettingIdentifier(target, CAPTYPE_SUPPORTED_CHARS), characters),
                  SETTING_SPECIFIED);
        EXPECT_EQ(characters, CXString("abc"));
    }
}

TEST_F(CapabilitiesLinks, AnUnchangedTargetIsNotRewritten)
{
    const std::vector<ValueId> values = TwoValuesOf(kSource);
    caps.AddOptionsCapability(P({kSource}), values, false);
    caps.LinkCapabilities(P({kTarget}), P({kSource}));
    ChangeRecorder recorder;
    // Registered after the link has copied the values, and for any kind of change, so an empty
    // record means that synchronising equal values again reported no change at all.
    BaseFeatureChangeRegistrationOperator::Apply(
        FeatureChangeRegisterOperator(model.GetFeatureChangeObserverManagerRef()), recorder, SETTINGS_CAPABILITIES,
        SettingIdentifier(FEATURE_ENUM_ANY), FEAT_CHANGE_ANY, 10);
    caps.SynchroniseLinkedCapabilities(P({kTarget}), P({kSource}));
    model.GetFeatureChangeObserverManagerRef().NotifyObservers();
    EXPECT_TRUE(recorder.heard.empty());
}

}  // namespace capabilitiesnotices_test
