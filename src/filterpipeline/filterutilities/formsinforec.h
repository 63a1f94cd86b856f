// One paper of the driver's list, 152 bytes little-endian, as the driver's
// DeviceCapabilities answer writes it (the paper records of the printer's
// cached answers) and as the print-schema helpers take it: the one record
// of both.
#pragma once

#include <cstddef>
#include <cstdint>

struct _tag_FormsInfoRec {
    std::uint16_t paperId;    // the Windows paper number; 256 for a size of the user's
    std::uint16_t formId;     // the number of the printer's form of that name, 0 for none
    std::int32_t width;       // tenths of a millimetre
    std::int32_t length;
    std::int32_t mediaSize;   // the media-size value number (DataModelIds::tagValueEnum), 0 for none
    std::int32_t units;       // 7491 millimetres, 7492 inches
    std::int32_t type;        // the page-size type (DataModelIds::PageSizeTypeEnum), 25001 to 25008
    char16_t name[64];        // the form name, null-terminated when shorter
};
static_assert(sizeof(_tag_FormsInfoRec) == 152);
static_assert(offsetof(_tag_FormsInfoRec, width) == 4);
static_assert(offsetof(_tag_FormsInfoRec, mediaSize) == 12);
static_assert(offsetof(_tag_FormsInfoRec, type) == 20);
static_assert(offsetof(_tag_FormsInfoRec, name) == 24);
