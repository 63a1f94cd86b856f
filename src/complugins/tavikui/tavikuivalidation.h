// The print-time validation behind the module's export: a new workflow
// wrapper holding the full data model built from the job's DEVMODE, whose
// validated settings were written back into it.
#pragma once

#include "win/devmode.h"
#include "win/printcorehelper.h"
#include "win/windows.h"

class WorkflowObjectWithReusableDataModel;

// Null for a null or invalid printer handle (the DEVMODE untouched). The
// caller owns the result (use count 1). The data model is built through the
// provider's bring-up (PrepDataSourcesInstantiateDataModelAndUpdateDevmode),
// which reports its own failures; what the steps around it throw (a
// printer no workflow plug-in serves) passes to the caller.
WorkflowObjectWithReusableDataModel* InstantiateDataModelAndValidatePrintTimeDevmode(HANDLE printer,
                                                                                    DEVMODEW* devmode,
                                                                                    IPrintCoreHelper* coreHelper);
