/*
 * Supplies neutral answers for the plug-ins' media, tray and device-capability services. The
 * constructor stores its five arguments; after that no method here changes the object or reads
 * what it holds. Queries answer with null, false, zero, E_FAIL, "unspecified" or a
 * default-constructed value, and setters, loaders and resets return without effect. No state
 * passes between the methods, so they can be called in any order, and a service that does real
 * work has to come from a derived class.
 */
#include "complugins/applicationfeatureservices.h"

#include "complugins/msdevicecapabilities.h"
#include "complugins/trayhandler.h"
#include "complugins/xdevmode.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "toolbelt/cforms.h"

using namespace DataModelIds;

// m_hPrinter and m_pProductData are assigned in the body because they are inherited from
// ApplicationFeatureServicesBase, and an initializer list can name only the class's own members
// and its bases.
ApplicationFeatureServices::ApplicationFeatureServices(ProductData* productData, ProductStringLoader* productStrings,
                                                       DEVMODEW* devmode, HANDLE printer,
                                                       MSDeviceCapabilities* deviceCapabilities)
    : m_pProductStrings(productStrings), m_pDevmode(devmode), m_pDeviceCapabilities(deviceCapabilities)
{
    m_hPrinter = printer;
    m_pProductData = productData;
}

// The printer handle and the product data are not released: the base holds them as plain pointers
// that it does not own.
ApplicationFeatureServices::~ApplicationFeatureServices() = default;

// The arguments are ignored, so m_hPrinter and m_pProductData keep the values given at
// construction, and those have to stay valid after this call.
void ApplicationFeatureServices::Rebind(ProductData* /*productData*/, ProductStringLoader* /*productStrings*/, DEVMODEW* /*devmode*/, HANDLE /*printer*/)
{
}

MSDeviceCapabilities* ApplicationFeatureServices::GetMSDeviceCapabilities()
{
    return nullptr;
}

void ApplicationFeatureServices::SetDataModelInterfaces(FeatureServices* /*featureServices*/, ICapabilitiesIntegrator* /*capabilities*/, SourceDataIntegratorInterfaces* /*integrator*/, DataModelFeatureServices* /*dataModelServices*/)
{
}

PageSizeDictionary* ApplicationFeatureServices::GetDevicePageSizeDictionary(bool /*withProductStrings*/)
{
    return nullptr;
}

TrayHandler* ApplicationFeatureServices::GetTrayHandler(bool /*recreate*/)
{
    return nullptr;
}

bool ApplicationFeatureServices::DoesPageSizeExist(const Dimension& /*width*/, const Dimension& /*length*/)
{
    return false;
}

bool ApplicationFeatureServices::IsPageSizeAvailable(const ValueId& /*value*/)
{
    return false;
}

// The vector is neither cleared nor filled: a caller that passes one with two sizes gets the same
// two back. The two look-ups below behave alike.
void ApplicationFeatureServices::GetPageSizesByName(PageSizeDictionary* /*dictionary*/, const CXString& /*formName*/, std::vector<PageSize>& /*out*/)
{
}

void ApplicationFeatureServices::GetPageSizesForMsPaperId(PageSizeDictionary* /*dictionary*/, std::uint32_t /*msPaperId*/, bool /*skipFormsDatabase*/, std::vector<PageSize>& /*out*/)
{
}

void ApplicationFeatureServices::GetPageSizesByDimensions(PageSizeDictionary* /*dictionary*/, const Dimension& /*width*/, const Dimension& /*length*/, bool /*filter*/, bool /*create*/, std::vector<PageSize>& /*out*/)
{
}

std::vector<PageSize> ApplicationFeatureServices::FindPageSizesByName(const CXString& /*formName*/)
{
    return {};
}

std::vector<PageSize> ApplicationFeatureServices::FindPageSizesForMsPaperId(int /*msPaperId*/, bool /*skipFormsDatabase*/)
{
    return {};
}

std::vector<PageSize> ApplicationFeatureServices::GetPageSizesOfType(DataModelIds::PageSizeTypeEnum /*type*/)
{
    return {};
}

std::vector<PageSize> ApplicationFeatureServices::FindPageSizesByDimensions(const Dimension& /*width*/, const Dimension& /*length*/, bool /*filter*/, bool /*create*/)
{
    return {};
}

PageSize ApplicationFeatureServices::GetPageSizeFromDictionary(PageSizeDictionary* /*dictionary*/, const ValueId& /*value*/)
{
    return {};
}

PageSize ApplicationFeatureServices::GetPageSize(const ValueId& /*value*/)
{
    return {};
}

// The candidates are not looked at; even a list that holds an exact match gives a default
// PageSize.
PageSize ApplicationFeatureServices::SelectPageSize(const Dimension& /*width*/, const Dimension& /*length*/, const ValueId& /*mediaType*/, bool /*byDefaultUnits*/, const std::vector<PageSize>* /*candidates*/)
{
    return {};
}

// A default ValueId stands for "unspecified", as in the base's GetMediaTypeForTrayValue.
ValueId ApplicationFeatureServices::GetTrayValueForMsBinId(std::uint32_t /*msBinId*/)
{
    return {};
}

DataModelIds::tagValueEnum ApplicationFeatureServices::GetTrayMediaType(const ValueId& /*tray*/)
{
    return VALUE_ENUM_UNSPECIFIED;
}

DataModelIds::tagValueEnum ApplicationFeatureServices::GetTrayValueEnumForMsBinId(std::uint32_t /*msBinId*/)
{
    return VALUE_ENUM_UNSPECIFIED;
}

CXString ApplicationFeatureServices::GetTrayNameForMsBinId(std::uint32_t /*msBinId*/)
{
    return {};
}

CXString ApplicationFeatureServices::GetTrayDisplayName(const ValueId& /*tray*/, bool /*ignoreUserMappings*/)
{
    return {};
}

// The four references are not written, so a caller has to initialize its margins before the call.
void ApplicationFeatureServices::GetDefaultMargins(Dimension& /*left*/, Dimension& /*top*/, Dimension& /*right*/, Dimension& /*bottom*/)
{
}

Resolution ApplicationFeatureServices::GetDefaultResolution()
{
    return {};
}

ValueId ApplicationFeatureServices::GetDefaultUnits()
{
    return {};
}

// Neither output nor result is written. A caller has to test the HRESULT first, since after E_FAIL
// both still hold whatever they held before.
HRESULT ApplicationFeatureServices::GetDeviceCapabilitiesForDevmode(std::uint16_t /*index*/, void* /*output*/, std::uint32_t* /*result*/)
{
    return E_FAIL;
}

// The create flag makes no difference: null comes back for true as well.
XDevmode* ApplicationFeatureServices::GetXDevmode(bool /*create*/)
{
    return nullptr;
}

bool ApplicationFeatureServices::IsTrayMediaType(const ValueId& /*tray*/)
{
    return false;
}

bool ApplicationFeatureServices::IsTrayMappingEnabled()
{
    return false;
}

void ApplicationFeatureServices::GetTrayMappings(std::vector<_tag_InputBinRec>& /*mappings*/)
{
}

// False tells the caller that the records were not taken; a later SaveTrayMappings has nothing to
// save and answers false too.
bool ApplicationFeatureServices::SetTrayMappings(const CXString& /*mappingName*/, const std::vector<_tag_InputBinRec>& /*mappings*/)
{
    return false;
}

bool ApplicationFeatureServices::SaveTrayMappings(const CXString& /*mappingName*/)
{
    return false;
}

// Nothing is added, so the size cannot be found again: FindPageSizesByDimensions with the same
// width and length still returns an empty list.
PageSize ApplicationFeatureServices::AddPageSize(const Dimension& /*width*/, const Dimension& /*length*/, const ValueId& /*units*/, bool /*fromDevice*/, int /*msPaperId*/, const CXString& /*name*/)
{
    return {};
}

void ApplicationFeatureServices::ResetTrayName(const ValueId& /*tray*/, std::uint32_t /*msBinId*/)
{
}

void ApplicationFeatureServices::SetTrayNameForValue(const ValueId& /*tray*/, std::uint32_t /*msBinId*/, const CXString& /*name*/)
{
}

void ApplicationFeatureServices::SetTrayNameForMsBinId(DataModelIds::tagValueEnum /*tray*/, std::uint32_t /*msBinId*/, const CXString& /*name*/)
{
}

void ApplicationFeatureServices::SetDefaultMargins(const Dimension& /*left*/, const Dimension& /*top*/, const Dimension& /*right*/, const Dimension& /*bottom*/)
{
}

PageSize ApplicationFeatureServices::AddCustomPageSize(const Dimension& /*width*/, const Dimension& /*length*/, const CXString& /*name*/, int /*msPaperId*/, DataModelIds::PageSizeTypeEnum /*type*/, bool /*makeSupported*/)
{
    return {};
}

void ApplicationFeatureServices::RebuildTrayMappings()
{
}

bool ApplicationFeatureServices::SetDeferDeviceCapsCacheWrites(bool /*defer*/)
{
    return false;
}

void ApplicationFeatureServices::ResetDeviceCapsCache()
{
}

bool ApplicationFeatureServices::SetForceDeviceCapsCacheWrites(bool /*force*/)
{
    return false;
}

// GetMSDeviceCapabilities gives null in this class, so there is no device-capabilities object to
// hand a copy to.
void ApplicationFeatureServices::CopyProductData(ProductData& /*productData*/)
{
}

// m_hPrinter and m_pProductData are not cleared and keep their values afterwards.
void ApplicationFeatureServices::ResetAndUnbind()
{
}

void ApplicationFeatureServices::ResetAndReloadDeviceCapabilities()
{
}

void ApplicationFeatureServices::LoadDeviceCapabilities(bool /*force*/, bool /*anyContext*/)
{
}

void ApplicationFeatureServices::LoadDeviceResolutions()
{
}

bool ApplicationFeatureServices::IsResolutionSupported(const Resolution& /*resolution*/)
{
    return false;
}

bool ApplicationFeatureServices::IsMsBinIdMapped(std::uint32_t /*msBinId*/)
{
    return false;
}

bool ApplicationFeatureServices::IsTrayValueMapped(const ValueId& /*tray*/)
{
    return false;
}

bool ApplicationFeatureServices::IsPageSizeOfKind(const std::vector<PageSize>& /*sizes*/, DataModelIds::PageSizeTypeEnum /*kind*/)
{
    return false;
}

bool ApplicationFeatureServices::ListHasCustomPageSize(const std::vector<PageSize>& /*sizes*/, int /*msPaperId*/)
{
    return false;
}

bool ApplicationFeatureServices::IsCustomMsPaperId(int /*msPaperId*/)
{
    return false;
}

ICapabilitiesIntegrator* ApplicationFeatureServices::GetCapabilitiesIntegrator()
{
    return nullptr;
}

void ApplicationFeatureServices::DeleteDeviceCapsCache()
{
}

// The base's ResetAndRebind calls this first, then ResetResolutionList, ResetTrayHandler(true) and
// SetDataModelInterfaces with four nulls. The four bodies are empty in this class, so that
// sequence changes nothing unless a derived class overrides them.
void ApplicationFeatureServices::ResetPageSizeDictionaries()
{
}

void ApplicationFeatureServices::ResetResolutionList()
{
}

void ApplicationFeatureServices::ResetTrayHandler(bool /*recreate*/)
{
}

CXString ApplicationFeatureServices::GetTrayMappingName()
{
    return {};
}

CXString ApplicationFeatureServices::DescribeTrayMapping(std::uint32_t /*msBinId*/)
{
    return {};
}

PageSizeDictionary* ApplicationFeatureServices::GetStandardPageSizeDictionary(bool /*withProductStrings*/)
{
    return nullptr;
}

// Zero is the interface's answer for a missing tray handler or mapping, which fits GetTrayHandler
// returning null here.
std::uint32_t ApplicationFeatureServices::GetMsBinIdForTrayValue(const ValueId& /*tray*/, bool /*ignoreUserMappings*/)
{
    return 0;
}
