#include "toolbelt/attributebytesnamespaces.h"

#include <set>

#include "toolbelt/attributebytescodec.h"
#include "toolbelt/throwexception.h"

namespace {

const char* const kAttributeBytesNameSpacesSource = "toolbelt/attributebytesnamespaces";

constexpr char kNameSpacesMagic[4] = {'T', 'V', 'N', 'S'};
constexpr std::uint16_t kNameSpacesVersion = 1;
// A name-space id and an empty list.
constexpr std::size_t kMinNameSpaceSize = 8;

}  // namespace

AttributeBytesNameSpaces::AttributeBytesNameSpaces(const ByteBuffer& state, DriverVersion* writtenBy)
{
    if (writtenBy != nullptr) {
        *writtenBy = DriverVersion();
    }
    if (state.GetSize() == 0) {
        return;
    }
    AttributeBytesDecoder decoder(state.GetData(), state.GetSize(),
                                  "AttributeBytesNameSpaces::AttributeBytesNameSpaces");
    decoder.ReadHeader(kNameSpacesMagic, kNameSpacesVersion);
    const std::uint32_t high = decoder.ReadU32();
    const std::uint32_t low = decoder.ReadU32();
    const std::size_t count = decoder.ReadCount(kMinNameSpaceSize);
    std::vector<std::pair<AttributeBytesNameSpacesId, AttributeBytesRawList>> nameSpaces;
    std::set<std::int32_t> seen;
    for (std::size_t i = 0; i < count; ++i) {
        const AttributeBytesNameSpacesId id(decoder.ReadI32());
        if (!seen.insert(id.GetNameSpaceId()).second) {
            decoder.Fail("name space present twice");
        }
        nameSpaces.emplace_back(id, decoder.ReadList(1));
    }
    decoder.ExpectEnd();
    m_nameSpaces = std::move(nameSpaces);
    if (writtenBy != nullptr) {
        *writtenBy = DriverVersion(high, low);
    }
}

const AttributeBytesRawList* AttributeBytesNameSpaces::Find(const AttributeBytesNameSpacesId& id) const
{
    for (const auto& nameSpace : m_nameSpaces) {
        if (nameSpace.first == id) {
            return &nameSpace.second;
        }
    }
    return nullptr;
}

void AttributeBytesNameSpaces::SetNameSpaceAttributes(const AttributeBytesNameSpacesId& id,
                                                      const AttributeBytesRawList& list)
{
    for (auto& nameSpace : m_nameSpaces) {
        if (nameSpace.first == id) {
            nameSpace.second = list;
            return;
        }
    }
    m_nameSpaces.emplace_back(id, list);
}

const AttributeBytesRawList& AttributeBytesNameSpaces::GetNameSpaceAttributes(
    const AttributeBytesNameSpacesId& id) const
{
    const AttributeBytesRawList* list = Find(id);
    if (list == nullptr) {
        ThrowTavikException<ExceptionUnknownKeyRequest>(kAttributeBytesNameSpacesSource, __LINE__,
                                                        "AttributeBytesNameSpaces::GetNameSpaceAttributes",
                                                        "name space %d", id.GetNameSpaceId());
    }
    return *list;
}

std::vector<AttributeBytesNameSpacesId> AttributeBytesNameSpaces::GetNameSpaceIds() const
{
    std::vector<AttributeBytesNameSpacesId> ids;
    ids.reserve(m_nameSpaces.size());
    for (const auto& nameSpace : m_nameSpaces) {
        ids.push_back(nameSpace.first);
    }
    return ids;
}

ByteBuffer AttributeBytesNameSpaces::GetAttributeBytesNameSpacesState() const
{
    AttributeBytesEncoder encoder;
    encoder.WriteHeader(kNameSpacesMagic, kNameSpacesVersion);
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    gkoCurrentBuildDriverVersion.GetLongComponents(high, low);
    encoder.WriteU32(high);
    encoder.WriteU32(low);
    encoder.WriteSize(m_nameSpaces.size());
    for (const auto& nameSpace : m_nameSpaces) {
        encoder.WriteI32(nameSpace.first.GetNameSpaceId());
        encoder.WriteList(nameSpace.second);
    }
    return encoder.GetByteBuffer();
}
