// Decides, setting by setting, which parts of a settings tree a translator
// touches when it imports or exports settings. Every translator owns one
// filter for its lifetime; an import works on a clone of it. The filter
// holds no settings of its own: subclasses answer from the policies, from
// fixed lists or from sets a caller fills.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/datamodeldll/attributefilterenums.h"
#include "datamodel/datamodeldll/settingidentifier.h"

class Attribute;
class AttributeValue;
class FeatureId;
class FeaturePolicies;
class Settings;

class AttributeFilter {
public:
    // Which values the translators carry.
    enum ValueScopeEnum : std::int32_t {
        VALUE_SCOPE_SPECIFIED_ONLY = 1,
        VALUE_SCOPE_SPECIFIED_AND_PARTLY_SPECIFIED_LISTS = 2,
        VALUE_SCOPE_ALL = 3,
    };

    AttributeFilter& operator=(const AttributeFilter&) = delete;
    virtual ~AttributeFilter();

    // Asked by the XML exporter for an unspecified attribute when the filter
    // does not take every setting.
    virtual bool ExportsUnspecifiedAttribute(const Settings& settings, const Attribute& attribute) const;
    // Whether the setting takes part; isList tells whether it holds a list
    // value, and is only passed on to the parent.
    virtual bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const = 0;
    virtual bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const = 0;
    // True asks the translators to test the members of a list of features
    // one by one.
    virtual bool FiltersFeatureValues() const;
    virtual bool IsFeatureValueIncludedForExport(const SettingIdentifier& list, const SettingIdentifier& item,
                                                 const FeatureId& member) const;
    virtual bool IsFeatureValueIncludedForImport(const SettingIdentifier& list, const SettingIdentifier& item,
                                                 const FeatureId& member) const;
    // A feature whose parent type is E_MANAGED_CONTEXT_PARENT.
    virtual bool IsParticipatingManagedParent(const SettingIdentifier& setting) const;
    virtual bool IsParticipatingManagedContextParent(const SettingIdentifier& setting) const;
    // The leaf's feature (the job root for the empty path) is in the
    // filter's fixed list.
    virtual bool IsListedFeature(const SettingIdentifier& setting) const;
    // A new filter of the same class with every member copied.
    virtual std::unique_ptr<AttributeFilter> Clone() const = 0;
    virtual void Dump() const {}

    // The inclusion tests unless the filter takes every setting.
    bool TakesPartInExport(const SettingIdentifier& setting, bool isList) const
    {
        return m_allFeatures || IsIncludedForExport(setting, isList);
    }
    bool TakesPartInImport(const SettingIdentifier& setting, bool isList) const
    {
        return m_allFeatures || IsIncludedForImport(setting, isList);
    }
    // An unspecified value is left out only when the filter is selective
    // and carries specified values alone.
    bool CarriesValue(const AttributeValue& value) const;
    // The context features are left out when the filter excludes contexts.
    bool IsExcludedContext(const SettingIdentifier& setting) const;

    const FeaturePolicies* GetFeaturePolicies() const { return m_policies; }
    DataModelIds::IncludeOrExcludeContextsEnum GetContextFilter() const { return m_contextFilter; }
    DataModelIds::IncludeOrExcludeFeaturesEnum GetFeatureFilter() const { return m_featureFilter; }

    // Users retune these after creation.
    std::int32_t m_valueScope;
    bool m_allFeatures;

protected:
    // How a capability identifier is answered.
    enum CapabilityRuleEnum {
        CAPABILITIES_FOLLOW_FEATURE_FILTER,  // all under IOEFE_INCLUSIVE, none under IOEFE_EXCLUSIVE
        CAPABILITIES_REFUSED,
        CAPABILITIES_TESTED,  // the test decides, without the context check
    };

    // The policies are not owned and must outlive the filter; they may be
    // null only for filters that ask none.
    AttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                    DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope,
                    bool allFeatures);
    AttributeFilter(const AttributeFilter& other) = default;

    bool IsInclusive() const { return m_featureFilter == DataModelIds::IOEFE_INCLUSIVE; }

    // The rule every selective filter shares. Inclusive: the setting takes
    // part when it passes the test. Exclusive: it is left out only when it
    // and every ancestor up to the job root pass, so one ancestor that fails
    // brings its whole subtree in. Feature identifiers pass only when they
    // are no excluded context as well.
    template <class Test>
    bool IsIncludedByCommonRule(const SettingIdentifier& setting, CapabilityRuleEnum capabilities,
                                const Test& test) const
    {
        if (setting.IsCapabilityIdentifier()) {
            if (capabilities == CAPABILITIES_FOLLOW_FEATURE_FILTER) {
                return IsInclusive();
            }
            if (capabilities == CAPABILITIES_REFUSED) {
                return false;
            }
        }
        const SettingIdentifier* current = &setting;
        SettingIdentifier ancestor;
        for (;;) {
            const bool passes = test(*current) && !IsExcludedContext(*current);
            if (IsInclusive()) {
                return passes;
            }
            if (!passes) {
                return true;
            }
            if (current->IsFeatJob()) {
                return false;
            }
            ancestor = current->GetContextCopy();
            current = &ancestor;
        }
    }

    const FeaturePolicies* m_policies;
    DataModelIds::IncludeOrExcludeContextsEnum m_contextFilter;
    DataModelIds::IncludeOrExcludeFeaturesEnum m_featureFilter;
};
