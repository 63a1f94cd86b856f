// The one way the code base raises its exceptions:
//   1. the message is built with SafeFormatString, or becomes the fixed
//      fallback text when building it fails;
//   2. "*Throwing* <class>: <message>" is offered with class, source file,
//      line, method and the thread's contexts to AllowForExceptionDebug, which
//      may ask for a debugger break;
//   3. the object made by the class's Get<Name> factory is thrown.
// Source files are named by folder and file without extension.
#pragma once

#include "toolbelt/exceptions.h"
#include "toolbelt/utilitiesdllperthreadstorage.h"

namespace TavikThrowDetail {

extern const char* const kMessageFallbackText;

// Step 2: writes the trace line and breaks into the debugger when asked to.
void AnnounceThrow(const char* className, const CXString& message, const char* sourceFile, int line,
                   const CXString& method);

}  // namespace TavikThrowDetail

namespace TavikThrowDetail {

// Step 1: the message, or the fixed text when formatting it fails.
template <class... Args>
CXString ComposeMessage(const CXString& format, const Args&... args)
{
    try {
        return TavikUtilities::SafeFormatString(format, args...);
    } catch (...) {
        return kMessageFallbackText;
    }
}

}  // namespace TavikThrowDetail

template <class E, class... Args>
[[noreturn]] void ThrowTavikException(const char* sourceFile, int line, const CXString& method,
                                      const CXString& format = CXString(), const Args&... args)
{
    const CXString message = TavikThrowDetail::ComposeMessage(format, args...);
    TavikThrowDetail::AnnounceThrow(E::StaticClassName(), message, sourceFile, line, method);
    throw TavikMakeException(static_cast<E*>(nullptr), message, sourceFile, line, method,
                             UtilitiesDllPerThreadStorage::GetExecutionContextStack());
}
