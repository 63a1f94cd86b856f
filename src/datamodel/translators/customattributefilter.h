// The filter a caller fills with the settings that take part: an import
// through it carries the listed settings, with everything inside them, and
// nothing else. One list serves imports, the other exports.
#pragma once

#include <memory>
#include <vector>

#include "datamodel/attributes/settingid.h"
#include "datamodel/translators/attributefilter.h"
#include "toolbelt/tvksharedptr.h"

class CustomAttributeFilter : public AttributeFilter {
public:
    using SettingList = std::vector<TvkSharedPtr<SettingId>>;

    CustomAttributeFilter(const FeaturePolicies* policies, DataModelIds::IncludeOrExcludeContextsEnum contextFilter,
                          DataModelIds::IncludeOrExcludeFeaturesEnum featureFilter);
    CustomAttributeFilter(const CustomAttributeFilter& other) = default;
    ~CustomAttributeFilter() override;

    // True when the setting, or a list that holds it, is listed for import.
    bool IsIncludedForImport(const SettingIdentifier& setting, bool isList) const override;
    std::unique_ptr<AttributeFilter> Clone() const override;

    void SetImportSettings(const SettingList& settings) { m_importSettings = settings; }
    void SetExportSettings(const SettingList& settings) { m_exportSettings = settings; }
    const SettingList& GetImportSettings() const { return m_importSettings; }
    const SettingList& GetExportSettings() const { return m_exportSettings; }

private:
    static bool IsListed(const SettingList& settings, const SettingId& setting);

    SettingList m_importSettings;
    SettingList m_exportSettings;
};
