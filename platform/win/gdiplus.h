// The GDI+ start-up and shut-down calls and its status codes. Linux has no
// GDI+: start-up starts nothing and succeeds with a fresh token, shut-down
// forgets the token. The open tokens are counted so that a holder that shuts
// one down twice, or never, shows.
#pragma once

#include <cstdint>

#include "win/windows.h"

namespace Gdiplus {

enum Status : std::int32_t {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
};

struct GdiplusStartupInput {
    std::uint32_t GdiplusVersion = 1;
    void* DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = FALSE;
    BOOL SuppressExternalCodecs = FALSE;
};

struct GdiplusStartupOutput;

// Ok with a non-zero token; a failure set by GdiplusFailNextStartup is
// answered once, with a zero token.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, GdiplusStartupOutput* output);
// A zero or unknown token is ignored.
void GdiplusShutdown(ULONG_PTR token);

// For tests: the tokens started and not yet shut down, in this process.
std::int32_t GdiplusOpenTokenCount();
// For tests: the next start-up answers this status.
void GdiplusFailNextStartup(Status status);

}  // namespace Gdiplus
