// A document handed to tavik-host print --document: any bytes as the file,
// split into its prolog and pages. A refusal is the one way it may fail, and
// a document it takes has a page, each with its own size comments.
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "tavik-host/printdocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CXString path = fuzzsupport::InputAsFile("document.ps", data, size);
    try {
        const PrintDocument document = ReadPrintDocument(path.ToUtf8());
        // Each page it takes tells its own size.
        if (document.pages.empty() || document.pageSizes.size() != document.pages.size()) {
            __builtin_trap();
        }
        for (std::size_t page = 0; page < document.pages.size(); ++page) {
            IsWidePrintDocumentPage(document, page);
        }
    } catch (const PrintDocumentError&) {
    }
    return 0;
}
