// The utility library's per-user store (the system uses "PrinterDriver"). Each
// Linux user has one hive per store name, "user:<uid>/<store name>", in the
// machine-state database, so every process of that user sees the same data.
//
// Key paths are relative to the store and separated by backslashes; key and
// value names ignore ASCII case. Reads of a missing value, or of a value of
// another type, return the caller's default. Database failures (and malformed
// key paths such as "A\\B" with an empty name) throw ExceptionRegistryRequest.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/statedatabase.h"

class User {
public:
    explicit User(const CXString& storeName);

    // The Linux user running the process (its login name, or its number
    // when it has none; no store needed) and that user's domain, the
    // machine's host name.
    static CXString GetCurrentUserName();
    // When the user logged on, as a file time (100-nanosecond intervals
    // since 1601 UTC): the time that stands in for the login record when
    // one is set (the process clock's, from TAVIK_LOGON_TIME), else the
    // latest login record (utmpx) of the user; -1 when neither says.
    static std::int64_t GetCurrentUserLogonTime();
    CXString GetCurrentUsersDomain() const;
    // The machine's full name (its host name as the system gives it) and
    // the DNS domain that name carries (what follows its first dot; empty
    // for a name without one). Empty when the system does not say.
    static CXString GetFullComputerName();
    static CXString GetFullyQualifyDomainName();

    // Whether the calling thread acts as an administrator of the machine:
    // the answer a test or the print-system stand-in set, else the
    // machine's answer (win/useraccount.h: TAVIK_ADMIN, else the superuser).
    bool IsThreadRunningAsAdmin() const;
    static void SetThreadRunningAsAdmin(bool admin);
    static void ForgetThreadRunningAsAdmin();
    // Whether it acts as the machine's guest account: the answer set, else
    // never (there is no guest account here).
    bool IsThreadRunningAsGuest() const;
    static void SetThreadRunningAsGuest(bool guest);

    // The immediate subkeys, sorted without regard to case. A missing key
    // gives an empty list and true.
    bool EnumUserKeyNames(const CXString& keyPath, std::vector<CXString>& names) const;

    // Whether the key is there (made by a write or by another process).
    bool DoesUserKeyExist(const CXString& keyPath) const;

    // Longs and Booleans are REG_DWORD values (Booleans 0 or 1; any non-zero reads as true).
    std::int32_t GetUserDataLongFromRegistry(const CXString& keyPath, const CXString& valueName,
                                             std::int32_t defaultValue) const;
    void StoreUserDataLongInRegistry(const CXString& keyPath, const CXString& valueName, std::int32_t value);

    bool GetUserDataBooleanFromRegistry(const CXString& keyPath, const CXString& valueName, bool defaultValue) const;
    void StoreUserDataBooleanInRegistry(const CXString& keyPath, const CXString& valueName, bool value);

    // REG_SZ values.
    CXString GetUserDataStringFromRegistry(const CXString& keyPath, const CXString& valueName,
                                           const CXString& defaultValue) const;
    void StoreUserDataStringInRegistry(const CXString& keyPath, const CXString& valueName, const CXString& value);

    // REG_BINARY values.
    std::vector<std::uint8_t> GetUserDataBinaryFromRegistry(const CXString& keyPath, const CXString& valueName,
                                                            const std::vector<std::uint8_t>& defaultValue) const;
    void StoreUserDataBinaryInRegistry(const CXString& keyPath, const CXString& valueName,
                                       const std::vector<std::uint8_t>& value);

    // Removes the key with its values and subkeys; false when there was none.
    bool DeleteUserKey(const CXString& keyPath);
    // False when there was no such value.
    bool DeleteUserValue(const CXString& keyPath, const CXString& valueName);

    // The user's own folder for this store's files,
    // <state folder>/Users/<uid>/<store name>; not created here.
    CXString GetPersonalFolder() const;
    // The user's low-integrity folder, the one folder of the user that
    // processes of low rights may write to and that the driver's
    // installation makes for them:
    // <state folder>/Users/<uid>/AppData/LocalLow/Tavik; not made here.
    static CXString GetBaseLowIntegrityFolderPathCreatedAtInstall();
    // Where programs run for the user keep their files: the user's
    // application-data folder, <state folder>/Users/<uid>/AppData (the
    // folder SHGetFolderPathW names for CSIDL_APPDATA), made when missing;
    // empty when it cannot be had.
    CXString GetUserApplicationDirectory() const;

    // Runs f inside one write transaction, so that what f reads is still
    // current when its writes land, whatever other processes do meanwhile.
    // An exception leaving f rolls its writes back and passes on. Calls may
    // nest; the outermost one commits.
    void RunAtomically(const std::function<void()>& f);

private:
    std::optional<StateValue> Read(const CXString& keyPath, const CXString& valueName, int line,
                                   const char* method) const;
    void Write(const CXString& keyPath, const CXString& valueName, const StateValue& value, int line,
               const char* method);

    std::string m_storeName;
    std::string m_hive;
    StateDatabase m_database;
};
