#include "printdocumentsheets.h"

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
// (the driver's closing restore would fail on it).
constexpr std::string_view kPrintSheetEnvironment =
    "userdict /tvkdoc$state 4 dict put\n"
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
    "count tvkdoc$state /depth get sub dup 0 gt {{pop} repeat} {pop} ifelse} bind put\n";

// The document's code between its own DSC brackets, on a line of its own.
std::string PrintDocumentBracketed(std::string code)
{
    if (!code.empty() && code.back() != '\n' && code.back() != '\r') {
        code += '\n';
    }
    return "%%BeginDocument: document\n" + code + "%%EndDocument\n";
}

}  // namespace

std::string PrintDocumentPrologCode(const PrintDocument& document)
{
    return std::string(kPrintSheetEnvironment) + "tvkdoc$enter\n" + PrintDocumentBracketed(document.prolog) +
           "tvkdoc$close\n";
}

std::string PrintDocumentSheetCode(const PrintDocument& document, std::size_t page, const PrintDocumentSheet& sheet)
{
    std::string code = document.pages.at(page);
    if (page + 1 == document.pages.size()) {
        code += document.trailer;
    }
    return std::to_string(sheet.heightPixels) + " " + std::to_string(sheet.resolution) + " tvkdoc$open\n" +
           PrintDocumentBracketed(std::move(code)) + "tvkdoc$close\n";
}

std::string PrintDocumentOverhang(const PrintDocument& document, const PrintDocumentSheet& sheet)
{
    if (!document.hasBoundingBox) {
        return std::string();
    }
    const double right = document.boundingBox[2];
    const double top = document.boundingBox[3];
    if (right <= sheet.widthPoints + kPrintSheetTolerance && top <= sheet.heightPoints + kPrintSheetTolerance) {
        return std::string();
    }
    const auto points = [](double value) { return std::to_string(std::lround(value)); };
    return document.file + ": its pages reach " + points(right) + " by " + points(top) +
           " points (%%BoundingBox), past the job's paper of " + points(sheet.widthPoints) + " by " +
           points(sheet.heightPoints) + " points; choose a paper that holds them";
}
