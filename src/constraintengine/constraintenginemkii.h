// The constraint engine of one data model. Every source of constraints
// hands its definitions, removal definitions and message generators in
// through the integrator interface; when the data model has been populated
// the engine initialises the definitions once, applies the removals and
// expands what is left into run-time constraints, which it keeps. It also
// numbers setting paths for the state objects' priorities and adds the
// constraints of list items that appear later. Its host runs the
// constraints when settings change.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class ConstraintMkII;
class ConstraintMkIIDefinition;
class FeatureInfo;
class IConstraintEngineMkIIHost;
class IStateInfoManager;
class StateInfoManagerMkII;

class ConstraintEngineMkII : public IConstraintsIntegratorMkII {
public:
    // The first index AddSettingIndex hands out.
    static constexpr std::uint32_t kFirstSettingIndex = 11;

    using DefinitionSet = std::set<TvkSharedPtr<ConstraintMkIIDefinition>, SharedPtrCompare>;
    using ConstraintSet = std::set<TvkSharedPtr<ConstraintMkII>, SharedPtrCompare>;

    // Shares the host (ExceptionInvalidArgumentNullPointer for none).
    explicit ConstraintEngineMkII(const TvkSharedPtr<IConstraintEngineMkIIHost>& host);
    ~ConstraintEngineMkII() override;
    ConstraintEngineMkII(const ConstraintEngineMkII&) = delete;
    ConstraintEngineMkII& operator=(const ConstraintEngineMkII&) = delete;

    // IConstraintsIntegratorMkII
    // Taken only until the engine has been initialised; later ones are left
    // out and traced.
    void AddConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override;
    void RemoveConstraint(const TvkSharedPtr<ConstraintMkIIDefinition>& definition) override;
    // The first generator of a message type stays.
    void AddConstraintMsgGenerator(const TvkSharedPtr<IConstraintMsgGenerator>& generator) override;

    // The generator of the type, or empty.
    TvkSharedPtr<IConstraintMsgGenerator> GetConstraintMsgGenerator(std::int32_t messageType) const;
    void Dump() const {}

    // Once, after the host has registered its table of settings: attaches
    // to the host, initialises the definitions, applies the removals and
    // expands the definitions.
    void InitializeConstraints();
    void AddRunTimeConstraint(const TvkSharedPtr<ConstraintMkII>& constraint);
    // The recorded index of the path; a path not yet recorded gets the next
    // one.
    std::uint32_t AddSettingIndex(const SettingIdentifier& setting);
    // 0 when the path is not recorded.
    std::uint32_t FindSettingIndex(const SettingIdentifier& setting) const;
    // Adds the constraints that new items of a list of collections lack.
    void CheckListOfCollections(const TvkSharedPtr<FeatureInfo>& info);
    // A constraint has used up its working runs: traced for the first such
    // constraint of a notification cycle.
    void ReportRunLimitReached(const ConstraintMkII& constraint);
    // A constraint's first run since its count was last set back. Only the
    // engine's own constraints run, and it keeps them until it goes.
    void RecordFirstRun(ConstraintMkII& constraint) { m_ranInCycle.push_back(&constraint); }
    // Every constraint's run count back to 0, at the end of a cycle: those
    // that ran, as the others are at 0 already.
    void EndNotificationCycle();

    IConstraintEngineMkIIHost& GetHost() const { return *m_pHost; }
    // What the user interface is told of the settings, answered from this
    // engine's host; made on first use.
    IStateInfoManager& GetStateInfoManager();
    const DefinitionSet& GetConstraintDefinitions() const { return m_definitions; }
    const ConstraintSet& GetConstraints() const { return m_constraints; }
    // The run-time constraint of that instance id, or null.
    const ConstraintMkII* FindConstraint(std::uint32_t instanceId) const;
    bool IsInitialized() const { return m_bInitialized; }

private:
    // Removes, for each removal in id order, the definition itself when it
    // was added, else the first XML definition it matches. Runs before the definitions are initialised, so that a
    // removal compares with a definition as it was handed in.
    void ApplyRemovals();

    TvkSharedPtr<IConstraintEngineMkIIHost> m_pHost;
    DefinitionSet m_definitions;
    DefinitionSet m_removals;
    ConstraintSet m_constraints;
    // Since the end of the last cycle, so that ending one costs what ran
    // rather than the number of constraints.
    std::vector<ConstraintMkII*> m_ranInCycle;
    std::map<std::int32_t, TvkSharedPtr<IConstraintMsgGenerator>> m_messageGenerators;
    TvkSharedPtr<StateInfoManagerMkII> m_pStateInfoManager;
    std::map<SettingIdentifier, std::uint32_t> m_settingIndexes;
    std::uint32_t m_uiNextSettingIndex = kFirstSettingIndex;
    std::map<SettingIdentifier, std::uint32_t> m_listItemCounts;
    bool m_bInitialized = false;
    bool m_bRunLimitReported = false;
};
