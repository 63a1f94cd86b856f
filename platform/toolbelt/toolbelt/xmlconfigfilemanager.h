// The administrator's configuration file, as far as the driver keeps a mark
// of it: when a configuration file was read into the common configuration
// (CommonConfigurationDataManager), whoever read it records its hash in
// the machine's settings, Software\Tavik\CommonConfiguration value
// kHashValue (a REG_DWORD). A non-zero hash says that a configuration is in
// force.
#pragma once

#include <cstdint>
#include <vector>

struct ConfigDataStruct;

class XMLConfigFileManager {
public:
    static constexpr const char* kHashValue = "ConfigurationFileHash";

    // The recorded hash; 0 when none is recorded or the settings cannot be read.
    static std::uint32_t GetHashValueFromRegistery();
    // Reads the common configuration's items into items (replacing what it
    // held) and records their hash as the one in force (0 without items).
    // False when there are none; a store that cannot be written keeps the
    // hash recorded before (reported).
    static bool GetCommonConfigurationData(std::vector<ConfigDataStruct>& items);
};
