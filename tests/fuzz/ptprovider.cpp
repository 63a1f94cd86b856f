// Print tickets and capabilities handed to the print-ticket provider, as the
// core driver's ticket side hands them over, on tavik-host's ticket printer
// (its capability caches seeded from its device-like model, the system's
// workflow plug-in beside the program). The first byte picks what the rest
// is:
//   0  a ticket: converted into a copy of the printer's default DEVMODE,
//      validated, its intents expanded, and the DEVMODE made back into a
//      ticket;
//   1  a delta ticket: merged into the printer's own ticket (the second byte
//      picks the scope), then the merged ticket as above;
//   2  capabilities: completed by the provider with the printer's ticket.
// The DEVMODE a conversion writes must keep its size and stay whole; every
// document written afterwards must still be one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "complugins/ptpcprovider/tavikptprovider.h"
#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "fuzzsupport.h"
#include "printticketprinter.h"
#include "ptcore/coreprintticketside.h"
#include "ptcore/printticketprovider.h"
#include "tavik/savedxml.h"
#include "win/comapartment.h"
#include "win/unicodetext.h"
#include "xml/xmldominterfaces.h"

namespace {

// The printer, the provider bound to it and the core driver's side over it,
// made once for the process.
struct BoundTicketPrinter {
    BoundTicketPrinter()
    {
        devmode = printer.DefaultDevmode();
        provider = new TavikPtProvider();
        DWORD options = 0;
        DWORD count = 0;
        BSTR* namespaces = nullptr;
        if (FAILED(provider->BindPrinter(printer.Handle(), 1, &options, &count, &namespaces))) {
            std::abort();
        }
        for (DWORD i = 0; namespaces != nullptr && i < count; ++i) {
            SysFreeString(namespaces[i]);
        }
        CoTaskMemFree(namespaces);
        const bool gpd = (provider->GetBaseDriverCapabilities() & TavikPtProvider::kBaseGpdFeatures) != 0;
        core = std::make_unique<CorePrintTicketSide>(provider, gpd, Utf16ToUtf8(PrintSchema::kUserKeywordsNamespaceUri));
        IXMLDOMDocument2* made = nullptr;
        if (FAILED(core->ConvertDevModeToPrintTicket(devmode, &made))) {
            std::abort();
        }
        ticketText = tavik::test::SavedDocument(made);
        made->Release();
        if (FAILED(PTOpenProvider(CXString(PrintTicketPrinter::kName).c_str(), 1, &platformProvider))) {
            std::abort();
        }
    }

    PrintTicketPrinter printer;
    std::vector<std::uint8_t> devmode;
    TavikPtProvider* provider = nullptr;
    std::unique_ptr<CorePrintTicketSide> core;
    // The printer's own ticket, as text.
    std::string ticketText;
    HPTPROVIDER platformProvider = nullptr;
};

BoundTicketPrinter& Bound()
{
    static BoundTicketPrinter* const bound = new BoundTicketPrinter();
    return *bound;
}

CComPtr<IStream> Stream(const std::uint8_t* data, std::size_t size)
{
    CComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(data, static_cast<UINT>(size)));
    return stream;
}
CComPtr<IStream> Stream(const std::string& text)
{
    return Stream(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void RequireDocument(IXMLDOMDocument2* document)
{
    if (document != nullptr && tavik::test::SavedDocument(document).empty()) {
        std::abort();
    }
}

// The ticket into a copy of the default DEVMODE and back, as a driver's
// caller asks for them.
void ConvertTicket(BoundTicketPrinter& bound, IXMLDOMDocument2* ticket)
{
    std::vector<std::uint8_t> devmode = bound.devmode;
    if (SUCCEEDED(bound.core->ConvertPrintTicketToDevMode(ticket, devmode))) {
        if (devmode.size() != bound.devmode.size() || !IsDevmodeWithinBytes(devmode.data(), devmode.size())) {
            std::abort();
        }
        IXMLDOMDocument2* back = nullptr;
        if (SUCCEEDED(bound.core->ConvertDevModeToPrintTicket(devmode, &back)) && back != nullptr) {
            RequireDocument(back);
            back->Release();
        }
    }
    RequireDocument(ticket);
    bound.core->ValidatePrintTicket(ticket);
    bound.provider->ExpandIntentOptions(ticket);
    RequireDocument(ticket);
}

// The stream's document, read from its start; null when it is none.
CComPtr<IXMLDOMDocument2> Load(IStream* stream)
{
    CComPtr<IXMLDOMDocument2> document;
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (CreateDomDocument60(&document) != S_OK || FAILED(stream->Seek(0, STREAM_SEEK_SET, nullptr)) ||
        document->load(stream, &loaded) != S_OK) {
        return nullptr;
    }
    return document;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    BoundTicketPrinter& bound = Bound();
    switch (data[0] % 3) {
    case 0: {
        CComPtr<IXMLDOMDocument2> ticket = Load(Stream(data + 1, size - 1));
        if (ticket != nullptr) {
            ConvertTicket(bound, ticket);
        }
        break;
    }
    case 1: {
        if (size < 2) {
            return 0;
        }
        const auto scope = static_cast<EPrintTicketScope>(data[1] % 3);
        CComPtr<IStream> base = Stream(bound.ticketText);
        CComPtr<IStream> delta = Stream(data + 2, size - 2);
        CComPtr<IStream> result = Stream(nullptr, 0);
        BSTR message = nullptr;
        const HRESULT merged =
            PTMergeAndValidatePrintTicket(bound.platformProvider, base, delta, scope, result, &message);
        SysFreeString(message);
        if (SUCCEEDED(merged)) {
            CComPtr<IXMLDOMDocument2> ticket = Load(result);
            if (ticket == nullptr) {
                // The merge of two tickets must be a document.
                std::abort();
            }
            ConvertTicket(bound, ticket);
        }
        break;
    }
    default: {
        CComPtr<IXMLDOMDocument2> capabilities = Load(Stream(data + 1, size - 1));
        CComPtr<IXMLDOMDocument2> ticket = Load(Stream(bound.ticketText));
        if (capabilities != nullptr && ticket != nullptr) {
            bound.provider->CompletePrintCapabilities(ticket, capabilities);
            RequireDocument(capabilities);
            RequireDocument(ticket);
        }
        break;
    }
    }
    return 0;
}
