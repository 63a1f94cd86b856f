// A device-capability answer as the cache stores it: its header, then its
// records, byte for byte.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbelt/bytebuffer.h"

template <class Header, class Record>
ByteBuffer CapabilityAnswerBlob(Header header, const std::vector<Record>& records)
{
    ByteBuffer blob;
    blob.Append(reinterpret_cast<const std::uint8_t*>(&header), sizeof header);
    for (const Record& record : records) {
        blob.Append(reinterpret_cast<const std::uint8_t*>(&record), sizeof record);
    }
    return blob;
}
