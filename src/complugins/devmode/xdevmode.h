// The DEVMODE with the system's private block. The core driver's private
// part (after the public DEVMODE) holds, at an offset it records, the
// plug-ins' own block: a fixed 5956-byte structure whose entries (a 16-bit
// key and a byte string each) form a property bag under a CRC-32. Entry 1
// holds the persisted job settings as attribute-byte lists, which the typed
// getters of AttributeBytesReader read (the document-properties list).
//
// XDevmode is the one way plug-in code finds, checks, reads and writes that
// block. The block's bytes may come from anywhere: a bad CRC, a wrong size
// or signature, or an entry that runs past the block's end make it read as
// empty (damaged in the last two cases); the entries are never read or
// written past the block. The attached DEVMODE's size fields must already
// have been checked against the bytes held (IsDevmodeWithinBytes).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/attributebytesreader.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/devmode.h"
#include "win/windows.h"

class ApplicationFeatureServices;

// The private block, little-endian. The first four fields are the header
// that the core drivers require at the start of a plug-in's private part.
#pragma pack(push, 1)
struct tagOEMDEV {
    DWORD dwSize;
    DWORD dwSignature;
    DWORD dwVersion;
    DWORD dwPayloadSize;
    BYTE reserved[40];
    DWORD dwCrc;
    WORD wEntryCount;
    BYTE entries[5894];
};
#pragma pack(pop)
static_assert(sizeof(tagOEMDEV) == 5956);
static_assert(offsetof(tagOEMDEV, dwCrc) == 56);
static_assert(offsetof(tagOEMDEV, wEntryCount) == 60);
static_assert(offsetof(tagOEMDEV, entries) == 62);

// Why an attached block that holds entries reads as empty.
enum tagOemDevmodeDamageEnum {
    OEMDEV_DAMAGE_NONE = 0,
    OEMDEV_DAMAGE_CRC_MISMATCH = 1,   // the stored CRC is not that of the contents
    OEMDEV_DAMAGE_ENTRY_OVERRUN = 2,  // an entry runs past the block's end
};

// Decoded entries by key; ordered, so a rewrite emits ascending keys. The
// values are shared and never changed: a change installs a new buffer.
using XDevmodePropertyBag = std::map<std::uint16_t, std::shared_ptr<const ByteBuffer>>;

class XDevmode : public AttributeBytesReader {
public:
    static constexpr DWORD kOemDevmodeSize = 5956;
    static constexpr DWORD kOemDevmodeSignature = 0x54564E31;  // "TVN1"
    static constexpr DWORD kOemDevmodeVersion = 1;
    static constexpr DWORD kOemDevmodePayloadSize = 5900;
    // The CRC covers the bytes from the entry count to the block's end.
    static constexpr std::size_t kCrcStart = 60;
    static constexpr std::size_t kCrcLength = 5896;
    static constexpr std::size_t kEntriesStart = 62;
    static constexpr std::size_t kEntryAreaSize = 5894;

    // The keys every module agrees on.
    enum : std::uint16_t {
        kEntryPersistedSettings = 1,   // PersistentAttributes state
        kEntryApplicationName = 2,     // string
        kEntryUserName = 4,            // string
        kEntryDefaultsApplication = 6, // string
        kEntryDefaultSource = 11,      // 16-bit
        kEntryAppDefaultsHash = 12,    // 32-bit
        kEntryDeviceAddress = 14,      // string
        kEntryAddressMode = 15,        // 32-bit
        kEntryIcmMethod = 19,          // 32-bit
        kEntryApplicationVersion = 20, // string
        kEntryWordPaperRecord = 21,    // 20 bytes
        kEntryHostAddress = 22,        // string
        kEntryDocPropHash = 23,        // 32-bit
        kEntryCommonConfigHash = 24,   // 32-bit
        kEntryPublishedDefault = 25,   // 32-bit
    };

    // Nothing attached, process caches off.
    XDevmode();
    // Process caches on; attaches the DEVMODE. A null one throws
    // ExceptionInvalidArgumentNullPointer.
    explicit XDevmode(DEVMODEW* devmode);
    ~XDevmode() override;
    XDevmode(const XDevmode&) = delete;
    XDevmode& operator=(const XDevmode&) = delete;

    // True when the DEVMODE has a valid block with an entry or a CRC. Null
    // keeps the previous attachment and answers false.
    bool AttachDevmode(DEVMODEW* devmode);
    // Binds the DEVMODE and the given block (the core driver hands the two
    // apart) and empties the bag; true when the block is 5956 bytes under
    // the signature and holds a CRC or an entry. A block whose size or
    // signature is another's is not bound: nothing is ever written into it.
    bool AttachDevmode(DEVMODEW* devmode, tagOEMDEV* block);
    // Attaches a copy of the printer's raw per-user default DEVMODE (owned
    // by this object until the next load) and restores its ICM method.
    bool LoadUserDefaultDevmode(HANDLE printer);
    // The block of the DEVMODE, null when it has none; a null DEVMODE throws.
    static tagOEMDEV* GetOemDevmodeFromDevmode(DEVMODEW* devmode);

    // Decodes the block into the bag once per attachment; false when there
    // is no block or it is damaged (the bag then stays empty).
    bool ReadOemDevmode();
    // The entry's buffer, owned by the bag; null when absent.
    const ByteBuffer* GetBytesValue(std::uint16_t key);
    // False, out unchanged, when absent or not of the form asked.
    bool GetStringValue(std::uint16_t key, CXString& value);
    bool GetLongValue(std::uint16_t key, std::int32_t& value);
    bool HasAttribute(std::uint16_t key);
    // True when entry 1, the persisted settings, is present and not empty.
    bool HasAnyAttribute();
    // The text's UTF-16 bytes, and the value as 4 little-endian bytes,
    // through SetBytesValue.
    bool SetStringValue(std::uint16_t key, const CXString& value);
    bool SetLongValue(std::uint16_t key, std::int32_t value);
    // Both change the bag only and mark it dirty.
    void RemoveValue(std::uint16_t key);
    bool SetBytesValue(std::uint16_t key, const ByteBuffer& value);
    // SetBytesValue, then WriteOemDevmode when a block is attached.
    bool SetBytesValueAndWrite(std::uint16_t key, const ByteBuffer& value);
    // Rewrites the attached block from a dirty bag. A bag whose entries do
    // not fit the block throws ExceptionPrivateDevmodeBlockFull and leaves
    // the block as it was. True when written or nothing was to write, false
    // when changes wait and no block is attached.
    bool WriteOemDevmode();
    // The same into the given block: true without changes (nothing is
    // written, even into a null block); false for a null block; entries
    // from byte 62, the CRC of bytes 60 to 5955 at 56.
    bool WriteOemDevmode(tagOEMDEV* block);
    // Moves entry 19 into the DEVMODE's dmICMMethod.
    void MigrateIcmMethodEntry();
    // The default block: zero-filled, header 5956, "TVN1", 1, 5900. A null
    // block throws ExceptionInvalidArgumentNullPointer.
    static void ClearOemDevmode(tagOEMDEV* block);

    // The decoded list of a name space (the document properties for the
    // first two), owned here: valid until the next call for another name
    // space, a change of entry 1, the next attachment or the object's end.
    const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() const override;
    AttributeBytesIndexedList& GetAttributeBytesIndexedListRef() override;
    void Dump() const override {}
    virtual const AttributeBytesIndexedList& GetAttributeBytesIndexedListRef(
        const AttributeBytesNameSpacesId& nameSpace) const;
    virtual AttributeBytesIndexedList& GetAttributeBytesIndexedListRef(const AttributeBytesNameSpacesId& nameSpace);

    // The list of the name space that the getters answer from now on, in
    // place of what entry 1 holds (a copy kept elsewhere of an earlier
    // decoding); nothing is written.
    void InstallAttributeBytesIndexedList(const AttributeBytesNameSpacesId& nameSpace,
                                          const AttributeBytesIndexedList& list);
    // Entry 1 becomes a state holding only this name space and list; the
    // block is written.
    void SetAttributeBytesIndexedList(const AttributeBytesNameSpacesId& nameSpace,
                                      const AttributeBytesIndexedList& list);
    // Hash32 of the document-properties list inside an entry-1 state; 0 for
    // an empty buffer.
    static std::uint32_t ComputeDocPropListHash(const ByteBuffer& persistedSettings);

    // Makes the public DEVMODE's paper fields (dmPaperSize, dmPaperWidth,
    // dmPaperLength, dmFormName and their dmFields bits) agree with one page
    // size of the services: found by paper number, form name or dimensions,
    // else the locale's paper. False when nothing was found and no services
    // were given (then only the paper number and the order of the two
    // dimensions may have changed). The private block is only read
    // (xdevmodepapersize.cpp).
    static bool ResolvePaperSize(HANDLE printer, DEVMODEW* devmode, ApplicationFeatureServices* services);

    DEVMODEW* GetDevmode() const { return m_pDevmode; }
    tagOEMDEV* GetOemDevmode() const { return m_pOemDevmode; }
    // The decoded entries (decoding first).
    const XDevmodePropertyBag& GetPropertyBag();
    // The attached block's CRC did not match or an entry ran past its end.
    bool IsOemDevmodeDamaged();
    // Which of the two it was (decoding first); OEMDEV_DAMAGE_NONE after a
    // write, which replaces the damaged contents.
    tagOemDevmodeDamageEnum GetOemDevmodeDamage();

private:
    void ForgetCachedList();
    bool DecodeEntries(XDevmodePropertyBag& bag) const;

    XDevmodePropertyBag m_propertyBag;
    tagOEMDEV* m_pOemDevmode = nullptr;
    DEVMODEW* m_pDevmode = nullptr;
    ByteBuffer m_ownedDevmode;
    std::unique_ptr<AttributeBytesIndexedList> m_pCachedList;
    std::int32_t m_iCachedListNameSpace = -1;
    bool m_bDirty = false;
    bool m_bNeedsParse = false;
    bool m_bUseProcessCaches = false;
    tagOemDevmodeDamageEnum m_eDamage = OEMDEV_DAMAGE_NONE;
};
