/*
 * Reads and writes the key-to-bytes entries held in a private block inside a DEVMODEW. Attaching
 * finds and tests the block but does not decode it; the first access runs ReadOemDevmode, which
 * checks the CRC and fills the property bag. Setters change the bag and mark it dirty, and
 * WriteOemDevmode lays the whole bag out in the block again with a new CRC. One entry, the
 * persisted settings, also feeds an attribute list kept for one name space at a time, which has to
 * be forgotten whenever that entry changes. The process caches are looked up by content and spare
 * repeated decoding.
 */
#include "complugins/devmode/xdevmode.h"

#include <cstring>
#include <utility>
#include <vector>

#include "complugins/compluginsexceptions.h"
#include "spooler/coredriverdevmode.h"
#include "toolbelt/attributebytesrawlist.h"
#include "toolbelt/crc32.h"
#include "toolbelt/globalcaches.h"
#include "toolbelt/hash32.h"
#include "toolbelt/persistentattributes.h"
#include "toolbelt/printer.h"
#include "toolbelt/throwexception.h"

namespace {

constexpr const char* kXDevmodeSource = "complugins/devmode/xdevmode";

const std::uint8_t* OemBytes(const tagOEMDEV* block)
{
    return reinterpret_cast<const std::uint8_t*>(block);
}

// Reads byte by byte, low byte first (34 12 gives 0x1234), because an entry that follows a value
// of odd length starts at an odd offset.
std::uint16_t ReadOemWord(const std::uint8_t* at)
{
    return static_cast<std::uint16_t>(at[0] | (at[1] << 8));
}

void WriteOemWord(std::uint8_t* at, std::uint16_t value)
{
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

// The CRC of the bytes the block's CRC covers. Bytes summed a moment ago (the
// block just written, read again by the next object attached to it) are
// compared with the copy kept of them instead of being summed again; any
// changed byte makes them be summed. The answer is the sum of the bytes
// either way, so objects without the process caches use this one too.
std::uint32_t ComputeOemCrc(const tagOEMDEV* block)
{
    const std::uint8_t* body = OemBytes(block) + XDevmode::kCrcStart;
    std::uint32_t crc = 0;
    if (GlobalCaches::CheckXDevmodeCrcCache(body, XDevmode::kCrcLength, crc)) {
        return crc;
    }
    crc = Crc32::GetCrc(body, XDevmode::kCrcLength);
    GlobalCaches::AddXDevmodeCrcCacheEntry(body, XDevmode::kCrcLength, crc);
    return crc;
}

}  // namespace

XDevmode::XDevmode() = default;

// Keeps the caller's pointer, so the DEVMODEW must outlive this object or the next attach. The
// result of AttachDevmode is not looked at: a missing or empty block is no error here.
XDevmode::XDevmode(DEVMODEW* devmode) : m_bUseProcessCaches(true)
{
    if (devmode == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kXDevmodeSource, __LINE__, "XDevmode::XDevmode");
    }
    AttachDevmode(devmode);
}

XDevmode::~XDevmode() = default;

tagOEMDEV* XDevmode::GetOemDevmodeFromDevmode(DEVMODEW* devmode)
{
    if (devmode == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kXDevmodeSource, __LINE__,
                                                                 "XDevmode::GetOemDevmodeFromDevmode");
    }
    // A structure shorter than the full DEVMODEW is treated as having no block.
    if (devmode->dmSize < sizeof(DEVMODEW)) {
        return nullptr;
    }
    tagOEMDEV* block = nullptr;
    // Offset 114 is tried first, and offset 8 if that gives no block. Each limit is its offset
    // plus two and must be exceeded: with exactly 116 extra bytes the first try is skipped and
    // offset 8 is used.
    if (devmode->dmDriverExtra > 116) {
        block = reinterpret_cast<tagOEMDEV*>(PluginDevmodeBlockAtRecordedOffset(devmode, 114));
    }
    if (block == nullptr && devmode->dmDriverExtra > 10) {
        block = reinterpret_cast<tagOEMDEV*>(PluginDevmodeBlockAtRecordedOffset(devmode, 8));
    }
    return block;
}

bool XDevmode::AttachDevmode(DEVMODEW* devmode)
{
    if (devmode == nullptr) {
        return false;
    }
    // Terminates both names in the caller's own structure, so that later string reads stop inside
    // the arrays. A shorter structure is left unchanged.
    if (devmode->dmSize >= sizeof(DEVMODEW)) {
        devmode->dmDeviceName[CCHDEVICENAME - 1] = 0;
        devmode->dmFormName[CCHFORMNAME - 1] = 0;
    }
    return AttachDevmode(devmode, GetOemDevmodeFromDevmode(devmode));
}

// Starts over for the new block: values not yet written, the damage state and the cached list are
// all dropped. False means there is nothing to read, which is not the same as having no block.
bool XDevmode::AttachDevmode(DEVMODEW* devmode, tagOEMDEV* block)
{
    m_pDevmode = devmode;
    // Size and signature must both match before any other field is used; a block that fails either
    // counts as absent.
    const bool ours = block != nullptr && block->dwSize == kOemDevmodeSize && block->dwSignature == kOemDevmodeSignature;
    m_pOemDevmode = ours ? block : nullptr;
    m_propertyBag.clear();
    m_bDirty = false;
    m_eDamage = OEMDEV_DAMAGE_NONE;
    ForgetCachedList();
    m_bNeedsParse = false;
    // CRC and entry count both 0 is what ClearOemDevmode leaves. Such a block stays attached and
    // can be written, but needs no parse, so it reads as empty and undamaged.
    if (m_pOemDevmode == nullptr || (m_pOemDevmode->dwCrc == 0 && m_pOemDevmode->wEntryCount == 0)) {
        return false;
    }
    m_bNeedsParse = true;
    return true;
}

bool XDevmode::LoadUserDefaultDevmode(HANDLE printer)
{
    // m_pDevmode will point into this buffer, so the member has to keep the bytes for as long as
    // the object is attached to them.
    m_ownedDevmode = Printer::GetRawUserDefaultDevmode(printer);
    if (!IsDevmodeWithinBytes(m_ownedDevmode.GetData(), m_ownedDevmode.GetSize())) {
        m_ownedDevmode.Clear();
        return false;
    }
    // The answer describes the block as it was loaded, before the migration may remove an entry
    // from it.
    const bool attached = AttachDevmode(reinterpret_cast<DEVMODEW*>(m_ownedDevmode.GetData()));
    MigrateIcmMethodEntry();
    return attached;
}

// Walks the entries, each a key word, a length word and then the value: a length of 3 moves the
// position on by 7. An entry may end exactly at the block's end. On failure the bag can already
// hold earlier entries, so the caller must discard it.
bool XDevmode::DecodeEntries(XDevmodePropertyBag& bag) const
{
    const std::uint8_t* block = OemBytes(m_pOemDevmode);
    const std::size_t count = m_pOemDevmode->wEntryCount;
    std::size_t at = kEntriesStart;
    for (std::size_t i = 0; i < count; ++i) {
        // An entry that runs past the block's end damages the whole block.
        if (at + 4 > kOemDevmodeSize) {
            return false;
        }
        const std::uint16_t key = ReadOemWord(block + at);
        const std::size_t length = ReadOemWord(block + at + 2);
        if (at + 4 + length > kOemDevmodeSize) {
            return false;
        }
        // Of two entries with one key, the first stays.
        bag.emplace(key, std::make_shared<const ByteBuffer>(block + at + 4, length));
        at += 4 + length;
    }
    return true;
}

// Decodes at most once per attach. Setters call it before changing the bag, so a later read cannot
// overwrite their values.
bool XDevmode::ReadOemDevmode()
{
    if (m_pOemDevmode == nullptr) {
        m_bNeedsParse = false;
        return false;
    }
    if (!m_bNeedsParse) {
        return m_eDamage == OEMDEV_DAMAGE_NONE;
    }
    // Cleared before the checks, so a damaged block is not examined again; later calls answer from
    // m_eDamage.
    m_bNeedsParse = false;
    const std::uint32_t storedCrc = m_pOemDevmode->dwCrc;
    if ((storedCrc != 0 || m_pOemDevmode->wEntryCount != 0) &&
        storedCrc != ComputeOemCrc(m_pOemDevmode)) {
        m_eDamage = OEMDEV_DAMAGE_CRC_MISMATCH;
        return false;
    }
    const std::uint8_t* body = OemBytes(m_pOemDevmode) + kCrcStart;
    GlobalCaches::PropertyBagEntries entries;
    if (m_bUseProcessCaches && GlobalCaches::CheckXDevmodePropertyBagCache(storedCrc, body, kCrcLength, entries)) {
        m_propertyBag.insert(entries.begin(), entries.end());
        return true;
    }
    // Decoded into a separate bag, so that an overrun in a late entry leaves m_propertyBag empty
    // instead of half filled.
    XDevmodePropertyBag decoded;
    if (!DecodeEntries(decoded)) {
        m_eDamage = OEMDEV_DAMAGE_ENTRY_OVERRUN;
        return false;
    }
    m_propertyBag = std::move(decoded);
    if (m_bUseProcessCaches) {
        entries.assign(m_propertyBag.begin(), m_propertyBag.end());
        GlobalCaches::AddXDevmodePropertyBagCacheEntry(storedCrc, body, kCrcLength, entries);
    }
    return true;
}

bool XDevmode::IsOemDevmodeDamaged()
{
    return GetOemDevmodeDamage() != OEMDEV_DAMAGE_NONE;
}

tagOemDevmodeDamageEnum XDevmode::GetOemDevmodeDamage()
{
    ReadOemDevmode();
    return m_eDamage;
}

const XDevmodePropertyBag& XDevmode::GetPropertyBag()
{
    ReadOemDevmode();
    return m_propertyBag;
}

// The pointer belongs to the bag and is good until the key is set or removed or another block is
// attached. Null means absent; an entry with no bytes gives a buffer of size 0.
const ByteBuffer* XDevmode::GetBytesValue(std::uint16_t key)
{
    ReadOemDevmode();
    const auto found = m_propertyBag.find(key);
    return found != m_propertyBag.end() ? found->second.get() : nullptr;
}

// Fails on an odd byte count, which cannot be whole UTF-16 units. On failure the caller's value is
// left as it was.
bool XDevmode::GetStringValue(std::uint16_t key, CXString& value)
{
    const ByteBuffer* bytes = GetBytesValue(key);
    if (bytes == nullptr || bytes->GetSize() % 2 != 0) {
        return false;
    }
    value = bytes->getAsStringValue();
    return true;
}

bool XDevmode::GetLongValue(std::uint16_t key, std::int32_t& value)
{
    const ByteBuffer* bytes = GetBytesValue(key);
    if (bytes == nullptr || bytes->GetSize() != 4) {
        return false;
    }
    value = bytes->getAsIntValue();
    return true;
}

bool XDevmode::HasAttribute(std::uint16_t key)
{
    return GetBytesValue(key) != nullptr;
}

// Looks at the persisted settings alone: other entries do not count, nor does a settings entry
// without bytes.
bool XDevmode::HasAnyAttribute()
{
    const ByteBuffer* settings = GetBytesValue(kEntryPersistedSettings);
    return settings != nullptr && settings->GetSize() > 0;
}

bool XDevmode::SetStringValue(std::uint16_t key, const CXString& value)
{
    return SetBytesValue(key, ByteBuffer(value));
}

bool XDevmode::SetLongValue(std::uint16_t key, std::int32_t value)
{
    return SetBytesValue(key, ByteBuffer::createFromIntValue(value));
}

// Marks the bag dirty even if the key was absent. The block itself keeps the entry until the next
// write.
void XDevmode::RemoveValue(std::uint16_t key)
{
    ReadOemDevmode();
    m_propertyBag.erase(key);
    if (key == kEntryPersistedSettings) {
        ForgetCachedList();
    }
    m_bDirty = true;
}

bool XDevmode::SetBytesValue(std::uint16_t key, const ByteBuffer& value)
{
    ReadOemDevmode();
    // Puts in a new buffer instead of changing the old one, whose bytes are const and may have
    // other holders.
    m_propertyBag[key] = std::make_shared<const ByteBuffer>(value);
    if (key == kEntryPersistedSettings) {
        ForgetCachedList();
        // Keeps the stored hash in step with the settings. The nested call stops after one level,
        // because its key is not the settings key.
        SetBytesValue(kEntryDocPropHash,
                      ByteBuffer::createFromIntValue(static_cast<std::int32_t>(ComputeDocPropListHash(value))));
    }
    m_bDirty = true;
    return true;
}

// Without an attached block the value stays in the bag, still dirty, and the answer is true all
// the same.
bool XDevmode::SetBytesValueAndWrite(std::uint16_t key, const ByteBuffer& value)
{
    SetBytesValue(key, value);
    if (m_bDirty && m_pOemDevmode != nullptr) {
        WriteOemDevmode();
    }
    return true;
}

bool XDevmode::WriteOemDevmode()
{
    return WriteOemDevmode(m_pOemDevmode);
}

// Writes nothing and answers true when the bag is unchanged, whatever the target. After damage the
// bag holds just what was set since, so a write replaces the former entries.
bool XDevmode::WriteOemDevmode(tagOEMDEV* target)
{
    if (!m_bDirty) {
        return true;
    }
    if (target == nullptr) {
        return false;
    }
    // The whole size is checked before the block is touched, so the exception leaves the old
    // content intact. Values of 4 and 10 bytes need 8 + 14 = 22. A single value is limited to
    // 0xFFFF because its length is stored in a word.
    std::size_t needed = 0;
    for (const auto& [key, value] : m_propertyBag) {
        needed += 4 + value->GetSize();
        if (value->GetSize() > 0xFFFF || needed > kEntryAreaSize) {
            ThrowTavikException<ExceptionPrivateDevmodeBlockFull>(kXDevmodeSource, __LINE__,
                                                                  "XDevmode::WriteOemDevmode");
        }
    }
    auto* block = reinterpret_cast<std::uint8_t*>(target);
    // Clears everything from dwCrc on, so no bytes of a longer former content stay behind the last
    // entry. Fields in front of dwCrc keep what they hold.
    std::memset(block + offsetof(tagOEMDEV, dwCrc), 0, kOemDevmodeSize - offsetof(tagOEMDEV, dwCrc));
    WriteOemWord(block + offsetof(tagOEMDEV, wEntryCount), static_cast<std::uint16_t>(m_propertyBag.size()));
    std::size_t at = kEntriesStart;
    for (const auto& [key, value] : m_propertyBag) {
        WriteOemWord(block + at, key);
        WriteOemWord(block + at + 2, static_cast<std::uint16_t>(value->GetSize()));
        if (value->GetSize() > 0) {
            std::memcpy(block + at + 4, value->GetData(), value->GetSize());
        }
        at += 4 + value->GetSize();
    }
    // Comes last, because the sum has to cover the bytes just written.
    target->dwCrc = ComputeOemCrc(target);
    m_bDirty = false;
    m_eDamage = OEMDEV_DAMAGE_NONE;
    return true;
}

void XDevmode::ClearOemDevmode(tagOEMDEV* block)
{
    if (block == nullptr) {
        ThrowTavikException<ExceptionInvalidArgumentNullPointer>(kXDevmodeSource, __LINE__,
                                                                 "XDevmode::ClearOemDevmode");
    }
    std::memset(block, 0, kOemDevmodeSize);
    block->dwSize = kOemDevmodeSize;
    block->dwSignature = kOemDevmodeSignature;
    block->dwVersion = kOemDevmodeVersion;
    block->dwPayloadSize = kOemDevmodePayloadSize;
}

// Moves the method from its private entry to the public dmICMMethod field. Removing the entry
// makes this happen once: a second call finds nothing and cannot overwrite a later change of the
// field.
void XDevmode::MigrateIcmMethodEntry()
{
    std::int32_t method = 0;
    if (!GetLongValue(kEntryIcmMethod, method)) {
        return;
    }
    m_pDevmode->dmICMMethod = static_cast<DWORD>(method);
    RemoveValue(kEntryIcmMethod);
    if (m_pOemDevmode != nullptr) {
        WriteOemDevmode();
    }
}

void XDevmode::ForgetCachedList()
{
    m_pCachedList.reset();
    m_iCachedListNameSpace = -1;
}

const AttributeBytesIndexedList& XDevmode::GetAttributeBytesIndexedListRef() const
{
    // The cast selects the non-const overload; without it this method would call itself.
    return const_cast<XDevmode*>(this)->GetAttributeBytesIndexedListRef();
}

AttributeBytesIndexedList& XDevmode::GetAttributeBytesIndexedListRef()
{
    return GetAttributeBytesIndexedListRef(PersistentAttributes::GetDataModelDocPropNameSpaceId());
}

const AttributeBytesIndexedList& XDevmode::GetAttributeBytesIndexedListRef(
    const AttributeBytesNameSpacesId& nameSpace) const
{
    return const_cast<XDevmode*>(this)->GetAttributeBytesIndexedListRef(AttributeBytesNameSpacesId(nameSpace));
}

// The reference leads into m_pCachedList, which holds one list. Asking for a second name space, or
// changing the settings, destroys the list returned before.
AttributeBytesIndexedList& XDevmode::GetAttributeBytesIndexedListRef(const AttributeBytesNameSpacesId& nameSpace)
{
    if (m_pCachedList != nullptr && m_iCachedListNameSpace == nameSpace.GetNameSpaceId()) {
        return *m_pCachedList;
    }
    m_pCachedList = std::make_unique<AttributeBytesIndexedList>();
    // The id is set after a list was really obtained. Without a block or a settings entry it stays
    // -1, so the next call builds a new empty list.
    m_iCachedListNameSpace = -1;
    if (m_pOemDevmode == nullptr) {
        return *m_pCachedList;
    }
    ReadOemDevmode();
    const std::uint32_t storedCrc = m_pOemDevmode->dwCrc;
    const std::uint8_t* body = OemBytes(m_pOemDevmode) + kCrcStart;
    // Only a bag that is what the block holds may use or fill the caches.
    const bool cacheable = m_bUseProcessCaches && !m_bDirty && m_eDamage == OEMDEV_DAMAGE_NONE;
    if (cacheable &&
        GlobalCaches::CheckXDevmodeAttributeBytesIndexedListCache(nameSpace, storedCrc, body, kCrcLength, *m_pCachedList)) {
        m_iCachedListNameSpace = nameSpace.GetNameSpaceId();
        return *m_pCachedList;
    }
    const auto found = m_propertyBag.find(kEntryPersistedSettings);
    if (found == m_propertyBag.end()) {
        return *m_pCachedList;
    }
    // Outside bytes: a state that does not read counts as no settings.
    const PersistentAttributes persisted(*found->second, true, nullptr);
    AttributeBytesRawList raw;
    persisted.GetAttributeBytesListForNameSpace(nameSpace, raw);
    m_pCachedList->ImportFromRawList(raw);
    m_iCachedListNameSpace = nameSpace.GetNameSpaceId();
    if (cacheable) {
        // The device capabilities have a cache name of their own; any other name space goes under
        // the document property one.
        const bool deviceCaps = nameSpace == PersistentAttributes::GetMsDeviceCapabilitiesNameSpaceId();
        GlobalCaches::AddXDevmodeAttributeBytesIndexedListCacheEntry(
            deviceCaps ? "XDevmodeDeviceCapsABILCache" : "XDevmodeDocPropABILCache", nameSpace, storedCrc, body,
            kCrcLength, *m_pCachedList);
    }
    return *m_pCachedList;
}

// The new state holds this one name space and replaces the whole settings entry, so attributes of
// other name spaces are not carried over. SetBytesValue also drops the cached list and renews the
// hash.
void XDevmode::SetAttributeBytesIndexedList(const AttributeBytesNameSpacesId& nameSpace,
                                            const AttributeBytesIndexedList& list)
{
    AttributeBytesRawList raw;
    raw.ImportFromIndexedList(list);
    AttributeBytesNameSpaces nameSpaces;
    nameSpaces.SetNameSpaceAttributes(nameSpace, raw);
    SetBytesValue(kEntryPersistedSettings, PersistentAttributes(nameSpaces).GetPersistentAttributesState());
    if (m_pOemDevmode != nullptr) {
        WriteOemDevmode();
    }
}

// Hashes the list of the document property name space alone, so a change confined to another name
// space gives the same hash. The cache is looked up by the full settings bytes; empty settings
// give 0.
std::uint32_t XDevmode::ComputeDocPropListHash(const ByteBuffer& persistedSettings)
{
    const std::size_t size = persistedSettings.GetSize();
    if (size == 0) {
        return 0;
    }
    std::uint32_t hash = 0;
    if (GlobalCaches::CheckDocPropListHashCache(persistedSettings.GetData(), size, hash)) {
        return hash;
    }
    const PersistentAttributes persisted(persistedSettings, true, nullptr);
    AttributeBytesRawList raw;
    persisted.GetAttributeBytesListForNameSpace(PersistentAttributes::GetDataModelDocPropNameSpaceId(), raw);
    hash = Hash32::GetHash32(raw.GetAttributeBytesRawListState());
    GlobalCaches::AddDocPropListHashCacheEntry(persistedSettings.GetData(), size, hash);
    return hash;
}

// Replaces the cached list with a copy but leaves the bag and the dirty mark alone, so nothing of
// it reaches the block. It lasts until the list is forgotten or another name space is asked for.
void XDevmode::InstallAttributeBytesIndexedList(const AttributeBytesNameSpacesId& nameSpace,
                                                const AttributeBytesIndexedList& list)
{
    m_pCachedList = std::make_unique<AttributeBytesIndexedList>(list);
    m_iCachedListNameSpace = nameSpace.GetNameSpaceId();
}
