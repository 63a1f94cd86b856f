#include "printdocumentsheets.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

// Page sizes match within this many points, as PostScript devices match
// media.
constexpr double kPrintSheetTolerance = 5.0;

// Sent once, after the job's setup and ahead of its first page, with the
// document's code before its first page. tvkdoc$state holds the document's
// dictionaries (at first the one that takes its definitions, with the
// operators it must not reach), the depths of the dictionary and operand
// stacks below what the document adds, and the matrix of its default user
// space. tvkdoc$enter takes that matrix to be the current one and opens the
// document's dictionaries; tvkdoc$open first maps the sheet's device
// pixels (its height in pixels and the pixels per inch on the stack) to
// the document's points. tvkdoc$close takes the document's dictionaries off
// the stack for the next sheet and drops what it left on the operand stack
// (the driver's closing restore would fail on it). tvkdoc$leave does the
// same but keeps the dictionaries as they were before the sheet: the last
// page's sheet ends with it, since the trailer's code closes what the
// setup opened (groff's and ps2write's end their dictionary), and a booklet
// prints other pages after the last one.
constexpr std::string_view kPrintSheetEnvironment =
    "userdict /tvkdoc$state 5 dict put\n"
    "tvkdoc$state /dicts [16 dict begin\n"
    "/showpage {} def\n"
    "/copypage {} def\n"
    "/erasepage {} def\n"
    "/setpagedevice {pop} def\n"
    "/initmatrix {tvkdoc$state /matrix get setmatrix} bind def\n"
    "/defaultmatrix {tvkdoc$state /matrix get exch copy} bind def\n"
    "/initgraphics {initgraphics tvkdoc$state /matrix get setmatrix} bind def\n"
    "currentdict end] put\n"
    "userdict /tvkdoc$enter {tvkdoc$state /matrix matrix currentmatrix put\n"
    "count tvkdoc$state exch /depth exch put\n"
    "tvkdoc$state /base countdictstack put\n"
    "tvkdoc$state /dicts get {begin} forall} bind put\n"
    "userdict /tvkdoc$open {exch 0 exch translate 72 div dup neg scale tvkdoc$enter} bind put\n"
    "userdict /tvkdoc$close {countdictstack tvkdoc$state /base get sub dup 0 lt {pop 0} if\n"
    "array dup length 1 sub -1 0 {1 index exch currentdict put end} for\n"
    "tvkdoc$state exch /dicts exch put\n"
    "count tvkdoc$state /depth get sub dup 0 gt {{pop} repeat} {pop} ifelse} bind put\n"
    "userdict /tvkdoc$leave {tvkdoc$state /kept tvkdoc$state /dicts get put tvkdoc$close\n"
    "tvkdoc$state /dicts tvkdoc$state /kept get put} bind put\n";

// Whether the text holds more than comments and blanks.
bool PrintDocumentHasCode(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = text.substr(at, end - at);
        const std::size_t first = line.find_first_not_of(" \t\f");
        if (first != std::string_view::npos && line[first] != '%') {
            return true;
        }
        at = end + 1;
    }
    return false;
}

// The document's code between its own DSC brackets, on a line of its own.
std::string PrintDocumentBracketed(std::string code)
{
    if (!code.empty() && code.back() != '\n' && code.back() != '\r') {
        code += '\n';
    }
    return "%%BeginDocument: document\n" + code + "%%EndDocument\n";
}

}  // namespace

std::string PrintDocumentPrologCode(const PrintDocument& document, bool firstPageAhead)
{
    std::string code = std::string(kPrintSheetEnvironment) + "tvkdoc$enter\n" +
                       PrintDocumentBracketed(document.prolog) + "tvkdoc$close\n";
    // Only a document without code of its own before its first page: one
    // that has a prolog or setup defines there what its pages share, and a
    // page's code need not bear running twice (ps2write's pages define
    // numbered objects once).
    if (firstPageAhead && document.pages.size() > 1 && !PrintDocumentHasCode(document.prolog)) {
        // Far off the sheet: the page's definitions are kept, its marks
        // fall outside the paper (the page device stays the job's, which
        // the page may ask about); its own sheet draws it in its place.
        code += "gsave matrix defaultmatrix setmatrix -40000 -40000 translate tvkdoc$enter\n" +
                PrintDocumentBracketed(document.pages.front()) + "tvkdoc$close grestore\n";
    }
    return code;
}

std::string PrintDocumentSheetCode(const PrintDocument& document, std::size_t page, const PrintDocumentSheet& sheet)
{
    std::string code = document.pages.at(page);
    const bool last = page + 1 == document.pages.size();
    if (last) {
        code += document.trailer;
    }
    return std::to_string(sheet.heightPixels) + " " + std::to_string(sheet.resolution) + " tvkdoc$open\n" +
           PrintDocumentBracketed(std::move(code)) + (last ? "tvkdoc$leave\n" : "tvkdoc$close\n");
}

std::string PrintDocumentOverhang(const PrintDocument& document, const PrintDocumentSheet& sheet)
{
    const bool jobWide = IsWidePrintDocument(document);
    const auto points = [](double value) { return std::to_string(std::lround(value)); };
    // A document read has pages; one made up without them is checked by
    // its own box.
    const std::size_t pages = std::max<std::size_t>(document.pages.size(), 1);
    for (std::size_t page = 0; page < pages; ++page) {
        const bool own = page < document.pageSizes.size() && document.pageSizes[page].hasBoundingBox;
        if (!own && !document.hasBoundingBox) {
            continue;
        }
        const double* box = own ? document.pageSizes[page].boundingBox : document.boundingBox;
        // The paper as this page stands on it: a page of the other shape
        // than the job's first is turned the other way.
        const bool turned = IsWidePrintDocumentPage(document, page) != jobWide;
        const double width = turned ? sheet.heightPoints : sheet.widthPoints;
        const double height = turned ? sheet.widthPoints : sheet.heightPoints;
        if (box[2] <= width + kPrintSheetTolerance && box[3] <= height + kPrintSheetTolerance) {
            continue;
        }
        const std::string what = own ? "page " + std::to_string(page + 1) + " reaches " : "its pages reach ";
        return document.file + ": " + what + points(box[2]) + " by " + points(box[3]) + " points (" +
               (own ? "%%PageBoundingBox" : "%%BoundingBox") + "), past the job's paper of " + points(width) +
               " by " + points(height) + " points; choose a paper that holds them";
    }
    return std::string();
}
