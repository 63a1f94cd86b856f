// The operations of the table that answer as the contract gives them with
// nothing to do: the reserved slots, the hooks of the document events and
// of the rendering plug-in, the operations whose work only the derived
// workflows do; and the reads of the printer's stored device settings.
#include "workflow/workflowbase/workflowbase.h"

#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/printer.h"

// ---- Reserved slots ----

HRESULT WorkflowBase::OnEnablePdev(PDEVOBJ, XDevmode&, XOemPdev*, LPWSTR, ULONG, HSURF*, ULONG, GDIINFO*, ULONG, DEVINFO*,
                                   DRVENABLEDATA*)
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::OnRenderCommand(PDEVOBJ, DWORD, PVOID, DWORD, XOemPdev*, IPrintOemDriverPS*, DWORD*)
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::GetRenderDevmode(XOemPdev*, ByteBuffer&)
{
    return E_NOTIMPL;
}

// ---- The printer's stored device settings ----

std::int32_t WorkflowBase::GetCachedDeviceSetting(HANDLE printer, std::int32_t setting)
{
    const DeviceSettingsManager device{Printer(printer)};
    return device.GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(setting), nullptr,
                                                   DataModelIds::VALUE_ENUM_UNSPECIFIED);
}

bool WorkflowBase::GetCachedDeviceBooleanValue(HANDLE printer, std::int32_t number, bool* found)
{
    const DeviceSettingsManager device{Printer(printer)};
    bool held = false;
    const bool value = device.GetBooleanValueFromAttributeBytes(AttributeBytesFeatureId(number), &held);
    if (found != nullptr) {
        *found = held;
    }
    return held && value;
}

HRESULT WorkflowBase::Reserved6()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved7()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved8()
{
    return E_NOTIMPL;
}

void WorkflowBase::ReservedHook1() {}

void WorkflowBase::ReservedHook2() {}

void WorkflowBase::ReservedHook3() {}

void WorkflowBase::ReservedHook4() {}

void WorkflowBase::ReservedHook5() {}

// ---- Document events ----

INT WorkflowBase::OnCreateDcPre(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnCreateDcPost(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnResetDcPre(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnResetDcPost(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnStartDocPre(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::ReservedDocumentHook1(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::ReservedDocumentHook2(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnEndDocPre(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::OnEndDocPost(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::ReservedDocumentHook3(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

INT WorkflowBase::ReservedDocumentHook4(HANDLE, HDC, ULONG, PVOID, ULONG, PVOID)
{
    return 0;
}

// ---- What the universal workflow does ----

void WorkflowBase::IntegrateInstalledModels(SourceDataIntegratorInterfaces*, bool) {}

HRESULT WorkflowBase::CheckModelBeforePrinting(bool, bool)
{
    return S_OK;
}

void WorkflowBase::CacheDeviceSettingWithDatamodelData(const std::vector<unsigned char>&) {}

std::int32_t WorkflowBase::GetDocumentSettingsSource()
{
    return 0;
}
