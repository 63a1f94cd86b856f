// A workflow object and the plug-in's data-source provider in one: the data
// model that the workflow object builds is populated from the provider's
// sources, and the object can be reused for many calls on one printer. The
// print-ticket provider keeps one per bound printer; the user-interface
// plug-in keeps one per printer and DEVMODE and shares it, counting its
// users.
//
// Loading hands the workflow object two things through the one WorkflowBase
// declaration both sides are built from: the provider, and the address of
// the provider's XDevmode pointer, so that the workflow object always reads
// and writes the private DEVMODE of the XDevmode the provider holds at the
// moment.
//
// Destruction releases the workflow object, and with it the data model,
// before any data source is deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <thread>

#include "complugins/workflow/datasourceproviderwithdatasources.h"
#include "complugins/workflow/workflowobject.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/devmode.h"
#include "win/windows.h"

class ApplicationFeatureServices;
class DataModelManager;
class FeatureServices;
class MSDeviceCapabilities;
struct IPrintCoreHelper;
struct IPrintOemDriverUI;
struct OEMCUIPPARAM;

class WorkflowObjectWithReusableDataModel : public WorkflowObject, public DataSourceProviderWithDataSources {
public:
    // Unloaded, with use count 1 and an empty provider.
    WorkflowObjectWithReusableDataModel();
    // Teardown, then the provider's own destructor, then the release.
    ~WorkflowObjectWithReusableDataModel() override;

    // Loads as a WorkflowObject when not loaded (false, nothing written,
    // when that fails); then, on every call, hands the workflow object the
    // provider and the XDevmode slot and binds the provider to the printer
    // and product of the loaded object.
    bool LoadWorkflowObject(HANDLE printer) override;

    // Both halves take a feature manager: the provider holds one (owned),
    // the workflow object is handed one (not owned).
    using DataSourceProviderWithDataSources::SetMsFeatureManager;
    using WorkflowObject::SetMsFeatureManager;

    // Virtual operations after the WorkflowObject ones, in this order.
    // The provider's services with this object as the wrapper.
    virtual ApplicationFeatureServices* GetOrCreateApplicationFeatureServices(HANDLE printer, DEVMODEW* devmode,
                                                                              MSDeviceCapabilities* capabilities);
    // The workflow object's data model; null when it has none.
    // ExceptionWorkflowObjectNotInitialized without a workflow object.
    virtual DataModelManager* GetWorkflowDataModel();
    // The feature services the device capabilities were given by the data
    // model; null before.
    virtual FeatureServices* GetFeatureServices();
    // Settings notifications of the workflow object's data model off for good.
    virtual void PermanentlyDisableSettingsNotifications();

    // A new feature manager for the DEVMODE in the mode (3 and 5 are used),
    // through the core helper when one is given, replacing the previous one
    // and handed to the workflow object: the DEVMODE's private block is
    // attached to the provider's XDevmode. When the DEVMODE does not attach
    // and nothing is attached, the printer's user default DEVMODE is loaded
    // instead (ExceptionWorkflowObjectCreateMsFeatureMgrFailed when that
    // fails too). True when the block was found directly. Needs a loaded
    // workflow object (ExceptionWorkflowObjectNotInitialized otherwise).
    bool CreateMsFeatureManagerFromDevmode(HANDLE printer, DEVMODEW* devmode, std::int32_t mode,
                                           IPrintCoreHelper* coreHelper, ApplicationFeatureServices* services);
    // The property sheets' feature manager for the DEVMODE, replacing the
    // previous one and handed to the workflow object: its DEVMODE layer
    // asks the core driver through the core helper when one is given;
    // without one (an older core driver) it works on the items of the
    // core's open sheet (the sheet parameters with their items and the
    // driver interface), and reads the DEVMODE itself when those are
    // missing. Needs a
    // loaded workflow object (ExceptionWorkflowObjectNotInitialized) and a
    // DEVMODE whose private block is found
    // (ExceptionWorkflowObjectCreateMsFeatureMgrFailed).
    void CreateMsFeatureManagerFromDevmodeForGui(HANDLE printer, DEVMODEW* devmode, IPrintCoreHelper* coreHelper,
                                                 IPrintOemDriverUI* driverUI, OEMCUIPPARAM* sheetParameters,
                                                 ApplicationFeatureServices* services);
    // The core's sheet is closing: a layer over its items lets go of them,
    // and from then on reads and writes the public DEVMODE.
    void ReleaseSheetItems();
    // Sets the object up for a DEVMODE (null in a printer-properties
    // session) in the use mode: 1 builds no feature manager; any other mode
    // builds one over the DEVMODE (mode 5, through the core helper when one
    // is given) when none is held, and its core driver's advanced printing
    // features then decide the features' flag. The workflow object is
    // loaded for the printer first; the vertical features are wired last,
    // with setUp in use mode 2. True.
    bool InitializeForDevmode(std::int32_t useMode, HANDLE printer, DEVMODEW* devmode, IPrintCoreHelper* coreHelper);
    // The use mode of the last InitializeForDevmode; 0 before.
    std::int32_t GetUseMode() const { return m_iUseMode; }
    // Attaches the DEVMODE to the provider's XDevmode: true when its private
    // block is valid and not empty.
    bool LoadDevmodeIntoXDevmode(DEVMODEW* devmode);
    // A copy of the DEVMODE's dmSize + dmDriverExtra bytes replaces the kept
    // one (an empty copy for a null DEVMODE or a dmSize of 0); the kept copy.
    const ByteBuffer& KeepDevmodeCopy(const DEVMODEW* devmode);
    // Whether the held feature manager's DEVMODE layer offers the core
    // driver's advanced printing features; false without a manager.
    bool OffersAdvancedPrintingFeatures();
    // Wires the vertical features for the printer: the services go to the
    // workflow object, which is loaded for the printer (a provider without a
    // workflow object throws ExceptionWorkflowObjectNotInitialized); then
    // advanced secure print, CAC, print warning, job accounting, finishing,
    // the layout feature manager, the user preferences (made for the
    // product's controller family when there are none) and LDAP print get
    // the printer, the workflow object's product data and, where they keep
    // it, the workflow object; the watermark feature is initialised and the
    // LAN fax feature made when missing and bound to the printer and the
    // provider's product data, its printer context's constraints by
    // featureFlag. featureFlag is whether the core driver offers its
    // advanced printing features. With setUp the workflow
    // object makes its user-interface manager. The calling thread becomes
    // the owner. True.
    bool AttachVerticalFeatures(HANDLE printer, ApplicationFeatureServices* services, bool featureFlag, bool setUp);
    // The thread that last wired the vertical features; none before.
    std::thread::id GetOwningThread() const { return m_owningThread; }

    // The holder's feature services for the DEVMODE with their settings
    // notifications off for good.
    void DisableSettingsNotifications(HANDLE printer, DEVMODEW* devmode, MSDeviceCapabilities* capabilities);

    // The workflow object goes first; then the provider's objects in this
    // order: feature manager, XDevmode, DEVMODE access layer, device
    // capabilities, layout, saved settings, user preferences, job
    // accounting, advanced secure print, finishing, print warning, CAC,
    // LDAP print, application feature services; then the DEVMODE copy.
    // Watermark, LAN fax and the cache are left to the provider's destructor.
    void Teardown();

    // What the constraints of a print-time validation changed in the job's
    // settings, for the rendering side to keep with the job
    // (ValidationRuleChanges has the form); empty when they changed nothing.
    void SetValidationRuleChanges(const CXString& changes) { m_validationRuleChanges = changes; }
    const CXString& GetValidationRuleChanges() const { return m_validationRuleChanges; }

    // Users that share the object raise and lower the count; the one that
    // lowers it to 0 deletes the object.
    std::int32_t GetUseCount() const { return m_iUseCount; }
    std::int32_t IncrementUseCount() { return ++m_iUseCount; }
    std::int32_t DecrementUseCount() { return --m_iUseCount; }

private:
    std::int32_t m_iUseCount = 1;
    std::int32_t m_iUseMode = 0;
    std::thread::id m_owningThread;
    // The whole DEVMODE the user-interface build keeps; null otherwise.
    std::unique_ptr<ByteBuffer> m_pDevmodeCopy;
    CXString m_validationRuleChanges;
};
