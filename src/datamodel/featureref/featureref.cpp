#include "datamodel/featureref/featureref.h"

#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/datamodeldll/capabilitiesmanager.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/transactions/transactionref.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kFeatureRefSource = "datamodel/featureref/featureref";

const char* const kKindNames[] = {
    "FEATURE_REF_LIST_OF_FEATURES",
    "FEATURE_REF_LIST_OF_VALUES",
    "FEATURE_REF_OPTION_FEATURE",
    "FEATURE_REF_INTEGER_FEATURE",
    "FEATURE_REF_DIMENSION_FEATURE",
    "FEATURE_REF_STRING_FEATURE",
    "FEATURE_REF_RESOLUTION_FEATURE",
    "FEATURE_REF_RANGE_FEATURE",
    "FEATURE_REF_RANGE_OF_DIMENSION_FEATURE",
    "FEATURE_REF_BOOLEAN_FEATURE",
    "FEATURE_REF_BYTES_FEATURE",
    "FEATURE_REF_DATETIME_FEATURE",
};

}  // namespace

FeatureRef::FeatureRef(const FeatureRefComponents& components, const SettingIdentifier& setting, FeatureRefEnum kind)
    : m_components(components), m_setting(setting)
{
    m_setting.EnsureParentListOfValuesHaveItemIds();

    if (IsWildcardLeaf(m_setting)) {
        // The wildcard has no dictionary entry; it stands for any option.
        if (kind != FEATURE_REF_OPTION_FEATURE) {
            ThrowTavikException<ExceptionFeatureIsOfADifferentType>(kFeatureRefSource, __LINE__,
                                                                    "FeatureRef::FeatureRef");
        }
        return;
    }
    TvkUniquePtr<ListOfValuesItemId> item;
    const SettingId& leaf = m_setting.GetSetting(item);
    AttributeValue::AttributeValueEnum syntax = leaf.GetSyntax();
    if (!item && m_setting.IsLeafListOfValuesParentSetting()) {
        if (kind == FEATURE_REF_LIST_OF_VALUES) {
            syntax = AttributeValue::AVTE_LISTOFVALUES;
        } else {
            // Any other kind stands for the list's first item.
            m_setting.PushListOfValuesItemId(0);
        }
    }
    if (GetFeatureRefTypeForSyntax(syntax) != kind) {
        ThrowTavikException<ExceptionFeatureIsOfADifferentType>(kFeatureRefSource, __LINE__, "FeatureRef::FeatureRef");
    }
}

FeatureRef::~FeatureRef() = default;

bool FeatureRef::IsWildcardLeaf(const SettingIdentifier& setting)
{
    return !setting.IsFeatJob() && setting.IsFeatureIdentifier() &&
           setting.GetLeafFeatureEnum() == DataModelIds::FEATURE_ENUM_ANY;
}

FeatureRef& FeatureRef::operator=(const FeatureRef& other)
{
    if (this != &other) {
        m_setting = other.m_setting;
    }
    return *this;
}

FeatureRefEnum FeatureRef::GetFeatureRefTypeForSyntax(AttributeValue::AttributeValueEnum syntax)
{
    switch (syntax) {
    case AttributeValue::AVTE_LISTOFATTRIBUTES: return FEATURE_REF_LIST_OF_FEATURES;
    case AttributeValue::AVTE_LISTOFVALUES: return FEATURE_REF_LIST_OF_VALUES;
    case AttributeValue::AVTE_INTEGER: return FEATURE_REF_INTEGER_FEATURE;
    case AttributeValue::AVTE_DIMENSION: return FEATURE_REF_DIMENSION_FEATURE;
    case AttributeValue::AVTE_STRING: return FEATURE_REF_STRING_FEATURE;
    case AttributeValue::AVTE_RESOLUTION: return FEATURE_REF_RESOLUTION_FEATURE;
    case AttributeValue::AVTE_RANGEOFINTEGER: return FEATURE_REF_RANGE_FEATURE;
    case AttributeValue::AVTE_RANGEOFDIMENSION: return FEATURE_REF_RANGE_OF_DIMENSION_FEATURE;
    case AttributeValue::AVTE_BOOLEAN: return FEATURE_REF_BOOLEAN_FEATURE;
    case AttributeValue::AVTE_BYTES: return FEATURE_REF_BYTES_FEATURE;
    case AttributeValue::AVTE_DATETIME: return FEATURE_REF_DATETIME_FEATURE;
    default: return FEATURE_REF_OPTION_FEATURE;
    }
}

CXString FeatureRef::GetDebugDisplayString(FeatureRefEnum kind)
{
    const std::int64_t index = static_cast<std::int64_t>(kind) - FEATURE_REF_LIST_OF_FEATURES;
    if (index < 0 || index >= static_cast<std::int64_t>(sizeof(kKindNames) / sizeof(kKindNames[0]))) {
        return "UNKNOWN!";
    }
    return kKindNames[index];
}

bool FeatureRef::IsSpecified() const
{
    return GetCurrentSettingsRef().IsSettingSpecified(m_setting);
}

bool FeatureRef::IsDefaultSpecified() const
{
    const std::unique_ptr<AttributeValue> value = LookUpDefaultAttributeValue();
    return value && value->IsSpecified();
}

void FeatureRef::SetIsSpecified(bool specified, bool)
{
    RunWrite([&](Settings& settings) {
        settings.SetValueHelper(m_setting, nullptr, &specified, false, false, nullptr);
    });
}

void FeatureRef::SetToDefaultValue()
{
    RunWrite([&](Settings& settings) { settings.SetAttributeValue(LookUpDefaultAttributeValue(), m_setting); });
}

void FeatureRef::CopyFrom(const FeatureRef& source)
{
    RunWrite([&](Settings& settings) {
        std::unique_ptr<AttributeValue> value;
        settings.GetAttributeValue(source.m_setting, value);
        settings.SetAttributeValue(std::move(value), m_setting);
    });
}

void FeatureRef::CopyFromIfValuesLogicallyDiffer(const FeatureRef& source)
{
    const Settings& settings = GetCurrentSettingsRef();
    std::unique_ptr<AttributeValue> mine;
    std::unique_ptr<AttributeValue> theirs;
    const bool mineSpecified = settings.GetAttributeValue(m_setting, mine) == SETTING_SPECIFIED;
    const bool theirsSpecified = settings.GetAttributeValue(source.m_setting, theirs) == SETTING_SPECIFIED;
    if (mineSpecified != theirsSpecified || (mineSpecified && !mine->IsEqual(*theirs))) {
        CopyFrom(source);
    }
}

void FeatureRef::RegisterObserver(IObserver& observer, const SettingsInstanceId& instance, std::uint32_t priority)
{
    GetFeatureServices().RegisterObserver(observer, instance, m_setting, priority);
}

void FeatureRef::UnregisterObserver(IObserver& observer, const SettingsInstanceId& instance, std::uint32_t priority)
{
    GetFeatureServices().UnregisterObserver(observer, instance, m_setting, priority);
}

SettingsInstanceId FeatureRef::GetSettingsInstanceId() const
{
    return SettingsInstanceId(GetCurrentSettingsRef().GetSettingsKind());
}

std::unique_ptr<AttributeValue> FeatureRef::LookUpDefaultAttributeValue() const
{
    if (m_components.m_pDefaultSettings == nullptr) {
        return nullptr;
    }
    DataModelIds::DefaultSettingsEnum kind = DataModelIds::DEFAULT_SETTINGS_ACTIVE;
    std::unique_ptr<SettingIdentifier> place;
    return m_components.m_pDefaultSettings->GetDefaultAttributeValue(m_setting, kind, place);
}

const AttributeValue* FeatureRef::FindTypedDefault(std::unique_ptr<AttributeValue>& holder,
                                                   AttributeValue::AttributeValueEnum syntax, bool listItems,
                                                   bool& specified) const
{
    specified = false;
    holder = LookUpDefaultAttributeValue();
    if (!holder) {
        return nullptr;
    }
    if (holder->GetAttributeValueType() == syntax) {
        specified = holder->IsSpecified();
        return holder.get();
    }
    if (!listItems || holder->GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES) {
        return nullptr;
    }
    const auto& list = static_cast<const ListOfValues&>(*holder);
    if (list.GetItemSyntax() != syntax && list.GetItemSyntax() != AttributeValue::AVTE_UNSPECIFIED) {
        return nullptr;
    }
    const Attribute* first = list.TryGetAttributeByIndex(0);
    const AttributeValue* item = first != nullptr ? first->GetAttributeValue() : nullptr;
    if (item == nullptr || item->GetAttributeValueType() != syntax) {
        return nullptr;
    }
    specified = list.IsSpecified() && item->IsSpecified();
    return item;
}

const AttributeValue* FeatureRef::FindStoredValue(AttributeValue::AttributeValueEnum syntax, bool& specified) const
{
    bool parentUnspecified = false;
    const Attribute* node = GetCurrentSettingsRef().FindAttribute(m_setting, parentUnspecified);
    const AttributeValue* value = node != nullptr ? node->GetAttributeValue() : nullptr;
    if (value == nullptr || value->GetAttributeValueType() != syntax) {
        specified = false;
        return nullptr;
    }
    specified = !parentUnspecified && value->IsSpecified();
    return value;
}

bool FeatureRef::IsSupportedByCapabilities() const
{
    return m_components.m_pCapabilitiesManager != nullptr &&
           m_components.m_pCapabilitiesManager->IsFeatureSupported(m_setting, true, true);
}

std::unique_ptr<TransactionRef> FeatureRef::OpenTransaction()
{
    return GetFeatureServices().GetOpenTransactionRef();
}

void FeatureRef::KeepTransaction(TransactionRef& transaction)
{
    transaction.Close(true);
}

void FeatureRef::AbandonTransaction(TransactionRef& transaction) noexcept
{
    try {
        transaction.Close(false);
    } catch (...) {
        // The write's own exception is the one the caller hears of.
    }
}
