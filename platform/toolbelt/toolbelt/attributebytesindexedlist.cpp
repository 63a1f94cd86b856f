#include "toolbelt/attributebytesindexedlist.h"

#include "toolbelt/attributebytescodec.h"
#include "toolbelt/attributebyteslistvalue.h"

namespace {

template <class T>
const T* PointerAs(const AttributeBytesValue* value)
{
    return static_cast<const T*>(value);
}

}  // namespace

AttributeBytesIndexedList::AttributeBytesIndexedList(const ByteBuffer& state)
{
    ImportFromRawList(
        AttributeBytesCodec::ReadListState(state, "AttributeBytesIndexedList::AttributeBytesIndexedList"));
}

AttributeBytesIndexedList::AttributeBytesIndexedList(const AttributeBytesIndexedList& other)
    : AttributeBytesList(other), m_positions(other.m_positions)
{
    m_entries.reserve(other.m_entries.size());
    for (const auto& entry : other.m_entries) {
        m_entries.push_back(std::make_unique<AttributeBytes>(*entry));
    }
}

AttributeBytesIndexedList& AttributeBytesIndexedList::operator=(const AttributeBytesIndexedList& other)
{
    if (this != &other) {
        AttributeBytesIndexedList copy(other);
        *this = std::move(copy);
    }
    return *this;
}

AttributeBytesIndexedList::~AttributeBytesIndexedList() = default;

bool operator==(const AttributeBytesIndexedList& a, const AttributeBytesIndexedList& b)
{
    if (a.m_entries.size() != b.m_entries.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.m_entries.size(); ++i) {
        if (*a.m_entries[i] != *b.m_entries[i]) {
            return false;
        }
    }
    return true;
}

void AttributeBytesIndexedList::ImportFromOtherList(const AttributeBytesList& list)
{
    if (&list == this) {
        return;
    }
    AttributeBytesIndexedList imported;
    for (AttributeBytesListIterator it = list.GetIterator(); list.IsValid(it);) {
        imported.Put(list.GetNextAttributeBytes(it));
    }
    *this = std::move(imported);
}

const AttributeBytes* AttributeBytesIndexedList::GetAttributeBytesPtr(const AttributeBytesId& id) const
{
    const auto found = m_positions.find(AttributeBytesCodec::GetIdKey(id));
    return found == m_positions.end() ? nullptr : m_entries[found->second].get();
}

void AttributeBytesIndexedList::Put(AttributeBytes entry)
{
    std::string key = AttributeBytesCodec::GetIdKey(entry.GetAttributeBytesId());
    const auto found = m_positions.find(key);
    if (found != m_positions.end()) {
        *m_entries[found->second] = std::move(entry);
        return;
    }
    m_entries.push_back(std::make_unique<AttributeBytes>(std::move(entry)));
    try {
        m_positions.emplace(std::move(key), m_entries.size() - 1);
    } catch (...) {
        m_entries.pop_back();
        throw;
    }
}

void AttributeBytesIndexedList::SetAttributeBytes(const AttributeBytes& entry)
{
    Put(entry);
}

void AttributeBytesIndexedList::SetAttributeBytes(const AttributeBytesId& id, const AttributeBytesValue& value)
{
    Put(AttributeBytes(id.Clone(), value.Clone()));
}

bool AttributeBytesIndexedList::DeleteAttributesBytes(const AttributeBytesId& id)
{
    const auto found = m_positions.find(AttributeBytesCodec::GetIdKey(id));
    if (found == m_positions.end()) {
        return false;
    }
    const std::size_t position = found->second;
    m_positions.erase(found);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& p : m_positions) {
        if (p.second > position) {
            --p.second;
        }
    }
    return true;
}

void AttributeBytesIndexedList::DeleteAllAttributeBytes()
{
    m_entries.clear();
    m_positions.clear();
}

const AttributeBytesValue* AttributeBytesIndexedList::FindValue(const AttributeBytesId& id,
                                                                AttributeBytesValue::AttributeBytesValueTypeEnum type,
                                                                bool* found) const
{
    const AttributeBytes* entry = GetAttributeBytesPtr(id);
    const AttributeBytesValue* value =
        entry != nullptr && entry->GetAttributeBytesValue().GetAttributeBytesValueType() == type
            ? &entry->GetAttributeBytesValue()
            : nullptr;
    if (found != nullptr) {
        *found = value != nullptr;
    }
    return value;
}

std::int32_t AttributeBytesIndexedList::GetOptionValue(const AttributeBytesId& id, bool* found) const
{
    const auto* option = PointerAs<AttributeBytesOptionValue>(FindValue(id, AttributeBytesValue::ABVT_OPTION, found));
    if (option != nullptr && option->GetValue().GetAttributeBytesIdType() == AttributeBytesId::ABIT_VALUE) {
        return static_cast<const AttributeBytesValueId&>(option->GetValue()).GetValueId();
    }
    return kUnspecifiedValue;
}

std::int32_t AttributeBytesIndexedList::GetOptionValueOrNewId(const AttributeBytesId& id, CXString& name,
                                                              bool* found) const
{
    name.Empty();
    const auto* option = PointerAs<AttributeBytesOptionValue>(FindValue(id, AttributeBytesValue::ABVT_OPTION, found));
    if (option == nullptr) {
        return kUnspecifiedValue;
    }
    const AttributeBytesId& value = option->GetValue();
    switch (value.GetAttributeBytesIdType()) {
    case AttributeBytesId::ABIT_VALUE:
        return static_cast<const AttributeBytesValueId&>(value).GetValueId();
    case AttributeBytesId::ABIT_NEW_VALUE: {
        name = static_cast<const AttributeBytesNewValueId&>(value).GetNewValueId();
        const AttributeBytesNewValueResolver resolver =
            AttributeBytesNewValueResolverHook::GetAttributeBytesNewValueResolver();
        return resolver != nullptr ? resolver(id, name) : kUnspecifiedValue;
    }
    default:
        return kUnspecifiedValue;
    }
}

std::int32_t AttributeBytesIndexedList::GetIntegerValue(const AttributeBytesId& id, bool* found) const
{
    const auto* value = PointerAs<AttributeBytesIntegerValue>(FindValue(id, AttributeBytesValue::ABVT_INTEGER, found));
    return value != nullptr ? value->GetValue() : 0;
}

CXString AttributeBytesIndexedList::GetStringValue(const AttributeBytesId& id, bool* found) const
{
    const auto* value = PointerAs<AttributeBytesStringValue>(FindValue(id, AttributeBytesValue::ABVT_STRING, found));
    return value != nullptr ? value->GetValue() : CXString();
}

bool AttributeBytesIndexedList::GetPaperSizeValues(const AttributeBytesId& id, Dimension& width,
                                                   Dimension& height) const
{
    width = Dimension();
    height = Dimension();
    const std::unique_ptr<AttributeBytesIndexedList> size = GetCollection(id);
    if (size == nullptr) {
        return false;
    }
    bool haveWidth = false;
    bool haveHeight = false;
    width = size->GetDimensionValue(AttributeBytesFeatureId(kPaperSizeWidthFeature), &haveWidth);
    height = size->GetDimensionValue(AttributeBytesFeatureId(kPaperSizeHeightFeature), &haveHeight);
    return haveWidth && haveHeight;
}

ByteBuffer AttributeBytesIndexedList::GetDataBlobValue(const AttributeBytesId& id, bool* found) const
{
    const auto* value =
        PointerAs<AttributeBytesDataBlobValue>(FindValue(id, AttributeBytesValue::ABVT_DATA_BLOB, found));
    return value != nullptr ? value->GetValue() : ByteBuffer();
}

bool AttributeBytesIndexedList::GetBooleanValue(const AttributeBytesId& id, bool* found) const
{
    const auto* value = PointerAs<AttributeBytesBooleanValue>(FindValue(id, AttributeBytesValue::ABVT_BOOLEAN, found));
    return value != nullptr && value->GetValue();
}

Dimension AttributeBytesIndexedList::GetDimensionValue(const AttributeBytesId& id, bool* found) const
{
    const auto* value =
        PointerAs<AttributeBytesDimensionValue>(FindValue(id, AttributeBytesValue::ABVT_DIMENSION, found));
    return value != nullptr ? value->GetValue() : Dimension();
}

void AttributeBytesIndexedList::GetRangeValue(const AttributeBytesId& id, std::int32_t& lower, std::int32_t& upper,
                                              bool* found) const
{
    const auto* value = PointerAs<AttributeBytesRangeValue>(FindValue(id, AttributeBytesValue::ABVT_RANGE, found));
    lower = value != nullptr ? value->GetLowerValue() : 0;
    upper = value != nullptr ? value->GetUpperValue() : 0;
}

std::unique_ptr<AttributeBytesIndexedList> AttributeBytesIndexedList::GetCollection(const AttributeBytesId& id) const
{
    const auto* value = PointerAs<AttributeBytesListValue>(FindValue(id, AttributeBytesValue::ABVT_LIST, nullptr));
    if (value == nullptr) {
        return nullptr;
    }
    auto members = std::make_unique<AttributeBytesIndexedList>();
    members->ImportFromRawList(value->GetValue());
    return members;
}
