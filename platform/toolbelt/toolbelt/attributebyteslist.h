// What every attribute-byte list offers its readers: a walk over the entries
// in order, and a dump to the trace.
#pragma once

#include <cstddef>

#include "toolbelt/attributebytes.h"

// A position in a list; GetIterator gives the first.
class AttributeBytesListIterator {
public:
    AttributeBytesListIterator() = default;

private:
    friend class AttributeBytesList;
    std::size_t m_position = 0;
};

class AttributeBytesList {
public:
    virtual ~AttributeBytesList() = default;

    AttributeBytesListIterator GetIterator() const { return AttributeBytesListIterator(); }
    // False once the iterator has passed the last entry.
    bool IsValid(const AttributeBytesListIterator& iterator) const
    {
        return iterator.m_position < GetNumberOfAttributeBytes();
    }
    // A copy of the entry at the iterator, which then moves on; past the end
    // it throws ExceptionIteratorOutOfBounds.
    AttributeBytes GetNextAttributeBytes(AttributeBytesListIterator& iterator) const;

    virtual std::size_t GetNumberOfAttributeBytes() const = 0;
    bool IsEmpty() const { return GetNumberOfAttributeBytes() == 0; }
    bool LengthIsExactlyOne() const { return GetNumberOfAttributeBytes() == 1; }

    // Writes the entries to the trace, nested lists indented.
    void Dump() const;

protected:
    friend class AttributeBytesEncoder;

    AttributeBytesList() = default;
    AttributeBytesList(const AttributeBytesList&) = default;
    AttributeBytesList& operator=(const AttributeBytesList&) = default;

    // position < GetNumberOfAttributeBytes().
    virtual const AttributeBytes& GetAttributeBytesAt(std::size_t position) const = 0;
    virtual const char* GetListClassName() const = 0;
};
