// The base of the state objects of option settings. It keeps which values
// the setting offers and which constraints currently block each of them,
// which values preference constraints prefer, and which values default
// restrictions block; on these it answers whether a value is acceptable,
// whether a value-set condition can be met, and how each value is to be
// shown to the user.
#pragma once

#include <cstdint>

#include <map>
#include <unordered_set>
#include <vector>

#include "constraintengine/featureinfo.h"
#include "constraintengine/interpretedstate.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"

class OptionBaseFeatureInfo : public FeatureInfo {
public:
    // Per option value (by enumerator), the constraints acting on it.
    using OptionValueMap = std::map<ValueId, ConstraintSet>;

    ~OptionBaseFeatureInfo() override;

    // FeatureInfo
    bool IsValueSupported(const TvkSharedPtr<AttributeValue>& value) override;
    // IsValueSupported of an option value that holds the id.
    bool IsValueIdSupported(const ValueId& id);
    // The id is one of the offered values.
    bool IsValueIdOffered(const ValueId& id) { return GetOptionValueMap().count(id) != 0; }
    // Taken afresh whenever the map of offered values is dropped, built or
    // replaced, and never the same for two maps: an id found offered stays
    // offered while the stamp holds, as values only ever join a map.
    std::uint64_t GetOptionValueMapStamp() const { return m_uiOptionValueMapStamp; }
    // Also forgets the offered values and every recorded restriction and
    // preference.
    void ResetCapabilityStates() override;
    ValueConditionResultEnum EvaluateValueCondition(DataModelIds::tagComparisonEnum comparison,
                                                    const TvkSharedPtr<AttributeValue>& value,
                                                    const ConditionOptions& options) override = 0;
    bool AttemptToRectifyValue(DataModelIds::ConditionStateEnum wanted, DataModelIds::tagComparisonEnum comparison,
                               const TvkSharedPtr<AttributeValue>& value, const ConditionOptions& options,
                               const ConstraintMkII* constraint, bool keepValue, bool force, bool defer,
                               FeaturePriority& blockingPriority) override = 0;
    // A disabling constraint: the whole control, or the chosen values.
    void UpdateRestrictionState(DataModelIds::ConditionStateEnum state, const ConstraintMkII* constraint,
                                const ValSet& values, DataModelIds::tagSetIncludeOrExcludeEnum mode) override;
    void ClearCachedStatesForConstraint(const ConstraintMkII* constraint, bool evaluate) override;
    void RestrictValueCapability(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options, const ConstraintMkII* constraint) override = 0;
    bool CanConditionBeSatisfied(DataModelIds::tagComparisonEnum comparison, const TvkSharedPtr<AttributeValue>& value,
                                 const ConditionOptions& options) override;
    bool CanValSetConditionBeSatisfied(const ValSet& values, DataModelIds::tagSetIncludeOrExcludeEnum mode) override;

    // The values the setting offers, built on first use from the supported
    // values (and the unspecified value when the setting is not required).
    virtual OptionValueMap& GetOptionValueMap();
    // The constraint's target condition holds.
    virtual bool IsConstraintTargetSatisfied(const ConstraintMkII* constraint) = 0;

    // One state per value for the user interface, and the texts of the
    // information and context-based-restriction messages of the
    // constraints that act on the values.
    void UpdateInterpretedState(const std::vector<ValueId>& values, std::vector<InterpretedState>& states,
                                bool withDetails, CXString& message, CXString& typeZeroMessage);
    // The constraints whose target the value is in that keep it out: those
    // UpdateInterpretedState counts for the value's state.
    std::vector<const ConstraintMkII*> GetConstraintsExcludingValue(const ValueId& value);
    // Every offered value is in the set, and the current value is not one
    // made at run time of a user-definable setting.
    bool IsValSetSatisfied(const ValSet& values);

    // The option value's id, 5001 when it is not specified; false (id
    // 5001) for no value, a value of another kind or an option that holds
    // no value id.
    static bool GetOptionValueId(const AttributeValue* value, ValueId& id);
    // An option value of the id, specified unless the id is 5001.
    static TvkSharedPtr<AttributeValue> MakeOptionValue(const ValueId& id);

    const OptionValueMap& GetPreferredValueMap() const { return m_preferredValues; }
    const OptionValueMap& GetDefaultRestrictionMap() const { return m_defaultRestrictions; }

protected:
    OptionBaseFeatureInfo(DerivedClassEnum kind, const SettingIdentifier& setting, ConstraintEngineMkII& engine);

    // The setting cannot take another value.
    bool IsValueFixed();
    // Records which values a restriction or default restriction blocks.
    void ApplyRestrictionToValues(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                                  const ValSet& values, const ConstraintMkII* constraint);
    // Records which values a preference prefers.
    void RecordPreference(DataModelIds::ConditionStateEnum state, DataModelIds::tagComparisonEnum comparison,
                          const ValSet& values, const ConstraintMkII* constraint);
    // A new offered-value map holding the one value, for a fixed setting.
    void ReplaceOptionValueMap(const ValueId& only);
    OptionValueMap& GetDefaultRestrictionMapRef() { return m_defaultRestrictions; }
    OptionValueMap& GetPreferredValueMapRef() { return m_preferredValues; }
    // The map's values in order, kept apart from the map, which the walks
    // over them may change.
    static std::vector<ValueId> ValuesOf(const OptionValueMap& map);
    // A value is blocked by a restriction, or by a default restriction.
    bool IsValueDisabled(const ValueId& value);

private:
    // The constraints blocking an offered value: its restrictions and the
    // default restrictions whose target holds; false for a value the
    // setting does not offer.
    bool CollectBlockingConstraints(const ValueId& value, ConstraintSet& blocking);
    // Adds to or removes from one value's set; true when that counts as a
    // change (a new member, a member that carries a message request again,
    // a removed member).
    static bool ChangeMembership(ConstraintSet& set, const ConstraintMkII* constraint, bool add);
    // ChangeMembership for one value's set; the unspecified value also in
    // the unspecified-restriction set.
    bool RestrictValue(const ValueId& value, ConstraintSet& constraints, const ConstraintMkII* constraint, bool add);
    // Removes the constraint from every set of the map; true when it was in
    // one.
    static bool RemoveFromMap(OptionValueMap& map, const ConstraintMkII* constraint);
    // Whether the constraint is in one of the sets that clearing its states
    // empties, so that a clear of a constraint that left nothing behind
    // costs no walk.
    bool HoldsStatesOf(const ConstraintMkII* constraint) const;

    TvkSharedPtr<OptionValueMap> m_pOptionValueMap;
    std::uint64_t m_uiOptionValueMapStamp = 0;
    OptionValueMap m_preferredValues;
    OptionValueMap m_defaultRestrictions;
    // Every constraint put into a value's set of the three maps since it was
    // last cleared from them; may hold some no set holds any longer.
    std::unordered_set<const ConstraintMkII*> m_constraintsInValueSets;
};
