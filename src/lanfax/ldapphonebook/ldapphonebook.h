// The core library's access to the LDAP directory of one LAN-fax printer:
// the directory settings of the printer, the open connection, the trace log
// "LDAPTraceLog.txt" (category "LDAP") and the settings-check thread.
//
// Connections try LDAPS first and fall back to plain LDAP only when the
// printer's settings allow it ("XLDAPAllowPlainLDAP", default 1); every
// fallback is traced. A password is sent over plain LDAP only when the
// settings allow that too ("XLDAPAllowPasswordOverPlainLDAP", default 0).
// "XLDAPPassWhenUnreachable" (default 0) lets LDAP-authenticated printing of
// the domain mode go on while the directory cannot be reached.
// Passwords are never stored or traced. User text goes into filters and
// distinguished names escaped, and attribute names from the settings only
// when they are attribute names.
//
// One thread uses an object at a time: its caller, or the settings-check
// thread while a check runs (the owner learns the end from the message the
// check posts).
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "lanfax/ldapphonebook/faxrecipient.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/logger.h"
#include "win/threadhandle.h"
#include "win/windows.h"

struct LDAP;
class ThreadTokenManager;

class LDAPPhonebook {
public:
    enum LDAP_CONNECTION_PROTOCOLS : std::int32_t {
        LDAP_PROTOCOL_LDAP = 1,
        LDAP_PROTOCOL_LDAPS = 2,
    };

    // Server data that callers fill in; a null text empties its member.
    struct _XLDAPServerData {
        const WCHAR* pPrimaryIP;
        const WCHAR* pBackupIP;
        const WCHAR* pPrimaryHostName;
        const WCHAR* pBackupHostName;
        std::uint32_t uiPrimaryPort;
        std::uint32_t uiBackupPort;
        std::uint64_t ullUnused;
        const WCHAR* pSearchRoot;
        std::uint32_t uiServerType;
        const WCHAR* pLoginNameAttribute;
        const WCHAR* pNameAttribute;
        const WCHAR* pEmailAttribute;
        const WCHAR* pPhoneAttribute;
        const WCHAR* pAddressAttribute;
        const WCHAR* pOfficeAttribute;
        const WCHAR* pCityAttribute;
        const WCHAR* pStateAttribute;
        const WCHAR* pZipAttribute;
        const WCHAR* pCountryAttribute;
        const WCHAR* pFaxAttribute;
    };

    // What the settings check posts to its owner window (both parameters 0).
    static constexpr UINT kSettingsCheckSucceeded = 0x83E8;
    static constexpr UINT kSettingsCheckFailed = 0x83E9;

    LDAPPhonebook();
    LDAPPhonebook(void* printer, const CXString& printerName);
    // Reads the printer's settings (a stored port 0 is probed for, with
    // the port hint first).
    LDAPPhonebook(void* printer, const CXString& printerName, const CXString& portName, std::uint32_t portHint);
    // Stops a running settings check first; it posts nothing then.
    ~LDAPPhonebook();
    LDAPPhonebook(const LDAPPhonebook&) = delete;
    LDAPPhonebook& operator=(const LDAPPhonebook&) = delete;

    // ---- Settings ----
    // False when the store failed; the members read until then are kept.
    bool GetLDAPSettings(const CXString& printerName, const CXString& portName, bool flag);
    bool GetLDAPSettings();
    void Initialize(HWND ownerWindow, const CXString& printerName, const CXString& portName);
    // Changes only this object; false for a null record.
    bool SetLDAPServerData(const _XLDAPServerData* data);
    void SetMaxLDAPSearchResults();
    std::int32_t GetMaxLDAPSearchResults() const { return m_iMaxSearchResults; }

    CXString GetHostName() const { return m_strPrimaryHostName; }
    CXString GetHostIP() const { return m_strPrimaryIP; }
    std::uint32_t GetHostPort() const { return m_uiPrimaryPort; }
    CXString GetBackupHostName() const { return m_strBackupHostName; }
    CXString GetBackupIP() const { return m_strBackupIP; }
    std::uint32_t GetBackupPort() const { return m_uiBackupPort; }
    CXString GetSearchDirectoryRoot() const { return m_strSearchRoot; }
    CXString GetLoginNameField() const { return m_strLoginNameAttribute; }
    CXString GetNameField() const { return m_strNameAttribute; }
    CXString GetEmailAddressField() const { return m_strEmailAttribute; }
    CXString GetBusinessPhoneField() const { return m_strPhoneAttribute; }
    CXString GetBusinessAddressField() const { return m_strAddressAttribute; }
    CXString GetOfficeField() const { return m_strOfficeAttribute; }
    CXString GetCityField() const { return m_strCityAttribute; }
    CXString GetStateField() const { return m_strStateAttribute; }
    CXString GetZipCodeField() const { return m_strZipAttribute; }
    CXString GetCountryField() const { return m_strCountryAttribute; }
    CXString GetInternetFaxField() const { return m_strFaxAttribute; }
    std::uint32_t GetFaxMemory() const { return m_uiFaxMemory; }
    // The administrator's "XLDAPPassWhenUnreachable" (default 0): a job of
    // the domain mode may start when the directory cannot be reached.
    bool PassesWhenUnreachable() const { return m_bPassWhenUnreachable; }
    CXString GetAssociatedPrinter() const { return m_strPrinterName; }

    // The host name, or the address when there is no name.
    CXString GetHost() const;
    CXString GetBackupHost() const;
    // GetHost (or "not configured" when empty), with ":port" unless the port is 0.
    CXString GetHostDisplayName() const;
    CXString GetBackupHostDisplayName() const;
    DataModelIds::tagValueEnum GetLDAPServerType() const;
    CXString GetLDAPServerTypeDisplay() const;

    // ---- Connection ----
    std::uint32_t LDAPAttemptConnection(const CXString& host, std::uint32_t port, LDAP_CONNECTION_PROTOCOLS protocol);
    std::uint32_t LDAPConnectionUsingPreferredMethod(const CXString& host, std::uint32_t port);
    bool EstablishLDAPConnection(const CXString& host, std::uint32_t port, bool anonymousOnly);
    bool IsLDAPConnectionUp();
    void CloseConnection();
    // The user's stored port of the printer's directory ("LDAP Port" of the
    // LAN-fax preferences), or, when probing, a port on which the directory
    // answers: the given one, else the stored one, else the first of the
    // probed ports that answers (the last tried when none does; only a port
    // that answered is stored). An object made without the printer's
    // settings reads them first. Each connection attempt of the probe is
    // bounded by kPortProbeTimeoutMilliseconds: the client connects without
    // blocking and gives up after that long, so an address that drops
    // packets costs seconds, not minutes.
    std::int32_t GetLDAPPort(std::int32_t port, bool probe);
    static constexpr std::uint32_t kPortProbeTimeoutMilliseconds = 2000;
    // The ports the probe tries, in order: 389, 636, 3268 and 3269 unless
    // others were set for the process (tests aim it at their own servers);
    // an empty list brings the standard ports back.
    static std::vector<std::int32_t> GetProbedPorts();
    static void SetProbedPorts(const std::vector<std::int32_t>& ports);

    // ---- Search, authentication and the settings check ----
    std::int32_t SearchLDAPPhonebook(const CXString& namePrefix, FaxRecipientList& recipients);
    bool Search(const CXString& attribute, const CXString& value, const std::vector<CXString>& wantedAttributes,
                std::map<CXString, CXString>& attributes);
    bool LDAPAuthentication(CXString& user, CXString& second, std::int32_t mode);
    bool LDAPServerAuthentication(const CXString& host, std::uint32_t port, const CXString& user,
                                  const CXString& password);
    std::uint32_t TryAuthentication(const CXString& host, std::uint32_t port, const CXString& name,
                                    const CXString& password);
    bool SimpleLDAPAuthentication(const CXString& host, std::uint32_t port, std::int32_t mode, const CXString& user,
                                  CXString& loginName);
    void CheckLDAPSettings();

private:
    CXString GetLDAPHostNameForDisplay(const CXString& host) const;
    CXString GetServerDisplayName(const CXString& host, std::uint32_t port) const;
    static CXString GetLDAPResult(std::uint32_t code);
    bool MakeMD5(const CXString& input, CXString& output) const;
    // The name of the server's remembered protocol in the per-user store.
    CXString GetServerValueName(const CXString& host, std::uint32_t port) const;
    CXString GetConnectionKey() const;
    std::uint32_t AttemptAndTrace(const CXString& host, std::uint32_t port, std::int32_t protocol);
    bool TryBasicSearch();
    void SetUpTracing();
    void CheckLDAPSettingsWorkerThread(const ThreadTokenManager& token);
    void PostCheckResult(UINT message);

    template <class... Args>
    void Trace(const CXString& format, const Args&... args)
    {
        if (m_bTracing) {
            m_strTraceLine.Format(format, args...);
            m_traceLog.LogMessage(m_strTraceLine);
        }
    }

    std::unique_ptr<ThreadHandle> m_hCheckThread;
    LDAP* m_pLDAPConnection = nullptr;
    bool m_bInitialized = false;
    CXString m_strPrinterKey;
    CXString m_strPrinterName;
    CXString m_strPortName;
    HWND m_hOwnerWindow = nullptr;
    CXString m_strPrimaryHostName;
    CXString m_strPrimaryIP;
    std::uint32_t m_uiPrimaryPort = 0;
    CXString m_strBackupHostName;
    CXString m_strBackupIP;
    std::uint32_t m_uiBackupPort = 0;
    CXString m_strSearchRoot;
    std::int32_t m_iServerType = 5;
    CXString m_strLoginNameAttribute;
    CXString m_strNameAttribute;
    CXString m_strEmailAttribute;
    CXString m_strPhoneAttribute;
    CXString m_strAddressAttribute;
    CXString m_strOfficeAttribute;
    CXString m_strCityAttribute;
    CXString m_strStateAttribute;
    CXString m_strZipAttribute;
    CXString m_strCountryAttribute;
    CXString m_strFaxAttribute;
    std::uint32_t m_uiFaxMemory = 0;
    std::uint32_t m_uiPortHint = 0;
    // Whether the server members were read or given; a probe of an object
    // that has neither reads the printer's settings first.
    bool m_bServerSettingsKnown = false;
    // The limit of each connection attempt; 0: the client's own.
    std::uint32_t m_uiConnectTimeoutMilliseconds = 0;
    bool m_bDirectoryUnavailable = false;
    std::int32_t m_iMaxSearchResults = 1000;
    CXString m_strTraceLine;
    Logger m_traceLog;
    bool m_bTracing = false;

    // Whether plain LDAP may be used after LDAPS failed, and whether a
    // password may travel over it.
    bool m_bAllowPlainLDAP = true;
    bool m_bAllowPasswordOverPlainLDAP = false;
    bool m_bPassWhenUnreachable = false;
    // The settings check: running until its result is posted (or it
    // failed); a stopped check posts nothing.
    std::atomic<bool> m_bCheckRunning{false};
    std::mutex m_checkResultLock;
    bool m_bCheckStopped = false;
};
