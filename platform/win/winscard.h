// The smart-card resource manager's calls that the driver makes: whether the
// card service answers and which readers it knows. This machine has no
// card service unless a test or the host says otherwise (SetCardService):
// by default establishing a context fails with SCARD_E_NO_SERVICE.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win/windows.h"

using SCARDCONTEXT = std::uintptr_t;
using LONG_RESULT = std::int32_t;

constexpr DWORD SCARD_SCOPE_USER = 0;
constexpr DWORD SCARD_AUTOALLOCATE = 0xFFFFFFFF;
constexpr LONG_RESULT SCARD_S_SUCCESS = 0;
constexpr LONG_RESULT SCARD_E_INVALID_HANDLE = static_cast<LONG_RESULT>(0x80100003);
constexpr LONG_RESULT SCARD_E_NO_READERS_AVAILABLE = static_cast<LONG_RESULT>(0x8010002E);
constexpr LONG_RESULT SCARD_E_NO_SERVICE = static_cast<LONG_RESULT>(0x8010001D);
constexpr LONG_RESULT SCARD_E_SERVICE_STOPPED = static_cast<LONG_RESULT>(0x8010001E);

LONG_RESULT SCardEstablishContext(DWORD scope, const void* reserved1, const void* reserved2, SCARDCONTEXT* context);
LONG_RESULT SCardIsValidContext(SCARDCONTEXT context);
// With *length SCARD_AUTOALLOCATE, readers receives a WCHAR* allocated here
// (a double-terminated list), freed with SCardFreeMemory.
LONG_RESULT SCardListReadersW(SCARDCONTEXT context, LPCWSTR groups, void* readers, DWORD* length);
LONG_RESULT SCardFreeMemory(SCARDCONTEXT context, const void* memory);
LONG_RESULT SCardReleaseContext(SCARDCONTEXT context);

namespace SmartCardService {

// What the service answers: the result of establishing a context (0 when
// it runs) and the readers it lists; an empty list answers
// SCARD_E_NO_READERS_AVAILABLE.
void SetCardService(LONG_RESULT establishResult, std::vector<std::u16string> readers);
// No service, as at the start.
void Reset();

}  // namespace SmartCardService
