/*
 * Translates between a printer's bin numbers, the data model's tray values and the names shown for
 * them. User records come from the printer data, where they are kept as a compressed blob beside
 * its CRC, and are read again when that CRC changes; the device's bins fill a second map that
 * holds only bins without a user record. Look-ups ask the user records first and the map second.
 * Several of them only search what is in memory, so EnsureTrayNamesLoaded has to run before them.
 * Saving rebuilds the device capability caches, and Reset drops user records whose tray the model
 * does not offer.
 */
#include "complugins/featureservices/trayhandler.h"

#include <algorithm>
#include <cstring>

#include "complugins/devicecapabilities/mscacheddevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/datamodelfeatureservices.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/featureref/capabilitiesnode.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "toolbelt/cabcompressedbuffer.h"
#include "toolbelt/crc32.h"
#include "toolbelt/printer.h"
#include "toolbelt/productstringloader.h"
#include "toolbelt/tavikexception.h"

using namespace DataModelIds;

namespace {

constexpr auto kTrayInputTrayCol = static_cast<tagFeatureEnum>(192);
constexpr auto kTrayInputTray = static_cast<tagFeatureEnum>(193);
constexpr auto kTrayMediaType = static_cast<tagFeatureEnum>(175);
constexpr auto kTrayEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kTrayPaperSourceCol = static_cast<tagFeatureEnum>(201);
constexpr auto kTrayHandlerNameFeature = static_cast<tagFeatureEnum>(710);
constexpr auto kTrayHandlerAutomatic = static_cast<tagValueEnum>(7165);
// Values from this number on are not accepted when a tray is matched with a media type, in either
// direction.
constexpr std::int32_t kTrayFirstRunTimeValue = 11293;
constexpr std::uint32_t kTrayUnknownNameText = 2218;
// A stored name keeps its first 23 characters: the 24th is the terminator.
constexpr int kTrayNameLength = 23;

// A function-local static is built at its first use, so the setting does not depend on the order
// in which static objects of different sources are initialised.
const SettingIdentifier& TrayHandlerInputTraySetting()
{
    static const SettingIdentifier setting(FEATURE_ENUM_MEDIA_COL, kTrayInputTray);
    return setting;
}

// Copies the bytes instead of casting the pointer, since a position inside the blob need not be
// aligned for a 32-bit read. The caller makes sure that four bytes are there.
std::uint32_t ReadTrayWord(const std::uint8_t* at)
{
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

void WriteTrayWord(std::uint8_t* at, std::uint32_t word)
{
    std::memcpy(at, &word, sizeof word);
}

CXString TrayRecordName(const _tag_InputBinRec& record)
{
    return GetDevCapsName(record.name, sizeof record.name);
}

}  // namespace

// ---- The stored blob ----

ByteBuffer TrayHandler::BuildTrayMappingsBlob(const CXString& mappingName, const std::vector<_tag_InputBinRec>& records)
{
    // Sized once for everything, so the pointers taken below stay valid. Two records need 524 + 2
    // * 178 = 880 bytes.
    ByteBuffer blob(kHeaderBytes + kEntryBytes * records.size());
    std::uint8_t* bytes = blob.GetData();
    WriteTrayWord(bytes + kCountOffset, static_cast<std::uint32_t>(records.size()));
    SetDevCapsName(bytes + kNameOffset, kNameBytes, mappingName);
    WriteTrayWord(bytes + kVersionOffset, kTrayMappingsVersion);
    std::uint8_t* entry = bytes + kHeaderBytes;
    for (const _tag_InputBinRec& record : records) {
        const std::uint16_t binId = record.binId;
        std::memcpy(entry, &binId, sizeof binId);
        // The tray is stored as its keyword and not as its number; GetTrayValueForKeyword finds
        // the number again on reading.
        SetDevCapsName(entry + kEntryKeywordOffset, kEntryKeywordBytes,
                       ValueId(static_cast<tagValueEnum>(record.trayValue)).GetAsCpssString());
        SetDevCapsName(entry + kEntryNameOffset, kEntryNameBytes, TrayRecordName(record));
        entry += kEntryBytes;
    }
    // Written last, because the CRC covers the whole blob with its own four bytes still unset. Any
    // change after this line would make readers refuse the blob.
    WriteTrayWord(bytes, Crc32::GetCrc(bytes, blob.GetSize(), kTrayMappingsCrcSeed));
    return blob;
}

bool TrayHandler::ReadTrayMappingsBlob(const ByteBuffer& blob, std::uint32_t expectedCrc, StoredMappings& out)
{
    // Cleared first, so that a caller who gets false holds an empty result and nothing from an
    // earlier read.
    out = StoredMappings();
    // This check covers every read at a fixed header offset below and keeps the subtraction for
    // the number of entries from wrapping around.
    if (blob.GetSize() < kHeaderBytes) {
        return false;
    }
    // Nothing of the blob counts before its CRC and version do.
    ByteBuffer zeroed = blob;
    // The CRC was made with zeros in this place, so it has to be checked the same way. The work is
    // done on a copy because the input is const.
    WriteTrayWord(zeroed.GetData(), 0);
    const std::uint32_t crc = Crc32::GetCrc(zeroed.GetData(), zeroed.GetSize(), kTrayMappingsCrcSeed);
    const std::uint32_t version = ReadTrayWord(blob.GetData() + kVersionOffset);
    // The expected CRC is the one stored as a separate printer value; the word inside the blob is
    // not consulted. A changed blob is therefore refused even if its own first word was adjusted
    // to fit.
    if (crc != expectedCrc || version != kTrayMappingsVersion) {
        return false;
    }
    out.crc = crc;
    out.version = version;
    const std::uint8_t* bytes = blob.GetData();
    out.mappingName = GetDevCapsName(bytes + kNameOffset, kNameBytes);
    // Only whole entries, whatever the count says.
    const std::size_t whole = (blob.GetSize() - kHeaderBytes) / kEntryBytes;
    // The smaller of the claimed and the present entries. A count of 90 in 1058 bytes gives 3, and
    // a part entry at the end is left out by the integer division.
    const std::size_t count = std::min<std::size_t>(ReadTrayWord(bytes + kCountOffset), whole);
    const std::uint8_t* entry = bytes + kHeaderBytes;
    for (std::size_t i = 0; i < count; ++i, entry += kEntryBytes) {
        StoredEntry stored;
        std::memcpy(&stored.binId, entry, sizeof stored.binId);
        stored.keyword = GetDevCapsName(entry + kEntryKeywordOffset, kEntryKeywordBytes);
        // A field filled to its 24th unit has no terminator. Cutting to 23 gives such a name the
        // length that storing it again would leave.
        stored.name = GetDevCapsName(entry + kEntryNameOffset, kEntryNameBytes).Left(kTrayNameLength);
        out.entries.push_back(std::move(stored));
    }
    return true;
}

// An unknown or empty keyword becomes automatic instead of failing, so the entry's bin and name
// are kept. The existence check comes first because the ValueId below is built on the assumption
// that the keyword is known.
tagValueEnum TrayHandler::GetTrayValueForKeyword(const CXString& keyword)
{
    const FeatureId inputTray(kTrayInputTray);
    if (keyword.IsEmpty() || !ValueId::DoesValueIdExist(inputTray, keyword)) {
        return kTrayHandlerAutomatic;
    }
    return ValueId(inputTray, keyword).GetValueEnum();
}

// ---- Life ----

TrayHandler::TrayHandler(ProductStringLoader* productStrings, MSDeviceCapabilities* deviceCapabilities,
                         HANDLE printer, XDevmode* devmode)
    : m_pProductStrings(productStrings), m_pDeviceCapabilities(deviceCapabilities), m_hPrinter(printer),
      m_pXDevmode(devmode)
{
}

TrayHandler::~TrayHandler() = default;

// Stores plain pointers and takes no ownership, so the objects must stay alive while the handler
// uses them. Those used in this code are tested for null first, which lets the handler work
// without a model.
void TrayHandler::SetDataModelInterfaces(FeatureServices* featureServices, ICapabilitiesIntegrator* capabilities,
                                         SourceDataIntegratorInterfaces* integrator,
                                         DataModelFeatureServices* dataModelServices)
{
    m_pFeatureServices = featureServices;
    m_pCapabilitiesIntegrator = capabilities;
    m_pSourceDataIntegrator = integrator;
    m_pDataModelServices = dataModelServices;
}

bool TrayHandler::IsPrinterHandleValid() const
{
    return m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE;
}

// ---- The user mappings ----

void TrayHandler::LoadUserTrayMappings()
{
    // An invalid handle of either kind is passed on as null, and a CRC value that cannot be read
    // counts as 0.
    const Printer printer(IsPrinterHandleValid() ? m_hPrinter : nullptr);
    const std::uint32_t storedCrc = printer.GetPrinterDataDword(CXString(kTrayMappingCrcValue)).value_or(0);
    // The usual look-up ends here after reading one number. An empty list does not count as up to
    // date, so a handler without records looks at the stored bytes each time.
    if (!m_userMappings.empty() && storedCrc == m_uiMappingsCrc) {
        return;
    }
    StoredMappings stored;
    bool kept = false;
    ByteBuffer compressed;
    if (printer.GetPrinterDataBytes(CXString(kTrayMappingsValue), compressed)) {
        ByteBuffer blob;
        // The blob is examined only if it uncompressed; either failure leaves kept false.
        kept = CabCompressedBuffer::UncompressBuffer(compressed, blob) &&
               ReadTrayMappingsBlob(blob, storedCrc, stored);
    }
    // The old records go even when the new pair is refused, so that look-ups do not go on using
    // mappings the printer data no longer supports.
    m_userMappings.clear();
    m_uiMappingsCrc = kept ? stored.crc : 0;
    if (!kept) {
        return;
    }
    m_strMappingName = stored.mappingName;
    for (const StoredEntry& entry : stored.entries) {
        _tag_InputBinRec record{};
        record.binId = entry.binId;
        record.trayValue = GetTrayValueForKeyword(entry.keyword);
        SetDevCapsName(record.name, sizeof record.name, entry.name);
        m_userMappings.push_back(record);
    }
}

bool TrayHandler::SaveUserTrayMappings(const CXString& mappingName)
{
    // Refuses before anything is built or any cache is touched.
    if (!IsPrinterHandleValid()) {
        return false;
    }
    const ByteBuffer blob = BuildTrayMappingsBlob(mappingName, m_userMappings);
    ByteBuffer compressed;
    try {
        const Printer printer(m_hPrinter);
        if (CabCompressedBuffer::CompressBuffer(blob, compressed, -1)) {
            printer.SetPrinterDataBytes(CXString(kTrayMappingsValue), compressed);
            // The stored value is the blob's own first word, so both carry the same CRC. It is
            // written after the bytes: a reader that comes in between finds the old CRC beside the
            // new bytes and refuses the pair.
            printer.SetPrinterDataDword(CXString(kTrayMappingCrcValue), ReadTrayWord(blob.GetData()));
        }
    } catch (const TavikException&) {
        // A failed write leaves the previous pair, which readers check as a pair.
    }
    if (m_pDeviceCapabilities != nullptr) {
        // The bin answers follow the mappings: rebuilt now, whatever the
        // owner deferred.
        const std::uint8_t deferred = m_pDeviceCapabilities->ExchangeDeferWrites(0);
        // The caches are dropped so that bin answers made from the previous mappings are not
        // served again. Within the spooler it stops at that and nothing is refreshed here.
        m_pDeviceCapabilities->DeleteCaches();
        if (!m_pDeviceCapabilities->RunsInSpooler()) {
            m_pDeviceCapabilities->RefreshDataCache(false);
            m_pDeviceCapabilities->DeleteCaches();
            m_pDeviceCapabilities->RefreshDataCache(false);
        }
        // Puts back the mode the owner had chosen, which the exchange above returned.
        m_pDeviceCapabilities->ExchangeDeferWrites(deferred);
    }
    // The remembered CRC is not updated here. When the new one differs, the next load therefore
    // reads the records back as they were stored, with long names already cut.
    m_strMappingName = mappingName;
    return true;
}

// Returns the first record when a bin occurs twice, and null when there is none. The pointer leads
// into the vector and is valid only until the records change, for instance through the next load.
const _tag_InputBinRec* TrayHandler::FindUserMapping(std::uint32_t msBinId) const
{
    const auto found = std::find_if(m_userMappings.begin(), m_userMappings.end(),
                                    [msBinId](const _tag_InputBinRec& record) { return record.binId == msBinId; });
    return found != m_userMappings.end() ? &*found : nullptr;
}

// ---- The tray names map ----

void TrayHandler::LoadDeviceTrayNames()
{
    // The user records must be current first, because the loop below leaves out every device bin
    // that has one.
    LoadUserTrayMappings();
    if (!m_bNamesLoaded && !m_bLoading && IsPrinterHandleValid() && m_pXDevmode != nullptr &&
        m_pDeviceCapabilities != nullptr) {
        // Stops a recursion: GetTrayName may ask GetTrayMediaType, which calls
        // EnsureTrayNamesLoaded and would come straight back here.
        m_bLoading = true;
        try {
            MsCachedDeviceCapabilities cached(m_pXDevmode, m_pDeviceCapabilities->GetDevmodeBlobMode());
            for (const _tag_InputBinRec& bin : cached.GetInputBinData(m_hPrinter)) {
                const std::uint32_t binId = bin.binId;
                // Skips bins the user has mapped and bins already in the map, so a name set
                // earlier stays and the first of two equal device bins wins.
                if (FindUserMapping(binId) != nullptr || m_trayNames.count(binId) != 0) {
                    continue;
                }
                const ValueId tray(static_cast<tagValueEnum>(bin.trayValue));
                // The name is asked for without the user records, so that a user's name for the
                // same tray on another bin does not end up on this device bin.
                m_trayNames.emplace(binId, TrayName{tray, GetTrayName(tray, true)});
            }
        } catch (...) {
            // Without this the flag would stay set after an exception and no later look-up would
            // load the bins again.
            m_bLoading = false;
            throw;
        }
    }
    // An empty map does not count as loaded, so a device that gave no bins, or a handler without a
    // DEVMODE, is tried again on the next look-up.
    m_bNamesLoaded = !m_trayNames.empty();
    m_bLoading = false;
}

void TrayHandler::EnsureTrayNamesLoaded()
{
    // The user records follow the printer data on every look-up, so that a
    // save by another process is seen.
    LoadUserTrayMappings();
    // Does nothing while a load is under way, which makes the call from GetTrayMediaType harmless
    // during loading.
    if (!m_bNamesLoaded && !m_bLoading) {
        LoadDeviceTrayNames();
    }
}

void TrayHandler::SetTrayName(tagValueEnum tray, std::uint32_t msBinId, const CXString& name)
{
    CXString shown = name;
    // An empty name asks for the product's text. Without product strings the entry is stored with
    // an empty name, which GetTrayName passes over.
    if (shown.IsEmpty() && m_pProductStrings != nullptr) {
        shown = m_pProductStrings->GetStringForValue(tray);
    }
    // emplace does not replace an existing key, so the old entry has to go first or the new tray
    // and name would be lost.
    m_trayNames.erase(msBinId);
    m_trayNames.emplace(msBinId, TrayName{ValueId(tray), shown});
    // The map counts as loaded from now on: the device's bins are not read on a look-up until
    // ClearTrayNames has reset the flag.
    m_bNamesLoaded = true;
}

void TrayHandler::SetTrayNameForValue(const ValueId& tray, std::uint32_t msBinId, const CXString& name)
{
    SetTrayName(tray.GetValueEnum(), msBinId, name);
}

// Map and flag are reset together. With the flag still set, the next look-up would take the empty
// map as complete.
void TrayHandler::ClearTrayNames()
{
    m_trayNames.clear();
    m_bNamesLoaded = false;
}

// ---- Look-ups ----

CXString TrayHandler::GetUnknownTrayName() const
{
    CXString text = m_pProductStrings != nullptr ? m_pProductStrings->LoadStringW(kTrayUnknownNameText) : CXString();
    return text.IsEmpty() ? CXString("Unnamed Tray") : text;
}

// Tries the user's name, the map's name, the product's text, the value's display string and
// finally the fallback, and moves on as long as the text is empty.
CXString TrayHandler::GetTrayName(const ValueId& tray, bool skipUserRecords)
{
    if (!skipUserRecords) {
        // Searches from the end, so the last record of a tray gives its name, while
        // GetMsBinIdForTrayValue takes the first. With bin 1 as "A" and bin 2 as "B" on the same
        // tray, the name is "B" and the bin is 1.
        const auto last = std::find_if(m_userMappings.rbegin(), m_userMappings.rend(),
                                       [&tray](const _tag_InputBinRec& r) { return r.trayValue == tray.GetValueEnum(); });
        if (last != m_userMappings.rend() && !TrayRecordName(*last).IsEmpty()) {
            return TrayRecordName(*last);
        }
    }
    for (const auto& [binId, entry] : m_trayNames) {
        if (entry.tray == tray) {
            if (!entry.name.IsEmpty()) {
                return entry.name;
            }
            // Only the first entry for the tray is considered; if its name is empty, the product's
            // text comes next.
            break;
        }
    }
    if (m_pProductStrings != nullptr) {
        const tagValueEnum mediaType = GetTrayMediaType(tray);
        // A tray that stands for a media type is shown under the name of that media type.
        const ValueId named = mediaType != VALUE_ENUM_UNSPECIFIED ? ValueId(mediaType) : tray;
        CXString text = m_pProductStrings->GetStringForValue(named.GetValueEnum());
        if (text.IsEmpty()) {
            text = named.GetDisplayString();
        }
        if (!text.IsEmpty()) {
            return text;
        }
    }
    return GetUnknownTrayName();
}

CXString TrayHandler::GetTrayNameForMsBinId(std::uint32_t msBinId)
{
    // Zero means no bin, so it goes past both searches and straight to the general names below.
    if (msBinId != 0) {
        if (const _tag_InputBinRec* record = FindUserMapping(msBinId)) {
            return TrayRecordName(*record);
        }
        const auto found = m_trayNames.find(msBinId);
        if (found != m_trayNames.end()) {
            return found->second.name;
        }
    }
    if (m_pFeatureServices != nullptr) {
        const std::unique_ptr<CapabilitiesNode> node =
            m_pFeatureServices->GetOptionFeature(TrayHandlerInputTraySetting()).GetCapabilities();
        // When a choice of input tray is required, a bin without an entry shows the automatic
        // tray's name instead of the unknown one.
        if (node && node->IsRequired() && m_pProductStrings != nullptr) {
            return m_pProductStrings->GetStringForValue(kTrayHandlerAutomatic);
        }
    }
    return GetUnknownTrayName();
}

// Searches only what is already in memory and returns 0 when no bin has the tray. With the user
// records ignored, a bin that has one is usually not found at all, since loading the device's bins
// leaves it out of the map.
std::uint32_t TrayHandler::GetMsBinIdForTrayValue(const ValueId& tray, bool ignoreUserMappings) const
{
    if (!ignoreUserMappings) {
        for (const _tag_InputBinRec& record : m_userMappings) {
            if (record.trayValue == tray.GetValueEnum()) {
                return record.binId;
            }
        }
    }
    for (const auto& [binId, entry] : m_trayNames) {
        if (entry.tray == tray) {
            return binId;
        }
    }
    return 0;
}

// Leaves the output untouched when it returns false, so the caller must not read it without
// checking the result.
bool TrayHandler::FindTrayValueForMsBinId(std::uint32_t msBinId, tagValueEnum& tray) const
{
    if (const _tag_InputBinRec* record = FindUserMapping(msBinId)) {
        tray = static_cast<tagValueEnum>(record->trayValue);
        return true;
    }
    const auto found = m_trayNames.find(msBinId);
    if (found != m_trayNames.end()) {
        tray = found->second.tray.GetValueEnum();
        return true;
    }
    return false;
}

bool TrayHandler::HasMsBinId(std::uint32_t msBinId) const
{
    return FindUserMapping(msBinId) != nullptr || m_trayNames.count(msBinId) != 0;
}

bool TrayHandler::HasTrayValue(const ValueId& tray) const
{
    const bool user = std::any_of(m_userMappings.begin(), m_userMappings.end(), [&tray](const _tag_InputBinRec& r) {
        return r.trayValue == tray.GetValueEnum();
    });
    return user || std::any_of(m_trayNames.begin(), m_trayNames.end(),
                               [&tray](const auto& entry) { return entry.second.tray == tray; });
}

// ---- Trays that stand for media types ----

bool TrayHandler::IsTrayMediaType(const ValueId& tray) const
{
    // A tray and a media type belong together when they share a keyword; their numbers are not
    // compared.
    return ValueId::DoesValueIdExist(FeatureId(kTrayMediaType), tray.GetAsCpssString());
}

tagValueEnum TrayHandler::GetTrayMediaType(const ValueId& tray)
{
    // Brings the records and the map up to date although the answer below depends only on the
    // tray's keyword.
    EnsureTrayNamesLoaded();
    if (!IsTrayMediaType(tray)) {
        return VALUE_ENUM_UNSPECIFIED;
    }
    const tagValueEnum mediaType = ValueId(FeatureId(kTrayMediaType), tray.GetAsCpssString()).GetValueEnum();
    // The last value accepted is 11292; 11293 and above are reported as no media type.
    return mediaType >= kTrayFirstRunTimeValue ? VALUE_ENUM_UNSPECIFIED : mediaType;
}

// Prefers the data held by the product strings. Otherwise the handler sets up its own from the
// printer, on first need and once only, and the reference returned is to a member, so it lives as
// long as the handler.
ProductData& TrayHandler::GetProductDataForTrays()
{
    if (m_pProductStrings != nullptr && m_pProductStrings->GetProductData() != nullptr) {
        return *m_pProductStrings->GetProductData();
    }
    if (!m_bProductDataInitialized) {
        m_bProductDataInitialized = true;
        m_productData.Initialize(m_hPrinter, CXString(), 4, CXString());
    }
    return m_productData;
}

void TrayHandler::UpdateTrayCapabilities()
{
    if (m_pDataModelServices != nullptr) {
        CapabilitiesManager& capabilities = m_pDataModelServices->GetCapabilitiesRef();
        // Media types are offered as trays only where the model has no such support for collection
        // 201 and the product data allows it. The null check on the strings comes before the
        // product data is asked for.
        if (!capabilities.IsFeatureSupported(SettingIdentifier(kTrayPaperSourceCol), true, true) &&
            m_pProductStrings != nullptr && GetProductDataForTrays().IsMediaTypeInTraysAllowed()) {
            std::vector<ValueId> mediaTypes;
            const SettingIdentifier effectiveTypes(kTrayEffectiveCol, FEATURE_ENUM_MEDIA_COL, kTrayMediaType);
            capabilities.GetSupportedValues(effectiveTypes, mediaTypes);
            const FeatureId inputTray(kTrayInputTray);
            std::vector<ValueId> trays;
            for (const ValueId& mediaType : mediaTypes) {
                const CXString keyword = mediaType.GetAsCpssString();
                // A media type becomes a tray only if the input tray feature knows the same
                // keyword; the others are passed over without an error.
                if (mediaType.GetValueEnum() < kTrayFirstRunTimeValue &&
                    ValueId::DoesValueIdExist(inputTray, keyword)) {
                    trays.emplace_back(inputTray, keyword);
                }
            }
            if (!trays.empty()) {
                // The same list goes to both settings, so a tray that can be chosen in one can be
                // chosen in the other.
                capabilities.AddOptionsCapability(SettingIdentifier(kTrayInputTrayCol, kTrayHandlerNameFeature), trays, true);
                capabilities.AddOptionsCapability(TrayHandlerInputTraySetting(), trays, true);
            }
        }
    }
    // Comes after the new trays have been added, because Reset compares the user records with the
    // trays offered and would drop records for trays not yet there. It also runs when there is no
    // model.
    Reset();
}

void TrayHandler::Reset()
{
    // The map is not refilled here; the next look-up that needs it reads the device's bins again.
    ClearTrayNames();
    LoadUserTrayMappings();
    ICapabilitiesIntegrator* capabilities =
        m_pDataModelServices != nullptr ? &m_pDataModelServices->GetCapabilitiesRef() : m_pCapabilitiesIntegrator;
    // Without records there is nothing to drop, and without capabilities nothing to compare with,
    // so in the second case all records stay.
    if (m_userMappings.empty() || capabilities == nullptr) {
        return;
    }
    std::vector<ValueId> offered;
    capabilities->GetSupportedValues(TrayHandlerInputTraySetting(), offered);
    // Removes records from memory only; the stored pair is unchanged. If 7147 is offered and 7151
    // is not, a record for 7151 goes, and an empty list of offered trays removes them all.
    std::erase_if(m_userMappings, [&offered](const _tag_InputBinRec& record) {
        return std::none_of(offered.begin(), offered.end(),
                            [&record](const ValueId& tray) { return tray.GetValueEnum() == record.trayValue; });
    });
}
