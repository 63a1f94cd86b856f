// The translator between one settings instance and the TKIF job ticket, the
// XML ticket that travels with every print job. It keeps what it translates
// between; the ticket vocabulary comes with the XML translators, so far its
// operations are those of the base.
#pragma once

#include <memory>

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
    // The filter is owned; nothing else is.
    TkifTranslator(const ICapabilitiesIntegrator& capabilities, IAttributeFilterCreator& filterCreator,
                   const FeaturePolicies& policies, TranslatorUpgradeServices& upgradeServices,
                   SpecialPagesServices& specialPages, const CXString& dataFilesRootPath,
                   std::unique_ptr<AttributeFilter> filter, Settings& settings);
    ~TkifTranslator() override;

    Settings& GetSettings() const { return m_settings; }
    const AttributeFilter& GetAttributeFilter() const { return *m_pFilter; }
    // The data-files root, a backslash, "DTDs" and another backslash.
    const CXString& GetDtdFolder() const { return m_dtdFolder; }

private:
    const ICapabilitiesIntegrator& m_capabilities;
    IAttributeFilterCreator& m_filterCreator;
    const FeaturePolicies& m_policies;
    TranslatorUpgradeServices& m_upgradeServices;
    SpecialPagesServices& m_specialPages;
    CXString m_dtdFolder;
    std::unique_ptr<AttributeFilter> m_pFilter;
    Settings& m_settings;
};
