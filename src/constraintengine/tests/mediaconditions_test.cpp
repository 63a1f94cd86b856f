// The media-size range, page-size-type and tray-type conditions on their
// own: the page-size types they keep and name, the setting they stand for
// before and after binding, the registry key their handlers order them by,
// and what cloning keeps.
#include <gtest/gtest.h>

#include <vector>

#include "constraintengine/mediasizerangecondition.h"
#include "constraintengine/mediasizetypecondition.h"
#include "constraintengine/tests/optionsettingtesting.h"
#include "constraintengine/traytypecondition.h"
#include "datamodel/handlers/mediasizerangeconditionhandler.h"
#include "datamodel/handlers/mediasizetypeconditionhandler.h"
#include "datamodel/handlers/traymediatypehandler.h"

namespace mediaconditions_test {

using namespace optionsettingtesting;
using Types = MediaSizeTypeCondition::PageSizeTypes;

// The media collection and the two options under it that name the settings of an unbound
// condition. They must match the identifiers the condition classes build for themselves.
constexpr auto kMediaColFeature = static_cast<tagFeatureEnum>(210);
constexpr auto kSizeOption = static_cast<tagFeatureEnum>(168);
constexpr auto kInputTray = static_cast<tagFeatureEnum>(193);

// Binds a condition to one state object, passed as the only entry of the list with the index at 0.
// From then on the condition stands for the setting of that object and no longer for the media
// collection's. A template, since the three condition classes are all bound this way.
template <class ConditionClass>
void Bind(ConditionClass& condition, const TvkSharedPtr<FeatureInfo>& info)
{
    unsigned int index = 0;
    condition.Specialize(nullptr, std::vector<TvkSharedPtr<FeatureInfo>>{info}, index, true);
}

// Owns the handlers the conditions are built with. As members of the fixture they outlive the
// conditions made in a test body.
class MediaConditions : public ::testing::Test {
protected:
    // Only the last length and the options can be chosen. The other three lengths are the same in
    // each condition made here, so a difference in order between two of them comes from what the
    // test passed in.
    MediaSizeRangeCondition Range(tagComparisonEnum comparison, int maxCross = 29700,
                                  const ConditionOptions& options = ConditionOptions())
    {
        return MediaSizeRangeCondition(ConstrainableFeature(kSides), comparison, Dimension(10000, 7),
                                       Dimension(21590, 7), Dimension(15000, 7), Dimension(maxCross, 7),
                                       rangeHandler, options);
    }
    // Takes the list of types as it is. The constructor that takes a single type, which may be a
    // combined one, is tested separately.
    MediaSizeTypeCondition Typed(const Types& types)
    {
        return MediaSizeTypeCondition(ConstrainableFeature(kSides), EQUAL_TO, types, typeHandler, ConditionOptions());
    }

    MediaSizeRangeConditionHandler rangeHandler{nullptr};
    MediaSizeTypeConditionHandler typeHandler{nullptr};
    TrayMediaTypeHandler trayHandler{nullptr};
};

// The combined types are taken apart on construction. A type that is not combined, even the
// unknown 4711, is kept as a list of one.
TEST_F(MediaConditions, ACombinedPageSizeTypeIsKeptAsThePlainTypesItStandsFor)
{
    const struct {
        PageSizeTypeEnum given;
        Types kept;
    } cases[] = {
        {PAGE_SIZE_TYPE_ANY_CUSTOM, {PAGE_SIZE_TYPE_TAVIK_CUSTOM, PAGE_SIZE_TYPE_TRANSIENT, PAGE_SIZE_TYPE_MS_CUSTOM}},
        {PAGE_SIZE_TYPE_ANY_TAVIK_NAMED, {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE}},
        {PAGE_SIZE_TYPE_ANY_TAVIK_OR_MS_NAMED,
         {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE, PAGE_SIZE_TYPE_MS_STANDARD}},
        {PAGE_SIZE_TYPE_ANY_STANDARD_SIZE, {PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_MS_STANDARD}},
        {PAGE_SIZE_TYPE_PRIVATE, {PAGE_SIZE_TYPE_PRIVATE}},
        {static_cast<PageSizeTypeEnum>(4711), {static_cast<PageSizeTypeEnum>(4711)}},
    };
    for (const auto& c : cases) {
        const MediaSizeTypeCondition condition(ConstrainableFeature(kSides), EQUAL_TO, c.given, typeHandler,
                                               ConditionOptions());
        // Compares the lists entry by entry, so the order in which a combined type is taken apart
        // counts too.
        EXPECT_EQ(condition.GetPageSizeTypes(), c.kept) << c.given;
        EXPECT_EQ(condition.GetDerivedClassEnum(), IConditionMkII::DCE_MEDIA_SIZE_TYPE);
    }
}

// The way back from a list to one name. The order does not matter, but the number does: standard,
// MS standard and transient are three types that fit no combined name, so the answer falls back to
// PAGE_SIZE_TYPE_TAVIK_STANDARD. The same goes for an empty list, for four envelopes and for the
// unknown 4711, so the name alone does not tell what the list holds.
TEST_F(MediaConditions, TheTypeListIsNamedByWhichTypesOccurAndHowMany)
{
    const struct {
        Types types;
        PageSizeTypeEnum named;
    } cases[] = {
        {{PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE, PAGE_SIZE_TYPE_MS_STANDARD},
         PAGE_SIZE_TYPE_ANY_TAVIK_OR_MS_NAMED},
        {{PAGE_SIZE_TYPE_MS_CUSTOM, PAGE_SIZE_TYPE_TAVIK_CUSTOM, PAGE_SIZE_TYPE_TRANSIENT}, PAGE_SIZE_TYPE_ANY_CUSTOM},
        {{PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_MS_STANDARD, PAGE_SIZE_TYPE_TRANSIENT},
         PAGE_SIZE_TYPE_TAVIK_STANDARD},
        {{PAGE_SIZE_TYPE_TAVIK_ENVELOPE, PAGE_SIZE_TYPE_TAVIK_STANDARD}, PAGE_SIZE_TYPE_ANY_TAVIK_NAMED},
        {{PAGE_SIZE_TYPE_MS_STANDARD, PAGE_SIZE_TYPE_TAVIK_STANDARD}, PAGE_SIZE_TYPE_ANY_STANDARD_SIZE},
        {{PAGE_SIZE_TYPE_MS_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE}, PAGE_SIZE_TYPE_TAVIK_STANDARD},
        {{PAGE_SIZE_TYPE_TRANSIENT}, PAGE_SIZE_TYPE_TRANSIENT},
        {{PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES}, PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES},
        {{static_cast<PageSizeTypeEnum>(4711)}, PAGE_SIZE_TYPE_TAVIK_STANDARD},
        {{}, PAGE_SIZE_TYPE_TAVIK_STANDARD},
        {{PAGE_SIZE_TYPE_TAVIK_ENVELOPE, PAGE_SIZE_TYPE_TAVIK_ENVELOPE, PAGE_SIZE_TYPE_TAVIK_ENVELOPE,
          PAGE_SIZE_TYPE_TAVIK_ENVELOPE},
         PAGE_SIZE_TYPE_TAVIK_STANDARD},
    };
    for (const auto& c : cases) {
        // The list constructor is used so that orders and repeats can be tried which no combined
        // type gives.
        EXPECT_EQ(Typed(c.types).GetPageSizeType(), c.named) << c.types.size();
    }
}

// The conditions are made for kSides, yet that is not the setting returned: it is the one they
// constrain, while the getters name the one they look at.
TEST_F(MediaConditions, UnboundConditionsStandForTheMediaCollectionsSettings)
{
    const SettingIdentifier sizeOption(kMediaColFeature, kSizeOption);
    EXPECT_EQ(*Range(EQUAL_TO).GetMediaSizeOptionFeature(), sizeOption);
    EXPECT_EQ(*Typed({PAGE_SIZE_TYPE_PRIVATE}).GetMediaSizeOptionFeature(), sizeOption);
    const TrayTypeCondition tray(ConstrainableFeature(kSides), EQUAL_TO, TRAY_TYPE_TRAY, trayHandler,
                                 ConditionOptions());
    EXPECT_EQ(*tray.GetTrayFeature(), SettingIdentifier(kMediaColFeature, kInputTray));
    EXPECT_EQ(tray.GetDerivedClassEnum(), IConditionMkII::DCE_TRAY_TYPE);
}

// Two conditions that differ only in the comparison must count as the same key, or one could not
// be found by way of the other.
TEST_F(MediaConditions, TheKeyLeavesTheComparisonOutButOrdersTreatmentsAndOwnData)
{
    OptionSetting setting;
    MediaSizeRangeCondition equal = Range(EQUAL_TO, 29700, ConditionOptions(ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED));
    MediaSizeRangeCondition notEqual =
        Range(NOT_EQUAL_TO, 29700, ConditionOptions(ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED));
    MediaSizeRangeCondition longer =
        Range(EQUAL_TO, 42000, ConditionOptions(ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED));
    MediaSizeRangeCondition orUnspecified =
        Range(EQUAL_TO, 42000, ConditionOptions(ConditionOptions::OR_VALUE_IS_UNSPECIFIED));
    // All four are bound to the same setting, so the setting cannot decide the order and the
    // options and lengths have to.
    for (MediaSizeRangeCondition* condition : {&equal, &notEqual, &longer, &orUnspecified}) {
        Bind(*condition, setting.shared);
    }
    // Neither comes before the other, which together with the equality below keeps the two
    // operators in agreement.
    EXPECT_FALSE(equal < notEqual);
    EXPECT_FALSE(notEqual < equal);
    EXPECT_TRUE(equal == notEqual);
    EXPECT_TRUE(equal < longer);
    EXPECT_FALSE(longer == equal);
    // The treatment decides before the lengths.
    EXPECT_TRUE(orUnspecified < equal);
    EXPECT_EQ(*equal.GetMediaSizeOptionFeature(), kPath);

    TrayTypeCondition media(ConstrainableFeature(kSides), EQUAL_TO, TRAY_TYPE_MEDIA_TYPE, trayHandler,
                            ConditionOptions());
    TrayTypeCondition tray(ConstrainableFeature(kSides), EQUAL_TO, TRAY_TYPE_TRAY, trayHandler, ConditionOptions());
    Bind(media, setting.shared);
    Bind(tray, setting.shared);
    // With setting and options equal, the tray type decides, and it is checked both ways so that a
    // tie would fail.
    EXPECT_TRUE(media < tray);
    EXPECT_FALSE(tray < media);
    EXPECT_EQ(*tray.GetTrayFeature(), kPath);

    // The first list is the beginning of the second, and the shorter one goes first.
    MediaSizeTypeCondition shortList = Typed({PAGE_SIZE_TYPE_TAVIK_STANDARD});
    MediaSizeTypeCondition longList = Typed({PAGE_SIZE_TYPE_TAVIK_STANDARD, PAGE_SIZE_TYPE_TAVIK_ENVELOPE});
    Bind(shortList, setting.shared);
    Bind(longList, setting.shared);
    EXPECT_TRUE(shortList < longList);
    EXPECT_FALSE(longList < shortList);
}

// A fresh clone drops what binding added, the state object and the set of values, and keeps what
// the constructor was given.
TEST_F(MediaConditions, ACloneToPreSpecializeStateIsUnboundWithTheConstructionSet)
{
    OptionSetting setting;
    MediaSizeRangeCondition range = Range(EQUAL_TO);
    Bind(range, setting.shared);
    // Puts something into the set, so that the empty set of the fresh clone below is not just the
    // set it began with.
    range.SetValSet(MakeTvkShared<ValSet>(kA, kB));
    const TvkSharedPtr<IConditionMkII> fresh = range.CloneToPreSpecializeState();
    // A cast to a reference throws if the clone is of another class, which fails the test.
    const auto& unbound = dynamic_cast<const MediaSizeRangeCondition&>(*fresh);
    EXPECT_FALSE(unbound.GetFeatureInfo());
    EXPECT_EQ(unbound.GetValSet()->GetSize(), 0u);
    EXPECT_EQ(unbound.GetDerivedClassEnum(), IConditionMkII::DCE_MEDIA_SIZE_RANGE);
    EXPECT_EQ(unbound.GetMaxCrossProcessDimension(), Dimension(29700, 7));
    // The lengths are the same, so what tells the two apart is the binding and what came with it.
    EXPECT_FALSE(fresh->IsEqual(range));
    // A plain clone shares the bound setting and the set.
    const TvkSharedPtr<IConditionMkII> copy = range.Clone();
    EXPECT_TRUE(copy->IsEqual(range));
    EXPECT_EQ(dynamic_cast<const MediaSizeRangeCondition&>(*copy).GetValSet(), range.GetValSet());

    MediaSizeTypeCondition typed = Typed({PAGE_SIZE_TYPE_MS_STANDARD});
    // Before binding there is nothing to drop, so the fresh clone still equals its source. After
    // binding and a new set it no longer does.
    EXPECT_TRUE(typed.CloneToPreSpecializeState()->IsEqual(typed));
    Bind(typed, setting.shared);
    typed.SetValSet(MakeTvkShared<ValSet>(kA));
    EXPECT_FALSE(typed.CloneToPreSpecializeState()->IsEqual(typed));
}

}  // namespace mediaconditions_test
