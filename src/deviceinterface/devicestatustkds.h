// The status source of devices with the device web service (a non-blank
// "TKDS_SUPPORT" in the product data): one get-printer-attributes request
// per download, whose XML answer the status model hands to the data model's
// document import; the LDAP server data come from the same kind of answer.
//
// An answer is taken only when the transfer succeeded, it is not empty, it
// is a get-printer-attributes response and it is well-formed XML; anything
// else is traced and leaves the last answer taken in place.
#pragma once

#include <cstdint>

#include "deviceinterface/devicestatus.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"

class DeviceStatusTKDS : public DeviceStatus {
public:
    // The retry flag gives two attempts of at most kQuickAttemptMilliseconds
    // each; without it one attempt of at most kSingleAttemptMilliseconds.
    static constexpr std::uint32_t kQuickAttemptMilliseconds = 5000;
    static constexpr std::uint32_t kSingleAttemptMilliseconds = 10000;
    static constexpr const char* kAnswerMarker = "<GetPrinterElementsResponse";

    DeviceStatusTKDS(const void* printer, std::uint64_t queryMask, bool retry);
    ~DeviceStatusTKDS() override;

    bool Update() override;
    // Asks the device only while the LDAP record holds no device data.
    bool GetLDAPServerData() override;

protected:
    // The status request, or the one for the LDAP data only.
    CXString BuildRequest(bool ldapOnly) const;

private:
    bool UpdateLDAPServerDataWithTKDSDataXML(ByteBuffer answer);
    // Sends the request once; true when the device answered with something.
    bool Attempt(const CXString& request, std::uint32_t timeoutMilliseconds, ByteBuffer& answer, int& result);

    CXString m_strLanguage;
    bool m_bRetry;
};
