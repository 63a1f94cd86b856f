#include "datamodel/translators/settingsintersecter.h"

#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/settings.h"
#include "toolbelt/executioncontext.h"

namespace {

const char* const kSettingsIntersecterSource = "datamodel/translators/settingsintersecter";

bool IsManagedContextParent(const SettingIdentifier& path)
{
    return path.IsFeatureIdentifier() && !path.IsFeatJob() &&
           FeatureId(path.GetLeafFeatureEnum()).GetParentTypeEnum() == DataModelIds::E_MANAGED_CONTEXT_PARENT;
}

}  // namespace

SettingsIntersecter::SettingsIntersecter(std::unique_ptr<AttributeFilter> filter, const FeaturePolicies* policies,
                                         Settings& destination, const SettingIdentifier& destinationPath,
                                         AttributeValue& destinationValue)
    : m_pFilter(std::move(filter)),
      m_pPolicies(policies),
      m_destination(destination),
      m_startIdentifier(destinationPath),
      m_pDestinationList(&destinationValue.GetListValue())
{
}

SettingsIntersecter::~SettingsIntersecter() = default;

void SettingsIntersecter::IntersectSettings(const AttributeValue* other)
{
    const BasicExecutionContext context(31634, kSettingsIntersecterSource, "SettingsIntersecter::IntersectSettings",
                                        __LINE__, CXString());
    const ExecutionContextLifetime lifetime(context);
    const ListValue* otherList = other != nullptr && other->IsList() ? &other->GetListValue() : nullptr;
    m_unspecified = SetOfSettingIds();
    IntersectAttributeList(m_startIdentifier, otherList, *m_pDestinationList);
    if (!m_unspecified.IsEmpty()) {
        m_destination.ReportSettingsChanged(std::move(m_unspecified), DataModelIds::FEAT_CHANGE_VALUE_CHANGED);
        m_unspecified = SetOfSettingIds();
    }
}

bool SettingsIntersecter::IntersectAttributeList(const SettingIdentifier& path, const ListValue* other,
                                                 ListValue& destination)
{
    bool kept = false;
    for (auto it = destination.GetIterator(); destination.IsValid(*it); destination.Increment(*it)) {
        if (Attribute* member = destination.GetAttribute(*it)) {
            kept = IntersectAttributeInstance(path, other, *member) || kept;
        }
    }
    return kept;
}

bool SettingsIntersecter::IntersectAttributeInstance(const SettingIdentifier& parent, const ListValue* other,
                                                     Attribute& destination)
{
    AttributeValue* value = destination.GetAttributeValue();
    if (value == nullptr || (!value->IsList() && !value->IsSpecified())) {
        return false;
    }
    const AttributeId& id = destination.GetAttributeId();
    const SettingIdentifier path = m_destination.BuildSettingIdentifierInContext(parent, id, false);
    if (path.IsFeatJob() || !(m_pFilter == nullptr || m_pFilter->TakesPartInImport(path, value->IsList()))) {
        return false;
    }
    const Attribute* otherMember = other != nullptr ? other->GetAttribute(id) : nullptr;
    const AttributeValue* otherValue = otherMember != nullptr ? otherMember->GetAttributeValue() : nullptr;
    if (!value->IsList()) {
        if (otherValue != nullptr && otherValue->IsEqual(*value)) {
            return false;
        }
    } else {
        const ListValue* otherChild =
            otherValue != nullptr && otherValue->GetAttributeValueType() == value->GetAttributeValueType()
                ? &otherValue->GetListValue()
                : nullptr;
        const bool candidate = otherChild == nullptr ||
                               IntersectAttributeList(path, otherChild, value->GetListValue()) ||
                               (!otherChild->IsSpecified() && value->IsSpecified());
        if (!candidate) {
            return false;
        }
    }
    if (IsKept(path, destination)) {
        return true;
    }
    if (value->IsSpecified()) {
        value->SetIsSpecified(false);
        m_unspecified.InsertSetting(path);
    }
    return false;
}

bool SettingsIntersecter::IsKept(const SettingIdentifier& path, const Attribute& destination) const
{
    const AttributeValue* value = destination.GetAttributeValue();
    if (destination.GetAttributeId().GetAttributeIdType() == AttributeId::ATTRID_ITEMID) {
        return true;
    }
    if (value != nullptr && value->IsList() && !IsManagedContextParent(path)) {
        return true;
    }
    // A required setting inside a collection stays.
    if (m_pPolicies != nullptr && path.IsFeatureIdentifier()) {
        TvkUniquePtr<SettingIdentifier> parent = path.GetSettingParent();
        if (parent && !parent->IsFeatJob() && m_pPolicies->IsRequired(path, false)) {
            return true;
        }
    }
    return false;
}
