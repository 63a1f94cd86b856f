#include "complugins/tavikui/tavikuivalidation.h"

#include <memory>

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/executioncontext.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

// The data sources prepared and the full data model built from the
// holder's DEVMODE, whose settings the model then writes back.
void PrepDataSourcesInstantiateDataModelAndUpdateDevmode(WorkflowObjectWithReusableDataModel& holder)
{
    holder.GetWorkflowPtr()->LoadSettingsInitializeDataModelAndWriteDevmode(
        holder.GetMsFeatureManager(), WF_DM_FULLBLOWN, DataModelIds::DM_MODE_DOCUMENT, false, true);
}

}  // namespace

WorkflowObjectWithReusableDataModel* InstantiateDataModelAndValidatePrintTimeDevmode(HANDLE printer,
                                                                                    DEVMODEW* devmode,
                                                                                    IPrintCoreHelper* coreHelper)
{
    const BasicExecutionContext context(31612, "tavikui", "TavikUiInstantiateDataModelAndValidatePrintTimeDevmode",
                                        __LINE__);
    const ExecutionContextLifetime lifetime(context);
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    auto holder = std::make_unique<WorkflowObjectWithReusableDataModel>();
    holder->LoadWorkflowObject(printer);
    XDevmode* reader = holder->GetXDevmode();
    reader->AttachDevmode(devmode);
    reader->MigrateIcmMethodEntry();
    ApplicationFeatureServices* services =
        holder->GetOrCreateApplicationFeatureServices(printer, devmode, holder->GetMSDeviceCapabilities());
    holder->CreateMsFeatureManagerFromDevmode(printer, devmode, 3, coreHelper, services);
    PrepDataSourcesInstantiateDataModelAndUpdateDevmode(*holder);
    holder->CreateMsFeatureManagerFromDevmode(printer, devmode, 5, nullptr, services);
    holder->UpdatePublicAndPrivateDevmodeWithDataModelData();
    holder->DisableSettingsNotifications(printer, devmode, holder->GetMSDeviceCapabilities());
    return holder.release();
}
