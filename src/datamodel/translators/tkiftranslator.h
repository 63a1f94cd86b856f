// The translator between a data model's job settings and the TKIF job
// ticket, the XML ticket that travels with every print job (raw, or as
// "@PJL TKPT " lines of its PJL header). Under the root "tkif" the settings
// stand in two groups, "tkif-operation-attributes" and
// "job-template-attributes", each made when its first setting is written;
// a fixed table gives each ticket attribute its group. When the device
// supports "client-default-attributes-col", the settings that are its
// members go into that collection inside the job-template group.
// Capabilities stay directly under the root. Reading a ticket back takes
// the three group elements as groups: their children are settings of the
// job root.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/attributetranslatorforxml.h"
#include "toolbelt/cxstring.h"

class FeaturePolicies;
class IAttributeFilterCreator;
class ICapabilitiesIntegrator;
class Settings;
class SpecialPagesServices;
class TranslatorUpgradeServices;

class TkifTranslator : public AttributeTranslatorForXml {
public:
    enum eTkifCategory : std::int32_t {
        E_TKIF_CATEGORY_NONE = 1,
        E_TKIF_CATEGORY_JOB_TEMPLATE = 2,
        E_TKIF_CATEGORY_OPERATION = 3,
    };

    // The filter is owned; nothing else is. The capabilities are asked once,
    // here, whether the device takes client defaults and which.
    TkifTranslator(ICapabilitiesIntegrator& capabilities, IAttributeFilterCreator& filterCreator,
                   const FeaturePolicies& policies, TranslatorUpgradeServices& upgradeServices,
                   SpecialPagesServices& specialPages, const CXString& dataFilesRootPath,
                   std::unique_ptr<AttributeFilter> filter, Settings& settings);
    ~TkifTranslator() override;

    Settings& GetSettings() const { return m_settings; }
    // The data-files root, a backslash, "DTDs" and another backslash.
    const CXString& GetDtdFolder() const { return m_dtdFolder; }
    const CXString& GetDtdPath() const { return m_dtdPath; }
    bool HasClientDefaults() const { return m_bClientDefaults; }

    std::unique_ptr<ImportState> CreateImportState(std::unique_ptr<AttributeFilter> filter) override;
    SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                    bool useCorrespondingFeature) const override;

    // The group of a ticket attribute, by exact name.
    static eTkifCategory GetTKIFCategory(const CXString& name);

protected:
    void ExportToDomDocument(TavikDomDocument& wrapper, XmlDomElement& root) const override;
    void GetXmlValidationDetails(bool& validate, CXString& dtdPath) const override;
    void GetXmlTemplate(ByteBuffer& buffer) const override;
    DriverVersionAttributes::KindOfDriverDataEnum GetKindOfDriverData() const override;
    bool IsDocumentCategory(const XmlDomNode& node) const override;
    bool AllowEmptyListsToBeExported() const override { return false; }
    bool AllowEmptyStringValuesToBeExported() const override { return false; }
    std::unique_ptr<TavikDomDocument> CreateTavikDomDocument(const XmlDomDocument& document,
                                                             bool layout) const override;
    // TkifParseException for a top-level feature that is in no group.
    XmlDomElement GetParentNode(TavikDomDocument& wrapper, XmlDomElement& parent, bool topLevel,
                                const AttributeId& id) const override;

private:
    CXString m_dtdFolder;
    CXString m_dtdPath;
    Settings& m_settings;
    bool m_bClientDefaults = false;
    SharedFeatureIdIndexedSets m_clientDefaultMembers;
};
