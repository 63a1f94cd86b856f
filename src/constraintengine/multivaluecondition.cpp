#include "constraintengine/multivaluecondition.h"

#include "datamodel/attributes/attributevalue.h"

MultiValueCondition::MultiValueCondition(const ConstrainableFeature& feature,
                                         DataModelIds::tagComparisonEnum comparison, const ValSet& values,
                                         const ConditionOptions& options, DerivedClassEnum kind)
    : SimpleCondition(feature, comparison, options, kind), m_pValSet(MakeTvkShared<ValSet>(values))
{
    const auto& treatment = GetConditionOptions().GetTreatmentOfUnspecified();
    if (!treatment) {
        return;
    }
    const bool unspecifiedSatisfies =
        (comparison == DataModelIds::EQUAL_TO && *treatment == ConditionOptions::OR_VALUE_IS_UNSPECIFIED) ||
        (comparison == DataModelIds::NOT_EQUAL_TO && *treatment == ConditionOptions::AND_VALUE_IS_NOT_UNSPECIFIED);
    // The feature's syntax comes from the dictionary: asked last.
    if (unspecifiedSatisfies && feature.GetUniqueSyntax() == AttributeValue::AVTE_OPTION) {
        m_pValSet->Add(ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED));
    }
}

MultiValueCondition::MultiValueCondition(const MultiValueCondition& other)
    : SimpleCondition(other), m_pValSet(other.m_pValSet)
{
}

MultiValueCondition::~MultiValueCondition() = default;

bool MultiValueCondition::IsConditionInvalidDueToInvolvingOnlyUnsupportedValues()
{
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    return false;
}

void MultiValueCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                     unsigned int& index, bool isTrigger)
{
    SimpleCondition::Specialize(constraint, infos, index, isTrigger);
    SetDefaultTreatmentOfUnspecified(m_pValSet->Contains(DataModelIds::VALUE_ENUM_UNSPECIFIED));
}

TvkSharedPtr<IConditionMkII> MultiValueCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new MultiValueCondition(*this));
}

TvkSharedPtr<IConditionMkII> MultiValueCondition::CloneToPreSpecializeState() const
{
    return TvkSharedPtr<IConditionMkII>(new MultiValueCondition(GetConstrainableFeature(), GetComparisonEnum(),
                                                                *m_pValSet, GetConditionOptions(), DCE_MULTI_VALUE));
}

bool MultiValueCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* multi = dynamic_cast<const MultiValueCondition*>(&other);
    return multi != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) && *m_pValSet == *multi->m_pValSet;
}

void MultiValueCondition::Dump(bool, std::uint64_t) const {}

CXString MultiValueCondition::GetValueToCompareDumpDisplayString(bool) const
{
    return m_pValSet->GetDumpDisplayString(false);
}
