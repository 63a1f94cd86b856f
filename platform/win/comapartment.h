// COM's per-thread set-up and the small COM services the filters use. There
// is no COM run-time here: entering an apartment only counts, per thread, so
// that every CoInitializeEx that succeeded is matched by a CoUninitialize.
#pragma once

#include <cstdint>

#include "win/objidl.h"
#include "win/windows.h"

constexpr DWORD COINIT_MULTITHREADED = 0x0;
constexpr DWORD COINIT_APARTMENTTHREADED = 0x2;
constexpr HRESULT RPC_E_CHANGED_MODE = static_cast<HRESULT>(0x80010106u);

// S_OK for the thread's first entry, S_FALSE for a nested one of the same
// model; RPC_E_CHANGED_MODE (no count taken) for another model.
HRESULT CoInitializeEx(void* reserved, DWORD model);
// Leaves one entry; does nothing on a thread that entered none.
void CoUninitialize();
// For tests: the calling thread's entries.
std::int32_t CoApartmentEntries();

// The current time as a FILETIME.
HRESULT CoFileTimeNow(FILETIME* now);

// Null when the allocation fails; null is allowed for the free.
void* CoTaskMemAlloc(std::size_t bytes);
void CoTaskMemFree(void* block);

// For tests: the next task-memory allocations on the calling thread succeed
// `succeeding` times and then fail `failing` times.
namespace CoTaskMemAllocationFaults {
void FailAfter(int succeeding, int failing = 1);
void Reset();
}  // namespace CoTaskMemAllocationFaults

using HGLOBAL = void*;
// A growing memory stream; only a new block (null) with delete-on-release
// is known here.
HRESULT CreateStreamOnHGlobal(HGLOBAL block, BOOL deleteOnRelease, IStream** stream);
