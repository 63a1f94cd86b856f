// Answers the capabilities' questions about status features from the values
// the settings hold: a status feature's capabilities are not described by
// product data, they follow from what it currently holds. When status
// features change value, it also tells the capabilities which features are
// now supported in their parent lists.
//
// Made once per data model by the data-model manager, which keeps it. None
// of the objects it points to is owned.
#pragma once

#include <cstdint>

#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidset.h"

class DefaultSettings;
class FeaturePolicies;
class IListOfFeaturesNotifier;
class Settings;

class StatusFeatureManager {
public:
    // Registers itself as the status-feature manager of the standard and
    // the overridden default settings.
    StatusFeatureManager(bool useCurrentSettings, const FeaturePolicies* policies, IListOfFeaturesNotifier* notifier,
                         Settings* capabilitySettings, DefaultSettings* defaultSettings, Settings* currentSettings);
    StatusFeatureManager(const StatusFeatureManager&) = delete;
    StatusFeatureManager& operator=(const StatusFeatureManager&) = delete;

    // Values are read from the current settings when set, otherwise from
    // the active default settings.
    void SetUseCurrentSettings(bool useCurrentSettings) { m_bUseCurrentSettings = useCurrentSettings; }
    bool GetUseCurrentSettings() const { return m_bUseCurrentSettings; }

    // The values held for the setting, one item each in value order; an
    // empty reference and hasValues false when it holds none.
    ListOfValuesSettingsReference GetListOfValuesForStatusFeature(const SettingIdentifier& setting,
                                                                  bool& hasValues) const;
    // Whether the settings hold a value for the setting, as hasValues above
    // would say, without making the list.
    bool HoldsValuesForStatusFeature(const SettingIdentifier& setting) const;
    // The smallest and largest numbers the held values span; false, the
    // outputs untouched, when it holds none.
    bool GetIntegerRangeForStatusFeature(const SettingIdentifier& setting, std::int32_t& minimum,
                                         std::int32_t& maximum) const;

    // The status features specified under the setting in the settings the
    // values are read from; an empty set when there are none.
    SharedFeatureIdSet GetStatusFeaturesUnder(const SettingIdentifier& setting) const;

    // The changed status features become supported features of their parent
    // lists; each is then reported as a value change of the capabilities.
    void ReportSupportedFeaturesOfParentLists(const SetOfSettingIds& changed);

private:
    const Settings* GetValueSource() const;

    bool m_bUseCurrentSettings;
    const FeaturePolicies* m_pFeaturePolicies;
    IListOfFeaturesNotifier* m_pListOfFeaturesNotifier;
    Settings* m_pCapabilitySettings;
    DefaultSettings* m_pDefaultSettings;
    Settings* m_pCurrentSettings;
};
