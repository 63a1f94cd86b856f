// An attribute-byte list with one entry per id (the id's kind and payload),
// read and changed by id. Iteration keeps the order in which ids were first
// set; setting an id again replaces its value in place.
//
// The typed getters answer a neutral value when the id is absent or holds a
// value of another kind: options the unspecified value (kUnspecifiedValue),
// integers 0, strings empty, booleans false, dimensions 0 micrometres. found,
// when given, is set to whether the id holds a value of the kind asked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolbelt/attributebyteslist.h"
#include "toolbelt/attributebytesnewvalueresolver.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/bytebuffer.h"

class AttributeBytesIndexedList final : public AttributeBytesList {
public:
    // The value number of "unspecified".
    static constexpr std::int32_t kUnspecifiedValue = 5001;

    AttributeBytesIndexedList() = default;
    AttributeBytesIndexedList(const AttributeBytesIndexedList& other);
    AttributeBytesIndexedList& operator=(const AttributeBytesIndexedList& other);
    AttributeBytesIndexedList(AttributeBytesIndexedList&& other) noexcept = default;
    AttributeBytesIndexedList& operator=(AttributeBytesIndexedList&& other) noexcept = default;
    ~AttributeBytesIndexedList() override;
    // Reads the state of a raw list (AttributeBytesRawList::
    // GetAttributeBytesRawListState); an empty buffer gives an empty list.
    // Malformed bytes throw ExceptionCorruptData.
    explicit AttributeBytesIndexedList(const ByteBuffer& state);

    // Each replaces the content by the entries of the other list, in its
    // order; of entries with the same id the last one's value wins, at the
    // first one's place.
    void ImportFromRawList(const AttributeBytesRawList& list) { ImportFromOtherList(list); }
    void ImportFromOtherList(const AttributeBytesList& list);

    // The entry of the id, null when absent. The pointer stays valid until
    // the entry is deleted or the list changes its content by an import.
    const AttributeBytes* GetAttributeBytesPtr(const AttributeBytesId& id) const;

    // Adds the entry, or replaces the value of the entry with the same id.
    void SetAttributeBytes(const AttributeBytes& entry);
    void SetAttributeBytes(const AttributeBytesId& id, const AttributeBytesValue& value);
    // False when the id is absent.
    bool DeleteAttributesBytes(const AttributeBytesId& id);
    void DeleteAllAttributeBytes();

    // An option held by value enumerator gives that number; one held by name
    // (a value made at run time) gives kUnspecifiedValue, since only the
    // data model can number it (GetOptionValueOrNewId does), and so does one
    // naming a feature (lists of features). found is true for any option.
    std::int32_t GetOptionValue(const AttributeBytesId& id, bool* found = nullptr) const;
    // As GetOptionValue, except for an option held by name: name receives
    // the value's name and the number comes from the process's resolver
    // (AttributeBytesNewValueResolver), kUnspecifiedValue when there is
    // none or it cannot number it. name is emptied in every other case.
    std::int32_t GetOptionValueOrNewId(const AttributeBytesId& id, CXString& name, bool* found = nullptr) const;
    std::int32_t GetIntegerValue(const AttributeBytesId& id, bool* found = nullptr) const;
    CXString GetStringValue(const AttributeBytesId& id, bool* found = nullptr) const;
    bool GetBooleanValue(const AttributeBytesId& id, bool* found = nullptr) const;
    Dimension GetDimensionValue(const AttributeBytesId& id, bool* found = nullptr) const;
    // Both bounds 0 when the id holds no integer range.
    void GetRangeValue(const AttributeBytesId& id, std::int32_t& lower, std::int32_t& upper,
                       bool* found = nullptr) const;
    // The members of the list value of the id as a new indexed list owned by
    // the caller; null when the id is absent or holds no list. Changing the
    // copy changes nothing here: set it back as a list value to keep it.
    std::unique_ptr<AttributeBytesIndexedList> GetCollection(const AttributeBytesId& id) const;
    // A paper size: the collection of the id with the width and height as
    // its dimensions "x-dimension" (feature 172) and "y-dimension" (173).
    // True when both are there; an absent one reads as 0.
    static constexpr std::int32_t kPaperSizeWidthFeature = 172;
    static constexpr std::int32_t kPaperSizeHeightFeature = 173;
    bool GetPaperSizeValues(const AttributeBytesId& id, Dimension& width, Dimension& height) const;
    // The bytes of a data-blob value; empty when absent or of another kind.
    ByteBuffer GetDataBlobValue(const AttributeBytesId& id, bool* found = nullptr) const;

    std::size_t GetNumberOfAttributeBytes() const override { return m_entries.size(); }

    // Same entries in the same order.
    friend bool operator==(const AttributeBytesIndexedList& a, const AttributeBytesIndexedList& b);
    friend bool operator!=(const AttributeBytesIndexedList& a, const AttributeBytesIndexedList& b) { return !(a == b); }

protected:
    const AttributeBytes& GetAttributeBytesAt(std::size_t position) const override { return *m_entries[position]; }
    const char* GetListClassName() const override { return "AttributeBytesIndexedList"; }

private:
    // The value of the id when it is of that kind, else null.
    const AttributeBytesValue* FindValue(const AttributeBytesId& id,
                                         AttributeBytesValue::AttributeBytesValueTypeEnum type, bool* found) const;
    void Put(AttributeBytes entry);

    // Entries on the heap, so that pointers handed out survive additions.
    std::vector<std::unique_ptr<AttributeBytes>> m_entries;
    // Id key -> position in m_entries.
    std::unordered_map<std::string, std::size_t> m_positions;
};
