/*
 * Owns the objects behind a plug-in's data model and hands out plain pointers to them. Objects
 * that need nothing from the caller are built when first asked for and then reused; the others
 * come from a create operation or a setter, so their getters can return null. The bound printer
 * and the product copy are shared state: makers read them while building, and BindPrinterContext
 * passes a change on to held features that accept one later. Finishing and watermark are not told
 * of a later binding, so the binding belongs before the first request. ProvideDataSources collects
 * the sources as pairs of kind and pointer.
 */
#include "complugins/workflow/datasourceproviderwithdatasources.h"

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/msdevmodebase.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/features/advsecureprintverticalfeature.h"
#include "complugins/features/cacverticalfeature.h"
#include "complugins/features/finishingverticalfeature.h"
#include "complugins/features/jobaccountingverticalfeature.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "complugins/features/ldapprintverticalfeature.h"
#include "complugins/features/printwarningverticalfeature.h"
#include "complugins/features/userpreferenceverticalfeature.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "complugins/featureservices/applicationfeatureservices.h"
#include "complugins/featureservices/layoutfeaturemanager.h"
#include "complugins/featureservices/msfeaturemanager.h"
#include "complugins/savedsettings/savedsettingsmgr.h"
#include "complugins/workflow/workflowobject.h"
#include "workflow/workflowbase/workflowbase.h"

namespace {

// The object held, made with the maker when there is none. A maker that
// throws leaves the holder as it was.
template <typename T, typename Make>
T* HeldOrMadeSource(std::unique_ptr<T>& holder, Make&& make)
{
    // The maker runs only for an empty holder, so whatever it captures, such as the bound printer,
    // counts at the first call and is ignored by later ones.
    if (!holder) {
        holder = make();
    }
    return holder.get();
}

// For types that need no set-up: the maker is a plain default construction.
template <typename T>
T* HeldOrMadeSource(std::unique_ptr<T>& holder)
{
    return HeldOrMadeSource(holder, [] { return std::make_unique<T>(); });
}

// Appends the source with its kind; a slot that holds nothing adds nothing.
void AppendTaggedSource(TaggedDataSourceList& sources, std::int32_t kind, DataSource* source)
{
    if (source != nullptr) {
        sources.push_back(TaggedDataSource{kind, source});
    }
}

}  // namespace

// Defined here and not in the header, because the header only forward-declares the held types and
// unique_ptr needs them complete to delete them.
DataSourceProviderWithDataSources::DataSourceProviderWithDataSources() = default;

// The sequence is the reverse of the member declarations, which the unique_ptr members would
// follow by themselves. It is spelled out because the XDevmode is a plain pointer and its delete
// has to fall in the middle. Keep the two orders in step when a member is added. The bound product
// copy outlives the whole body, so features may still point at it while they are deleted.
DataSourceProviderWithDataSources::~DataSourceProviderWithDataSources()
{
    m_pLDAPPrintVerticalFeature.reset();
    m_pCACVerticalFeature.reset();
    m_pPrintWarningVerticalFeature.reset();
    m_pFinishingVerticalFeature.reset();
    m_pAdvSecurePrintVerticalFeature.reset();
    m_pJobAccountingVerticalFeature.reset();
    m_pUserPreferenceVerticalFeature.reset();
    m_pSavedSettingsMgr.reset();
    m_pLayoutFeatureManager.reset();
    m_pMSDeviceCapabilities.reset();
    m_pApplicationFeatureServices.reset();
    m_pMsDevmodeBase.reset();
    // The DEVMODE access layer and the feature services are gone by now; the feature manager, LAN
    // fax and watermark still exist.
    delete m_pXDevmode;
    // Whoever reads through the address given by GetXDevmodeSlot during the remaining deletions
    // finds null and not a deleted object.
    m_pXDevmode = nullptr;
    m_pMsFeatureManager.reset();
    m_pLanFaxVerticalFeature.reset();
    m_pWatermarkVerticalFeature.reset();
}

// Appends without clearing, so a list passed twice holds the sources twice. A new provider with
// nothing handed in or created yields eight entries: the three slots read directly are empty and
// are left out. The list borrows its pointers; replacing a held object afterwards leaves a stale
// entry behind.
void DataSourceProviderWithDataSources::ProvideDataSources(TaggedDataSourceList& sources)
{
    AppendTaggedSource(sources, DATA_SOURCE_KIND_DEVICE_CAPABILITIES, GetMSDeviceCapabilities());
    // Read from the member because it cannot be made here: a feature manager has to be handed in.
    // User preferences and saved settings below are read the same way, since their constructors
    // need arguments that only the create operations receive.
    AppendTaggedSource(sources, DATA_SOURCE_KIND_MS_FEATURE_MANAGER, m_pMsFeatureManager.get());
    AppendTaggedSource(sources, DATA_SOURCE_KIND_LAYOUT_FEATURE_MANAGER, GetLayoutFeatureManager());
    AppendTaggedSource(sources, DATA_SOURCE_KIND_JOB_ACCOUNTING, GetJobAccountingVerticalFeature());
    AppendTaggedSource(sources, DATA_SOURCE_KIND_ADV_SECURE_PRINT, GetAdvSecurePrintVerticalFeature());
    AppendTaggedSource(sources, DATA_SOURCE_KIND_USER_PREFERENCES, m_pUserPreferenceVerticalFeature.get());
    AppendTaggedSource(sources, DATA_SOURCE_KIND_LDAP_PRINT, GetLDAPPrintVerticalFeature());
    AppendTaggedSource(sources, DATA_SOURCE_KIND_FINISHING, GetFinishingVerticalFeature());
    AppendTaggedSource(sources, DATA_SOURCE_KIND_SAVED_SETTINGS, m_pSavedSettingsMgr.get());
    // The watermark feature takes the collation facts from the product.
    AppendTaggedSource(sources, DATA_SOURCE_KIND_WATERMARK, MakeWatermarkVerticalFeature());
    AppendTaggedSource(sources, DATA_SOURCE_KIND_LAN_FAX, MakeLanFaxVerticalFeature());
}

WatermarkVerticalFeature* DataSourceProviderWithDataSources::MakeWatermarkVerticalFeature()
{
    // The feature gets the address of the provider's copy, or null when no product is bound.
    // Nothing hands it the product again later, so a feature made before the binding stays with
    // null.
    return HeldOrMadeSource(m_pWatermarkVerticalFeature,
                            [this] { return std::make_unique<WatermarkVerticalFeature>(GetBoundProductData()); });
}

LanFaxVerticalFeature* DataSourceProviderWithDataSources::MakeLanFaxVerticalFeature()
{
    return HeldOrMadeSource(m_pLanFaxVerticalFeature, [this] {
        auto feature = std::make_unique<LanFaxVerticalFeature>();
        // Without a printer the feature is left with no context; a later BindPrinterContext
        // supplies it through HandPrinterContextToFeatures.
        if (m_hBoundPrinter != nullptr) {
            feature->SetPrinterContext(m_hBoundPrinter);
        }
        return feature;
    });
}

XDevmode* DataSourceProviderWithDataSources::GetXDevmode()
{
    // Written out because the shared helper takes a unique_ptr, while this member is a plain
    // pointer whose own address is given out.
    if (m_pXDevmode == nullptr) {
        m_pXDevmode = new XDevmode();
    }
    return m_pXDevmode;
}

DEVMODEW* DataSourceProviderWithDataSources::GetPublicDevmode()
{
    // Asking for the DEVMODE creates the XDevmode as a side effect, even when the answer is null.
    return GetXDevmode()->GetDevmode();
}

MsFeatureManager* DataSourceProviderWithDataSources::GetMsFeatureManager()
{
    return m_pMsFeatureManager.get();
}

MsDevmodeValueMapper* DataSourceProviderWithDataSources::GetMsDevmodeValueMapper()
{
    // The conversion to the mapper base keeps null as null, so callers test the result just as
    // they test the feature manager.
    return m_pMsFeatureManager.get();
}

MSDeviceCapabilities* DataSourceProviderWithDataSources::GetMSDeviceCapabilities()
{
    return HeldOrMadeSource(m_pMSDeviceCapabilities);
}

LayoutFeatureManager* DataSourceProviderWithDataSources::GetLayoutFeatureManager()
{
    return HeldOrMadeSource(m_pLayoutFeatureManager, [this] {
        auto manager = std::make_unique<LayoutFeatureManager>();
        // Same condition as in HandPrinterContextToFeatures: a manager made before the binding
        // gets its context there, one made after it gets it here.
        if (m_hBoundPrinter != nullptr) {
            manager->SetDriverContext(m_hBoundPrinter, false, GetBoundProductData());
        }
        return manager;
    });
}

JobAccountingVerticalFeature* DataSourceProviderWithDataSources::GetJobAccountingVerticalFeature()
{
    return HeldOrMadeSource(m_pJobAccountingVerticalFeature, [this] {
        auto feature = std::make_unique<JobAccountingVerticalFeature>();
        // Unlike the layout manager, this feature is given the printer and product even when they
        // are null, both here and at each binding.
        feature->SetPrinterHandle(m_hBoundPrinter);
        feature->SetProductData(GetBoundProductData());
        return feature;
    });
}

AdvSecurePrintVerticalFeature* DataSourceProviderWithDataSources::GetAdvSecurePrintVerticalFeature()
{
    return HeldOrMadeSource(m_pAdvSecurePrintVerticalFeature);
}

LDAPPrintVerticalFeature* DataSourceProviderWithDataSources::GetLDAPPrintVerticalFeature()
{
    return HeldOrMadeSource(m_pLDAPPrintVerticalFeature, [] {
        auto feature = std::make_unique<LDAPPrintVerticalFeature>();
        // Runs once, for the new object; later calls return the feature with whatever user it
        // holds by then.
        feature->ResetToCurrentUser();
        return feature;
    });
}

CACVerticalFeature* DataSourceProviderWithDataSources::GetCACVerticalFeature()
{
    return HeldOrMadeSource(m_pCACVerticalFeature);
}

FinishingVerticalFeature* DataSourceProviderWithDataSources::GetFinishingVerticalFeature()
{
    return HeldOrMadeSource(m_pFinishingVerticalFeature, [this] {
        // Bound to the printer and product when the owner gave them; else
        // with no printer and the built-in finisher description.
        if (m_hBoundPrinter == nullptr) {
            return std::make_unique<FinishingVerticalFeature>();
        }
        // The copy itself is passed, not GetBoundProductData, so a printer bound without a product
        // gives the feature a default ProductData.
        return std::make_unique<FinishingVerticalFeature>(
            m_hBoundPrinter, m_boundProductData);
    });
}

PrintWarningVerticalFeature* DataSourceProviderWithDataSources::GetPrintWarningVerticalFeature()
{
    return HeldOrMadeSource(m_pPrintWarningVerticalFeature);
}

ApplicationFeatureServices* DataSourceProviderWithDataSources::RecreateApplicationFeatureServices(
    WorkflowObject* wrapper, HANDLE printer, DEVMODEW* devmode, MSDeviceCapabilities* deviceCapabilities)
{
    // Emptying the holder first forces the making branch below. This is the way to get services
    // with other device capabilities, and it ends every pointer to the old services.
    m_pApplicationFeatureServices.reset();
    return GetApplicationFeatureServices(wrapper, printer, devmode, deviceCapabilities);
}

ApplicationFeatureServices* DataSourceProviderWithDataSources::GetApplicationFeatureServices(
    WorkflowObject* wrapper, HANDLE printer, DEVMODEW* devmode, MSDeviceCapabilities* deviceCapabilities)
{
    ProductData* productData = nullptr;
    ProductStringLoader* productStrings = nullptr;
    // Without a loaded workflow object both pointers stay null, and services already held for a
    // product are then rebound to null.
    if (wrapper != nullptr && wrapper->IsLoaded()) {
        WorkflowBase* workflow = wrapper->GetWorkflowPtr();
        productData = workflow->GetProductDataObj();
        productStrings = workflow->GetProductStringLoader();
    }
    // One difference among the four is enough to rebind all of them. The comparison is by address:
    // product data changed in place at the same address does not count as a difference.
    if (!m_pApplicationFeatureServices) {
        m_pApplicationFeatureServices = std::make_unique<ApplicationFeatureServices>(
            productData, productStrings, devmode, printer, deviceCapabilities);
    } else if (m_pApplicationFeatureServices->m_pProductData != productData ||
               m_pApplicationFeatureServices->GetProductStringLoader() != productStrings ||
               m_pApplicationFeatureServices->GetDevmode() != devmode ||
               m_pApplicationFeatureServices->GetPrinterHandle() != printer) {
        // Kept for the next call, and with it every pointer its users hold;
        // the device capabilities it was made with stay.
        m_pApplicationFeatureServices->Rebind(productData, productStrings, devmode, printer);
    }
    return m_pApplicationFeatureServices.get();
}

ApplicationFeatureServices* DataSourceProviderWithDataSources::GetApplicationFeatureServicesPtr()
{
    return m_pApplicationFeatureServices.get();
}

UserPreferenceVerticalFeature* DataSourceProviderWithDataSources::CreateUserPreferenceVerticalFeature(
    std::int32_t controllerFamily)
{
    // Replaces on every call, unlike the getters. The new feature is complete before the old one
    // is deleted, so a constructor that throws leaves the old one held.
    m_pUserPreferenceVerticalFeature =
        std::make_unique<UserPreferenceVerticalFeature>(static_cast<DataModelIds::tagValueEnum>(controllerFamily));
    return m_pUserPreferenceVerticalFeature.get();
}

UserPreferenceVerticalFeature* DataSourceProviderWithDataSources::GetUserPreferenceVerticalFeaturePtr()
{
    return m_pUserPreferenceVerticalFeature.get();
}

SavedSettingsMgr* DataSourceProviderWithDataSources::CreateSavedSettingsMgr(const CXString& applicationName,
                                                                            HANDLE printer, std::int32_t mode,
                                                                            bool flag)
{
    // The old manager goes only once the new one exists; pointers to the old one, including any
    // the workflow plug-in keeps, must be renewed by the caller.
    m_pSavedSettingsMgr = std::make_unique<SavedSettingsMgr>(applicationName, printer, mode, flag);
    return m_pSavedSettingsMgr.get();
}

SavedSettingsMgr* DataSourceProviderWithDataSources::GetSavedSettingsMgr()
{
    return m_pSavedSettingsMgr.get();
}

WatermarkVerticalFeature* DataSourceProviderWithDataSources::GetWatermarkVerticalFeature()
{
    // Does not make the feature; null means neither ProvideDataSources nor the Make operation has
    // run yet.
    return m_pWatermarkVerticalFeature.get();
}

LanFaxVerticalFeature* DataSourceProviderWithDataSources::GetLanFaxVerticalFeature()
{
    return m_pLanFaxVerticalFeature.get();
}

void DataSourceProviderWithDataSources::SetMsFeatureManager(std::unique_ptr<MsFeatureManager> featureManager)
{
    // Takes ownership and deletes the former manager; an empty pointer just clears the slot. Hand
    // it in before ProvideDataSources, or the list lacks it.
    m_pMsFeatureManager = std::move(featureManager);
}

void DataSourceProviderWithDataSources::SetMsDevmodeBase(std::unique_ptr<MsDevmodeBase> devmodeLayer)
{
    m_pMsDevmodeBase = std::move(devmodeLayer);
}

void DataSourceProviderWithDataSources::BindPrinterContext(HANDLE printer, const ProductData* productData)
{
    // All three bound fields must be set before the hand-over at the end, which reads them.
    m_hBoundPrinter = printer;
    // Features keep the address of the copy: it is overwritten, never moved.
    m_boundProductData = productData != nullptr ? *productData : ProductData();
    // Tells "no product" apart from a copy that merely holds default values. Binding a product and
    // then null resets the copy, so features that kept its address see defaults, while
    // GetBoundProductData returns null.
    m_bProductDataBound = productData != nullptr;
    HandPrinterContextToFeatures();
}

void DataSourceProviderWithDataSources::HandPrinterContextToFeatures()
{
    // Only features that already exist are updated; nothing is made here, as the makers read the
    // bound fields themselves.
    if (m_pJobAccountingVerticalFeature) {
        m_pJobAccountingVerticalFeature->SetPrinterHandle(m_hBoundPrinter);
        m_pJobAccountingVerticalFeature->SetProductData(GetBoundProductData());
    }
    // Job accounting has taken the null printer by now. The layout manager and LAN fax are not
    // given one and keep the context they had.
    if (m_hBoundPrinter == nullptr) {
        return;
    }
    if (m_pLayoutFeatureManager) {
        m_pLayoutFeatureManager->SetDriverContext(m_hBoundPrinter, false, GetBoundProductData());
    }
    if (m_pLanFaxVerticalFeature) {
        m_pLanFaxVerticalFeature->SetPrinterContext(m_hBoundPrinter);
    }
}
