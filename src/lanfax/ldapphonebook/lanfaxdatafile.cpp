#include "lanfax/ldapphonebook/lanfaxdatafile.h"

#include <iterator>
#include <string>

#include "toolbelt/crc32.h"
#include "toolbelt/formatstring.h"

namespace {

// The recipient types by type index.
constexpr std::int32_t kLanFaxDataFileTypes[] = {10443, 10444, 10445, 10446, 10447, 10645};
constexpr std::int32_t kLanFaxDataFilePersonalEntry = 10444;

}  // namespace

namespace LanFaxDataFile {

static_assert(kMaxRecipients * static_cast<std::uint64_t>(kRecipientRecordBytes) + 508 < 0x7FFFFFFFu,
              "the recipients block of the largest count stays far within 32 bits");

bool IsTextSizeAccepted(std::uint32_t bytes, std::uint32_t cap)
{
    return bytes % 2 == 0 && bytes >= 2 && bytes <= cap;
}

CXString GetFileName(const CXString& printerName)
{
    const std::u16string& name = printerName.Str();
    const std::uint32_t crc = Crc32::GetCrc(name.data(), name.size() * sizeof(char16_t));
    return TavikUtilities::formatString("tfd%u.fax", crc);
}

std::int32_t RecipientTypeOfIndex(std::int32_t index)
{
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kLanFaxDataFileTypes))) {
        return kLanFaxDataFilePersonalEntry;
    }
    return kLanFaxDataFileTypes[index];
}

std::int32_t IndexOfRecipientType(std::int32_t type)
{
    for (std::size_t i = 0; i < std::size(kLanFaxDataFileTypes); ++i) {
        if (kLanFaxDataFileTypes[i] == type) {
            return static_cast<std::int32_t>(i);
        }
    }
    return 1;
}

}  // namespace LanFaxDataFile
