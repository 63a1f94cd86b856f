// What the communications library learns of a device at an address: its
// identification texts and a few flags. Detection asks the device over SNMP
// (its system object identifier, its description and the model name of its
// first Host Resources device).
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class PrintingDevice {
public:
    PrintingDevice() = default;
    PrintingDevice(const PrintingDevice&) = default;
    PrintingDevice& operator=(const PrintingDevice&) = default;
    ~PrintingDevice() = default;

    // The same device: the same address and hardware address, whatever the
    // rest says (case-sensitive).
    bool operator==(const PrintingDevice& other) const
    {
        return m_strIPAddress == other.m_strIPAddress && m_strHardwareAddress == other.m_strHardwareAddress;
    }

    // True when the device answered with its object identifier and a model
    // name; the fields then hold what it said. The two first flags and the
    // web-service flag are the callers' (detection here is over SNMP only;
    // the web-service flag is recorded). The community is used for this
    // conversation only and never kept.
    bool GetIdentification(const CXString& address, bool flag1, bool flag2, bool mayUseWebService,
                           const CXString& readCommunity);

    // Whether a system object identifier names one of the maker's devices:
    // it lies under the maker's enterprise, 1.3.6.1.4.1.57319.
    static bool IsTavikDevice(const CXString& objectIdentifier);

    // Seventeen texts, then two flags and two numbers, in this order.
    CXString m_strHostName;
    CXString m_strIPAddress;
    CXString m_strIPv6Address;
    CXString m_strSubnetMask;
    CXString m_strGateway;
    CXString m_strHardwareAddress;
    CXString m_strManufacturer;
    CXString m_strModelName;
    CXString m_strSerialNumber;
    CXString m_strLocation;
    CXString m_strContact;
    CXString m_strFirmwareVersion;
    CXString m_strSystemDescription;
    CXString m_strObjectIdentifier;
    CXString m_strDeviceId;
    CXString m_strWebServiceVersion;
    CXString m_strUpTime;
    bool m_bMayUseWebService = false;
    bool m_bResponded = false;
    std::int32_t m_iPort = 0;
    std::int32_t m_iProtocol = 0;
};
