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

class AttributeValue;
class FeaturePolicies;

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

    // Whether the setting takes part in an import; isList tells whether it
    // holds a list value.
    virtual bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const = 0;
    // A new filter of the same class with every member copied.
    virtual std::unique_ptr<AttributeFilter> Clone() const = 0;
    virtual void Dump() const {}

    // The inclusion test unless the filter takes every setting.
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
    // The policies are not owned and must outlive the filter; they may be null.
    AttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                    DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter, std::int32_t valueScope,
                    bool allFeatures);
    AttributeFilter(const AttributeFilter& other) = default;

    const FeaturePolicies* m_policies;
    DataModelIds::IncludeOrExcludeContextsEnum m_contextFilter;
    DataModelIds::IncludeOrExcludeFeaturesEnum m_featureFilter;
};
