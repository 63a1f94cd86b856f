#include "devcapscommand.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "printabletext.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/printer.h"
#include "uicore/uicoredriver.h"
#include "win/devicecapabilities.h"

namespace {

const char* const kDevcapsPrinterName = "Tavik Device Capabilities";
// The printer's port (an address of the documentation range): the answers
// are cached per port.
const char* const kDevcapsPrinterPort = "192.0.2.17";
constexpr std::int32_t kDevcapsCallerMode = 1;

// How an answer is printed.
enum class DevcapsShape {
    Word,       // 16-bit numbers
    Long,       // 32-bit numbers
    Pair,       // two 32-bit numbers: sizes, resolutions
    BinPair,    // 16-bit bin number, 16 bits left alone, 32-bit tray value
    Slot24,     // names in 24-character slots
    Slot64,     // names in 64-character slots
    Packed,     // a packed list of names
    Record152,  // whole paper records, in hexadecimal
    Record76,   // whole resolution records, in hexadecimal
    Scalar,     // the result itself
    Extent,     // the result's two 16-bit halves
};

struct DevcapsCapability {
    WORD index;
    DevcapsShape shape;
};

const std::map<std::string, DevcapsCapability>& DevcapsCapabilities()
{
    static const std::map<std::string, DevcapsCapability> table = {
        {"fields", {DC_FIELDS, DevcapsShape::Scalar}},
        {"papers", {DC_PAPERS, DevcapsShape::Word}},
        {"papersize", {DC_PAPERSIZE, DevcapsShape::Pair}},
        {"minextent", {DC_MINEXTENT, DevcapsShape::Extent}},
        {"maxextent", {DC_MAXEXTENT, DevcapsShape::Extent}},
        {"bins", {DC_BINS, DevcapsShape::Word}},
        {"duplex", {DC_DUPLEX, DevcapsShape::Scalar}},
        {"binnames", {DC_BINNAMES, DevcapsShape::Slot24}},
        {"enumresolutions", {DC_ENUMRESOLUTIONS, DevcapsShape::Pair}},
        {"filedependencies", {DC_FILEDEPENDENCIES, DevcapsShape::Slot64}},
        {"papernames", {DC_PAPERNAMES, DevcapsShape::Slot64}},
        {"copies", {DC_COPIES, DevcapsShape::Scalar}},
        {"collate", {DC_COLLATE, DevcapsShape::Scalar}},
        {"printrate", {DC_PRINTRATE, DevcapsShape::Scalar}},
        {"printrateunit", {DC_PRINTRATEUNIT, DevcapsShape::Scalar}},
        {"printermem", {DC_PRINTERMEM, DevcapsShape::Scalar}},
        {"mediaready", {DC_MEDIAREADY, DevcapsShape::Slot64}},
        {"staple", {DC_STAPLE, DevcapsShape::Scalar}},
        {"printrateppm", {DC_PRINTRATEPPM, DevcapsShape::Scalar}},
        {"colordevice", {DC_COLORDEVICE, DevcapsShape::Scalar}},
        {"mediatypenames", {DC_MEDIATYPENAMES, DevcapsShape::Slot64}},
        {"mediatypes", {DC_MEDIATYPES, DevcapsShape::Long}},
        {"mediacolors", {DCX_MEDIACOLORS, DevcapsShape::Long}},
        {"traymapping", {DCX_TRAYMAPPING, DevcapsShape::Scalar}},
        {"paperrecords", {DCX_PAPERRECORDS, DevcapsShape::Record152}},
        {"binnamesmultisz", {DCX_BINNAMESMULTISZ, DevcapsShape::Packed}},
        {"resolutionrecords", {DCX_RESOLUTIONRECORDS, DevcapsShape::Record76}},
        {"mediareadymultisz", {DCX_MEDIAREADYMULTISZ, DevcapsShape::Packed}},
        {"papernamesmultisz", {DCX_PAPERNAMESMULTISZ, DevcapsShape::Packed}},
        {"colorvalue", {DCX_COLORVALUE, DevcapsShape::Scalar}},
        {"binpairs", {DCX_BINPAIRS, DevcapsShape::BinPair}},
        {"binvalues", {DCX_BINVALUES, DevcapsShape::Long}},
        {"collatevalue", {DCX_COLLATEVALUE, DevcapsShape::Scalar}},
    };
    return table;
}

std::size_t DevcapsElementBytes(DevcapsShape shape)
{
    switch (shape) {
    case DevcapsShape::Word:
        return 2;
    case DevcapsShape::Long:
        return 4;
    case DevcapsShape::Pair:
    case DevcapsShape::BinPair:
        return 8;
    case DevcapsShape::Slot24:
        return 48;
    case DevcapsShape::Slot64:
        return 128;
    case DevcapsShape::Packed:
        return 2;
    case DevcapsShape::Record152:
        return 152;
    case DevcapsShape::Record76:
        return 76;
    default:
        return 0;
    }
}

template <class T>
T DevcapsAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

CXString DevcapsText(const std::vector<std::uint8_t>& bytes, std::size_t offset, std::size_t characters)
{
    std::u16string text;
    for (std::size_t i = 0; i < characters && offset + 2 * i + 1 < bytes.size(); ++i) {
        const auto unit = DevcapsAt<char16_t>(bytes, offset + 2 * i);
        if (unit == 0) {
            break;
        }
        text.push_back(unit);
    }
    return CXString(std::move(text));
}

void PrintDevcapsElements(const std::vector<std::uint8_t>& bytes, std::uint32_t count, DevcapsShape shape,
                          std::FILE* out)
{
    const std::size_t size = DevcapsElementBytes(shape);
    if (shape == DevcapsShape::Packed) {
        // Texts one after another, each ended by one NUL.
        std::size_t at = 0;
        const std::size_t end = std::size_t{count} * 2;
        while (at < end) {
            const CXString text = DevcapsText(bytes, at, (end - at) / 2);
            std::fprintf(out, "%s\n", PrintableText(text).c_str());
            at += (static_cast<std::size_t>(text.GetLength()) + 1) * 2;
        }
        return;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = i * size;
        switch (shape) {
        case DevcapsShape::Word:
            std::fprintf(out, "%u\n", static_cast<unsigned>(DevcapsAt<std::uint16_t>(bytes, at)));
            break;
        case DevcapsShape::Long:
            std::fprintf(out, "%d\n", static_cast<int>(DevcapsAt<std::int32_t>(bytes, at)));
            break;
        case DevcapsShape::Pair:
            std::fprintf(out, "%d %d\n", static_cast<int>(DevcapsAt<std::int32_t>(bytes, at)),
                         static_cast<int>(DevcapsAt<std::int32_t>(bytes, at + 4)));
            break;
        case DevcapsShape::BinPair:
            std::fprintf(out, "%u %d\n", static_cast<unsigned>(DevcapsAt<std::uint16_t>(bytes, at)),
                         static_cast<int>(DevcapsAt<std::int32_t>(bytes, at + 4)));
            break;
        case DevcapsShape::Slot24:
        case DevcapsShape::Slot64:
            std::fprintf(out, "%s\n", PrintableText(DevcapsText(bytes, at, size / 2)).c_str());
            break;
        default: {
            std::string hex;
            static const char kDigits[] = "0123456789abcdef";
            for (std::size_t b = 0; b < size; ++b) {
                hex.push_back(kDigits[bytes[at + b] >> 4]);
                hex.push_back(kDigits[bytes[at + b] & 0xF]);
            }
            std::fprintf(out, "%s\n", hex.c_str());
            break;
        }
        }
    }
}

// Whether the printer's data holds a current answer for the index: the
// stored flags are there and the answer loads (the papers also matching
// the forms as they are now).
bool DevcapsAnswerIsCurrent(HANDLE printer, WORD index)
{
    MSDeviceCapabilities reader;
    reader.Initialize(printer, nullptr, nullptr, kDevcapsCallerMode, nullptr, 1);
    return reader.RefreshDataCache(false) && reader.GetCapsFlags() != 0 && reader.LoadCapabilityCache(index, 1, 0) == S_OK;
}

void BuildDevcapsAnswers(HANDLE printer)
{
    MSDeviceCapabilities builder;
    builder.Initialize(printer, nullptr, nullptr, kDevcapsCallerMode, nullptr, 0);
    ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, printer, &builder);
    devcapsdevicemodel::DevcapsModel model({&builder}, services);
    builder.FinishInitialization();
}

}  // namespace

int RunDevcapsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    if (arguments.size() != 1) {
        std::fprintf(err, "tavik-host devcaps: usage: tavik-host devcaps CAPABILITY\n");
        return 1;
    }
    const auto found = DevcapsCapabilities().find(arguments[0]);
    if (found == DevcapsCapabilities().end()) {
        std::fprintf(err, "tavik-host devcaps: unknown capability \"%s\"\n", PrintableText(arguments[0]).c_str());
        return 1;
    }
    const DevcapsCapability capability = found->second;
    Printer printer{CXString(kDevcapsPrinterName)};
    if (printer.GetPrinterPort().IsEmpty()) {
        printer.SetCurrentPrinterIPOrHost(CXString(kDevcapsPrinterPort));
    }
    // The printer's driver uses the system's workflow plug-in.
    printer.SetPrinterDataDword(CXString("XWorkflowDLL"), 3);
    const HANDLE handle = printer.GetPrinterHandle(false);
    if (!DevcapsAnswerIsCurrent(handle, capability.index)) {
        BuildDevcapsAnswers(handle);
        std::fprintf(err, "devcaps: built the answers from the data model\n");
    }

    // The print system's DeviceCapabilitiesW for this printer goes to the
    // driver's user-interface plug-in (beside the core user-interface
    // driver), which answers from the answers cached in the printer's data;
    // the command asks the print system.
    std::string loadError;
    const std::unique_ptr<UiCoreDriver> core = UiCoreDriver::Load(UiCoreDriver::PluginBesideCore(), loadError);
    if (core == nullptr) {
        std::fprintf(err, "tavik-host devcaps: %s\n", PrintableText(loadError).c_str());
        return 1;
    }
    const std::u16string device(CXString(kDevcapsPrinterName).c_str());
    core->Serve(device);
    const std::size_t elementBytes = DevcapsElementBytes(capability.shape);
    const auto notAnswered = [&]() {
        std::fprintf(err, "tavik-host devcaps: %s is not answered\n", arguments[0].c_str());
        return 1;
    };
    if (elementBytes == 0) {
        const int result = DeviceCapabilitiesW(device.c_str(), nullptr, capability.index, nullptr, nullptr);
        if (result == -1) {
            return notAnswered();
        }
        const auto value = static_cast<std::uint32_t>(result);
        if (capability.shape == DevcapsShape::Extent) {
            std::fprintf(out, "%u %u\n", value & 0xFFFFu, value >> 16);
        } else {
            std::fprintf(out, "%u\n", value);
        }
        return 0;
    }
    // First the number of elements, then the elements into room for that many.
    const int counted = DeviceCapabilitiesW(device.c_str(), nullptr, capability.index, nullptr, nullptr);
    if (counted == -1) {
        return notAnswered();
    }
    std::uint32_t count = counted > 0 ? static_cast<std::uint32_t>(counted) : 0;
    std::vector<std::uint8_t> bytes(std::max<std::size_t>(std::size_t{count} * elementBytes, 2));
    if (count > 0) {
        const int copied = DeviceCapabilitiesW(device.c_str(), nullptr, capability.index,
                                               reinterpret_cast<LPWSTR>(bytes.data()), nullptr);
        if (copied == -1) {
            return notAnswered();
        }
        count = std::min(count, copied > 0 ? static_cast<std::uint32_t>(copied) : 0u);
    }
    PrintDevcapsElements(bytes, count, capability.shape, out);
    return 0;
}
