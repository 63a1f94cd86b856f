// Settings persisted outside the data model (DEVMODE private block, saved
// and default settings in the registry): a name-space document of
// attribute-byte lists with a state of its own.
#pragma once

#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/driverversion.h"

class PersistentAttributes {
public:
    PersistentAttributes() = default;
    explicit PersistentAttributes(const AttributeBytesNameSpaces& nameSpaces) : m_nameSpaces(nameSpaces) {}
    // Reads a state that GetPersistentAttributesState wrote; an empty buffer
    // gives an empty document. Malformed bytes throw ExceptionCorruptData,
    // unless emptyWhenCorrupt is set: then the document is empty. writtenBy,
    // when given, receives the driver version that wrote the state (0.0.0.0
    // when none is known).
    PersistentAttributes(const ByteBuffer& state, bool emptyWhenCorrupt, DriverVersion* writtenBy);

    const AttributeBytesNameSpaces& GetAttributeBytesNameSpaces() const { return m_nameSpaces; }
    void SetAttributeBytesNameSpaces(const AttributeBytesNameSpaces& nameSpaces) { m_nameSpaces = nameSpaces; }
    // Replaces out by the name space's list; false, out emptied, when the
    // name space is absent.
    bool GetAttributeBytesListForNameSpace(const AttributeBytesNameSpacesId& id, AttributeBytesRawList& out) const;

    ByteBuffer GetPersistentAttributesState() const;

    // The name space of the data model's document properties.
    static AttributeBytesNameSpacesId GetDataModelDocPropNameSpaceId() { return AttributeBytesNameSpacesId(1); }
    // The name space of the device-capability answers a DEVMODE carries.
    static AttributeBytesNameSpacesId GetMsDeviceCapabilitiesNameSpaceId() { return AttributeBytesNameSpacesId(2); }

private:
    AttributeBytesNameSpaces m_nameSpaces;
};
