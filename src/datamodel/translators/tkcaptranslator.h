// The translator between the data model and TKCAP capabilities XML (the
// driver's and the printer's capabilities, the paper stock lists, TKDF
// documents). It keeps what it translates between; the document vocabulary
// comes with the XML translators, so far its operations are those of the
// base.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/translators/attributetranslatorforxml.h"
#include "toolbelt/cxstring.h"

class FeaturePolicies;
class IAttributeFilterCreator;
class Settings;
class SpecialPagesServices;
class TranslatorUpgradeServices;

class TkcapTranslator : public AttributeTranslatorForXml {
public:
    enum TkcapContentsOfInterestEnum : std::int32_t {
        ETKCAP_DRIVER = 1,
        ETKCAP_PRINTER = 2,
        ETKCAP_PRINTER_STOCKS = 3,
        ETKCAP_USER_STOCKS = 4,
        ETKCAP_TKDF = 5,
    };
    enum TkcapFullyPopulateOnImportEnum : std::int32_t {
        ETKCAP_FULLY_POPULATE_ON_IMPORT = 20,
        ETKCAP_DO_NOT_FULLY_POPULATE_ON_IMPORT = 21,
    };

    // None of the references is owned; all belong to one data model.
    TkcapTranslator(TkcapContentsOfInterestEnum contents, const std::vector<CXString>& requestedAttributes,
                    const ValueId& operation, TkcapFullyPopulateOnImportEnum fullyPopulate,
                    TranslatorUpgradeServices& upgradeServices, SpecialPagesServices& specialPages,
                    IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                    Settings& capabilities, Settings& defaults, Settings& supplementalDefaults,
                    Settings& printerDefaults, Settings& current);
    ~TkcapTranslator() override;

    std::unique_ptr<ImportState> CreateImportState(std::unique_ptr<AttributeFilter> filter) override;
    SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                    bool useCorrespondingFeature) const override;

protected:
    void ExportToDomDocument(TavikDomDocument& wrapper, XmlDomElement& root) const override;
    void GetXmlValidationDetails(bool& validate, CXString& dtdPath) const override;
    void GetXmlTemplate(ByteBuffer& buffer) const override;
    DriverVersionAttributes::KindOfDriverDataEnum GetKindOfDriverData() const override;
    bool IsDocumentCategory(const XmlDomNode& node) const override;
    std::unique_ptr<TavikDomDocument> CreateTavikDomDocument(const XmlDomDocument& document,
                                                             bool layout) const override;

public:

    TkcapContentsOfInterestEnum GetContents() const { return m_eContents; }
    const std::vector<CXString>& GetRequestedAttributes() const { return m_requestedAttributes; }
    const ValueId& GetOperation() const { return m_operation; }
    TkcapFullyPopulateOnImportEnum GetFullyPopulate() const { return m_eFullyPopulate; }
    Settings& GetDefaultSettings() const { return m_defaults; }

private:
    TkcapContentsOfInterestEnum m_eContents;
    std::vector<CXString> m_requestedAttributes;
    ValueId m_operation;
    TkcapFullyPopulateOnImportEnum m_eFullyPopulate;
    TranslatorUpgradeServices& m_upgradeServices;
    SpecialPagesServices& m_specialPages;
    IAttributeFilterCreator& m_filterCreator;
    const FeaturePolicies& m_policies;
    Settings& m_capabilities;
    Settings& m_defaults;
    Settings& m_supplementalDefaults;
    Settings& m_printerDefaults;
    Settings& m_current;
};
