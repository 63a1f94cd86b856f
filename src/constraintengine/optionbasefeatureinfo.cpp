/*
 * Keeps three maps from option value to constraints: the offered values with the restrictions on
 * each, the default restrictions, and the preferences. The offered map is built from the host when
 * first needed and dropped by a capability reset, which also loses the restrictions recorded in
 * it. Evaluated constraints enter through UpdateRestrictionState, ApplyRestrictionToValues and
 * RecordPreference and leave through ClearCachedStatesForConstraint; the support, condition and
 * display queries read the result. Whoever puts a constraint into a value's set must also put it
 * into m_constraintsInValueSets, because a clear looks there first and may return without walking
 * the maps.
 */
#include "constraintengine/optionbasefeatureinfo.h"

#include <atomic>
#include <map>

#include "constraintengine/constraintmkii.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/iconstraintmsgrequest.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/optionvalue.h"

using namespace DataModelIds;

namespace {

// Stamps of the maps of offered values, shared by every model.
std::atomic<std::uint64_t> g_optionValueMapStamps{0};

// The counter's old value plus one is returned, so the first stamp is 1 and differs from the 0 an
// object starts with. Relaxed order is enough: the stamps only have to be distinct, and no other
// data is published through them.
std::uint64_t NextOptionValueMapStamp()
{
    return g_optionValueMapStamps.fetch_add(1, std::memory_order_relaxed) + 1;
}

}  // namespace

OptionBaseFeatureInfo::OptionBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting,
                                             ConstraintEngineMkII& engine)
    : FeatureInfo(kind, setting, engine)
{
}

OptionBaseFeatureInfo::~OptionBaseFeatureInfo() = default;

bool OptionBaseFeatureInfo::IsValueSupported(const TvkSharedPtr<AttributeValue>& value)
{
    // No value at all is treated as the unspecified state, which a required setting does not
    // accept.
    if (!value) {
        return !IsRequired();
    }
    ValueId id;
    // The result of GetOptionValueId must be tested before the id is used: for a value of another
    // kind it fails but still leaves the unspecified id, which a setting that is not required
    // would accept.
    return GetOptionValueId(value.get(), id) && IsValueIdSupported(id);
}

bool OptionBaseFeatureInfo::IsValueIdSupported(const ValueId& id)
{
    if (GetOptionValueMap().count(id) != 0) {
        return true;
    }
    // The map alone does not settle this case. After ReplaceOptionValueMap it may hold just one
    // value, say 7, and the unspecified value is then missing from it even though the setting is
    // not required.
    if (id.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        return !IsRequired();
    }
    return id.IsDynamicallyGeneratedAttributeId() && IsUserDefinable();
}

void OptionBaseFeatureInfo::ResetCapabilityStates()
{
    m_pOptionValueMap.reset();
    // A new stamp is taken although no map exists yet, so that anyone comparing stamps notices the
    // drop at once and not only when the next map is built.
    m_uiOptionValueMapStamp = NextOptionValueMapStamp();
    m_preferredValues.clear();
    m_defaultRestrictions.clear();
    m_constraintsInValueSets.clear();
    FeatureInfo::ResetCapabilityStates();
}

// The returned reference is good until the map is dropped or replaced; values added to it do not
// move the others. Each value starts with an empty set, so after a rebuild the offered values
// count as unrestricted until the constraints are applied again.
OptionBaseFeatureInfo::OptionValueMap& OptionBaseFeatureInfo::GetOptionValueMap()
{
    if (!m_pOptionValueMap) {
        // The pointer is set before the host is asked, so a nested call would get the partly
        // filled map and not start a second build.
        m_pOptionValueMap = MakeTvkShared<OptionValueMap>();
        m_uiOptionValueMapStamp = NextOptionValueMapStamp();
        std::vector<ValueId> supported;
        GetHost().GetSupportedValues(GetSettingIdentifier()).GetVectorOfValues(supported);
        for (const ValueId& value : supported) {
            // An id listed twice makes one entry, as emplace leaves an existing one alone.
            m_pOptionValueMap->emplace(value, ConstraintSet());
        }
        if (!GetHost().IsFeatureRequired(GetSettingIdentifier())) {
            m_pOptionValueMap->emplace(ValueId(VALUE_ENUM_UNSPECIFIED), ConstraintSet());
        }
    }
    return *m_pOptionValueMap;
}

// Restrictions recorded in the old map go with it, while default restrictions and preferences
// stay. m_constraintsInValueSets is left as it is, which is why it can name constraints that no
// set holds.
void OptionBaseFeatureInfo::ReplaceOptionValueMap(const ValueId& only)
{
    m_pOptionValueMap = MakeTvkShared<OptionValueMap>();
    m_uiOptionValueMapStamp = NextOptionValueMapStamp();
    m_pOptionValueMap->emplace(only, ConstraintSet());
}

bool OptionBaseFeatureInfo::IsValueFixed()
{
    if (IsFixed()) {
        return true;
    }
    const OptionValueMap& values = GetOptionValueMap();
    // A required setting that offers only 3 is fixed. If it is not required, its built map holds 3
    // and the unspecified value, so there is still a choice. A setting that offers nothing also
    // counts as fixed.
    return values.empty() || (values.size() == 1 && IsRequired());
}

bool OptionBaseFeatureInfo::ChangeMembership(ConstraintSet& set, const ConstraintMkII* constraint, bool add)
{
    if (!add) {
        return set.erase(constraint) != 0;
    }
    const bool present = !set.insert(constraint).second;
    // A constraint that carries a message counts again, so that its message
    // is refreshed.
    return !present || constraint->GetConstraintOptions().GetConstraintMsgRequest();
}

std::vector<ValueId> OptionBaseFeatureInfo::ValuesOf(const OptionValueMap& map)
{
    std::vector<ValueId> values;
    values.reserve(map.size());
    for (const auto& [value, constraints] : map) {
        values.push_back(value);
    }
    return values;
}

bool OptionBaseFeatureInfo::RestrictValue(const ValueId& value, ConstraintSet& constraints,
                                          const ConstraintMkII* constraint, bool add)
{
    // The unspecified value stands for the setting's unspecified state.
    if (value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        if (add) {
            AddUnspecifiedRestriction(constraint);
        } else {
            RemoveUnspecifiedRestriction(constraint);
        }
    }
    if (add) {
        // Only additions are noted here. On a removal the constraint may still be in the set of
        // another value, so its entry stays until ClearCachedStatesForConstraint has swept all
        // three maps.
        m_constraintsInValueSets.insert(constraint);
    }
    return ChangeMembership(constraints, constraint, add);
}

bool OptionBaseFeatureInfo::RemoveFromMap(OptionValueMap& map, const ConstraintMkII* constraint)
{
    bool removed = false;
    for (auto& [value, constraints] : map) {
        // The erase stands on the left of the || so that it runs for every set, also after one
        // removal has succeeded.
        removed = constraints.erase(constraint) != 0 || removed;
    }
    return removed;
}

bool OptionBaseFeatureInfo::HoldsStatesOf(const ConstraintMkII* constraint) const
{
    return m_constraintsInValueSets.count(constraint) != 0 || GetDisablingConstraints().count(constraint) != 0 ||
           GetUnspecifiedRestrictions().count(constraint) != 0 ||
           GetUnspecifiedDefaultRestrictions().count(constraint) != 0;
}

// Default restrictions count here whether or not their target condition holds, unlike in
// CollectBlockingConstraints. Sets are tested for being empty because an entry can outlive its
// last constraint.
bool OptionBaseFeatureInfo::IsValueDisabled(const ValueId& value)
{
    const OptionValueMap& values = GetOptionValueMap();
    const auto restricted = values.find(value);
    if (restricted != values.end() && !restricted->second.empty()) {
        return true;
    }
    const auto defaulted = m_defaultRestrictions.find(value);
    return defaulted != m_defaultRestrictions.end() && !defaulted->second.empty();
}

void OptionBaseFeatureInfo::UpdateRestrictionState(ConditionStateEnum state, const ConstraintMkII* constraint,
                                                   const ValSet& values, tagSetIncludeOrExcludeEnum mode)
{
    const ConstraintMkIIOptions& options = constraint->GetConstraintOptions();
    const ConstraintMkIIOptions::ConstraintType type = options.GetConstraintType();
    const bool restrictionType = type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION ||
                                 type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION;
    // A specified disable behavior decides whether the control or its values are meant. Without
    // one, the two restriction types act on values and the other types on the control.
    const bool controlLevel = options.IsDisableBehaviorSpecified()
                                  ? options.GetDisableBehaviorEnum() != ConstraintMkIIOptions::DBE_DISABLE_VALUES_ONLY
                                  : !restrictionType;
    const FeatureParticipationInConstraintEnum participation = GetParticipation(constraint);
    if (controlLevel) {
        // Of the control-level constraints, just a plain restriction with this setting in its
        // target goes further, and such a restriction gets here only through a specified behavior.
        if (type != ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION || participation != FPIC_IN_TARGET) {
            return;
        }
        if (state == CS_TRUE || state == CS_ALWAYS_TRUE || state == CS_TRUE_BY_JOB_LEVEL_VALUE) {
            AddDisablingConstraint(constraint);
        } else {
            RemoveDisablingConstraint(constraint);
        }
        return;
    }
    if (participation != FPIC_IN_TARGET) {
        return;
    }
    const bool add = state == CS_TRUE;
    bool changed = false;
    for (auto& [value, constraints] : GetOptionValueMap()) {
        // With offered values 2, 3 and 5 and a set of 2 and 5, SET_EXCLUDE visits 3, and any other
        // mode visits 2 and 5.
        if (values.Contains(value) != (mode != SET_EXCLUDE)) {
            continue;
        }
        // RestrictValue comes before the || because it must run for each visited value, not just
        // until the first change.
        changed = RestrictValue(value, constraints, constraint, add) || changed;
    }
    if (changed) {
        ReportOptionsStateChanged();
    }
}

void OptionBaseFeatureInfo::ClearCachedStatesForConstraint(const ConstraintMkII* constraint, bool evaluate)
{
    // Most constraints of a changed setting hold nothing here: their
    // trigger need not be asked.
    if (!HoldsStatesOf(constraint)) {
        return;
    }
    // With evaluate set, the states are kept unless the trigger is now false, always false or
    // released. Without it they are cleared unconditionally, which RecordPreference relies on to
    // start afresh.
    if (evaluate) {
        const ConditionStateEnum trigger = constraint->GetTriggerCondition().EvaluateCondition();
        if (trigger != CS_FALSE && trigger != CS_ALWAYS_FALSE && trigger != CS_RELEASE) {
            return;
        }
    }
    // The pointer is tested directly, since GetOptionValueMap would build a map just to find
    // nothing in it.
    if (m_pOptionValueMap && RemoveFromMap(*m_pOptionValueMap, constraint)) {
        ReportOptionsStateChanged();
    }
    if (!m_defaultRestrictions.empty() && RemoveFromMap(m_defaultRestrictions, constraint)) {
        ReportOptionsStateChanged();
    }
    // Emptied preference entries stay: their values are still tried first.
    RemoveFromMap(m_preferredValues, constraint);
    // This has to follow the sweep of all three maps: once the entry is gone, a later clear may
    // return early and would leave behind whatever was still in a set.
    m_constraintsInValueSets.erase(constraint);
    RemoveDisablingConstraint(constraint);
    RemoveUnspecifiedRestriction(constraint);
    RemoveUnspecifiedDefaultRestriction(constraint);
}

bool OptionBaseFeatureInfo::CanConditionBeSatisfied(tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& /*options*/)
{
    ValueId id;
    // The result is not needed: a missing value, or one of another kind, leaves the unspecified id
    // and is compared as such.
    GetOptionValueId(value.get(), id);
    const OptionValueMap& values = GetOptionValueMap();
    if (comparison == NOT_EQUAL_TO) {
        if (IsUserDefinable()) {
            return true;
        }
        // Two or more offered values always include one that differs from the compared id, and an
        // empty map has none. With a single value the ids decide: offering only 4, "not 4" cannot
        // be met, while "not 6" can.
        if (values.size() != 1) {
            return !values.empty();
        }
        return values.begin()->first.GetValueEnum() != id.GetValueEnum();
    }
    if (id.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        return !IsRequired();
    }
    return values.count(id) != 0;
}

bool OptionBaseFeatureInfo::CanValSetConditionBeSatisfied(const ValSet& values, tagSetIncludeOrExcludeEnum mode)
{
    const OptionValueMap& offered = GetOptionValueMap();
    if (mode == SET_INCLUDE) {
        const TvkSharedPtr<std::vector<ValueId>> listed = values.GetValuesAsVectorOfValueId();
        for (const ValueId& value : *listed) {
            if (offered.count(value) == 0 || !IsValueDisabled(value)) {
                return false;
            }
        }
        return true;
    }
    for (const auto& [value, constraints] : offered) {
        if (!values.Contains(value) && !IsValueDisabled(value)) {
            return false;
        }
    }
    return true;
}

// The test is on what the setting can take, not on what it holds now: with 1 and 2 offered, the
// set 1, 2, 3 is satisfied, but with 1 and 4 offered it is not. An empty map satisfies every set.
bool OptionBaseFeatureInfo::IsValSetSatisfied(const ValSet& values)
{
    if (IsUserDefinable()) {
        const TvkSharedPtr<AttributeValue> current = GetCurrentValue();
        ValueId id;
        // An id made at run time is accepted by IsValueIdSupported without being in the map, so
        // the walk below could miss it.
        if (current && GetOptionValueId(current.get(), id) && id.IsDynamicallyGeneratedAttributeId()) {
            return false;
        }
    }
    for (const auto& [value, constraints] : GetOptionValueMap()) {
        if (!values.Contains(value)) {
            return false;
        }
    }
    return true;
}

void OptionBaseFeatureInfo::ApplyRestrictionToValues(ConditionStateEnum state, tagComparisonEnum comparison,
                                                     const ValSet& values, const ConstraintMkII* constraint)
{
    // Nothing is recorded or removed in this state; entries from an earlier call stay.
    if (state == CS_ALWAYS_TRUE) {
        return;
    }
    const ConstraintMkIIOptions& options = constraint->GetConstraintOptions();
    const ConstraintMkIIOptions::ConstraintType type = options.GetConstraintType();
    if (type != ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION &&
        type != ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION) {
        return;
    }
    const bool inTarget = GetParticipation(constraint) == FPIC_IN_TARGET;
    const bool adding = state == CS_TRUE || state == CS_TRUE_BY_JOB_LEVEL_VALUE;
    bool controlLevel = false;
    if (inTarget && options.IsDisableBehaviorSpecified()) {
        const ConstraintMkIIOptions::DisableBehaviorEnum behavior = options.GetDisableBehaviorEnum();
        controlLevel = behavior == ConstraintMkIIOptions::DBE_DISABLE_CONTROLS ||
                       behavior == ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_HIDE ||
                       behavior == ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_CLEAR;
    }
    // Equality with one value leaves the user nothing to choose, so the whole control is disabled
    // even if the specified behavior names the values only.
    if (inTarget && comparison == EQUAL_TO && values.GetSize() == 1) {
        controlLevel = true;
    }
    const bool asDefault = type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION;

    bool changed = false;
    // Other comparisons block no single value, but the control can still be disabled further down
    // through the specified behavior.
    if (comparison == EQUAL_TO || comparison == NOT_EQUAL_TO) {
        // Walked over the offered values; a default restriction's entries
        // are made on demand.
        for (const ValueId& value : ValuesOf(GetOptionValueMap())) {
            const bool inSet = values.Contains(value);
            // With the setting in the target, the values the comparison
            // excludes are blocked while the restriction holds; otherwise
            // the values that would make the trigger true are blocked while
            // it is false.
            const bool visited = inTarget ? (comparison == EQUAL_TO ? !inSet : inSet)
                                          : (comparison == EQUAL_TO ? inSet : !inSet);
            if (!visited) {
                continue;
            }
            const bool add = inTarget ? adding : state == CS_FALSE;
            // The reference stays good through RestrictValue, which changes the value's set but
            // adds no entry to either map.
            ConstraintSet& constraints = asDefault ? m_defaultRestrictions[value] : GetOptionValueMap()[value];
            changed = RestrictValue(value, constraints, constraint, add) || changed;
        }
    }
    if (controlLevel) {
        if (adding) {
            AddDisablingConstraint(constraint);
        } else {
            RemoveDisablingConstraint(constraint);
        }
    }
    // Reported once after the walk, however many values changed.
    if (changed) {
        ReportOptionsStateChanged();
    }
}

void OptionBaseFeatureInfo::RecordPreference(ConditionStateEnum state, tagComparisonEnum comparison,
                                             const ValSet& values, const ConstraintMkII* constraint)
{
    // The old preferences go first, so that values this call does not visit cannot keep the
    // constraint from an earlier one.
    ClearCachedStatesForConstraint(constraint, false);
    if (state == CS_ALWAYS_TRUE || state == CS_TRUE_BY_JOB_LEVEL_VALUE) {
        state = CS_TRUE;
    }
    if (comparison != EQUAL_TO && comparison != NOT_EQUAL_TO) {
        return;
    }
    const FeatureParticipationInConstraintEnum participation = GetParticipation(constraint);
    // A preference acts in two ways: when its trigger holds, the target should take the listed
    // values; when its target fails, a trigger setting is steered instead. Which values are
    // visited does not depend on the side, unlike in ApplyRestrictionToValues.
    const bool prefer = (participation == FPIC_IN_TARGET && state == CS_TRUE) ||
                        (participation == FPIC_IN_TRIGGER && state == CS_FALSE);
    std::vector<ValueId> visited;
    for (const auto& [value, constraints] : GetOptionValueMap()) {
        if (values.Contains(value) == (comparison == EQUAL_TO)) {
            visited.push_back(value);
        }
    }
    for (const ValueId& value : visited) {
        const bool unspecified = value.GetValueEnum() == VALUE_ENUM_UNSPECIFIED;
        if (prefer) {
            m_preferredValues[value].insert(constraint);
            m_constraintsInValueSets.insert(constraint);
            if (unspecified) {
                AddUnspecifiedPreference(constraint);
            }
            continue;
        }
        // The clear above has already emptied the constraint out of the sets. What remains is to
        // drop an entry with no constraint left, so that its value is no longer tried first.
        const auto entry = m_preferredValues.find(value);
        if (entry != m_preferredValues.end()) {
            entry->second.erase(constraint);
            if (entry->second.empty()) {
                m_preferredValues.erase(entry);
            }
        }
        if (unspecified) {
            RemoveUnspecifiedPreference(constraint);
        }
    }
}

void OptionBaseFeatureInfo::UpdateInterpretedState(const std::vector<ValueId>& values,
                                                   std::vector<InterpretedState>& states, bool withDetails,
                                                   CXString& message, CXString& typeZeroMessage)
{
    const InterpretedState plain(false, CXString(), CXString());
    // Collects the constraints of all the values for the two summary texts, while counted below
    // serves a single value.
    ConstraintSet acting;
    for (const ValueId& value : values) {
        ConstraintSet blocking;
        if (!CollectBlockingConstraints(value, blocking)) {
            states.push_back(plain);
            continue;
        }
        if (blocking.empty()) {
            states.push_back(plain);
            continue;
        }
        if (!withDetails) {
            continue;
        }
        ConstraintSet counted;
        bool disabled = false;
        bool infoButton = false;
        bool cbrButton = false;
        for (const ConstraintMkII* constraint : blocking) {
            // A constraint that blocks the value from its trigger side is not shown: a value
            // blocked only by such constraints gets the plain state.
            if (GetParticipation(constraint) != FPIC_IN_TARGET) {
                continue;
            }
            counted.insert(constraint);
            acting.insert(constraint);
            const ConstraintMkIIOptions& options = constraint->GetConstraintOptions();
            infoButton = infoButton || options.GetInfoBtnMsgId() != 0;
            cbrButton = cbrButton || options.GetConstraintMsgRequest();
            // A specified behavior takes precedence over the type: a restriction with
            // DBE_DISABLE_NOTHING does not disable the value, though its messages still count. One
            // disabling constraint is enough.
            if (options.IsDisableBehaviorSpecified()) {
                disabled = disabled || options.GetDisableBehaviorEnum() != ConstraintMkIIOptions::DBE_DISABLE_NOTHING;
            } else {
                const ConstraintMkIIOptions::ConstraintType type = options.GetConstraintType();
                disabled = disabled || type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION ||
                           type == ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION;
            }
        }
        // The constraints are already in acting, so their messages reach the summary texts even
        // though this value gets no buttons.
        if (!disabled) {
            states.push_back(plain);
            continue;
        }
        // The value's own messages, so that each value's buttons say why
        // that value is disabled: the information texts beside the one
        // button, every generated text beside the other.
        CXString infoText;
        MessageRequests requests;
        CollectMessages(counted, infoText, requests);
        // Every type's text into the one button text, in type order.
        CXString cbrText;
        ComposeGeneratorMessages(requests, cbrText, cbrText);
        states.push_back(InterpretedState::ForDisabledValue(infoText, infoButton, cbrText, cbrButton));
    }
    // Both message arguments keep what the caller put in them when no constraint acts.
    if (acting.empty()) {
        return;
    }
    CXString infoText;
    MessageRequests requests;
    CollectMessages(acting, infoText, requests);
    CXString otherTypes;
    ComposeGeneratorMessages(requests, typeZeroMessage, otherTypes);
    message = infoText + otherTypes;
}

bool OptionBaseFeatureInfo::CollectBlockingConstraints(const ValueId& value, ConstraintSet& blocking)
{
    const OptionValueMap& offered = GetOptionValueMap();
    const auto entry = offered.find(value);
    if (entry == offered.end()) {
        return false;
    }
    // A copy, so that the default restrictions added below do not end up in the recorded set of
    // the value.
    blocking = entry->second;
    const auto defaulted = m_defaultRestrictions.find(value);
    if (defaulted != m_defaultRestrictions.end()) {
        for (const ConstraintMkII* constraint : defaulted->second) {
            if (IsConstraintTargetSatisfied(constraint)) {
                blocking.insert(constraint);
            }
        }
    }
    return true;
}

std::vector<const ConstraintMkII*> OptionBaseFeatureInfo::GetConstraintsExcludingValue(const ValueId& value)
{
    std::vector<const ConstraintMkII*> excluding;
    ConstraintSet blocking;
    if (CollectBlockingConstraints(value, blocking)) {
        for (const ConstraintMkII* constraint : blocking) {
            if (GetParticipation(constraint) == FPIC_IN_TARGET) {
                excluding.push_back(constraint);
            }
        }
    }
    return excluding;
}

bool OptionBaseFeatureInfo::GetOptionValueId(const AttributeValue* value, ValueId& id)
{
    // Set before any check, because several callers ignore the result and rely on every failure
    // reading as unspecified.
    id = ValueId(VALUE_ENUM_UNSPECIFIED);
    if (value == nullptr || value->GetAttributeValueType() != AttributeValue::AVTE_OPTION) {
        return false;
    }
    // The cast is valid only because the value's type was checked above.
    const auto& option = static_cast<const OptionValue&>(*value);
    if (option.GetValue().GetAttributeIdType() != AttributeId::ATTRID_VALUEID) {
        return false;
    }
    id = option.GetValueIdValueIncludeUnspecified();
    return true;
}

TvkSharedPtr<AttributeValue> OptionBaseFeatureInfo::MakeOptionValue(const ValueId& id)
{
    TvkSharedPtr<AttributeValue> value(new OptionValue(id));
    if (id.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
        value->SetIsSpecified(false);
    }
    return value;
}
