#include "toolbelt/tavikexception.h"

#include <cstdlib>
#include <cstring>

#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"

namespace TavikThrowDetail {

const char* const kMessageFallbackText =
    "A message argument was supplied, but the resulting string is empty. The argument list for this message "
    "causes a crash. Some code that executes to marshal the arguments to pass to the format string method causes "
    "a crash (e.g., a NULL pointer indirection). Look at the message arguments at the file and line number "
    "indicated above.";

void AnnounceThrow(const char* className, const CXString& message, const char* sourceFile, int line,
                   const CXString& method)
{
    // The class name is ours, never caller text, so it may sit in the format.
    const CXString format = CXString("*Throwing* ") + CXString(className) + CXString(": %s");
    CXString traceText;
    try {
        traceText = TavikUtilities::SafeFormatString(format, message);
    } catch (...) {
        traceText = CXString("*Throwing* ") + CXString(className) + CXString(": ");
    }
    if (TavikException::AllowForExceptionDebug(traceText, CXString(className), sourceFile, line, method,
                                               UtilitiesDllPerThreadStorage::GetExecutionContextStack(), {})) {
        DebugBreak();
    }
}

}  // namespace TavikThrowDetail

namespace {

void TraceContexts(const std::vector<CXString>& contexts)
{
    for (const CXString& c : contexts) {
        TavikTrace::Write(CXString("    in ") + c);
    }
}

}  // namespace

TavikException::TavikException(const char* className, const CXString& message, const char* sourceFile, int line,
                               const CXString& method, const ExecutionContextStack& contexts)
    : m_className(className),
      m_message(message),
      m_sourceFile(sourceFile),
      m_line(line),
      m_method(method),
      m_contexts(contexts.GetDescriptions())
{
}

CXString TavikException::GetDisplayString() const
{
    return TavikUtilities::formatString("%s: %s (%s, %s, line %d)", m_className, m_message, m_method, m_sourceFile,
                                        m_line);
}

bool TavikException::AllowForExceptionDebug(const CXString& traceText, const CXString& className,
                                            const char* sourceFile, int line, const CXString& method,
                                            const ExecutionContextStack& contexts,
                                            const std::vector<CXString>& categories)
{
    (void)categories;
    if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(TavikUtilities::formatString("%s [class %s, %s, line %d, %s]", traceText, className,
                                                       sourceFile, line, method));
        TraceContexts(contexts.GetDescriptions());
    }
    const char* wanted = std::getenv("TAVIK_BREAK_ON_THROW");
    return wanted != nullptr && std::strcmp(wanted, "1") == 0 && IsDebuggerPresent();
}

void TavikException::DisplayExceptionMessage(bool showToUser, bool report, const TavikException* exception,
                                             const char* sourceFile, int line, const CXString& context, HWND owner,
                                             const CXString& title, const CXString& text) noexcept
{
    (void)showToUser;
    (void)report;
    (void)owner;
    try {
        const CXString what = exception != nullptr ? exception->GetDisplayString() : CXString("unknown exception");
        TavikTrace::Write(TavikUtilities::formatString("*Exception* in %s (%s, line %d): %s %s %s", context,
                                                       sourceFile != nullptr ? sourceFile : "", line, what, title,
                                                       text));
        if (exception != nullptr) {
            TraceContexts(exception->GetExecutionContexts());
        }
    } catch (...) {
        // A report must never raise a second failure.
    }
}

void TavikException::DisplayExceptionMessage(bool showToUser, bool report, const std::exception* exception,
                                             const char* sourceFile, int line, const CXString& context, HWND owner,
                                             const CXString& title, const CXString& text) noexcept
{
    (void)showToUser;
    (void)report;
    (void)owner;
    try {
        const char* what = exception != nullptr ? exception->what() : "unknown exception";
        TavikTrace::Write(TavikUtilities::formatString("*Exception* in %s (%s, line %d): %s %s %s", context,
                                                       sourceFile != nullptr ? sourceFile : "", line, what, title,
                                                       text));
    } catch (...) {
    }
}
