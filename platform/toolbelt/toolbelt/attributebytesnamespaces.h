// A document of attribute-byte lists, each under a name-space id, kept in the
// order the name spaces were first set. Its state is how whole data models
// and persisted settings are stored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/driverversion.h"

class AttributeBytesNameSpacesId {
public:
    explicit AttributeBytesNameSpacesId(std::int32_t id) : m_id(id) {}
    std::int32_t GetNameSpaceId() const { return m_id; }

    friend bool operator==(const AttributeBytesNameSpacesId& a, const AttributeBytesNameSpacesId& b)
    {
        return a.m_id == b.m_id;
    }
    friend bool operator!=(const AttributeBytesNameSpacesId& a, const AttributeBytesNameSpacesId& b)
    {
        return a.m_id != b.m_id;
    }
    friend bool operator<(const AttributeBytesNameSpacesId& a, const AttributeBytesNameSpacesId& b)
    {
        return a.m_id < b.m_id;
    }

private:
    std::int32_t m_id;
};

class AttributeBytesNameSpaces {
public:
    AttributeBytesNameSpaces() = default;
    // Reads a state that GetAttributeBytesNameSpacesState wrote; an empty
    // buffer gives an empty document. writtenBy, when given, receives the
    // driver version that wrote the state (0.0.0.0 for an empty buffer).
    // Malformed bytes, or a name space present twice, throw ExceptionCorruptData.
    AttributeBytesNameSpaces(const ByteBuffer& state, DriverVersion* writtenBy);

    // Adds the name space, or replaces its list in place.
    void SetNameSpaceAttributes(const AttributeBytesNameSpacesId& id, const AttributeBytesRawList& list);
    bool Exists(const AttributeBytesNameSpacesId& id) const { return Find(id) != nullptr; }
    // Throws ExceptionUnknownKeyRequest for a name space that is absent.
    const AttributeBytesRawList& GetNameSpaceAttributes(const AttributeBytesNameSpacesId& id) const;

    std::size_t GetNumberOfNameSpaces() const { return m_nameSpaces.size(); }
    // The ids in order.
    std::vector<AttributeBytesNameSpacesId> GetNameSpaceIds() const;

    // Records the running build's driver version.
    ByteBuffer GetAttributeBytesNameSpacesState() const;

    // Same name spaces in the same order with equal lists.
    friend bool operator==(const AttributeBytesNameSpaces& a, const AttributeBytesNameSpaces& b)
    {
        return a.m_nameSpaces == b.m_nameSpaces;
    }
    friend bool operator!=(const AttributeBytesNameSpaces& a, const AttributeBytesNameSpaces& b) { return !(a == b); }

private:
    const AttributeBytesRawList* Find(const AttributeBytesNameSpacesId& id) const;

    std::vector<std::pair<AttributeBytesNameSpacesId, AttributeBytesRawList>> m_nameSpaces;
};
