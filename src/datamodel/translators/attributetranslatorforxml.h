// The base of the translators between settings and XML documents of the
// CPSS vocabulary (the job ticket, the restriction answers, the capabilities
// and paper-stock documents). A document is always built by parsing the
// subclass's template and filling its root element: every setting becomes an
// element named after its feature or capability, with a "syntax" attribute
// and its value as text, ranges and resolutions as child elements, lists as
// child elements of their own, in a fixed order. Importing reads such a
// document back through the import engine, after its version block has been
// read and handed to the upgrade services.
//
// Outside documents are parsed with no DTD, no entity expansion and no
// network, up to the parser's size cap. What an import cannot use is left
// out without a report: elements without a syntax, unknown names and
// syntaxes, values of another kind than their setting has, keywords that
// cannot become run-time values.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/attributetranslator.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/cxstring.h"
#include "xml/xmldomdocument.h"
#include "xml/xmldomelement.h"
#include "xml/xmldomnode.h"

class Attribute;
class AttributeId;
class AttributeValue;
class ByteBuffer;
class FeaturePolicies;
class IAttributeFilterCreator;
class ImportState;
class ListValue;
class MicrosoftXmlParser;
class Settings;
class SettingId;
class SingleSettingsImportState;
class SpecialPagesServices;
class TavikDomDocument;
class TranslatorUpgradeServices;

class AttributeTranslatorForXml : public AttributeTranslator {
public:
    enum XmlEncodingEnum : std::int32_t {
        E_RAW_XML_OUTPUT = 1,
        // Every line prefixed "@PJL TKPT " and ended with CR-LF.
        E_EACH_LINE_STARTS_WITH_TKPT_PJL_COMMENT = 2,
    };
    enum CpssContextConversionBehaviorEnum : std::int32_t {
        E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS = 1,
        // On export a feature that has a context feature is written as it.
        E_CONVERT_XXX_TO_XXX_CONTEXT_ON_EXPORT = 2,
        // On import a context feature is read as the feature it belongs to.
        E_CONVERT_XXX_CONTEXT_ON_IMPORT = 3,
        E_ALLOW_ONLY_XXX_ON_IMPORT_AND_ONLY_XXX_CONTEXT_ON_EXPORT = 4,
    };
    enum ExpandInsertsAndExceptionsEnum : std::int32_t {
        E_EXPORT_NO_INSERT_OR_EXCEPTION_EXPANSION = 9,
        // One element per page range or insert position, in page order.
        E_EXPORT_EXPAND_INSERTS_AND_EXCEPTIONS = 10,
    };
    enum ValidationEnum : std::int32_t {
        E_NO_XML_VALIDATION = 1,
        E_XML_VALIDATION_AS_TRANSLATOR_REQUIRES = 2,
    };

    // The filter is kept by the base; the other references must outlive
    // the translator. specialPages may be null: exceptions and inserts are
    // then written as stored. featuresFirst: an element name is looked up
    // among features before capabilities.
    AttributeTranslatorForXml(std::unique_ptr<AttributeFilter> filter, IAttributeFilterCreator& filterCreator,
                              const FeaturePolicies& policies, TranslatorUpgradeServices& upgradeServices,
                              SpecialPagesServices* specialPages, bool featuresFirst);
    ~AttributeTranslatorForXml() override;

    // Appends the document to the buffer, which is not cleared first; when
    // the export fails the buffer keeps what it held.
    void ExportToBuffer(ByteBuffer& buffer, XmlEncodingEnum encoding, bool layout) const;
    // The document written to a new file, replaced atomically.
    void ExportFile(const CXString& path, XmlEncodingEnum encoding, bool layout) const;
    // TkifParseException for bytes that hold no document. Where the
    // destination is under transaction control, an import that fails is
    // undone.
    void ImportFromBuffer(const ByteBuffer& document, SourceOfTranslatorDataEnum source,
                          ImportListOfValuesActionEnum action);
    void ImportFile(const CXString& path, SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action);

    // The enumerator's name, "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayString(XmlEncodingEnum encoding);
    static CXString GetDebugDisplayStringForCpssContextConversionBehavior(CpssContextConversionBehaviorEnum behaviour);
    static CXString GetDebugDisplayString(ExpandInsertsAndExceptionsEnum expansion);

protected:
    // ---- What the document translators supply ----

    virtual void ExportToDomDocument(TavikDomDocument& wrapper, XmlDomElement& root) const = 0;
    virtual void GetXmlValidationDetails(bool& validate, CXString& dtdPath) const = 0;
    virtual void GetXmlTemplate(ByteBuffer& buffer) const = 0;
    virtual DriverVersionAttributes::KindOfDriverDataEnum GetKindOfDriverData() const = 0;
    // An element whose children are settings of its own level.
    virtual bool IsDocumentCategory(const XmlDomNode& node) const = 0;
    virtual bool AllowEmptyListsToBeExported() const { return true; }
    virtual bool AllowEmptyStringValuesToBeExported() const { return true; }
    virtual std::unique_ptr<TavikDomDocument> CreateTavikDomDocument(const XmlDomDocument& document,
                                                                     bool layout) const = 0;
    // The element under which a setting is placed; the given parent here.
    virtual XmlDomElement GetParentNode(TavikDomDocument& wrapper, XmlDomElement& parent, bool topLevel,
                                        const AttributeId& id) const;
    virtual void PrescanDomTreeToTailorImport(XmlDomDocument& document, XmlDomNode& root,
                                              const DriverVersionAttributes& version, ImportState& state);
    virtual void ImportDomTreeIntoDestinations(XmlDomDocument& document, XmlDomNode& root,
                                               const DriverVersionAttributes& version,
                                               SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                               ImportState& state);

    // ---- For the document translators ----

    // Writes the members of the list, in the comparator's order, into element.
    void ExportAttributeList(const Settings& settings, const ListValue& list, const AttributeFilter& filter,
                             const SettingIdentifier& parent, TavikDomDocument& wrapper, XmlDomElement& element,
                             CpssContextConversionBehaviorEnum behaviour, ExpandInsertsAndExceptionsEnum expansion,
                             bool topLevel, bool closeGroups) const;
    // Reads the children of element into destination.
    void ImportDomTree(const AttributeFilter& filter, SourceOfTranslatorDataEnum source,
                       ImportListOfValuesActionEnum action, CpssContextConversionBehaviorEnum behaviour,
                       SingleSettingsImportState& state, const SettingIdentifier& parent, XmlDomDocument& document,
                       const XmlDomNode& element, bool oldParentUnspecified, bool newParentUnspecified,
                       bool isListOfFeatures, ListValue& destination);
    // The element of one attribute with its "syntax" attribute; syntax
    // receives the syntax chosen.
    XmlDomElement CreateElementNodeForAttribute(const XmlDomDocument& document, const AttributeId& id,
                                                const SettingId& setting, const AttributeValue& value,
                                                CpssSyntax& syntax) const;

    // Settings of secret features (passcodes, passwords, communities) are
    // not written: for documents that are stored.
    void LeaveOutSecretFeaturesOnExport() { m_bLeaveOutSecretFeatures = true; }

    IAttributeFilterCreator& GetAttributeFilterCreator() const { return m_filterCreator; }
    const FeaturePolicies& GetFeaturePolicies() const { return m_policies; }
    TranslatorUpgradeServices& GetUpgradeServices() const { return m_upgradeServices; }
    SpecialPagesServices* GetSpecialPagesServices() const { return m_pSpecialPages; }

    static const CXString& GetValueKeyword();
    static const CXString& GetSyntaxKeyword();

private:
    void ExportAttributeInstance(const Settings& settings, const Attribute& attribute, const AttributeFilter& filter,
                                 const SettingIdentifier& parent, TavikDomDocument& wrapper, XmlDomElement& element,
                                 CpssContextConversionBehaviorEnum behaviour, ExpandInsertsAndExceptionsEnum expansion,
                                 bool topLevel) const;
    void ExportExceptionsOrInserts(const Settings& settings, const ListValue& list, const AttributeFilter& filter,
                                   const SettingIdentifier& parent, TavikDomDocument& wrapper, XmlDomElement& element,
                                   CpssContextConversionBehaviorEnum behaviour, std::int32_t kind, bool topLevel,
                                   bool closeGroups) const;
    void ImportDomNodeInstance(const AttributeFilter& filter, SourceOfTranslatorDataEnum source,
                               ImportListOfValuesActionEnum action, CpssContextConversionBehaviorEnum behaviour,
                               SingleSettingsImportState& state, const SettingIdentifier& parent,
                               XmlDomDocument& document, XmlDomNode element, const CXString& syntaxText,
                               bool oldParentUnspecified, bool newParentUnspecified, bool isListOfFeatures,
                               bool oneImportedItem, std::uint64_t destinationItemCount, ListValue& destination);

    static XmlDomElement ConvertToElementNode(const XmlDomDocument& document, const AttributeId& id);
    static CpssSyntax ConvertToCpssSyntax(const SettingId& setting, const AttributeValue& value);
    std::unique_ptr<AttributeId> ConvertToAttributeId(const ListValue& destination, const CXString& name,
                                                      CpssContextConversionBehaviorEnum behaviour) const;
    static std::unique_ptr<AttributeId> ConvertToOptionAttributeId(const Settings& settings,
                                                                   const SettingIdentifier& setting,
                                                                   const CXString& text);
    static AttributeValue::AttributeValueEnum ConvertToAttributeValueSyntax(const SettingId& setting,
                                                                          const CXString& syntaxText);
    static std::unique_ptr<AttributeValue> ConvertToAttributeValue(const Settings& settings,
                                                                   const SettingIdentifier& setting,
                                                                   const CpssSyntax& syntax,
                                                                   AttributeValue::AttributeValueEnum kind,
                                                                   CXString text);

    static void CreateAndAddRangeElements(TavikDomDocument& wrapper, XmlDomElement& element, const CXString& lower,
                                          const CXString& upper);
    static void CreateAndAddResolutionElements(TavikDomDocument& wrapper, XmlDomElement& element,
                                               std::int32_t crossFeed, std::int32_t feed, std::int32_t units);
    static void CreateAndAddSimpleElement(TavikDomDocument& wrapper, XmlDomElement& parent, const CXString& name,
                                          const CpssSyntax& syntax, const CXString& text);
    static void GetCpssRangeOfIntegerValues(const XmlDomNode& element, CXString& lower, CXString& upper);
    static void GetCpssResolutionValues(const XmlDomNode& element, CXString& crossFeed, CXString& feed,
                                        CXString& units);

    std::unique_ptr<MicrosoftXmlParser> CreateParser(ValidationEnum validation) const;
    XmlDomDocument CreateInitialDomDocument(MicrosoftXmlParser& parser) const;
    DriverVersionAttributes CollectVersionInformationFromDomTree(SourceOfTranslatorDataEnum source,
                                                                 XmlDomDocument& document, XmlDomNode& root);
    void ImportParsedDocument(XmlDomDocument& document, SourceOfTranslatorDataEnum source,
                              ImportListOfValuesActionEnum action, ImportState& state);

    IAttributeFilterCreator& m_filterCreator;
    const FeaturePolicies& m_policies;
    TranslatorUpgradeServices& m_upgradeServices;
    SpecialPagesServices* m_pSpecialPages;
    bool m_bFeaturesFirst;
    bool m_bLeaveOutSecretFeatures = false;
};
