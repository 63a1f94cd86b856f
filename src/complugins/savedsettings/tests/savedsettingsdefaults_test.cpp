// The stored defaults and the common configuration: application defaults
// and their hash, the user's and the administrator's defaults with the
// staleness marks, the configuration pass over the current settings, and
// the enforced settings written into a DEVMODE.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "complugins/devmode/msdevmodeusingreverseengineering.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/savedsettings/tests/savedsettingstesting.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "tavik/devmodebuilder.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesvalue.h"
#include "toolbelt/hash32.h"

namespace savedsettingsdefaults_test {

using namespace savedsettingstesting;

// Groups the tests on stored defaults and the configuration pass. Most of them go the whole way:
// they set a feature in a model, raise the event the user interface would raise, and then read the
// store directly or through a second manager.
class SavedSettingsDefaults : public SavedSettingsTest {};

// Opens the key anew for reading on each call, so a test sees what is stored at that moment. It
// does not create the key; where there is none, the result is not open.
RegistryKey ApplicationDefaults()
{
    return RegistryKey(SavedSettingsMgr::kCurrentUserRoot, ApplicationDefaultsPath(), KEY_READ);
}

// ---- Application defaults ----

TEST_F(SavedSettingsDefaults, ApplicationDefaultsAreStoredWithTheirHashAndSelectedOnce)
{
    // Two saves follow, with a second setting changed in between. The entry for application
    // settings must still be listed once, and the stored bytes must carry both changes.
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
    m.Raise(EVENT_SAVE_AS_APPLICATION_SETTINGS, ssf::kSavedSettings, nullptr);
    m.Set(ssf::kPageLayout, VAL_2_UP);
    m.Raise(EVENT_SAVE_AS_APPLICATION_SETTINGS, ssf::kSavedSettings, nullptr);

    const std::vector<std::string> options = m.OptionNames(ssf::kSavedSettings);
    EXPECT_EQ(std::count(options.begin(), options.end(), "drv-saved-settings-app-settings"), 1);
    EXPECT_EQ(m.Get(ssf::kSavedSettings), VAL_DRV_SAVED_SETTINGS_APP_SETTINGS);
    ByteBuffer stored;
    ASSERT_TRUE(ApplicationDefaults().GetBytesValue(CXString(kApplication), stored));
    // The registry keeps the hash as a signed number, so it is cast back before it is compared
    // with the unsigned hash of the bytes actually stored.
    EXPECT_EQ(static_cast<std::uint32_t>(
                  ApplicationDefaults().GetLongValue(CXString(kApplication) + SavedSettingsMgr::kHashSuffix, 0)),
              Hash32::GetHash32(stored));

    // A fresh model of the application starts from them and offers them.
    SavedSettingsMgr next(CXString(kApplication), Handle(), 3, false);
    // This manager is created with the construction flag off. With the flag on, loading the
    // application defaults would be suppressed and the sides would stay one-sided.
    SavedSettingsModel n(next);
    EXPECT_EQ(n.GetDefault(ssf::kSavedSettings), VAL_DRV_SAVED_SETTINGS_APP_SETTINGS);
    EXPECT_EQ(n.Get(ssf::kSides), VAL_TWO_SIDED_SHORT_EDGE);
    EXPECT_EQ(n.Get(ssf::kPageLayout), VAL_2_UP);
    EXPECT_TRUE(next.HasApplicationStoredDefaults());

    // Deleting them removes both values and selects the defaults.
    n.RaiseWithName(EVENT_DRIVER_UI_REMOVE, ssf::kSavedSettings, "drv-saved-settings-app-settings");
    // The bytes and their hash are two separate values under the same key. Both have to go, or a
    // hash would stay behind without its defaults.
    EXPECT_FALSE(ApplicationDefaults().DoesValueExist(CXString(kApplication)));
    EXPECT_FALSE(ApplicationDefaults().DoesValueExist(CXString(kApplication) + SavedSettingsMgr::kHashSuffix));
    EXPECT_EQ(n.Get(ssf::kSavedSettings), VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS);
    const std::vector<std::string> left = n.OptionNames(ssf::kSavedSettings);
    EXPECT_EQ(std::count(left.begin(), left.end(), "drv-saved-settings-app-settings"), 0);
}

TEST_F(SavedSettingsDefaults, ApplicationDefaultsLoadOnlyInAnApplicationContextAndWhenNotSuppressed)
{
    {
        // The block ends the first manager and its model before the table starts, so the cases can
        // find the two-sided setting only in the store.
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, false);
        SavedSettingsModel m(manager);
        m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
        manager.SaveAsApplicationDefaults();
    }
    const struct {
        const char* name;
        std::int32_t context;
        bool constructionFlag;
        std::int32_t sides;
    } cases[] = {
        {"an application", Application::EXPLORER_CONTEXT_APPLICATION, false, VAL_TWO_SIDED_SHORT_EDGE},
        {"the shell's application defaults", Application::EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS, false,
         VAL_TWO_SIDED_SHORT_EDGE},
        {"the user's defaults", Application::EXPLORER_CONTEXT_USER_DEFAULTS, false, VAL_SIDES_ONE_SIDED},
        // A constructing caller brings its DEVMODE's settings: they win.
        {"an application that constructs", Application::EXPLORER_CONTEXT_APPLICATION, true, VAL_SIDES_ONE_SIDED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The context is read when a manager is created, so it is set before that.
        Application::SetDriverDefaultsContext(CXString(kApplication), c.context);
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, c.constructionFlag);
        SavedSettingsModel m(manager);
        EXPECT_EQ(m.Get(ssf::kSides), c.sides);
        // Tells the two reasons for one-sided apart. In the user's context nothing is suppressed
        // and the context alone prevents the load; in the constructing case the suppression does.
        EXPECT_EQ(manager.AreApplicationDefaultsSuppressed(), c.constructionFlag);
    }
}

// ---- User and administrator defaults ----

TEST_F(SavedSettingsDefaults, TheUsersDefaultsAreStoredPerPrinterAndCounted)
{
    Application::SetDriverDefaultsContext(CXString(kApplication), Application::EXPLORER_CONTEXT_USER_DEFAULTS);
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    m.Set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
    // In this context OK leads to SaveUserDefaultsByPrinter, which stores the current settings for
    // this printer.
    m.Raise(EVENT_DRIVER_UI_MAIN_OK);
    ByteBuffer stored;
    ASSERT_TRUE(UserDefaultsKey(Handle()).GetBytesValue(CXString(SavedSettingsMgr::kUserDefaultsValue), stored));
    EXPECT_EQ(stored, manager.GetUserDefaults());
    // The running manager must count its own save at once, and a new manager must find the same
    // state in the store: 2, the user's defaults alone.
    EXPECT_EQ(manager.GetStoredDefaultsState(), 2);
    EXPECT_EQ(SavedSettingsMgr(CXString(kApplication), Handle(), 3, true).GetStoredDefaultsState(), 2);
    // Another printer keeps none.
    EXPECT_EQ(SavedSettingsMgr(CXString(kApplication), MakePrinter("Other"), 3, true).GetStoredDefaultsState(), 0);
}

TEST_F(SavedSettingsDefaults, SavingTheAdministratorsDefaultsResetsTheirStalenessOnlyWhereAllowed)
{
    std::vector<std::uint8_t> devmode = tavik::test::DevmodeBuilder().Build();
    const ByteBuffer globalDefault(devmode.data(), devmode.size());
    // The first row meets every condition. Each of the others takes exactly one away, so a row
    // that fails points to its condition.
    const struct {
        const char* name;
        std::function<void(HANDLE)> setUp;
        bool reset;
    } cases[] = {
        {"the universal driver, an administrator, a global default", [](HANDLE) {}, true},
        {"another driver", [](HANDLE p) { SetDriverString(p, "xProdUID", "TVK9"); }, false},
        {"not an administrator", [](HANDLE) { User::SetThreadRunningAsAdmin(false); }, false},
        {"a remote connection", [](HANDLE p) { SetDriverDword(p, "RemotePrinterConnection", 1); }, false},
        {"no global default", [](HANDLE p) { Printer(p).SetGlobalDefaultDevmode(ByteBuffer()); }, false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCallerSwitches();
        Application::SetDriverDefaultsContext(CXString(kApplication), Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS);
        // Set again for each row, because one of them takes the administrator's right away from
        // the thread.
        User::SetThreadRunningAsAdmin(true);
        const HANDLE printer = MakePrinter("Admin " + std::to_string(++number));
        SetDriverString(printer, "xProdUID", "UNIV");
        Printer(printer).SetGlobalDefaultDevmode(globalDefault);
        // The two marks start with values that show whether they were touched: stale is 1, and 77
        // is an arbitrary hash. A reset turns them into 0 and the hash of the global default.
        SetDriverDword(printer, SavedSettingsMgr::kAdminDocDefaultsAreStaleValue, 1);
        SetDriverDword(printer, SavedSettingsMgr::kDefaultDevmodeHashValue, 77);
        // Runs after the common preparation, so that it can undo one part of it, and before the
        // manager is created.
        c.setUp(printer);
        SavedSettingsMgr manager(CXString(kApplication), printer, 3, true);
        SavedSettingsModel m(manager);
        m.Set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
        m.Raise(EVENT_DRIVER_UI_MAIN_OK);

        const Printer held(printer);
        ByteBuffer stored;
        // The administrator's defaults themselves are stored in every row, also where the marks
        // must stay as they are.
        ASSERT_TRUE(held.GetPrinterDataBytes(CXString(SavedSettingsMgr::kAdminDocDefaultsValue), stored));
        EXPECT_EQ(stored, manager.GetAdminDocDefaults());
        EXPECT_EQ(manager.GetStoredDefaultsState(), 1);
        EXPECT_EQ(held.GetPrinterDataDword(CXString(SavedSettingsMgr::kAdminDocDefaultsAreStaleValue)),
                  c.reset ? 0u : 1u);
        EXPECT_EQ(held.GetPrinterDataDword(CXString(SavedSettingsMgr::kDefaultDevmodeHashValue)),
                  c.reset ? Hash32::GetHash32(globalDefault) : 77u);
    }
}

// ---- The configuration pass over the current settings ----

void DeclareFinishings(SourceDataIntegratorInterfaces& integrator)
{
    // Given to the model as its set-up step, so that the finishings list and the no-finishing
    // control are supported before the pass is tried.
    Support(integrator, {ssf::kFinishings, ssf::kFinishingNone});
}

// Reads the list in its order, so comparing the result checks number, values and sequence
// together.
std::vector<std::int32_t> FinishingsItems(SavedSettingsModel& m)
{
    const ListOfValuesRef list = m.Model().GetListOfValues(SettingIdentifier(ssf::kFinishings));
    std::vector<std::int32_t> items;
    for (unsigned int i = 0; i < list.GetNumItems(); ++i) {
        items.push_back(list.GetOptionFeature(i).GetValue().GetValueEnum());
    }
    return items;
}

TEST_F(SavedSettingsDefaults, TheConfigurationPassOverCurrentSettingsFollowsContextEnforcementAndStoredDefaults)
{
    constexpr int kStaple = 6254;
    // Enforcement is 0 for none, 1 for an enforced default and 2 for an enforced setting. The rows
    // show that stored user defaults stop only 0 in the user's context, while settings from a
    // DEVMODE stop 0 and 1 for an application; 1 gets through when applied despite them. The
    // administrator's context is stopped by neither.
    const struct {
        const char* name;
        std::int32_t context;
        std::int32_t enforcement;
        bool userDefaultsStored;
        bool devmodeSettings;
        bool applyDespite;
        bool sourceFlag;
        bool onlyFlagged;
        bool applied;
    } cases[] = {
        {"administrator, not enforced", 0, 0, true, true, false, false, false, true},
        {"user, not enforced, no user defaults", 1, 0, false, false, false, false, false, true},
        {"user, not enforced, user defaults stored", 1, 0, true, false, false, false, false, false},
        {"user, enforced default, user defaults stored", 1, 1, true, false, false, false, false, true},
        {"user, enforced setting, user defaults stored", 1, 2, true, false, false, false, false, true},
        {"application, enforced setting, DEVMODE settings", 2, 2, false, true, false, false, false, true},
        {"application, enforced default, DEVMODE settings", 2, 1, false, true, false, false, false, false},
        {"application, enforced default, DEVMODE settings, applied despite", 2, 1, false, true, true, false, false,
         true},
        {"application, not enforced, nothing stored", 2, 0, false, false, false, false, false, true},
        {"application, not enforced, DEVMODE settings", 2, 0, false, true, false, false, false, false},
        {"shell defaults, not enforced, user defaults stored", 3, 0, true, false, false, false, false, false},
        {"only flagged entries, entry not flagged", 0, 0, false, false, false, false, true, false},
        {"only flagged entries, entry flagged", 0, 0, false, false, false, true, true, true},
        {"a context outside 0 to 3", 9, 2, false, false, false, false, false, false},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCallerSwitches();
        Application::SetDriverDefaultsContext(CXString(kApplication), c.context);
        const HANDLE printer = MakePrinter("Pass " + std::to_string(++number));
        // Stored before the manager exists, which counts the defaults while it comes up. One byte
        // makes the value present; its content is not used by the pass.
        if (c.userDefaultsStored) {
            const std::uint8_t bytes[] = {1};
            UserDefaultsKey(printer).SetBytesValue(CXString(SavedSettingsMgr::kUserDefaultsValue), ByteBuffer(bytes, 1));
        }
        ConfigurationEntry entry = JobList(ssf::kFinishings, kStaple, c.enforcement);
        entry.m_bSourceFlag = c.sourceFlag;
        ConfiguredSavedSettingsMgr manager(CXString(kApplication), printer, 3, false, {entry});
        SavedSettingsModel m(manager, DeclareFinishings);
        // Coming up may already have put the configured value into the list. It is emptied, and
        // the change delivered, so that anything found at the end was put there by the call under
        // test.
        m.Model().GetListOfValues(SettingIdentifier(ssf::kFinishings)).DeleteAllItems();
        m.Model().NotifyObservers();
        // Set after start-up and directly before the pass: it plays the part of settings that came
        // with a DEVMODE.
        manager.SuppressApplicationDefaults(c.devmodeSettings);
        // True in every row, also where the entry is not applied. The result says that there is a
        // configuration, not that a setting was changed.
        EXPECT_TRUE(manager.ApplyCommonConfigurationToCurrentSettings(0, c.applyDespite, c.onlyFlagged));
        EXPECT_EQ(FinishingsItems(m), c.applied ? std::vector<std::int32_t>{kStaple} : std::vector<std::int32_t>{});
    }
}

TEST_F(SavedSettingsDefaults, WithoutConfigurationThePassLeavesTheModelAlone)
{
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    NotificationCounter changes;
    m.ListenToChanges(changes, ssf::kSides);
    // The second argument is true, the more permissive choice, and still nothing may change and no
    // notification may go out.
    EXPECT_FALSE(manager.ApplyCommonConfigurationToCurrentSettings(0, true, false));
    EXPECT_EQ(changes.Count(), 0);
}

TEST_F(SavedSettingsDefaults, NoFinishingOnAFaxJobLeavesTheListButSetsTheNoFinishingControl)
{
    Application::SetDriverDefaultsContext(CXString(kApplication), Application::EXPLORER_CONTEXT_ADMIN_DEFAULTS);
    ConfiguredSavedSettingsMgr manager(CXString(kApplication), Handle(), 3, false,
                                       {JobList(ssf::kFinishings, VAL_FINISHINGS_3, 0)});
    SavedSettingsModel m(manager, DeclareFinishings);
    // Fax is added to the job types first; the assertion further down makes sure that the model
    // really took it, since the rest depends on it.
    m.Model().GetCapabilitiesRef().AddOptionsCapability(SettingIdentifier(ssf::kJobType),
                                                        {V(VAL_NORMAL_PRINT), V(VAL_TKDV_JOB_TYPE_FAX)}, false);
    // Two items, so that both an emptied list and one replaced by the configured value would be
    // noticed.
    const std::vector<std::int32_t> before{6254, 6255};
    ListOfValuesRef list = m.Model().GetListOfValues(SettingIdentifier(ssf::kFinishings));
    list.DeleteAllItems();
    for (const std::int32_t item : before) {
        list.CreateOptionFeature().SetValue(V(item));
    }
    // Starts as false, so that the true expected at the end can come only from the pass.
    m.SetBoolean(ssf::kFinishingNone, false);
    m.Set(ssf::kJobType, VAL_TKDV_JOB_TYPE_FAX);
    ASSERT_EQ(m.Get(ssf::kJobType), VAL_TKDV_JOB_TYPE_FAX);
    manager.ApplyCommonConfigurationToCurrentSettings(0, false, false);
    EXPECT_EQ(FinishingsItems(m), before);
    EXPECT_TRUE(m.GetBoolean(ssf::kFinishingNone));
}

// ---- Enforced settings on a DEVMODE ----

class EnforcedDevmode : public SavedSettingsTest {
protected:
    // Runs anew before each test of this fixture, because the framework creates a new object for
    // every test.
    EnforcedDevmode()
    {
        // A PostScript colour printer.
        SetDriverDword(Handle(), PrintDriver::kDriverCapabilityValue, 0x200 | 0x800 | 0x2);
    }

    // Both wrappers lie over the same bytes, so what is written through either is visible in the
    // caller's vector. The result reports a change of the list only: the duplex member can change
    // while it is false. The vector has to outlive the call and must not be resized during it.
    bool Apply(std::vector<std::uint8_t>& bytes, std::vector<ConfigurationEntry> entries,
               AttributeBytesIndexedList& list)
    {
        XDevmode devmode(reinterpret_cast<DEVMODEW*>(bytes.data()));
        MsDevmodeUsingReverseEngineering publicDevmode(Handle(), reinterpret_cast<DEVMODEW*>(bytes.data()), 0);
        return SavedSettingsMgr::ApplyPublicDevmodeSettingsToDevmodeForEnforcedSettings(
            devmode, publicDevmode, Handle(), CXString("Tavik Saved Model"), CXString(kPrinterName), 3, entries,
            &list);
    }
};

std::vector<std::uint8_t> DevmodeWithDuplex(SHORT duplex)
{
    return tavik::test::DevmodeBuilder()
        .Public([duplex](DEVMODEW& d) {
            d.dmDuplex = duplex;
            // A DEVMODE member counts only if its bit is set in dmFields, so the duplex value
            // alone would not be enough.
            d.dmFields |= DM_DUPLEX;
        })
        .Build();
}

TEST_F(EnforcedDevmode, TwoSidedAnyTurnsOneSidedIntoLongEdgeAndLeavesShortEdgeWithoutCountingAsAChange)
{
    // In a DEVMODE, 1 is one-sided, 2 turns on the long edge and 3 on the short edge. Two-sided of
    // any kind is already met by 2 and 3, so only 1 changes, and it becomes 2.
    const struct {
        const char* name;
        SHORT before;
        SHORT after;
    } cases[] = {
        {"one-sided", 1, 2},
        {"short edge", 3, 3},
        {"long edge", 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes = DevmodeWithDuplex(c.before);
        AttributeBytesIndexedList list;
        // False also for the row that goes from 1 to 2: the change is in the public part and
        // leaves the list alone.
        EXPECT_FALSE(Apply(bytes, {JobOption(ssf::kSides, ssf::kTwoSidedAny, 2)}, list));
        EXPECT_EQ(reinterpret_cast<DEVMODEW*>(bytes.data())->dmDuplex, c.after);
    }
    // Not enforced as a setting: the DEVMODE stays.
    std::vector<std::uint8_t> bytes = DevmodeWithDuplex(1);
    AttributeBytesIndexedList list;
    EXPECT_FALSE(Apply(bytes, {JobOption(ssf::kSides, ssf::kTwoSidedAny, 1)}, list));
    EXPECT_EQ(reinterpret_cast<DEVMODEW*>(bytes.data())->dmDuplex, 1);
}

TEST_F(EnforcedDevmode, PrintQualityAndFinishingsAreWrittenIntoTheList)
{
    const AttributeBytesFeatureId quality(ssf::kPrintQuality);
    const AttributeBytesFeatureId finishings(ssf::kFinishings);
    // Wraps an enumerator the way the list stores the value of an option.
    auto option = [](std::int32_t value) {
        return AttributeBytesOptionValue(std::make_unique<AttributeBytesValueId>(value), true);
    };
    std::vector<std::uint8_t> bytes = DevmodeWithDuplex(1);

    // An enforced "unspecified" quality removes the feature.
    AttributeBytesIndexedList list;
    // There must be a quality to remove, or the next call would have nothing to do and return
    // false, as its repetition two lines later shows.
    list.SetAttributeBytes(quality, option(VAL_PRINT_QUALITY_LEVEL_STANDARD));
    EXPECT_TRUE(Apply(bytes, {JobOption(ssf::kPrintQuality, VAL_UNSPECIFIED, 2)}, list));
    EXPECT_EQ(list.GetAttributeBytesPtr(quality), nullptr);
    EXPECT_FALSE(Apply(bytes, {JobOption(ssf::kPrintQuality, VAL_UNSPECIFIED, 2)}, list));

    // Another value replaces the list's; the same value is no change.
    EXPECT_TRUE(Apply(bytes, {JobOption(ssf::kPrintQuality, VAL_FAST_DRAFT, 2)}, list));
    EXPECT_EQ(list.GetOptionValue(quality), VAL_FAST_DRAFT);
    EXPECT_FALSE(Apply(bytes, {JobOption(ssf::kPrintQuality, VAL_FAST_DRAFT, 2)}, list));
    // The entry differs from the list but is enforced as a default only, which is not enough: the
    // fast draft from the step before stays.
    EXPECT_FALSE(Apply(bytes, {JobOption(ssf::kPrintQuality, VAL_PHOTOGRAPHIC, 1)}, list));
    EXPECT_EQ(list.GetOptionValue(quality), VAL_FAST_DRAFT);

    // Finishings become a list of exactly the one value.
    EXPECT_TRUE(Apply(bytes, {JobList(ssf::kFinishings, 6254, 2)}, list));
    // Finishings are stored as a collection whose items are numbered from 0, so the single value
    // is found under item 0.
    const std::unique_ptr<AttributeBytesIndexedList> items = list.GetCollection(finishings);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->GetNumberOfAttributeBytes(), 1u);
    EXPECT_EQ(items->GetOptionValue(AttributeBytesListOfValuesItemId(0)), 6254);
    // The list already holds exactly this one value. Writing it again counts as no change, as with
    // the quality.
    EXPECT_FALSE(Apply(bytes, {JobList(ssf::kFinishings, 6254, 2)}, list));
}

TEST_F(SavedSettingsDefaults, TheApplicationDefaultsHashIsStoredAgainOnlyWhereThereAreDefaults)
{
    const CXString application(kApplication);
    const CXString hashName = application + SavedSettingsMgr::kHashSuffix;
    // No key for the product: nothing read, hash 0, no key made.
    ByteBuffer bytes("left", 4);
    // The buffer goes in with four bytes, so the size of 0 checked next shows that the call
    // emptied it and did not just leave it alone.
    EXPECT_EQ(SavedSettingsMgr::WriteApplicationDefaultsHash(application, CXString(kProductKey), bytes), 0);
    EXPECT_EQ(bytes.GetSize(), 0u);
    EXPECT_FALSE(ApplicationDefaults().IsOpen());

    // Defaults whose hash value was deleted by hand: reading stores it again.
    const ByteBuffer defaults("saved defaults", 14);
    // Writes the bytes alone, without a hash beside them, and creates the key that was not there
    // before.
    RegistryKey(SavedSettingsMgr::kCurrentUserRoot, ApplicationDefaultsPath(), KEY_READ_WRITE, true)
        .SetBytesValue(application, defaults);
    const auto expected = static_cast<std::int32_t>(Hash32::GetHash32(defaults));
    std::int32_t hash = 0;
    // The hash goes in as 0 and comes back as that of the bytes. Since the two differ, the read
    // also writes the value the next check finds.
    EXPECT_EQ(SavedSettingsMgr::ReadApplicationDefaults(application, CXString(kProductKey), hash), defaults);
    EXPECT_EQ(hash, expected);
    EXPECT_EQ(ApplicationDefaults().GetLongValue(hashName, 0), expected);

    // A wrong stored hash is replaced by the refresh.
    RegistryKey(SavedSettingsMgr::kCurrentUserRoot, ApplicationDefaultsPath(), KEY_READ_WRITE)
        .SetLongValue(hashName, 12345);
    // The hash is worked out from the stored bytes, so the 12345 put there just before has no
    // influence on the result.
    EXPECT_EQ(SavedSettingsMgr::WriteApplicationDefaultsHash(application, CXString(kProductKey), bytes), expected);
    EXPECT_EQ(bytes, defaults);
    EXPECT_EQ(ApplicationDefaults().GetLongValue(hashName, 0), expected);
}

TEST_F(SavedSettingsDefaults, ReadingApplicationDefaultsStoresTheirHashOnlyWhenItDiffers)
{
    const CXString application(kApplication);
    const CXString hashName = application + SavedSettingsMgr::kHashSuffix;
    const ByteBuffer defaults("saved defaults", 14);
    // Gives the hash in the signed form in which it is stored and passed around, so the table can
    // be compared without further casts.
    const auto hashOf = [](const ByteBuffer& bytes) { return static_cast<std::int32_t>(Hash32::GetHash32(bytes)); };
    const struct {
        const char* name;
        bool key;
        bool value;
        // The hash the caller already has. Whether the read writes depends on this value compared
        // with the fresh one, not on what the registry holds.
        std::int32_t passedIn;
        // The hash after the call. In the row that passes in 777 without a key it becomes 0, and
        // because 777 and 0 differ, a 0 is stored and the key comes into being.
        std::int32_t passedBack;
        // The "_hash" value afterwards; nullopt: none.
        std::optional<std::int32_t> stored;
    } cases[] = {
        // A missing value inside the key reads as an empty string, whose
        // hash is not 0.
        {"no value in the key", true, false, 0, hashOf(ByteBuffer()), hashOf(ByteBuffer())},
        // The caller's hash is the bytes' own: nothing is written.
        {"the hash the caller has", true, true, hashOf(defaults), hashOf(defaults), std::nullopt},
        {"another hash", true, true, 12345, hashOf(defaults), hashOf(defaults)},
        // No key: empty bytes with hash 0, which differs from the caller's.
        {"no key, a hash the caller kept", false, false, 777, 0, 0},
        {"no key, hash 0", false, false, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the product's key with all that an earlier row left in it. The parent is created
        // if necessary, so that there is something to delete from.
        RegistryKey(SavedSettingsMgr::kCurrentUserRoot, CXString(SavedSettingsMgr::kApplicationDefaultsKey),
                    KEY_READ_WRITE, true)
            .DeleteKeyAndSubkeys(CXString(kProductKey));
        // A key without the value and no key at all are different cases: the first gives the hash
        // of empty bytes, the second gives 0.
        if (c.key) {
            RegistryKey key(SavedSettingsMgr::kCurrentUserRoot, ApplicationDefaultsPath(), KEY_READ_WRITE, true);
            if (c.value) {
                key.SetBytesValue(application, defaults);
            }
        }
        std::int32_t hash = c.passedIn;
        const ByteBuffer read = SavedSettingsMgr::ReadApplicationDefaults(application, CXString(kProductKey), hash);
        // The bytes are empty in both cases without a value; only the hash tells them apart.
        EXPECT_EQ(read, c.value ? defaults : ByteBuffer());
        EXPECT_EQ(hash, c.passedBack);
        const RegistryKey key = ApplicationDefaults();
        // A key that could not be opened counts as having no hash value, which is what the row
        // without a key and with hash 0 expects.
        EXPECT_EQ(key.IsOpen() && key.DoesValueExist(hashName), c.stored.has_value());
        if (c.stored) {
            // The fallback of -1 keeps a stored 0 apart from a value that cannot be read.
            EXPECT_EQ(key.GetLongValue(hashName, -1), *c.stored);
        }
    }
}

}  // namespace savedsettingsdefaults_test
