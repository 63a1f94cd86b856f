// The user tray mappings of a printer's data, which any process (or anything
// else) may have written. The first byte picks how the rest is stored: even,
// as the uncompressed blob, compressed and under the CRC value that matches
// it, so that its entries are read; odd, as the stored value itself, under a
// CRC value taken from its first four bytes. The mappings are then read and
// looked up through the application feature services.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/trayhandler.h"
#include "fuzzsupport.h"
#include "toolbelt/cabcompressedbuffer.h"
#include "toolbelt/crc32.h"
#include "toolbelt/printer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const Printer printer(CXString("fuzz tray mappings"));
    const HANDLE handle = printer.GetPrinterHandle(false);
    const ByteBuffer rest = fuzzsupport::Buffer(data + 1, size - 1);
    std::uint32_t crc = 0;
    ByteBuffer stored = rest;
    if (data[0] % 2 == 0) {
        ByteBuffer zeroed = rest;
        if (zeroed.GetSize() >= 4) {
            std::memset(zeroed.GetData(), 0, 4);
        }
        crc = Crc32::GetCrc(zeroed.GetData(), zeroed.GetSize(), TrayHandler::kTrayMappingsCrcSeed);
        CabCompressedBuffer::CompressBuffer(rest, stored, -1);
    } else if (rest.GetSize() >= 4) {
        std::memcpy(&crc, rest.GetData(), 4);
    }
    printer.SetPrinterDataBytes(CXString(TrayHandler::kTrayMappingsValue), stored);
    printer.SetPrinterDataDword(CXString(TrayHandler::kTrayMappingCrcValue), crc);

    fuzzsupport::Refusing([&] {
        ApplicationFeatureServices services(nullptr, nullptr, nullptr, handle, nullptr);
        services.IsTrayMappingEnabled();
        std::vector<_tag_InputBinRec> mappings;
        services.GetTrayMappings(mappings);
        for (const _tag_InputBinRec& mapping : mappings) {
            services.GetTrayValueForMsBinId(mapping.binId);
            services.GetTrayNameForMsBinId(mapping.binId);
            services.DescribeTrayMapping(mapping.binId);
            services.GetMsBinIdForTrayValue(ValueId(static_cast<DataModelIds::tagValueEnum>(mapping.trayValue)), false);
        }
        services.GetTrayMappingName();
        // What was read is written again.
        services.SaveTrayMappings(services.GetTrayMappingName());
    });
    return 0;
}
