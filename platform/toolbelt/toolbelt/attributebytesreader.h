// Typed reads of settings over an attribute-byte list that a derived class
// supplies (a DEVMODE's private block, a print ticket, stored device
// settings). An absent setting, or one of another kind, reads as the default
// given; found, when given, tells whether the setting was there with the
// kind asked.
#pragma once

#include <cstdint>
#include <memory>

#include "toolbelt/attributebytesindexedlist.h"

class AttributeBytesReader {
public:
    virtual ~AttributeBytesReader() = default;

    virtual const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const = 0;
    virtual AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() = 0;
    virtual void Dump() const = 0;

    std::int32_t GetOptionValueFromAttributeBytes(
        const AttributeBytesId& id, bool* found = nullptr,
        std::int32_t defaultValue = AttributeBytesIndexedList::kUnspecifiedValue) const;
    std::int32_t GetIntegerValueFromAttributeBytes(const AttributeBytesId& id, bool* found = nullptr,
                                                   std::int32_t defaultValue = 0) const;
    bool GetBooleanValueFromAttributeBytes(const AttributeBytesId& id, bool* found = nullptr,
                                           bool defaultValue = false) const;
    CXString GetStringValueFromAttributeBytes(const AttributeBytesId& id, bool* found = nullptr,
                                              const CXString& defaultValue = CXString()) const;
    // The name of the value an option holds by name (a value made at run
    // time, such as an id read from a file); empty when the option is
    // absent or holds a value of the tables.
    CXString GetNewValueIdFromAttributeBytes(const AttributeBytesId& id) const;
    // Present with its specified flag set, whatever the kind of value.
    bool IsSpecifiedInAttributeBytes(const AttributeBytesId& id) const;
    // As AttributeBytesIndexedList::GetCollection: a copy, null when absent.
    std::unique_ptr<AttributeBytesIndexedList> GetCollectionFromAttributeBytes(const AttributeBytesId& id) const;

protected:
    AttributeBytesReader() = default;
    AttributeBytesReader(const AttributeBytesReader&) = default;
    AttributeBytesReader& operator=(const AttributeBytesReader&) = default;
};
