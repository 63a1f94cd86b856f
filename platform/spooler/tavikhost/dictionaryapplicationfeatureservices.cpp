/*
 * Answers page-size and tray questions for the data model out of two in-memory stores. Page-size
 * lookups go to one PageSizeDictionary, which Device() builds on first use and
 * ResetPageSizeDictionaries throws away. Tray questions go to a list of records that tie a bin id,
 * a tray value and a name together, searched by FindMapping, with a separate map for the media
 * type of a tray. SetDataModelInterfaces lends the object the model's services; until it has run,
 * size choices fall back to rules that need neither capabilities nor current settings.
 */
#include "dictionaryapplicationfeatureservices.h"

#include <algorithm>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "toolbelt/formatstring.h"

using namespace DataModelIds;

namespace {

// The compiler does not check the ids cast from plain numbers, so they have to be kept in step
// with the data model's enumerations by hand.
constexpr auto kDictServicesMediaCol = FEATURE_ENUM_MEDIA_COL;
constexpr auto kDictServicesSizeOption = static_cast<tagFeatureEnum>(168);
constexpr auto kDictServicesSizeUnits = static_cast<tagFeatureEnum>(238);
constexpr auto kDictServicesEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kDictServicesLetter = static_cast<tagValueEnum>(6430);
constexpr auto kDictServicesA4 = static_cast<tagValueEnum>(6436);
constexpr auto kDictServicesEnvelope = static_cast<tagValueEnum>(6806);
constexpr auto kDictServicesMillimetres = static_cast<tagValueEnum>(7491);
constexpr auto kDictServicesAutomaticTray = static_cast<tagValueEnum>(7165);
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
    // The pointers are borrowed: they are stored as given and not deleted here, so they must
    // outlive their use. Null is accepted for the capabilities and the feature services, whose
    // users test for it.
    m_pFeatureServices = featureServices;
    m_pCapabilities = capabilities;
    m_pIntegrator = integrator;
    m_pDataModelServices = dataModelServices;
}

PageSizeDictionary& DictionaryApplicationFeatureServices::Device()
{
    // Built at the first question rather than in the constructor, and again at the first one after
    // a reset, so m_pProductStrings must still be valid that late.
    if (!m_pDevice) {
        m_pDevice = std::make_unique<PageSizeDictionary>(m_pProductStrings, true);
    }
    return *m_pDevice;
}

PageSizeDictionary* DictionaryApplicationFeatureServices::GetDevicePageSizeDictionary(bool /*withProductStrings*/)
{
    return &Device();
}

std::vector<PageSize> DictionaryApplicationFeatureServices::Usable(
    PageSizeDictionary& dictionary, const std::vector<const PageSizeDictionaryEntry*>& entries)
{
    std::vector<PageSize> sizes;
    for (const PageSizeDictionaryEntry* entry : entries) {
        // Flagged entries are still in the dictionary and would otherwise be offered as choices;
        // the lookups by name, paper id, type and dimensions all pass through here.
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
    // The existence test comes first, so the entry is fetched only for a value the dictionary
    // holds.
    return Device().Exists(value) && !Device().GetPageSizeEntryRef(value).IsFlaggedForDeletion();
}

PageSize DictionaryApplicationFeatureServices::GetPageSize(const ValueId& value)
{
    // Unlike the list lookups, this neither tests that the value exists nor leaves out an entry
    // flagged for deletion; IsPageSizeAvailable answers both.
    return PageSize(Device(), Device().GetPageSizeEntryRef(value));
}

std::vector<PageSize> DictionaryApplicationFeatureServices::FindPageSizesByName(const CXString& name)
{
    return Usable(Device(), Device().GetPageSizeEntryRefs(name));
}

std::vector<PageSize> DictionaryApplicationFeatureServices::FindPageSizesForMsPaperId(int msPaperId, bool /*flag*/)
{
    return Usable(Device(), Device().GetPageSizeEntryRefs(msPaperId));
}

std::vector<PageSize> DictionaryApplicationFeatureServices::GetPageSizesOfType(PageSizeTypeEnum type)
{
    return Usable(Device(), Device().GetPageSizeEntryRefs(type));
}

// Cuts the dictionary's matches down to the supported ones and can add a size when nothing is
// left. With two matches of which one is supported, supportedOnly returns that one; with neither
// supported, both are erased and addWhenMissing then yields a single new transient size.
std::vector<PageSize> DictionaryApplicationFeatureServices::FindPageSizesByDimensions(const Dimension& width,
                                                                                     const Dimension& length,
                                                                                     bool supportedOnly,
                                                                                     bool addWhenMissing)
{
    std::vector<PageSize> sizes = Usable(Device(), Device().GetPageSizeEntryRefs(width, length));
    std::vector<ValueId> supported;
    // The filter applies only when the capabilities can tell: without the integrator, or when
    // GetSupportedValues returns false, the matches stay instead of all being dropped as
    // unsupported.
    if (supportedOnly && m_pCapabilities != nullptr &&
        m_pCapabilities->GetSupportedValues(SettingIdentifier(kDictServicesMediaCol, kDictServicesSizeOption),
                                            supported)) {
        std::erase_if(sizes, [&supported](const PageSize& size) {
            return std::find(supported.begin(), supported.end(), size.GetValueId()) == supported.end();
        });
    }
    // This looks at the filtered list, so an entry may be added although the dictionary has
    // unsupported ones of these dimensions. The new entry is not itself tested against the
    // supported values.
    if (sizes.empty() && addWhenMissing) {
        const PageSizeDictionaryEntry& added =
            Device().AddNewEntry(width, length, ValueId(kDictServicesMillimetres), PAGE_SIZE_TYPE_TRANSIENT,
                                 CXString(), 0, CXString());
        sizes.emplace_back(Device(), added);
    }
    return sizes;
}

// Narrows the sizes to one by a row of rules, the first that matches winning: a lone candidate, A4
// or Letter when flag is set, an envelope for envelope media, the size in effect, a standard size,
// then what is left. The order matters, since a list can satisfy several at once.
PageSize DictionaryApplicationFeatureServices::SelectPageSize(const Dimension& width, const Dimension& length,
                                                              const ValueId& mediaType, bool flag,
                                                              const std::vector<PageSize>* candidates)
{
    // A null and an empty candidate list mean the same: look the dimensions up. That lookup adds a
    // size when it finds none, so found is not empty below and a call can grow the dictionary.
    const std::vector<PageSize> found = candidates != nullptr && !candidates->empty()
                                            ? *candidates
                                            : FindPageSizesByDimensions(width, length, true, true);
    if (found.size() == 1) {
        return found.front();
    }
    // With flag set, several matches are not weighed at all: the default units decide, whatever
    // the width and length were. Without feature services the units count as not metric, which
    // gives Letter.
    if (flag) {
        bool metric = false;
        if (m_pFeatureServices != nullptr) {
            metric = m_pFeatureServices->GetOptionFeature(SettingIdentifier(kDictServicesMediaCol, kDictServicesSizeUnits))
                         .GetDefaultValue()
                         .GetValueEnum() == kDictServicesMillimetres;
        }
        return GetPageSize(ValueId(metric ? kDictServicesA4 : kDictServicesLetter));
    }
    const auto firstOfType = [&found](PageSizeTypeEnum type) {
        return std::find_if(found.begin(), found.end(), [type](const PageSize& s) { return s.GetType() == type; });
    };
    // Envelope media without an envelope size in the list goes on to the next rules instead of
    // failing.
    if (mediaType.GetValueEnum() == kDictServicesEnvelope) {
        const auto envelope = firstOfType(PAGE_SIZE_TYPE_TAVIK_ENVELOPE);
        if (envelope != found.end()) {
            return *envelope;
        }
    }
    if (m_pFeatureServices != nullptr) {
        // Prefers the size already set, so asking again about the same dimensions does not switch
        // between sizes that measure the same.
        const ValueId current =
            m_pFeatureServices
                ->GetOptionFeature(SettingIdentifier(kDictServicesEffectiveCol, kDictServicesMediaCol, kDictServicesSizeOption))
                .GetValue();
        for (const PageSize& size : found) {
            if (size.GetValueId() == current) {
                return size;
            }
        }
    }
    const auto standard = firstOfType(PAGE_SIZE_TYPE_TAVIK_STANDARD);
    if (standard != found.end()) {
        return *standard;
    }
    // Walks backwards, so the last match wins. From a private size, a transient one and an
    // envelope in that order, the transient one is returned; a list of just envelopes and private
    // sizes falls through to its first entry.
    for (auto it = found.rbegin(); it != found.rend(); ++it) {
        if (it->GetType() != PAGE_SIZE_TYPE_TAVIK_ENVELOPE && it->GetType() != PAGE_SIZE_TYPE_PRIVATE) {
            return *it;
        }
    }
    return found.empty() ? PageSize() : found.front();
}

PageSize DictionaryApplicationFeatureServices::AddPageSize(const Dimension& width, const Dimension& length,
                                                           const ValueId& /*value*/, bool msCustom, int msFormId,
                                                           const CXString& name)
{
    // No search for an existing entry comes first; a caller who wants to avoid a second one asks
    // DoesPageSizeExist. msCustom decides only the type the entry is filed under.
    const PageSizeDictionaryEntry& added =
        Device().AddNewEntry(width, length, ValueId(kDictServicesMillimetres),
                             msCustom ? PAGE_SIZE_TYPE_MS_CUSTOM : PAGE_SIZE_TYPE_MS_STANDARD, CXString(), msFormId, name);
    return PageSize(Device(), added);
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
        if (record.m_uiMsBinId == msBinId) {
            return &record;
        }
    }
    return nullptr;
}

const _tag_InputBinRec* DictionaryApplicationFeatureServices::FindMapping(const ValueId& tray) const
{
    for (const _tag_InputBinRec& record : m_mappings) {
        if (record.m_trayValue == tray) {
            return &record;
        }
    }
    return nullptr;
}

CXString DictionaryApplicationFeatureServices::GetTrayDisplayName(const ValueId& tray, bool /*flag*/)
{
    const _tag_InputBinRec* record = FindMapping(tray);
    return record != nullptr ? record->m_name : tray.GetAsCpssString();
}

CXString DictionaryApplicationFeatureServices::GetTrayNameForMsBinId(std::uint32_t msBinId)
{
    const _tag_InputBinRec* record = FindMapping(msBinId);
    return record != nullptr ? record->m_name : CXString();
}

std::uint32_t DictionaryApplicationFeatureServices::GetMsBinIdForTrayValue(const ValueId& tray, bool /*flag*/)
{
    const _tag_InputBinRec* record = FindMapping(tray);
    return record != nullptr ? record->m_uiMsBinId : 0;
}

ValueId DictionaryApplicationFeatureServices::GetTrayValueForMsBinId(std::uint32_t msBinId)
{
    // Bin id 15 is answered before the list is searched, so a record with that id has no effect
    // here. With an empty list it still gives the automatic tray, while IsMsBinIdMapped(15) is
    // false.
    if (msBinId == kDictServicesFormSourceBin) {
        return ValueId(kDictServicesAutomaticTray);
    }
    const _tag_InputBinRec* record = FindMapping(msBinId);
    return record != nullptr ? record->m_trayValue : ValueId();
}

tagValueEnum DictionaryApplicationFeatureServices::GetTrayValueEnumForMsBinId(std::uint32_t msBinId)
{
    return GetTrayValueForMsBinId(msBinId).GetValueEnum();
}

tagValueEnum DictionaryApplicationFeatureServices::GetTrayMediaTypeForTrayValue(const ValueId& tray)
{
    // Reads the media-type map and not the mappings, so a mapped tray still gives
    // VALUE_ENUM_UNSPECIFIED until SetTrayMediaType was called for it.
    const auto found = m_trayMediaTypes.find(tray.GetValueEnum());
    return found != m_trayMediaTypes.end() ? found->second : VALUE_ENUM_UNSPECIFIED;
}

bool DictionaryApplicationFeatureServices::IsTrayValueKnown(const ValueId& tray)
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
    // The tray value is the key: an existing record is changed in place and keeps its position,
    // which counts because searches take the first match. Other records with the same bin id are
    // left alone.
    for (_tag_InputBinRec& record : m_mappings) {
        if (record.m_trayValue == tray) {
            record.m_uiMsBinId = msBinId;
            record.m_name = name;
            return;
        }
    }
    m_mappings.push_back({msBinId, tray, name});
}

bool DictionaryApplicationFeatureServices::IsTrayValueMapped(const ValueId& tray)
{
    return FindMapping(tray) != nullptr;
}

bool DictionaryApplicationFeatureServices::IsMsBinIdMapped(std::uint32_t msBinId)
{
    return FindMapping(msBinId) != nullptr;
}

bool DictionaryApplicationFeatureServices::LoadTrayMappings()
{
    // Reads nothing in; it reports whether mappings are already there, so false means an empty
    // list and not a failed read.
    return !m_mappings.empty();
}

void DictionaryApplicationFeatureServices::GetTrayMappings(std::vector<_tag_InputBinRec>& mappings)
{
    LoadTrayMappings();
    mappings = m_mappings;
}

bool DictionaryApplicationFeatureServices::SetTrayMappings(const CXString& emulationName,
                                                           const std::vector<_tag_InputBinRec>& mappings)
{
    // Replaces the whole list, without merging and without removing duplicates.
    m_mappings = mappings;
    m_emulationName = emulationName;
    return SaveTrayMappings(emulationName);
}

bool DictionaryApplicationFeatureServices::SaveTrayMappings(const CXString& emulationName)
{
    // Held in memory only.
    m_emulationName = emulationName;
    return true;
}

CXString DictionaryApplicationFeatureServices::GetTrayMappingName()
{
    return m_emulationName;
}

CXString DictionaryApplicationFeatureServices::DumpTrayMappings(std::uint32_t msBinId)
{
    const _tag_InputBinRec* record = FindMapping(msBinId);
    if (record == nullptr) {
        return TavikUtilities::formatString("Unmapped (%d)", static_cast<int>(msBinId));
    }
    return TavikUtilities::formatString("\"%s\" (%d) is mapped to \"%s\"", record->m_name,
                                        static_cast<int>(msBinId), record->m_trayValue.GetAsCpssString());
}

void DictionaryApplicationFeatureServices::ResetPageSizeDictionaries()
{
    // A pointer to the old dictionary, or a reference to one of its entries, is invalid after
    // this.
    m_pDevice.reset();
}

void DictionaryApplicationFeatureServices::ResetTrayHandler(bool /*flag*/)
{
    m_mappings.clear();
}
