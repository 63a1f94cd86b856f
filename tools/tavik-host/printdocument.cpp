#include "printdocument.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string_view>

namespace {

// Documents larger than this are refused.
constexpr std::size_t kPrintLargestDocument = 64u << 20;

// One line of a document: where its text starts and ends, and where the
// next line starts.
struct PrintDocumentLine {
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

// The line at `at`; a line ends in LF, CR or CR LF, as DSC allows.
PrintDocumentLine PrintDocumentLineAt(const std::string& text, std::size_t at)
{
    PrintDocumentLine line{at, text.find_first_of("\r\n", at), 0};
    if (line.end == std::string::npos) {
        line.end = line.next = text.size();
    } else {
        line.next = line.end + (text.compare(line.end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return line;
}

bool PrintDocumentStartsWith(std::string_view line, std::string_view comment)
{
    return line.substr(0, comment.size()) == comment;
}

// A comment alone on its line, blanks after it allowed ("%%Trailer").
bool PrintDocumentIsComment(std::string_view line, std::string_view comment)
{
    return PrintDocumentStartsWith(line, comment) &&
           line.find_first_not_of(" \t", comment.size()) == std::string_view::npos;
}

// What follows a comment's keyword, leading blanks skipped.
std::string_view PrintDocumentValue(std::string_view line, std::string_view comment)
{
    const std::size_t start = line.find_first_not_of(" \t", comment.size());
    return start == std::string_view::npos ? std::string_view() : line.substr(start);
}

// The four numbers of a bounding box comment; false unless there are four.
bool PrintDocumentReadBox(std::string_view value, double box[4])
{
    std::string rest(value);
    const char* at = rest.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        box[i] = std::strtod(at, &end);
        if (end == at) {
            return false;
        }
        at = end;
    }
    return std::string_view(at).find_first_not_of(" \t") == std::string_view::npos;
}

// A medium's name as a "%%DocumentMedia:" or "%%PageMedia:" value starts:
// a word or a parenthesised text; empty when a parenthesis is not closed.
std::string_view PrintDocumentMediumName(std::string_view value)
{
    if (!value.empty() && value[0] == '(') {
        const std::size_t close = value.find(')');
        return close == std::string_view::npos ? std::string_view() : value.substr(0, close + 1);
    }
    return value.substr(0, value.find_first_of(" \t"));
}

// One medium of the "%%DocumentMedia:" list.
struct PrintDocumentMedium {
    std::string name;
    double width = 0;
    double height = 0;
};

// The width and height of a "%%DocumentMedia:" medium: its name (a word or
// a parenthesised text), then two numbers.
bool PrintDocumentReadMedium(std::string_view value, double& width, double& height)
{
    const std::size_t at = PrintDocumentMediumName(value).size();
    if (at == 0 || at == value.size()) {
        return false;
    }
    const std::string rest(value.substr(at));
    char* end = nullptr;
    width = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) {
        return false;
    }
    const char* second = end;
    height = std::strtod(second, &end);
    return end != second && width > 0 && height > 0;
}

// The size comments of a page: those of its header (the comments it
// starts with) and of its page setup.
PrintDocumentPageSize PrintDocumentReadPageSize(const std::string& page,
                                                const std::vector<PrintDocumentMedium>& media)
{
    PrintDocumentPageSize size;
    bool named = false;
    bool inSetup = false;
    for (std::size_t at = 0; at < page.size();) {
        const PrintDocumentLine line = PrintDocumentLineAt(page, at);
        const std::string_view words = std::string_view(page).substr(line.start, line.end - line.start);
        at = line.next;
        if (PrintDocumentStartsWith(words, "%%BeginPageSetup")) {
            inSetup = true;
        } else if (PrintDocumentStartsWith(words, "%%EndPageSetup") ||
                   PrintDocumentStartsWith(words, "%%BeginDocument")) {
            break;
        } else if (PrintDocumentStartsWith(words, "%%PageMedia:") && !named) {
            named = true;
            const std::string_view name = PrintDocumentMediumName(PrintDocumentValue(words, "%%PageMedia:"));
            for (const PrintDocumentMedium& medium : media) {
                if (!name.empty() && medium.name == name) {
                    size.hasMedia = true;
                    size.mediaWidth = medium.width;
                    size.mediaHeight = medium.height;
                    break;
                }
            }
        } else if (PrintDocumentStartsWith(words, "%%PageBoundingBox:") && !size.hasBoundingBox) {
            // "(atend)" is no box.
            size.hasBoundingBox =
                PrintDocumentReadBox(PrintDocumentValue(words, "%%PageBoundingBox:"), size.boundingBox);
        } else if (!inSetup && !words.empty() && words[0] != '%') {
            // The page's code has started.
            break;
        }
    }
    return size;
}

std::size_t PrintDocumentLineEnds(const std::string& text, std::size_t from, std::size_t to)
{
    std::size_t count = 0;
    for (std::size_t at = from; at < to; ++at) {
        count += text[at] == '\n' || (text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n')) ? 1 : 0;
    }
    return count;
}

std::string PrintDocumentWhere(const std::string& path, std::size_t lineNumber)
{
    return path + ":" + std::to_string(lineNumber) + ": ";
}

// Where the data a %%BeginData: or %%BeginBinary: comment counts ends (the
// count starts after the comment's line), and how many line ends it holds.
std::size_t PrintDocumentSkipData(const std::string& text, const std::string& path, std::string_view line,
                                  std::string_view comment, std::size_t lineNumber, std::size_t from,
                                  std::size_t& lineEnds)
{
    const std::string value(PrintDocumentValue(line, comment));
    char* end = nullptr;
    const unsigned long long count = std::strtoull(value.c_str(), &end, 10);
    if (end == value.c_str() || value[0] == '-') {
        throw PrintDocumentError(PrintDocumentWhere(path, lineNumber) + std::string(comment) + " without its count");
    }
    // %%BeginData: N [type [Bytes|Lines]]; %%BeginBinary: counts bytes.
    const bool lines = comment == "%%BeginData:" && std::string_view(end).find("Lines") != std::string_view::npos;
    std::size_t at = from;
    if (lines) {
        for (unsigned long long i = 0; i < count; ++i) {
            if (at >= text.size()) {
                at = std::string::npos;
                break;
            }
            at = PrintDocumentLineAt(text, at).next;
        }
    } else {
        at = count <= text.size() - from ? from + static_cast<std::size_t>(count) : std::string::npos;
    }
    if (at == std::string::npos) {
        throw PrintDocumentError(PrintDocumentWhere(path, lineNumber) + "the data " + std::string(comment) +
                                 " counts runs past the end of the file");
    }
    lineEnds = PrintDocumentLineEnds(text, from, at);
    return at;
}

// A file name as a shell takes it: as it stands when it holds only the
// characters file names mostly hold, else in single quotes.
std::string PrintDocumentShellWord(const std::string& name)
{
    const bool plain = !name.empty() && name.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                                                "0123456789._/+-,:=@%") == std::string::npos;
    if (plain) {
        return name;
    }
    std::string quoted = "'";
    for (const char c : name) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// The ps2write command that makes the file's document the PostScript this
// command takes, into the file's name less its extension, then ending.
std::string PrintDocumentPs2writeCommand(const std::string& path, const std::string& ending)
{
    std::string ps = path;
    const std::size_t slash = ps.rfind('/');
    const std::size_t dot = ps.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)) {
        ps.erase(dot);
    }
    ps += ending;
    return "gs -sDEVICE=ps2write -o " + PrintDocumentShellWord(ps) + " " + PrintDocumentShellWord(path);
}

// A DOS EPS file: a binary header, "C5 D0 D3 C6" then the PostScript
// section's offset and length as little-endian 32-bit words, and the
// section with a TIFF or metafile preview of the picture beside it. The
// PostScript section, checked against the file's size; the text as it is
// for any other file.
std::string PrintDocumentPostScriptSection(std::string text, const std::string& path)
{
    static constexpr char kDosEpsMagic[] = "\xC5\xD0\xD3\xC6";
    if (text.compare(0, 4, kDosEpsMagic) != 0) {
        return text;
    }
    // The header's words up to the previews' and its checksum: 30 bytes.
    if (text.size() < 30) {
        throw PrintDocumentError(path + ": its DOS EPS header is cut short");
    }
    const auto word = [&text](std::size_t at) {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value = value << 8 | static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        }
        return std::uint64_t{value};
    };
    const std::uint64_t offset = word(4);
    const std::uint64_t length = word(8);
    if (offset < 30 || offset + length > text.size()) {
        throw PrintDocumentError(path + ": its DOS EPS header's PostScript section (bytes " + std::to_string(offset) +
                                 " to " + std::to_string(offset + length) + ") reaches past the end of the file (" +
                                 std::to_string(text.size()) + " bytes)");
    }
    return text.substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(length));
}

}  // namespace

std::string PrintDocumentPostScriptCommand(const std::string& pdfPath)
{
    return PrintDocumentPs2writeCommand(pdfPath, ".ps");
}

PrintDocument ReadPrintDocument(const std::string& path)
{
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const int error = errno;
        throw PrintDocumentError(path + ": cannot be read" +
                                 (error != 0 ? " (" + std::string(std::strerror(error)) + ")" : std::string()));
    }
    std::string text;
    char piece[65536];
    while (file.read(piece, sizeof piece) || file.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kPrintLargestDocument) {
            throw PrintDocumentError(path + ": larger than a document this command takes");
        }
    }
    if (text.rfind("%PDF-", 0) == 0) {
        // Ghostscript's ps2write makes the PostScript this command takes.
        throw PrintDocumentError(path + ": a PDF document, not PostScript; make it PostScript first: " +
                                 PrintDocumentPostScriptCommand(path));
    }
    text = PrintDocumentPostScriptSection(std::move(text), path);
    if (text.rfind("%!PS", 0) != 0) {
        throw PrintDocumentError(path + ": not a PostScript document (no %!PS)");
    }
    PrintDocument document;
    document.file = path;
    std::vector<PrintDocumentLine> pages;
    PrintDocumentLine trailer{};
    bool hasTrailer = false;
    // The document's code ends at its first %%EOF; what follows (a ^D, a
    // blank line) is not its own.
    std::size_t end = text.size();
    bool ended = false;
    bool inHeader = true;
    std::size_t headerEnd = 0;
    std::string_view headerBox;
    std::string_view trailerBox;
    // The media "%%DocumentMedia:" lists (the first on its own line, the
    // others on "%%+" lines after it).
    std::vector<PrintDocumentMedium> media;
    bool inMediaList = false;
    int nesting = 0;
    std::size_t nestingLine = 0;
    std::size_t lineNumber = 0;
    for (std::size_t at = 0; at < text.size();) {
        const PrintDocumentLine line = PrintDocumentLineAt(text, at);
        const std::string_view words = std::string_view(text).substr(line.start, line.end - line.start);
        ++lineNumber;
        at = line.next;
        // The header: "%!PS" and the comments after it up to %%EndComments,
        // or up to the first line of code, section or page.
        if (inHeader && (lineNumber == 1 || (PrintDocumentStartsWith(words, "%") &&
                                             !PrintDocumentStartsWith(words, "%%Begin") &&
                                             !PrintDocumentStartsWith(words, "%%Page:")))) {
            headerEnd = line.next;
            if (PrintDocumentStartsWith(words, "%%Title:") && document.title.empty()) {
                // A title comment with blanks only names nothing.
                document.title = std::string(PrintDocumentValue(words, "%%Title:"));
            } else if (PrintDocumentStartsWith(words, "%%BoundingBox:") && headerBox.empty()) {
                headerBox = PrintDocumentValue(words, "%%BoundingBox:");
            }
            const bool mediaLine = PrintDocumentStartsWith(words, "%%DocumentMedia:") ||
                                   (inMediaList && PrintDocumentStartsWith(words, "%%+"));
            if (mediaLine) {
                const std::string_view value =
                    PrintDocumentValue(words, words[2] == '+' ? "%%+" : "%%DocumentMedia:");
                PrintDocumentMedium medium;
                if (PrintDocumentReadMedium(value, medium.width, medium.height)) {
                    medium.name = std::string(PrintDocumentMediumName(value));
                    if (!document.hasMedia && media.empty()) {
                        document.hasMedia = true;
                        document.mediaWidth = medium.width;
                        document.mediaHeight = medium.height;
                    }
                    media.push_back(std::move(medium));
                }
            }
            inMediaList = mediaLine;
            inHeader = !PrintDocumentStartsWith(words, "%%EndComments");
            continue;
        }
        inHeader = false;
        if (PrintDocumentStartsWith(words, "%%BeginData:") || PrintDocumentStartsWith(words, "%%BeginBinary:")) {
            const std::string_view comment = words[7] == 'D' ? "%%BeginData:" : "%%BeginBinary:";
            std::size_t lineEnds = 0;
            at = PrintDocumentSkipData(text, path, words, comment, lineNumber, line.next, lineEnds);
            lineNumber += lineEnds;
            continue;
        }
        if (PrintDocumentStartsWith(words, "%%BeginDocument")) {
            if (nesting++ == 0) {
                nestingLine = lineNumber;
            }
            continue;
        }
        if (PrintDocumentStartsWith(words, "%%EndDocument")) {
            nesting = nesting > 0 ? nesting - 1 : 0;
            continue;
        }
        if (nesting > 0) {
            continue;
        }
        if (PrintDocumentStartsWith(words, "%%Page:")) {
            if (hasTrailer || ended) {
                throw PrintDocumentError(PrintDocumentWhere(path, lineNumber) +
                                         "a page after the document's end (one document per file)");
            }
            pages.push_back(line);
        } else if (ended) {
            continue;
        } else if (PrintDocumentIsComment(words, "%%Trailer") && !pages.empty() && !hasTrailer) {
            hasTrailer = true;
            trailer = line;
        } else if (PrintDocumentIsComment(words, "%%EOF")) {
            ended = true;
            end = line.start;
        } else if (hasTrailer && PrintDocumentStartsWith(words, "%%BoundingBox:") && trailerBox.empty()) {
            trailerBox = PrintDocumentValue(words, "%%BoundingBox:");
        }
    }
    if (nesting > 0) {
        throw PrintDocumentError(PrintDocumentWhere(path, nestingLine) + "%%BeginDocument without its %%EndDocument");
    }
    if (pages.empty()) {
        // Ghostscript's ps2write writes any PostScript it prints as DSC.
        throw PrintDocumentError(path + ": not a DSC document (no %%Page: comment); make it one first: " +
                                 PrintDocumentPs2writeCommand(path, "-dsc.ps"));
    }
    document.prolog = text.substr(headerEnd, pages.front().start - headerEnd);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::size_t pageEnd = i + 1 < pages.size() ? pages[i + 1].start : hasTrailer ? trailer.start : end;
        document.pages.push_back(text.substr(pages[i].next, pageEnd - pages[i].next));
        document.pageSizes.push_back(PrintDocumentReadPageSize(document.pages.back(), media));
    }
    if (hasTrailer) {
        document.trailer = text.substr(trailer.next, end - trailer.next);
    }
    const std::string_view box = headerBox == "(atend)" ? trailerBox : headerBox;
    document.hasBoundingBox = PrintDocumentReadBox(box, document.boundingBox);
    return document;
}

bool IsWidePrintDocumentPage(const PrintDocument& document, std::size_t page)
{
    if (page < document.pageSizes.size()) {
        const PrintDocumentPageSize& size = document.pageSizes[page];
        if (size.hasMedia) {
            return size.mediaWidth > size.mediaHeight;
        }
        if (size.hasBoundingBox) {
            return size.boundingBox[2] > size.boundingBox[3];
        }
    }
    if (document.hasMedia) {
        return document.mediaWidth > document.mediaHeight;
    }
    return document.hasBoundingBox && document.boundingBox[2] > document.boundingBox[3];
}

bool IsWidePrintDocument(const PrintDocument& document)
{
    return IsWidePrintDocumentPage(document, 0);
}
