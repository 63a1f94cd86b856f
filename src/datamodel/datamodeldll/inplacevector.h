// A vector of trivially copyable elements that holds its first few in
// place, for the element store of SettingIdentifier: nearly every setting
// path is a handful of features long, and identifiers are made, copied and
// dropped all the time, so keeping short paths off the heap saves an
// allocation and a release per identifier. Only the vector operations
// SettingIdentifier uses are here; a longer vector moves to the heap and
// stays there until it is destroyed or moved from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>
#include <type_traits>

template <class Element, std::uint32_t InPlace>
class InPlaceVector {
    static_assert(std::is_trivially_copyable_v<Element>, "elements are copied as bytes");

public:
    using value_type = Element;
    using iterator = Element*;
    using const_iterator = const Element*;
    using reverse_iterator = std::reverse_iterator<Element*>;
    using const_reverse_iterator = std::reverse_iterator<const Element*>;

    InPlaceVector() = default;
    InPlaceVector(const Element* first, const Element* last) { Append(first, last); }
    InPlaceVector(const InPlaceVector& other) { Append(other.begin(), other.end()); }
    InPlaceVector(InPlaceVector&& other) noexcept { TakeFrom(other); }
    InPlaceVector& operator=(const InPlaceVector& other)
    {
        if (this != &other) {
            m_size = 0;
            Append(other.begin(), other.end());
        }
        return *this;
    }
    InPlaceVector& operator=(InPlaceVector&& other) noexcept
    {
        if (this != &other) {
            Release();
            TakeFrom(other);
        }
        return *this;
    }
    ~InPlaceVector() { Release(); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Element* data() { return m_pData; }
    const Element* data() const { return m_pData; }
    Element* begin() { return m_pData; }
    Element* end() { return m_pData + m_size; }
    const Element* begin() const { return m_pData; }
    const Element* end() const { return m_pData + m_size; }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    Element& operator[](std::size_t position) { return m_pData[position]; }
    const Element& operator[](std::size_t position) const { return m_pData[position]; }
    Element& front() { return m_pData[0]; }
    const Element& front() const { return m_pData[0]; }
    Element& back() { return m_pData[m_size - 1]; }
    const Element& back() const { return m_pData[m_size - 1]; }

    void clear() { m_size = 0; }
    void reserve(std::size_t capacity)
    {
        if (capacity > m_capacity) {
            Grow(capacity);
        }
    }
    void push_back(const Element& element)
    {
        if (m_size == m_capacity) {
            Grow(m_capacity * 2);
        }
        m_pData[m_size++] = element;
    }
    void insert(const Element* position, const Element* first, const Element* last)
    {
        if (position == end()) {
            Append(first, last);
            return;
        }
        // Rare: rebuilt through a copy, so that the range may lie in this vector.
        const std::size_t before = static_cast<std::size_t>(position - begin());
        InPlaceVector rebuilt(begin(), begin() + before);
        rebuilt.Append(first, last);
        rebuilt.Append(begin() + before, end());
        *this = std::move(rebuilt);
    }
    void assign(const Element* first, const Element* last)
    {
        // The range may lie in this vector.
        if (first >= begin() && first < end()) {
            const std::size_t count = static_cast<std::size_t>(last - first);
            std::memmove(m_pData, first, count * sizeof(Element));
            m_size = static_cast<std::uint32_t>(count);
            return;
        }
        m_size = 0;
        Append(first, last);
    }
    void swap(InPlaceVector& other) noexcept
    {
        InPlaceVector held(std::move(other));
        other = std::move(*this);
        *this = std::move(held);
    }

    bool operator==(const InPlaceVector& other) const
    {
        if (m_size != other.m_size) {
            return false;
        }
        for (std::uint32_t i = 0; i < m_size; ++i) {
            if (!(m_pData[i] == other.m_pData[i])) {
                return false;
            }
        }
        return true;
    }

private:
    bool IsInPlace() const { return m_pData == m_inPlace; }
    void Append(const Element* first, const Element* last)
    {
        const std::size_t count = static_cast<std::size_t>(last - first);
        if (m_size + count > m_capacity) {
            // The source may lie in this vector: copy before the old block goes.
            std::size_t capacity = m_capacity * 2;
            while (capacity < m_size + count) {
                capacity *= 2;
            }
            Element* block = Allocate(capacity);
            std::memcpy(block, m_pData, m_size * sizeof(Element));
            std::memcpy(block + m_size, first, count * sizeof(Element));
            Release();
            m_pData = block;
            m_capacity = static_cast<std::uint32_t>(capacity);
        } else if (count != 0) {
            std::memmove(m_pData + m_size, first, count * sizeof(Element));
        }
        m_size += static_cast<std::uint32_t>(count);
    }
    void Grow(std::size_t capacity)
    {
        Element* block = Allocate(capacity);
        std::memcpy(block, m_pData, m_size * sizeof(Element));
        Release();
        m_pData = block;
        m_capacity = static_cast<std::uint32_t>(capacity);
    }
    static Element* Allocate(std::size_t capacity)
    {
        return static_cast<Element*>(::operator new(capacity * sizeof(Element)));
    }
    void Release()
    {
        if (!IsInPlace()) {
            ::operator delete(m_pData);
        }
        m_pData = m_inPlace;
        m_capacity = InPlace;
    }
    // Leaves the source empty and in place.
    void TakeFrom(InPlaceVector& other) noexcept
    {
        m_size = other.m_size;
        if (other.IsInPlace()) {
            std::memcpy(m_inPlace, other.m_inPlace, other.m_size * sizeof(Element));
            m_pData = m_inPlace;
            m_capacity = InPlace;
        } else {
            m_pData = other.m_pData;
            m_capacity = other.m_capacity;
            other.m_pData = other.m_inPlace;
            other.m_capacity = InPlace;
        }
        other.m_size = 0;
    }

    Element* m_pData = m_inPlace;
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = InPlace;
    Element m_inPlace[InPlace];
};
