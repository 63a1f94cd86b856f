// The capabilities store and its queries: support through nested lists with
// its cache, the typed queries, and the policies that depend on capabilities.
#include <gtest/gtest.h>

#include "capabilitiestesting.h"

namespace capabilitiesmanager_test {

using namespace capabilitiestesting;

TEST_F(CapabilitiesTest, TheJobRootIsSupportedAndATopLevelFeatureOnlyWhenListed)
{
    // The empty identifier stands for the job itself. No parent list could name it, so it is
    // supported even while nothing is stored.
    EXPECT_TRUE(caps.IsFeatureSupported(SettingIdentifier(), true, true));
    EXPECT_FALSE(caps.IsFeatureSupported(P({kCopiesFeature}), false, false));
    Support(SettingIdentifier(), {kCopiesFeature});
    EXPECT_TRUE(caps.IsFeatureSupported(P({kCopiesFeature}), false, false));
    EXPECT_FALSE(caps.IsFeatureSupported(P({kSides}), false, false));
}

TEST_F(CapabilitiesTest, SupportFollowsEveryListOnThePath)
{
    // media-type is listed in media-col, but media-col is not in the job's list.
    Support(SettingIdentifier(), {kCopiesFeature});
    Support(P({kMediaColl}), {kMediaType});
    EXPECT_FALSE(caps.IsFeatureSupported(P({kMediaColl, kMediaType}), false, false));

    // Only the job's list changes here, and the list inside media-col stays as it was. That one
    // missing link decided the earlier answer.
    Support(SettingIdentifier(), {kCopiesFeature, kMediaColl});
    EXPECT_TRUE(caps.IsFeatureSupported(P({kMediaColl, kMediaType}), false, false));
    EXPECT_FALSE(caps.IsFeatureSupported(P({kMediaColl, kMediaKeyOption}), false, false));
    // The same question, put as a parent and a member instead of a full path, has to get the same
    // answer.
    EXPECT_TRUE(caps.IsFeatureSupportedInParent(P({kMediaColl}), FeatureId(F(kMediaType)), false, false));
}

TEST_F(CapabilitiesTest, TheCacheAnswersUntilASupportedFeaturesListChanges)
{
    SupportMediaCol({kMediaType});
    const SettingIdentifier mediaType = P({kMediaColl, kMediaType});
    // This reading puts the true answer into the cache. Without it the checks that follow would
    // have nothing cached to test.
    ASSERT_TRUE(caps.IsFeatureSupported(mediaType, true, true));

    // Behind the manager's back the store loses the feature: the cache still answers.
    Store().SetListOfFeaturesValue(SettingIdentifier(P({kMediaColl}), CAPTYPE_SUPPORTED_FEATURES), {});
    // With both flags true the cached answer is given, with both false the store is consulted
    // again. The two disagree here only because the store was written past the manager.
    EXPECT_TRUE(caps.IsFeatureSupported(mediaType, true, true));
    EXPECT_FALSE(caps.IsFeatureSupported(mediaType, false, false));

    // A write that changes nothing keeps the cache.
    EXPECT_FALSE(caps.AddListOfFeaturesSupportedCapability(P({kMediaColl}), {}, true));
    EXPECT_TRUE(caps.IsFeatureSupported(mediaType, true, true));

    // A change of a supported-features list clears it.
    EXPECT_TRUE(caps.AddListOfFeaturesSupportedCapability(P({kMediaColl}), Features({kMediaKeyOption}), false));
    EXPECT_FALSE(caps.IsFeatureSupported(mediaType, true, true));
}

TEST_F(CapabilitiesTest, ClearingTheSupportCacheDropsEveryAnswer)
{
    SupportMediaCol({kMediaType});
    const SettingIdentifier mediaType = P({kMediaColl, kMediaType});
    ASSERT_TRUE(caps.IsFeatureSupported(mediaType, true, true));
    // A direct write leaves the cached true answer in place, so the false answer at the end has to
    // come from the clearing.
    Store().SetListOfFeaturesValue(SettingIdentifier(P({kMediaColl}), CAPTYPE_SUPPORTED_FEATURES), {});
    caps.ClearSupportCache();
    EXPECT_FALSE(caps.IsFeatureSupported(mediaType, true, true));
}

TEST_F(CapabilitiesTest, RemovingAMemberTurnsItsCachedAnswerFalse)
{
    SupportMediaCol({kMediaType, kMediaKeyOption});
    const SettingIdentifier mediaType = P({kMediaColl, kMediaType});
    ASSERT_TRUE(caps.IsFeatureSupported(mediaType, true, true));
    // Notifications are counted from here, leaving out those of the set-up.
    const int before = model.notified;
    caps.RemoveFeatureCapability(mediaType);
    EXPECT_EQ(model.notified, before + 1);
    // Asked with the cache in use, so a true answer left over from the first query would show up
    // here. The sibling has to stay supported.
    EXPECT_FALSE(caps.IsFeatureSupported(mediaType, true, true));
    EXPECT_TRUE(caps.IsFeatureSupported(P({kMediaColl, kMediaKeyOption}), true, true));

    // Already unsupported: nothing to do, nothing notified.
    caps.RemoveFeatureCapability(mediaType);
    EXPECT_EQ(model.notified, before + 1);
}

TEST_F(CapabilitiesTest, RemovingAMemberFromAnInheritedListLeavesTheListItCameFrom)
{
    SupportMediaCol({kMediaType, kMediaKeyOption});
    Support(SettingIdentifier(), {kMediaColl, kCoverFront});
    // cover-front now lists media-col, but no member list is stored for that nested media-col. It
    // takes over the members listed for the job's media-col.
    Support(P({kCoverFront}), {kMediaColl});
    const SettingIdentifier nested = P({kCoverFront, kMediaColl, kMediaType});
    ASSERT_TRUE(caps.IsFeatureSupported(nested, true, true));

    // The inherited list of media-type and media key is shortened to the media key and stored at
    // the nested place. Shortening the list it came from would take media-type away from the job's
    // media-col as well.
    caps.RemoveFeatureCapability(nested);
    EXPECT_FALSE(caps.IsFeatureSupported(nested, true, true));
    EXPECT_TRUE(caps.IsFeatureSupported(P({kCoverFront, kMediaColl, kMediaKeyOption}), true, true));
    EXPECT_TRUE(caps.IsFeatureSupported(P({kMediaColl, kMediaType}), false, false));
    ListOfFeaturesSettingsReference own(Store(), SettingIdentifier());
    // Looks at the exact place in the store, since a query through the manager could not tell an
    // own list from an inherited one.
    ASSERT_EQ(Store().GetListOfFeaturesReference(SettingIdentifier(P({kCoverFront, kMediaColl}),
                                                                   CAPTYPE_SUPPORTED_FEATURES),
                                                 own),
              SETTING_SPECIFIED);
    EXPECT_FALSE(own.IsFeatureIdInList(FeatureId(F(kMediaType))));
    EXPECT_TRUE(own.IsFeatureIdInList(FeatureId(F(kMediaKeyOption))));
}

TEST_F(CapabilitiesTest, RemovingAParentClearsTheWholeCache)
{
    SupportMediaCol({kMediaType});
    const SettingIdentifier mediaType = P({kMediaColl, kMediaType});
    ASSERT_TRUE(caps.IsFeatureSupported(mediaType, true, true));
    // Only media-col is removed, but the cached true answer for media-type beneath it is now wrong
    // too. Correcting the answer of the removed feature alone would leave the child supported
    // without its parent.
    caps.RemoveFeatureCapability(P({kMediaColl}));
    EXPECT_FALSE(caps.IsFeatureSupported(P({kMediaColl}), true, true));
    EXPECT_FALSE(caps.IsFeatureSupported(mediaType, true, true));
}

TEST_F(CapabilitiesTest, TypedQueriesReadWhatWasWritten)
{
    // The features have to be supported first, because a query for an unsupported one finds
    // nothing even when a capability is stored.
    Support(SettingIdentifier(), {kCopiesFeature, kSides, kFileName, kXDimension});
    // The bounds are passed with the larger one first, and the query still returns them in order:
    // 10 and 1 come back as lower 1 and upper 10.
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 10, 1);
    std::int32_t lower = -5;
    std::int32_t upper = -5;
    EXPECT_TRUE(caps.GetIntegerRange(P({kCopiesFeature}), lower, upper));
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 10);

    // Dimensions are put in order in the same way: 2000 and 1000 come back as low 1000 and high
    // 2000.
    caps.AddDimensionRangeCapability(P({kXDimension}), Dimension(2000, DU_MICROMETRES),
                                     Dimension(1000, DU_MICROMETRES));
    Dimension low;
    Dimension high;
    EXPECT_TRUE(caps.GetDimensionRange(P({kXDimension}), low, high, false));
    EXPECT_EQ(low, Dimension(1000, DU_MICROMETRES));
    EXPECT_EQ(high, Dimension(2000, DU_MICROMETRES));

    const std::vector<ValueId> values = TwoValuesOf(kSides);
    caps.AddOptionsCapability(P({kSides}), values, false);
    EXPECT_EQ(Values(P({kSides})), (std::vector<int>{values[0].GetValueEnum(), values[1].GetValueEnum()}));

    caps.AddSupportedCharactersCapability(P({kFileName}), CXString("abc"));
    bool found = false;
    EXPECT_EQ(caps.GetSupportedCharacters(P({kFileName}), &found), CXString("abc"));
    EXPECT_TRUE(found);
}

TEST_F(CapabilitiesTest, AnUnsupportedSettingHasNoCapabilities)
{
    // The range is written although no list names copies. The query has to fail all the same and
    // leave the caller's bounds at -5.
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 1, 10);
    std::int32_t lower = -5;
    std::int32_t upper = -5;
    EXPECT_FALSE(caps.GetIntegerRange(P({kCopiesFeature}), lower, upper));
    EXPECT_EQ(lower, -5);
    EXPECT_EQ(upper, -5);
}

TEST_F(CapabilitiesTest, AQueryForATypeTheFeatureLacksIsNotFoundAndLeavesTheBounds)
{
    // media-type is an option: its dictionary has no list of ranges.
    SupportMediaCol({kMediaType});
    // Starts with one range in it, so the empty result shows that a failed query clears the
    // vector. The integer bounds of a failed range query, in contrast, keep their old values.
    std::vector<RangeOfInteger> ranges{RangeOfInteger(1, 2)};
    EXPECT_FALSE(caps.GetListOfRanges(P({kMediaColl, kMediaType}), ranges));
    EXPECT_TRUE(ranges.empty());
}

TEST_F(CapabilitiesTest, StatusFeaturesAnswerWithoutTheStore)
{
    const SettingIdentifier status = P({kJobCopies});
    std::vector<Resolution> resolutions{Resolution(300, 300, 3)};
    EXPECT_FALSE(caps.GetResolutions(status, resolutions));
    EXPECT_TRUE(resolutions.empty());
    std::vector<RangeOfInteger> ranges{RangeOfInteger(1, 2)};
    EXPECT_FALSE(caps.GetListOfRanges(status, ranges));
    EXPECT_TRUE(ranges.empty());
    // The flag is set to true again before each of these calls, so that each has to write false
    // itself.
    bool found = true;
    EXPECT_EQ(caps.GetSupportedCharacters(status, &found), CXString());
    EXPECT_FALSE(found);
    found = true;
    EXPECT_FALSE(caps.GetIsSupportedCapabilityValue_ThisIsNotATestForIsSupported(status, &found));
    EXPECT_FALSE(found);
    found = true;
    caps.GetSupportedValuesReference(status, &found);
    EXPECT_FALSE(found);
    // Writes to a status feature are ignored.
    caps.AddIntegerRangeCapability(status, 1, 2);
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    // Asks the store directly, because the manager finds no capabilities for this feature in any
    // case and its answer would not show whether the write was ignored.
    EXPECT_FALSE(Store().GetRangeOfIntegerValue(SettingIdentifier(status, CAPTYPE_INT_RANGE), lower, upper) ==
                 SETTING_SPECIFIED);
}

// The status-feature manager reads the status values from current settings.
class CapabilitiesOfStatusFeatures : public CapabilitiesTest {
protected:
    // Members are built before this body runs, so the model receives the address of a finished
    // object.
    CapabilitiesOfStatusFeatures() { model.statusFeatureManager = &statusFeatures; }
    // The model comes from the base class and outlives the members declared here. Without this
    // reset it would hold a pointer to a destroyed manager.
    ~CapabilitiesOfStatusFeatures() override { model.statusFeatureManager = nullptr; }

    // Has to stay declared before statusFeatures, which takes its address: members are built in
    // the order of declaration and destroyed in reverse.
    Settings current{SettingsContext(SETTINGS_CURRENT, model.GetFeatureChangeObserverManagerRef(),
                                     model.GetEventObserverManagerRef(), true, nullptr, nullptr, nullptr, nullptr,
                                     &caps, 1, IOECONTEXT_EXCLUSIVE, nullptr)};
    StatusFeatureManager statusFeatures{true, &caps, &caps, &Store(), nullptr, &current};
};

TEST_F(CapabilitiesOfStatusFeatures, AStatusFeatureIsSupportedWhileItHoldsAValue)
{
    const SettingIdentifier status = P({kJobCopies});
    EXPECT_FALSE(caps.IsFeatureSupported(status, true, true));
    std::int32_t lower = -1;
    std::int32_t upper = -1;
    EXPECT_FALSE(caps.GetIntegerRange(status, lower, upper));
    EXPECT_EQ(lower, -1);

    // Nothing is added to a supported-features list. Holding a value is what makes the status
    // feature supported.
    current.SetIntegerValue(status, 3);
    // The same query with the same flags gave false before the value was set, so that earlier
    // answer must not stand in the way now.
    EXPECT_TRUE(caps.IsFeatureSupported(status, true, true));
    // The default in the last argument is false, so a true answer means that the feature really
    // counts as a member of the job's list.
    EXPECT_TRUE(caps.IsFeatureInCapabilityList(SettingIdentifier(), CAPTYPE_SUPPORTED_FEATURES,
                                               FeatureId(F(kJobCopies)), true, false));
    // The value 3 serves as both bounds and as the single entry of the value list. With nothing
    // else to choose, the setting is read-only.
    EXPECT_TRUE(caps.GetIntegerRange(status, lower, upper));
    EXPECT_EQ(lower, 3);
    EXPECT_EQ(upper, 3);
    bool found = false;
    EXPECT_EQ(caps.GetSupportedValuesReference(status, &found).GetSize(), 1U);
    EXPECT_TRUE(found);
    EXPECT_TRUE(caps.IsReadOnly(status, false));
}

TEST_F(CapabilitiesOfStatusFeatures, ASupportedFeaturesListShowsPresentStatusFeaturesAsASecondSet)
{
    Support(SettingIdentifier(), {kCopiesFeature, kSides});
    current.SetIntegerValue(P({kJobCopies}), 3);

    // With the flag set, the status features come as a set of their own: set 0 holds copies and
    // sides from the store, set 1 only the job-copies feature. Callers that read just the first
    // set do not see it.
    const TvkSharedPtr<SharedFeatureIdIndexedSets> withStatus = caps.GetSupportedFeatureSets(SettingIdentifier(), true);
    ASSERT_EQ(withStatus->GetNumSharedFeatureIdSets(), 2U);
    EXPECT_TRUE(withStatus->GetSharedFeatureIdSetRef(0).IsFeatureIdInSet(FeatureId(F(kSides))));
    EXPECT_FALSE(withStatus->GetSharedFeatureIdSetRef(0).IsFeatureIdInSet(FeatureId(F(kJobCopies))));
    EXPECT_TRUE(withStatus->GetSharedFeatureIdSetRef(1).IsFeatureIdInSet(FeatureId(F(kJobCopies))));
    EXPECT_EQ(withStatus->GetSharedFeatureIdSetRef(1).GetSize(), 1U);

    // Without the flag, and in the store itself, only the capability's own.
    const TvkSharedPtr<SharedFeatureIdIndexedSets> without = caps.GetSupportedFeatureSets(SettingIdentifier(), false);
    EXPECT_FALSE(without->IsFeatureIdInAnySet(FeatureId(F(kJobCopies))));
    EXPECT_FALSE(caps.GetSupportedFeatureSets(SettingIdentifier(), false)->IsFeatureIdInAnySet(FeatureId(F(kJobCopies))));
}

TEST_F(CapabilitiesTest, ContextFeaturesAreTestedAsTheirBaseFeatures)
{
    constexpr int kBooklet = 769;
    constexpr int kBookletContext = 772;  // its "-context" feature
    // Asked with the cache in use, so the true answers further down also show that this false one
    // does not outlast the new list.
    EXPECT_FALSE(caps.IsFeatureSupported(P({kBookletContext}), true, true));
    Support(SettingIdentifier(), {kBooklet});
    EXPECT_TRUE(caps.IsFeatureSupported(P({kBookletContext}), true, true));
    EXPECT_TRUE(caps.IsFeatureSupported(P({kBooklet}), true, true));
}

TEST_F(CapabilitiesTest, TopLevelFeaturesAreTheJobsSupportedFeatures)
{
    Support(SettingIdentifier(), {kSides, kCopiesFeature});
    // Starts with a feature that is not in the job's list. A final size of 2 shows that the vector
    // is replaced and not added to.
    std::vector<FeatureId> features{FeatureId(F(kXDimension))};
    caps.GetSupportedTopLevelFeatures(features);
    ASSERT_EQ(features.size(), 2U);
    // Copies comes first although sides was passed first, so the result does not follow the order
    // in which the features were given.
    EXPECT_EQ(features[0].GetFeatureEnum(), kCopiesFeature);
    EXPECT_EQ(features[1].GetFeatureEnum(), kSides);
}

TEST_F(CapabilitiesTest, RequiredFollowsThePolicyAndTheParentsRequiredList)
{
    EXPECT_TRUE(caps.IsRequired(SettingIdentifier(), false));
    SupportMediaCol({kMediaType, kMediaKeyOption, kXDimension});
    EXPECT_TRUE(caps.IsRequired(P({kMediaColl, kXDimension}), false));   // always
    EXPECT_FALSE(caps.IsRequired(P({kMediaColl, kMediaType}), false));   // maybe, no list
    // The list decides only for features whose policy leaves it open: media-type becomes required,
    // the media key stays optional because the list leaves it out.
    caps.AddListOfFeaturesRequiredCapability(P({kMediaColl}), Features({kMediaType}), false);
    EXPECT_TRUE(caps.IsRequired(P({kMediaColl, kMediaType}), false));
    EXPECT_FALSE(caps.IsRequired(P({kMediaColl, kMediaKeyOption}), false));
    EXPECT_FALSE(caps.IsRequired(P({kNeverRequired}), false));
}

TEST_F(CapabilitiesTest, ReadOnlyWhenARequiredSettingHasOnlyOneChoice)
{
    Support(SettingIdentifier(), {kCopiesFeature, kMediaColl});
    // Not required: never read-only by capabilities.
    EXPECT_FALSE(caps.IsReadOnly(P({kCopiesFeature}), false));

    // Required integer without a range: both bounds stay 0.
    caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(), Features({kCopiesFeature}), false);
    EXPECT_TRUE(caps.IsReadOnly(P({kCopiesFeature}), false));
    caps.AddIntegerRangeCapability(P({kCopiesFeature}), 1, 99);
    EXPECT_FALSE(caps.IsReadOnly(P({kCopiesFeature}), false));

    // Required option with one value, unless the parent lets users define values.
    Support(P({kMediaColl}), {kMediaType});
    caps.AddListOfFeaturesRequiredCapability(P({kMediaColl}), Features({kMediaType}), false);
    // One value is stored, so the required option offers no choice until the parent allows
    // user-defined values for it.
    caps.AddOptionsCapability(P({kMediaColl, kMediaType}), {TwoValuesOf(kMediaType)[0]}, false);
    EXPECT_TRUE(caps.IsReadOnly(P({kMediaColl, kMediaType}), false));
    caps.AddListOfFeaturesSupportingUserDefinedValuesCapability(P({kMediaColl}), Features({kMediaType}), false);
    EXPECT_FALSE(caps.IsReadOnly(P({kMediaColl, kMediaType}), false));
}

TEST_F(CapabilitiesTest, AReadOnlyDataModelIsReadOnlyEverywhere)
{
    // A second manager on the same model, read-only through its third argument. Copies is neither
    // required nor supported here, so only that argument can make it read-only.
    CapabilitiesManager readOnly(model, DM_MODE_DOCUMENT, true, &model.GetFeatureChangeObserverManagerRef(),
                                 &model.GetEventObserverManagerRef());
    EXPECT_TRUE(readOnly.IsReadOnly(P({kCopiesFeature}), false));
    // The first manager shares the model but not the read-only state.
    EXPECT_FALSE(caps.IsReadOnly(P({kCopiesFeature}), false));
}

TEST_F(CapabilitiesTest, PrintedInTheTicketUnlessASiblingPrintListLeavesItOut)
{
    EXPECT_TRUE(caps.IsPrintedTkifCapable(P({kMediaColl, kMediaType})));
    // The print list sits beside media-type inside media-col and names only the media key, so
    // media-type is left out. With no such list at all, as above, the answer is true.
    Support(P({kMediaColl, kPrintTkif}), {kMediaKeyOption});
    EXPECT_FALSE(caps.IsPrintedTkifCapable(P({kMediaColl, kMediaType})));
    Support(P({kMediaColl, kPrintTkif}), {kMediaType});
    EXPECT_TRUE(caps.IsPrintedTkifCapable(P({kMediaColl, kMediaType})));
}

TEST_F(CapabilitiesTest, ALinkedTargetIsFoundOnlyWithTheSamePathAndType)
{
    Support(SettingIdentifier(), {kSides, kMediaKeyOption});
    // The first argument is the target and the second the source from which it takes its
    // capabilities.
    caps.LinkCapabilities(P({kSides}), P({kMediaKeyOption}));
    SettingIdentifier source;
    EXPECT_TRUE(caps.GetLinkedCapabilitiesSource(P({kSides}), source));
    EXPECT_EQ(source, P({kMediaKeyOption}));
    // Holds a known setting beforehand, to show that a failed query leaves the caller's identifier
    // alone.
    SettingIdentifier untouched(P({kCopiesFeature}));
    // The same feature, but with the number 1 in its path element, which is enough for it not to
    // match the linked target.
    EXPECT_FALSE(caps.GetLinkedCapabilitiesSource(Id({{kSides, 1}}), untouched));
    EXPECT_EQ(untouched, P({kCopiesFeature}));
}

TEST_F(CapabilitiesTest, TheMediaHandlerIsTheModelsOneMadeOnce)
{
    MediaHandler& handler = caps.GetMediaHandler();
    // Addresses are compared, not contents: the manager has to hand out the model's own handler,
    // and the same one on a repeated call.
    EXPECT_EQ(&handler, &model.GetMediaHandler());
    EXPECT_EQ(&handler, &caps.GetMediaHandler());
    EXPECT_EQ(&handler.GetProductStringLoader(), &TestProductStrings());
}

}  // namespace capabilitiesmanager_test
