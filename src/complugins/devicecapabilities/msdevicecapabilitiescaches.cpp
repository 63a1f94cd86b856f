// The answers in the printer's data: the cache and its key, loading and
// staleness, the reload throttle, immediate, deferred and forced writes,
// deletion, the two state words, and the notifications that invalidate
// answers.
#include <cstring>
#include <exception>
#include <new>
#include <vector>

#include "complugins/devicecapabilities/devicecapabilitiesguard.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devicecapabilities/msdevicecapabilitiesids.h"
#include "complugins/devmode/xdevmode.h"
#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/eventid.h"
#include "datamodel/notifications/eventnotification.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/notificationbundleiterator.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/cforms.h"
#include "toolbelt/crc32.h"
#include "toolbelt/datacache.h"
#include "toolbelt/diagnosticcounters.h"
#include "toolbelt/driverloadedcontext.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/occurrenceinterval.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/printerportname.h"
#include "toolbelt/tavikexception.h"
#include "toolbelt/user.h"

using namespace DevCapsIds;
using namespace DataModelIds;

namespace {

// Keeps the printer's capability answers as blobs in memory and, through a DataCache, in the
// printer's data. RefreshDataCache comes first: it fills in names, key seed and cache step by
// step, with a bit in m_uiStateFlags for what is done. The loaders then read blobs and set m_crcs,
// where a built CRC that differs from the written one marks an answer still to be stored.
// Notifications rebuild answers and store some of them directly, while FlushCaches stores the rest
// and then updates the state words. m_uiCacheStateMask links both sides, since an answer is
// written only while its bit is set there.
const char* const kCachesSource = "complugins/devicecapabilities/msdevicecapabilitiescaches";
constexpr std::uint16_t kCacheRegistryLocation = 20;
constexpr std::uint32_t kReloadThrottleSeconds = 3;
constexpr std::uint32_t kWrittenCapsCounter = 3;

// State flags.
constexpr std::uint32_t kStatePrinterName = 0x001;
constexpr std::uint32_t kStatePortName = 0x002;
// ClearCachedBlobs drops this bit alone, so the next refresh reads the CRC again without making a
// new cache.
constexpr std::uint32_t kStateCurrentCrc = 0x004;
constexpr std::uint32_t kStateCacheMade = 0x008;
constexpr std::uint32_t kStateSpoolerContext = 0x020;
constexpr std::uint32_t kStateDriverBits = 0x040;
constexpr std::uint32_t kStateModelName = 0x100;
constexpr std::uint32_t kStateLowRights = 0x400;

// The order in which answers are written.
constexpr MSDeviceCapabilities::AnswerKind kFlushOrder[] = {
    MSDeviceCapabilities::kAnswerPapers,         MSDeviceCapabilities::kAnswerBins,
    MSDeviceCapabilities::kAnswerMediaTypes,     MSDeviceCapabilities::kAnswerMediaColors,
    MSDeviceCapabilities::kAnswerPrintQualityLevels, MSDeviceCapabilities::kAnswerStaplingOptions,
    MSDeviceCapabilities::kAnswerMediaReady,     MSDeviceCapabilities::kAnswerDependentFiles,
    MSDeviceCapabilities::kAnswerDeviceRecord,   MSDeviceCapabilities::kAnswerStaple,
};

// DeleteCaches removes exactly these names, both the answers and the state words. A value stored
// under a name not listed here survives a deletion.
const char* const kDeletedValues[] = {"XCapsFlags", "XPaperCaps", "XMediaCaps", "XMediaColor", "XMediaReady",
                                      "XBinCaps", "XDependentFilesCaps", "VOraCaps", "XStaple", "XFormsDatabase",
                                      "XResolutions", "XStaplingOptions", "XPrintQualityLevel"};

const char* const kCustomSizesKey = "Tavik Custom Paper Sizes";

// The seed allows chaining: RefreshDataCache feeds the port's result into the CRC of the model, so
// both texts end up in one word. Splitting each unit by hand fixes the byte order; "A" contributes
// 0x41, 0x00. An empty text adds no bytes.
std::uint32_t CrcOfText(const CXString& text, std::uint32_t seed)
{
    // The 16-bit code units, little-endian, without a terminator.
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.Str().size() * 2);
    for (const char16_t unit : text.Str()) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return Crc32::GetCrc(bytes.data(), bytes.size(), seed);
}

// The offset is not checked here, so the caller must know that four bytes follow it. memcpy is
// used because the blob's bytes need not be aligned for a 32-bit read.
std::uint32_t CachedWord(const ByteBuffer& blob, std::size_t offset)
{
    std::uint32_t word = 0;
    std::memcpy(&word, blob.GetData() + offset, sizeof word);
    return word;
}

// Lowest byte first, so 0x00000102 is stored as 02 01 00 00. CachedWord reads it back in the
// machine's own order, which gives the same word on a little-endian machine.
ByteBuffer WordBytes(std::uint32_t word)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(word), static_cast<std::uint8_t>(word >> 8),
                                   static_cast<std::uint8_t>(word >> 16), static_cast<std::uint8_t>(word >> 24)};
    return ByteBuffer(bytes, sizeof bytes);
}

}  // namespace

// ---- The cache and its key ----

bool MSDeviceCapabilities::RunsInSpooler()
{
    // The context is asked for once per object; the state bit, not the value, tells that the
    // answer is known, because 0 is a valid answer too.
    if ((m_uiStateFlags & kStateSpoolerContext) == 0) {
        m_bRunsInSpooler = DriverLoadedContext::IsSpoolerContext() ? 1 : 0;
        m_uiStateFlags |= kStateSpoolerContext;
    }
    return m_bRunsInSpooler != 0;
}

// Each step runs only while its bit is unset, so a call that fails partway leaves the finished
// steps alone and the next call resumes at the first open one. With force the result is true even
// if steps are still open; it does not make finished steps run again.
bool MSDeviceCapabilities::RefreshDataCache(bool force)
{
    // A cache made for another registry location must not be used on, so clearing the bit makes
    // the code below build a new one.
    if (m_wRegistryLocation != kCacheRegistryLocation) {
        m_wRegistryLocation = kCacheRegistryLocation;
        m_uiStateFlags &= ~kStateCacheMade;
    }
    if ((m_uiStateFlags & kCacheComplete) == kCacheComplete) {
        return true;
    }
    try {
        const Printer printer(m_hPrinter);
        if (printer.IsValidHandle()) {
            if ((m_uiStateFlags & kStatePrinterName) == 0) {
                m_strPrinterName = printer.GetPrinterName();
                m_uiStateFlags |= kStatePrinterName;
            }
            // Port and model are redone together even if only one bit is missing. The seed starts
            // afresh each time, so a retry after a failure between the two does not chain the port
            // in twice.
            if ((m_uiStateFlags & (kStatePortName | kStateModelName)) != (kStatePortName | kStateModelName)) {
                // The key: port and current model, so that another port or
                // model reads values of its own.
                m_uiCrcSeed = kInitialCrcSeed;
                m_strPortName = printer.GetPrinterPort();
                m_uiCrcSeed = CrcOfText(m_strPortName, m_uiCrcSeed);
                m_uiStateFlags |= kStatePortName;
                const std::vector<CXString> model = printer.GetPrinterDataStrings("xUPDCurrentModel");
                // A printer without a stored model adds an empty text, so its seed depends on the
                // port alone.
                m_uiCrcSeed = CrcOfText(model.empty() ? CXString() : model.front(), m_uiCrcSeed);
                m_uiStateFlags |= kStateModelName;
            }
            if ((m_uiStateFlags & kStateCacheMade) == 0) {
                // The old cache goes before the new one is made. If the constructor throws,
                // m_pCache is null and the bit unset, and the next refresh tries again.
                m_pCache.reset();
                const CXString key =
                    TavikUtilities::GetPrinterPortNameCompatibleWithRegistryAndFiles(m_strPortName, false);
                // A printer without a port has no key: the cache cannot be
                // made, and every call asks again. Finding that out here
                // spares each of those calls a thrown and caught failure.
                if (DataCache::IsUsableKey(key)) {
                    m_pCache = std::make_unique<DataCache>(m_hPrinter, m_wRegistryLocation, key, true, m_uiCrcSeed,
                                                           true);
                    m_uiStateFlags |= kStateCacheMade;
                }
            }
            // Needs the cache itself, so without a usable key the bit stays unset and the CRC is
            // asked for again at a later refresh.
            if ((m_uiStateFlags & kStateCurrentCrc) == 0 && m_pCache) {
                m_uiCacheCurrentCrc = m_pCache->GetCurrentCRC();
                m_uiStateFlags |= kStateCurrentCrc;
            }
        }
    } catch (const ExceptionPrinterFailure&) {
    } catch (const ExceptionDataCacheFailure&) {
    } catch (const ExceptionPrintDriverFailure&) {
    }
    RunsInSpooler();
    if (m_hPrinter != nullptr && m_hPrinter != INVALID_HANDLE_VALUE && Printer(m_hPrinter).IsValidHandle()) {
        if ((m_uiStateFlags & kStateInstalledBeyondThree) == 0 &&
            PrintDriver::GetInstallationStateFromHandle(m_hPrinter) > 3) {
            m_uiStateFlags |= kStateInstalledBeyondThree;
        }
        // The driver capability is asked for only after an installation state above 3 has been
        // seen. Once seen, that state is remembered and not queried again.
        if ((m_uiStateFlags & kStateInstalledBeyondThree) != 0 && (m_uiStateFlags & kStateDriverBits) == 0) {
            m_uiDriverCapability = PrintDriver::GetDriverCapability(m_hPrinter, 0x807C0);
            m_uiStateFlags |= kStateDriverBits;
        }
        // The low-rights copy of the printer's data has nothing to bring
        // here: one state store serves every user.
        m_uiStateFlags |= kStateLowRights;
    }
    return (m_uiStateFlags & kCacheComplete) == kCacheComplete || force;
}

// ---- The reload throttle ----

CXString MSDeviceCapabilities::GetCacheValueName(std::uint16_t index)
{
    // Indexes without an answer of their own share the name "OTHER", and with it one throttle
    // entry per printer and port.
    const AnswerKind answer = GetAnswerForIndex(index);
    return answer == kAnswerCount ? CXString("OTHER") : CXString(GetAnswerLayout(answer).valueName);
}

// Built from names that RefreshDataCache fills in; before that they are empty. The time is kept
// outside this object under this text, so two objects for the same printer, port and answer share
// one throttle.
CXString MSDeviceCapabilities::GetThrottleKey(std::uint16_t index) const
{
    return TavikUtilities::formatString("%s\\%s\\%s", m_strPrinterName, m_strPortName, GetCacheValueName(index));
}

bool MSDeviceCapabilities::IsCacheReloadDue(std::uint16_t index) const
{
    return TavikUtilities::OccurrenceIntervalInSecondsHasExpired(GetThrottleKey(index), kReloadThrottleSeconds);
}

void MSDeviceCapabilities::MarkCacheReloaded(std::uint16_t index) const
{
    TavikUtilities::SetLastOccurrenceTimeToNow(GetThrottleKey(index));
}

// ---- Loading ----

std::unique_ptr<ByteBuffer> MSDeviceCapabilities::GetCachedBytes(const CXString& valueName, bool alternative) const
{
    // Null stands for no cache, no value and an empty value alike, so callers need to test only
    // the pointer.
    if (!m_pCache) {
        return nullptr;
    }
    auto bytes = std::make_unique<ByteBuffer>();
    if (!m_pCache->GetCachedBytesValue(valueName, *bytes, nullptr, alternative) || bytes->GetSize() == 0) {
        return nullptr;
    }
    return bytes;
}

// A missing word and one that is not exactly four bytes long both read as 0, the same as a word
// with no bits set.
std::uint32_t MSDeviceCapabilities::GetCapsFlags() const
{
    const std::unique_ptr<ByteBuffer> word = GetCachedBytes("XCapsFlags", false);
    return word && word->GetSize() == 4 ? CachedWord(*word, 0) : 0;
}

// The refresh must come first, because without a cache GetCapsFlags can only return 0. False
// therefore means that no answer is recorded as stored.
bool MSDeviceCapabilities::LoadCapabilityFlags()
{
    RefreshDataCache(false);
    m_uiStoredCapsFlags = GetCapsFlags();
    m_uiLoadedFlags = m_uiStoredCapsFlags;
    return m_uiStoredCapsFlags != 0;
}

bool MSDeviceCapabilities::DoesCacheExist(std::uint16_t index, bool alternative) const
{
    const AnswerKind answer = GetAnswerForIndex(index);
    if (answer == kAnswerCount) {
        // An index with no answer has nothing that could be missing, so it counts as present and
        // gives no cause for a rebuild.
        return true;
    }
    // The copy in memory is enough by itself; the stored value is asked for only when nothing is
    // held.
    if (m_answers[answer] && m_answers[answer]->GetSize() != 0) {
        return true;
    }
    return m_pCache && m_pCache->DoesCacheExist(GetAnswerLayout(answer).valueName, alternative);
}

// Returns E_NOTIMPL when the cache is not complete, E_FAIL when the answer is absent, invalid or
// out of date, and S_OK otherwise. S_OK also comes back for an index whose blob is not read here.
// The reload time is marked on each of these ways out, failures included.
HRESULT MSDeviceCapabilities::LoadCapabilityCache(std::uint16_t index, std::uint32_t check, std::uint8_t /*flag*/)
{
    if (!RefreshDataCache(false)) {
        MarkCacheReloaded(index);
        return E_NOTIMPL;
    }
    // Has to be asked before MarkCacheReloaded sets the time to now, or no reload would ever be
    // due.
    const bool due = IsCacheReloadDue(index);
    const AnswerKind answer = GetAnswerForIndex(index);
    HRESULT result = S_OK;
    // The quality levels and stapling options are read by the vector
    // queries only.
    if (answer != kAnswerCount && answer != kAnswerPrintQualityLevels && answer != kAnswerStaplingOptions) {
        // An equal pair means nothing to write, so if the load fails below, a flush will not take
        // the missing answer for a changed one.
        m_crcs[answer] = CrcPair{};
        if (answer == kAnswerPapers) {
            m_bPapersStale = true;
        }
        bool reloaded = false;
        // Within three seconds of the last load a blob already held is kept, but a missing or
        // empty one is fetched regardless of the throttle.
        if (due || !m_answers[answer] || m_answers[answer]->GetSize() == 0) {
            m_answers[answer] = GetCachedBytes(GetAnswerLayout(answer).valueName, false);
            reloaded = true;
        }
        // Printer data is outside input: a short blob, or one whose records
        // run past its end, counts as absent and is rebuilt.
        if (m_answers[answer] && !IsAnswerBlobValid(answer, *m_answers[answer])) {
            m_answers[answer].reset();
        }
        if (!m_answers[answer]) {
            result = E_FAIL;
        } else {
            const ByteBuffer& blob = *m_answers[answer];
            const std::uint32_t crc = CachedWord(blob, GetAnswerLayout(answer).crcOffset);
            // A paper blob carries the CRCs of the forms it was built from: the forms database in
            // the word at 0, the user's custom sizes in the word at 8. Only a blob just read again
            // is compared, and only if the caller asks for it, since the comparison enumerates the
            // forms.
            if (answer == kAnswerPapers && reloaded && check != 0) {
                m_uiFormsDatabaseCrc = GetFormsCRC();
                m_uiCustomFormsCrc = GetCustomFormsCRC();
                if (m_uiFormsDatabaseCrc != CachedWord(blob, 0)) {
                    m_bPapersStale = true;
                    result = E_FAIL;
                } else {
                    m_bPapersStale = false;
                    // Here the database forms still match and only the custom sizes differ. The
                    // load fails, yet m_bPapersStale stays false, so a caller can tell the two
                    // cases apart.
                    if (m_uiCustomFormsCrc != CachedWord(blob, 8)) {
                        result = E_FAIL;
                    } else {
                        m_crcs[answer] = {crc, crc};
                    }
                }
            } else {
                if (answer == kAnswerPapers) {
                    m_bPapersStale = false;
                }
                // Built and written are set alike because the blob came from storage; a flush will
                // leave it alone until a rebuild changes the built CRC.
                m_crcs[answer] = {crc, crc};
            }
        }
    }
    MarkCacheReloaded(index);
    return result;
}

// Sets a bit in m_uiLoadedFlags for each load that returns S_OK. With allRequired the first
// failure ends the run, and the flags then cover only the entries before it; without it all
// entries are tried and one failure makes the result E_FAIL. The cache should have been refreshed
// before, because the state word is read ahead of the first load.
HRESULT MSDeviceCapabilities::LoadAllCapabilityCaches(std::uint32_t check, std::uint8_t flag, bool mediaReady,
                                                      bool allRequired)
{
    m_uiLoadedFlags = 0;
    m_uiStoredCapsFlags = GetCapsFlags();
    if (m_uiStoredCapsFlags == 0 && allRequired) {
        return E_FAIL;
    }
    struct Load {
        std::uint16_t index;
        std::uint32_t bit;
    };
    // The resolutions bit appears twice, so one successful load of the two is enough to set it.
    const Load loads[] = {
        {DC_PAPERS, kBitPapers},
        {DC_BINS, kBitBins},
        {DC_MEDIATYPES, kBitMediaTypes},
        {DCX_MEDIACOLORS, kBitMediaColors},
        {DCX_PRINTQUALITYLEVELS, kBitPrintQualityLevels},
        {DCX_STAPLINGOPTIONS, kBitStaplingOptions},
        {DC_MEDIAREADY, kBitMediaReady},
        {DCX_RESOLUTIONRECORDS, kBitResolutions},
        {DC_COLORDEVICE, kBitDeviceRecord},
        {DC_ENUMRESOLUTIONS, kBitResolutions},
        {DC_STAPLE, kBitStaple},
        {DC_FILEDEPENDENCIES, kBitDependentFiles},
    };
    HRESULT result = S_OK;
    for (const Load& load : loads) {
        // Skipping the ready media is not a failure: the bit stays unset and the result is
        // untouched.
        if (load.index == DC_MEDIAREADY && !mediaReady) {
            continue;
        }
        if (LoadCapabilityCache(load.index, check, flag) == S_OK) {
            m_uiLoadedFlags |= load.bit;
        } else {
            result = E_FAIL;
            if (allRequired) {
                return E_FAIL;
            }
        }
    }
    return result;
}

// The carried blob is a CRC word followed by the answer. Of 20 bytes, the first 4 are compared
// with the CRC of the other 16, and those 16 are returned. The seed is m_uiCacheCurrentCrc, which
// is 0 after ClearCachedBlobs until the next refresh, so RefreshDataCache has to run before this.
std::unique_ptr<ByteBuffer> MSDeviceCapabilities::GetDevmodeCapabilityBlob(XDevmode* devmode,
                                                                           std::uint16_t index) const
{
    // Only an undamaged private block is read.
    if (devmode == nullptr || !devmode->ReadOemDevmode()) {
        return nullptr;
    }
    const AttributeBytesIndexedList& list =
        devmode->GetAttributeBytesIndexedListRef(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId());
    // Null means no usable blob. A blob of exactly four bytes passes the size test, so a caller
    // can also receive an empty buffer.
    const ByteBuffer carried = list.GetDataBlobValue(AttributeBytesFeatureId(index));
    if (carried.GetSize() < 4) {
        return nullptr;
    }
    // The DEVMODE is outside input: its blob counts only when its CRC
    // matches the rest, seeded as this printer's cache seeds it.
    const std::uint32_t stored = CachedWord(carried, 0);
    if (Crc32::GetCrc(carried.GetData() + 4, carried.GetSize() - 4, m_uiCacheCurrentCrc) != stored) {
        return nullptr;
    }
    return std::make_unique<ByteBuffer>(carried.GetData() + 4, carried.GetSize() - 4);
}

// ---- The CRCs of the forms ----

std::uint32_t MSDeviceCapabilities::GetFormsCRC()
{
    // The forms are enumerated anew on each call and stay in m_pForms afterwards. With no forms
    // the result is the seed itself, and because the seed holds port and model, equal forms give
    // different CRCs on another port.
    m_pForms = std::make_unique<CForms>(m_hPrinter, true);
    if (m_pForms->GetCount() == 0) {
        return m_uiCrcSeed;
    }
    const ByteBuffer forms = m_pForms->GetFormArrayBytes();
    return Crc32::GetCrc(forms.GetData(), forms.GetSize(), m_uiCrcSeed);
}

std::uint32_t MSDeviceCapabilities::GetCustomFormsCRC()
{
    // The custom sizes belong to a user's registry. In the spooler they are not read, and the
    // result is the same as for a user without custom sizes.
    if (RunsInSpooler()) {
        return m_uiCrcSeed;
    }
    std::uint32_t crc = m_uiCrcSeed;
    RunDevCapsReportingExceptions(kCachesSource, __LINE__, "MSDeviceCapabilities::GetCustomFormsCRC", [&] {
        const User user("PrinterDriver");
        std::vector<CXString> names;
        user.EnumUserKeyNames(kCustomSizesKey, names);
        for (const CXString& name : names) {
            const CXString key = CXString(kCustomSizesKey) + "\\" + name;
            // Zeroed because the CRC below covers the whole record, including the part of the name
            // field that a short name leaves unused.
            _tag_FormsInfoRec record{};
            record.paperId = static_cast<std::uint16_t>(PageSizeDictionary::GetCustomSizeMsId(name));
            record.width = user.GetUserDataLongFromRegistry(key, "WidthInThousandthsOfAMillimeter", 0);
            record.length = user.GetUserDataLongFromRegistry(key, "LengthInThousandthsOfAMillimeter", 0);
            record.units = user.GetUserDataBooleanFromRegistry(key, "IsMetricUnits", false) ? kUnitsMillimetres
                                                                                            : kUnitsInches;
            record.type = PAGE_SIZE_TYPE_TAVIK_CUSTOM;
            SetDevCapsName(record.name, sizeof record.name, name);
            // Each record is chained onto the one before, so an added, removed, changed or
            // reordered size alters the result.
            crc = Crc32::GetCrc(&record, sizeof record, crc);
        }
    });
    return crc;
}

// ---- Writing ----

bool MSDeviceCapabilities::WriteAnswerIfChanged(AnswerKind answer, bool allowed)
{
    CrcPair& crcs = m_crcs[answer];
    // Three things are needed: the answer's bit in the mask, a built CRC that differs from the
    // written one, and permission. If one is missing, the pair stays as it is, so a deferred
    // answer can still be written later.
    if ((m_uiCacheStateMask & GetAnswerLayout(answer).bit) == 0 || crcs.built == crcs.written || !allowed) {
        return false;
    }
    const ByteBuffer* blob = m_answers[answer].get();
    if (m_pCache && blob != nullptr && blob->GetSize() != 0) {
        m_pCache->SetCachedValue(GetAnswerLayout(answer).valueName, *blob, false);
    }
    // A dropped answer leaves the older value in place.
    crcs.written = crcs.built;
    // True means the answer was dealt with, not that bytes were stored; it is also returned
    // without a cache or with an empty blob.
    return true;
}

void MSDeviceCapabilities::FlushCaches()
{
    const bool allowed = IsWritingAllowed();
    bool handled = false;
    for (const AnswerKind answer : kFlushOrder) {
        // The write stands to the left of the || so that it runs for each answer. The other way
        // round, the first handled answer would stop the remaining writes.
        handled = WriteAnswerIfChanged(answer, allowed) || handled;
    }
    // Deferral holds the resolutions back only for a model of the device
    // alone.
    const bool deviceModel =
        m_pFeatureServices != nullptr && m_pFeatureServices->GetDataModelMode() == DM_MODE_DEVICE;
    // With writing deferred and no feature services, deviceModel is false and the resolutions are
    // still written, while the answers in the loop above wait.
    handled = WriteAnswerIfChanged(kAnswerResolutions, allowed || !deviceModel) || handled;
    if (handled) {
        FlushCapsFlags();
    }
}

void MSDeviceCapabilities::WriteStateWord(const char* valueName, std::uint32_t word)
{
    if (m_pCache) {
        m_pCache->SetCachedValue(valueName, WordBytes(word), false);
    }
}

void MSDeviceCapabilities::FlushCapsFlags()
{
    if (m_uiStoredCapsFlags != m_uiCacheStateMask) {
        // Bits are added, not replaced: a stored word of 0x1 and a mask of 0x4 give 0x5, so
        // answers stored earlier keep their bits.
        m_uiStoredCapsFlags |= m_uiCacheStateMask;
        WriteStateWord("XCapsFlags", m_uiStoredCapsFlags);
    }
    // The value stored under this name is m_uiStateFlags, not a CRC of the forms. It is written at
    // each flush until a word containing kStateFormsSettled has been stored.
    if ((m_uiFormsDatabaseWord & kStateFormsSettled) == 0) {
        WriteStateWord("XFormsDatabase", m_uiStateFlags);
        m_uiFormsDatabaseWord = m_uiStateFlags;
    }
    if (m_uiCacheStateMask != 0) {
        TavikUtilities::IncrementProcmonDiagnosticCounter(m_hPrinter, kWrittenCapsCounter, 1000);
    }
    // An answer whose write was deferred keeps its bit until it is written.
    std::uint32_t pending = 0;
    // With the bits for bins and papers set and only the papers deferred, the bins' CRCs are equal
    // and the mask shrinks to the papers' bit. The next flush then picks up the papers alone.
    for (int answer = 0; answer < kAnswerCount; ++answer) {
        const std::uint32_t bit = GetAnswerLayout(static_cast<AnswerKind>(answer)).bit;
        if (m_crcs[answer].built != m_crcs[answer].written) {
            pending |= m_uiCacheStateMask & bit;
        }
    }
    m_uiCacheStateMask = pending;
}

// Does not ask for permission before writing; a caller that must respect deferral checks first, as
// ProcessNotification does. When there is nothing to write, the result tells whether writing would
// have been allowed.
bool MSDeviceCapabilities::WriteCacheValue(const CXString& valueName, const ByteBuffer* buffer)
{
    if (m_pCache && buffer != nullptr && buffer->GetSize() != 0) {
        m_pCache->SetCachedValue(valueName, *buffer, false);
        return true;
    }
    return IsWritingAllowed();
}

void MSDeviceCapabilities::DeleteCaches()
{
    // Memory and storage are cleared together or not at all, so while writing is deferred the held
    // answers stay usable.
    if (!IsWritingAllowed()) {
        return;
    }
    ClearCachedBlobs();
    if (m_pCache) {
        for (const char* name : kDeletedValues) {
            m_pCache->DeleteCache(name, false);
        }
    }
}

// Deletion and the zero word come before the refresh because they must reach the cache made with
// the old port and model. The refresh replaces that cache, as the port, model and cache bits have
// been cleared. The printer's name is kept.
void MSDeviceCapabilities::ResetCaches()
{
    DeleteCaches();
    WriteStateWord("XCapsFlags", 0);
    m_uiCrcSeed = kInitialCrcSeed;
    m_uiCacheStateMask = 0;
    m_uiStoredCapsFlags = 0;
    m_strPortName.Empty();
    m_uiStateFlags &= ~(kStatePortName | kStateCacheMade | kStateModelName | kStateFormsSettled);
    RefreshDataCache(false);
}

void MSDeviceCapabilities::ClearCachedBlobs()
{
    for (std::unique_ptr<ByteBuffer>& answer : m_answers) {
        answer.reset();
    }
    // Cleared pairs are equal, and the mask is zeroed below, so a flush right after this has
    // nothing to write.
    for (CrcPair& crcs : m_crcs) {
        crcs = CrcPair{};
    }
    m_uiCacheCurrentCrc = 0;
    // Read again at the next refresh, so that DEVMODE blobs keep being
    // checked against the cache's own CRC.
    m_uiStateFlags &= ~kStateCurrentCrc;
    m_uiCustomFormsCrc = 0;
    m_uiCacheStateMask = 0;
}

// ---- Invalidation ----

void MSDeviceCapabilities::ProcessNotification(const INotification& notification, std::uint32_t /*deliveryNumber*/)
{
    // Two kinds of notification matter: single events, which may finish the initialization, and
    // bundles of feature changes, which rebuild answers. Others are ignored.
    if (const auto* event = dynamic_cast<const EventNotification*>(&notification)) {
        if (!OperatingSystem::IsOkToWriteToHkcu()) {
            return;
        }
        switch (event->GetEventId().GetEventEnum()) {
        case EVENT_DEVICE_DATA_MODEL_UPDATE_COMPLETE:
            // A new device model makes an earlier initialization outdated, so the flag is reset to
            // let FinishInitialization build the ready media again. The other event is no longer
            // needed after that.
            m_bInitializationFinished = false;
            FinishInitialization();
            if (m_pFeatureServices != nullptr) {
                m_pFeatureServices->UnregisterObserver(*this, EventId(EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED),
                                                       OBSERVER_PRIORITY_EVENT_DEFAULT);
            }
            break;
        case EVENT_CURRENT_SETTINGS_FULLY_INITIALIZED:
            if (m_pFeatureServices != nullptr && !m_bInitializationFinished) {
                const tagValueEnum connection =
                    m_pFeatureServices->GetOptionFeature(SettingIdentifier(kDeviceConnection)).GetValue().GetValueEnum();
                // With these two connection values the initialization is finished here. With
                // others it is left open for a later event.
                if (connection == kConnectionObelonnected || connection == kConnectionNone) {
                    FinishInitialization();
                }
            }
            break;
        default:
            FinishInitialization();
            break;
        }
        return;
    }
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    // Bits are gathered over the whole bundle before anything is rebuilt, so several changes that
    // touch one answer cause a single rebuild.
    std::uint32_t rebuild = 0;
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingsEnum instance = change->GetSettingsInstanceId().GetSettingsEnum();
        const FeatureChangeEnum kind = change->GetFeatureChangeId().GetFeatureChangeEnum();
        const int leaf = change->GetSettingIdWithContext().GetLeafFeatureEnum();
        if (instance == SETTINGS_CURRENT && kind == FEAT_CHANGE_VALUE_CHANGED) {
            switch (leaf) {
            case 252: rebuild |= kBitStaple; break;
            case 855: rebuild |= kBitBins; break;
            case 52: rebuild |= kBitPrintQualityLevels; break;
            case 144: rebuild |= kBitStaplingOptions; break;
            case 271: rebuild |= 0x8; break;
            default: break;
            }
        } else if (instance == SETTINGS_CAPABILITIES && kind == FEAT_CHANGE_VALUE_CHANGED) {
            switch (leaf) {
            case 52: rebuild |= kBitPrintQualityLevels; break;
            case 94: rebuild |= kBitResolutions; break;
            case 144: rebuild |= kBitStaplingOptions; break;
            case 168: rebuild |= kBitPapers; break;
            case 174: rebuild |= kBitMediaColors; break;
            case 175: rebuild |= kBitMediaTypes; break;
            case 193: rebuild |= kBitBins; break;
            case 252: rebuild |= kBitStaple; break;
            // A changed capability without a case of its own falls to the device record, whereas
            // an unlisted change of a current setting above is ignored.
            default: rebuild |= kBitDeviceRecord; break;
            }
        } else if (instance == SETTINGS_CAPABILITIES && kind == FEAT_CHANGE_SUPPORTED_CHANGED && m_pIntegrator != nullptr) {
            if (leaf == kSheetCollate || leaf == kPclPaperSourceCol) {
                const bool supported =
                    Capabilities().IsFeatureSupported(SettingIdentifier(static_cast<tagFeatureEnum>(leaf)), true, true);
                bool& known = leaf == kSheetCollate ? m_bSheetCollateSupported : m_bPaperSourceColSupported;
                // The last known support is remembered, so a notification that repeats the same
                // state rebuilds nothing.
                if (supported != known) {
                    known = supported;
                    if (leaf == kSheetCollate) {
                        rebuild |= kBitDeviceRecord;
                    } else {
                        rebuild |= kBitBins;
                        // Papers and resolutions are only noted here; they are not part of this
                        // call's rebuild mask.
                        m_uiRegistrationRebuildMask = kBitPapers | kBitResolutions;
                    }
                }
            }
        }
    }
    if (rebuild == 0) {
        return;
    }
    RebuildAnswers(rebuild);
    // The device record, the staple flag and the bins are written at once;
    // the others wait for the next flush.
    const bool allowed = IsWritingAllowed();
    for (const AnswerKind answer : {kAnswerDeviceRecord, kAnswerStaple, kAnswerBins}) {
        CrcPair& crcs = m_crcs[answer];
        if ((m_uiCacheStateMask & GetAnswerLayout(answer).bit) != 0 && crcs.built != crcs.written && allowed) {
            WriteCacheValue(GetAnswerLayout(answer).valueName, m_answers[answer].get());
            // The answer's bit stays in m_uiCacheStateMask. A later FlushCapsFlags adds it to the
            // stored word and then drops it, since the two CRCs are now equal.
            crcs.written = crcs.built;
        }
    }
}

// Does its work once until ProcessNotification resets the flag, so repeated events cost nothing.
// The ready media are built before the flush so that they can be written with it, and if building
// throws, the flag stays false and the next event tries again.
void MSDeviceCapabilities::FinishInitialization()
{
    if (m_bInitializationFinished) {
        return;
    }
    if (m_pIntegrator != nullptr) {
        BuildMediaReady();
    }
    m_bInitializationFinished = true;
    if (m_uiCacheStateMask != 0) {
        FlushCaches();
    }
}
