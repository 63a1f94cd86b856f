// The stand-in of the operating system's core user-interface driver: it
// loads the driver's user-interface plug-in by absolute path and talks to
// it as the core driver does:
//   DllGetClassObject (the plug-in class, IClassFactory), CreateInstance
//   (IPrintOemUI2), GetInfo (signature, requested helper interfaces),
//   PublishDriverInterface (its IPrintOemDriverUI, then, when asked for,
//   the core helper);
// then, for the printers it serves, it forwards DocumentPropertiesW (the
// plug-in's DevMode: size, then default or merge), DeviceCapabilitiesW
// (the plug-in's DeviceCapabilities, installed as the printer's answer),
// the printer events the spooler raises, and the document events; at its
// end it releases the object and unloads the module when DllCanUnloadNow
// agrees. The core helper it publishes is the PostScript core's, which,
// asked with no DEVMODE while document pages are open, answers from the
// DEVMODE those pages show; it is registered with the process's registry
// of live helpers (spooler/corehelperregistry.h) while it lives.
// The module also serves the core's own print-ticket provider
// (uicoreprintticketprovider.h).
//
// It opens a printer's document and device pages as the core driver does
// (uicorepropertysheet.h). Made without the core helper, it plays an older
// core driver that has no IPrintCoreHelper: the plug-in is never given one,
// whatever it asks for.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "uicore/uicorepropertysheet.h"
#include "win/printoemui.h"
#include "win/windows.h"

class PsCoreSettingsHelper;
class UiCoreDriverServices;

class UiCoreDriver {
public:
    // The plug-in's file beside this library: libpanelsC.so.
    static std::string PluginBesideCore();

    // Loads and binds the plug-in; null, with a one-line reason in error,
    // when any step fails (what was made is undone). Without the core
    // helper the driver publishes only its own services.
    enum class CoreHelper { Offered, Absent };
    static std::unique_ptr<UiCoreDriver> Load(const std::string& pluginPath, std::string& error,
                                              CoreHelper coreHelper = CoreHelper::Offered);
    ~UiCoreDriver();
    UiCoreDriver(const UiCoreDriver&) = delete;
    UiCoreDriver& operator=(const UiCoreDriver&) = delete;

    IPrintOemUI2& Plugin() const { return *m_plugin; }
    DWORD RequestedHelpers() const { return m_requestedHelpers; }

    // DocumentPropertiesW and DeviceCapabilitiesW of the printer go to the
    // plug-in from now on, and the spooler's printer events too, until the
    // driver ends.
    void Serve(const std::u16string& printerName);

    // The calls the core driver makes.
    LONG DocumentProperties(HANDLE printer, DEVMODEW* output, const DEVMODEW* input, DWORD mode);
    int DeviceCapabilities(const std::u16string& printerName, WORD capability, void* output, const DEVMODEW* devmode);
    HRESULT PrinterEvent(const std::u16string& printerName, INT event);
    HRESULT DocumentEvent(HANDLE printer, HDC dc, INT escape, ULONG inputSize, void* input, ULONG outputSize,
                          void* output, INT* result);

    // The printer's document pages over the DEVMODE (of the core's
    // layout, with the plug-in's block), or its device pages; null, with
    // the reason in error, when the plug-in opens none. The sheet must end
    // before the driver.
    std::unique_ptr<UiCorePropertySheet> OpenDocumentPages(HANDLE printer, std::vector<std::uint8_t> devmode,
                                                           std::string& error);
    std::unique_ptr<UiCorePropertySheet> OpenDevicePages(HANDLE printer, std::string& error);

private:
    UiCoreDriver() = default;

    HMODULE m_module = nullptr;
    IPrintOemUI2* m_plugin = nullptr;
    UiCoreDriverServices* m_services = nullptr;
    PsCoreSettingsHelper* m_settingsHelper = nullptr;
    std::uint64_t m_settingsHelperToken = 0;
    DWORD m_requestedHelpers = 0;
    std::vector<std::u16string> m_served;
};
