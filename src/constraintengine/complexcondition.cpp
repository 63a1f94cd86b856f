#include "constraintengine/complexcondition.h"

#include <algorithm>

ComplexCondition::ComplexCondition(const ComplexConditionOptions& options)
    : IConditionMkII(DCE_COMPLEX), m_options(options)
{
}

ComplexCondition::ComplexCondition(const TvkSharedPtr<IConditionMkII>& first,
                                   const TvkSharedPtr<IConditionMkII>& second, const ComplexConditionOptions& options)
    : ComplexCondition(options)
{
    AddMember(first);
    AddMember(second);
}

ComplexCondition::ComplexCondition(const IConditionMkII& first, const IConditionMkII& second,
                                   const ComplexConditionOptions& options)
    : ComplexCondition(options)
{
    AddMember(first);
    AddMember(second);
}

ComplexCondition::ComplexCondition(const ComplexCondition& other)
    : IConditionMkII(other), m_conditions(other.m_conditions), m_options(other.m_options)
{
}

ComplexCondition::~ComplexCondition() = default;

ComplexCondition& ComplexCondition::operator=(const ComplexCondition& other)
{
    if (this != &other) {
        IConditionMkII::operator=(other);
        m_conditions = other.m_conditions;
        m_options = other.m_options;
    }
    return *this;
}

void ComplexCondition::AddMember(const TvkSharedPtr<IConditionMkII>& condition)
{
    if (!condition) {
        return;
    }
    if (const auto* complex = dynamic_cast<const ComplexCondition*>(condition.get())) {
        m_conditions.insert(m_conditions.end(), complex->m_conditions.begin(), complex->m_conditions.end());
        return;
    }
    m_conditions.push_back(condition);
}

void ComplexCondition::AddMember(const IConditionMkII& condition)
{
    if (const auto* complex = dynamic_cast<const ComplexCondition*>(&condition)) {
        m_conditions.insert(m_conditions.end(), complex->m_conditions.begin(), complex->m_conditions.end());
        return;
    }
    m_conditions.push_back(condition.Clone());
}

bool ComplexCondition::DoesFeatureParticipate(const SettingIdentifier& setting) const
{
    return std::any_of(m_conditions.begin(), m_conditions.end(),
                       [&](const ConditionPtr& member) { return member->DoesFeatureParticipate(setting); });
}

bool ComplexCondition::DoesContextParticipate(const SettingIdentifier& context) const
{
    return std::any_of(m_conditions.begin(), m_conditions.end(),
                       [&](const ConditionPtr& member) { return member->DoesContextParticipate(context); });
}

bool ComplexCondition::IsConditionInvalidDueToUnsupportedFeatures()
{
    return std::any_of(m_conditions.begin(), m_conditions.end(),
                       [](const ConditionPtr& member) { return member->IsConditionInvalidDueToUnsupportedFeatures(); });
}

bool ComplexCondition::DoesConditionReferenceUnsupportedFeatures() const
{
    return std::any_of(m_conditions.begin(), m_conditions.end(), [](const ConditionPtr& member) {
        return member->DoesConditionReferenceUnsupportedFeatures();
    });
}

IConditionMkII::ConditionExecutableStateEnum ComplexCondition::GetConditionExecutableState()
{
    ConditionExecutableStateEnum result = CES_EXECUTABLE;
    for (const ConditionPtr& member : m_conditions) {
        switch (member->GetConditionExecutableState()) {
        case CES_INVALID_FEATURE_UNSUPPORTED:
            return CES_INVALID_FEATURE_UNSUPPORTED;
        case CES_INVALID_ONLY_UNSUPPORTED_VALUES:
            return CES_INVALID_ONLY_UNSUPPORTED_VALUES;
        case CES_OVERRIDDEN_FEATURE_UNSUPPORTED:
            result = CES_OVERRIDDEN_FEATURE_UNSUPPORTED;
            break;
        case CES_OVERRIDDEN_ONLY_UNSUPPORTED_VALUES:
            if (result != CES_OVERRIDDEN_FEATURE_UNSUPPORTED) {
                result = CES_OVERRIDDEN_ONLY_UNSUPPORTED_VALUES;
            }
            break;
        default:
            break;
        }
    }
    return result;
}

bool ComplexCondition::IsConditionInvalidDueToInvolvingOnlyUnsupportedValues()
{
    return std::any_of(m_conditions.begin(), m_conditions.end(), [](const ConditionPtr& member) {
        return member->IsConditionInvalidDueToInvolvingOnlyUnsupportedValues();
    });
}

bool ComplexCondition::CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII& engine) const
{
    return std::all_of(m_conditions.begin(), m_conditions.end(), [&](const ConditionPtr& member) {
        return member->CanCapabilityConstraintIncludeThisCondition(engine);
    });
}

bool ComplexCondition::AreFeaturesApplicable() const
{
    return std::all_of(m_conditions.begin(), m_conditions.end(),
                       [](const ConditionPtr& member) { return member->AreFeaturesApplicable(); });
}

IConditionMkII::ValueChangeEnum ComplexCondition::IsValueChanged()
{
    bool allChanged = true;
    bool someChanged = false;
    for (const ConditionPtr& member : m_conditions) {
        switch (member->IsValueChanged()) {
        case VC_SOME_CHANGED:
            return VC_SOME_CHANGED;
        case VC_ALL_CHANGED:
            someChanged = true;
            break;
        default:
            allChanged = false;
            break;
        }
    }
    if (allChanged) {
        return VC_ALL_CHANGED;
    }
    return someChanged ? VC_SOME_CHANGED : VC_NONE_CHANGED;
}

void ComplexCondition::GetParticipatingFeatureIds(std::vector<FeatureId>& features) const
{
    for (const ConditionPtr& member : m_conditions) {
        member->GetParticipatingFeatureIds(features);
    }
}

void ComplexCondition::Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority)
{
    IConditionMkII::Initialize(engine, priority);
    for (const ConditionPtr& member : m_conditions) {
        member->Initialize(engine, priority);
    }
}

DataModelIds::ConditionStateEnum ComplexCondition::EvaluateCondition()
{
    if (m_conditions.empty()) {
        return DataModelIds::CS_ALWAYS_TRUE;
    }
    bool allAlwaysTrue = true;
    bool anyFalse = false;
    bool anyAlwaysFalse = false;
    bool anyByJobLevel = false;
    for (const ConditionPtr& member : m_conditions) {
        const DataModelIds::ConditionStateEnum state = member->EvaluateCondition();
        switch (state) {
        case DataModelIds::CS_RELEASE:
            return DataModelIds::CS_RELEASE;
        case DataModelIds::CS_FALSE:
            anyFalse = true;
            break;
        case DataModelIds::CS_ALWAYS_TRUE:
            break;
        case DataModelIds::CS_TRUE:
            break;
        case DataModelIds::CS_TRUE_BY_JOB_LEVEL_VALUE:
            anyByJobLevel = true;
            break;
        default:
            // CS_ALWAYS_FALSE, and any value outside the states.
            anyAlwaysFalse = true;
            break;
        }
        allAlwaysTrue = allAlwaysTrue && state == DataModelIds::CS_ALWAYS_TRUE;
    }
    if (allAlwaysTrue) {
        return DataModelIds::CS_ALWAYS_TRUE;
    }
    if (!anyFalse && !anyAlwaysFalse) {
        return anyByJobLevel ? DataModelIds::CS_TRUE_BY_JOB_LEVEL_VALUE : DataModelIds::CS_TRUE;
    }
    return anyAlwaysFalse ? DataModelIds::CS_ALWAYS_FALSE : DataModelIds::CS_FALSE;
}

ComplexCondition::ConditionPtr ComplexCondition::FindLowestConditionInVector(const std::vector<ConditionPtr>& members,
                                                                             FeaturePriority& priority, bool natural)
{
    ConditionPtr chosen;
    for (const ConditionPtr& member : members) {
        if (!natural && member->DoesConditionReferenceUnsupportedFeatures()) {
            continue;
        }
        FeaturePriority candidate = natural ? member->GetLowestNaturalPriority() : member->GetLowestPriority();
        // Ties keep the earlier member; an empty priority never replaces and
        // is never replaced.
        if (!chosen || (!candidate.empty() && !priority.empty() && priority < candidate)) {
            chosen = member;
            priority = std::move(candidate);
        }
    }
    return chosen;
}

ComplexCondition::ConditionPtr ComplexCondition::FindLowestPriorityConditionInVector(std::vector<ConditionPtr> members,
                                                                                     FeaturePriority& priority)
{
    return FindLowestConditionInVector(members, priority, false);
}

ComplexCondition::ConditionPtr ComplexCondition::FindLowestNaturalPriorityConditionInVector(
    std::vector<ConditionPtr> members, FeaturePriority& priority)
{
    return FindLowestConditionInVector(members, priority, true);
}

IConditionMkII::RectifyConditionResultEnum ComplexCondition::AttemptToRectifyCondition(
    DataModelIds::ConditionStateEnum wanted, const ConstraintMkII* constraint, bool keepValue,
    DataModelIds::RectifyConditionEnum /*mode*/, FeaturePriority& blockingPriority,
    TvkSharedPtr<IConditionMkII>& blockingCondition)
{
    // Every member is the caller's to deal with.
    if (m_options.GetChangePreferenceEnum() != ComplexConditionOptions::CHANGE_LOWEST_PRIORITY) {
        return RCR_NOT_RECTIFIED;
    }
    const ConditionPtr lowest = FindLowestPriorityConditionInVector(m_conditions, blockingPriority);
    // No member can be changed: every one references an unsupported
    // feature, or there is none.
    if (!lowest) {
        return RCR_NOT_RECTIFIED;
    }
    if (wanted == DataModelIds::CS_ALWAYS_FALSE) {
        int changeable = 0;
        for (const ConditionPtr& member : m_conditions) {
            const FeaturePriority priority = member->GetLowestPriority();
            if (priority.empty() || priority[0] != 0) {
                ++changeable;
            }
        }
        // With two changeable members, making one false is enough.
        if (changeable == 2) {
            wanted = DataModelIds::CS_FALSE;
        }
    }
    RectifyConditionResultEnum result = lowest->AttemptToRectifyCondition(
        wanted, constraint, keepValue, DataModelIds::RC_ATTEMPT_RECTIFY, blockingPriority, blockingCondition);
    if (result != RCR_NOT_RECTIFIED) {
        return result;
    }
    blockingCondition = lowest;
    if (m_conditions.size() < 2) {
        return RCR_NOT_RECTIFIED;
    }
    // The first attempt may have changed the members' priorities: another
    // member may now be the one to change.
    TvkSharedPtr<IConditionMkII> secondBlocking;
    FeaturePriority secondPriority;
    int fruitless = 0;
    while (fruitless < kMaxFruitlessAttempts) {
        FeaturePriority scratch;
        const ConditionPtr member = FindLowestPriorityConditionInVector(m_conditions, scratch);
        // The attempts may have left no member to change.
        if (!member) {
            return RCR_NOT_RECTIFIED;
        }
        result = member->AttemptToRectifyCondition(wanted, constraint, keepValue, DataModelIds::RC_ATTEMPT_RECTIFY,
                                                   secondPriority, secondBlocking);
        if (result == RCR_RECTIFIED) {
            blockingPriority.clear();
            return RCR_RECTIFIED;
        }
        if (!secondPriority.empty() && !blockingPriority.empty() && blockingPriority < secondPriority) {
            blockingPriority = secondPriority;
            blockingCondition = secondBlocking;
        } else {
            ++fruitless;
        }
    }
    return result;
}

FeaturePriority ComplexCondition::GetLowestNaturalPriority()
{
    FeaturePriority priority;
    FindLowestNaturalPriorityConditionInVector(m_conditions, priority);
    return priority;
}

FeaturePriority ComplexCondition::GetLowestPriority()
{
    FeaturePriority priority;
    FindLowestPriorityConditionInVector(m_conditions, priority);
    return priority;
}

void ComplexCondition::GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const
{
    for (const ConditionPtr& member : m_conditions) {
        member->GetRepresentedFeatures(features);
    }
}

void ComplexCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                  unsigned int& index, bool isTrigger)
{
    for (const ConditionPtr& member : m_conditions) {
        member->Specialize(constraint, infos, index, isTrigger);
    }
    // A target leaves its members to the constraint unless told otherwise.
    if (!isTrigger && m_options.GetChangePreferencePtr() == nullptr) {
        m_options = ComplexConditionOptions(ComplexConditionOptions::CHANGE_ALL);
    }
}

TvkSharedPtr<IConditionMkII> ComplexCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new ComplexCondition(*this));
}

TvkSharedPtr<IConditionMkII> ComplexCondition::CloneToPreSpecializeState() const
{
    TvkSharedPtr<ComplexCondition> unbound(new ComplexCondition(m_options));
    for (const TvkSharedPtr<IConditionMkII>& member : m_conditions) {
        unbound->m_conditions.push_back(member->CloneToPreSpecializeState());
    }
    return unbound;
}

bool ComplexCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* complex = dynamic_cast<const ComplexCondition*>(&other);
    if (complex == nullptr || other.GetDerivedClassEnum() != GetDerivedClassEnum() ||
        complex->m_conditions.size() != m_conditions.size()) {
        return false;
    }
    for (std::size_t i = 0; i < m_conditions.size(); ++i) {
        if (!m_conditions[i]->IsEqual(*complex->m_conditions[i])) {
            return false;
        }
    }
    return m_options == complex->m_options;
}

void ComplexCondition::ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds)
{
    for (const ConditionPtr& member : m_conditions) {
        member->ClearCachedFeatureAndValueStates(constraint, triggerNoLongerHolds);
    }
}
