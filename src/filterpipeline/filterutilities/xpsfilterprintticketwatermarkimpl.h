// The layer of the filter print ticket that reads a job's watermark and its
// LAN-fax data. So far it imports the recipients and the cover-sheet note
// from the printer's LAN-fax data file and keeps GDI+ started for its life.
#pragma once

#include <cstdint>

#include "filterpipeline/filterutilities/gdiplusholder.h"
#include "filterpipeline/filterutilities/xpsfilterprintticketbase.h"
#include "toolbelt/cxstring.h"

class XpsFilterPrintTicketWatermarkImpl : public XpsFilterPrintTicketBase {
public:
    // A data file beyond these is not imported.
    static constexpr std::uint32_t kMaxCoverNoteBytes = 64u * 1024u;
    static constexpr std::uint32_t kMaxRecipients = 1000;
    // One recipient record: its name at byte 4 and its fax number at byte 68,
    // each a UTF-16 text of at most 32 units within its field.
    static constexpr std::uint32_t kRecipientRecordBytes = 504;
    static constexpr std::uint32_t kRecipientNameOffset = 4;
    static constexpr std::uint32_t kRecipientFaxNumberOffset = 68;
    static constexpr std::uint32_t kRecipientFieldBytes = 64;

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
