#include "deviceinterface/finisherdbentry.h"

#include <algorithm>

#include "datamodel/tables/valueenums.h"

namespace {

using DataModelIds::tagValueEnum;
namespace V = DataModelValues;

constexpr tagValueEnum E(std::int32_t value)
{
    return tagValueEnum(value);
}

bool IsAnyOfFinishings(tagValueEnum value, std::initializer_list<std::int32_t> values)
{
    return std::find(values.begin(), values.end(), static_cast<std::int32_t>(value)) != values.end();
}

// The finishings codes by what they mean.
const std::initializer_list<std::int32_t> kOneStaple = {V::VAL_20, V::VAL_21, V::VAL_22, V::VAL_23};
const std::initializer_list<std::int32_t> kTwoStaples = {V::VAL_28, V::VAL_29, V::VAL_30, V::VAL_31};
const std::initializer_list<std::int32_t> kCentreStaple = {V::VAL_32, V::VAL_33, V::VAL_34, V::VAL_35};
const std::initializer_list<std::int32_t> kFourStaples = {V::VAL_40, V::VAL_41, V::VAL_42, V::VAL_43};
const std::initializer_list<std::int32_t> kMultipleStaples = {V::VAL_44, V::VAL_45, V::VAL_46, V::VAL_47};
const std::initializer_list<std::int32_t> kOneFreeStaple = {V::VAL_259, V::VAL_260, V::VAL_261, V::VAL_262};
const std::initializer_list<std::int32_t> kTwoFreeStaples = {V::VAL_263, V::VAL_264, V::VAL_266};
const std::initializer_list<std::int32_t> kPunch = {V::VAL_FINISHINGS_5, V::VAL_90, V::VAL_91, V::VAL_92};
const std::initializer_list<std::int32_t> kCoilPunch = {V::VAL_254, V::VAL_255, V::VAL_256, V::VAL_257};
const std::initializer_list<std::int32_t> kFold = {V::VAL_1000, V::VAL_1001, V::VAL_1003,
                                                   V::VAL_1004, V::VAL_1005, V::VAL_1012};
const std::initializer_list<std::int32_t> kBooklet = {V::VAL_110, V::VAL_111};
const std::initializer_list<std::int32_t> kBind = {V::VAL_50, V::VAL_52};
const std::initializer_list<std::int32_t> kZFold = {V::VAL_1008, V::VAL_1011};

}  // namespace

FinisherDBEntry::FinisherDBEntry(tagValueEnum unit) : m_eUnit(unit) {}

FinisherDBEntry::~FinisherDBEntry() = default;

void FinisherDBEntry::addFinishingValue(tagValueEnum value)
{
    m_values.push_back(value);
    const bool one = IsAnyOfFinishings(value, kOneStaple);
    const bool two = IsAnyOfFinishings(value, kTwoStaples);
    const bool four = IsAnyOfFinishings(value, kFourStaples);
    const bool multiple = IsAnyOfFinishings(value, kMultipleStaples);
    const bool oneFree = IsAnyOfFinishings(value, kOneFreeStaple);
    const bool twoFree = IsAnyOfFinishings(value, kTwoFreeStaples);
    m_bStaple |= one || two || four || multiple || oneFree || twoFree || value == E(V::VAL_2000);
    m_b1Staple |= one;
    m_b2Staple |= two;
    m_b4Staple |= four;
    m_bMultipleStaples |= multiple;
    m_b1StapleFreeStaple |= oneFree;
    m_b2StapleFreeStaple |= twoFree;
    m_bCenterStaple |= IsAnyOfFinishings(value, kCentreStaple);
    m_bPunch |= IsAnyOfFinishings(value, kPunch);
    m_bCoilPunch |= IsAnyOfFinishings(value, kCoilPunch);
    m_bFold |= IsAnyOfFinishings(value, kFold);
    m_bBooklet |= IsAnyOfFinishings(value, kBooklet);
    m_bBookletMaker |= value == E(V::VAL_13);
    m_bBind |= IsAnyOfFinishings(value, kBind);
    m_bZFold |= IsAnyOfFinishings(value, kZFold);
}

bool FinisherDBEntry::doesSupportValue(tagValueEnum value) const
{
    return std::find(m_values.begin(), m_values.end(), value) != m_values.end();
}

void FinisherDBEntry::getSupportedStaplingValues(std::vector<tagValueEnum>& values) const
{
    for (const tagValueEnum value : m_values) {
        if (isStaplingValue(value)) {
            values.push_back(value);
        }
    }
}

bool FinisherDBEntry::isStaplingValue(tagValueEnum value)
{
    return IsAnyOfFinishings(value, kOneStaple) || IsAnyOfFinishings(value, kTwoStaples) ||
           IsAnyOfFinishings(value, kCentreStaple) || IsAnyOfFinishings(value, kFourStaples) ||
           IsAnyOfFinishings(value, kMultipleStaples) || IsAnyOfFinishings(value, kOneFreeStaple) ||
           IsAnyOfFinishings(value, {V::VAL_263, V::VAL_264, V::VAL_265, V::VAL_266}) ||
           value == E(V::VAL_110) || value == E(V::VAL_2000);
}

FinisherDBPunchEntry::FinisherDBPunchEntry(tagValueEnum unit) : m_eUnit(unit) {}

FinisherDBPunchEntry::~FinisherDBPunchEntry() = default;

bool FinisherDBPunchEntry::doesSupportValue(tagValueEnum value) const
{
    return std::find(m_values.begin(), m_values.end(), value) != m_values.end();
}

bool FinisherDBPunchEntry::doesSupportPunchOn() const
{
    return doesSupportValue(E(V::VAL_FINISHINGS_5));
}
