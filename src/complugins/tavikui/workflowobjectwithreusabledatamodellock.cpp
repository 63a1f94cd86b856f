#include "complugins/tavikui/workflowobjectwithreusabledatamodellock.h"

#include "complugins/workflow/workflowobjectwithreusabledatamodel.h"

WorkflowObjectWithReusableDataModelLock::WorkflowObjectWithReusableDataModelLock(
    WorkflowObjectWithReusableDataModel& holder)
    : m_pHolder(&holder)
{
    m_pHolder->IncrementUseCount();
}

WorkflowObjectWithReusableDataModelLock::~WorkflowObjectWithReusableDataModelLock()
{
    if (m_pHolder->GetUseCount() == 1) {
        try {
            m_pHolder->Teardown();
        } catch (...) {
            // A release that failed did what it could; the holder can be
            // loaded again.
        }
    }
    m_pHolder->DecrementUseCount();
}
