// The rendering plug-in's own, slim LAN-fax object, one per PDEV. The
// application's LAN-fax side sends the fax recipients, the fax settings,
// the cover-sheet page and the confirmation e-mail text by four private
// escapes while the document starts; the object keeps them, writes the
// cover sheet into the spool stream once (at the start of the prolog, or
// at once when it arrives later), and adds the fax job attributes to the
// insertion list: "@PJL SET JOBATTR" lines for the basalt family, the
// "OID_ATT_FAX" comments (PostScript or PJL comments) for every other one.
//
// The payloads are outside input. The recipients block's count is checked
// in 64 bits against the block's size and every fax number and mailbox must
// end within its field; the settings block must be exactly its size; a bad
// payload is refused and the one held stays. Fax numbers, mailboxes, charge
// numbers, e-mail addresses and the delayed-send text lose CR, LF, ESC and
// double quotes before they become comment or PJL lines, so that no payload
// can end a line or a quoted value early.
//
// The common layer's LAN-fax feature (the data source of the fax settings
// and phone books) is another class; this one lives in the plug-in's
// namespace. For the user's fax data file of the printer, which the job
// ticket reads and prunes, it keeps one of the common feature, whose
// operations on that file are the system's only ones.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/printoem.h"
#include "win/windows.h"

class LanFaxVerticalFeature;
class PdlInsertion;
class PdlInsertionList;
class ProductData;
class XDevmode;
class XOemPdev;
class XOemPdevPs;

namespace renps {

class LanFaxVerticalFeature {
public:
    static constexpr ULONG kEscapeRecipients = 0xF43575CC;
    static constexpr ULONG kEscapeCoverSheet = 0xF43575CD;
    static constexpr ULONG kEscapeFaxSettings = 0xF43575CF;
    static constexpr ULONG kEscapeConfirmationEmail = 0xF43575D0;
    // The recipients block: a 32-bit count, then records of a fax number
    // (47 UTF-16 units with the terminator) and a mailbox (4 units).
    static constexpr std::size_t kRecipientRecordSize = 102;
    static constexpr std::size_t kFaxNumberFieldSize = 94;
    static constexpr std::size_t kMailboxFieldSize = 8;
    static constexpr std::size_t kFaxSettingsSize = 88;
    static constexpr std::uint64_t kDriverKindPostScript = 0x200;
    static constexpr std::int32_t kJobTypeFax = 7894;
    static constexpr std::int32_t kFamilyBasalt = 8433;

    // One recipient of the block, as the lines take it.
    struct Recipient {
        CXString faxNumber;
        CXString mailbox;
    };
    // The fax settings block read.
    struct FaxSettings {
        std::int32_t confirmation = 0;
        std::int32_t resolution = 0;
        std::int32_t sendSpeed = 0;
        bool delayedSend = false;
        CXString diallingPrefix;
        CXString chargeNumber;
        CXString delayedSendTime;
    };

    LanFaxVerticalFeature();
    ~LanFaxVerticalFeature();
    LanFaxVerticalFeature(const LanFaxVerticalFeature&) = delete;
    LanFaxVerticalFeature& operator=(const LanFaxVerticalFeature&) = delete;

    // E_NOTIMPL for any other escape; S_OK when the payload was taken,
    // E_FAIL when it was refused (the data held stay). The output, when
    // given, is one byte: 1 for S_OK, 0 for a refusal.
    HRESULT HandleLanFaxEscape(PDEVOBJ pdevobj, XOemPdevPs* pdev, ULONG escape, ULONG inputSize, const void* input,
                               ULONG outputSize, void* output);
    // Writes the cover sheet held, once; E_FAIL whenever nothing is written.
    // Without a cover sheet, one that comes later is never written once
    // the prolog started past the job's first page.
    HRESULT WriteCoverSheet(PDEVOBJ pdevobj);
    // The fax job attributes into the list (always true).
    bool AddLanFaxJobPjl(HANDLE printer, XOemPdev& pdev, PdlInsertionList& list, ProductData* product);

    // ---- The parts of the lines, for the producers and the tests ----
    // The recipients block's records; false for a block that does not pass
    // its checks.
    static bool ReadRecipients(const ByteBuffer& block, std::vector<Recipient>& recipients);
    static bool ReadFaxSettings(const ByteBuffer& block, FaxSettings& settings);
    // The text without CR, LF, ESC and double quotes.
    static CXString CleanLineText(const CXString& text);

    // The printer of the job, at the job's start: its handle, name and
    // product, and the user's fax data file of the printer.
    void SetPrinterContext(HANDLE printer, ProductData* product);
    // The user's fax data file, which the job ticket reads and prunes: the
    // common feature's own operations on it, for the printer of the job;
    // null before SetPrinterContext.
    ::LanFaxVerticalFeature* GetFaxDataFileFeature() { return m_pFaxDataFile.get(); }

    // The PDEV's reset: the new object takes the old one's buffers and a
    // copy of its e-mail text, both flags cleared.
    void TakeOver(LanFaxVerticalFeature& from);
    // DisablePDEV: the buffers go.
    void ReleaseBuffers();

    bool HasCoverSheet() const { return m_pCoverSheet != nullptr; }
    bool HasRecipients() const { return m_pRecipients != nullptr; }
    bool HasFaxSettings() const { return m_pFaxSettings != nullptr; }

    // Members in the order of the object's description (the fields kept
    // for the common feature's data-file operations are not needed here).
    CXString m_strAddDupRecPromptName;
    CXString m_strRemoveRecPromptName;
    CXString m_strPersistRecipientsName;
    CXString m_strPersistCoversheetNotesName;
    CXString m_strPersistConfirmationEmailName;
    HANDLE m_hPrinter = nullptr;
    CXString m_strPrinterName;
    IPrintOemDriverPS* m_pSpoolWriter = nullptr;
    std::unique_ptr<ByteBuffer> m_pCoverSheet;
    std::unique_ptr<ByteBuffer> m_pRecipients;
    std::unique_ptr<ByteBuffer> m_pFaxSettings;
    std::uint64_t m_driverKinds = 0;
    bool m_bPrologReached = false;
    bool m_bCoverSheetDone = false;
    bool m_bPersistRecipients = false;
    bool m_bPersistCoversheetNotes = false;
    bool m_bPersistConfirmationEmail = false;
    CXString m_strConfirmationEmail;
    std::int32_t m_veControllerFamily = 0;
    ProductData* m_pProductData = nullptr;
    CXString m_strProductUniqueId;
    std::int32_t m_veJobType = 5001;

private:
    std::unique_ptr<::LanFaxVerticalFeature> m_pFaxDataFile;

    // Fax lines go to the start of the stream for the PostScript kind.
    std::int32_t FaxLineIndex() const;
    bool FaxLinesDue(std::vector<Recipient>& recipients, FaxSettings& settings) const;
    void AddJobAttrFaxLines(XDevmode& devmode, PdlInsertionList& list);
    void AddFaxOidComments(HANDLE printer, ProductData* product, PdlInsertionList& list);
};

// The line as an item of key 0 at the index; false, the item left alone,
// for an empty text.
bool LanFaxTextToItem(PdlInsertion& item, const CXString& text, std::int32_t index);
// Commas and blanks become semicolons; no semicolon at either end and one
// between two addresses.
CXString NormalizeEmailList(const CXString& text);

}  // namespace renps
