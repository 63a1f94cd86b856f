// The exception family of the code base. It deliberately does not derive from
// std::exception: callers treat "a standard exception" and "any other
// exception" differently.
#pragma once

#include <exception>
#include <vector>

#include "toolbelt/cxstring.h"
#include "toolbelt/executioncontext.h"
#include "win/windows.h"

class TavikException {
public:
    TavikException(const char* className, const CXString& message, const char* sourceFile, int line,
                   const CXString& method, const ExecutionContextStack& contexts);
    virtual ~TavikException() = default;

    TavikException(const TavikException&) = default;
    TavikException& operator=(const TavikException&) = default;

    const CXString& GetExceptionClassName() const { return m_className; }
    const CXString& GetMessage() const { return m_message; }
    const CXString& GetSourceFile() const { return m_sourceFile; }
    int GetLine() const { return m_line; }
    const CXString& GetMethod() const { return m_method; }
    // The thread's execution contexts when the exception was made, outermost first.
    const std::vector<CXString>& GetExecutionContexts() const { return m_contexts; }

    // "<class>: <message> (<method>, <source>, line <n>)".
    CXString GetDisplayString() const;

    // Writes the trace text with where it was thrown; true asks the caller to
    // break into the debugger. That happens only with a debugger attached and
    // TAVIK_BREAK_ON_THROW=1 in the environment.
    static bool AllowForExceptionDebug(const CXString& traceText, const CXString& className, const char* sourceFile,
                                       int line, const CXString& method, const ExecutionContextStack& contexts,
                                       const std::vector<CXString>& categories);

    // Reports an exception caught at a boundary (interface method, worker
    // thread). There is no message box here: the report goes to the trace.
    // Never throws.
    static void DisplayExceptionMessage(bool showToUser, bool report, const TavikException* exception,
                                        const char* sourceFile, int line, const CXString& context,
                                        HWND owner = nullptr, const CXString& title = CXString(),
                                        const CXString& text = CXString()) noexcept;
    static void DisplayExceptionMessage(bool showToUser, bool report, const std::exception* exception,
                                        const char* sourceFile, int line, const CXString& context,
                                        HWND owner = nullptr, const CXString& title = CXString(),
                                        const CXString& text = CXString()) noexcept;

    static void DisplayExceptionMessage(bool showToUser, bool report, std::nullptr_t, const char* sourceFile,
                                        int line, const CXString& context, HWND owner = nullptr,
                                        const CXString& title = CXString(), const CXString& text = CXString()) noexcept
    {
        DisplayExceptionMessage(showToUser, report, static_cast<const TavikException*>(nullptr), sourceFile, line,
                                context, owner, title, text);
    }

private:
    CXString m_className;
    CXString m_message;
    CXString m_sourceFile;
    int m_line;
    CXString m_method;
    std::vector<CXString> m_contexts;
};

// Declares an exception class and its factory Get<Name>.
#define TAVIK_DECLARE_EXCEPTION(Name, Base)                                                                        \
    class Name : public Base {                                                                                     \
    public:                                                                                                        \
        using Base::Base;                                                                                          \
        static const char* StaticClassName() { return #Name; }                                                    \
    };                                                                                                             \
    inline Name Get##Name(const CXString& message, const char* sourceFile, int line, const CXString& method,      \
                          const ExecutionContextStack& contexts)                                                   \
    {                                                                                                              \
        return Name(#Name, message, sourceFile, line, method, contexts);                                           \
    }                                                                                                              \
    inline Name TavikMakeException(Name*, const CXString& message, const char* sourceFile, int line,              \
                                   const CXString& method, const ExecutionContextStack& contexts)                  \
    {                                                                                                              \
        return Get##Name(message, sourceFile, line, method, contexts);                                             \
    }
