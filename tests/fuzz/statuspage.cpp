// The device status page built from what a device reports: its location,
// alerts (texts, links, severities), colorants and trays, each a line of the
// input, written into the page's template. Whatever the device says, every
// placeholder goes into the page's script literals with nothing that could
// end the literal or the script (no bare quote, no "<", ">", "&" or control
// character), and the page file is written with every placeholder the page
// set replaced (the records past the counts keep theirs, unread).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "deviceinterface/controllerfamilies.h"
#include "fuzzfields.h"
#include "fuzzsupport.h"
#include "jobmonitor/pages/statusdlg.h"
#include "toolbelt/productdata.h"

namespace {

const char* const kSeverities[] = {"critical", "warning", "informational", "unspecified", "other"};
const char* const kColorants[] = {"black", "cyan", "magenta", "yellow", "black1", "black2", "waste"};
const char* const kTrayStatus[] = {"ready", "empty", "low", "open", "missing"};

CXString Text(fuzzsupport::FuzzFields& fields)
{
    return CXString::FromUtf8(fields.Line());
}

template <std::size_t N>
const char* Pick(const char* const (&table)[N], std::uint8_t byte)
{
    return table[byte % N];
}

StatusDeviceData DeviceData(const std::uint8_t* data, std::size_t size)
{
    fuzzsupport::FuzzFields fields(data, size);
    StatusDeviceData device;
    device.connectedWithData = (fields.Byte() & 1) != 0;
    if ((fields.Byte() & 1) != 0) {
        device.location = Text(fields);
    }
    for (int alerts = fields.Byte() % 16; alerts > 0 && !fields.AtEnd(); --alerts) {
        StatusDeviceData::Alert alert;
        const std::uint8_t kind = fields.Byte();
        alert.severity = CXString(Pick(kSeverities, kind));
        if ((kind & 0x10) != 0) {
            alert.brief = Text(fields);
        }
        alert.detailed = Text(fields);
        if ((kind & 0x20) != 0) {
            alert.uri = Text(fields);
        }
        device.alerts.push_back(alert);
    }
    for (int colorants = fields.Byte() % 8; colorants > 0 && !fields.AtEnd(); --colorants) {
        StatusDeviceData::Colorant colorant;
        colorant.colorant = CXString(Pick(kColorants, fields.Byte()));
        colorant.level = static_cast<std::int8_t>(fields.Byte());
        device.colorants.push_back(colorant);
    }
    for (int trays = fields.Byte() % 12; trays > 0 && !fields.AtEnd(); --trays) {
        StatusDeviceData::Tray tray;
        const std::uint8_t kind = fields.Byte();
        tray.name = Text(fields);
        tray.displayName = Text(fields);
        tray.level = static_cast<std::int8_t>(fields.Byte());
        tray.status = CXString(Pick(kTrayStatus, kind));
        tray.sizeDisplay = Text(fields);
        tray.colourSupported = (kind & 0x10) != 0;
        tray.colourDisplay = Text(fields);
        tray.typeDisplay = Text(fields);
        device.trays.push_back(tray);
    }
    return device;
}

// A value as placed: nothing that ends a double-quoted script literal or the
// script element.
bool SafeInLiteral(const std::u16string& value)
{
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char16_t c = value[i];
        if (c < 0x20 || c == u'<' || c == u'>' || c == u'&' || c == 0x2028 || c == 0x2029) {
            return false;
        }
        if (c == u'\\') {
            ++i;  // an escape pair: "\\", "\"" or "\u"
        } else if (c == u'"') {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string folder = std::getenv("TAVIK_ROOT");
    ProductData product;
    product.SetControllerFamily(ControllerFamilies::kBasalt);
    product.SetPrinterProductUniqueId(CXString("BSL8"));
    StatusDlg page(reinterpret_cast<HWND>(1), &product, CXString("Office"), CXString::FromUtf8(folder), nullptr,
                   nullptr, CXString("127.0.0.1:161"));
    const StatusDeviceData device = DeviceData(data, size);
    page.SetDeviceDataSource([&device] { return device; });
    page.BuildStatusPage();
    for (const auto& [key, value] : page.GetPlaceholders()) {
        if (!SafeInLiteral(value.Str())) {
            std::fprintf(stderr, "statuspage: %s is placed as %s\n", key.ToUtf8().c_str(), value.ToUtf8().c_str());
            std::abort();
        }
    }
    std::ifstream in(page.GetPageFile().ToUtf8(), std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    const CXString text = CXString::FromUtf8(written.str());
    if (!in || text.IsEmpty()) {
        std::fprintf(stderr, "statuspage: the page was not written\n");
        std::abort();
    }
    for (const auto& [key, value] : page.GetPlaceholders()) {
        if (text.Str().find(key.Str()) != std::u16string::npos) {
            std::fprintf(stderr, "statuspage: the page keeps %s\n", key.ToUtf8().c_str());
            std::abort();
        }
    }
    return 0;
}
