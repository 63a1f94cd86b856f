// A caller's DEVMODE while the core driver's document pages are open: the
// MS features read and written through the sheet's property-sheet items and
// the public DEVMODE, and the caller's settings mapped between the DEVMODE's
// public fields and its private block. The first byte picks the printer
// (bit 0: PostScript colour or PCL 6 colour) and which of the sheet's items
// are there (bits 1-6, one per item); the next six bytes are the items'
// selections; the rest is the DEVMODE. Bytes whose size fields claim more
// than is held are refused before anything attaches, as every reader does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "complugins/devmode/msdevmodeusingoptitems.h"
#include "complugins/devmode/msdevmodevaluemapper.h"
#include "complugins/devmode/xdevmode.h"
#include "fuzzsupport.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "win/stringresources.h"

namespace {

constexpr std::uint32_t kCapabilities[] = {0x200 | 0x800 | 0x2, 0x40 | 0x800 | 0x1};
constexpr std::size_t kItems = 6;

// The core driver's side of the sheet: it takes every update.
class CoreDriverUi : public IPrintOemDriverUI {
public:
    HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT DrvGetDriverSetting(void*, const char*, void*, DWORD, DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DrvUpgradeRegistrySetting(HANDLE, const char*, const char*) override { return E_NOTIMPL; }
    HRESULT DrvUpdateUISetting(void*, void*, DWORD, DWORD) override { return S_OK; }
};

int g_coreUiModule;

// The core's document sheet: the public items (orientation, copies,
// resolution, pages per sheet) and two named ones (by resource number and
// by text), those the input keeps, with its selections.
struct Sheet {
    Sheet(std::uint8_t kept, const std::vector<std::uint8_t>& selections)
    {
        static const bool resources = [] {
            SetModuleStringResource(&g_coreUiModule, 423, u"&Mirrored Output");
            return true;
        }();
        (void)resources;
        extension.cbSize = sizeof extension;
        extension.hInstCaller = &g_coreUiModule;
        const BYTE publicIds[kItems] = {1, 3, 5, 16, 0, 0};
        for (std::size_t i = 0; i < kItems; ++i) {
            if ((kept & (1u << i)) == 0) {
                continue;
            }
            OPTITEM item{};
            item.cbSize = sizeof item;
            item.DMPubID = publicIds[i];
            item.pName = i == 4 ? reinterpret_cast<WCHAR*>(std::uintptr_t{454}) : i == 5 ? mirrored : nullptr;
            item.pOIExt = i == 5 ? &extension : nullptr;
            item.Sel = i < selections.size() ? selections[i] : 0;
            items.push_back(item);
        }
        param.cbSize = sizeof param;
        param.poemuiobj = &items;
        param.pDrvOptItems = items.data();
        param.cDrvOptItems = static_cast<DWORD>(items.size());
    }
    WCHAR mirrored[32] = u"Mirrored Output";
    OIEXT extension{};
    std::vector<OPTITEM> items;
    OEMCUIPPARAM param{};
};

void ExerciseLayer(MsDevmodeUsingOptitems& layer)
{
    for (const MsDevmodeFeatureRow& row : std::vector<MsDevmodeFeatureRow>(layer.GetFeatureList())) {
        fuzzsupport::Refusing([&] { layer.FindOptitem(row.feature); });
        fuzzsupport::Refusing([&] {
            if (layer.IsMsFeatureAvailable(row.feature)) {
                const std::int32_t value = layer.GetMsFeatureValue(row.feature, 1);
                layer.SetMsFeatureValue(row.feature, value, 1);
                layer.SetMsFeatureValue(row.feature, layer.GetMsFeatureValue(row.feature, 0), 0);
            }
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 + kItems) {
        return 0;
    }
    static Printer* const printers[2] = {new Printer(CXString("fuzz optitems ps colour")),
                                         new Printer(CXString("fuzz optitems pcl6 colour"))};
    static const bool capabilitiesSet = [] {
        for (int i = 0; i < 2; ++i) {
            printers[i]->SetPrinterDataDword(PrintDriver::kDriverCapabilityValue, kCapabilities[i]);
        }
        return true;
    }();
    (void)capabilitiesSet;
    HANDLE printer = printers[data[0] & 1]->GetPrinterHandle(false);
    Sheet sheet(static_cast<std::uint8_t>(data[0] >> 1), std::vector<std::uint8_t>(data + 1, data + 1 + kItems));
    sheet.param.hPrinter = printer;
    std::vector<std::uint8_t> bytes(data + 1 + kItems, data + size);
    if (!IsDevmodeWithinBytes(bytes.data(), bytes.size())) {
        return 0;
    }
    auto* devmode = reinterpret_cast<DEVMODEW*>(bytes.data());
    CoreDriverUi driverUi;
    fuzzsupport::Refusing([&] {
        MsDevmodeUsingOptitems layer(&sheet.param, &driverUi, devmode);
        ExerciseLayer(layer);
        fuzzsupport::Refusing([&] {
            XDevmode xdevmode(devmode);
            MsDevmodeValueMapper mapper(&layer, &xdevmode, nullptr);
            for (const MsDevmodeFeatureRow& row : std::vector<MsDevmodeFeatureRow>(layer.GetFeatureList())) {
                fuzzsupport::Refusing([&] { mapper.GetMsFeatureValue(row.feature); });
            }
            (void)MsDevmodeValueMapper::GetDevmodeFormName(*devmode);
            fuzzsupport::Refusing([&] { mapper.SyncPaperSizeFromDevmode(devmode); });
            // The private block's saved settings into the public fields.
            for (std::int32_t kind = MsDevmodeValueMapper::kWriteAll; kind <= MsDevmodeValueMapper::kWriteAllToo; ++kind) {
                fuzzsupport::Refusing(
                    [&] { mapper.GetCurrentSettingsFromSavedSettingsAttributeBytesAndWriteToMsDevmode(xdevmode, kind); });
            }
        });
        // The pages close: every feature is the public DEVMODE's.
        layer.ReleaseOptitems();
        ExerciseLayer(layer);
    });
    if (!IsDevmodeWithinBytes(bytes.data(), bytes.size())) {
        std::abort();
    }
    return 0;
}
