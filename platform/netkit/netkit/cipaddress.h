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

    // Whether the address (a host name, an IPv4 address or an IPv6 address,
    // bracketed or bare, each optionally followed by ":port") is reserved for
    // documentation and examples: 192.0.2.0/24, 198.51.100.0/24 and
    // 203.0.113.0/24 (RFC 5737), 2001:db8::/32 (RFC 3849), their IPv4-mapped
    // forms, and names in the domains "example", "invalid" and "test" and
    // under example.com, example.net and example.org (RFC 2606). A numeric
    // host counts as the address the resolvers read it as
    // (GetNumericHostAddress), so "192.000.002.017" and "3221226001" are in
    // the range. Such an address names no device: printers made for
    // fixtures and examples carry one, and the transports end a request to
    // one at once, without a packet or a name lookup.
    static bool IsReservedForDocumentation(const CXString& address);

    // The address a numeric host (of an address as above) stands for, as the
    // resolvers read it (getaddrinfo): besides the dotted decimal they take
    // the forms of inet_aton, parts with a leading 0 in octal, parts with
    // 0x in hexadecimal, fewer than four parts, the last filling the bytes
    // left ("192.000.002.017" is 192.0.2.15, "0xc0.0.2.17", "192.0.529" and
    // "3221226001" are 192.0.2.17). In its usual form ("192.0.2.15",
    // "2001:db8::5"); empty for a host name.
    static CXString GetNumericHostAddress(const CXString& address);
    // Why no request goes to an address whose host is an IPv4 address spelt
    // otherwise than as its dotted decimal: "010.001.002.003 is read as the
    // address 8.1.2.3: give the address in that form". A person who wrote
    // the zeros meant 10.1.2.3, so every transport refuses such a host
    // rather than sends to the address the resolvers make of it. Empty for
    // any other address.
    static CXString GetOtherSpellingRefusal(const CXString& address);

    // The host's own IPv4 address in dotted form: that of the first
    // interface that is up and not the loopback (NetworkInterfaces); empty
    // when the host has none.
    static CXString GetSingleIPv4HostInterface();

private:
    CXString m_address;
};
