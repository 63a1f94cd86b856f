#include "datamodel/translators/capabilitiestransformer.h"

#include <memory>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/nestedattributeid.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/translators/allfeaturesattributefilter.h"
#include "datamodel/translators/singlesettingsimportstate.h"

using namespace DataModelIds;

namespace {

// The features held by the options of a list of values.
void CollectOptionFeatures(const ListOfValues& list, CapabilitiesTransformer::FeatureVector& features)
{
    for (std::uint32_t i = 0; i < list.GetSize(); ++i) {
        const AttributeValue* item = list.GetAttributeValueByIndex(i);
        if (item == nullptr || item->GetAttributeValueType() != AttributeValue::AVTE_OPTION) {
            continue;
        }
        const AttributeId& held = static_cast<const OptionValue*>(item)->GetValue();
        if (held.GetAttributeIdType() == AttributeId::ATTRID_FEATURE) {
            features.emplace_back(new FeatureId(static_cast<const FeatureId&>(held)));
        }
    }
}

}  // namespace

CapabilitiesTransformer::CapabilitiesTransformer(const FeaturePolicies& policies, Settings& destination)
    : m_policies(policies), m_destination(destination)
{
}

CapabilitiesTransformer::~CapabilitiesTransformer() = default;

void CapabilitiesTransformer::FullyPopulateCapabilities()
{
    const AllFeaturesAttributeFilter filter(&m_policies, IOECONTEXT_INCLUSIVE, IOEFE_INCLUSIVE,
                                            AttributeFilter::VALUE_SCOPE_ALL, true);
    ListValue& root = GetListOfAttributesFromSettings(m_destination);
    SingleSettingsImportState state(nullptr, filter.Clone(), m_destination, root, root);
    const bool notifications = m_destination.AreNotificationsEnabled();
    FullyPopulateContext(state, AncestorStack(), SettingIdentifier(), root, FeatureId(FEATURE_ENUM_TKDV_JOB),
                         notifications, nullptr);
    ReportImportChanges(state);
}

void CapabilitiesTransformer::FullyPopulateContext(SingleSettingsImportState& state, AncestorStack stack,
                                                   const SettingIdentifier& parent, ListValue& parentList,
                                                   const FeatureId& contextFeature, bool notifications,
                                                   SetOfSharedFeatureIds* features)
{
    const SettingIdentifier context = m_destination.BuildSettingIdentifierInContext(parent, contextFeature, false);
    ListValue* contextList = &parentList;
    if (contextFeature.GetFeatureEnum() != FEATURE_ENUM_TKDV_JOB) {
        // Only collections are contexts; a list of them has no list of its own.
        if (contextFeature.GetUniqueSyntax() != AttributeValue::AVTE_LISTOFATTRIBUTES ||
            parentList.GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES) {
            return;
        }
        Attribute* found = parentList.GetAttribute(contextFeature);
        if (found == nullptr) {
            std::unique_ptr<Attribute> made(new Attribute(contextFeature, std::make_unique<ListOfAttributes>()));
            found = &parentList.AddAttribute(made);
            if (notifications && parentList.IsSpecified()) {
                state.m_valueChanged.InsertSetting(context);
                state.m_parentsSpecified.InsertSetting(context);
            }
        }
        AttributeValue* value = found->GetAttributeValue();
        if (value == nullptr || value->GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES) {
            return;
        }
        contextList = &value->GetListValue();
    }

    FeatureVector supported;
    const CapabilityId supportedId(contextFeature.GetFeatureEnum(), CAPTYPE_SUPPORTED_FEATURES);
    bool haveSupported = GetFeatureListCapability(parentList, supportedId, supported);
    if (!haveSupported && CopyCapabilityFromAncestor(state, stack, parent, parentList, supportedId, notifications)) {
        haveSupported = GetFeatureListCapability(parentList, supportedId, supported);
    }
    if (!haveSupported) {
        return;
    }
    FeatureVector required;
    FeatureVector userDefinable;
    const CapabilityId requiredId(FEATURE_ENUM_TKDV_JOB, CAPTYPE_REQUIRED_FEATURES);
    const CapabilityId userDefinableId(FEATURE_ENUM_TKDV_JOB, CAPTYPE_USER_DEFINABLE);
    for (const auto& [id, members] : {std::pair<const CapabilityId*, FeatureVector*>{&requiredId, &required},
                                      std::pair<const CapabilityId*, FeatureVector*>{&userDefinableId, &userDefinable}}) {
        if (!GetFeatureListCapability(*contextList, *id, *members) &&
            CopyCapabilityFromAncestor(state, stack, context, *contextList, *id, notifications)) {
            GetFeatureListCapability(*contextList, *id, *members);
        }
    }
    SetOfSharedFeatureIds below;
    PopulateMembers(state, stack, context, *contextList, supported, notifications, below);
    if (features != nullptr) {
        features->insert(below.begin(), below.end());
    }
    FeatureVector kept;
    PruneToSupportedFeatures(state, context, supported, required, requiredId, *contextList, kept, notifications);
    kept.clear();
    PruneToSupportedFeatures(state, context, supported, userDefinable, userDefinableId, *contextList, kept,
                             notifications);
}

void CapabilitiesTransformer::PopulateMembers(SingleSettingsImportState& state, AncestorStack stack,
                                              const SettingIdentifier& context, ListValue& contextList,
                                              const FeatureVector& supported, bool notifications,
                                              SetOfSharedFeatureIds& features)
{
    FeatureVector plain;
    FeatureVector collections;
    for (const TvkSharedPtr<const FeatureId>& feature : supported) {
        switch (feature->GetParentTypeEnum()) {
        case E_NOT_A_PARENT:
            plain.push_back(feature);
            break;
        case E_UNMANAGED_CONTEXT_PARENT:
        case E_MANAGED_CONTEXT_PARENT:
            collections.push_back(feature);
            break;
        default:
            break;
        }
    }
    for (const TvkSharedPtr<const FeatureId>& member : plain) {
        for (const CapabilityTypeEnum type : CapabilityId::GetCapabilityTypeList(member->GetFeatureEnum())) {
            if (type != CAPTYPE_SUPPORTED_FEATURES) {
                CopyCapabilityFromAncestor(state, stack, context, contextList,
                                           CapabilityId(member->GetFeatureEnum(), type), notifications);
            }
        }
    }
    features.insert(supported.begin(), supported.end());
    stack.emplace_back(&contextList, TvkSharedPtr<SettingIdentifier>(new SettingIdentifier(context)));
    for (const TvkSharedPtr<const FeatureId>& child : collections) {
        FullyPopulateContext(state, stack, context, contextList, *child, notifications, &features);
    }
}

bool CapabilitiesTransformer::CopyCapabilityFromAncestor(SingleSettingsImportState& state, const AncestorStack& stack,
                                                         const SettingIdentifier& identifier, ListValue& list,
                                                         const CapabilityId& capability, bool notifications)
{
    if (list.GetAttribute(capability) != nullptr) {
        return true;
    }
    if (list.GetAttributeValueType() != AttributeValue::AVTE_LISTOFATTRIBUTES) {
        return false;
    }
    for (auto ancestor = stack.rbegin(); ancestor != stack.rend(); ++ancestor) {
        const Attribute* found = ancestor->first->GetAttribute(capability);
        if (found == nullptr) {
            continue;
        }
        const SettingIdentifier setting = m_destination.BuildSettingIdentifierInContext(identifier, capability, false);
        const bool listOfFeatures = m_destination.GetFeaturesListListener() != nullptr &&
                                    setting.IsListOfFeaturesCapability();
        if (listOfFeatures) {
            state.m_originalFeatureLists.Insert(setting, SharedFeatureIdSet());
        }
        Attribute& copy = list.AddAttribute(*found);
        const AttributeValue* value = copy.GetAttributeValue();
        if (listOfFeatures && value != nullptr && value->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES) {
            // Keyed by the capability's own identifier, where the report
            // looks for the features a list of features gained.
            SetOfSharedFeatureIds copied;
            Settings::CollectFeatureIdsOfList(static_cast<const ListOfValues&>(*value), copied);
            state.m_newFeatures.AddFeatures(setting, copied);
        }
        if (notifications) {
            state.m_valueChanged.InsertSetting(setting);
            state.m_parentsSpecified.InsertSetting(setting);
        }
        return true;
    }
    return false;
}

bool CapabilitiesTransformer::GetFeatureListCapability(const ListValue& list, const CapabilityId& capability,
                                                       FeatureVector& features)
{
    features.clear();
    const Attribute* found = list.GetAttribute(capability);
    const AttributeValue* value = found != nullptr ? found->GetAttributeValue() : nullptr;
    if (value == nullptr || value->GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES) {
        return false;
    }
    const auto& items = static_cast<const ListOfValues&>(*value);
    if (items.GetItemSyntax() != AttributeValue::AVTE_UNSPECIFIED && items.GetItemSyntax() != AttributeValue::AVTE_OPTION) {
        return false;
    }
    CollectOptionFeatures(items, features);
    return true;
}

bool CapabilitiesTransformer::PruneToSupportedFeatures(SingleSettingsImportState& state,
                                                       const SettingIdentifier& context,
                                                       const FeatureVector& supported, const FeatureVector& members,
                                                       const CapabilityId& capability, ListValue& contextList,
                                                       FeatureVector& kept, bool notifications)
{
    auto pruned = std::make_unique<ListOfValues>();
    const SettingIdentifier setting = m_destination.BuildSettingIdentifierInContext(context, capability, false);
    Attribute* current = contextList.GetAttribute(capability);
    bool listOfFeatures = false;
    if (current != nullptr && current->GetAttributeValue() != nullptr && current->GetAttributeValue()->IsList()) {
        listOfFeatures =
            PrepareToImportListOfFeatures(m_destination, state, setting, current->GetAttributeValue()->GetListValue());
    }
    bool changed = false;
    for (const TvkSharedPtr<const FeatureId>& member : members) {
        bool isSupported = false;
        for (const TvkSharedPtr<const FeatureId>& feature : supported) {
            if (feature->GetFeatureEnum() == member->GetFeatureEnum()) {
                isSupported = true;
                break;
            }
        }
        if (!isSupported) {
            changed = true;
            continue;
        }
        kept.push_back(member);
        pruned->AppendItem(OptionValue(std::make_unique<FeatureId>(*member)));
        if (listOfFeatures) {
            state.m_collectedFeatures.insert(member);
        }
    }
    if (changed && current != nullptr) {
        if (notifications) {
            state.m_valueChanged.InsertSetting(setting);
            state.m_parentsSpecified.InsertSetting(setting);
        }
        current->SetValue(std::move(pruned));
    }
    if (listOfFeatures) {
        DoPostProcessingForImportOfListOfFeatures(state, setting);
    }
    return changed;
}
