// The layer of the filter print ticket that reads a job's watermark: the
// watermark descriptor that the user-interface plug-in stored in the job's
// client job data (37 the job's watermark, 38 a fax cover sheet's, which also
// carries the draw mode), completed from the driver's settings in the
// ticket's attribute bytes and measured with GDI on an information context
// of the printer; the print identification text as a second record; the
// user's watermark file; single parameters of the job's client job data; and
// the recipients and cover-sheet note of the printer's LAN-fax data file.
// GDI+ stays started for the reader's life.
//
// Everything read for the job's user (the printer, the user's files, GDI)
// runs with the user's token applied to the thread for the call, and the
// thread's own token is back when the call ends, however it ends.
//
// The descriptor is plain text of tagged values: a value is the text
// between the first "<Name>" and the first "</Name>" (no nesting, no
// escapes); a tag without a value is missing. Numbers are read as decimal
// text rounded to whole numbers; text that is no number reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>

#include "filterpipeline/filterutilities/gdiplusholder.h"
#include "filterpipeline/filterutilities/printschemarecords.h"
#include "filterpipeline/filterutilities/watermarkdata.h"
#include "filterpipeline/filterutilities/xpsfilterprintticketbase.h"
#include "lanfax/ldapphonebook/lanfaxdatafile.h"
#include "toolbelt/bytebuffer.h"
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

    // How a time-stamp watermark's text is made: "date" the short date,
    // "time" the time, "day" the abbreviated day, "zone" the time zone's
    // name, one blank between them.
    enum ETimeStampFormat : std::int32_t {
        TimeStampDateTime = 0,  // date time; also any value outside 1 to 7
        TimeStampDate = 1,
        TimeStampTime = 2,
        TimeStampDayDateTime = 3,
        TimeStampDayDate = 4,
        TimeStampDateTimeZone = 5,
        TimeStampTimeZone = 6,
        TimeStampDayDateTimeZone = 7,
    };

    XpsFilterPrintTicketWatermarkImpl();
    ~XpsFilterPrintTicketWatermarkImpl() override;

    // One parameter of the job's client job data, read as the job's user:
    // a text, or a text holding Base64 bytes. False for a null out, a
    // printer that does not open or a parameter that is absent; the byte
    // read also when the thread does not act for the user.
    bool GetClientJobDataAsString(DWORD jobId, std::uint32_t parameter, CXString* value);
    bool GetClientJobDataAsByteBuffer(DWORD jobId, std::uint32_t parameter, ByteBuffer* value);

    // The watermark of the descriptor on a page of that orientation, kept
    // for the tickets it was read from when it came from a descriptor 37 (a
    // descriptor 38 is read at every call). found and hr report as the
    // filter print ticket's getters do; without hr a failure (a null
    // descriptor E_POINTER; a thread that does not act for the user) throws
    // TavikComException. A record is never reset: what a parse does not
    // reach keeps its value.
    const PrintSchema::Watermark::WatermarkData& ParseWatermarkData(
        const CXString* descriptor, PrintSchema::PageOrientation::EOrientationOption orientation, bool* found,
        HRESULT* hr);
    // The print identification text as a 9-point Helvetica line near the
    // page's corner: along the page, or turned with a landscape page (the
    // page is turned first when asked), or upside down. A null text or
    // buffer is E_POINTER (thrown without hr); the buffer is not read.
    const PrintSchema::Watermark::WatermarkData& ParseAnnotationWatermarkData(
        const CXString* text, const ByteBuffer* buffer, bool* found, HRESULT* hr,
        PrintSchema::PageOrientation::EOrientationOption orientation, const bool* upsideDown, bool turn);
    // The page (1/96 inch) and its imageable area (micrometres) for both
    // records; 8.5 by 11 inches with no imageable area until given.
    void SetPageSize(double width, double height, PrintSchema::PageImageableSize::PageImageableData imageable);

    // The recipients ("name; name;" without the trailing blank) and the
    // cover-sheet note of the printer's LAN-fax data file. False when there
    // is no file, its version is below 5, or it is beyond the caps.
    bool ImportDataFile(CXString* recipients, CXString* coverNote);
    // <user's application folder>/Tavik/tfd<CRC of the printer name>.fax;
    // the folder is created when missing.
    CXString GetLanfaxDataINIPath();

protected:
    // The current time (the argument is not consulted) as the format says;
    // a part that cannot be made is left out with its blank.
    CXString GetDateTime(ETimeStampFormat format, const FILETIME* unused);
    static CXString WmIniSectionName(int number);
    // A key of the watermark's section of the user's watermark file; empty
    // (the string) or -1 (the number) when the key or the file is missing.
    // A number is the text's leading decimal number, 0 when there is none.
    CXString GetWmIniString(int number, const CXString& key, bool unused);
    int GetWmIniInt(int number, const CXString& key, bool unused);
    // <user's application folder>/Tavik/TvkWmV5.ini when that file exists,
    // else empty.
    CXString GetWatermarkINIPath();
    // The text between the first opening and the first closing tag; empty
    // when either is missing, or the closing tag comes first.
    static CXString ParseStringValue(const CXString* source, const CXString* openingTag, const CXString* closingTag);

private:
    // The reads of the two parses, as the job's user; their status.
    HRESULT ReadWatermark(const CXString* descriptor, PrintSchema::PageOrientation::EOrientationOption orientation);
    HRESULT ReadAnnotation(const CXString& text, PrintSchema::PageOrientation::EOrientationOption orientation,
                           const bool* upsideDown, bool turn);
    // The information context of the job's printer; null when none is made.
    static HDC CreatePrinterInformationContext(HANDLE printer, const CXString& printerName);
    // The text and time-stamp parts of a descriptor, measured on the context.
    void ParseTextDescriptor(const CXString& descriptor, PrintSchema::PageOrientation::EOrientationOption orientation,
                             HDC context);
    void ParseImageDescriptor(const CXString& descriptor);
    // The wide call into the user's watermark file, with the sentinel for a
    // missing key.
    CXString ReadWmIni(int number, const CXString& key);

    std::int32_t m_iWatermarkMarker = -1;
    PrintSchema::Watermark::WatermarkData m_watermark;
    PrintSchema::Watermark::WatermarkData m_annotation;
    // The descriptor's portrait flag after ParseWatermarkData, the
    // orientation after ParseAnnotationWatermarkData.
    std::int32_t m_iOrientation = 1;
    GDIPlus m_gdiPlus;
    CXString m_strWatermarkIniPath;
    CXString m_strLanfaxDataIniPath;
    // The default of every watermark-file lookup: a key that is missing.
    const CXString m_strMissingKey = CXString("!@*^%&$#");
};
