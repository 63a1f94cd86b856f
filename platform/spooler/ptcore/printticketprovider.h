// The platform's print-ticket services, as the filters' ticket manager calls
// them: open a provider for a printer, close it, and merge a delta ticket
// into a base ticket for a scope. Merging takes the delta's Features and
// ParameterInits whose names belong to the scope (Page... for a page;
// Page... and Document... for a document; every name for the job) and puts
// each in place of the base's of the same name, or at the end of the base
// when it has none. Tickets are outside input: parsed with no DTD, no
// entities and no network, within the DOM's size cap.
#pragma once

#include <functional>

#include "win/objidl.h"
#include "win/oleauto.h"
#include "win/printticketscope.h"

using HPTPROVIDER = void*;

// Version 1 only; an empty name is E_INVALIDARG.
HRESULT PTOpenProvider(const WCHAR* printerName, DWORD version, HPTPROVIDER* provider);
HRESULT PTCloseProvider(HPTPROVIDER provider);
// Reads both tickets from their starts and writes the merged ticket into
// result. A ticket that does not parse is E_FAIL with a message in
// *errorMessage (a BSTR for the caller; null on success).
HRESULT PTMergeAndValidatePrintTicket(HPTPROVIDER provider, IStream* baseTicket, IStream* deltaTicket,
                                      EPrintTicketScope scope, IStream* result, BSTR* errorMessage);

// For tests: while one lives, each of the three calls above first calls the
// observer with its name ("PTOpenProvider", "PTCloseProvider",
// "PTMergeAndValidatePrintTicket") on the calling thread, so that a test sees
// the circumstances each call is made in. What the observer throws leaves
// the call. Observers nest; the inner one is called.
using PrintTicketProviderObserver = std::function<void(const char* call)>;
class ScopedPrintTicketProviderObserver {
public:
    explicit ScopedPrintTicketProviderObserver(PrintTicketProviderObserver observer);
    ~ScopedPrintTicketProviderObserver();
    ScopedPrintTicketProviderObserver(const ScopedPrintTicketProviderObserver&) = delete;
    ScopedPrintTicketProviderObserver& operator=(const ScopedPrintTicketProviderObserver&) = delete;

private:
    PrintTicketProviderObserver m_previous;
};
