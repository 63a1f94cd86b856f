#include "datamodel/translators/cbrtranslator.h"

#include <string>
#include <utility>

#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/singlesettingsimportstate.h"
#include "datamodel/translators/tavikdomdocument.h"
#include "toolbelt/bytebuffer.h"

namespace {

const char* const kCbrTemplate =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<GetPrintContextBasedRestrictionsResponse cpss-version=\"2.06\" version=\"2.0\" xml:lang=\"en-US\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"> </GetPrintContextBasedRestrictionsResponse>";

}  // namespace

CbrTranslator::CbrTranslator(std::unique_ptr<AttributeFilter> filter, IAttributeFilterCreator& filterCreator,
                             const FeaturePolicies& policies, TranslatorUpgradeServices& upgradeServices,
                             Settings& restrictions)
    : AttributeTranslatorForXml(std::move(filter), filterCreator, policies, upgradeServices, nullptr, true),
      m_restrictions(restrictions)
{
}

CbrTranslator::~CbrTranslator() = default;

std::unique_ptr<ImportState> CbrTranslator::CreateImportState(std::unique_ptr<AttributeFilter> filter)
{
    ListValue& root = m_restrictions.GetRootList();
    return std::make_unique<SingleSettingsImportState>(this, std::move(filter), m_restrictions, root, root);
}

SettingIdentifier CbrTranslator::GetUpdatedContextForAttribute(const SettingIdentifier& parent, const AttributeId& id,
                                                               bool useCorrespondingFeature) const
{
    return m_restrictions.BuildSettingIdentifierInContext(parent, id, useCorrespondingFeature);
}

void CbrTranslator::ExportToDomDocument(TavikDomDocument& wrapper, XmlDomElement& root) const
{
    ExportAttributeList(m_restrictions, m_restrictions.GetRootList(), GetAttributeFilter(), SettingIdentifier(),
                        wrapper, root, E_NO_SPECIAL_XXX_CONTEXT_CONVERSIONS, E_EXPORT_NO_INSERT_OR_EXCEPTION_EXPANSION,
                        true, true);
}

void CbrTranslator::GetXmlValidationDetails(bool& validate, CXString& dtdPath) const
{
    validate = false;
    dtdPath = CXString();
}

void CbrTranslator::GetXmlTemplate(ByteBuffer& buffer) const
{
    buffer = ByteBuffer(kCbrTemplate, std::char_traits<char>::length(kCbrTemplate));
}

DriverVersionAttributes::KindOfDriverDataEnum CbrTranslator::GetKindOfDriverData() const
{
    return DriverVersionAttributes::KODD_CBRS;
}

bool CbrTranslator::IsDocumentCategory(const XmlDomNode& /*node*/) const
{
    return false;
}

std::unique_ptr<TavikDomDocument> CbrTranslator::CreateTavikDomDocument(const XmlDomDocument& document,
                                                                        bool layout) const
{
    return std::make_unique<TkifDomDocument>(document, layout);
}
