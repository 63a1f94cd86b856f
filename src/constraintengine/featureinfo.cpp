/*
 * Keeps the engine's state for one setting: its value, the host's policy answers, its priority,
 * and the sets of constraints that act on it. Answers are fetched from the host on first use and
 * held until a reset drops them, so a change in the host is seen here after the matching reset.
 * Constraints register through AddDependentCondition; a value change enters at OnValueChanged,
 * which drops the cached value, tells the dependent constraints, and makes triggered ones clear
 * what they left on their targets. Items of a list share one policy answer, held by a governing
 * info. The constraint sets report to the host when their content changes, apart from the
 * preference set.
 */
#include "constraintengine/featureinfo.h"

#include <algorithm>
#include <atomic>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/iconstraintmsgrequest.h"
#include "constraintengine/unspecifiedoption.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"

using namespace DataModelIds;

namespace {

// Both counters are shared by every engine in the process and are only raised here. A reader that
// kept an earlier number learns from a different one that something it derived may be stale.
// Relaxed order is enough because the number publishes no other data.
std::atomic<std::uint64_t> g_cachedPriorityChanges{0};
std::atomic<std::uint64_t> g_capabilityResets{0};

// The features of a path that carries no list items, outermost first.
std::vector<tagFeatureEnum> FeaturesOfPath(const SettingIdentifier& path)
{
    std::vector<SettingIdentifier> components;
    path.GetComponents(components);
    std::vector<tagFeatureEnum> features;
    features.reserve(components.size());
    for (const SettingIdentifier& component : components) {
        features.push_back(component.GetLeafFeatureEnum());
    }
    return features;
}

// Reverses FeaturesOfPath for paths without list items; an empty vector gives an empty path.
SettingIdentifier PathOfFeatures(const std::vector<tagFeatureEnum>& features)
{
    SettingIdentifier path;
    for (tagFeatureEnum feature : features) {
        path.PushFeature(feature);
    }
    return path;
}

}  // namespace

bool ConstraintCreationOrder::operator()(const ConstraintMkII* a, const ConstraintMkII* b) const
{
    // Null sorts before every constraint and two nulls are equivalent, which keeps this a strict
    // weak ordering. Comparing instance ids rather than addresses makes the order independent of
    // where constraints are allocated.
    if (a == nullptr || b == nullptr) {
        return a == nullptr && b != nullptr;
    }
    return a->GetInstanceId() < b->GetInstanceId();
}

FeatureInfo::FeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine)
    : m_eDerivedClass(kind), m_setting(setting), m_pEngine(&engine)
{
    // GetHost goes through m_pEngine, so this lookup has to follow the initializer list. The
    // engine is held by plain pointer and must outlive this object.
    m_pBaseInfo = GetHost().GetBaseFeatureInfo(m_setting);
}

FeatureInfo::~FeatureInfo() = default;

IConstraintEngineMkIIHost& FeatureInfo::GetHost() const
{
    return m_pEngine->GetHost();
}

// ---- The virtual operations ----

bool FeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& /*value*/)
{
    // The base versions are neutral: every value is supported, no value condition holds, no
    // rectification succeeds, and restricting a capability does nothing.
    return true;
}

FeatureInfo::ValueConditionResultEnum FeatureInfo::EvaluateValueCondition(tagComparisonEnum /*comparison*/,
                                                                          const TvkSharedPtr<AttributeValue>& /*value*/,
                                                                          const ConditionOptions& /*options*/)
{
    return VCR_FALSE;
}

bool FeatureInfo::AttemptToRectifyValue(ConditionStateEnum /*wanted*/, tagComparisonEnum /*comparison*/,
                                        const TvkSharedPtr<AttributeValue>& /*value*/,
                                        const ConditionOptions& /*options*/, const ConstraintMkII* /*constraint*/,
                                        bool /*keepValue*/, bool /*force*/, bool /*defer*/,
                                        FeaturePriority& /*blockingPriority*/)
{
    return false;
}

void FeatureInfo::RestrictValueCapability(tagComparisonEnum /*comparison*/,
                                          const TvkSharedPtr<AttributeValue>& /*value*/,
                                          const ConditionOptions& /*options*/, const ConstraintMkII* /*constraint*/)
{
}

bool FeatureInfo::CanConditionBeSatisfied(tagComparisonEnum /*comparison*/,
                                          const TvkSharedPtr<AttributeValue>& /*value*/,
                                          const ConditionOptions& /*options*/)
{
    return true;
}

void FeatureInfo::OnValueChanged()
{
    // From here on MayRollBack refuses, since the setting has changed its value.
    m_bValueChanged = true;
    // The cached value must go before the loop below: an info that inherits from this one may read
    // it while the host processes it.
    ResetCurrentValue();
    IConstraintEngineMkIIHost& host = GetHost();
    if (host.IsIdle()) {
        ClearPreviousValue();
    }
    // A special-page setting without a value of its own inherits this one.
    const std::vector<TvkSharedPtr<SettingIdentifier>> inheriting = m_inheritingSettings;
    // Runs over a copy because a host call in the loop could reach AddInheritingSetting, whose
    // push_back may reallocate the member vector.
    for (const TvkSharedPtr<SettingIdentifier>& setting : inheriting) {
        const TvkSharedPtr<FeatureInfo> info = host.GetFeatureInfo(*setting, true);
        if (info && info->IsContextValueSpecified() && !info->IsCurrentValueSpecified()) {
            host.AddFeatureInfo(info);
        }
    }
}

void FeatureInfo::ResetCachedStates()
{
    // Drops the policy answers and the cached priority. The natural priority in m_featurePriority
    // stays, as do the fixed and state-only answers, which ResetCapabilityStates does not touch.
    ResetCapabilityStates();
    m_cachedPriority.clear();
    NoteCachedPriorityChange();
}

void FeatureInfo::ResetCapabilityStates()
{
    ++g_capabilityResets;
    m_eApplicable = TS_UNKNOWN;
    m_eSupported = TS_UNKNOWN;
    m_eRequired = TS_UNKNOWN;
    m_eUserDefinable = TS_UNKNOWN;
}

void FeatureInfo::ClearPreviousValue()
{
    m_pPreviousValue.reset();
}

void FeatureInfo::UpdateRestrictionState(ConditionStateEnum state, const ConstraintMkII* constraint,
                                         const ValSet& /*values*/, tagSetIncludeOrExcludeEnum /*mode*/)
{
    // Only a restriction that has this setting in its target, and not in its trigger as well, can
    // disable it. A setting on both sides counts as trigger, so the user can still change the
    // value that set the restriction off.
    if (constraint->GetConstraintOptions().GetConstraintType() != ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION ||
        constraint->GetTriggerCondition().DoesFeatureParticipate(m_setting) ||
        !constraint->GetTargetCondition().DoesFeatureParticipate(m_setting)) {
        return;
    }
    if (IsTrueConditionState(state)) {
        AddDisablingConstraint(constraint);
    } else {
        RemoveDisablingConstraint(constraint);
    }
}

void FeatureInfo::ClearCachedStatesForConstraint(const ConstraintMkII* constraint,
                                                 bool /*onlyIfTriggerNoLongerHolds*/)
{
    // Safe to call for a constraint that was never added: RemoveFromSet reports nothing when there
    // was nothing to erase. Preferences in m_unspecifiedPreferences are kept.
    RemoveDisablingConstraint(constraint);
    RemoveUnspecifiedRestriction(constraint);
    RemoveUnspecifiedDefaultRestriction(constraint);
}

bool FeatureInfo::IsContextValueSpecified()
{
    // Walked by plain pointer: each level's parent link keeps the next one
    // alive, and this runs twice in every constraint run.
    FeatureInfo* level = GetParentFeatureInfo().get();
    // Without a parent there is no enclosing level to ask, so the setting answers for itself.
    if (level == nullptr) {
        return IsCurrentValueSpecified();
    }
    // Climbs to the nearest level that is the job, a list item or a managed context, and asks
    // whether that level has a value. For B inside A inside item 2 of a list, the walk starts at
    // A, passes it if it is no context level, and stops at item 2. If the chain ends first, the
    // outermost level reached answers.
    for (;;) {
        const SettingIdentifier& path = level->GetSettingIdentifier();
        if (path.IsFeatJob() || path.GetLeafFeatureEnum() == FEATURE_ENUM_TKDV_JOB || level->IsContextLevel()) {
            break;
        }
        FeatureInfo* next = level->GetParentFeatureInfo().get();
        if (next == nullptr) {
            break;
        }
        level = next;
    }
    return level->IsCurrentValueSpecified();
}

bool FeatureInfo::CanValSetConditionBeSatisfied(const ValSet& /*values*/, tagSetIncludeOrExcludeEnum /*mode*/)
{
    return true;
}

void FeatureInfo::ResetCurrentValue()
{
    // The state is cleared before any constraint is told, so one that reads the value in response
    // fetches it anew from the host.
    m_eCurrentValueState = TS_UNKNOWN;
    m_pCurrentValue.reset();
    for (ConstraintMkII* constraint : m_dependentConstraints) {
        constraint->NoteSettingChanged(*this);
    }
    // The special-page settings that inherit this value may read it in place
    // of their own.
    for (const TvkSharedPtr<SettingIdentifier>& setting : m_inheritingSettings) {
        if (const TvkSharedPtr<FeatureInfo> info = GetHost().GetFeatureInfo(*setting, false)) {
            for (ConstraintMkII* constraint : info->m_dependentConstraints) {
                constraint->ForgetIdle();
            }
        }
    }
    // Taken as a copy: the vector behind the returned reference is cleared and refilled once its
    // known flag has been dropped, which would break the loop if a call in it led there.
    const std::vector<ConstraintMkII*> triggered = GetTriggeredConstraints();
    for (ConstraintMkII* constraint : triggered) {
        // The trigger read the old value, so whatever the constraint recorded on its target's
        // features rests on an outdated answer.
        constraint->GetTargetCondition().ClearCachedFeatureAndValueStates(constraint, true);
    }
}

const std::vector<ConstraintMkII*>& FeatureInfo::GetTriggeredConstraints()
{
    // Filters the dependent constraints down to those with this setting in their trigger. The
    // result depends on the registered constraints and on m_setting, so every change to either has
    // to drop the flag.
    if (!m_bTriggeredConstraintsKnown) {
        m_triggeredConstraints.clear();
        for (ConstraintMkII* constraint : m_dependentConstraints) {
            if (constraint->GetTriggerCondition().DoesFeatureParticipate(m_setting)) {
                m_triggeredConstraints.push_back(constraint);
            }
        }
        m_bTriggeredConstraintsKnown = true;
    }
    return m_triggeredConstraints;
}

// ---- Governing info and cached policy answers ----

FeatureInfo& FeatureInfo::GetGoverningFeatureInfo()
{
    if (m_eGoverningState == TS_UNKNOWN) {
        // Set before the host is asked, so a nested call for this info during the lookup gets the
        // info itself instead of recursing. It also remains the answer when no separate governing
        // info is found.
        m_eGoverningState = TS_FALSE;
        // Policy does not differ between the items of a list: a setting under item 3 takes its
        // answers from the same path with the item ids zeroed. A path without a nonzero item id
        // governs itself.
        if (m_setting.ContainsNonZeroListOfValuesItemId()) {
            TvkSharedPtr<FeatureInfo> governing =
                GetHost().GetFeatureInfo(m_setting.GetCopyWithZeroedListOfValueItemIds(), true);
            if (governing && governing.get() != this) {
                m_pGoverningInfo = governing;
                m_eGoverningState = TS_TRUE;
            }
        }
    }
    return m_eGoverningState == TS_TRUE ? *m_pGoverningInfo : *this;
}

template <class Ask>
bool FeatureInfo::CachedPolicy(TriStateEnum FeatureInfo::*cache, Ask ask)
{
    if (this->*cache != TS_UNKNOWN) {
        return ToBool(this->*cache);
    }
    // The question is put with the governing path and the answer is stored in the governing info
    // alone. The first item that asks thus answers for all its siblings, and their own fields stay
    // unknown.
    FeatureInfo& governing = GetGoverningFeatureInfo();
    if (governing.*cache == TS_UNKNOWN) {
        governing.*cache = ToTriState(ask(governing.m_setting));
    }
    return ToBool(governing.*cache);
}

bool FeatureInfo::IsApplicable()
{
    return CachedPolicy(&FeatureInfo::m_eApplicable, [this](const SettingIdentifier& path) {
        IConstraintEngineMkIIHost& host = GetHost();
        return host.IsFeatureApplicableToMode(path) && host.IsFeatureAvailable(path);
    });
}

bool FeatureInfo::QueryCapabilityState()
{
    return CachedPolicy(&FeatureInfo::m_eSupported,
                        [this](const SettingIdentifier& path) { return GetHost().IsFeatureSupported(path); });
}

bool FeatureInfo::IsRequired()
{
    return CachedPolicy(&FeatureInfo::m_eRequired,
                        [this](const SettingIdentifier& path) { return GetHost().IsFeatureRequired(path); });
}

bool FeatureInfo::IsUserDefinable()
{
    return CachedPolicy(&FeatureInfo::m_eUserDefinable,
                        [this](const SettingIdentifier& path) { return GetHost().IsFeatureUserDefinable(path); });
}

bool FeatureInfo::IsFixed()
{
    return CachedPolicy(&FeatureInfo::m_eFixed, [this](const SettingIdentifier& path) {
        IConstraintEngineMkIIHost& host = GetHost();
        // Fixed means immutable and not state-only. The second question is asked just for
        // immutable paths and has a cache of its own, so the host hears each of them once per
        // governing info.
        if (!host.IsFeatureImmutable(path)) {
            return false;
        }
        // A setting that carries state only may still be changed.
        return !CachedPolicy(&FeatureInfo::m_eStateOnly,
                             [&host](const SettingIdentifier& same) { return host.IsFeatureStateOnly(same); });
    });
}

// ---- Values ----

TvkSharedPtr<AttributeValue> FeatureInfo::GetCurrentValue()
{
    if (m_eCurrentValueState == TS_UNKNOWN) {
        m_pCurrentValue = GetHost().GetCurrentValue(m_setting);
        bool specified = m_pCurrentValue && m_pCurrentValue->IsSpecified();
        if (specified && m_pCurrentValue->GetAttributeValueType() == AttributeValue::AVTE_LISTOFVALUES) {
            // An empty list counts as unspecified although the pointer returned is not null.
            // Callers that need to know whether there is a value should ask
            // IsCurrentValueSpecified rather than test the pointer.
            specified = static_cast<const ListOfValues&>(*m_pCurrentValue).GetSize() != 0;
        }
        // The state is recorded for a null value too, so the host is not asked again until
        // ResetCurrentValue.
        m_eCurrentValueState = ToTriState(specified);
    }
    return m_pCurrentValue;
}

bool FeatureInfo::IsCurrentValueSpecified()
{
    if (m_eCurrentValueState == TS_UNKNOWN) {
        GetCurrentValue();
    }
    return m_eCurrentValueState == TS_TRUE;
}

TvkSharedPtr<AttributeValue> FeatureInfo::GetDefaultValue()
{
    // A null answer is not remembered, so the host is asked again on the next call; a value once
    // received is kept, as the resets in this class leave it alone. The supplemental default works
    // the same way.
    if (!m_pDefaultValue) {
        m_pDefaultValue = GetHost().GetDefaultValue(m_setting);
    }
    return m_pDefaultValue;
}

TvkSharedPtr<AttributeValue> FeatureInfo::GetSupplementalDefaultValue()
{
    if (!m_pSupplementalDefaultValue) {
        m_pSupplementalDefaultValue = GetHost().GetSupplementalDefaultValue(m_setting);
    }
    return m_pSupplementalDefaultValue;
}

void FeatureInfo::RecordPreviousValue(const TvkSharedPtr<AttributeValue>& value)
{
    const IConstraintEngineMkIIHost& host = GetHost();
    // Values are recorded for rollback only while the host is working on a change; when it is idle
    // or synchronizing there is nothing to roll back to.
    if (host.IsIdle() || host.IsSynchronizing()) {
        return;
    }
    // A null never replaces a recorded value, and an equal one keeps the object already held. A
    // different value does replace it.
    if (m_pPreviousValue && (!value || value->IsEqual(*m_pPreviousValue))) {
        return;
    }
    m_pPreviousValue = value;
}

// ---- Priority and levels ----

FeaturePriority& FeatureInfo::GetFeaturePriority()
{
    if (!m_featurePriority.empty()) {
        return m_featurePriority;
    }
    const std::vector<tagFeatureEnum> path = FeaturesOfPath(m_setting.GetCopyWithoutListOfValueItemIds());
    // An empty path stands for the job itself.
    const tagFeatureEnum top = path.empty() ? FEATURE_ENUM_TKDV_JOB : path.back();
    std::vector<tagFeatureEnum> level = path;
    std::vector<tagFeatureEnum> rest = path;
    std::vector<std::uint32_t> indexes;
    // Splits the path into the longest levels the engine has an index for. Take A/B/C where A/B/C
    // and A/B are unknown, A has index 4 and B/C has index 9: the first round shortens to A and
    // notes 4, the second starts at B/C and notes 9. Reversed, the indexes are 9, 4, and a setting
    // that is not fixed gets the priority 1, 3, 5, 9, 4.
    for (;;) {
        std::uint32_t index = m_pEngine->FindSettingIndex(PathOfFeatures(level));
        while (index == 0) {
            // A level that cannot be shortened further gets a new index, so the loop ends with a
            // nonzero one. A feature directly below the job is not shortened to the job, which
            // would give all such features the same index.
            if (level.size() <= 1 || level[level.size() - 2] == FEATURE_ENUM_TKDV_JOB) {
                index = m_pEngine->AddSettingIndex(PathOfFeatures(level));
                break;
            }
            level.pop_back();
            index = m_pEngine->FindSettingIndex(PathOfFeatures(level));
        }
        indexes.push_back(index);
        const tagFeatureEnum reached = level.empty() ? FEATURE_ENUM_TKDV_JOB : level.back();
        if (reached == top || level.empty()) {
            break;
        }
        // The level found encloses the setting: go on below it.
        auto enclosing = std::find(rest.begin(), rest.end(), reached);
        // The level is a prefix of the remaining path, so at least one feature is removed in each
        // round and the outer loop must end.
        rest.erase(rest.begin(), enclosing == rest.end() ? rest.end() : enclosing + 1);
        if (rest.empty()) {
            break;
        }
        level = rest;
    }
    // The indexes were gathered from the outside in; the innermost level is to be compared first.
    std::reverse(indexes.begin(), indexes.end());
    m_featurePriority = FeaturePriority{IsFixed() ? 0u : 1u, 3u, 5u};
    m_featurePriority.insert(m_featurePriority.end(), indexes.begin(), indexes.end());
    return m_featurePriority;
}

std::uint64_t FeatureInfo::GetCapabilityResets()
{
    return g_capabilityResets.load(std::memory_order_relaxed);
}

std::uint64_t FeatureInfo::GetCachedPriorityChanges()
{
    return g_cachedPriorityChanges.load(std::memory_order_relaxed);
}

void FeatureInfo::NoteCachedPriorityChange()
{
    // Any thread may count: a change counted by another model's thread only
    // makes an order be worked out again.
    g_cachedPriorityChanges.fetch_add(1, std::memory_order_relaxed);
}

FeaturePriority& FeatureInfo::EnsureCachedPriority()
{
    // Starts as a copy of the natural priority and is held apart from it, so that a change to the
    // cached one leaves the natural one intact. Empty means not worked out yet, which is how
    // ResetCachedStates invalidates it.
    if (m_cachedPriority.empty()) {
        m_cachedPriority = GetFeaturePriority();
    }
    return m_cachedPriority;
}

const TvkSharedPtr<FeatureInfo>& FeatureInfo::GetParentFeatureInfo()
{
    // The job has no parent, so the result is null for it. A null answer from the host is not
    // remembered and is asked for again.
    if (m_pParentInfo || m_setting.IsFeatJob()) {
        return m_pParentInfo;
    }
    SettingIdentifier parent;
    // The parent of a list item is its list, reached by taking off the item id; any other setting
    // has its enclosing context as parent.
    if (m_setting.IsLeafAListOfValuesItemId()) {
        TvkUniquePtr<ListOfValuesItemId> item;
        parent = m_setting.GetWithoutLeafListOfValuesItemId(item);
    } else {
        parent = m_setting.GetContextCopy();
    }
    m_pParentInfo = GetHost().GetFeatureInfo(parent, true);
    return m_pParentInfo;
}

FeatureParticipationInConstraintEnum FeatureInfo::GetParticipation(const ConstraintMkII* constraint) const
{
    // The trigger is tested first, so a setting on both sides of a constraint is reported as in
    // the trigger.
    if (constraint->GetTriggerCondition().DoesFeatureParticipate(GetSettingIdentifier())) {
        return FPIC_IN_TRIGGER;
    }
    if (constraint->GetTargetCondition().DoesFeatureParticipate(GetSettingIdentifier())) {
        return FPIC_IN_TARGET;
    }
    return FPIC_NOT_PARTICIPATING;
}

void FeatureInfo::ReportOptionsStateChanged()
{
    GetHost().SendFeatureChangeNotification(GetSettingIdentifier(), FeatureChangeId(FEAT_CHANGE_OPTIONS_STATE_CHANGED));
}

bool FeatureInfo::AllowsCapabilityRemoval(const ConstraintMkII* constraint)
{
    return constraint->GetConstraintOptions().GetAllowOrPreventCapabilityRemovalEnum() ==
           ConstraintMkIIOptions::CRE_ALLOW_CAPABILITY_REMOVAL;
}

void FeatureInfo::RestrictUnspecifiedCapability(tagComparisonEnum comparison)
{
    if (comparison == EQUAL_TO) {
        // The setting must be unspecified: it goes.
        if (QueryCapabilityState()) {
            GetHost().RemoveFeatureCapability(GetSettingIdentifier());
            // The host now answers differently for this setting, so the cached support answer
            // would be wrong. The query before the removal also keeps a second call from removing
            // the feature again.
            ResetCachedStates();
        }
    } else if (comparison == NOT_EQUAL_TO && !IsRequired()) {
        GetHost().MakeFeatureRequired(GetSettingIdentifier());
    }
}

bool FeatureInfo::IsPreferenceOnTarget(const ConstraintMkII* constraint, ConditionStateEnum& state) const
{
    if (GetParticipation(constraint) != FPIC_IN_TARGET ||
        constraint->GetConstraintOptions().GetConstraintType() != ConstraintMkIIOptions::CT_INTERATTRIBUTE_PREFERENCE) {
        return false;
    }
    // A preference may be overridden, so its target is not held to a condition that is always
    // true; the state is weakened to plain true. When the result is false the caller's state is
    // left as it was.
    if (state == CS_ALWAYS_TRUE) {
        state = CS_TRUE;
    }
    return true;
}

bool FeatureInfo::MayRollBack(const ConstraintMkII* constraint)
{
    // Rollback needs a recorded value, no change of this setting so far, a parent that has a value
    // or no parent at all, and a constraint that does not forbid it. A setting whose parent has no
    // value has no place to be restored to.
    const TvkSharedPtr<FeatureInfo> parent = GetParentFeatureInfo();
    return (!parent || parent->IsCurrentValueSpecified()) && m_pPreviousValue && !m_bValueChanged &&
           constraint->GetConstraintOptions().GetAllowOrPreventRollbackEnum() != ConstraintMkIIOptions::RB_PREVENT_ROLLBACK;
}

void FeatureInfo::ChangeUnspecifiedRestriction(const ConstraintMkII* constraint, bool add)
{
    // Adding and removing choose the set by the same test, so a constraint is taken from the set
    // it was put into. Every type other than a restriction goes to the default restrictions.
    const bool asRestriction =
        constraint->GetConstraintOptions().GetConstraintType() == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION;
    ConstraintSet& set = asRestriction ? m_unspecifiedRestrictions : m_unspecifiedDefaultRestrictions;
    if (add) {
        AddToSet(set, constraint, FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED);
    } else {
        RemoveFromSet(set, constraint, FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED, true);
    }
}

bool FeatureInfo::DisablesControls(const ConstraintMkII* constraint)
{
    const ConstraintMkIIOptions& options = constraint->GetConstraintOptions();
    const ConstraintMkIIOptions::DisableBehaviorEnum behavior = options.GetDisableBehaviorEnum();
    // The behavior counts only if it was specified; otherwise the answer is false whatever the
    // enum holds.
    return options.IsDisableBehaviorSpecified() && (behavior == ConstraintMkIIOptions::DBE_DISABLE_CONTROLS ||
                                                    behavior == ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_HIDE ||
                                                    behavior == ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_CLEAR);
}

void FeatureInfo::AddInheritingSetting(const SettingIdentifier& setting)
{
    // Duplicates are dropped, as OnValueChanged would otherwise hand the same info to the host
    // once per entry.
    for (const TvkSharedPtr<SettingIdentifier>& inheriting : m_inheritingSettings) {
        if (*inheriting == setting) {
            return;
        }
    }
    m_inheritingSettings.push_back(MakeTvkShared<SettingIdentifier>(setting));
}

void FeatureInfo::AddDependentCondition(ConstraintMkII* constraint)
{
    // Held by plain pointer and without a check for duplicates: the constraint must outlive this
    // info, and one registered twice is notified twice for each change.
    m_dependentConstraints.push_back(constraint);
    m_bTriggeredConstraintsKnown = false;
    m_priorityClasses.insert(constraint->GetConstraintOptions().GetPriority());
}

bool FeatureInfo::IsContextLevel()
{
    if (m_eContextLevel == TS_UNKNOWN) {
        bool contextLevel = m_setting.IsLeafAListOfValuesItemId();
        // The job is not a context level by this test, which is why IsContextValueSpecified checks
        // for it separately.
        if (!contextLevel && !m_setting.IsFeatJob()) {
            contextLevel = FeatureId::GetFeatureIdRef(m_setting.GetLeafFeatureEnum()).GetParentTypeEnum() ==
                           E_MANAGED_CONTEXT_PARENT;
        }
        m_eContextLevel = ToTriState(contextLevel);
    }
    return m_eContextLevel == TS_TRUE;
}

// ---- Deferred constraints ----

void FeatureInfo::AddDeferredConstraint(const ConstraintMkII* constraint)
{
    m_deferredConstraints.insert(constraint);
}

void FeatureInfo::FlushDeferredConstraints(int /*passMarker*/)
{
    // Takes the first element anew in each round instead of holding an iterator, so the set may
    // change while a constraint is being cleared. Erasing after the clearing also discards the
    // same constraint if it was deferred again meanwhile.
    while (!m_deferredConstraints.empty()) {
        const ConstraintMkII* constraint = *m_deferredConstraints.begin();
        ClearCachedStatesForConstraint(constraint, false);
        m_deferredConstraints.erase(constraint);
    }
}

// ---- The unspecified state ----

FeatureInfo::ValueConditionResultEnum FeatureInfo::EvaluateUnspecifiedCases(tagComparisonEnum comparison,
                                                                            const TvkSharedPtr<AttributeValue>& value,
                                                                            const ConditionOptions& options)
{
    // A missing option counts as permission to use the job-level value.
    const bool jobLevelAllowed = !options.GetTreatmentOfUnspecifiedInSpecialPages() ||
                                 *options.GetTreatmentOfUnspecifiedInSpecialPages() ==
                                     ConditionOptions::USE_JOB_LEVEL_VALUE;
    const bool orUnspecified = options.GetTreatmentOfUnspecified() &&
                               *options.GetTreatmentOfUnspecified() == ConditionOptions::OR_VALUE_IS_UNSPECIFIED;
    const bool specified = IsCurrentValueSpecified();
    const bool baseSpecified = m_pBaseInfo && m_pBaseInfo->IsCurrentValueSpecified();

    // For a compared value that is not an option, undecided tells the caller to compare the values
    // itself, which needs a value here or a usable one at job level. With neither, the condition
    // holds only if the options accept an unspecified setting.
    if (!value || value->GetAttributeValueType() != AttributeValue::AVTE_OPTION) {
        if (specified || (m_pBaseInfo && jobLevelAllowed && baseSpecified)) {
            return VCR_UNDECIDED;
        }
        return orUnspecified ? VCR_TRUE : VCR_FALSE;
    }
    if (!IsUnspecifiedOption(*value)) {
        return VCR_UNDECIDED;
    }
    switch (comparison) {
    case EQUAL_TO:
        if (specified) {
            return IsFixed() ? VCR_FALSE_FIXED : VCR_FALSE;
        }
        // A special-page setting without its own value takes on the state of its base. If the base
        // has a value, equal to unspecified is false; if the base has none, it is true by the
        // job-level value.
        if (m_pBaseInfo && jobLevelAllowed) {
            return baseSpecified ? VCR_FALSE : VCR_TRUE_BY_JOB_LEVEL_VALUE;
        }
        return IsFixed() ? VCR_TRUE_FIXED : VCR_TRUE;
    case NOT_EQUAL_TO:
        if (specified) {
            return IsFixed() ? VCR_TRUE_FIXED : VCR_TRUE;
        }
        if (m_pBaseInfo && orUnspecified && baseSpecified) {
            return VCR_TRUE_BY_JOB_LEVEL_VALUE;
        }
        return IsFixed() ? VCR_FALSE_FIXED : VCR_FALSE;
    default:
        // Ordering comparisons and the rest have no meaning against the unspecified option and are
        // taken to hold.
        return VCR_TRUE;
    }
}

// ---- Constraint sets ----

void FeatureInfo::AddToSet(ConstraintSet& set, const ConstraintMkII* constraint, FeatureChangeEnum change)
{
    const bool present = set.count(constraint) != 0;
    // A constraint that carries a message reports again, so the message can
    // be refreshed.
    if (!present || constraint->GetConstraintOptions().GetConstraintMsgRequest()) {
        GetHost().SendFeatureChangeNotification(m_setting, FeatureChangeId(change));
    }
    set.insert(constraint);
}

void FeatureInfo::RemoveFromSet(ConstraintSet& set, const ConstraintMkII* constraint, FeatureChangeEnum change,
                                bool report)
{
    // Nothing is sent for a constraint that was not in the set, so repeated removal causes no
    // further notifications.
    if (set.erase(constraint) != 0 && report) {
        GetHost().SendFeatureChangeNotification(m_setting, FeatureChangeId(change));
    }
}

void FeatureInfo::AddDisablingConstraint(const ConstraintMkII* constraint)
{
    AddToSet(m_disablingConstraints, constraint, FEAT_CHANGE_STATE_CHANGED);
}

void FeatureInfo::RemoveDisablingConstraint(const ConstraintMkII* constraint)
{
    RemoveFromSet(m_disablingConstraints, constraint, FEAT_CHANGE_STATE_CHANGED, true);
}

void FeatureInfo::AddUnspecifiedRestriction(const ConstraintMkII* constraint)
{
    AddToSet(m_unspecifiedRestrictions, constraint, FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED);
}

void FeatureInfo::RemoveUnspecifiedRestriction(const ConstraintMkII* constraint)
{
    RemoveFromSet(m_unspecifiedRestrictions, constraint, FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED, true);
}

void FeatureInfo::AddUnspecifiedDefaultRestriction(const ConstraintMkII* constraint)
{
    AddToSet(m_unspecifiedDefaultRestrictions, constraint, FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED);
}

void FeatureInfo::RemoveUnspecifiedDefaultRestriction(const ConstraintMkII* constraint)
{
    RemoveFromSet(m_unspecifiedDefaultRestrictions, constraint, FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED, true);
}

void FeatureInfo::AddUnspecifiedPreference(const ConstraintMkII* constraint)
{
    // Inserted directly rather than through AddToSet: preferences are tracked without telling the
    // host, and the removal passes false for the same reason.
    m_unspecifiedPreferences.insert(constraint);
}

void FeatureInfo::RemoveUnspecifiedPreference(const ConstraintMkII* constraint)
{
    RemoveFromSet(m_unspecifiedPreferences, constraint, FEAT_CHANGE_UNSPECIFIED_STATE_CHANGED, false);
}

FeaturePriority FeatureInfo::GetHighestPriorityOfConstraints(const ConstraintSet& constraints)
{
    FeaturePriority highest;
    for (const ConstraintMkII* constraint : constraints) {
        FeaturePriority priority = constraint->GetTriggerCondition().GetLowestPriority();
        // A constraint without a trigger priority takes no part; the result is empty if that holds
        // for all of them or the set is empty.
        if (priority.empty()) {
            continue;
        }
        // The smaller priority is the higher one.
        if (highest.empty() || priority < highest) {
            highest = std::move(priority);
        }
    }
    return highest;
}

// ---- List item renumbering ----

std::uint32_t FeatureInfo::ItemIndexAtList(const SettingIdentifier& list) const
{
    SettingIdentifier head;
    SettingIdentifier tail;
    TvkUniquePtr<ListOfValuesItemId> item;
    const std::uint32_t levels = list.GetNumberOfListOfValuesOfListOfAttributes();
    // Split positions count from zero, so a list path with two list levels is split at position 1.
    // The guard keeps a path with none from wrapping around in unsigned arithmetic.
    m_setting.SplitAtListOfValuesOfListOfAttributes(levels == 0 ? 0 : levels - 1, head, tail, item);
    return item ? item->GetItemIndex() : 0;
}

void FeatureInfo::RenumberAtList(const SettingIdentifier& list, std::uint32_t newIndex)
{
    // Counted as a reset although no state is cleared, because answers that others derived from
    // the old path no longer fit.
    ++g_capabilityResets;
    const std::uint32_t levels = list.GetNumberOfListOfValuesOfListOfAttributes();
    SettingIdentifier renumbered(list);
    // Here the setting is the list item itself, so nothing follows the new index. Deeper settings
    // are split below and get their remaining path appended again.
    if (m_setting.GetNumberOfListOfValuesOfListOfAttributes() == levels && m_setting.IsLeafAListOfValuesItemId()) {
        renumbered.PushListOfValuesItemId(newIndex);
        m_setting = std::move(renumbered);
        // Whether a trigger contains this setting depends on its path, so the filtered list has to
        // be built again.
        m_bTriggeredConstraintsKnown = false;
        return;
    }
    SettingIdentifier head;
    SettingIdentifier tail;
    TvkUniquePtr<ListOfValuesItemId> item;
    m_setting.SplitAtListOfValuesOfListOfAttributes(levels == 0 ? 0 : levels - 1, head, tail, item);
    if (item) {
        renumbered.PushListOfValuesItemId(newIndex);
    }
    m_setting = SettingIdentifier(renumbered, tail);
    m_bTriggeredConstraintsKnown = false;
}

void FeatureInfo::ReplaceListItemId(const SettingIdentifier& list, const ListOfValuesItemId& item)
{
    RenumberAtList(list, item.GetItemIndex());
}

void FeatureInfo::ShiftListItemIndex(const SettingIdentifier& list, int delta)
{
    // Added in 64 bits so that a negative delta cannot wrap the unsigned index: index 2 with delta
    // -1 gives 1, while index 0 with delta -1 gives -1 and is held at 0.
    const std::int64_t shifted = static_cast<std::int64_t>(ItemIndexAtList(list)) + delta;
    RenumberAtList(list, shifted < 0 ? 0u : static_cast<std::uint32_t>(shifted));
}

tagComparisonEnum FeatureInfo::ComplementComparison(tagComparisonEnum comparison)
{
    // Gives the comparison that holds exactly when the given one does not. The boundary changes
    // sides: for 5 against 5, less than is false and its complement, greater than or equal, is
    // true. Applying it twice returns the original.
    switch (comparison) {
    case EQUAL_TO:
        return NOT_EQUAL_TO;
    case NOT_EQUAL_TO:
        return EQUAL_TO;
    case LESS_THAN:
        return GREATER_THAN_OR_EQUAL_TO;
    case GREATER_THAN_OR_EQUAL_TO:
        return LESS_THAN;
    case GREATER_THAN:
        return LESS_THAN_OR_EQUAL_TO;
    case LESS_THAN_OR_EQUAL_TO:
        return GREATER_THAN;
    case EQUAL_TO_INVERSE_OF:
        return NOT_EQUAL_TO_INVERSE_OF;
    case NOT_EQUAL_TO_INVERSE_OF:
        return EQUAL_TO_INVERSE_OF;
    case CONTAINS:
        return DOES_NOT_CONTAIN;
    case DOES_NOT_CONTAIN:
        return CONTAINS;
    }
    // A value without a case above comes back unchanged.
    return comparison;
}
