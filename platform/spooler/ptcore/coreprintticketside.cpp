/*
 * Builds print tickets and print capabilities as XML text, loads them into DOM documents and lets
 * the plug-in provider finish them; in the other direction it reads a ticket back into a DEVMODE
 * before the provider does its own part. The three conversions first check that the DEVMODE fits
 * its buffer, because they then read it through a cast pointer. Tickets and capabilities take
 * their features from the same name list and resolution defaults, so what a ticket selects is also
 * offered. The object keeps the provider, the GPD switch, the fallback namespace, the copies limit
 * and the notes of the last ticket read.
 */
#include "ptcore/coreprintticketside.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "toolbelt/base64.h"
#include "win/unicodetext.h"
#include "xml/xmldominterfaces.h"

namespace {

// The framework namespace qualifies the elements themselves; the keywords namespace qualifies the
// names held in their attributes. CoreKeywordElement compares against the keywords one too, so
// both are needed for reading as well as for writing.
const char* const kCoreFramework = "http://schemas.microsoft.com/windows/2003/08/printing/printschemaframework";
const char* const kCoreKeywords = "http://schemas.microsoft.com/windows/2003/08/printing/printschemakeywords";

// Binds the prefixes that the text fragments below use. psk, xsd and ns0000 occur inside attribute
// values and text, where an XML parser does not check them, so a fragment with a new prefix of
// that kind would load without complaint unless it is declared here.
std::string CoreDeclarations(const std::string& privateNamespace)
{
    return std::string("xmlns:psf=\"") + kCoreFramework + "\" xmlns:psk=\"" + kCoreKeywords +
           "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\""
           " xmlns:ns0000=\"" + privateNamespace + "\"";
}

// Name and option go in as given, so callers bring the prefix ("psk:" or "ns0000:"). The body
// lands inside the Option, which is where the resolution's scored properties belong.
std::string CoreFeature(const std::string& name, const std::string& option, const std::string& body = std::string())
{
    return "<psf:Feature name=\"" + name + "\"><psf:Option name=\"" + option + "\">" + body +
           "</psf:Option></psf:Feature>";
}

// Unlike CoreFeature, this adds the "psk:" prefix itself, so callers pass the bare name.
std::string CoreScored(const char* name, long value)
{
    return std::string("<psf:ScoredProperty name=\"psk:") + name + "\"><psf:Value xsi:type=\"xsd:integer\">" +
           std::to_string(value) + "</psf:Value></psf:ScoredProperty>";
}

// On success the caller owns the one reference to the new document. On failure nothing is stored
// in *document and the half-made document is released here.
HRESULT CoreLoad(const std::string& text, IXMLDOMDocument2** document)
{
    IXMLDOMDocument2* made = nullptr;
    HRESULT hr = CreateDomDocument60(&made);
    if (FAILED(hr)) {
        return hr;
    }
    BSTR source = SysAllocString(Utf8ToUtf16(text).c_str());
    VARIANT_BOOL loaded = VARIANT_FALSE;
    hr = made->loadXML(source, &loaded);
    SysFreeString(source);
    // A parse failure can come back as a success code with the flag not set, so both are tested;
    // that case becomes E_FAIL.
    if (FAILED(hr) || loaded != VARIANT_TRUE) {
        made->Release();
        return FAILED(hr) ? hr : E_FAIL;
    }
    *document = made;
    return S_OK;
}

// Guards the casts to DEVMODEW. The buffer must hold the whole structure before dmSize may be read
// at all, and then dmSize plus dmDriverExtra must lie inside it. With a dmSize of 300 and a
// dmDriverExtra of 100, 399 bytes fail while 400 or more pass; bytes after that are allowed.
bool CoreDevmodeFits(const std::vector<std::uint8_t>& devmode)
{
    if (devmode.size() < sizeof(DEVMODEW)) {
        return false;
    }
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    return dm->dmSize >= sizeof(DEVMODEW) && std::size_t{dm->dmSize} + dm->dmDriverExtra <= devmode.size();
}

// Copies by SysStringLen, not up to a terminator, and frees the BSTR. A node that yields no text
// gives an empty string.
std::u16string CoreText(IXMLDOMNode* node)
{
    BSTR text = nullptr;
    node->get_text(&text);
    std::u16string value = text != nullptr ? std::u16string(text, SysStringLen(text)) : std::u16string();
    SysFreeString(text);
    return value;
}

// The element of the ticket's root (Feature or ParameterInit) whose name is
// the keyword in the keywords namespace, as the root declares its prefix.
IXMLDOMNode* CoreKeywordElement(IXMLDOMDocument2* ticket, const char* element, const char* keyword)
{
    // The psf prefix in the query resolves only once SelectionNamespaces is set on the document,
    // which ConvertPrintTicketToDevMode does first. The query is relative to the root, so it
    // matches direct children and not nested features. The caller must release the node returned.
    IXMLDOMElement* root = nullptr;
    if (FAILED(ticket->get_documentElement(&root)) || root == nullptr) {
        return nullptr;
    }
    IXMLDOMNode* found = nullptr;
    BSTR query = SysAllocString(Utf8ToUtf16(std::string("psf:") + element).c_str());
    IXMLDOMNodeList* list = nullptr;
    if (SUCCEEDED(root->selectNodes(query, &list)) && list != nullptr) {
        // The loop stops at the first match. Each node fetched is released at the end of its turn
        // unless it became the result.
        for (IXMLDOMNode* node = nullptr; found == nullptr && list->nextNode(&node) == S_OK && node != nullptr;) {
            IXMLDOMElement* candidate = nullptr;
            BSTR name = nullptr;
            if (SUCCEEDED(node->QueryInterface(IXMLDOMElement::kIid, reinterpret_cast<void**>(&candidate))) &&
                candidate != nullptr) {
                BSTR attribute = SysAllocString(u"name");
                candidate->getAttribute(attribute, &name);
                SysFreeString(attribute);
                candidate->Release();
            }
            const std::u16string qualified = name != nullptr ? std::u16string(name, SysStringLen(name)) : u"";
            SysFreeString(name);
            const std::size_t colon = qualified.find(u':');
            // The prefix is looked up, not assumed: "k:PageOrientation" matches when the root
            // binds k to the keywords namespace, and "psk:PageOrientation" does not when psk is
            // bound to something else. A name with no colon never matches.
            if (colon != std::u16string::npos && qualified.substr(colon + 1) == Utf8ToUtf16(keyword)) {
                BSTR declaration = SysAllocString((u"xmlns:" + qualified.substr(0, colon)).c_str());
                BSTR uri = nullptr;
                root->getAttribute(declaration, &uri);
                SysFreeString(declaration);
                if (uri != nullptr && Utf16ToUtf8(std::u16string(uri, SysStringLen(uri))) == kCoreKeywords) {
                    found = node;
                    // Ownership moves to found; clearing node keeps the release below from
                    // dropping the reference that is handed to the caller.
                    node = nullptr;
                }
                SysFreeString(uri);
            }
            if (node != nullptr) {
                node->Release();
            }
        }
        list->Release();
    }
    SysFreeString(query);
    root->Release();
    return found;
}

// The local name of the option a keywords feature of the ticket selects;
// empty when it names none.
std::u16string CoreTicketOption(IXMLDOMDocument2* ticket, const char* feature)
{
    IXMLDOMNode* node = CoreKeywordElement(ticket, "Feature", feature);
    if (node == nullptr) {
        return std::u16string();
    }
    IXMLDOMNode* option = nullptr;
    BSTR query = SysAllocString(u"psf:Option/@name");
    // The path ends at the attribute, so the node's text is the option's qualified name.
    node->selectSingleNode(query, &option);
    SysFreeString(query);
    node->Release();
    if (option == nullptr) {
        return std::u16string();
    }
    const std::u16string value = CoreText(option);
    option->Release();
    // "psk:Landscape" becomes "Landscape"; a name without a colon is kept whole.
    const std::size_t colon = value.find(u':');
    return colon == std::u16string::npos ? value : value.substr(colon + 1);
}

// The copies the ticket asks for, as its text; false when it asks for none.
bool CoreTicketCopiesText(IXMLDOMDocument2* ticket, std::u16string& text)
{
    // text is written only when true is returned. An empty Value element still counts as an ask
    // and gives empty text, which CoreWholeNumber then turns into -1.
    IXMLDOMNode* node = CoreKeywordElement(ticket, "ParameterInit", "JobCopiesAllDocuments");
    if (node == nullptr) {
        return false;
    }
    IXMLDOMNode* value = nullptr;
    BSTR query = SysAllocString(u"psf:Value");
    node->selectSingleNode(query, &value);
    SysFreeString(query);
    node->Release();
    if (value == nullptr) {
        return false;
    }
    text = CoreText(value);
    value->Release();
    return true;
}

// A whole decimal number, read as at most 2147483647; -1 for other text.
std::int32_t CoreWholeNumber(const std::u16string& text)
{
    // Signs, spaces and decimal points are not digits, so "+5", " 5" and "1.0" all give -1, while
    // "007" gives 7.
    std::int64_t number = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') {
            return -1;
        }
        // Capping at every digit keeps the sum small: the largest intermediate value is 2147483647
        // * 10 + 9, well within 64 bits. "99999999999" therefore ends as 2147483647 however many
        // digits follow.
        number = std::min<std::int64_t>(number * 10 + (c - u'0'), INT32_MAX);
    }
    return text.empty() ? -1 : static_cast<std::int32_t>(number);
}

}  // namespace

// The names start with Job, Document or Page, which is what PtcoreInScope goes by when tickets are
// merged: JobTvkHalftone is merged for the job scope alone, PageTAVIK_PAGE_FINISH_END for all
// three. WriteBaseTicket and GetPrintCapabilities both walk this list, so a name added here
// appears in both. The list is built once and the reference stays valid.
const std::vector<std::u16string>& CorePrintTicketSide::GetGpdFeatureNames()
{
    static const std::vector<std::u16string> names = {
        u"JobTvkHalftone",          u"JobTvkEdgeToEdge",           u"JobTvkTrueTypeFontDlOption",
        u"JobTAVIK_JOB_SETUP_BEGIN", u"JobTAVIK_JOB_SETUP_END",    u"DocumentTAVIK_DOC_BEGIN",
        u"DocumentTAVIK_DOC_SETUP_END", u"PageTAVIK_PAGE_SETUP_BEGIN", u"PageTAVIK_PAGE_SETUP_END",
        u"PageTAVIK_PAGE_FINISH_BEGIN", u"PageTAVIK_PAGE_FINISH_END", u"DocumentTAVIK_DOC_FINISH_BEGIN",
        u"DocumentTAVIK_DOC_FINISH_END", u"JobTAVIK_JOB_FINISH_BEGIN", u"JobTAVIK_JOB_FINISH_END",
    };
    return names;
}

// The provider is stored without AddRef, so it must be non-null and outlive this object.
CorePrintTicketSide::CorePrintTicketSide(IPrintOemPrintTicketProvider* provider, bool gpdFeatures,
                                         std::string driverNamespace)
    : m_pProvider(provider), m_bGpdFeatures(gpdFeatures), m_strDriverNamespace(std::move(driverNamespace))
{
}

// Asks the provider each time and caches nothing. The BSTR it returns is freed here once its text
// is copied.
std::string CorePrintTicketSide::PrivateNamespace()
{
    BSTR uri = nullptr;
    if (FAILED(m_pProvider->QueryDeviceDefaultNamespace(&uri)) || uri == nullptr) {
        return m_strDriverNamespace;
    }
    const std::string text = Utf16ToUtf8(std::u16string(uri, SysStringLen(uri)));
    SysFreeString(uri);
    return text;
}

// devmode must be the start of a block of at least devmodeBytes readable bytes, not a lone
// structure: the snapshot below reads past the public part into the driver's private data.
std::string CorePrintTicketSide::WriteBaseTicket(const DEVMODEW& devmode, std::size_t devmodeBytes,
                                                 const std::string& privateNamespace, bool gpdFeatures)
{
    std::string body;
    // Only the value 2 means landscape and, on the next line, only 1 means collated; every other
    // value falls to portrait or uncollated.
    body += CoreFeature("psk:PageOrientation", devmode.dmOrientation == 2 ? "psk:Landscape" : "psk:Portrait");
    body += CoreFeature("psk:DocumentCollate", devmode.dmCollate == 1 ? "psk:Collated" : "psk:Uncollated");
    body += "<psf:ParameterInit name=\"psk:JobCopiesAllDocuments\"><psf:Value xsi:type=\"xsd:integer\">" +
            std::to_string(devmode.dmCopies > 0 ? devmode.dmCopies : 1) + "</psf:Value></psf:ParameterInit>";
    // dmPrintQuality may hold a negative quality constant instead of dots per inch, so only
    // positive values count. A quality of -4 with no dmYResolution gives Resolution600x600, 300
    // with none gives 300x300, and 1200 with 600 gives 1200x600.
    const long x = devmode.dmPrintQuality > 0 ? devmode.dmPrintQuality : 600;
    const long y = devmode.dmYResolution > 0 ? devmode.dmYResolution : x;
    body += CoreFeature("psk:PageResolution", "ns0000:Resolution" + std::to_string(x) + "x" + std::to_string(y),
                        CoreScored("ResolutionX", x) + CoreScored("ResolutionY", y));
    if (gpdFeatures) {
        for (const std::u16string& name : GetGpdFeatureNames()) {
            body += CoreFeature("ns0000:" + Utf16ToUtf8(name), "ns0000:Default");
        }
    }
    const int length = static_cast<int>(devmodeBytes);
    // The length is asked for with the same flag as the encoding, so that the two agree. The flag
    // keeps the text on one line; 300 bytes make 400 characters.
    const int capacity = TavikUtilities::Base64EncodeGetRequiredLength(length, TavikUtilities::kBase64FlagNoCrLf);
    std::u16string encoded(static_cast<std::size_t>(capacity), u'\0');
    // Goes in as the room available and comes back as the characters written, to which the text is
    // then trimmed so that no padding zeros reach the XML. If encoding fails, the ticket is
    // written without a snapshot.
    int written = capacity;
    if (TavikUtilities::Base64Encode(reinterpret_cast<const std::uint8_t*>(&devmode), length, encoded.data(), &written,
                                     TavikUtilities::kBase64FlagNoCrLf)) {
        encoded.resize(static_cast<std::size_t>(std::min(written, capacity)));
        body += "<psf:ParameterInit name=\"ns0000:PageDevmodeSnapshot\"><psf:Value xsi:type=\"xsd:string\">" +
                Utf16ToUtf8(encoded) + "</psf:Value></psf:ParameterInit>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<psf:PrintTicket version=\"1\" " +
           CoreDeclarations(privateNamespace) + ">" + body + "</psf:PrintTicket>";
}

HRESULT CorePrintTicketSide::ConvertDevModeToPrintTicket(const std::vector<std::uint8_t>& devmode,
                                                         IXMLDOMDocument2** ticket)
{
    if (ticket == nullptr || !CoreDevmodeFits(devmode)) {
        return E_INVALIDARG;
    }
    *ticket = nullptr;
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    // Bytes of the buffer beyond this sum go neither into the snapshot nor to the provider.
    const std::size_t bytes = std::size_t{dm->dmSize} + dm->dmDriverExtra;
    IXMLDOMDocument2* made = nullptr;
    // The base ticket is loaded before the provider is called, so the provider adds to a document
    // that already holds the base features.
    HRESULT hr = CoreLoad(WriteBaseTicket(*dm, bytes, PrivateNamespace(), m_bGpdFeatures), &made);
    if (FAILED(hr)) {
        return hr;
    }
    // The provider works on a copy: the caller's DEVMODE stays as it is.
    std::vector<std::uint8_t> copy(devmode.begin(), devmode.begin() + static_cast<std::ptrdiff_t>(bytes));
    // The private part starts dmSize bytes into the block. Sizes and offset are read from the
    // caller's DEVMODE, not from the copy, so they hold whatever the provider writes into the
    // copy.
    hr = m_pProvider->ConvertDevModeToPrintTicket(static_cast<ULONG>(copy.size()),
                                                  reinterpret_cast<DEVMODEW*>(copy.data()), dm->dmDriverExtra,
                                                  copy.data() + dm->dmSize, made);
    // *ticket is already null here, so a caller sees either a finished ticket or none.
    if (FAILED(hr)) {
        made->Release();
        return hr;
    }
    *ticket = made;
    return S_OK;
}

HRESULT CorePrintTicketSide::ConvertPrintTicketToDevMode(IXMLDOMDocument2* ticket, std::vector<std::uint8_t>& devmode)
{
    if (ticket == nullptr || !CoreDevmodeFits(devmode)) {
        return E_INVALIDARG;
    }
    // Must come before the CoreTicketOption and CoreTicketCopiesText calls, whose queries use the
    // psf prefix. The setting stays on the caller's document afterwards.
    BSTR property = SysAllocString(u"SelectionNamespaces");
    BSTR namespaces = SysAllocString(Utf8ToUtf16(std::string("xmlns:psf='") + kCoreFramework + "'").c_str());
    ticket->setProperty(property, namespaces);
    SysFreeString(property);
    SysFreeString(namespaces);

    // Points into the caller's vector, which must not be resized while dm is in use; the fields
    // are changed in place.
    auto* dm = reinterpret_cast<DEVMODEW*>(devmode.data());
    // The reverse orientations fold into their plain ones, as dmOrientation gets only 1 or 2 here.
    // For an absent or unknown option neither the value nor its dmFields bit is touched, since
    // that bit marks the member as set.
    const std::u16string orientation = CoreTicketOption(ticket, "PageOrientation");
    if (orientation == u"Portrait" || orientation == u"ReversePortrait") {
        dm->dmOrientation = 1;
        dm->dmFields |= DM_ORIENTATION;
    } else if (orientation == u"Landscape" || orientation == u"ReverseLandscape") {
        dm->dmOrientation = 2;
        dm->dmFields |= DM_ORIENTATION;
    }
    const std::u16string collate = CoreTicketOption(ticket, "DocumentCollate");
    if (collate == u"Collated" || collate == u"Uncollated") {
        dm->dmCollate = collate == u"Collated" ? 1 : 0;
        dm->dmFields |= DM_COLLATE;
    }
    // The copies within the printer's range; a number beyond it becomes the
    // largest the printer takes, and text that is no number leaves the
    // DEVMODE's own: both are noted, never changed without a word.
    m_adjustments.clear();
    if (std::u16string text; CoreTicketCopiesText(ticket, text)) {
        const std::int32_t asked = CoreWholeNumber(text);
        // dmCopies is a signed 16-bit field, so the limit is held to 1..32767 whatever
        // SetMaxCopies was given: 0 becomes 1 and 99999 becomes 32767. This also makes the
        // narrowing cast below exact.
        const std::int32_t largest = std::clamp<std::int32_t>(m_maxCopies, 1, 32767);
        // Catches both 0 and the -1 for text that is no number. At most 40 characters of the
        // ticket's text are quoted, which bounds the note's length.
        if (asked < 1) {
            m_adjustments.push_back("the ticket's copies \"" + Utf16ToUtf8(text.substr(0, 40)) +
                                    "\" are no whole number from 1: the DEVMODE keeps " +
                                    std::to_string(dm->dmCopies));
        } else {
            // With a limit of 99, an ask of 150 sets 99 copies and adds a note; an ask of 50 sets
            // 50 and adds none.
            if (asked > largest) {
                m_adjustments.push_back("the ticket's copies " + std::to_string(asked) + " are more than the " +
                                        std::to_string(largest) + " the printer takes: " + std::to_string(largest) +
                                        " copies");
            }
            dm->dmCopies = static_cast<std::int16_t>(std::min(asked, largest));
            dm->dmFields |= DM_COPIES;
        }
    }
    // The provider comes last and gets the caller's own buffer, so it sees the base values set
    // above and may overrule them. If it fails, its code is returned and those values remain in
    // the buffer.
    const ULONG bytes = dm->dmSize + dm->dmDriverExtra;
    return m_pProvider->ConvertPrintTicketToDevMode(ticket, bytes, dm, dm->dmDriverExtra,
                                                    devmode.data() + dm->dmSize);
}

// maxCopies is this call's own limit and is independent of SetMaxCopies. The ticket is not read
// here, just handed to the provider.
HRESULT CorePrintTicketSide::GetPrintCapabilities(IXMLDOMDocument2* ticket, const std::vector<std::uint8_t>& devmode,
                                                  std::int32_t maxCopies, IXMLDOMDocument2** capabilities)
{
    if (capabilities == nullptr || !CoreDevmodeFits(devmode)) {
        return E_INVALIDARG;
    }
    *capabilities = nullptr;
    const auto* dm = reinterpret_cast<const DEVMODEW*>(devmode.data());
    const auto option = [](const char* name) { return "<psf:Option name=\"" + std::string(name) + "\"/>"; };
    std::string body;
    body += "<psf:Feature name=\"psk:PageOrientation\">" + option("psk:Portrait") + option("psk:Landscape") +
            "</psf:Feature>";
    body += "<psf:Feature name=\"psk:DocumentCollate\">" + option("psk:Collated") + option("psk:Uncollated") +
            "</psf:Feature>";
    // Describes the copies as an integer range from 1 to maxCopies; a limit of 0 or less is
    // written as 1, so that the range is never empty.
    body += "<psf:ParameterDef name=\"psk:JobCopiesAllDocuments\">"
            "<psf:Property name=\"psf:DataType\"><psf:Value xsi:type=\"xsd:QName\">xsd:integer</psf:Value></psf:Property>"
            "<psf:Property name=\"psf:MinValue\"><psf:Value xsi:type=\"xsd:integer\">1</psf:Value></psf:Property>"
            "<psf:Property name=\"psf:MaxValue\"><psf:Value xsi:type=\"xsd:integer\">" +
            std::to_string(maxCopies > 0 ? maxCopies : 1) + "</psf:Value></psf:Property></psf:ParameterDef>";
    // The same fallbacks as in WriteBaseTicket, and they must stay the same: the option name is
    // built from these numbers, and a ticket's Resolution600x600 has to be found among the
    // capabilities. The DEVMODE's current resolution is the one option offered.
    const long x = dm->dmPrintQuality > 0 ? dm->dmPrintQuality : 600;
    const long y = dm->dmYResolution > 0 ? dm->dmYResolution : x;
    body += "<psf:Feature name=\"psk:PageResolution\"><psf:Option name=\"ns0000:Resolution" + std::to_string(x) + "x" +
            std::to_string(y) + "\">" + CoreScored("ResolutionX", x) + CoreScored("ResolutionY", y) +
            "</psf:Option></psf:Feature>";
    if (m_bGpdFeatures) {
        for (const std::u16string& name : GetGpdFeatureNames()) {
            body += "<psf:Feature name=\"ns0000:" + Utf16ToUtf8(name) + "\">" + option("ns0000:Default") +
                    "</psf:Feature>";
        }
    }
    IXMLDOMDocument2* made = nullptr;
    HRESULT hr = CoreLoad("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<psf:PrintCapabilities version=\"1\" " +
                              CoreDeclarations(PrivateNamespace()) + ">" + body + "</psf:PrintCapabilities>",
                          &made);
    if (FAILED(hr)) {
        return hr;
    }
    // As with tickets, the provider completes a document that already holds the base; if it fails,
    // the document is released and *capabilities stays null.
    hr = m_pProvider->CompletePrintCapabilities(ticket, made);
    if (FAILED(hr)) {
        made->Release();
        return hr;
    }
    *capabilities = made;
    return S_OK;
}
