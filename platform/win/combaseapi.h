// GUIDs as COM makes and writes them: CoCreateGuid draws a random
// (version 4) GUID from OpenSSL's generator; StringFromGUID2 writes the
// registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper-case hex.
#pragma once

#include "win/guid.h"
#include "win/hresult.h"
#include "win/windows.h"

// S_OK with a new GUID: 16 random bytes with the version 4 and RFC 4122
// variant bits set (Data3's top digit 4, Data4[0]'s top bits 10). E_FAIL,
// guid zeroed, when the generator fails; E_POINTER for a null guid.
HRESULT CoCreateGuid(GUID* guid);

// The 38 characters and a terminator; the count written with the
// terminator (39), or 0 when the buffer holds fewer than 39 characters or
// is null.
int StringFromGUID2(const GUID& guid, LPWSTR buffer, int size);
