#include "devcapscommand.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/tavikui/devicecapabilities/devicecapabilitiescachefront.h"
#include "devcapsdevicemodel.h"
#include "devicelikemodel.h"
#include "fixtureproducts.h"
#include "printabletext.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "uicore/uicoredriver.h"
#include "win/devicecapabilities.h"
#include "win/statedatabase.h"
#include "win/unicodetext.h"

namespace {

const char* const kDevcapsPrinterName = "Tavik Device Capabilities";
// The printer's port (an address of the documentation range): the answers
// are cached per port.
const char* const kDevcapsPrinterPort = "192.0.2.17";
constexpr std::int32_t kDevcapsCallerMode = 1;
// The driver's dependent files, as an installer of the printer writes them.
constexpr const char16_t* kDevcapsDependentFiles[] = {u"libpanelsC.so", u"libpsrenderH.so", u"libflowplugC.so",
                                                      u"libticketsC.so", u"libkeystoneC.so", u"libtoolbeltC.so"};
// How many asks --times allows, and the longest --pause between them.
constexpr std::uint32_t kDevcapsFewestTimes = 1;
constexpr std::uint32_t kDevcapsMostTimes = 100;
constexpr std::uint32_t kDevcapsLongestPauseMs = 60000;
// The user-interface plug-in's diagnostic counter of its in-memory cache's
// answers.
constexpr std::uint32_t kDevcapsCacheHitCounter = DeviceCapabilitiesCacheFront::kHitCounter;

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

}  // namespace

// The papers also match the forms as they are now.
bool DevcapsAnswerIsCurrent(HANDLE printer, WORD index)
{
    MSDeviceCapabilities reader;
    reader.Initialize(printer, nullptr, false, kDevcapsCallerMode, 0, 1);
    return reader.RefreshDataCache(false) && reader.GetCapsFlags() != 0 && reader.LoadCapabilityCache(index, 1, 0) == S_OK;
}

void BuildDevcapsAnswers(HANDLE printer, const std::vector<DataSource*>& furtherSources)
{
    MSDeviceCapabilities builder;
    builder.Initialize(printer, nullptr, false, kDevcapsCallerMode, 0, 0);
    ApplicationFeatureServices services(nullptr, &devicelikemodel::NoProductStrings(), nullptr, printer, &builder);
    std::vector<DataSource*> sources = furtherSources;
    sources.push_back(&builder);
    devcapsdevicemodel::DevcapsModel model(sources, services);
    builder.FinishInitialization();
}

namespace {

// The product the printer's stored answers were built for, as an
// installation keeps the model of a printer ("xModelId"); empty when
// they were built for none named.
constexpr const char* kDevcapsProductValue = "xModelId";

std::string DevcapsAnswersProduct(const Printer& printer)
{
    const std::vector<CXString> held = printer.GetPrinterDataStrings(CXString(kDevcapsProductValue));
    return held.empty() ? std::string() : held.front().ToUtf8();
}

void SetDevcapsAnswersProduct(const Printer& printer, const char* productId)
{
    std::u16string text = Utf8ToUtf16(productId);
    text.push_back(u'\0');
    printer.SetPrinterDataExWrapper(CXString("PrinterDriverData"), CXString(kDevcapsProductValue), REG_SZ,
                                    ByteBuffer(reinterpret_cast<const std::uint8_t*>(text.data()),
                                               text.size() * sizeof(char16_t)));
}

// The files an installer names as the printer driver's own, unless it
// already holds some.
void SetDevcapsDependentFiles(const Printer& printer, HANDLE handle)
{
    if (!PrintDriver::GetDriverDependentFiles(handle).empty()) {
        return;
    }
    std::u16string list;
    for (const char16_t* file : kDevcapsDependentFiles) {
        list += file;
        list.push_back(u'\0');
    }
    list.push_back(u'\0');
    printer.SetPrinterDataExWrapper(CXString("PrinterDriverData"), CXString(PrintDriver::kDependentFilesValue),
                                    REG_MULTI_SZ, ByteBuffer(list.data(), list.size() * sizeof(char16_t)));
}

// One ask as an application makes it: a single value, or a list's size
// and then the list into room for that many. False when not answered.
bool DevcapsAsk(const std::u16string& device, const DevcapsCapability& capability, std::vector<std::uint8_t>& bytes,
                std::uint32_t& count)
{
    const std::size_t elementBytes = DevcapsElementBytes(capability.shape);
    const int counted = DeviceCapabilitiesW(device.c_str(), nullptr, capability.index, nullptr, nullptr);
    if (counted == -1) {
        return false;
    }
    if (elementBytes == 0) {
        count = static_cast<std::uint32_t>(counted);
        return true;
    }
    count = counted > 0 ? static_cast<std::uint32_t>(counted) : 0;
    bytes.assign(std::max<std::size_t>(std::size_t{count} * elementBytes, 2), 0);
    if (count > 0) {
        const int copied = DeviceCapabilitiesW(device.c_str(), nullptr, capability.index,
                                               reinterpret_cast<LPWSTR>(bytes.data()), nullptr);
        if (copied == -1) {
            return false;
        }
        count = std::min(count, copied > 0 ? static_cast<std::uint32_t>(copied) : 0u);
    }
    return true;
}

// A whole number from first to last, or nothing.
std::optional<std::uint32_t> DevcapsNumber(const std::string& text, std::uint32_t first, std::uint32_t last)
{
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    const auto value = static_cast<std::uint32_t>(std::stoul(text));
    if (value < first || value > last) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int RunDevcapsCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    std::uint32_t times = 1;
    std::uint32_t pauseMs = 0;
    bool repeated = false;
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--times" || argument == "--pause") {
            const bool isTimes = argument == "--times";
            const std::optional<std::uint32_t> value =
                i + 1 < arguments.size()
                    ? DevcapsNumber(arguments[i + 1], isTimes ? kDevcapsFewestTimes : 0,
                                    isTimes ? kDevcapsMostTimes : kDevcapsLongestPauseMs)
                    : std::nullopt;
            if (!value) {
                std::fprintf(err, "tavik-host devcaps: %s takes a number from %u to %u\n", argument.c_str(),
                             isTimes ? kDevcapsFewestTimes : 0u, isTimes ? kDevcapsMostTimes : kDevcapsLongestPauseMs);
                return 1;
            }
            (isTimes ? times : pauseMs) = *value;
            repeated = true;
            ++i;
        } else {
            rest.push_back(argument);
        }
    }
    if (rest.size() != 1 || rest[0].starts_with("--")) {
        std::fprintf(err, "tavik-host devcaps: usage: tavik-host devcaps [--times N] [--pause MS] CAPABILITY\n");
        return 1;
    }
    const auto found = DevcapsCapabilities().find(rest[0]);
    if (found == DevcapsCapabilities().end()) {
        std::fprintf(err, "tavik-host devcaps: unknown capability \"%s\"\n", PrintableText(rest[0]).c_str());
        return 1;
    }
    const DevcapsCapability capability = found->second;
    // With TAVIK_PRODUCT set, the product it names is the printer's model,
    // as it is the model of the printer of tavik-host print and sheets.
    const fixtureproducts::FixtureProduct* product = nullptr;
    if (const char* named = std::getenv("TAVIK_PRODUCT"); named != nullptr && named[0] != '\0') {
        std::string error;
        product = fixtureproducts::FixtureProductFromEnvironment(error);
        if (product == nullptr) {
            std::fprintf(err, "tavik-host devcaps: %s\n", TerminalSafeText(error).c_str());
            return 1;
        }
        fixtureproducts::CatalogueFixtureProduct(*product);
    }
    Printer printer{CXString(kDevcapsPrinterName)};
    // What the printer keeps for another product than the one named (its
    // answers, the settings its device reported) goes: it is set up afresh
    // for this one, as the printer of print is installed anew for it.
    if (product != nullptr && DevcapsAnswersProduct(printer) != product->productId) {
        const std::string hive = "printer:" + std::string(kDevcapsPrinterName);
        StateDatabase().DeleteKey(hive, "PrinterDriverData");
        StateDatabase().DeleteKey(hive, "DataCache");
    }
    if (printer.GetPrinterPort().IsEmpty()) {
        printer.SetCurrentPrinterIPOrHost(CXString(kDevcapsPrinterPort));
    }
    // The printer's driver uses the system's workflow plug-in.
    printer.SetPrinterDataDword(CXString("XWorkflowDLL"), 3);
    const HANDLE handle = printer.GetPrinterHandle(false);
    SetDevcapsDependentFiles(printer, handle);
    if (!DevcapsAnswerIsCurrent(handle, capability.index)) {
        BuildDevcapsAnswers(handle);
        if (product != nullptr) {
            SetDevcapsAnswersProduct(printer, product->productId);
        }
        std::fprintf(err, "devcaps: built the answers from the data model\n");
    }

    // The print system's DeviceCapabilitiesW for this printer goes to the
    // driver's user-interface plug-in (beside the core user-interface
    // driver), which answers from the answers cached in the printer's data;
    // the command asks the print system.
    std::string loadError;
    const std::unique_ptr<UiCoreDriver> core = UiCoreDriver::Load(UiCoreDriver::PluginBesideCore(), loadError);
    if (core == nullptr) {
        std::fprintf(err, "tavik-host devcaps: %s\n", TerminalSafeText(loadError).c_str());
        return 1;
    }
    const std::u16string device(CXString(kDevcapsPrinterName).c_str());
    core->Serve(device);
    // The plug-in counts the answers its in-memory cache gave.
    const std::int64_t hitsBefore = TavikUtilities::GetProcmonDiagnosticCounter(kDevcapsCacheHitCounter);
    std::vector<std::uint8_t> bytes;
    std::uint32_t count = 0;
    const auto started = std::chrono::steady_clock::now();
    for (std::uint32_t ask = 0; ask < times; ++ask) {
        // Each ask starts the pause after the one before started.
        std::this_thread::sleep_until(started + std::chrono::milliseconds(std::uint64_t{pauseMs} * ask));
        if (!DevcapsAsk(device, capability, bytes, count)) {
            std::fprintf(err, "tavik-host devcaps: %s is not answered\n", rest[0].c_str());
            return 1;
        }
    }
    if (DevcapsElementBytes(capability.shape) == 0) {
        if (capability.shape == DevcapsShape::Extent) {
            std::fprintf(out, "%u %u\n", count & 0xFFFFu, count >> 16);
        } else {
            std::fprintf(out, "%u\n", count);
        }
    } else {
        PrintDevcapsElements(bytes, count, capability.shape, out);
    }
    if (repeated) {
        std::fprintf(err, "devcaps: %u asks, %lld from the cache\n", times,
                     static_cast<long long>(TavikUtilities::GetProcmonDiagnosticCounter(kDevcapsCacheHitCounter) -
                                            hitsBefore));
    }
    return 0;
}
