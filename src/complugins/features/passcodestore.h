// The user's remembered secure-print passcodes, kept encrypted (DataEncrypter)
// in the per-user store "PrinterDriver" under "UserPreferenceVerticalFeature":
// either one passcode for all printers or one per printer. Passcodes that
// older driver versions kept per controller family move into the store the
// first time they are found.
//
// Values below "UserPreferenceVerticalFeature":
//   "PasscodeManagement"          32-bit: 0 one passcode, 1 one per printer;
//                                 absent: not decided yet
//   "PasscodeNextAvailableIndex"  32-bit: the next free entry index (1 when absent)
//   "PasscodeDatabase"            bytes: the entries (layout below)
//   "PasscodeTime"                8 bytes: when a prompt last stored one (UTC
//                                 FILETIME, little-endian)
//   "Passcode" + suffix, "SavedJobPasscode" + suffix
//                                 bytes: older versions' passcodes, read only
// and below the printer's key (the printer name as one key name):
//   "PasscodeDatabaseIndex"       32-bit: the printer's entry (-1 when absent)
//
// "PasscodeDatabase", little-endian: a 32-bit entry count, then per entry
// its 32-bit index, its name (the UTF-16LE text) and its encrypted passcode,
// the last two each as a 32-bit byte count followed by the bytes. An absent,
// empty or damaged value holds no entries. The database never holds a
// passcode in clear text.
//
// Failures of the store are never reported: a store that cannot be read
// holds nothing, one that cannot be written keeps the change in memory, and
// a passcode that does not decrypt (damaged, or sealed under another key)
// or that the passcode rules reject reads as no passcode. Passcodes are never
// traced.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "complugins/features/passcoderules.h"
#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class FeatureServices;
class User;
class WorkflowBase;

struct PasscodeEntry {
    std::int32_t m_iIndex = 0;
    CXString m_name;
    ByteBuffer m_encryptedPasscode;
};

class PasscodeStore {
public:
    enum ManagementMode : std::int32_t {
        kModeNothingToFind = 1,   // neither the database nor the legacy values hold one
        kModeUndecided = 2,       // "PasscodeManagement" is absent
        kModeSinglePasscode = 3,  // one for all printers: the first entry
        kModePerPrinter = 4,      // the entry of the printer's "PasscodeDatabaseIndex"
    };

    static constexpr const char* kStoreName = "PrinterDriver";
    static constexpr const char* kStoreKey = "UserPreferenceVerticalFeature";

    // Reads the store for the printer of the data model (its printer handle
    // from the model's application services, its name from
    // "tkdv-printer-name"). Null services make a store without a printer.
    explicit PasscodeStore(FeatureServices* featureServices);
    // At print time, with no data model: the store of the printer (its
    // name from the spooler), the rules from the workflow object (either may
    // be null).
    PasscodeStore(WorkflowBase* workflow, HANDLE printer);
    // At print time, from the rules a prompt was given: with the rules'
    // feature services the store is that model's printer's (its name from
    // "tkdv-printer-name"); without them it holds the workflow object and
    // the printer, its name from the spooler. Either way the store judges
    // passcodes by a copy of the rules.
    PasscodeStore(const PasscodeRules& rules, WorkflowBase* workflow, HANDLE printer);
    ~PasscodeStore();
    PasscodeStore(const PasscodeStore&) = delete;
    PasscodeStore& operator=(const PasscodeStore&) = delete;

    // The printer's stored passcode for "job-password" (638) or
    // "save-password" (640), in clear text; empty when there is none. A
    // legacy passcode of the controller family found here moves into the
    // database.
    CXString DecryptPasscode(DataModelIds::tagFeatureEnum feature, DataModelIds::tagValueEnum controllerFamily);
    // Adds or replaces the passcode (already encrypted) in the given mode, 0
    // meaning the store's own.
    void AddPasscode(const CXString& name, const ByteBuffer& encryptedPasscode, std::int32_t mode);
    // The same, and for a "job-password" (638) with recordTime set, the
    // time of the process clock as "PasscodeTime": the passcode was given
    // at a prompt, and its expiry runs from now.
    void AddPasscode(const CXString& name, const ByteBuffer& encryptedPasscode, std::int32_t mode,
                     DataModelIds::tagFeatureEnum feature, bool recordTime);

    // When a passcode was last stored from a prompt ("PasscodeTime", UTC
    // in 100-ns units since 1601; 0 when never or unreadable).
    static std::uint64_t GetPasscodeTime();
    static void RecordPasscodeTime(std::uint64_t fileTime);

    void LoadDatabase();
    void SaveDatabase();
    // The legacy value's encrypted bytes when the rules accept its clear
    // text; empty otherwise.
    ByteBuffer ReadLegacyPasscode(DataModelIds::tagFeatureEnum feature, DataModelIds::tagValueEnum controllerFamily);
    // The name, or without one the text resource 2366 and the index.
    static CXString MakeEntryName(const CXString& name, std::int32_t index);
    PasscodeRules* GetPasscodeRules();

    std::int32_t GetManagementMode() const { return m_iManagementMode; }
    std::int32_t GetDatabaseIndex() const { return m_iDatabaseIndex; }
    const std::vector<PasscodeEntry>& GetEntries() const { return m_entries; }
    const CXString& GetPrinterName() const { return m_printerName; }

    // The database's bytes and back; a damaged one decodes to false.
    static ByteBuffer SerializeEntries(const std::vector<PasscodeEntry>& entries);
    static bool DeserializeEntries(const ByteBuffer& bytes, std::vector<PasscodeEntry>& entries);

private:
    // The printer name of the data model's "tkdv-printer-name"; empty when
    // it cannot be read.
    static CXString ModelPrinterName(FeatureServices& featureServices);
    // The printer name of the spooler; empty when it cannot be read.
    static CXString SpoolerPrinterName(HANDLE printer);
    // The database, the printer's entry and the management mode from the
    // user's store.
    void LoadFromUserStore();
    CXString PrinterKey() const;
    // The clear text of a stored passcode; empty when it does not decrypt.
    static CXString DecryptOrEmpty(const ByteBuffer& encrypted);
    CXString AcceptedOrEmpty(DataModelIds::tagFeatureEnum feature, const CXString& passcode);

    FeatureServices* m_pFeatureServices;
    WorkflowBase* m_pWorkflow = nullptr;
    HANDLE m_hPrinter = nullptr;
    std::unique_ptr<PasscodeRules> m_pRules;
    CXString m_printerName;
    std::int32_t m_iManagementMode = kModeUndecided;
    std::int32_t m_iDatabaseIndex = -1;
    std::vector<PasscodeEntry> m_entries;
    // The legacy values were looked for in vain (the mode says so only
    // when the store has no entries).
    bool m_bLegacyLookedUp = false;
};
