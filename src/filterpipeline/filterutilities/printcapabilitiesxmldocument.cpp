#include "filterpipeline/filterutilities/printcapabilitiesxmldocument.h"

#include <vector>

#include "filterpipeline/filterutilities/printschemastrings.h"
#include "filterpipeline/filterutilities/printticketquerybuilder.h"
#include "toolbelt/tavikcomexception.h"
#include "win/widetoint.h"

using PrintSchemaStrings::Bstr;
using PrintSchemaStrings::IsEmpty;
using PrintSchemaStrings::Join;

namespace {

const char* const kPrintCapabilitiesXmlDocumentSource = "filterpipeline/filterutilities/printcapabilitiesxmldocument";

[[noreturn]] void CapabilitiesFail(HRESULT hr, int line, const char* method)
{
    ThrowTavikComException(hr, kPrintCapabilitiesXmlDocumentSource, line, method);
}

void CapabilitiesCheck(HRESULT hr, int line, const char* method)
{
    if (FAILED(hr)) {
        CapabilitiesFail(hr, line, method);
    }
}

CComBSTR CapabilitiesInteger(int value)
{
    return Bstr(TavikUtilities::formatString("%i", value));
}

CComBSTR CapabilitiesDecimal(float value)
{
    return Bstr(TavikUtilities::formatString("%.2f", static_cast<double>(value)));
}

}  // namespace

// One property of a parameter definition.
struct PrintCapabilitiesXmlDocument::ParameterProperty {
    PrintSchema::MsPrintTicketNamespacesEnum selector;
    const WCHAR* name;
    const WCHAR* type;
    CComBSTR value;
};

PrintCapabilitiesXmlDocument::PrintCapabilitiesXmlDocument(IXMLDOMDocument2* document)
    : PrintSchemaXmlDocument(u"PrintCapabilities", document)
{
}

PrintCapabilitiesXmlDocument::~PrintCapabilitiesXmlDocument() = default;

void PrintCapabilitiesXmlDocument::AppendProperty(const char* method, IXMLDOMElement* element,
                                                  PrintSchema::MsPrintTicketNamespacesEnum selector, const WCHAR* name,
                                                  const WCHAR* type, BSTR value)
{
    CComPtr<IXMLDOMElement> property;
    CreateProperty(selector, CComBSTR(name), CComBSTR(type), value, &property);
    CapabilitiesCheck(element->appendChild(property, nullptr), __LINE__, method);
}

HRESULT PrintCapabilitiesXmlDocument::CreateFeature(const WCHAR* featureName, BSTR displayName,
                                                    IXMLDOMElement** element)
{
    const char* const method = "PrintCapabilitiesXmlDocument::CreateFeature";
    CreateNamedElement(method, u"Feature", Join(m_bstrKeywordsPrefix, featureName), element);
    if (!IsEmpty(displayName)) {
        AppendProperty(method, *element, PrintSchema::MSPTNS_KEYWORDS, u"DisplayName", u"string", displayName);
    }
    return S_OK;
}

HRESULT PrintCapabilitiesXmlDocument::CreatePickOneFeature(const WCHAR* featureName, BSTR displayName,
                                                           IXMLDOMElement** element)
{
    const char* const method = "PrintCapabilitiesXmlDocument::CreatePickOneFeature";
    CreateFeature(featureName, displayName, element);
    AppendProperty(method, *element, PrintSchema::MSPTNS_FRAMEWORK, u"SelectionType", u"QName",
                   Join(m_bstrKeywordsPrefix, u"PickOne"));
    return S_OK;
}

HRESULT PrintCapabilitiesXmlDocument::CreateOption(BSTR optionName, BSTR namePrefix, BSTR displayName,
                                                   BSTR constraintKeyword, IXMLDOMElement** element)
{
    const char* const method = "PrintCapabilitiesXmlDocument::CreateOption";
    if (IsEmpty(namePrefix)) {
        CapabilitiesFail(E_INVALIDARG, __LINE__, method);
    }
    CComBSTR name;
    if (!IsEmpty(optionName)) {
        name = Join(namePrefix, PrintSchemaStrings::Text(optionName).GetString());
    }
    CreateNamedElement(method, u"Option", name, element);
    if (!IsEmpty(displayName)) {
        AppendProperty(method, *element, PrintSchema::MSPTNS_KEYWORDS, u"DisplayName", u"string", displayName);
    }
    if (!IsEmpty(constraintKeyword)) {
        AppendXMLAttribute(*element, CComBSTR(u"constrained"), nullptr,
                           Join(m_bstrKeywordsPrefix, PrintSchemaStrings::Text(constraintKeyword).GetString()));
    }
    return S_OK;
}

void PrintCapabilitiesXmlDocument::CreateAndAppendOption(BSTR optionName, BSTR namePrefix, BSTR displayName,
                                                         BSTR constraintKeyword, IXMLDOMElement* feature)
{
    CComPtr<IXMLDOMElement> option;
    CreateOption(optionName, namePrefix, displayName, constraintKeyword, &option);
    AppendChild(feature, option);
}

// The leading properties are all made before any is appended, so a failure
// among them leaves the definition without properties; the optional ones
// follow one by one.
void PrintCapabilitiesXmlDocument::AppendParameterProperties(const char* method, IXMLDOMElement* definition,
                                                             const std::vector<ParameterProperty>& leading,
                                                             const std::vector<ParameterProperty>& optional)
{
    std::vector<CComPtr<IXMLDOMElement>> made;
    for (const ParameterProperty& p : leading) {
        made.emplace_back();
        CreateProperty(p.selector, CComBSTR(p.name), CComBSTR(p.type), p.value, &made.back());
    }
    for (const CComPtr<IXMLDOMElement>& property : made) {
        CapabilitiesCheck(definition->appendChild(property, nullptr), __LINE__, method);
    }
    for (const ParameterProperty& p : optional) {
        AppendProperty(method, definition, p.selector, p.name, p.type, p.value);
    }
}

HRESULT PrintCapabilitiesXmlDocument::CreateIntegerParameterDef(const WCHAR* namePrefix, const WCHAR* parameterName,
                                                                const WCHAR* mandatoryKeyword, BSTR displayName,
                                                                int defaultValue, int minimum, int maximum, int step,
                                                                const WCHAR* unitType, IXMLDOMElement** element)
{
    const char* const method = "PrintCapabilitiesXmlDocument::CreateIntegerParameterDef";
    CreateNamedElement(method, u"ParameterDef", Join(CComBSTR(namePrefix), parameterName), element);
    const std::vector<ParameterProperty> leading = {
        {PrintSchema::MSPTNS_FRAMEWORK, u"DataType", u"QName", Join(m_bstrXsdPrefix, u"integer")},
        {PrintSchema::MSPTNS_FRAMEWORK, u"DefaultValue", u"integer", CapabilitiesInteger(defaultValue)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"MaxValue", u"integer", CapabilitiesInteger(maximum)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"MinValue", u"integer", CapabilitiesInteger(minimum)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"Mandatory", u"QName", Join(m_bstrKeywordsPrefix, mandatoryKeyword)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"UnitType", u"string", CComBSTR(unitType)},
    };
    std::vector<ParameterProperty> optional;
    if (step > 0) {
        optional.push_back({PrintSchema::MSPTNS_FRAMEWORK, u"Multiple", u"integer", CapabilitiesInteger(step)});
    }
    if (!IsEmpty(displayName)) {
        optional.push_back({PrintSchema::MSPTNS_KEYWORDS, u"DisplayName", u"string", CComBSTR(displayName)});
    }
    AppendParameterProperties(method, *element, leading, optional);
    return S_OK;
}

HRESULT PrintCapabilitiesXmlDocument::CreateStringParameterDef(const WCHAR* namePrefix, const WCHAR* parameterName,
                                                               const WCHAR* mandatoryKeyword, BSTR displayName,
                                                               const WCHAR* defaultText, int minimumLength,
                                                               int maximumLength, const WCHAR* unitType,
                                                               IXMLDOMElement** element)
{
    const char* const method = "PrintCapabilitiesXmlDocument::CreateStringParameterDef";
    CreateNamedElement(method, u"ParameterDef", Join(CComBSTR(namePrefix), parameterName), element);
    const std::vector<ParameterProperty> leading = {
        {PrintSchema::MSPTNS_FRAMEWORK, u"DataType", u"QName", Join(m_bstrXsdPrefix, u"string")},
        {PrintSchema::MSPTNS_FRAMEWORK, u"MaxLength", u"integer", CapabilitiesInteger(maximumLength)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"MinLength", u"integer", CapabilitiesInteger(minimumLength)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"Mandatory", u"QName", Join(m_bstrKeywordsPrefix, mandatoryKeyword)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"UnitType", u"string", CComBSTR(unitType)},
    };
    std::vector<ParameterProperty> optional;
    if (!IsEmpty(displayName)) {
        optional.push_back({PrintSchema::MSPTNS_KEYWORDS, u"DisplayName", u"string", CComBSTR(displayName)});
    }
    optional.push_back({PrintSchema::MSPTNS_FRAMEWORK, u"DefaultValue", u"string",
                        CComBSTR(defaultText != nullptr ? defaultText : u"")});
    AppendParameterProperties(method, *element, leading, optional);
    return S_OK;
}

HRESULT PrintCapabilitiesXmlDocument::CreateRealParameterDef(const WCHAR* namePrefix, const WCHAR* parameterName,
                                                             const WCHAR* mandatoryKeyword, BSTR displayName,
                                                             float defaultValue, float minimum, float maximum,
                                                             float step, const WCHAR* unitType,
                                                             IXMLDOMElement** element)
{
    const char* const method = "PrintCapabilitiesXmlDocument::CreateRealParameterDef";
    CreateNamedElement(method, u"ParameterDef", Join(CComBSTR(namePrefix), parameterName), element);
    const std::vector<ParameterProperty> leading = {
        {PrintSchema::MSPTNS_FRAMEWORK, u"DataType", u"QName", Join(m_bstrXsdPrefix, u"decimal")},
        {PrintSchema::MSPTNS_FRAMEWORK, u"DefaultValue", u"string", CapabilitiesDecimal(defaultValue)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"MaxValue", u"decimal", CapabilitiesDecimal(maximum)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"MinValue", u"decimal", CapabilitiesDecimal(minimum)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"Mandatory", u"QName", Join(m_bstrKeywordsPrefix, mandatoryKeyword)},
        {PrintSchema::MSPTNS_FRAMEWORK, u"UnitType", u"string", CComBSTR(unitType)},
    };
    std::vector<ParameterProperty> optional;
    if (step > 0.0f) {
        optional.push_back({PrintSchema::MSPTNS_FRAMEWORK, u"Multiple", u"decimal", CapabilitiesDecimal(step)});
    }
    if (!IsEmpty(displayName)) {
        optional.push_back({PrintSchema::MSPTNS_KEYWORDS, u"DisplayName", u"string", CComBSTR(displayName)});
    }
    AppendParameterProperties(method, *element, leading, optional);
    return S_OK;
}

HRESULT PrintCapabilitiesXmlDocument::ReplaceDisplayNamePropertyValue(IXMLDOMNode* node, const WCHAR* displayName)
{
    const char* const method = "PrintCapabilitiesXmlDocument::ReplaceDisplayNamePropertyValue";
    if (node == nullptr) {
        CapabilitiesFail(E_INVALIDARG, __LINE__, method);
    }
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix, u".");
    builder.AddChildPropertyValue(m_bstrKeywordsPrefix, u"DisplayName");
    CComBSTR query;
    builder.GetQuery(&query);
    CComPtr<IXMLDOMNode> value;
    const HRESULT hr = node->selectSingleNode(query, &value);
    CapabilitiesCheck(hr, __LINE__, method);
    if (value == nullptr) {
        return PrintSchema::kNotFound;
    }
    CapabilitiesCheck(value->put_text(CComBSTR(displayName != nullptr ? displayName : u"")), __LINE__, method);
    return S_OK;
}

HRESULT PrintCapabilitiesXmlDocument::ReplaceOptionDisplayNamePropertyValue(IXMLDOMNode* feature, BSTR namePrefix,
                                                                            BSTR optionName, BSTR displayName)
{
    const char* const method = "PrintCapabilitiesXmlDocument::ReplaceOptionDisplayNamePropertyValue";
    if (IsEmpty(optionName) || IsEmpty(namePrefix) || IsEmpty(displayName)) {
        CapabilitiesFail(E_INVALIDARG, __LINE__, method);
    }
    if (feature == nullptr) {
        CapabilitiesFail(E_POINTER, __LINE__, method);
    }
    CComPtr<IXMLDOMNode> option;
    const HRESULT hr =
        GetChildOptionNodeIfExists(feature, namePrefix, PrintSchemaStrings::Text(optionName).GetString(), &option);
    if (hr == S_OK) {
        // An option without a display name keeps what it has.
        ReplaceDisplayNamePropertyValue(option, PrintSchemaStrings::Text(displayName).GetString());
    }
    return hr;
}

CComPtr<IXMLDOMNodeList> PrintCapabilitiesXmlDocument::GetChildOptionNodes(IXMLDOMNode* node)
{
    const char* const method = "PrintCapabilitiesXmlDocument::GetChildOptionNodes";
    if (node == nullptr) {
        CapabilitiesFail(E_POINTER, __LINE__, method);
    }
    const CXString prefix(m_bstrFrameworkPrefix.m_str, m_bstrFrameworkPrefix.Length());
    CComPtr<IXMLDOMNodeList> options;
    CapabilitiesCheck(node->selectNodes(Bstr(TavikUtilities::formatString("./%sOption", prefix)), &options), __LINE__,
                      method);
    return options;
}

HRESULT PrintCapabilitiesXmlDocument::GetChildOptionNodeIfExists(IXMLDOMNode* feature, BSTR namePrefix,
                                                                 const WCHAR* optionName, IXMLDOMNode** option)
{
    const char* const method = "PrintCapabilitiesXmlDocument::GetChildOptionNodeIfExists";
    if (feature == nullptr || option == nullptr) {
        CapabilitiesFail(E_POINTER, __LINE__, method);
    }
    *option = nullptr;
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix, u".");
    builder.AddChildOptionName(namePrefix, optionName);
    CComBSTR query;
    builder.GetQuery(&query);
    const HRESULT hr = feature->selectSingleNode(query, option);
    CapabilitiesCheck(hr, __LINE__, method);
    return hr;
}

CXString PrintCapabilitiesXmlDocument::GetChildScoredPropertyValueAsString(IXMLDOMNode* node,
                                                                           const WCHAR* scoredPropertyName)
{
    const char* const method = "PrintCapabilitiesXmlDocument::GetChildScoredPropertyValueAsString";
    if (node == nullptr) {
        CapabilitiesFail(E_POINTER, __LINE__, method);
    }
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix, u".");
    builder.AddScoredProperty(m_bstrKeywordsPrefix, scoredPropertyName);
    CComBSTR query;
    builder.GetQuery(&query);
    CComPtr<IXMLDOMNode> scored;
    CapabilitiesCheck(node->selectSingleNode(query, &scored), __LINE__, method);
    if (scored == nullptr) {
        CapabilitiesFail(E_FAIL, __LINE__, method);
    }
    CComBSTR text;
    CapabilitiesCheck(scored->get_text(&text), __LINE__, method);
    if (text.IsEmpty()) {
        CapabilitiesFail(E_FAIL, __LINE__, method);
    }
    return CXString(text.m_str, text.Length());
}

int PrintCapabilitiesXmlDocument::GetChildScoredPropertyValueAsInteger(IXMLDOMNode* node,
                                                                       const WCHAR* scoredPropertyName)
{
    return WideToInt(GetChildScoredPropertyValueAsString(node, scoredPropertyName).GetString());
}

HRESULT PrintCapabilitiesXmlDocument::GetParameterDefNodeIfExists(BSTR namePrefix, const WCHAR* parameterName,
                                                                  IXMLDOMNode** node)
{
    PrintTicketQueryBuilder builder(m_bstrFrameworkPrefix);
    builder.AddParameterDef(namePrefix, parameterName);
    CComBSTR query;
    builder.GetQuery(&query);
    return GetNode(query, node);
}

HRESULT PrintCapabilitiesXmlDocument::DeleteParameterDefNodeIfExists(BSTR namePrefix, const WCHAR* parameterName)
{
    CComPtr<IXMLDOMNode> definition;
    if (GetParameterDefNodeIfExists(namePrefix, parameterName, &definition) == S_FALSE) {
        return S_FALSE;
    }
    return DeleteNode(definition);
}

void PrintCapabilitiesXmlDocument::DebugDumpXmlToFileInTempDirectory(CXString tag)
{
    // Capabilities stay in memory; nothing is written.
    (void)tag;
}
