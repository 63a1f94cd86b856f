// A print ticket for the benchmarks: the features given (Print Schema
// framework and keywords prefixes psf and psk) and a PageDevmodeSnapshot of
// the DEVMODE bytes, loaded into a DOM document.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolbelt/base64.h"
#include "win/combstr.h"
#include "win/comptr.h"
#include "xml/xmldominterfaces.h"

// The DEVMODE bytes become base64 text inside the snapshot's string value, and the feature markup
// goes in ahead of it unescaped, so it has to be well-formed and may use only the prefixes
// declared on the root element. The returned pointer carries the reference to the document.
inline CComPtr<IXMLDOMDocument2> SnapshotTicketDocument(const std::vector<std::uint8_t>& devmode,
                                                        const std::u16string& features = std::u16string())
{
    const int length = static_cast<int>(devmode.size());
    // Capacity goes into the encoder as the room in the buffer and comes back as the characters
    // written, which is why the text is resized to it afterwards: 220 bytes make 296 characters,
    // padding included. Leftover null characters would not be legal in XML.
    int capacity = TavikUtilities::Base64EncodeGetRequiredLength(length, TavikUtilities::kBase64FlagNoCrLf);
    std::u16string text(static_cast<std::size_t>(capacity), u'\0');
    TavikUtilities::Base64Encode(devmode.data(), length, text.data(), &capacity, TavikUtilities::kBase64FlagNoCrLf);
    text.resize(static_cast<std::size_t>(capacity));
    const std::u16string xml =
        u"<psf:PrintTicket xmlns:psf=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework\" "
        u"xmlns:psk=\"http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords\" "
        u"xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
        u"version=\"1\">" +
        features + u"<psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\"><psf:Value xsi:type=\"xsd:string\">" + text +
        u"</psf:Value></psf:ParameterInit></psf:PrintTicket>";
    CComPtr<IXMLDOMDocument2> document;
    CreateDomDocument60(&document);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->loadXML(CComBSTR(static_cast<UINT>(xml.size()), xml.data()), &loaded);
    return document;
}
