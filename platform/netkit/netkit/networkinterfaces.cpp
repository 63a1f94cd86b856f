#include "netkit/networkinterfaces.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Whether the text is an IPv4 literal; its address in host order when it is.
bool ParseIPv4(const std::string& text, std::uint32_t& address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) {
        return false;
    }
    address = ntohl(parsed.s_addr);
    return true;
}

std::vector<NetworkInterfaceRecord> InterfacesFromEnvironment(const std::string& text)
{
    std::vector<NetworkInterfaceRecord> records;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find(',', start), text.size());
        const std::string entry = text.substr(start, end - start);
        const std::size_t equals = entry.find('=');
        std::uint32_t address = 0;
        if (equals != std::string::npos && equals > 0 && ParseIPv4(entry.substr(equals + 1), address)) {
            NetworkInterfaceRecord record;
            record.name = CXString::FromUtf8(entry.substr(0, equals));
            record.ipv4Address = CXString::FromUtf8(entry.substr(equals + 1));
            record.up = true;
            record.loopback = (address >> 24) == 127;
            records.push_back(record);
        }
        start = end + 1;
    }
    return records;
}

}  // namespace

std::vector<NetworkInterfaceRecord> NetworkInterfaces::GetIPv4Interfaces()
{
    if (const char* fixed = std::getenv(kInterfacesEnvironment); fixed != nullptr && *fixed != '\0') {
        return InterfacesFromEnvironment(fixed);
    }
    std::vector<NetworkInterfaceRecord> records;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return records;
    }
    for (const ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET) {
            continue;
        }
        char text[INET_ADDRSTRLEN] = {};
        const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) == nullptr) {
            continue;
        }
        NetworkInterfaceRecord record;
        record.name = CXString::FromUtf8(entry->ifa_name != nullptr ? entry->ifa_name : "");
        record.ipv4Address = CXString::FromUtf8(text);
        record.up = (entry->ifa_flags & IFF_UP) != 0 && (entry->ifa_flags & IFF_RUNNING) != 0;
        record.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        records.push_back(record);
    }
    ::freeifaddrs(list);
    return records;
}

bool NetworkInterfaces::CanUserAccessInternet()
{
    for (const NetworkInterfaceRecord& record : GetIPv4Interfaces()) {
        if (record.up && !record.loopback) {
            return true;
        }
    }
    return false;
}
