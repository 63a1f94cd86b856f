#include "datamodel/datamodeldll/listofvaluessettingsreference.h"

#include <utility>

#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/datamodeldll/listitemoptionvalue.h"

ListOfValuesSettingsReferenceIterator::ListOfValuesSettingsReferenceIterator(
    std::unique_ptr<ListOfValuesIterator> iterator)
    : m_pIterator(std::move(iterator))
{
}

ListOfValuesSettingsReferenceIterator::~ListOfValuesSettingsReferenceIterator() = default;

// Most are assigned a view before they are read: the own empty list waits
// for the first read.
ListOfValuesSettingsReference::ListOfValuesSettingsReference() : m_pViewedList(nullptr), m_bFlag(false) {}

const ListOfValues& ListOfValuesSettingsReference::Viewed() const
{
    if (m_pViewedList == nullptr) {
        m_pOwnEmptyList = MakeTvkShared<ListOfValues>();
        m_pViewedList = m_pOwnEmptyList.get();
    }
    return *m_pViewedList;
}

// The own empty list is made only when there is no list to view: views of
// a tree's lists are made for every capability look-up.
ListOfValuesSettingsReference::ListOfValuesSettingsReference(ListOfValues* list, bool flag)
    : m_pOwnEmptyList(list != nullptr ? TvkSharedPtr<ListOfValues>() : MakeTvkShared<ListOfValues>()),
      m_pViewedList(list != nullptr ? list : m_pOwnEmptyList.get()),
      m_bFlag(flag)
{
}

ListOfValuesSettingsReference::ListOfValuesSettingsReference(const TvkSharedPtr<ListOfValues>& list, bool flag)
    : m_pOwnEmptyList(list ? TvkSharedPtr<ListOfValues>() : MakeTvkShared<ListOfValues>()),
      m_pSharedList(list),
      m_pViewedList(list ? list.get() : m_pOwnEmptyList.get()),
      m_bFlag(flag)
{
}

ListOfValuesSettingsReference::ListOfValuesSettingsReference(const ListOfValuesSettingsReference& other)
    : m_pOwnEmptyList(other.m_pOwnEmptyList),
      m_pSharedList(other.m_pSharedList),
      m_pViewedList(other.m_pViewedList),
      m_bFlag(other.m_bFlag)
{
}

ListOfValuesSettingsReference& ListOfValuesSettingsReference::operator=(const ListOfValuesSettingsReference& other)
{
    if (this != &other) {
        m_pOwnEmptyList = other.m_pOwnEmptyList;
        m_pSharedList = other.m_pSharedList;
        m_pViewedList = other.m_pViewedList;
        m_bFlag = other.m_bFlag;
    }
    return *this;
}

ListOfValuesSettingsReference::~ListOfValuesSettingsReference() = default;

std::uint64_t ListOfValuesSettingsReference::GetSize() const
{
    return Viewed().GetSize();
}

const ValueId& ListOfValuesSettingsReference::GetValueAt(std::uint32_t position) const
{
    return ListItemOptionValue(Viewed(), position).GetValueIdValue();
}

bool ListOfValuesSettingsReference::IsValueIdInList(const ValueId& value) const
{
    const std::uint64_t size = Viewed().GetSize();
    for (std::uint32_t position = 0; position < size; ++position) {
        if (GetValueAt(position).GetValueEnum() == value.GetValueEnum()) {
            return true;
        }
    }
    return false;
}

void ListOfValuesSettingsReference::GetVectorOfValues(std::vector<ValueId>& values) const
{
    values.clear();
    const std::uint64_t size = Viewed().GetSize();
    values.reserve(size);
    for (std::uint32_t position = 0; position < size; ++position) {
        values.push_back(GetValueAt(position));
    }
}

TvkSharedPtr<std::vector<ValueId>> ListOfValuesSettingsReference::GetSharedVectorOfValues() const
{
    auto values = MakeTvkShared<std::vector<ValueId>>();
    GetVectorOfValues(*values);
    return values;
}

void ListOfValuesSettingsReference::GetSetOfValues(std::set<ValueId>& values) const
{
    values.clear();
    const std::uint64_t size = Viewed().GetSize();
    for (std::uint32_t position = 0; position < size; ++position) {
        values.insert(GetValueAt(position));
    }
}

CXString ListOfValuesSettingsReference::GetCpssDisplayStringForValueList() const
{
    CXString text;
    const std::uint64_t size = Viewed().GetSize();
    for (std::uint32_t position = 0; position < size; ++position) {
        if (!text.IsEmpty()) {
            text += ", ";
        }
        text += GetValueAt(position).GetAsCpssString();
    }
    return text;
}

std::unique_ptr<ListOfValuesSettingsReferenceIterator> ListOfValuesSettingsReference::GetIterator() const
{
    std::unique_ptr<ListValueIterator> position = Viewed().GetIterator();
    std::unique_ptr<ListOfValuesIterator> listIterator(static_cast<ListOfValuesIterator*>(position.release()));
    return std::unique_ptr<ListOfValuesSettingsReferenceIterator>(
        new ListOfValuesSettingsReferenceIterator(std::move(listIterator)));
}

void ListOfValuesSettingsReference::Increment(ListOfValuesSettingsReferenceIterator& iterator) const
{
    iterator.m_pIterator->SetPosition(iterator.m_pIterator->GetPosition() + 1);
}

bool ListOfValuesSettingsReference::IsValid(const ListOfValuesSettingsReferenceIterator& iterator) const
{
    return Viewed().IsValid(*iterator.m_pIterator);
}

const ValueId& ListOfValuesSettingsReference::GetValue(const ListOfValuesSettingsReferenceIterator& iterator) const
{
    return GetValueAt(iterator.m_pIterator->GetPosition());
}
