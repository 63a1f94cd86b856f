/*
 * Loads a PostScript file whole, then cuts it at its "%%Page:" lines: what precedes the first
 * becomes the prolog, each slice after it a page. Both go through the comment filter, and pages
 * then also lose their last showpage. Refusals are thrown before a document is returned.
 */
#include "printdocument.h"

#include <fstream>

namespace {

// Documents larger than this are refused.
constexpr std::size_t kPrintLargestDocument = 64u << 20;

// Code from a DSC document without its own structure comments, so the
// job's DSC stays the driver's.
std::string PrintCodeWithoutComments(const std::string& text)
{
    std::string code;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find_first_of("\r\n", at);
        end = end == std::string::npos ? text.size() : end;
        const std::string line = text.substr(at, end - at);
        // rfind at position 0 is a starts-with test, so plain "%" comments and a "%%" further
        // along a line stay.
        if (line.rfind("%%", 0) != 0 && line.rfind("%!", 0) != 0) {
            code += line + "\n";
        }
        // Skips a whole run of line ends, so blank lines vanish: "a\r\n\r\nb" becomes "a\nb\n".
        at = text.find_first_not_of("\r\n", end);
        at = at == std::string::npos ? text.size() : at;
    }
    return code;
}

// The page's code without its last showpage.
std::string PrintPageWithoutShowpage(std::string page)
{
    const std::size_t found = page.rfind("showpage");
    if (found != std::string::npos) {
        page.erase(found, 8);
    }
    return page;
}

}  // namespace

PrintDocument ReadPrintDocument(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw PrintDocumentError(path + ": cannot be read");
    }
    std::string text;
    char piece[65536];
    // The last, short read fails yet still delivers bytes; without the gcount test the file's tail
    // would be lost.
    while (file.read(piece, sizeof piece) || file.gcount() > 0) {
        text.append(piece, static_cast<std::size_t>(file.gcount()));
        if (text.size() > kPrintLargestDocument) {
            throw PrintDocumentError(path + ": larger than a document this command takes");
        }
    }
    if (text.rfind("%!PS", 0) != 0) {
        throw PrintDocumentError(path + ": not a PostScript document (no %!PS)");
    }
    PrintDocument document;
    // The newline ties the match to a line start; the 9 below is it plus the 8 characters of
    // "%%Title:".
    const std::size_t title = text.find("\n%%Title:");
    if (title != std::string::npos) {
        // A title comment at the very end, blanks only, names nothing.
        const std::size_t start = text.find_first_not_of(' ', title + 9);
        if (start != std::string::npos) {
            const std::size_t end = text.find_first_of("\r\n", start);
            document.title = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        }
    }
    std::vector<std::size_t> starts;
    for (std::size_t at = text.find("\n%%Page:"); at != std::string::npos; at = text.find("\n%%Page:", at + 1)) {
        starts.push_back(at + 1);
    }
    if (starts.empty()) {
        throw PrintDocumentError(path + ": not a DSC document (no %%Page: comment)");
    }
    document.prolog = PrintCodeWithoutComments(text.substr(0, starts.front()));
    for (std::size_t i = 0; i < starts.size(); ++i) {
        std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.find("\n%%Trailer", starts[i]);
        end = end == std::string::npos ? text.size() : end;
        // Comments go first, so a showpage named in a "%%" line cannot be taken for the page's
        // last one.
        document.pages.push_back(PrintPageWithoutShowpage(PrintCodeWithoutComments(text.substr(starts[i], end - starts[i]))));
    }
    return document;
}

