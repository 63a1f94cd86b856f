// Covers on a populated model: the cover option and the two cover
// collections kept in step both ways, an option that waits for the covers'
// support, the import flag, deletion, paper sizes, and covers of another
// settings instance that follow only that instance.
#include <gtest/gtest.h>

#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/observermanager/tests/observertesting.h"
#include "specialpagestesting.h"

namespace covers_test {

using namespace specialpagestesting;

const SettingIdentifier kOption(kCoverOptions);
const SettingIdentifier kFront(kCoverFront);
const SettingIdentifier kBack(kCoverBack);
const SettingIdentifier kFrontMedia(kCoverFront, kMedia);
const SettingIdentifier kBackMedia(kCoverBack, kMedia);

// Tests call Start themselves instead of getting a populated model from the constructor, so that
// one of them can change the supported features first.
class CoverPages : public SpecialPagesModel {
protected:
    // TheCovers is called for its effect alone: the covers have to be there before the first
    // option change if they are to react to it.
    void Start()
    {
        Populate();
        TheCovers();
    }
    // A change of the option, delivered.
    void Choose(tagValueEnum value)
    {
        SetOption(kOption, value);
        model.NotifyObservers();
    }
    // Writes without delivering, so that a test can put several changes into one NotifyObservers
    // call.
    void Paper(const SettingIdentifier& media, tagValueEnum value) { SetOption(media, value); }
};

// Switching a cover off removes the specified state of its collection but not the values beneath
// it: tray 3 is still readable after the option went to none.
TEST_F(CoverPages, TheOptionSwitchesTheCollectionsAndKeepsTheirValues)
{
    Start();
    Paper(kFrontMedia, kTray3);
    Choose(kCoverBothDifferent);
    EXPECT_TRUE(Specified(kFront));
    EXPECT_TRUE(Specified(kBack));
    Choose(kCoverNone);
    EXPECT_FALSE(Specified(kFront));
    EXPECT_FALSE(Specified(kBack));
    EXPECT_EQ(OptionEnum(kFrontMedia), kTray3);
    Choose(kCoverBackOnly);
    EXPECT_FALSE(Specified(kFront));
    EXPECT_TRUE(Specified(kBack));
    EXPECT_FALSE(TheCovers().IsAFrontCover(false));
    EXPECT_TRUE(TheCovers().IsABackCover(false));
}

// The back cover holds tray 4 while only the front one is chosen. Going to both-the-same takes the
// present cover as the source, so tray 3 overwrites tray 4.
TEST_F(CoverPages, BothTheSameCopiesThePresentCoverOntoTheOther)
{
    Start();
    Choose(kCoverFrontOnly);
    Paper(kFrontMedia, kTray3);
    Paper(kBackMedia, kTray4);
    model.NotifyObservers();
    Choose(kCoverBothSame);
    EXPECT_TRUE(Specified(kBack));
    EXPECT_EQ(OptionEnum(kBackMedia), kTray3);
    EXPECT_EQ(OptionEnum(kOption), kCoverBothSame);
}

// The opposite direction: the collections are written directly and the option has to follow, to
// front-only and back to none.
TEST_F(CoverPages, TheCollectionsSetTheOption)
{
    Start();
    Current().SetSettingState(kFront, true);
    Paper(kFrontMedia, kTray3);
    model.NotifyObservers();
    EXPECT_EQ(OptionEnum(kOption), kCoverFrontOnly);
    Current().SetSettingState(kFront, false);
    model.NotifyObservers();
    EXPECT_EQ(OptionEnum(kOption), kCoverNone);
}

// Both covers hold tray 3 throughout, so the outcome depends on the option in force and on how
// many covers are reported as changed, not on differing values.
TEST_F(CoverPages, EqualCoversFollowTheOptionWhenOneChangesAndKeepItWhenBothDo)
{
    Start();
    observertesting::Log events;
    observertesting::RecordingObserver listener("event", events);
    model.RegisterObserver(listener, EventId(EVENT_UI_UPDATE_SUMMERY_EDIT_CONTENTS), OBSERVER_PRIORITY_EVENT_DEFAULT);
    Choose(kCoverBothDifferent);
    Paper(kFrontMedia, kTray3);
    Paper(kBackMedia, kTray3);
    model.NotifyObservers();
    Covers& covers = TheCovers();
    // The option changed without the covers hearing of it.
    const auto silently = [&](tagValueEnum value) {
        // The covers are unregistered while the option change is delivered and registered again
        // afterwards, which leaves option and collections out of step on purpose.
        covers.UnregisterForChangeNotifications();
        Choose(value);
        covers.RegisterForChangeNotifications();
    };
    silently(kCoverFrontOnly);
    // Shows that the covers missed the change: the option says front only, yet the back cover is
    // still specified.
    ASSERT_TRUE(Specified(kBack));
    // Reports a change without altering the value, so the notification alone sets off the
    // synchronisation. With both covers present, front-only becomes both-different.
    Current().ReportValueChanged(kBackMedia);
    model.NotifyObservers();
    EXPECT_EQ(OptionEnum(kOption), kCoverBothDifferent);

    // With both-the-same in force, the same report agrees with the equal covers and the option
    // stays.
    silently(kCoverBothSame);
    Current().ReportValueChanged(kBackMedia);
    model.NotifyObservers();
    EXPECT_EQ(OptionEnum(kOption), kCoverBothSame);

    // Both written at once: the user interface is told, the option stays.
    events.clear();
    silently(kCoverFrontOnly);
    Current().ReportValueChanged(kFrontMedia);
    Current().ReportValueChanged(kBackMedia);
    model.NotifyObservers();
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(OptionEnum(kOption), kCoverFrontOnly);
}

// The front cover has no media of its own at first; it takes tray 4 because the back cover is the
// one that changed.
TEST_F(CoverPages, DifferentCoversUnderBothTheSameTakeTheChangedCover)
{
    Start();
    Choose(kCoverBothSame);
    Paper(kBackMedia, kTray4);
    model.NotifyObservers();
    EXPECT_EQ(OptionEnum(kFrontMedia), kTray4);
    EXPECT_EQ(OptionEnum(kOption), kCoverBothSame);
}

// Without the flag, a changed back cover would be copied to the front, as in the test before. With
// it the covers stay as written and the option is derived from them: different first, the same
// once both have tray 4.
TEST_F(CoverPages, TheImportFlagDecidesBetweenSameAndDifferentAndIsClearedAfterwards)
{
    Start();
    Choose(kCoverBothSame);
    Current().SetBooleanValue(SettingIdentifier(kImportEnabled), true);
    Paper(kBackMedia, kTray4);
    model.NotifyObservers();
    EXPECT_EQ(OptionEnum(kOption), kCoverBothDifferent);
    EXPECT_FALSE(Specified(kFrontMedia));
    EXPECT_FALSE(Boolean(SettingIdentifier(kImportEnabled)));

    // Set a second time because the first synchronisation cleared it.
    Current().SetBooleanValue(SettingIdentifier(kImportEnabled), true);
    Paper(kFrontMedia, kTray4);
    model.NotifyObservers();
    EXPECT_EQ(OptionEnum(kOption), kCoverBothSame);
    EXPECT_FALSE(Boolean(SettingIdentifier(kImportEnabled)));
}

TEST_F(CoverPages, AnOptionChosenBeforeTheCoversAreSupportedWaitsForThem)
{
    // Has to come before Start, which populates the model.
    support.backCover = false;
    Start();
    Choose(kCoverBothDifferent);
    // The whole choice waits: the front cover is not switched on either, though only the back
    // cover lacks support.
    EXPECT_FALSE(Specified(kFront));
    EXPECT_TRUE(TheCovers().IsOptionsSyncPending());
    model.GetCapabilitiesRef().AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(kCoverBack), true);
    model.NotifyObservers();
    EXPECT_TRUE(Specified(kFront));
    EXPECT_TRUE(Specified(kBack));
    EXPECT_FALSE(TheCovers().IsOptionsSyncPending());
}

// The third argument stores the value without marking the option as specified, and both cover
// queries still answer from it.
TEST_F(CoverPages, AnUnspecifiedOptionCountsWithTheValueItHolds)
{
    Start();
    Current().SetOptionValue(kOption, ValueId(kCoverBothSame), false);
    EXPECT_TRUE(TheCovers().IsAFrontCover(false));
    EXPECT_TRUE(TheCovers().IsABackCover(true));
}

// Deletion goes further than switching off: the media beneath the front cover is gone too. The
// option steps down with each deletion, from both to back-only to none, and no NotifyObservers
// call is needed to see it.
TEST_F(CoverPages, DeletingTheFrontCoverLeavesTheBackCover)
{
    Start();
    Choose(kCoverBothDifferent);
    Paper(kFrontMedia, kTray3);
    model.NotifyObservers();
    Services().DeleteCover(TheCovers().GetFrontCover());
    EXPECT_FALSE(Specified(kFront));
    EXPECT_FALSE(Specified(kFrontMedia));
    EXPECT_TRUE(Specified(kBack));
    EXPECT_EQ(OptionEnum(kOption), kCoverBackOnly);
    Services().DeleteCover(TheCovers().GetBackCover());
    EXPECT_EQ(OptionEnum(kOption), kCoverNone);
    EXPECT_FALSE(Specified(kBack));
}

// The front cover is printed and the back one blank. With true only the back gets a size; with
// false the front gets one as well.
TEST_F(CoverPages, OnlyBlankCoversGetThePaperSizeWhenAsked)
{
    Start();
    Choose(kCoverBothDifferent);
    SetOption(SettingIdentifier(kCoverFront, kCoverType), kPrintFront);
    SetOption(SettingIdentifier(kCoverBack, kCoverType), kPrintNone);
    model.NotifyObservers();
    const SettingIdentifier frontX(kCoverFront, kMediaCol, kMediaSize, kXDimension);
    const SettingIdentifier backX(kCoverBack, kMediaCol, kMediaSize, kXDimension);
    TheCovers().EnsurePaperSizeIsSpecified(Dimension(210, DU_MILLIMETRES), Dimension(297, DU_MILLIMETRES), true);
    EXPECT_FALSE(Specified(frontX));
    EXPECT_TRUE(Specified(backX));
    TheCovers().EnsurePaperSizeIsSpecified(Dimension(210, DU_MILLIMETRES), Dimension(297, DU_MILLIMETRES), false);
    EXPECT_TRUE(Specified(frontX));
}

TEST_F(CoverPages, CoversOfTheDefaultsFollowTheDefaultsAlone)
{
    Start();
    // The covers and settings used below are references obtained from this object, so it has to
    // live until the end of the test.
    std::unique_ptr<SpecialPagesServices> defaults =
        model.GetTemporarySpecialPagesServicesForSpecificSettings(SettingsInstanceId(SETTINGS_DEFAULT));
    Covers& theirs = defaults->GetCovers();
    Settings& settings = defaults->GetSettings();
    // Were both the same instance, the checks for independence would mean nothing.
    ASSERT_NE(&settings, &Current());
    // A change of the job's option leaves the defaults' covers alone.
    Choose(kCoverBothDifferent);
    EXPECT_FALSE(settings.IsSettingSpecified(kFront));
    EXPECT_TRUE(Specified(kFront));
    // One of the defaults' own switches theirs.
    settings.SetOptionValue(kOption, ValueId(kCoverFrontOnly));
    model.NotifyObservers();
    EXPECT_TRUE(settings.IsSettingSpecified(kFront));
    EXPECT_FALSE(settings.IsSettingSpecified(kBack));
    EXPECT_TRUE(theirs.IsAFrontCover(true));
    // The job's back cover is untouched by the front-only choice made in the defaults.
    EXPECT_TRUE(Specified(kBack));
}

}  // namespace covers_test
