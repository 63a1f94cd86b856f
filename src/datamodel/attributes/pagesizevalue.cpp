/*
 * Copies, compares and prints a pair of lengths whose order matters. IsEqual, Assign and LessThan
 * receive the base type, so each looks at the other value's kind before casting it down. Clone
 * goes through the copy constructor, so a new field has to be added there as well as in Assign and
 * the comparisons.
 */
#include "datamodel/attributes/pagesizevalue.h"

#include "datamodel/attributes/dimensionvalue.h"
#include "toolbelt/formatstring.h"

PageSizeValue::PageSizeValue()
    : AttributeValue(AVTE_PAGESIZE, false), m_dFirst(0.0, DU_INCHES), m_dSecond(0.0, DU_INCHES)
{
}

PageSizeValue::PageSizeValue(const PageSizeValue& other)
    : AttributeValue(other), m_dFirst(other.m_dFirst), m_dSecond(other.m_dSecond)
{
}

PageSizeValue::~PageSizeValue() = default;

CXString PageSizeValue::GetAsCpssString() const
{
    return TavikUtilities::formatString("%sx%s", DimensionValue::GetCpssStringOfDimension(m_dFirst),
                                        DimensionValue::GetCpssStringOfDimension(m_dSecond));
}

std::unique_ptr<AttributeValue> PageSizeValue::Clone() const
{
    return std::unique_ptr<AttributeValue>(new PageSizeValue(*this));
}

bool PageSizeValue::IsEqual(const AttributeValue& other) const
{
    // The specified state counts as well: equal lengths still differ when just one of the two
    // values is specified.
    if (other.GetAttributeValueType() != AVTE_PAGESIZE || other.IsSpecified() != IsSpecified()) {
        return false;
    }
    const auto& size = static_cast<const PageSizeValue&>(other);
    return size.m_dFirst == m_dFirst && size.m_dSecond == m_dSecond;
}

bool PageSizeValue::Assign(const AttributeValue& other)
{
    if (other.GetAttributeValueType() != AVTE_PAGESIZE) {
        return false;
    }
    // Assigning a value to itself succeeds without opening a change bracket.
    if (&other == this) {
        return true;
    }
    const auto& size = static_cast<const PageSizeValue&>(other);
    // Opened before the first write, so the flag and both lengths change inside one bracket.
    ChangeBracket bracket(*this);
    StoreIsSpecified(other.IsSpecified());
    m_dFirst = size.m_dFirst;
    m_dSecond = size.m_dSecond;
    return true;
}

bool PageSizeValue::LessThan(const AttributeValue& other) const
{
    if (other.GetAttributeValueType() != AVTE_PAGESIZE) {
        return KindLessThan(other);
    }
    const auto& size = static_cast<const PageSizeValue&>(other);
    // The second length decides only on a tie: 210 x 148 sorts before 210 x 297, and both before
    // 297 x 210.
    if (m_dFirst == size.m_dFirst) {
        return m_dSecond < size.m_dSecond;
    }
    return m_dFirst < size.m_dFirst;
}

CXString PageSizeValue::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("%s: (%s,%s) in millimeters", AttributeValue::GetDumpDisplayString(detailed),
                                        m_dFirst.GetStringValue(DU_MILLIMETRES, 2, 0.499999, false, true),
                                        m_dSecond.GetStringValue(DU_MILLIMETRES, 2, 0.499999, false, true));
}
