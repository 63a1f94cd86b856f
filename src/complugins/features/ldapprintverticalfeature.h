// LDAP-authenticated printing in the data model: the LDAP printing features
// and the LDAP server collection, their supported values and defaults. This
// build keeps LDAP printing switched off in the current settings; when the
// user confirms the LDAP settings dialog (EVENT_LDAP_UI_ONOK) the primary
// port is settled through the printer's directory object, which may probe
// the directory (each attempt briefly bounded), and the backup port follows
// it. The authentication record is the user-interface build's; here it is
// only reset.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/productdata.h"
#include "win/windows.h"

class FeatureServices;
class SourceDataIntegratorInterfaces;
class WorkflowObject;

class LDAPPrintVerticalFeature : public DataSource, public IObserver {
public:
    LDAPPrintVerticalFeature() = default;
    ~LDAPPrintVerticalFeature() override;
    LDAPPrintVerticalFeature(const LDAPPrintVerticalFeature&) = delete;
    LDAPPrintVerticalFeature& operator=(const LDAPPrintVerticalFeature&) = delete;

    // ---- Data source ----
    void RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& /*observerInterfaces*/) override {}
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override;
    void RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces) override;
    void UpdateCurrentSettings(FeatureServices& services) override;
    bool ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/, AttributeBytesRawList& /*list*/) override
    {
        return false;
    }
    void Dump() const override {}
    using IObserver::Dump;

    // ---- Observer ----
    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override;

    // The record belongs to the current user, not yet authenticated.
    void ResetToCurrentUser();

    // ---- At print time (ldapprintverticalfeatureprinttime.cpp) ----

    // The user-interface plug-in hands in the printer, the product and the
    // workflow object (not owned) before the job starts.
    void SetPrintTimeContext(HANDLE printer, const ProductData& productData, WorkflowObject* workflowObject);
    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    const ProductData& GetProductData() const { return m_productData; }
    WorkflowObject* GetWorkflowObject() const { return m_pWorkflowObject; }
    // The job may start only for a user the printer's directory knows: in
    // the directory-server mode the LDAP dialog asks for the e-mail address
    // and the password and checks them; in the domain mode the check runs
    // without a dialog. The authenticated name goes to the job as job-data
    // item 51. False cancels the job: the user cancelled, the directory
    // refused the user (in either mode; an unreachable directory passes in
    // the domain mode only when the administrator's setting
    // "XLDAPPassWhenUnreachable" says so), the printer's LDAP settings are
    // incomplete, or the process may show no dialog.
    bool OnStartDocPost(HDC dc, DWORD jobId, bool interactive);

    const CXString& GetUserName() const { return m_strUserName; }
    std::int32_t GetLastResult() const { return m_iLastResult; }

private:
    void SettlePrimaryPort();

    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    // Null until the user-interface plug-in sets it.
    HANDLE m_hPrinter = nullptr;
    WorkflowObject* m_pWorkflowObject = nullptr;
    ProductData m_productData;
    // The authentication record.
    CXString m_strUserName;
    std::uint64_t m_ullAuthenticationTime = 0;
    std::uint64_t m_ullLogonTime = 0;
    std::uint32_t m_uiTickCount = 0;
    std::int32_t m_iAuthenticationStatus = 0;
    std::int32_t m_iLastResult = -1;
};
