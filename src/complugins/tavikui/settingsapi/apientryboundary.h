// The exception boundary of the settings API's entries. An entry answers
// every failure with a code: an exception on its way out is reported as a
// "*Exception* in TavikPrintDriverApiHandler::ENTRY (SOURCE, line N)" trace
// line, naming the entry, the part of the settings API it is in and the
// line of the entry, and answered with the entry's failure code.
#pragma once

#include "win/hresult.h"

// Inside a catch block: reports the exception being handled; answers with
// the failure code.
HRESULT ApiEntryException(const char* source, int line, const char* entry, HRESULT failure);

// The work's answer, or the failure code once an exception it raised is
// reported.
template <typename Work>
HRESULT ApiEntryBoundary(const char* source, int line, const char* entry, HRESULT failure, Work&& work)
{
    try {
        return work();
    } catch (...) {
        return ApiEntryException(source, line, entry, failure);
    }
}
