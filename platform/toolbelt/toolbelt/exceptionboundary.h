// Where code must not let an exception pass (a worker thread's body, a window
// procedure): runs the work, reports anything that leaves it through
// TavikException::DisplayExceptionMessage and lets nothing further.
#pragma once

#include <exception>

#include "toolbelt/tavikexception.h"

// Inside a catch block: reports the exception being handled, by its kind
// (report as DisplayExceptionMessage takes it).
inline void ReportCurrentException(bool report, const char* sourceFile, int line, const CXString& context) noexcept
{
    try {
        throw;
    } catch (const TavikException& exception) {
        TavikException::DisplayExceptionMessage(false, report, &exception, sourceFile, line, context);
    } catch (const std::exception& exception) {
        TavikException::DisplayExceptionMessage(false, report, &exception, sourceFile, line, context);
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, report, nullptr, sourceFile, line, context);
    }
}

// False when the work ended by an exception.
template <class Work>
bool RunReportingExceptions(const char* sourceFile, int line, const CXString& context, Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (...) {
        ReportCurrentException(true, sourceFile, line, context);
    }
    return false;
}
