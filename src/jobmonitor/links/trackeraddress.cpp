/*
 * Turns a device address into the form used in links: the host and port are split, a "::" in the
 * host is written out as zero groups, and an IPv6 host gets its brackets before the port is joined
 * on again. The split has to come first, or the port's colon would count as one of the host's.
 */
#include "jobmonitor/links/trackeraddress.h"

#include <algorithm>

namespace {

// The host's "::" written out: c colons in all, 7 - c groups of zeros more.
std::u16string AddressExpandHost(const std::u16string& host)
{
    const std::size_t gap = host.find(u"::");
    if (gap == std::u16string::npos) {
        return host;
    }
    const int colons = static_cast<int>(std::count(host.begin(), host.end(), u':'));
    // "fe80::1" has 2 colons, so 5 groups are missing; with the one the filler starts with, 6 zero
    // groups stand between fe80 and 1. Eight colons would give -1, hence the floor of 0.
    const int missing = std::max(0, 7 - colons);
    std::u16string filler;
    if (host.back() == u':') {
        filler = u":0:0";
        for (int i = 0; i < missing; ++i) {
            filler += u":0";
        }
    } else if (host.front() == u':') {
        filler = u"0:0:";
        for (int i = 0; i < missing; ++i) {
            filler += u"0:";
        }
    } else {
        filler = u":0:";
        for (int i = 0; i < missing; ++i) {
            filler += u"0:";
        }
    }
    return host.substr(0, gap) + filler + host.substr(gap + 2);
}

}  // namespace

CXString DeviceAddressInUrlForm(const CXString& address)
{
    std::u16string host = address.Str();
    std::u16string port;
    if (!host.empty() && host.front() == u'[') {
        // "[host]" or "[host]:port": the brackets are put back below.
        const std::size_t close = host.find(u']');
        if (close != std::u16string::npos) {
            port = host.substr(close + 1);
            host = host.substr(1, close - 1);
        } else {
            host = host.substr(1);
        }
    } else if (std::count(host.begin(), host.end(), u':') == 1) {
        // One colon: a host name or IPv4 address with its port.
        const std::size_t colon = host.find(u':');
        // The port keeps its colon, so host and port can simply be joined at the end.
        port = host.substr(colon);
        host = host.substr(0, colon);
    }
    // Without a host, as in "" or ":8080", the address goes back unchanged.
    if (host.empty()) {
        return address;
    }
    host = AddressExpandHost(host);
    if (host.find(u'.') == std::u16string::npos && host.find(u':') != std::u16string::npos) {
        host = u"[" + host + u"]";
    }
    return CXString(host + port);
}
