// The translator of the device's answers to a context-based-restrictions
// query: every element with a "syntax" attribute directly under the root,
// whatever the root is called, is a restriction setting at the top level of
// the restriction settings, read through the restriction filter. No groups,
// no special pages, no validation. The restriction services make one per
// import.
#pragma once

#include <memory>

#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/attributetranslatorforxml.h"

class FeaturePolicies;
class IAttributeFilterCreator;
class Settings;
class TranslatorUpgradeServices;

class CbrTranslator : public AttributeTranslatorForXml {
public:
    // The filter is owned; the references must outlive the translator.
    CbrTranslator(std::unique_ptr<AttributeFilter> filter, IAttributeFilterCreator& filterCreator,
                  const FeaturePolicies& policies, TranslatorUpgradeServices& upgradeServices, Settings& restrictions);
    ~CbrTranslator() override;

    std::unique_ptr<ImportState> CreateImportState(std::unique_ptr<AttributeFilter> filter) override;
    SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                    bool useCorrespondingFeature) const override;

protected:
    void ExportToDomDocument(TavikDomDocument& wrapper, XmlDomElement& root) const override;
    void GetXmlValidationDetails(bool& validate, CXString& dtdPath) const override;
    void GetXmlTemplate(ByteBuffer& buffer) const override;
    DriverVersionAttributes::KindOfDriverDataEnum GetKindOfDriverData() const override;
    bool IsDocumentCategory(const XmlDomNode& node) const override;
    bool AllowEmptyStringValuesToBeExported() const override { return false; }
    std::unique_ptr<TavikDomDocument> CreateTavikDomDocument(const XmlDomDocument& document,
                                                             bool layout) const override;

private:
    Settings& m_restrictions;
};
