// Checks one settings tree (the current settings or a default-settings
// layer) against the capabilities and repairs it: members of a collection
// that the capabilities do not support are removed with everything below
// them, values outside their integer or dimension range or off the supported
// values of an option are replaced, and, on request, the required members of
// every specified collection are made present. Every repaired setting that
// is in effect is reported as a value change. Made, run once and destroyed
// by the data model.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/translators/attributetransformer.h"
#include "datamodel/translators/settingsvalidationattributefilter.h"
#include "datamodel/translators/settingsvalidatorproblem.h"
#include "toolbelt/tvksharedptr.h"

class AttributeValue;
class CapabilitiesManager;
class ListOfFeaturesSettingsReference;
class ListValue;
class Settings;

class SettingsValidator : public AttributeTransformer {
public:
    // 1 and 2 repair what does not fit the capabilities; any other value
    // only inspects: nothing is changed, removed or reported as changed.
    enum SettingsValidatorModeEnum : std::int32_t {};

    // Neither the capabilities nor the settings are owned.
    SettingsValidator(CapabilitiesManager* capabilities, std::unique_ptr<SettingsValidationAttributeFilter> filter,
                      Settings& settings);
    SettingsValidator(const SettingsValidator&) = delete;
    SettingsValidator& operator=(const SettingsValidator&) = delete;
    ~SettingsValidator() override;

    // enforce: 1 leaves required features alone, 2 enforces them while the
    // tree is walked, any other value reports every specified collection as
    // specified at the end, for the required-feature handler to act on.
    void ValidateSettings(SettingsValidatorModeEnum mode, FeatureServices::EnforceRequiredFeaturesEnum enforce);

private:
    using FeaturesReference = TvkSharedPtr<ListOfFeaturesSettingsReference>;
    using Problems = std::vector<TvkSharedPtr<UnsupportedFeatureProblem>>;

    // What one run knows besides the tree.
    struct Run {
        bool repairs;
        bool notify;
        FeatureServices::EnforceRequiredFeaturesEnum enforce;
        bool settingsHoldStatus;
        SetOfSettingIds valueChanged;
        SetOfSettingIds parentSpecified;
    };

    // reporting names the list as the settings know it, capability names it
    // for the capabilities' look-ups.
    void ValidateAttributeList(ListValue& list, const SettingIdentifier& reporting, const SettingIdentifier& capability,
                               FeaturesReference supported, FeaturesReference userDefinable,
                               bool unspecifiedAncestor, Run& run);
    void ValidateValueAgainstCapabilities(AttributeValue& value, const SettingIdentifier& reporting,
                                          const SettingIdentifier& capability, const FeaturesReference& userDefinable,
                                          bool unspecifiedAncestor, Run& run);
    // Whether the member counts as supported in its collection.
    bool IsMemberSupported(const FeatureId& feature, const AttributeValue& value,
                           const SettingIdentifier& memberCapability, const FeaturesReference& supported,
                           bool unspecifiedAncestor, const Run& run);
    void RemoveUnsupportedMembers(ListValue& list, const SettingIdentifier& capability, const Problems& problems,
                                  Run& run);
    // The replacement of a value outside an integer or dimension range,
    // or of an option value that is not supported; null to keep the value.
    std::unique_ptr<AttributeValue> ReplaceOutOfIntegerRange(const AttributeValue& value,
                                                             const SettingIdentifier& reporting,
                                                             const SettingIdentifier& capability);
    std::unique_ptr<AttributeValue> ReplaceOutOfDimensionRange(const AttributeValue& value,
                                                               const SettingIdentifier& reporting,
                                                               const SettingIdentifier& capability);
    std::unique_ptr<AttributeValue> ReplaceUnsupportedOption(const AttributeValue& value,
                                                             const SettingIdentifier& reporting,
                                                             const SettingIdentifier& capability,
                                                             const FeaturesReference& userDefinable,
                                                             bool& keepUnspecified);
    // The value a new node of the setting starts with, of the value's kind.
    std::unique_ptr<AttributeValue> InitialValue(const AttributeValue& value, const SettingIdentifier& reporting) const;
    bool DoSettingsHoldStatusFeatures() const;

    CapabilitiesManager* m_pCapabilities;
    std::unique_ptr<SettingsValidationAttributeFilter> m_pFilter;
    Settings& m_settings;
};
