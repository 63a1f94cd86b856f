#include "filterpipeline/filterutilities/printticketxmldocument.h"

#include <algorithm>
#include <vector>

#include "filterpipeline/filterutilities/printschemastrings.h"
#include "filterpipeline/filterutilities/printticketattributebytesreaderwriter.h"
#include "filterpipeline/filterutilities/printticketquerybuilder.h"
#include "toolbelt/base64.h"
#include "toolbelt/number.h"
#include "toolbelt/tavikcomexception.h"
#include "spooler/coredriverdevmode.h"
#include "toolbelt/utf8decode.h"
#include "win/widetoint.h"
#include "win/winnls.h"

using PrintSchemaStrings::Bstr;
using PrintSchemaStrings::IsEmpty;
using PrintSchemaStrings::Join;
using PrintSchemaStrings::Text;

namespace {

const char* const kPrintTicketXmlDocumentSource = "filterpipeline/filterutilities/printticketxmldocument";
const WCHAR* const kTicketDevmodeSnapshotName = u"PageDevmodeSnapshot";
const WCHAR* const kTicketTkifJobTicketName = u"JobTavikTkifJobTicket";

[[noreturn]] void TicketFail(HRESULT hr, int line, const char* method)
{
    ThrowTavikComException(hr, kPrintTicketXmlDocumentSource, line, method);
}

void TicketCheck(HRESULT hr, int line, const char* method)
{
    if (FAILED(hr)) {
        TicketFail(hr, line, method);
    }
}

// A new string the caller frees; E_OUTOFMEMORY (thrown) when none can be made.
BSTR TicketNewString(const CXString& text, int line, const char* method)
{
    BSTR made = SysAllocStringLen(text.GetString(), static_cast<UINT>(text.GetLength()));
    if (made == nullptr) {
        TicketFail(E_OUTOFMEMORY, line, method);
    }
    return made;
}

CComBSTR TicketUnsigned(int value)
{
    return Bstr(TavikUtilities::formatString("%u", static_cast<std::uint32_t>(value)));
}

}  // namespace

PrintTicketXmlDocument::PrintTicketXmlDocument(IXMLDOMDocument2* document)
    : PrintSchemaXmlDocument(u"PrintTicket", document)
{
}

PrintTicketXmlDocument::PrintTicketXmlDocument(const PrintTicketXmlDocument& other) = default;

PrintTicketXmlDocument& PrintTicketXmlDocument::operator=(const PrintTicketXmlDocument& other)
{
    PrintSchemaXmlDocument::operator=(other);
    return *this;
}

PrintTicketXmlDocument::~PrintTicketXmlDocument() = default;

// ---- Queries ----

HRESULT PrintTicketXmlDocument::FeaturePresent(BSTR feature, IXMLDOMNode** node)
{
    if (IsEmpty(feature)) {
        TicketFail(E_INVALIDARG, __LINE__, "PrintTicketXmlDocument::FeaturePresent");
    }
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    builder.AddFeature(m_bstrKeywordsPrefix, feature);
    CComBSTR query;
    builder.GetQuery(&query);
    CComPtr<IXMLDOMNode> local;
    const HRESULT hr = GetNode(query, node != nullptr ? node : &local);
    return hr == S_OK ? S_OK : PrintSchema::kNotFound;
}

CComBSTR PrintTicketXmlDocument::FeatureOptionQuery(BSTR feature, BSTR subFeature) const
{
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    builder.AddFeature(m_bstrKeywordsPrefix, feature);
    if (subFeature != nullptr) {
        builder.AddFeature(m_bstrKeywordsPrefix, subFeature);
    }
    builder.AddOption(m_bstrKeywordsPrefix);
    CComBSTR query;
    builder.GetQuery(&query);
    return query;
}

HRESULT PrintTicketXmlDocument::GetFeatureOption(BSTR feature, BSTR* option, BSTR* prefix)
{
    const char* const method = "PrintTicketXmlDocument::GetFeatureOption";
    if (option == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(feature)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> node;
    if (GetNode(FeatureOptionQuery(feature, nullptr), &node) != S_OK) {
        return PrintSchema::kNotFound;
    }
    CComBSTR name;
    if (GetAttributeValue(node, CComBSTR(u"name"), &name) == S_FALSE) {
        // The option query may select the value naming the option, which has
        // no name of its own; so has an Option without one.
        BSTR emptyOption = TicketNewString(CXString(), __LINE__, method);
        if (prefix != nullptr) {
            BSTR emptyPrefix = SysAllocString(u"");
            if (emptyPrefix == nullptr) {
                SysFreeString(emptyOption);
                TicketFail(E_OUTOFMEMORY, __LINE__, method);
            }
            *prefix = emptyPrefix;
        }
        *option = emptyOption;
        return S_OK;
    }
    const CXString text = Text(name);
    const int colon = text.Find(u':');
    if (colon < 0) {
        TicketFail(E_FAIL, __LINE__, method);
    }
    BSTR local = TicketNewString(text.Mid(colon + 1), __LINE__, method);
    if (prefix != nullptr) {
        const CXString before = text.Left(colon + 1);
        BSTR madePrefix = SysAllocStringLen(before.GetString(), static_cast<UINT>(before.GetLength()));
        if (madePrefix == nullptr) {
            SysFreeString(local);
            TicketFail(E_OUTOFMEMORY, __LINE__, method);
        }
        *prefix = madePrefix;
    }
    *option = local;
    return S_OK;
}

HRESULT PrintTicketXmlDocument::SelectedNodeOption(BSTR query, BSTR* option)
{
    CComPtr<IXMLDOMNode> node;
    if (GetNode(query, &node) != S_OK) {
        return PrintSchema::kNotFound;
    }
    CComBSTR name;
    if (GetAttributeValue(node, CComBSTR(u"name"), &name) == S_FALSE || name == nullptr) {
        return PrintSchema::kNotFound;
    }
    BSTR stripped = name.Detach();
    try {
        StripKeywordNamespace(&stripped);
    } catch (...) {
        SysFreeString(stripped);
        throw;
    }
    *option = stripped;
    return S_OK;
}

HRESULT PrintTicketXmlDocument::GetSubFeatureOption(BSTR feature, BSTR subFeature, BSTR* option)
{
    const char* const method = "PrintTicketXmlDocument::GetSubFeatureOption";
    if (option == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    *option = nullptr;
    if (IsEmpty(feature) || IsEmpty(subFeature)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    return SelectedNodeOption(FeatureOptionQuery(feature, subFeature), option);
}

HRESULT PrintTicketXmlDocument::QueryNodeOption(BSTR xpath, BSTR* option)
{
    const char* const method = "PrintTicketXmlDocument::QueryNodeOption";
    if (option == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    *option = nullptr;
    if (IsEmpty(xpath)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    return SelectedNodeOption(xpath, option);
}

HRESULT PrintTicketXmlDocument::StripKeywordNamespace(BSTR* text)
{
    const char* const method = "PrintTicketXmlDocument::StripKeywordNamespace";
    if (text == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(*text)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    const CXString keywords = Text(m_bstrKeywordsPrefix);
    CXString value = Text(*text);
    const int at = keywords.IsEmpty() ? -1 : value.Find(keywords);
    if (at < 0) {
        return S_OK;
    }
    value.Delete(at, keywords.GetLength());
    BSTR replaced = TicketNewString(value, __LINE__, method);
    SysFreeString(*text);
    *text = replaced;
    return S_OK;
}

// ---- Scored properties ----

HRESULT PrintTicketXmlDocument::GetScoredPropertyValue(BSTR feature, BSTR property, BSTR* value)
{
    const char* const method = "PrintTicketXmlDocument::GetScoredPropertyValue";
    if (value == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    *value = nullptr;
    if (IsEmpty(feature) || IsEmpty(property)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    builder.AddFeature(m_bstrKeywordsPrefix, feature);
    builder.AddScoredProperty(m_bstrKeywordsPrefix, property);
    CComBSTR query;
    builder.GetQuery(&query);
    return GetNodeValue(query, value) == S_OK ? S_OK : PrintSchema::kNotFound;
}

HRESULT PrintTicketXmlDocument::GetScoredPropertyValue(BSTR feature, BSTR property, int* value)
{
    if (value == nullptr) {
        TicketFail(E_POINTER, __LINE__, "PrintTicketXmlDocument::GetScoredPropertyValue");
    }
    CComBSTR text;
    const HRESULT hr = GetScoredPropertyValue(feature, property, &text);
    if (hr == S_OK) {
        *value = WideToInt(text);
    }
    return hr;
}

HRESULT PrintTicketXmlDocument::GetScoredPropertyValue(BSTR feature, BSTR property, float* value)
{
    if (value == nullptr) {
        TicketFail(E_POINTER, __LINE__, "PrintTicketXmlDocument::GetScoredPropertyValue");
    }
    CComBSTR text;
    const HRESULT hr = GetScoredPropertyValue(feature, property, &text);
    if (hr == S_OK) {
        *value = text.IsEmpty() ? 0.0f : static_cast<float>(Number(Text(text), false).GetDoubleValue());
    }
    return hr;
}

HRESULT PrintTicketXmlDocument::SetScoredPropertyValue(BSTR feature, bool keyword, BSTR property, int value)
{
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    builder.AddFeature(keyword ? m_bstrKeywordsPrefix : m_bstrUserKeywordsPrefix, feature);
    builder.AddScoredProperty(m_bstrKeywordsPrefix, property);
    CComBSTR query;
    builder.GetQuery(&query);
    return SetNodeValue(query, TicketUnsigned(value)) == S_FALSE ? PrintSchema::kNotFound : S_OK;
}

// ---- ParameterInits and properties ----

HRESULT PrintTicketXmlDocument::GetParameterInitNodeIfExists(BSTR prefix, BSTR name, IXMLDOMNode** node)
{
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    builder.AddParameterInit(prefix, name);
    CComBSTR query;
    builder.GetQuery(&query);
    return GetNode(query, node);
}

HRESULT PrintTicketXmlDocument::GetParameterInitValueNodeIfExists(BSTR prefix, BSTR name, IXMLDOMNode** node)
{
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    builder.AddParameterInit(prefix, name);
    builder.AddValue();
    CComBSTR query;
    builder.GetQuery(&query);
    return GetNode(query, node);
}

HRESULT PrintTicketXmlDocument::DeleteParameterInitNodeIfExists(BSTR prefix, BSTR name)
{
    CComPtr<IXMLDOMNode> node;
    if (GetParameterInitNodeIfExists(prefix, name, &node) != S_OK) {
        return S_FALSE;
    }
    return DeleteNode(node);
}

HRESULT PrintTicketXmlDocument::DeleteProperty(BSTR name)
{
    if (IsEmpty(name)) {
        TicketFail(E_INVALIDARG, __LINE__, "PrintTicketXmlDocument::DeleteProperty");
    }
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    builder.AddProperty(m_bstrFrameworkPrefix, name);
    CComBSTR query;
    builder.GetQuery(&query);
    CComPtr<IXMLDOMNode> node;
    if (GetNode(query, &node) != S_OK) {
        return S_FALSE;
    }
    return DeleteNode(node);
}

HRESULT PrintTicketXmlDocument::DeleteNodeList(IXMLDOMNodeList* nodes)
{
    const char* const method = "PrintTicketXmlDocument::DeleteNodeList";
    if (nodes == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    LONG count = 0;
    HRESULT hr = nodes->get_length(&count);
    for (LONG index = 0; SUCCEEDED(hr) && index < count; ++index) {
        CComPtr<IXMLDOMNode> node;
        hr = nodes->get_item(index, &node);
        if (SUCCEEDED(hr) && node != nullptr) {
            hr = DeleteNode(node);
        }
    }
    TicketCheck(hr, __LINE__, method);
    return hr;
}

HRESULT PrintTicketXmlDocument::DeleteParamInitOrphans(IXMLDOMNodeList* parameterRefs,
                                                       IXMLDOMNodeList* parameterInits)
{
    const char* const method = "PrintTicketXmlDocument::DeleteParamInitOrphans";
    if (parameterRefs == nullptr || parameterInits == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    LONG references = 0;
    if (SUCCEEDED(parameterRefs->get_length(&references)) && references == 0) {
        return DeleteNodeList(parameterInits);
    }
    LONG count = 0;
    TicketCheck(parameterInits->get_length(&count), __LINE__, method);
    const CComBSTR nameAttribute(u"name");
    for (LONG index = 0; index < count; ++index) {
        CComPtr<IXMLDOMNode> initialiser;
        TicketCheck(parameterInits->get_item(index, &initialiser), __LINE__, method);
        CComBSTR name;
        if (initialiser == nullptr || GetAttributeValue(initialiser, nameAttribute, &name) != S_OK) {
            continue;
        }
        TicketCheck(parameterRefs->reset(), __LINE__, method);
        bool referenced = false;
        for (;;) {
            CComPtr<IXMLDOMNode> reference;
            const HRESULT hr = parameterRefs->nextNode(&reference);
            TicketCheck(hr, __LINE__, method);
            if (hr == S_FALSE || reference == nullptr) {
                break;
            }
            CComBSTR referenceName;
            if (GetAttributeValue(reference, nameAttribute, &referenceName) == S_OK &&
                VarBstrCmp(name, referenceName, LOCALE_USER_DEFAULT, 0) == VARCMP_EQ) {
                referenced = true;
                break;
            }
        }
        if (!referenced) {
            TicketCheck(DeleteNode(initialiser), __LINE__, method);
        }
    }
    return S_OK;
}

// ---- Builders ----

void PrintTicketXmlDocument::CreateParameterInit(const char* method, BSTR prefix, BSTR name, BSTR type, BSTR value,
                                                 IXMLDOMElement** element)
{
    CreateNamedElement(method, u"ParameterInit", Join(prefix, name), element);
    AppendTypedValue(method, *element, type, value);
}

void PrintTicketXmlDocument::CreateStringParameterInit(BSTR prefix, BSTR name, BSTR value, IXMLDOMElement** element)
{
    const char* const method = "PrintTicketXmlDocument::CreateStringParameterInit";
    if (element == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    *element = nullptr;
    if (IsEmpty(prefix) || IsEmpty(name) || IsEmpty(value)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    CreateParameterInit(method, prefix, name, CComBSTR(u"string"), value, element);
}

void PrintTicketXmlDocument::CreateIntegerParameterInit(BSTR prefix, BSTR name, int value, IXMLDOMElement** element)
{
    const char* const method = "PrintTicketXmlDocument::CreateIntegerParameterInit";
    if (element == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    *element = nullptr;
    if (IsEmpty(prefix) || IsEmpty(name)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    CreateParameterInit(method, prefix, name, CComBSTR(u"integer"), TicketUnsigned(value), element);
}

void PrintTicketXmlDocument::CreateUntypedParameterInitFromString(BSTR prefix, BSTR name, BSTR value,
                                                                  IXMLDOMElement** element)
{
    const char* const method = "PrintTicketXmlDocument::CreateUntypedParameterInitFromString";
    if (element == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    *element = nullptr;
    if (IsEmpty(prefix) || IsEmpty(name) || IsEmpty(value)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    CreateParameterInit(method, prefix, name, nullptr, value, element);
}

HRESULT PrintTicketXmlDocument::CreateParamRefInitPair(BSTR name, BSTR type, BSTR value,
                                                       IXMLDOMElement** parameterRef, IXMLDOMElement** parameterInit)
{
    const char* const method = "PrintTicketXmlDocument::CreateParamRefInitPair";
    if (parameterRef == nullptr || parameterInit == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    *parameterRef = nullptr;
    *parameterInit = nullptr;
    if (IsEmpty(name) || IsEmpty(type) || IsEmpty(value)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    CComPtr<IXMLDOMElement> reference;
    CreateParameterRef(m_bstrKeywordsPrefix, name, &reference);
    CComPtr<IXMLDOMElement> initialiser;
    CreateParameterInit(method, m_bstrKeywordsPrefix, name, type, value, &initialiser);
    *parameterRef = reference.Detach();
    *parameterInit = initialiser.Detach();
    return S_OK;
}

HRESULT PrintTicketXmlDocument::CreateParamRefInitPair(BSTR name, int value, IXMLDOMElement** parameterRef,
                                                       IXMLDOMElement** parameterInit)
{
    return CreateParamRefInitPair(name, CComBSTR(u"integer"), Bstr(TavikUtilities::formatString("%i", value)),
                                  parameterRef, parameterInit);
}

HRESULT PrintTicketXmlDocument::CreateFeatureOptionPair(bool keyword, BSTR name, IXMLDOMElement** feature,
                                                        IXMLDOMElement** option)
{
    const char* const method = "PrintTicketXmlDocument::CreateFeatureOptionPair";
    if (feature == nullptr || option == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    *feature = nullptr;
    *option = nullptr;
    if (IsEmpty(name)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    CreateNamedElement(method, u"Feature", Join(keyword ? m_bstrKeywordsPrefix : m_bstrUserKeywordsPrefix, name),
                       feature);
    CreateNamedElement(method, u"Option", nullptr, option);
    TicketCheck((*feature)->appendChild(*option, nullptr), __LINE__, method);
    return S_OK;
}

HRESULT PrintTicketXmlDocument::CreateFeatureOptionPair(bool featureKeyword, BSTR featureName, bool optionKeyword,
                                                        BSTR optionName, IXMLDOMElement** feature,
                                                        IXMLDOMElement** option)
{
    const char* const method = "PrintTicketXmlDocument::CreateFeatureOptionPair";
    if (feature == nullptr || option == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    *feature = nullptr;
    *option = nullptr;
    if (IsEmpty(featureName) || IsEmpty(optionName)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    CreateFeatureOptionPair(featureKeyword, featureName, feature, option);
    AppendXMLAttribute(*option, CComBSTR(u"name"), nullptr,
                       Join(optionKeyword ? m_bstrKeywordsPrefix : m_bstrUserKeywordsPrefix, optionName));
    return S_OK;
}

void PrintTicketXmlDocument::AppendStringParameterInit(BSTR prefix, BSTR name, BSTR value)
{
    CComPtr<IXMLDOMElement> element;
    CreateStringParameterInit(prefix, name, value, &element);
    AppendChildToRootNode(element);
}

void PrintTicketXmlDocument::AppendIntegerParameterInit(BSTR prefix, BSTR name, int value)
{
    CComPtr<IXMLDOMElement> element;
    CreateIntegerParameterInit(prefix, name, value, &element);
    AppendChildToRootNode(element);
}

HRESULT PrintTicketXmlDocument::AppendToElement(BSTR path, IXMLDOMNode* child)
{
    const char* const method = "PrintTicketXmlDocument::AppendToElement";
    if (child == nullptr) {
        TicketFail(E_POINTER, __LINE__, method);
    }
    if (IsEmpty(path)) {
        TicketFail(E_INVALIDARG, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> parent;
    if (GetNode(Join(m_bstrFrameworkPrefix, path), &parent) != S_OK) {
        return S_FALSE;
    }
    const HRESULT hr = parent->appendChild(child, nullptr);
    TicketCheck(hr, __LINE__, method);
    return hr;
}

// ---- The DEVMODE snapshot and the job ticket ----

HRESULT PrintTicketXmlDocument::AddOrReplacePageDevmodeSnapshotInPrintTicket(const DEVMODEW* devmode)
{
    if (devmode == nullptr) {
        return E_POINTER;
    }
    const int length = devmode->dmSize + devmode->dmDriverExtra;
    const int capacity = TavikUtilities::Base64EncodeGetRequiredLength(length, TavikUtilities::kBase64FlagNoCrLf);
    std::vector<char16_t> text(static_cast<std::size_t>(capacity) + 1, 0);
    int written = capacity;
    if (!TavikUtilities::Base64Encode(reinterpret_cast<const std::uint8_t*>(devmode), length, text.data(), &written,
                                      TavikUtilities::kBase64FlagNoCrLf)) {
        return E_FAIL;
    }
    try {
        const CComBSTR value(static_cast<UINT>(std::min(written, capacity)), text.data());
        const CComBSTR name(kTicketDevmodeSnapshotName);
        DeleteParameterInitNodeIfExists(m_bstrUserKeywordsPrefix, name);
        CComPtr<IXMLDOMElement> snapshot;
        CreateStringParameterInit(m_bstrUserKeywordsPrefix, name, value, &snapshot);
        if (m_spRootNode == nullptr) {
            return E_PENDING;
        }
        return m_spRootNode->appendChild(snapshot, nullptr);
    } catch (const TavikComException& e) {
        return e.GetHresult();
    }
}

HRESULT PrintTicketXmlDocument::ReadPageDevmodeSnapshot(ByteBuffer& devmode)
{
    devmode.Clear();
    CComPtr<IXMLDOMNode> value;
    if (GetParameterInitValueNodeIfExists(m_bstrUserKeywordsPrefix, CComBSTR(kTicketDevmodeSnapshotName), &value) !=
        S_OK) {
        return S_FALSE;
    }
    CComBSTR text;
    TicketCheck(value->get_text(&text), __LINE__, "PrintTicketXmlDocument::GetPageDevmodeSnapshotFromPrintTicket");
    const int length = static_cast<int>(text.Length());
    if (length == 0) {
        return S_OK;
    }
    devmode.SetSize(static_cast<std::size_t>(TavikUtilities::Base64DecodeGetRequiredLength(length)));
    int decoded = static_cast<int>(devmode.GetSize());
    // Text that is no Base64 yields no bytes at all: a DEVMODE decoded up to
    // the first bad character would describe bytes it does not hold.
    if (!TavikUtilities::Base64Decode(text, length, devmode.GetData(), &decoded)) {
        devmode.Clear();
        return E_FAIL;
    }
    devmode.SetSize(static_cast<std::size_t>(decoded));
    return S_OK;
}

void PrintTicketXmlDocument::GetPageDevmodeSnapshotFromPrintTicket(ByteBuffer& devmode)
{
    ReadPageDevmodeSnapshot(devmode);
}

HRESULT PrintTicketXmlDocument::GetDevmodeFromPrintTicket(ByteBuffer& devmode)
{
    HRESULT hr = S_OK;
    try {
        hr = ReadPageDevmodeSnapshot(devmode);
        if (hr == S_OK && devmode.GetSize() == 0) {
            hr = S_FALSE;
        } else if (hr == S_OK) {
            // Nothing is located before the bytes are known to hold the
            // DEVMODE's fixed part and the private part its sizes claim.
            const tagOEMDEV* block = nullptr;
            if (IsDevmodeWithinBytes(devmode.GetData(), devmode.GetSize())) {
                block = PrintTicketAttributeBytesReaderWriter::GetOemDevmodeFromDevmode(
                    reinterpret_cast<DEVMODEW*>(devmode.GetData()));
            }
            if (block == nullptr || block->dwVersion != PluginDevmodeBlock::kVersion ||
                block->dwPayloadSize != PluginDevmodeBlock::kPayloadSize) {
                hr = E_FAIL;
            }
        }
    } catch (const TavikComException& e) {
        hr = e.GetHresult();
    }
    if (hr != S_OK) {
        devmode.Clear();
    }
    return hr;
}

void PrintTicketXmlDocument::CreateTavikTkifParameterInit(const ByteBuffer& tkifUtf8)
{
    const char* const method = "PrintTicketXmlDocument::CreateTavikTkifParameterInit";
    const CXString tkif = TavikUtilities::UTF8_Decode(tkifUtf8).getAsStringValue();
    const CXString composed = TavikUtilities::formatString("<![CDATA[\n%s\n]]>", tkif);
    CComPtr<IXMLDOMElement> ticket;
    CreateStringParameterInit(m_bstrUserKeywordsPrefix, CComBSTR(kTicketTkifJobTicketName), Bstr(composed), &ticket);
    if (m_spRootNode == nullptr) {
        TicketFail(E_PENDING, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> first;
    TicketCheck(m_spRootNode->get_firstChild(&first), __LINE__, method);
    if (first != nullptr) {
        TicketCheck(m_spRootNode->insertBefore(ticket, first, nullptr), __LINE__, method);
    } else {
        TicketCheck(m_spRootNode->appendChild(ticket, nullptr), __LINE__, method);
    }
}

void PrintTicketXmlDocument::DebugDumpXmlToFileInTempDirectory(CXString tag)
{
    PrintSchemaXmlDocument::DebugDumpXmlToFileInTempDirectory(tag, CXString("PrintTicket_"));
}
