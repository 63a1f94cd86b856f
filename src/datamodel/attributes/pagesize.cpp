/*
 * Gives access to one dictionary entry through two borrowed pointers. Plain reads go straight to
 * the entry, while the display text and the margins are resolved from several sources. Setters
 * hand the entry to the dictionary, which looks up the stored one by its value enumerator, unless
 * IsStoredEntry finds that the entry lives outside the store. Comparison uses the value
 * enumerator, so handles from two dictionaries can be equal.
 */
#include "datamodel/attributes/pagesize.h"

#include "datamodel/attributes/pagesizedictionary.h"
#include "datamodel/attributes/pagesizedictionaryentry.h"
#include "toolbelt/formatstring.h"

namespace {

constexpr DataModelIds::tagValueEnum kCustomSizeValue = static_cast<DataModelIds::tagValueEnum>(6730);

}  // namespace

const ValueId& PageSize::GetValueId() const { return m_pEntry->GetValueId(); }
const Dimension& PageSize::GetWidth() const { return m_pEntry->GetWidth(); }
const Dimension& PageSize::GetLength() const { return m_pEntry->GetLength(); }
const ValueId& PageSize::GetDisplayUnits() const { return m_pEntry->GetDisplayUnits(); }
int PageSize::GetMsId() const { return m_pEntry->GetMsId(); }
const CXString& PageSize::GetMsFormName() const { return m_pEntry->GetMsFormName(); }
const CXString& PageSize::GetMsPageMediaSizeOptionName() const { return m_pEntry->GetMsPageMediaSizeOptionName(); }
bool PageSize::IsPredefinedMsOptionName() const { return m_pEntry->IsPredefinedMsOptionName(); }
DataModelIds::PageSizeTypeEnum PageSize::GetType() const { return m_pEntry->GetType(); }
const CXString PageSize::GetDefaultDisplayString() const { return m_pEntry->GetDefaultDisplayString(); }
const CXString PageSize::GetAdobeNameString() const { return m_pEntry->GetAdobeNameString(); }

const CXString PageSize::GetDisplayString() const
{
    if (!m_pEntry->GetOverrideDisplayString().IsEmpty()) {
        return m_pEntry->GetOverrideDisplayString();
    }
    if (!m_pEntry->GetMsFormName().IsEmpty()) {
        return m_pEntry->GetMsFormName();
    }
    return m_pEntry->GetDefaultDisplayString();
}

void PageSize::GetMargins(Dimension& margin1, Dimension& margin2, Dimension& margin3, Dimension& margin4) const
{
    m_pEntry->GetMargins(margin1, margin2, margin3, margin4);
    Dimension default1;
    Dimension default2;
    Dimension default3;
    Dimension default4;
    m_pDictionary->GetDefaultMargins(default1, default2, default3, default4);
    // The initial value marks a margin that nobody has set. With an initial value of 1 micrometre,
    // an entry holding 1, 5000, 1, 5000 gets the defaults in positions one and three and keeps its
    // own 5000 in the others. A margin set to exactly the initial value cannot be told from an
    // unset one. Defaults are looked up on each call, so a later change of them shows through
    // existing handles.
    const Dimension& initial = m_pDictionary->GetInitialMarginValue();
    if (margin1 == initial) {
        margin1 = default1;
    }
    if (margin2 == initial) {
        margin2 = default2;
    }
    if (margin3 == initial) {
        margin3 = default3;
    }
    if (margin4 == initial) {
        margin4 = default4;
    }
}

bool PageSize::IsStoredEntry() const
{
    // The setters need this test because the dictionary finds its entry through the value index,
    // which does not hold the separately kept custom-size entry.
    return m_pEntry->GetValueId().GetValueEnum() != kCustomSizeValue;
}

void PageSize::SetDimensions(const Dimension& width, const Dimension& length)
{
    if (IsStoredEntry()) {
        m_pDictionary->SetDimensions(*m_pEntry, width, length);
    }
}

void PageSize::SetDisplayUnits(const ValueId& units)
{
    if (IsStoredEntry()) {
        m_pDictionary->SetDisplayUnits(*m_pEntry, units);
    }
}

void PageSize::SetOverrideDisplayString(const CXString& text)
{
    if (IsStoredEntry()) {
        m_pDictionary->SetOverrideDisplayString(*m_pEntry, text);
    }
}

void PageSize::SetMsId(int msId)
{
    if (IsStoredEntry()) {
        m_pDictionary->SetMsId(*m_pEntry, msId);
    }
}

void PageSize::SetMsFormName(const CXString& name)
{
    if (IsStoredEntry()) {
        m_pDictionary->SetMsFormName(*m_pEntry, name);
    }
}

void PageSize::SetMargins(const Dimension& margin1, const Dimension& margin2, const Dimension& margin3,
                          const Dimension& margin4)
{
    if (IsStoredEntry()) {
        m_pDictionary->SetMargins(*m_pEntry, margin1, margin2, margin3, margin4);
    }
}

void PageSize::SetType(DataModelIds::PageSizeTypeEnum type)
{
    if (IsStoredEntry()) {
        m_pDictionary->SetPageSizeType(*m_pEntry, type);
    }
}

bool PageSize::operator==(const PageSize& other) const
{
    // Also makes two empty handles equal, before the null tests below.
    if (m_pEntry == other.m_pEntry) {
        return true;
    }
    return m_pEntry != nullptr && other.m_pEntry != nullptr &&
           m_pEntry->GetValueId().GetValueEnum() == other.m_pEntry->GetValueId().GetValueEnum();
}

bool PageSize::operator<(const PageSize& other) const
{
    // Nothing sorts before an empty handle, not even another empty one, which keeps the order
    // strict. Past this test the other entry can be read.
    if (other.m_pEntry == nullptr) {
        return false;
    }
    return m_pEntry == nullptr || m_pEntry->GetValueId().GetValueEnum() < other.m_pEntry->GetValueId().GetValueEnum();
}

CXString PageSize::GetDumpDisplayString(bool detailed) const
{
    return TavikUtilities::formatString("PageSize: %s", m_pEntry->GetValueId().GetDumpDisplayString(detailed));
}
