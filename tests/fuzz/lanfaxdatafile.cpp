// The LAN-fax data file, any bytes as the printer's data file, read by both
// of its readers: the filter's import, then the fax feature's read for the
// job ticket (which prunes what it cannot read). Neither crashes, and both
// stay within the file's caps.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "filterpipeline/filterutilities/xpsfilterprintticket.h"
#include "fuzzsupport.h"
#include "lanfax/ldapphonebook/lanfaxdatafile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    XpsFilterPrintTicket ticket;
    ticket.Initialize(kPTJobScope, nullptr, nullptr, nullptr, nullptr, nullptr, CXString("Fax"), nullptr);
    const CXString path = ticket.GetLanfaxDataINIPath();
    // The user's own folder, as the fax feature wants it.
    std::error_code ignored;
    std::filesystem::permissions(std::filesystem::path(path.ToUtf8()).parent_path(),
                                 std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ignored);
    const auto write = [&] {
        std::ofstream(path.ToUtf8(), std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    };
    write();
    CXString recipients;
    CXString note;
    ticket.ImportDataFile(&recipients, &note);
    if (note.Str().size() > XpsFilterPrintTicketWatermarkImpl::kMaxCoverNoteBytes / 2) {
        __builtin_trap();
    }

    LanFaxVerticalFeature feature;
    feature.GetFaxDataFilePath(CXString("Fax"));
    if (feature.GetFaxDataFile() != path) {
        __builtin_trap();  // the two readers name one file
    }
    write();
    feature.ReadFaxDataFile(true, true);
    const ByteBuffer* block = feature.GetRecipients();
    std::int32_t count = 0;
    if (block != nullptr) {
        std::memcpy(&count, block->GetData(), sizeof count);
    }
    if (count < 0 || static_cast<std::uint32_t>(count) > LanFaxDataFile::kMaxRecipients ||
        (block != nullptr && block->GetSize() != 508u + 504u * static_cast<std::size_t>(count)) ||
        feature.GetCoverSheetNote().Str().size() * 2 + 2 > LanFaxDataFile::kMaxNoteBytes ||
        feature.GetConfirmationEmail().Str().size() * 2 + 2 > LanFaxDataFile::kMaxEmailBytes) {
        __builtin_trap();
    }
    std::filesystem::remove(path.ToUtf8(), ignored);
    return 0;
}
