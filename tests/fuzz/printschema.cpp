// Print tickets and capabilities as applications and devices hand them over:
// the bytes loaded into the DOM (refused whole when they are no document),
// then bound as a ticket or capabilities document, which renames the private
// prefix, and edited as the print-ticket provider edits them. Whatever the
// input, every document written afterwards must load again: no operation may
// leave it ill-formed or with an undeclared prefix on a node.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "filterpipeline/filterutilities/printcapabilitiesxmldocument.h"
#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "fuzzsupport.h"
#include "tavik/savedxml.h"
#include "toolbelt/tavikcomexception.h"

namespace {

void RequireReloads(IXMLDOMDocument2* document)
{
    const std::string bytes = tavik::test::SavedDocument(document);
    if (bytes.empty()) {
        std::abort();
    }
    CComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<UINT>(bytes.size())));
    CComPtr<IXMLDOMDocument2> again;
    CreateDomDocument60(&again);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (again->load(stream, &loaded) != S_OK) {
        std::abort();
    }
}

void EditTicket(PrintSchemaXmlDocument& ticket)
{
    const CComBSTR keywords = ticket.GetKeywordsNsPrefix();
    CComPtr<IXMLDOMNode> feature;
    ticket.GetFeatureNodeIfExists(keywords, u"PageMediaSize", &feature);
    int width = 0;
    ticket.QueryNodeValue(CComBSTR(u"//*[local-name() = 'ScoredProperty']"), &width);
    ticket.DeleteFeatureNodeIfADuplicateExists(keywords, u"PageMediaSize");
    ticket.DeletePrivateFeatures(CComBSTR(PrintSchema::kUserKeywordsNamespaceUri));
    ticket.DeletePropertyNodesIfExist(keywords, CComBSTR(u"PageImageableSize"));
    CComPtr<IXMLDOMElement> property;
    ticket.CreateProperty(PrintSchema::MSPTNS_KEYWORDS, CComBSTR(u"PageImageableSize"), &property);
    ticket.AppendChildIntegerProperty(property, PrintSchema::MSPTNS_KEYWORDS, CComBSTR(u"ImageableSizeWidth"), 215900);
    ticket.AppendChildQNameScoredProperty(property, u"Alpha", u"Beta");
    ticket.AppendChildToRootNode(property);
    ticket.SetProcessingInstructionsEncodingUtf8();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CComPtr<IXMLDOMDocument2> document;
    if (CreateDomDocument60(&document) != S_OK) {
        return 0;
    }
    CComPtr<IStream> stream;
    stream.Attach(SHCreateMemStream(data, static_cast<UINT>(size)));
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (document->load(stream, &loaded) != S_OK) {
        return 0;
    }
    try {
        PrintSchemaXmlDocument ticket(u"PrintTicket", document);
        RequireReloads(document);
        EditTicket(ticket);
    } catch (const TavikComException&) {
    }
    try {
        PrintCapabilitiesXmlDocument capabilities(document);
        CComPtr<IXMLDOMElement> definition;
        capabilities.CreateIntegerParameterDef(u"psk:", u"JobCopiesAllDocuments", u"Unconditional", nullptr, 1, 1, 999,
                                               1, u"copies", &definition);
        capabilities.AppendChildToRootNode(definition);
        capabilities.DeleteParameterDefNodeIfExists(capabilities.GetKeywordsNsPrefix(), u"JobCopiesAllDocuments");
    } catch (const TavikComException&) {
    }
    RequireReloads(document);
    return 0;
}
