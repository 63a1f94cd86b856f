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
#include <string>

#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "ticketrequest.h"
#include "win/unicodetext.h"

namespace {

using ticketbench::Bound;
using ticketbench::BoundProvider;

const std::string& Ticket()
{
    static const std::string ticket = ticketbench::MakeTicket(30);
    return ticket;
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
        if (const char* failure = ticketbench::RoundTrip(core, text, bound.devmode)) {
            state.SkipWithError(failure);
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
