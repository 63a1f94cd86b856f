// The print-schema document of a print ticket, rooted in a PrintTicket
// element: which option a feature selects, scored property values, builders
// of Feature/Option and ParameterRef/ParameterInit elements, deletion of
// properties and ParameterInits, and the system's two private ParameterInits:
// "PageDevmodeSnapshot" (the whole DEVMODE as Base64 text) and
// "JobTavikTkifJobTicket" (the TKIF job ticket).
//
// Names are a prefix the document holds (with its colon) and a local name
// joined. A "keyword" flag picks the keywords prefix (true) or the private
// keywords prefix (false). Strings tested for emptiness are BSTRs (null or
// zero length counts as empty); a BSTR or node handed out belongs to the
// caller. The Create operations hand back elements in no tree yet.
//
// Failures throw TavikComException (ATL::CAtlException with E_OUTOFMEMORY
// for a string that cannot be allocated); absence is returned: S_FALSE from
// the IfExists operations, the deletes and AppendToElement, 0x80070490 from
// the queries.
#pragma once

#include "filterpipeline/filterutilities/printschemaxmldocument.h"
#include "toolbelt/bytebuffer.h"
#include "win/devmode.h"

class PrintTicketXmlDocument : public PrintSchemaXmlDocument {
public:
    explicit PrintTicketXmlDocument(IXMLDOMDocument2* document);
    PrintTicketXmlDocument(const PrintTicketXmlDocument& other);
    PrintTicketXmlDocument& operator=(const PrintTicketXmlDocument& other);
    ~PrintTicketXmlDocument() override;

    // ---- Queries (0x80070490 when absent) ----

    // The Feature named keywords prefix + feature, into node when given.
    HRESULT FeaturePresent(BSTR feature, IXMLDOMNode** node = nullptr);
    // The selected option's local name and, when asked, its prefix with the
    // colon; empty strings for an option without a name. A name without a
    // colon throws E_FAIL. The out strings are written only on success.
    HRESULT GetFeatureOption(BSTR feature, BSTR* option, BSTR* prefix = nullptr);
    // The option of the sub-feature inside the feature, keywords prefix removed.
    HRESULT GetSubFeatureOption(BSTR feature, BSTR subFeature, BSTR* option);
    // The "name" of the node the XPath selects, keywords prefix removed.
    HRESULT QueryNodeOption(BSTR xpath, BSTR* option);
    // The value of the feature's scored property: the text (null when empty),
    // or read as _wtoi reads it, or as a Number; an empty value reads 0. The
    // numbers are left as they were when the property is absent.
    HRESULT GetScoredPropertyValue(BSTR feature, BSTR property, BSTR* value);
    HRESULT GetScoredPropertyValue(BSTR feature, BSTR property, int* value);
    HRESULT GetScoredPropertyValue(BSTR feature, BSTR property, float* value);
    // Written as "%u", so -1 is 4294967295.
    HRESULT SetScoredPropertyValue(BSTR feature, bool keyword, BSTR property, int value);

    // ---- ParameterInits and properties (S_FALSE when absent) ----

    HRESULT GetParameterInitNodeIfExists(BSTR prefix, BSTR name, IXMLDOMNode** node);
    // The ParameterInit's Value element.
    HRESULT GetParameterInitValueNodeIfExists(BSTR prefix, BSTR name, IXMLDOMNode** node);
    HRESULT DeleteParameterInitNodeIfExists(BSTR prefix, BSTR name);
    // The first Property named framework prefix + name.
    HRESULT DeleteProperty(BSTR name);

    // ---- Builders ----

    // A ParameterRef and a ParameterInit (with a Value typed XML Schema
    // prefix + type), both named keywords prefix + name; handed out together
    // on success only.
    HRESULT CreateParamRefInitPair(BSTR name, BSTR type, BSTR value, IXMLDOMElement** parameterRef,
                                   IXMLDOMElement** parameterInit);
    // The same typed "integer", the value written "%i".
    HRESULT CreateParamRefInitPair(BSTR name, int value, IXMLDOMElement** parameterRef,
                                   IXMLDOMElement** parameterInit);
    // A Feature with one Option child; the Option is named only by the
    // second form.
    HRESULT CreateFeatureOptionPair(bool keyword, BSTR name, IXMLDOMElement** feature, IXMLDOMElement** option);
    HRESULT CreateFeatureOptionPair(bool featureKeyword, BSTR featureName, bool optionKeyword, BSTR optionName,
                                    IXMLDOMElement** feature, IXMLDOMElement** option);
    // ParameterInits named prefix + name holding one Value: typed string,
    // typed integer (written "%u"), or untyped.
    void CreateStringParameterInit(BSTR prefix, BSTR name, BSTR value, IXMLDOMElement** element);
    void CreateIntegerParameterInit(BSTR prefix, BSTR name, int value, IXMLDOMElement** element);
    void CreateUntypedParameterInitFromString(BSTR prefix, BSTR name, BSTR value, IXMLDOMElement** element);
    // Each builds its ParameterInit and appends it as the root's last child.
    void AppendStringParameterInit(BSTR prefix, BSTR name, BSTR value);
    void AppendIntegerParameterInit(BSTR prefix, BSTR name, int value);
    // Appends the child to the element that framework prefix + path selects
    // from the document node ("PrintTicket" is the root); S_FALSE, nothing
    // appended, when it selects none.
    HRESULT AppendToElement(BSTR path, IXMLDOMNode* child);

    // ---- The DEVMODE snapshot and the job ticket ----

    // Replaces the snapshot by one of the DEVMODE's dmSize + dmDriverExtra
    // bytes (the caller vouches that it holds them), appended as the root's
    // last child. E_FAIL when encoding fails (ticket unchanged); a thrown
    // TavikComException answers its HRESULT.
    HRESULT AddOrReplacePageDevmodeSnapshotInPrintTicket(const DEVMODEW* devmode);
    // The decoded snapshot; empty when there is none or its text is no
    // Base64.
    void GetPageDevmodeSnapshotFromPrintTicket(ByteBuffer& devmode);
    // S_OK with the snapshot's DEVMODE when its bytes hold the whole DEVMODE
    // they describe and its private block is located and carries the header
    // of version 1; S_FALSE without a snapshot; E_FAIL for any other
    // snapshot. The buffer is empty whenever the answer is not S_OK.
    HRESULT GetDevmodeFromPrintTicket(ByteBuffer& devmode);
    // Embeds the UTF-8 TKIF document as "<![CDATA[\n...\n]]>" text in a new
    // JobTavikTkifJobTicket ParameterInit, the root's first child. One
    // already there stays.
    void CreateTavikTkifParameterInit(const ByteBuffer& tkifUtf8);

    // Writes nothing.
    void DebugDumpXmlToFileInTempDirectory(CXString tag);

protected:
    // Removes the first keywords prefix anywhere in the text, replacing the BSTR.
    HRESULT StripKeywordNamespace(BSTR* text);
    // Deletes the list's nodes in index order, stopping at the first failure.
    HRESULT DeleteNodeList(IXMLDOMNodeList* nodes);
    // Deletes every ParameterInit whose name no ParameterRef of the list
    // has (all of them for an empty list); one without a name stays.
    HRESULT DeleteParamInitOrphans(IXMLDOMNodeList* parameterRefs, IXMLDOMNodeList* parameterInits);

private:
    // The query of the builder steps: feature, then option of the feature.
    CComBSTR FeatureOptionQuery(BSTR feature, BSTR subFeature) const;
    // The node's "name" with the keywords prefix removed; 0x80070490 when the
    // query selects nothing or the node has no name.
    HRESULT SelectedNodeOption(BSTR query, BSTR* option);
    void CreateParameterInit(const char* method, BSTR prefix, BSTR name, BSTR type, BSTR value,
                             IXMLDOMElement** element);
    // S_FALSE: no snapshot; E_FAIL: text that does not decode; S_OK: decoded.
    HRESULT ReadPageDevmodeSnapshot(ByteBuffer& devmode);
};
