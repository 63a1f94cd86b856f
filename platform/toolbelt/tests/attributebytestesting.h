// Shorthands for building attribute-byte entries in the tests.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "toolbelt/attributebytes.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/attributebytesreader.h"

namespace attributebytestesting {

// Returns the id as a pointer to its base type, so the result can go straight into Entry, which
// takes ownership of it.
inline std::unique_ptr<AttributeBytesId> Feature(std::int32_t feature)
{
    return std::make_unique<AttributeBytesFeatureId>(feature);
}
// An id that is a position, for the members of a list value, where Feature names a setting.
inline std::unique_ptr<AttributeBytesId> Item(std::int32_t index)
{
    return std::make_unique<AttributeBytesListOfValuesItemId>(index);
}

// Both pointers are moved into the entry and are empty afterwards. A null id or value makes the
// constructor throw ExceptionInvalidArgumentNullPointer.
inline AttributeBytes Entry(std::unique_ptr<AttributeBytesId> id, std::unique_ptr<AttributeBytesValue> value)
{
    return AttributeBytes(std::move(id), std::move(value));
}
inline AttributeBytes IntegerEntry(std::int32_t feature, std::int32_t value, bool specified = true)
{
    return Entry(Feature(feature), std::make_unique<AttributeBytesIntegerValue>(value, specified));
}
// The option is given by number, while NewOptionEntry gives it by name. Both make an
// AttributeBytesOptionValue and differ in the id inside it.
inline AttributeBytes OptionEntry(std::int32_t feature, std::int32_t value, bool specified = true)
{
    return Entry(Feature(feature), std::make_unique<AttributeBytesOptionValue>(
                                       std::make_unique<AttributeBytesValueId>(value), specified));
}
inline AttributeBytes NewOptionEntry(std::int32_t feature, const CXString& name, bool specified = true)
{
    return Entry(Feature(feature), std::make_unique<AttributeBytesOptionValue>(
                                       std::make_unique<AttributeBytesNewValueId>(name), specified));
}
// Two lists with equal members but different kindOfList do not compare equal. No specified flag
// can be given here.
inline AttributeBytes ListEntry(std::int32_t feature, std::uint8_t kindOfList, const AttributeBytesRawList& members)
{
    return Entry(Feature(feature), std::make_unique<AttributeBytesListValue>(kindOfList, members));
}
// Adds the entries in the order given and keeps repeated ids, so tests may rely on positions and
// on duplicates.
inline AttributeBytesRawList Raw(std::vector<AttributeBytes> entries)
{
    AttributeBytesRawList list;
    for (AttributeBytes& entry : entries) {
        // Moving is fine because entries is this function's own vector and is not read again after
        // the loop.
        list.AddAttributeBytes(std::move(entry));
    }
    return list;
}

inline AttributeBytes StringEntry(std::int32_t feature, const CXString& value, bool specified = true)
{
    return Entry(Feature(feature), std::make_unique<AttributeBytesStringValue>(value, specified));
}
inline AttributeBytes BooleanEntry(std::int32_t feature, bool value, bool specified = true)
{
    return Entry(Feature(feature), std::make_unique<AttributeBytesBooleanValue>(value, specified));
}

// A reader over a list the test gives.
class ListReader final : public AttributeBytesReader {
public:
    // Fills the indexed list once, at construction. The reads inherited from AttributeBytesReader
    // reach it through the two overrides below, so both must return this same member.
    explicit ListReader(const AttributeBytesRawList& list) { m_list.ImportFromRawList(list); }
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override { return m_list; }
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override { return m_list; }
    void Dump() const override {}

private:
    AttributeBytesIndexedList m_list;
};

// The vector is mostly a temporary that is gone after the calling statement, so the buffer has to
// hold bytes of its own.
inline ByteBuffer Bytes(const std::vector<std::uint8_t>& bytes)
{
    return ByteBuffer(bytes.data(), bytes.size());
}

}  // namespace attributebytestesting
