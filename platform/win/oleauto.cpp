/*
 * Builds, measures, compares and frees length-prefixed strings in malloc blocks. SysAllocString
 * counts the characters and hands over to SysAllocStringLen, the one place that allocates; the
 * length functions and SysFreeString step back from the text to the count. Planned faults are kept
 * per thread, so a test's plan touches only its own thread's allocations.
 */
#include "win/oleauto.h"

#include <cstdlib>
#include <cstring>
#include <limits>

#include "win/allocationfaults.h"

namespace {

// The thread's planned allocation faults: successes left before the
// failures, then failures left.
thread_local AllocationFaultCounter t_bstrFaults;

bool BstrAllocationAllowed()
{
    return !t_bstrFaults.NextFails();
}

// The byte count sits right before the text.
std::uint32_t* BstrHeader(BSTR text)
{
    return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(text) - sizeof(std::uint32_t));
}

}  // namespace

BSTR SysAllocString(const OLECHAR* text)
{
    if (text == nullptr) {
        return nullptr;
    }
    std::size_t length = 0;
    while (text[length] != 0) {
        ++length;
    }
    if (length > std::numeric_limits<UINT>::max()) {
        return nullptr;
    }
    return SysAllocStringLen(text, static_cast<UINT>(length));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT length)
{
    const std::uint64_t bytes = static_cast<std::uint64_t>(length) * sizeof(OLECHAR);
    // The limit leaves room for count and terminator: 2147483644 characters pass, one more is
    // refused. The fault plan is asked second, so an oversized request uses up none of it.
    if (bytes > std::numeric_limits<std::uint32_t>::max() - sizeof(std::uint32_t) - sizeof(OLECHAR) ||
        !BstrAllocationAllowed()) {
        return nullptr;
    }
    void* block = std::malloc(sizeof(std::uint32_t) + bytes + sizeof(OLECHAR));
    if (block == nullptr) {
        return nullptr;
    }
    auto* header = static_cast<std::uint32_t*>(block);
    *header = static_cast<std::uint32_t>(bytes);
    // The caller gets the address after the count, not the block's start: "ab" takes 10 bytes,
    // with count 4 at offset 0, text at 4 and the null at 8.
    BSTR result = reinterpret_cast<BSTR>(header + 1);
    if (text != nullptr && length > 0) {
        std::memcpy(result, text, bytes);
    } else if (length > 0) {
        std::memset(result, 0, bytes);
    }
    result[length] = 0;
    return result;
}

UINT SysStringLen(BSTR text)
{
    return text == nullptr ? 0 : *BstrHeader(text) / sizeof(OLECHAR);
}

UINT SysStringByteLen(BSTR text)
{
    return text == nullptr ? 0 : *BstrHeader(text);
}

void SysFreeString(BSTR text)
{
    if (text != nullptr) {
        // malloc returned the header's address, so free must get that one.
        std::free(BstrHeader(text));
    }
}

void BstrAllocationFaults::FailAfter(int succeeding, int failing)
{
    t_bstrFaults.FailAfter(succeeding, failing);
}

void BstrAllocationFaults::Reset()
{
    t_bstrFaults.Reset();
}

HRESULT VarBstrCmp(BSTR left, BSTR right, std::uint32_t locale, ULONG flags)
{
    (void)locale;
    if (flags != 0) {
        return E_INVALIDARG;
    }
    const UINT leftLength = SysStringLen(left);
    const UINT rightLength = SysStringLen(right);
    const UINT common = leftLength < rightLength ? leftLength : rightLength;
    // The first difference decides; without one the shorter string is less, so "ab" against "abc"
    // gives VARCMP_LT.
    for (UINT i = 0; i < common; ++i) {
        if (left[i] != right[i]) {
            return left[i] < right[i] ? VARCMP_LT : VARCMP_GT;
        }
    }
    if (leftLength == rightLength) {
        return VARCMP_EQ;
    }
    return leftLength < rightLength ? VARCMP_LT : VARCMP_GT;
}
