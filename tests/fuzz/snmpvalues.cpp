// Texts an SNMP device answers with, as the status source converts them:
// tray names, media types and colours, and the last index of an object name.
#include <cstddef>
#include <cstdint>

#include "deviceinterface/devicesnmpsession.h"
#include "deviceinterface/devicestatussnmp.h"
#include "fuzzsupport.h"

namespace snmpvalues_fuzz {

// An octet string one octet to a unit, as netkit hands it over, cut to the
// length of a value record.
CXString OctetText(const std::uint8_t* data, std::size_t size)
{
    std::u16string units;
    for (std::size_t i = 0; i < size && i < static_cast<std::size_t>(SimpleOID::kMaxValueLength); ++i) {
        units.push_back(static_cast<char16_t>(data[i]));
    }
    return CXString(units);
}

DeviceStatusSNMP& Source()
{
    static DeviceStatusSNMP source(nullptr, CXString(), CXString(), 0);
    return source;
}

}  // namespace snmpvalues_fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CXString text = snmpvalues_fuzz::OctetText(data, size);
    fuzzsupport::Refusing([&] {
        DeviceStatusSNMP::ConvertSNMPTrayIdToTrayId(text);
        DeviceStatusSNMP::ConvertSNMPColorToTrayColor(text);
        snmpvalues_fuzz::Source().ConvertSNMPTypeToTrayType(text);
        DeviceSnmpSession::LastIndex(text);
    });
    return 0;
}
