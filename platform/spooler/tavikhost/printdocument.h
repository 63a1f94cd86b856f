// The document tavik-host print --document prints: a DSC PostScript file
// ("%!PS" first, "%%Page:" comments) split into the code before its first
// page and each page's code, without its structure comments and each page
// without its last showpage; its "%%Title:" names the job.
//
// The file is outside input: one larger than 64 MiB is refused, and so is
// one that is not PostScript or has no page.
#pragma once

#include <string>
#include <vector>

struct PrintDocument {
    std::string title;
    // What comes before the first page, then each page's code.
    std::string prolog;
    std::vector<std::string> pages;
};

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
