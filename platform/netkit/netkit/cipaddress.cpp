#include "netkit/cipaddress.h"

#include <arpa/inet.h>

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

}  // namespace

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
