/*
 * Holds the feature objects and services of a plug-in and hands them out as plain pointers. Most
 * getters return the member as it stands, so null means that nothing has set it yet. Within this
 * code only the saved-settings manager is built on request; the DEVMODE layer is handed in by the
 * caller, and the printer handle is just remembered.
 */
#include "complugins/datasourceproviderwithdatasources.h"

#include "complugins/cacverticalfeature.h"
#include "complugins/finishingverticalfeature.h"
#include "complugins/ldapprintverticalfeature.h"
#include "complugins/msdevicecapabilities.h"
#include "complugins/msdevmodebase.h"
#include "complugins/printwarningverticalfeature.h"
#include "complugins/savedsettingsmgr.h"
#include "complugins/xdevmode.h"
#include "toolbelt/productdata.h"

DataSourceProviderWithDataSources::DataSourceProviderWithDataSources() = default;

// m_pXDevmode is a plain pointer but owned here, so code that sets it gives up ownership and must
// not delete it as well. The delete needs the full XDevmode type from xdevmode.h for its
// destructor to run.
DataSourceProviderWithDataSources::~DataSourceProviderWithDataSources()
{
    delete m_pXDevmode;
}

void DataSourceProviderWithDataSources::ProvideDataSources(TaggedDataSourceList& /*sources*/) {}

XDevmode* DataSourceProviderWithDataSources::GetXDevmode()
{
    return m_pXDevmode;
}

// Null at this level, so callers have to check before reading DEVMODE fields.
DEVMODEW* DataSourceProviderWithDataSources::GetPublicDevmode()
{
    return nullptr;
}

MsFeatureManager* DataSourceProviderWithDataSources::GetMsFeatureManager()
{
    return m_pMsFeatureManager;
}

MsDevmodeValueMapper* DataSourceProviderWithDataSources::GetMsDevmodeValueMapper()
{
    return nullptr;
}

MSDeviceCapabilities* DataSourceProviderWithDataSources::GetMSDeviceCapabilities()
{
    return m_pMSDeviceCapabilities.get();
}

LayoutFeatureManager* DataSourceProviderWithDataSources::GetLayoutFeatureManager()
{
    return m_pLayoutFeatureManager;
}

JobAccountingVerticalFeature* DataSourceProviderWithDataSources::GetJobAccountingVerticalFeature()
{
    return m_pJobAccountingVerticalFeature;
}

AdvSecurePrintVerticalFeature* DataSourceProviderWithDataSources::GetAdvSecurePrintVerticalFeature()
{
    return m_pAdvSecurePrintVerticalFeature;
}

LDAPPrintVerticalFeature* DataSourceProviderWithDataSources::GetLDAPPrintVerticalFeature()
{
    return m_pLDAPPrintVerticalFeature.get();
}

CACVerticalFeature* DataSourceProviderWithDataSources::GetCACVerticalFeature()
{
    return m_pCACVerticalFeature.get();
}

FinishingVerticalFeature* DataSourceProviderWithDataSources::GetFinishingVerticalFeature()
{
    return m_pFinishingVerticalFeature.get();
}

PrintWarningVerticalFeature* DataSourceProviderWithDataSources::GetPrintWarningVerticalFeature()
{
    return m_pPrintWarningVerticalFeature.get();
}

// Recreates nothing at this level: the arguments are ignored and the current pointer comes back,
// the same one that GetApplicationFeatureServices returns.
ApplicationFeatureServices* DataSourceProviderWithDataSources::RecreateApplicationFeatureServices(
    WorkflowObject* /*wrapper*/, HANDLE /*printer*/, DEVMODEW* /*devmode*/, MSDeviceCapabilities* /*deviceCapabilities*/)
{
    return m_pApplicationFeatureServices;
}

ApplicationFeatureServices* DataSourceProviderWithDataSources::GetApplicationFeatureServices(
    WorkflowObject* /*wrapper*/, HANDLE /*printer*/, DEVMODEW* /*devmode*/, MSDeviceCapabilities* /*deviceCapabilities*/)
{
    return m_pApplicationFeatureServices;
}

ApplicationFeatureServices* DataSourceProviderWithDataSources::GetApplicationFeatureServicesPtr()
{
    return m_pApplicationFeatureServices;
}

// The controller family is ignored and no object is made; the result is null unless the member has
// been set.
UserPreferenceVerticalFeature* DataSourceProviderWithDataSources::CreateUserPreferenceVerticalFeature(
    std::int32_t /*controllerFamily*/)
{
    return m_pUserPreferenceVerticalFeature;
}

UserPreferenceVerticalFeature* DataSourceProviderWithDataSources::GetUserPreferenceVerticalFeaturePtr()
{
    return m_pUserPreferenceVerticalFeature;
}

// Each call builds a new manager, and the assignment then destroys the previous one, so pointers
// returned earlier dangle. If the construction throws, the previous manager stays in place.
SavedSettingsMgr* DataSourceProviderWithDataSources::CreateSavedSettingsMgr(const CXString& applicationName,
                                                                            HANDLE printer, std::int32_t mode,
                                                                            bool flag)
{
    m_pSavedSettingsMgr = std::make_unique<SavedSettingsMgr>(applicationName, printer, mode, flag);
    return m_pSavedSettingsMgr.get();
}

SavedSettingsMgr* DataSourceProviderWithDataSources::GetSavedSettingsMgr()
{
    return m_pSavedSettingsMgr.get();
}

WatermarkVerticalFeature* DataSourceProviderWithDataSources::GetWatermarkVerticalFeature()
{
    return m_pWatermarkVerticalFeature;
}

LanFaxVerticalFeature* DataSourceProviderWithDataSources::GetLanFaxVerticalFeature()
{
    return m_pLanFaxVerticalFeature;
}

// Takes ownership and destroys the layer held before; passing null just drops it.
void DataSourceProviderWithDataSources::SetMsDevmodeBase(std::unique_ptr<MsDevmodeBase> devmodeLayer)
{
    m_pMsDevmodeBase = std::move(devmodeLayer);
}

// Only the handle is kept, and the destructor does not close it. The product data is ignored.
void DataSourceProviderWithDataSources::BindPrinterContext(HANDLE printer, const ProductData* /*productData*/)
{
    m_hBoundPrinter = printer;
}

// Does nothing at this level, so a handle stored by BindPrinterContext is not passed on to the
// features from here.
void DataSourceProviderWithDataSources::HandPrinterContextToFeatures() {}
