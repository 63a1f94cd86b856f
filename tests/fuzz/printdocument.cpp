// A document handed to tavik-host print --document: any bytes as the file,
// split into its prolog and pages. A refusal is the one way it may fail, and
// a document it takes has a page.
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "tavik-host/printdocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const CXString path = fuzzsupport::InputAsFile("document.ps", data, size);
    try {
        if (ReadPrintDocument(path.ToUtf8()).pages.empty()) {
            __builtin_trap();
        }
    } catch (const PrintDocumentError&) {
    }
    return 0;
}
