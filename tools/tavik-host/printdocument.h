// The document tavik-host print --document prints: a DSC PostScript file
// ("%!PS" first, "%%Page:" comments) split at its structure comments into
// the code before its first page, each page's code and its trailer's code.
// The pieces keep the file's bytes as they are (line ends, blank lines, the
// comments inside them, data read through currentfile), less the header
// comments and the "%%Page:", "%%Trailer" and "%%EOF" lines the file is cut
// at; "%%Title:" in the header names the job, "%%BoundingBox:" and
// "%%DocumentMedia:" tell the pages' size, and a page's own
// "%%PageBoundingBox:" and "%%PageMedia:" its own.
//
// Only structure comments outside an embedded document (%%BeginDocument to
// %%EndDocument) and outside counted data (%%BeginData, %%BeginBinary) cut
// the file. Lines end in LF, CR or CR LF.
//
// An EPS file with a binary preview (DOS EPS: its header, then the
// PostScript section and a TIFF or metafile preview) is read as its
// PostScript section, which its header locates.
//
// The file is outside input. Refused, naming the file: one larger than
// 64 MiB, one that is not PostScript or has no page (with the command that
// makes it DSC), a DOS EPS header whose section is not inside the file, an
// embedded document that is never closed, counted data that runs past the
// end of the file, and a page after the trailer (files joined one after
// the other).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What a page says of its own size: its "%%PageBoundingBox:" (lower left
// then upper right, in points) and the size of its "%%PageMedia:" medium,
// as the header's "%%DocumentMedia:" list gives it; each absent when the
// page has none (or the medium is not in the list).
struct PrintDocumentPageSize {
    bool hasBoundingBox = false;
    double boundingBox[4] = {0, 0, 0, 0};
    bool hasMedia = false;
    double mediaWidth = 0;
    double mediaHeight = 0;
};

struct PrintDocument {
    // The file the document was read from.
    std::string file;
    std::string title;
    // What comes before the first page (without the header comments), each
    // page's code, and what follows "%%Trailer" up to "%%EOF".
    std::string prolog;
    std::vector<std::string> pages;
    // Each page's own size comments, one a page.
    std::vector<PrintDocumentPageSize> pageSizes;
    std::string trailer;
    // The header's "%%BoundingBox:" (or the trailer's, for "(atend)") in
    // points, lower left then upper right; absent when there is none or it
    // is not four numbers.
    bool hasBoundingBox = false;
    double boundingBox[4] = {0, 0, 0, 0};
    // The width and height in points of the header's first
    // "%%DocumentMedia:" medium; absent when there is none or it has no
    // two numbers after its name.
    bool hasMedia = false;
    double mediaWidth = 0;
    double mediaHeight = 0;
};

// The page (from 0) is wider than tall: its own medium is, else without one
// its own bounding box reaches further right than up, else without either
// the document's medium is, else its bounding box reaches so.
bool IsWidePrintDocumentPage(const PrintDocument& document, std::size_t page);

// The document's first page is wider than tall: the job starts in its
// orientation.
bool IsWidePrintDocument(const PrintDocument& document);

// Why a document was refused, naming its file.
class PrintDocumentError {
public:
    explicit PrintDocumentError(std::string message) : m_message(std::move(message)) {}
    const std::string& What() const { return m_message; }

private:
    std::string m_message;
};

// The document of the file; a PrintDocumentError when it cannot be read or
// is refused.
PrintDocument ReadPrintDocument(const std::string& path);

// The command that makes a PostScript document of a PDF one, as a refused
// PDF's line says: "gs -sDEVICE=ps2write -o doc.ps doc.pdf" (the names
// quoted for a shell where they need it).
std::string PrintDocumentPostScriptCommand(const std::string& pdfPath);
