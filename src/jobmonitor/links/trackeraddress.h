// The device address as the tracker's pages put it into addresses: an IPv6
// address with "::" written out in full and enclosed in square brackets; an
// IPv4 address or a host name as given. A port after the host stays after
// it ("[fe80:0:0:0:0:0:0:1]:8080").
#pragma once

#include "toolbelt/cxstring.h"

CXString DeviceAddressInUrlForm(const CXString& address);
