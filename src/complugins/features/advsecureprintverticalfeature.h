// The advanced secure print settings of devices that hold secure jobs until
// their owner releases them: the passcode's expiry, when the device asks for
// it, and whether the device takes secure jobs only. They appear only once
// the capabilities make "job-password" supported, so a model without secure
// print never shows them; every population starts with advanced secure
// print off, whatever a stored DEVMODE held.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/productdata.h"
#include "win/windows.h"

class FeatureServices;
class INotification;
class SourceDataIntegratorInterfaces;
class WorkflowObject;

class AdvSecurePrintVerticalFeature : public DataSource, public IObserver {
public:
    AdvSecurePrintVerticalFeature() = default;
    ~AdvSecurePrintVerticalFeature() override;
    AdvSecurePrintVerticalFeature(const AdvSecurePrintVerticalFeature&) = delete;
    AdvSecurePrintVerticalFeature& operator=(const AdvSecurePrintVerticalFeature&) = delete;

    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    // Exports nothing and dumps nothing: the bases' bodies.

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // Declares the four settings under "tkdv-job" with their options and
    // defaults.
    void ApplyAdvancedSecurePrintCapabilities();

    // ---- At print time (advsecureprintverticalfeatureprinttime.cpp) ----

    // The user-interface plug-in hands in the printer, the product and the
    // workflow object (not owned) before the job starts.
    void SetPrintTimeContext(HANDLE printer, const ProductData& productData, WorkflowObject* workflowObject);
    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    const ProductData& GetProductData() const { return m_productData; }
    WorkflowObject* GetWorkflowObject() const { return m_pWorkflowObject; }
    // Asks for the job's secure-print passcode with the passcode dialog when
    // there is none saved, or when the advanced secure print says so (every
    // time, or once the saved one has expired), and saves a new one
    // (encrypted) with the time it was given. The dialog takes only
    // passcodes within the limits of the job passcode setting of the
    // workflow's data model, which the workflow builds from the device's
    // capabilities for the prompt when it holds none. False cancels the
    // job: the user cancelled, a passcode outside the limits was refused
    // and no other given (GetRefusal names the rule), or the process may
    // show no dialog and one was needed.
    // The passcode in effect goes to the job as job-data item 30.
    bool OnStartDocPost(HDC dc, DWORD jobId, bool interactive);
    // After OnStartDocPost: true when the job took the remembered passcode
    // without a prompt (the one typed for an earlier job, not yet expired).
    bool UsedRememberedPasscode() const { return m_bUsedRememberedPasscode; }
    // After an OnStartDocPost that cancelled the job: the rule the prompt
    // refused the last passcode given by ("The passcode must be 4 to 8
    // digits."), empty when it refused none (the prompt was cancelled, or
    // no one answered it). Never the passcode itself.
    const CXString& GetRefusal() const { return m_refusal; }

private:
    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pSourceDataIntegrator = nullptr;
    ProductData m_productData;
    HANDLE m_hPrinter = nullptr;
    WorkflowObject* m_pWorkflowObject = nullptr;
    bool m_bUsedRememberedPasscode = false;
    CXString m_refusal;
};
