// Where code must not let an exception pass (a worker thread's body, a window
// procedure): runs the work, reports anything that leaves it through
// TavikException::DisplayExceptionMessage and lets nothing further.
#pragma once

#include <exception>

#include "toolbelt/tavikexception.h"

// False when the work ended by an exception.
template <class Work>
bool RunReportingExceptions(const char* sourceFile, int line, const CXString& context, Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (const TavikException& exception) {
        TavikException::DisplayExceptionMessage(false, true, &exception, sourceFile, line, context);
    } catch (const std::exception& exception) {
        TavikException::DisplayExceptionMessage(false, true, &exception, sourceFile, line, context);
    } catch (...) {
        TavikException::DisplayExceptionMessage(false, true, nullptr, sourceFile, line, context);
    }
    return false;
}
