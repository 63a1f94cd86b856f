// The host's network interfaces with an IPv4 address, as the communications
// library lists them (getifaddrs). The list is machine-bound: a test or a
// demo fixes it with TAVIK_NETWORK_INTERFACES, entries "name=address"
// separated by commas ("lo=127.0.0.1,eth0=192.168.1.20"); every entry
// listed there counts as up, an address of 127.0.0.0/8 as loopback, and an
// entry whose address is no IPv4 literal is left out.
#pragma once

#include <vector>

#include "toolbelt/cxstring.h"

struct NetworkInterfaceRecord {
    CXString name;
    CXString ipv4Address;  // dotted form
    bool up = false;
    bool loopback = false;
};

class NetworkInterfaces {
public:
    static constexpr const char* kInterfacesEnvironment = "TAVIK_NETWORK_INTERFACES";

    // Every interface with an IPv4 address, in the system's order (or the
    // order of TAVIK_NETWORK_INTERFACES); empty when none can be listed.
    static std::vector<NetworkInterfaceRecord> GetIPv4Interfaces();
    // Whether the user can reach the internet: an interface of that list is
    // up and not loopback. Nothing is sent to find out (the list, and with
    // it the answer, is what TAVIK_NETWORK_INTERFACES configures).
    static bool CanUserAccessInternet();
};
