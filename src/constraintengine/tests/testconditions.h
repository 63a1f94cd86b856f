// Conditions for the tests of the engine, the run-time constraints and the
// hosts.
//
// ScriptedCondition answers what its script says and logs every
// rectification asked of it; its clones share the script, so a test steers
// the conditions inside run-time constraints through the definition's.
//
// ValueIsCondition is a small real condition: "the feature's setting holds
// this value", or with NOT_EQUAL_TO "holds another value". It binds to the
// state object of every setting the feature stands for, evaluates the
// current value and puts itself right by writing through the engine's host:
// the value itself to make it hold the value, the other value to make it
// hold another.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "constraintengine/condition.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconditionmkii.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "datamodel/attributes/attributevalue.h"

namespace enginetesting {

using namespace DataModelIds;

// Two implementations of the engine's condition interface that replace real conditions in tests.
// Both follow the same path: GetRepresentedFeatures offers candidate state objects, Specialize
// takes this condition's share of a flat list of chosen ones and moves a shared index on, and
// evaluation and rectification follow. ScriptedCondition keeps its answers and counters in a
// ConditionScript held by shared pointer, so a change to the script reaches existing clones at
// once. ValueIsCondition instead reads the state object it was bound to, and before Specialize it
// has none. State names and rectifications end up as short text lines that tests compare.
inline std::string StateName(ConditionStateEnum state)
{
    switch (state) {
    case CS_FALSE:
        return "FALSE";
    case CS_ALWAYS_FALSE:
        return "ALWAYS_FALSE";
    case CS_TRUE:
        return "TRUE";
    case CS_ALWAYS_TRUE:
        return "ALWAYS_TRUE";
    case CS_TRUE_BY_JOB_LEVEL_VALUE:
        return "TRUE_BY_JOB";
    case CS_RELEASE:
        return "RELEASE";
    }
    // Reached only for a value that matches no case above, so an unexpected state shows up in a
    // log as a question mark.
    return "?";
}

// The defaults describe a condition that is false, executable, unchanged and applicable, and that
// reports success whenever it is asked to rectify. A test sets only the answers it cares about,
// and may change them while conditions are already in use.
struct ConditionScript {
    std::string name;
    // Not owned. Null turns logging off; otherwise the vector must outlive the conditions that use
    // this script.
    std::vector<std::string>* log = nullptr;
    ConditionStateEnum state = CS_FALSE;
    IConditionMkII::ConditionExecutableStateEnum executable = IConditionMkII::CES_EXECUTABLE;
    IConditionMkII::ValueChangeEnum changed = IConditionMkII::VC_NONE_CHANGED;
    bool applicable = true;
    bool canBeInCapabilityConstraint = true;
    bool referencesUnsupported = false;
    // The condition's feature becomes unsupported once it was asked to
    // rectify.
    bool unsupportedOnceRectified = false;
    // Returned by GetLowestPriority, while naturalPriority is returned by
    // GetLowestNaturalPriority. Neither is derived from the other, so a test that wants them equal
    // sets both.
    FeaturePriority priority;
    FeaturePriority naturalPriority;
    // Answers of the rectifications in turn; rectified once they run out.
    std::vector<IConditionMkII::RectifyConditionResultEnum> results;
    // Handed to the caller only together with RCR_NOT_RECTIFIED.
    FeaturePriority blockingPriority;
    // One entry per tested feature.
    std::vector<std::vector<TvkSharedPtr<FeatureInfo>>> represented;
    // Read when a condition is constructed from the script. Changing it later does not alter
    // existing conditions or their plain clones, but CloneToPreSpecializeState constructs anew and
    // picks up the change.
    IConditionMkII::DerivedClassEnum kind = IConditionMkII::DCE_SINGLE_VALUE;
    // Counts across all conditions sharing the script and doubles as the position in results. With
    // results holding one RCR_NOT_RECTIFIED, the call at count 0 fails and the call at count 1
    // succeeds, whichever clones they reach.
    int rectifications = 0;
    // Called at every rectification, after it is logged.
    std::function<void()> onRectify;
};

// Returns shared ownership so that the test can keep steering the script after a condition has
// been built from it.
inline std::shared_ptr<ConditionScript> MakeScript(const std::string& name)
{
    auto script = std::make_shared<ConditionScript>();
    script->name = name;
    return script;
}

class ScriptedCondition : public IConditionMkII {
public:
    // The script must not be null. The base class is initialised before the members, so kind is
    // read before the pointer is moved into m_pScript.
    explicit ScriptedCondition(std::shared_ptr<ConditionScript> script)
        : IConditionMkII(script->kind), m_pScript(std::move(script))
    {
    }

    // Searches the script's candidates and not m_bound, so the answer is the same before and after
    // Specialize. Null entries are skipped.
    bool DoesFeatureParticipate(const SettingIdentifier& setting) const override
    {
        for (const auto& entry : m_pScript->represented) {
            for (const TvkSharedPtr<FeatureInfo>& info : entry) {
                if (info && info->GetSettingIdentifier() == setting) {
                    return true;
                }
            }
        }
        return false;
    }
    bool DoesContextParticipate(const SettingIdentifier&) const override { return false; }
    bool IsConditionInvalidDueToUnsupportedFeatures() override { return false; }
    bool DoesConditionReferenceUnsupportedFeatures() const override { return m_pScript->referencesUnsupported; }
    ConditionExecutableStateEnum GetConditionExecutableState() override { return m_pScript->executable; }
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override { return false; }
    bool CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII&) const override
    {
        return m_pScript->canBeInCapabilityConstraint;
    }
    bool AreFeaturesApplicable() const override { return m_pScript->applicable; }
    // Reading the answer does not reset it: the condition keeps reporting a change until the test
    // sets the script back.
    ValueChangeEnum IsValueChanged() override { return m_pScript->changed; }
    void GetParticipatingFeatureIds(std::vector<FeatureId>&) const override {}
    ConditionStateEnum EvaluateCondition() override { return m_pScript->state; }
    // The steps run in a fixed order: log, hook, unsupported flag, then the result. The hook can
    // therefore still change the answer to the very call that triggered it.
    RectifyConditionResultEnum AttemptToRectifyCondition(ConditionStateEnum wanted, const ConstraintMkII*,
                                                         bool keepValue, RectifyConditionEnum mode,
                                                         FeaturePriority& blockingPriority,
                                                         TvkSharedPtr<IConditionMkII>&) override
    {
        // A reference, not a copy, so that changes made by the hook are seen below and the counter
        // advances for the clones too.
        ConditionScript& script = *m_pScript;
        if (script.log != nullptr) {
            script.log->push_back(script.name + " " + StateName(wanted) + (keepValue ? " keep" : "") +
                                  (mode == RC_FORCE_RECTIFY ? " force" : ""));
        }
        if (script.onRectify) {
            script.onRectify();
        }
        // Set before the result is chosen, so the feature becomes unsupported even when this
        // rectification fails.
        if (script.unsupportedOnceRectified) {
            script.referencesUnsupported = true;
        }
        // Counted after the hook has run: if the hook leads to another rectification of the same
        // script, the nested call takes the earlier turn.
        const std::size_t turn = static_cast<std::size_t>(script.rectifications++);
        const RectifyConditionResultEnum result = turn < script.results.size() ? script.results[turn] : RCR_RECTIFIED;
        if (result == RCR_NOT_RECTIFIED) {
            blockingPriority = script.blockingPriority;
        }
        return result;
    }
    FeaturePriority GetLowestNaturalPriority() override { return m_pScript->naturalPriority; }
    FeaturePriority GetLowestPriority() override { return m_pScript->priority; }
    void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const override
    {
        for (const auto& entry : m_pScript->represented) {
            auto withCursor = MakeTvkShared<FeatInfosWithCursor>();
            withCursor->first = entry;
            // The cursor must point into the copy held by withCursor and not into the script's own
            // vector. For an empty entry it equals the end.
            withCursor->second = withCursor->first.begin();
            features.push_back(withCursor);
        }
    }
    // Takes one state object per represented entry, starting at index, and leaves index at the
    // first one for the next condition. With two entries and index 1 in a list of four, it binds
    // positions 1 and 2 and leaves 3. A list that is too short ends the loop quietly.
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool) override
    {
        for (std::size_t i = 0; i < m_pScript->represented.size() && index < infos.size(); ++i) {
            m_bound.push_back(infos[index]);
            // The index advances only here, so that the line above and this one use the same state
            // object.
            infos[index++]->AddDependentCondition(constraint);
        }
    }
    // Keeps the bound state objects along with the shared script, unlike
    // CloneToPreSpecializeState, which starts with nothing bound.
    TvkSharedPtr<IConditionMkII> Clone() const override { return TvkSharedPtr<IConditionMkII>(new ScriptedCondition(*this)); }
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override
    {
        return TvkSharedPtr<IConditionMkII>(new ScriptedCondition(m_pScript));
    }
    // Compares script names only. Two separate scripts with the same name make equal conditions
    // whatever their states are.
    bool IsEqual(const IConditionMkII& other) const override
    {
        const auto* scripted = dynamic_cast<const ScriptedCondition*>(&other);
        return scripted != nullptr && scripted->m_pScript->name == m_pScript->name;
    }
    void ClearCachedFeatureAndValueStates(const ConstraintMkII*, bool) override {}

    const std::vector<TvkSharedPtr<FeatureInfo>>& GetBound() const { return m_bound; }

private:
    // Copies the pointer to the script rather than the script, which is what ties clones together.
    // Being private, it leaves Clone as the way to copy from outside.
    ScriptedCondition(const ScriptedCondition& other) = default;

    std::shared_ptr<ConditionScript> m_pScript;
    std::vector<TvkSharedPtr<FeatureInfo>> m_bound;
};

inline Condition Scripted(const std::shared_ptr<ConditionScript>& script)
{
    return Condition(ScriptedCondition(script));
}

// Until Specialize has bound a state object, the condition evaluates to false in both forms,
// reports no change, accepts any rectification without writing and returns default priorities.
class ValueIsCondition : public IConditionMkII {
public:
    // otherValue (may be empty) is written to make the condition false.
    ValueIsCondition(const ConstrainableFeature& feature, const AttributeValue& value,
                     const AttributeValue* otherValue = nullptr, std::vector<std::string>* log = nullptr,
                     std::string name = std::string())
        : ValueIsCondition(feature, EQUAL_TO, value, otherValue, log, std::move(name))
    {
    }
    // EQUAL_TO or NOT_EQUAL_TO the value; otherValue (may be empty) is
    // written to move the setting off the value.
    ValueIsCondition(const ConstrainableFeature& feature, tagComparisonEnum comparison, const AttributeValue& value,
                     const AttributeValue* otherValue, std::vector<std::string>* log = nullptr,
                     std::string name = std::string())
        : IConditionMkII(DCE_SINGLE_VALUE),
          m_pFeature(MakeTvkShared<ConstrainableFeature>(feature)),
          m_pValue(value.Clone().release()),
          m_pOtherValue(otherValue != nullptr ? TvkSharedPtr<AttributeValue>(otherValue->Clone().release())
                                              : TvkSharedPtr<AttributeValue>()),
          m_pLog(log),
          m_name(std::move(name)),
          m_bNegated(comparison == NOT_EQUAL_TO)
    {
    }

    bool DoesFeatureParticipate(const SettingIdentifier& setting) const override
    {
        return m_pFeature->IsRepresented(setting);
    }
    bool DoesContextParticipate(const SettingIdentifier& context) const override
    {
        return m_pFeature->IsContextInvolved(context);
    }
    bool IsConditionInvalidDueToUnsupportedFeatures() override { return false; }
    bool DoesConditionReferenceUnsupportedFeatures() const override { return false; }
    ConditionExecutableStateEnum GetConditionExecutableState() override { return CES_EXECUTABLE; }
    bool IsConditionInvalidDueToInvolvingOnlyUnsupportedValues() override { return false; }
    bool CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII&) const override { return true; }
    bool AreFeaturesApplicable() const override { return true; }
    ValueChangeEnum IsValueChanged() override
    {
        return m_pInfo && m_pInfo->IsValueChanged() ? VC_ALL_CHANGED : VC_NONE_CHANGED;
    }
    void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const override
    {
        features.push_back(m_pFeature->GetFeatureId());
    }
    void Initialize(ConstraintEngineMkII* engine, ObserverPriorityEnum priority) override
    {
        IConditionMkII::Initialize(engine, priority);
        engine->GetHost().InternConstrainableFeature(m_pFeature, priority);
    }
    ConditionStateEnum EvaluateCondition() override { return Holds() ? CS_TRUE : CS_FALSE; }
    RectifyConditionResultEnum AttemptToRectifyCondition(ConditionStateEnum wanted, const ConstraintMkII*,
                                                         bool keepValue, RectifyConditionEnum,
                                                         FeaturePriority& blockingPriority,
                                                         TvkSharedPtr<IConditionMkII>&) override
    {
        // A release, a request only to keep the value and an unbound condition all succeed here
        // without a write or a log entry.
        if (wanted == CS_RELEASE || keepValue || !m_pInfo) {
            return RCR_RECTIFIED;
        }
        // Any state other than the two false ones counts as a wish for true, including
        // CS_TRUE_BY_JOB_LEVEL_VALUE; a release has already returned above.
        const bool wantTrue = wanted != CS_FALSE && wanted != CS_ALWAYS_FALSE;
        // A missing or unspecified value counts as not holding, so a request for false then
        // succeeds with nothing written.
        if (Holds() == wantTrue) {
            return RCR_RECTIFIED;
        }
        // Wanting true without negation, or false with it, writes m_pValue; the two other
        // combinations need m_pOtherValue. For "not equal to 5" wanted true, true != true is
        // false, so the other value is chosen.
        const TvkSharedPtr<AttributeValue>& write = wantTrue != m_bNegated ? m_pValue : m_pOtherValue;
        if (!write) {
            // With no other value to move to, the setting's own priority is reported as what
            // blocks the rectification.
            blockingPriority = m_pInfo->EnsureCachedPriority();
            return RCR_NOT_RECTIFIED;
        }
        if (m_pLog != nullptr) {
            m_pLog->push_back(m_name);
        }
        m_pInfo->GetHost().SetValue(m_pInfo->GetSettingIdentifier(), *write, 0);
        // The write goes to the host, not to the state object. Holds reads through that object, so
        // its current value has to be reset after the write.
        m_pInfo->ResetCurrentValue();
        return RCR_RECTIFIED;
    }
    FeaturePriority GetLowestNaturalPriority() override
    {
        return m_pInfo ? m_pInfo->GetFeaturePriority() : FeaturePriority();
    }
    FeaturePriority GetLowestPriority() override
    {
        return m_pInfo ? m_pInfo->EnsureCachedPriority() : FeaturePriority();
    }
    void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const override
    {
        auto entry = MakeTvkShared<FeatInfosWithCursor>();
        m_pFeature->GetAllRepresentedFeatures(entry->first);
        // Taken after the list is filled, because filling it could invalidate an earlier iterator.
        entry->second = entry->first.begin();
        features.push_back(entry);
    }
    void Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                    unsigned int& index, bool) override
    {
        // Consumes exactly one state object. If the list is too short, at() throws, where
        // ScriptedCondition would just stop binding.
        m_pInfo = infos.at(index++);
        m_pInfo->AddDependentCondition(constraint);
    }
    TvkSharedPtr<IConditionMkII> Clone() const override { return TvkSharedPtr<IConditionMkII>(new ValueIsCondition(*this)); }
    // Goes through the public constructor, which clones the values and leaves m_pInfo null. The
    // stored flag is turned back into a comparison for it.
    TvkSharedPtr<IConditionMkII> CloneToPreSpecializeState() const override
    {
        return TvkSharedPtr<IConditionMkII>(new ValueIsCondition(
            *m_pFeature, m_bNegated ? NOT_EQUAL_TO : EQUAL_TO, *m_pValue, m_pOtherValue.get(), m_pLog, m_name));
    }
    // Feature, direction and value decide equality; the other value, the log and the name do not
    // count.
    bool IsEqual(const IConditionMkII& other) const override
    {
        const auto* same = dynamic_cast<const ValueIsCondition*>(&other);
        return same != nullptr && *same->m_pFeature == *m_pFeature && same->m_bNegated == m_bNegated &&
               same->m_pValue->IsEqual(*m_pValue);
    }
    void ClearCachedFeatureAndValueStates(const ConstraintMkII*, bool) override {}

    const TvkSharedPtr<FeatureInfo>& GetFeatureInfo() const { return m_pInfo; }

private:
    ValueIsCondition(const ValueIsCondition& other) = default;

    bool Holds()
    {
        const TvkSharedPtr<AttributeValue> current = m_pInfo ? m_pInfo->GetCurrentValue() : nullptr;
        // The inequality flips the comparison when negated: a current value equal to m_pValue
        // gives true != true, hence false. An unspecified value makes both forms false, so
        // negation is not a plain opposite.
        return current && current->IsSpecified() && current->IsEqual(*m_pValue) != m_bNegated;
    }

    TvkSharedPtr<ConstrainableFeature> m_pFeature;
    TvkSharedPtr<AttributeValue> m_pValue;
    TvkSharedPtr<AttributeValue> m_pOtherValue;
    std::vector<std::string>* m_pLog;
    std::string m_name;
    bool m_bNegated;
    TvkSharedPtr<FeatureInfo> m_pInfo;
};

}  // namespace enginetesting
