// The device-capability entry points answer their callers, never throw:
// any exception of the body is reported under the entry point's name (with
// the text "bad allocation" for std::bad_alloc) and the call fails.
#pragma once

#include <exception>
#include <new>
#include <stdexcept>

#include "toolbelt/tavikexception.h"

// Runs the body; true when it ran to its end, false when it threw (the
// exception was reported).
template <class Body>
bool RunDevCapsReportingExceptions(const char* source, int line, const char* method, Body&& body)
{
    const auto report = [&](const auto* exception) {
        TavikException::DisplayExceptionMessage(false, true, exception, source, line, method);
        return false;
    };
    try {
        body();
        return true;
    } catch (const TavikException& e) {
        return report(&e);
    } catch (const std::bad_alloc&) {
        const std::runtime_error badAllocation("bad allocation");
        return report(static_cast<const std::exception*>(&badAllocation));
    } catch (const std::exception& e) {
        return report(&e);
    } catch (...) {
        return report(static_cast<const TavikException*>(nullptr));
    }
}
