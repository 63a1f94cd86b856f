// The status source of devices without the device web service: one
// download asks the device over SNMP for its alerts, supply levels, input
// trays and saved-job disk state, converts the answers into data-model
// values and stores them in the status model under the data lock. The LDAP
// server data the device announces are read on the caller's thread.
//
// The readers chosen depend on the controller family of the product data
// (devicestatussnmp.cpp has the table). Texts from the device become values
// only through the conversions below; what the device sends that they do
// not know becomes "unspecified". Object values are cut to the length of
// the request record (SimpleOID), never beyond.
#pragma once

#include <cstdint>
#include <vector>

#include "deviceinterface/devicestatus.h"
#include "toolbelt/cxstring.h"

class DeviceSnmpSession;

class DeviceStatusSNMP : public DeviceStatus {
public:
    // The query-mask bit that asks for status, supplies and trays.
    static constexpr std::uint64_t kQueryStatus = 2;
    // Texts of the caller's resource module.
    static constexpr std::uint32_t kInterfaceLanguageText = 4099;
    static constexpr std::uint32_t kNoDetailText = 1151;

    // The device identifier is kept, not used by the queries; an empty
    // community leaves the library's default in place.
    DeviceStatusSNMP(const void* resourceModule, const CXString& deviceIdentifier, const CXString& community,
                     std::uint64_t queryMask);
    ~DeviceStatusSNMP() override;

    bool Update() override;
    bool GetLDAPServerData() override;

    // The device's texts as data-model values; an empty text, or one the
    // rules do not know, gives "unspecified".
    static DataModelIds::tagValueEnum ConvertSNMPTrayIdToTrayId(CXString text);
    DataModelIds::tagValueEnum ConvertSNMPTypeToTrayType(CXString text);
    static DataModelIds::tagValueEnum ConvertSNMPColorToTrayColor(CXString text);

protected:
    // The four steps of Update.
    bool UpdateStatusString();
    bool UpdateTonerLevels();
    bool UpdateTrayStatus();
    void UpdateSavedJobAbilities();

    bool GetTamarackStatusStrings(std::vector<_AlertInfo>& alerts);
    bool GetHalcyonProductionStatus(std::vector<_AlertInfo>& alerts);
    bool GetTamarackDeviceLocation();

    bool GetTonerLevels();
    bool GetV52TamarackTonerLevels();
    bool GetTamarackTonerLevels();

    bool GetTamarackTrayStatus(std::vector<_TrayState>& trays);
    bool GetHalcyon4TrayStatus(std::vector<_TrayState>& trays);

    const CXString& GetDeviceIdentifier() const { return m_strDeviceIdentifier; }

private:
    // A session as every query of this source opens it.
    DeviceSnmpSession OpenSession();
    bool IsStopRequested() const { return m_stopEvent.IsSet(); }
    // Stores a level under the data lock; a change sets the changed flag.
    void StoreLevel(std::int32_t& member, std::int32_t level);
    // The tray walk of both readers: for trays 1 to 9 while the tray's
    // prtInputStatus (the probe) answers, one request for the columns;
    // true when the first probe answered.
    template <class PerTray>
    bool WalkTrays(const std::vector<int>& columns, PerTray&& perTray);
    bool IsModel(const char* listName) const;
    DataModelIds::tagValueEnum ProductControllerFamily() const;

    CXString m_strDeviceIdentifier;
    CXString m_strCommunity;
    CXString m_strInterfaceLanguage;
    CXString m_strNoDetailText;
};
