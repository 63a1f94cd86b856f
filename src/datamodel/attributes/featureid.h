// Names one feature of the data model. The identifier is a feature
// enumerator and a cached pointer to the feature's entry in the calling
// thread's feature dictionary; every property of the feature is read from
// that entry. FeatureId also builds each thread's feature dictionary on first
// need and creates features at run time.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "datamodel/attributes/attributevalue.h"
#include "datamodel/attributes/cacheddictionaryentry.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/settingid.h"
#include "datamodel/translators/cpsssyntax.h"
#include "toolbelt/cxstring.h"

class FeatureDictionary;
class FeatureDictionaryEntry;
class FeatureIdList;
class FeaturePolicies;
class NestedAttributeId;

class FeatureId : public SettingId {
public:
    // The wildcard "any" (enumerator 1).
    FeatureId() : FeatureId(DataModelIds::FEATURE_ENUM_ANY) {}
    // Not validated: an unknown enumerator fails at the first use that needs
    // the entry.
    explicit FeatureId(DataModelIds::tagFeatureEnum feature) : SettingId(ATTRID_FEATURE), m_feEnum(feature) {}
    // The feature whose unique name or default name this is, in the calling
    // thread's dictionary; throws ExceptionUnknownKeyRequest when absent.
    explicit FeatureId(const CXString& name);
    FeatureId(const FeatureId& other)
        : SettingId(ATTRID_FEATURE),
          m_feEnum(other.m_feEnum),
          m_cachedEntry(other.m_cachedEntry)
    {
    }
    FeatureId(FeatureId&& other) noexcept : FeatureId(static_cast<const FeatureId&>(other)) {}
    FeatureId& operator=(const FeatureId& other)
    {
        m_feEnum = other.m_feEnum;
        m_cachedEntry = other.m_cachedEntry;
        return *this;
    }
    FeatureId& operator=(FeatureId&& other) noexcept { return *this = static_cast<const FeatureId&>(other); }
    ~FeatureId() override;

    void swap(FeatureId& other) noexcept;
    void swap(FeatureId&& other) noexcept { swap(other); }

    bool operator==(const FeatureId& other) const { return m_feEnum == other.m_feEnum; }
    bool operator<(const FeatureId& other) const { return m_feEnum < other.m_feEnum; }

    // AttributeId
    bool IsDynamicallyGeneratedAttributeId() const override { return m_feEnum >= 1156; }
    bool IsWildcard() const override { return m_feEnum == DataModelIds::FEATURE_ENUM_ANY; }
    bool ContainsWildcard() const override { return IsWildcard(); }
    std::uint32_t GetValueForChecksum() const override { return GetValueForChecksumStatic(m_feEnum); }
    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeId> Clone() const override;
    bool IsEqual(const AttributeId& other) const override;
    bool IsEqualWithWildcards(const AttributeId& other) const override;
    bool IsEqualWithWildcardsOnlyOnRight(const AttributeId& other) const override;
    bool LessThan(const AttributeId& other) const override;
    CXString GetDumpDisplayString(bool named) const override;
    void Dump(bool) const override {}

    // SettingId
    DataModelIds::tagFeatureEnum GetFeatureEnum() const override { return m_feEnum; }
    const AttributeId& GetAttributeId() const override;
    AttributeValue::AttributeValueEnum GetSyntax() const override;
    const NestedAttributeId& GetNestedAttributeId() const override;
    const CXString& GetUniqueName() const override;
    AttributeValue::AttributeValueEnum GetUniqueSyntax() const override;
    DataModelIds::CpssDefinedFlagEnum GetCpssDefinedFlagEnum() const override;
    CpssSyntax GetCpssSyntax() const override;
    std::unique_ptr<SettingId> CloneSettingId() const override;

    // Heap copies come from the calling thread's "FeatureId" pool; ::delete
    // and arrays use the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // Entry reading; each throws ExceptionUnknownKeyRequest when the
    // enumerator has no entry in the calling thread's dictionary.
    const CXString& GetUniqueNameForDefaults() const;
    const CXString& GetFeatureLeafName() const;
    const FeatureIdList& GetFeaturesWithSameValues() const;
    const CXString& GetDisplayString() const;
    bool IsListOfValuesParentFeature() const;
    DataModelIds::ParentTypeEnum GetParentTypeEnum() const;
    DataModelIds::XxxDefaultFlagEnum GetXxxDefaultFlagEnum() const;
    DataModelIds::RequiredPolicyEnum GetRequiredPolicyEnum() const;
    bool IsParentFeature() const;
    bool IsContextParentFeature() const;
    // The feature is itself a "-context" feature.
    bool IsCpssContextFeature() const;
    bool AreDynamicallyGeneratedValuesAllowed() const;
    AttributeValue::AttributeValueEnum GetDynamicallyGeneratedValueSyntax() const { return GetSyntax(); }

    // Context features.
    CXString GetUniqueNameForCpssContextFeatureCorrespondingToThisFeature() const;
    CXString GetUniqueNameForFeatureCorrespondingToThisCpssContextFeature() const;
    // Null when this feature has no context feature in the calling thread's dictionary.
    std::unique_ptr<FeatureId> TryToGetCorrespondingContextFeature() const;
    // Null unless this is a context feature whose parent exists.
    std::unique_ptr<FeatureId> TryToGetParentFeatureCorrespondingToThisContextFeature() const;
    static const CXString& GetCpssContextFeatureSuffix();

    // Look-ups in the calling thread's dictionary (built if needed).
    static const FeatureId& GetFeatureIdRef(DataModelIds::tagFeatureEnum feature);
    static bool IsListOfValuesParentFeature(DataModelIds::tagFeatureEnum feature);
    static AttributeValue::AttributeValueEnum GetUniqueSyntax(DataModelIds::tagFeatureEnum feature);
    static bool DoesFeatureIdExist(const CXString& name);
    // DoesFeatureIdExist(name), giving the feature's enumerator when it does:
    // one look-up where the two calls take two.
    static bool FindFeatureEnum(const CXString& name, DataModelIds::tagFeatureEnum& feature);
    static bool DoesFeatureIdExist(DataModelIds::tagFeatureEnum feature);
    static bool IsDeprecatedFeature(DataModelIds::tagFeatureEnum feature);
    static std::uint32_t GetValueForChecksumStatic(DataModelIds::tagFeatureEnum feature)
    {
        return static_cast<std::uint32_t>(feature);
    }
    // The calling thread's cached identifier of a much used feature.
    static const FeatureId& GetConstantFeatureId(DataModelIds::tagFeatureEnum feature);

    // Enters a new feature into the calling thread's dictionary and returns
    // it. Enumerator 1 asks for a new number. Throws
    // ExceptionDuplicateDictionaryIndexEntry when the name or the given
    // enumerator is already known; nothing is added then.
    static FeatureId CreateNewFeature(
        const CXString& name, AttributeValue::AttributeValueEnum syntax, DataModelIds::DataModelModeEnum mode,
        DataModelIds::CapabilitySourceEnum capabilitySource, DataModelIds::CpssDefinedFlagEnum cpssDefined,
        DataModelIds::RequiredPolicyEnum required, DataModelIds::ImmutablePolicyEnum immutable,
        DataModelIds::StatusFlagEnum status, DataModelIds::TkifParticipationEnum tkif,
        DataModelIds::CodeDrivenFlagEnum codeDriven, DataModelIds::DevmodeParticipationEnum devmode,
        DataModelIds::SavedSettingsParticipationEnum savedSettings,
        DataModelIds::DefaultSettingsParticipationEnum defaultSettings,
        DataModelIds::DriverDefaultsParticipationEnum driverDefaults,
        DataModelIds::StockListParticipateEnum stockList,
        DataModelIds::CapabilitiesValidationPolicyEnum capabilitiesValidation,
        DataModelIds::StateOnlyFlagEnum stateOnly, DataModelIds::ParentTypeEnum parentType,
        DataModelIds::XxxDefaultFlagEnum xxxDefault, const FeatureIdList& featuresSharingValues,
        const CpssSyntax& cpssSyntax, DataModelIds::tagFeatureEnum feature, const CXString* displayName);

    // Display strings.
    static const CXString& GetFeatureEnumDumpString(DataModelIds::tagFeatureEnum feature, bool named);
    static CXString GetCpssDisplayStringForFeatureList(const std::vector<FeatureId>& features);
    static CXString GetVectorOfFeaturesDumpDisplayString(const std::vector<FeatureId>& features);
    static CXString GetDebugDisplayStringForMode(DataModelIds::DataModelModeEnum value);
    static CXString GetDebugDisplayStringForCapabilitySource(DataModelIds::CapabilitySourceEnum value);
    static CXString GetDebugDisplayStringForCpssDefinedFlag(DataModelIds::CpssDefinedFlagEnum value);
    static CXString GetDebugDisplayStringForRequired(DataModelIds::RequiredPolicyEnum value);
    static CXString GetDebugDisplayStringForMutability(DataModelIds::ImmutablePolicyEnum value);
    static CXString GetDebugDisplayStringForStatus(DataModelIds::StatusFlagEnum value);
    static CXString GetDebugDisplayStringForTkifCapable(DataModelIds::TkifParticipationEnum value);
    static CXString GetDebugDisplayStringForCodeDriven(DataModelIds::CodeDrivenFlagEnum value);
    static CXString GetDebugDisplayStringForDevModeParticipation(DataModelIds::DevmodeParticipationEnum value);
    static CXString GetDebugDisplayStringForSavedSettingsParticipation(
        DataModelIds::SavedSettingsParticipationEnum value);
    static CXString GetDebugDisplayStringForDefaultSettingsParticipation(
        DataModelIds::DefaultSettingsParticipationEnum value);
    static CXString GetDebugDisplayStringForDriverDefaults(DataModelIds::DriverDefaultsParticipationEnum value);
    static CXString GetDebugDisplayStringForStockListParticipate(DataModelIds::StockListParticipateEnum value);
    static CXString GetDebugDisplayStringForValidateCapabilities(
        DataModelIds::CapabilitiesValidationPolicyEnum value);
    static CXString GetDebugDisplayStringForKindOfFeature(DataModelIds::StateOnlyFlagEnum value);
    static CXString GetDebugDisplayStringForParentType(DataModelIds::ParentTypeEnum value);
    static CXString GetDebugDisplayStringForDefaultName(DataModelIds::XxxDefaultFlagEnum value);

    // For diagnostics and tests: the numbers the next run-time features
    // would draw.
    static std::int32_t PeekNextAvailableFeatureEnum() { return m_sfeNextAvailableFeatureEnum.load(); }
    static std::int32_t PeekNextAvailablePrivateFeatureEnum()
    {
        return m_sfeNextAvailablePrivateFeatureEnum.load();
    }

private:
    friend class FeaturePolicies;

    // The calling thread's dictionary, built on first need and kept in the
    // thread's storage block.
    static FeatureDictionary& GetFeatureDictionaryInstance();
    // The entry, cached for the calling thread's dictionary.
    const FeatureDictionaryEntry& GetFeatureDictionaryEntry() const;
    // Records that the new feature shares this feature's values.
    void ShareValuesWithANewFeature(const FeatureId& newFeature) const;
    static DataModelIds::tagFeatureEnum GenerateUniqueFeatureEnum(bool privateFeature);

    DataModelIds::DataModelModeEnum GetMode() const;
    DataModelIds::CapabilitySourceEnum GetCapabilitySourceEnum() const;
    DataModelIds::ImmutablePolicyEnum GetImmutablePolicyEnum() const;
    DataModelIds::StatusFlagEnum GetStatusFlagEnum() const;
    DataModelIds::TkifParticipationEnum GetTkifParticipationEnum() const;
    DataModelIds::CodeDrivenFlagEnum GetCodeDrivenFlagEnum() const;
    DataModelIds::DevmodeParticipationEnum GetDevmodeParticipationEnum() const;
    DataModelIds::SavedSettingsParticipationEnum GetSavedSettingsParticipationEnum() const;
    DataModelIds::DefaultSettingsParticipationEnum GetDefaultSettingsParticipationEnum() const;
    DataModelIds::DriverDefaultsParticipationEnum GetDriverDefaultsParticipationEnum() const;
    DataModelIds::StockListParticipateEnum GetStockListParticipateEnum() const;
    DataModelIds::CapabilitiesValidationPolicyEnum GetCapabilitiesValidationPolicyEnum() const;
    DataModelIds::StateOnlyFlagEnum GetStateOnlyFlagEnum() const;

    // The enumerator sits in the base's tail padding, keeping the object at
    // 32 bytes.
    DataModelIds::tagFeatureEnum m_feEnum;
    mutable CachedDictionaryEntry<FeatureDictionaryEntry> m_cachedEntry;

    // Process-wide; changed only by atomic increments.
    static std::atomic<std::int32_t> m_sfeNextAvailableFeatureEnum;
    static std::atomic<std::int32_t> m_sfeNextAvailablePrivateFeatureEnum;
};
