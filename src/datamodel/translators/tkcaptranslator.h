// The translator between the data model and TKCAP documents: the form in
// which capabilities, defaults and stored settings are kept in files and
// registry values, exchanged as paper-stock lists, and received from the
// device's data service (TKDF). A document carries up to five sections
// under its root "tkcap", each the settings of one instance of the data
// model through a filter of its own: "capabilities-attributes",
// "default-settings-attributes", "supplemental-defaults", "printer-defaults"
// and "current-settings". The contents of interest, fixed at construction,
// decide which sections are written and read. After the capabilities are
// read they can be fully populated (every collection given the capabilities
// of its members). A device answer is read according to the operation and
// the attributes it answers. Secret settings are never written into these
// documents, which are stored.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/translators/attributefilter.h"
#include "datamodel/translators/attributetranslatorforxml.h"
#include "toolbelt/cxstring.h"

class FeaturePolicies;
class IAttributeFilterCreator;
class Settings;
class SpecialPagesServices;
class TkcapImportState;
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

    TkcapContentsOfInterestEnum GetContents() const { return m_eContents; }
    const std::vector<CXString>& GetRequestedAttributes() const { return m_requestedAttributes; }
    const ValueId& GetOperation() const { return m_operation; }
    TkcapFullyPopulateOnImportEnum GetFullyPopulate() const { return m_eFullyPopulate; }
    Settings& GetDefaultSettings() const { return *m_sections[1].destination; }

    // Full population of the capabilities destination.
    void FullyPopulateCapabilities();

    std::unique_ptr<ImportState> CreateImportState(std::unique_ptr<AttributeFilter> filter) override;
    SettingIdentifier GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                    bool useCorrespondingFeature) const override;
    void PrepareDestinationForImport(SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                     ImportState& state) override;
    void ReportImportChanges(ImportState& state) override;

    // The enumerator's name, "UNKNOWN!" for any other number.
    static CXString GetDebugDisplayString(TkcapContentsOfInterestEnum contents);
    static CXString GetDebugDisplayStringForFullyPopulatePolicy(TkcapFullyPopulateOnImportEnum policy);

protected:
    void ExportToDomDocument(TavikDomDocument& wrapper, XmlDomElement& root) const override;
    void GetXmlValidationDetails(bool& validate, CXString& dtdPath) const override;
    void GetXmlTemplate(ByteBuffer& buffer) const override;
    DriverVersionAttributes::KindOfDriverDataEnum GetKindOfDriverData() const override;
    bool IsDocumentCategory(const XmlDomNode& node) const override;
    std::unique_ptr<TavikDomDocument> CreateTavikDomDocument(const XmlDomDocument& document,
                                                             bool layout) const override;
    // The section element of the setting's section; TkifParseException for
    // a section the wrapper cannot be in.
    XmlDomElement GetParentNode(TavikDomDocument& wrapper, XmlDomElement& parent, bool topLevel,
                                const AttributeId& id) const override;
    void PrescanDomTreeToTailorImport(XmlDomDocument& document, XmlDomNode& root,
                                      const DriverVersionAttributes& version, ImportState& state) override;
    void ImportDomTreeIntoDestinations(XmlDomDocument& document, XmlDomNode& root,
                                       const DriverVersionAttributes& version, SourceOfTranslatorDataEnum source,
                                       ImportListOfValuesActionEnum action, ImportState& state) override;

private:
    static constexpr std::size_t kSectionCount = 5;

    struct Section {
        std::unique_ptr<AttributeFilter> filter;
        Settings* destination;
    };

    // Whether the contents write and read the section (0 to 4).
    bool HasSection(std::size_t section) const;
    void TryToImportDomTreeIntoAnAttributeList(const CXString& name, XmlDomDocument& document, XmlDomNode& root,
                                               const DriverVersionAttributes& version,
                                               SourceOfTranslatorDataEnum source, ImportListOfValuesActionEnum action,
                                               CpssContextConversionBehaviorEnum behaviour,
                                               SingleSettingsImportState& state, bool unspecifyParents);
    // A new import state of the section over a copy of the filter.
    std::unique_ptr<SingleSettingsImportState> MakeSectionState(std::size_t section,
                                                                std::unique_ptr<AttributeFilter> filter);
    void TailorGetJobs(TkcapImportState& state, const std::vector<TvkSharedPtr<AttributeId>>& ids);
    void TailorGetPrinterAttributes(TkcapImportState& state, const std::vector<TvkSharedPtr<AttributeId>>& ids);

    TkcapContentsOfInterestEnum m_eContents;
    std::vector<CXString> m_requestedAttributes;
    ValueId m_operation;
    TkcapFullyPopulateOnImportEnum m_eFullyPopulate;
    std::array<Section, kSectionCount> m_sections;
};
