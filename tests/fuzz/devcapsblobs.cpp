// Device-capability answers from printer data, which any process may have
// written: the first byte picks the answer's value, the rest is stored as
// it. Every index of that answer is then asked, counted and copied out into
// room for what was reported, and the vector queries and the loaders read
// it; a blob whose records do not fit its size must count as absent.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "fuzzsupport.h"
#include "toolbelt/printer.h"
#include "win/devicecapabilities.h"

namespace {

const WORD kFuzzIndexes[] = {
    DC_PAPERS,         DC_PAPERSIZE,        DC_PAPERNAMES,          DCX_PAPERRECORDS,     DCX_PAPERNAMESMULTISZ,
    DC_BINS,           DC_BINNAMES,         DCX_BINNAMESMULTISZ,    DCX_BINPAIRS,         DCX_BINVALUES,
    DC_MEDIATYPES,     DC_MEDIATYPENAMES,   DCX_MEDIACOLORS,        DC_MEDIAREADY,        DCX_MEDIAREADYMULTISZ,
    DC_FILEDEPENDENCIES, DC_MINEXTENT,      DC_MAXEXTENT,           DC_DUPLEX,            DC_COPIES,
    DC_COLORDEVICE,    DCX_TRAYMAPPING,     DC_STAPLE,              DC_ENUMRESOLUTIONS,   DCX_RESOLUTIONRECORDS,
};

// The largest element an index copies out, in bytes.
constexpr std::size_t kLargestElement = 152;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    Printer printer(CXString("fuzz device capabilities"));
    if (printer.GetPrinterPort().IsEmpty()) {
        printer.SetCurrentPrinterIPOrHost(CXString("192.0.2.99"));
    }
    const HANDLE handle = printer.GetPrinterHandle(false);
    const auto answer = static_cast<MSDeviceCapabilities::AnswerKind>(data[0] % MSDeviceCapabilities::kAnswerCount);
    const ByteBuffer blob = fuzzsupport::Buffer(data + 1, size - 1);
    {
        MSDeviceCapabilities writer;
        writer.Initialize(handle, nullptr, false, 1, 0, 0);
        writer.RefreshDataCache(true);
        const CXString flags("XCapsFlags");
        const std::uint8_t someFlags[4] = {0xFF, 0xFF, 0xFF, 0x00};
        const ByteBuffer flagBytes(someFlags, sizeof someFlags);
        writer.WriteCacheValue(flags, &flagBytes);
        writer.WriteCacheValue(CXString(MSDeviceCapabilities::GetAnswerLayout(answer).valueName), &blob);
    }
    MSDeviceCapabilities reader;
    for (const WORD index : kFuzzIndexes) {
        std::uint32_t count = 0;
        const HRESULT code = reader.GetCachedDeviceCapabilities(nullptr, handle, nullptr, index, nullptr, nullptr,
                                                                nullptr, DEVCAPS_UNKNOWN_CAPACITY, &count);
        if (FAILED(code)) {
            continue;
        }
        // Room for what was reported, bounded; the copy-out must keep to it.
        const std::uint32_t capacity = std::min<std::uint32_t>(count, 4096);
        std::vector<std::uint8_t> room(std::size_t{capacity} * kLargestElement + 1);
        std::uint32_t result = 0;
        reader.GetCachedDeviceCapabilities(nullptr, handle, nullptr, index, room.data(), nullptr, nullptr, capacity,
                                           &result);
    }
    MsCachedDeviceCapabilities cached;
    cached.GetPaperDatabase(handle);
    cached.GetResolutionEnums(handle);
    cached.GetInputBinData(handle);
    std::vector<DevCapsIdName> names;
    reader.GetMediaTypeCachedDeviceCapabilitiesVector(handle, nullptr, names);
    reader.GetMediaColorCachedDeviceCapabilitiesVector(handle, nullptr, names);
    std::vector<DevCapsIdValueName> levels;
    reader.GetPrintQualityLevelCachedDeviceCapabilitiesVector(handle, nullptr, levels);
    reader.GetStaplingOptionsCachedDeviceCapabilitiesVector(handle, nullptr, levels);
    std::vector<CXString> binNames;
    reader.GetInputBinNamesCachedDeviceCapabilitiesVector(handle, nullptr, binNames);
    std::vector<DevCapsBinPair> pairs;
    reader.GetInputBinEnumPairsCachedDeviceCapabilitiesVector(handle, nullptr, pairs);
    MSDeviceCapabilities loader;
    loader.Initialize(handle, nullptr, false, 1, 0, 1);
    loader.LoadAllCapabilityCaches(1, 0, true, false);
    return 0;
}
