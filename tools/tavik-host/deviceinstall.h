// tavik-host device ADDRESS[:PORT] install NAME [--raw-port PORT] [K=V ...]:
// adds printer NAME to the print system as `tavik-host print` adds its own,
// on the model `tavik-host device` drives (catalogued as the product serving
// the device), with the device as its port (its jobs go to the device's raw
// port PORT, 9100 when not given), the SNMP communities "public" and
// "private" and the K=V as its device settings (a keyword of a value of the
// feature is that value, any other text a string), and the job monitor
// printwatch (beside tavik-host) as its job-monitor file. Prints
// "installed NAME".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The settings: KEYWORD=VALUE each; the reason when one is refused.
int RunDeviceInstall(const std::string& address, const std::string& printerName,
                     const std::vector<std::string>& settings, std::FILE* out, std::FILE* err);
