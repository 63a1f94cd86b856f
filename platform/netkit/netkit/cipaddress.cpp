#include "netkit/cipaddress.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "netkit/networkinterfaces.h"

namespace {

bool IsIPv6Literal(const std::string& text)
{
    in6_addr address{};
    return inet_pton(AF_INET6, text.c_str(), &address) == 1;
}

bool IsIPv4Literal(const std::string& text)
{
    in_addr address{};
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

// The host part of "host", "host:port", "[v6]", "[v6]:port" or a bare IPv6
// address.
std::string HostOfAddress(const std::string& text)
{
    if (!text.empty() && text[0] == '[') {
        const std::size_t end = text.find(']');
        return end == std::string::npos ? text.substr(1) : text.substr(1, end - 1);
    }
    const std::size_t colon = text.find(':');
    if (colon != std::string::npos && text.find(':', colon + 1) == std::string::npos) {
        return text.substr(0, colon);
    }
    return text;
}

// The address the resolvers make of a numeric host: false for a name.
// AI_NUMERICHOST: the text is only parsed, never looked up.
bool ReadNumericHost(const std::string& host, sockaddr_storage& address)
{
    if (host.empty()) {
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_flags = AI_NUMERICHOST;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return false;
    }
    address = sockaddr_storage{};
    std::memcpy(&address, found->ai_addr, std::min<std::size_t>(found->ai_addrlen, sizeof address));
    ::freeaddrinfo(found);
    return address.ss_family == AF_INET || address.ss_family == AF_INET6;
}

std::string NumericHostText(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = {};
    const void* bytes = address.ss_family == AF_INET
                            ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in&>(address).sin_addr)
                            : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6&>(address).sin6_addr);
    return ::inet_ntop(address.ss_family, bytes, text, sizeof text) != nullptr ? std::string(text) : std::string();
}

bool IsDocumentationIPv4(const unsigned char* octets)
{
    const unsigned prefix = (unsigned(octets[0]) << 16) | (unsigned(octets[1]) << 8) | octets[2];
    return prefix == 0xC00002 || prefix == 0xC63364 || prefix == 0xCB0071;  // 192.0.2, 198.51.100, 203.0.113
}

bool IsReservedName(std::string name)
{
    for (char& c : name) {
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    while (!name.empty() && name.back() == '.') {
        name.pop_back();  // a fully qualified name
    }
    for (const char* domain : {"example", "invalid", "test", "example.com", "example.net", "example.org"}) {
        const std::string suffix = std::string(".") + domain;
        if (name == domain ||
            (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool CIPAddress::IsReservedForDocumentation(const CXString& address)
{
    const std::string host = HostOfAddress(address.ToUtf8());
    sockaddr_storage numeric{};
    if (!ReadNumericHost(host, numeric)) {
        return IsReservedName(host);
    }
    if (numeric.ss_family == AF_INET) {
        return IsDocumentationIPv4(
            reinterpret_cast<const unsigned char*>(&reinterpret_cast<const sockaddr_in&>(numeric).sin_addr.s_addr));
    }
    const unsigned char* bytes = reinterpret_cast<const sockaddr_in6&>(numeric).sin6_addr.s6_addr;
    static const unsigned char kDocumentation[4] = {0x20, 0x01, 0x0D, 0xB8};
    static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
    return std::equal(bytes, bytes + 4, kDocumentation) ||
           (std::equal(bytes, bytes + 12, kMapped) && IsDocumentationIPv4(bytes + 12));
}

CXString CIPAddress::GetNumericHostAddress(const CXString& address)
{
    sockaddr_storage numeric{};
    return ReadNumericHost(HostOfAddress(address.ToUtf8()), numeric) ? CXString::FromUtf8(NumericHostText(numeric))
                                                                     : CXString();
}

CXString CIPAddress::GetOtherSpellingRefusal(const CXString& address)
{
    const std::string host = HostOfAddress(address.ToUtf8());
    sockaddr_storage numeric{};
    if (!ReadNumericHost(host, numeric) || numeric.ss_family != AF_INET) {
        return CXString();
    }
    const std::string dotted = NumericHostText(numeric);
    if (dotted == host || IsDocumentationIPv4(reinterpret_cast<const unsigned char*>(
                              &reinterpret_cast<const sockaddr_in&>(numeric).sin_addr.s_addr))) {
        return CXString();  // the dotted decimal, or an address no request goes to anyway
    }
    return CXString::FromUtf8(host + " is read as the address " + dotted + ": give the address in that form");
}

CXString CIPAddress::WrapIPv6URLIfNeeded(const CXString& address)
{
    const std::string text = address.ToUtf8();
    if (IsIPv6Literal(text)) {
        return CXString::FromUtf8("[" + text + "]");
    }
    return address;
}

bool CIPAddress::ValidateIPFormat(const CXString& address, std::int32_t version, bool /*flag*/)
{
    std::string text = address.ToUtf8();
    const bool bracketed = text.size() > 2 && text.front() == '[' && text.back() == ']';
    if (bracketed) {
        text = text.substr(1, text.size() - 2);
    }
    const bool v6 = IsIPv6Literal(text);
    const bool v4 = !bracketed && IsIPv4Literal(text);
    switch (version) {
    case kIPv4:
        return v4;
    case kIPv6:
        return v6;
    default:
        return v4 || v6;
    }
}

std::int32_t CIPAddress::GetIPVer() const
{
    if (ValidateIPFormat(m_address, kIPv4, false)) {
        return kVersion4;
    }
    return ValidateIPFormat(m_address, kIPv6, false) ? kVersion6 : kVersionNotIP;
}

CXString CIPAddress::GetSingleIPv4HostInterface()
{
    for (const NetworkInterfaceRecord& record : NetworkInterfaces::GetIPv4Interfaces()) {
        if (record.up && !record.loopback) {
            return record.ipv4Address;
        }
    }
    return CXString();
}
