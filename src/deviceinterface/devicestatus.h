// The status model of one printing device and the common base of the two
// status sources (over SNMP and over the device web service): alerts,
// supply levels, input trays, saved-job disk state, location and the LDAP
// server data the device announces. The download thread runs the
// subclass's Update; the owner's thread writes the model into the data
// model, and the model travels to and from the printer's data cache.
//
// Web-service devices (a non-blank "TKDS_SUPPORT" in the product data) keep
// the device's raw answer and hand it to the data model's document import;
// all others keep the decoded members and have them written setting by
// setting. Every member is read and written under the data lock.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/threadedbidi.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"

class ListOfFeaturesRef;

class DeviceStatus : public DataSource, public ThreadedBidi {
public:
    struct _AlertInfo {
        // A value of "alert-severity-level": "critical", "warning" or "info".
        DataModelIds::tagValueEnum m_veSeverity = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        CXString m_strDetailedText;
        CXString m_strUri;
    };

    struct _TrayState {
        // A media-type keyword to look up when the media type is not usable.
        CXString m_strMediaName;
        // The tray's value of "tray-name"; the key of the record.
        DataModelIds::tagValueEnum m_veTrayId = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        DataModelIds::tagValueEnum m_veReserved = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        DataModelIds::tagValueEnum m_veTrayStatus = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        // Unspecified: the dimensions are unknown; any other value: they are valid.
        DataModelIds::tagValueEnum m_veMediaSize = kNaLetter;
        CXString m_strMediaTypeText;
        DataModelIds::tagValueEnum m_veMediaType = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        // 0: none.
        DataModelIds::tagValueEnum m_veMediaColor = DataModelIds::VALUE_ENUM_UNSPECIFIED;
        std::int32_t m_iFirstDimension = 0;
        std::int32_t m_iSecondDimension = 0;
        // 1: ten-thousandths of an inch; 0: micrometres; others: not used.
        std::uint32_t m_uiDimensionUnit = 0;
        std::int32_t m_iLevel = 0;
        // Grams per square metre; 0: none.
        std::int32_t m_iMediaWeight = 0;
        // A tray whose "tray-name" value the data model's thread enters: the
        // keyword of a value the naming rules enter at run time ("tray-9"),
        // or, with m_bNamedByDevice, the device's own name of a tray no rule
        // names ("Fach 1"). Values entered at run time belong to the
        // dictionary of the thread that entered them, so the reader's thread
        // leaves the tray id unspecified and EnterTrayNames gives it.
        CXString m_strTrayName;
        bool m_bNamedByDevice = false;

        static constexpr DataModelIds::tagValueEnum kNaLetter = DataModelIds::tagValueEnum(6430);
    };

    // The directory servers and attribute names of the device's LAN fax.
    struct _LDAPData {
        std::int32_t m_iFaxMemory = 0;
        std::int32_t m_iPrimaryPort = 389;
        std::int32_t m_iBackupPort = 389;
        std::int32_t m_iServerFlag = 0;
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
        CXString m_strPrimaryHostName;
        CXString m_strBackupHostName;
        CXString m_strPrimaryIP;
        CXString m_strBackupIP;
        CXString m_strSearchRoot;
    };

    static constexpr std::int32_t kMaximumCacheAgeSeconds = 600;
    static constexpr std::uint32_t kCacheTag = 1;
    // Context id of the download thread's diagnostic context, "RunUpdate".
    static constexpr std::uint32_t kDownloadContextId = 31619;

    explicit DeviceStatus(std::uint64_t queryMask);
    ~DeviceStatus() override;

    // DataSource
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    // Declared by both bases; does nothing.
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    // One download, on the download thread: fills the members under the data
    // lock and sets the changed flag when something differs.
    virtual bool Update() = 0;
    // Fills the LDAP record, on the caller's thread.
    virtual bool GetLDAPServerData() = 0;

    // ThreadedBidi
    std::unique_ptr<ThreadHandle> RunDownloadThread() override;
    bool UpdateDataModelWithBidiInfo() override;
    bool UpdateDataModelWithCachedBidiInfo() override;
    bool ProvideCacheDataBytes(ByteBuffer& bytes) override;
    bool UnpackCachedDataBytes(ByteBuffer& bytes) override;

    // The first tray with that id, or null.
    _TrayState* GetTrayById(DataModelIds::tagValueEnum trayId);
    // What the last Update of the download thread returned, under the data lock.
    bool GetLastUpdateResult();
    // A copy of the LDAP record, under the data lock.
    _LDAPData GetLDAPData();
    // Resets the LDAP record to its defaults (not the LDAP data flag), as
    // both status sources do when they are made and before every read.
    void InitializeLDAPData();

protected:
    // A non-blank "TKDS_SUPPORT" in the product data.
    bool IsWebServiceDevice() const;

    std::vector<_AlertInfo> m_vAlerts;
    DataModelIds::tagValueEnum m_veReserved = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    // A value of "tkdv-saved-job-disk-avail", or unspecified.
    DataModelIds::tagValueEnum m_veSavedJobDiskState = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    std::int32_t m_iSeverityClass = 0;
    // Supply levels in percent or a special value of the SNMP reader; -1: not reported.
    std::int32_t m_iBlackLevel = -1;
    std::int32_t m_iYellowLevel = -1;
    std::int32_t m_iCyanLevel = -1;
    std::int32_t m_iMagentaLevel = -1;
    std::vector<_TrayState> m_vTrays;
    _LDAPData m_ldapData;
    bool m_bLDAPDataRead = false;
    DataModelIds::tagValueEnum m_veControllerFamily = DataModelIds::VALUE_ENUM_UNSPECIFIED;
    CXString m_strLocation;
    bool m_bChanged = true;
    bool m_bLastDownloadResult = false;
    std::uint64_t m_ullQueryMask;
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    ByteBuffer m_rawServiceAnswer;
    std::int32_t m_iLanguageIndex = -1;

private:
    // Writes the model into the data model while the changed flag is set.
    bool UpdateDataModel_Internal();
    void SetDeviceConnection(DataModelIds::tagValueEnum connection);
    void WriteAlerts();
    void WriteSupplies();
    // On the data model's thread: the tray ids of the trays named by text
    // (see _TrayState::m_strTrayName), and the device's trays among the
    // tray names the model takes.
    void EnterTrayNames();
    // The keyword of the "tray-name" value of a tray named by the device's
    // own words, which are the value's display string.
    static CXString DeviceTrayKeyword(const CXString& deviceName);
    void WriteTrays();
    void WriteTray(ListOfFeaturesRef& item, const _TrayState& tray);
    // The media-type value a tray's media name names; none when the name is
    // empty or the data model refuses it as a value keyword.
    std::optional<ValueId> MediaTypeNamed(const CXString& mediaName);
    void WriteJobStorageAndLocation();
    void AnnounceUpdateComplete();
};
