/*
 * Collects constraint definitions and removals, then turns them into run-time constraints in one
 * initialisation step and keeps both for its lifetime. Before that step definitions may arrive in
 * any order relative to their removals; afterwards new ones are refused. Definitions reach back
 * into the engine while they expand. Later, growing lists are compared with recorded item counts
 * so that only new items are expanded. Separate bookkeeping numbers setting paths and tracks which
 * constraints ran in the current notification cycle, so that their counts can be set back when it
 * ends.
 */
#include "constraintengine/constraintenginemkii.h"

#include "constraintengine/constraintmkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/contextfeatureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/iconstraintmsggenerator.h"
#include "constraintengine/stateinfomanagermkii.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"

namespace {

const char* const kConstraintEngineMkIISource = "constraintengine/constraintenginemkii";

}  // namespace

// An empty host is refused here because GetHost and the other methods dereference the pointer
// without a check.
ConstraintEngineMkII::ConstraintEngineMkII(const TvkSharedPtr<IConstraintEngineMkIIHost>& host) : m_pHost(host)
{
    if (!m_pHost) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kConstraintEngineMkIISource, __LINE__,
                                                                 "ConstraintEngineMkII::ConstraintEngineMkII");
    }
}

// The constraints go before the definitions and the host: the state objects
// that the host keeps refer to them by plain pointers only.
ConstraintEngineMkII::~ConstraintEngineMkII()
{
    m_constraints.clear();
    m_definitions.clear();
    m_removals.clear();
}

void ConstraintEngineMkII::AddConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition)
{
    if (!definition) {
        return;
    }
    const char* refusal = nullptr;
    // A run-time constraint that is already present counts as started too, even before
    // initialisation has finished. This test comes first, so a late definition that also lacks
    // conditions is reported as late.
    if (m_bInitialized || !m_constraints.empty()) {
        refusal = "came after the engine was started";
    } else if (!definition->HasConditions()) {
        refusal = "has no trigger or no target";
    }
    if (refusal == nullptr) {
        m_definitions.insert(definition);
    } else if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(TavikUtilities::formatString(
            "ConstraintEngineMkII::AddConstraint: definition %u %s and is not applied (%s)",
            definition->GetConstraintDefinitionId(), refusal, definition->GetDebugOriginLocationString()));
    }
}

// Only collects the removal; nothing is taken out until InitializeConstraints calls ApplyRemovals.
// A removal may therefore arrive before the definition it is aimed at.
void ConstraintEngineMkII::RemoveConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition)
{
    if (definition) {
        m_removals.insert(definition);
    }
}

void ConstraintEngineMkII::AddConstraintMsgGenerator(const TvkSharedPtr<IConstraintMsgGenerator>& generator)
{
    if (generator) {
        m_messageGenerators.emplace(static_cast<std::int32_t>(generator->GetConstraintMsgTypeEnum()), generator);
    }
}

TvkSharedPtr<IConstraintMsgGenerator> ConstraintEngineMkII::GetConstraintMsgGenerator(std::int32_t messageType) const
{
    const auto found = m_messageGenerators.find(messageType);
    return found != m_messageGenerators.end() ? found->second : TvkSharedPtr<IConstraintMsgGenerator>();
}

void ConstraintEngineMkII::InitializeConstraints()
{
    if (m_bInitialized) {
        return;
    }
    // The host holds the engine without owning it: the engine owns the host.
    m_pHost->SetConstraintEngine(TvkSharedPtr<IConstraintsIntegratorMkII>(this, false));
    ApplyRemovals();
    // All definitions are initialised before the first one is expanded, so no expansion runs while
    // another definition still lacks its engine.
    for (const TvkSharedPtr<ConstraintMkIIDefinition>& definition : m_definitions) {
        definition->Initialize(this);
    }
    // Set before the expansion, so that AddConstraint refuses anything arriving while the loop
    // below walks m_definitions. A definition inserted there would have missed Initialize.
    m_bInitialized = true;
    for (const TvkSharedPtr<ConstraintMkIIDefinition>& definition : m_definitions) {
        definition->AddConstraints();
    }
    // The items a list has now got their constraints with the definitions;
    // only later items lack them.
    for (const auto& [setting, info] : m_pHost->GetFeatureInfoRegistry()) {
        if (auto* context = dynamic_cast<ContextFeatureInfo*>(info.get())) {
            const std::uint32_t count = context->GetListCount();
            // Lists with a count of 0 or 1 get no entry, matching CheckListOfCollections, which
            // ignores such counts as well.
            if (count > 1) {
                m_listItemCounts[setting] = count;
            }
        }
    }
}

// Each removal takes out at most one definition, so two equal XML definitions need two removals. A
// definition that did not come from XML goes only when the removal is the same object. A removal
// that matches nothing has no effect.
void ConstraintEngineMkII::ApplyRemovals()
{
    for (const TvkSharedPtr<ConstraintMkIIDefinition>& removal : m_removals) {
        for (auto definition = m_definitions.begin(); definition != m_definitions.end(); ++definition) {
            // A source may also withdraw the very definition it added.
            if (definition->get() == removal.get() ||
                ((*definition)->GetIsXmlConstraint() && (*definition)->Equals(*removal))) {
                // Erasing invalidates the iterator, so the loop has to be left before it is
                // advanced.
                m_definitions.erase(definition);
                break;
            }
        }
    }
}

// Capability removal stays allowed only if both the trigger and the target condition can take part
// in it; one refusal is enough to prevent it. The option is changed on the constraint itself
// before it is stored. If removal is prevented already, the conditions are not asked.
void ConstraintEngineMkII::AddRunTimeConstraint(const TvkSharedPtr<ConstraintMkII>& constraint)
{
    ConstraintMkIIOptions& options = constraint->GetConstraintOptions();
    if (options.GetAllowOrPreventCapabilityRemovalEnum() != ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL &&
        (!constraint->GetTriggerCondition().CanCapabilityConstraintIncludeThisCondition(*this) ||
         !constraint->GetTargetCondition().CanCapabilityConstraintIncludeThisCondition(*this))) {
        options.SetAllowOrPreventCapabilityRemovalEnum(ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL);
    }
    m_constraints.insert(constraint);
}

std::uint32_t ConstraintEngineMkII::AddSettingIndex(const SettingIdentifier& setting)
{
    // The counter moves on only when the path is new. The first path gets 11 and the second 12;
    // asking for the first again returns 11, and the next new path gets 13.
    const auto [entry, added] = m_settingIndexes.try_emplace(setting, m_uiNextSettingIndex);
    if (added) {
        ++m_uiNextSettingIndex;
    }
    return entry->second;
}

std::uint32_t ConstraintEngineMkII::FindSettingIndex(const SettingIdentifier& setting) const
{
    const auto found = m_settingIndexes.find(setting);
    // 0 cannot be mistaken for a recorded index, because numbering starts at kFirstSettingIndex.
    return found != m_settingIndexes.end() ? found->second : 0;
}

void ConstraintEngineMkII::ReportRunLimitReached(const ConstraintMkII& constraint)
{
    if (m_bRunLimitReported) {
        return;
    }
    // Set even when tracing is off, so tracing switched on in the middle of a cycle shows nothing
    // until the next cycle reaches the limit.
    m_bRunLimitReported = true;
    if (TavikTrace::IsEnabled()) {
        TavikTrace::Write(TavikUtilities::formatString(
            "ConstraintMkII::Run: constraint %u has run %u times in this notification cycle; it and every other "
            "constraint past the limit do nothing more until the cycle ends (%s)",
            constraint.GetInstanceId(), ConstraintMkII::kMaxWorkingRunsPerCycle,
            constraint.GetDebugOriginLocationString()));
    }
}

// The plain pointers are still valid here because m_constraints keeps the constraints until the
// engine is destroyed. Clearing the list together with the counts lets each constraint record its
// first run again in the next cycle.
void ConstraintEngineMkII::EndNotificationCycle()
{
    for (ConstraintMkII* constraint : m_ranInCycle) {
        constraint->ResetRunCount();
    }
    m_ranInCycle.clear();
    m_bRunLimitReported = false;
}

void ConstraintEngineMkII::CheckListOfCollections(const TvkSharedPtr<FeatureInfo>& info)
{
    auto* context = dynamic_cast<ContextFeatureInfo*>(info.get());
    if (context == nullptr) {
        return;
    }
    const std::uint32_t count = context->GetListCount();
    if (count <= 1) {
        return;
    }
    // A list without an entry gets one with 0 here, so its expansion starts at 0. The entry is
    // held by reference, and the assignment below updates the map directly.
    std::uint32_t& recorded = m_listItemCounts[info->GetSettingIdentifier()];
    // Counts only ever rise. If 5 items are recorded and the list shrinks to 4, the record stays
    // at 5, and growing back to 5 adds no constraints a second time.
    if (recorded >= count) {
        return;
    }
    // Copied before the record is overwritten. With 3 recorded and 5 present, the definitions are
    // told to start at 3 and the record becomes 5, so a repeated call for the same count returns
    // early.
    const std::uint32_t firstLacking = recorded;
    // Kept current, so that each new item gets its constraints once.
    recorded = count;
    for (const TvkSharedPtr<ConstraintMkIIDefinition>& definition : m_definitions) {
        if (definition->IsListOfCollectionsFeatureInvolved(info)) {
            definition->AddMissingListOfCollectionsConstraints(info, firstLacking);
        }
    }
}

// Searches linearly, because the set is not keyed by a plain instance id. The engine keeps
// ownership, so the pointer must not be used after the engine is gone.
const ConstraintMkII* ConstraintEngineMkII::FindConstraint(std::uint32_t instanceId) const
{
    for (const TvkSharedPtr<ConstraintMkII>& constraint : m_constraints) {
        if (constraint->GetInstanceId() == instanceId) {
            return constraint.get();
        }
    }
    return nullptr;
}

IStateInfoManager& ConstraintEngineMkII::GetStateInfoManager()
{
    if (!m_pStateInfoManager) {
        // The manager works on this engine's host. It is declared after m_pHost and so released
        // before it when the engine is destroyed.
        m_pStateInfoManager = MakeTvkShared<StateInfoManagerMkII>(*m_pHost);
    }
    return *m_pStateInfoManager;
}
