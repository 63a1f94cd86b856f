// The custom-size dialog's events on a populated model: a saved size is in
// the device dictionary, the per-user store and the form ids, and a second
// process sees it; a deleted one is gone from all three.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/handlers/customsizeeventhandler.h"
#include "datamodel/handlers/tests/mediarulestesting.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventwithfeaturenotification.h"
#include "tavik/childprocess.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/user.h"

namespace customsizeeventhandler_test {

using namespace mediarulestesting;
using tavik::test::ScopedEnvironment;

// Saved sizes are subkeys of this key, named after the size. The first test also spells the path
// out as "Tavik Custom Paper Sizes\\Postcard", so a changed string has to be changed there as
// well.
const char* const kSizesKey = "Tavik Custom Paper Sizes";
// The entries under this key are named after the sizes and hold their form ids. The tests read
// them with 0 as the fallback, so a result of 0 means that no id is stored.
const char* const kIdsKey = "Generated Custom Form Ids";
// The environment variable that carries the size's name from the saving test to the child process.
const char* const kChildName = "TAVIK_CUSTOM_SIZE_CHILD_NAME";
// The dialog works on the effective size: its features are the job's.
const SettingIdentifier kDialogSize(kEffectiveCol, kMediaCol, kMediaSizeOption);

// The tests drive the handler in the dialog's order: an INIT event, the typed values, then a SAVE
// event. The results are read back from the model, the dictionary and the store separately, so a
// save that reaches one of them but not the others is noticed.
class CustomSizeDialog : public ::testing::Test {
protected:
    // The handler's work has to be finished when this returns, because the callers check the
    // outcome straight away.
    void Raise(EventEnum event)
    {
        m.model->ProcessEvent(EventWithFeatureNotification(EventId(event), kDialogSize, nullptr));
    }
    // Belongs after the INIT event: ADD_INIT writes a proposed name into the same feature and
    // would replace one typed earlier. The lengths are in millimetres whatever the units argument
    // says; that argument only sets the units option.
    void Type(const CXString& name, double widthMm, double lengthMm, int units)
    {
        m.model->GetStringFeature(SettingIdentifier(kCustomName)).SetValue(name);
        m.Length(SettingIdentifier(kCustomWidth)).SetValue(Dimension(widthMm, DU_MILLIMETRES));
        m.Length(SettingIdentifier(kCustomLength)).SetValue(Dimension(lengthMm, DU_MILLIMETRES));
        m.Set(SettingIdentifier(kCustomUnits), units);
    }
    ValueId ValueOf(const CXString& name)
    {
        return ValueId(FeatureId(kMediaSizeOption), PageSizeDictionary::CreateCustomSizeValueString(name));
    }
    // A reference to the services' own dictionary, so a later call sees what the handler has
    // changed in it.
    PageSizeDictionary& Device() { return *m.services.GetDevicePageSizeDictionary(true); }
    CXString Name() const
    {
        CXString name;
        m.model->GetStringFeature(SettingIdentifier(kCustomName)).GetValue(name, static_cast<UnsupportedFeatureAssertEnum>(0));
        return name;
    }
    // Asks the job's media collection, not the effective collection the events are raised for. A
    // save or a delete has to show in the sizes offered there as well.
    bool Supported(const ValueId& value)
    {
        return m.Option(SettingIdentifier(kMediaCol, kMediaSizeOption)).GetOptionCapabilities()->ValueIsSupported(value);
    }

    MediaModel m;
    // Reads what the handler wrote without going through the dictionary. The tests count the
    // stored names exactly, so they need a store that holds no custom sizes at the start.
    User store{"PrinterDriver"};
};

TEST_F(CustomSizeDialog, SavingPutsTheSizeInTheDictionaryTheStoreAndTheFormIds)
{
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT);
    EXPECT_FALSE(Name().IsEmpty());
    // The wider side is typed as the width on purpose. 148 by 100 has to be saved as width 100 and
    // length 148, which is what the entry, the store and the child process are checked for.
    Type("Postcard", 148, 100, kUnitsMillimetres);
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_NEW);

    const ValueId postcard = ValueOf("Postcard");
    // Saving also selects the new size, which the later DELETE depends on: it acts on the selected
    // size.
    EXPECT_EQ(m.OptionValue(kDialogSize), postcard.GetValueEnum());
    ASSERT_TRUE(Device().Exists(postcard));
    const PageSizeDictionaryEntry& entry = Device().GetPageSizeEntryRef(postcard);
    EXPECT_EQ(entry.GetType(), PAGE_SIZE_TYPE_TAVIK_CUSTOM);
    EXPECT_EQ(entry.GetMsFormName(), CXString("Postcard"));
    // The longer side is the length.
    EXPECT_EQ(entry.GetWidth().GetValue(DU_MICROMETRES).GetIntValue(0.5), 100000);
    // The store holds thousandths of a millimetre, so 100 mm reads as 100000. The fallback of 0
    // makes a missing entry fail the check.
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Tavik Custom Paper Sizes\\Postcard", "WidthInThousandthsOfAMillimeter", 0),
              100000);
    EXPECT_EQ(store.GetUserDataLongFromRegistry("Tavik Custom Paper Sizes\\Postcard", "LengthInThousandthsOfAMillimeter", 0),
              148000);
    // The fallback is the opposite of the expected value, so true can only come from the store.
    EXPECT_TRUE(store.GetUserDataBooleanFromRegistry("Tavik Custom Paper Sizes\\Postcard", "IsMetricUnits", false));
    const int id = store.GetUserDataLongFromRegistry(kIdsKey, "Postcard", 0);
    EXPECT_GE(id, 10000);
    // The dictionary entry and the store must agree on the form id.
    EXPECT_EQ(entry.GetMsId(), id);
    EXPECT_TRUE(Supported(postcard));

    // Another process reads the size back from the store.
    const int code = tavik::test::ExitCode(tavik::test::SpawnThisProgram(
        "CustomSizeChild.DISABLED_SeesTheSavedSize", {std::string(kChildName) + "=Postcard"}));
    // A failed check makes a gtest program exit with a nonzero code, so 0 means the child found
    // the size. This has to come before the delete, which takes the size out of the store.
    EXPECT_EQ(code, 0);

    // Deleting removes it from all three.
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE);
    // The device dictionary keeps the entry and flags it, so it can still be fetched here, while
    // the media dictionary no longer has it.
    EXPECT_TRUE(Device().GetPageSizeEntryRef(postcard).IsFlaggedForDeletion());
    EXPECT_FALSE(m.Media().Exists(postcard));
    std::vector<CXString> names;
    store.EnumUserKeyNames(kSizesKey, names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(store.GetUserDataLongFromRegistry(kIdsKey, "Postcard", 0), 0);
    EXPECT_FALSE(Supported(postcard));
    // A deleted size must not stay selected. Which size takes its place is left open.
    EXPECT_NE(m.OptionValue(kDialogSize), postcard.GetValueEnum());
}

TEST_F(CustomSizeDialog, AnyNameIsOneKeyAndReadsBackExactly)
{
    // The names contain characters that a store could take for structure: backslashes as path
    // separators, a percent sign as an escape, a quote as the end of a string.
    for (const char* name : {"..\\..\\Software\\Tavik", "50% off\\", "a'; DROP TABLE registry_key; --"}) {
        SCOPED_TRACE(name);
        Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT);
        Type(name, 120, 200, kUnitsInches);
        Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_NEW);
        ASSERT_TRUE(Device().Exists(ValueOf(name)));
        // A new dictionary built without services has to get the size from the store, so finding
        // it shows that the name survived being written and read.
        const PageSizeDictionary fresh(nullptr, false);
        EXPECT_TRUE(fresh.Exists(ValueOf(name)));
    }
    std::vector<CXString> names;
    store.EnumUserKeyNames(kSizesKey, names);
    // Three names give three keys: none was split at its backslashes and none replaced another.
    EXPECT_EQ(names.size(), 3u);
    // Had the first name been followed as a path, a key would have appeared under "Software".
    std::vector<CXString> software;
    store.EnumUserKeyNames("Software", software);
    EXPECT_TRUE(software.empty());
}

TEST_F(CustomSizeDialog, SavingChangesMovesTheSelectionAndTakesANewFormId)
{
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT);
    Type("Old", 100, 200, kUnitsMillimetres);
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_NEW);
    const int oldId = store.GetUserDataLongFromRegistry(kIdsKey, "Old", 0);
    // Editing starts from the selected size, which is "Old" because the save selected it.
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_EDIT_INIT);
    EXPECT_EQ(Name(), CXString("Old"));
    Type("Renamed", 110, 210, kUnitsMillimetres);
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_MODIFIED);
    EXPECT_EQ(m.OptionValue(kDialogSize), ValueOf("Renamed").GetValueEnum());
    EXPECT_FALSE(Supported(ValueOf("Old")));
    EXPECT_TRUE(Supported(ValueOf("Renamed")));
    EXPECT_EQ(store.GetUserDataLongFromRegistry(kIdsKey, "Old", 0), 0);
    // The id of "Old" is gone from the store by now, yet the renamed size must get a higher one
    // and not that id again.
    EXPECT_GT(store.GetUserDataLongFromRegistry(kIdsKey, "Renamed", 0), oldId);
    std::vector<CXString> names;
    store.EnumUserKeyNames(kSizesKey, names);
    // An assertion that stops the test, since front() on an empty vector is undefined.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names.front(), CXString("Renamed"));
}

TEST_F(CustomSizeDialog, ANewSizeIsProposedAFreeNameAndAStandardSizeCannotBeDeleted)
{
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT);
    const CXString first = Name();
    Type(first, 100, 200, kUnitsMillimetres);
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_NEW);
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT);
    // The first proposal has been saved as a size, so its name is taken and the second proposal
    // has to differ.
    EXPECT_NE(Name(), first);

    // A standard size is refused, changes nothing, and the dialog goes on.
    m.Set(kDialogSize, kA4);
    {
        // Raise returns nothing, so the refusal is looked for in the trace. The capture has to be
        // in place before the event is raised.
        tavik::test::TraceCapture trace;
        Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE);
        bool refused = false;
        for (const std::string& line : trace.lines) {
            refused = refused || line.find("*Throwing* ExceptionNotATvkCustomSize") != std::string::npos;
        }
        EXPECT_TRUE(refused);
    }
    EXPECT_FALSE(Device().GetPageSizeEntryRef(ValueId(kA4)).IsFlaggedForDeletion());
    EXPECT_EQ(m.OptionValue(kDialogSize), kA4);
    // The same event now succeeds on a custom size, which shows that the refusal left the handler
    // working.
    m.Set(kDialogSize, ValueOf(first).GetValueEnum());
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_DELETE);
    EXPECT_TRUE(Device().GetPageSizeEntryRef(ValueOf(first)).IsFlaggedForDeletion());
}

TEST_F(CustomSizeDialog, ARefusedNameChangesNothingAndTheNextSaveWorks)
{
    // An empty name is refused, and so is one that looks like any other name.
    for (const char* refused : {"", "Next Custom Form Id"}) {
        SCOPED_TRACE(refused);
        Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT);
        // Read after ADD_INIT, so that only a change made by the save would count.
        const int before = m.OptionValue(kDialogSize);
        Type(refused, 100, 200, kUnitsMillimetres);
        Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_NEW);
        EXPECT_EQ(m.OptionValue(kDialogSize), before);
        // Asks whether the value exists without building a ValueId for it. A refused name must not
        // leave a value behind.
        EXPECT_FALSE(ValueId::DoesValueIdExist(FeatureId(kMediaSizeOption),
                                               PageSizeDictionary::CreateCustomSizeValueString(refused)));
        std::vector<CXString> names;
        store.EnumUserKeyNames(kSizesKey, names);
        EXPECT_TRUE(names.empty());
    }
    // The handler is still there for the next save.
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_ADD_INIT);
    Type("Good", 100, 200, kUnitsMillimetres);
    Raise(EVENT_DRIVER_UI_CUSTOM_SIZE_SAVE_NEW);
    EXPECT_EQ(m.OptionValue(kDialogSize), ValueOf("Good").GetValueEnum());
    EXPECT_TRUE(Device().Exists(ValueOf("Good")));
    EXPECT_GE(store.GetUserDataLongFromRegistry(kIdsKey, "Good", 0), 10000);
}

TEST_F(CustomSizeDialog, TheDefaultUnitResetsTheCustomSize)
{
    // No dialog event is raised here: changing the default unit is enough. In inches the size
    // becomes 8.5 by 11, and 8.5 * 25400 = 215900 micrometres.
    m.Set(SettingIdentifier(kMediaCol, kMediaSizeUnits), kUnitsInches);
    EXPECT_EQ(m.Micrometres(SettingIdentifier(kCustomWidth)), 215900);
    EXPECT_EQ(m.Micrometres(SettingIdentifier(kCustomLength)), 279400);
    // Switching back has to reset the size again, now to 210 by 297 mm, and to bring the custom
    // size's own units along.
    m.Set(SettingIdentifier(kMediaCol, kMediaSizeUnits), kUnitsMillimetres);
    EXPECT_EQ(m.Micrometres(SettingIdentifier(kCustomWidth)), 210000);
    EXPECT_EQ(m.Micrometres(SettingIdentifier(kCustomLength)), 297000);
    EXPECT_EQ(m.OptionValue(SettingIdentifier(kCustomUnits)), kUnitsMillimetres);
}

// Run by the test above in a process of its own.
TEST(CustomSizeChild, DISABLED_SeesTheSavedSize)
{
    // gtest leaves out DISABLED_ tests in an ordinary run, where this variable is not set. Started
    // without it, the test stops at the next check before the null pointer is used as a name.
    const char* name = std::getenv(kChildName);
    ASSERT_NE(name, nullptr);
    // This process shares no memory with the one that saved the size, so the entry has to come
    // from the store.
    const PageSizeDictionary dictionary(nullptr, false);
    const ValueId value(FeatureId(kMediaSizeOption), PageSizeDictionary::CreateCustomSizeValueString(name));
    ASSERT_TRUE(dictionary.Exists(value));
    // The longer side of the 148 by 100 size typed by the saving test; the two numbers have to
    // change together.
    EXPECT_EQ(dictionary.GetPageSizeEntryRef(value).GetLength().GetValue(DU_MICROMETRES).GetIntValue(0.5), 148000);
}

}  // namespace customsizeeventhandler_test
