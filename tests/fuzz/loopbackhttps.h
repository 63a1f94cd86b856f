// For the fuzz targets of sources that send credentials: those try HTTPS on
// the configured port first and fall back to plain HTTP only when nothing
// speaks TLS there. Port 1 of the loopback host refuses at once, so every
// request goes to the plain loopback server.
#pragma once

#include "toolbelt/registrykey.h"

namespace fuzzsupport {

inline void RefuseHttps()
{
    static const bool refused = [] {
        RegistryKey settings(3, "Software\\Tavik\\netkit", KEY_ALL_ACCESS, true);
        settings.SetLongValue("HttpsPort", 1);
        return true;
    }();
    (void)refused;
}

}  // namespace fuzzsupport
