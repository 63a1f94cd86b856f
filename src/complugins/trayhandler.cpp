/*
 * Stores the interfaces, printer handle and DEVMODE wrapper it is given, and answers tray queries
 * with fixed results: empty names, bin id 0, null or false. Apart from the handle test, no answer
 * here depends on the stored pointers, so lookups give the same result before and after
 * SetDataModelInterfaces. The load, set, clear and update methods change nothing.
 */
#include "complugins/trayhandler.h"

using namespace DataModelIds;

ByteBuffer TrayHandler::BuildTrayMappingsBlob(const CXString& /*mappingName*/,
                                              const std::vector<_tag_InputBinRec>& /*records*/)
{
    return ByteBuffer();
}

bool TrayHandler::ReadTrayMappingsBlob(const ByteBuffer& /*blob*/, std::uint32_t /*expectedCrc*/,
                                       StoredMappings& out)
{
    // Resetting the output before returning false keeps mappings from an earlier read from
    // surviving in the caller's object.
    out = StoredMappings();
    return false;
}

// The answer is the same number for every keyword, an empty one included.
tagValueEnum TrayHandler::GetTrayValueForKeyword(const CXString& /*keyword*/)
{
    return static_cast<tagValueEnum>(7165);
}

TrayHandler::TrayHandler(ProductStringLoader* productStrings, MSDeviceCapabilities* deviceCapabilities,
                         HANDLE printer, XDevmode* devmode)
    : m_pProductStrings(productStrings), m_pDeviceCapabilities(deviceCapabilities), m_hPrinter(printer),
      m_pXDevmode(devmode)
{
}

TrayHandler::~TrayHandler() = default;

// Second half of the set-up: the constructor takes four pointers and handles, this call the other
// four. Null is stored like any other value.
void TrayHandler::SetDataModelInterfaces(FeatureServices* featureServices, ICapabilitiesIntegrator* capabilities,
                                         SourceDataIntegratorInterfaces* integrator,
                                         DataModelFeatureServices* dataModelServices)
{
    m_pFeatureServices = featureServices;
    m_pCapabilitiesIntegrator = capabilities;
    m_pSourceDataIntegrator = integrator;
    m_pDataModelServices = dataModelServices;
}

void TrayHandler::LoadUserTrayMappings() {}
bool TrayHandler::SaveUserTrayMappings(const CXString& /*mappingName*/) { return false; }
void TrayHandler::LoadDeviceTrayNames() {}
void TrayHandler::EnsureTrayNamesLoaded() {}
void TrayHandler::SetTrayName(tagValueEnum /*tray*/, std::uint32_t /*msBinId*/, const CXString& /*name*/) {}
void TrayHandler::SetTrayNameForValue(const ValueId& /*tray*/, std::uint32_t /*msBinId*/, const CXString& /*name*/) {}
void TrayHandler::ClearTrayNames() {}
CXString TrayHandler::GetTrayName(const ValueId& /*tray*/, bool /*skipUserRecords*/) { return CXString(); }
CXString TrayHandler::GetTrayNameForMsBinId(std::uint32_t /*msBinId*/) { return CXString(); }
std::uint32_t TrayHandler::GetMsBinIdForTrayValue(const ValueId& /*tray*/, bool /*ignoreUserMappings*/) const { return 0; }
// The tray argument is left untouched, so a caller has to test the result before reading it.
bool TrayHandler::FindTrayValueForMsBinId(std::uint32_t /*msBinId*/, tagValueEnum& /*tray*/) const { return false; }
bool TrayHandler::HasMsBinId(std::uint32_t /*msBinId*/) const { return false; }
bool TrayHandler::HasTrayValue(const ValueId& /*tray*/) const { return false; }
const _tag_InputBinRec* TrayHandler::FindUserMapping(std::uint32_t /*msBinId*/) const { return nullptr; }
bool TrayHandler::IsTrayMediaType(const ValueId& /*tray*/) const { return false; }
tagValueEnum TrayHandler::GetTrayMediaType(const ValueId& /*tray*/) { return VALUE_ENUM_UNSPECIFIED; }
void TrayHandler::UpdateTrayCapabilities() {}
void TrayHandler::Reset() {}
// Both values are tested because Windows functions differ in how they report failure: some give
// null, others INVALID_HANDLE_VALUE. It compares values only, so a handle that has since been
// closed still passes.
bool TrayHandler::IsPrinterHandleValid() const { return m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE; }
CXString TrayHandler::GetUnknownTrayName() const { return CXString(); }
// Hands out a reference to the member itself: changes made through it stay in the handler, and it
// must not outlive the handler.
ProductData& TrayHandler::GetProductDataForTrays() { return m_productData; }
