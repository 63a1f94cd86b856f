// A constraint as its author wrote it: while the trigger condition holds,
// the target condition must hold. Plug-ins, the device interface and the
// constraint-file readers build definitions and hand them to the engine,
// which initialises each once and expands it into run-time constraints, one
// per list item or context where a tested feature is repeated.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <vector>

#include "constraintengine/condition.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/constraintmetadata.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconditionmkii.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class ConstraintEngineMkII;
class FeatureInfo;

class ConstraintMkIIDefinition {
public:
    // No conditions, no options, no metadata.
    ConstraintMkIIDefinition();
    // Shares the conditions, copies the options into a pooled object and
    // makes empty metadata.
    ConstraintMkIIDefinition(const Condition& trigger, const Condition& target, const ConstraintMkIIOptions& options);
    // Shares engine, conditions, options and metadata, copies the location
    // and macro strings and the XML flag, and takes a new definition id.
    ConstraintMkIIDefinition(const ConstraintMkIIDefinition& other);
    // Shares engine, conditions, options and metadata and copies the
    // location and macro strings; id, XML debug text, flag and GUID stay.
    ConstraintMkIIDefinition& operator=(const ConstraintMkIIDefinition& other);
    ~ConstraintMkIIDefinition();

    // Both conditions are there (a default-made definition has none).
    bool HasConditions() const { return m_trigger.GetICondition() && m_target.GetICondition(); }
    const IConditionMkII& GetTriggerCondition() const { return *m_trigger.GetICondition(); }
    const IConditionMkII& GetTargetCondition() const { return *m_target.GetICondition(); }
    const TvkSharedPtr<ConstraintMkIIOptions>& GetConstraintOptions() const { return m_pOptions; }
    const TvkSharedPtr<ConstraintMetaData>& GetConstraintMetaData() const { return m_pMetaData; }
    void SetConstraintMetaData(const TvkSharedPtr<ConstraintMetaData>& metaData) { m_pMetaData = metaData; }
    std::uint32_t GetConstraintDefinitionId() const { return m_uiDefinitionId; }
    // The options' priority, by type when not set.
    DataModelIds::ObserverPriorityEnum GetPriority() const;
    ConstraintEngineMkII* GetConstraintEngineMkII() const { return m_pEngine; }

    const CXString& GetDebugOriginLocationString() const { return m_debugOriginLocation; }
    void SetDebugOriginLocationString(const CXString& text) { m_debugOriginLocation = text; }
    const CXString& GetDebugOriginMacroString() const { return m_debugOriginMacro; }
    void SetDebugOriginMacroString(const CXString& text) { m_debugOriginMacro = text; }
    const CXString& GetXmlDebugOutputString() const { return m_xmlDebugOutput; }
    void SetXmlDebugOutputString(const CXString& text) { m_xmlDebugOutput = text; }
    void SetIsXmlConstraint(bool isXml) { m_bIsXmlConstraint = isXml; }
    bool GetIsXmlConstraint() const { return m_bIsXmlConstraint; }
    void SetXmlGuidString(CXString guid) { m_xmlGuid = std::move(guid); }
    const CXString& GetXmlGuidString() const { return m_xmlGuid; }
    // Location and macro texts (and the XML text for a constraint-file
    // entry) from where the definition was written.
    void SetDebugOriginStrings(const CXString& file, std::int32_t line, const CXString& triggerText,
                               const CXString& targetText, const CXString& xmlText);
    void OutputXmlDebugString() const;
    void Dump() const {}

    // The same object, or equal triggers, targets and options.
    bool Equals(const ConstraintMkIIDefinition& other) const;
    bool operator==(const ConstraintMkIIDefinition& other) const { return this == &other; }
    bool operator<(const ConstraintMkIIDefinition& other) const { return m_uiDefinitionId < other.m_uiDefinitionId; }

    // The trigger's, then the target's.
    void GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const;
    void GetParticipatingFeatureIds(std::vector<FeatureId>& features) const;
    DataModelIds::FeatureParticipationInConstraintEnum DoesFeatureParticipate(const SettingIdentifier& setting) const;

    // Stores the engine and initialises both conditions at the priority.
    void Initialize(ConstraintEngineMkII* engine);
    // Expands into run-time constraints and hands them to the engine.
    void AddConstraints();
    bool IsListOfCollectionsFeatureInvolved(const TvkSharedPtr<FeatureInfo>& info);
    // The constraints of the list item that lacks them.
    void AddMissingListOfCollectionsConstraints(const TvkSharedPtr<FeatureInfo>& info, std::uint32_t itemIndex);

private:
    using Passes = std::vector<std::vector<TvkSharedPtr<FeatureInfo>>>;

    void NormalizeConstraintDefinition();
    // The state objects of each pass, or none when the entries' counts do
    // not fit together or an entry has no state object.
    Passes ExpandIntoPasses() const;
    void AddRunTimeConstraint(const std::vector<TvkSharedPtr<FeatureInfo>>& infos) const;

    ConstraintEngineMkII* m_pEngine = nullptr;  // not owned
    Condition m_trigger;
    Condition m_target;
    TvkSharedPtr<ConstraintMkIIOptions> m_pOptions;
    TvkSharedPtr<ConstraintMetaData> m_pMetaData;
    CXString m_debugOriginLocation;
    CXString m_debugOriginMacro;
    CXString m_xmlDebugOutput;
    bool m_bIsXmlConstraint = false;
    CXString m_xmlGuid;
    std::uint32_t m_uiDefinitionId;
    std::map<SettingIdentifier, bool> m_listOfCollectionsMemo;

    // Every constructor takes the next id.
    static std::atomic<std::uint32_t> s_uiNextConstraintDefinitionId;
};
