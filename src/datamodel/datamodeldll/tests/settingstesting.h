// Helpers for the settings-tree tests: a data model's observer managers and
// a context over them, and a way to lay out a tree node by node, since the
// tree's own writes are not what these tests are about.
#pragma once

#include <memory>
#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/settingscontext.h"
#include "datamodel/observermanager/featurechangeobservermanager.h"
#include "datamodel/observermanager/observermanager.h"
#include "settingidtesting.h"

namespace settingstesting {

using namespace settingidtesting;

// The policy rules alone.
class TestPolicies : public FeaturePolicies {
public:
    TestPolicies() : FeaturePolicies(DataModelIds::DM_MODE_DOC_AND_DEVICE) {}
    bool IsRequired(const SettingIdentifier&, bool) const override { return false; }
    bool IsReadOnly(const SettingIdentifier&, bool) const override { return false; }
    bool IsExportTkifCapable(const SettingIdentifier&) const override { return false; }
    bool IsImportTkifCapable(const SettingIdentifier&) const override { return false; }
    bool IsPrintedTkifCapable(const SettingIdentifier&) const override { return false; }
};

// The observer managers a context sends through.
struct TestModel {
    FeatureChangeObserverManager changes{"DataModelFeatureChangeObserverManager"};
    EventObserverManager events{"DataModelEventObserverManager", true};

    SettingsContext Context(DataModelIds::SettingsEnum kind = DataModelIds::SETTINGS_CURRENT,
                            FeaturePolicies* policies = nullptr, IDefaultValuesProvider* defaults = nullptr)
    {
        return SettingsContext(kind, changes, events, true, nullptr, nullptr, nullptr, defaults, policies,
                               kind == DataModelIds::SETTINGS_CURRENT ? 1 : 0,
                               kind == DataModelIds::SETTINGS_CAPABILITIES ? DataModelIds::IOECONTEXT_INCLUSIVE
                                                                           : DataModelIds::IOECONTEXT_EXCLUSIVE,
                               nullptr);
    }
};

inline std::unique_ptr<AttributeValue> Unspecified(std::unique_ptr<AttributeValue> value)
{
    value->SetIsSpecified(false);
    return value;
}

// Adds a member of the feature holding the value to a list of attributes and
// returns the stored value.
template <class V>
V& Member(ListValue& parent, int feature, std::unique_ptr<V> value, bool specified = true)
{
    if (!specified) {
        value->SetIsSpecified(false);
    }
    V& stored = *value;
    std::unique_ptr<Attribute> node(new Attribute(FeatureId(F(feature)), std::unique_ptr<AttributeValue>(std::move(value))));
    parent.AddAttribute(node);
    return stored;
}

template <class V>
V& Item(ListOfValues& list, std::unique_ptr<V> value, bool specified = true)
{
    if (!specified) {
        value->SetIsSpecified(false);
    }
    V& stored = *value;
    std::unique_ptr<AttributeValue> held(std::move(value));
    list.AddAttributeValue(held);
    return stored;
}

inline ListOfAttributes& Collection(ListValue& parent, int feature, bool specified = true)
{
    return Member(parent, feature, std::make_unique<ListOfAttributes>(), specified);
}

inline ListOfValues& List(ListValue& parent, int feature, bool specified = true)
{
    return Member(parent, feature, std::make_unique<ListOfValues>(), specified);
}

inline ValueId V(int value)
{
    return ValueId(static_cast<DataModelIds::tagValueEnum>(value));
}

inline std::unique_ptr<OptionValue> Option(const AttributeId& id)
{
    return std::make_unique<OptionValue>(id);
}

}  // namespace settingstesting
