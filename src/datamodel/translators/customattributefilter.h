// The filter a caller tunes: per direction a set of settings, how a path is
// matched against it (the leaf, the first setting, every setting or the
// first few), whether only CPSS-defined leaves match, and whether the
// filter's own identifier matches on its own.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "datamodel/attributes/settingid.h"
#include "datamodel/translators/attributefilter.h"
#include "toolbelt/tvksharedptr.h"

class CustomAttributeFilter : public AttributeFilter {
public:
    enum MatchEnum : std::int32_t {
        MATCH_LEAF = 1,     // the leaf setting is in the set
        MATCH_FIRST = 2,    // the first setting of the path is
        MATCH_ALL = 3,      // every setting of the path is (with the parent fall-back)
        MATCH_FIRST_N = 4,  // the first depth settings of the path are
    };

    // Ordered by the setting ids' own order, so features and capabilities mix.
    struct SettingIdLess {
        using is_transparent = void;
        bool operator()(const TvkSharedPtr<SettingId>& a, const TvkSharedPtr<SettingId>& b) const
        {
            return a->LessThan(*b);
        }
        bool operator()(const TvkSharedPtr<SettingId>& a, const SettingId& b) const { return a->LessThan(b); }
        bool operator()(const SettingId& a, const TvkSharedPtr<SettingId>& b) const { return a.LessThan(*b); }
    };
    using SettingSet = std::set<TvkSharedPtr<SettingId>, SettingIdLess>;
    using SettingList = std::vector<TvkSharedPtr<SettingId>>;

    // Both directions match the leaf, at depth 1, CPSS-defined or not, and
    // let the own identifier (the job root until set) match; both sets empty.
    CustomAttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                          DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter,
                          std::int32_t valueScope = VALUE_SCOPE_SPECIFIED_ONLY);
    CustomAttributeFilter(const CustomAttributeFilter& other) = default;
    ~CustomAttributeFilter() override;

    bool IsIncludedForExport(const SettingIdentifier& setting, bool isList) const override;
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    // Replace a direction's set; null entries are left out.
    void SetImportSettings(const SettingList& settings) { m_importSettings = ToSet(settings); }
    void SetExportSettings(const SettingList& settings) { m_exportSettings = ToSet(settings); }

    SettingIdentifier m_ownIdentifier;
    std::int32_t m_importMatch;
    bool m_importCpssOnly;
    std::int32_t m_importDepth;
    bool m_importMatchOwn;
    SettingSet m_importSettings;
    std::int32_t m_exportMatch;
    bool m_exportCpssOnly;
    std::int32_t m_exportDepth;
    bool m_exportMatchOwn;
    SettingSet m_exportSettings;

private:
    static SettingSet ToSet(const SettingList& settings);
    bool IsIncluded(const SettingIdentifier& setting, std::int32_t match, bool cpssOnly, std::int32_t depth,
                    bool matchOwn, const SettingSet& settings) const;
    bool IsCustomMatch(const SettingIdentifier& setting, std::int32_t match, bool cpssOnly, std::int32_t depth,
                       bool matchOwn, const SettingSet& settings) const;
};
