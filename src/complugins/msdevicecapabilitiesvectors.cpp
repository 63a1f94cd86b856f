// The vector queries: whole answer lists for other parts of the system,
// always read again from the printer's data (or, when the printer's data has
// none and the binding allows it, from the blob a DEVMODE carries).
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "complugins/msdevicecapabilities.h"
#include "toolbelt/tavikexception.h"

namespace {

const char* const kVectorsSource = "complugins/msdevicecapabilitiesvectors";

// Runs one vector query; any exception is reported under the query's own
// name and answers E_FAIL.
template <class Body>
HRESULT RunGuardedVectorQuery(const char* method, Body&& body)
{
    const auto report = [method](const auto* exception) {
        TavikException::DisplayExceptionMessage(false, true, exception, kVectorsSource, __LINE__, method);
        return E_FAIL;
    };
    try {
        return body();
    } catch (const TavikException& e) {
        return report(&e);
    } catch (const std::bad_alloc&) {
        const std::runtime_error badAllocation("bad allocation");
        return report(static_cast<const std::exception*>(&badAllocation));
    } catch (const std::exception& e) {
        return report(&e);
    } catch (...) {
        return report(static_cast<const TavikException*>(nullptr));
    }
}

template <class Record>
Record VectorRecordAt(const ByteBuffer& blob, std::size_t headerSize, std::size_t index)
{
    Record record;
    std::memcpy(&record, blob.GetData() + headerSize + index * sizeof(Record), sizeof record);
    return record;
}

// The media type and colour lists: identifier and name per record.
HRESULT CollectIdNames(const ByteBuffer* answer, std::vector<DevCapsIdName>& out)
{
    if (answer == nullptr || answer->GetSize() <= 7) {
        return E_FAIL;
    }
    const std::uint32_t n = MSDeviceCapabilities::GetAnswerRecordCount(MSDeviceCapabilities::kAnswerMediaTypes, *answer);
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto record = VectorRecordAt<DevCapsNamedValueRec>(*answer, sizeof(DevCapsListHeader), i);
        out.push_back({static_cast<std::uint16_t>(record.value & 0xFFFF), GetDevCapsName(record.name, sizeof record.name)});
    }
    return n > 0 ? S_OK : E_FAIL;
}

// The print-quality levels and stapling options: identifier, second value
// and name per record.
HRESULT CollectIdValueNames(const ByteBuffer* answer, std::vector<DevCapsIdValueName>& out)
{
    if (answer == nullptr || answer->GetSize() <= 7) {
        return E_FAIL;
    }
    const std::uint32_t n =
        MSDeviceCapabilities::GetAnswerRecordCount(MSDeviceCapabilities::kAnswerPrintQualityLevels, *answer);
    for (std::uint32_t i = 0; i < n; ++i) {
        const auto record = VectorRecordAt<DevCapsTwoValuesNamedRec>(*answer, sizeof(DevCapsListHeader), i);
        out.push_back({static_cast<std::uint16_t>(record.value & 0xFFFF), record.secondValue,
                       GetDevCapsName(record.name, sizeof record.name)});
    }
    return n > 0 ? S_OK : E_FAIL;
}

}  // namespace

HRESULT MSDeviceCapabilities::ReadAnswerForVector(HANDLE printer, XDevmode* devmode, std::uint16_t index,
                                                  const ByteBuffer*& answer)
{
    answer = nullptr;
    Initialize(printer, devmode, nullptr, m_iCallerMode, nullptr, m_bDeferWrites);
    if (!RefreshDataCache(false)) {
        return E_FAIL;
    }
    const AnswerKind kind = GetAnswerForIndex(index);
    if (kind == kAnswerCount) {
        return E_FAIL;
    }
    const CXString valueName(GetAnswerLayout(kind).valueName);
    if (!RunsInSpooler() && !DoesCacheExist(index, false)) {
        RefreshDataCache(false);
        if (!DoesCacheExist(index, false) && !DoesCacheExist(index, true)) {
            if (devmode == nullptr || m_iDevmodeBlobMode != 1 || m_answers[kind]) {
                return E_FAIL;
            }
            m_answers[kind] = GetDevmodeCapabilityBlob(devmode, index);
            if (m_answers[kind] && !IsAnswerBlobValid(kind, *m_answers[kind])) {
                m_answers[kind].reset();
            }
            answer = m_answers[kind].get();
            return answer != nullptr ? S_OK : E_FAIL;
        }
    }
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
    m_answers[kind] = std::move(bytes);
    answer = m_answers[kind].get();
    return S_OK;
}

HRESULT MSDeviceCapabilities::GetPaperDatabaseCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                             std::vector<_tag_FormsInfoRec>& papers)
{
    return RunGuardedVectorQuery("MSDeviceCapabilities::GetPaperDatabaseCachedDeviceCapabilitiesVector", [&] {
        const ByteBuffer* answer = nullptr;
        const HRESULT read = ReadAnswerForVector(printer, devmode, DCX_PAPERRECORDS, answer);
        if (FAILED(read)) {
            return read;
        }
        const std::uint32_t n = GetAnswerRecordCount(kAnswerPapers, *answer);
        papers.assign(n, _tag_FormsInfoRec{});
        std::uint32_t copied = 0;
        const HRESULT code = CopyPaperCapabilities(answer, DCX_PAPERRECORDS, papers.data(), n, &copied);
        papers.resize(SUCCEEDED(code) ? std::min(copied, n) : 0);
        return code;
    });
}

HRESULT MSDeviceCapabilities::GetInputBinNamesCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                             std::vector<CXString>& names)
{
    return RunGuardedVectorQuery("MSDeviceCapabilities::GetInputBinNamesCachedDeviceCapabilitiesVector", [&] {
        const ByteBuffer* answer = nullptr;
        const HRESULT read = ReadAnswerForVector(printer, devmode, DC_BINS, answer);
        if (FAILED(read)) {
            return read;
        }
        const std::uint32_t n = GetAnswerRecordCount(kAnswerBins, *answer);
        for (std::uint32_t i = 0; i < n; ++i) {
            const auto record = VectorRecordAt<_tag_InputBinCapsRec>(*answer, sizeof(DevCapsListHeader), i);
            names.push_back(GetDevCapsName(record.name, sizeof record.name));
        }
        return S_DEVCAPS_LIST_FROM_CACHE;
    });
}

HRESULT MSDeviceCapabilities::GetInputBinEnumPairsCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                                 std::vector<DevCapsBinPair>& pairs)
{
    return RunGuardedVectorQuery("MSDeviceCapabilities::GetInputBinEnumPairsCachedDeviceCapabilitiesVector", [&] {
        const ByteBuffer* answer = nullptr;
        const HRESULT read = ReadAnswerForVector(printer, devmode, DC_BINS, answer);
        if (FAILED(read)) {
            return read;
        }
        const std::uint32_t n = GetAnswerRecordCount(kAnswerBins, *answer);
        pairs.assign(n, DevCapsBinPair{});
        std::uint32_t copied = 0;
        const HRESULT code = CopyBinCapabilities(answer, DCX_BINPAIRS, pairs.data(), n, &copied);
        pairs.resize(SUCCEEDED(code) ? std::min(copied, n) : 0);
        return code;
    });
}

HRESULT MSDeviceCapabilities::GetInputBinDataCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                            std::vector<_tag_InputBinCapsRec>& bins)
{
    return RunGuardedVectorQuery("MSDeviceCapabilities::GetInputBinDataCachedDeviceCapabilitiesVector", [&] {
        const ByteBuffer* answer = nullptr;
        const HRESULT read = ReadAnswerForVector(printer, devmode, DC_BINS, answer);
        if (FAILED(read)) {
            return read;
        }
        const std::uint32_t n = GetAnswerRecordCount(kAnswerBins, *answer);
        for (std::uint32_t i = 0; i < n; ++i) {
            bins.push_back(VectorRecordAt<_tag_InputBinCapsRec>(*answer, sizeof(DevCapsListHeader), i));
        }
        return S_DEVCAPS_LIST_FROM_CACHE;
    });
}

HRESULT MSDeviceCapabilities::GetResolutionEnumsCachedDeviceCapabilitiesVector(
    HANDLE printer, XDevmode* devmode, std::vector<DevCapsResolutionRec>& resolutions)
{
    return RunGuardedVectorQuery("MSDeviceCapabilities::GetResolutionEnumsCachedDeviceCapabilitiesVector", [&] {
        const ByteBuffer* answer = nullptr;
        const HRESULT read = ReadAnswerForVector(printer, devmode, DCX_RESOLUTIONRECORDS, answer);
        if (FAILED(read)) {
            return read;
        }
        const std::uint32_t n = GetAnswerRecordCount(kAnswerResolutions, *answer);
        resolutions.assign(n, DevCapsResolutionRec{});
        std::uint32_t copied = 0;
        const HRESULT code = CopyResolutionRecords(answer, DCX_RESOLUTIONRECORDS, resolutions.data(), n, &copied);
        resolutions.resize(SUCCEEDED(code) ? std::min(copied, n) : 0);
        return code;
    });
}

HRESULT MSDeviceCapabilities::GetMediaTypeCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                         std::vector<DevCapsIdName>& mediaTypes)
{
    return RunGuardedVectorQuery("MSDeviceCapabilities::GetMediaTypeCachedDeviceCapabilitiesVector", [&] {
        const ByteBuffer* answer = nullptr;
        const HRESULT read = ReadAnswerForVector(printer, devmode, DC_MEDIATYPES, answer);
        return FAILED(read) ? read : CollectIdNames(answer, mediaTypes);
    });
}

HRESULT MSDeviceCapabilities::GetMediaColorCachedDeviceCapabilitiesVector(HANDLE printer, XDevmode* devmode,
                                                                          std::vector<DevCapsIdName>& mediaColors)
{
    return RunGuardedVectorQuery("MSDeviceCapabilities::GetMediaColorCachedDeviceCapabilitiesVector", [&] {
        const ByteBuffer* answer = nullptr;
        const HRESULT read = ReadAnswerForVector(printer, devmode, DCX_MEDIACOLORS, answer);
        return FAILED(read) ? read : CollectIdNames(answer, mediaColors);
    });
}

HRESULT MSDeviceCapabilities::GetPrintQualityLevelCachedDeviceCapabilitiesVector(
    HANDLE printer, XDevmode* devmode, std::vector<DevCapsIdValueName>& levels)
{
    return RunGuardedVectorQuery("MSDeviceCapabilities::GetPrintQualityLevelCachedDeviceCapabilitiesVector", [&] {
        const ByteBuffer* answer = nullptr;
        const HRESULT read = ReadAnswerForVector(printer, devmode, DCX_PRINTQUALITYLEVELS, answer);
        return FAILED(read) ? read : CollectIdValueNames(answer, levels);
    });
}

HRESULT MSDeviceCapabilities::GetStaplingOptionsCachedDeviceCapabilitiesVector(
    HANDLE printer, XDevmode* devmode, std::vector<DevCapsIdValueName>& options)
{
    return RunGuardedVectorQuery("MSDeviceCapabilities::GetStaplingOptionsCachedDeviceCapabilitiesVector", [&] {
        const ByteBuffer* answer = nullptr;
        const HRESULT read = ReadAnswerForVector(printer, devmode, DCX_STAPLINGOPTIONS, answer);
        return FAILED(read) ? read : CollectIdValueNames(answer, options);
    });
}
