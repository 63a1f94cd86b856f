#include "datamodel/translators/tkiftranslator.h"

#include <utility>

TkifTranslator::TkifTranslator(const ICapabilitiesIntegrator& capabilities, IAttributeFilterCreator& filterCreator,
                               const FeaturePolicies& policies, TranslatorUpgradeServices& upgradeServices,
                               SpecialPagesServices& specialPages, const CXString& dataFilesRootPath,
                               std::unique_ptr<AttributeFilter> filter, Settings& settings)
    : m_capabilities(capabilities),
      m_filterCreator(filterCreator),
      m_policies(policies),
      m_upgradeServices(upgradeServices),
      m_specialPages(specialPages),
      m_dtdFolder(dataFilesRootPath + CXString("\\DTDs\\")),
      m_pFilter(std::move(filter)),
      m_settings(settings)
{
}

TkifTranslator::~TkifTranslator() = default;
