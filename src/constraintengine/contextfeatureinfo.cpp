#include "constraintengine/contextfeatureinfo.h"

#include <memory>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/unspecifiedoption.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/notifications/defersettingsnotifications.h"

using namespace DataModelIds;

ContextFeatureInfo::ContextFeatureInfo(const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : FeatureInfo(FIDC_CONTEXT, setting, engine)
{
}

ContextFeatureInfo::~ContextFeatureInfo() = default;

void ContextFeatureInfo::ResetCurrentValue()
{
    if (GetSettingIdentifier().IsLeafListOfValuesParentSetting()) {
        m_pListCount.reset();
    }
    m_contextRestrictions.clear();
    m_contextDefaultRestrictions.clear();
    m_contextPreferences.clear();
    FeatureInfo::ResetCurrentValue();
}

std::uint32_t ContextFeatureInfo::GetListCount()
{
    if (!m_pListCount) {
        if (!GetSettingIdentifier().IsLeafListOfValuesParentSetting()) {
            return 0;
        }
        m_pListCount = MakeTvkShared<std::uint32_t>(GetHost().GetNumberOfListItems(GetSettingIdentifier()));
        m_uiRememberedListCount = *m_pListCount;
    }
    return *m_pListCount;
}

bool ContextFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& value)
{
    return (!value || IsUnspecifiedOption(*value)) && !IsRequired();
}

FeatureInfo::ValueConditionResultEnum ContextFeatureInfo::EvaluateValueCondition(
    tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options)
{
    const ValueConditionResultEnum result = EvaluateUnspecifiedCases(comparison, value, options);
    return result == VCR_UNDECIDED ? VCR_TRUE : result;
}

void ContextFeatureInfo::RestrictValueCapability(tagComparisonEnum comparison,
                                                 const TvkSharedPtr<AttributeValue>& /*value*/,
                                                 const ConditionOptions& /*options*/, const ConstraintMkII* constraint)
{
    if (AllowsCapabilityRemoval(constraint)) {
        RestrictUnspecifiedCapability(comparison);
    }
}

void ContextFeatureInfo::ClearCachedStatesForConstraint(const ConstraintMkII* constraint,
                                                        bool onlyIfTriggerNoLongerHolds)
{
    if (onlyIfTriggerNoLongerHolds) {
        const ConditionStateEnum trigger = constraint->GetTriggerCondition().EvaluateCondition();
        if (trigger != CS_FALSE && trigger != CS_ALWAYS_FALSE && trigger != CS_RELEASE) {
            return;
        }
    }
    m_contextRestrictions.erase(constraint);
    RemoveFromSet(m_contextDefaultRestrictions, constraint, FEAT_CHANGE_OPTIONS_STATE_CHANGED, true);
    m_contextPreferences.erase(constraint);
    FeatureInfo::ClearCachedStatesForConstraint(constraint, onlyIfTriggerNoLongerHolds);
}

void ContextFeatureInfo::RecordPreference(ConditionStateEnum state, tagComparisonEnum comparison,
                                          const ConstraintMkII* constraint)
{
    ClearCachedStatesForConstraint(constraint, false);
    const bool impose = state == CS_TRUE || state == CS_ALWAYS_TRUE;
    if (comparison == NOT_EQUAL_TO) {
        // The preference asks for the specified state.
        if (impose) {
            m_contextPreferences.insert(constraint);
        } else {
            m_contextPreferences.erase(constraint);
        }
    } else if (impose) {
        AddUnspecifiedPreference(constraint);
    } else {
        RemoveUnspecifiedPreference(constraint);
    }
}

void ContextFeatureInfo::UpdateContextRestriction(ConditionStateEnum state, tagComparisonEnum comparison,
                                                  const ConstraintMkII* constraint, ConstraintSet& set)
{
    const bool truth = state == CS_TRUE || state == CS_ALWAYS_TRUE;
    const bool impose = GetParticipation(constraint) == FPIC_IN_TARGET ? truth : state == CS_FALSE;
    if (comparison == EQUAL_TO) {
        if (impose) {
            AddToSet(set, constraint, FEAT_CHANGE_OPTIONS_STATE_CHANGED);
        } else {
            RemoveFromSet(set, constraint, FEAT_CHANGE_OPTIONS_STATE_CHANGED, true);
        }
        return;
    }
    ChangeUnspecifiedRestriction(constraint, impose);
}

bool ContextFeatureInfo::AttemptToRectifyValue(ConditionStateEnum wanted, tagComparisonEnum comparison,
                                               const TvkSharedPtr<AttributeValue>& /*value*/,
                                               const ConditionOptions& /*options*/, const ConstraintMkII* constraint,
                                               bool keepValue, bool force, bool defer,
                                               FeaturePriority& blockingPriority)
{
    const ConstraintMkIIOptions::ConstraintType type = constraint->GetConstraintOptions().GetConstraintType();
    const FeatureParticipationInConstraintEnum participation = GetParticipation(constraint);
    ConditionStateEnum state = wanted;
    if (IsPreferenceOnTarget(constraint, state)) {
        RecordPreference(state, comparison, constraint);
    }
    if (!keepValue) {
        if (state == CS_RELEASE) {
            RollBack(constraint, defer);
        } else if ((state == CS_TRUE || state == CS_FALSE) && (comparison == EQUAL_TO || comparison == NOT_EQUAL_TO)) {
            // EQUAL_TO unspecified holding, or NOT_EQUAL_TO failing, means
            // unspecified.
            const bool makeSpecified = (state == CS_TRUE) == (comparison == NOT_EQUAL_TO);
            if (!ChangeState(makeSpecified, state, comparison, constraint, force, defer, blockingPriority)) {
                return false;
            }
        }
    }
    if (participation != FPIC_IN_TARGET || (defer && keepValue) ||
        type != ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION) {
        return true;
    }
    UpdateContextRestriction(state, comparison, constraint, m_contextRestrictions);
    return true;
}

bool ContextFeatureInfo::ChangeState(bool makeSpecified, ConditionStateEnum state, tagComparisonEnum comparison,
                                     const ConstraintMkII* constraint, bool force, bool defer,
                                     FeaturePriority& blockingPriority)
{
    if (IsCurrentValueSpecified() == makeSpecified) {
        return true;
    }
    const bool asDefault = constraint->GetConstraintOptions().GetConstraintType() ==
                           ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION;
    const FeaturePriority natural = constraint->GetTriggerCondition().GetLowestNaturalPriority();
    // What forbids the wanted state, and what only forbids it by default.
    const ConstraintSet& blocking = makeSpecified ? m_contextRestrictions : GetUnspecifiedRestrictions();
    const ConstraintSet& blockingByDefault =
        makeSpecified ? m_contextDefaultRestrictions : GetUnspecifiedDefaultRestrictions();
    if (blocking.empty()) {
        if (!blockingByDefault.empty() && asDefault && GetHighestPriorityOfConstraints(blockingByDefault) < natural) {
            UpdateContextRestriction(state, comparison, constraint, m_contextDefaultRestrictions);
            return false;
        }
    } else if (asDefault) {
        if (!makeSpecified && !GetPreviousValue()) {
            const TvkSharedPtr<AttributeValue> current = GetCurrentValue();
            if (current) {
                RecordPreviousValue(TvkSharedPtr<AttributeValue>(current->Clone().release()));
            }
        }
        UpdateContextRestriction(state, comparison, constraint, m_contextDefaultRestrictions);
        return false;
    } else if (!force) {
        blockingPriority = GetHighestPriorityOfConstraints(blocking);
        return false;
    }
    WriteState(constraint, defer);
    return true;
}

void ContextFeatureInfo::EmptyList(const ConstraintMkII* constraint, bool defer)
{
    const TvkSharedPtr<AttributeValue> current = GetCurrentValue();
    if (!current || current->GetAttributeValueType() != AttributeValue::AVTE_LISTOFVALUES) {
        return;
    }
    std::unique_ptr<AttributeValue> emptied = current->Clone();
    static_cast<ListOfValues&>(*emptied).DeleteAllAttributes();
    GetHost().SetValue(GetSettingIdentifier(), *emptied, constraint->GetInstanceId());
    ResetCurrentValue();
    if (defer) {
        AddDeferredConstraint(constraint);
    }
}

void ContextFeatureInfo::WriteState(const ConstraintMkII* constraint, bool defer)
{
    const TvkSharedPtr<AttributeValue> held = GetPreviousValue();
    const bool wasSpecified = IsCurrentValueSpecified();
    const TvkSharedPtr<AttributeValue> old(new BooleanValue(wasSpecified));
    // The path names the list itself, not one of its items.
    if (GetSettingIdentifier().IsLeafListOfValuesParentSetting()) {
        // A list is only ever emptied here, never made specified.
        if (wasSpecified) {
            EmptyList(constraint, defer);
        }
    } else {
        // The change notification brings the new state back.
        GetHost().SetSpecifiedState(GetSettingIdentifier(), !wasSpecified, constraint->GetInstanceId(), true);
    }
    RecordPreviousValue(held ? held : old);
}

void ContextFeatureInfo::RollBack(const ConstraintMkII* constraint, bool defer)
{
    if (!MayRollBack(constraint)) {
        return;
    }
    const TvkSharedPtr<AttributeValue> previous = GetPreviousValue();
    const bool previouslyUnspecified =
        !previous->IsSpecified() || (previous->GetAttributeValueType() == AttributeValue::AVTE_BOOLEAN &&
                                     !static_cast<const BooleanValue&>(*previous).GetValue());
    // The write is announced once the state object is up to date.
    const std::unique_ptr<DeferSettingsNotifications> deferral = GetHost().GetDeferSettingsNotifications();
    const TvkSharedPtr<AttributeValue> current = GetCurrentValue();
    const bool isList = current && current->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES;
    if (previouslyUnspecified || !m_contextRestrictions.empty() || !m_contextDefaultRestrictions.empty()) {
        if (IsCurrentValueSpecified() && GetUnspecifiedRestrictions().empty() &&
            GetUnspecifiedDefaultRestrictions().empty()) {
            if (isList) {
                EmptyList(constraint, defer);
            } else {
                GetHost().SetSpecifiedState(GetSettingIdentifier(), false, constraint->GetInstanceId(), true);
                ResetCurrentValue();
            }
        }
    } else if (!IsCurrentValueSpecified() && !isList) {
        GetHost().SetSpecifiedState(GetSettingIdentifier(), true, constraint->GetInstanceId(), true);
        ResetCurrentValue();
    }
}
