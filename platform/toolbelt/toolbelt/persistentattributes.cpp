#include "toolbelt/persistentattributes.h"

#include "toolbelt/attributebytescodec.h"
#include "toolbelt/throwexception.h"

namespace {

constexpr char kPersistentMagic[4] = {'T', 'V', 'P', 'A'};
constexpr std::uint16_t kPersistentVersion = 1;

AttributeBytesNameSpaces Read(const ByteBuffer& state, DriverVersion* writtenBy)
{
    if (state.GetSize() == 0) {
        if (writtenBy != nullptr) {
            *writtenBy = DriverVersion();
        }
        return AttributeBytesNameSpaces();
    }
    AttributeBytesDecoder decoder(state.GetData(), state.GetSize(), "PersistentAttributes::PersistentAttributes");
    decoder.ReadHeader(kPersistentMagic, kPersistentVersion);
    const ByteBuffer nameSpaces = decoder.ReadBlob();
    decoder.ExpectEnd();
    return AttributeBytesNameSpaces(nameSpaces, writtenBy);
}

}  // namespace

PersistentAttributes::PersistentAttributes(const ByteBuffer& state, bool emptyWhenCorrupt, DriverVersion* writtenBy)
{
    try {
        m_nameSpaces = Read(state, writtenBy);
    } catch (const ExceptionCorruptData&) {
        if (!emptyWhenCorrupt) {
            throw;
        }
        if (writtenBy != nullptr) {
            *writtenBy = DriverVersion();
        }
    }
}

bool PersistentAttributes::GetAttributeBytesListForNameSpace(const AttributeBytesNameSpacesId& id,
                                                             AttributeBytesRawList& out) const
{
    if (!m_nameSpaces.Exists(id)) {
        out = AttributeBytesRawList();
        return false;
    }
    out = m_nameSpaces.GetNameSpaceAttributes(id);
    return true;
}

ByteBuffer PersistentAttributes::GetPersistentAttributesState() const
{
    const ByteBuffer nameSpaces = m_nameSpaces.GetAttributeBytesNameSpacesState();
    AttributeBytesEncoder encoder;
    encoder.WriteHeader(kPersistentMagic, kPersistentVersion);
    encoder.WriteSize(nameSpaces.GetSize());
    encoder.WriteBytes(nameSpaces.GetData(), nameSpaces.GetSize());
    return encoder.GetByteBuffer();
}
