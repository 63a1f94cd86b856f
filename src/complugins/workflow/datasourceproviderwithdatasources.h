// The plug-in's factory and owner of the objects behind its data model: the
// private DEVMODE, the device capabilities, the vertical features and the
// saved settings. Each is made on first request (or handed in, or made by
// one of the three "create" operations) and lives until the provider ends;
// a "create" deletes the object it replaces at once, so no caller keeps a
// pointer across one. When the workflow object instantiates the data model
// it asks for the sources (ProvideDataSources), always in the same order
// and with the same kinds.
//
// The owner binds the provider to its printer and the installed product
// (BindPrinterContext) once the workflow object is loaded: the provider
// keeps a copy of the product data and hands the printer and that copy to
// the features that keep them: finishing and watermark when they are made,
// job accounting, the layout feature manager's driver context and the LAN
// fax feature's printer context when they are made and again at each
// binding.
#pragma once

#include <cstdint>
#include <memory>

#include "complugins/workflow/datasourceprovider.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/productdata.h"
#include "win/devmode.h"
#include "win/windows.h"

class AdvSecurePrintVerticalFeature;
class ApplicationFeatureServices;
class CACVerticalFeature;
class FinishingVerticalFeature;
class JobAccountingVerticalFeature;
class LDAPPrintVerticalFeature;
class LanFaxVerticalFeature;
class LayoutFeatureManager;
class MSDeviceCapabilities;
class MsDevmodeBase;
class MsDevmodeValueMapper;
class MsFeatureManager;
class PrintWarningVerticalFeature;
class SavedSettingsMgr;
class UserPreferenceVerticalFeature;
class WatermarkVerticalFeature;
class WorkflowObject;
class WorkflowObjectWithReusableDataModel;
class XDevmode;

class DataSourceProviderWithDataSources : public DataSourceProvider {
public:
    DataSourceProviderWithDataSources();
    // Deletes the held objects: LDAP print, CAC, print warning, finishing,
    // advanced secure print, job accounting, user preferences, saved
    // settings, layout, device capabilities, application feature services,
    // DEVMODE access layer, private DEVMODE, feature manager, LAN fax,
    // watermark; then the base deletes the cache.
    ~DataSourceProviderWithDataSources() override;

    // Kinds 4, 1, 2, 3, 10, 5, 11, 9, 7, 0, 6 in this order; 1, 5 and 7 only
    // when held, the others made when missing.
    void ProvideDataSources(TaggedDataSourceList& sources) override;

    // Virtual operations, in this order. "Made on first call": the held
    // object, default-constructed when there was none.
    virtual XDevmode* GetXDevmode();
    // The DEVMODE attached to that XDevmode (made on first call); null when
    // none is attached.
    virtual DEVMODEW* GetPublicDevmode();
    // The feature manager handed in, or null.
    virtual MsFeatureManager* GetMsFeatureManager();
    // The same object as its value mapper, or null.
    virtual MsDevmodeValueMapper* GetMsDevmodeValueMapper();
    virtual MSDeviceCapabilities* GetMSDeviceCapabilities();
    virtual LayoutFeatureManager* GetLayoutFeatureManager();
    virtual JobAccountingVerticalFeature* GetJobAccountingVerticalFeature();
    virtual AdvSecurePrintVerticalFeature* GetAdvSecurePrintVerticalFeature();
    virtual LDAPPrintVerticalFeature* GetLDAPPrintVerticalFeature();
    virtual CACVerticalFeature* GetCACVerticalFeature();
    virtual FinishingVerticalFeature* GetFinishingVerticalFeature();
    virtual PrintWarningVerticalFeature* GetPrintWarningVerticalFeature();
    // Deletes the held services, then as GetApplicationFeatureServices.
    virtual ApplicationFeatureServices* RecreateApplicationFeatureServices(WorkflowObject* wrapper, HANDLE printer,
                                                                           DEVMODEW* devmode,
                                                                           MSDeviceCapabilities* deviceCapabilities);
    // The held services, made on first call from the wrapper's product data
    // and string loader (none when the wrapper has no workflow object), the
    // DEVMODE, the printer and the device capabilities; rebound, not
    // remade, when the product data, string loader, DEVMODE or printer
    // differ from those they were made for.
    virtual ApplicationFeatureServices* GetApplicationFeatureServices(WorkflowObject* wrapper, HANDLE printer,
                                                                      DEVMODEW* devmode,
                                                                      MSDeviceCapabilities* deviceCapabilities);
    // The held services, or null; never makes them.
    virtual ApplicationFeatureServices* GetApplicationFeatureServicesPtr();
    // A new user-preference feature for the controller family (a value of
    // "tkdv-printer-controller-family"); the one held before is deleted.
    virtual UserPreferenceVerticalFeature* CreateUserPreferenceVerticalFeature(std::int32_t controllerFamily);
    virtual UserPreferenceVerticalFeature* GetUserPreferenceVerticalFeaturePtr();
    // A new saved-settings manager with these arguments; the one held
    // before is deleted.
    virtual SavedSettingsMgr* CreateSavedSettingsMgr(const CXString& applicationName, HANDLE printer,
                                                     std::int32_t mode, bool flag);
    virtual SavedSettingsMgr* GetSavedSettingsMgr();
    // Held ones or null: these two are made by ProvideDataSources.
    virtual WatermarkVerticalFeature* GetWatermarkVerticalFeature();
    virtual LanFaxVerticalFeature* GetLanFaxVerticalFeature();
    // The held feature, made (as ProvideDataSources makes it) when missing.
    WatermarkVerticalFeature* MakeWatermarkVerticalFeature();
    LanFaxVerticalFeature* MakeLanFaxVerticalFeature();

    // ---- The bring-up (datasourceproviderwithdatasourcesbringup.cpp) ----
    // The data sources prepared and the data model built for the workflow
    // object (this provider's own) on the printer: the model is the
    // driver's, or for workflow type 3 the user's "LastChosenModel"; the
    // administrator's common configuration for that model is read (not for
    // workflow type 2, which counts as configured), and whether anything was
    // configured becomes the set-up of InstantiateDataModelAndUpdateDevmode.
    // A TavikException gives false; it is reported unless the thread runs
    // with low permissions, or the process is a terminal server's print
    // service and the message says access is denied.
    bool PrepDataSourcesInstantiateDataModelAndUpdateDevmode(WorkflowObjectWithReusableDataModel& workflow,
                                                             HANDLE printer, std::int32_t answerMode,
                                                             ApplicationFeatureServices* services,
                                                             bool markSavedSettings);
    // Loads the workflow object for the printer (nothing more when it does
    // not load); makes the saved-settings manager for the printing
    // application the private block names when there is none (a user
    // failure there is ignored) and, with markSavedSettings, marks its
    // defaults as applied; binds the device capabilities to the printer in
    // the answer mode with the workflow's product data and type; hands the
    // services to the feature manager and rebinds them to the workflow's
    // product data and strings; wires the vertical features (setUp passed
    // on) and lets the workflow object load the settings into the full data
    // model with its user interface, without writing the DEVMODE.
    void InstantiateDataModelAndUpdateDevmode(WorkflowObjectWithReusableDataModel& workflow, HANDLE printer,
                                              std::int32_t answerMode, ApplicationFeatureServices* services,
                                              bool setUp, bool markSavedSettings);

    // The plug-in that builds a feature manager or a DEVMODE access layer
    // for its data model hands it in; the one held before is deleted.
    void SetMsFeatureManager(std::unique_ptr<MsFeatureManager> featureManager);
    void SetMsDevmodeBase(std::unique_ptr<MsDevmodeBase> devmodeLayer);

    // The printer and the installed product (copied; null for none) that
    // the features which keep them are given.
    void BindPrinterContext(HANDLE printer, const ProductData* productData);
    HANDLE GetBoundPrinter() const { return m_hBoundPrinter; }
    // The provider's copy of the product data; null until bound with one.
    // The copy lives as long as the provider, so features may keep it.
    ProductData* GetBoundProductData() { return m_bProductDataBound ? &m_boundProductData : nullptr; }

    // The address of the XDevmode pointer member: whoever keeps it always
    // sees the XDevmode the provider holds at the moment (null when none).
    XDevmode** GetXDevmodeSlot() { return &m_pXDevmode; }

protected:
    // Hands the bound printer and product to the features that take them
    // after they were made.
    void HandPrinterContextToFeatures();

    // The bound context; declared before the objects, which may point at it.
    HANDLE m_hBoundPrinter = nullptr;
    ProductData m_boundProductData;
    bool m_bProductDataBound = false;

    // The held objects, in this order; null until made or handed in.
    std::unique_ptr<WatermarkVerticalFeature> m_pWatermarkVerticalFeature;
    std::unique_ptr<LanFaxVerticalFeature> m_pLanFaxVerticalFeature;
    std::unique_ptr<MsFeatureManager> m_pMsFeatureManager;
    // A plain pointer: its address is what the workflow object keeps.
    XDevmode* m_pXDevmode = nullptr;
    std::unique_ptr<MsDevmodeBase> m_pMsDevmodeBase;
    std::unique_ptr<ApplicationFeatureServices> m_pApplicationFeatureServices;
    std::unique_ptr<MSDeviceCapabilities> m_pMSDeviceCapabilities;
    std::unique_ptr<LayoutFeatureManager> m_pLayoutFeatureManager;
    std::unique_ptr<SavedSettingsMgr> m_pSavedSettingsMgr;
    std::unique_ptr<UserPreferenceVerticalFeature> m_pUserPreferenceVerticalFeature;
    std::unique_ptr<JobAccountingVerticalFeature> m_pJobAccountingVerticalFeature;
    std::unique_ptr<AdvSecurePrintVerticalFeature> m_pAdvSecurePrintVerticalFeature;
    std::unique_ptr<FinishingVerticalFeature> m_pFinishingVerticalFeature;
    std::unique_ptr<PrintWarningVerticalFeature> m_pPrintWarningVerticalFeature;
    std::unique_ptr<CACVerticalFeature> m_pCACVerticalFeature;
    std::unique_ptr<LDAPPrintVerticalFeature> m_pLDAPPrintVerticalFeature;
};
