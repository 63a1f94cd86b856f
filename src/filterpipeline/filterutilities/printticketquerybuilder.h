// Composes the XPath texts through which the print-schema documents find
// their nodes. A builder holds one growing query and the prefix, with its
// colon, that stands before every element name (the document's framework
// prefix, which the document registers for selection). Each Add appends one
// step; the document takes the text with GetQuery.
//
// Names are compared as text with the elements' name attributes, so they
// are written as XPath string literals: between double quotes, or, for a
// name that holds a double quote, in concat() form, so that no name can
// change what the query selects.
#pragma once

#include "win/combstr.h"
#include "win/windows.h"

class CXString;

class PrintTicketQueryBuilder {
public:
    // A null prefix stays null. A string that cannot be copied throws
    // ATL::CAtlException with E_OUTOFMEMORY.
    explicit PrintTicketQueryBuilder(const WCHAR* prefix);
    // initialQuery "." builds queries relative to a context node.
    PrintTicketQueryBuilder(const WCHAR* prefix, const WCHAR* initialQuery);
    PrintTicketQueryBuilder(const PrintTicketQueryBuilder& other);
    PrintTicketQueryBuilder& operator=(const PrintTicketQueryBuilder& other);
    virtual ~PrintTicketQueryBuilder();

    // The query is null again; the prefix stays.
    void Clear();
    // Frees what *query holds and stores a copy of the query there (null
    // when it is null). A null query pointer throws E_POINTER.
    void GetQuery(BSTR* query) const;

    // Each appends its step for the name namePrefix + localName. The name
    // prefix counts by its stored length (null or empty adds nothing); a
    // null local name adds nothing. With no element prefix each throws
    // TavikComException carrying E_FAIL and leaves the query as it was.
    void AddFeature(BSTR namePrefix, const WCHAR* localName);             // //P Feature[@name = ...]
    void AddProperty(BSTR namePrefix, const WCHAR* localName);            // //P Property[@name = ...]
    void AddChildProperty(BSTR namePrefix, const WCHAR* localName);       // /P Property[@name = ...]
    void AddChildPropertyValue(BSTR namePrefix, const WCHAR* localName);  // /P Property[@name = ...]/P Value
    void AddScoredProperty(BSTR namePrefix, const WCHAR* localName);      // //P ScoredProperty[@name = ...]
    void AddParameterRef(BSTR namePrefix, const WCHAR* localName);        // //P ParameterRef[@name = ...]
    void AddParameterDef(BSTR namePrefix, const WCHAR* localName);        // //P ParameterDef[@name = ...]
    void AddParameterInit(BSTR namePrefix, const WCHAR* localName);       // //P ParameterInit[@name = ...]
    void AddChildOptionName(BSTR namePrefix, const WCHAR* localName);     // /P Option[@name = ...]
    // /P Value
    void AddValue();
    // Q becomes Q/P Option | Q/P ScoredProperty[@name = prefix + "OptionName"]/P Value:
    // the chosen option, or the value naming it, whichever comes first. It
    // is the last step of a query (a later step applies to the second
    // branch only).
    void AddOption(const WCHAR* optionNamePrefix);

private:
    // axis + P + element + [@name = literal], and /P Value after it when asked.
    void AddNamedStep(const char* method, const char* axis, const char* element, BSTR namePrefix,
                      const WCHAR* localName, bool value);
    void RequireElementPrefix(const char* method) const;
    void Append(const char* method, const CXString& text);

    CComBSTR m_bstrQuery;
    CComBSTR m_bstrPrefix;
};
