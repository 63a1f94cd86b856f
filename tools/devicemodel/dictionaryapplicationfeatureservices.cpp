#include "dictionaryapplicationfeatureservices.h"

#include <algorithm>

#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"

using namespace DataModelIds;

namespace {

constexpr auto kDictServicesMediaCol = FEATURE_ENUM_MEDIA_COL;
constexpr auto kDictServicesSizeOption = static_cast<tagFeatureEnum>(168);
constexpr auto kDictServicesSizeUnits = static_cast<tagFeatureEnum>(238);
constexpr auto kDictServicesEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kDictServicesLetter = static_cast<tagValueEnum>(6430);
constexpr auto kDictServicesA4 = static_cast<tagValueEnum>(6436);
constexpr auto kDictServicesMillimetres = static_cast<tagValueEnum>(7491);
constexpr auto kDictServicesAutomaticTray = static_cast<tagValueEnum>(7165);
constexpr auto kDictServicesInches = static_cast<tagValueEnum>(7492);
constexpr std::uint32_t kDictServicesFormSourceBin = 15;

}  // namespace

DictionaryApplicationFeatureServices::DictionaryApplicationFeatureServices(ProductStringLoader* productStrings)
    : m_pProductStrings(productStrings)
{
}

DictionaryApplicationFeatureServices::~DictionaryApplicationFeatureServices() = default;

void DictionaryApplicationFeatureServices::SetDataModelInterfaces(FeatureServices* featureServices,
                                                                  ICapabilitiesIntegrator* capabilities,
                                                                  SourceDataIntegratorInterfaces* integrator,
                                                                  DataModelFeatureServices* dataModelServices)
{
    StoreDataModelInterfaces(featureServices, capabilities, integrator, dataModelServices);
}

ICapabilitiesIntegrator* DictionaryApplicationFeatureServices::GetCapabilitiesIntegrator()
{
    if (m_pCapabilitiesIntegrator == nullptr && m_pDataModelServices != nullptr) {
        m_pCapabilitiesIntegrator = &m_pDataModelServices->GetCapabilitiesRef();
    }
    return m_pCapabilitiesIntegrator;
}

PageSizeDictionary& DictionaryApplicationFeatureServices::Device()
{
    if (!m_pDevice) {
        m_pDevice = std::make_unique<PageSizeDictionary>(m_pProductStrings, true);
    }
    return *m_pDevice;
}

PageSizeDictionary* DictionaryApplicationFeatureServices::GetDevicePageSizeDictionary(bool /*withProductStrings*/)
{
    return &Device();
}

PageSizeDictionary* DictionaryApplicationFeatureServices::GetStandardPageSizeDictionary(bool /*withProductStrings*/)
{
    return &Device();
}

std::vector<PageSize> DictionaryApplicationFeatureServices::Usable(
    PageSizeDictionary& dictionary, const std::vector<const PageSizeDictionaryEntry*>& entries)
{
    std::vector<PageSize> sizes;
    for (const PageSizeDictionaryEntry* entry : entries) {
        if (!entry->IsFlaggedForDeletion()) {
            sizes.emplace_back(dictionary, *entry);
        }
    }
    return sizes;
}

bool DictionaryApplicationFeatureServices::DoesPageSizeExist(const Dimension& width, const Dimension& length)
{
    return Device().AnyExist(width, length);
}

bool DictionaryApplicationFeatureServices::IsPageSizeAvailable(const ValueId& value)
{
    return Device().Exists(value) && !Device().GetPageSizeEntryRef(value).IsFlaggedForDeletion();
}

PageSize DictionaryApplicationFeatureServices::GetPageSize(const ValueId& value)
{
    return PageSize(Device(), Device().GetPageSizeEntryRef(value));
}

void DictionaryApplicationFeatureServices::GetPageSizesByName(PageSizeDictionary* dictionary, const CXString& formName,
                                                              std::vector<PageSize>& out)
{
    out.clear();
    if (dictionary != nullptr && !formName.IsEmpty()) {
        out = Usable(*dictionary, dictionary->GetPageSizeEntryRefs(formName));
    }
}

void DictionaryApplicationFeatureServices::GetPageSizesForMsPaperId(PageSizeDictionary* dictionary,
                                                                    std::uint32_t msPaperId, bool /*skipFormsDatabase*/,
                                                                    std::vector<PageSize>& out)
{
    out.clear();
    if (dictionary != nullptr) {
        out = Usable(*dictionary, dictionary->GetPageSizeEntryRefs(static_cast<int>(msPaperId)));
    }
}

void DictionaryApplicationFeatureServices::GetPageSizesByDimensions(PageSizeDictionary* dictionary,
                                                                    const Dimension& width, const Dimension& length,
                                                                    bool /*filter*/, bool /*create*/,
                                                                    std::vector<PageSize>& out)
{
    if (dictionary != nullptr) {
        const std::vector<PageSize> found = Usable(*dictionary, dictionary->GetPageSizeEntryRefs(width, length));
        out.insert(out.end(), found.begin(), found.end());
    }
}

std::vector<PageSize> DictionaryApplicationFeatureServices::FindPageSizesByName(const CXString& name)
{
    return Usable(Device(), Device().GetPageSizeEntryRefs(name));
}

std::vector<PageSize> DictionaryApplicationFeatureServices::FindPageSizesForMsPaperId(int msPaperId,
                                                                                     bool /*skipFormsDatabase*/)
{
    return Usable(Device(), Device().GetPageSizeEntryRefs(msPaperId));
}

PageSize DictionaryApplicationFeatureServices::GetPageSizeFromDictionary(PageSizeDictionary* dictionary,
                                                                        const ValueId& value)
{
    PageSizeDictionary& from = dictionary != nullptr ? *dictionary : Device();
    return PageSize(from, from.GetPageSizeEntryRef(value));
}

std::vector<PageSize> DictionaryApplicationFeatureServices::GetPageSizesOfType(PageSizeTypeEnum type)
{
    return Usable(Device(), Device().GetPageSizeEntryRefs(type));
}

std::vector<PageSize> DictionaryApplicationFeatureServices::FindPageSizesByDimensions(const Dimension& width,
                                                                                     const Dimension& length,
                                                                                     bool supportedOnly,
                                                                                     bool addWhenMissing)
{
    std::vector<PageSize> sizes = Usable(Device(), Device().GetPageSizeEntryRefs(width, length));
    std::vector<ValueId> supported;
    if (supportedOnly && m_pCapabilitiesIntegrator != nullptr &&
        m_pCapabilitiesIntegrator->GetSupportedValues(SettingIdentifier(kDictServicesMediaCol, kDictServicesSizeOption),
                                            supported)) {
        std::erase_if(sizes, [&supported](const PageSize& size) {
            return std::find(supported.begin(), supported.end(), size.GetValueId()) == supported.end();
        });
    }
    if (sizes.empty() && addWhenMissing) {
        const PageSizeDictionaryEntry& added =
            Device().AddNewEntry(width, length, ValueId(kDictServicesMillimetres), PAGE_SIZE_TYPE_TRANSIENT,
                                 CXString(), 0, CXString());
        sizes.emplace_back(Device(), added);
    }
    return sizes;
}

PageSize DictionaryApplicationFeatureServices::SelectPageSize(const Dimension& width, const Dimension& length,
                                                              const ValueId& mediaType, bool byDefaultUnits,
                                                              const std::vector<PageSize>* candidates)
{
    const std::vector<PageSize> found = candidates != nullptr && !candidates->empty()
                                            ? *candidates
                                            : FindPageSizesByDimensions(width, length, true, true);
    if (found.size() <= 1) {
        return found.empty() ? PageSize() : found.front();
    }
    if (byDefaultUnits) {
        bool metric = false;
        if (m_pFeatureServices != nullptr) {
            metric = m_pFeatureServices->GetOptionFeature(SettingIdentifier(kDictServicesMediaCol, kDictServicesSizeUnits))
                         .GetDefaultValue()
                         .GetValueEnum() == kDictServicesMillimetres;
        }
        return GetPageSize(ValueId(metric ? kDictServicesA4 : kDictServicesLetter));
    }
    ValueId current;
    if (m_pFeatureServices != nullptr) {
        current = m_pFeatureServices
                      ->GetOptionFeature(
                          SettingIdentifier(kDictServicesEffectiveCol, kDictServicesMediaCol, kDictServicesSizeOption))
                      .GetValue();
    }
    return ChooseAmongPageSizes(found, mediaType, current);
}

PageSize DictionaryApplicationFeatureServices::AddPageSize(const Dimension& width, const Dimension& length,
                                                           const ValueId& /*units*/, bool fromDevice, int msPaperId,
                                                           const CXString& name)
{
    const PageSizeDictionaryEntry& added =
        Device().AddNewEntry(width, length, ValueId(kDictServicesMillimetres),
                             fromDevice ? PAGE_SIZE_TYPE_MS_CUSTOM : PAGE_SIZE_TYPE_MS_STANDARD, CXString(), msPaperId,
                             name);
    return PageSize(Device(), added);
}

PageSize DictionaryApplicationFeatureServices::AddCustomPageSize(const Dimension& width, const Dimension& length,
                                                                 const CXString& name, int msPaperId,
                                                                 PageSizeTypeEnum type, bool /*makeSupported*/)
{
    const PageSizeDictionaryEntry& added =
        Device().AddNewEntry(width, length, ValueId(kDictServicesMillimetres), type, CXString(), msPaperId, name);
    return PageSize(Device(), added);
}

bool DictionaryApplicationFeatureServices::IsPageSizeOfKind(const std::vector<PageSize>& sizes, PageSizeTypeEnum kind)
{
    return std::any_of(sizes.begin(), sizes.end(), [kind](const PageSize& size) { return size.GetType() == kind; });
}

bool DictionaryApplicationFeatureServices::ListHasCustomPageSize(const std::vector<PageSize>& sizes, int msPaperId)
{
    return msPaperId >= 10000 || sizes.empty() ||
           std::any_of(sizes.begin(), sizes.end(), [](const PageSize& size) {
               const PageSizeTypeEnum type = size.GetType();
               return type == PAGE_SIZE_TYPE_TAVIK_CUSTOM || type == PAGE_SIZE_TYPE_MS_CUSTOM ||
                      type == PAGE_SIZE_TYPE_TRANSIENT || type == PAGE_SIZE_TYPE_MS_DEVICE_CAPABILITIES;
           });
}

bool DictionaryApplicationFeatureServices::IsCustomMsPaperId(int msPaperId)
{
    return msPaperId >= 10000 || ListHasCustomPageSize(FindPageSizesForMsPaperId(msPaperId, false), msPaperId);
}

void DictionaryApplicationFeatureServices::GetDefaultMargins(Dimension& margin1, Dimension& margin2,
                                                             Dimension& margin3, Dimension& margin4)
{
    Device().GetDefaultMargins(margin1, margin2, margin3, margin4);
}

void DictionaryApplicationFeatureServices::SetDefaultMargins(const Dimension& margin1, const Dimension& margin2,
                                                             const Dimension& margin3, const Dimension& margin4)
{
    Device().SetDefaultMargins(margin1, margin2, margin3, margin4);
}

// ---- Trays ----

const _tag_InputBinRec* DictionaryApplicationFeatureServices::FindMapping(std::uint32_t msBinId) const
{
    for (const _tag_InputBinRec& record : m_mappings) {
        if (record.binId == msBinId) {
            return &record;
        }
    }
    return nullptr;
}

const _tag_InputBinRec* DictionaryApplicationFeatureServices::FindMapping(const ValueId& tray) const
{
    for (const _tag_InputBinRec& record : m_mappings) {
        if (record.trayValue == tray.GetValueEnum()) {
            return &record;
        }
    }
    return nullptr;
}

CXString DictionaryApplicationFeatureServices::GetTrayDisplayName(const ValueId& tray, bool /*flag*/)
{
    const _tag_InputBinRec* record = FindMapping(tray);
    return record != nullptr ? GetDevCapsName(record->name, sizeof record->name) : tray.GetAsCpssString();
}

CXString DictionaryApplicationFeatureServices::GetTrayNameForMsBinId(std::uint32_t msBinId)
{
    const _tag_InputBinRec* record = FindMapping(msBinId);
    return record != nullptr ? GetDevCapsName(record->name, sizeof record->name) : CXString();
}

std::uint32_t DictionaryApplicationFeatureServices::GetMsBinIdForTrayValue(const ValueId& tray, bool /*flag*/)
{
    const _tag_InputBinRec* record = FindMapping(tray);
    return record != nullptr ? record->binId : 0;
}

ValueId DictionaryApplicationFeatureServices::GetTrayValueForMsBinId(std::uint32_t msBinId)
{
    if (msBinId == kDictServicesFormSourceBin) {
        return ValueId(kDictServicesAutomaticTray);
    }
    const _tag_InputBinRec* record = FindMapping(msBinId);
    return record != nullptr ? ValueId(static_cast<tagValueEnum>(record->trayValue)) : ValueId();
}

tagValueEnum DictionaryApplicationFeatureServices::GetTrayValueEnumForMsBinId(std::uint32_t msBinId)
{
    return GetTrayValueForMsBinId(msBinId).GetValueEnum();
}

tagValueEnum DictionaryApplicationFeatureServices::GetTrayMediaType(const ValueId& tray)
{
    const auto found = m_trayMediaTypes.find(tray.GetValueEnum());
    return found != m_trayMediaTypes.end() ? found->second : VALUE_ENUM_UNSPECIFIED;
}

bool DictionaryApplicationFeatureServices::IsTrayMediaType(const ValueId& tray)
{
    return m_trayMediaTypes.count(tray.GetValueEnum()) != 0;
}

void DictionaryApplicationFeatureServices::SetTrayMediaType(const ValueId& tray, tagValueEnum mediaType)
{
    m_trayMediaTypes[tray.GetValueEnum()] = mediaType;
}

void DictionaryApplicationFeatureServices::SetTrayNameForValue(const ValueId& tray, std::uint32_t msBinId,
                                                               const CXString& name)
{
    _tag_InputBinRec* target = nullptr;
    for (_tag_InputBinRec& record : m_mappings) {
        if (record.trayValue == tray.GetValueEnum()) {
            target = &record;
            break;
        }
    }
    if (target == nullptr) {
        target = &m_mappings.emplace_back();
        target->trayValue = tray.GetValueEnum();
    }
    target->binId = static_cast<std::uint16_t>(msBinId);
    SetDevCapsName(target->name, sizeof target->name, name);
}

void DictionaryApplicationFeatureServices::SetTrayNameForMsBinId(tagValueEnum tray, std::uint32_t msBinId,
                                                                 const CXString& name)
{
    SetTrayNameForValue(ValueId(tray), msBinId, name);
}

void DictionaryApplicationFeatureServices::ResetTrayName(const ValueId& tray, std::uint32_t msBinId)
{
    SetTrayNameForValue(tray, msBinId, tray.GetAsCpssString());
}

bool DictionaryApplicationFeatureServices::IsTrayValueMapped(const ValueId& tray)
{
    return FindMapping(tray) != nullptr;
}

bool DictionaryApplicationFeatureServices::IsMsBinIdMapped(std::uint32_t msBinId)
{
    return FindMapping(msBinId) != nullptr;
}

bool DictionaryApplicationFeatureServices::IsTrayMappingEnabled()
{
    return !m_mappings.empty();
}

void DictionaryApplicationFeatureServices::GetTrayMappings(std::vector<_tag_InputBinRec>& mappings)
{
    mappings = m_mappings;
}

bool DictionaryApplicationFeatureServices::SetTrayMappings(const CXString& mappingName,
                                                           const std::vector<_tag_InputBinRec>& mappings)
{
    m_mappings = mappings;
    return SaveTrayMappings(mappingName);
}

bool DictionaryApplicationFeatureServices::SaveTrayMappings(const CXString& mappingName)
{
    // Held in memory only.
    m_mappingName = mappingName;
    return true;
}

CXString DictionaryApplicationFeatureServices::GetTrayMappingName()
{
    return m_mappingName;
}

CXString DictionaryApplicationFeatureServices::DescribeTrayMapping(std::uint32_t msBinId)
{
    return DescribeTrayMappingRecord(FindMapping(msBinId), msBinId);
}

Resolution DictionaryApplicationFeatureServices::GetDefaultResolution()
{
    return Resolution(600, 600, 3);
}

ValueId DictionaryApplicationFeatureServices::GetDefaultUnits()
{
    return ValueId(OperatingSystem::UseEnglishPaperSizes() ? kDictServicesInches : kDictServicesMillimetres);
}

bool DictionaryApplicationFeatureServices::IsResolutionSupported(const Resolution& resolution)
{
    return resolution == GetDefaultResolution();
}

void DictionaryApplicationFeatureServices::ResetAndUnbind()
{
    ResetPageSizeDictionaries();
    ResetResolutionList();
    ResetTrayHandler(true);
    SetDataModelInterfaces(nullptr, nullptr, nullptr, nullptr);
}

void DictionaryApplicationFeatureServices::ResetAndReloadDeviceCapabilities()
{
    ResetPageSizeDictionaries();
    ResetResolutionList();
    ResetTrayHandler(true);
}

void DictionaryApplicationFeatureServices::ResetPageSizeDictionaries()
{
    m_pDevice.reset();
}

void DictionaryApplicationFeatureServices::ResetTrayHandler(bool /*flag*/)
{
    m_mappings.clear();
}
