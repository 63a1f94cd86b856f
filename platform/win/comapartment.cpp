/*
 * Keeps a per-thread count of apartment entries and serves task memory, the clock and memory
 * streams. The count and the allocation fault counter are thread-local, so neither needs a lock
 * and a test's planned failures stay on its own thread.
 */
#include "win/comapartment.h"

#include <cstdlib>

#include "win/allocationfaults.h"

namespace {

struct ComApartmentState {
    std::int32_t entries = 0;
    DWORD model = 0;
};

thread_local ComApartmentState t_comApartment;

thread_local AllocationFaultCounter t_taskMemFaults;

}  // namespace

HRESULT CoInitializeEx(void*, DWORD model)
{
    ComApartmentState& state = t_comApartment;
    // The model binds only while entries remain. After entering with 2, entering with 0 is
    // refused; once the count is back to 0, either is accepted.
    if (state.entries > 0 && state.model != model) {
        return RPC_E_CHANGED_MODE;
    }
    state.model = model;
    return ++state.entries == 1 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (t_comApartment.entries > 0) {
        --t_comApartment.entries;
    }
}

std::int32_t CoApartmentEntries()
{
    return t_comApartment.entries;
}

HRESULT CoFileTimeNow(FILETIME* now)
{
    if (now == nullptr) {
        return E_INVALIDARG;
    }
    GetSystemTimeAsFileTime(now);
    return S_OK;
}

void* CoTaskMemAlloc(std::size_t bytes)
{
    if (t_taskMemFaults.NextFails()) {
        return nullptr;
    }
    // malloc(0) may return null, which callers would take for a failed allocation.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void CoTaskMemFree(void* block)
{
    std::free(block);
}

HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream)
{
    if (stream == nullptr) {
        return E_INVALIDARG;
    }
    *stream = nullptr;
    // Refused before any stream is made, with *stream already null.
    if (block != nullptr || deleteOnRelease == FALSE) {
        return E_INVALIDARG;
    }
    *stream = SHCreateMemStream(nullptr, 0);
    return *stream == nullptr ? E_OUTOFMEMORY : S_OK;
}

void CoTaskMemAllocationFaults::FailAfter(int succeeding, int failing)
{
    t_taskMemFaults.FailAfter(succeeding, failing);
}

void CoTaskMemAllocationFaults::Reset()
{
    t_taskMemFaults.Reset();
}
