/*
 * Makes print tickets with a chosen number of settings and takes a ticket through a conversion to
 * DEVMODE bytes and back. One provider, bound to one printer, is made on first use and shared by
 * later callers, along with that printer's default DEVMODE. The data root is settled before the
 * printer is created, and the printer before the provider is bound to it.
 */
#include "ticketrequest.h"

#include <cstdlib>

#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "win/comapartment.h"
#include "win/unicodetext.h"
#include "xml/xmldominterfaces.h"

namespace ticketbench {

// Settings are added in a fixed order until the number asked for is reached, so a larger ticket
// starts with the settings of a smaller one. Asking for 11 gives the ten plain features and the
// pages-per-sheet one, but no copies. The most is 30: ten, two and the eighteen numbered ones; a
// larger number gives the same 30.
std::string MakeTicket(std::size_t settings)
{
    std::string body;
    std::size_t made = 0;
    const auto feature = [&](const std::string& name, const std::string& option) {
        // Refused settings are counted too, which does no harm: once the count has reached the
        // limit it stays there.
        if (made++ >= settings) {
            return;
        }
        body += "<psf:Feature name=\"" + name + "\"><psf:Option name=\"" + option + "\"/></psf:Feature>\n";
    };
    feature("psk:PageOrientation", "psk:Landscape");
    feature("psk:DocumentCollate", "psk:Collated");
    feature("psk:JobDuplexAllDocumentsContiguously", "psk:TwoSidedLongEdge");
    feature("psk:PageMediaSize", "psk:ISOA4");
    feature("psk:PageInputBin", "psk:AutoSelect");
    feature("psk:PageMediaType", "psk:Plain");
    feature("psk:PageMediaColor", "psk:White");
    feature("psk:PageOutputQuality", "psk:Normal");
    feature("psk:PageColorManagement", "psk:Device");
    feature("psk:JobStapleAllDocuments", "psk:None");
    if (made++ < settings) {
        body += "<psf:Feature name=\"psk:JobNUpAllDocumentsContiguously\"><psf:Option><psf:ScoredProperty "
                "name=\"psk:PagesPerSheet\"><psf:Value xsi:type=\"xsd:integer\">4</psf:Value></psf:ScoredProperty>"
                "</psf:Option></psf:Feature>\n";
    }
    if (made++ < settings) {
        body += "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">2"
                "</psf:Value></psf:ParameterInit>\n";
    }
    for (int i = 12; i < 30; ++i) {
        feature("tk:BenchFeature" + std::to_string(i), "tk:Option" + std::to_string(i));
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<psf:PrintTicket version=\"1\" "
           "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
           "xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "xmlns:tk=\"" +
           Utf16ToUtf8(PrintSchema::kUserKeywordsNamespaceUri) + "\">\n" + body + "</psf:PrintTicket>\n";
}

BoundProvider::BoundProvider()
{
    char folder[] = "/tmp/tavik-bench-XXXXXX";
    // A root already in the environment is kept. The folder name is a local array because mkdtemp
    // writes the final name into it, and setenv takes its own copy.
    if (std::getenv("TAVIK_ROOT") == nullptr && mkdtemp(folder) != nullptr) {
        setenv("TAVIK_ROOT", folder, 1);
    }
    printer = std::make_unique<PrintTicketPrinter>();
    devmode = printer->DefaultDevmode();
    provider = new TavikPtProvider();
    DWORD options = 0;
    DWORD count = 0;
    BSTR* namespaces = nullptr;
    provider->BindPrinter(printer->Handle(), 1, &options, &count, &namespaces);
    // The namespace strings are freed one by one before the array that holds them; CoTaskMemFree
    // accepts null.
    for (DWORD i = 0; namespaces != nullptr && i < count; ++i) {
        SysFreeString(namespaces[i]);
    }
    CoTaskMemFree(namespaces);
}

BoundProvider& Bound()
{
    // Allocated once and never deleted, so no destructor runs for it at process exit.
    static BoundProvider* const bound = new BoundProvider();
    return *bound;
}

// Returns null on success, otherwise a string literal that the caller must not free.
const char* RoundTrip(CorePrintTicketSide& core, const std::u16string& text, const std::vector<std::uint8_t>& devmode)
{
    IXMLDOMDocument2* ticket = nullptr;
    CreateDomDocument60(&ticket);
    BSTR source = SysAllocString(text.c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    ticket->loadXML(source, &loaded);
    SysFreeString(source);
    // The conversions get a copy, so the caller's bytes are unchanged for the next trip.
    std::vector<std::uint8_t> copy = devmode;
    const char* failure = nullptr;
    if (FAILED(core.ConvertPrintTicketToDevMode(ticket, copy))) {
        failure = "the ticket's conversion failed";
    }
    IXMLDOMDocument2* back = nullptr;
    // The way back runs even when the first conversion failed, but the first failure is the one
    // reported.
    if (FAILED(core.ConvertDevModeToPrintTicket(copy, &back)) && failure == nullptr) {
        failure = "the DEVMODE's conversion failed";
    }
    ticket->Release();
    if (back != nullptr) {
        back->Release();
    }
    return failure;
}

}  // namespace ticketbench
