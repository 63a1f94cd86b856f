/*
 * Passes page-size, margin and tray questions on to the application feature services and keeps no
 * results of its own. The forwarders fall into two groups that differ in what happens without
 * those services: the first goes through RequiredServices and throws, the second gives a neutral
 * answer or does nothing. The service pointer is looked up on each call, so a replacement set
 * through the header takes effect with the next question.
 */
#include "datamodel/handlers/mediahandler.h"

#include "toolbelt/throwexception.h"

namespace {

// Source name given to the exceptions. The line number passed with it is that of the throw inside
// the helper, so the method name is what identifies the caller.
const char* const kMediaHandlerSource = "datamodel/handlers/mediahandler";

}  // namespace

// The references are kept as plain pointers, so the objects behind them must outlive the handler.
MediaHandler::MediaHandler(ProductStringLoader& productStrings, DataModelFeatureServices& dataModelServices,
                           FeatureChangeObserverManager& observerManager,
                           ApplicationFeatureServicesBase* applicationServices)
    : m_pDataModelServices(&dataModelServices),
      m_pObserverManager(&observerManager),
      m_pApplicationServices(applicationServices),
      m_pProductStrings(&productStrings)
{
    // The application services may be null, hence the test. This is the only place here where they
    // are given the data model services, and it happens before any forwarder can be called.
    if (m_pApplicationServices != nullptr) {
        m_pApplicationServices->SetDataModelInterfaces(nullptr, nullptr, nullptr, m_pDataModelServices);
    }
}

MediaHandler::~MediaHandler() = default;

// Const, yet it returns a modifiable reference, so const and non-const forwarders can share it.
// The method text serves only the exception.
ApplicationFeatureServicesBase& MediaHandler::RequiredServices(const char* method) const
{
    if (m_pApplicationServices == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kMediaHandlerSource, __LINE__, method,
                                                                 "no application feature services");
    }
    // Relies on the throw above leaving the method; otherwise a null pointer would be
    // dereferenced.
    return *m_pApplicationServices;
}

// Guards against use before the model is populated, which is a different condition from missing
// application services: passing RequiredServices says nothing about this one.
FeatureServices& MediaHandler::RequiredFeatureServices(const char* method) const
{
    if (GetFeatureServices() == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kMediaHandlerSource, __LINE__, method,
                                                                 "the data model is not populated");
    }
    return *GetFeatureServices();
}

// Tested separately from the feature services, because the two are separate pointers and one check
// does not vouch for the other.
ICapabilitiesIntegrator& MediaHandler::RequiredCapabilities(const char* method) const
{
    if (GetCapabilitiesIntegrator() == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kMediaHandlerSource, __LINE__, method,
                                                                 "the data model is not populated");
    }
    return *GetCapabilitiesIntegrator();
}

// ---- Forwarders that need application feature services ----

bool MediaHandler::AnyExist(const Dimension& width, const Dimension& length) const
{
    return RequiredServices("MediaHandler::AnyExist").DoesPageSizeExist(width, length);
}

bool MediaHandler::Exists(const ValueId& value) const
{
    return RequiredServices("MediaHandler::Exists").IsPageSizeAvailable(value);
}

PageSize MediaHandler::GetPageSize(const ValueId& value)
{
    return RequiredServices("MediaHandler::GetPageSize").GetPageSize(value);
}

// The GetPageSizes overloads lead to differently named service methods, chosen by argument types.
// All of them pass the same method text, so an exception does not tell which overload was called.
std::vector<PageSize> MediaHandler::GetPageSizes(const Dimension& width, const Dimension& length,
                                                 bool supportedOnly, bool addWhenMissing)
{
    return RequiredServices("MediaHandler::GetPageSizes")
        .FindPageSizesByDimensions(width, length, supportedOnly, addWhenMissing);
}

std::vector<PageSize> MediaHandler::GetPageSizes(DataModelIds::PageSizeTypeEnum type)
{
    return RequiredServices("MediaHandler::GetPageSizes").GetPageSizesOfType(type);
}

std::vector<PageSize> MediaHandler::GetPageSizes(int msPaperId, bool flag)
{
    return RequiredServices("MediaHandler::GetPageSizes").FindPageSizesForMsPaperId(msPaperId, flag);
}

std::vector<PageSize> MediaHandler::GetPageSizes(const CXString& name)
{
    return RequiredServices("MediaHandler::GetPageSizes").FindPageSizesByName(name);
}

// The candidates pointer is handed on untested, null included, so its treatment is up to
// SelectPageSize.
PageSize MediaHandler::GetBestMatchPageSize(const Dimension& width, const Dimension& length, ValueId mediaType,
                                            bool flag, const std::vector<PageSize>* candidates)
{
    return RequiredServices("MediaHandler::GetBestMatchPageSize")
        .SelectPageSize(width, length, mediaType, flag, candidates);
}

PageSize MediaHandler::AddNewMsForm(const Dimension& width, const Dimension& length, const ValueId& value,
                                    bool msCustom, int msFormId, const CXString& name)
{
    return RequiredServices("MediaHandler::AddNewMsForm").AddPageSize(width, length, value, msCustom, msFormId, name);
}

// The four margins are results. Without application services the exception comes before the call,
// so the caller's variables keep their values.
void MediaHandler::GetDefaultMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3,
                                     Dimension& margin4) const
{
    RequiredServices("MediaHandler::GetDefaultMargins").GetDefaultMargins(margin1, margin2, margin3, margin4);
}

void MediaHandler::SetDefaultMargins(const Dimension& margin1, const Dimension& margin2, const Dimension& margin3,
                                     const Dimension& margin4)
{
    RequiredServices("MediaHandler::SetDefaultMargins").SetDefaultMargins(margin1, margin2, margin3, margin4);
}

CXString MediaHandler::GetTrayName(const ValueId& tray, bool flag)
{
    return RequiredServices("MediaHandler::GetTrayName").GetTrayDisplayName(tray, flag);
}

// Here the tray is identified by its msBinId, not by a ValueId as in the overload above.
// GetTrayValueId and GetMsTrayId translate between the two.
CXString MediaHandler::GetTrayName(std::uint32_t msBinId)
{
    return RequiredServices("MediaHandler::GetTrayName").GetTrayNameForMsBinId(msBinId);
}

std::uint32_t MediaHandler::GetMsTrayId(const ValueId& tray, bool flag)
{
    return RequiredServices("MediaHandler::GetMsTrayId").GetMsBinIdForTrayValue(tray, flag);
}

ValueId MediaHandler::GetTrayValueId(std::uint32_t msBinId)
{
    return RequiredServices("MediaHandler::GetTrayValueId").GetTrayValueForMsBinId(msBinId);
}

void MediaHandler::SetMsTrayId(const ValueId& tray, std::uint32_t msBinId, const CXString& name)
{
    RequiredServices("MediaHandler::SetMsTrayId").SetTrayNameForValue(tray, msBinId, name);
}

// False is an answer of the service. Missing services throw instead, unlike in IsTrayMediaType,
// where they also give false.
bool MediaHandler::IsTraySupported(const ValueId& tray)
{
    return RequiredServices("MediaHandler::IsTraySupported").IsTrayValueMapped(tray);
}

bool MediaHandler::IsTraySupported(std::uint32_t msBinId)
{
    return RequiredServices("MediaHandler::IsTraySupported").IsMsBinIdMapped(msBinId);
}

// ---- Forwarders with an answer of their own ----

DataModelIds::tagValueEnum MediaHandler::GetTrayEnum(std::uint32_t msBinId)
{
    // Takes the same key as GetTrayValueId but does not throw. A caller that gets the unspecified
    // value cannot conclude that services were there to be asked.
    return m_pApplicationServices != nullptr ? m_pApplicationServices->GetTrayValueEnumForMsBinId(msBinId)
                                             : DataModelIds::VALUE_ENUM_UNSPECIFIED;
}

DataModelIds::tagValueEnum MediaHandler::GetTrayMediaType(const ValueId& tray)
{
    return m_pApplicationServices != nullptr ? m_pApplicationServices->GetTrayMediaType(tray)
                                             : DataModelIds::VALUE_ENUM_UNSPECIFIED;
}

bool MediaHandler::IsTrayMediaType(const ValueId& tray)
{
    // The null test short-circuits, so missing services read as false.
    return m_pApplicationServices != nullptr && m_pApplicationServices->IsTrayMediaType(tray);
}

bool MediaHandler::IsTrayMappingEnabled()
{
    return m_pApplicationServices != nullptr && m_pApplicationServices->IsTrayMappingEnabled();
}

// Without services the vector is not cleared, so entries the caller left in it would look like
// mappings. Pass an empty one.
void MediaHandler::GetMappedTrays(std::vector<_tag_InputBinRec>& mappings)
{
    if (m_pApplicationServices != nullptr) {
        m_pApplicationServices->GetTrayMappings(mappings);
    }
}

// Takes only a name and has the service save its mappings under it; the overload below supplies
// the mappings as well. In both, false can also mean that there are no services.
bool MediaHandler::PersistMappedTrayInformation(const CXString& emulationName)
{
    return m_pApplicationServices != nullptr && m_pApplicationServices->SaveTrayMappings(emulationName);
}

bool MediaHandler::PersistMappedTrayInformation(const CXString& emulationName,
                                                const std::vector<_tag_InputBinRec>& mappings)
{
    return m_pApplicationServices != nullptr && m_pApplicationServices->SetTrayMappings(emulationName, mappings);
}

// An empty string is returned when there are no services.
CXString MediaHandler::GetMappingDriverEmulation()
{
    return m_pApplicationServices != nullptr ? m_pApplicationServices->GetTrayMappingName() : CXString();
}

// Returns a fixed text instead of an empty string when there are no services, so debug output
// still shows something.
CXString MediaHandler::GetMappingEntriesDebug(std::uint32_t msBinId)
{
    return m_pApplicationServices != nullptr ? m_pApplicationServices->DescribeTrayMapping(msBinId)
                                             : CXString("No mapping debug entries");
}

// This and the three clearing methods after it do nothing without services, so they can be called
// whether or not any are set. Each resets a different store, and none implies another.
void MediaHandler::ClearCaches()
{
    if (m_pApplicationServices != nullptr) {
        m_pApplicationServices->DeleteDeviceCapsCache();
    }
}

void MediaHandler::ClearPageSizeData()
{
    if (m_pApplicationServices != nullptr) {
        m_pApplicationServices->ResetPageSizeDictionaries();
    }
}

void MediaHandler::ClearResolutionMapping()
{
    if (m_pApplicationServices != nullptr) {
        m_pApplicationServices->ResetResolutionList();
    }
}

void MediaHandler::ClearTrayMappings()
{
    if (m_pApplicationServices != nullptr) {
        // The flag is fixed here; callers of ClearTrayMappings cannot choose it.
        m_pApplicationServices->ResetTrayHandler(false);
    }
}

// Contributes nothing to an export: both arguments are ignored and left unchanged, and the result
// is false in every case.
bool MediaHandler::ExportSettings(AttributeBytesNameSpacesId& /*nameSpaces*/, AttributeBytesRawList& /*list*/)
{
    return false;
}
