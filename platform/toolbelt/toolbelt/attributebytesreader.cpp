#include "toolbelt/attributebytesreader.h"

namespace {

// The getters' found flag is needed even when the caller passes none.
template <class T, class Get>
T ReadOr(bool* found, const T& defaultValue, Get get)
{
    bool present = false;
    T value = get(&present);
    if (found != nullptr) {
        *found = present;
    }
    return present ? value : defaultValue;
}

}  // namespace

std::int32_t AttributeBytesReader::GetOptionValueFromAttributeBytes(const AttributeBytesId& id, bool* found,
                                                                    std::int32_t defaultValue) const
{
    const AttributeBytesIndexedList& list = GetAttributeBytesIndexedListRef();
    return ReadOr(found, defaultValue, [&](bool* present) { return list.GetOptionValue(id, present); });
}

std::int32_t AttributeBytesReader::GetIntegerValueFromAttributeBytes(const AttributeBytesId& id, bool* found,
                                                                     std::int32_t defaultValue) const
{
    const AttributeBytesIndexedList& list = GetAttributeBytesIndexedListRef();
    return ReadOr(found, defaultValue, [&](bool* present) { return list.GetIntegerValue(id, present); });
}

bool AttributeBytesReader::GetBooleanValueFromAttributeBytes(const AttributeBytesId& id, bool* found,
                                                             bool defaultValue) const
{
    const AttributeBytesIndexedList& list = GetAttributeBytesIndexedListRef();
    return ReadOr(found, defaultValue, [&](bool* present) { return list.GetBooleanValue(id, present); });
}

CXString AttributeBytesReader::GetStringValueFromAttributeBytes(const AttributeBytesId& id, bool* found,
                                                                const CXString& defaultValue) const
{
    const AttributeBytesIndexedList& list = GetAttributeBytesIndexedListRef();
    return ReadOr(found, defaultValue, [&](bool* present) { return list.GetStringValue(id, present); });
}

CXString AttributeBytesReader::GetNewValueIdFromAttributeBytes(const AttributeBytesId& id) const
{
    CXString name;
    GetAttributeBytesIndexedListRef().GetOptionValueOrNewId(id, name);
    return name;
}

bool AttributeBytesReader::IsSpecifiedInAttributeBytes(const AttributeBytesId& id) const
{
    const AttributeBytes* entry = GetAttributeBytesIndexedListRef().GetAttributeBytesPtr(id);
    return entry != nullptr && entry->GetAttributeBytesValue().IsSpecified();
}

std::unique_ptr<AttributeBytesIndexedList> AttributeBytesReader::GetCollectionFromAttributeBytes(
    const AttributeBytesId& id) const
{
    return GetAttributeBytesIndexedListRef().GetCollection(id);
}
