// The rendering base as the XPS path needs it: no rendering plug-in runs
// there, so the print-ticket provider builds this object to generate a job's
// ticket. It adds the job's application feature services, made on first
// request over the printer's workflow (its product data and strings when
// the workflow plug-in is loaded).
#pragma once

#include <cstdint>

#include "complugins/renbase/renbase.h"
#include "win/printcorehelper.h"
#include "win/windows.h"

class ApplicationFeatureServices;

class RenTkifForXps : public RenBase {
public:
    explicit RenTkifForXps(IPrintCoreHelper* coreHelper);
    // The services object first, then the rendering base.
    ~RenTkifForXps() override;

    // Provides nothing: the job's data model comes validated from the
    // user-interface plug-in.
    void ProvideDataSources(TaggedDataSourceList&) override {}
    HRESULT RendererSpecificOperation() override { return E_NOTIMPL; }
    // Made once; a later call hands out the same object and records the
    // calling thread as its owner.
    ApplicationFeatureServices* GetApplicationFeatureServices(HANDLE printer, DEVMODEW* devmode,
                                                              std::uint32_t flags) override;

    IPrintCoreHelper* GetCoreHelper() const { return m_pCoreHelper; }
    DWORD GetOwnerThreadId() const { return m_dwOwnerThreadId; }

private:
    IPrintCoreHelper* m_pCoreHelper;
    DWORD m_dwOwnerThreadId;
    ApplicationFeatureServices* m_pApplicationFeatureServices = nullptr;
};
