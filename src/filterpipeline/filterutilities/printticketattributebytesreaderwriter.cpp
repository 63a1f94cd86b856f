/*
 * Turns the settings held in a DEVMODE's private block into an attribute list, and a changed list
 * back into that block. A request for a list finds the block, checks its CRC, asks the
 * process-wide cache and decodes entry 1 when that gives nothing. A commit goes the other way: it
 * builds a new settings state, rewrites entry 1 on a copy of the block and then refreshes the
 * ticket's snapshot. Both directions work on the same held DEVMODE bytes, and a commit needs
 * settings that an earlier request decoded. The helpers at the top read and walk the block as raw
 * little-endian bytes.
 */
#include "filterpipeline/filterutilities/printticketattributebytesreaderwriter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "spooler/coredriverdevmode.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/crc32.h"
#include "toolbelt/exceptions.h"
#include "toolbelt/globalcaches.h"
#include "toolbelt/throwexception.h"
#include "toolbelt/trace.h"

namespace {

const char* const kReaderWriterSource = "filterpipeline/filterutilities/printticketattributebytesreaderwriter";
using ReaderWriter = PrintTicketAttributeBytesReaderWriter;

// Built from single bytes, low byte first, so the address needs no alignment: bytes 34 12 give
// 0x1234.
std::uint16_t ReaderWriterWord(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void ReaderWriterSetWord(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// Low word first: bytes 78 56 34 12 give 0x12345678.
std::uint32_t ReaderWriterDword(const std::uint8_t* at)
{
    return static_cast<std::uint32_t>(ReaderWriterWord(at)) | (static_cast<std::uint32_t>(ReaderWriterWord(at + 2)) << 16);
}

void ReaderWriterSetDword(std::uint8_t* at, std::uint32_t value)
{
    ReaderWriterSetWord(at, static_cast<std::uint16_t>(value));
    ReaderWriterSetWord(at + 2, static_cast<std::uint16_t>(value >> 16));
}

// The sum covers 5956 - 60 = 5896 bytes: the entry count and all entries. The stored CRC at byte
// 56 lies outside that range, so writing it does not change the sum.
std::uint32_t ReaderWriterBodyCrc(const std::uint8_t* block)
{
    return Crc32::GetCrc(block + ReaderWriter::kCrcStart, ReaderWriter::kCrcLength);
}

// How many of the counted entries lie whole inside the block, walking from
// the first until one does not.
std::size_t WholeOemEntries(const std::uint8_t* block)
{
    // The entry count is the first checked word, at byte 60; the entries follow it at 62.
    const std::size_t count = ReaderWriterWord(block + ReaderWriter::kCrcStart);
    std::size_t at = ReaderWriter::kEntriesStart;
    std::size_t whole = 0;
    // An entry is a key word, a length word and the data. The test on at + 4 keeps the header
    // readable before its length is used; an entry at 62 with length 10 ends at 76, where the next
    // begins.
    for (; whole < count && at + 4 <= ReaderWriter::kOemBlockSize; ++whole) {
        const std::size_t end = at + 4 + ReaderWriterWord(block + at + 2);
        if (end > ReaderWriter::kOemBlockSize) {
            break;
        }
        at = end;
    }
    return whole;
}

// The data of the first entry 1, when it is short enough and ends inside
// the block; entries after it are never read.
bool FindPersistedSettingsEntry(const std::uint8_t* block, ByteBuffer& data)
{
    const std::size_t count = ReaderWriterWord(block + ReaderWriter::kCrcStart);
    std::size_t at = ReaderWriter::kEntriesStart;
    for (std::size_t i = 0; i < count && at + 4 <= ReaderWriter::kOemBlockSize; ++i) {
        const std::uint16_t key = ReaderWriterWord(block + at);
        const std::size_t length = ReaderWriterWord(block + at + 2);
        if (key == ReaderWriter::kPersistedSettingsKey) {
            // An entry 1 of the full 5400 bytes fits only when its header starts at 552 or before:
            // 552 + 4 + 5400 = 5956.
            if (length > ReaderWriter::kMaximumPersistedSettings || at + 4 + length > ReaderWriter::kOemBlockSize) {
                return false;
            }
            data = ByteBuffer(block + at + 4, length);
            return true;
        }
        // A length that leads past the block ends the loop through its condition, before anything
        // is read there.
        at += 4 + length;
    }
    return false;
}

}  // namespace

// ---- AttributeBytesReaderWriter ----

AttributeBytesReaderWriter::AttributeBytesReaderWriter() = default;
AttributeBytesReaderWriter::AttributeBytesReaderWriter(const AttributeBytesReaderWriter& other) = default;
AttributeBytesReaderWriter::~AttributeBytesReaderWriter() = default;

// Only the base part is copied, as this level has no fields of its own.
AttributeBytesReaderWriter& AttributeBytesReaderWriter::operator=(const AttributeBytesReaderWriter& other)
{
    AttributeBytesReader::operator=(other);
    return *this;
}

// ---- PrintTicketAttributeBytesReaderWriter ----

PrintTicketAttributeBytesReaderWriter::PrintTicketAttributeBytesReaderWriter() = default;

PrintTicketAttributeBytesReaderWriter::PrintTicketAttributeBytesReaderWriter(PrintTicketXmlDocument* document,
                                                                             bool bypassCache)
    : m_pPrintTicketXmlDocument(document), m_bBypassCache(bypassCache)
{
}

PrintTicketAttributeBytesReaderWriter::~PrintTicketAttributeBytesReaderWriter() = default;

PrintTicketAttributeBytesReaderWriter& PrintTicketAttributeBytesReaderWriter::operator=(
    PrintTicketAttributeBytesReaderWriter& other)
{
    // Without this test a self-assignment would reach the reset of the name space id below and
    // lose track of its own cached list.
    if (this == &other) {
        return *this;
    }
    AttributeBytesReaderWriter::operator=(other);
    m_pPrintTicketXmlDocument = other.m_pPrintTicketXmlDocument;
    m_bBypassCache = other.m_bBypassCache;
    m_iCachedNameSpace = other.m_iCachedNameSpace;
    m_devmodeBytes = other.m_devmodeBytes;
    m_pCachedList = std::move(other.m_pCachedList);
    m_pPersistentAttributes = std::move(other.m_pPersistentAttributes);
    // The other's list has moved here, so its id must no longer claim one.
    other.m_iCachedNameSpace = -1;
    return *this;
}

const AttributeBytesIndexedList& PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef() const
{
    // The const overloads share the non-const path, which may decode and replace the cached list.
    // A call through a const reference can therefore change the object.
    return const_cast<PrintTicketAttributeBytesReaderWriter*>(this)->GetAttributeBytesIndexedListRef();
}

AttributeBytesIndexedList& PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef()
{
    return GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
}

const AttributeBytesIndexedList& PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef(
    AttributeBytesNameSpacesId nameSpace) const
{
    return const_cast<PrintTicketAttributeBytesReaderWriter*>(this)->GetAttributeBytesIndexedListRef(
        AttributeBytesNameSpacesId(nameSpace));
}

AttributeBytesIndexedList& PrintTicketAttributeBytesReaderWriter::GetAttributeBytesIndexedListRef(
    AttributeBytesNameSpacesId nameSpace)
{
    // One list is held at a time. Asking for the device capabilities after the document properties
    // destroys the first list, and references to it dangle.
    if (m_pCachedList != nullptr && m_iCachedNameSpace == nameSpace.GetNameSpaceId()) {
        return *m_pCachedList;
    }
    m_pCachedList = std::make_unique<AttributeBytesIndexedList>();
    // The id stays at -1 until a list with content is ready, so an empty result is not taken for a
    // cached one.
    m_iCachedNameSpace = -1;
    AttributeBytesIndexedList& list = *m_pCachedList;
    // The ticket is asked only when no bytes are held; a DEVMODE given through SetDevmode takes
    // precedence.
    if (m_devmodeBytes.GetSize() == 0 && m_pPrintTicketXmlDocument != nullptr) {
        m_pPrintTicketXmlDocument->GetDevmodeFromPrintTicket(m_devmodeBytes);
    }
    const tagOEMDEV* oem = LocateHeldBlock();
    if (oem == nullptr) {
        return list;
    }
    const auto* block = reinterpret_cast<const std::uint8_t*>(oem);
    const std::uint32_t storedCrc = ReaderWriterDword(block + kCrcOffset);
    // This comes before the cache lookup, so the CRC used as a key there is known to match the
    // body.
    if (ReaderWriterBodyCrc(block) != storedCrc) {
        return list;
    }
    const std::uint8_t* body = block + kCrcStart;
    if (!m_bBypassCache) {
        GlobalCaches::CheckXDevmodeAttributeBytesIndexedListCache(nameSpace, storedCrc, body, kCrcLength, list);
    }
    ByteBuffer persistedSettings;
    // An empty list stands for a cache miss or a bypassed cache; a list with content skips the
    // decoding.
    if (list.IsEmpty() && FindPersistedSettingsEntry(block, persistedSettings)) {
        try {
            // Held in a local until the list has been imported, so settings that fail to decode do
            // not replace the ones held.
            auto persisted = std::make_unique<PersistentAttributes>(persistedSettings, false, nullptr);
            AttributeBytesRawList raw;
            persisted->GetAttributeBytesListForNameSpace(nameSpace, raw);
            list.ImportFromRawList(raw);
            m_pPersistentAttributes = std::move(persisted);
        } catch (const ExceptionCorruptData&) {
            // Bytes from outside that read as no settings state: no settings.
            TavikTrace::Write(CXString(
                "PrintTicketAttributeBytesReaderWriter: the private block's settings do not read; none are used"));
        }
        if (!m_bBypassCache && !list.IsEmpty()) {
            // Device capabilities have a cache of their own; every other name space is stored
            // under the document-properties cache name.
            const bool deviceCaps = nameSpace == PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId();
            GlobalCaches::AddXDevmodeAttributeBytesIndexedListCacheEntry(
                deviceCaps ? "XDevmodeDeviceCapsABILCache" : "XDevmodeDocPropABILCache", nameSpace, storedCrc, body,
                kCrcLength, list);
        }
    }
    if (!list.IsEmpty()) {
        m_iCachedNameSpace = nameSpace.GetNameSpaceId();
    }
    return list;
}

tagOEMDEV* PrintTicketAttributeBytesReaderWriter::GetOemDevmodeFromDevmode(DEVMODEW* devmode)
{
    if (devmode == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(
            kReaderWriterSource, __LINE__, "PrintTicketAttributeBytesReaderWriter::GetOemDevmodeFromDevmode");
    }
    tagOEMDEV* block = nullptr;
    // The word holding the block's offset must lie inside the private part before it is read: for
    // the word at byte 114, dmDriverExtra has to exceed 116.
    if (devmode->dmDriverExtra > PsCoreDevmode::kPluginOffset + 2) {
        block = reinterpret_cast<tagOEMDEV*>(
            PluginDevmodeBlockAtRecordedOffset(devmode, PsCoreDevmode::kPluginOffset));
    }
    // The second layout is tried only when the first gave no block, so the PostScript position
    // wins.
    if (block == nullptr && devmode->dmDriverExtra > UnidrvCoreDevmode::kPluginOffset + 2) {
        block = reinterpret_cast<tagOEMDEV*>(
            PluginDevmodeBlockAtRecordedOffset(devmode, UnidrvCoreDevmode::kPluginOffset));
    }
    return block;
}

tagOEMDEV* PrintTicketAttributeBytesReaderWriter::LocateHeldBlock()
{
    DEVMODEW* devmode = GetPublicDevmodePtr();
    // Null is sorted out here because GetOemDevmodeFromDevmode throws on it.
    return devmode == nullptr ? nullptr : GetOemDevmodeFromDevmode(devmode);
}

// The DEVMODE bytes stay, so the next request decodes those again and does not go back to the
// ticket while they are held.
void PrintTicketAttributeBytesReaderWriter::ClearCachedIndexedList()
{
    m_pPersistentAttributes.reset();
    m_pCachedList.reset();
    m_iCachedNameSpace = -1;
}

void PrintTicketAttributeBytesReaderWriter::SetDevmode(const ByteBuffer& devmode)
{
    m_devmodeBytes = devmode;
    ClearCachedIndexedList();
}

// The pointer leads into m_devmodeBytes, so it must not be kept across SetDevmode or an
// assignment. Writes through it change the held DEVMODE itself.
DEVMODEW* PrintTicketAttributeBytesReaderWriter::GetPublicDevmodePtr()
{
    if (!IsDevmodeWithinBytes(m_devmodeBytes.GetData(), m_devmodeBytes.GetSize())) {
        return nullptr;
    }
    return reinterpret_cast<DEVMODEW*>(m_devmodeBytes.GetData());
}

HRESULT PrintTicketAttributeBytesReaderWriter::CommitChangesToPrintTicket()
{
    // These settings are set only by a decode in GetAttributeBytesIndexedListRef or by assignment
    // from another object, so a list has to be requested before a commit.
    if (m_pPersistentAttributes == nullptr) {
        return S_FALSE;
    }
    AttributeBytesRawList documentProperties;
    if (m_pCachedList != nullptr) {
        documentProperties.ImportFromIndexedList(*m_pCachedList);
    }
    // The device capabilities are taken over from the held settings; the edited list supplies only
    // the document properties.
    AttributeBytesRawList deviceCapabilities;
    m_pPersistentAttributes->GetAttributeBytesListForNameSpace(
        PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId(), deviceCapabilities);
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(PersistentAttributes::GetDataModelDocPropNameSpaceId(), documentProperties);
    nameSpaces.SetNameSpaceAttributes(PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId(), deviceCapabilities);
    // The held settings change only once the block has taken them.
    PersistentAttributes updated(*m_pPersistentAttributes);
    updated.SetAttributeBytesNameSpaces(nameSpaces);
    const ByteBuffer state = updated.GetPersistentAttributesState();
    // The size is tested first, so an oversized state never reaches the block.
    // FindPersistedSettingsEntry would refuse an entry above 5400 bytes on the next read.
    if (state.GetSize() > kMaximumPersistedSettings || !WritePersistedAttributesToDevmodePropertyBag(state)) {
        TavikTrace::Write(TavikUtilities::formatString(
            "PrintTicketAttributeBytesReaderWriter::CommitChangesToPrintTicket: settings of %u bytes do not fit the "
            "private DEVMODE block; the DEVMODE and the ticket are left as they were",
            static_cast<std::uint32_t>(state.GetSize())));
        return kSettingsDoNotFit;
    }
    *m_pPersistentAttributes = updated;
    // This has to follow the block write: the block was changed in place within the held bytes,
    // and the snapshot is made from those same bytes.
    if (m_pPrintTicketXmlDocument != nullptr) {
        m_pPrintTicketXmlDocument->AddOrReplacePageDevmodeSnapshotInPrintTicket(GetPublicDevmodePtr());
    }
    return S_OK;
}

bool PrintTicketAttributeBytesReaderWriter::WritePersistedAttributesToDevmodePropertyBag(ByteBuffer persistedSettings)
{
    tagOEMDEV* oem = LocateHeldBlock();
    // 0xFFFF is the most the entry's length word can express.
    if (oem == nullptr || persistedSettings.GetSize() > 0xFFFF) {
        return false;
    }
    auto* block = reinterpret_cast<std::uint8_t*>(oem);
    // The rewrite is made on a copy; the block takes it only when every
    // entry that lay whole in the block still does.
    std::vector<std::uint8_t> work(block, block + kOemBlockSize);
    std::uint8_t* const bytes = work.data();
    const std::size_t newLength = persistedSettings.GetSize();
    const std::size_t count = ReaderWriterWord(bytes + kCrcStart);
    std::size_t at = kEntriesStart;
    bool replaced = false;
    for (std::size_t i = 0; i < count && at + 4 <= kOemBlockSize; ++i) {
        const std::uint16_t key = ReaderWriterWord(bytes + at);
        const std::size_t length = ReaderWriterWord(bytes + at + 2);
        const std::size_t oldEnd = at + 4 + length;
        // An entry 1 that is too long or runs out of the block is not rewritten; the walk passes
        // over it like any other key.
        if (key == kPersistedSettingsKey && length <= kMaximumPersistedSettings && oldEnd <= kOemBlockSize) {
            const std::size_t newEnd = at + 4 + newLength;
            if (newEnd > kOemBlockSize) {
                return false;
            }
            // The tail is saved first because longer settings would overwrite it. With entry 1 at
            // 62 growing from 100 to 140 bytes, the tail moves from 166 to 206 and its last 40
            // bytes drop off. Shrinking to 60 moves it to 126 and leaves 40 bytes at the end to be
            // zeroed.
            const std::vector<std::uint8_t> following(bytes + oldEnd, bytes + kOemBlockSize);
            if (newLength > 0) {
                std::memcpy(bytes + at + 4, persistedSettings.GetData(), newLength);
            }
            const std::size_t kept = std::min(following.size(), kOemBlockSize - newEnd);
            if (kept > 0) {
                std::memcpy(bytes + newEnd, following.data(), kept);
            }
            std::memset(bytes + newEnd + kept, 0, kOemBlockSize - newEnd - kept);
            ReaderWriterSetWord(bytes + at + 2, static_cast<std::uint16_t>(newLength));
            // The walk goes on at the new end, where the next entry now starts, and not at the old
            // one.
            at = newEnd;
            replaced = true;
            continue;
        }
        if (key == kDocPropHashKey) {
            const std::size_t data = at + 4;
            // An entry shorter than four bytes has only its own data cleared, so its neighbour is
            // untouched. The loop condition guarantees data <= kOemBlockSize, so the subtraction
            // cannot wrap.
            const std::size_t cleared = std::min<std::size_t>(std::min<std::size_t>(length, 4), kOemBlockSize - data);
            std::memset(bytes + data, 0, cleared);
        }
        at = oldEnd;
    }
    // Losing unused bytes off the end is harmless, losing an entry is not: if three entries were
    // whole before and the last now runs past 5956, the count falls to two and the copy is
    // dropped.
    if (!replaced || WholeOemEntries(bytes) < WholeOemEntries(block)) {
        return false;
    }
    // Comes last because the sum covers the moved entries, the new length and the cleared bytes.
    ReaderWriterSetDword(bytes + kCrcOffset, ReaderWriterBodyCrc(bytes));
    std::memcpy(block, bytes, kOemBlockSize);
    return true;
}
