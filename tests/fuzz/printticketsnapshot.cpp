// Print tickets that carry a DEVMODE snapshot, as filters receive them. The
// first byte picks the form of the rest: even, DEVMODE bytes that a ticket
// carries as its snapshot; odd, the whole ticket's text. The snapshot is
// decoded and validated, then its private block's settings are decoded as a
// filter reads them and committed back. Whatever the bytes, nothing may read
// outside them and every document written afterwards must stay one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "filterpipeline/filterutilities/printticketattributebytesreaderwriter.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "fuzzsupport.h"
#include "tavik/savedxml.h"
#include "toolbelt/base64.h"
#include "toolbelt/tavikcomexception.h"
#include "win/unicodetext.h"

namespace {

std::string SnapshotTicket(const std::uint8_t* data, std::size_t size)
{
    const int length = static_cast<int>(size);
    int capacity = TavikUtilities::Base64EncodeGetRequiredLength(length, TavikUtilities::kBase64FlagNoCrLf);
    std::u16string text(static_cast<std::size_t>(capacity), u'\0');
    if (!TavikUtilities::Base64Encode(data, length, text.data(), &capacity, TavikUtilities::kBase64FlagNoCrLf)) {
        std::abort();
    }
    text.resize(static_cast<std::size_t>(capacity));
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<psf:PrintTicket "
           "xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
           "version=\"1\"><psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\"><psf:Value xsi:type=\"xsd:string\">" +
           Utf16ToUtf8(text) + "</psf:Value></psf:ParameterInit></psf:PrintTicket>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    const std::string text = data[0] % 2 == 0 ? SnapshotTicket(data + 1, size - 1)
                                              : std::string(reinterpret_cast<const char*>(data + 1), size - 1);
    CComPtr<IXMLDOMDocument2> document;
    if (CreateDomDocument60(&document) != S_OK) {
        return 0;
    }
    CComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(text.data()), static_cast<UINT>(text.size())));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (document->load(stream, &loaded) != S_OK) {
        return 0;
    }
    try {
        PrintTicketXmlDocument ticket(document);
        ByteBuffer devmode;
        if (ticket.GetDevmodeFromPrintTicket(devmode) == S_OK && !IsDevmodeWithinBytes(devmode.GetData(), devmode.GetSize())) {
            std::abort();
        }
        for (const bool bypass : {true, false}) {
            PrintTicketAttributeBytesReaderWriter reader(&ticket, bypass);
            AttributeBytesIndexedList& list = reader.GetAttributeBytesIndexedListRef();
            list.SetAttributeBytes(AttributeBytesFeatureId(900), AttributeBytesIntegerValue(1, true));
            reader.CommitChangesToPrintTicket();
            reader.GetAttributeBytesIndexedListRef(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId());
        }
        if (tavik::test::SavedDocument(document).empty()) {
            std::abort();
        }
    } catch (const TavikException&) {
        // TavikComException included: it derives from TavikException.
    }
    return 0;
}
