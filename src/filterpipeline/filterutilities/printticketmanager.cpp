/*
 * Keeps the tickets of an XPS job as a chain of DOM documents, default, job, document, page, in
 * which a scope without a ticket of its own gets a copy of the one above. Initialise has to
 * succeed first: it loads the default ticket, and with none the chain cannot be filled and calls
 * end in E_PENDING. The filter then presents sequence, document and page in that order, and each
 * call replaces or refills its scope. With the provider switched on, a second chain of merged
 * tickets runs beside the first. GetTicket closes remaining gaps and loads one typed reader per
 * scope from both chains.
 */
#include "filterpipeline/filterutilities/printticketmanager.h"

#include <memory>
#include <string>

#include "filterpipeline/filterutilities/printreadstreamtoistream.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/setthreadtokenwrapper.h"
#include "toolbelt/tavikcomexception.h"
#include "win/comapartment.h"
#include "win/hresult.h"

namespace {

// A part answers with this code when it carries no ticket. TakePartTicket treats it as a normal
// case; other failures go back to the caller.
constexpr HRESULT kTicketManagerNoTicket = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

// Reads a sequential stream to its end into a memory stream, from which
// the DOM loads; bounded by the DOM's own size cap.
HRESULT TicketManagerBuffer(ISequentialStream* source, IStream** copy)
{
    *copy = nullptr;
    CComPtr<IStream> memory;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &memory);
    if (FAILED(hr)) {
        return hr;
    }
    char piece[8192];
    std::uint64_t total = 0;
    for (;;) {
        ULONG read = 0;
        hr = source->Read(piece, sizeof piece, &read);
        if (FAILED(hr)) {
            return hr;
        }
        ULONG written = 0;
        if (read > 0) {
            hr = memory->Write(piece, read, &written);
            if (FAILED(hr)) {
                return hr;
            }
        }
        total += read;
        // The total is tested after each piece, so exactly 64 MiB still passes and the first byte
        // beyond it ends the copy with E_FAIL. The output pointer is then still null.
        if (total > 64u * 1024u * 1024u) {
            return E_FAIL;
        }
        // A short read counts as the end of the stream. 20000 bytes arrive as 8192, 8192 and 3616,
        // and the third read stops the loop; for 16384 bytes it takes a third read of 0.
        if (read < sizeof piece) {
            break;
        }
    }
    *copy = memory.Detach();
    return S_OK;
}

}  // namespace

PrintTicketManager::PrintTicketManager() : m_hUserToken(INVALID_HANDLE_VALUE) {}

PrintTicketManager::~PrintTicketManager()
{
    CloseProvider();
    m_mapUpdatedTickets.clear();
}

// Clearing the handle makes repeated calls harmless: Initialise calls this before each open and
// the destructor calls it again.
void PrintTicketManager::CloseProvider()
{
    if (m_hProvider != nullptr) {
        PTCloseProvider(m_hProvider);
        m_hProvider = nullptr;
    }
}

// Parses into a local document and hands it over only on success, so on a failed load the caller's
// pointer stays null. The caller owns the returned reference.
HRESULT PrintTicketManager::SetPTFromStream(IStream* stream, IXMLDOMDocument2** ticket)
{
    if (stream == nullptr || ticket == nullptr) {
        return E_POINTER;
    }
    *ticket = nullptr;
    CComPtr<IXMLDOMDocument2> document;
    HRESULT hr = CreateDomDocument60(&document);
    if (FAILED(hr)) {
        return hr;
    }
    // Callers pass streams that were just written and stand at their end; without the rewind the
    // DOM would find nothing to parse.
    hr = stream->Seek(0, STREAM_SEEK_SET, nullptr);
    if (FAILED(hr)) {
        return hr;
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    hr = document->load(stream, &loaded);
    if (FAILED(hr)) {
        return hr;
    }
    // Text that does not parse is reported through this flag and not by a failure code, so both
    // have to be tested.
    if (loaded != VARIANT_TRUE) {
        return E_FAIL;
    }
    *ticket = document.Detach();
    return S_OK;
}

// Makes a deep copy by saving the source to memory and parsing it again. Each scope thus owns a
// separate document, and a change to the job's copy does not show in the default ticket. A null
// source gives E_POINTER, which MergeTicket relies on for a null ticket.
HRESULT PrintTicketManager::SetPTFromDOMDoc(IXMLDOMDocument2* source, IXMLDOMDocument2** copy)
{
    if (source == nullptr || copy == nullptr) {
        return E_POINTER;
    }
    CComPtr<IStream> serialised;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &serialised);
    if (SUCCEEDED(hr)) {
        hr = source->save(serialised);
    }
    if (SUCCEEDED(hr)) {
        hr = SetPTFromStream(serialised, copy);
    }
    return hr;
}

// Can be called again for another printer: the old provider is closed before the arguments are
// checked, so a refused call leaves none open. The token is stored because each later merge
// impersonates the user again.
HRESULT PrintTicketManager::Initialise(IPrintReadStream* defaultTicket, const CXString& printerName, HANDLE userToken)
{
    m_hUserToken = userToken;
    m_strPrinterName = printerName;
    CloseProvider();
    if (defaultTicket == nullptr) {
        return E_POINTER;
    }
    if (printerName.Str().empty()) {
        return E_INVALIDARG;
    }
    CComPtr<IStream> stream;
    {
        // Only the provider's open runs for the user; the guard ends on every path.
        SetThreadTokenWrapper impersonation(userToken);
        if (m_bUseProvider) {
            const HRESULT hr = PTOpenProvider(printerName.Str().c_str(), 1, &m_hProvider);
            if (FAILED(hr)) {
                // A null handle is what CloseProvider and GetMergedTicket take as "no provider",
                // so nothing the failed open may have left is kept.
                m_hProvider = nullptr;
                return hr;
            }
        }
    }
    auto* adapter = new CPrintReadStreamToIStream(defaultTicket);
    // Attach takes over the new object's reference without adding one, so the adapter is released
    // once, when the stream pointer leaves scope.
    stream.Attach(adapter);
    return InitialisePrintTickets(stream);
}

// Drops the default ticket and the whole chain before loading. If the load fails, the manager has
// no default and UpdateDefaultPTs answers E_PENDING, so tickets of an earlier job cannot be
// served.
HRESULT PrintTicketManager::InitialisePrintTickets(IStream* stream)
{
    m_spDefaultTicket.Release();
    FreePrintTickets(kPTJobScope);
    if (stream == nullptr) {
        return E_POINTER;
    }
    return SetPTFromStream(stream, &m_spDefaultTicket);
}

// The scopes ascend from page through document to job, and freeing one also frees those below, as
// they may be copies of it. For the document scope the first two tests hold and the third does
// not: page and document go, the job ticket stays. The typed readers are left as they are until
// the next GetTicket.
void PrintTicketManager::FreePrintTickets(EPrintTicketScope scope)
{
    if (scope >= kPTPageScope) {
        m_spPageTicket.Release();
        m_spMergedPageTicket.Release();
    }
    if (scope > kPTPageScope) {
        m_spDocumentTicket.Release();
        m_spMergedDocumentTicket.Release();
    }
    if (scope >= kPTJobScope) {
        m_spJobTicket.Release();
        m_spMergedJobTicket.Release();
    }
}

// Fills empty slots only, from the top down, so each copy finds its source ready and a ticket
// already in place is kept. Asked for the document scope, it fills job and document and leaves the
// page slot alone.
HRESULT PrintTicketManager::UpdateDefaultPTs(EPrintTicketScope scope)
{
    if (m_spDefaultTicket == nullptr) {
        return E_PENDING;
    }
    HRESULT hr = S_OK;
    if (scope <= kPTJobScope && m_spJobTicket == nullptr) {
        hr = SetPTFromDOMDoc(m_spDefaultTicket, &m_spJobTicket);
    }
    if (SUCCEEDED(hr) && scope < kPTJobScope && m_spDocumentTicket == nullptr) {
        hr = SetPTFromDOMDoc(m_spJobTicket, &m_spDocumentTicket);
    }
    if (SUCCEEDED(hr) && scope == kPTPageScope && m_spPageTicket == nullptr) {
        hr = SetPTFromDOMDoc(m_spDocumentTicket, &m_spPageTicket);
    }
    // The merged chain is filled by plain copies: a scope that brings no settings of its own has
    // nothing for the provider to merge.
    if (m_bUseProvider) {
        if (SUCCEEDED(hr) && scope <= kPTJobScope && m_spMergedJobTicket == nullptr) {
            hr = SetPTFromDOMDoc(m_spDefaultTicket, &m_spMergedJobTicket);
        }
        if (SUCCEEDED(hr) && scope < kPTJobScope && m_spMergedDocumentTicket == nullptr) {
            hr = SetPTFromDOMDoc(m_spMergedJobTicket, &m_spMergedDocumentTicket);
        }
        if (SUCCEEDED(hr) && scope == kPTPageScope && m_spMergedPageTicket == nullptr) {
            hr = SetPTFromDOMDoc(m_spMergedDocumentTicket, &m_spMergedPageTicket);
        }
    }
    return hr;
}

template <class Part>
HRESULT PrintTicketManager::TakePartTicket(const Part* part, EPrintTicketScope scope)
{
    if (part == nullptr) {
        return E_POINTER;
    }
    CComPtr<IPartPrintTicket> ticket;
    const HRESULT hr = part->GetPrintTicket(&ticket);
    if (SUCCEEDED(hr)) {
        return MergeTicket(scope, ticket);
    }
    if (hr == kTicketManagerNoTicket) {
        // The slots must be emptied first because UpdateDefaultPTs skips full ones. If page 1 has
        // a ticket and page 2 has none, page 2 would otherwise keep page 1's settings instead of a
        // copy of the document's.
        FreePrintTickets(scope);
        return UpdateDefaultPTs(scope);
    }
    return hr;
}

// The three part overloads differ only in the scope they pass: the sequence stands for the job.
HRESULT PrintTicketManager::InitializeWithPrintTicket(const IFixedDocumentSequence* sequence)
{
    return TakePartTicket(sequence, kPTJobScope);
}

HRESULT PrintTicketManager::InitializeWithPrintTicket(const IFixedDocument* document)
{
    return TakePartTicket(document, kPTDocumentScope);
}

HRESULT PrintTicketManager::InitializeWithPrintTicket(const IFixedPage* page)
{
    return TakePartTicket(page, kPTPageScope);
}

// Resets the scope to inherited copies and then lays the given ticket over it. Filling first also
// creates the merged ticket of the scope above, which MergeTicket needs as its base in provider
// mode. With a null ticket the inherited copies remain.
HRESULT PrintTicketManager::InitializeWithPrintTicket(EPrintTicketScope scope, const IXMLDOMDocument2* ticket)
{
    FreePrintTickets(scope);
    HRESULT hr = UpdateDefaultPTs(scope);
    if (SUCCEEDED(hr) && ticket != nullptr) {
        hr = MergeTicket(scope, ticket);
    }
    return hr;
}

HRESULT PrintTicketManager::MergeTicket(EPrintTicketScope scope, const IPartPrintTicket* ticket)
{
    if (ticket == nullptr) {
        return E_POINTER;
    }
    CComPtr<IXMLDOMDocument2> document;
    HRESULT hr = CreateDomDocument60(&document);
    if (FAILED(hr)) {
        return hr;
    }
    CComPtr<IPrintReadStream> readStream;
    hr = const_cast<IPartPrintTicket*>(ticket)->GetStream(&readStream);
    if (FAILED(hr)) {
        return hr;
    }
    CComPtr<ISequentialStream> sequential;
    sequential.Attach(new pfp::PrintReadStreamToSeqStream(readStream));
    CComPtr<IStream> buffered;
    hr = TicketManagerBuffer(sequential, &buffered);
    if (FAILED(hr)) {
        return hr;
    }
    // The buffer stands at its end after the writes, so it is rewound before the DOM reads it.
    hr = buffered->Seek(0, STREAM_SEEK_SET, nullptr);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (SUCCEEDED(hr)) {
        hr = document->load(buffered, &loaded);
    }
    if (FAILED(hr)) {
        return hr;
    }
    if (loaded != VARIANT_TRUE) {
        return E_FAIL;
    }
    // The cast selects the DOM overload, which makes its own copy; this document is released on
    // return.
    return MergeTicket(scope, static_cast<const IXMLDOMDocument2*>(document));
}

// Stores a copy of the ticket in the slot of its scope and, in provider mode, also merges it over
// the merged ticket one level up: page over document, document over job, job over the default.
HRESULT PrintTicketManager::MergeTicket(EPrintTicketScope scope, const IXMLDOMDocument2* ticket)
{
    auto* source = const_cast<IXMLDOMDocument2*>(ticket);
    HRESULT hr = S_OK;
    CComPtr<IXMLDOMDocument2> copy;
    hr = SetPTFromDOMDoc(source, &copy);
    if (SUCCEEDED(hr)) {
        switch (scope) {
        case kPTPageScope:
            m_spPageTicket = copy;
            break;
        case kPTDocumentScope:
            m_spDocumentTicket = copy;
            break;
        case kPTJobScope:
            m_spJobTicket = copy;
            break;
        default:
            break;
        }
    }
    if (!m_bUseProvider) {
        return hr;
    }
    if (source == nullptr) {
        return E_POINTER;
    }
    IXMLDOMDocument2* base = nullptr;
    CComPtr<IXMLDOMDocument2>* merged = nullptr;
    switch (scope) {
    case kPTPageScope:
        base = m_spMergedDocumentTicket;
        // CComPtr overloads the & operator to expose its inner pointer for output arguments;
        // std::addressof gives the address of the smart pointer itself.
        merged = std::addressof(m_spMergedPageTicket);
        break;
    case kPTDocumentScope:
        base = m_spMergedJobTicket;
        merged = std::addressof(m_spMergedDocumentTicket);
        break;
    case kPTJobScope:
        base = m_spDefaultTicket;
        merged = std::addressof(m_spMergedJobTicket);
        break;
    default:
        return E_INVALIDARG;
    }
    // The scope above has not been filled yet, so there is nothing to merge onto.
    if (base == nullptr) {
        return E_PENDING;
    }
    // The merge goes into a local pointer, so a failed one leaves the scope's former merged ticket
    // in place.
    CComPtr<IXMLDOMDocument2> result;
    hr = GetMergedTicket(scope, source, base, &result);
    if (SUCCEEDED(hr)) {
        *merged = result;
    }
    return hr;
}

// Carries both tickets to the provider as serialised streams and parses its answer into a new
// document. Settings in the delta win over those in the base.
HRESULT PrintTicketManager::GetMergedTicket(EPrintTicketScope scope, IXMLDOMDocument2* delta, IXMLDOMDocument2* base,
                                            IXMLDOMDocument2** merged)
{
    if (m_hProvider == nullptr) {
        return E_PENDING;
    }
    if (merged == nullptr || delta == nullptr || base == nullptr) {
        return E_POINTER;
    }
    CComPtr<IStream> result;
    CComPtr<IStream> baseStream;
    CComPtr<IStream> deltaStream;
    HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &result);
    if (SUCCEEDED(hr)) {
        hr = CreateStreamOnHGlobal(nullptr, TRUE, &baseStream);
    }
    if (SUCCEEDED(hr)) {
        hr = CreateStreamOnHGlobal(nullptr, TRUE, &deltaStream);
    }
    // The DOM hands out its serialised text through save.
    if (SUCCEEDED(hr)) {
        hr = base->save(baseStream);
    }
    if (SUCCEEDED(hr)) {
        hr = delta->save(deltaStream);
    }
    if (FAILED(hr)) {
        return hr;
    }
    BSTR message = nullptr;
    {
        // Only the provider call runs as the user; the block ends the impersonation before the
        // result is parsed.
        SetThreadTokenWrapper impersonation(m_hUserToken);
        hr = PTMergeAndValidatePrintTicket(m_hProvider, baseStream, deltaStream, scope, result, &message);
    }
    // The provider may allocate a message on success or failure; it is freed unread, and a null is
    // accepted here.
    SysFreeString(message);
    if (SUCCEEDED(hr)) {
        hr = SetPTFromStream(result, merged);
    }
    return hr;
}

// Works for a scope no part was presented for, since the gaps are filled first. There is one
// reader per scope, so a later call for the same scope reloads the object that an earlier caller
// may still hold.
HRESULT PrintTicketManager::GetTicket(EPrintTicketScope scope, XpsFilterPrintTicket** ticket)
{
    if (ticket == nullptr) {
        return E_POINTER;
    }
    HRESULT hr = UpdateDefaultPTs(scope);
    if (FAILED(hr)) {
        return hr;
    }
    XpsFilterPrintTicket* reader = nullptr;
    IXMLDOMDocument2* current = nullptr;
    switch (scope) {
    case kPTPageScope:
        reader = &m_pagePrintTicket;
        current = m_spMergedPageTicket;
        break;
    case kPTDocumentScope:
        reader = &m_documentPrintTicket;
        current = m_spMergedDocumentTicket;
        break;
    case kPTJobScope:
        reader = &m_jobPrintTicket;
        current = m_spMergedJobTicket;
        break;
    default:
        return E_FAIL;
    }
    // Outside provider mode the merged ticket is null and is passed on as such; with the provider
    // a missing one is an error.
    if (m_bUseProvider && current == nullptr) {
        return E_FAIL;
    }
    try {
        // For the job scope the document and page tickets may still be null here, as only the
        // requested scope and those above it were filled. Exceptions from the reader become result
        // codes, and the caller's pointer is then left unset.
        reader->Initialize(scope, m_spDefaultTicket, m_spJobTicket, m_spDocumentTicket, m_spPageTicket, current,
                           m_strPrinterName, m_hUserToken);
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
    *ticket = reader;
    return S_OK;
}

// The map holds its own reference, so the part lives on after the caller releases it, and a second
// Initialise does not empty the map.
HRESULT PrintTicketManager::AddUpdatedPrintTicketToMap(IPartPrintTicket* ticket)
{
    if (ticket == nullptr) {
        return E_POINTER;
    }
    BSTR uri = nullptr;
    const HRESULT hr = ticket->GetUri(&uri);
    const CXString key = SUCCEEDED(hr) && uri != nullptr ? CXString(std::u16string(uri, SysStringLen(uri))) : CXString();
    SysFreeString(uri);
    m_mapUpdatedTickets.emplace(key, CComPtr<IPartPrintTicket>(ticket));  // an existing key keeps its first part
    return hr;
}

HRESULT PrintTicketManager::GetUpdatedPrintTicketFromMap(const CXString& uri, IPartPrintTicket** ticket)
{
    if (ticket == nullptr) {
        return E_POINTER;
    }
    const auto found = m_mapUpdatedTickets.find(uri);
    if (found == m_mapUpdatedTickets.end()) {
        *ticket = nullptr;
        // S_FALSE passes a SUCCEEDED test, so callers have to compare with S_OK or look at the
        // pointer.
        return S_FALSE;
    }
    *ticket = found->second;
    return S_OK;
}

HRESULT PrintTicketManager::GetDevmodeFromPrintTicketString(const WCHAR* ticketText, ByteBuffer& devmode)
{
    devmode.Clear();
    if (ticketText == nullptr) {
        return E_POINTER;
    }
    CComPtr<IXMLDOMDocument2> document;
    HRESULT hr = CreateDomDocument60(&document);
    if (FAILED(hr)) {
        return hr;
    }
    BSTR text = SysAllocString(ticketText);
    if (text == nullptr) {
        return E_OUTOFMEMORY;
    }
    VARIANT_BOOL loaded = VARIANT_FALSE;
    hr = document->loadXML(text, &loaded);
    SysFreeString(text);
    if (loaded != VARIANT_TRUE) {
        // A hard failure is returned as it is; text that merely does not parse gives S_FALSE with
        // the buffer already cleared.
        return FAILED(hr) ? hr : S_FALSE;
    }
    try {
        PrintTicketXmlDocument ticket(document);
        return ticket.GetDevmodeFromPrintTicket(devmode);
    } catch (const TavikComException& e) {
        // The exception may come after part of the data was written, so the buffer is emptied
        // again.
        devmode.Clear();
        return e.GetHresult();
    }
}
