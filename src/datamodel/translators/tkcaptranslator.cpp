#include "datamodel/translators/tkcaptranslator.h"

TkcapTranslator::TkcapTranslator(TkcapContentsOfInterestEnum contents, const std::vector<CXString>& requestedAttributes,
                                 const ValueId& operation, TkcapFullyPopulateOnImportEnum fullyPopulate,
                                 TranslatorUpgradeServices& upgradeServices, SpecialPagesServices& specialPages,
                                 IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                                 Settings& capabilities, Settings& defaults, Settings& supplementalDefaults,
                                 Settings& printerDefaults, Settings& current)
    : m_eContents(contents),
      m_requestedAttributes(requestedAttributes),
      m_operation(operation),
      m_eFullyPopulate(fullyPopulate),
      m_upgradeServices(upgradeServices),
      m_specialPages(specialPages),
      m_filterCreator(filterCreator),
      m_policies(policies),
      m_capabilities(capabilities),
      m_defaults(defaults),
      m_supplementalDefaults(supplementalDefaults),
      m_printerDefaults(printerDefaults),
      m_current(current)
{
}

TkcapTranslator::~TkcapTranslator() = default;
