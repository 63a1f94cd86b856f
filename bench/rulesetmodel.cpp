/*
 * Builds a data model whose features, values and constraints come from a numbered rule set, and
 * counts what the constraint engine does when one feature is set. RuleSetModel enters the
 * vocabulary, makes a Source, and has the model populated from it; the Source gives capabilities
 * and defaults, ranks the features and then runs the PairLoader that adds the constraints. Callers
 * speak in plain numbers, which the Source turns into ids and back. Set writes a value and lets
 * the observers run; SetCounted does the same with a CycleCounter registered for that one cycle.
 * The engine points at the Source's values, so the Source has to outlive the model.
 */
#include "rulesetmodel.h"

#include <array>
#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settings.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "devicelikemodel.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/observermanager/basefeaturechangeregistrationoperator.h"
#include "datamodel/translators/cpsssyntax.h"

namespace constraintsbench {

namespace {

using namespace DataModelIds;
using Values = std::array<ValueId, ConstraintRuleSet::kValuesPerFeature>;

// Finds the feature by its keyword, so EnterRuleSetVocabulary has to have covered this number
// first, as the RuleSetModel constructor sees to.
FeatureId RuleSetFeature(std::uint32_t feature)
{
    return FeatureId(CXString(ConstraintRuleSet::FeatureKeyword(feature).c_str()));
}

ValueId RuleSetValue(const FeatureId& feature, std::uint32_t value)
{
    return ValueId(feature, CXString(ConstraintRuleSet::ValueKeyword(value).c_str()));
}

// The index in the array is the value's number in the rule set; entry 0 serves as the feature's
// default.
Values RuleSetValues(const FeatureId& feature)
{
    Values values;
    for (std::uint32_t value = 0; value < values.size(); ++value) {
        values[value] = RuleSetValue(feature, value);
    }
    return values;
}

// "The feature holds the value", or with NOT_EQUAL_TO "holds another", as a
// constraint file's keyword test gives it.
Condition OptionIs(const FeatureId& feature, tagComparisonEnum comparison, const ValueId& value)
{
    return Condition(ConstrainableFeature(feature), comparison, value, ConditionOptions());
}

// Counts, while it lives, the writes of the features' current values (at
// once, each write alone) and the constraint runs of the cycle (once the
// constraint passes are done, before the cycle's end sets the run counts
// back).
class CycleCounter : public IObserver {
public:
    CycleCounter(DataModelManager& model, ConstraintEngineMkII& engine, std::uint32_t features)
        : m_model(model), m_engine(engine)
    {
        // The set is filled before the registration, so that the first notification already finds
        // it complete.
        for (std::uint32_t feature = 0; feature < features; ++feature) {
            m_features.insert(RuleSetFeature(feature).GetFeatureEnum());
        }
        Register(FeatureChangeRegisterOperator(m_model.GetFeatureChangeObserverManagerRef()));
    }
    ~CycleCounter() override
    {
        // Takes back exactly what the constructor registered. The counter holds the model by
        // reference, so it has to be gone before the model is.
        Register(FeatureChangeUnregisterOperator(m_model.GetFeatureChangeObserverManagerRef()));
    }
    CycleCounter(const CycleCounter&) = delete;
    CycleCounter& operator=(const CycleCounter&) = delete;

    void ProcessNotification(const INotification& notification, std::uint32_t deliveryNumber) override
    {
        // The observer is registered at two priorities, and the number tells the deliveries apart:
        // this branch is the delayed one, where the engine's totals are read, and what follows is
        // the immediate one, where single writes are counted.
        if (deliveryNumber != OBSERVER_PRIORITY_IMMEDIATE_NOTIFICATION) {
            std::uint32_t runs = 0;
            std::uint32_t idle = 0;
            for (const TvkSharedPtr<ConstraintMkII>& constraint : m_engine.GetConstraints()) {
                runs += constraint->GetRunCount();
                idle += constraint->GetIdleRunCount();
            }
            // Each delivery sums over all constraints afresh, so the highest total is kept instead
            // of adding them up. Totals of 40 and then 55 give 55, and a later 0 after a reset
            // changes nothing.
            m_runs = std::max(m_runs, runs);
            m_idle = std::max(m_idle, idle);
            return;
        }
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&notification);
        // The registration is for any feature, so changes outside the rule set arrive too and are
        // dropped here. The cast gives null for other kinds of notification.
        if (change != nullptr && m_features.count(change->GetSettingIdWithContext().GetLeafFeatureEnum()) != 0) {
            ++m_writes;
        }
    }

    std::uint32_t GetRuns() const { return m_runs; }
    std::uint32_t GetIdleRuns() const { return m_idle; }
    std::uint32_t GetWrites() const { return m_writes; }

private:
    // Shared by constructor and destructor, which pass the register or the unregister operator, so
    // that the two cannot drift apart in what they cover.
    void Register(const BaseFeatureChangeRegistrationOperator& op) const
    {
        for (const std::uint32_t priority : {OBSERVER_PRIORITY_IMMEDIATE_NOTIFICATION, OBSERVER_PRIORITY_DELAYED}) {
            BaseFeatureChangeRegistrationOperator::Apply(op, *this, SETTINGS_CURRENT,
                                                         SettingIdentifier(FEATURE_ENUM_ANY),
                                                         FEAT_CHANGE_VALUE_CHANGED, priority);
        }
    }

    DataModelManager& m_model;
    ConstraintEngineMkII& m_engine;
    std::unordered_set<std::int32_t> m_features;
    std::uint32_t m_runs = 0;
    std::uint32_t m_idle = 0;
    std::uint32_t m_writes = 0;
};

}  // namespace

void EnterRuleSetVocabulary(std::uint32_t features)
{
    for (std::uint32_t feature = 0; feature < features; ++feature) {
        const CXString name(ConstraintRuleSet::FeatureKeyword(feature).c_str());
        // The ids outlive a single model, so a second model in the same process finds them here. A
        // feature skipped this way gets no new values either.
        if (FeatureId::DoesFeatureIdExist(name)) {
            continue;
        }
        // What the data model makes of a feature a device reports.
        const FeatureId id = FeatureId::CreateNewFeature(
            name, AttributeValue::AVTE_OPTION, DM_MODE_DOC_AND_DEVICE, E_CAPSOURCE_DEVICE, E_NOT_CPSS_DEFINED,
            E_REQUIRED_MAYBE, E_IMMUTABLE_NEVER, E_NOT_STATUS, E_TKIF_PRINT_EXPORT_AND_IMPORT, E_NOT_CODE_DRIVEN,
            E_DEVMODE_SAVE_AND_LOAD, E_SAVED_SETTINGS_SAVE_AND_LOAD, E_DEFAULT_SETTINGS_SAVE_AND_LOAD,
            E_DRIVER_DEFAULTS_FULL_PARTICIPATION, E_STOCK_LIST_NO_PARTICIPATION, E_CAPABILITIES_FULLY_VALIDATED,
            E_NOT_STATE_ONLY, E_NOT_A_PARENT, E_DOES_NOT_HAVE_XXX_DEFAULT, FeatureIdList(),
            CpssSyntax(CpssSyntax::ECPSS_KEYWORD), FEATURE_ENUM_ANY, nullptr);
        // Capabilities and values are both made for the id, so the feature has to be created
        // first.
        CapabilityId::EnsureCapabilityIdsExistForFeature(id);
        for (std::uint32_t value = 0; value < ConstraintRuleSet::kValuesPerFeature; ++value) {
            ValueId::CreateNewValue(id, CXString(ConstraintRuleSet::ValueKeyword(value).c_str()),
                                    VALUE_ENUM_UNSPECIFIED);
        }
    }
}

PairLoader PairsInCode(const ConstraintRuleSet& rules)
{
    // Holds the rule set by reference: it has to live until the loader has run, which happens
    // while the RuleSetModel is constructed.
    return [&rules](SourceDataIntegratorInterfaces& integrator) {
        IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
        // A pair with trigger feature 3, value 1 and target feature 5, value 2 reads: while
        // feature 3 holds value 1, feature 5 must not hold value 2.
        for (const RestrictionPair& pair : rules.GetPairs()) {
            const FeatureId trigger = RuleSetFeature(pair.triggerFeature);
            const FeatureId target = RuleSetFeature(pair.targetFeature);
            constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(
                OptionIs(trigger, EQUAL_TO, RuleSetValue(trigger, pair.triggerValue)),
                OptionIs(target, NOT_EQUAL_TO, RuleSetValue(target, pair.targetValue)), ConstraintMkIIOptions()));
        }
    };
}

PairLoader OscillatingPair()
{
    return [](SourceDataIntegratorInterfaces& integrator) {
        IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
        // Both constraints wake on feature 0 holding value 1. One then forbids value 0 of feature
        // 1 and the other demands it, so satisfying either breaks the other. Since value 0 is the
        // default throughout, the pair sleeps until feature 0 is set to 1. The model needs at
        // least two features for this.
        const FeatureId trigger = RuleSetFeature(0);
        const FeatureId target = RuleSetFeature(1);
        const Condition triggered = OptionIs(trigger, EQUAL_TO, RuleSetValue(trigger, 1));
        const ValueId first = RuleSetValue(target, 0);
        constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(
            triggered, OptionIs(target, NOT_EQUAL_TO, first), ConstraintMkIIOptions()));
        // Forced, at the restriction's priority, so that the two take turns.
        ConstraintMkIIOptions keepInStep(ConstraintMkIIOptions::CT_INTERATTRIBUTE_SYNCHRONIZATION);
        keepInStep.SetPriority(OBSERVER_PRIORITY_CONSTRAINTS);
        constraints.AddConstraint(
            MakeTvkShared<ConstraintMkIIDefinition>(triggered, OptionIs(target, EQUAL_TO, first), keepInStep));
    };
}

PairLoader PairsFromConstraintFile(const std::string& path)
{
    // The path is copied into the loader, so the caller's string need not outlive this call.
    return [path](SourceDataIntegratorInterfaces& integrator) {
        integrator.ImportXmlConstraints(CXString(path.c_str()));
    };
}

// Supplies the model's source data and translates between the rule set's numbers and the data
// model's ids. It keeps the ids for as long as the model lives, as the engine's conditions refer
// to them.
class RuleSetModel::Source : public DataSource {
public:
    Source(std::uint32_t features, PairLoader loader) : m_loader(std::move(loader))
    {
        for (std::uint32_t feature = 0; feature < features; ++feature) {
            m_features.push_back(RuleSetFeature(feature));
            m_values.push_back(RuleSetValues(m_features.back()));
            for (std::uint32_t value = 0; value < ConstraintRuleSet::kValuesPerFeature; ++value) {
                // The way back from a value's enum to its number, for Number. One map serves all
                // features, and emplace leaves an enum that is already there with its first
                // number.
                m_numbers.emplace(m_values.back()[value].GetValueEnum(), value);
            }
        }
    }

    // The order matters: features and options are declared first, then the defaults, then the
    // ranks, and the constraints come last, when the features they name are known and ranked.
    void IntegrateSourceData(SourceDataIntegratorInterfaces& integrator) override
    {
        ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
        capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(), m_features, true);
        // Required, as a PPD's PickOne options are: one value always holds.
        capabilities.AddListOfFeaturesRequiredCapability(SettingIdentifier(), m_features, true);
        const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();
        for (std::size_t feature = 0; feature < m_features.size(); ++feature) {
            const Values& values = m_values[feature];
            capabilities.AddOptionsCapability(SettingIdentifier(m_features[feature]),
                                              std::vector<ValueId>(values.begin(), values.end()), false);
            // Value 0, so a fresh model starts with all features at 0.
            defaults.GetOptionFeature(m_features[feature]).SetValue(values.front());
        }
        // The features rank after the priority table in their number order:
        // every pair's trigger outranks its target, so no restriction is
        // dormant.
        auto& engine = dynamic_cast<ConstraintEngineMkII&>(integrator.GetConstraintsIntegrator());
        // Goes before the loop, so that the rule set's features are indexed after the settings
        // this registers.
        engine.GetHost().RegisterContextSettings(engine);
        for (const FeatureId& feature : m_features) {
            engine.AddSettingIndex(SettingIdentifier(feature));
        }
        // An empty loader is allowed and gives a model without rule set constraints.
        if (m_loader) {
            m_loader(integrator);
        }
    }
    void UpdateCurrentSettings(FeatureServices&) override {}

    // Feature and Value use at, so a number out of range throws std::out_of_range and never reads
    // past the vectors.
    const FeatureId& Feature(std::uint32_t feature) const { return m_features.at(feature); }
    const ValueId& Value(std::uint32_t feature, std::uint32_t value) const { return m_values.at(feature).at(value); }
    std::uint32_t Number(const ValueId& value) const
    {
        const auto found = m_numbers.find(value.GetValueEnum());
        return found != m_numbers.end() ? found->second : kNoValue;
    }

private:
    PairLoader m_loader;
    std::vector<FeatureId> m_features;
    std::vector<Values> m_values;
    std::unordered_map<std::int32_t, std::uint32_t> m_numbers;
};

RuleSetModel::RuleSetModel(std::uint32_t features, PairLoader loader) : m_features(features)
{
    // Comes first because the Source looks its ids up by keyword in its constructor.
    EnterRuleSetVocabulary(features);
    m_pSource = std::make_unique<Source>(features, std::move(loader));
    m_pModel = std::make_unique<DataModelManager>(DM_MODE_DOCUMENT, CXString(), devicelikemodel::NoProductStrings(), nullptr, false,
                                                  false);
    // The list lends the model a plain pointer; the Source stays owned by m_pSource.
    std::vector<DataSource*> sources{m_pSource.get()};
    m_pModel->PopulateFromSourceData(sources, false);
}

RuleSetModel::~RuleSetModel()
{
    // The model goes first: its engine holds conditions that point at the
    // source's values.
    m_pModel.reset();
}

// The write alone reaches only the immediate observers. NotifyObservers then runs the rest of the
// cycle, so the values are settled when this returns.
void RuleSetModel::Set(std::uint32_t feature, std::uint32_t value)
{
    m_pModel->GetCurrentSettingsRef().SetOptionValue(SettingIdentifier(m_pSource->Feature(feature)),
                                                     m_pSource->Value(feature, value));
    m_pModel->NotifyObservers();
}

CycleCounts RuleSetModel::SetCounted(std::uint32_t feature, std::uint32_t value)
{
    // Taken before the counter exists, to be compared with the values after the cycle.
    const std::vector<std::uint32_t> before = GetValues();
    CycleCounts counts;
    {
        // The block limits the counter to this one cycle: it is unregistered before the values are
        // read again.
        const CycleCounter counter(*m_pModel, Engine(), m_features);
        Set(feature, value);
        counts.runs = counter.GetRuns();
        counts.idle = counter.GetIdleRuns();
        // One write is the caller's own and the rest are the constraints': 4 writes count as 3.
        // The test for zero keeps the unsigned subtraction from wrapping round when nothing was
        // written, for instance when no value change was reported.
        counts.writes = counter.GetWrites() > 0 ? counter.GetWrites() - 1 : 0;
    }
    const std::vector<std::uint32_t> after = GetValues();
    for (std::uint32_t other = 0; other < m_features; ++other) {
        // Compares only start and end, without the feature that was set. A target that went from 0
        // to 1 and back to 0 adds two to the writes but nothing here.
        counts.changed += other != feature && before[other] != after[other] ? 1 : 0;
    }
    return counts;
}

std::vector<std::uint32_t> RuleSetModel::GetValues() const
{
    const Settings& current = m_pModel->GetCurrentSettingsRef();
    std::vector<std::uint32_t> values(m_features);
    for (std::uint32_t feature = 0; feature < m_features; ++feature) {
        ValueId value;
        const bool specified =
            current.GetOptionValue(SettingIdentifier(m_pSource->Feature(feature)), value) == SETTING_SPECIFIED;
        // kNoValue stands both for an unspecified setting and for a value that is not one of the
        // rule set's.
        values[feature] = specified ? m_pSource->Number(value) : kNoValue;
    }
    return values;
}

void RuleSetModel::Restore(const std::vector<std::uint32_t>& values)
{
    // Lets the loop write only what differs, so that restoring an unchanged state sets nothing.
    const std::vector<std::uint32_t> now = GetValues();
    m_pModel->BeginMassSet();
    for (std::uint32_t feature = 0; feature < m_features; ++feature) {
        // The list has to cover all features of the model, as one from GetValues does; a shorter
        // one makes at throw.
        if (now[feature] != values.at(feature)) {
            m_pModel->GetCurrentSettingsRef().SetOptionValue(SettingIdentifier(m_pSource->Feature(feature)),
                                                             m_pSource->Value(feature, values[feature]));
        }
    }
    m_pModel->EndMassSet();
    // One notification after the whole set, where calling Set per feature would run a cycle for
    // each and let constraints act on half-restored values.
    m_pModel->NotifyObservers();
}

// The same engine the Source ranks the features in; the cast throws std::bad_cast if the model
// holds another kind.
ConstraintEngineMkII& RuleSetModel::Engine() const
{
    return dynamic_cast<ConstraintEngineMkII&>(m_pModel->GetConstraintsIntegrator());
}

}  // namespace constraintsbench
