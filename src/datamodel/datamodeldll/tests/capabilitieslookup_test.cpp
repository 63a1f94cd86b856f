// Capability look-up with context fall-back: the asked place first, then the
// candidates of the walk; copies to the asked place once the model is
// populated; the list-of-features capabilities built on it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "capabilitiestesting.h"
#include "datamodel/datamodeldll/settingsrollback.h"

namespace capabilitieslookup_test {

using namespace capabilitiestesting;

// Prepares a job that supports media-type both at the top level and inside media-col, but stores
// values only for the top-level one. A look-up at the nested place therefore has to fall back to
// find anything, while a look-up at the top level is answered on the spot.
class CapabilitiesLookUp : public CapabilitiesTest {
protected:
    CapabilitiesLookUp()
    {
        SupportMediaCol({kMediaType, kMediaKeyOption});
        // This gives the job its own list, so that media-type counts as supported at the top level
        // too. media-col has to stay in it, because a nested setting is supported only when the
        // lists on its path name it step by step.
        Support(SettingIdentifier(), {kMediaColl, kMediaType, kCopiesFeature, kSides});
        values = TwoValuesOf(kMediaType);
        // Known only at the top level of the job.
        caps.AddOptionsCapability(P({kMediaType}), values, false);
    }

    std::vector<int> Enums() const { return {values[0].GetValueEnum(), values[1].GetValueEnum()}; }

    // The nested place. No values are stored here at the start, so values found under it were
    // either inherited or copied there by a call in the test.
    const SettingIdentifier inside = P({kMediaColl, kMediaType});
    std::vector<ValueId> values;
};

TEST_F(CapabilitiesLookUp, ACapabilityAtTheAskedPlaceIsFoundDirectly)
{
    ListOfValuesSettingsReference reference;
    ListOfValuesCapabilitiesHelper helper(&reference);
    // Both flags start with the wrong answer, so the checks pass only if the look-up itself sets
    // them to false.
    bool foundByFallBack = true;
    bool copied = true;
    const SettingIdentifier capability(P({kMediaType}), CAPTYPE_SUPPORTED_VALUES);
    EXPECT_EQ(caps.LookUpCapability(P({kMediaType}), helper, capability, foundByFallBack, copied, false),
              SETTING_SPECIFIED);
    EXPECT_FALSE(foundByFallBack);
    EXPECT_FALSE(copied);
    EXPECT_EQ(reference.GetSize(), 2U);
}

TEST_F(CapabilitiesLookUp, WhilePopulatingACapabilityFoundElsewhereIsCopiedOnlyWhenAsked)
{
    ListOfValuesSettingsReference reference;
    ListOfValuesCapabilitiesHelper helper(&reference);
    // Each flag starts as the opposite of what the first call has to report.
    bool foundByFallBack = false;
    bool copied = true;
    const SettingIdentifier capability(inside, CAPTYPE_SUPPORTED_VALUES);
    // The last argument is the request to copy. With false, the two top-level values are returned
    // but the nested place has to stay empty.
    EXPECT_EQ(caps.LookUpCapability(inside, helper, capability, foundByFallBack, copied, false), SETTING_SPECIFIED);
    EXPECT_TRUE(foundByFallBack);
    EXPECT_FALSE(copied);
    EXPECT_TRUE(StoredValues(inside).empty());

    // The same question with the copy requested: the values still come from the top level, and now
    // both are stored at the nested place as well.
    EXPECT_EQ(caps.LookUpCapability(inside, helper, capability, foundByFallBack, copied, true), SETTING_SPECIFIED);
    EXPECT_TRUE(copied);
    EXPECT_EQ(StoredValues(inside), Enums());
}

TEST_F(CapabilitiesLookUp, AfterPopulationACapabilityFoundAtAParentContextIsCopiedToTheAskedPlace)
{
    // Before population an ordinary read answers from the top level and leaves nothing behind at
    // the nested place.
    EXPECT_EQ(Values(inside), Enums());
    EXPECT_TRUE(StoredValues(inside).empty());

    // From here on the same read has a side effect: it stores what it found at the asked place. A
    // read made before this call leaves no copy, so the order of these steps matters.
    caps.SetPopulated();
    EXPECT_EQ(Values(inside), Enums());
    EXPECT_EQ(StoredValues(inside), Enums());

    // From now on the asked place answers by itself, also after the
    // original changes.
    caps.AddOptionsCapability(P({kMediaType}), {values[1]}, false);
    // The top-level list now holds one value, but the nested answer still has two, because the
    // copy does not follow the list it was taken from.
    EXPECT_EQ(Values(inside), Enums());
}

TEST_F(CapabilitiesLookUp, AnUnspecifiedCapabilityEndsTheWalk)
{
    // Marks the top-level entry as unspecified instead of deleting it. The look-up has to report
    // that state rather than treat the entry as missing and go on. It still counts as found by
    // fall-back, since the entry is not at the asked place.
    Store().SetSettingState(SettingIdentifier(P({kMediaType}), CAPTYPE_SUPPORTED_VALUES), false);
    ListOfValuesSettingsReference reference;
    ListOfValuesCapabilitiesHelper helper(&reference);
    bool foundByFallBack = false;
    bool copied = false;
    EXPECT_EQ(caps.LookUpCapability(inside, helper, SettingIdentifier(inside, CAPTYPE_SUPPORTED_VALUES),
                                    foundByFallBack, copied, false),
              SETTING_UNSPECIFIED);
    EXPECT_TRUE(foundByFallBack);
}

TEST_F(CapabilitiesLookUp, AnUnsupportedSettingIsNotLookedFor)
{
    // Takes media-type out of media-col only, while the top-level values stay in the store. A walk
    // would still find them, so the absent result shows that missing support at the asked place
    // prevents the walk. Nothing is copied either, although the last argument asks for it.
    caps.RemoveFeatureCapability(inside);
    ListOfValuesSettingsReference reference;
    ListOfValuesCapabilitiesHelper helper(&reference);
    bool foundByFallBack = false;
    bool copied = false;
    EXPECT_EQ(caps.LookUpCapability(inside, helper, SettingIdentifier(inside, CAPTYPE_SUPPORTED_VALUES),
                                    foundByFallBack, copied, true),
              SETTING_ABSENT);
    EXPECT_FALSE(foundByFallBack);
    EXPECT_FALSE(copied);
    EXPECT_TRUE(StoredValues(inside).empty());
}

TEST_F(CapabilitiesLookUp, RemovingAnInheritedValueGivesTheSettingItsOwnShorterList)
{
    // The count is compared with its present state, so notifications from the set-up do not
    // matter.
    const int before = model.notified;
    // The nested setting has no list of its own, so the removal works on the inherited one: from
    // values[0] and values[1] it stores just values[1] at the nested place. The top-level list has
    // to keep both, or the removal would reach beyond the asked setting.
    caps.RemoveOptionsCapability(inside, {values[0]});
    EXPECT_EQ(model.notified, before + 1);
    EXPECT_EQ(StoredValues(inside), (std::vector<int>{values[1].GetValueEnum()}));
    EXPECT_EQ(StoredValues(P({kMediaType})), Enums());

    // Nothing to remove: nothing written, nothing notified.
    caps.RemoveOptionsCapability(inside, {values[0]});
    EXPECT_EQ(model.notified, before + 1);
}

TEST_F(CapabilitiesLookUp, ListOfFeaturesCapabilitiesAreLookedUpOnlyForCollections)
{
    // Starts as specified, so the absent state checked below has to come from the call.
    SettingValueStateEnum state = SETTING_SPECIFIED;
    bool foundByFallBack = false;
    bool copied = false;
    // The job supports sides, but sides is not a collection and has no members to list. The caller
    // gets the absent state together with an empty reference that can still be queried.
    const ListOfFeaturesSettingsReference none = caps.GetListOfFeaturesCapability(
        P({kSides}), CAPTYPE_SUPPORTED_FEATURES, state, foundByFallBack, copied, false, true, false);
    EXPECT_EQ(state, SETTING_ABSENT);
    EXPECT_TRUE(none.IsEmpty());

    const ListOfFeaturesSettingsReference members = caps.GetListOfFeaturesCapability(
        P({kMediaColl}), CAPTYPE_SUPPORTED_FEATURES, state, foundByFallBack, copied, false, true, false);
    EXPECT_EQ(state, SETTING_SPECIFIED);
    EXPECT_TRUE(members.IsFeatureIdInList(FeatureId(F(kMediaType))));
}

TEST_F(CapabilitiesLookUp, TheMembershipTestGivesTheDefaultOnlyForAnAbsentList)
{
    // The last argument is the answer for a missing list. cover-front has no supported-features
    // list, so true comes back. media-col has one without sides, so the same default is ignored
    // there and the answer is false.
    EXPECT_TRUE(caps.IsFeatureInCapabilityList(P({kCoverFront}), CAPTYPE_SUPPORTED_FEATURES, FeatureId(F(kMediaType)),
                                               false, true));
    EXPECT_FALSE(caps.IsFeatureInCapabilityList(P({kMediaColl}), CAPTYPE_SUPPORTED_FEATURES, FeatureId(F(kSides)),
                                                false, true));
}

TEST_F(CapabilitiesLookUp, RequiredFeaturesFollowThePoliciesAndTheRequiredList)
{
    // The four features take four routes. kXDimension is required by its policy alone, kMediaType
    // because the required list names it, kMediaKeyOption is left out because that list does not
    // name it, and kNeverRequired is left out although it does.
    Support(P({kMediaColl}), {kMediaType, kMediaKeyOption, kXDimension, kNeverRequired});
    caps.AddListOfFeaturesRequiredCapability(P({kMediaColl}), Features({kMediaType, kNeverRequired}), false);
    const auto required = caps.GetRequiredFeatures(P({kMediaColl}));
    std::vector<int> enums;
    for (const auto& feature : *required) {
        enums.push_back(feature->GetFeatureEnum());
    }
    // The vectors are compared in order, so a different order of the returned features fails here
    // even when the set is right.
    EXPECT_EQ(enums, (std::vector<int>{kXDimension, kMediaType}));
}

TEST_F(CapabilitiesLookUp, AnInheritedRequiredListIsCutToWhatTheAskedSettingSupports)
{
    // cover-front's media-col inherits from the job's media-col.
    Support(SettingIdentifier(), {kMediaColl, kCoverFront});
    Support(P({kCoverFront}), {kMediaColl});
    // This list does the cutting: of the inherited media-type and media key, only the media key is
    // supported here and remains.
    Support(P({kCoverFront, kMediaColl}), {kMediaKeyOption});
    caps.AddListOfFeaturesRequiredCapability(P({kMediaColl}), Features({kMediaType, kMediaKeyOption}), false);
    // The stored copy checked at the end depends on this call, because an ordinary read copies
    // only once the model is populated.
    caps.SetPopulated();

    const SettingIdentifier nested = P({kCoverFront, kMediaColl});
    const ListOfFeaturesSettingsReference required = caps.GetRequiredFeaturesCapability(nested);
    EXPECT_TRUE(required.IsFeatureIdInList(FeatureId(F(kMediaKeyOption))));
    EXPECT_FALSE(required.IsFeatureIdInList(FeatureId(F(kMediaType))));
    // Reads the store directly, past the manager, to show that the shortened list and not the full
    // one was written at the nested place.
    ListOfFeaturesSettingsReference stored(Store(), SettingIdentifier());
    const SettingIdentifier storedAt(nested, FEATURE_ENUM_TKDV_JOB, CAPTYPE_REQUIRED_FEATURES);
    EXPECT_EQ(Store().GetListOfFeaturesReference(storedAt, stored), SETTING_SPECIFIED);
    std::vector<FeatureId> features;
    stored.GetVectorOfFeatures(features);
    // Ends the test on a wrong size, since the next line indexes the vector.
    ASSERT_EQ(features.size(), 1U);
    EXPECT_EQ(features[0].GetFeatureEnum(), kMediaKeyOption);
}

TEST_F(CapabilitiesLookUp, ARequiredListCopiedToASettingKeepsOnlyWhatThatSettingSupports)
{
    Support(SettingIdentifier(), {kMediaColl, kCoverFront});
    Support(P({kCoverFront}), {kMediaColl});
    caps.AddListOfFeaturesRequiredCapability(P({kMediaColl}), Features({kMediaType}), false);
    const SettingIdentifier from(P({kMediaColl}), FEATURE_ENUM_TKDV_JOB, CAPTYPE_REQUIRED_FEATURES);
    const SettingIdentifier nested = P({kCoverFront, kMediaColl});
    const SettingIdentifier to(nested, FEATURE_ENUM_TKDV_JOB, CAPTYPE_REQUIRED_FEATURES);
    // Does the read and the copy of a look-up by hand, without the walk. The list is read at its
    // source first, then written to the target, cut to what the nested setting supports. A failing
    // ASSERT leaves only this lambda and not the test, and it compiles here because the lambda
    // returns nothing.
    const auto copyTo = [&] {
        ListOfFeaturesSettingsReference features(Store(), from);
        ListOfFeaturesCapabilitiesHelper helper(&caps, CAPTYPE_REQUIRED_FEATURES, &features);
        ASSERT_EQ(helper.ReadCapability(Store(), from), SETTING_SPECIFIED);
        helper.CopyCapability(Store(), from, to, nested);
    };
    ListOfFeaturesSettingsReference stored(Store(), to);

    // The setting supports nothing at all: nothing is inherited.
    Store().SetListOfFeaturesValue(SettingIdentifier(nested, CAPTYPE_SUPPORTED_FEATURES), {});
    copyTo();
    // Absent is not the same as empty: a look-up can walk on from an absent entry, while an empty
    // list that is specified is an answer in itself.
    EXPECT_EQ(Store().GetListOfFeaturesReference(to, stored), SETTING_ABSENT);

    // It supports only features outside the list: an empty list is written.
    Support(nested, {kSides});
    copyTo();
    EXPECT_EQ(Store().GetListOfFeaturesReference(to, stored), SETTING_SPECIFIED);
    // The list holds only media-type and the setting supports only sides, so nothing is left in
    // common, yet the entry itself exists.
    EXPECT_TRUE(stored.IsEmpty());
}

// One model per case of the kept supported values.
class KeptValuesModel : public CapabilitiesLookUp {
public:
    // The gtest base class leaves this method pure virtual. The empty override lets a test create
    // the model as a local object. gtest does not run SetUp or TearDown for such an object, so
    // constructors and destructors have to do the work.
    void TestBody() override {}

    using Change = std::function<void(KeptValuesModel&)>;

    // Reads the top-level values while keeping, runs the change, and reads
    // them again: the answer, kept or not, is the one a fresh look-up gives.
    // Tells whether the change moved the answer from the first reading.
    bool AnswerStaysTrueAcross(const Change& change)
    {
        // Keeping is switched on before the first reading, so that this reading can be kept. It is
        // switched off before the last one, which makes the final comparison one between the
        // answer given while keeping and a fresh one.
        caps.KeepSupportedValues(true);
        const std::string first = Read();
        EXPECT_EQ(first, "found 2");
        change(*this);
        const std::string kept = Read();
        caps.KeepSupportedValues(false);
        EXPECT_EQ(kept, Read());
        return kept != first;
    }

    // Reduces the answer to the flag and the number of values, such as "found 2" or "absent 0".
    // The values themselves are not compared, so a case has to alter the flag or the number to
    // count as a move.
    std::string Read()
    {
        bool found = false;
        std::vector<ValueId> read;
        caps.GetSupportedValuesReference(top, &found).GetVectorOfValues(read);
        return std::string(found ? "found " : "absent ") + std::to_string(read.size());
    }

    using CapabilitiesLookUp::caps;
    using CapabilitiesLookUp::Store;
    using CapabilitiesLookUp::values;
    const SettingIdentifier top = P({kMediaType});
    const SettingIdentifier capability{P({kMediaType}), CAPTYPE_SUPPORTED_VALUES};
    SettingsRollback rollback;
};

TEST(KeptSupportedValuesTest, EveryAnswerFollowsWhatHappenedToTheStore)
{
    struct Case {
        const char* name;
        KeptValuesModel::Change change;
        bool moves;  // whether the answer differs from the first reading
    };
    // Replacing the two values with one moves the answer from "found 2" to "found 1", whether the
    // write goes through the manager or straight to the store.
    const std::vector<Case> cases = {
        {"nothing happens", [](KeptValuesModel&) {}, false},
        {"a read through the store", [](KeptValuesModel& m) { (void)m.Store().IsSettingSpecified(m.capability); },
         false},
        {"the manager replaces the values",
         [](KeptValuesModel& m) { m.caps.AddOptionsCapability(m.top, {m.values[1]}, false); }, true},
        {"the store is written directly",
         [](KeptValuesModel& m) { m.Store().SetListOfOptionValues(m.capability, {m.values[0]}); }, true},
        {"every item is deleted", [](KeptValuesModel& m) { m.Store().DeleteAllListOfValuesItems(m.capability); },
         true},
        {"the feature loses its support", [](KeptValuesModel& m) { m.caps.RemoveFeatureCapability(m.top); }, true},
        {"a failed write puts the store back",
         [](KeptValuesModel& m) {
             // Keep has to come before the write it is meant to undo. The store goes from two
             // values to one and back to two, so the reading after Restore has to be "found 2"
             // again.
             m.rollback.Keep(m.Store());
             m.caps.AddOptionsCapability(m.top, {m.values[1]}, false);
             m.rollback.Restore();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case stops one change from reaching the next.
        KeptValuesModel model;
        EXPECT_EQ(model.AnswerStaysTrueAcross(c.change), c.moves);
    }
}

// A kept answer views the store's own list, so a change made in that list
// through a node taken before the reading, which the store's revision does
// not see, is still seen.
TEST(KeptSupportedValuesTest, AKeptAnswerSeesChangesMadeInTheListItself)
{
    KeptValuesModel model;
    bool unspecified = false;
    AttributeValue* list = model.Store().FindValue(model.capability, unspecified);
    ASSERT_NE(list, nullptr);
    model.caps.KeepSupportedValues(true);
    EXPECT_EQ(model.Read(), "found 2");
    // Empties the list but leaves its entry in place, so the setting is still found, only without
    // values: "found 0" and not "absent 0".
    list->GetListValue().DeleteAllAttributes();
    EXPECT_EQ(model.Read(), "found 0");
    model.caps.KeepSupportedValues(false);
    EXPECT_EQ(model.Read(), "found 0");
}

// One model per case of the kept required features of media-col.
class KeptRequiredModel : public CapabilitiesLookUp {
public:
    // The parent member is declared further down, but default initialisers run before this body,
    // so it can be used here.
    KeptRequiredModel()
    {
        Support(parent, {kMediaType, kMediaKeyOption, kXDimension, kNeverRequired});
        caps.AddListOfFeaturesRequiredCapability(parent, Features({kMediaType}), false);
    }
    void TestBody() override {}

    using Change = std::function<void(KeptRequiredModel&)>;

    // Joins the feature numbers in the order returned, so another feature or another order shows
    // even when the count is the same.
    std::string Read()
    {
        std::string text;
        const auto required = caps.GetRequiredFeatures(parent);
        for (const auto& feature : *required) {
            text += std::to_string(feature->GetFeatureEnum()) + " ";
        }
        return text;
    }

    // Reads while keeping, runs the change, reads again, and compares the
    // kept reading with a fresh one; tells whether the change moved it.
    bool AnswerStaysTrueAcross(const Change& change)
    {
        caps.KeepSupportedValues(true);
        const std::string first = Read();
        // kXDimension is there through its policy and kMediaType through the required list. The
        // media key is supported but not required.
        EXPECT_EQ(first, std::to_string(kXDimension) + " " + std::to_string(kMediaType) + " ");
        change(*this);
        const std::string kept = Read();
        caps.KeepSupportedValues(false);
        EXPECT_EQ(kept, Read());
        return kept != first;
    }

    using CapabilitiesLookUp::caps;
    using CapabilitiesLookUp::Store;
    using CapabilitiesLookUp::Support;
    const SettingIdentifier parent = P({kMediaColl});
    const SettingIdentifier requiredAt{P({kMediaColl}), FEATURE_ENUM_TKDV_JOB, CAPTYPE_REQUIRED_FEATURES};
    SettingsRollback rollback;
};

TEST(KeptRequiredFeaturesTest, EveryAnswerFollowsWhatHappenedToTheStore)
{
    struct Case {
        const char* name;
        KeptRequiredModel::Change change;
        bool moves;  // whether the answer differs from the first reading
    };
    // In the three cases that move, media-type has to leave the answer: the list names another
    // feature, the support is gone, or the list is empty.
    const std::vector<Case> cases = {
        {"nothing happens", [](KeptRequiredModel&) {}, false},
        {"the required list is replaced",
         [](KeptRequiredModel& m) {
             m.caps.AddListOfFeaturesRequiredCapability(m.parent, Features({kMediaKeyOption}), false);
         },
         true},
        {"the required feature loses its support",
         [](KeptRequiredModel& m) { m.Support(m.parent, {kMediaKeyOption, kXDimension}); }, true},
        {"the store is written directly",
         [](KeptRequiredModel& m) { m.Store().SetListOfFeaturesValue(m.requiredAt, {}); }, true},
        {"a failed write puts the store back",
         [](KeptRequiredModel& m) {
             m.rollback.Keep(m.Store());
             m.caps.AddListOfFeaturesRequiredCapability(m.parent, Features({kMediaKeyOption}), false);
             m.rollback.Restore();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeptRequiredModel model;
        EXPECT_EQ(model.AnswerStaysTrueAcross(c.change), c.moves);
    }
}

// A nested collection inherits the job's required list: the first reading
// after population copies it to the asked place, so it is not kept, and a
// later change of the copy is seen.
TEST(KeptRequiredFeaturesTest, AnInheritedListIsReadAgainOnceCopied)
{
    KeptRequiredModel model;
    model.Support(SettingIdentifier(), {kMediaColl, kCoverFront});
    model.Support(P({kCoverFront}), {kMediaColl});
    const SettingIdentifier nested = P({kCoverFront, kMediaColl});
    // kXDimension is left out here, so no policy adds a feature and the answer shows the inherited
    // list alone.
    model.Support(nested, {kMediaType, kMediaKeyOption});
    model.caps.SetPopulated();
    const auto read = [&] {
        std::string text;
        const auto required = model.caps.GetRequiredFeatures(nested);
        for (const auto& feature : *required) {
            text += std::to_string(feature->GetFeatureEnum()) + " ";
        }
        return text;
    };
    model.caps.KeepSupportedValues(true);
    EXPECT_EQ(read(), std::to_string(kMediaType) + " ");
    // Keeping is still on, and the job's list still names media-type. An answer taken from there
    // or from the first reading would therefore give the wrong number.
    model.caps.AddListOfFeaturesRequiredCapability(nested, Features({kMediaKeyOption}), false);
    EXPECT_EQ(read(), std::to_string(kMediaKeyOption) + " ");
    model.caps.KeepSupportedValues(false);
    EXPECT_EQ(read(), std::to_string(kMediaKeyOption) + " ");
}

}  // namespace capabilitieslookup_test
