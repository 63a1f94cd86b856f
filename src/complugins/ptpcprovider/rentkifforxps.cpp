/*
 * Holds the print core helper and the owning thread's id, and creates the job's feature services
 * on the first request. The services object is owned here and deleted with this one, so callers
 * must not delete the pointer they get.
 */
#include "complugins/ptpcprovider/rentkifforxps.h"

#include "complugins/featureservices/applicationfeatureservices.h"
#include "workflow/workflowbase/workflowbase.h"

RenTkifForXps::RenTkifForXps(IPrintCoreHelper* coreHelper)
    : m_pCoreHelper(coreHelper), m_dwOwnerThreadId(GetCurrentThreadId())
{
}

RenTkifForXps::~RenTkifForXps()
{
    delete m_pApplicationFeatureServices;
    m_pApplicationFeatureServices = nullptr;
}

ApplicationFeatureServices* RenTkifForXps::GetApplicationFeatureServices(HANDLE printer, DEVMODEW* devmode,
                                                                         std::uint32_t)
{
    WorkflowObject& workflow = GetWorkflowObject();
    workflow.LoadWorkflowObject(printer);
    ProductData* product = nullptr;
    ProductStringLoader* strings = nullptr;
    // Product data and strings stay null when the workflow is not loaded, and the services are
    // then created without them.
    if (workflow.IsLoaded() && workflow.GetWorkflowPtr() != nullptr) {
        product = workflow.GetProductDataObj();
        strings = workflow.GetWorkflowPtr()->GetProductStringLoader();
    }
    // Later calls ignore their printer and DEVMODE here: the object keeps what the first call gave
    // it.
    if (m_pApplicationFeatureServices != nullptr) {
        if (m_dwOwnerThreadId != GetCurrentThreadId()) {
            m_dwOwnerThreadId = GetCurrentThreadId();
        }
        return m_pApplicationFeatureServices;
    }
    m_pApplicationFeatureServices = new ApplicationFeatureServices(product, strings, devmode, printer, nullptr);
    return m_pApplicationFeatureServices;
}
