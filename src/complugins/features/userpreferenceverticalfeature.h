// The printing user's own preferences in the data model: measurement units,
// PostScript and PCL pass-through, the device status refresh rate, the login
// and document names, the named-paper list preferences, the remembered
// secure-print passcodes and, for the print-server controller family
// ("tkdv-quilln") only, the job, sender and recipient name preferences.
//
// The preferences live in the per-user store "PrinterDriver" under
// "UserPreferenceVerticalFeature"; they seed the current settings when a
// model is populated and are written back when the user confirms the
// printing preferences (OK or Apply), only where the process may write the
// user's settings and only values that changed.
//
// Passcodes come from the passcode store. They are job-time settings: they
// go into "job-password" and "save-password" of the current settings (and
// the saved-job passcode's default), whence they reach the job's ticket and
// stream; the data model leaves them out of every stored state and DEVMODE
// and of its traces (SecretFeatures).
#pragma once

#include <cstdint>
#include <memory>

#include "complugins/features/passcodestore.h"
#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "win/windows.h"

class AttributeBytesIndexedList;
class FeatureServices;
class WorkflowObject;
class INotification;
class SettingIdentifier;
class SourceDataIntegratorInterfaces;
class User;

class UserPreferenceVerticalFeature : public IObserver, public DataSource {
public:
    // Reads the preferences; the controller family is the one known when the
    // feature is made (the model's own default replaces it later).
    explicit UserPreferenceVerticalFeature(DataModelIds::tagValueEnum controllerFamily);
    ~UserPreferenceVerticalFeature() override;
    UserPreferenceVerticalFeature(const UserPreferenceVerticalFeature&) = delete;
    UserPreferenceVerticalFeature& operator=(const UserPreferenceVerticalFeature&) = delete;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    void UnregisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // Exports nothing: the base's body.

    void ReadRegistryValues(const User& user);
    // 1 neither passcode, 2 job only, 3 saved job only, 4 both under the
    // same rules (one passcode for both), 5 both under different rules.
    void DeterminePasscodeMode();
    // Null while no feature services are known and no saved passcode was
    // asked for.
    PasscodeStore* GetPasscodeStore();
    // At print time: the user's saved passcode for "job-password" under the
    // rules' services, else the workflow object and printer the rules were
    // made with; empty when there is none. The store is opened from the
    // rules on first need and opened afresh when reload is set; the passcode
    // is looked up in it every time.
    CXString GetSavedPasscode(const PasscodeRules& rules, bool reload);
    // The user's name preferences written into a DEVMODE's private settings
    // (the settings list) for the print-server controller family: the job,
    // sender and recipient names and their from-login switches, each only
    // where the list already holds it and the user's flag for it is set.
    // The preferences are read again first. Passcodes are never written
    // here: the list goes back to the application with its DEVMODE, which
    // may keep it, so they are filled in at print time only. The workflow
    // object and printer are those the passcode store would be opened for.
    // True when anything was set.
    bool ApplyUserPreferences(AttributeBytesIndexedList& settings, WorkflowObject* workflowObject, HANDLE printer);
    void SaveOptionPreference(User& user, DataModelIds::tagValueEnum& cached, const CXString& valueName,
                              DataModelIds::tagFeatureEnum feature);
    void StorePreferenceLong(User& user, const CXString& valueName, std::int32_t value);
    void SaveNamedPaperPreferences(User& user);
    void ApplyNamedPaperPreferences();
    void SaveNamePreferences(User& user);
    void ApplyNamePreference(DataModelIds::tagFeatureEnum leafFeature);

    std::int32_t GetPasscodeMode() const { return m_iPasscodeMode; }
    DataModelIds::tagValueEnum GetControllerFamily() const { return m_eControllerFamily; }
    bool IsPrintServerFamily() const { return m_bPrintServerFamily; }

private:
    // The three kinds of name preference: job, sender, recipient.
    struct NamePreference {
        DataModelIds::tagFeatureEnum nameFeature;   // 78, 82, 83
        DataModelIds::tagFeatureEnum fromLogin;     // 438, 439, 440
        DataModelIds::tagFeatureEnum switchFeature; // 473, 472, 471
        const char* flagValue;
        const char* nameValue;
    };
    static const NamePreference kNamePreferences[3];

    std::int32_t& NameFlag(int kind);
    CXString& StoredName(int kind);
    bool& NameSwitch(int kind);
    // Writes the passcode's ANSI bytes into a bytes setting, keeping it
    // unspecified when it was.
    void SetPasscodeBytes(const SettingIdentifier& setting, const CXString& passcode, bool keepSpecifiedState);
    void SetSavePasscode(const CXString& passcode, bool alsoDefault);
    void ApplyNamePreferences();

    const CXString m_storeKey;
    DataModelIds::tagValueEnum m_eControllerFamily;
    DataModelIds::tagValueEnum m_eUnits;
    DataModelIds::tagValueEnum m_ePaperUnits;
    DataModelIds::tagValueEnum m_ePsPassThrough;
    std::int32_t m_iJobNameFlag = 0;
    std::int32_t m_iSenderNameFlag = 0;
    std::int32_t m_iRecipientNameFlag = 0;
    CXString m_jobName;
    CXString m_senderName;
    CXString m_recipientName;
    bool m_bJobNameSwitch = false;
    bool m_bSenderNameSwitch = false;
    bool m_bRecipientNameSwitch = false;
    CXString m_jobPasscode;
    CXString m_savePasscode;
    std::int32_t m_iPasscodeMode = 0;
    CXString m_userName;
    const CXString m_documentNamePlaceholder;
    std::int32_t m_iRefreshRate;
    DataModelIds::tagValueEnum m_eNamedPaperList;
    std::uint32_t m_uNamedPaperColumns = 0;
    std::uint32_t m_uNamedPaperOptions = 4;
    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    std::unique_ptr<PasscodeStore> m_pPasscodeStore;
    bool m_bJobPasscodeFilled = false;
    bool m_bSavePasscodeFilled = false;
    bool m_bPrintServerFamily;
    const bool m_bMayWrite;
    DataModelIds::tagValueEnum m_ePclPassThrough;
};
