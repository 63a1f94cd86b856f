// Helpers of the DOM tests: wide text from UTF-8, and a document loaded with
// the selection namespaces its queries use.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "win/combstr.h"
#include "win/comptr.h"
#include "win/unicodetext.h"
#include "xml/xmldominterfaces.h"

namespace comdomtesting {

inline CComBSTR Bstr(const std::string& utf8)
{
    const std::u16string text = Utf8ToUtf16(utf8);
    return CComBSTR(static_cast<UINT>(text.size()), text.data());
}

inline CComPtr<IXMLDOMDocument2> LoadWithSelection(const std::string& text, const std::string& selection)
{
    CComPtr<IXMLDOMDocument2> document;
    EXPECT_EQ(CreateDomDocument60(&document), S_OK);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    EXPECT_EQ(document->loadXML(Bstr(text), &loaded), S_OK) << text;
    EXPECT_EQ(loaded, VARIANT_TRUE);
    EXPECT_EQ(document->setProperty(Bstr("SelectionNamespaces"), Bstr(selection)), S_OK);
    return document;
}

}  // namespace comdomtesting
