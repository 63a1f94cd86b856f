/*
 * Expands a constraint definition into run-time constraints and registers them with the engine.
 * Initialize must come first, because it stores the engine and prepares both conditions.
 * ExpandIntoPasses then turns the settings behind the conditions into lists of state objects, one
 * list per constraint, and AddRunTimeConstraint binds a new ConstraintMkII to each. AddConstraints
 * uses all the lists, AddMissingListOfCollectionsConstraints just those that concern a given list
 * item. Throughout, the trigger's features come before the target's, the order in which
 * ConstraintMkII binds them.
 */
#include "constraintengine/constraintmkiidefinition.h"

#include <algorithm>
#include <iterator>

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/featureinfo.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/trace.h"

using namespace DataModelIds;

namespace {

void TraceSkippedDefinition(std::uint32_t definitionId, const CXString& location, const char* reason)
{
    // Leaves before the message is formatted, so a skipped definition costs next to nothing while
    // tracing is off.
    if (!TavikTrace::IsEnabled()) {
        return;
    }
    TavikTrace::Write(TavikUtilities::formatString(
        "ConstraintMkIIDefinition::AddConstraints: definition %u adds no constraint: %s (%s)", definitionId, reason,
        location));
}

}  // namespace

std::atomic<std::uint32_t> ConstraintMkIIDefinition::s_uiNextConstraintDefinitionId{1};

// Leaves the conditions and options unset. GetPriority and Equals cope with that, but Initialize
// needs both conditions.
ConstraintMkIIDefinition::ConstraintMkIIDefinition() : m_uiDefinitionId(s_uiNextConstraintDefinitionId++)
{
}

ConstraintMkIIDefinition::ConstraintMkIIDefinition(const Condition& trigger, const Condition& target,
                                                   const ConstraintMkIIOptions& options)
    : m_trigger(trigger),
      m_target(target),
      m_pOptions(new ConstraintMkIIOptions(options)),
      m_pMetaData(MakeTvkShared<ConstraintMetaData>(CXString())),
      m_uiDefinitionId(s_uiNextConstraintDefinitionId++)
{
}

// A copy is a definition of its own and draws a new id.
ConstraintMkIIDefinition::ConstraintMkIIDefinition(const ConstraintMkIIDefinition& other)
    : m_pEngine(other.m_pEngine),
      m_trigger(other.m_trigger),
      m_target(other.m_target),
      m_pOptions(other.m_pOptions),
      m_pMetaData(other.m_pMetaData),
      m_debugOriginLocation(other.m_debugOriginLocation),
      m_debugOriginMacro(other.m_debugOriginMacro),
      m_bIsXmlConstraint(other.m_bIsXmlConstraint),
      m_uiDefinitionId(s_uiNextConstraintDefinitionId++)
{
}

// Assignment takes over the other's conditions and options but keeps this definition's id.
ConstraintMkIIDefinition& ConstraintMkIIDefinition::operator=(const ConstraintMkIIDefinition& other)
{
    if (this != &other) {
        m_pEngine = other.m_pEngine;
        m_trigger = other.m_trigger;
        m_target = other.m_target;
        m_pOptions = other.m_pOptions;
        m_pMetaData = other.m_pMetaData;
        m_debugOriginLocation = other.m_debugOriginLocation;
        m_debugOriginMacro = other.m_debugOriginMacro;
    }
    return *this;
}

ConstraintMkIIDefinition::~ConstraintMkIIDefinition() = default;

ObserverPriorityEnum ConstraintMkIIDefinition::GetPriority() const
{
    // Without options, the priority is the one that default-constructed options carry.
    return m_pOptions ? m_pOptions->GetPriority() : ConstraintMkIIOptions().GetPriority();
}

void ConstraintMkIIDefinition::SetDebugOriginStrings(const CXString& file, std::int32_t line,
                                                     const CXString& triggerText, const CXString& targetText,
                                                     const CXString& xmlText)
{
    using TavikUtilities::formatString;
    if (m_xmlGuid.IsEmpty()) {
        m_debugOriginLocation = formatString("Added in %s - Line: %d", file, line);
        m_debugOriginMacro = formatString("ADD_CONSTRAINT( %s, %s );", triggerText, targetText);
    } else if (targetText.Find(CXString("*shpTriggerCondition")) < 0) {
        m_debugOriginLocation = formatString("Added in %s - Line: %d", file, line);
        m_debugOriginMacro = formatString("ADD_CONSTRAINT( %s, %s, L\"%s\" );", triggerText, targetText, m_xmlGuid);
    } else {
        m_debugOriginLocation = formatString("Added in Master.tkf file - GUID: %s", m_xmlGuid);
        m_debugOriginMacro = CXString();
        m_xmlDebugOutput = xmlText;
    }
}

void ConstraintMkIIDefinition::OutputXmlDebugString() const
{
    // The lines would go to a debugger's output, which this build does not
    // have; splitting them is all there is to do.
}

bool ConstraintMkIIDefinition::Equals(const ConstraintMkIIDefinition& other) const
{
    if (this == &other) {
        return true;
    }
    // A definition lacking a condition or its options equals only itself, so two
    // default-constructed ones differ. Origin strings, id, engine and metadata play no part in the
    // comparison.
    if (!m_trigger.GetICondition() || !m_target.GetICondition() || !other.m_trigger.GetICondition() ||
        !other.m_target.GetICondition() || !m_pOptions || !other.m_pOptions) {
        return false;
    }
    return GetTriggerCondition().IsEqual(other.GetTriggerCondition()) &&
           GetTargetCondition().IsEqual(other.GetTargetCondition()) && *m_pOptions == *other.m_pOptions;
}

// The order is binding: ExpandIntoPasses keeps it, and ConstraintMkII hands out the state objects
// by position, trigger first. Swapping the calls would bind the conditions to each other's
// settings.
void ConstraintMkIIDefinition::GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const
{
    GetTriggerCondition().GetRepresentedFeatures(features);
    GetTargetCondition().GetRepresentedFeatures(features);
}

void ConstraintMkIIDefinition::GetParticipatingFeatureIds(std::vector<FeatureId>& features) const
{
    GetTriggerCondition().GetParticipatingFeatureIds(features);
    GetTargetCondition().GetParticipatingFeatureIds(features);
}

FeatureParticipationInConstraintEnum ConstraintMkIIDefinition::DoesFeatureParticipate(
    const SettingIdentifier& setting) const
{
    // A setting that occurs on both sides is reported as part of the trigger.
    if (GetTriggerCondition().DoesFeatureParticipate(setting)) {
        return FPIC_IN_TRIGGER;
    }
    if (GetTargetCondition().DoesFeatureParticipate(setting)) {
        return FPIC_IN_TARGET;
    }
    return FPIC_NOT_PARTICIPATING;
}

void ConstraintMkIIDefinition::Initialize(ConstraintEngineMkII* engine)
{
    m_pEngine = engine;
    // Both conditions get the priority of the options, so the options must be in place before this
    // call.
    const ObserverPriorityEnum priority = GetPriority();
    m_trigger.GetICondition()->Initialize(engine, priority);
    m_target.GetICondition()->Initialize(engine, priority);
    NormalizeConstraintDefinition();
}

void ConstraintMkIIDefinition::NormalizeConstraintDefinition()
{
    // Supplies the behavior for a disable target only when the options name none; an explicit
    // choice stands.
    if (GetTargetCondition().GetDerivedClassEnum() == IConditionMkII::DCE_DISABLE &&
        !m_pOptions->IsDisableBehaviorSpecified()) {
        m_pOptions->SetDisableBehaviorEnum(ConstraintMkIIOptions::DBE_DISABLE_CONTROLS);
    }
}

// Entries that stand for 1 and 3 settings, (a) and (x, y, z), give the passes (a, x), (a, y) and
// (a, z), hence three constraints. An empty result means that the definition adds none.
ConstraintMkIIDefinition::Passes ConstraintMkIIDefinition::ExpandIntoPasses() const
{
    std::vector<TvkSharedPtr<FeatInfosWithCursor>> entries;
    GetRepresentedFeatures(entries);
    // Settings without a state object take no part.
    std::vector<std::vector<TvkSharedPtr<FeatureInfo>>> infosOfEntries;
    std::size_t passCount = 1;
    for (const TvkSharedPtr<FeatInfosWithCursor>& entry : entries) {
        std::vector<TvkSharedPtr<FeatureInfo>> infos;
        if (entry) {
            std::copy_if(entry->first.begin(), entry->first.end(), std::back_inserter(infos),
                         [](const TvkSharedPtr<FeatureInfo>& info) { return static_cast<bool>(info); });
        }
        // One entry without a state object drops the whole definition, since a condition would
        // have nothing to bind to. It also guarantees that the size() - 1 below does not wrap
        // around.
        if (infos.empty()) {
            TraceSkippedDefinition(m_uiDefinitionId, m_debugOriginLocation, "a tested feature stands for no setting");
            return Passes();
        }
        if (infos.size() > passCount) {
            // The count may grow from 1 only once. After an entry with 2 settings, one with 3 has
            // no clear pairing, so nothing is expanded.
            if (passCount != 1) {
                TraceSkippedDefinition(m_uiDefinitionId, m_debugOriginLocation,
                                       "its features stand for different numbers of settings");
                return Passes();
            }
            passCount = infos.size();
        }
        infosOfEntries.push_back(std::move(infos));
    }
    // An entry with fewer state objects repeats its last one.
    Passes passes(passCount);
    for (std::size_t pass = 0; pass < passCount; ++pass) {
        for (const std::vector<TvkSharedPtr<FeatureInfo>>& infos : infosOfEntries) {
            passes[pass].push_back(infos[std::min(pass, infos.size() - 1)]);
        }
    }
    return passes;
}

void ConstraintMkIIDefinition::AddRunTimeConstraint(const std::vector<TvkSharedPtr<FeatureInfo>>& infos) const
{
    const TvkSharedPtr<ConstraintMkII> constraint(new ConstraintMkII(m_pEngine, GetTriggerCondition(),
                                                                     GetTargetCondition(), *m_pOptions,
                                                                     m_debugOriginLocation, m_debugOriginMacro,
                                                                     m_xmlDebugOutput, infos));
    // Attached before the engine receives the constraint, so that its rule name is already there
    // on registration.
    constraint->SetConstraintMetaData(m_pMetaData);
    m_pEngine->AddRunTimeConstraint(constraint);
}

void ConstraintMkIIDefinition::AddConstraints()
{
    // The passes are worked out once, before the first constraint is added, so registering
    // constraints does not alter the list being walked.
    for (const std::vector<TvkSharedPtr<FeatureInfo>>& infos : ExpandIntoPasses()) {
        AddRunTimeConstraint(infos);
    }
}

bool ConstraintMkIIDefinition::IsListOfCollectionsFeatureInvolved(const TvkSharedPtr<FeatureInfo>& info)
{
    const SettingIdentifier& setting = info->GetSettingIdentifier();
    // Both answers are remembered, so the conditions are asked at most once per setting. This
    // relies on the answer for a setting staying the same as long as the memo lives.
    const auto memo = m_listOfCollectionsMemo.find(setting);
    if (memo != m_listOfCollectionsMemo.end()) {
        return memo->second;
    }
    const bool involved =
        GetTriggerCondition().DoesContextParticipate(setting) || GetTargetCondition().DoesContextParticipate(setting);
    m_listOfCollectionsMemo.emplace(setting, involved);
    return involved;
}

void ConstraintMkIIDefinition::AddMissingListOfCollectionsConstraints(const TvkSharedPtr<FeatureInfo>& info,
                                                                      std::uint32_t itemIndex)
{
    const SettingIdentifier& list = info->GetSettingIdentifier();
    // A copy, because the item id is appended to it while the list's own identifier must stay as
    // it is for the prefix test below.
    SettingIdentifier item(list);
    item.PushListOfValuesItemId(itemIndex);
    for (const std::vector<TvkSharedPtr<FeatureInfo>>& infos : ExpandIntoPasses()) {
        // A pass is added if at least one of its state objects lies under the list and its path
        // compares greater than the item's. The prefix test keeps out settings elsewhere that
        // merely sort later, and a path equal to the item's own does not count.
        const bool lacking = std::any_of(infos.begin(), infos.end(), [&](const TvkSharedPtr<FeatureInfo>& bound) {
            const SettingIdentifier& path = bound->GetSettingIdentifier();
            return path.StartsWith(list) && item < path;
        });
        if (lacking) {
            AddRunTimeConstraint(infos);
        }
    }
}
