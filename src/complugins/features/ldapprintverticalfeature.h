// LDAP-authenticated printing in the data model: the LDAP printing features
// and the LDAP server collection, their supported values and defaults. This
// build keeps LDAP printing switched off in the current settings; when the
// user confirms the LDAP settings dialog (EVENT_LDAP_UI_ONOK) the primary
// port is settled through the printer's directory object, which may probe
// the directory (each attempt briefly bounded), and the backup port follows
// it. At print time the feature remembers the user's last successful
// authentication between jobs (ldapauthenticationstate.h) and asks again
// only when the device's prompt and expiration options say it has run out
// or the directory's settings changed.
#pragma once

#include <cstdint>

#include "complugins/features/ldapauthenticationstate.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/datasource.h"
#include "toolbelt/iobserver.h"
#include "toolbelt/productdata.h"
#include "win/windows.h"

class FeatureServices;
class LDAPPhonebook;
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

    // The record belongs to the current user, not yet authenticated: in the
    // directory-server mode (1) with no name, for the user to type it, in
    // the others with the name of the user the process runs as; no time,
    // and a checksum no settings give. Without a mode, as in mode 0.
    void ResetToCurrentUser(std::int32_t mode = 0);
    // Reads the stored authentication ("LDAPAuthentication"). True when it
    // is whole and a success; a stored value that does not open, is cut
    // short or is no success resets the record (false); none leaves it.
    bool LoadAuthentication(std::int32_t mode);
    // Stamps the record with the user's logon time, the tick count and the
    // time, and stores it sealed.
    void SaveAuthentication();
    // With the "LDAP" traces on, the name of the user being remembered
    // goes to "LDAPTraceLog.txt".
    static void LogPersistedLdapUserName(const CXString& name);
    const LdapAuthenticationState& GetAuthenticationState() const { return m_state; }

    // ---- At print time (ldapprintverticalfeatureprinttime.cpp) ----

    // The user-interface plug-in hands in the printer, the product and the
    // workflow object (not owned) before the job starts.
    void SetPrintTimeContext(HANDLE printer, const ProductData& productData, WorkflowObject* workflowObject);
    HANDLE GetPrinterHandle() const { return m_hPrinter; }
    const ProductData& GetProductData() const { return m_productData; }
    WorkflowObject* GetWorkflowObject() const { return m_pWorkflowObject; }
    // The job may start only for a user the printer's directory knows: a
    // stored authentication that still counts lets it go without a window;
    // otherwise, in the directory-server mode the LDAP dialog asks for the
    // e-mail address and the password and checks them, and in the domain
    // mode the check runs without a dialog. The authenticated name goes to
    // the job as job-data item 51, and a new success is stored. False
    // cancels the job: the user cancelled, the directory refused the user
    // (in either mode; an unreachable directory passes in the domain mode
    // only when the administrator's setting "XLDAPPassWhenUnreachable" says
    // so), no mode of authentication is set, the printer's LDAP settings
    // are incomplete, or the process may show no dialog (also when a stored
    // authentication lets the job go: the document then fails).
    bool OnStartDocPost(HDC dc, DWORD jobId, bool interactive);

    const CXString& GetUserName() const { return m_state.userName; }
    std::int32_t GetLastResult() const { return m_iLastResult; }

private:
    void SettlePrimaryPort();

    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    // Null until the user-interface plug-in sets it.
    HANDLE m_hPrinter = nullptr;
    WorkflowObject* m_pWorkflowObject = nullptr;
    ProductData m_productData;
    bool Reauthenticate(HDC dc, bool interactive, std::int32_t mode, std::uint32_t checksum,
                        LDAPPhonebook& directory);

    // The authentication record.
    LdapAuthenticationState m_state;
    std::int32_t m_iLastResult = -1;
};
