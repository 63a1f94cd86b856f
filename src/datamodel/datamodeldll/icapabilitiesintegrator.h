// What a data model's capabilities answer and accept: the queries that
// references, translators and handlers ask, the writes through which data
// sources declare what each setting may take, and the finding or making of
// features and values by name. The capabilities manager implements it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/featureidlist.h"
#include "datamodel/datamodeldll/listoffeaturessettingsreference.h"
#include "datamodel/datamodeldll/listofvaluessettingsreference.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sharedfeatureidindexedsets.h"
#include "datamodel/featureref/rangeofinteger.h"
#include "datamodel/featureref/resolution.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tvksharedptr.h"

class MediaHandler;

class ICapabilitiesIntegrator {
public:
    // A run-time state feature: its name and the enumerator it is to have.
    using StateFeature = std::pair<CXString, DataModelIds::tagFeatureEnum>;

    virtual ~ICapabilitiesIntegrator() = default;

    // ---- Queries ----

    // The features supported under the setting, per item of its list.
    // addStatusFeatures also lists the status features present under it.
    virtual TvkSharedPtr<SharedFeatureIdIndexedSets> GetSupportedFeatureSets(const SettingIdentifier& setting,
                                                                             bool addStatusFeatures) = 0;
    virtual ListOfFeaturesSettingsReference GetUserDefinableFeatures(const SettingIdentifier& setting) = 0;
    // Each returns found; outputs not found are left as passed (vectors are
    // emptied first).
    virtual bool GetIntegerRange(const SettingIdentifier& setting, std::int32_t& lower, std::int32_t& upper) = 0;
    virtual bool GetDimensionRange(const SettingIdentifier& setting, Dimension& lower, Dimension& upper,
                                   bool flag) = 0;
    virtual bool GetResolutions(const SettingIdentifier& setting, std::vector<Resolution>& resolutions) = 0;
    virtual bool GetListOfRanges(const SettingIdentifier& setting, std::vector<RangeOfInteger>& ranges) = 0;
    virtual bool GetSupportedValues(const SettingIdentifier& setting, std::vector<ValueId>& values) = 0;
    virtual ListOfValuesSettingsReference GetSupportedValuesReference(const SettingIdentifier& setting,
                                                                      bool* found) = 0;
    virtual CXString GetSupportedCharacters(const SettingIdentifier& setting, bool* found) = 0;
    virtual bool GetIsSupportedCapabilityValue_ThisIsNotATestForIsSupported(const SettingIdentifier& setting,
                                                                            bool* found) = 0;
    virtual void GetSupportedTopLevelFeatures(std::vector<FeatureId>& features) = 0;
    virtual void GetAllSupportedContextsForFeature(const FeatureId& feature,
                                                   std::vector<SettingIdentifier>& contexts) = 0;
    virtual bool IsRequired(const SettingIdentifier& setting, bool flag) const = 0;
    virtual bool IsFeatureUserDefinable(const SettingIdentifier& parent, const FeatureId& feature, bool flag) = 0;
    virtual bool SupportsUserDefinedValues(const SettingIdentifier& setting, bool flag) = 0;

    // ---- Writes ----

    virtual void AddFeatureSupportedCapability(const SettingIdentifier& setting, const FeatureId& feature,
                                               bool append) = 0;
    virtual bool AddListOfFeaturesSupportedCapability(const SettingIdentifier& setting,
                                                      const std::vector<FeatureId>& features, bool append) = 0;
    virtual void AddFeatureRequiredCapability(const SettingIdentifier& setting, const FeatureId& feature,
                                              bool append) = 0;
    virtual void AddListOfFeaturesRequiredCapability(const SettingIdentifier& setting,
                                                     const std::vector<FeatureId>& features, bool append) = 0;
    virtual void AddFeatureSupportingUserDefinedValuesCapability(const SettingIdentifier& setting,
                                                                 const FeatureId& feature, bool append) = 0;
    virtual void AddListOfFeaturesSupportingUserDefinedValuesCapability(const SettingIdentifier& setting,
                                                                        const std::vector<FeatureId>& features,
                                                                        bool append) = 0;
    virtual void AddIntegerRangeCapability(const SettingIdentifier& setting, std::int32_t lower,
                                           std::int32_t upper) = 0;
    virtual void AddDimensionRangeCapability(const SettingIdentifier& setting, const Dimension& lower,
                                             const Dimension& upper) = 0;
    virtual void AddResolutionsCapability(const SettingIdentifier& setting, const std::vector<Resolution>& resolutions,
                                          bool append) = 0;
    virtual void AddListOfRangesCapability(const SettingIdentifier& setting, const std::vector<RangeOfInteger>& ranges,
                                           bool append) = 0;
    virtual void AddOptionsCapability(const SettingIdentifier& setting, const std::vector<ValueId>& values,
                                      bool append) = 0;
    virtual void AddSupportedCharactersCapability(const SettingIdentifier& setting, const CXString& characters) = 0;
    virtual void AddIsSupportedCapability(const SettingIdentifier& setting, bool value) = 0;
    virtual void RemoveOptionsCapability(const SettingIdentifier& setting, const std::vector<ValueId>& values) = 0;
    virtual void RemoveResolutionsCapability(const SettingIdentifier& setting,
                                             const std::vector<Resolution>& resolutions) = 0;
    virtual void RemoveListOfRangesCapability(const SettingIdentifier& setting,
                                              const std::vector<RangeOfInteger>& ranges) = 0;
    virtual void RemoveFeatureCapability(const SettingIdentifier& setting) = 0;
    virtual void LinkCapabilities(const SettingIdentifier& target, const SettingIdentifier& source) = 0;
    virtual void UnlinkCapabilities(const SettingIdentifier& target) = 0;
    virtual bool GetLinkedCapabilitiesSource(const SettingIdentifier& target, SettingIdentifier& source) const = 0;
    virtual void CopyListOfAttributesCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) = 0;
    virtual void CopyOptionCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) = 0;
    virtual void CopyRangeOfIntegerCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) = 0;
    virtual void CopyRangeOfDimensionCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) = 0;
    virtual void CopySupportedCharactersCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) = 0;
    virtual void CopyIsSupportedCapabilities(const SettingIdentifier& from, const SettingIdentifier& to) = 0;

    // ---- Run-time features and values ----

    virtual FeatureId GetOrCreateDeviceFeature(const CXString& name, AttributeValue::AttributeValueEnum syntax,
                                               const CpssSyntax& cpssSyntax, DataModelIds::DataModelModeEnum mode,
                                               bool addToJob) = 0;
    virtual void GetOrCreateStateFeatures(const std::vector<StateFeature>& features,
                                          DataModelIds::DataModelModeEnum mode, bool addToJob) = 0;
    virtual FeatureId GetOrCreateStateFeature(const CXString& name, DataModelIds::tagFeatureEnum feature,
                                              DataModelIds::DataModelModeEnum mode, bool addToJob) = 0;
    virtual FeatureId GetOrCreateFeature(
        const CXString& name, DataModelIds::tagFeatureEnum requested, AttributeValue::AttributeValueEnum syntax,
        DataModelIds::DriverDefaultsParticipationEnum driverDefaults, const CpssSyntax& cpssSyntax,
        DataModelIds::RequiredPolicyEnum required, DataModelIds::ImmutablePolicyEnum immutable,
        DataModelIds::CodeDrivenFlagEnum codeDriven, DataModelIds::DevmodeParticipationEnum devmode,
        DataModelIds::SavedSettingsParticipationEnum savedSettings,
        DataModelIds::DefaultSettingsParticipationEnum defaultSettings, DataModelIds::StockListParticipateEnum stockList,
        DataModelIds::CapabilitiesValidationPolicyEnum validation, DataModelIds::ParentTypeEnum parentType,
        DataModelIds::XxxDefaultFlagEnum defaultName, const FeatureIdList& featuresSharingValues,
        DataModelIds::DataModelModeEnum mode, const CXString* displayName) = 0;
    virtual ValueId GetOrCreateValue(const FeatureId& feature, const CXString& name,
                                     DataModelIds::tagValueEnum requested, const CXString* displayString) = 0;
    virtual ValueId GetValueIdForStringValue(const FeatureId& feature, const CXString& value,
                                             const CXString& displayString) = 0;
    virtual ValueId GetValueIdForStringValue(const FeatureId& feature, const CXString& value) = 0;
    virtual void ChangeValueDisplayString(const ValueId& value, const CXString& displayString) = 0;
    virtual MediaHandler& GetMediaHandler() = 0;

    // ---- Look-up and support ----

    virtual ListOfFeaturesSettingsReference GetRequiredFeaturesCapability(const SettingIdentifier& setting) = 0;
    virtual bool IsFeatureSupportedInParent(const SettingIdentifier& parent, const FeatureId& feature, bool useCache,
                                            bool useCacheForAncestors) = 0;
    virtual bool IsFeatureSupported(const SettingIdentifier& setting, bool useCache, bool useCacheForAncestors) = 0;

    virtual void Dump() const {}

    // ---- For the settings' supported-feature notices ----

    // Whether the setting has a supported-features capability of its own.
    virtual bool HasSupportedFeaturesCapability(const SettingIdentifier& setting) = 0;
    // A reference over the setting's supported-features capability in the
    // capability settings; an empty reference when that holds nothing.
    virtual void GetSupportedFeaturesReference(ListOfFeaturesSettingsReference& reference,
                                               const SettingIdentifier& setting, bool& foundByFallBack,
                                               bool& copied, bool useFallBack, bool addStatusFeatures,
                                               bool copy) = 0;

protected:
    ICapabilitiesIntegrator() = default;
    ICapabilitiesIntegrator(const ICapabilitiesIntegrator&) = default;
    ICapabilitiesIntegrator& operator=(const ICapabilitiesIntegrator&) = default;
};
