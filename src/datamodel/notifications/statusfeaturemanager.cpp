/*
 * Derives value lists, integer ranges and feature sets for status features from the values one
 * settings tree holds, and passes changes of such features on to the capabilities. Each question
 * first picks the tree through GetValueSource and then collects from it afresh, so nothing is
 * cached between calls. Reporting takes a separate path: it groups the changed settings by parent
 * list using the feature policies, then tells the list notifier and the capability settings.
 * Missing collaborators are tolerated throughout and lead to empty answers or skipped steps.
 */
#include "datamodel/notifications/statusfeaturemanager.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <set>

#include "datamodel/attributes/bytesvalue.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/datamodeldll/defaultsettings.h"
#include "datamodel/datamodeldll/featurepolicies.h"
#include "datamodel/datamodeldll/ilistoffeaturesnotifier.h"
#include "datamodel/datamodeldll/settingidcache.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/supportedfeaturenotificationmanager.h"

using namespace DataModelIds;

StatusFeatureManager::StatusFeatureManager(bool useCurrentSettings, const FeaturePolicies* policies,
                                           IListOfFeaturesNotifier* notifier, Settings* capabilitySettings,
                                           DefaultSettings* defaultSettings, Settings* currentSettings)
    : m_bUseCurrentSettings(useCurrentSettings),
      m_pFeaturePolicies(policies),
      m_pListOfFeaturesNotifier(notifier),
      m_pCapabilitySettings(capabilitySettings),
      m_pDefaultSettings(defaultSettings),
      m_pCurrentSettings(currentSettings)
{
    // Both trees store this bare pointer, so the manager must stay alive for as long as they may
    // use it.
    if (m_pDefaultSettings != nullptr) {
        m_pDefaultSettings->GetSettings(DEFAULT_SETTINGS_STANDARD).SetStatusFeatureManagerForSettings(this);
        m_pDefaultSettings->GetSettings(DEFAULT_SETTINGS_OVERRIDDEN).SetStatusFeatureManagerForSettings(this);
    }
}

// The choice is made on each call, so switching the flag affects the very next question. The
// result may be null, which the callers treat as a tree that holds nothing.
const Settings* StatusFeatureManager::GetValueSource() const
{
    if (m_bUseCurrentSettings) {
        return m_pCurrentSettings;
    }
    return m_pDefaultSettings != nullptr ? &m_pDefaultSettings->GetSettings(DEFAULT_SETTINGS_ACTIVE) : nullptr;
}

// Without a source the result is an empty set, the same as for a setting with no status features
// under it.
SharedFeatureIdSet StatusFeatureManager::GetStatusFeaturesUnder(const SettingIdentifier& setting) const
{
    SetOfSharedFeatureIds shared;
    if (const Settings* source = GetValueSource()) {
        std::set<FeatureId> features;
        source->GetSpecifiedStatusFeatures(setting, features);
        for (const FeatureId& feature : features) {
            shared.insert(TvkSharedPtr<const FeatureId>(new FeatureId(feature)));
        }
    }
    return SharedFeatureIdSet(std::move(shared));
}

ListOfValuesSettingsReference StatusFeatureManager::GetListOfValuesForStatusFeature(const SettingIdentifier& setting,
                                                                                    bool& hasValues) const
{
    SetOfAttributeValues values;
    if (const Settings* source = GetValueSource()) {
        source->CollectValuesAtPath(setting, values);
    }
    // No source and a source without values end here alike. The flag is written on both paths, so
    // the caller need not initialise it.
    if (values.empty()) {
        hasValues = false;
        return ListOfValuesSettingsReference();
    }
    TvkSharedPtr<ListOfValues> list(new ListOfValues());
    for (const TvkSharedPtr<const AttributeValue>& value : values) {
        // The collected values are shared and const, so the list is built from copies of its own.
        std::unique_ptr<AttributeValue> item = value->Clone();
        list->AddAttributeValue(item);
    }
    hasValues = true;
    return ListOfValuesSettingsReference(list, false);
}

bool StatusFeatureManager::HoldsValuesForStatusFeature(const SettingIdentifier& setting) const
{
    const Settings* source = GetValueSource();
    return source != nullptr && source->HoldsValueAtPath(setting);
}

// Computes the smallest interval covering what each value contributes. An integer 5 contributes 5
// to 5 and a string of length 3 contributes 0 to 3, so together they give 0 to 5. The outputs are
// written only at the end, which keeps them untouched on failure.
bool StatusFeatureManager::GetIntegerRangeForStatusFeature(const SettingIdentifier& setting, std::int32_t& minimum,
                                                           std::int32_t& maximum) const
{
    SetOfAttributeValues values;
    if (const Settings* source = GetValueSource()) {
        source->CollectValuesAtPath(setting, values);
    }
    // The bounds start inverted so that the first measurable value replaces both.
    std::int32_t low = std::numeric_limits<std::int32_t>::max();
    std::int32_t high = std::numeric_limits<std::int32_t>::min();
    bool contributed = false;
    for (const TvkSharedPtr<const AttributeValue>& value : values) {
        std::int32_t valueLow = 0;
        std::int32_t valueHigh = 0;
        switch (value->GetAttributeValueType()) {
        case AttributeValue::AVTE_OPTION:
        case AttributeValue::AVTE_STRING:
            // Text counts by its length, with the lower bound left at 0. A single string of length
            // 8 therefore gives 0 to 8, not 8 to 8.
            valueHigh = value->GetAsCpssString().GetLength();
            break;
        case AttributeValue::AVTE_INTEGER:
            valueLow = valueHigh = static_cast<const IntegerValue&>(*value).GetValue();
            break;
        case AttributeValue::AVTE_RANGEOFINTEGER:
            valueLow = static_cast<const RangeOfIntegerValue&>(*value).GetLowerBound();
            valueHigh = static_cast<const RangeOfIntegerValue&>(*value).GetUpperBound();
            break;
        case AttributeValue::AVTE_BYTES:
            // The size is capped while still unsigned and wide; casting first could turn a huge
            // size into a negative bound.
            valueHigh = static_cast<std::int32_t>(std::min<std::size_t>(
                static_cast<const BytesValue&>(*value).GetValue().GetSize(),
                static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())));
            break;
        default:
            // Continues the loop over the values, not just the switch, so an unmeasurable value
            // neither pulls the lower bound to 0 nor counts as a contribution.
            continue;
        }
        low = std::min(low, valueLow);
        high = std::max(high, valueHigh);
        contributed = true;
    }
    // Values of no measurable kind give no range rather than an inverted one.
    if (!contributed) {
        return false;
    }
    minimum = low;
    maximum = high;
    return true;
}

// Works in two passes: the first files the changed features in a local cache by parent list, the
// second visits each parent list once. Without policies no parent list can be determined, so
// nothing is reported.
void StatusFeatureManager::ReportSupportedFeaturesOfParentLists(const SetOfSettingIds& changed)
{
    if (m_pFeaturePolicies == nullptr) {
        return;
    }
    SettingIdCache featuresByParentList(CXString("SupportedFeaturesByParentList"));
    changed.ForEach(StatusFeatureNotifier(m_pFeaturePolicies, &featuresByParentList));

    // The cache's entries, in its key order.
    SetOfSettingIds parentLists;
    // The keys are gathered in a set, so several changed features of one parent list lead to a
    // single round of reports below. Settings that yield no key are left out.
    changed.ForEachCallWithConstIdentifier([this, &parentLists](const SettingIdentifier& id) {
        SettingIdentifier key;
        if (StatusFeatureNotifier::GetParentListKey(*m_pFeaturePolicies, id, key)) {
            parentLists.InsertSetting(std::move(key));
        }
    });

    const SetOfSharedFeatureIds none;
    parentLists.ForEachCallWithConstIdentifier([&](const SettingIdentifier& parentList) {
        if (!parentList.IsFeatureIdentifier()) {
            return;
        }
        const SharedFeatureIdSet features = featuresByParentList.GetCachedFeatures(parentList);
        if (m_pListOfFeaturesNotifier != nullptr) {
            // The list notifier hears about the supported-features capability of the parent list,
            // with all its cached features in one call.
            const SettingIdentifier capability(parentList, CAPTYPE_SUPPORTED_FEATURES);
            m_pListOfFeaturesNotifier->ReportListOfFeaturesChanges(capability, features.GetSetRef(), none, true);
        }
        if (m_pCapabilitySettings != nullptr) {
            // Each feature is reported separately, as a value change at the parent list extended
            // by that feature. These reports are subject to the capability tree's own disabling
            // and deferral.
            for (const TvkSharedPtr<const FeatureId>& feature : features.GetSetRef()) {
                m_pCapabilitySettings->ReportSettingChange(SettingIdentifier(parentList, *feature),
                                                           FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED));
            }
        }
    });
}
