// The features that hold passcodes, passwords and SNMP write communities.
// They travel to the device in job tickets and DEVMODEs, but the data
// model's stored state (printer data shared by every user of the printer)
// never carries them, and neither does the trace.
#pragma once

#include <cstdint>

#include "toolbelt/attributebyteslist.h"
#include "toolbelt/attributebytesrawlist.h"

class SecretFeatures {
public:
    static bool IsSecretFeature(std::int32_t featureEnum);
    // A copy of the list without the entries of secret features, at any
    // depth of nested collections.
    static AttributeBytesRawList WithoutSecretFeatures(const AttributeBytesRawList& list);
    // Dumps the list to the trace, secret entries and the SNMP read
    // community left out.
    static void DumpWithoutSecretFeatures(const AttributeBytesList& list);
};
