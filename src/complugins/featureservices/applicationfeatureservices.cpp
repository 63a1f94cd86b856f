/*
 * Ties a printer handle, a DEVMODE and a device-capabilities object together and keeps what is
 * derived from them consistent when one changes. The tray handler holds plain pointers to the
 * XDevmode and the capabilities, so replacing the XDevmode also means building a new handler.
 * GetXDevmode and GetTrayHandler call into each other through the reset methods, and the order of
 * assignments there is what ends the recursion. The capability cache calls at the end pass
 * straight through to the capabilities object.
 */
#include "complugins/featureservices/applicationfeatureservices.h"

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"
#include "complugins/featureservices/trayhandler.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "toolbelt/cforms.h"

ApplicationFeatureServices::ApplicationFeatureServices(ProductData* productData, ProductStringLoader* productStrings,
                                                       DEVMODEW* devmode, HANDLE printer,
                                                       MSDeviceCapabilities* deviceCapabilities)
    : m_pProductStrings(productStrings), m_pDevmode(devmode), m_pDeviceCapabilities(deviceCapabilities)
{
    m_hPrinter = printer;
    m_pProductData = productData;
    // Made directly, not through GetXDevmode, so construction does not trigger the reload of
    // device capabilities. It must exist before ResetTrayHandler below, which hands it to the new
    // handler; without a DEVMODE the handler gets null.
    if (m_pDevmode != nullptr) {
        m_pXDevmode = std::make_unique<XDevmode>(m_pDevmode);
    }
    ResetPageSizeDictionaries();
    ResetResolutionList();
    ResetTrayHandler(true);
    SetDataModelInterfaces(nullptr, nullptr, nullptr, nullptr);
}

// Members are destroyed in reverse order of declaration, which would free the XDevmode before the
// handler that points at it; hence the explicit reset.
ApplicationFeatureServices::~ApplicationFeatureServices()
{
    // The tray handler points at the XDevmode and the device capabilities.
    m_pTrayHandler.reset();
}

bool ApplicationFeatureServices::IsPrinterHandleValid() const
{
    return m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE;
}

void ApplicationFeatureServices::Rebind(ProductData* productData, ProductStringLoader* productStrings,
                                        DEVMODEW* devmode, HANDLE printer)
{
    // These fields must be set before ResetAndUnbind, because the tray handler built there takes
    // the loader and printer from them. The device-capabilities object is kept across a rebind.
    m_pProductData = productData;
    m_pProductStrings = productStrings;
    m_hPrinter = printer;
    // The XDevmode read the previous DEVMODE, which may be gone: it is made
    // again over the new one (the tray handler that points at it is made
    // again below).
    m_pXDevmode.reset();
    m_pDevmode = devmode;
    m_bXDevmodeRefresh = true;
    ResetAndUnbind();
}

MSDeviceCapabilities* ApplicationFeatureServices::GetMSDeviceCapabilities()
{
    if (m_pDeviceCapabilities == nullptr) {
        m_pOwnedDeviceCapabilities = std::make_unique<MSDeviceCapabilities>();
        m_pDeviceCapabilities = m_pOwnedDeviceCapabilities.get();
    }
    return m_pDeviceCapabilities;
}

// ---- Binding ----

void ApplicationFeatureServices::SetDataModelInterfaces(FeatureServices* featureServices,
                                                        ICapabilitiesIntegrator* capabilities,
                                                        SourceDataIntegratorInterfaces* integrator,
                                                        DataModelFeatureServices* dataModelServices)
{
    StoreDataModelInterfaces(featureServices, capabilities, integrator, dataModelServices);
    if (m_pTrayHandler) {
        m_pTrayHandler->SetDataModelInterfaces(featureServices, capabilities, integrator, dataModelServices);
    }
}

ICapabilitiesIntegrator* ApplicationFeatureServices::GetCapabilitiesIntegrator()
{
    // The reference taken here is remembered until the next SetDataModelInterfaces overwrites it.
    if (m_pCapabilitiesIntegrator == nullptr && m_pDataModelServices != nullptr) {
        m_pCapabilitiesIntegrator = &m_pDataModelServices->GetCapabilitiesRef();
    }
    return m_pCapabilitiesIntegrator;
}

// ---- Resets ----

void ApplicationFeatureServices::ResetPageSizeDictionaries()
{
    // Each list is cleared together with its loaded flag, since an empty list still marked loaded
    // would pass for a printer without papers. Dictionary pointers handed out earlier dangle after
    // this.
    m_devicePapers.clear();
    m_bDevicePapersLoaded = false;
    m_pDeviceDictionary.reset();
    m_pStandardDictionary.reset();
    m_pForms.reset();
}

void ApplicationFeatureServices::ResetResolutionList()
{
    m_deviceResolutions.clear();
    m_bDeviceResolutionsLoaded = false;
}

void ApplicationFeatureServices::ResetTrayHandler(bool recreate)
{
    // With recreate false an existing handler stays and just loses its names, but a missing one is
    // still made.
    if (TrayHandler* handler = GetTrayHandler(recreate)) {
        handler->ClearTrayNames();
    }
}

void ApplicationFeatureServices::ResetAndUnbind()
{
    // Unbinding comes last so that the freshly made tray handler receives the null interfaces too.
    ResetPageSizeDictionaries();
    ResetResolutionList();
    ResetTrayHandler(true);
    SetDataModelInterfaces(nullptr, nullptr, nullptr, nullptr);
}

void ApplicationFeatureServices::ResetAndReloadDeviceCapabilities()
{
    ResetPageSizeDictionaries();
    LoadDeviceCapabilities(true, false);
    ResetResolutionList();
    ResetTrayHandler(true);
}

// ---- The tray handler and the XDevmode ----

TrayHandler* ApplicationFeatureServices::GetTrayHandler(bool recreate)
{
    if (!m_pTrayHandler || recreate) {
        // Making the XDevmode may itself make a handler; this one replaces it.
        XDevmode* devmode = GetXDevmode(false);
        MSDeviceCapabilities* deviceCapabilities = GetMSDeviceCapabilities();
        // Replacing the handler destroys the old one, so pointers from earlier calls must not be
        // kept across a recreate.
        m_pTrayHandler = std::make_unique<TrayHandler>(m_pProductStrings, deviceCapabilities, m_hPrinter, devmode);
    }
    return m_pTrayHandler.get();
}

XDevmode* ApplicationFeatureServices::GetXDevmode(bool create)
{
    // A pending refresh counts as create once: after Rebind with a DEVMODE, GetXDevmode(false)
    // builds the wrapper. The flag is used up even when there is no DEVMODE and null is returned.
    create = create || m_bXDevmodeRefresh;
    m_bXDevmodeRefresh = false;
    if (m_pXDevmode) {
        return m_pXDevmode.get();
    }
    if (!create || m_pDevmode == nullptr) {
        return nullptr;
    }
    // Assigned before the reload, because the reload rebuilds the tray handler, which calls
    // GetXDevmode(false) again and must find the wrapper already there.
    m_pXDevmode = std::make_unique<XDevmode>(m_pDevmode);
    ResetAndReloadDeviceCapabilities();
    return m_pXDevmode.get();
}

// ---- DeviceCapabilities for the DEVMODE and the caches ----

HRESULT ApplicationFeatureServices::GetDeviceCapabilitiesForDevmode(std::uint16_t index, void* output,
                                                                    std::uint32_t* result)
{
    // May build the XDevmode, and with it reload the papers and replace the tray handler.
    XDevmode* devmode = GetXDevmode(true);
    MSDeviceCapabilities* deviceCapabilities = GetMSDeviceCapabilities();
    if (devmode == nullptr || deviceCapabilities == nullptr || !IsPrinterHandleValid() || result == nullptr) {
        return E_FAIL;
    }
    // The value in *result is also passed in, so the caller must set it before the call.
    return deviceCapabilities->GetCachedDeviceCapabilities(nullptr, m_hPrinter, nullptr, index, output,
                                                           devmode->GetDevmode(), nullptr, *result, result);
}

bool ApplicationFeatureServices::SetDeferDeviceCapsCacheWrites(bool defer)
{
    return GetMSDeviceCapabilities()->ExchangeDeferWrites(defer ? 1 : 0) != 0;
}

bool ApplicationFeatureServices::SetForceDeviceCapsCacheWrites(bool force)
{
    return GetMSDeviceCapabilities()->ExchangeForceWrites(force ? 1 : 0) != 0;
}

void ApplicationFeatureServices::DeleteDeviceCapsCache()
{
    // The paper and resolution lists held by this object, and their loaded flags, are left alone.
    GetMSDeviceCapabilities()->DeleteCaches();
}

void ApplicationFeatureServices::ResetDeviceCapsCache()
{
    GetMSDeviceCapabilities()->ResetCaches();
}

void ApplicationFeatureServices::CopyProductData(ProductData& productData)
{
    // The argument is the source: its data goes into the capabilities object's own product data,
    // and m_pProductData does not change.
    GetMSDeviceCapabilities()->GetProductData().CopyFromAnother(productData, false, false);
}
