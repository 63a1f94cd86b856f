// The stand-in of the operating system's core PostScript driver: it loads a
// rendering plug-in by absolute path and talks to it as the core driver
// does, in this order:
//   DllGetClassObject (CLSID_OEMRENDER, IClassFactory), CreateInstance
//   (IPrintOemPS2), GetInfo (signature, requested helper interfaces),
//   PublishDriverInterface (its IPrintOemDriverPS, then, when asked for,
//   an IPrintCoreHelperPS), EnableDriver;
// then per device context (PsCoreDevice): DevMode (size, then merge or
// default), EnablePDEV, GetPDEVAdjustment (paper margins, true colour),
// the DDI calls, ResetPDEV when the context gets a new DEVMODE, DisablePDEV;
// and at the end DisableDriver, Release and, when DllCanUnloadNow agrees,
// the module's unloading.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "pscorehelpers.h"
#include "win/printoem.h"
#include "win/windows.h"

class PsCoreDevice;

class PsCoreDriver {
public:
    // The plug-in's file beside this library: libpsrenderH.so.
    static std::string PluginBesideCore();

    // Loads the plug-in (LoadLibraryExW: an absolute path of a file only
    // its owner may write) and enables it; null, with a one-line reason in
    // error, when any step fails (what was made is undone).
    static std::unique_ptr<PsCoreDriver> Load(const std::string& pluginPath, std::string& error);
    ~PsCoreDriver();
    PsCoreDriver(const PsCoreDriver&) = delete;
    PsCoreDriver& operator=(const PsCoreDriver&) = delete;

    // A device context on the printer (an open spooler handle) for a
    // DEVMODE: one with the plug-in's block after the core's private part
    // is merged with the plug-in's defaults, any other is replaced by the
    // core driver's default DEVMODE that the plug-in completes. dc, when
    // not null, is the application's printer DC whose escapes the device
    // answers while it lives. Null with a reason in error when the
    // plug-in refuses the device.
    std::unique_ptr<PsCoreDevice> CreateDevice(HANDLE printer, const std::vector<std::uint8_t>& devmode, HDC dc,
                                               std::string& error);

    IPrintOemPS2& Plugin() const { return *m_plugin; }
    // The plug-in's hook of a DDI index; null when it hooks none.
    PFN Hook(ULONG index) const;
    // What GetInfo gave: OEMPUBLISH_IPRINTCOREHELPER when the core helper
    // was asked for (and published).
    DWORD RequestedHelpers() const { return m_requestedHelpers; }
    PsCoreSettingsHelper& SettingsHelper() const { return *m_settingsHelper; }

    // The DEVMODE a device works on, made of the one given as
    // CreateDevice says.
    bool MakeDeviceDevmode(HANDLE printer, const std::vector<std::uint8_t>& given, std::vector<std::uint8_t>& devmode,
                           std::string& error);

private:
    PsCoreDriver() = default;
    bool Enable(std::string& error);

    HMODULE m_module = nullptr;
    IPrintOemPS2* m_plugin = nullptr;
    PsCoreDriverHelper* m_driverHelper = nullptr;
    PsCoreSettingsHelper* m_settingsHelper = nullptr;
    DWORD m_requestedHelpers = 0;
    bool m_enabled = false;
    std::map<ULONG, PFN> m_hooks;
};
