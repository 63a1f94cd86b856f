// One fixed-size record of a device-capability answer, copied out of the
// answer's bytes: a blob read back from the cache carries no alignment for
// the record type, so its records are never read in place.
#pragma once

#include <cstddef>
#include <cstring>

#include "toolbelt/bytebuffer.h"

template <class Record>
Record CapabilityBlobRecordAt(const ByteBuffer& blob, std::size_t headerSize, std::size_t index)
{
    Record record;
    std::memcpy(&record, blob.GetData() + headerSize + index * sizeof(Record), sizeof record);
    return record;
}
