// One request through the print-ticket provider's sixteen converters: a
// thirty-feature ticket into the DEVMODE of a bound provider and the DEVMODE
// back into a ticket, as the core driver's ticket side makes them. In the
// same run: xmllint --noout on the same ticket (a process per run) and
// libxml2's in-memory parse of it alone. The provider's time over each of
// the two is its ratio counter.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "complugins/ptpcprovider/tavikptprovider.h"
#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "printticketprinter.h"
#include "ptcore/coreprintticketside.h"
#include "win/comapartment.h"
#include "win/unicodetext.h"
#include "xml/xmldominterfaces.h"

namespace {

// The features the converters know, then private ones up to thirty.
std::string MakeTicket()
{
    std::string body;
    const auto feature = [&](const std::string& name, const std::string& option) {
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
    body += "<psf:Feature name=\"psk:JobNUpAllDocumentsContiguously\"><psf:Option><psf:ScoredProperty "
            "name=\"psk:PagesPerSheet\"><psf:Value xsi:type=\"xsd:integer\">4</psf:Value></psf:ScoredProperty>"
            "</psf:Option></psf:Feature>\n";
    body += "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">2"
            "</psf:Value></psf:ParameterInit>\n";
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

const std::string& Ticket()
{
    static const std::string ticket = MakeTicket();
    return ticket;
}

// The state folder, the printer and a provider bound to it, made once.
struct BoundProvider {
    BoundProvider()
    {
        char folder[] = "/tmp/tavik-bench-XXXXXX";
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
        for (DWORD i = 0; namespaces != nullptr && i < count; ++i) {
            SysFreeString(namespaces[i]);
        }
        CoTaskMemFree(namespaces);
    }
    std::unique_ptr<PrintTicketPrinter> printer;
    std::vector<std::uint8_t> devmode;
    TavikPtProvider* provider = nullptr;
};

BoundProvider& Bound()
{
    static BoundProvider* const bound = new BoundProvider();
    return *bound;
}

double g_libxml2Seconds = 0;
double g_xmllintSeconds = 0;

void LibxmlParseAlone(benchmark::State& state)
{
    const std::string& ticket = Ticket();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        xmlDocPtr document = xmlReadMemory(ticket.data(), static_cast<int>(ticket.size()), "ticket.xml", nullptr,
                                           XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        benchmark::DoNotOptimize(document);
        xmlFreeDoc(document);
    }
    g_libxml2Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                       static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(LibxmlParseAlone)->Unit(benchmark::kMicrosecond);

void XmllintProcess(benchmark::State& state)
{
    const std::string path = std::string(std::getenv("TAVIK_ROOT") != nullptr ? std::getenv("TAVIK_ROOT") : "/tmp") +
                             "/bench-ticket.xml";
    std::ofstream(path, std::ios::binary) << Ticket();
    const std::string command = "xmllint --noout --nonet " + path;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("xmllint failed (scripts/bootstrap installs it)");
            break;
        }
    }
    g_xmllintSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                       static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(XmllintProcess)->Unit(benchmark::kMillisecond)->Iterations(50);

void ProviderRequest(benchmark::State& state)
{
    BoundProvider& bound = Bound();
    CorePrintTicketSide core(bound.provider, false, Utf16ToUtf8(PrintSchema::kUserKeywordsNamespaceUri));
    const std::u16string text = Utf8ToUtf16(Ticket());
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        IXMLDOMDocument2* ticket = nullptr;
        CreateDomDocument60(&ticket);
        BSTR source = SysAllocString(text.c_str());
        VARIANT_BOOL loaded = VARIANT_FALSE;
        ticket->loadXML(source, &loaded);
        SysFreeString(source);
        std::vector<std::uint8_t> devmode = bound.devmode;
        if (FAILED(core.ConvertPrintTicketToDevMode(ticket, devmode))) {
            state.SkipWithError("the ticket's conversion failed");
        }
        IXMLDOMDocument2* back = nullptr;
        if (FAILED(core.ConvertDevModeToPrintTicket(devmode, &back))) {
            state.SkipWithError("the DEVMODE's conversion failed");
        }
        ticket->Release();
        if (back != nullptr) {
            back->Release();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                           static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    if (g_libxml2Seconds > 0) {
        state.counters["over_libxml2_parse"] = seconds / g_libxml2Seconds;
    }
    if (g_xmllintSeconds > 0) {
        state.counters["over_xmllint_process"] = seconds / g_xmllintSeconds;
    }
}
BENCHMARK(ProviderRequest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
