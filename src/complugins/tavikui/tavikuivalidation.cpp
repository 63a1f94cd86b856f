/*
 * Prepares a print job's settings: it loads a workflow object for the printer, runs the data model
 * over the job's DEVMODE and returns the loaded object with the results. The steps build on each
 * other, from attached reader to services, feature manager, data model and DEVMODE update.
 */
#include "complugins/tavikui/tavikuivalidation.h"

#include <memory>

#include "complugins/devmode/xdevmode.h"
#include "complugins/tavikui/validationrulechanges.h"
#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/tavikexception.h"

namespace {

// The answer mode the device capabilities are bound in: the caches' own.
constexpr std::int32_t kValidationAnswerMode = 2;

}  // namespace

// The caller owns the returned object; a null or invalid printer handle gives null.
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
    // Attached before the migration, which goes through this same reader.
    reader->AttachDevmode(devmode);
    reader->MigrateIcmMethodEntry();
    ApplicationFeatureServices* services =
        holder->GetOrCreateApplicationFeatureServices(printer, devmode, holder->GetMSDeviceCapabilities());
    holder->CreateMsFeatureManagerFromDevmode(printer, devmode, 3, coreHelper, services);
    holder->PrepDataSourcesInstantiateDataModelAndUpdateDevmode(*holder, printer, kValidationAnswerMode, services, false);
    // Built anew after the data-model step, so it starts from the DEVMODE as that step left it,
    // this time without the core helper.
    holder->CreateMsFeatureManagerFromDevmode(printer, devmode, 5, nullptr, services);
    holder->UpdatePublicAndPrivateDevmodeWithDataModelData();
    holder->DisableSettingsNotifications(printer, devmode, holder->GetMSDeviceCapabilities());
    // Only a report: the validated job goes on without it.
    try {
        // Without a data model no rule changes are set, and the holder is still returned.
        if (const DataModelManager* model = holder->GetWorkflowDataModel()) {
            holder->SetValidationRuleChanges(ValidationRuleChanges::Describe(*model));
        }
    } catch (const TavikException& e) {
        TavikException::DisplayExceptionMessage(false, true, &e, __FILE__, __LINE__,
                                                CXString("the validation's rule changes"));
    }
    // Ownership leaves the unique_ptr only here, so an exception that escapes any earlier step
    // destroys the holder.
    return holder.release();
}
