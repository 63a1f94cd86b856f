#include "toolbelt/attributebytescodec.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "toolbelt/attributebyteslistvalue.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kAttributeBytesCodecSource = "toolbelt/attributebytescodec";

constexpr char kListMagic[4] = {'T', 'V', 'A', 'B'};
constexpr std::uint16_t kListVersion = 1;

// The smallest id (kind and a 32-bit number or an empty name) and value
// (kind, flags and a boolean).
constexpr std::size_t kMinIdSize = 5;
constexpr std::size_t kMinValueSize = 3;
constexpr std::size_t kMinEntrySize = kMinIdSize + kMinValueSize;

constexpr std::uint8_t kSpecifiedFlag = 0x01;
// Dimension keeps lengths up to 1000 km.
constexpr std::int64_t kMaxNanometresCount = 1000000000000000LL;

template <class T>
const T& ValueAs(const AttributeBytesValue& value)
{
    return static_cast<const T&>(value);
}

std::int64_t Nanometres(const Dimension& d)
{
    return std::llround(d.GetValue(DU_MICROMETRES).GetDoubleValue() * 1000.0);
}

}  // namespace

// ---- AttributeBytesEncoder ----

void AttributeBytesEncoder::WriteHeader(const char magic[4], std::uint16_t version)
{
    WriteBytes(magic, 4);
    WriteU16(version);
}

void AttributeBytesEncoder::WriteU8(std::uint8_t value)
{
    m_bytes.push_back(static_cast<char>(value));
}

void AttributeBytesEncoder::WriteU16(std::uint16_t value)
{
    WriteU8(static_cast<std::uint8_t>(value & 0xFF));
    WriteU8(static_cast<std::uint8_t>(value >> 8));
}

void AttributeBytesEncoder::WriteU32(std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        WriteU8(static_cast<std::uint8_t>((value >> shift) & 0xFF));
    }
}

void AttributeBytesEncoder::WriteI64(std::int64_t value)
{
    const auto u = static_cast<std::uint64_t>(value);
    WriteU32(static_cast<std::uint32_t>(u & 0xFFFFFFFFu));
    WriteU32(static_cast<std::uint32_t>(u >> 32));
}

void AttributeBytesEncoder::WriteSize(std::size_t size)
{
    if (size > std::numeric_limits<std::uint32_t>::max()) {
        ThrowTavikException<ExceptionInvalidArgument>(kAttributeBytesCodecSource, __LINE__,
                                                      "AttributeBytesEncoder::WriteSize", "too large");
    }
    WriteU32(static_cast<std::uint32_t>(size));
}

void AttributeBytesEncoder::WriteBytes(const void* data, std::size_t size)
{
    if (size != 0) {
        m_bytes.append(static_cast<const char*>(data), size);
    }
}

void AttributeBytesEncoder::WriteString(const CXString& text)
{
    WriteSize(text.Str().size());
    for (char16_t unit : text.Str()) {
        WriteU16(static_cast<std::uint16_t>(unit));
    }
}

void AttributeBytesEncoder::WriteId(const AttributeBytesId& id)
{
    WriteU8(static_cast<std::uint8_t>(id.GetAttributeBytesIdType()));
    switch (id.GetAttributeBytesIdType()) {
    case AttributeBytesId::ABIT_FEATURE:
        WriteI32(static_cast<const AttributeBytesFeatureId&>(id).GetFeatureId());
        break;
    case AttributeBytesId::ABIT_NEW_FEATURE:
        WriteString(static_cast<const AttributeBytesNewFeatureId&>(id).GetNewFeatureId());
        break;
    case AttributeBytesId::ABIT_VALUE:
        WriteI32(static_cast<const AttributeBytesValueId&>(id).GetValueId());
        break;
    case AttributeBytesId::ABIT_NEW_VALUE:
        WriteString(static_cast<const AttributeBytesNewValueId&>(id).GetNewValueId());
        break;
    case AttributeBytesId::ABIT_LIST_OF_VALUES_ITEM:
        WriteI32(static_cast<const AttributeBytesListOfValuesItemId&>(id).GetIndexValue());
        break;
    case AttributeBytesId::ABIT_CAPABILITY: {
        const auto& c = static_cast<const AttributeBytesCapabilityId&>(id);
        WriteI32(c.GetFeatureId());
        WriteU16(static_cast<std::uint16_t>(c.GetCapabilityTypeEnum()));
        break;
    }
    case AttributeBytesId::ABIT_NEW_CAPABILITY: {
        const auto& c = static_cast<const AttributeBytesNewCapabilityId&>(id);
        WriteString(c.GetNewFeatureId());
        WriteU16(static_cast<std::uint16_t>(c.GetCapabilityTypeEnum()));
        break;
    }
    }
}

void AttributeBytesEncoder::WriteValue(const AttributeBytesValue& value)
{
    WriteU8(static_cast<std::uint8_t>(value.GetAttributeBytesValueType()));
    WriteU8(value.IsSpecified() ? kSpecifiedFlag : 0);
    const auto writeDimension = [this](const Dimension& d) {
        WriteU8(static_cast<std::uint8_t>(d.GetUnit()));
        WriteI64(Nanometres(d));
    };
    switch (value.GetAttributeBytesValueType()) {
    case AttributeBytesValue::ABVT_OPTION:
        WriteId(ValueAs<AttributeBytesOptionValue>(value).GetValue());
        break;
    case AttributeBytesValue::ABVT_INTEGER:
        WriteI32(ValueAs<AttributeBytesIntegerValue>(value).GetValue());
        break;
    case AttributeBytesValue::ABVT_STRING:
        WriteString(ValueAs<AttributeBytesStringValue>(value).GetValue());
        break;
    case AttributeBytesValue::ABVT_BOOLEAN:
        WriteU8(ValueAs<AttributeBytesBooleanValue>(value).GetValue() ? 1 : 0);
        break;
    case AttributeBytesValue::ABVT_RANGE: {
        const auto& r = ValueAs<AttributeBytesRangeValue>(value);
        WriteI32(r.GetLowerValue());
        WriteI32(r.GetUpperValue());
        break;
    }
    case AttributeBytesValue::ABVT_RANGE_OF_DIMENSION: {
        const auto& r = ValueAs<AttributeBytesRangeOfDimensionValue>(value);
        writeDimension(r.GetLowerValue());
        writeDimension(r.GetUpperValue());
        break;
    }
    case AttributeBytesValue::ABVT_DIMENSION:
        writeDimension(ValueAs<AttributeBytesDimensionValue>(value).GetValue());
        break;
    case AttributeBytesValue::ABVT_RESOLUTION: {
        const auto& r = ValueAs<AttributeBytesResolutionValue>(value);
        WriteI32(r.GetXValue());
        WriteI32(r.GetYValue());
        WriteU16(static_cast<std::uint16_t>(r.GetUnits()));
        break;
    }
    case AttributeBytesValue::ABVT_DATA_BLOB: {
        const ByteBuffer& blob = ValueAs<AttributeBytesDataBlobValue>(value).GetValue();
        WriteSize(blob.GetSize());
        WriteBytes(blob.GetData(), blob.GetSize());
        break;
    }
    case AttributeBytesValue::ABVT_LIST: {
        const auto& l = ValueAs<AttributeBytesListValue>(value);
        WriteU8(l.GetKindOfList());
        WriteList(l.GetValue());
        break;
    }
    case AttributeBytesValue::ABVT_DATE_TIME: {
        const UtcTime& t = ValueAs<AttributeBytesDateTimeValue>(value).GetValue();
        WriteU16(static_cast<std::uint16_t>(t.GetYear()));
        WriteU8(static_cast<std::uint8_t>(t.GetMonth()));
        WriteU8(static_cast<std::uint8_t>(t.GetDay()));
        WriteU8(static_cast<std::uint8_t>(t.GetHour()));
        WriteU8(static_cast<std::uint8_t>(t.GetMinute()));
        WriteU8(static_cast<std::uint8_t>(t.GetSecond()));
        WriteU16(static_cast<std::uint16_t>(t.GetMillisecond()));
        break;
    }
    }
}

void AttributeBytesEncoder::WriteList(const AttributeBytesList& list)
{
    WriteSize(list.GetNumberOfAttributeBytes());
    for (std::size_t i = 0; i < list.GetNumberOfAttributeBytes(); ++i) {
        const AttributeBytes& entry = list.GetAttributeBytesAt(i);
        WriteId(entry.GetAttributeBytesId());
        WriteValue(entry.GetAttributeBytesValue());
    }
}

// ---- AttributeBytesDecoder ----

AttributeBytesDecoder::AttributeBytesDecoder(const std::uint8_t* data, std::size_t size, const char* method)
    : m_data(data), m_size(size), m_method(method)
{
}

void AttributeBytesDecoder::Fail(const char* what) const
{
    ThrowTavikException<ExceptionCorruptData>(kAttributeBytesCodecSource, __LINE__, m_method, "%s at byte %d", what,
                                              static_cast<int>(m_position));
}

void AttributeBytesDecoder::Need(std::size_t count)
{
    if (count > GetRemaining()) {
        Fail("data ends early");
    }
}

void AttributeBytesDecoder::ReadHeader(const char magic[4], std::uint16_t version)
{
    Need(4);
    if (std::memcmp(m_data + m_position, magic, 4) != 0) {
        Fail("unknown format");
    }
    m_position += 4;
    if (ReadU16() != version) {
        Fail("unknown format version");
    }
}

std::uint8_t AttributeBytesDecoder::ReadU8()
{
    Need(1);
    return m_data[m_position++];
}

std::uint16_t AttributeBytesDecoder::ReadU16()
{
    Need(2);
    const std::uint16_t value = static_cast<std::uint16_t>(m_data[m_position] | (m_data[m_position + 1] << 8));
    m_position += 2;
    return value;
}

std::uint32_t AttributeBytesDecoder::ReadU32()
{
    Need(4);
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | m_data[m_position + static_cast<std::size_t>(i)];
    }
    m_position += 4;
    return value;
}

std::int64_t AttributeBytesDecoder::ReadI64()
{
    const std::uint64_t low = ReadU32();
    const std::uint64_t high = ReadU32();
    return static_cast<std::int64_t>((high << 32) | low);
}

std::size_t AttributeBytesDecoder::ReadCount(std::size_t minItemSize)
{
    const std::size_t count = ReadU32();
    if (minItemSize != 0 && count > GetRemaining() / minItemSize) {
        Fail("count exceeds the data");
    }
    return count;
}

CXString AttributeBytesDecoder::ReadString()
{
    const std::size_t count = ReadCount(2);
    std::u16string text;
    text.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(static_cast<char16_t>(ReadU16()));
    }
    return CXString(std::move(text));
}

ByteBuffer AttributeBytesDecoder::ReadBlob()
{
    const std::size_t size = ReadCount(1);
    ByteBuffer blob(m_data + m_position, size);
    m_position += size;
    return blob;
}

std::unique_ptr<AttributeBytesId> AttributeBytesDecoder::ReadId()
{
    switch (ReadU8()) {
    case AttributeBytesId::ABIT_FEATURE:
        return std::make_unique<AttributeBytesFeatureId>(ReadI32());
    case AttributeBytesId::ABIT_NEW_FEATURE:
        return std::make_unique<AttributeBytesNewFeatureId>(ReadString());
    case AttributeBytesId::ABIT_VALUE:
        return std::make_unique<AttributeBytesValueId>(ReadI32());
    case AttributeBytesId::ABIT_NEW_VALUE:
        return std::make_unique<AttributeBytesNewValueId>(ReadString());
    case AttributeBytesId::ABIT_LIST_OF_VALUES_ITEM:
        return std::make_unique<AttributeBytesListOfValuesItemId>(ReadI32());
    case AttributeBytesId::ABIT_CAPABILITY: {
        const std::int32_t feature = ReadI32();
        return std::make_unique<AttributeBytesCapabilityId>(feature, static_cast<std::int16_t>(ReadU16()));
    }
    case AttributeBytesId::ABIT_NEW_CAPABILITY: {
        const CXString name = ReadString();
        return std::make_unique<AttributeBytesNewCapabilityId>(name, static_cast<std::int16_t>(ReadU16()));
    }
    default:
        Fail("unknown id kind");
    }
}

std::unique_ptr<AttributeBytesValue> AttributeBytesDecoder::ReadValue(int depth)
{
    const std::uint8_t kind = ReadU8();
    const std::uint8_t flags = ReadU8();
    if ((flags & ~kSpecifiedFlag) != 0) {
        Fail("unknown value flags");
    }
    const bool specified = (flags & kSpecifiedFlag) != 0;
    const auto readDimension = [this]() {
        const std::uint8_t unit = ReadU8();
        const std::int64_t nanometres = ReadI64();
        if (unit > DU_MICROMETRES || nanometres > kMaxNanometresCount || nanometres < -kMaxNanometresCount) {
            Fail("bad length");
        }
        // Exact to the nanometre, then expressed in the unit it was given in.
        const Dimension exact(static_cast<double>(nanometres) / 1000.0, DU_MICROMETRES);
        return Dimension(exact.GetValue(unit).GetDoubleValue(), unit);
    };
    switch (kind) {
    case AttributeBytesValue::ABVT_OPTION:
        return std::make_unique<AttributeBytesOptionValue>(ReadId(), specified);
    case AttributeBytesValue::ABVT_INTEGER:
        return std::make_unique<AttributeBytesIntegerValue>(ReadI32(), specified);
    case AttributeBytesValue::ABVT_STRING:
        return std::make_unique<AttributeBytesStringValue>(ReadString(), specified);
    case AttributeBytesValue::ABVT_BOOLEAN: {
        const std::uint8_t b = ReadU8();
        if (b > 1) {
            Fail("bad boolean");
        }
        return std::make_unique<AttributeBytesBooleanValue>(b == 1, specified);
    }
    case AttributeBytesValue::ABVT_RANGE: {
        const std::int32_t lower = ReadI32();
        return std::make_unique<AttributeBytesRangeValue>(lower, ReadI32(), specified);
    }
    case AttributeBytesValue::ABVT_RANGE_OF_DIMENSION: {
        const Dimension lower = readDimension();
        return std::make_unique<AttributeBytesRangeOfDimensionValue>(lower, readDimension(), specified);
    }
    case AttributeBytesValue::ABVT_DIMENSION:
        return std::make_unique<AttributeBytesDimensionValue>(readDimension(), specified);
    case AttributeBytesValue::ABVT_RESOLUTION: {
        const std::int32_t x = ReadI32();
        const std::int32_t y = ReadI32();
        return std::make_unique<AttributeBytesResolutionValue>(x, y, static_cast<std::int16_t>(ReadU16()), specified);
    }
    case AttributeBytesValue::ABVT_DATA_BLOB:
        return std::make_unique<AttributeBytesDataBlobValue>(ReadBlob(), specified);
    case AttributeBytesValue::ABVT_LIST: {
        const std::uint8_t kindOfList = ReadU8();
        auto list = std::make_unique<AttributeBytesListValue>(kindOfList, ReadList(depth + 1));
        list->SetIsSpecified(specified);
        return list;
    }
    case AttributeBytesValue::ABVT_DATE_TIME: {
        const int year = ReadU16();
        const int month = ReadU8();
        const int day = ReadU8();
        const int hour = ReadU8();
        const int minute = ReadU8();
        const int second = ReadU8();
        const int millisecond = ReadU16();
        if (year < 1601 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 ||
            second > 59 || millisecond > 999) {
            Fail("bad date or time");
        }
        try {
            return std::make_unique<AttributeBytesDateTimeValue>(
                UtcTime(year, month, day, hour, minute, second, millisecond), specified);
        } catch (const ExceptionInvalidArgument&) {
            Fail("bad date");  // a day the month does not have
        }
    }
    default:
        Fail("unknown value kind");
    }
}

AttributeBytesRawList AttributeBytesDecoder::ReadList(int depth)
{
    if (depth > kMaxListDepth) {
        Fail("lists nested too deep");
    }
    const std::size_t count = ReadCount(kMinEntrySize);
    AttributeBytesRawList list;
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<AttributeBytesId> id = ReadId();
        list.AddAttributeBytes(AttributeBytes(std::move(id), ReadValue(depth)));
    }
    return list;
}

void AttributeBytesDecoder::ExpectEnd()
{
    if (GetRemaining() != 0) {
        Fail("unexpected bytes after the end");
    }
}

// ---- AttributeBytesCodec ----

namespace AttributeBytesCodec {

std::string GetIdKey(const AttributeBytesId& id)
{
    AttributeBytesEncoder encoder;
    encoder.WriteId(id);
    return encoder.GetBytes();
}

ByteBuffer WriteListState(const AttributeBytesList& list)
{
    AttributeBytesEncoder encoder;
    encoder.WriteHeader(kListMagic, kListVersion);
    encoder.WriteList(list);
    return encoder.GetByteBuffer();
}

AttributeBytesRawList ReadListState(const ByteBuffer& state, const char* method)
{
    if (state.GetSize() == 0) {
        return AttributeBytesRawList();
    }
    AttributeBytesDecoder decoder(state.GetData(), state.GetSize(), method);
    decoder.ReadHeader(kListMagic, kListVersion);
    AttributeBytesRawList list = decoder.ReadList(1);
    decoder.ExpectEnd();
    return list;
}

}  // namespace AttributeBytesCodec
