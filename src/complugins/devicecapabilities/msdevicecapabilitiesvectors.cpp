// The vector queries: whole answer lists for other parts of the system,
// always read again from the printer's data (or, when the printer's data has
// none and the binding allows it, from the blob a DEVMODE carries).
#include <algorithm>
#include <cstring>
#include <vector>

#include "complugins/devicecapabilities/capabilityblobrecord.h"
#include "complugins/devicecapabilities/devicecapabilitiesguard.h"
#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "complugins/devmode/xdevmode.h"

namespace {

// Each query names a capability index and a converter and goes through one path: bind to the
// printer, refresh its cache, pick the answer kind, load and check the blob, then convert its
// records into the caller's vector. The loaded blob is held by the object in m_answers, one per
// kind, and the converter sees only a reference to it. Failure to get an answer leaves the
// caller's vector as it was. Queries built on a copy-out replace the vector's contents, while
// those that walk the records themselves append to it, so callers of the second sort should pass
// an empty vector.
const char* const kVectorsSource = "complugins/devicecapabilities/msdevicecapabilitiesvectors";

// Sizes the vector to the answer's records and lets the copy-out fill it;
// what it did not fill is cut off again.
template <class Element, class CopyOut>
HRESULT CopyIntoVector(std::uint32_t records, std::vector<Element>& out, CopyOut&& copyOut)
{
    // Old contents go here, even if the copy-out then fails. Elements are value-initialized first,
    // so bytes a copy-out leaves alone hold no garbage.
    out.assign(records, Element{});
    std::uint32_t copied = 0;
    const HRESULT code = copyOut(out.data(), records, &copied);
    // The reported count can be larger than the room: an empty vector may hand over a null
    // pointer, which a copy-out takes as a request to count, and in the spooler that count need
    // not be the list's length. With 0 records and a reported 374, min gives 0. Without it, resize
    // would add blank elements.
    out.resize(SUCCEEDED(code) ? std::min(copied, records) : 0);
    return code;
}

// The media type and colour lists: identifier and name per record.
HRESULT CollectIdNames(const ByteBuffer* answer, std::vector<DevCapsIdName>& out)
{
    // The list header takes 8 bytes, so 7 or fewer cannot even hold a whole record count.
    if (answer == nullptr || answer->GetSize() <= 7) {
        return E_FAIL;
    }
    // Colour answers are counted through the media type kind too, so both must keep their count at
    // the same place in the header and use the same record form.
    const std::uint32_t n = MSDeviceCapabilities::GetAnswerRecordCount(MSDeviceCapabilities::kAnswerMediaTypes, *answer);
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto record = CapabilityBlobRecordAt<DevCapsNamedValueRec>(*answer, sizeof(DevCapsListHeader), i);
        // Only the low 16 bits serve as the identifier: a stored 0x00010005 comes out as 5.
        out.push_back({static_cast<std::uint16_t>(record.value & 0xFFFF), GetDevCapsName(record.name, sizeof record.name)});
    }
    // An empty list is a failure here, whereas the input bin queries below report success for it.
    return n > 0 ? S_OK : E_FAIL;
}

// The print-quality levels and stapling options: identifier, second value
// and name per record.
HRESULT CollectIdValueNames(const ByteBuffer* answer, std::vector<DevCapsIdValueName>& out)
{
    if (answer == nullptr || answer->GetSize() <= 7) {
        return E_FAIL;
    }
    // Stapling options pass through here as well and are counted as print-quality levels, which
    // ties the two list layouts together.
    const std::uint32_t n =
        MSDeviceCapabilities::GetAnswerRecordCount(MSDeviceCapabilities::kAnswerPrintQualityLevels, *answer);
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto record = CapabilityBlobRecordAt<DevCapsTwoValuesNamedRec>(*answer, sizeof(DevCapsListHeader), i);
        out.push_back({static_cast<std::uint16_t>(record.value & 0xFFFF), record.secondValue,
                       GetDevCapsName(record.name, sizeof record.name)});
    }
    return n > 0 ? S_OK : E_FAIL;
}

}  // namespace

// On success answer points into m_answers[kind], so it holds only until that slot is filled again
// or the object goes; the caller must not free it. On failure it is null. An answer in the
// printer's data comes first, and a stored blob that does not pass the validity check ends in
// E_FAIL without a look at the DEVMODE.
HRESULT MSDeviceCapabilities::ReadAnswerForVector(HANDLE printer, XDevmode* devmode, std::uint16_t index,
                                                  const ByteBuffer*& answer)
{
    answer = nullptr;
    // An unforced binding that passes on the caller mode and deferred-write setting already held,
    // with 0 as secondary mode, which leaves the kept one. A null or invalid handle throws here,
    // and RunVectorQuery turns that into E_FAIL.
    Initialize(printer, nullptr, false, m_iCallerMode, 0, m_bDeferWrites);
    // Fails for example for a printer without a port, since the cache then has no key.
    if (!RefreshDataCache(false)) {
        return E_FAIL;
    }
    const AnswerKind kind = GetAnswerForIndex(index);
    // kAnswerCount stands for an index that belongs to no answer kind; it must be stopped before
    // it is used to index the layouts or m_answers.
    if (kind == kAnswerCount) {
        return E_FAIL;
    }
    const CXString valueName(GetAnswerLayout(kind).valueName);
    // In the spooler this whole block is skipped, so a DEVMODE never stands in for printer data
    // there. Elsewhere a missing answer gets one more refresh before both stored places are tried.
    if (!RunsInSpooler() && !DoesCacheExist(index, false)) {
        RefreshDataCache(false);
        if (!DoesCacheExist(index, false) && !DoesCacheExist(index, true)) {
            // The DEVMODE counts only in blob mode 1. Any other mode, such as -1, ends here with
            // E_FAIL even if the DEVMODE carries a good blob.
            if (devmode == nullptr || m_iDevmodeBlobMode != 1 || m_answers[kind]) {
                return E_FAIL;
            }
            // The blob comes back without its leading CRC, or null if that CRC does not match. A
            // match says nothing about the record count, hence the separate validity check before
            // the blob is handed out.
            m_answers[kind] = GetDevmodeCapabilityBlob(devmode, index);
            if (m_answers[kind] && !IsAnswerBlobValid(kind, *m_answers[kind])) {
                m_answers[kind].reset();
            }
            answer = m_answers[kind].get();
            return answer != nullptr ? S_OK : E_FAIL;
        }
    }
    // The same two places as the existence checks, in the same order; the second is read only if
    // the first has nothing.
    std::unique_ptr<ByteBuffer> bytes = GetCachedBytes(valueName, false);
    if (!bytes) {
        bytes = GetCachedBytes(valueName, true);
    }
    // Outside input: a blob whose records do not fit counts as absent.
    if (bytes && !IsAnswerBlobValid(kind, *bytes)) {
        bytes.reset();
    }
    if (!bytes) {
        return E_FAIL;
    }
    // The blob is moved into the object before its address is given out, since the local pointer
    // ends with this method.
    m_answers[kind] = std::move(bytes);
    answer = m_answers[kind].get();
    return S_OK;
}

// The converter runs only on success and so may rely on an answer that exists and has passed
// IsAnswerBlobValid. The code starts as E_FAIL, so an exception thrown while binding or reading
// comes back as an ordinary failure. Otherwise the converter's own code is returned, which can be
// a success code other than S_OK; callers should test with SUCCEEDED.
HRESULT MSDeviceCapabilities::RunVectorQuery(const char* method, HANDLE printer, XDevmode* devmode,
                                             std::uint16_t index,
                                             const std::function<HRESULT(const ByteBuffer&)>& convert)
{
    HRESULT code = E_FAIL;
    RunDevCapsReportingExceptions(kVectorsSource, __LINE__, method, [&] {
        const ByteBuffer* answer = nullptr;
        code = ReadAnswerForVector(printer, devmode, index, answer);
        if (SUCCEEDED(code)) {
            code = convert(*answer);
        }
    });
    return code;
}

// Asks for whole paper records, an index the copy-out does not filter by program name, so programs
// that see only some sizes through DC_PAPERS still get the full list here.
HRESULT MSDeviceCapabilities::GetPaperDatabaseCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                             std::vector<_tag_FormsInfoRec>& papers)
{
    return RunVectorQuery("MSDeviceCapabilities::GetPaperDatabaseCachedDeviceCapabilitiesVector", printer, devmode,
                          DCX_PAPERRECORDS, [&](const ByteBuffer& answer) {
                              return CopyIntoVector(GetAnswerRecordCount(kAnswerPapers, answer), papers,
                                                    [&](void* out, std::uint32_t room, std::uint32_t* copied) {
                                                        return CopyPaperCapabilities(&answer, DCX_PAPERRECORDS, out,
                                                                                     room, copied);
                                                    });
                          });
}

// Names are appended in record order, and a blob with no records still gives success with nothing
// added.
HRESULT MSDeviceCapabilities::GetInputBinNamesCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                             std::vector<CXString>& names)
{
    return RunVectorQuery("MSDeviceCapabilities::GetInputBinNamesCachedDeviceCapabilitiesVector", printer, devmode,
                          DC_BINS, [&](const ByteBuffer& answer) {
                              const std::uint32_t n = GetAnswerRecordCount(kAnswerBins, answer);
                              for (std::uint32_t i = 0; i < n; ++i) {
                                  const auto record =
                                      CapabilityBlobRecordAt<_tag_InputBinCapsRec>(answer, sizeof(DevCapsListHeader), i);
                                  names.push_back(GetDevCapsName(record.name, sizeof record.name));
                              }
                              return S_DEVCAPS_LIST_FROM_CACHE;
                          });
}

// Reads the same stored answer as DC_BINS but copies it out as pairs. Each 8-byte slot gets a
// 2-byte bin number and a 4-byte tray value; the two bytes between them are not written by the
// copy-out and stay as the vector set them.
HRESULT MSDeviceCapabilities::GetInputBinEnumPairsCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                                 std::vector<DevCapsBinPair>& pairs)
{
    return RunVectorQuery("MSDeviceCapabilities::GetInputBinEnumPairsCachedDeviceCapabilitiesVector", printer,
                          devmode, DC_BINS, [&](const ByteBuffer& answer) {
                              return CopyIntoVector(GetAnswerRecordCount(kAnswerBins, answer), pairs,
                                                    [&](void* out, std::uint32_t room, std::uint32_t* copied) {
                                                        return CopyBinCapabilities(&answer, DCX_BINPAIRS, out, room,
                                                                                   copied);
                                                    });
                          });
}

// Copies each record whole, appending it to what the vector already holds.
HRESULT MSDeviceCapabilities::GetInputBinDataCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                            std::vector<_tag_InputBinCapsRec>& bins)
{
    return RunVectorQuery("MSDeviceCapabilities::GetInputBinDataCachedDeviceCapabilitiesVector", printer, devmode,
                          DC_BINS, [&](const ByteBuffer& answer) {
                              const std::uint32_t n = GetAnswerRecordCount(kAnswerBins, answer);
                              for (std::uint32_t i = 0; i < n; ++i) {
                                  bins.push_back(
                                      CapabilityBlobRecordAt<_tag_InputBinCapsRec>(answer, sizeof(DevCapsListHeader), i));
                              }
                              return S_DEVCAPS_LIST_FROM_CACHE;
                          });
}

HRESULT MSDeviceCapabilities::GetInputBinIdCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                          std::vector<std::uint16_t>& ids)
{
    return RunVectorQuery("MSDeviceCapabilities::GetInputBinIdCachedDeviceCapabilitiesVector", printer, devmode,
                          DC_BINS, [&](const ByteBuffer& answer) {
                              return CopyIntoVector(GetAnswerRecordCount(kAnswerBins, answer), ids,
                                                    [&](void* out, std::uint32_t room, std::uint32_t* copied) {
                                                        return CopyBinCapabilities(&answer, DC_BINS, out, room,
                                                                                   copied);
                                                    });
                          });
}

// For callers that hold a plain DEVMODEW. The wrapper needs to live only for the call, because the
// query keeps the blob it reads and not the XDevmode. Without a DEVMODE a null is passed on, which
// rules out the fallback and leaves the printer's data as the only source.
HRESULT MSDeviceCapabilities::GetInputBinIdsForDevmode(HANDLE printer, DEVMODEW* devmode,
                                                       std::vector<std::uint16_t>& ids)
{
    if (devmode == nullptr) {
        return GetInputBinIdCachedDeviceCapabilitiesVector(printer, nullptr, ids);
    }
    XDevmode temporary;
    temporary.AttachDevmode(devmode);
    return GetInputBinIdCachedDeviceCapabilitiesVector(printer, &temporary, ids);
}

// The records come back whole, unlike DC_ENUMRESOLUTIONS, whose copy-out gives bare x and y pairs.
HRESULT MSDeviceCapabilities::GetResolutionEnumsCachedDeviceCapabilitiesVector(
    HANDLE printer, XDevmode* devmode, std::vector<DevCapsResolutionRec>& resolutions)
{
    return RunVectorQuery("MSDeviceCapabilities::GetResolutionEnumsCachedDeviceCapabilitiesVector", printer, devmode,
                          DCX_RESOLUTIONRECORDS, [&](const ByteBuffer& answer) {
                              return CopyIntoVector(GetAnswerRecordCount(kAnswerResolutions, answer), resolutions,
                                                    [&](void* out, std::uint32_t room, std::uint32_t* copied) {
                                                        return CopyResolutionRecords(&answer, DCX_RESOLUTIONRECORDS,
                                                                                     out, room, copied);
                                                    });
                          });
}

HRESULT MSDeviceCapabilities::GetMediaTypeCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                         std::vector<DevCapsIdName>& mediaTypes)
{
    return RunVectorQuery("MSDeviceCapabilities::GetMediaTypeCachedDeviceCapabilitiesVector", printer, devmode,
                          DC_MEDIATYPES, [&](const ByteBuffer& answer) { return CollectIdNames(&answer, mediaTypes); });
}

HRESULT MSDeviceCapabilities::GetMediaColorCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                          std::vector<DevCapsIdName>& mediaColors)
{
    return RunVectorQuery("MSDeviceCapabilities::GetMediaColorCachedDeviceCapabilitiesVector", printer, devmode,
                          DCX_MEDIACOLORS,
                          [&](const ByteBuffer& answer) { return CollectIdNames(&answer, mediaColors); });
}

HRESULT MSDeviceCapabilities::GetPrintQualityLevelCachedDeviceCapabilitiesVector(
    HANDLE printer, XDevmode* devmode, std::vector<DevCapsIdValueName>& levels)
{
    return RunVectorQuery("MSDeviceCapabilities::GetPrintQualityLevelCachedDeviceCapabilitiesVector", printer,
                          devmode, DCX_PRINTQUALITYLEVELS,
                          [&](const ByteBuffer& answer) { return CollectIdValueNames(&answer, levels); });
}

HRESULT MSDeviceCapabilities::GetStaplingOptionsCachedDeviceCapabilitiesVector(
    HANDLE printer, XDevmode* devmode, std::vector<DevCapsIdValueName>& options)
{
    return RunVectorQuery("MSDeviceCapabilities::GetStaplingOptionsCachedDeviceCapabilitiesVector", printer, devmode,
                          DCX_STAPLINGOPTIONS,
                          [&](const ByteBuffer& answer) { return CollectIdValueNames(&answer, options); });
}
