#include "datamodel/translators/tkcaptranslator.h"

#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "datamodel/translators/tavikdomdocument.h"
#include "toolbelt/bytebuffer.h"

TkcapTranslator::TkcapTranslator(TkcapContentsOfInterestEnum contents, const std::vector<CXString>& requestedAttributes,
                                 const ValueId& operation, TkcapFullyPopulateOnImportEnum fullyPopulate,
                                 TranslatorUpgradeServices& upgradeServices, SpecialPagesServices& specialPages,
                                 IAttributeFilterCreator& filterCreator, const FeaturePolicies& policies,
                                 Settings& capabilities, Settings& defaults, Settings& supplementalDefaults,
                                 Settings& printerDefaults, Settings& current)
    : AttributeTranslatorForXml(nullptr, filterCreator, policies, upgradeServices, &specialPages, false),
      m_eContents(contents),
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

std::unique_ptr<ImportState> TkcapTranslator::CreateImportState(std::unique_ptr<AttributeFilter> filter)
{
    ListValue& root = m_current.GetRootList();
    return std::make_unique<SingleSettingsImportState>(this, std::move(filter), m_current, root, root);
}
SettingIdentifier TkcapTranslator::GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                                 bool useCorrespondingFeature) const
{
    return m_current.BuildSettingIdentifierInContext(parent, id, useCorrespondingFeature);
}
void TkcapTranslator::ExportToDomDocument(TavikDomDocument&, XmlDomElement&) const {}
void TkcapTranslator::GetXmlValidationDetails(bool& validate, CXString& dtdPath) const { validate = false; dtdPath = CXString(); }
void TkcapTranslator::GetXmlTemplate(ByteBuffer& buffer) const { buffer = ByteBuffer("<tkcap/>", 8); }
DriverVersionAttributes::KindOfDriverDataEnum TkcapTranslator::GetKindOfDriverData() const { return DriverVersionAttributes::KODD_TKCAP; }
bool TkcapTranslator::IsDocumentCategory(const XmlDomNode&) const { return false; }
std::unique_ptr<TavikDomDocument> TkcapTranslator::CreateTavikDomDocument(const XmlDomDocument& document, bool layout) const
{
    return std::make_unique<TkifDomDocument>(document, layout);
}
