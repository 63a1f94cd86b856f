// A base for capabilities stand-ins in tests: every operation a test does
// not answer itself fails the test loudly instead of answering something.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "datamodel/datamodeldll/icapabilitiesintegrator.h"

class CapabilitiesIntegratorStub : public ICapabilitiesIntegrator {
public:
    ListOfFeaturesSettingsReference GetUserDefinableFeatures(const SettingIdentifier&) override
    {
        Unexpected("GetUserDefinableFeatures");
    }
    bool GetIntegerRange(const SettingIdentifier&, std::int32_t&, std::int32_t&) override
    {
        Unexpected("GetIntegerRange");
    }
    bool GetDimensionRange(const SettingIdentifier&, Dimension&, Dimension&, bool) override
    {
        Unexpected("GetDimensionRange");
    }
    bool GetResolutions(const SettingIdentifier&, std::vector<Resolution>&) override { Unexpected("GetResolutions"); }
    bool GetListOfRanges(const SettingIdentifier&, std::vector<RangeOfInteger>&) override
    {
        Unexpected("GetListOfRanges");
    }
    bool GetSupportedValues(const SettingIdentifier&, std::vector<ValueId>&) override
    {
        Unexpected("GetSupportedValues");
    }
    ListOfValuesSettingsReference GetSupportedValuesReference(const SettingIdentifier&, bool*) override
    {
        Unexpected("GetSupportedValuesReference");
    }
    CXString GetSupportedCharacters(const SettingIdentifier&, bool*) override { Unexpected("GetSupportedCharacters"); }
    bool GetIsSupportedCapabilityValue_ThisIsNotATestForIsSupported(const SettingIdentifier&, bool*) override
    {
        Unexpected("GetIsSupportedCapabilityValue_ThisIsNotATestForIsSupported");
    }
    void GetSupportedTopLevelFeatures(std::vector<FeatureId>&) override { Unexpected("GetSupportedTopLevelFeatures"); }
    void GetAllSupportedContextsForFeature(const FeatureId&, std::vector<SettingIdentifier>&) override
    {
        Unexpected("GetAllSupportedContextsForFeature");
    }
    bool IsRequired(const SettingIdentifier&, bool) const override { Unexpected("IsRequired"); }
    bool IsFeatureUserDefinable(const SettingIdentifier&, const FeatureId&, bool) override
    {
        Unexpected("IsFeatureUserDefinable");
    }
    bool SupportsUserDefinedValues(const SettingIdentifier&, bool) override { Unexpected("SupportsUserDefinedValues"); }
    void AddFeatureSupportedCapability(const SettingIdentifier&, const FeatureId&, bool) override
    {
        Unexpected("AddFeatureSupportedCapability");
    }
    bool AddListOfFeaturesSupportedCapability(const SettingIdentifier&, const std::vector<FeatureId>&, bool) override
    {
        Unexpected("AddListOfFeaturesSupportedCapability");
    }
    void AddFeatureRequiredCapability(const SettingIdentifier&, const FeatureId&, bool) override
    {
        Unexpected("AddFeatureRequiredCapability");
    }
    void AddListOfFeaturesRequiredCapability(const SettingIdentifier&, const std::vector<FeatureId>&, bool) override
    {
        Unexpected("AddListOfFeaturesRequiredCapability");
    }
    void AddFeatureSupportingUserDefinedValuesCapability(const SettingIdentifier&, const FeatureId&, bool) override
    {
        Unexpected("AddFeatureSupportingUserDefinedValuesCapability");
    }
    void AddListOfFeaturesSupportingUserDefinedValuesCapability(const SettingIdentifier&, const std::vector<FeatureId>&,
                                                                bool) override
    {
        Unexpected("AddListOfFeaturesSupportingUserDefinedValuesCapability");
    }
    void AddIntegerRangeCapability(const SettingIdentifier&, std::int32_t, std::int32_t) override
    {
        Unexpected("AddIntegerRangeCapability");
    }
    void AddDimensionRangeCapability(const SettingIdentifier&, const Dimension&, const Dimension&) override
    {
        Unexpected("AddDimensionRangeCapability");
    }
    void AddResolutionsCapability(const SettingIdentifier&, const std::vector<Resolution>&, bool) override
    {
        Unexpected("AddResolutionsCapability");
    }
    void AddListOfRangesCapability(const SettingIdentifier&, const std::vector<RangeOfInteger>&, bool) override
    {
        Unexpected("AddListOfRangesCapability");
    }
    void AddOptionsCapability(const SettingIdentifier&, const std::vector<ValueId>&, bool) override
    {
        Unexpected("AddOptionsCapability");
    }
    void AddSupportedCharactersCapability(const SettingIdentifier&, const CXString&) override
    {
        Unexpected("AddSupportedCharactersCapability");
    }
    void AddIsSupportedCapability(const SettingIdentifier&, bool) override { Unexpected("AddIsSupportedCapability"); }
    void RemoveOptionsCapability(const SettingIdentifier&, const std::vector<ValueId>&) override
    {
        Unexpected("RemoveOptionsCapability");
    }
    void RemoveResolutionsCapability(const SettingIdentifier&, const std::vector<Resolution>&) override
    {
        Unexpected("RemoveResolutionsCapability");
    }
    void RemoveListOfRangesCapability(const SettingIdentifier&, const std::vector<RangeOfInteger>&) override
    {
        Unexpected("RemoveListOfRangesCapability");
    }
    void RemoveFeatureCapability(const SettingIdentifier&) override { Unexpected("RemoveFeatureCapability"); }
    void LinkCapabilities(const SettingIdentifier&, const SettingIdentifier&) override
    {
        Unexpected("LinkCapabilities");
    }
    void UnlinkCapabilities(const SettingIdentifier&) override { Unexpected("UnlinkCapabilities"); }
    bool GetLinkedCapabilitiesSource(const SettingIdentifier&, SettingIdentifier&) const override
    {
        Unexpected("GetLinkedCapabilitiesSource");
    }
    void CopyListOfAttributesCapabilities(const SettingIdentifier&, const SettingIdentifier&) override
    {
        Unexpected("CopyListOfAttributesCapabilities");
    }
    void CopyOptionCapabilities(const SettingIdentifier&, const SettingIdentifier&) override
    {
        Unexpected("CopyOptionCapabilities");
    }
    void CopyRangeOfIntegerCapabilities(const SettingIdentifier&, const SettingIdentifier&) override
    {
        Unexpected("CopyRangeOfIntegerCapabilities");
    }
    void CopyRangeOfDimensionCapabilities(const SettingIdentifier&, const SettingIdentifier&) override
    {
        Unexpected("CopyRangeOfDimensionCapabilities");
    }
    void CopySupportedCharactersCapabilities(const SettingIdentifier&, const SettingIdentifier&) override
    {
        Unexpected("CopySupportedCharactersCapabilities");
    }
    void CopyIsSupportedCapabilities(const SettingIdentifier&, const SettingIdentifier&) override
    {
        Unexpected("CopyIsSupportedCapabilities");
    }
    FeatureId GetOrCreateDeviceFeature(const CXString&, AttributeValue::AttributeValueEnum, const CpssSyntax&,
                                       DataModelIds::DataModelModeEnum, bool) override
    {
        Unexpected("GetOrCreateDeviceFeature");
    }
    void GetOrCreateStateFeatures(const std::vector<StateFeature>&, DataModelIds::DataModelModeEnum, bool) override
    {
        Unexpected("GetOrCreateStateFeatures");
    }
    FeatureId GetOrCreateStateFeature(const CXString&, DataModelIds::tagFeatureEnum, DataModelIds::DataModelModeEnum,
                                      bool) override
    {
        Unexpected("GetOrCreateStateFeature");
    }
    FeatureId GetOrCreateFeature(const CXString&, DataModelIds::tagFeatureEnum, AttributeValue::AttributeValueEnum,
                                 DataModelIds::DriverDefaultsParticipationEnum, const CpssSyntax&,
                                 DataModelIds::RequiredPolicyEnum, DataModelIds::ImmutablePolicyEnum,
                                 DataModelIds::CodeDrivenFlagEnum, DataModelIds::DevmodeParticipationEnum,
                                 DataModelIds::SavedSettingsParticipationEnum,
                                 DataModelIds::DefaultSettingsParticipationEnum, DataModelIds::StockListParticipateEnum,
                                 DataModelIds::CapabilitiesValidationPolicyEnum, DataModelIds::ParentTypeEnum,
                                 DataModelIds::XxxDefaultFlagEnum, const FeatureIdList&,
                                 DataModelIds::DataModelModeEnum, const CXString*) override
    {
        Unexpected("GetOrCreateFeature");
    }
    ValueId GetOrCreateValue(const FeatureId&, const CXString&, DataModelIds::tagValueEnum, const CXString*) override
    {
        Unexpected("GetOrCreateValue");
    }
    ValueId GetValueIdForStringValue(const FeatureId&, const CXString&, const CXString&) override
    {
        Unexpected("GetValueIdForStringValue");
    }
    ValueId GetValueIdForStringValue(const FeatureId&, const CXString&) override
    {
        Unexpected("GetValueIdForStringValue");
    }
    void ChangeValueDisplayString(const ValueId&, const CXString&) override { Unexpected("ChangeValueDisplayString"); }
    MediaHandler& GetMediaHandler() override { Unexpected("GetMediaHandler"); }
    ListOfFeaturesSettingsReference GetRequiredFeaturesCapability(const SettingIdentifier&) override
    {
        Unexpected("GetRequiredFeaturesCapability");
    }
    bool IsFeatureSupportedInParent(const SettingIdentifier&, const FeatureId&, bool, bool) override
    {
        Unexpected("IsFeatureSupportedInParent");
    }
    bool IsFeatureSupported(const SettingIdentifier&, bool, bool) override { Unexpected("IsFeatureSupported"); }

private:
    [[noreturn]] static void Unexpected(const char* operation)
    {
        std::fprintf(stderr, "capabilities stand-in asked for %s\n", operation);
        std::abort();
    }
};
