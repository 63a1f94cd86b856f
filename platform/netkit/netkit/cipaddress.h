// Device addresses as the communications library checks and writes them.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class CIPAddress {
public:
    // The versions GetIPVer tells.
    static constexpr std::int32_t kVersionNotIP = 0;
    static constexpr std::int32_t kVersion4 = 1;
    static constexpr std::int32_t kVersion6 = 2;

    CIPAddress() = default;
    explicit CIPAddress(const CXString& address) : m_address(address) {}

    // kVersion4 for an IPv4 literal, kVersion6 for an IPv6 literal (an IPv6
    // literal may be bracketed), kVersionNotIP for anything else: a MAC
    // address, a host name, an empty text.
    std::int32_t GetIPVer() const;

    // The IP versions ValidateIPFormat accepts.
    static constexpr std::int32_t kIPv4 = 0;
    static constexpr std::int32_t kIPv6 = 1;
    static constexpr std::int32_t kIPv4OrIPv6 = 2;

    // An IPv6 literal in square brackets, fit for a URL's host part; any
    // other text (host names, IPv4 addresses, literals already bracketed)
    // as it is.
    static CXString WrapIPv6URLIfNeeded(const CXString& address);
    // Whether the text is an IP address of the version asked for (an IPv6
    // literal may be bracketed). Host names are not. The flag is the callers'.
    static bool ValidateIPFormat(const CXString& address, std::int32_t version, bool flag);

    // The host's own IPv4 address in dotted form: that of the first
    // interface that is up and not the loopback (NetworkInterfaces); empty
    // when the host has none.
    static CXString GetSingleIPv4HostInterface();

private:
    CXString m_address;
};
