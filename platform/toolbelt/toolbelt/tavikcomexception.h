// The exception that carries a platform result code (HRESULT) out of the
// print-schema and filter code, raised through the same sequence as every
// other exception of the code base (toolbelt/throwexception.h): the message
// is formatted, "*Throwing* TavikComException: <message>" goes to the
// exception-debug hook with where it was thrown, then the object made by
// GetTavikComException is thrown.
#pragma once

#include "toolbelt/tavikexception.h"
#include "toolbelt/throwexception.h"
#include "win/hresult.h"

class TavikComException : public TavikException {
public:
    TavikComException(const char* className, const CXString& message, const char* sourceFile, int line,
                      const CXString& method, const ExecutionContextStack& contexts, HRESULT hr)
        : TavikException(className, message, sourceFile, line, method, contexts), m_hr(hr)
    {
    }

    static const char* StaticClassName() { return "TavikComException"; }
    HRESULT GetHresult() const { return m_hr; }

private:
    HRESULT m_hr;
};

TavikComException GetTavikComException(const CXString& message, const char* sourceFile, int line,
                                       const CXString& method, const ExecutionContextStack& contexts, HRESULT hr);

template <class... Args>
[[noreturn]] void ThrowTavikComException(HRESULT hr, const char* sourceFile, int line, const CXString& method,
                                         const CXString& format = CXString(), const Args&... args)
{
    const CXString message = TavikThrowDetail::ComposeMessage(format, args...);
    TavikThrowDetail::AnnounceThrow(TavikComException::StaticClassName(), message, sourceFile, line, method);
    throw GetTavikComException(message, sourceFile, line, method,
                               UtilitiesDllPerThreadStorage::GetExecutionContextStack(), hr);
}
