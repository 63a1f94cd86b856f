// The layer of the filter print ticket that reads a job's watermark and its
// LAN-fax data. So far it imports the recipients and the cover-sheet note
// from the printer's LAN-fax data file and keeps GDI+ started for its life.
#pragma once

#include <cstddef>
#include <cstdint>

#include "filterpipeline/filterutilities/gdiplusholder.h"
#include "filterpipeline/filterutilities/xpsfilterprintticketbase.h"
#include "lanfax/ldapphonebook/lanfaxdatafile.h"
#include "toolbelt/cxstring.h"

class XpsFilterPrintTicketWatermarkImpl : public XpsFilterPrintTicketBase {
public:
    // A data file beyond these is not imported.
    static constexpr std::uint32_t kMaxCoverNoteBytes = 64u * 1024u;
    static constexpr std::uint32_t kMaxRecipients = 1000;
    // One recipient record (the data file's FAX_RECIPIENT): its name and
    // its fax number, each a UTF-16 text read within its field.
    static constexpr std::uint32_t kRecipientRecordBytes = LanFaxDataFile::kRecipientRecordBytes;
    static constexpr std::uint32_t kRecipientNameOffset = offsetof(FAX_RECIPIENT, name);
    static constexpr std::uint32_t kRecipientFaxNumberOffset = offsetof(FAX_RECIPIENT, faxNumber);
    static constexpr std::uint32_t kRecipientNameBytes = sizeof(FAX_RECIPIENT::name);
    static constexpr std::uint32_t kRecipientFaxNumberBytes = sizeof(FAX_RECIPIENT::faxNumber);

    XpsFilterPrintTicketWatermarkImpl();
    ~XpsFilterPrintTicketWatermarkImpl() override;

    // The recipients ("name; name;" without the trailing blank) and the
    // cover-sheet note of the printer's LAN-fax data file. False when there
    // is no file, its version is below 5, or it is beyond the caps.
    bool ImportDataFile(CXString* recipients, CXString* coverNote);
    // <user's application folder>/Tavik/tfd<CRC of the printer name>.fax;
    // the folder is created when missing.
    CXString GetLanfaxDataINIPath();

private:
    GDIPlus m_gdiPlus;
    CXString m_strLanfaxDataIniPath;
};
