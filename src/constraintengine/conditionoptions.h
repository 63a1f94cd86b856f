// How a simple condition treats an unspecified value, an unsupported
// feature, values that are all unsupported and a relation between two
// features, and which value the engine should prefer when it must move the
// feature away from a forbidden one. Every member is optional: an empty
// pointer is "not set", and the GetInterpreted getters supply the default.
// Copies share the members, which are never written through; only the
// treatment of unspecified can be replaced.
#pragma once

#include <cstdint>
#include <memory>

#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/tvksharedptr.h"

class AttributeValue;
class ValSet;
class ValueId;

class ConditionOptions {
public:
    enum TreatmentOfUnspecifiedEnum : std::int32_t {
        OR_VALUE_IS_UNSPECIFIED = 0,
        AND_VALUE_IS_NOT_UNSPECIFIED = 1,
    };
    enum TreatmentOfUnspecifiedInSpecialPagesEnum : std::int32_t {
        USE_JOB_LEVEL_VALUE = 0,
        USE_UNSPECIFIED = 1,
    };
    enum TreatmentOfUnsupportedFeatureEnum : std::int32_t {
        CONDITION_INVALID_IF_FEATURE_UNSUPPORTED = 0,
        CONDITION_TRUE_IF_FEATURE_UNSUPPORTED = 1,
        CONDITION_FALSE_IF_FEATURE_UNSUPPORTED = 2,
    };
    enum TreatmentIfOnlyInvolvesUnsupportedValuesEnum : std::int32_t {
        CONDITION_INVALID_IF_ALL_VALUES_UNSUPPORTED = 0,
        CONDITION_TRUE_IF_ALL_VALUES_UNSUPPORTED = 1,
        CONDITION_FALSE_IF_ALL_VALUES_UNSUPPORTED = 2,
    };
    enum FeatureRelationBehaviorEnum : std::int32_t {
        FEATURE_RELATION_SET_LOWEST_PRIORITY_FEATURE = 0,
        FEATURE_RELATION_PREFER_SET_LEFT_FEATURE = 1,
        FEATURE_RELATION_ONLY_SET_LEFT_FEATURE = 2,
    };
    // Plain numbers, stored and handed on only; 1 when not set.
    enum TreatmentOfMixedSizeValueEnum : std::int32_t {};

    ConditionOptions();
    // The preferred alternate value, built specified: an option value, a
    // list of option values in the set's order, or a value of that kind.
    explicit ConditionOptions(DataModelIds::tagValueEnum value);
    explicit ConditionOptions(const ValueId& value);
    explicit ConditionOptions(const ValSet& values);
    explicit ConditionOptions(int value);
    explicit ConditionOptions(const Dimension& value);
    explicit ConditionOptions(const CXString& value);
    explicit ConditionOptions(bool value);
    // A literal would become a bool; pass a CXString.
    ConditionOptions(const char*) = delete;
    ConditionOptions(const char16_t*) = delete;
    // Exactly that member.
    explicit ConditionOptions(TreatmentOfUnspecifiedEnum treatment);
    explicit ConditionOptions(TreatmentOfUnspecifiedInSpecialPagesEnum treatment);
    explicit ConditionOptions(TreatmentOfUnsupportedFeatureEnum treatment);
    explicit ConditionOptions(TreatmentIfOnlyInvolvesUnsupportedValuesEnum treatment);
    explicit ConditionOptions(FeatureRelationBehaviorEnum behavior);
    explicit ConditionOptions(TreatmentOfMixedSizeValueEnum treatment);
    // Shares every member.
    ConditionOptions(const ConditionOptions& other);
    virtual ~ConditionOptions();
    ConditionOptions& operator=(const ConditionOptions& other);

    // May be empty.
    virtual TvkSharedPtr<const AttributeValue> GetPreferredAlternateValue() const;
    // Shares every member.
    virtual std::unique_ptr<ConditionOptions> Clone() const;

    // The members themselves; empty when not set.
    const TvkSharedPtr<TreatmentOfUnspecifiedEnum>& GetTreatmentOfUnspecified() const { return m_pUnspecified; }
    const TvkSharedPtr<TreatmentOfUnspecifiedInSpecialPagesEnum>& GetTreatmentOfUnspecifiedInSpecialPages() const
    {
        return m_pUnspecifiedInSpecialPages;
    }
    const TvkSharedPtr<TreatmentOfUnsupportedFeatureEnum>& GetTreatmentOfUnsupportedFeature() const
    {
        return m_pUnsupportedFeature;
    }
    const TvkSharedPtr<TreatmentIfOnlyInvolvesUnsupportedValuesEnum>& GetTreatmentIfOnlyInvolvesUnsupportedValues()
        const
    {
        return m_pOnlyUnsupportedValues;
    }
    const TvkSharedPtr<FeatureRelationBehaviorEnum>& GetFeatureRelationBehavior() const { return m_pFeatureRelation; }
    const TvkSharedPtr<TreatmentOfMixedSizeValueEnum>& GetTreatmentMixedSizeValueEnum() const
    {
        return m_pMixedSizeValue;
    }

    // The value, or the default when not set.
    TreatmentOfUnspecifiedEnum GetInterpretedTreatmentOfUnspecified() const;
    TreatmentOfUnspecifiedInSpecialPagesEnum GetInterpretedTreatmentOfUnspecifiedInSpecialPages() const;
    TreatmentOfUnsupportedFeatureEnum GetInterpretedTreatmentOfUnsupportedFeature() const;
    TreatmentIfOnlyInvolvesUnsupportedValuesEnum GetInterpretedTreatmentIfOnlyInvolvesUnsupportedValues() const;
    FeatureRelationBehaviorEnum GetInterpretedFeatureRelationBehavior() const;
    TreatmentOfMixedSizeValueEnum GetInterpretedTreatmentOfMixedSizeValueEnum() const;

    // Replaces the member by a new one; copies made before keep the old.
    void SetTreatmentOfUnspecifiedEnum(TreatmentOfUnspecifiedEnum treatment);

    // Every member this side has set, the rest from the other side; the
    // preferred alternate value is copied and the mixed-size treatment is
    // not merged.
    ConditionOptions operator|(const ConditionOptions& other) const;
    // The preferred alternate values (only when both have one) and the
    // three treatments of unspecified, unspecified in special pages and
    // unsupported feature.
    bool operator==(const ConditionOptions& other) const;
    // The preferred alternate values first, then those three treatments;
    // an unset member orders before a set one.
    bool operator<(const ConditionOptions& other) const;

    // "Condition Options: " and every set member's name, each followed by
    // ", "; empty when nothing is set. The flag is not used.
    CXString GetDumpDisplayString(bool detailed) const;
    void Dump(bool, std::uint64_t) const {}

private:
    TvkSharedPtr<const AttributeValue> m_pPreferredAlternateValue;
    TvkSharedPtr<TreatmentOfUnspecifiedEnum> m_pUnspecified;
    TvkSharedPtr<TreatmentOfUnspecifiedInSpecialPagesEnum> m_pUnspecifiedInSpecialPages;
    TvkSharedPtr<TreatmentOfUnsupportedFeatureEnum> m_pUnsupportedFeature;
    TvkSharedPtr<TreatmentIfOnlyInvolvesUnsupportedValuesEnum> m_pOnlyUnsupportedValues;
    TvkSharedPtr<FeatureRelationBehaviorEnum> m_pFeatureRelation;
    TvkSharedPtr<TreatmentOfMixedSizeValueEnum> m_pMixedSizeValue;
};
