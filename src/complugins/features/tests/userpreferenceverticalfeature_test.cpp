// The user's preferences over the device-like model: a fresh user's and a
// returning user's settings, the print-server family's name preferences,
// the passcodes the store fills in each passcode mode, OK and Apply storing
// only what changed, and passcodes that stay out of every stored DEVMODE,
// the model's saved state and the trace while they reach the job's ticket.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "complugins/features/userpreferenceverticalfeature.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/bytesfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/translators/attributebyteslisttranslator.h"
#include "datamodel/translators/tkiftranslator.h"
#include "devicelikemodel.h"
#include "ticketdevicemodel.h"
#include "complugins/features/tests/passcodetesting.h"
#include "tavik/expectthrow.h"
#include "tavik/testsupport.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace userpreferenceverticalfeature_test {

using namespace passcodetesting;
using tavik::test::ScopedEnvironment;

const auto kNoAssert = static_cast<UnsupportedFeatureAssertEnum>(4);
const char* const kKey = PasscodeStore::kStoreKey;

// The device-like model with the secure-print device and paper units.
struct PreferenceModel {
    // The device lambda captures a copy of secure, so the model can be populated without relying
    // on the caller's object. The feature is made with the same family value as the device
    // declares, which keeps the two in agreement. Feature 238 exists only beneath 210: first 210
    // is listed as supported, then 238 within 210, and only then are the two options 7491 and 7492
    // attached to the nested setting.
    explicit PreferenceModel(const SecurePrintDevice& secure = SecurePrintDevice())
        : feature(V(secure.family)), device([secure](SourceDataIntegratorInterfaces& integrator) {
              secure.Declare(integrator);
              ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(F(210))}, true);
              caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(F(210)), {FeatureId(F(238))}, true);
              caps.AddOptionsCapability(SettingIdentifier(F(210), F(238)), {ValueId(V(7491)), ValueId(V(7492))},
                                        true);
          })
    {
        model = devicelikemodel::PopulateModel({&device, &feature});
    }

    // Reads the current value, whereas DefaultOption reads the default. A test needs both to tell
    // a stored preference that took effect from a default that happens to match.
    int Option(const SettingIdentifier& s) { return model->GetOptionFeature(s).GetValue().GetValueEnum(); }
    int Option(int f) { return Option(SettingIdentifier(F(f))); }
    int DefaultOption(const SettingIdentifier& s)
    {
        return model->GetOptionFeature(s).GetDefaultValue().GetValueEnum();
    }
    // A read that fails is itself a test failure here, because false would otherwise look like a
    // real answer. DefaultBoolean makes no such check: there, a failed read leaves the initial
    // false.
    bool Boolean(int f)
    {
        bool on = false;
        EXPECT_TRUE(model->GetBooleanFeature(SettingIdentifier(F(f))).GetValue(on, kNoAssert)) << f;
        return on;
    }
    bool DefaultBoolean(int f)
    {
        bool on = false;
        model->GetBooleanFeature(SettingIdentifier(F(f))).GetDefaultValue(on, kNoAssert);
        return on;
    }
    std::int32_t Integer(int f)
    {
        std::int32_t value = 0;
        model->GetIntegerFeature(SettingIdentifier(F(f))).GetValue(value, kNoAssert);
        return value;
    }
    std::string String(int f)
    {
        CXString text;
        model->GetStringFeature(SettingIdentifier(F(f))).GetValue(text, kNoAssert);
        return text.ToUtf8();
    }
    // The string is built from pointer and size, so a zero byte inside the value doesn't cut it
    // short and a filled passcode is compared in full.
    std::string Bytes(const SettingIdentifier& s)
    {
        ByteBuffer bytes;
        model->GetBytesFeature(s).GetValue(bytes, kNoAssert);
        return std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetSize());
    }
    bool Supported(int f) { return model->IsFeatureSupported(SettingIdentifier(F(f)), true); }
    bool Required(int f) { return model->GetCapabilitiesIntegrator().IsRequired(SettingIdentifier(F(f)), true); }
    // Sends the button through the whole model, so the feature gets it as an event. The tests
    // reach the storing code this way and never call it on the feature directly.
    void Press(EventEnum button) { model->ProcessEvent(EventNotification(EventId(button))); }

    // Keep the model declared last. It is populated from pointers to feature and device, and since
    // members are destroyed in reverse order, both sources are still alive while the model is torn
    // down.
    UserPreferenceVerticalFeature feature;
    devicelikemodel::DeviceLikeSource device;
    std::unique_ptr<DataModelManager> model;
};

// The German locale gives 7491 as the default unit. Tests that choose or store 7492 therefore make
// a real change, whatever locale the machine running them has.
class UserPreferenceTest : public tavik::test::StateRootTest {
protected:
    ScopedEnvironment m_locale{"LC_ALL", "de_DE.UTF-8"};
    ScopedEnvironment m_measurement{"LC_MEASUREMENT", nullptr};
};

TEST_F(UserPreferenceTest, AFreshUsersUnitsFollowTheLocaleAndTheNamedPaperOptionsStartOff)
{
    const struct {
        const char* locale;
        int units;
    } cases[] = {{"de_DE.UTF-8", 7491}, {"en_US.UTF-8", 7492}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // Replaces the fixture's LC_ALL for this pass and has to come before the model, since the
        // unit defaults are worked out from the locale when the model is built. Each pass builds
        // its own model for that reason.
        const ScopedEnvironment locale("LC_ALL", c.locale);
        PreferenceModel m;
        // The defaults follow the locale, and the current settings keep them:
        // the system-default preference overrides nothing.
        EXPECT_EQ(m.DefaultOption(SettingIdentifier(F(237))), c.units);
        EXPECT_EQ(m.DefaultOption(SettingIdentifier(F(210), F(238))), c.units);
        EXPECT_EQ(m.Option(237), c.units);
        // The stored options' default 4 has neither of their bits: both
        // options are off although their defaults are on.
        for (const int option : {982, 983}) {
            EXPECT_TRUE(m.DefaultBoolean(option)) << option;
            EXPECT_FALSE(m.Boolean(option)) << option;
        }
        for (int column = 580; column <= 590; ++column) {
            EXPECT_FALSE(m.Boolean(column)) << column;
        }
        EXPECT_EQ(m.Option(591), 8710);
        EXPECT_EQ(m.Option(575), 8710);
        EXPECT_EQ(m.Option(50), 8121);
        EXPECT_EQ(m.Option(1075), 11088);
        EXPECT_EQ(m.Integer(571), 5);
        EXPECT_EQ(m.String(441), User::GetCurrentUserName().ToUtf8());
        EXPECT_EQ(m.String(442), "<Name of document>");
        for (const int f : {237, 580, 591, 982, 983}) {
            EXPECT_TRUE(m.Required(f)) << f;
        }
    }
}

// The values must be in the store before the model is built, because the current settings are
// seeded during population. The numbers are chosen to differ from the fresh user's, such as 30
// rather than 5 for 571, so a default cannot pass for a stored value.
TEST_F(UserPreferenceTest, AReturningUsersStoredPreferencesSeedTheCurrentSettings)
{
    User store = Store();
    store.StoreUserDataLongInRegistry(kKey, "Unit", 7492);
    store.StoreUserDataLongInRegistry(kKey, "PaperUnit", 7492);
    store.StoreUserDataLongInRegistry(kKey, "PSPassThrough", 8120);
    store.StoreUserDataLongInRegistry(kKey, "PCLPassThrough", 11087);
    store.StoreUserDataLongInRegistry(kKey, "RefreshRate", 30);
    // The two bits turn on exactly columns 581 and 590. A bit's position can't be computed from
    // the feature number by one offset: bits 2 and 10 lie eight apart, while the two features lie
    // nine apart.
    store.StoreUserDataLongInRegistry(kKey, "NamedPaperColumns", 0x004 | 0x400);  // type and comment
    // Bit 0x2 belongs to 983, so 982 is expected off and 983 on. Once a value is stored, the
    // default 4 no longer plays a part.
    store.StoreUserDataLongInRegistry(kKey, "NamedPaperOptions", 0x2);
    // One stored value seeds two settings: 591 and 575 are both expected to read 8711.
    store.StoreUserDataLongInRegistry(kKey, "NamedPaperList", 8711);
    PreferenceModel m;
    EXPECT_EQ(m.Option(237), 7492);
    EXPECT_EQ(m.Option(50), 8120);
    EXPECT_EQ(m.Option(1075), 11087);
    EXPECT_EQ(m.Integer(571), 30);
    for (int column = 580; column <= 590; ++column) {
        EXPECT_EQ(m.Boolean(column), column == 581 || column == 590) << column;
    }
    EXPECT_FALSE(m.Boolean(982));
    EXPECT_TRUE(m.Boolean(983));
    EXPECT_EQ(m.Option(591), 8711);
    EXPECT_EQ(m.Option(575), 8711);
}

// The first OK writes the changes, the values are then deleted, and the buttons are pressed again.
// Deleting is what makes a second write visible, because writing the same number over itself would
// leave no sign.
TEST_F(UserPreferenceTest, TheSecondOkWithoutChangesStoresNothing)
{
    PreferenceModel m;
    m.model->GetOptionFeature(SettingIdentifier(F(237))).SetValue(ValueId(V(7492)), true, false);
    m.model->GetIntegerFeature(SettingIdentifier(F(571))).SetValue(60);
    m.Press(EVENT_DRIVER_UI_MAIN_OK);
    // The units differ from the system-default preference, the refresh rate
    // changed; the pass-throughs are what was stored.
    EXPECT_EQ(StoredLong(kKey, "Unit"), 7492);
    EXPECT_EQ(StoredLong(kKey, "RefreshRate"), 60);
    // -99 is what StoredLong gives for a value that is not in the store, as the checks after the
    // deletion below rely on too. It must stay a number that no preference can hold.
    EXPECT_EQ(StoredLong(kKey, "PSPassThrough"), -99);
    EXPECT_EQ(StoredLong(kKey, "PCLPassThrough"), -99);
    // These two values are written by the first OK although the test never touched their settings.
    // The options come out as 0 because 982 and 983 are both off, which is not the default 4.
    EXPECT_EQ(StoredLong(kKey, "NamedPaperOptions"), 0);
    EXPECT_EQ(StoredLong(kKey, "NamedPaperList"), 8710);

    User store = Store();
    for (const char* value : {"Unit", "PaperUnit", "RefreshRate"}) {
        store.DeleteUserValue(kKey, value);
    }
    // The settings still hold 7492 and 60, which differ from a fresh user's defaults. Nothing is
    // written all the same, so a change is judged against what the feature last stored and not
    // against the store as it is now.
    for (const EventEnum button : {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_APPLY}) {
        m.Press(button);
        for (const char* value : {"Unit", "PaperUnit", "RefreshRate", "PSPassThrough", "PCLPassThrough"}) {
            EXPECT_EQ(StoredLong(kKey, value), -99) << value << " written again";
        }
    }
    // Apply stores a change as OK does.
    m.model->GetOptionFeature(SettingIdentifier(F(50))).SetValue(ValueId(V(8120)), true, false);
    m.Press(EVENT_DRIVER_UI_MAIN_APPLY);
    EXPECT_EQ(StoredLong(kKey, "PSPassThrough"), 8120);
}

TEST_F(UserPreferenceTest, AProcessThatMayNotWriteTheUsersSettingsStoresNothing)
{
    // The permission is static state shared by the whole process, so it has to be given back for
    // the tests that run later. As the first local, restore is destroyed last, and the model is
    // torn down while writing is still forbidden.
    struct Restore {
        ~Restore() { OperatingSystem::SetOkToWriteToHkcu(true); }
    } restore;
    OperatingSystem::SetOkToWriteToHkcu(false);
    PreferenceModel m;
    // This gives OK something to store. With writing allowed, the same change followed by OK
    // stores 7492 under Unit, so the -99 below comes from the permission and not from a lack of
    // changes.
    m.model->GetOptionFeature(SettingIdentifier(F(237))).SetValue(ValueId(V(7492)), true, false);
    m.Press(EVENT_DRIVER_UI_MAIN_OK);
    for (const char* value : {"Unit", "PaperUnit", "RefreshRate", "NamedPaperOptions"}) {
        EXPECT_EQ(StoredLong(kKey, value), -99) << value;
    }
}

// Both models read the same stored names, so the family alone accounts for the difference between
// them. The basalt model comes first and never gets OK, which leaves the store as it was for the
// second.
TEST_F(UserPreferenceTest, OnlyThePrintServerFamilyHasTheNamePreferences)
{
    User store = Store();
    store.StoreUserDataLongInRegistry(kKey, "JobNameFlag", 2);
    store.StoreUserDataStringInRegistry(kKey, "JobName", CXString("Monthly report"));
    store.StoreUserDataLongInRegistry(kKey, "SenderNameFlag", 2);
    store.StoreUserDataStringInRegistry(kKey, "SenderName", CXString("Front Desk"));
    // The recipient gets a flag but no stored name. That is enough for flag 1, which takes the
    // login name, and it lets the end of the test show that OK creates no RecipientName value.
    store.StoreUserDataLongInRegistry(kKey, "RecipientNameFlag", 1);
    const std::string user = User::GetCurrentUserName().ToUtf8();

    SecurePrintDevice other;
    other.family = kBasalt;
    PreferenceModel basalt(other);
    EXPECT_FALSE(basalt.feature.IsPrintServerFamily());
    for (const int f : {473, 472, 471}) {
        EXPECT_FALSE(basalt.Supported(f)) << f;
    }
    EXPECT_EQ(basalt.String(82), "") << "the sender is left alone";

    SecurePrintDevice server;
    server.family = kQuilln;
    PreferenceModel quilln(server);
    EXPECT_TRUE(quilln.feature.IsPrintServerFamily());
    for (const int f : {473, 472, 471}) {
        EXPECT_TRUE(quilln.Supported(f)) << f;
        EXPECT_TRUE(quilln.Required(f)) << f;
    }
    // Flag 2: the stored names; flag 1: the login name.
    EXPECT_EQ(quilln.String(78), "Monthly report");
    EXPECT_FALSE(quilln.Boolean(438));
    EXPECT_TRUE(quilln.Boolean(473));
    EXPECT_EQ(quilln.String(82), "Front Desk");
    EXPECT_FALSE(quilln.Boolean(439));
    EXPECT_TRUE(quilln.Boolean(472));
    EXPECT_EQ(quilln.String(83), user);
    EXPECT_TRUE(quilln.Boolean(440));
    EXPECT_TRUE(quilln.Boolean(471));

    // OK keeps what the user chose: a new custom sender, the login name for
    // the job, no recipient preference.
    quilln.model->GetStringFeature(SettingIdentifier(F(82))).SetValue(CXString("Night Desk"));
    quilln.model->GetBooleanFeature(SettingIdentifier(F(438))).SetValue(true);
    quilln.model->GetBooleanFeature(SettingIdentifier(F(471))).SetValue(false);
    quilln.Press(EVENT_DRIVER_UI_MAIN_OK);
    // The flag is worked out again from the two booleans. The sender has 472 on and 439 off, which
    // gives 2. The typed "Night Desk" does not reach the store.
    EXPECT_EQ(StoredLong(kKey, "SenderNameFlag"), 2);
    EXPECT_EQ(Store().GetUserDataStringFromRegistry(kKey, "SenderName", CXString("absent")).ToUtf8(), "Front Desk")
        << "the stored sender name is put back while the preference is on";
    // With 473 still on and 438 now true, the flag goes from 2 to 1 and the stored "Monthly
    // report" is emptied. The fallback "absent" tells a name stored as empty from one that isn't
    // stored: here the value exists and is empty.
    EXPECT_EQ(StoredLong(kKey, "JobNameFlag"), 1);
    EXPECT_EQ(Store().GetUserDataStringFromRegistry(kKey, "JobName", CXString("absent")).ToUtf8(), "");
    // Switching 471 off gives flag 0 although 440 is still true, so the preference boolean
    // outweighs the login-name boolean. No name is written, and the read therefore returns its
    // fallback.
    EXPECT_EQ(StoredLong(kKey, "RecipientNameFlag"), 0);
    EXPECT_EQ(Store().GetUserDataStringFromRegistry(kKey, "RecipientName", CXString("absent")).ToUtf8(), "absent");
}

// A name is stored as well, so this settles which one wins in the model: with flag 1, setting 82
// gets the login name and "Front Desk" is passed over.
TEST_F(UserPreferenceTest, SenderFlagOneAppliesTheLoginName)
{
    Store().StoreUserDataLongInRegistry(kKey, "SenderNameFlag", 1);
    Store().StoreUserDataStringInRegistry(kKey, "SenderName", CXString("Front Desk"));
    SecurePrintDevice server;
    server.family = kQuilln;
    PreferenceModel m(server);
    EXPECT_EQ(m.String(82), User::GetCurrentUserName().ToUtf8());
    EXPECT_TRUE(m.Boolean(439));
    EXPECT_TRUE(m.Boolean(472));
}

// ApplyUserPreferences works on a list of attribute bytes without any data model. It replaces
// settings the list already has, adds none, and its result tells whether anything was applied.
TEST_F(UserPreferenceTest, TheNamePreferencesGoIntoADevmodesSettingsOnlyWhereTheyAreHeld)
{
    User store = Store();
    store.StoreUserDataLongInRegistry(kKey, "JobNameFlag", 2);
    store.StoreUserDataStringInRegistry(kKey, "JobName", CXString("Monthly report"));
    store.StoreUserDataLongInRegistry(kKey, "SenderNameFlag", 1);
    store.StoreUserDataStringInRegistry(kKey, "SenderName", CXString("Front Desk"));
    store.StoreUserDataStringInRegistry(kKey, "RecipientName", CXString("Accounts"));
    // Builds a new list on each call, so a list that was passed to the feature can be compared
    // with an untouched one.
    const auto held = [] {
        AttributeBytesIndexedList list;
        // All six settings start as the string "old", even those later read as booleans. A setting
        // that still reads "old" was not written.
        for (const int f : {78, 438, 82, 439, 83, 440}) {
            list.SetAttributeBytes(AttributeBytesFeatureId(f), AttributeBytesStringValue(CXString("old"), true));
        }
        // The job is a secure-print one with a passcode slot.
        list.SetAttributeBytes(AttributeBytesFeatureId(36),
                               AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(7891), true));
        list.SetAttributeBytes(AttributeBytesFeatureId(638), AttributeBytesDataBlobValue(ByteBuffer(), true));
        return list;
    };

    // Other families have no name preferences.
    AttributeBytesIndexedList basalt = held();
    // The job name and the sender name are stored at this point, so the false result and the
    // unchanged list come from the family and not from an empty store.
    EXPECT_FALSE(UserPreferenceVerticalFeature(V(kBasalt)).ApplyUserPreferences(basalt, nullptr, nullptr));
    EXPECT_EQ(basalt, held());

    AttributeBytesIndexedList quilln = held();
    // The preferences are read at the call, not when the feature was made.
    UserPreferenceVerticalFeature feature(V(kQuilln));
    store.StoreUserDataLongInRegistry(kKey, "RecipientNameFlag", 0);
    EXPECT_TRUE(feature.ApplyUserPreferences(quilln, nullptr, nullptr));
    EXPECT_EQ(quilln.GetStringValue(AttributeBytesFeatureId(78)), CXString("Monthly report"));
    EXPECT_FALSE(quilln.GetBooleanValue(AttributeBytesFeatureId(438)));
    // With flag 1 the list gets the stored name along with a true 439. This differs from the
    // model, where flag 1 puts the login name into 82.
    EXPECT_EQ(quilln.GetStringValue(AttributeBytesFeatureId(82)), CXString("Front Desk"));
    EXPECT_TRUE(quilln.GetBooleanValue(AttributeBytesFeatureId(439)));
    // A preference that is off leaves its settings alone.
    EXPECT_EQ(quilln.GetStringValue(AttributeBytesFeatureId(83)), CXString("old"));
    EXPECT_EQ(quilln.GetStringValue(AttributeBytesFeatureId(440)), CXString("old"));
    // No passcode goes into a DEVMODE's settings.
    EXPECT_EQ(quilln.GetDataBlobValue(AttributeBytesFeatureId(638)).GetSize(), 0u);
    // The count stays the same as in a new list: settings were overwritten in place, and none was
    // added or dropped.
    EXPECT_EQ(quilln.GetNumberOfAttributeBytes(), held().GetNumberOfAttributeBytes());

    // A list without the settings gets none.
    AttributeBytesIndexedList empty;
    EXPECT_FALSE(feature.ApplyUserPreferences(empty, nullptr, nullptr));
    EXPECT_EQ(empty.GetNumberOfAttributeBytes(), 0u);
}

// ---- Passcodes ----

TEST_F(UserPreferenceTest, EachPasscodeModeFillsItsPasscodes)
{
    // "4711" has four digits, so it fits the range of 4 to 8 but not that of 6 to 12. "471147" has
    // six and fits both. This is why the fifth row fills the job passcode only and the sixth fills
    // both.
    const PasscodeRange digits{4, 8, "0123456789"};
    const PasscodeRange longer{6, 12, "0123456789"};
    // In the passcode columns a null means the setting is not checked, while an empty string means
    // it is checked and must be empty. Row five needs the second: the saved job has a passcode
    // setting, but the stored passcode breaks its rules.
    const struct {
        const char* name;
        bool job;
        bool save;
        PasscodeRange saveRange;
        const char* stored;
        int mode;
        const char* jobPasscode;
        const char* savePasscode;
    } cases[] = {
        {"neither", false, false, digits, "4711", 1, nullptr, nullptr},
        {"job only", true, false, digits, "4711", 2, "4711", nullptr},
        {"saved job only", false, true, digits, "4711", 3, nullptr, "4711"},
        {"one passcode for both", true, true, digits, "4711", 4, "4711", "4711"},
        {"each under its rules", true, true, longer, "4711", 5, "4711", ""},
        {"each under its rules, valid for both", true, true, longer, "471147", 5, "471147", "471147"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own root, so a passcode stored by one row cannot fill the settings of
        // the next. The variable must point to the folder before the database is stored, and it is
        // restored before the folder goes, as locals are destroyed in reverse order.
        tavik::test::TemporaryFolder root("tavik-root");
        const ScopedEnvironment rootVariable("TAVIK_ROOT", root.Path().c_str());
        StoreDatabase({{0, "", c.stored}});
        Store().StoreUserDataLongInRegistry(kKey, "PasscodeManagement", 0);
        SecurePrintDevice secure;
        secure.job = c.job;
        secure.save = c.save;
        secure.jobRange = digits;
        secure.saveRange = c.saveRange;
        PreferenceModel m(secure);
        EXPECT_EQ(m.feature.GetPasscodeMode(), c.mode);
        if (c.jobPasscode != nullptr) {
            EXPECT_EQ(m.Bytes(JobPassword()), c.jobPasscode);
            EXPECT_EQ(m.String(965), c.jobPasscode) << "the backup copy";
            // The value is present but not marked as specified. A later test shows what hangs on
            // this: the ticket leaves the passcode out until the mark is set.
            EXPECT_FALSE(m.model->GetBytesFeature(JobPassword()).IsSpecified()) << "filled, not chosen";
        }
        if (c.savePasscode != nullptr) {
            EXPECT_EQ(m.Bytes(SavePassword()), c.savePasscode);

        }
    }
}

TEST_F(UserPreferenceTest, TheSavedPasscodeAtPrintTimeIsLookedUpInTheFeaturesStoreEachTime)
{
    // At print time, with no data model: the rules of the printer alone.
    Printer spooler(CXString("Print Time Printer"));
    const PasscodeRules rules(nullptr, nullptr, spooler.GetPrinterHandle(false));
    UserPreferenceVerticalFeature feature(V(kBasalt));
    // With nothing stored the lookup gives an empty string. This call comes before
    // GetPasscodeStore, since the store checked below is the one opened for the printer named in
    // these rules.
    EXPECT_EQ(feature.GetSavedPasscode(rules, false), CXString());
    // The store the feature opened takes a passcode: the next lookup finds
    // it without a reload.
    PasscodeStore* store = feature.GetPasscodeStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetPrinterName(), CXString("Print Time Printer"));
    store->AddPasscode(CXString(), DataEncrypter::EncryptString(CXString("2468")), 0, F(638), true);
    EXPECT_EQ(feature.GetSavedPasscode(rules, false), CXString("2468"));
    // Another store's passcode is seen once the feature reloads.
    PasscodeStore(rules, nullptr, spooler.GetPrinterHandle(false))
        .AddPasscode(CXString(), DataEncrypter::EncryptString(CXString("1357")), 0, F(638), true);
    // The second argument asks for a reload. Without it the feature answers from memory with
    // "2468"; with it the storage is read again and the "1357" written by the other store takes
    // its place.
    EXPECT_EQ(feature.GetSavedPasscode(rules, false), CXString("2468"));
    EXPECT_EQ(feature.GetSavedPasscode(rules, true), CXString("1357"));
}

TEST_F(UserPreferenceTest, APasscodeThatDoesNotDecryptFillsNothing)
{
    // The passcode is encrypted under a different root, and the inner scope ends before it is
    // stored. The model then tries to decrypt it under the test's own root, where this must fail.
    // The buffer is declared outside the scope so that it outlives the other root.
    ByteBuffer foreign;
    {
        tavik::test::TemporaryFolder other("tavik-root");
        const ScopedEnvironment otherRoot("TAVIK_ROOT", other.Path().c_str());
        foreign = DataEncrypter::EncryptString(CXString("918273"));
    }
    // The entry is serialised by hand because it is already encrypted.
    StoreBinary("PasscodeDatabase", PasscodeStore::SerializeEntries({{0, CXString(), foreign}}));
    Store().StoreUserDataLongInRegistry(kKey, "PasscodeManagement", 0);
    // Capturing starts before the model is built, because the failed decryption happens while the
    // model is being populated.
    tavik::test::TraceCapture trace;
    PreferenceModel m;
    // The mode is still 4, the one for a single passcode for both. It follows from the device's
    // rules, so a passcode that can't be read leaves the settings empty without changing the mode.
    EXPECT_EQ(m.feature.GetPasscodeMode(), 4);
    EXPECT_EQ(m.Bytes(JobPassword()), "");
    EXPECT_EQ(m.Bytes(SavePassword()), "");
    for (const std::string& line : trace.lines) {
        EXPECT_FALSE(Contains(line, "918273")) << line;
    }
}

// The passcodes are job-time settings: kept out of what is stored.
class StoredPasscodeTest : public UserPreferenceTest {
protected:
    // All of this has to be stored before a test builds its model, which is when the passcodes are
    // filled in. The printer member is already constructed when this body runs.
    StoredPasscodeTest()
    {
        StoreDatabase({{0, "", kPasscode}});
        Store().StoreUserDataLongInRegistry(kKey, "PasscodeManagement", 0);
        m_printer.SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    }

    // A DEVMODE with the settings' DEVMODE features in its private block,
    // stored as the printer's user default and read back.
    ByteBuffer StoreAsUserDefault(const AttributeBytesRawList& settings)
    {
        XDevmode devmode;
        devmode.LoadUserDefaultDevmode(m_printer.GetPrinterHandle(false));
        AttributeBytesIndexedList list;
        list.ImportFromRawList(settings);
        devmode.SetAttributeBytesIndexedList(PersistentAttributes::GetDataModelDocPropNameSpaceId(), list);
        const DEVMODEW* written = devmode.GetDevmode();
        // The private block follows the public part directly in memory, so the size is the sum of
        // dmSize and dmDriverExtra. With dmSize alone the settings would be cut off, and the
        // search for a passcode would look at too little.
        EXPECT_TRUE(m_printer.SetPrinterDataBytes(Printer::kUserDefaultDevmodeValue,
                                                  ByteBuffer(written, written->dmSize + written->dmDriverExtra)));
        ByteBuffer stored;
        EXPECT_TRUE(m_printer.GetPrinterDataBytes(Printer::kUserDefaultDevmodeValue, stored));
        return stored;
    }

    static constexpr const char* kPasscode = "864213";
    Printer m_printer{CXString("Secure Printer")};
};

TEST_F(StoredPasscodeTest, AUserDefaultDevmodeWrittenAfterTheFillHoldsNoPasscode)
{
    PreferenceModel m;
    ASSERT_EQ(m.Bytes(JobPassword()), kPasscode);
    ASSERT_EQ(m.Bytes(SavePassword()), kPasscode);
    // The DEVMODE features would carry the saved-job passcode, default and current.
    const auto unfiltered = m.model->CreateAttributeBytesListTranslator(SETTINGS_CURRENT, DEFAULT_SETTINGS_ACTIVE,
                                                                        FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE,
                                                                        IOEFE_INCLUSIVE);
    // Proves that the search can succeed: the same features exported through the plain translator
    // do hold the passcode, and HoldsPasscode finds it. Without this, the checks below could pass
    // merely because nothing was filled.
    ASSERT_TRUE(HoldsPasscode(unfiltered->ExportSettings().GetAttributeBytesRawListState(), kPasscode));

    // The user's settings and two sets of defaults are each exported and stored, since the fill
    // reaches defaults as well as current values. These exports of the model are the ones that
    // must leave the passcode out.
    const ByteBuffer user = StoreAsUserDefault(
        m.model->ExportCurrentSettingsState(FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE));
    const ByteBuffer printer = StoreAsUserDefault(m.model->ExportDefaultsState(
        DEFAULT_SETTINGS_PRINTER, FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE));
    const ByteBuffer defaults = StoreAsUserDefault(m.model->ExportDefaultsState(
        DEFAULT_SETTINGS_ACTIVE, FPE_DEVMODE_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE));
    for (const ByteBuffer* stored : {&user, &printer, &defaults}) {
        // More than the sum less one means at least 6176 bytes. A DEVMODE that lost its private
        // block would hold no passcode either, so the size is checked before the search.
        EXPECT_GT(stored->GetSize(), 220u + 5956u - 1u);
        EXPECT_FALSE(HoldsPasscode(*stored, kPasscode));
    }
    // The DEVMODE read back carries the other settings.
    XDevmode reread;
    ASSERT_TRUE(reread.LoadUserDefaultDevmode(m_printer.GetPrinterHandle(false)));
    EXPECT_GT(reread.GetAttributeBytesIndexedListRef().GetNumberOfAttributeBytes(), 0u);
}

TEST_F(StoredPasscodeTest, TheSavedStateAndTheTraceHoldNoPasscode)
{
    // Declared before the model so that the capture covers the fill, the OK and the export as well
    // as the dump at the end.
    tavik::test::TraceCapture trace;
    PreferenceModel m;
    ASSERT_EQ(m.Bytes(JobPassword()), kPasscode);
    m.Press(EVENT_DRIVER_UI_MAIN_OK);
    ByteBuffer state;
    m.model->ExportDataModelState(state, FPE_ALL_FEATURES, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE);
    // An empty state would pass the next check without proving anything. The check that the trace
    // has lines guards the loop below in the same way.
    EXPECT_GT(state.GetSize(), 0u);
    EXPECT_FALSE(HoldsPasscode(state, kPasscode));
    m.model->DumpCurrentSettings();
    EXPECT_FALSE(trace.lines.empty()) << "the dump went to the trace";
    for (const std::string& line : trace.lines) {
        EXPECT_FALSE(Contains(line, kPasscode)) << line;
    }
}

TEST_F(StoredPasscodeTest, TheFilledPasscodeWaitsInTheJobsSettingsAndTheTicketCarriesItOnceTaken)
{
    // A job-ticket device with the job passcode only.
    ticketdevicemodel::TicketDeviceSource ticketDevice;
    SecurePrintDevice secure;
    secure.save = false;
    SecurePrintSource secureDevice(secure);
    UserPreferenceVerticalFeature feature(V(kBasalt));
    // The sources are declared ahead of the model and handed over as pointers, so they outlive it.
    DataModelManager model(DM_MODE_DOC_AND_DEVICE, CXString(), devicelikemodel::NoProductStrings(), nullptr, false,
                           false);
    std::vector<DataSource*> sources{&ticketDevice, &secureDevice, &feature};
    model.PopulateFromSourceData(sources, true);
    ASSERT_EQ(feature.GetPasscodeMode(), 2);
    // Filled but not chosen: the job's settings hold it, and its backup
    // copy, for the print path to take.
    CXString backup;
    model.GetStringFeature(SettingIdentifier(F(965))).GetValue(backup, kNoAssert);
    EXPECT_EQ(backup.ToUtf8(), kPasscode);
    ByteBuffer ticket;
    // The first export is taken while the passcode is filled but not specified. Even the element
    // name must be missing, not just the digits.
    model.GetTkifTranslator(FPE_TKIF_PRINT_FEATURES)
        ->ExportToBuffer(ticket, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, true);
    EXPECT_FALSE(Contains(std::string(reinterpret_cast<const char*>(ticket.GetData()), ticket.GetSize()),
                          "job-password"));
    // Once the job takes it, the ticket carries it: the secrets are left
    // out of what is stored, never out of the job.
    model.GetBytesFeature(JobPassword()).SetIsSpecified(true);
    model.GetTkifTranslator(FPE_TKIF_PRINT_FEATURES)
        ->ExportToBuffer(ticket, AttributeTranslatorForXml::E_RAW_XML_OUTPUT, true);
    const std::string text(reinterpret_cast<const char*>(ticket.GetData()), ticket.GetSize());
    EXPECT_TRUE(Contains(text, "job-password")) << text;
    // Either form of the passcode is accepted: its plain characters, or the hexadecimal text of
    // its bytes, which for "864213" is 383634323133. The length 6 is that of kPasscode and has to
    // change along with it.
    EXPECT_TRUE(HoldsPasscode(ticket, kPasscode) ||
                Contains(text, ByteBuffer(kPasscode, 6).ConvertByteBufferToHexBinaryString().ToUtf8()))
        << text;
}

}  // namespace userpreferenceverticalfeature_test
