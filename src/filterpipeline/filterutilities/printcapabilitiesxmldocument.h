// The print-schema document of print capabilities, rooted in a
// PrintCapabilities element: builds capability elements (features, pick-one
// features, options, integer, string and decimal parameter definitions),
// replaces display names, and finds, reads and deletes options, scored
// properties and parameter definitions. Every Create operation hands back a
// new element that is in no tree yet; the caller appends it where it goes.
//
// Strings tested for emptiness are BSTRs (null or zero length counts as
// empty). Integers are written "%i", decimals "%.2f". Failures throw
// TavikComException (ATL::CAtlException with E_OUTOFMEMORY for a string
// that cannot be allocated); absence is returned.
#pragma once

#include <vector>

#include "filterpipeline/filterutilities/printschemaxmldocument.h"

class PrintCapabilitiesXmlDocument : public PrintSchemaXmlDocument {
public:
    explicit PrintCapabilitiesXmlDocument(IXMLDOMDocument2* document);
    PrintCapabilitiesXmlDocument(const PrintCapabilitiesXmlDocument& other) = default;
    ~PrintCapabilitiesXmlDocument() override;

    // A Feature named keywords prefix + name, with its DisplayName when one
    // is given.
    HRESULT CreateFeature(const WCHAR* featureName, BSTR displayName, IXMLDOMElement** element);
    // The same, then the SelectionType PickOne.
    HRESULT CreatePickOneFeature(const WCHAR* featureName, BSTR displayName, IXMLDOMElement** element);
    // An Option named namePrefix + optionName (no name for an empty option
    // name), its DisplayName, and "constrained" = keywords prefix +
    // constraint keyword where given. An empty name prefix throws
    // E_INVALIDARG and makes nothing.
    HRESULT CreateOption(BSTR optionName, BSTR namePrefix, BSTR displayName, BSTR constraintKeyword,
                         IXMLDOMElement** element);
    // The option, appended as the feature's last child.
    void CreateAndAppendOption(BSTR optionName, BSTR namePrefix, BSTR displayName, BSTR constraintKeyword,
                               IXMLDOMElement* feature);
    // ParameterDefs named namePrefix + parameterName (a null prefix adds
    // nothing), their properties in the order the Print Schema lists them;
    // Multiple only for a step above 0, DisplayName only when given.
    HRESULT CreateIntegerParameterDef(const WCHAR* namePrefix, const WCHAR* parameterName,
                                      const WCHAR* mandatoryKeyword, BSTR displayName, int defaultValue, int minimum,
                                      int maximum, int step, const WCHAR* unitType, IXMLDOMElement** element);
    // DefaultValue comes last and always, empty for a null default.
    HRESULT CreateStringParameterDef(const WCHAR* namePrefix, const WCHAR* parameterName, const WCHAR* mandatoryKeyword,
                                     BSTR displayName, const WCHAR* defaultText, int minimumLength, int maximumLength,
                                     const WCHAR* unitType, IXMLDOMElement** element);
    // DefaultValue is typed "string", MaxValue, MinValue and Multiple "decimal".
    HRESULT CreateRealParameterDef(const WCHAR* namePrefix, const WCHAR* parameterName, const WCHAR* mandatoryKeyword,
                                   BSTR displayName, float defaultValue, float minimum, float maximum, float step,
                                   const WCHAR* unitType, IXMLDOMElement** element);

    // The Value of the node's own DisplayName property gets the text; 0x80070490
    // (returned) when the node has none as a direct child.
    HRESULT ReplaceDisplayNamePropertyValue(IXMLDOMNode* node, const WCHAR* displayName);
    // S_OK when the feature has the option (whether or not it has a display
    // name to replace), S_FALSE when it has not.
    HRESULT ReplaceOptionDisplayNamePropertyValue(IXMLDOMNode* feature, BSTR namePrefix, BSTR optionName,
                                                  BSTR displayName);

    // The node's Option children.
    CComPtr<IXMLDOMNodeList> GetChildOptionNodes(IXMLDOMNode* node);
    // The direct Option child named namePrefix + optionName: S_OK, or S_FALSE and null.
    HRESULT GetChildOptionNodeIfExists(IXMLDOMNode* feature, BSTR namePrefix, const WCHAR* optionName,
                                       IXMLDOMNode** option);
    // The text of the first ScoredProperty named keywords prefix + name at
    // any depth below the node; absent or empty throws E_FAIL.
    CXString GetChildScoredPropertyValueAsString(IXMLDOMNode* node, const WCHAR* scoredPropertyName);
    // The same read as _wtoi reads it.
    int GetChildScoredPropertyValueAsInteger(IXMLDOMNode* node, const WCHAR* scoredPropertyName);
    // The ParameterDef named namePrefix + name anywhere: S_OK, or S_FALSE and null.
    HRESULT GetParameterDefNodeIfExists(BSTR namePrefix, const WCHAR* parameterName, IXMLDOMNode** node);
    // The first such ParameterDef goes: S_OK, or S_FALSE when there is none.
    HRESULT DeleteParameterDefNodeIfExists(BSTR namePrefix, const WCHAR* parameterName);
    // Writes nothing.
    void DebugDumpXmlToFileInTempDirectory(CXString tag);

private:
    struct ParameterProperty;
    void AppendParameterProperties(const char* method, IXMLDOMElement* definition,
                                   const std::vector<ParameterProperty>& leading,
                                   const std::vector<ParameterProperty>& optional);
    // Makes a property and appends it as the element's last child.
    void AppendProperty(const char* method, IXMLDOMElement* element, PrintSchema::MsPrintTicketNamespacesEnum selector,
                        const WCHAR* name, const WCHAR* type, BSTR value);
};
