// DEVMODE bytes from outside (a file, a ticket, printer data): the first
// byte picks the printer (PostScript colour or mono, PCL 6 colour, PCL 5
// mono), the rest is the DEVMODE. Bytes whose size fields claim more than is
// held are refused before anything attaches, as every reader does; the rest
// is attached, its private block read, its lists decoded, entries written
// back, and every MS feature read and written through both access layers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "complugins/devmode/msdevmodeusingiprintcorehelper.h"
#include "complugins/devmode/msdevmodeusingreverseengineering.h"
#include "complugins/devmode/xdevmode.h"
#include "fuzzsupport.h"
#include "tavik/fakeprintcorehelper.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

namespace {

struct FuzzPrinter {
    const char* name;
    std::uint32_t capability;
    tavik::test::FakePrintCoreHelper::Core core;
    std::vector<std::string> options;
};

const FuzzPrinter kFuzzPrinters[] = {
    {"fuzz ps colour", 0x200 | 0x800 | 0x2, tavik::test::FakePrintCoreHelper::Core::PostScript, {}},
    {"fuzz ps mono", 0x200 | 0x1000 | 0x4, tavik::test::FakePrintCoreHelper::Core::PostScript, {}},
    {"fuzz pcl6 colour", 0x40 | 0x800 | 0x1, tavik::test::FakePrintCoreHelper::Core::Unidrv,
     {"TvkTrueTypeFontDlOption", "TvkEdgeToEdge", "ColorMode", "TvkHalftone"}},
    {"fuzz pcl5 mono", 0x80 | 0x1000 | 0x1, tavik::test::FakePrintCoreHelper::Core::Unidrv,
     {"GraphicsMode", "TvkTrueTypeFontDlOption", "TvkEdgeToEdge", "TvkHalftone"}},
};

void ExerciseLayer(MsDevmodeBase& layer)
{
    for (const MsDevmodeFeatureRow& row : std::vector<MsDevmodeFeatureRow>(layer.GetFeatureList())) {
        fuzzsupport::Refusing([&] {
            const std::int32_t value = layer.GetMsFeatureValue(row.feature, 1);
            layer.SetMsFeatureValue(row.feature, value, 1);
            layer.SetMsFeatureValue(row.feature, layer.GetMsFeatureValue(row.feature, 0), 0);
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const FuzzPrinter& kind = kFuzzPrinters[data[0] % 4];
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    if (!IsDevmodeWithinBytes(bytes.data(), bytes.size())) {
        return 0;
    }
    static Printer* const printers[4] = {new Printer(CXString(kFuzzPrinters[0].name)), new Printer(CXString(kFuzzPrinters[1].name)),
                                         new Printer(CXString(kFuzzPrinters[2].name)), new Printer(CXString(kFuzzPrinters[3].name))};
    static const bool capabilitiesSet = [] {
        for (int i = 0; i < 4; ++i) {
            printers[i]->SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, kFuzzPrinters[i].capability);
        }
        return true;
    }();
    (void)capabilitiesSet;
    HANDLE printer = printers[data[0] % 4]->GetPrinterHandle(false);
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());

    fuzzsupport::Refusing([&] {
        XDevmode xdevmode(devmode);
        xdevmode.ReadOemDevmode();
        xdevmode.GetAttributeBytesIndexedListRef();
        xdevmode.GetAttributeBytesIndexedListRef(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId());
        for (const auto& [key, value] : XDevmodePropertyBag(xdevmode.GetPropertyBag())) {
            CXString text;
            std::int32_t number = 0;
            xdevmode.GetStringValue(key, text);
            xdevmode.GetLongValue(key, number);
        }
        xdevmode.MigrateIcmMethodEntry();
        xdevmode.SetBytesValueAndWrite(2, ByteBuffer(CXString("fuzz.exe")));
        if (const ByteBuffer* settings = xdevmode.GetBytesValue(1)) {
            xdevmode.SetBytesValueAndWrite(1, ByteBuffer(*settings));
        }
        XDevmode reread(devmode);
        reread.GetAttributeBytesIndexedListRef();
    });
    fuzzsupport::Refusing([&] {
        MsDevmodeUsingReverseEngineering direct(printer, devmode, 0);
        ExerciseLayer(direct);
    });
    fuzzsupport::Refusing([&] {
        tavik::test::FakePrintCoreHelper core(kind.core, kind.options);
        core.ScribbleOnPaperFields(true);
        MsDevmodeUsingIPrintCoreHelper helper(printer, &core, devmode, devmode, 0);
        ExerciseLayer(helper);
    });
    return 0;
}
