// A read view of a list-of-values setting whose items are option values
// holding ValueIds. The settings tree hands these out instead of its lists:
// a view of a tree's list does not own it; one built from a shared list
// keeps that list alive; one without a list views an empty list of its own,
// so every operation has a list to read.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/valueid.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/tvksharedptr.h"

class ListOfValuesSettingsReference;

// A position in the viewed list. Only the reference that made it moves it.
class ListOfValuesSettingsReferenceIterator {
public:
    virtual ~ListOfValuesSettingsReferenceIterator();
    ListOfValuesSettingsReferenceIterator(const ListOfValuesSettingsReferenceIterator&) = delete;
    ListOfValuesSettingsReferenceIterator& operator=(const ListOfValuesSettingsReferenceIterator&) = delete;

protected:
    // Takes the list iterator over.
    explicit ListOfValuesSettingsReferenceIterator(std::unique_ptr<ListOfValuesIterator> iterator);

private:
    friend class ListOfValuesSettingsReference;

    std::unique_ptr<ListOfValuesIterator> m_pIterator;  // never empty
};

class ListOfValuesSettingsReference {
public:
    // Views the own empty list; flag false.
    ListOfValuesSettingsReference();
    // Views the list, or the own empty list when null; the list is not owned.
    ListOfValuesSettingsReference(ListOfValues* list, bool flag);
    // Shares the list and views it, or the own empty list when empty.
    ListOfValuesSettingsReference(const TvkSharedPtr<ListOfValues>& list, bool flag);
    ListOfValuesSettingsReference(const ListOfValuesSettingsReference& other);
    ListOfValuesSettingsReference& operator=(const ListOfValuesSettingsReference& other);
    ~ListOfValuesSettingsReference();

    std::uint64_t GetSize() const;
    // By enumerator.
    bool IsValueIdInList(const ValueId& value) const;
    // In list order.
    void GetVectorOfValues(std::vector<ValueId>& values) const;
    TvkSharedPtr<std::vector<ValueId>> GetSharedVectorOfValues() const;
    // The values' names in list order, separated by ", ".
    CXString GetCpssDisplayStringForValueList() const;
    const ListOfValues& GetListOfValuesRef() const { return Viewed(); }
    // The flag the creator gave (whether a parent of the setting is unspecified).
    bool GetFlag() const { return m_bFlag; }

    // On the first item.
    std::unique_ptr<ListOfValuesSettingsReferenceIterator> GetIterator() const;
    // Increment and GetValue do not check the position: use them only while
    // IsValid holds.
    void Increment(ListOfValuesSettingsReferenceIterator& iterator) const;
    bool IsValid(const ListOfValuesSettingsReferenceIterator& iterator) const;
    const ValueId& GetValue(const ListOfValuesSettingsReferenceIterator& iterator) const;

    void Dump() const {}

private:
    // The viewed list; the own empty list is made on first need.
    const ListOfValues& Viewed() const;
    void GetSetOfValues(std::set<ValueId>& values) const;
    // The ValueId the item at the position holds.
    const ValueId& GetValueAt(std::uint32_t position) const;

    mutable TvkSharedPtr<ListOfValues> m_pOwnEmptyList;
    TvkSharedPtr<ListOfValues> m_pSharedList;
    mutable ListOfValues* m_pViewedList;
    bool m_bFlag;
};
