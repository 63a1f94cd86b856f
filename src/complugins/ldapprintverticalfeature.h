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

    const CXString& GetUserName() const { return m_strUserName; }
    std::int32_t GetLastResult() const { return m_iLastResult; }

private:
    void SettlePrimaryPort();

    FeatureServices* m_pFeatureServices = nullptr;
    SourceDataIntegratorInterfaces* m_pIntegrator = nullptr;
    // Null: nothing in this build sets it.
    HANDLE m_hPrinter = nullptr;
    ProductData m_productData;
    // The authentication record.
    CXString m_strUserName;
    std::uint64_t m_ullAuthenticationTime = 0;
    std::uint64_t m_ullLogonTime = 0;
    std::uint32_t m_uiTickCount = 0;
    std::int32_t m_iAuthenticationStatus = 0;
    std::int32_t m_iLastResult = -1;
};
