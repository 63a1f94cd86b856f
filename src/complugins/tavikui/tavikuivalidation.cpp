#include "complugins/tavikui/tavikuivalidation.h"

#include "complugins/workflowobjectwithreusabledatamodel.h"
#include "toolbelt/executioncontext.h"

WorkflowObjectWithReusableDataModel* InstantiateDataModelAndValidatePrintTimeDevmode(HANDLE printer,
                                                                                    DEVMODEW*,
                                                                                    IPrintCoreHelper*)
{
    const BasicExecutionContext context(31612, "tavikui", "TavikUiInstantiateDataModelAndValidatePrintTimeDevmode",
                                        __LINE__);
    const ExecutionContextLifetime lifetime(context);
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        return nullptr;
    }
    return nullptr;
}
