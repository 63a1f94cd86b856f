#include "datamodel/translators/settingsintersecter.h"

#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listvalue.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/singlesettingsimportstate.h"

namespace {

const char* const kSettingsIntersecterSource = "datamodel/translators/settingsintersecter";
const char* const kSettingsIntersecterMethod = "SettingsIntersecter::IntersectSettings";

bool IsIntersectedManagedParent(const SettingIdentifier& setting)
{
    return setting.IsFeatureIdentifier() && !setting.IsFeatJob() &&
           FeatureId(setting.GetLeafFeatureEnum()).GetParentTypeEnum() == DataModelIds::E_MANAGED_CONTEXT_PARENT;
}

}  // namespace

SettingsIntersecter::SettingsIntersecter(std::unique_ptr<AttributeFilter> filter, const FeaturePolicies* policies,
                                         Settings& destination, const SettingIdentifier& start,
                                         bool startParentUnspecified, ListValue& destinationList)
    : AttributeTranslator(std::move(filter)),
      m_pPolicies(policies),
      m_destination(destination),
      m_startIdentifier(start),
      m_bStartParentUnspecified(startParentUnspecified),
      m_pDestinationList(&destinationList)
{
}

SettingsIntersecter::~SettingsIntersecter() = default;

std::unique_ptr<ImportState> SettingsIntersecter::CreateImportState(std::unique_ptr<AttributeFilter> filter)
{
    return std::make_unique<SingleSettingsImportState>(this, std::move(filter), m_destination,
                                                       m_destination.GetRootList(), m_startIdentifier,
                                                       m_bStartParentUnspecified, *m_pDestinationList);
}

SettingIdentifier SettingsIntersecter::GetUpdatedContextForAttribute(const SettingIdentifier& parent,
                                                                     const AttributeId& id,
                                                                     bool useCorrespondingFeature) const
{
    return m_destination.BuildSettingIdentifierInContext(parent, id, useCorrespondingFeature);
}

void SettingsIntersecter::IntersectSettings(const ListValue* other)
{
    const ScopedExecutionContext context(31634, kSettingsIntersecterSource, kSettingsIntersecterMethod, __LINE__);
    m_destination.CheckWritable(kSettingsIntersecterMethod);
    m_pDestinationList->Dump(false);
    if (other != nullptr) {
        other->Dump(false);
    }
    const std::unique_ptr<ImportState> made = CreateImportState(GetAttributeFilter().Clone());
    auto* state = dynamic_cast<SingleSettingsImportState*>(made.get());
    if (state == nullptr) {
        return;
    }
    IntersectAttributeList(E_ACTION_MERGE, *state, state->GetStartIdentifier(), other, state->GetStartList());
    m_pDestinationList->Dump(false);
    ReportImportChanges(*state);
}

bool SettingsIntersecter::IntersectAttributeList(ImportListOfValuesActionEnum action,
                                                 SingleSettingsImportState& state, const SettingIdentifier& setting,
                                                 const ListValue* other, ListValue& destination)
{
    const std::uint64_t otherCount = other != nullptr ? other->GetSize() : 0;
    const std::uint64_t destinationCount = destination.GetSize();
    bool kept = false;
    for (auto it = destination.GetIterator(); destination.IsValid(*it); destination.Increment(*it)) {
        if (Attribute* member = destination.GetAttribute(*it)) {
            kept = IntersectAttributeInstance(action, state, setting, other, otherCount, destinationCount, *member) ||
                   kept;
        }
    }
    return kept;
}

bool SettingsIntersecter::IntersectAttributeInstance(ImportListOfValuesActionEnum action,
                                                     SingleSettingsImportState& state,
                                                     const SettingIdentifier& parent, const ListValue* other,
                                                     std::uint64_t otherItemCount,
                                                     std::uint64_t destinationItemCount,
                                                     Attribute& destinationAttribute)
{
    AttributeValue* value = destinationAttribute.GetAttributeValue();
    if (value == nullptr || (!value->IsList() && !value->IsSpecified())) {
        return false;
    }
    const AttributeId& id = destinationAttribute.GetAttributeId();
    const SettingIdentifier setting = GetUpdatedContextForAttribute(parent, id, false);
    if (!TakesPart(state.GetFilter(), setting, value->IsList())) {
        return false;
    }
    if (!value->IsList()) {
        const Attribute* otherMember = other != nullptr ? other->GetAttribute(id) : nullptr;
        const AttributeValue* otherValue = otherMember != nullptr ? otherMember->GetAttributeValue() : nullptr;
        if (otherValue != nullptr && otherValue->IsEqual(*value)) {
            return false;
        }
    } else {
        ListValue& list = value->GetListValue();
        const ListValue* otherChild =
            other != nullptr ? GetChildAttributeList(*other, otherItemCount, id, list.GetAttributeValueType(), action,
                                                     destinationItemCount == 1)
                             : nullptr;
        const bool isListOfFeatures = PrepareToImportListOfFeatures(m_destination, state, setting, list);
        const bool candidate = otherChild == nullptr ||
                               IntersectAttributeList(action, state, setting, otherChild, list) ||
                               (!otherChild->IsSpecified() && list.IsSpecified());
        if (isListOfFeatures) {
            DoPostProcessingForImportOfListOfFeatures(state, setting);
        }
        if (!candidate) {
            return false;
        }
    }
    // Items and plain lists stay as they are, and so does a required
    // setting inside a collection.
    if (id.GetAttributeIdType() == AttributeId::ATTRID_ITEMID) {
        return true;
    }
    if (value->IsList() && !IsIntersectedManagedParent(setting)) {
        return true;
    }
    if (m_pPolicies != nullptr && setting.IsFeatureIdentifier() && !parent.IsFeatJob() &&
        m_pPolicies->IsRequired(setting, false)) {
        return true;
    }
    if (value->IsSpecified()) {
        value->SetIsSpecified(false);
        if (NotificationsEnabled(state)) {
            state.m_valueChanged.InsertSetting(setting);
        }
    }
    return false;
}
