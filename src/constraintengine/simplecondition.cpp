/*
 * Implements the parts of a condition on one setting that do not depend on what the setting is
 * compared with. Initialize interns the feature, and Specialize then binds the setting's state
 * object, to which priorities, change checks and support checks are delegated. Until it is bound,
 * the condition counts as executable, applicable and unchanged. The support checks may leave an
 * evaluation override in the base class, which EvaluateOverride turns into a fixed state, so they
 * have to run before it. Copies share the feature, the state object and the options.
 */
#include "constraintengine/simplecondition.h"

#include "constraintengine/constraintenginemkii.h"
#include "constraintengine/constraintmkii.h"
#include "constraintengine/featureinfo.h"
#include "constraintengine/iconstraintenginemkiihost.h"
#include "constraintengine/optionbasefeatureinfo.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSimpleConditionSource = "constraintengine/simplecondition";

// One row per comparison: its logical negation and the name shown in debug output.
struct ComparisonDescription {
    DataModelIds::tagComparisonEnum comparison;
    DataModelIds::tagComparisonEnum inverse;
    const char* name;
};

// Every inverse has a row of its own that points back, so inverting twice gives the original
// comparison. The negation of LESS_THAN is GREATER_THAN_OR_EQUAL_TO, not GREATER_THAN, because
// equality has to fall on one of the two sides. A new comparison needs its row and that of its
// inverse.
const ComparisonDescription kComparisonDescriptions[] = {
    {DataModelIds::EQUAL_TO, DataModelIds::NOT_EQUAL_TO, "EQUAL_TO"},
    {DataModelIds::NOT_EQUAL_TO, DataModelIds::EQUAL_TO, "NOT_EQUAL_TO"},
    {DataModelIds::LESS_THAN, DataModelIds::GREATER_THAN_OR_EQUAL_TO, "LESS_THAN"},
    {DataModelIds::GREATER_THAN, DataModelIds::LESS_THAN_OR_EQUAL_TO, "GREATER_THAN"},
    {DataModelIds::LESS_THAN_OR_EQUAL_TO, DataModelIds::GREATER_THAN, "LESS_THAN_OR_EQUAL_TO"},
    {DataModelIds::GREATER_THAN_OR_EQUAL_TO, DataModelIds::LESS_THAN, "GREATER_THAN_OR_EQUAL_TO"},
    {DataModelIds::EQUAL_TO_INVERSE_OF, DataModelIds::NOT_EQUAL_TO_INVERSE_OF, "EQUAL_TO_INVERSE_OF"},
    {DataModelIds::NOT_EQUAL_TO_INVERSE_OF, DataModelIds::EQUAL_TO_INVERSE_OF, "NOT_EQUAL_TO_INVERSE_OF"},
    {DataModelIds::CONTAINS, DataModelIds::DOES_NOT_CONTAIN, "CONTAINS"},
    {DataModelIds::DOES_NOT_CONTAIN, DataModelIds::CONTAINS, "DOES_NOT_CONTAIN"},
};

// Null for a comparison without a row; both callers then supply a fallback of their own.
const ComparisonDescription* FindComparisonDescription(DataModelIds::tagComparisonEnum comparison)
{
    for (const ComparisonDescription& description : kComparisonDescriptions) {
        if (description.comparison == comparison) {
            return &description;
        }
    }
    return nullptr;
}

}  // namespace

// Creates an empty feature and empty options instead of leaving null pointers, because the other
// methods dereference both without a test. The state object stays null until Specialize.
SimpleCondition::SimpleCondition()
    : IConditionMkII(DCE_SINGLE_VALUE),
      m_pFeature(MakeTvkShared<ConstrainableFeature>()),
      m_pOptions(MakeTvkShared<ConditionOptions>())
{
}

// The feature is copied and the options are cloned, so a later SetTreatmentOfUnspecified does not
// reach the caller's object.
SimpleCondition::SimpleCondition(const ConstrainableFeature& feature, DataModelIds::tagComparisonEnum comparison,
                                 const ConditionOptions& options, DerivedClassEnum kind)
    : IConditionMkII(kind),
      m_pFeature(MakeTvkShared<ConstrainableFeature>(feature)),
      m_pOptions(options.Clone().release()),
      m_eComparison(comparison)
{
}

// Copies the pointers, not the objects. A treatment set through one copy is therefore seen by the
// other, unlike in the constructor that clones its options.
SimpleCondition::SimpleCondition(const SimpleCondition& other)
    : IConditionMkII(other),
      m_pFeature(other.m_pFeature),
      m_pFeatureInfo(other.m_pFeatureInfo),
      m_pOptions(other.m_pOptions),
      m_eComparison(other.m_eComparison)
{
}

SimpleCondition::~SimpleCondition() = default;

SimpleCondition& SimpleCondition::operator=(const SimpleCondition& other)
{
    if (this != &other) {
        IConditionMkII::operator=(other);
        m_pFeature = other.m_pFeature;
        m_pFeatureInfo = other.m_pFeatureInfo;
        m_pOptions = other.m_pOptions;
        m_eComparison = other.m_eComparison;
    }
    return *this;
}

bool SimpleCondition::DoesFeatureParticipate(const SettingIdentifier& setting) const
{
    return m_pFeature->IsRepresented(setting);
}

bool SimpleCondition::DoesContextParticipate(const SettingIdentifier& context) const
{
    return m_pFeature->IsContextInvolved(context);
}

// True only when the setting is unsupported and the options prescribe no answer for that case. If
// they do prescribe one, the condition stays valid and the answer is left as the evaluation
// override.
bool SimpleCondition::IsConditionInvalidDueToUnsupportedFeatures()
{
    // Drops the answer of an earlier check; without this a condition forced true while its setting
    // was unsupported would stay forced after support came back.
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    if (!m_pFeatureInfo || m_pFeatureInfo->QueryCapabilityState()) {
        return false;
    }
    return !ApplyUnsupportedFeatureTreatment();
}

// Reports the bare fact without looking at the options and, unlike the check above, leaves the
// override alone.
bool SimpleCondition::DoesConditionReferenceUnsupportedFeatures() const
{
    return m_pFeatureInfo && !m_pFeatureInfo->QueryCapabilityState();
}

// Tests the setting first and its values second, so the treatment for unsupported values matters
// only when the setting itself is supported. In both cases an override makes the condition usable
// with a fixed answer, and the lack of one makes it invalid.
IConditionMkII::ConditionExecutableStateEnum SimpleCondition::GetConditionExecutableState()
{
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    if (!m_pFeatureInfo) {
        return CES_EXECUTABLE;
    }
    if (!m_pFeatureInfo->QueryCapabilityState()) {
        return ApplyUnsupportedFeatureTreatment() ? CES_OVERRIDDEN_FEATURE_UNSUPPORTED : CES_INVALID_FEATURE_UNSUPPORTED;
    }
    if (!IsConditionInvalidDueToInvolvingOnlyUnsupportedValues()) {
        return CES_EXECUTABLE;
    }
    return ApplyAllValuesUnsupportedTreatment() ? CES_OVERRIDDEN_ONLY_UNSUPPORTED_VALUES
                                                : CES_INVALID_ONLY_UNSUPPORTED_VALUES;
}

// True when the options give a fixed answer, which is stored as the override. On false nothing is
// stored, so callers clear the override beforehand.
bool SimpleCondition::ApplyUnsupportedFeatureTreatment()
{
    switch (m_pOptions->GetInterpretedTreatmentOfUnsupportedFeature()) {
    case ConditionOptions::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED:
        SetConditionEvaluationOverrideEnum(CEO_EVALUATE_TRUE);
        return true;
    case ConditionOptions::CONDITION_FALSE_IF_FEATURE_UNSUPPORTED:
        SetConditionEvaluationOverrideEnum(CEO_EVALUATE_FALSE);
        return true;
    default:
        return false;
    }
}

// The counterpart for a supported setting whose involved values are all unsupported; it writes the
// same override and relies on the same clearing by its caller.
bool SimpleCondition::ApplyAllValuesUnsupportedTreatment()
{
    switch (m_pOptions->GetInterpretedTreatmentIfOnlyInvolvesUnsupportedValues()) {
    case ConditionOptions::CONDITION_TRUE_IF_ALL_VALUES_UNSUPPORTED:
        SetConditionEvaluationOverrideEnum(CEO_EVALUATE_TRUE);
        return true;
    case ConditionOptions::CONDITION_FALSE_IF_ALL_VALUES_UNSUPPORTED:
        SetConditionEvaluationOverrideEnum(CEO_EVALUATE_FALSE);
        return true;
    default:
        return false;
    }
}

// Needs only the feature id, so it can be asked before Specialize has bound a state object.
bool SimpleCondition::CanCapabilityConstraintIncludeThisCondition(ConstraintEngineMkII& engine) const
{
    return engine.GetHost().IsNotStatusFeature(m_pFeature->GetFeatureId());
}

// A bound setting must be applicable and also have its context value specified.
bool SimpleCondition::AreFeaturesApplicable() const
{
    return !m_pFeatureInfo || (m_pFeatureInfo->IsApplicable() && m_pFeatureInfo->IsContextValueSpecified());
}

// With a single setting the answer is all or nothing, never a partial change.
IConditionMkII::ValueChangeEnum SimpleCondition::IsValueChanged()
{
    return m_pFeatureInfo && m_pFeatureInfo->IsValueChanged() ? VC_ALL_CHANGED : VC_NONE_CHANGED;
}

void SimpleCondition::GetParticipatingFeatureIds(std::vector<FeatureId>& features) const
{
    features.push_back(m_pFeature->GetFeatureId());
}

// The returned state counts only when overridden comes back true; the CS_FALSE at the end is a
// filler that the caller must ignore. An override gives the ALWAYS states, which
// IsCapabilityConstraint accepts, while a plain CS_TRUE would not pass there.
DataModelIds::ConditionStateEnum SimpleCondition::EvaluateOverride(bool& overridden) const
{
    overridden = true;
    switch (GetConditionEvaluationOverrideEnum()) {
    case CEO_EVALUATE_TRUE:
        return DataModelIds::CS_ALWAYS_TRUE;
    case CEO_EVALUATE_FALSE:
        return DataModelIds::CS_ALWAYS_FALSE;
    case CEO_NONE:
        break;
    }
    overridden = false;
    return DataModelIds::CS_FALSE;
}

// A true result keeps its reason: fixed becomes CS_ALWAYS_TRUE, and one owed to the job level
// keeps its own state. Whatever is not listed becomes CS_FALSE, so CS_ALWAYS_FALSE never comes
// from here.
DataModelIds::ConditionStateEnum SimpleCondition::TranslateValueConditionResult(
    FeatureInfo::ValueConditionResultEnum result)
{
    switch (result) {
    case FeatureInfo::VCR_TRUE:
        return DataModelIds::CS_TRUE;
    case FeatureInfo::VCR_TRUE_FIXED:
        return DataModelIds::CS_ALWAYS_TRUE;
    case FeatureInfo::VCR_TRUE_BY_JOB_LEVEL_VALUE:
        return DataModelIds::CS_TRUE_BY_JOB_LEVEL_VALUE;
    default:
        return DataModelIds::CS_FALSE;
    }
}

// With one setting, the lowest priority is simply that setting's. This one reads the feature's own
// priority, whereas GetLowestPriority goes through the cached one. Default restrictions are
// weighed against this natural priority of their trigger.
FeaturePriority SimpleCondition::GetLowestNaturalPriority()
{
    return m_pFeatureInfo ? m_pFeatureInfo->GetFeaturePriority() : FeaturePriority();
}

FeaturePriority SimpleCondition::GetLowestPriority()
{
    return m_pFeatureInfo ? m_pFeatureInfo->EnsureCachedPriority() : FeaturePriority();
}

void SimpleCondition::GetRepresentedFeatures(std::vector<TvkSharedPtr<FeatInfosWithCursor>>& features) const
{
    features.push_back(RepresentedFeaturesOf(*m_pFeature));
}

void SimpleCondition::Initialize(ConstraintEngineMkII* engine, DataModelIds::ObserverPriorityEnum priority)
{
    IConditionMkII::Initialize(engine, priority);
    InternFeature(engine, m_pFeature, priority);
}

// Each call consumes one entry and moves the index on, so conditions that share the list must be
// specialized in the order of its entries.
void SimpleCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                 unsigned int& index, bool /*isTrigger*/)
{
    m_pFeatureInfo = TakeFeatureInfo(constraint, infos, index);
}

bool SimpleCondition::IsEqual(const IConditionMkII& other) const
{
    const auto* simple = dynamic_cast<const SimpleCondition*>(&other);
    if (simple == nullptr) {
        return false;
    }
    // Options are compared by content, so separately cloned but equal ones match. Nothing is said
    // here about a compared value.
    return m_eComparison == simple->m_eComparison && *m_pOptions == *simple->m_pOptions &&
           AreSameTestedSetting(*m_pFeature, m_pFeatureInfo, *simple->m_pFeature, simple->m_pFeatureInfo);
}

void SimpleCondition::ClearCachedFeatureAndValueStates(const ConstraintMkII* constraint, bool triggerNoLongerHolds)
{
    if (m_pFeatureInfo) {
        m_pFeatureInfo->ClearCachedStatesForConstraint(constraint, triggerNoLongerHolds);
    }
}

// Hands out a clone, so the caller's value does not change with the one the state object holds. A
// missing value becomes the unspecified option, whatever kind the setting has.
TvkSharedPtr<AttributeValue> SimpleCondition::CurrentValueOrUnspecified(FeatureInfo& info)
{
    const TvkSharedPtr<AttributeValue> current = info.GetCurrentValue();
    if (!current) {
        return OptionBaseFeatureInfo::MakeOptionValue(ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED));
    }
    return TvkSharedPtr<AttributeValue>(current->Clone().release());
}

// Supported values may be removed only for a restriction that permits it and whose state cannot
// change. With CS_TRUE the trigger might stop holding later, so it does not qualify.
bool SimpleCondition::IsCapabilityConstraint(DataModelIds::ConditionStateEnum state, const ConstraintMkII* constraint)
{
    const ConstraintMkIIOptions& options = constraint->GetConstraintOptions();
    return options.GetConstraintType() == ConstraintMkIIOptions::CT_INTERATTRIBUTE_RESTRICTION &&
           options.GetAllowOrPreventCapabilityRemovalEnum() != ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL &&
           (state == DataModelIds::CS_ALWAYS_FALSE || state == DataModelIds::CS_ALWAYS_TRUE);
}

// LESS_THAN gives GREATER_THAN_OR_EQUAL_TO; a comparison without a row gives NOT_EQUAL_TO.
DataModelIds::tagComparisonEnum SimpleCondition::GetInverseComparisonEnum(DataModelIds::tagComparisonEnum comparison)
{
    const ComparisonDescription* description = FindComparisonDescription(comparison);
    return description != nullptr ? description->inverse : DataModelIds::NOT_EQUAL_TO;
}

CXString SimpleCondition::GetDebugDisplayStringForComparisonEnum(DataModelIds::tagComparisonEnum comparison)
{
    const ComparisonDescription* description = FindComparisonDescription(comparison);
    return description != nullptr ? CXString(description->name) : CXString("[not cached]!");
}

void SimpleCondition::SetTreatmentOfUnspecified(ConditionOptions::TreatmentOfUnspecifiedEnum treatment)
{
    m_pOptions->SetTreatmentOfUnspecifiedEnum(treatment);
}

// An explicitly chosen treatment is never overwritten. The default lets unspecified satisfy the
// condition where the plain comparison would: EQUAL_TO {A} excludes it, EQUAL_TO naming
// unspecified admits it, NOT_EQUAL_TO {A} admits it, and NOT_EQUAL_TO naming unspecified excludes
// it.
void SimpleCondition::SetDefaultTreatmentOfUnspecified(bool namesUnspecified)
{
    if (m_pOptions->GetTreatmentOfUnspecified()) {
        return;
    }
    // Comparisons other than these two, the orderings included, are handled like NOT_EQUAL_TO.
    const bool positive = m_eComparison == DataModelIds::EQUAL_TO || m_eComparison == DataModelIds::CONTAINS;
    SetTreatmentOfUnspecified(positive != namesUnspecified ? ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED
                                                           : ConditionOptions::OR_VALUE_IS_UNSPECIFIED);
}

TvkSharedPtr<FeatureInfo> SimpleCondition::TakeFeatureInfo(ConstraintMkII* constraint,
                                                           const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                                           unsigned int& index)
{
    // A short list and a null entry are both refused before the index moves, so a condition is
    // never bound to a missing state object.
    if (index >= infos.size() || !infos[index]) {
        ThrowTavikException<ExceptionIndexOutOfBounds>(kSimpleConditionSource, __LINE__, "SimpleCondition::Specialize");
    }
    const TvkSharedPtr<FeatureInfo>& info = infos[index++];
    // A null constraint is allowed: the state object is taken but nothing is registered as
    // depending on it.
    if (constraint != nullptr) {
        info->AddDependentCondition(constraint);
    }
    return info;
}

// Takes the pointer by reference, so it is the condition's own member that is handed to the host.
// Without an engine the feature stays as it is.
void SimpleCondition::InternFeature(ConstraintEngineMkII* engine, TvkSharedPtr<ConstrainableFeature>& feature,
                                    DataModelIds::ObserverPriorityEnum priority)
{
    if (engine != nullptr) {
        engine->GetHost().InternConstrainableFeature(feature, priority);
    }
}

TvkSharedPtr<FeatInfosWithCursor> SimpleCondition::RepresentedFeaturesOf(const ConstrainableFeature& feature)
{
    auto entry = MakeTvkShared<FeatInfosWithCursor>();
    feature.GetAllRepresentedFeatures(entry->first);
    // The cursor has to be set after the container is filled, since filling it could invalidate an
    // earlier iterator. It points into this very entry, which is why the entry is passed on by
    // pointer: a copy's cursor would still refer to the original's container.
    entry->second = entry->first.begin();
    return entry;
}

// Once both sides are bound, the setting identifiers decide, so differently described features
// that resolve to one setting are the same. If either side is unbound, the features themselves are
// compared.
bool SimpleCondition::AreSameTestedSetting(const ConstrainableFeature& feature, const TvkSharedPtr<FeatureInfo>& info,
                                           const ConstrainableFeature& otherFeature,
                                           const TvkSharedPtr<FeatureInfo>& otherInfo)
{
    if (info && otherInfo) {
        return info->GetSettingIdentifier() == otherInfo->GetSettingIdentifier();
    }
    return feature == otherFeature;
}
