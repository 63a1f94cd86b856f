// How the saved-settings manager comes up for a printer: its context, its
// stores, what it read of the stored defaults, and the permissions and
// settings mode it gives the model.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "complugins/savedsettings/tests/savedsettingstesting.h"

namespace savedsettingsconstruction_test {

using namespace savedsettingstesting;

// Adds nothing to the common fixture but the name of the group. The tests prepare printer data,
// registry and caller switches first and create the manager afterwards, because what they check is
// settled while it is constructed.
class SavedSettingsConstruction : public SavedSettingsTest {};

// One row of the table below: what is prepared, then what is expected. The rows are filled by
// position, so a new field or another order has to be carried into each row.
struct ConstructionCase {
    const char* name;
    std::function<void(HANDLE)> setUp;
    std::int32_t mode = 3;
    // What the manager reports.
    std::int32_t context;
    // The rows show how it is made up: 1 for the administrator's defaults, 2 for the user's, 3 for
    // both and 0 for neither.
    std::int32_t storedDefaults;
    // Also decides which product key is expected: the real one with open stores, an empty one
    // without.
    bool storesOpen;
    // Also tells whether the manager is expected to have left its named-settings mark in the
    // printer data.
    bool printerDataWritable;
    // What the model gets.
    std::int32_t permissions;
    std::int32_t settingsMode;
};

// Puts the same bytes in both places: the administrator's go to the printer's data, the user's
// under a registry key for that printer. It has the signature of a setUp function, so rows can
// name it directly.
void StoreBothDefaults(HANDLE printer)
{
    const std::uint8_t bytes[] = {1, 2, 3};
    Printer(printer).SetPrinterDataBytes(CXString(SavedSettingsMgr::kAdminDocDefaultsValue), ByteBuffer(bytes, 3));
    UserDefaultsKey(printer).SetBytesValue(CXString(SavedSettingsMgr::kUserDefaultsValue),
                                                              ByteBuffer(bytes, 3));
}

TEST_F(SavedSettingsConstruction, TheManagerComesUpAsThePrinterAndTheCallerSay)
{
    constexpr std::int32_t kFull = VAL_DRV_SAVED_SETTINGS_PERMISSIONS_FULL;
    constexpr std::int32_t kNone = VAL_DRV_SAVED_SETTINGS_PERMISSIONS_NONE;
    const ConstructionCase cases[] = {
        {"an installed printer, an application", [](HANDLE) {}, 3, 2, 0, true, true, kFull, VAL_APP_DEFAULTS_CONTEXT},
        {"installation not complete: administrator context, stores closed, nothing read",
         [](HANDLE p) {
             // Defaults are stored on purpose although none may be read. The expected state of 0
             // would otherwise prove nothing.
             SetDriverDword(p, PrintDriver::kInstallationStateValue, 12);
             StoreBothDefaults(p);
         },
         3, 0, 0, false, false, kNone, VAL_ADMIN_DEFAULTS_CONTEXT},
        {"installation not complete in mode 2",
         [](HANDLE p) { SetDriverDword(p, PrintDriver::kInstallationStateValue, 31); }, 2, 0, 0, false, false, kNone,
         VAL_ADMIN_DEFAULTS_CONTEXT},
        {"mode 2 reads no stored defaults", StoreBothDefaults, 2, 2, 0, true, true, kFull, VAL_APP_DEFAULTS_CONTEXT},
        {"a remote connection writes nothing: permissions none",
         [](HANDLE p) { SetDriverDword(p, "RemotePrinterConnection", 1); }, 3, 2, 0, true, false, kNone,
         VAL_APP_DEFAULTS_CONTEXT},
        {"both defaults stored", StoreBothDefaults, 3, 2, 3, true, true, kFull, VAL_APP_DEFAULTS_CONTEXT},
        {"an empty AdminDocDefaults counts as absent",
         [](HANDLE p) {
             // Both are written first and then the administrator's is replaced by an empty buffer.
             // Of the sum 3 only the user's 2 is left.
             StoreBothDefaults(p);
             Printer(p).SetPrinterDataBytes(CXString(SavedSettingsMgr::kAdminDocDefaultsValue), ByteBuffer());
         },
         3, 2, 2, true, true, kFull, VAL_APP_DEFAULTS_CONTEXT},
        {"only the administrator's defaults",
         [](HANDLE p) {
             // One byte is enough, since only an empty value counts as absent.
             const std::uint8_t bytes[] = {9};
             Printer(p).SetPrinterDataBytes(CXString(SavedSettingsMgr::kAdminDocDefaultsValue), ByteBuffer(bytes, 1));
         },
         3, 2, 1, true, true, kFull, VAL_APP_DEFAULTS_CONTEXT},
        {"the user-defaults context",
         [](HANDLE) { Application::SetDriverDefaultsContext(CXString(kApplication), 1); }, 3, 1, 0, true, true, kFull,
         VAL_USER_DEFAULTS_CONTEXT},
        {"the shell's application defaults",
         [](HANDLE) { Application::SetDriverDefaultsContext(CXString(kApplication), 3); }, 3, 3, 0, true, true, kFull,
         VAL_EXPLORER_APP_DEFAULTS_CONTEXT},
        {"a context outside 0 to 3 is the administrator's settings mode",
         [](HANDLE) { Application::SetDriverDefaultsContext(CXString(kApplication), 7); }, 3, 7, 0, true, true, kFull,
         VAL_ADMIN_DEFAULTS_CONTEXT},
    };
    int number = 0;
    for (const ConstructionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The caller's context is kept by the application class, not by the manager, so a row that
        // sets 1, 3 or 7 would otherwise influence the next one.
        ResetCallerSwitches();
        // The rows write into the data of their printer. A new name for each keeps stored defaults
        // and installation states from reaching later rows.
        const HANDLE printer = MakePrinter("Construction " + std::to_string(++number));
        // Has to run before the manager is created, which takes these values in while it is
        // constructed.
        c.setUp(printer);
        SavedSettingsMgr manager(CXString(kApplication), printer, c.mode, true);
        EXPECT_EQ(manager.GetDriverDefaultsContext(), c.context);
        EXPECT_EQ(manager.GetStoredDefaultsState(), c.storedDefaults);
        EXPECT_EQ(manager.IsNamedSettingsKeyOpen(), c.storesOpen);
        EXPECT_EQ(manager.IsApplicationDefaultsKeyOpen(), c.storesOpen);
        EXPECT_EQ(manager.GetProductKey().ToUtf8(), c.storesOpen ? kProductKey : "");
        EXPECT_EQ(manager.IsPrinterDataWritable(), c.printerDataWritable);
        ByteBuffer supported;
        // The expectation is on the return value, which says whether the entry exists. For the
        // remote connection it must not, as nothing may be written there.
        EXPECT_EQ(Printer(printer).GetPrinterDataEx(CXString(SavedSettingsMgr::kPrinterDriverDataKey),
                                                    CXString(SavedSettingsMgr::kNamedSettingsSupportedValue), supported),
                  c.printerDataWritable);
        // Permissions and settings mode are features of the model, so they can be read only once a
        // model has been built around the manager.
        SavedSettingsModel m(manager);
        EXPECT_EQ(m.Get(ssf::kSavedSettingsPermissions), c.permissions);
        EXPECT_EQ(m.Get(ssf::kSettingsMode), c.settingsMode);
    }
}

TEST_F(SavedSettingsConstruction, DriverCollationComesFromTheProductUnlessModeTwo)
{
    InstallProduct(true);
    // Each manager here is a temporary that ends with its line, so the next one reads the product
    // and the printer data anew.
    EXPECT_TRUE(SavedSettingsMgr(CXString(kApplication), Handle(), 1, true).IsDriverCollationSupported());
    EXPECT_FALSE(SavedSettingsMgr(CXString(kApplication), Handle(), 2, true).IsDriverCollationSupported());
    // Another mode takes the model the printer data name.
    EXPECT_FALSE(SavedSettingsMgr(CXString(kApplication), Handle(), 3, true).IsDriverCollationSupported());
    // The same mode 3 gave false a moment ago. Naming the model in the printer data is the only
    // thing changed between the two checks.
    SetDriverString(Handle(), SavedSettingsMgr::kCurrentModelValue, "Tavik Saved Model");
    EXPECT_TRUE(SavedSettingsMgr(CXString(kApplication), Handle(), 3, true).IsDriverCollationSupported());
}

TEST_F(SavedSettingsConstruction, WithoutTheRightToWriteTheUsersPartTheStoresOpenForReadingOnly)
{
    // Made by an earlier process that could write.
    UserStore().SetBytesValue(CXString("Kept"), ByteBuffer());
    // The switch is turned only after the value above has been written; the other way round there
    // would be no named-settings store to open for reading.
    OperatingSystem::SetOkToWriteToHkcu(false);
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    EXPECT_FALSE(manager.IsUserStoreWritable());
    EXPECT_TRUE(manager.IsNamedSettingsKeyOpen());
    // The application-defaults store was never made and cannot be now.
    EXPECT_FALSE(manager.IsApplicationDefaultsKeyOpen());
    // The list is expected to be exactly the built-in default entry and the one stored name. A
    // seeded entry such as "Eco Print" would show up as a third.
    SavedSettingsModel m(manager);
    // Nothing is seeded where nothing may be written.
    EXPECT_EQ(m.OptionNames(ssf::kSavedSettings),
              (std::vector<std::string>{"drv-saved-settings-default-settings", "Kept"}));
}

TEST_F(SavedSettingsConstruction, WithoutAnInstalledProductTheStoresAreTheStoresNamesAlone)
{
    // The catalog is removed before the manager is created, so no product can be found and the
    // product key stays empty.
    RegistryKey(3, "Software\\Tavik", KEY_ALL_ACCESS, true).DeleteKeyAndSubkeys("ProductCatalog");
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    EXPECT_EQ(manager.GetProductKey(), CXString());
    SavedSettingsModel m(manager);
    // The two settings go to different places: the user's own into the registry under the current
    // user, the shared one into the printer's data. Both are looked up below under the bare store
    // name.
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Mine");
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "Ours");
    const RegistryKey store(SavedSettingsMgr::kCurrentUserRoot, CXString("NamedSettings"), KEY_READ);
    EXPECT_TRUE(store.DoesValueExist(CXString("Mine")));
    EXPECT_TRUE(store.DoesValueExist(CXString("Eco Print")));
    // The seeding marker is the only subkey allowed. A subkey for a product would mean that the
    // settings had been stored one level deeper.
    EXPECT_EQ(store.EnumSubKeyNames(), std::vector<CXString>{CXString(SavedSettingsMgr::kSeedingMarkerKey)});
    ByteBuffer shared;
    EXPECT_TRUE(Printer(Handle()).GetPrinterDataEx(CXString("NamedSettings"), CXString("Ours"), shared));
}

}  // namespace savedsettingsconstruction_test
