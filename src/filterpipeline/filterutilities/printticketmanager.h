// The print tickets of an XPS job, as a filter meets them: the user's
// default ticket, and for each scope (job, document, page) the part's own
// ticket or a copy of the one above; in provider mode also the chain merged
// through the platform's print-ticket provider. Hands out the typed ticket
// readers per scope and keeps the ticket parts a filter has rewritten.
// Tickets are outside input: they are read by the hardened DOM (no DTD, no
// entities, no network, its size cap).
#pragma once

#include <map>

#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "ptcore/printticketprovider.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/comptr.h"
#include "win/printticketscope.h"
#include "win/xpsdocument.h"
#include "xml/xmldominterfaces.h"

class PrintTicketManager {
public:
    PrintTicketManager();
    PrintTicketManager(const PrintTicketManager&) = delete;
    PrintTicketManager& operator=(const PrintTicketManager&) = delete;
    virtual ~PrintTicketManager();

    // Loads the default ticket from the stream, for the printer and the
    // job's user (whose token covers only the provider's calls).
    HRESULT Initialise(IPrintReadStream* defaultTicket, const CXString& printerName, HANDLE userToken);

    // The part's ticket, or (0x80070490: none) the scope filled from above.
    HRESULT InitializeWithPrintTicket(const IFixedDocumentSequence* sequence);
    HRESULT InitializeWithPrintTicket(const IFixedDocument* document);
    HRESULT InitializeWithPrintTicket(const IFixedPage* page);
    HRESULT InitializeWithPrintTicket(EPrintTicketScope scope, const IXMLDOMDocument2* ticket);

    // Borrowed: the manager keeps the reader.
    HRESULT GetTicket(EPrintTicketScope scope, XpsFilterPrintTicket** ticket);

    // The first part per URI is kept.
    HRESULT AddUpdatedPrintTicketToMap(IPartPrintTicket* ticket);
    // Borrowed (not AddRef'ed); S_FALSE and null when absent.
    HRESULT GetUpdatedPrintTicketFromMap(const CXString& uri, IPartPrintTicket** ticket);

    IXMLDOMDocument2* GetPtrToDefaultPrintTicket() const { return m_spDefaultTicket; }
    HANDLE GetUserToken() const { return m_hUserToken; }
    CXString GetPrinterName() const { return m_strPrinterName; }

    static HRESULT SetPTFromStream(IStream* stream, IXMLDOMDocument2** ticket);
    // S_OK with the snapshot's DEVMODE; S_FALSE and an empty buffer for text
    // that does not parse as a ticket.
    static HRESULT GetDevmodeFromPrintTicketString(const WCHAR* ticketText, ByteBuffer& devmode);

    // Set by the filters that embed the manager, before Initialise.
    bool m_bUseProvider = false;

private:
    // The editor copies the default ticket as the manager copies tickets.
    friend class PrintTicketEditor;

    HRESULT InitialisePrintTickets(IStream* stream);
    static HRESULT SetPTFromDOMDoc(IXMLDOMDocument2* source, IXMLDOMDocument2** copy);
    HRESULT MergeTicket(EPrintTicketScope scope, const IPartPrintTicket* ticket);
    HRESULT MergeTicket(EPrintTicketScope scope, const IXMLDOMDocument2* ticket);
    HRESULT GetMergedTicket(EPrintTicketScope scope, IXMLDOMDocument2* delta, IXMLDOMDocument2* base,
                            IXMLDOMDocument2** merged);
    HRESULT UpdateDefaultPTs(EPrintTicketScope scope);
    void FreePrintTickets(EPrintTicketScope scope);
    void CloseProvider();
    template <class Part>
    HRESULT TakePartTicket(const Part* part, EPrintTicketScope scope);

    CComPtr<IXMLDOMDocument2> m_spDefaultTicket;
    CComPtr<IXMLDOMDocument2> m_spJobTicket;
    XpsFilterPrintTicket m_jobPrintTicket;
    CComPtr<IXMLDOMDocument2> m_spMergedJobTicket;
    CComPtr<IXMLDOMDocument2> m_spDocumentTicket;
    XpsFilterPrintTicket m_documentPrintTicket;
    CComPtr<IXMLDOMDocument2> m_spMergedDocumentTicket;
    CComPtr<IXMLDOMDocument2> m_spPageTicket;
    XpsFilterPrintTicket m_pagePrintTicket;
    CComPtr<IXMLDOMDocument2> m_spMergedPageTicket;
    HPTPROVIDER m_hProvider = nullptr;
    HANDLE m_hUserToken;
    CXString m_strPrinterName;
    std::map<CXString, CComPtr<IPartPrintTicket>> m_mapUpdatedTickets;
};
