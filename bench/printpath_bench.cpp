// The whole print path, each case side by side with what a user would run
// instead, in one run (sidebyside.h: medians, 99th percentiles and ours
// over the peer's):
//  - WholeJob: tavik-host print in-process on a ticket of ten settings and
//    a ten-page document (the ticket through the provider into the
//    DEVMODE, the model and its constraints, the core driver with the
//    rendering plug-in: injected snippets, PJL header, TKIF, the job
//    file), beside libcups opening a PPD of the same ten options, marking
//    them, checking conflicts and emitting the JCL, document and page
//    set-up and JCL end around the same ten pages copied to a file;
//  - TicketRoundTrip: the same ticket into the DEVMODE through the
//    provider's converters and back, beside libxml2's in-memory parse of it;
//  - JobStream, JobStreamEncrypted: the recorded 100-page job through
//    WritePrinter in 8 KiB writes beside cat, and encrypted beside openssl enc;
//  - Encoders: run-length, LZW, ASCII85 and JPEG over a 600-dpi A4 RGB page
//    beside Ghostscript's filters and cjpeg at the same quality (with the
//    PSNR of both);
//  - Booklet: the booklet maker on a 64-page DSC document beside psbook;
//  - DeviceCapabilities: DC_PAPERS and DC_PAPERNAMES answered warm beside
//    memcpy of the same bytes (last: its printer takes a state folder of
//    its own).
// Process peers count their process start: that is what a user runs.
#include <benchmark/benchmark.h>

#include <libxml/parser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "complugins/devicecapabilities/msdevicecapabilities.h"
#include "constraintruleset.h"
#include "cupsppd.h"
#include "devcapsprinter.h"
#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "pageband.h"
#include "ppdwriter.h"
#include "printcommand.h"
#include "recordedjob.h"
#include "renderingutilities/cwmutil.h"
#include "sidebyside.h"
#include "ticketrequest.h"
#include "win/devicecapabilities.h"
#include "win/unicodetext.h"

namespace {

constexpr std::size_t kJobSettings = 10;
constexpr int kJobPages = 10;
constexpr int kBookletPages = 64;
constexpr int kJpegQuality = 95;

std::string Root()
{
    spoolbench::Recorded();  // makes the state folder when there is none
    const char* root = std::getenv("TAVIK_ROOT");
    return root != nullptr ? root : "/tmp";
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Command(const std::string& command)
{
    return std::system(command.c_str()) == 0;
}

// ---- One whole job ----

struct WholeJob {
    WholeJob()
    {
        const std::string root = Root();
        ticketPath = root + "/job-ticket.xml";
        std::ofstream(ticketPath, std::ios::binary) << ticketbench::MakeTicket(kJobSettings);
        jobPath = root + "/job.prn";
        arguments = {"--ticket", ticketPath, "--pages", std::to_string(kJobPages), "-o", jobPath};
        ppdPath = root + "/job.ppd";
        const std::vector<std::uint32_t> choices(kJobSettings, constraintsbench::ConstraintRuleSet::kValuesPerFeature);
        constraintsbench::WritePpd(choices, ppdPath,
                                   "*JCLBegin: \"<1B>%-12345X@PJL JOB<0A>\"\n"
                                   "*JCLToPSInterpreter: \"@PJL ENTER LANGUAGE = POSTSCRIPT <0A>\"\n"
                                   "*JCLEnd: \"<1B>%-12345X@PJL EOJ <0A><1B>%-12345X\"\n");
        for (std::uint32_t option = 0; option < kJobSettings; ++option) {
            settings.emplace_back(constraintsbench::ConstraintRuleSet::PpdOptionKeyword(option),
                                  constraintsbench::ConstraintRuleSet::PpdChoiceKeyword(1 + option % 9));
        }
        peerPath = root + "/cups-job.prn";
        // The pages the peer copies are those of our job.
        if (Ours()) {
            const std::string stream = FileBytes(jobPath);
            for (std::size_t at = stream.find("\n%%Page:"); at != std::string::npos;) {
                const std::size_t next = stream.find("\n%%Page:", at + 1);
                const std::size_t end = next != std::string::npos ? next : stream.find("\n%%Trailer", at);
                pages.push_back(stream.substr(at + 1, end == std::string::npos ? std::string::npos : end - at));
                at = next;
            }
        }
    }

    bool Ours()
    {
        std::FILE* sink = std::fopen("/dev/null", "w");
        const int status = RunPrintCommand(arguments, sink, stderr);
        std::fclose(sink);
        return status == 0;
    }

    bool Peer()
    {
        constraintsbench::CupsPpd ppd(ppdPath);
        ppd.MarkDefaults();
        ppd.MarkOptions(settings);
        benchmark::DoNotOptimize(ppd.Conflicts());
        std::FILE* file = std::fopen(peerPath.c_str(), "wb");
        if (file == nullptr) {
            return false;
        }
        ppd.EmitJcl(file, 1, "bench", "bench");
        const std::string document = ppd.EmitString(constraintsbench::CupsPpd::kDocumentSection, 0);
        std::fwrite(document.data(), 1, document.size(), file);
        for (const std::string& page : pages) {
            const std::string setup = ppd.EmitString(constraintsbench::CupsPpd::kPageSection, 0);
            std::fwrite(setup.data(), 1, setup.size(), file);
            std::fwrite(page.data(), 1, page.size(), file);
        }
        ppd.EmitJclEnd(file);
        return std::fclose(file) == 0 && static_cast<int>(pages.size()) == kJobPages;
    }

    std::string ticketPath;
    std::string jobPath;
    std::vector<std::string> arguments;
    std::string ppdPath;
    constraintsbench::CupsPpd::OptionChanges settings;
    std::string peerPath;
    std::vector<std::string> pages;
};

void WholeJobBesideCups(benchmark::State& state)
{
    WholeJob job;
    sidebyside::Run(state, [&] { return job.Ours(); }, [&] { return job.Peer(); });
}
BENCHMARK(WholeJobBesideCups)->Iterations(50)->Unit(benchmark::kMillisecond);

// ---- Print ticket to DEVMODE and back ----

void TicketRoundTripBesideLibxml2(benchmark::State& state)
{
    ticketbench::BoundProvider& bound = ticketbench::Bound();
    CorePrintTicketSide core(bound.provider, false, Utf16ToUtf8(PrintSchema::kUserKeywordsNamespaceUri));
    const std::string ticket = ticketbench::MakeTicket(kJobSettings);
    const std::u16string text = Utf8ToUtf16(ticket);
    sidebyside::Run(
        state, [&] { return ticketbench::RoundTrip(core, text, bound.devmode) == nullptr; },
        [&] {
            xmlDocPtr document = xmlReadMemory(ticket.data(), static_cast<int>(ticket.size()), "ticket.xml", nullptr,
                                               XML_PARSE_NONET | XML_PARSE_NOBLANKS);
            xmlFreeDoc(document);
            return document != nullptr;
        });
}
BENCHMARK(TicketRoundTripBesideLibxml2)->Iterations(200)->Unit(benchmark::kMillisecond);

// ---- The job stream writer ----

void JobStreamBesideCat(benchmark::State& state)
{
    spoolbench::RecordedJob& recorded = spoolbench::Recorded();
    const std::string cat = "cat " + recorded.path + " > " + recorded.root + "/cat.prn";
    sidebyside::Run(state, [&] { return recorded.Loaded() && recorded.WriteThroughPlugin(false); },
                    [&] { return Command(cat); });
}
BENCHMARK(JobStreamBesideCat)->Iterations(50)->Unit(benchmark::kMillisecond);

void JobStreamEncryptedBesideOpenssl(benchmark::State& state)
{
    spoolbench::RecordedJob& recorded = spoolbench::Recorded();
    const std::string openssl = "openssl enc -aes-256-cbc -pbkdf2 -md sha256 -iter 100000 -pass pass:'" +
                                std::string(spoolbench::kPassPhrase) + "' -in " + recorded.path + " -out " +
                                recorded.root + "/openssl.bin";
    sidebyside::Run(state, [&] { return recorded.Loaded() && recorded.WriteThroughPlugin(true); },
                    [&] { return Command(openssl); });
}
BENCHMARK(JobStreamEncryptedBesideOpenssl)->Iterations(20)->Unit(benchmark::kMillisecond);

// ---- Encoders on a 600-dpi A4 RGB page ----

// The page: the shared band over its whole height, also as raw bytes and
// as a PPM file for the outside tools.
struct Page {
    Page()
    {
        using namespace encoderbench;
        const std::vector<BYTE>& band = Band();
        bytes.resize(kRowBytes * kPageHeight);
        for (int y = 0; y < kPageHeight; ++y) {
            std::memcpy(bytes.data() + y * kRowBytes, band.data() + (y % kBandRows) * kRowBytes, kRowBytes);
        }
        root = Root();
        rawPath = root + "/page.rgb";
        std::ofstream(rawPath, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        static_cast<std::streamsize>(bytes.size()));
        ppmPath = root + "/page.ppm";
        std::ofstream ppm(ppmPath, std::ios::binary);
        ppm << "P6\n" << kPageWidth << " " << kPageHeight << "\n255\n";
        ppm.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Ghostscript reading the raw page through the named filter into a file.
    std::string GhostscriptFilter(const std::string& filter) const
    {
        return "gs -q -dSAFER -dBATCH -dNOPAUSE -dNODISPLAY --permit-file-read=" + root + "/ --permit-file-write=" +
               root + "/ -c \"/i (" + rawPath + ") (r) file def /o (" + root + "/gs-filter.out) (w) file " + filter +
               " filter def /b 65536 string def { i b readstring exch o exch writestring not { exit } if } loop "
               "o closefile quit\"";
    }

    std::vector<BYTE> bytes;
    std::string root;
    std::string rawPath;
    std::string ppmPath;
};

const Page& ThePage()
{
    static const Page* const page = new Page();
    return *page;
}

void EncodersBesideGhostscript(benchmark::State& state, const char* filter)
{
    const Page& page = ThePage();
    const std::string command = page.GhostscriptFilter(filter);
    CWmUtil util;
    const std::string name = filter;
    ByteBuffer output;
    std::vector<BYTE> row(encoderbench::kRowBytes + encoderbench::kRowBytes / 128 + 2);
    const auto ours = [&] {
        output.Clear();
        if (name.find("RunLength") != std::string::npos) {
            for (int y = 0; y < encoderbench::kPageHeight; ++y) {
                if (util.PostscriptRLE(row.data(), page.bytes.data() + y * encoderbench::kRowBytes,
                                       static_cast<int>(encoderbench::kRowBytes), static_cast<ULONG>(row.size())) < 0) {
                    return false;
                }
            }
            return true;
        }
        if (name.find("LZW") != std::string::npos) {
            return util.PostscriptLZW(page.bytes.data(), static_cast<ULONG>(page.bytes.size()), output) >= 0;
        }
        util.ASCII85EncodeBlock(output, page.bytes.data(), static_cast<int>(page.bytes.size()));
        return output.GetSize() > 0;
    };
    sidebyside::Run(state, ours, [&] { return Command(command); }, 1, static_cast<double>(page.bytes.size()));
}
BENCHMARK_CAPTURE(EncodersBesideGhostscript, RunLength, "0 /RunLengthEncode")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodersBesideGhostscript, LZW, "/LZWEncode")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EncodersBesideGhostscript, ASCII85, "/ASCII85Encode")->Iterations(5)->Unit(benchmark::kMillisecond);

// The peak signal-to-noise ratio in dB of a decoded PPM against the page.
double Psnr(const Page& page, const std::string& ppmPath)
{
    const std::string decoded = FileBytes(ppmPath);
    if (decoded.size() < page.bytes.size()) {
        return 0;
    }
    const char* samples = decoded.data() + decoded.size() - page.bytes.size();
    double squares = 0;
    for (std::size_t i = 0; i < page.bytes.size(); ++i) {
        const double difference = static_cast<double>(static_cast<unsigned char>(samples[i])) - page.bytes[i];
        squares += difference * difference;
    }
    const double mean = squares / static_cast<double>(page.bytes.size());
    return mean > 0 ? 10 * std::log10(255.0 * 255.0 / mean) : 99;
}

void JpegBesideCjpeg(benchmark::State& state)
{
    const Page& page = ThePage();
    const std::string cjpegOut = page.root + "/cjpeg.jpg";
    const std::string cjpeg = "cjpeg -quality " + std::to_string(kJpegQuality) + " -dct float -outfile " + cjpegOut +
                              " " + page.ppmPath;
    CWmUtil util(1);
    util.SetJpegQuality(kJpegQuality);
    BYTE* jpeg = nullptr;
    ULONG length = 0;
    const auto ours = [&] {
        util.colorFlag = 1;
        LONG result = 0;
        for (int line = 1; line <= encoderbench::kPageHeight; ++line) {
            result = util.JPEGEncoder(jpeg, page.bytes.data() + (line - 1) * encoderbench::kRowBytes, &length,
                                      encoderbench::kPageWidth, encoderbench::kPageHeight, line);
        }
        return result > 0;
    };
    sidebyside::Run(state, ours, [&] { return Command(cjpeg); }, 1, static_cast<double>(page.bytes.size()));
    if (jpeg != nullptr) {
        const std::string oursOut = page.root + "/ours.jpg";
        std::ofstream(oursOut, std::ios::binary).write(reinterpret_cast<const char*>(jpeg), length);
        delete[] jpeg;
        if (Command("djpeg -outfile " + page.root + "/ours.ppm " + oursOut) &&
            Command("djpeg -outfile " + page.root + "/cjpeg.ppm " + cjpegOut)) {
            state.counters["ours_psnr_db"] = Psnr(page, page.root + "/ours.ppm");
            state.counters["peer_psnr_db"] = Psnr(page, page.root + "/cjpeg.ppm");
        }
        state.counters["ours_jpeg_bytes"] = static_cast<double>(length);
        state.counters["peer_jpeg_bytes"] = static_cast<double>(FileBytes(cjpegOut).size());
    }
}
BENCHMARK(JpegBesideCjpeg)->Iterations(5)->Unit(benchmark::kMillisecond);

// ---- Booklet imposition ----

void BookletBesidePsbook(benchmark::State& state)
{
    spoolbench::RecordedJob& recorded = spoolbench::Recorded();
    const std::string input = recorded.root + "/booklet-source.ps";
    std::ofstream(input, std::ios::binary) << recorded.RecordPostScript(kBookletPages);
    const std::string psbook = "psbook -q " + input + " " + recorded.root + "/psbook.ps";
    sidebyside::Run(
        state, [&] { return spoolbench::ImposeBooklet(input, recorded.root + "/imposed.ps", kBookletPages); },
        [&] { return Command(psbook); });
}
BENCHMARK(BookletBesidePsbook)->Iterations(20)->Unit(benchmark::kMillisecond);

// ---- DeviceCapabilities ----

void DeviceCapabilitiesBesideMemcpy(benchmark::State& state)
{
    const WORD index = static_cast<WORD>(state.range(0));
    devcapsbench::BenchPrinter& bench = devcapsbench::Bench();
    MSDeviceCapabilities caps;
    std::vector<std::uint8_t> out(bench.papers * devcapsbench::ElementBytes(index));
    const std::vector<std::uint8_t> in(out.size(), 0x5A);
    std::uint32_t result = 0;
    sidebyside::Run(
        state,
        [&] {
            caps.GetCachedDeviceCapabilities(nullptr, bench.handle, nullptr, index, out.data(), nullptr, nullptr,
                                             bench.papers, &result);
            benchmark::DoNotOptimize(out.data());
            return result == bench.papers;
        },
        [&] {
            std::memcpy(out.data(), in.data(), in.size());
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
            return true;
        },
        1000, static_cast<double>(out.size()));
}
BENCHMARK(DeviceCapabilitiesBesideMemcpy)->Arg(DC_PAPERS)->Arg(DC_PAPERNAMES)->Iterations(200);

}  // namespace

BENCHMARK_MAIN();
