// What a condition speaks of: a feature together with the contexts in which
// it is meant (the job level, the front cover, any insert, ...), either the
// contexts given or every context except them. The context set is shared by
// copies and never changed through this class.
//
// When a definition is expanded, GetAllRepresentedFeatures turns the pair
// into the state objects of every setting it stands for in the live data
// model, every existing instance of a list item included.
#pragma once

#include <cstdint>
#include <vector>

#include "constraintengine/constraintengineids.h"
#include "constraintengine/contextset.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/tvksharedptr.h"

class ConstraintEngineMkII;
class FeatureInfo;

class ConstrainableFeature : public FeatureId {
public:
    // The job collection feature with no context.
    ConstrainableFeature();
    // The feature at the job level.
    explicit ConstrainableFeature(DataModelIds::tagFeatureEnum feature);
    explicit ConstrainableFeature(const FeatureId& feature);
    // The setting's leaf feature in the setting's context.
    explicit ConstrainableFeature(const SettingIdentifier& setting);
    ConstrainableFeature(const FeatureId& feature, const SettingIdentifier& context);
    // A copy of the contexts.
    ConstrainableFeature(const FeatureId& feature, const ContextSet& contexts,
                         DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude);
    // The contexts shared; an empty pointer stands for no context.
    ConstrainableFeature(const FeatureId& feature, const TvkSharedPtr<ContextSet>& contexts,
                         DataModelIds::tagSetIncludeOrExcludeEnum includeOrExclude);
    // Shares the contexts and takes the engine over.
    ConstrainableFeature(const ConstrainableFeature& other);
    ~ConstrainableFeature() override;
    ConstrainableFeature& operator=(const ConstrainableFeature& other);

    const FeatureId& GetFeatureId() const { return *this; }
    ContextSetIterator GetContextSetIterator() const { return m_pContexts->GetIterator(); }
    unsigned int GetNumberOfContexts() const { return m_pContexts->GetSize(); }
    DataModelIds::tagSetIncludeOrExcludeEnum GetIncludeOrExcludeEnum() const { return m_eIncludeOrExclude; }
    void Initialize(ConstraintEngineMkII* engine) { m_pEngine = engine; }

    // Whether the setting is one this feature stands for.
    bool IsRepresented(const SettingIdentifier& setting) const;
    // Whether the path leads into one of the contexts.
    bool IsContextInvolved(const SettingIdentifier& context) const;
    // Appends the state objects of the settings this feature stands for,
    // context by context, made by the engine's host where missing. Needs the
    // engine (ExceptionInvalidArgumentNullPointer without one).
    void GetAllRepresentedFeatures(std::vector<TvkSharedPtr<FeatureInfo>>& infos) const;

    // Feature, include-or-exclude and the contexts in order; the engine
    // takes no part.
    bool operator==(const ConstrainableFeature& other) const;
    bool operator<(const ConstrainableFeature& other) const;

    using FeatureId::Dump;
    void Dump(bool, std::uint64_t) const {}

private:
    TvkSharedPtr<ContextSet> m_pContexts;
    DataModelIds::tagSetIncludeOrExcludeEnum m_eIncludeOrExclude = DataModelIds::SET_INCLUDE;
    ConstraintEngineMkII* m_pEngine = nullptr;  // not owned
};
