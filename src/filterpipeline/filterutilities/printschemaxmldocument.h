// The base of every Print Schema document the system edits (print tickets,
// print capabilities): a DOM document somebody else made and loaded, with
// XPath selection over it, the namespace prefixes this document uses, the
// private keywords prefix normalised to "tk:", and the finding, querying,
// building and deleting of Features, Properties and other nodes.
//
// Every prefix is kept with its colon ("psf:"), so a qualified name is the
// prefix and the local name joined; a prefix whose namespace the root does
// not declare is null and adds nothing to a name. The private keywords
// prefix is "tk:" where the root declares the private namespace (under
// whatever prefix: it is renamed) and "ns0000:" where it does not.
//
// Failures are thrown as TavikComException carrying their HRESULT; absence
// is a result: S_FALSE from the IfExists operations, GetNode, GetNodeValue
// and the single-node deletes, 0x80070490 from the Query operations. A
// string that cannot be allocated throws ATL::CAtlException with
// E_OUTOFMEMORY.
#pragma once

#include "toolbelt/cxstring.h"
#include "win/combstr.h"
#include "win/comptr.h"
#include "xml/xmldominterfaces.h"

namespace PrintSchema {

// The namespace that qualifies a Property name.
enum MsPrintTicketNamespacesEnum : int {
    MSPTNS_FRAMEWORK = 0,
    MSPTNS_KEYWORDS = 1,
    MSPTNS_USER_KEYWORDS = 2,
};

extern const WCHAR* const kFrameworkNamespaceUri;
extern const WCHAR* const kKeywordsNamespaceUri;
extern const WCHAR* const kXmlSchemaInstanceNamespaceUri;
extern const WCHAR* const kXmlSchemaNamespaceUri;
// The maker's private keywords: the namespace host this build is configured
// with (TAVIK_PRINT_SCHEMA_PRIVATE_HOST), then
// "/enterprise/print/driver/native/printSchemaPrivateKeywords/2006/11".
extern const WCHAR* const kUserKeywordsNamespaceUri;

// 0x80070490, what the Query operations answer for nothing found.
constexpr HRESULT kNotFound = HRESULT_FROM_WIN32(ERROR_NOT_FOUND);

}  // namespace PrintSchema

class PrintSchemaXmlDocument {
public:
    // Binds to the document, whose root element must be the framework
    // element of that local name ("PrintTicket", "PrintCapabilities"); a
    // null document gives an unbound object. Throws, leaving no object, on
    // another root (carrying S_FALSE), on a framework namespace the root
    // does not declare with a prefix (E_FAIL), or on a private prefix that
    // cannot be renamed.
    PrintSchemaXmlDocument(const WCHAR* rootElementName, IXMLDOMDocument2* document);
    virtual ~PrintSchemaXmlDocument();
    // Copies share the tree; each owns its prefix strings.
    PrintSchemaXmlDocument(const PrintSchemaXmlDocument& other);
    PrintSchemaXmlDocument& operator=(const PrintSchemaXmlDocument& other);

    bool HasDomDocument() const { return m_spDomDocument != nullptr; }
    // Lent, without a reference.
    IXMLDOMDocument2* GetDomDocPtr() const { return m_spDomDocument; }
    IXMLDOMNode* GetRootNode() const { return m_spRootNode; }
    // E_FAIL (returned) without a document.
    HRESULT get_xml(BSTR* xml) const;

    // Copies; null where the prefix is null.
    CComBSTR GetFrameworkNsPrefix() const { return m_bstrFrameworkPrefix; }
    CComBSTR GetKeywordsNsPrefix() const { return m_bstrKeywordsPrefix; }
    CComBSTR GetUserKeywordsNsPrefix() const { return m_bstrUserKeywordsPrefix; }
    // Another selector throws E_INVALIDARG.
    CComBSTR GetNsPrefix(PrintSchema::MsPrintTicketNamespacesEnum selector) const;

    // Makes the XML declaration version 1.0, encoding UTF-8. S_FALSE without
    // a document, E_FAIL when the document has no declaration; never throws.
    HRESULT SetProcessingInstructionsEncodingUtf8();

    // S_OK when the XPath selects a node, 0x80070490 when it selects none.
    HRESULT QueryNode(BSTR xpath);
    // The Feature named prefix + name anywhere in the document (a
    // sub-feature too): S_OK and the node, or S_FALSE and null.
    HRESULT GetFeatureNodeIfExists(BSTR prefix, const WCHAR* name, IXMLDOMNode** node);
    // The same; an absent Feature throws E_FAIL.
    void GetFeatureNode(BSTR prefix, const WCHAR* name, IXMLDOMNode** node);
    // The first such Feature in document order: S_OK once removed, S_FALSE when none.
    HRESULT DeleteFeatureNodeIfExists(BSTR prefix, const WCHAR* name);
    // Of two or more such Features the first goes; S_OK and no change for one or none.
    HRESULT DeleteFeatureNodeIfADuplicateExists(BSTR prefix, const WCHAR* name);
    // S_FALSE when the node has no parent.
    HRESULT DeleteNode(IXMLDOMNode* node);
    // Every Feature, at any depth, whose name begins with the prefix the root
    // declares for the URI; S_FALSE at the end of the walk. A URI the root
    // does not declare removes nothing (S_FALSE).
    HRESULT DeletePrivateFeatures(BSTR namespaceUri);
    // Writes nothing: no document reaches a file. S_OK.
    HRESULT DebugDumpXmlToFileInTempDirectory(CXString tag, CXString fileNamePrefix);

    // ---- Builders and values ----

    // A Property named by the selector's prefix + name, without content,
    // in no tree yet.
    HRESULT CreateProperty(PrintSchema::MsPrintTicketNamespacesEnum selector, BSTR name, IXMLDOMElement** element);
    // A ParameterRef named prefix + name.
    void CreateParameterRef(BSTR prefix, BSTR name, IXMLDOMElement** element);
    // A ScoredProperty named namePrefix + name holding a ParameterRef named
    // referencePrefix + referenceName.
    void CreateParameterRefScoredProperty(BSTR namePrefix, BSTR name, BSTR referencePrefix, BSTR referenceName,
                                          IXMLDOMElement** element);
    void AppendChildToRootNode(IXMLDOMElement* element);
    void AppendChild(IXMLDOMNode* parent, IXMLDOMNode* child);
    // Each appends as the parent's last child: a Property holding an integer
    // ("%i") or string Value, a ScoredProperty holding an integer, string or
    // QName (the keywords prefix + the local name) Value, or a ScoredProperty
    // over a ParameterRef.
    void AppendChildIntegerProperty(IXMLDOMNode* parent, PrintSchema::MsPrintTicketNamespacesEnum selector, BSTR name,
                                    int value);
    void AppendChildStringProperty(IXMLDOMNode* parent, PrintSchema::MsPrintTicketNamespacesEnum selector, BSTR name,
                                   BSTR value);
    void AppendChildIntegerScoredProperty(IXMLDOMNode* parent, const WCHAR* name, int value);
    void AppendChildStringScoredProperty(IXMLDOMNode* parent, const WCHAR* name, BSTR value);
    void AppendChildQNameScoredProperty(IXMLDOMNode* parent, const WCHAR* name, const WCHAR* localName);
    void AppendChildParameterRefScoredProperty(IXMLDOMNode* parent, BSTR namePrefix, BSTR name, BSTR referencePrefix,
                                               BSTR referenceName);

    // The value of the node the XPath selects (through its ParameterRef to
    // the ParameterInit where it has one): S_OK, or 0x80070490 when there is
    // none. The text form gives null for an empty value; the int form reads
    // it as _wtoi does, the float form through Number; both leave the out
    // value as it was when there is none.
    HRESULT QueryNodeValue(BSTR xpath, BSTR* value);
    HRESULT QueryNodeValue(BSTR xpath, int* value);
    HRESULT QueryNodeValue(BSTR xpath, float* value);
    // Removes every framework Property named prefix + name, nested ones too;
    // S_OK when none matched.
    HRESULT DeletePropertyNodesIfExist(BSTR prefix, BSTR name);

protected:
    // The first node the XPath selects from the document: S_OK, or S_FALSE
    // and null. E_PENDING without a document.
    HRESULT GetNode(BSTR xpath, IXMLDOMNode** node);
    // Every framework element of that local name in the document.
    HRESULT GetNodes(BSTR localName, IXMLDOMNodeList** nodes);
    // Renames the private prefix to "tk:": name attributes, QName values and
    // "constrained" attributes that use it, and the root's declaration.
    // Returns, never throws.
    HRESULT FixPrivateNameSpacePrefix();

    HRESULT CreateXMLElement(BSTR qualifiedName, BSTR namespaceUri, IXMLDOMElement** element);
    // A null namespace URI means none; an attribute of that name is replaced.
    HRESULT AppendXMLAttribute(IXMLDOMElement* element, BSTR qualifiedName, BSTR namespaceUri, BSTR value);
    // A Property holding a Value of that type (qualified with the XML Schema
    // prefix) and text.
    HRESULT CreateProperty(PrintSchema::MsPrintTicketNamespacesEnum selector, BSTR name, BSTR type, BSTR value,
                           IXMLDOMElement** element);
    // ScoredProperties named by the keywords prefix + name.
    HRESULT CreateScoredProperty(BSTR name, IXMLDOMElement** element);
    HRESULT CreateScoredProperty(BSTR name, BSTR type, BSTR value, IXMLDOMElement** element);
    HRESULT CreateScoredProperty(BSTR name, IXMLDOMNode* child, IXMLDOMElement** element);
    HRESULT CreateStringScoredProperty(BSTR name, BSTR value, IXMLDOMElement** element);
    HRESULT CreateIntegerScoredProperty(BSTR name, int value, IXMLDOMElement** element);
    // "%.2f".
    HRESULT CreateRealScoredProperty(BSTR name, float value, IXMLDOMElement** element);

    // A framework element named F + localName, with the name attribute
    // unless name is null, in no tree yet; none made is E_FAIL.
    void CreateNamedElement(const char* method, const WCHAR* localName, BSTR name, IXMLDOMElement** element);

    // A Value of the type (qualified with the XML Schema prefix) holding the
    // text, appended to the element; a null type writes no type attribute.
    void AppendTypedValue(const char* method, IXMLDOMElement* element, BSTR type, BSTR value);

    // S_FALSE, the out value untouched, when the node lacks the attribute.
    HRESULT GetAttributeValue(IXMLDOMNode* node, BSTR attributeName, BSTR* value);
    // Frees what *value held. S_FALSE when there is nothing to read.
    HRESULT GetNodeValue(BSTR xpath, BSTR* value);
    // S_FALSE, nothing written, when there is nothing to write. A value
    // that lives in a ParameterInit is written into the ParameterInit's
    // Value, so the ParameterInit keeps its shape.
    HRESULT SetNodeValue(BSTR xpath, BSTR value);

    CComPtr<IXMLDOMDocument2> m_spDomDocument;
    CComBSTR m_bstrRootElementName;
    CComBSTR m_bstrXsdPrefix;
    CComBSTR m_bstrXsiPrefix;
    CComBSTR m_bstrFrameworkPrefix;
    CComBSTR m_bstrKeywordsPrefix;
    CComBSTR m_bstrUserKeywordsPrefix;
    CComPtr<IXMLDOMNode> m_spRootNode;

private:
    friend class PrintTicketEditor;

    // The prefix, with colon, that the root element declares for the URI:
    // S_OK, or S_FALSE with *prefix untouched.
    HRESULT GetPrefixFromURI(BSTR namespaceUri, BSTR* prefix);
    // The node from which a value is read or written: the XPath's node's
    // Value, or the ParameterInit its ParameterRef names. S_FALSE for none.
    HRESULT FindValueNode(BSTR xpath, IXMLDOMNode** valueNode);
    // What the number forms of QueryNodeValue share: the argument checks and
    // the text read (S_OK), or 0x80070490.
    HRESULT QueryNodeNumberText(BSTR xpath, const void* value, CComBSTR& text);
    // Rewrites the QName texts that begin with the old private prefix.
    HRESULT RenamePrivatePrefixInQNames(const CXString& oldPrefix);
    CComBSTR FeatureQuery(BSTR prefix, const WCHAR* name) const;
};
