/*
 * Turns print tickets into DEVMODEs and back through a provider and a core ticket side bound to
 * one printer. One entry point gives a caller the DEVMODE of a ticket file; the other parses a
 * command line, settles a DEVMODE from the default, a ticket or changes, and prints the ticket or
 * the capabilities made from it. Helpers report failure by throwing, and the entry points turn
 * what they catch into an error text. The printer object is made first and outlives the side bound
 * to its handle.
 */
#include "printticketcommand.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "complugins/ptpcprovider/tavikptprovider.h"
#include "devmodecommand.h"
#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "hostfailure.h"
#include "hostoutput.h"
#include "hostresultcode.h"
#include "hostinputfile.h"
#include "printabletext.h"
#include "printticketprinter.h"
#include "ptcore/coreprintticketside.h"
#include "spooler/devicecapabilities.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/tavikexception.h"
#include "win/comapartment.h"
#include "win/devicecapabilities.h"
#include "win/unicodetext.h"
#include "xml/xmldominterfaces.h"

namespace {

// Larger files are no ticket of a printer.
constexpr std::size_t kLargestTicketFile = 1 << 20;

// Carries a finished sentence for the user up to the entry points. It has no standard base class,
// so whoever catches it needs a handler of this very type.
class PrintTicketError {
public:
    explicit PrintTicketError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// COM objects are given back with Release, not delete. unique_ptr does not call the deleter for a
// null pointer, so a holder of nothing needs no test.
template <class Interface>
struct PrintTicketRelease {
    void operator()(Interface* object) const { object->Release(); }
};
template <class Interface>
using PrintTicketHeld = std::unique_ptr<Interface, PrintTicketRelease<Interface>>;

std::string ReadPrintTicketFile(const std::string& path)
{
    if (const std::string refusal = InputFileRefusal(path); !refusal.empty()) {
        throw PrintTicketError(refusal);
    }
    // Cleared so that the reason in the message cannot be left over from an earlier call.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw PrintTicketError(WithSystemReason(QuotedInput(path) + ": cannot be read", errno));
    }
    std::string text;
    char piece[4096];
    // The last read comes up short and fails, yet its bytes count: a file of 5000 bytes gives
    // 4096, then 904 with the stream failed, then 0, which ends the loop.
    while (file.read(piece, sizeof piece) || file.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(file.gcount()));
        // Tested after each piece, so a huge file is given up at most 4096 bytes past the limit; a
        // file of exactly 1048576 bytes still passes.
        if (text.size() > kLargestTicketFile) {
            throw PrintTicketError(path + ": larger than any print ticket");
        }
    }
    return text;
}

// An outside ticket through the platform's parser: no DTD, no entities, no
// network.
PrintTicketHeld<IXMLDOMDocument2> LoadPrintTicket(const std::string& path)
{
    const std::string text = ReadPrintTicketFile(path);
    // The job ticket tavik-host ticket writes is the device's document, not
    // the print system's: say so, and which command makes a print ticket.
    if (text.find("<tkif ") != std::string::npos || text.find("<tkif>") != std::string::npos) {
        throw PrintTicketError(QuotedInput(path) +
                               ": is a job ticket (TKIF, as tavik-host ticket writes); printticket reads print "
                               "tickets, as tavik-host printticket K=V ... writes them");
    }
    // Looked for in the raw text before the parser is given any of it, so the words are refused
    // wherever they stand, even inside an XML comment.
    if (text.find("<!DOCTYPE") != std::string::npos || text.find("<!ENTITY") != std::string::npos) {
        throw PrintTicketError(path + ": a ticket has no document type or entities");
    }
    IXMLDOMDocument2* document = nullptr;
    if (FAILED(CreateDomDocument60(&document))) {
        throw PrintTicketError("no XML document could be made");
    }
    PrintTicketHeld<IXMLDOMDocument2> held(document);
    BSTR source = SysAllocString(Utf8ToUtf16(text).c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    const HRESULT hr = document->loadXML(source, &loaded);
    // Freed before the result is looked at, since the throw below would skip it.
    SysFreeString(source);
    // loadXML answers text that does not parse with S_FALSE, which FAILED does not catch; the flag
    // tells.
    if (FAILED(hr) || loaded != VARIANT_TRUE) {
        throw PrintTicketError(path + ": not a well-formed XML document");
    }
    IXMLDOMElement* root = nullptr;
    BSTR name = nullptr;
    if (SUCCEEDED(document->get_documentElement(&root)) && root != nullptr) {
        root->get_baseName(&name);
        root->Release();
    }
    // The base name leaves out the prefix, so psf:PrintTicket and PrintTicket both pass; the
    // namespace is not compared. A document without a root leaves name null and is refused.
    const bool ticket = name != nullptr && std::u16string(name, SysStringLen(name)) == u"PrintTicket";
    SysFreeString(name);
    if (!ticket) {
        throw PrintTicketError(path + ": its root is no PrintTicket");
    }
    return held;
}

// The document's XML as UTF-8, empty when it gives none. The length comes from the BSTR itself,
// and freeing a null one does nothing.
std::string DocumentText(IXMLDOMDocument2* document)
{
    BSTR xml = nullptr;
    document->get_xml(&xml);
    std::string text = xml != nullptr ? Utf16ToUtf8(std::u16string(xml, SysStringLen(xml))) : std::string();
    SysFreeString(xml);
    return text;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    if (const std::string unwritten = WriteOutputFile(path, bytes.data(), bytes.size()); !unwritten.empty()) {
        throw PrintTicketError(unwritten);
    }
}

// A file that cannot be opened reads as no bytes, without an error; the caller reads its file
// after the devmode command reported success.
std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The default DEVMODE changed as tavik-host devmode changes one, a custom
// size fitted into this printer's range; what became of a change not taken
// as given goes into notes, a sentence each.
std::vector<std::uint8_t> ChangedDevmode(PrintTicketPrinter& printer, const std::vector<std::string>& changes,
                                         std::vector<std::string>& notes)
{
    // In the user's own temporary folder of the state folder.
    const CXString temporary = OperatingSystem::GetTempPathW();
    if (temporary.IsEmpty()) {
        throw PrintTicketError("no temporary folder");
    }
    std::string folder = temporary.ToUtf8() + "/printticket-XXXXXX";
    // mkdtemp writes the name it chose over the X's in place, so folder holds the real path
    // afterwards.
    if (mkdtemp(folder.data()) == nullptr) {
        throw PrintTicketError("no temporary folder");
    }
    const std::string in = folder + "/in.bin";
    const std::string out = folder + "/out.bin";
    WriteBytes(in, printer.DefaultDevmode());
    std::vector<std::string> arguments{"--in", in, "--out", out};
    arguments.insert(arguments.end(), changes.begin(), changes.end());
    // The devmode command's listing is not wanted; its one line of
    // complaint becomes this command's.
    char* listing = nullptr;
    std::size_t listingSize = 0;
    char* complaint = nullptr;
    std::size_t complaintSize = 0;
    std::FILE* listed = open_memstream(&listing, &listingSize);
    std::FILE* complained = open_memstream(&complaint, &complaintSize);
    const int status = listed != nullptr && complained != nullptr
                           ? RunDevmodeCommand(arguments, listed, complained, PrintTicketPrinter::kName)
                           : 1;
    // A memory stream's buffer and size are settled by fclose, so both streams are closed before
    // complaint is read. Either is null when it could not be opened.
    for (std::FILE* stream : {listed, complained}) {
        if (stream != nullptr) {
            std::fclose(stream);
        }
    }
    std::string reason = complaint != nullptr ? std::string(complaint, complaintSize) : std::string();
    std::free(listing);
    std::free(complaint);
    // Read before the files are removed; rmdir in turn needs the folder empty.
    std::vector<std::uint8_t> bytes = status == 0 ? ReadBytes(out) : std::vector<std::uint8_t>();
    std::remove(in.c_str());
    std::remove(out.c_str());
    rmdir(folder.c_str());
    // The devmode command's lines, without its name.
    std::vector<std::string> lines;
    const std::string prefix = "tavik-host devmode: ";
    for (std::size_t start = 0; start < reason.size();) {
        // The last line may have no line end: find then gives npos and min takes the text's size.
        // The text "tavik-host devmode: a", a line feed and "b" becomes the lines "a" and "b".
        const std::size_t end = std::min(reason.find('\n', start), reason.size());
        std::string line = reason.substr(start, end - start);
        if (line.rfind(prefix, 0) == 0) {
            line.erase(0, prefix.size());
        }
        if (!line.empty()) {
            lines.push_back(line);
        }
        start = end + 1;
    }
    // On failure the last line is thrown as the reason; on success the lines are what the caller
    // shows as notes.
    if (status != 0) {
        throw PrintTicketError(lines.empty() ? "the changes could not be made" : lines.back());
    }
    notes = std::move(lines);
    return bytes;
}

// Success codes other than S_OK, such as S_FALSE, pass.
void Check(HRESULT hr, const char* what)
{
    if (FAILED(hr)) {
        throw PrintTicketError(std::string(what) + " failed with " + DescribeResultCode(hr));
    }
}

// The provider bound to the printer, and the core driver's ticket side over it.
struct BoundPrintTicketSide {
    // Declared ahead of core: members are destroyed in reverse order, so the core side, made over
    // a bare pointer to the provider, goes first.
    PrintTicketHeld<TavikPtProvider> provider;
    std::unique_ptr<CorePrintTicketSide> core;

    explicit BoundPrintTicketSide(HANDLE printer) : provider(new TavikPtProvider())
    {
        DWORD options = 0;
        DWORD count = 0;
        BSTR* namespaces = nullptr;
        const HRESULT bound = provider->BindPrinter(printer, 1, &options, &count, &namespaces);
        // The names and their array are freed ahead of Check, whose throw would skip it.
        for (DWORD i = 0; namespaces != nullptr && i < count; ++i) {
            SysFreeString(namespaces[i]);
        }
        CoTaskMemFree(namespaces);
        Check(bound, "binding the provider");
        const bool gpd = (provider->GetBaseDriverCapabilities() & TavikPtProvider::kBaseGpdFeatures) != 0;
        core = std::make_unique<CorePrintTicketSide>(provider.get(), gpd,
                                                     Utf16ToUtf8(PrintSchema::kUserKeywordsNamespaceUri));
        // One limit for the copies: what the printer's driver answers, as the
        // provider's capabilities say too.
        const int answered = DeviceCapabilitiesW(CXString(PrintTicketPrinter::kName).c_str(), nullptr, DC_COPIES,
                                                 nullptr, nullptr);
        // DeviceCapabilities answers -1 on failure, which must not become the limit: 99 stays 99,
        // while -1 or 0 gives 1.
        maxCopies = answered > 0 ? answered : 1;
        core->SetMaxCopies(maxCopies);
    }

    std::int32_t maxCopies = 1;
};

// The ticket into the DEVMODE. What the core side and the provider did not
// take as the ticket asked comes back, one sentence each; a ticket the
// provider refuses (a custom page below the printer's smallest) throws the
// provider's sentence.
std::vector<std::string> ConvertTicketIntoDevmode(BoundPrintTicketSide& side, IXMLDOMDocument2* ticket,
                                                  std::vector<std::uint8_t>& devmode)
{
    const HRESULT converted = side.core->ConvertPrintTicketToDevMode(ticket, devmode);
    const std::vector<std::string>& notes = side.provider->GetConversionNotes();
    // The provider's last sentence says more than a result code, so it is preferred; a failure
    // without a sentence goes through Check with its code.
    if (FAILED(converted) && !notes.empty()) {
        throw PrintTicketError(notes.back());
    }
    Check(converted, "the ticket's conversion");
    std::vector<std::string> adjustments = side.core->GetAdjustments();
    adjustments.insert(adjustments.end(), notes.begin(), notes.end());
    return adjustments;
}

}  // namespace

// The caller's devmode and adjustments are written once the conversion has succeeded; on failure
// they stay as they were and error gets the text. The work starts from a copy of the printer's
// default, so nothing in the devmode passed in counts.
bool MakePrintTicketDevmode(const std::string& ticketPath, std::vector<std::uint8_t>& devmode, std::string& error,
                            std::vector<std::string>* adjustments)
{
    try {
        PrintTicketPrinter printer;
        BoundPrintTicketSide side(printer.Handle());
        PrintTicketHeld<IXMLDOMDocument2> ticket = LoadPrintTicket(ticketPath);
        std::vector<std::uint8_t> made = printer.DefaultDevmode();
        std::vector<std::string> notes = ConvertTicketIntoDevmode(side, ticket.get(), made);
        if (adjustments != nullptr) {
            *adjustments = std::move(notes);
        }
        devmode = std::move(made);
        return true;
    } catch (const PrintTicketError& e) {
        error = e.What();
    } catch (const TavikException& e) {
        error = DescribeFailure(e);
    }
    return false;
}

// Returns 0 after the document is printed and 1 after a line on err. The document goes to out
// last, after the conversions and the DEVMODE file, so a failure in any of them leaves out without
// a document.
int RunPrintTicketCommand(const std::vector<std::string>& arguments, std::FILE* out, std::FILE* err)
{
    bool capabilities = false;
    std::string devmodeOut;
    std::string ticketPath;
    std::vector<std::string> changes;
    try {
        for (std::size_t i = 0; i < arguments.size(); ++i) {
            const std::string& argument = arguments[i];
            if (argument == "--capabilities") {
                capabilities = true;
            } else if (argument == "--devmode-out") {
                if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
                    throw PrintTicketError("--devmode-out needs a FILE");
                }
                devmodeOut = arguments[++i];
            } else if (argument.rfind("-", 0) == 0) {
                // Tested ahead of the equals sign, so -x=1 is an unknown option and not a change.
                throw PrintTicketError("unknown option \"" + QuotedInput(argument) +
                                       "\"; usage: tavik-host printticket [--capabilities] [--devmode-out FILE] "
                                       "[TICKET.xml | K=V ...]");
            } else if (argument.find('=') != std::string::npos) {
                // An equals sign anywhere makes the argument a change, so a path such as a=b.xml
                // is read as one too.
                changes.push_back(argument);
            } else if (ticketPath.empty()) {
                ticketPath = argument;
            } else {
                throw PrintTicketError("one ticket at most, not also \"" + QuotedInput(argument) + "\"");
            }
        }
        if (!ticketPath.empty() && !changes.empty()) {
            throw PrintTicketError("a ticket or changes, not both");
        }
        if (capabilities && !changes.empty()) {
            throw PrintTicketError("--capabilities answers for the printer's default or a TICKET.xml, not for "
                                   "changes: tavik-host printticket K=V ... > TICKET.xml makes the ticket to ask for");
        }

        PrintTicketPrinter printer;
        std::vector<std::string> notes;
        std::vector<std::uint8_t> devmode =
            changes.empty() ? printer.DefaultDevmode() : ChangedDevmode(printer, changes, notes);
        for (const std::string& note : notes) {
            std::fprintf(err, "tavik-host printticket: %s\n", note.c_str());
        }
        BoundPrintTicketSide side(printer.Handle());
        CorePrintTicketSide& core = *side.core;
        if (!ticketPath.empty()) {
            PrintTicketHeld<IXMLDOMDocument2> ticket = LoadPrintTicket(ticketPath);
            for (const std::string& adjustment : ConvertTicketIntoDevmode(side, ticket.get(), devmode)) {
                std::fprintf(err, "tavik-host printticket: %s\n", TerminalSafeText(adjustment).c_str());
            }
        }
        // Made from the DEVMODE even when a ticket was read, so the output shows the settings the
        // DEVMODE took and not the ticket's own text.
        IXMLDOMDocument2* made = nullptr;
        Check(core.ConvertDevModeToPrintTicket(devmode, &made), "the DEVMODE's conversion");
        PrintTicketHeld<IXMLDOMDocument2> ticket(made);
        Check(core.ValidatePrintTicket(ticket.get()), "the ticket's validation");

        std::string document;
        if (capabilities) {
            IXMLDOMDocument2* completed = nullptr;
            // Given the same number the core side got as its copy limit, so both work from one
            // limit.
            Check(core.GetPrintCapabilities(ticket.get(), devmode, side.maxCopies, &completed),
                  "the capabilities");
            PrintTicketHeld<IXMLDOMDocument2> held(completed);
            document = DocumentText(held.get());
        } else {
            document = DocumentText(ticket.get());
        }
        if (!devmodeOut.empty()) {
            WriteBytes(devmodeOut, devmode);
        }
        std::fputs(document.c_str(), out);
        if (document.empty() || document.back() != '\n') {
            std::fputc('\n', out);
        }
        return 0;
    } catch (const PrintTicketError& e) {
        std::fprintf(err, "tavik-host printticket: %s\n", TerminalSafeText(e.What()).c_str());
    } catch (const TavikException& e) {
        std::fprintf(err, "tavik-host printticket: %s\n", DescribeFailure(e).c_str());
    }
    return 1;
}
