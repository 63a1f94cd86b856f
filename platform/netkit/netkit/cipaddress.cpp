#include "netkit/cipaddress.h"

#include <arpa/inet.h>

#include <algorithm>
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
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return IsDocumentationIPv4(reinterpret_cast<const unsigned char*>(&v4.s_addr));
    }
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) {
        const unsigned char* bytes = v6.s6_addr;
        static const unsigned char kDocumentation[4] = {0x20, 0x01, 0x0D, 0xB8};
        static const unsigned char kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        return std::equal(bytes, bytes + 4, kDocumentation) ||
               (std::equal(bytes, bytes + 12, kMapped) && IsDocumentationIPv4(bytes + 12));
    }
    return IsReservedName(host);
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
