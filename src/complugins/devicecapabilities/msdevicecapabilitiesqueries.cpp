// Binding to a printer and answering one DeviceCapabilities index from the
// cached answers, copied out in the form the DeviceCapabilities contract
// expects. The old value is the result when nothing is answered and the
// caller's capacity for lists; nothing is written past that capacity.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/devicecapabilities/capabilityblobrecord.h"
#include "complugins/devicecapabilities/devicecapabilitiesguard.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "toolbelt/executioncontext.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/throwexception.h"

namespace {

// Binds the object to a printer and serves single DeviceCapabilities indexes from stored answers.
// GetCachedDeviceCapabilities binds if needed, then takes one of two routes,
// DeviceCapabilitiesHandler or AnswerCachedDeviceCapability; both put the old value in *result,
// refresh the cache and end in AnswerFromBlob for most indexes. That method loads the answer into
// m_answers on first use and passes it to the copy method for its kind. m_answers owns the bytes
// and the copy methods borrow them. m_iCallerMode, set on binding, affects the success codes and
// how resolutions are counted.
const char* const kQueriesSource = "complugins/devicecapabilities/msdevicecapabilitiesqueries";

constexpr std::uint32_t kFieldsAnswered = 0x0201990E;
// Least counts that a size query in the spooler reports, even if the answer holds fewer. 374 is
// also the most records BuildPaperCaps writes.
constexpr std::uint32_t kPaperFloor = 374;
constexpr std::uint32_t kListFloor = 64;
constexpr std::uint32_t kResolutionFloor = 16;
// Slot sizes include the terminating zero, so names keep at most 63 characters, and bin names 23.
constexpr std::size_t kSlotCharacters = 64;
constexpr std::size_t kBinSlotCharacters = 24;

// The special value means the caller stated no capacity, so it must not be used as a limit or as a
// count.
bool HasCapacity(std::uint32_t capacity)
{
    return capacity != DEVCAPS_UNKNOWN_CAPACITY;
}

// Copies bytes instead of storing through a typed pointer, so the output needs no alignment. The
// index counts 2-byte values: index 3 is byte 6.
void PutWord(void* output, std::size_t index, std::uint16_t value)
{
    std::memcpy(static_cast<std::uint8_t*>(output) + index * sizeof value, &value, sizeof value);
}

// The index counts single 4-byte values, so a caller that writes pairs passes 2 * i and 2 * i + 1.
// Pair 3 lands at bytes 24 and 28.
void PutLong(void* output, std::size_t index, std::int32_t value)
{
    std::memcpy(static_cast<std::uint8_t*>(output) + index * sizeof value, &value, sizeof value);
}

// A text in a slot of `characters`, cut to one less and terminated.
void PutSlot(void* output, std::size_t index, std::size_t characters, const CXString& text)
{
    SetDevCapsName(static_cast<std::uint8_t*>(output) + index * characters * sizeof(char16_t),
                   characters * sizeof(char16_t), text);
}

// The packed list: each text ended by one NUL, no extra NUL at the end.
// Without an output it counts the characters needed; with one it writes the
// texts that fit whole within the capacity (in characters) and counts those.
std::uint32_t PutPackedTexts(void* output, std::uint32_t capacity, const std::vector<CXString>& texts)
{
    // "A4" and "Letter" need 3 + 7 = 10 characters. With an output of 8 characters, just "A4" is
    // written and 3 is returned.
    std::uint32_t used = 0;
    for (const CXString& text : texts) {
        const std::uint32_t needed = static_cast<std::uint32_t>(text.GetLength()) + 1;
        if (output != nullptr) {
            // Stops at the first text that does not fit, even if a later one is shorter, so the
            // output is an unbroken start of the list.
            if (HasCapacity(capacity) && used + needed > capacity) {
                break;
            }
            auto* at = static_cast<std::uint8_t*>(output) + std::size_t{used} * sizeof(char16_t);
            std::memcpy(at, text.Str().data(), text.Str().size() * sizeof(char16_t));
            std::memset(at + text.Str().size() * sizeof(char16_t), 0, sizeof(char16_t));
        }
        used += needed;
    }
    return used;
}

// Two programs are shown only the papers of the maker's own sizes. The
// answer is kept with the revision of the program's name it was worked out
// for (one word, so threads never see a revision with another's answer).
bool ProgramSeesOwnSizesOnly()
{
    static std::atomic<std::uint64_t> kept{0};
    // The revision is read before the name. If the name changes in between, the answer is kept
    // under the earlier revision and the next call works it out again.
    const std::uint32_t revision = OperatingSystem::GetNameOfModuleRevision();
    const std::uint64_t seen = kept.load(std::memory_order_relaxed);
    if ((seen >> 1) == revision) {
        return (seen & 1) != 0;
    }
    const CXString module = OperatingSystem::GetNameOfModule();
    const bool ownSizesOnly = module.CompareNoCase("acad.exe") == 0 || module.CompareNoCase("addplwiz.exe") == 0;
    // Revision 5 with a yes is kept as 11: shifting right gives 5, and the low bit gives the
    // answer. Relaxed order is enough because no other data depends on this word.
    kept.store((std::uint64_t{revision} << 1) | (ownSizesOnly ? 1 : 0), std::memory_order_relaxed);
    return ownSizesOnly;
}

}  // namespace

// ---- Binding ----

void MSDeviceCapabilities::Rebind(HANDLE printer)
{
    m_strPrinterName.Empty();
    m_strPortName.Empty();
    m_hPrinter = printer;
    m_uiStateFlags = 0;
    m_uiRebindWord = 0;
    RefreshDataCache(false);
}

// The caller's modes are taken over even when the printer is already bound; the driver UI pointer
// is replaced only on a rebind. A null or invalid handle throws before any member changes.
void MSDeviceCapabilities::Initialize(HANDLE printer, IPrintOemDriverUI* driverUI, bool forceRebind,
                                      std::int32_t mode, std::int32_t secondaryMode, std::uint8_t lowRightsWanted)
{
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        ThrowTavikException<ExceptionInvalidPrinterHandle>(kQueriesSource, __LINE__, "MSDeviceCapabilities::Initialize");
    }
    m_iCallerMode = mode;
    // 0 means no new value, so the workflow type from an earlier call stays.
    if (secondaryMode != 0) {
        m_iWorkflowType = secondaryMode;
    }
    // Where HKCU cannot be written, writes are deferred whatever the caller asked for.
    m_bDeferWrites = OperatingSystem::IsOkToWriteToHkcu() ? lowRightsWanted : 1;
    if (m_sbAnswersFromStoredCachesOnly) {
        m_iDevmodeBlobMode = kBlobModeStoredCaches;
    }
    if (!forceRebind && printer == m_hPrinter) {
        return;
    }
    m_pDriverUI = driverUI;
    Rebind(printer);
}

// Differs from Initialize in what it leaves alone: it does not touch the workflow type or the blob
// mode, takes no wish about low rights, and cannot be made to rebind to the same handle.
void MSDeviceCapabilities::InitializeWithSeeding(HANDLE printer, IPrintOemDriverUI* driverUI, std::int32_t mode)
{
    if (printer == nullptr || printer == INVALID_HANDLE_VALUE) {
        ThrowTavikException<ExceptionInvalidPrinterHandle>(kQueriesSource, __LINE__,
                                                           "MSDeviceCapabilities::InitializeWithSeeding");
    }
    m_iCallerMode = mode;
    m_bDeferWrites = OperatingSystem::IsOkToWriteToHkcu() ? 0 : 1;
    if (printer == m_hPrinter) {
        return;
    }
    m_pDriverUI = driverUI;
    Rebind(printer);
}

void MSDeviceCapabilities::SetContext(HANDLE printer, IPrintOemDriverUI* driverUI, bool forceRebind,
                                      std::int32_t mode, std::int32_t secondaryMode, const ProductData& productData,
                                      std::uint8_t lowRightsWanted)
{
    // The product data goes in first because Initialize may rebind, and a rebind refreshes the
    // cache at once. It is copied even when the printer stays the same.
    m_productData.CopyFromAnother(productData, false, false);
    Initialize(printer, driverUI, forceRebind, mode, secondaryMode, lowRightsWanted);
}

// ---- One index ----

HRESULT MSDeviceCapabilities::GetCachedDeviceCapabilities(void* plugin, HANDLE printer, const char16_t* deviceName,
                                                          std::uint16_t index, void* output, DEVMODEW* publicDevmode,
                                                          void* privateDevmode, std::uint32_t oldValue,
                                                          std::uint32_t* result)
{
    // Starts as a failure, so an exception that cuts the work short does not come back as success.
    HRESULT answer = E_FAIL;
    RunDevCapsReportingExceptions(kQueriesSource, __LINE__, "MSDeviceCapabilities::GetCachedDeviceCapabilities", [&] {
        // Hands the object its own mode and deferral back, so that in effect a call can change
        // just the printer. Once writes are deferred they stay so on this path. A new handle also
        // sets the driver UI pointer to null.
        Initialize(printer, nullptr, false, m_iCallerMode, 0, m_bDeferWrites);
        // The two routes differ in their codes when there is nothing to give: the handler mostly
        // returns E_FAIL, the other one E_NOTIMPL.
        answer = m_sbAnswersThroughHandler
                     ? DeviceCapabilitiesHandler(plugin, printer, deviceName, index, output, publicDevmode,
                                                 privateDevmode, oldValue, result)
                     : AnswerCachedDeviceCapability(index, output, oldValue, result);
    });
    return answer;
}

// *result gets the old value before anything can fail, so a caller that ignores the code still
// reads a defined number. A null result pointer is refused first.
HRESULT MSDeviceCapabilities::AnswerCachedDeviceCapability(std::uint16_t index, void* output, std::uint32_t oldValue,
                                                           std::uint32_t* result)
{
    if (result == nullptr) {
        return E_POINTER;
    }
    *result = oldValue;
    // These two indexes are answered with fixed values further down and not from a stored answer,
    // and they ask for a forced refresh.
    const bool force = index == DC_FIELDS || index == DC_COLLATE;
    if (!RefreshDataCache(force)) {
        return E_NOTIMPL;
    }
    // Outside the spooler a missing answer gets one more refresh before the index is given up. In
    // the spooler this check is skipped, and a missing answer shows up later as a null blob.
    if (!RunsInSpooler() && !DoesCacheExist(index, false)) {
        RefreshDataCache(force);
        if (!DoesCacheExist(index, false)) {
            return E_NOTIMPL;
        }
    }
    // Adds the fixed bits to the old value, so bits that were already set remain.
    if (index == DC_FIELDS) {
        *result = oldValue | kFieldsAnswered;
        return S_OK;
    }
    if (index == DC_COLLATE) {
        *result = 1;
        return S_OK;
    }
    const AnswerKind answer = GetAnswerForIndex(index);
    // kAnswerCount stands for an index without a stored answer. The other two kinds have no copy
    // method in AnswerFromBlob.
    if (answer == kAnswerCount || answer == kAnswerPrintQualityLevels || answer == kAnswerStaplingOptions) {
        return E_NOTIMPL;
    }
    if (index == DC_STAPLE) {
        return AnswerStaple(result);
    }
    return AnswerFromBlob(answer, index, output, oldValue, result);
}

HRESULT MSDeviceCapabilities::DeviceCapabilitiesHandler(void* /*plugin*/, HANDLE printer,
                                                        const char16_t* /*deviceName*/, std::uint16_t index,
                                                        void* output, DEVMODEW* /*publicDevmode*/,
                                                        void* /*privateDevmode*/, std::uint32_t oldResult,
                                                        std::uint32_t* result)
{
    if (result == nullptr) {
        return E_POINTER;
    }
    const BasicExecutionContext context(31101, kQueriesSource, "MSDeviceCapabilities::DeviceCapabilitiesHandler",
                                        __LINE__);
    // Locals are destroyed in reverse order, so context has to be declared before the lifetime
    // object that refers to it.
    const ExecutionContextLifetime lifetime(context);
    *result = oldResult;
    const bool all = index == DC_FIELDS || index == DC_COLLATE;
    if (!RefreshDataCache(all)) {
        return E_FAIL;
    }
    // The spooler counts as having the answer without a check. Other processes get a second try
    // after another refresh.
    bool available = RunsInSpooler();
    if (!available) {
        available = DoesCacheExist(index, false);
        if (!available) {
            RefreshDataCache(all);
            available = DoesCacheExist(index, false);
        }
    }
    // In the spooler, a driver past its first installation states answers
    // names in the printer's language.
    if (RunsInSpooler() && (m_uiStateFlags & kStateInstalledBeyondThree) != 0) {
        TextResourceLoader::Initialize(printer, false);
    }
    // Fields and collation are answered even when no stored answer exists. Stapling and loaded
    // media then succeed with the old value still in *result, while the remaining indexes fail
    // below.
    switch (index) {
    case DC_FIELDS:
        *result = oldResult | kFieldsAnswered;
        return S_OK;
    case DC_COLLATE:
        *result = 1;
        return S_OK;
    case DC_STAPLE:
        return available ? AnswerStaple(result) : S_OK;
    case DC_MEDIAREADY:
        if (!available) {
            return S_OK;
        }
        break;
    default:
        break;
    }
    // DC_STAPLE has returned by now, so the test for kAnswerStaple stops any other index that maps
    // to the same kind.
    const AnswerKind answer = GetAnswerForIndex(index);
    if (!available || answer == kAnswerCount || answer == kAnswerPrintQualityLevels ||
        answer == kAnswerStaplingOptions || answer == kAnswerStaple) {
        return E_FAIL;
    }
    return AnswerFromBlob(answer, index, output, oldResult, result);
}

// Loads through LoadCapabilityCache, where the other kinds use GetCachedBytes. *result changes
// only after the record has passed the check, so on failure the old value stays.
HRESULT MSDeviceCapabilities::AnswerStaple(std::uint32_t* result)
{
    if (!m_answers[kAnswerStaple]) {
        LoadCapabilityCache(DC_STAPLE, 0, 0);
    }
    // Fetched again after the load, which may have left the entry empty.
    const ByteBuffer* staple = m_answers[kAnswerStaple].get();
    if (staple == nullptr || !IsAnswerBlobValid(kAnswerStaple, *staple)) {
        return E_FAIL;
    }
    DevCapsStapleRec record;
    std::memcpy(&record, staple->GetData(), sizeof record);
    *result = record.staple;
    return S_OK;
}

// An answer is read from the store once and then kept in m_answers. One that is missing or does
// not fit reaches the copy method as null, which gives E_FAIL; the empty entry makes the next call
// read it again.
HRESULT MSDeviceCapabilities::AnswerFromBlob(AnswerKind answer, std::uint16_t index, void* output,
                                             std::uint32_t oldValue, std::uint32_t* result)
{
    if (!m_answers[answer]) {
        m_answers[answer] = GetCachedBytes(GetAnswerLayout(answer).valueName, false);
        // Outside input: a blob whose records do not fit counts as absent.
        if (m_answers[answer] && !IsAnswerBlobValid(answer, *m_answers[answer])) {
            m_answers[answer].reset();
        }
    }
    const ByteBuffer* blob = m_answers[answer].get();
    // oldValue has two meanings from here on: the list methods take it as the caller's capacity,
    // the device record as the value to keep. The bins go through GetBinCapabilities, which takes
    // the blob from m_answers itself.
    switch (answer) {
    case kAnswerPapers:
        return CopyPaperCapabilities(blob, index, output, oldValue, result);
    case kAnswerBins:
        return GetBinCapabilities(index, output, oldValue, result);
    case kAnswerMediaTypes:
        return CopyMediaTypeCapabilities(blob, index, output, oldValue, result);
    case kAnswerMediaColors:
        return CopyMediaColorCapabilities(blob, index, output, oldValue, result);
    case kAnswerMediaReady:
        return CopyMediaReadyCapabilities(blob, index, output, oldValue, result);
    case kAnswerDependentFiles:
        return CopyDependentFiles(blob, index, output, oldValue, result);
    case kAnswerDeviceRecord:
        return CopyDeviceCapabilityValue(blob, index, output, oldValue, result);
    case kAnswerResolutions:
        // DC_ENUMRESOLUTIONS gets plain number pairs. Other indexes of this kind get whole
        // records.
        return index == DC_ENUMRESOLUTIONS ? CopyResolutions(blob, index, output, oldValue, result)
                                           : CopyResolutionRecords(blob, index, output, oldValue, result);
    default:
        return E_NOTIMPL;
    }
}

// ---- The list copy-outs ----

// The counting rule of the lists: how many records *result reports and how
// many are copied. Returns the number to copy.
HRESULT MSDeviceCapabilities::CopyListRecords(const ByteBuffer* answer, AnswerKind kind, std::uint16_t index,
                                              void* output, std::uint32_t capacity, std::uint32_t* result,
                                              std::uint32_t floor)
{
    // The number goes out through *result; the return value is the success code. Callers must have
    // checked the answer for null and validity, since it is used here directly.
    const std::uint32_t n = GetAnswerRecordCount(kind, *answer);
    std::uint32_t count = n;
    if (RunsInSpooler()) {
        if (output == nullptr) {
            // In the spooler a size query reports the largest of the record count, the capacity
            // and the floor. With 30 records and a floor of 64, a capacity of 100 gives 100 and an
            // unknown one gives 64. Outside the spooler the same query gives 30.
            count = std::max({n, HasCapacity(capacity) ? capacity : 0u, floor});
        }
    } else if (output != nullptr && HasCapacity(capacity)) {
        count = std::min(n, capacity);
    }
    // Never more than the caller said it has room for.
    if (output != nullptr && HasCapacity(capacity)) {
        count = std::min(count, capacity);
    }
    *result = count;
    // Callers in mode 2, and indexes from 0x1000 up, get the special code that says the list came
    // from the cache.
    return (m_iCallerMode == 2 || index >= 0x1000) ? S_DEVCAPS_LIST_FROM_CACHE : S_OK;
}

HRESULT MSDeviceCapabilities::CopyPaperCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output,
                                                    std::uint32_t capacity, std::uint32_t* result)
{
    if (answer == nullptr || answer->GetSize() == 0 || !IsAnswerBlobValid(kAnswerPapers, *answer)) {
        return E_FAIL;
    }
    const std::uint32_t n = GetAnswerRecordCount(kAnswerPapers, *answer);
    const auto paper = [&](std::uint32_t i) {
        return CapabilityBlobRecordAt<_tag_FormsInfoRec>(*answer, sizeof(DevCapsPaperHeader), i);
    };
    // Here the capacity counts characters, not records, so this index goes around CopyListRecords.
    // Papers of type 25007 are left out of the packed names.
    if (index == DCX_PAPERNAMESMULTISZ) {
        std::vector<CXString> names;
        for (std::uint32_t i = 0; i < n; ++i) {
            const _tag_FormsInfoRec record = paper(i);
            if (record.type != 25007) {
                names.push_back(GetDevCapsName(record.name, sizeof record.name));
            }
        }
        *result = PutPackedTexts(output, capacity, names);
        return S_DEVCAPS_LIST_FROM_CACHE;
    }
    // Sets *result for the whole list. The filter below replaces that number when it applies.
    const HRESULT code = CopyListRecords(answer, kAnswerPapers, index, output, capacity, result, kPaperFloor);

    const bool filtered =
        (index == DC_PAPERS || index == DC_PAPERSIZE || index == DC_PAPERNAMES) && ProgramSeesOwnSizesOnly();
    // The records are read where they lie, each field as the index needs it.
    const std::uint8_t* const records = answer->GetData() + sizeof(DevCapsPaperHeader);
    // The third argument supplies both the type to read and the space to read it into. Copying
    // bytes avoids any demand on the alignment of records inside the blob.
    const auto field = [&](std::uint32_t i, std::size_t offset, auto value) {
        std::memcpy(&value, records + std::size_t{i} * sizeof(_tag_FormsInfoRec) + offset, sizeof value);
        return value;
    };
    const auto ownSize = [&](std::uint32_t i) {
        const std::int32_t type = field(i, offsetof(_tag_FormsInfoRec, type), std::int32_t{});
        return type >= 25001 && type <= 25003;
    };
    // The count is taken anew from the matching papers, so the spooler's floor no longer applies.
    // With 25 matches among 40 papers, a size query gives 25 and an output with room for 20 gives
    // 20.
    if (filtered) {
        std::uint32_t matching = 0;
        for (std::uint32_t i = 0; i < n; ++i) {
            matching += ownSize(i) ? 1 : 0;
        }
        *result = (output != nullptr && HasCapacity(capacity)) ? std::min(matching, capacity) : matching;
    }
    if (output == nullptr) {
        return code;
    }
    // Bounded by the record count as well as by *result, so the loop cannot ask for more records
    // than the answer holds.
    const std::uint32_t slots = std::min(*result, n);
    auto* const out = static_cast<std::uint8_t*>(output);
    std::uint32_t written = 0;
    // i walks the stored records and written the output slots. Keeping them apart means a filtered
    // paper leaves no gap in the output.
    for (std::uint32_t i = 0; i < n && written < slots; ++i) {
        if (filtered && !ownSize(i)) {
            continue;
        }
        switch (index) {
        case DC_PAPERS:
            PutWord(output, written, field(i, offsetof(_tag_FormsInfoRec, paperId), std::uint16_t{}));
            break;
        case DC_PAPERSIZE:
            // Two 4-byte values per paper, width first.
            PutLong(output, 2 * std::size_t{written}, field(i, offsetof(_tag_FormsInfoRec, width), std::int32_t{}));
            PutLong(output, 2 * std::size_t{written} + 1,
                    field(i, offsetof(_tag_FormsInfoRec, length), std::int32_t{}));
            break;
        case DC_PAPERNAMES:
            // Copied from the stored name field to a 128-byte slot without building a string in
            // between.
            CopyDevCapsName(out + std::size_t{written} * kSlotCharacters * sizeof(char16_t),
                            kSlotCharacters * sizeof(char16_t),
                            records + std::size_t{i} * sizeof(_tag_FormsInfoRec) + offsetof(_tag_FormsInfoRec, name),
                            sizeof(_tag_FormsInfoRec::name));
            break;
        case DCX_PAPERRECORDS:
            std::memcpy(out + std::size_t{written} * sizeof(_tag_FormsInfoRec),
                        records + std::size_t{i} * sizeof(_tag_FormsInfoRec), sizeof(_tag_FormsInfoRec));
            break;
        default:
            // Reached with the first record to write, when *result already holds a count. A size
            // query returns before the index is looked at.
            return E_NOTIMPL;
        }
        ++written;
    }
    return code;
}

// Follows the same load and check rule as AnswerFromBlob, so it works whether or not the bins were
// loaded before.
HRESULT MSDeviceCapabilities::GetBinCapabilities(std::uint16_t index, void* output, std::uint32_t capacity,
                                                 std::uint32_t* result)
{
    if (!m_answers[kAnswerBins]) {
        m_answers[kAnswerBins] = GetCachedBytes(GetAnswerLayout(kAnswerBins).valueName, false);
        if (m_answers[kAnswerBins] && !IsAnswerBlobValid(kAnswerBins, *m_answers[kAnswerBins])) {
            m_answers[kAnswerBins].reset();
        }
    }
    return CopyBinCapabilities(m_answers[kAnswerBins].get(), index, output, capacity, result);
}

// Checks the answer again, since it takes the blob as an argument and does not rely on where it
// came from.
HRESULT MSDeviceCapabilities::CopyBinCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output,
                                                  std::uint32_t capacity, std::uint32_t* result)
{
    if (answer == nullptr || answer->GetSize() == 0 || !IsAnswerBlobValid(kAnswerBins, *answer)) {
        return E_FAIL;
    }
    const std::uint32_t n = GetAnswerRecordCount(kAnswerBins, *answer);
    const auto bin = [&](std::uint32_t i) {
        return CapabilityBlobRecordAt<_tag_InputBinCapsRec>(*answer, sizeof(DevCapsListHeader), i);
    };
    // The packed form counts characters, so the record count and the spooler's floor play no part
    // in it.
    if (index == DCX_BINNAMESMULTISZ) {
        std::vector<CXString> names;
        for (std::uint32_t i = 0; i < n; ++i) {
            const _tag_InputBinCapsRec record = bin(i);
            names.push_back(GetDevCapsName(record.name, sizeof record.name));
        }
        *result = PutPackedTexts(output, capacity, names);
        return S_DEVCAPS_LIST_FROM_CACHE;
    }
    const HRESULT code = CopyListRecords(answer, kAnswerBins, index, output, capacity, result, kListFloor);
    if (output == nullptr) {
        return code;
    }
    // *result can be above the record count for a size query in the spooler, so the loop keeps its
    // own limit.
    const std::uint32_t copies = std::min(*result, n);
    for (std::uint32_t i = 0; i < copies; ++i) {
        const _tag_InputBinCapsRec record = bin(i);
        switch (index) {
        case DC_BINS:
            PutWord(output, i, record.binId);
            break;
        case DC_BINNAMES:
            PutSlot(output, i, kBinSlotCharacters, GetDevCapsName(record.name, sizeof record.name));
            break;
        case DCX_BINPAIRS: {
            // The 16 bits after the bin number stay the caller's.
            auto* pair = static_cast<std::uint8_t*>(output) + std::size_t{i} * sizeof(DevCapsBinPair);
            std::memcpy(pair, &record.binId, sizeof record.binId);
            // Goes through a 32-bit local so that exactly four bytes are copied, whatever the
            // width of the record's field.
            const std::int32_t value = record.trayValue;
            std::memcpy(pair + 4, &value, sizeof value);
            break;
        }
        case DCX_BINVALUES:
            PutLong(output, i, record.trayValue);
            break;
        default:
            return E_NOTIMPL;
        }
    }
    return code;
}

// The names and the values come from the same records in the same order, so slot i of one list
// belongs to slot i of the other.
HRESULT MSDeviceCapabilities::CopyMediaTypeCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output,
                                                        std::uint32_t capacity, std::uint32_t* result)
{
    if (answer == nullptr || answer->GetSize() == 0 || !IsAnswerBlobValid(kAnswerMediaTypes, *answer)) {
        return E_FAIL;
    }
    const HRESULT code = CopyListRecords(answer, kAnswerMediaTypes, index, output, capacity, result, kListFloor);
    if (output == nullptr) {
        return code;
    }
    const std::uint32_t copies = std::min(*result, GetAnswerRecordCount(kAnswerMediaTypes, *answer));
    for (std::uint32_t i = 0; i < copies; ++i) {
        const auto record = CapabilityBlobRecordAt<DevCapsNamedValueRec>(*answer, sizeof(DevCapsListHeader), i);
        // Any index other than the names gets the 4-byte values, with no further check.
        if (index == DC_MEDIATYPENAMES) {
            PutSlot(output, i, kSlotCharacters, GetDevCapsName(record.name, sizeof record.name));
        } else {
            PutLong(output, i, record.value);
        }
    }
    return code;
}

// Gives the values alone; the names in the records are not used. The index has no effect here
// beyond the success code that CopyListRecords picks.
HRESULT MSDeviceCapabilities::CopyMediaColorCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output,
                                                         std::uint32_t capacity, std::uint32_t* result)
{
    if (answer == nullptr || answer->GetSize() == 0 || !IsAnswerBlobValid(kAnswerMediaColors, *answer)) {
        return E_FAIL;
    }
    const HRESULT code = CopyListRecords(answer, kAnswerMediaColors, index, output, capacity, result, kListFloor);
    if (output == nullptr) {
        return code;
    }
    const std::uint32_t copies = std::min(*result, GetAnswerRecordCount(kAnswerMediaColors, *answer));
    for (std::uint32_t i = 0; i < copies; ++i) {
        PutLong(output, i, CapabilityBlobRecordAt<DevCapsNamedValueRec>(*answer, sizeof(DevCapsListHeader), i).value);
    }
    return code;
}

// Does its own counting instead of using CopyListRecords, so a size query reports the true number
// of entries, even in the spooler.
HRESULT MSDeviceCapabilities::CopyMediaReadyCapabilities(const ByteBuffer* answer, std::uint16_t index, void* output,
                                                         std::uint32_t capacity, std::uint32_t* result)
{
    if (answer == nullptr || answer->GetSize() == 0 || !IsAnswerBlobValid(kAnswerMediaReady, *answer)) {
        return E_FAIL;
    }
    const std::uint32_t n = GetAnswerRecordCount(kAnswerMediaReady, *answer);
    if (n == 0) {
        // The old value (passed as the capacity) stays the result.
        *result = capacity;
        return S_OK;
    }
    // The texts are built before the index is looked at, since both output forms need them.
    std::vector<CXString> texts;
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto record = CapabilityBlobRecordAt<DevCapsMediaReadyRec>(*answer, sizeof(DevCapsListHeader), i);
        CXString text = GetDevCapsName(record.paperName, sizeof record.paperName);
        const CXString mediaType = GetDevCapsName(record.mediaTypeName, sizeof record.mediaTypeName);
        // Gives "Letter, Plain", or "Letter" alone when the record names no media type.
        if (!mediaType.IsEmpty()) {
            text += ", " + mediaType;
        }
        // Cutting to 63 characters here keeps the packed form and the slot form the same.
        texts.push_back(text.Left(kSlotCharacters - 1));
    }
    const HRESULT code = (m_iCallerMode == 2 || index >= 0x1000) ? S_DEVCAPS_LIST_FROM_CACHE : S_OK;
    if (index == DCX_MEDIAREADYMULTISZ) {
        *result = PutPackedTexts(output, capacity, texts);
        return code;
    }
    *result = (output != nullptr && HasCapacity(capacity)) ? std::min(n, capacity) : n;
    if (output != nullptr) {
        // *result is at most n in this branch, so the texts are not read past their end.
        for (std::uint32_t i = 0; i < *result; ++i) {
            PutSlot(output, i, kSlotCharacters, texts[i]);
        }
    }
    return code;
}

// The index is not used, and the success code is plain S_OK in any caller mode. A size query gives
// the exact number of files, with no floor.
HRESULT MSDeviceCapabilities::CopyDependentFiles(const ByteBuffer* answer, std::uint16_t /*index*/, void* output,
                                                 std::uint32_t capacity, std::uint32_t* result)
{
    if (answer == nullptr || answer->GetSize() == 0 || !IsAnswerBlobValid(kAnswerDependentFiles, *answer)) {
        return E_FAIL;
    }
    const std::uint32_t n = GetAnswerRecordCount(kAnswerDependentFiles, *answer);
    *result = (output != nullptr && HasCapacity(capacity)) ? std::min(n, capacity) : n;
    if (output != nullptr) {
        for (std::uint32_t i = 0; i < *result; ++i) {
            const auto record = CapabilityBlobRecordAt<DevCapsFileNameRec>(*answer, sizeof(DevCapsListHeader), i);
            PutSlot(output, i, kSlotCharacters, GetDevCapsName(record.name, sizeof record.name));
        }
    }
    return S_OK;
}

// A value whose presence bit is missing leaves the old value in *result and still returns S_OK, so
// a caller tells it apart only by the old value it passed in.
HRESULT MSDeviceCapabilities::CopyDeviceCapabilityValue(const ByteBuffer* answer, std::uint16_t index,
                                                        void* /*output*/, std::uint32_t oldValue,
                                                        std::uint32_t* result)
{
    using namespace DevCapsPresence;
    if (answer == nullptr) {
        return E_FAIL;
    }
    // An empty answer succeeds with the old value kept, unlike in the list methods, where it is a
    // failure. The test comes before the validity check so that the check does not decide this
    // case.
    if (answer->GetSize() == 0) {
        return S_OK;
    }
    if (!IsAnswerBlobValid(kAnswerDeviceRecord, *answer)) {
        return E_FAIL;
    }
    DevCapsDeviceRec record;
    std::memcpy(&record, answer->GetData(), sizeof record);
    const auto has = [&record](std::uint32_t bit) { return (record.presence & bit) != 0; };
    // Width goes in the low 16 bits and length in the high 16: 2100 by 2970 gives 0x0B9A0834. Both
    // are widened first, so the shift works on unsigned 32-bit numbers.
    const auto extent = [](std::uint16_t width, std::uint16_t length) {
        return std::uint32_t{width} | (std::uint32_t{length} << 16);
    };
    switch (index) {
    case DC_MINEXTENT:
        if (has(kHasCustomExtents)) {
            *result = extent(record.minCustomWidth, record.minCustomLength);
        }
        break;
    case DC_MAXEXTENT:
        if (has(kHasCustomExtents)) {
            *result = extent(record.maxCustomWidth, record.maxCustomLength);
        }
        break;
    case DC_DUPLEX:
        if (has(kHasDuplex)) {
            *result = static_cast<std::uint32_t>(record.duplex);
        }
        break;
    case DC_COPIES:
        if (has(kHasCopies)) {
            *result = static_cast<std::uint32_t>(record.maxCopies);
        }
        break;
    case DC_PRINTRATE:
        if (has(kHasPrintRate)) {
            *result = static_cast<std::uint32_t>(record.printRate);
        }
        break;
    case DC_PRINTRATEUNIT:
        // Maps 7700 to 7703 onto 1 to 4, for example 7702 to 3. A unit outside that range leaves
        // the old value.
        if (has(kHasPrintRateUnit) && record.printRateUnit >= 7700 && record.printRateUnit <= 7703) {
            *result = static_cast<std::uint32_t>(record.printRateUnit - 7699);
        }
        break;
    case DC_PRINTERMEM:
        if (has(kHasPrinterMemory)) {
            *result = static_cast<std::uint32_t>(record.printerMemory);
        }
        break;
    case DC_PRINTRATEPPM:
        if (has(kHasPrintRatePpm)) {
            *result = static_cast<std::uint32_t>(record.printRatePpm);
        }
        break;
    case DC_COLORDEVICE:
        // An old value of 0 gives 0 even for a colour device, so a caller who wants the real
        // answer must pass something else. DCX_COLORVALUE hands out the stored number without this
        // rule.
        if (has(kHasColor)) {
            *result = (oldValue != 0 && record.color != 0) ? 1 : 0;
        }
        break;
    case DCX_COLORVALUE:
        if (has(kHasColor)) {
            *result = static_cast<std::uint32_t>(record.color);
        }
        break;
    case DCX_COLLATEVALUE:
        if (has(kHasCollate)) {
            *result = static_cast<std::uint32_t>(record.collate);
        }
        break;
    // The presence bit is itself the answer, so *result is set in both cases and the old value
    // never remains.
    case DCX_TRAYMAPPING:
        *result = has(kHasTrayMapping) ? 1 : 0;
        break;
    default:
        return E_NOTIMPL;
    }
    return S_OK;
}

// ---- Resolutions ----

HRESULT MSDeviceCapabilities::CopyResolutions(const ByteBuffer* answer, std::uint16_t index, void* output,
                                              std::uint32_t capacity, std::uint32_t* result)
{
    if (answer == nullptr || answer->GetSize() == 0 || !IsAnswerBlobValid(kAnswerResolutions, *answer)) {
        return E_FAIL;
    }
    DevCapsResolutionHeader header;
    std::memcpy(&header, answer->GetData(), sizeof header);
    const std::uint32_t records = header.count;
    // The header's flag takes one record off the count, so 4 records give 3 listed. The test for
    // records above 0 keeps the unsigned subtraction from wrapping round.
    const std::uint32_t listed = (header.has200x200 != 0 && records > 0) ? records - 1 : records;
    std::uint32_t count = listed;
    if (RunsInSpooler()) {
        if (output == nullptr) {
            // A size query in the spooler reports at least 16, or the capacity if that is larger.
            count = std::max({listed, HasCapacity(capacity) ? capacity : 0u, kResolutionFloor});
        }
    } else if (output != nullptr && HasCapacity(capacity)) {
        count = std::min(listed, capacity);
    }
    // Outside mode 2 the count is raised to the capacity. With 3 listed and room for 10, *result
    // becomes 10 and the slots past the third are filled at the end; in mode 2 it stays 3.
    if (m_iCallerMode != 2 && HasCapacity(capacity)) {
        count = std::max(count, capacity);
    }
    // Applied last, because the steps before it may have set a count above the room the caller
    // has.
    if (output != nullptr && HasCapacity(capacity)) {
        count = std::min(count, capacity);
    }
    *result = count;
    const HRESULT code = (m_iCallerMode == 2 || index >= 0x1000) ? S_DEVCAPS_LIST_FROM_CACHE : S_OK;
    // *result and the code are already settled here, so a size query needs no more work.
    if (output == nullptr || count == 0) {
        return code;
    }
    const auto resolution = [&](std::uint32_t i) {
        return CapabilityBlobRecordAt<DevCapsResolutionRec>(*answer, sizeof header, i);
    };
    // The count may have been raised above the number of records, so the copying loop needs this
    // lower limit.
    const std::uint32_t slots = std::min(count, records);
    std::uint32_t written = 0;
    bool haveDefault = false;
    DevCapsResolutionRec preferred{};
    for (std::uint32_t i = 0; i < records; ++i) {
        const DevCapsResolutionRec record = resolution(i);
        bool put = false;
        if (record.x != 200 && record.y != 200 && written < slots) {
            PutLong(output, 2 * std::size_t{written}, record.x);
            PutLong(output, 2 * std::size_t{written} + 1, record.y);
            ++written;
            put = true;
        }
        // Kind 0 marks the default. It is noted even when its own pair was not written, because
        // the filling below needs it, and that is why the loop runs on after the slots are full.
        if (record.kind == 0) {
            preferred = record;
            haveDefault = true;
            // A cut answer still holds the default, in its first pair.
            if (!put && count < listed && written > 0) {
                // With 5 listed, room for 2 and the default in fourth place, the first pair is
                // replaced by the default. With nothing written there is no pair to replace.
                PutLong(output, 0, record.x);
                PutLong(output, 1, record.y);
            }
        }
    }
    // When no record is marked as the default, the first one is used for filling.
    if (!haveDefault && records > 0) {
        preferred = resolution(0);
    }
    // Repeats the preferred resolution in the slots beyond the listed ones, up to the count
    // reported in *result.
    for (std::uint32_t i = std::max(written, std::min(listed, count)); i < count; ++i) {
        PutLong(output, 2 * std::size_t{i}, preferred.x);
        PutLong(output, 2 * std::size_t{i} + 1, preferred.y);
    }
    return code;
}

// Hands out the records in stored order, including those of 200 that CopyResolutions passes over,
// so the two counts can differ. There is no floor and no filling.
HRESULT MSDeviceCapabilities::CopyResolutionRecords(const ByteBuffer* answer, std::uint16_t /*index*/, void* output,
                                                    std::uint32_t capacity, std::uint32_t* result)
{
    if (answer == nullptr || answer->GetSize() == 0 || !IsAnswerBlobValid(kAnswerResolutions, *answer)) {
        return E_FAIL;
    }
    const std::uint32_t n = GetAnswerRecordCount(kAnswerResolutions, *answer);
    *result = (output != nullptr && HasCapacity(capacity)) ? std::min(n, capacity) : n;
    if (output != nullptr) {
        for (std::uint32_t i = 0; i < *result; ++i) {
            const auto source = CapabilityBlobRecordAt<DevCapsResolutionRec>(*answer, sizeof(DevCapsResolutionHeader), i);
            // Built field by field from an empty record, with the text read and set again as a
            // string, instead of copying the stored bytes as they are.
            DevCapsResolutionRec record{};
            record.kind = source.kind;
            record.x = source.x;
            record.y = source.y;
            SetDevCapsName(record.text, sizeof record.text, GetDevCapsName(source.text, sizeof source.text));
            std::memcpy(static_cast<std::uint8_t*>(output) + std::size_t{i} * sizeof record, &record, sizeof record);
        }
    }
    return S_OK;
}
