#include "uicore/uicoredriver.h"

#include <dlfcn.h>

#include <cstring>

#include "pscore/pscorehelpers.h"
#include "spooler/corehelperregistry.h"
#include "spooler/coredriverdevmode.h"
#include "spooler/devicecapabilities.h"
#include "spooler/documentproperties.h"
#include "spooler/printerevents.h"
#include "spooler/printerhandle.h"
#include "win/devicecapabilities.h"
#include "win/hresult.h"
#include "win/lasterror.h"
#include "win/moduleapi.h"
#include "win/unicodetext.h"

namespace {

constexpr const char* kUiCorePluginFile = "libpanelsC.so";
// The printers are served by the PostScript core driver, in colour.
constexpr std::uint64_t kUiCoreBaseDriver = 0x2;
constexpr std::uint64_t kUiCoreColour = 0x800;

}  // namespace

// The core driver's services to the plug-in: a changed item of an open
// sheet goes into that sheet's DEVMODE; the driver's settings by name are
// not kept by this stand-in.
class UiCoreDriverServices : public ComObject<IPrintOemDriverUI> {
public:
    HRESULT DrvGetDriverSetting(void*, const char*, void*, DWORD, DWORD*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DrvUpgradeRegistrySetting(HANDLE, const char*, const char*) override { return E_NOTIMPL; }
    HRESULT DrvUpdateUISetting(void* driverObject, void* currentItem, DWORD, DWORD mode) override
    {
        return UiCorePropertySheet::UpdateSetting(driverObject, currentItem, mode);
    }
};

// The core helper of the user-interface core: a plug-in asks it with no
// DEVMODE while the pages are open, and it answers from the DEVMODE the
// open document pages show.
class UiCoreSettingsHelper final : public PsCoreSettingsHelper {
public:
    HRESULT GetOption(const DEVMODEW* devmode, DWORD size, LPCSTR feature, LPCSTR* option) override
    {
        if (devmode != nullptr) {
            return PsCoreSettingsHelper::GetOption(devmode, size, feature, option);
        }
        bool shown = false;
        const HRESULT answer = UiCorePropertySheet::WithOpenDocumentDevmode([&](DEVMODEW* pages, DWORD pagesSize) {
            shown = true;
            return PsCoreSettingsHelper::GetOption(pages, pagesSize, feature, option);
        });
        return shown ? answer : PsCoreSettingsHelper::GetOption(nullptr, 0, feature, option);
    }
    HRESULT SetOptions(DEVMODEW* devmode, DWORD size, BOOL resolveConflicts, const PRINT_FEATURE_OPTION* pairs,
                       DWORD pairCount, DWORD* pairsWritten, DWORD* result) override
    {
        if (devmode != nullptr) {
            return PsCoreSettingsHelper::SetOptions(devmode, size, resolveConflicts, pairs, pairCount, pairsWritten,
                                                    result);
        }
        bool shown = false;
        const HRESULT answer = UiCorePropertySheet::WithOpenDocumentDevmode([&](DEVMODEW* pages, DWORD pagesSize) {
            shown = true;
            return PsCoreSettingsHelper::SetOptions(pages, pagesSize, resolveConflicts, pairs, pairCount,
                                                    pairsWritten, result);
        });
        return shown ? answer
                     : PsCoreSettingsHelper::SetOptions(nullptr, 0, resolveConflicts, pairs, pairCount, pairsWritten,
                                                        result);
    }
};

std::string UiCoreDriver::PluginBesideCore()
{
    return GetFileBesideLibraryOf(reinterpret_cast<const void*>(&UiCoreDriver::PluginBesideCore), kUiCorePluginFile);
}

std::unique_ptr<UiCoreDriver> UiCoreDriver::Load(const std::string& pluginPath, std::string& error,
                                                 CoreHelper coreHelper)
{
    std::unique_ptr<UiCoreDriver> driver(new UiCoreDriver);
    const std::u16string wide = Utf8ToUtf16(pluginPath);
    driver->m_module = LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (driver->m_module == nullptr) {
        error = pluginPath + ": the plug-in cannot be loaded (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    const auto getClassObject =
        reinterpret_cast<PFN_DllGetClassObject>(GetProcAddress(driver->m_module, "DllGetClassObject"));
    if (getClassObject == nullptr) {
        error = "the plug-in has no DllGetClassObject";
        return nullptr;
    }
    IClassFactory* factory = nullptr;
    HRESULT result = getClassObject(CLSID_OEMUI, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(result) || factory == nullptr) {
        error = "the plug-in serves no user-interface class object";
        return nullptr;
    }
    result = factory->CreateInstance(nullptr, IID_IPrintOemUI2, reinterpret_cast<void**>(&driver->m_plugin));
    factory->Release();
    if (FAILED(result) || driver->m_plugin == nullptr) {
        driver->m_plugin = nullptr;
        error = "the plug-in makes no user-interface object";
        return nullptr;
    }
    DWORD signature = 0;
    DWORD needed = 0;
    if (FAILED(driver->m_plugin->GetInfo(OEMGI_GETSIGNATURE, &signature, sizeof signature, &needed))) {
        error = "the plug-in gives no signature";
        return nullptr;
    }
    if (FAILED(driver->m_plugin->GetInfo(OEMGI_GETREQUESTEDHELPERINTERFACES, &driver->m_requestedHelpers,
                                         sizeof driver->m_requestedHelpers, &needed))) {
        driver->m_requestedHelpers = 0;
    }
    driver->m_services = new UiCoreDriverServices;
    driver->m_plugin->PublishDriverInterface(driver->m_services);
    if ((driver->m_requestedHelpers & OEMPUBLISH_IPRINTCOREHELPER) != 0 && coreHelper == CoreHelper::Offered) {
        driver->m_settingsHelper = new UiCoreSettingsHelper;
        driver->m_plugin->PublishDriverInterface(driver->m_settingsHelper);
        // Whoever finds the helper's token in a printer's job data may use
        // it while the driver lives.
        driver->m_settingsHelperToken = corehelperregistry::Register(driver->m_settingsHelper);
    }
    UiCoreDriver* self = driver.get();
    SetPrinterEventSink([self](const std::u16string& printerName, INT event) { self->PrinterEvent(printerName, event); });
    return driver;
}

UiCoreDriver::~UiCoreDriver()
{
    if (m_plugin != nullptr) {
        SetPrinterEventSink({});
    }
    for (const std::u16string& name : m_served) {
        SetDeviceCapabilitiesAnswer(name, {});
        SetDocumentPropertiesAnswer(name, {});
    }
    if (m_plugin != nullptr) {
        m_plugin->Release();
    }
    if (m_services != nullptr) {
        m_services->Release();
    }
    if (m_settingsHelper != nullptr) {
        corehelperregistry::Unregister(m_settingsHelperToken);
        m_settingsHelper->Release();
    }
    if (m_module != nullptr) {
        const auto canUnload = reinterpret_cast<PFN_DllCanUnloadNow>(GetProcAddress(m_module, "DllCanUnloadNow"));
        if (canUnload == nullptr || canUnload() == S_OK) {
            FreeLibrary(m_module);
        }
    }
}

void UiCoreDriver::Serve(const std::u16string& printerName)
{
    m_served.push_back(printerName);
    SetDeviceCapabilitiesAnswer(printerName, [this, printerName](WORD capability, LPWSTR output, const DEVMODEW* dm) {
        return DeviceCapabilities(printerName, capability, output, dm);
    });
    SetDocumentPropertiesAnswer(printerName, [this](HANDLE printer, DEVMODEW* output, const DEVMODEW* input,
                                                    DWORD mode) { return DocumentProperties(printer, output, input, mode); });
}

LONG UiCoreDriver::DocumentProperties(HANDLE printer, DEVMODEW* output, const DEVMODEW* input, DWORD mode)
{
    std::vector<std::uint8_t> devmode =
        MakeCoreDriverDefaultDevmode(GetPrinterNameFromHandle(printer), kUiCoreBaseDriver, kUiCoreColour);
    if ((mode & DM_OUT_BUFFER) == 0) {
        return static_cast<LONG>(devmode.size());
    }
    if (output == nullptr) {
        return -1;
    }
    OEMDMPARAM param{};
    param.cbSize = sizeof param;
    param.hPrinter = printer;
    param.hModule = m_module;
    if (FAILED(m_plugin->DevMode(OEMDM_SIZE, &param)) || param.cbBufSize != PluginDevmodeBlock::kSize) {
        return -1;
    }
    // The defaults first; then, with an input of the core's layout, the
    // merge of its settings into them.
    param.pPublicDMIn = reinterpret_cast<DEVMODEW*>(devmode.data());
    param.pPublicDMOut = param.pPublicDMIn;
    param.pOEMDMOut = PluginDevmodeBlockOfPsCoreDevmode(devmode);
    if (FAILED(m_plugin->DevMode(OEMDM_DEFAULT, &param))) {
        return -1;
    }
    if ((mode & DM_IN_BUFFER) != 0 && input != nullptr && input->dmSize >= sizeof(DEVMODEW)) {
        std::vector<std::uint8_t> given(reinterpret_cast<const std::uint8_t*>(input),
                                        reinterpret_cast<const std::uint8_t*>(input) + input->dmSize +
                                            input->dmDriverExtra);
        std::uint8_t* givenBlock = PluginDevmodeBlockOfPsCoreDevmode(given);
        if (givenBlock != nullptr && given.size() == devmode.size()) {
            std::vector<std::uint8_t> merged = given;
            param.pPublicDMIn = reinterpret_cast<DEVMODEW*>(given.data());
            param.pOEMDMIn = givenBlock;
            param.pPublicDMOut = reinterpret_cast<DEVMODEW*>(merged.data());
            param.pOEMDMOut = PluginDevmodeBlockOfPsCoreDevmode(merged);
            if (FAILED(m_plugin->DevMode(OEMDM_MERGE, &param))) {
                return -1;
            }
            devmode.swap(merged);
        }
    }
    std::memcpy(output, devmode.data(), devmode.size());
    return IDOK;
}

int UiCoreDriver::DeviceCapabilities(const std::u16string& printerName, WORD capability, void* output,
                                     const DEVMODEW* devmode)
{
    HANDLE printer = nullptr;
    if (!OpenPrinterW(printerName.c_str(), &printer, nullptr)) {
        return -1;
    }
    std::vector<std::uint8_t> copy;
    DEVMODEW* dm = nullptr;
    void* block = nullptr;
    if (devmode != nullptr && devmode->dmSize >= sizeof(DEVMODEW)) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(devmode);
        copy.assign(bytes, bytes + devmode->dmSize + devmode->dmDriverExtra);
        dm = reinterpret_cast<DEVMODEW*>(copy.data());
        block = PluginDevmodeBlockOfPsCoreDevmode(copy);
    }
    std::u16string name = printerName;
    // The core driver's own answer goes to the plug-in as the old result:
    // for DC_FIELDS the fields of its DEVMODE (the caller's, else its
    // default one); for lists the capacity, which the print system's caller
    // does not tell.
    DWORD old = DEVCAPS_UNKNOWN_CAPACITY;
    if (capability == DC_FIELDS && dm != nullptr) {
        old = dm->dmFields;
    } else if (capability == DC_FIELDS) {
        const std::vector<std::uint8_t> own =
            MakeCoreDriverDefaultDevmode(printerName, kUiCoreBaseDriver, kUiCoreColour);
        old = reinterpret_cast<const DEVMODEW*>(own.data())->dmFields;
    }
    DWORD result = 0;
    const HRESULT answer =
        m_plugin->DeviceCapabilities(nullptr, printer, name.data(), capability, output, dm, block, old, &result);
    ClosePrinter(printer);
    return SUCCEEDED(answer) ? static_cast<int>(result) : -1;
}

HRESULT UiCoreDriver::PrinterEvent(const std::u16string& printerName, INT event)
{
    std::u16string name = printerName;
    return m_plugin->PrinterEvent(name.data(), event, 0, 0);
}

HRESULT UiCoreDriver::DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input,
                                    ULONG outputSize, void* output, INT* result)
{
    return m_plugin->DocumentEvent(printer, dc, escape, inputSize, input, outputSize, output, result);
}

std::unique_ptr<UiCorePropertySheet> UiCoreDriver::OpenDocumentPages(HANDLE printer, std::vector<std::uint8_t> devmode,
                                                                     std::string& error)
{
    return UiCorePropertySheet::Open(*m_plugin, m_module, printer, UiCorePropertySheet::Kind::Document,
                                     std::move(devmode), error);
}

std::unique_ptr<UiCorePropertySheet> UiCoreDriver::OpenDevicePages(HANDLE printer, std::string& error)
{
    return UiCorePropertySheet::Open(*m_plugin, m_module, printer, UiCorePropertySheet::Kind::Device, {}, error);
}
