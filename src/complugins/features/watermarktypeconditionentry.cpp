#include "complugins/features/watermarktypeconditionentry.h"

#include <functional>

#include "complugins/features/watermarktypecondition.h"
#include "datamodel/handlers/mediasizeconditionhandlerbase.h"

WatermarkTypeConditionEntry::WatermarkTypeConditionEntry(const WatermarkTypeCondition& condition,
                                                         const TvkSharedPtr<ValSet>& values)
    : m_pCondition(new WatermarkTypeCondition(condition)), m_pValSet(values), m_pBound(&condition)
{
    m_pCondition->SetValSet(m_pValSet);
}

WatermarkTypeConditionEntry::WatermarkTypeConditionEntry(const WatermarkTypeConditionEntry& other) = default;

WatermarkTypeConditionEntry& WatermarkTypeConditionEntry::operator=(const WatermarkTypeConditionEntry& other) = default;

WatermarkTypeConditionEntry::~WatermarkTypeConditionEntry() = default;

bool WatermarkTypeConditionEntry::AddsUnspecified() const
{
    return MediaSizeConditionHandlerBase::AddsUnspecified(
        m_pCondition->GetComparisonEnum(), m_pCondition->GetConditionOptions().GetInterpretedTreatmentOfUnspecified());
}

void WatermarkTypeConditionEntry::Fill(const TypeMap& types) const
{
    m_pValSet->Clear();
    for (const auto& [value, type] : types) {
        if (WatermarkTypeCondition::SelectsType(m_pCondition->GetKindSelector(), type)) {
            m_pValSet->Add(value);
        }
    }
    if (AddsUnspecified()) {
        m_pValSet->Add(ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED));
    }
    m_pCondition->SetValSet(m_pValSet);
}

bool WatermarkTypeConditionEntry::operator<(const WatermarkTypeConditionEntry& other) const
{
    return std::less<const WatermarkTypeCondition*>()(m_pBound, other.m_pBound);
}
