// Runs one request on the machine-state database; its failures become the
// library's ExceptionRegistryRequest, traced with the caller's place.
#pragma once

#include "toolbelt/throwexception.h"
#include "win/statedatabase.h"

template <class F>
auto RunStateRequest(const char* sourceFile, int line, const char* method, F&& request) -> decltype(request())
{
    try {
        return request();
    } catch (const StateDatabaseError& e) {
        ThrowTavikException<ExceptionRegistryRequest>(sourceFile, line, method, "%s", e.what());
    }
}
