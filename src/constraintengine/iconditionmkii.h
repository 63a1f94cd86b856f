// The base of every condition: a test over some settings that a constraint
// evaluates and, when the constraint is violated, asks to put itself right.
// Conditions of the plug-ins derive from the exported condition classes, so
// the order of the virtual operations below is fixed.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "constraintengine/constraintengineids.h"
#include "constraintengine/featurepriority.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/tvksharedptr.h"

class Condition;
class ConstraintEngineMkII;
class ConstraintMkII;
class FeatureInfo;

// The state objects of the settings one tested feature stands for.
using VecShpFeatInfoType = std::vector<TvkSharedPtr<FeatureInfo>>;
// Those state objects with a cursor into them, as a definition walks them
// when it expands into run-time constraints.
using FeatInfosWithCursor = std::pair<VecShpFeatInfoType, VecShpFeatInfoType::iterator>;

class IConditionMkII {
public:
    enum ConditionExecutableStateEnum : std::int32_t {
        CES_EXECUTABLE = 60,
        CES_OVERRIDDEN_FEATURE_UNSUPPORTED = 61,
        CES_OVERRIDDEN_ONLY_UNSUPPORTED_VALUES = 62,
        CES_INVALID_FEATURE_UNSUPPORTED = 63,
        CES_INVALID_ONLY_UNSUPPORTED_VALUES = 64,
    };
    enum ConditionEvaluationOverrideEnum : std::int32_t {
        CEO_NONE = 40,
        CEO_EVALUATE_TRUE = 41,   // evaluation yields CS_ALWAYS_TRUE
        CEO_EVALUATE_FALSE = 42,  // evaluation yields CS_ALWAYS_FALSE
    };
    enum RectifyConditionResultEnum : std::int32_t {
        RCR_RECTIFIED = 20,
        RCR_NOT_RECTIFIED = 21,
    };
    enum ValueChangeEnum : std::int32_t {
        VC_NONE_CHANGED = 50,
        VC_SOME_CHANGED = 51,
        VC_ALL_CHANGED = 52,
    };
    enum DerivedClassEnum : std::int32_t {
        DCE_SINGLE_VALUE = 10,
        DCE_MULTI_VALUE = 11,
        DCE_FEATURE_RELATION = 12,
        DCE_COMPLEX = 13,
        DCE_DISABLE = 14,
        DCE_MEDIA_SIZE_RANGE = 15,
        DCE_MEDIA_SIZE_TYPE = 16,
        DCE_TRAY_TYPE = 17,
        DCE_CALCULATED = 18,
        DCE_WATERMARK_TYPE = 19,  // the plug-ins' watermark type condition
    };

    // ---- The virtual operations, in their fixed order ----

    virtual ~IConditionMkII();
    // The setting is one the condition tests.
    virtual bool DoesFeatureParticipate(const SettingIdentifier& setting) const = 0;
    // The setting encloses a tested setting.
    virtual bool DoesContextParticipate(const SettingIdentifier& context) const = 0;
    // A tested feature is unsupported and the options do not make the
    // condition true or false instead; may set the evaluation override.
    virtual bool IsConditionInvalidDueToUnsupportedFeatures() = 0;
    virtual bool DoesConditionReferenceUnsupportedFeatures() const = 0;
    // Resets the override, then decides (and may set it).
    virtual ConditionExecutableStateEnum GetConditionExecutableState() = 0;
    virtual bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() = 0;
    virtual bool CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII& engine) const = 0;
    // The tested settings apply now (their context is in force).
    virtual bool AreFeaturesApplicable() const = 0;
    // Whether the tested settings changed in the change being processed.
    virtual ValueChangeEnum IsValueChanged() = 0;
    virtual void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const = 0;
    // Stores the engine; conditions also register their settings with it.
    virtual void Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority);
    virtual DataModelIds::ConditionStateEnum EvaluateCondition() = 0;
    // Brings the condition to the wanted state on behalf of the constraint.
    // With keepValue the condition already has the wanted outcome and its
    // settings keep their values. On failure the last two arguments name the
    // condition that held the setting, and its priority.
    virtual RectifyConditionResultEnum AttemptToRectifyCondition(DataModelIds::ConditionStateEnum wanted,
                                                                 const ConstraintMkII* constraint, bool keepValue,
                                                                 DataModelIds::RectifyConditionEnum mode,
                                                                 FeaturePriority& blockingPriority,
                                                                 TvkSharedPtr<IConditionMkII>& blockingCondition) = 0;
    // The numerically greatest natural priority of the tested settings.
    virtual FeaturePriority GetLowestNaturalPriority() = 0;
    // The same over their current priorities.
    virtual FeaturePriority GetLowestPriority() = 0;
    // One entry per tested feature: the state objects of every setting it
    // stands for, cursor at the first.
    virtual void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const = 0;
    // Binds the tested features to the state objects from index on and
    // advances index by as many.
    virtual void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                            unsigned int& index, bool isTrigger) = 0;
    // Shares feature, bound state objects, options and compared values.
    virtual TvkSharedPtr<IConditionMkII> Clone() const = 0;
    // A new, unbound condition with copies of its own.
    virtual TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const = 0;
    virtual bool IsEqual(const IConditionMkII& other) const = 0;
    // The bound state objects forget what they cached for the constraint.
    virtual void ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds) = 0;
    virtual void Dump(bool detailed, std::uint64_t flags) const;

    // ---- Non-virtual members ----

    DerivedClassEnum GetDerivedClassEnum() const { return m_eDerivedClass; }
    ConstraintEngineMkII* GetConstraintEngineMkII() const { return m_pEngine; }
    ConditionEvaluationOverrideEnum GetConditionEvaluationOverrideEnum() const { return m_eEvaluationOverride; }
    void SetConditionEvaluationOverrideEnum(ConditionEvaluationOverrideEnum value) { m_eEvaluationOverride = value; }

    bool operator==(const IConditionMkII& other) const { return IsEqual(other); }
    // The conjunction of a copy of this condition and the other one.
    Condition operator|(const Condition& other) const;
    // This condition's lowest priority ranks before the other's.
    bool HigherPriorityThan(const IConditionMkII& other) const;
    bool HigherNaturalPriorityThan(const IConditionMkII& other) const;

protected:
    explicit IConditionMkII(DerivedClassEnum kind) : m_eDerivedClass(kind) {}
    // The kind; neither the engine nor the override.
    IConditionMkII(const IConditionMkII& other) : m_eDerivedClass(other.m_eDerivedClass) {}
    // Copies the kind only.
    IConditionMkII& operator=(const IConditionMkII& other)
    {
        m_eDerivedClass = other.m_eDerivedClass;
        return *this;
    }

private:
    DerivedClassEnum m_eDerivedClass;
    ConstraintEngineMkII* m_pEngine = nullptr;  // not owned
    ConditionEvaluationOverrideEnum m_eEvaluationOverride = CEO_NONE;
};
