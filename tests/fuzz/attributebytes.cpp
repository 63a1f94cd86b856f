// Attribute-byte lists as stored bytes: raw and indexed lists, name-space
// documents and persistent attributes. What reads back must write and read
// back again.
#include <cstddef>
#include <cstdint>

#include "fuzzsupport.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/driverversion.h"
#include "toolbelt/persistentattributes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using fuzzsupport::Refusing;
    const ByteBuffer state = fuzzsupport::Buffer(data, size);
    Refusing([&] {
        const AttributeBytesRawList list(state);
        const AttributeBytesRawList again(list.GetAttributeBytesRawListState());
    });
    Refusing([&] {
        const AttributeBytesIndexedList list(state);
    });
    Refusing([&] {
        DriverVersion writtenBy;
        const AttributeBytesNameSpaces document(state, &writtenBy);
        const AttributeBytesNameSpaces again(document.GetAttributeBytesNameSpacesState(), &writtenBy);
    });
    Refusing([&] {
        DriverVersion writtenBy;
        const PersistentAttributes attributes(state, false, &writtenBy);
        const PersistentAttributes again(attributes.GetPersistentAttributesState(), false, &writtenBy);
    });
    return 0;
}
