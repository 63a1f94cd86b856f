// The driver's own settings as code that holds a print ticket reads them:
// the DEVMODE comes from the ticket's PageDevmodeSnapshot (or from the
// caller), its private block is located, entry 1 (the persisted settings,
// attribute-byte lists by name space) is decoded into an indexed list that
// the typed getters of AttributeBytesReader read, and a changed list is
// written back into the block and the ticket's snapshot.
//
// The block's bytes come from outside: its CRC is checked before anything is
// decoded, the entry walk never leaves the 5956-byte block whatever the
// count says, and a commit whose entries no longer fit the block is refused
// and leaves block and ticket as they were. Decoded lists are shared through
// the process-wide cache, which serves a block only when its bytes match.
#pragma once

#include <cstdint>
#include <memory>

#include "complugins/devmode/xdevmode.h"
#include "filterpipeline/filterutilities/printticketxmldocument.h"
#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/persistentattributes.h"
#include "win/devmode.h"

// Between the utility library's reader and the print-ticket reader-writer;
// abstract: the list still comes from a derived class.
class AttributeBytesReaderWriter : public AttributeBytesReader {
public:
    AttributeBytesReaderWriter();
    ~AttributeBytesReaderWriter() override;
    AttributeBytesReaderWriter& operator=(const AttributeBytesReaderWriter& other);

protected:
    AttributeBytesReaderWriter(const AttributeBytesReaderWriter& other);
};

class PrintTicketAttributeBytesReaderWriter : public AttributeBytesReaderWriter {
public:
    // The block's size, where its CRC, its entries and the checked bytes
    // start, and the longest entry 1 taken.
    static constexpr std::size_t kOemBlockSize = 5956;
    static constexpr std::size_t kCrcOffset = 56;
    static constexpr std::size_t kCrcStart = 60;
    static constexpr std::size_t kCrcLength = kOemBlockSize - kCrcStart;
    static constexpr std::size_t kEntriesStart = 62;
    static constexpr std::size_t kMaximumPersistedSettings = 5400;
    static constexpr std::uint16_t kPersistedSettingsKey = 1;
    static constexpr std::uint16_t kDocPropHashKey = 23;
    // What CommitChangesToPrintTicket answers when the new settings do not
    // fit the block (HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER)).
    static constexpr HRESULT kSettingsDoNotFit = static_cast<HRESULT>(0x8007007Au);

    // No document, process-wide cache used.
    PrintTicketAttributeBytesReaderWriter();
    // The document (not owned) the DEVMODE is read from and written back to.
    PrintTicketAttributeBytesReaderWriter(PrintTicketXmlDocument* document, bool bypassCache);
    ~PrintTicketAttributeBytesReaderWriter() override;
    PrintTicketAttributeBytesReaderWriter(const PrintTicketAttributeBytesReaderWriter&) = delete;
    // Takes over the other's cached list and persistent attributes, which it
    // is left without; copies the rest.
    PrintTicketAttributeBytesReaderWriter& operator=(PrintTicketAttributeBytesReaderWriter& other);

    // The document-properties list.
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override;
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override;
    void Dump() const override {}
    // The decoded list of the name space, owned here: valid until a request
    // that does not reuse it, ClearCachedIndexedList, SetDevmode, an
    // assignment to or from the object, or its end. Never fails for want of
    // data: no DEVMODE, no block, a CRC mismatch or an unusable entry 1
    // give an empty list, and the next request tries again.
    virtual const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef(
        AttributeBytesNameSpacesId nameSpace) const;
    virtual AttributeBytesIndexedList& GetAttributeBytesIndexedListRef(AttributeBytesNameSpacesId nameSpace);

    // The private block of the DEVMODE, found through the word at byte 114
    // (the PostScript core's part) or at byte 8 (the other core's) of the
    // private part; null when neither points at a block of size 5956 and
    // signature "TVN1" that ends within dmDriverExtra. The caller vouches
    // that the memory holds dmSize + dmDriverExtra bytes. A null DEVMODE
    // throws ExceptionInvalidArgumentNullPointer.
    static tagOEMDEV* GetOemDevmodeFromDevmode(DEVMODEW* devmode);

    // Drops the decoded list and settings; the next request decodes afresh.
    void ClearCachedIndexedList();
    // Takes the bytes as the DEVMODE, then as ClearCachedIndexedList.
    void SetDevmode(const ByteBuffer& devmode);
    // The DEVMODE held; null when the bytes held are no whole DEVMODE.
    DEVMODEW* GetPublicDevmodePtr();
    const ByteBuffer& GetDevmodeBytes() const { return m_devmodeBytes; }

    // Writes the cached list back as the document properties of entry 1
    // and, with a document, into its snapshot. S_OK when written; S_FALSE,
    // nothing done, without decoded settings; kSettingsDoNotFit (and a trace
    // line), block and ticket unchanged, when the settings exceed 5400
    // bytes or the entries would no longer fit the block.
    HRESULT CommitChangesToPrintTicket();

protected:
    // Rewrites every usable entry 1 of the held block with the new
    // contents, moving the entries after it, zeroing the freed tail and the
    // first four bytes of entry 23, and renewing the CRC. False, nothing
    // changed, without a block, without an entry 1, or when the entries
    // would no longer fit the block.
    bool WritePersistedAttributesToDevmodePropertyBag(ByteBuffer persistedSettings);

private:
    // The held block, when the bytes hold the whole DEVMODE they describe.
    tagOEMDEV* LocateHeldBlock();

    PrintTicketXmlDocument* m_pPrintTicketXmlDocument = nullptr;
    std::unique_ptr<AttributeBytesIndexedList> m_pCachedList;
    bool m_bBypassCache = false;
    std::int32_t m_iCachedNameSpace = -1;
    ByteBuffer m_devmodeBytes;
    std::unique_ptr<PersistentAttributes> m_pPersistentAttributes;
};
