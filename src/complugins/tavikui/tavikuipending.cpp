// Stand-in bodies of the TavikUI methods whose own files are still to come:
// the property sheets, the device capabilities and job attributes, and the
// printer-event handling with its two initialisation phases. Each answers
// as a plug-in that does not handle the call. This file goes as they come.
#include "complugins/tavikui/tavikui.h"

#include "win/hresult.h"

HRESULT TavikUI::DocumentPropertySheets(PROPSHEETUI_INFO*, LPARAM)
{
    return E_NOTIMPL;
}

HRESULT TavikUI::DevicePropertySheets(PROPSHEETUI_INFO*, LPARAM)
{
    return E_NOTIMPL;
}

void TavikUI::ApplyPendingDcpUpdates(HANDLE) {}

HRESULT TavikUI::DeviceCapabilities(POEMUIOBJ uiObject, HANDLE printer, WCHAR* deviceName, WORD capability,
                                    void* output, DEVMODEW* publicDevmode, void* oemDevmode, DWORD previous,
                                    DWORD* result)
{
    return DeviceCapabilities_impl(uiObject, printer, deviceName, capability, output, publicDevmode, oemDevmode,
                                   previous, result);
}

HRESULT TavikUI::DeviceCapabilities_impl(POEMUIOBJ, HANDLE, WCHAR*, WORD, void*, DEVMODEW*, void*, DWORD, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT TavikUI::SetupForDeviceCapabilitiesCollection(HANDLE, DEVMODEW*, WORD)
{
    return E_NOTIMPL;
}

HRESULT TavikUI::QueryJobAttributes(HANDLE, DEVMODEW*, DWORD, BYTE*)
{
    return E_NOTIMPL;
}

void TavikUI::PrinterEventInitalizeDeleteAndPrinterUpgradeHandler(const CXString&, INT) {}

bool TavikUI::UnpackProductCabAndWriteProductMappings(HANDLE, INT)
{
    return false;
}

void TavikUI::PrinterEvent_Phase1Initialization(const CXString&, Printer&, INT) {}

void TavikUI::Generate_xModelIdRegEntry(HANDLE) {}

void TavikUI::PrinterEvent_Phase2Initialization(const CXString&, Printer&, INT) {}

void TavikUI::PublishDevmode(const CXString&, DEVMODEW*, INT) {}
