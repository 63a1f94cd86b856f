// Writes of a list-of-features capability: the list, the feature list cache
// and the features-list listener move together.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "datamodel/datamodeldll/ifeatureslistlistener.h"
#include "writestesting.h"

namespace listoffeatureswrites_test {

using namespace writestesting;

// A plain int, so it has to pass through F() before a FeatureId can be made from it, whereas
// kCopies, kContrast and kCollation are handed to FeatureId directly.
constexpr int kJobCopies = 43;

// Going from shared pointers to numbers makes the tests compare which features are meant and not
// which objects hold them. Each pointer is dereferenced, so the set must not contain a null.
std::set<int> Enums(const SetOfSharedFeatureIds& features)
{
    std::set<int> enums;
    for (const TvkSharedPtr<const FeatureId>& feature : features) {
        enums.insert(feature->GetFeatureEnum());
    }
    return enums;
}

struct ListenerCall {
    // The values of one callback are kept as text, numbers and a size, so a record does not depend
    // on the sets or the list after the callback has returned.
    std::string setting;
    std::set<int> added;
    std::set<int> removed;
    std::uint64_t listSize;
};

class RecordingListener : public IFeaturesListListener {
public:
    void FeaturesListChanged(const SettingIdentifier& setting, const SetOfSharedFeatureIds& added,
                             const SetOfSharedFeatureIds& removed, const ListOfValues* list) override
    {
        // A null list is recorded with size 0, so listSize alone does not tell a missing list from
        // an empty one.
        calls.push_back({Render(setting), Enums(added), Enums(removed), list != nullptr ? list->GetSize() : 0});
    }
    // Calls of this kind are not recorded, so the call counts in the tests cover
    // FeaturesListChanged only.
    void ListOfFeaturesChanged(const SettingIdentifier&, const SetOfSharedFeatureIds&, const SetOfSharedFeatureIds&,
                               FeatureChangeMap&, bool) override
    {
    }
    std::vector<ListenerCall> calls;
};

class ListOfFeaturesWrites : public WritesTest {
protected:
    ListOfFeaturesWrites()
        : capabilities(SettingsContext(DataModelIds::SETTINGS_CAPABILITIES, model.GetFeatureChangeObserverManagerRef(),
                                       model.GetEventObserverManagerRef(), true, nullptr, &creator, &listener, nullptr,
                                       &policies, 0, DataModelIds::IOECONTEXT_INCLUSIVE, nullptr))
    {
    }

    std::set<int> Cached()
    {
        SharedFeatureIdSet set = capabilities.GetFeatureListCache().GetOrCollectFeaturesOfListOfFeatures(
            capabilities, supported);
        std::set<int> enums;
        // The cached set is only asked about these four features. A test that writes another one
        // must add it here, or it would be missing from the result without notice.
        for (int feature : {int{kCopies}, int{kContrast}, kJobCopies, int{kCollation}}) {
            if (set.IsFeatureIdInSet(FeatureId(F(feature)))) {
                enums.insert(feature);
            }
        }
        return enums;
    }
    // Reads the list through a settings reference, the second route beside the cache, and the
    // tests hold both against the same expected set. Order and repeats are lost in the std::set.
    std::set<int> Listed()
    {
        ListOfFeaturesSettingsReference reference(capabilities, supported);
        capabilities.GetListOfFeaturesReference(supported, reference);
        std::vector<FeatureId> features;
        reference.GetVectorOfFeatures(features);
        std::set<int> enums;
        for (const FeatureId& feature : features) {
            enums.insert(feature.GetFeatureEnum());
        }
        return enums;
    }

    // Has to stay above capabilities: members are built in declaration order and destroyed in
    // reverse, so the listener whose address goes into the context outlives the settings.
    RecordingListener listener;
    Settings capabilities;
    const SettingIdentifier supported{kBookletMaking, DataModelIds::CAPTYPE_SUPPORTED_FEATURES};
};

TEST_F(ListOfFeaturesWrites, TheCapabilityIsAListOfFeatures)
{
    const SettingId& setting = supported.GetSetting();
    // The two syntaxes differ for this capability, so code that tells lists by GetSyntax alone
    // would take it for an option.
    EXPECT_EQ(setting.GetUniqueSyntax(), AttributeValue::AVTE_LISTOFVALUES);
    EXPECT_EQ(setting.GetSyntax(), AttributeValue::AVTE_OPTION);
}

TEST_F(ListOfFeaturesWrites, ReplacingTellsTheListenerWhatWasAddedAndRemovedAndTheCacheFollows)
{
    EXPECT_TRUE(capabilities.SetListOfFeaturesValue(supported, {FeatureId(kCopies), FeatureId(kContrast)}));
    EXPECT_EQ(Listed(), (std::set<int>{kCopies, kContrast}));
    EXPECT_EQ(Cached(), (std::set<int>{kCopies, kContrast}));

    // Contrast is in both the old and the new list, so it is reported neither as added nor as
    // removed. Only 43 is added and only copies removed, and the new list has 2 entries.
    EXPECT_TRUE(capabilities.SetListOfFeaturesValue(supported, {FeatureId(kContrast), FeatureId(F(kJobCopies))}));
    EXPECT_EQ(Listed(), (std::set<int>{kContrast, kJobCopies}));
    EXPECT_EQ(Cached(), (std::set<int>{kContrast, kJobCopies}));

    // An ASSERT and not an EXPECT, because the indexed reads that follow would run past the end of
    // the vector if a call were missing.
    ASSERT_EQ(listener.calls.size(), 2U);
    EXPECT_EQ(listener.calls[0].added, (std::set<int>{kCopies, kContrast}));
    EXPECT_TRUE(listener.calls[0].removed.empty());
    EXPECT_EQ(listener.calls[1].setting, Render(supported));
    EXPECT_EQ(listener.calls[1].added, (std::set<int>{kJobCopies}));
    EXPECT_EQ(listener.calls[1].removed, (std::set<int>{kCopies}));
    EXPECT_EQ(listener.calls[1].listSize, 2U);
    EXPECT_FALSE(Delivered().empty());
}

TEST_F(ListOfFeaturesWrites, AppendingAddsOnlyNewFeaturesAndAnUnchangedAppendIsSilent)
{
    capabilities.SetListOfFeaturesValue(supported, {FeatureId(kCopies)});
    // Called for its effect: it takes out what has been delivered so far, so that a later check
    // sees only what the next write causes.
    Delivered();
    EXPECT_TRUE(capabilities.AppendListOfFeaturesValue(supported, {FeatureId(kCopies), FeatureId(kCollation)}));
    EXPECT_EQ(Listed(), (std::set<int>{kCopies, kCollation}));
    EXPECT_EQ(Cached(), (std::set<int>{kCopies, kCollation}));
    ASSERT_EQ(listener.calls.size(), 2U);
    EXPECT_EQ(listener.calls[1].added, (std::set<int>{kCollation}));
    Delivered();

    // Collation is already listed, so the append returns false and neither the listener nor the
    // observers hear of it.
    EXPECT_FALSE(capabilities.AppendListOfFeaturesValue(supported, {FeatureId(kCollation)}));
    EXPECT_EQ(listener.calls.size(), 2U);
    EXPECT_TRUE(Delivered().empty());
}

TEST_F(ListOfFeaturesWrites, RemovingAFeatureUpdatesTheListTheCacheAndTheListener)
{
    capabilities.SetListOfFeaturesValue(supported, {FeatureId(kCopies), FeatureId(kContrast)});
    // Reading the cache before the removal means that the check afterwards tests an entry already
    // in use, and not one collected for the first time.
    EXPECT_EQ(Cached(), (std::set<int>{kCopies, kContrast}));
    ListOfFeaturesSettingsReference reference(capabilities, supported);
    capabilities.GetListOfFeaturesReference(supported, reference);

    // One reference serves both removals. The second finds the feature gone, returns false and
    // leaves the listener alone, so the count stays at 2: one call for the initial write and one
    // for the removal.
    EXPECT_TRUE(capabilities.RemoveFeatureFromListOfFeatures(supported, FeatureId(kCopies), reference));
    EXPECT_FALSE(capabilities.RemoveFeatureFromListOfFeatures(supported, FeatureId(kCopies), reference));
    EXPECT_EQ(Listed(), (std::set<int>{kContrast}));
    EXPECT_EQ(Cached(), (std::set<int>{kContrast}));
    ASSERT_EQ(listener.calls.size(), 2U);
    EXPECT_TRUE(listener.calls[1].added.empty());
    EXPECT_EQ(listener.calls[1].removed, (std::set<int>{kCopies}));
}

TEST_F(ListOfFeaturesWrites, AListValueOfFeatureOptionsIsWrittenAsAListOfFeatures)
{
    auto list = std::make_unique<ListOfValues>();
    Item(*list, Option(FeatureId(kContrast)));
    Item(*list, Option(FeatureId(kCollation)));
    // The general write of a leaf value has to take the same path as SetListOfFeaturesValue, with
    // one listener call naming both features. The list is moved from and must not be used
    // afterwards.
    capabilities.SetLeafValue(supported, std::move(list));
    EXPECT_EQ(Listed(), (std::set<int>{kContrast, kCollation}));
    ASSERT_EQ(listener.calls.size(), 1U);
    EXPECT_EQ(listener.calls[0].added, (std::set<int>{kContrast, kCollation}));
}

}  // namespace listoffeatureswrites_test
