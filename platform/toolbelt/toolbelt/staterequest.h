// Runs one request on the machine-state database; its failures become the
// library's ExceptionRegistryRequest (or the exception class given), traced
// with the caller's place.
#pragma once

#include "toolbelt/throwexception.h"
#include "win/statedatabase.h"

template <class E = ExceptionRegistryRequest, class F>
auto RunStateRequest(const char* sourceFile, int line, const char* method, F&& request) -> decltype(request())
{
    try {
        return request();
    } catch (const StateDatabaseError& e) {
        ThrowTavikException<E>(sourceFile, line, method, "%s", e.what());
    }
}
