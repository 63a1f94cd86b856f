/*
 * Gives the job, a document or a page of an XPS package a print ticket to edit and sets the result
 * back on that part. Construction fixes the scope and looks for an existing ticket. The caller
 * then takes either an XML document loaded from that ticket or an emptied copy of the default one;
 * both ways open a new ticket part with a write stream. CommitChanges saves the XML into that
 * stream, sets the new ticket and records it with the manager. Editors of parts that share a
 * ticket use the manager's map, looked up by URI, to pick up a ticket already rewritten.
 */
#include "filterpipeline/filterutilities/printticketeditor.h"

#include "filterpipeline/filterutilities/printreadstreamtoistream.h"
#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/tavikcomexception.h"
#include "win/combstr.h"
#include "win/comapartment.h"

namespace {

constexpr const char16_t* kEditorXmlnsNamespace = u"http://www.w3.org/2000/xmlns/";

}  // namespace

// Each constructor fills just one of the sequence, document and page pointers, and later calls
// choose the part by which one is set. The manager is kept by address and must outlive the editor.
PrintTicketEditor::PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedDocumentSequence* sequence,
                                     PrintTicketManager& manager)
    : m_eScope(kPTJobScope), m_spSequence(sequence), m_pManager(&manager), m_spConsumer(consumer)
{
    ReadExistingTicket();
}

// The document number serves only to build part names.
PrintTicketEditor::PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedDocument* document,
                                     std::uint32_t documentNumber, PrintTicketManager& manager)
    : m_eScope(kPTDocumentScope), m_spDocument(document), m_pManager(&manager), m_uDocumentNumber(documentNumber),
      m_spConsumer(consumer)
{
    ReadExistingTicket();
}

PrintTicketEditor::PrintTicketEditor(IXpsDocumentConsumer* consumer, IFixedPage* page, std::uint32_t pageNumber,
                                     PrintTicketManager& manager)
    : m_eScope(kPTPageScope), m_spPage(page), m_pManager(&manager), m_uPartPageNumber(pageNumber), m_spConsumer(consumer)
{
    ReadExistingTicket();
}

PrintTicketEditor::~PrintTicketEditor()
{
    // Drops the XML wrapper before the members, among them the DOM pointer it was built on, are
    // destroyed.
    m_pTicketDocument.reset();
}

void PrintTicketEditor::ReadExistingTicket()
{
    CComPtr<IPartPrintTicket> ticket;
    // Stays a failure when the part pointer given was null, so the editor then counts as having no
    // ticket.
    HRESULT hr = E_POINTER;
    if (m_spSequence != nullptr) {
        hr = m_spSequence->GetPrintTicket(&ticket);
    } else if (m_spDocument != nullptr) {
        hr = m_spDocument->GetPrintTicket(&ticket);
    } else if (m_spPage != nullptr) {
        hr = m_spPage->GetPrintTicket(&ticket);
    }
    // Only S_OK with a ticket counts; another success code means there is none.
    if (hr == S_OK && ticket != nullptr) {
        m_spExistingTicket = ticket;
        m_bHasExistingTicket = true;
        // The name is made without a unique number, so that editors of the same scope sharing one
        // ticket arrive at the same URI and find each other's result in the map.
        GetUriWithScopeSuffixAdded(ticket, m_strTicketUri, false);
    }
}

// Puts a scope mark, and on request a number, before the extension. At page scope
// "/Metadata/PT.xml" becomes "/Metadata/PT_p.xml"; made unique for page 3 at tick count 255 it is
// "/Metadata/PT_p_3_ff.xml". On failure uri is left empty.
HRESULT PrintTicketEditor::GetUriWithScopeSuffixAdded(IPartPrintTicket* ticket, CXString& uri, bool unique)
{
    uri = CXString();
    if (ticket == nullptr) {
        return E_POINTER;
    }
    BSTR text = nullptr;
    const HRESULT hr = ticket->GetUri(&text);
    if (FAILED(hr)) {
        SysFreeString(text);
        return hr;
    }
    // Copied by its stored length, and before the string is freed below.
    const std::u16string original = text == nullptr ? std::u16string() : std::u16string(text, SysStringLen(text));
    SysFreeString(text);

    std::u16string suffix;
    if (m_eScope == kPTPageScope) {
        suffix = u"_p";
    } else if (m_eScope == kPTDocumentScope) {
        // A job ticket keeps its plain name unless that name already carries a document or page
        // mark; only then is "_j" added to tell it apart.
        suffix = u"_d";
    } else if (original.find(u"_d.") != std::u16string::npos || original.find(u"_p.") != std::u16string::npos) {
        suffix = u"_j";
    }
    const std::size_t dot = original.rfind(u'.');
    std::u16string name = dot == std::u16string::npos ? original : original.substr(0, dot);
    const std::u16string extension = dot == std::u16string::npos ? std::u16string() : original.substr(dot);
    // A name that already ends in the mark does not get it twice. The size test comes first, as
    // the subtraction would wrap for a name shorter than the mark.
    if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        name += suffix;
    }
    std::u16string result = name;
    if (unique) {
        const DWORD ticks = GetTickCount();
        if (m_eScope == kPTJobScope) {
            result += TavikUtilities::formatString("_%u", ticks).Str();
        } else {
            const std::uint32_t number = m_eScope == kPTDocumentScope ? m_uDocumentNumber : m_uPartPageNumber;
            result += TavikUtilities::formatString("_%u_%x", number, ticks).Str();
        }
    }
    uri = CXString(result + extension);
    return S_OK;
}

bool PrintTicketEditor::HasPrintTicketAlreadyBeenUpdatedForThisUri()
{
    if (!m_bHasExistingTicket) {
        return false;
    }
    IPartPrintTicket* mapped = nullptr;
    // Only the presence of a match matters here; the returned pointer is neither used nor
    // released.
    return m_pManager->GetUpdatedPrintTicketFromMap(m_strTicketUri, &mapped) == S_OK;
}

HRESULT PrintTicketEditor::SetTicketOnPart(IPartPrintTicket* ticket)
{
    if (m_spSequence != nullptr) {
        return m_spSequence->SetPrintTicket(ticket);
    }
    if (m_spDocument != nullptr) {
        return m_spDocument->SetPrintTicket(ticket);
    }
    if (m_spPage != nullptr) {
        return m_spPage->SetPrintTicket(ticket);
    }
    return E_INVALIDARG;
}

// S_FALSE means the map has no ticket for this URI and the part is unchanged. A sequence gets
// E_INVALIDARG even when there is a match.
HRESULT PrintTicketEditor::TryToSynchAndCommitThisPrintTicketWithMatchFromMap()
{
    IPartPrintTicket* mapped = nullptr;
    if (m_pManager->GetUpdatedPrintTicketFromMap(m_strTicketUri, &mapped) != S_OK) {
        return S_FALSE;
    }
    // Only documents and pages share a rewritten ticket.
    if (m_spDocument != nullptr) {
        return m_spDocument->SetPrintTicket(mapped);
    }
    if (m_spPage != nullptr) {
        return m_spPage->SetPrintTicket(mapped);
    }
    return E_INVALIDARG;
}

HRESULT PrintTicketEditor::NewTicketPart(const CXString& uri)
{
    CComPtr<IUnknown> part;
    // Released before its address is passed out; otherwise the old stream's reference would be
    // overwritten and never given up.
    m_spWriteStream.Release();
    HRESULT hr = m_spConsumer->GetNewEmptyPart(uri.Str().c_str(), IPartPrintTicket::kIid, &part, &m_spWriteStream);
    if (FAILED(hr)) {
        return hr;
    }
    m_spNewTicket.Release();
    // A call that succeeds without delivering a part is turned into an error here.
    hr = part == nullptr ? E_POINTER
                         : part->QueryInterface(IPartPrintTicket::kIid, reinterpret_cast<void**>(&m_spNewTicket));
    return hr;
}

// Loads the existing ticket for editing. S_FALSE, which SUCCEEDED accepts, means there is no
// ticket or it was already rewritten, and *document is not set; callers must compare with S_OK.
// The document handed out stays owned by the editor.
HRESULT PrintTicketEditor::TryToGetPointerToPrintTicketXmlDocument(PrintTicketXmlDocument** document)
{
    if (!m_bHasExistingTicket || HasPrintTicketAlreadyBeenUpdatedForThisUri()) {
        return S_FALSE;
    }
    if (m_spConsumer == nullptr) {
        return E_PENDING;
    }
    if (document == nullptr) {
        return E_POINTER;
    }
    // A repeated call returns the same document and its edits, without opening a second part.
    if (m_pTicketDocument != nullptr) {
        *document = m_pTicketDocument.get();
        return S_OK;
    }
    HRESULT hr = NewTicketPart(m_strTicketUri);
    if (FAILED(hr)) {
        return hr;
    }
    try {
        CComPtr<IPrintReadStream> readStream;
        hr = m_spExistingTicket->GetStream(&readStream);
        if (FAILED(hr)) {
            return hr;
        }
        CComPtr<IStream> stream;
        // Attach takes over the new object without adding a reference.
        stream.Attach(new CPrintReadStreamToIStream(readStream));
        m_spTicketDom.Release();
        // A ticket that does not load leaves a document whose operations report it.
        PrintTicketManager::SetPTFromStream(stream, &m_spTicketDom);
        m_pTicketDocument = std::make_unique<PrintTicketXmlDocument>(m_spTicketDom);
        hr = S_OK;
        CComBSTR privateUri(PrintSchema::kUserKeywordsNamespaceUri);
        CComBSTR prefix;
        // S_FALSE means that no prefix is bound to the private namespace; "tk" is then declared on
        // the root. A ticket with its own prefix keeps it.
        if (m_pTicketDocument->GetPrefixFromURI(privateUri, &prefix) == S_FALSE) {
            CComPtr<IXMLDOMElement> root;
            hr = m_spTicketDom == nullptr ? E_PENDING : m_spTicketDom->get_documentElement(&root);
            if (SUCCEEDED(hr) && root != nullptr) {
                // A namespace declaration is itself an attribute in the xmlns namespace, so it has
                // to be created there.
                hr = m_pTicketDocument->AppendXMLAttribute(root, CComBSTR(u"xmlns:tk"), CComBSTR(kEditorXmlnsNamespace),
                                                           privateUri);
            }
        }
        if (SUCCEEDED(hr)) {
            *document = m_pTicketDocument.get();
        }
        return hr;
    } catch (const TavikComException& e) {
        // An exception may carry a success code; the document is then still handed out, so that a
        // success result comes with a pointer.
        if (SUCCEEDED(e.GetHresult()) && m_pTicketDocument != nullptr) {
            *document = m_pTicketDocument.get();
        }
        return e.GetHresult();
    }
}

HRESULT PrintTicketEditor::GetPointerToNewEmptyPrintTicketXmlDocument(PrintTicketXmlDocument** document)
{
    // The counterpart of TryToGetPointerToPrintTicketXmlDocument: an editor with an existing
    // ticket cannot start an empty one.
    if (m_bHasExistingTicket) {
        return E_FAIL;
    }
    if (m_spConsumer == nullptr) {
        return E_PENDING;
    }
    if (document == nullptr) {
        return E_POINTER;
    }
    if (m_pTicketDocument != nullptr) {
        *document = m_pTicketDocument.get();
        return S_OK;
    }
    // The tick count sets the names of successive tickets for one part apart, as in
    // "/METADATA/Page_3_PT_5000.xml".
    const DWORD ticks = GetTickCount();
    CXString uri;
    if (m_eScope == kPTJobScope) {
        uri = TavikUtilities::formatString("/METADATA/Job_PT_%u.xml", ticks);
    } else if (m_eScope == kPTDocumentScope) {
        uri = TavikUtilities::formatString("/METADATA/Doc_%d_PT_%u.xml", m_uDocumentNumber, ticks);
    } else {
        uri = TavikUtilities::formatString("/METADATA/Page_%d_PT_%u.xml", m_uPartPageNumber, ticks);
    }
    HRESULT hr = NewTicketPart(uri);
    if (FAILED(hr)) {
        return hr;
    }
    try {
        IXMLDOMDocument2* defaultTicket = m_pManager->GetPtrToDefaultPrintTicket();
        if (defaultTicket == nullptr) {
            return E_PENDING;
        }
        CComPtr<IXMLDOMDocument2> copy;
        // The children are removed from a copy, because the manager's default ticket must stay
        // complete for other editors.
        hr = PrintTicketManager::SetPTFromDOMDoc(defaultTicket, &copy);
        if (FAILED(hr)) {
            return hr;
        }
        m_spTicketDom = copy;
        m_pTicketDocument = std::make_unique<PrintTicketXmlDocument>(m_spTicketDom);
        CComPtr<IXMLDOMElement> root;
        hr = m_spTicketDom->get_documentElement(&root);
        // The children go one by one from the last: an empty root with the
        // default ticket's declarations remains.
        while (SUCCEEDED(hr) && root != nullptr) {
            CComPtr<IXMLDOMNode> child;
            CComPtr<IXMLDOMNodeList> children;
            // The list is fetched anew on each pass, so count - 1 is the current last child. Three
            // children go as 2, 1, 0; the fourth pass finds none and leaves with a success code.
            hr = root->get_childNodes(&children);
            LONG count = 0;
            if (SUCCEEDED(hr)) {
                hr = children->get_length(&count);
            }
            if (FAILED(hr) || count == 0) {
                break;
            }
            hr = children->get_item(count - 1, &child);
            CComPtr<IXMLDOMNode> removed;
            if (SUCCEEDED(hr)) {
                hr = root->removeChild(child, &removed);
            }
        }
        if (SUCCEEDED(hr)) {
            *document = m_pTicketDocument.get();
        }
        return hr;
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}

// Needs one of the two document getters to have opened a part first; without a new ticket it
// returns E_FAIL. The content is written and the stream closed before the ticket is set on its
// part.
HRESULT PrintTicketEditor::CommitChanges()
{
    if (m_spWriteStream != nullptr) {
        if (m_pTicketDocument != nullptr && m_spTicketDom != nullptr) {
            CComPtr<IStream> serialised;
            HRESULT hr = CreateStreamOnHGlobal(nullptr, TRUE, &serialised);
            if (SUCCEEDED(hr)) {
                hr = m_spTicketDom->save(serialised);
            }
            if (SUCCEEDED(hr)) {
                // Saving leaves the position at the end; without the rewind the first read would
                // return nothing and the part would stay empty.
                hr = serialised->Seek(0, STREAM_SEEK_SET, nullptr);
            }
            char piece[8192];
            // Copies in pieces until a read returns nothing: 20000 bytes go as 8192, 8192 and
            // 3616.
            while (SUCCEEDED(hr)) {
                ULONG read = 0;
                hr = serialised->Read(piece, sizeof piece, &read);
                if (FAILED(hr) || read == 0) {
                    break;
                }
                ULONG written = 0;
                hr = m_spWriteStream->WriteBytes(piece, read, &written);
            }
        }
        m_spWriteStream->Close();
        // With the pointer cleared, a later commit does not write to the closed stream again.
        m_spWriteStream.Release();
    }
    if (m_spNewTicket == nullptr) {
        return E_FAIL;
    }
    const HRESULT hr = SetTicketOnPart(m_spNewTicket);
    // Lets later editors whose ticket has the same URI find this one and reuse it through
    // TryToSynchAndCommitThisPrintTicketWithMatchFromMap.
    m_pManager->AddUpdatedPrintTicketToMap(m_spNewTicket);
    return hr;
}
