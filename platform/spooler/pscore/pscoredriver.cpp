/*
 * Brings a rendering plug-in up, keeps it for the devices made on it and takes it down again. Load
 * owns the driver object from its first step, and Enable fills its members one after another, so a
 * failure anywhere leaves the destructor to undo just what was reached. The plug-in's hooks are
 * copied into a map that Hook searches. CreateDevice first has the plug-in complete a DEVMODE,
 * then enables a PDEV for it. A device keeps a reference to its driver, so the driver must outlive
 * its devices.
 */
#include "pscoredriver.h"

#include <dlfcn.h>

#include <cstring>

#include "pscoredevice.h"
#include "spooler/coredriverdevmode.h"
#include "spooler/printerhandle.h"
#include "win/devmode.h"
#include "win/lasterror.h"
#include "win/moduleapi.h"
#include "win/unicodetext.h"

namespace {

constexpr const char* kPsCorePluginFile = "libpsrenderH.so";
// The base-driver bit of the PostScript core and the colour class of its
// default DEVMODE.
constexpr std::uint64_t kPsCoreBaseDriver = 0x2;
constexpr std::uint64_t kPsCoreColour = 0x800;

std::string PsCoreHex(HRESULT result)
{
    // "0x" and eight digits with the terminator take 11 of the 16 bytes.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(result));
    return text;
}

// The plug-in's block in a DEVMODE of the PostScript core; null without one.
std::uint8_t* PsCorePluginBlock(std::vector<std::uint8_t>& devmode)
{
    // The vector's bytes must hold a whole DEVMODE before dmDriverExtra can be read from them.
    if (!IsDevmodeWithinBytes(devmode.data(), devmode.size())) {
        return nullptr;
    }
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    if (dm->dmDriverExtra < PsCoreDevmode::kPluginOffset + 2) {
        return nullptr;
    }
    return PluginDevmodeBlockAtRecordedOffset(dm, PsCoreDevmode::kPluginOffset);
}

}  // namespace

std::string PsCoreDriver::PluginBesideCore()
{
    // The function's own address tells which library to look beside.
    return GetFileBesideLibraryOf(reinterpret_cast<const void*>(&PsCoreDriver::PluginBesideCore), kPsCorePluginFile);
}

std::unique_ptr<PsCoreDriver> PsCoreDriver::Load(const std::string& pluginPath, std::string& error)
{
    std::unique_ptr<PsCoreDriver> driver(new PsCoreDriver);
    const std::u16string wide = Utf8ToUtf16(pluginPath);
    driver->m_module = LoadLibraryExW(wide.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (driver->m_module == nullptr) {
        error = pluginPath + ": the plug-in cannot be loaded (error " + std::to_string(GetLastError()) + ")";
        return nullptr;
    }
    if (!driver->Enable(error)) {
        return nullptr;
    }
    return driver;
}

// Each step needs the one before it. On failure nothing is released here except the factory: the
// members stay as they are for the destructor.
bool PsCoreDriver::Enable(std::string& error)
{
    const auto getClassObject =
        reinterpret_cast<PFN_DllGetClassObject>(GetProcAddress(m_module, "DllGetClassObject"));
    if (getClassObject == nullptr) {
        error = "the plug-in has no DllGetClassObject";
        return false;
    }
    IClassFactory* factory = nullptr;
    HRESULT result = getClassObject(CLSID_OEMRENDER, IID_IClassFactory, reinterpret_cast<void**>(&factory));
    if (FAILED(result) || factory == nullptr) {
        error = "the plug-in serves no rendering class object (" + PsCoreHex(result) + ")";
        return false;
    }
    result = factory->CreateInstance(nullptr, IID_IPrintOemPS2, reinterpret_cast<void**>(&m_plugin));
    // The factory serves for this one object only and is released whether or not the object was
    // made.
    factory->Release();
    if (FAILED(result) || m_plugin == nullptr) {
        // A failed call may have left something in the pointer; null keeps the destructor from
        // using it.
        m_plugin = nullptr;
        error = "the plug-in makes no rendering object (" + PsCoreHex(result) + ")";
        return false;
    }
    DWORD signature = 0;
    DWORD needed = 0;
    // Only the call's success counts here; the signature's value is neither kept nor compared.
    if (FAILED(m_plugin->GetInfo(OEMGI_GETSIGNATURE, &signature, sizeof signature, &needed))) {
        error = "the plug-in gives no signature";
        return false;
    }
    if (FAILED(m_plugin->GetInfo(OEMGI_GETREQUESTEDHELPERINTERFACES, &m_requestedHelpers, sizeof m_requestedHelpers,
                                 &needed))) {
        // Failing to answer is no error: it counts as asking for no further helper, whatever the
        // call may have left in the variable.
        m_requestedHelpers = 0;
    }
    // One helper serves every device of the driver: the DEVOBJ of each call leads to the device
    // whose stream takes the bytes, and a DEVOBJ without a device gets E_HANDLE.
    m_driverHelper = new PsCoreDriverHelper([](PDEVOBJ pdevobj, const void* bytes, DWORD size, DWORD* written) {
        PsCoreDevice* device = PsCoreDevice::FromDevobj(pdevobj);
        return device != nullptr ? device->WriteToPlugin(bytes, size, written) : E_HANDLE;
    });
    // Made even when the plug-in does not ask for it, because SettingsHelper() dereferences it and
    // the core's own image drawing calls it.
    m_settingsHelper = new PsCoreSettingsHelper;
    if (FAILED(m_plugin->PublishDriverInterface(m_driverHelper))) {
        error = "the plug-in refuses the driver helper";
        return false;
    }
    if ((m_requestedHelpers & OEMPUBLISH_IPRINTCOREHELPER) != 0 &&
        FAILED(m_plugin->PublishDriverInterface(m_settingsHelper))) {
        error = "the plug-in refuses the core helper";
        return false;
    }
    DRVENABLEDATA hooks{};
    result = m_plugin->EnableDriver(DDI_DRIVER_VERSION_NT5, sizeof hooks, &hooks);
    if (FAILED(result)) {
        error = "the plug-in's EnableDriver failed (" + PsCoreHex(result) + ")";
        return false;
    }
    // Set only once EnableDriver has succeeded, so that the destructor calls DisableDriver for an
    // enabled plug-in alone.
    m_enabled = true;
    // A null table or a null function adds no hook, and of two entries for one index the later one
    // stays.
    for (ULONG i = 0; hooks.pdrvfn != nullptr && i < hooks.c; ++i) {
        if (hooks.pdrvfn[i].pfn != nullptr) {
            m_hooks[hooks.pdrvfn[i].iFunc] = hooks.pdrvfn[i].pfn;
        }
    }
    return true;
}

PsCoreDriver::~PsCoreDriver()
{
    // The order matters: the plug-in is disabled and released while the helpers it was given still
    // exist, and the module goes last because the plug-in's code lives in it.
    if (m_plugin != nullptr) {
        if (m_enabled) {
            m_plugin->DisableDriver();
        }
        m_plugin->Release();
    }
    if (m_driverHelper != nullptr) {
        m_driverHelper->Release();
    }
    if (m_settingsHelper != nullptr) {
        m_settingsHelper->Release();
    }
    if (m_module != nullptr) {
        const auto canUnload = reinterpret_cast<PFN_DllCanUnloadNow>(GetProcAddress(m_module, "DllCanUnloadNow"));
        // A module that still holds objects or a lock stays loaded.
        if (canUnload == nullptr || canUnload() == S_OK) {
            FreeLibrary(m_module);
        }
    }
}

PFN PsCoreDriver::Hook(ULONG index) const
{
    const auto found = m_hooks.find(index);
    return found != m_hooks.end() ? found->second : nullptr;
}

// Asks the plug-in twice: first for the size of its private part, then to merge the given block
// with its defaults or to fill in a default one.
bool PsCoreDriver::MakeDeviceDevmode(HANDLE printer, const std::vector<std::uint8_t>& given,
                                     std::vector<std::uint8_t>& devmode, std::string& error)
{
    OEMDMPARAM param{};
    param.cbSize = sizeof param;
    param.hPrinter = printer;
    param.hModule = m_module;
    // The plug-in writes straight into the block inside the DEVMODE, so its size must be exactly
    // the block's.
    if (FAILED(m_plugin->DevMode(OEMDM_SIZE, &param)) || param.cbBufSize != PluginDevmodeBlock::kSize) {
        error = "the plug-in's private DEVMODE part is not the block the core keeps";
        return false;
    }
    devmode = given;
    std::uint8_t* block = PsCorePluginBlock(devmode);
    // A second copy for the plug-in to read from, so that its input and its output never share
    // memory during a merge.
    std::vector<std::uint8_t> input = given;
    std::uint8_t* inputBlock = PsCorePluginBlock(input);
    DWORD mode = OEMDM_MERGE;
    // Without a plug-in block nothing of the given DEVMODE is kept, its public settings included.
    if (block == nullptr || inputBlock == nullptr) {
        devmode = MakeCoreDriverDefaultDevmode(GetPrinterNameFromHandle(printer), kPsCoreBaseDriver, kPsCoreColour);
        // Looked up again because the assignment replaced the vector's bytes, and a pointer from
        // before it may dangle.
        block = PsCorePluginBlock(devmode);
        mode = OEMDM_DEFAULT;
    }
    param.pPublicDMIn = mode == OEMDM_MERGE ? reinterpret_cast<DEVMODEW*>(input.data()) : nullptr;
    param.pOEMDMIn = mode == OEMDM_MERGE ? inputBlock : nullptr;
    param.pPublicDMOut = reinterpret_cast<DEVMODEW*>(devmode.data());
    param.pOEMDMOut = block;
    const HRESULT result = m_plugin->DevMode(mode, &param);
    if (FAILED(result)) {
        error = "the plug-in refuses the DEVMODE (" + PsCoreHex(result) + ")";
        return false;
    }
    return true;
}

// The device is registered for the DC only after its PDEV is enabled, so no escape reaches a
// half-made device. The registration gets a plain pointer; the caller owns the device.
std::unique_ptr<PsCoreDevice> PsCoreDriver::CreateDevice(HANDLE printer, const std::vector<std::uint8_t>& devmode,
                                                         HDC dc, std::string& error)
{
    std::vector<std::uint8_t> merged;
    if (!MakeDeviceDevmode(printer, devmode, merged, error)) {
        return nullptr;
    }
    std::unique_ptr<PsCoreDevice> device(new PsCoreDevice(*this, printer, dc));
    if (!device->EnablePdev(device->m_pdev, merged, error)) {
        return nullptr;
    }
    if (dc != nullptr) {
        RegisterPrinterDcDevice(dc, device.get());
    }
    return device;
}
