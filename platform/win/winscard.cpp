/*
 * Answers the smart-card calls from one process-wide record, which SetCardService fills and the
 * calls read under its mutex: the result of establishing a context, and the reader names. The
 * context is a single fixed number, so establishing twice gives the same value and releasing it
 * changes nothing. A reader list is allocated here and goes back through SCardFreeMemory.
 */
#include "win/winscard.h"

#include <cstring>
#include <mutex>
#include <utility>

namespace {

struct CardServiceState {
    std::mutex mutex;
    LONG_RESULT establishResult = SCARD_E_NO_SERVICE;
    std::vector<std::u16string> readers;
};

// The function-local static is built at the first call, so the record is ready even for a caller
// that runs during static initialisation.
CardServiceState& CardService()
{
    static CardServiceState state;
    return state;
}

// Contexts are numbers of their own; 0 is none.
constexpr SCARDCONTEXT kContext = 0x5CA4D;

}  // namespace

void SmartCardService::SetCardService(LONG_RESULT establishResult, std::vector<std::u16string> readers)
{
    const std::lock_guard<std::mutex> lock(CardService().mutex);
    CardService().establishResult = establishResult;
    CardService().readers = std::move(readers);
}

void SmartCardService::Reset()
{
    SetCardService(SCARD_E_NO_SERVICE, {});
}

LONG_RESULT SCardEstablishContext(DWORD, const void*, const void*, SCARDCONTEXT* context)
{
    const std::lock_guard<std::mutex> lock(CardService().mutex);
    if (context == nullptr) {
        return SCARD_E_INVALID_HANDLE;
    }
    *context = CardService().establishResult == SCARD_S_SUCCESS ? kContext : 0;
    return CardService().establishResult;
}

LONG_RESULT SCardIsValidContext(SCARDCONTEXT context)
{
    return context == kContext ? SCARD_S_SUCCESS : SCARD_E_INVALID_HANDLE;
}

LONG_RESULT SCardListReadersW(SCARDCONTEXT context, LPCWSTR, void* readers, DWORD* length)
{
    if (context != kContext || readers == nullptr || length == nullptr || *length != SCARD_AUTOALLOCATE) {
        return SCARD_E_INVALID_HANDLE;
    }
    std::u16string list;
    {
        const std::lock_guard<std::mutex> lock(CardService().mutex);
        for (const std::u16string& reader : CardService().readers) {
            list += reader;
            list += u'\0';
        }
    }
    // Tested before the closing null is added, which would make the list non-empty even without
    // readers.
    if (list.empty()) {
        return SCARD_E_NO_READERS_AVAILABLE;
    }
    // The second null ends the list: readers "A" and "BC" give A 0 B C 0 0, a length of 6
    // characters.
    list += u'\0';
    auto* copy = new char16_t[list.size()];
    std::memcpy(copy, list.data(), list.size() * sizeof(char16_t));
    *static_cast<char16_t**>(readers) = copy;
    *length = static_cast<DWORD>(list.size());
    return SCARD_S_SUCCESS;
}

LONG_RESULT SCardFreeMemory(SCARDCONTEXT, const void* memory)
{
    // Pairs with the new char16_t[] in SCardListReadersW; null is allowed, since delete[] does
    // nothing with it.
    delete[] static_cast<const char16_t*>(memory);
    return SCARD_S_SUCCESS;
}

LONG_RESULT SCardReleaseContext(SCARDCONTEXT context)
{
    return context == kContext ? SCARD_S_SUCCESS : SCARD_E_INVALID_HANDLE;
}
