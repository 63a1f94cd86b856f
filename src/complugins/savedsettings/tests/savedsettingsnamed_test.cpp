// Named settings on live models: saving and listing across processes, the
// shared store, names of any text, sharing, renaming and deleting.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "complugins/savedsettings/tests/savedsettingstesting.h"
#include "complugins/workflow/datasourceproviderwithdatasources.h"
#include "tavik/childprocess.h"
#include "tavik/expectthrow.h"

namespace savedsettingsnamed_test {

using namespace savedsettingstesting;

// Tests here raise events on a live model and then check the outcome twice: in the options the
// model offers and in the bytes the stores hold. A user's own setting is a value in UserStore(), a
// shared one a value in the printer's data. Where a test must show that something was stored and
// not only remembered, it ends the first manager and model with an inner scope and builds new ones
// over the same state.
class SavedSettingsNamed : public SavedSettingsTest {};

// The comparison is exact, so a name that differs only in case counts as not listed.
bool Lists(SavedSettingsModel& m, tagFeatureEnum feature, const std::string& name)
{
    const std::vector<std::string> names = m.OptionNames(feature);
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The outcome of the read is not reported: the buffer starts out empty, and the tests read a size
// of 0 as "no such value" and a size of 4 as the mark a deletion leaves.
ByteBuffer SharedValue(HANDLE printer, const std::string& name)
{
    ByteBuffer bytes;
    Printer(printer).GetPrinterDataEx(UserStorePath(), CXString::FromUtf8(name), bytes);
    return bytes;
}

// ---- Another process ----

// Run by the test below in a process of its own, over the state folder the
// first process left. The manager is the one the plug-in's provider makes
// and hands to the model as its saved-settings source.
TEST(SavedSettingsNamedOtherProcess, DISABLED_ListsAndLoadsWhatTheFirstProcessSaved)
{
    // Locals are destroyed in reverse order, so the printer outlives the provider and the model
    // that work with its handle.
    const Printer printer{CXString(kPrinterName)};
    DataSourceProviderWithDataSources provider;
    // The test does not delete this pointer. It only checks below that the provider lists the very
    // same object.
    SavedSettingsMgr* made =
        provider.CreateSavedSettingsMgr(CXString(kApplication), printer.GetPrinterHandle(false), 3, true);
    TaggedDataSourceList sources;
    provider.ProvideDataSources(sources);
    // The source is looked up by its kind and not by its position, so other sources the provider
    // may list do not matter.
    const auto tagged = std::find_if(sources.begin(), sources.end(), [](const TaggedDataSource& source) {
        return source.kind == DATA_SOURCE_KIND_SAVED_SETTINGS;
    });
    // This has to stop the test, because the next line dereferences the iterator.
    ASSERT_NE(tagged, sources.end());
    ASSERT_EQ(tagged->source, static_cast<DataSource*>(made));
    SavedSettingsMgr& manager = *made;
    SavedSettingsModel m(manager);
    ASSERT_TRUE(Lists(m, ssf::kSavedSettings, "Quarterly Report"));
    ASSERT_TRUE(Lists(m, ssf::kSharedSavedSettings, "Team Draft"));
    // The fresh model must start with values that differ from the saved ones, or the checks after
    // the loads would pass without any load.
    ASSERT_EQ(m.Get(ssf::kSides), VAL_SIDES_ONE_SIDED);
    ASSERT_NE(m.Get(ssf::kPageLayout), VAL_2_UP);

    m.Load(ssf::kSavedSettings, "Quarterly Report");
    EXPECT_EQ(m.Get(ssf::kSides), VAL_TWO_SIDED_SHORT_EDGE);
    EXPECT_EQ(m.Get(ssf::kPageLayout), VAL_2_UP);

    // The user interface selects what it loads.
    m.Set(ssf::kSharedSavedSettings, SavedSettingsModel::Named(ssf::kSharedSavedSettings, "Team Draft"));
    m.Load(ssf::kSharedSavedSettings, "Team Draft");
    // The first process changed the sides to long edge between its two saves, so this value can
    // only come from the shared setting and not from the short edge loaded before it.
    EXPECT_EQ(m.Get(ssf::kSides), VAL_TWO_SIDED_LONG_EDGE);
    EXPECT_EQ(m.Selected(ssf::kSharedSavedSettings), "Team Draft");
    EXPECT_EQ(m.Get(ssf::kSavedSettings), VALUE_ENUM_UNSPECIFIED);
}

// This test and the disabled one above are a pair. This one saves, lets its manager and model go,
// and then starts the other in a new process, so whatever that process lists must have come from
// the stores.
TEST_F(SavedSettingsNamed, ASettingSavedHereIsListedAndLoadedInAFreshModelOfAnotherProcess)
{
    {
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager);
        m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
        m.Set(ssf::kPageLayout, VAL_2_UP);
        // The add event stores the model's current settings under the name and selects the new
        // entry. The order matters: short edge goes into "Quarterly Report", and the change to
        // long edge below reaches only "Team Draft".
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Quarterly Report");
        EXPECT_EQ(m.Selected(ssf::kSavedSettings), "Quarterly Report");
        m.Set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "Team Draft");
        EXPECT_EQ(m.Selected(ssf::kSharedSavedSettings), "Team Draft");
        // Selecting the shared setting takes the selection out of the user's list.
        EXPECT_EQ(m.Get(ssf::kSavedSettings), VALUE_ENUM_UNSPECIFIED);
    }
    // The shared one is in the printer's data, not in the user's store.
    EXPECT_NE(SharedValue(Handle(), "Team Draft").GetSize(), 0u);
    EXPECT_FALSE(UserStore().DoesValueExist(CXString("Team Draft")));
    EXPECT_TRUE(UserStore().DoesValueExist(CXString("Quarterly Report")));

    // The DISABLED_ prefix keeps the other test out of an ordinary run, where the state it expects
    // would not exist. A failed check over there is seen here only as a nonzero exit code.
    const int code = tavik::test::ExitCode(tavik::test::SpawnThisProgram(
        "SavedSettingsNamedOtherProcess.DISABLED_ListsAndLoadsWhatTheFirstProcessSaved", {}));
    EXPECT_EQ(code, 0) << "the second process failed (its output is above)";
}

// ---- The shared store ----

TEST_F(SavedSettingsNamed, FourZeroBytesMarkADeletedSharedSettingAndFourOtherBytesDoNot)
{
    // The mark is exact in both length and content: {0, 0, 0, 1} has the right length but a wrong
    // byte, and three or five zeros have the right bytes but a wrong length. These three are
    // listed although the tests never put real settings in them.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool listed;
    } cases[] = {
        {"Deleted", {0, 0, 0, 0}, false},
        {"Four other bytes", {0, 0, 0, 1}, true},
        {"Five zero bytes", {0, 0, 0, 0, 0}, true},
        {"Three zero bytes", {0, 0, 0}, true},
    };
    for (const auto& c : cases) {
        // The values are written directly and before the manager exists, so it finds them as
        // stored data and not as something it saved itself.
        Printer(Handle()).SetPrinterDataExWrapper(UserStorePath(), CXString(c.name), REG_BINARY,
                                                  ByteBuffer(c.bytes.data(), c.bytes.size()));
    }
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    for (const auto& c : cases) {
        EXPECT_EQ(Lists(m, ssf::kSharedSavedSettings, c.name), c.listed) << c.name;
    }
}

// This checks the writing side of the same mark: deleting a shared setting overwrites its value
// with four zero bytes and leaves the name in the printer's data.
TEST_F(SavedSettingsNamed, DeletingASharedSettingZeroesItAndAFreshModelNoLongerListsIt)
{
    {
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager);
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "Old Team");
        m.RaiseWithName(EVENT_DRIVER_UI_REMOVE, ssf::kSharedSavedSettings, "Old Team");
        EXPECT_FALSE(Lists(m, ssf::kSharedSavedSettings, "Old Team"));
        // The add had selected "Old Team", so its removal has to move the selection. It goes to
        // the default entry, which belongs to the user's list and not to the shared one.
        EXPECT_EQ(m.Get(ssf::kSavedSettings), VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS);
    }
    const ByteBuffer left = SharedValue(Handle(), "Old Team");
    EXPECT_EQ(std::vector<std::uint8_t>(left.GetData(), left.GetData() + left.GetSize()),
              (std::vector<std::uint8_t>{0, 0, 0, 0}));
    // A new manager has no memory of the deletion and must leave the name out because of the
    // stored mark alone.
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    EXPECT_FALSE(Lists(m, ssf::kSharedSavedSettings, "Old Team"));
}

// The three cases differ only in what is selected when "Monthly" is shared over "monthly". If the
// selection is the setting that moves or the one it replaces, it goes to the shared "Monthly",
// which is then loaded. If it is neither, the model's current settings stay as they are.
TEST_F(SavedSettingsNamed, SharingANameThatIsSharedInAnotherCaseReplacesItAndTheSelectionFollows)
{
    const struct {
        const char* name;
        bool selectUserSetting;
        bool selectReplacedShared;
        bool loaded;
    } cases[] = {
        {"the user's setting selected", true, false, true},
        {"the replaced shared setting selected", false, true, true},
        {"neither selected", false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a printer of its own, so a setting shared in one case cannot be found in
        // the next.
        const HANDLE printer = MakePrinter(std::string("Share ") + c.name);
        SavedSettingsMgr manager(CXString(kApplication), printer, 3, true);
        SavedSettingsModel m(manager);
        // The two settings differ in their sides, so the value seen at the end tells which one was
        // loaded: long edge would be the replaced "monthly", short edge is the user's "Monthly".
        m.Set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "monthly");
        m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Monthly");
        // The last add left the user's "Monthly" selected, so the first case needs nothing here.
        // The second selects the shared entry and clears the user's list by hand, since setting a
        // selection is not the same as loading it.
        if (c.selectReplacedShared) {
            m.Set(ssf::kSharedSavedSettings, SavedSettingsModel::Named(ssf::kSharedSavedSettings, "monthly"));
            m.Set(ssf::kSavedSettings, VALUE_ENUM_UNSPECIFIED);
        } else if (!c.selectUserSetting) {
            m.Set(ssf::kSavedSettings, VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS);
        }
        // One-sided is in neither stored setting, so a load shows as a change to short edge and
        // the absence of one as one-sided staying.
        m.Set(ssf::kSides, VAL_SIDES_ONE_SIDED);
        // The counter listens only from here on, so nothing raised during the preparation is
        // counted.
        NotificationCounter loaded;
        m.Listen(loaded, EVENT_SAVED_SETTINGS_LOADED);

        m.RaiseWithName(EVENT_SHARE_SAVED_SETTING, ssf::kSavedSettingsStatus, "Monthly");

        std::vector<std::string> shared = m.OptionNames(ssf::kSharedSavedSettings);
        EXPECT_EQ(shared, std::vector<std::string>{"Monthly"});
        // The replaced one's bytes are gone; the user's are shared now.
        Printer held(printer);
        const std::vector<CXString> stored = held.EnumPrinterDataEx(UserStorePath());
        // The next line calls front(), which must not be done on an empty list.
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(stored.front().ToUtf8(), "Monthly");
        EXPECT_EQ(loaded.CountOf(EVENT_SAVED_SETTINGS_LOADED), c.loaded ? 1 : 0);
        if (c.loaded) {
            EXPECT_EQ(m.Selected(ssf::kSharedSavedSettings), "Monthly");
            EXPECT_EQ(m.Get(ssf::kSavedSettings), VALUE_ENUM_UNSPECIFIED);
            EXPECT_EQ(m.Get(ssf::kSides), VAL_TWO_SIDED_SHORT_EDGE);
        } else {
            EXPECT_EQ(m.Get(ssf::kSides), VAL_SIDES_ONE_SIDED);
        }
    }
}

TEST_F(SavedSettingsNamed, UnsharingMovesTheSettingToTheUsersStore)
{
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "Team");
    // The bytes must be read before the event, because unsharing overwrites this value with the
    // deletion mark.
    const ByteBuffer shared = SharedValue(Handle(), "Team");

    m.RaiseWithName(EVENT_UNSHARE_SAVED_SETTING, ssf::kSavedSettingsStatus, "Team");

    EXPECT_FALSE(Lists(m, ssf::kSharedSavedSettings, "Team"));
    EXPECT_TRUE(Lists(m, ssf::kSavedSettings, "Team"));
    EXPECT_EQ(m.Selected(ssf::kSavedSettings), "Team");
    ByteBuffer own;
    EXPECT_TRUE(UserStore().GetBytesValue(CXString("Team"), own));
    // The setting is moved as stored: the user's copy has the same bytes the printer's data held.
    EXPECT_EQ(own, shared);
    // Four bytes and not none: unsharing leaves the deletion mark under the shared name.
    EXPECT_EQ(SharedValue(Handle(), "Team").GetSize(), 4u);
}

// This guards the order of the two halves of a move. The shared value may be given up only once
// the user's copy is written; the other way round, a refused write would lose the setting.
TEST_F(SavedSettingsNamed, UnsharingWhereTheUsersStoreCannotBeWrittenLeavesTheSettingShared)
{
    // The shared setting is made while the user's store can still be written. The manager under
    // test is built after the switch goes off, so it works under the refusal from its start.
    SavedSettingsMgr writer(CXString(kApplication), Handle(), 3, true);
    {
        SavedSettingsModel m(writer);
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "Team");
    }
    const ByteBuffer before = SharedValue(Handle(), "Team");
    OperatingSystem::SetOkToWriteToHkcu(false);
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    // Capturing starts after the manager and the model are built, so a line traced while they
    // start up cannot satisfy the search below.
    tavik::test::TraceCapture trace;
    m.RaiseWithName(EVENT_UNSHARE_SAVED_SETTING, ssf::kSavedSettingsStatus, "Team");
    EXPECT_TRUE(Lists(m, ssf::kSharedSavedSettings, "Team"));
    EXPECT_EQ(SharedValue(Handle(), "Team"), before);
    EXPECT_NE(std::find_if(trace.lines.begin(), trace.lines.end(),
                           [](const std::string& l) { return l.find("stays shared") != std::string::npos; }),
              trace.lines.end());
}

// ---- Renaming and deleting ----

TEST_F(SavedSettingsNamed, RenamingToTheSameNameDoesNothingAndRenamingMovesTheStoredValue)
{
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Draft");
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "Shared Draft");
    // The stored bytes of both settings are kept for comparison, since a rename has to carry them
    // over unchanged.
    const ByteBuffer sharedBytes = SharedValue(Handle(), "Shared Draft");
    ByteBuffer ownBytes;
    UserStore().GetBytesValue(CXString("Draft"), ownBytes);

    const std::vector<std::string> before = m.OptionNames(ssf::kSharedSavedSettings);
    // The modify event carries only the new name; what gets renamed is the selected setting, here
    // "Shared Draft", which was added last. With equal names, writing the new value and then
    // removing the old one would delete the only copy, so this case has to be a no-op.
    m.RaiseWithName(EVENT_DRIVER_UI_MODIFY, ssf::kSharedSavedSettings, "Shared Draft");
    EXPECT_EQ(m.OptionNames(ssf::kSharedSavedSettings), before);
    EXPECT_EQ(SharedValue(Handle(), "Shared Draft"), sharedBytes);

    m.RaiseWithName(EVENT_DRIVER_UI_MODIFY, ssf::kSharedSavedSettings, "Team Draft");
    EXPECT_EQ(m.OptionNames(ssf::kSharedSavedSettings), std::vector<std::string>{"Team Draft"});
    EXPECT_EQ(m.Selected(ssf::kSharedSavedSettings), "Team Draft");
    EXPECT_EQ(SharedValue(Handle(), "Team Draft"), sharedBytes);
    // Size 0 and not 4: a rename removes the old shared value altogether, while a delete or an
    // unshare leaves the mark. The count of one value below confirms it.
    EXPECT_EQ(SharedValue(Handle(), "Shared Draft").GetSize(), 0u);
    EXPECT_EQ(Printer(Handle()).EnumPrinterDataEx(UserStorePath()).size(), 1u);

    // The previous rename left the shared setting selected. Without this selection the next event
    // would not be aimed at the user's "Draft".
    m.Set(ssf::kSavedSettings, SavedSettingsModel::Named(ssf::kSavedSettings, "Draft"));
    m.RaiseWithName(EVENT_DRIVER_UI_MODIFY, ssf::kSavedSettings, "Final");
    EXPECT_TRUE(Lists(m, ssf::kSavedSettings, "Final"));
    EXPECT_FALSE(Lists(m, ssf::kSavedSettings, "Draft"));
    ByteBuffer renamed;
    EXPECT_TRUE(UserStore().GetBytesValue(CXString("Final"), renamed));
    EXPECT_EQ(renamed, ownBytes);
    EXPECT_FALSE(UserStore().DoesValueExist(CXString("Draft")));
}

TEST_F(SavedSettingsNamed, ARefusedPrinterDataWriteIsTracedAndLosesNothing)
{
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "Team");
    const ByteBuffer bytes = SharedValue(Handle(), "Team");
    // The print system takes no name holding a zero character.
    const std::string refused("Bad\0Name", 8);
    tavik::test::TraceCapture trace;
    // The rename works on "Team", which the add selected, and the add after it tries to store a
    // new value. Each is refused once, which makes the 2 below. The length 8 given above keeps the
    // zero character and the text behind it in the name; without it the string would end after
    // "Bad".
    m.RaiseWithName(EVENT_DRIVER_UI_MODIFY, ssf::kSharedSavedSettings, refused);
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, refused);
    const auto refusals = std::count_if(trace.lines.begin(), trace.lines.end(), [](const std::string& l) {
        return l.find("the printer refused to store the shared setting") != std::string::npos;
    });
    EXPECT_EQ(refusals, 2);
    // The rename kept the old value, since the new one could not be stored.
    EXPECT_EQ(SharedValue(Handle(), "Team"), bytes);
}

TEST_F(SavedSettingsNamed, RemovingWithoutANameRemovesTheSelectedSetting)
{
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "First");
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Second");
    ASSERT_EQ(m.Selected(ssf::kSavedSettings), "Second");
    NotificationCounter changed;
    m.Listen(changed, EVENT_USER_CHANGED_DATA_MODEL);
    // The null value is the case under test: with no name given, the removal takes the selected
    // setting. That is "Second", because an add selects what it saved.
    m.Raise(EVENT_DRIVER_UI_REMOVE, ssf::kSavedSettings, nullptr);
    EXPECT_TRUE(Lists(m, ssf::kSavedSettings, "First"));
    EXPECT_FALSE(Lists(m, ssf::kSavedSettings, "Second"));
    EXPECT_FALSE(UserStore().DoesValueExist(CXString("Second")));
    EXPECT_TRUE(UserStore().DoesValueExist(CXString("First")));
    EXPECT_EQ(m.Get(ssf::kSavedSettings), VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS);
    // The list, the store and the selection have all changed, but the user's action is reported
    // once.
    EXPECT_EQ(changed.CountOf(EVENT_USER_CHANGED_DATA_MODEL), 1);
}

TEST_F(SavedSettingsNamed, SwitchingSavedSettingsOffDeletesTheUsersOwnButKeepsTheBuiltIns)
{
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager, [](SourceDataIntegratorInterfaces& integrator) {
        Support(integrator, {ssf::kDeviceConfigureSavedSettings});
    });
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Mine");
    // The switch is turned on first so that turning it off is a real change, and to show that
    // turning it on leaves "Mine" alone.
    m.SetBoolean(ssf::kDeviceConfigureSavedSettings, true);
    EXPECT_TRUE(UserStore().DoesValueExist(CXString("Mine")));
    m.SetBoolean(ssf::kDeviceConfigureSavedSettings, false);
    EXPECT_FALSE(UserStore().DoesValueExist(CXString("Mine")));
    EXPECT_FALSE(Lists(m, ssf::kSavedSettings, "Mine"));
    // The test never added "Eco Print" or "Booklet". They are the manager's own entries, and the
    // deletion has to tell them from the user's.
    EXPECT_TRUE(UserStore().DoesValueExist(CXString("Eco Print")));
    EXPECT_TRUE(Lists(m, ssf::kSavedSettings, "Booklet"));
}

// ---- Names ----

TEST_F(SavedSettingsNamed, NamesAreValueNamesOfAnyTextReadBackExactly)
{
    // Each name would go wrong if it were taken for more than text: as a path, a key separator, a
    // statement, a format string, or something to trim. The literal with the umlaut is split
    // because a hex escape takes in all hex digits that follow, and the "b" of the next part is
    // one.
    const std::vector<std::string> names = {
        "Quarterly report, 2 copies",
        "..\\..\\Software\\Tavik",
        "a\\b",
        "x'); DELETE FROM state_values; --",
        "%s%n%d",
        "\xc3\x9c" "bersicht \xe2\x98\x83",
        "  ",
    };
    {
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager);
        // Every name goes into both stores, which also shows that an own and a shared setting may
        // have the same name.
        for (const std::string& name : names) {
            m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, name);
            m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, name);
        }
    }
    // No key was made from a name: the store holds values only.
    EXPECT_EQ(UserStore().EnumSubKeyNames(), std::vector<CXString>{CXString(SavedSettingsMgr::kSeedingMarkerKey)});
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(UserStore().DoesValueExist(CXString::FromUtf8(name)));
        EXPECT_TRUE(Lists(m, ssf::kSavedSettings, name));
        EXPECT_TRUE(Lists(m, ssf::kSharedSavedSettings, name));
        // The name must survive the way to a value and back, once through the manager's lookup and
        // once through the text the value itself displays.
        EXPECT_EQ(manager.GetNamedSettingName(SavedSettingsModel::Named(ssf::kSavedSettings, name)).ToUtf8(), name);
        EXPECT_EQ(SavedSettingsModel::Named(ssf::kSavedSettings, name).GetDisplayString().ToUtf8(), name);
    }
}

// ---- Two processes at once ----

// Saves its own settings under one name many times, as a process of its own.
TEST(SavedSettingsNamedConcurrentWriter, DISABLED_SavesOneNameRepeatedly)
{
    // The parent hands over the sides value as a number in the environment, so one test body
    // serves both writers. The check comes first because atoi must not be given a null pointer.
    const char* sides = std::getenv("SAVED_SETTINGS_SIDES");
    ASSERT_NE(sides, nullptr);
    const Printer printer{CXString(kPrinterName)};
    SavedSettingsMgr manager(CXString(kApplication), printer.GetPrinterHandle(false), 3, true);
    SavedSettingsModel m(manager);
    m.Set(ssf::kSides, std::atoi(sides));
    // The many rounds make it likely that the two writers overlap; nothing here synchronises them.
    for (int i = 0; i < 40; ++i) {
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Contested");
        m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "Contested");
    }
}

// Which writer comes last is left open, so either one's buffer is accepted. What must not appear
// is a value mixed from both or cut short.
TEST_F(SavedSettingsNamed, TwoProcessesSavingAtOnceLeaveOneWholeValue)
{
    // What each writer's buffer is, made here the same way.
    std::vector<ByteBuffer> expected;
    // Each pass builds its own manager and model, so nothing set in the first can reach the second
    // buffer.
    for (const std::int32_t sides : {VAL_TWO_SIDED_LONG_EDGE, VAL_TWO_SIDED_SHORT_EDGE}) {
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager);
        m.Set(ssf::kSides, sides);
        ByteBuffer buffer;
        manager.ExportSettingsToBuffer(FPE_SAVED_SETTINGS_DOCUMENT_FEATURES, buffer);
        expected.push_back(buffer);
    }
    // With equal buffers the check on the stored values could not tell the writers apart, so the
    // test stops here.
    ASSERT_NE(expected[0], expected[1]);
    const char* filter = "SavedSettingsNamedConcurrentWriter.DISABLED_SavesOneNameRepeatedly";
    // Both processes are started before either is waited for. Waiting for the first one here would
    // make them run one after the other.
    const pid_t first =
        tavik::test::SpawnThisProgram(filter, {"SAVED_SETTINGS_SIDES=" + std::to_string(VAL_TWO_SIDED_LONG_EDGE)});
    const pid_t second =
        tavik::test::SpawnThisProgram(filter, {"SAVED_SETTINGS_SIDES=" + std::to_string(VAL_TWO_SIDED_SHORT_EDGE)});
    EXPECT_EQ(tavik::test::ExitCode(first), 0);
    EXPECT_EQ(tavik::test::ExitCode(second), 0);

    ByteBuffer own;
    ASSERT_TRUE(UserStore().GetBytesValue(CXString("Contested"), own));
    const ByteBuffer shared = SharedValue(Handle(), "Contested");
    // One buffer is const and the other is not, so their addresses have different types. The cast
    // gives the braced list a single element type.
    for (const ByteBuffer* stored : {static_cast<const ByteBuffer*>(&own), &shared}) {
        EXPECT_TRUE(*stored == expected[0] || *stored == expected[1]);
    }
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    // Matching bytes are not the last word: the contested value must also load and yield one of
    // the two writers' sides.
    m.Load(ssf::kSavedSettings, "Contested");
    EXPECT_TRUE(m.Get(ssf::kSides) == VAL_TWO_SIDED_LONG_EDGE || m.Get(ssf::kSides) == VAL_TWO_SIDED_SHORT_EDGE);
}

}  // namespace savedsettingsnamed_test
