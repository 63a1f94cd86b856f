// Names one item of a list-of-values setting by its index. The list that
// owns the items renumbers them, so an index is not stable across list edits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "datamodel/attributes/attributeid.h"

class ListOfValuesItemId : public AttributeId {
public:
    ListOfValuesItemId() : ListOfValuesItemId(0u) {}
    explicit ListOfValuesItemId(std::uint32_t index) : AttributeId(ATTRID_ITEMID), m_index(index) {}
    ListOfValuesItemId(const ListOfValuesItemId& other) : AttributeId(ATTRID_ITEMID), m_index(other.m_index) {}
    ListOfValuesItemId(ListOfValuesItemId&& other) noexcept : AttributeId(std::move(other)), m_index(other.m_index) {}
    ListOfValuesItemId& operator=(const ListOfValuesItemId& other)
    {
        m_index = other.m_index;
        return *this;
    }
    ListOfValuesItemId& operator=(ListOfValuesItemId&& other) noexcept
    {
        m_index = other.m_index;
        return *this;
    }
    ~ListOfValuesItemId() override;

    void swap(ListOfValuesItemId& other) noexcept { std::swap(m_index, other.m_index); }
    void swap(ListOfValuesItemId&& other) noexcept { std::swap(m_index, other.m_index); }

    std::uint32_t GetItemIndex() const { return m_index; }
    void SetItemIndex(std::uint32_t index) { m_index = index; }

    bool operator==(const ListOfValuesItemId& other) const { return m_index == other.m_index; }
    bool operator<(const ListOfValuesItemId& other) const { return m_index < other.m_index; }

    bool IsDynamicallyGeneratedAttributeId() const override { return false; }
    bool IsWildcard() const override { return false; }
    bool ContainsWildcard() const override { return false; }
    std::uint32_t GetValueForChecksum() const override { return GetValueForChecksumStatic(m_index); }
    // The index shifted left by 12 bits; bits shifted out are lost.
    static std::uint32_t GetValueForChecksumStatic(std::uint32_t index) { return index << 12; }
    // Every item is called "value" in CPSS text.
    CXString GetAsCpssString() const override;
    std::unique_ptr<AttributeId> Clone() const override;
    bool IsEqual(const AttributeId& other) const override;
    // Item ids have no wildcard.
    bool IsEqualWithWildcards(const AttributeId& other) const override { return IsEqual(other); }
    bool IsEqualWithWildcardsOnlyOnRight(const AttributeId& other) const override { return IsEqual(other); }
    bool LessThan(const AttributeId& other) const override;
    CXString GetDumpDisplayString(bool named) const override;
    void Dump(bool) const override {}

    // Heap copies come from the calling thread's "ListOfValuesItemId" pool;
    // ::delete and arrays use the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // The item id of index 0 that every list-of-values entry of the generated
    // tables starts from, and the item keyword "value". Both live as long as
    // the library.
    static const ListOfValuesItemId& GetItemIdPrototype();
    static const CXString& GetItemName();

private:
    std::uint32_t m_index;
};
