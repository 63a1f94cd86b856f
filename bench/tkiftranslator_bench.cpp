// The TKIF job ticket of a whole populated model: export, and import into
// a model of the same device. The floors are the parse of the same document
// alone and xmllint --noout on it (a process of its own per run).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "ticketdevicemodel.h"
#include "datamodel/translators/tkiftranslator.h"
#include "toolbelt/bytebuffer.h"
#include "xml/microsoftxmlparser.h"

namespace {

using namespace DataModelIds;
using namespace ticketdevicemodel;

// The source of the tickets. TkifImport takes the same MakeTicketModel(true) but without the job
// set up on it, so the ticket is read into a model other than the one that wrote it.
std::unique_ptr<DataModelManager> JobModel()
{
    std::unique_ptr<DataModelManager> model = MakeTicketModel(true);
    SetUpTicketJob(*model);
    return model;
}

// Raw XML, unlike the prefixed lines that TkifExport times, because these bytes go straight to the
// parser and to xmllint, which take nothing but an XML document.
ByteBuffer Ticket(DataModelManager& model)
{
    ByteBuffer out;
    model.GetTkifTranslator(FPE_TKIF_PRINT_FEATURES)->ExportToBuffer(out, AttributeTranslatorForXml::E_RAW_XML_OUTPUT,
                                                                     true);
    return out;
}

// The translator is made once, outside the timing. The counter is the size of the last run's
// output in its prefixed form, so it need not equal the one of TkifImport.
void TkifExport(benchmark::State& state)
{
    const std::unique_ptr<DataModelManager> model = JobModel();
    const std::unique_ptr<TkifTranslator> translator = model->GetTkifTranslator(FPE_TKIF_PRINT_FEATURES);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new buffer for each run, so that none starts with the text or the storage of the run
        // before.
        ByteBuffer out;
        translator->ExportToBuffer(out, AttributeTranslatorForXml::E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT, true);
        bytes = out.GetSize();
        benchmark::DoNotOptimize(out.GetData());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(TkifExport)->Unit(benchmark::kMicrosecond);

void TkifImport(benchmark::State& state)
{
    const ByteBuffer ticket = Ticket(*JobModel());
    const std::unique_ptr<DataModelManager> model = MakeTicketModel(true);
    const std::unique_ptr<TkifTranslator> translator = model->GetTkifTranslator(FPE_TKIF_PRINT_FEATURES);
    // The first run fills a model fresh from MakeTicketModel, the later ones a model that has
    // already taken the same ticket; the reported time averages both.
    for (auto _ : state) {
        translator->ImportFromBuffer(ticket, E_EXTERNAL_DATA_MAY_BE_OLD_VERSION, E_ACTION_REPLACE);
    }
    state.counters["bytes"] = static_cast<double>(ticket.GetSize());
}
BENCHMARK(TkifImport)->Unit(benchmark::kMicrosecond);

// The parse alone: what an import costs before it reads any setting.
void TkifParseOnly(benchmark::State& state)
{
    const ByteBuffer ticket = Ticket(*JobModel());
    for (auto _ : state) {
        // Made anew in each run, so the floor includes setting the parser up.
        MicrosoftXmlParser parser(CXString(), false);
        parser.parse(ticket.GetData(), ticket.GetSize());
        benchmark::DoNotOptimize(parser.getDocument().GetDocumentElement().IsValid());
    }
}
BENCHMARK(TkifParseOnly)->Unit(benchmark::kMicrosecond);

void XmllintNoout(benchmark::State& state)
{
    const ByteBuffer ticket = Ticket(*JobModel());
    const char* folder = std::getenv("TAVIK_ROOT");
    const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/bench-ticket.xml";
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // xmllint opens the file.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(ticket.GetData()),
                                                static_cast<std::streamsize>(ticket.GetSize()));
    const std::string command = "xmllint --noout --nonet " + path;
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("xmllint refused the ticket");
            // SkipWithError does not leave the loop by itself; breaking out still reaches the
            // removal of the file below.
            break;
        }
    }
    std::remove(path.c_str());
}
// Real time, because the work is done in a child process, whose CPU time is not counted in this
// one's.
BENCHMARK(XmllintNoout)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
