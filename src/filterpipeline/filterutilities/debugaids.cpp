#include "filterpipeline/filterutilities/debugaids.h"

#include <cstdio>
#include <string>
#include <utility>

#include "toolbelt/cxstring.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/trace.h"
#include "win/hresult.h"
#include "win/lasterror.h"
#include "win/wideformat.h"

namespace {

constexpr DWORD kDebugSleepMilliseconds = 30000;
constexpr std::uint32_t kLargestDebugMessage = 2147483646u;
constexpr std::uint32_t kDbgPrintLimit = 32768;

std::function<void(DWORD)>& DebugSleepFunction()
{
    static std::function<void(DWORD)> sleep;
    return sleep;
}

void TraceDebugText(const std::u16string& text)
{
    TavikTrace::Write(CXString(text));
}

}  // namespace

void SetDebugSleepFunction(std::function<void(DWORD)> sleep)
{
    DebugSleepFunction() = std::move(sleep);
}

void DebugSleep()
{
    // Only a machine set up for debugging pauses: without the key (every
    // ordinary machine) the filter runs on at once.
    bool pause = false;
    try {
        RegistryKey key(3, CXString("DovoVivDebugConfig"), KEY_READ);
        pause = key.IsOpen() && key.GetBooleanValue(CXString("SleepForDebugging"), false);
    } catch (...) {
        pause = false;
    }
    if (!pause) {
        return;
    }
    if (DebugSleepFunction()) {
        DebugSleepFunction()(kDebugSleepMilliseconds);
    } else {
        Sleep(kDebugSleepMilliseconds);
    }
}

int RealDebugMessage(std::uint32_t maxLength, const char* format, va_list args)
{
    if (format == nullptr || maxLength == 0) {
        return 0;
    }
    if (maxLength > kLargestDebugMessage) {
        TraceDebugText(std::u16string());
        return 0;
    }
    std::string buffer;
    try {
        buffer.resize(static_cast<std::size_t>(maxLength) + 1);
    } catch (...) {
        return 0;
    }
    va_list list;
    va_copy(list, args);
    const int needed = std::vsnprintf(buffer.data(), buffer.size(), format, list);
    va_end(list);
    if (needed < 0) {
        buffer.clear();
    } else {
        buffer.resize(std::min<std::size_t>(static_cast<std::size_t>(needed), maxLength));
    }
    TraceDebugText(CXString::FromUtf8(buffer).Str());
    return needed >= 0 && static_cast<std::uint32_t>(needed) <= maxLength ? 1 : 0;
}

int RealDebugMessageW(std::uint32_t maxLength, const WCHAR* format, va_list args)
{
    if (format == nullptr || maxLength == 0) {
        return 0;
    }
    if (maxLength > kLargestDebugMessage) {
        TraceDebugText(std::u16string());
        return 0;
    }
    std::u16string text;
    try {
        text = WideVFormat(format, args);
    } catch (...) {
        return 0;
    }
    const bool fitted = text.size() <= maxLength;
    if (!fitted) {
        text.resize(maxLength);
    }
    TraceDebugText(text);
    return fitted ? 1 : 0;
}

int DbgPrint(const char* format, ...)
{
    if (format == nullptr) {
        return 0;
    }
    va_list args;
    va_start(args, format);
    const int fitted = RealDebugMessage(kDbgPrintLimit, format, args);
    va_end(args);
    return fitted;
}

HRESULT GetGDIStatusErrorAsHResult(Gdiplus::Status status)
{
    switch (status) {
    case Gdiplus::Ok:
        return S_OK;
    case Gdiplus::InvalidParameter:
        return E_INVALIDARG;
    case Gdiplus::OutOfMemory:
    case Gdiplus::InsufficientBuffer:
        return E_OUTOFMEMORY;
    case Gdiplus::ObjectBusy:
        return E_PENDING;
    case Gdiplus::NotImplemented:
        return E_NOTIMPL;
    case Gdiplus::Win32Error: {
        const DWORD error = GetLastError();
        if (static_cast<HRESULT>(error) <= 0) {
            return static_cast<HRESULT>(error);
        }
        return static_cast<HRESULT>(0x80070000u | (error & 0xFFFFu));
    }
    case Gdiplus::FileNotFound:
        return HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);
    case Gdiplus::AccessDenied:
        return E_ACCESSDENIED;
    default:
        return E_FAIL;
    }
}
