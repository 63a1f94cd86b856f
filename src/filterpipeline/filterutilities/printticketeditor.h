// Replaces the print ticket of one part of an XPS job (the sequence, a
// document or a page): gives the filter an editable copy of the part's
// ticket, or an empty one, writes it into a new ticket part and sets that
// on the part. Parts that shared one ticket share its rewritten copy,
// through the manager's map of rewritten tickets.
#pragma once

#include <cstdint>
#include <memory>

#include "filterpipeline/filterutilities/printticketmanager.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/cxstring.h"
#include "win/comptr.h"
#include "win/printticketscope.h"
#include "win/xpsdocument.h"

class PrintTicketEditor {
public:
    PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedDocumentSequence* sequence, PrintTicketManager& manager);
    PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedDocument* document, std::uint32_t documentNumber,
                      PrintTicketManager& manager);
    PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedPage* page, std::uint32_t pageNumber,
                      PrintTicketManager& manager);
    PrintTicketEditor(const PrintTicketEditor&) = delete;
    PrintTicketEditor& operator=(const PrintTicketEditor&) = delete;
    virtual ~PrintTicketEditor();
    virtual void Dump() const {}

    bool DoesPartHaveExistingPrintTicket() const { return m_bHasExistingTicket; }
    bool HasPrintTicketAlreadyBeenUpdatedForThisUri();
    // Sets the rewritten ticket from the map on the part; S_FALSE when none.
    HRESULT TryToSynchAndCommitThisPrintTicketWithMatchFromMap();
    // The editor keeps the documents it hands out.
    HRESULT TryToGetPointerToPrintTicketXmlDocument(PrintTicketXmlDocument** document);
    HRESULT GetPointerToNewEmptyPrintTicketXmlDocument(PrintTicketXmlDocument** document);
    HRESULT CommitChanges();
    // The ticket's URI with the editor's scope suffix ("_p", "_d", "_j"),
    // and with unique a number and the tick count before the extension.
    HRESULT GetUriWithScopeSuffixAdded(IPartPrintTicket* ticket, CXString& uri, bool unique);

private:
    void ReadExistingTicket();
    HRESULT NewTicketPart(const CXString& uri);
    HRESULT SetTicketOnPart(IPartPrintTicket* ticket);

    EPrintTicketScope m_eScope;
    CComPtr<IFixedDocumentSequence> m_spSequence;
    CComPtr<IFixedDocument> m_spDocument;
    CComPtr<IFixedPage> m_spPage;
    bool m_bHasExistingTicket = false;
    PrintTicketManager* m_pManager;
    std::uint32_t m_uDocumentNumber = 0;
    std::uint32_t m_uPartPageNumber = 0;
    CComPtr<IXpsDocumentConsumer> m_spConsumer;
    CXString m_strTicketUri;
    CComPtr<IPartPrintTicket> m_spExistingTicket;
    CComPtr<IPartPrintTicket> m_spNewTicket;
    CComPtr<IPrintWriteStream> m_spWriteStream;
    CComPtr<IXMLDOMDocument2> m_spTicketDom;
    std::unique_ptr<PrintTicketXmlDocument> m_pTicketDocument;
};
