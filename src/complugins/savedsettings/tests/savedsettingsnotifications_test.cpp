// The saved-settings manager on a live model's events and changes: OK,
// Apply and reset-all by context, loading the default and the application's
// settings, the configured job types kept in force, and the private
// features that follow finishing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "complugins/savedsettings/tests/savedsettingstesting.h"
#include "datamodel/featureref/listofvaluesref.h"

namespace savedsettingsnotifications_test {

using namespace savedsettingstesting;

// The tests set the caller's context, build a manager and a model on it, raise an event or change
// a feature, and then read the stored defaults and the model. The context is set before the
// manager is built: 0 is the administrator, 1 the user, 2 an application and 3 the shell's
// application defaults.
class SavedSettingsNotifications : public SavedSettingsTest {};

// Only the success of the read counts. The bytes are dropped, so this says nothing about whether
// they hold usable settings.
bool HasAdminDefaults(HANDLE printer)
{
    ByteBuffer bytes;
    return Printer(printer).GetPrinterDataBytes(CXString(SavedSettingsMgr::kAdminDocDefaultsValue), bytes);
}
// The user's defaults are a value under a key found for the given printer, apart from the
// administrator's, which are in the printer's data.
bool HasUserDefaults(HANDLE printer)
{
    return UserDefaultsKey(printer).DoesValueExist(CXString(SavedSettingsMgr::kUserDefaultsValue));
}

// Two events in four contexts make eight runs. OK and Apply store the same defaults, and contexts
// 2 and 3 store none. Apply alone reports a load, in all four contexts, and it makes the current
// settings the active defaults only for the administrator and the user.
TEST_F(SavedSettingsNotifications, OkSavesByContextAndApplyPromotesOnlyForAdministratorAndUser)
{
    const struct {
        const char* name;
        std::int32_t context;
        bool admin;
        bool user;
        bool promoted;
    } cases[] = {
        {"administrator", 0, true, false, true},
        {"user", 1, false, true, true},
        {"application", 2, false, false, false},
        {"the shell's application defaults", 3, false, false, false},
    };
    for (const EventEnum event : {EVENT_DRIVER_UI_MAIN_OK, EVENT_DRIVER_UI_MAIN_APPLY}) {
        int number = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (event == EVENT_DRIVER_UI_MAIN_OK ? ", OK" : ", Apply"));
            // The reset comes before the context is set and the manager after it, so the manager
            // sees this case's context from the start.
            ResetCallerSwitches();
            Application::SetDriverDefaultsContext(CXString(kApplication), c.context);
            // The counter restarts for the second event, so the event's number is part of the name
            // as well. Each run thus gets its own printer and finds no defaults stored by an
            // earlier one.
            const HANDLE printer = MakePrinter("Ok " + std::to_string(event) + " " + std::to_string(++number));
            SavedSettingsMgr manager(CXString(kApplication), printer, 3, true);
            SavedSettingsModel m(manager);
            NotificationCounter loaded;
            m.Listen(loaded, EVENT_SAVED_SETTINGS_LOADED);
            m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
            m.Raise(event);
            EXPECT_EQ(HasAdminDefaults(printer), c.admin);
            EXPECT_EQ(HasUserDefaults(printer), c.user);
            // The last check below compares two truth values, so it also fails if OK promotes
            // anything or if Apply does so in context 2 or 3.
            const bool apply = event == EVENT_DRIVER_UI_MAIN_APPLY;
            EXPECT_EQ(loaded.CountOf(EVENT_SAVED_SETTINGS_LOADED), apply ? 1 : 0);
            // Promoted: the current settings are the active defaults now.
            EXPECT_EQ(m.GetDefault(ssf::kSides) == VAL_TWO_SIDED_SHORT_EDGE, apply && c.promoted);
        }
    }
}

TEST_F(SavedSettingsNotifications, ResetAllInTheAdministratorContextKeepsTheActiveDefaultsType)
{
    Application::SetDriverDefaultsContext(CXString(kApplication), 0);
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    IDefaultSettings& defaults = m.Model().GetAdvancedDefaultSettingsInterface();
    m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
    // Promoting makes short edge the active default and switches the kind to overridden. The check
    // after it makes sure there is such a kind for the reset to keep.
    manager.PromoteCurrentSettingsToDefaults();
    ASSERT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
    m.Raise(EVENT_DRIVER_UI_DEFAULT_ALL);
    // The result is one-sided although the promoted default was short edge, so this reset does not
    // simply return to the promoted values; only the kind of the active defaults is kept.
    EXPECT_EQ(m.Get(ssf::kSides), VAL_SIDES_ONE_SIDED);
    EXPECT_EQ(defaults.GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
}

// The administrator's OK stores long edge. The user has stored nothing, so the user's reset-all
// returns to that and not to one-sided.
TEST_F(SavedSettingsNotifications, ResetAllForTheUserTakesTheAdministratorsDocumentDefaults)
{
    Application::SetDriverDefaultsContext(CXString(kApplication), 0);
    {
        SavedSettingsMgr admin(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(admin);
        m.Set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
        m.Raise(EVENT_DRIVER_UI_MAIN_OK);
    }
    // The switch to the user's context falls between the two managers: the first is gone, and the
    // second must be built under the new context.
    Application::SetDriverDefaultsContext(CXString(kApplication), 1);
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    // State 1 is reported here with the administrator's defaults stored and none of the user's.
    EXPECT_EQ(manager.GetStoredDefaultsState(), 1);
    SavedSettingsModel m(manager);
    // Short edge is neither the administrator's value nor one-sided, so the value after the reset
    // shows where it came from.
    m.Set(ssf::kSides, VAL_TWO_SIDED_SHORT_EDGE);
    m.Raise(EVENT_DRIVER_UI_DEFAULT_ALL);
    EXPECT_EQ(m.Get(ssf::kSides), VAL_TWO_SIDED_LONG_EDGE);
}

// The application's manager raises no event here. The user's long edge must be the active default
// as soon as the model is built.
TEST_F(SavedSettingsNotifications, AnApplicationStartsFromTheUsersStoredDefaults)
{
    Application::SetDriverDefaultsContext(CXString(kApplication), 1);
    {
        SavedSettingsMgr user(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(user);
        m.Set(ssf::kSides, VAL_TWO_SIDED_LONG_EDGE);
        m.Raise(EVENT_DRIVER_UI_MAIN_OK);
    }
    Application::SetDriverDefaultsContext(CXString(kApplication), 2);
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager);
    EXPECT_EQ(m.Model().GetAdvancedDefaultSettingsInterface().GetActiveDefaultsKind(), DEFAULT_SETTINGS_OVERRIDDEN);
    EXPECT_EQ(m.GetDefault(ssf::kSides), VAL_TWO_SIDED_LONG_EDGE);
}

// The configured staple list is emptied by hand and then the default setting is loaded. With
// nothing stored, the configuration is applied again and the list is back to 1 item; with
// administrator defaults stored, it stays at 0.
TEST_F(SavedSettingsNotifications, LoadingTheDefaultSettingReappliesTheConfigurationOnlyWithoutStoredDefaults)
{
    constexpr int kStaple = 6254;
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "administrator defaults stored" : "nothing stored");
        ResetCallerSwitches();
        const HANDLE printer = MakePrinter(stored ? "Default stored" : "Default not stored");
        if (stored) {
            // One byte is enough, because this case depends on the value being present and not on
            // what it holds.
            const std::uint8_t bytes[] = {1};
            Printer(printer).SetPrinterDataBytes(CXString(SavedSettingsMgr::kAdminDocDefaultsValue),
                                                 ByteBuffer(bytes, 1));
        }
        // An enforced list setting: the constructing application's defaults
        // do not take it, only the current settings do.
        ConfiguredSavedSettingsMgr manager(CXString(kApplication), printer, 3, true,
                                           {JobList(ssf::kFinishings, kStaple, 2)});
        SavedSettingsModel m(manager, [](SourceDataIntegratorInterfaces& integrator) {
            Support(integrator, {ssf::kFinishings, ssf::kUserSettings, ssf::kSpecialPagesUndoEnabled});
        });
        ListOfValuesRef list = m.Model().GetListOfValues(SettingIdentifier(ssf::kFinishings));
        // The enforced item has to be there before it is deleted, or the 0 expected in the stored
        // case would prove nothing.
        ASSERT_EQ(list.GetNumItems(), 1u);
        list.DeleteAllItems();
        // The mark is set so that its clearing by the load can be seen.
        m.SetBoolean(ssf::kUserSettings, true);
        m.Load(ssf::kSavedSettings, VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS);
        EXPECT_EQ(m.Model().GetListOfValues(SettingIdentifier(ssf::kFinishings)).GetNumItems(), stored ? 0u : 1u);
        EXPECT_FALSE(m.GetBoolean(ssf::kUserSettings));
        EXPECT_FALSE(m.GetBoolean(ssf::kSpecialPagesUndoEnabled));
    }
}

// The two loads go in opposite directions. Each clears the selection of the other list, but the
// user-settings mark is cleared only when the user's own setting is loaded.
TEST_F(SavedSettingsNotifications, LoadingClearsTheOtherSelectionAndOnlyTheUsersOwnMarksTheUserSettings)
{
    SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
    SavedSettingsModel m(manager, [](SourceDataIntegratorInterfaces& integrator) {
        Support(integrator, {ssf::kUserSettings});
    });
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSavedSettings, "Mine");
    m.RaiseWithName(EVENT_DRIVER_UI_ADD, ssf::kSharedSavedSettings, "Ours");

    // The last add left "Ours" selected, so "Mine" is selected again to give the shared load
    // something to clear.
    m.Set(ssf::kSavedSettings, SavedSettingsModel::Named(ssf::kSavedSettings, "Mine"));
    m.SetBoolean(ssf::kUserSettings, true);
    m.Load(ssf::kSharedSavedSettings, "Ours");
    EXPECT_EQ(m.Get(ssf::kSavedSettings), VALUE_ENUM_UNSPECIFIED);
    EXPECT_TRUE(m.GetBoolean(ssf::kUserSettings));

    m.Set(ssf::kSharedSavedSettings, SavedSettingsModel::Named(ssf::kSharedSavedSettings, "Ours"));
    m.Load(ssf::kSavedSettings, "Mine");
    EXPECT_EQ(m.Get(ssf::kSharedSavedSettings), VALUE_ENUM_UNSPECIFIED);
    EXPECT_FALSE(m.GetBoolean(ssf::kUserSettings));

    // A load without a value asks for nothing.
    NotificationCounter loaded;
    m.Listen(loaded, EVENT_SAVED_SETTINGS_LOADED);
    // A remove event without a value falls back to the selected setting; a load does not, and the
    // count stays at 0.
    m.Raise(EVENT_DRIVER_UI_LOAD, ssf::kSavedSettings, nullptr);
    EXPECT_EQ(loaded.CountOf(EVENT_SAVED_SETTINGS_LOADED), 0);
}

// Both cases have the same printer state and raise the same OK. Mode 3 stores the administrator's
// defaults, while mode 2 stores nothing.
TEST_F(SavedSettingsNotifications, ModeTwoOfAPrinterNotInstalledIgnoresEverything)
{
    const struct {
        std::int32_t mode;
        bool saved;
    } cases[] = {{2, false}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const HANDLE printer = MakePrinter("Not installed " + std::to_string(c.mode));
        // The state is written before the manager is built, so the manager finds the printer not
        // installed from its start.
        SetDriverDword(printer, PrintDriver::kInstallationStateValue, 8);
        SavedSettingsMgr manager(CXString(kApplication), printer, c.mode, true);
        SavedSettingsModel m(manager);
        // Not installed: the administrator's context.
        m.Raise(EVENT_DRIVER_UI_MAIN_OK);
        EXPECT_EQ(HasAdminDefaults(printer), c.saved);
    }
}

// ---- Configured job types ----

void DeclareJobStorage(SourceDataIntegratorInterfaces& integrator, std::int32_t storage)
{
    Support(integrator, {ssf::kInstallableOptions, ssf::kJobTypeDisable});
    // Job storage is a member of the installable options and is addressed by the pair. The
    // container first has to name it as supported; its options and its default are then set under
    // the same pair.
    const SettingIdentifier member(ssf::kInstallableOptions, ssf::kJobStorage);
    integrator.GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(
        SettingIdentifier(ssf::kInstallableOptions), {FeatureId(ssf::kJobStorage)}, true);
    integrator.GetCapabilitiesIntegrator().AddOptionsCapability(
        member, {V(VAL_INSTALLABLE_JOB_STORAGE_ACTUAL_NOT_INSTALLED), V(VAL_INSTALLABLE_JOB_STORAGE_ACTUAL_INSTALLED)},
        false);
    integrator.GetDefaultSettings().GetOptionFeatureFromContext(member).SetValue(V(storage));
}

// Changes the job types offered on a model that is already live. The tests call it after the
// manager is attached, and the notification is what tells the observers of the change.
void OfferJobTypes(SavedSettingsModel& m, std::initializer_list<int> values)
{
    std::vector<ValueId> options;
    for (const int value : values) {
        options.push_back(V(value));
    }
    m.Model().GetCapabilitiesRef().AddOptionsCapability(SettingIdentifier(ssf::kJobType), options, false);
    m.Model().NotifyObservers();
}

// The configured type is personal saved print and the test asks for normal print. With job storage
// installed the manager turns the job type into saved print; without it normal print stays.
TEST_F(SavedSettingsNotifications, AnEnforcedPersonalSavedPrintBecomesSavedPrintOnlyWithJobStorage)
{
    const struct {
        const char* name;
        std::int32_t storage;
        std::int32_t jobType;
    } cases[] = {
        {"job storage installed", VAL_INSTALLABLE_JOB_STORAGE_ACTUAL_INSTALLED, VAL_SAVED_PRINT},
        {"job storage not installed", VAL_INSTALLABLE_JOB_STORAGE_ACTUAL_NOT_INSTALLED, VAL_NORMAL_PRINT},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetCallerSwitches();
        Application::SetDriverDefaultsContext(CXString(kApplication), 0);
        const HANDLE printer = MakePrinter("Job storage " + std::to_string(++number));
        ConfiguredSavedSettingsMgr manager(CXString(kApplication), printer, 3, false,
                                           {JobOption(ssf::kJobType, VAL_PERSONAL_SAVED_PRINT, 2)});
        SavedSettingsModel m(manager, [&](SourceDataIntegratorInterfaces& integrator) {
            DeclareJobStorage(integrator, c.storage);
            // Offered only later: no constraint holds the job type on it.
            Options(integrator, ssf::kJobType, {VAL_NORMAL_PRINT, VAL_TKDV_JOB_TYPE_NONE, VAL_SAVED_PRINT});
        });
        // Personal saved print joins the offered types only now, after the configuration was
        // applied to the model.
        OfferJobTypes(m, {VAL_NORMAL_PRINT, VAL_TKDV_JOB_TYPE_NONE, VAL_SAVED_PRINT, VAL_PERSONAL_SAVED_PRINT});
        // The control's state is cleared first, so the final check shows that the manager set it
        // in answer to the job type changes.
        m.Set(ssf::kJobTypeDisable, VAL_UNSPECIFIED);
        // Going through another job type makes the move to normal print a real change, whatever
        // the job type was before.
        m.Set(ssf::kJobType, VAL_TKDV_JOB_TYPE_NONE);
        m.Set(ssf::kJobType, VAL_NORMAL_PRINT);
        EXPECT_EQ(m.Get(ssf::kJobType), c.jobType);
        // Either way the enforced type's control is disabled.
        EXPECT_EQ(m.Get(ssf::kJobTypeDisable), VAL_TKDV_PRIV_UI_JOB_TYPE_DISABLE_ON);
    }
}

// Here the job type is a configured default. Changing the default to normal print brings the
// configured one back, as saved print where that is offered and otherwise as personal saved print
// itself.
TEST_F(SavedSettingsNotifications, AConfiguredPersonalSavedPrintDefaultBecomesSavedPrintWhereOffered)
{
    for (const bool offered : {true, false}) {
        SCOPED_TRACE(offered ? "saved print offered" : "saved print not offered");
        ResetCallerSwitches();
        Application::SetDriverDefaultsContext(CXString(kApplication), 0);
        const HANDLE printer = MakePrinter(offered ? "Offered" : "Not offered");
        ConfiguredSavedSettingsMgr manager(CXString(kApplication), printer, 3, false,
                                           {JobOption(ssf::kJobType, VAL_PERSONAL_SAVED_PRINT, 0)});
        SavedSettingsModel m(manager);
        if (offered) {
            OfferJobTypes(m, {VAL_NORMAL_PRINT, VAL_SAVED_PRINT, VAL_PERSONAL_SAVED_PRINT});
        } else {
            OfferJobTypes(m, {VAL_NORMAL_PRINT, VAL_PERSONAL_SAVED_PRINT});
        }
        // A change of the default puts the configured one back.
        m.Model().GetDefaultSettings().GetOptionFeature(FeatureId(ssf::kJobType)).SetValue(V(VAL_NORMAL_PRINT));
        // The default is read right after this call, so the manager must have put it back by the
        // time the notification returns.
        m.Model().NotifyObservers();
        EXPECT_EQ(m.GetDefault(ssf::kJobType), offered ? VAL_SAVED_PRINT : VAL_PERSONAL_SAVED_PRINT);
    }
}

// ---- Finishing ----

TEST_F(SavedSettingsNotifications, TheOneStapleTwoSidedMarkFollowsTheFinishingOffered)
{
    for (const bool stapling : {true, false}) {
        SCOPED_TRACE(stapling ? "one staple offered" : "no stapling");
        SavedSettingsMgr manager(CXString(kApplication), Handle(), 3, true);
        SavedSettingsModel m(manager, [stapling](SourceDataIntegratorInterfaces& integrator) {
            Support(integrator, {ssf::kOneStapleTwoSided});
            // The mark's one value is "on": the device leaves it to the manager.
            integrator.GetDefaultSettings().GetOptionFeature(FeatureId(ssf::kOneStapleTwoSided)).SetIsSpecified(false);
            // The case without stapling takes both features away while the model is being set up,
            // so the manager never sees a staple offered.
            if (!stapling) {
                ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
                caps.RemoveFeatureCapability(SettingIdentifier(ssf::kFinishingSimple));
                caps.RemoveFeatureCapability(SettingIdentifier(ssf::kFinishingOneStaple));
            }
        });
        // Two job type changes give the manager an occasion to work out the mark; the second is a
        // real change because the first moved away from normal print.
        m.Set(ssf::kJobType, VAL_TKDV_JOB_TYPE_NONE);
        m.Set(ssf::kJobType, VAL_NORMAL_PRINT);
        // Both sides are truth values. Without stapling any state other than "on" passes,
        // including a mark that was never specified.
        EXPECT_EQ(m.Get(ssf::kOneStapleTwoSided) == VAL_TKDV_PRIV_UI_ONE_STAPLE_TWO_SIDED_ON, stapling);
    }
}

}  // namespace savedsettingsnotifications_test
