// The job data gathered at the start of a document (documenteventjobdata*.cpp):
// the parameters the producers write and the parts of their work that only
// shape what was read (the metrics block, the resolution table, the XML
// fragments), kept apart so that their cases can be shown one by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"

class AttributeBytesIndexedList;

namespace jobdata {

// Client job data parameters (each also the per-job data item of its number).
constexpr std::uint32_t kParameterJobWatermark = 37;
constexpr std::uint32_t kParameterCoverSheetWatermark = 38;
constexpr std::uint32_t kParameterCoverSheet = 39;
constexpr std::uint32_t kParameterIdentificationText = 42;
constexpr std::uint32_t kParameterIdentificationMetrics = 43;
constexpr std::uint32_t kParameterFaxDataFile = 44;

// Larger fax data files are not sent.
constexpr std::size_t kMaxFaxDataFileBytes = 0xA00000;

// The value number of a feature's value by their names; -1 when the tables
// have no such value.
std::int32_t ValueNumber(const char* feature, const char* value);
// An option that holds a number: a whole number value, or an option whose
// value was made at run time and is named by its number (the watermarks of
// the user's files). found: whether the setting held one.
std::int32_t ReadNumberSetting(const AttributeBytesIndexedList& list, const char* feature, bool& found);

// ---- Job identification ----
struct Resolution {
    std::int32_t horizontal;
    std::int32_t vertical;
};
// The resolution of the stamp's metrics by the job's "tkdv-ms-resolution"
// value name; 600 by 600 for every name the table does not list.
Resolution IdentificationResolution(const CXString& valueName);
// The metrics block: the values as 32-bit little-endian numbers in a block
// of 8 bytes per value, zero after the values.
ByteBuffer MakeIdentificationMetrics(const std::vector<std::int32_t>& values);

// ---- The XML fragments ----
// The text as XML character data, escaped by the XML layer.
CXString XmlText(const CXString& text);
// The first characters of a text (UTF-16 units).
CXString CutText(const CXString& text, std::size_t most);

struct CoverSheetFacts {
    // Sizes in 1/96 inch.
    std::int32_t paperWidth = 0;
    std::int32_t paperLength = 0;
    std::int32_t senderInfo = 0;
    bool senderHidden = false;
    CXString name;
    CXString email;
    CXString organization;
    CXString faxNumber;
    CXString voiceNumber;
    std::int32_t recipientInfo = 0;
    bool customRecipient = false;
    CXString customText;
};
// The cover-sheet description: the fragments in their order, the sender
// and recipient texts cut to their lengths.
CXString CoverSheetXml(const CoverSheetFacts& facts);

// One watermark of a watermark file described by its keys: the data type
// (37 the job's, 38 the cover sheet's), the cover sheet's draw mode, then
// type, density (1 to 100, else 25), offsets, version and the keys of its
// type.
struct WatermarkPass {
    std::int32_t iniDataType = 0;
    bool withDrawMode = false;
    std::int32_t drawMode = 0;
    std::int32_t id = 0;
    CXString iniPath;
};
CXString WatermarkXml(const WatermarkPass& pass);

}  // namespace jobdata
