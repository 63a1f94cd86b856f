// The operations of the table that answer as the contract gives them with
// nothing to do: the reserved slots, the hooks of the document events, the
// operations whose work
// only the derived workflows do.
#include "workflow/workflowbase/workflowbase.h"

// ---- Reserved slots ----

HRESULT WorkflowBase::OnEnablePdev(PDEVOBJ, XDevmode&, XOemPdev*, LPWSTR, ULONG, HSURF*, ULONG, GDIINFO*, ULONG, DEVINFO*,
                                   DRVENABLEDATA*)
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved2()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT WorkflowBase::Reserved5()
{
    return E_NOTIMPL;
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
