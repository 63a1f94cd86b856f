// A workflow object over a data model, an MS feature manager and an
// XDevmode that stay their owner's: tavik-host devmode and the write-back
// benchmark write a model back through it as the plug-ins have the
// workflow do. It borrows them for its life and gives them back before the
// workflow base would free the model.
#pragma once

#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "win/messagewindow.h"
#include "workflow/workflowbase/workflowbase.h"

class BorrowingWorkflow : public WorkflowBase {
public:
    // The manager may be null (no public DEVMODE is written then).
    BorrowingWorkflow(DataModelManager& model, MsFeatureManager* manager, XDevmode& devmode)
        : WorkflowBase(nullptr), m_pDevmode(&devmode)
    {
        m_ppXDevmode = &m_pDevmode;
        m_pMsFeatureManager = manager;
        m_pDataModelManager = &model;
    }
    ~BorrowingWorkflow() override
    {
        m_pDataModelManager = nullptr;
        m_pMsFeatureManager = nullptr;
        m_ppXDevmode = nullptr;
    }
    BorrowingWorkflow(const BorrowingWorkflow&) = delete;
    BorrowingWorkflow& operator=(const BorrowingWorkflow&) = delete;

    LRESULT MessageOnlyWinProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        return DefWindowProcW(window, message, wParam, lParam);
    }

private:
    XDevmode* m_pDevmode;
};
