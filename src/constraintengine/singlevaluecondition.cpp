#include "constraintengine/singlevaluecondition.h"

#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kSingleValueConditionSource = "constraintengine/singlevaluecondition";

bool IsUnspecifiedOptionValue(const AttributeValue& value)
{
    if (value.GetAttributeValueType() != AttributeValue::AVTE_OPTION) {
        return false;
    }
    const auto& option = static_cast<const OptionValue&>(value);
    return option.GetValue().GetAttributeIdType() == AttributeId::ATTRID_VALUEID &&
           option.GetValueIdValueIncludeUnspecified().GetValueEnum() == DataModelIds::VALUE_ENUM_UNSPECIFIED;
}

}  // namespace

SingleValueCondition::SingleValueCondition(const ConstrainableFeature& feature,
                                           DataModelIds::tagComparisonEnum comparison,
                                           std::unique_ptr<AttributeValue> value, const ConditionOptions& options)
    : SimpleCondition(feature, comparison, options, DCE_SINGLE_VALUE)
{
    if (!value) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kSingleValueConditionSource, __LINE__,
                                                                 "SingleValueCondition::SingleValueCondition");
    }
    m_pValue = TvkSharedPtr<AttributeValue>(value.release());
}

SingleValueCondition::SingleValueCondition(const SingleValueCondition& other)
    : SimpleCondition(other), m_pValue(other.m_pValue)
{
}

SingleValueCondition::~SingleValueCondition() = default;

bool SingleValueCondition::IsConditionInvalidDueToInvolvingOnlyUnsupportedValues()
{
    SetConditionEvaluationOverrideEnum(CEO_NONE);
    return false;
}

void SingleValueCondition::Specialize(ConstraintMkII* constraint, const std::vector<TvkSharedPtr<FeatureInfo>>& infos,
                                      unsigned int& index, bool isTrigger)
{
    SimpleCondition::Specialize(constraint, infos, index, isTrigger);
    SetDefaultTreatmentOfUnspecified(IsUnspecifiedOptionValue(*m_pValue));
}

TvkSharedPtr<IConditionMkII> SingleValueCondition::Clone() const
{
    return TvkSharedPtr<IConditionMkII>(new SingleValueCondition(*this));
}

TvkSharedPtr<IConditionMkII> SingleValueCondition::CloneToPreSpecializeState() const
{
    return TvkSharedPtr<IConditionMkII>(new SingleValueCondition(GetConstrainableFeature(), GetComparisonEnum(),
                                                                 m_pValue->Clone(), GetConditionOptions()));
}

bool SingleValueCondition::IsEqual(const IConditionMkII& other) const
{
    if (this == &other) {
        return true;
    }
    const auto* single = dynamic_cast<const SingleValueCondition*>(&other);
    return single != nullptr && other.GetDerivedClassEnum() == GetDerivedClassEnum() &&
           SimpleCondition::IsEqual(other) && m_pValue->IsEqual(*single->m_pValue);
}

void SingleValueCondition::Dump(bool, std::uint64_t) const {}

CXString SingleValueCondition::GetValueToCompareDumpDisplayString(bool detailed) const
{
    return m_pValue->GetDumpDisplayString(detailed);
}
