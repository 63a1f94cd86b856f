/*
 * Keeps decoded or computed results for the whole process so that the same input need not be
 * worked out again. The Check and Add methods all reach one TheGlobalCaches object and hold its
 * single mutex while they look or change; a hit is copied out under the lock, so no caller keeps a
 * reference into a container. The block caches compare whole bodies, append at the back and evict
 * from the front, while the halftone map keeps what came first. The lock is not held between a
 * miss and a later Add, so two threads may add the same entry; the Add methods replace or ignore
 * the duplicate.
 */
#include "toolbelt/globalcaches.h"

#include <cstring>
#include <deque>
#include <map>
#include <mutex>

namespace {

struct CachedBlock {
    std::uint32_t crc = 0;
    std::vector<std::uint8_t> body;

    // The cheap tests come first and the bytes last. Size 0 skips memcmp, which must not be given
    // null pointers, so two empty blocks with the same CRC match.
    bool Matches(std::uint32_t otherCrc, const void* otherBody, std::size_t size) const
    {
        return crc == otherCrc && body.size() == size && (size == 0 || std::memcmp(body.data(), otherBody, size) == 0);
    }
};

struct CachedPropertyBag {
    CachedBlock block;
    GlobalCaches::PropertyBagEntries entries;
};

// The name space is part of the key, so the same block can be held once for each name space. The
// tag is stored but plays no part in the lookup.
struct CachedList {
    CachedBlock block;
    std::int32_t nameSpace = 0;
    CXString tag;
    AttributeBytesIndexedList list;
};

// Newest last. Lives as long as the process, so modules unloading at exit
// never meet a destroyed cache.
struct TheGlobalCaches {
    // Guards all the members below.
    std::mutex mutex;
    std::deque<CachedPropertyBag> bags;
    std::deque<CachedList> lists;
    CachedBlock hashedState;  // the CRC field holds the hash
    // Tells an unused slot from a kept state of no bytes, which a default CachedBlock would match.
    bool hashKept = false;
    std::deque<CachedBlock> summedBlocks;
    std::map<CXString, GlobalCaches::PCLHalftoneEntry> halftones;
};

TheGlobalCaches& GlobalCachesInstance()
{
    // The language initialises a local static once, even when several threads make the first call
    // together.
    static TheGlobalCaches* const caches = new TheGlobalCaches;
    return *caches;
}

// A null body gives an empty copy whatever size says.
CachedBlock MakeCachedBlock(std::uint32_t crc, const void* body, std::size_t size)
{
    CachedBlock block;
    block.crc = crc;
    if (body != nullptr && size > 0) {
        const auto* bytes = static_cast<const std::uint8_t*>(body);
        block.body.assign(bytes, bytes + size);
    }
    return block;
}

}  // namespace

bool GlobalCaches::CheckXDevmodePropertyBagCache(std::uint32_t crc, const void* body, std::size_t size,
                                                 PropertyBagEntries& entries)
{
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    for (const CachedPropertyBag& bag : caches.bags) {
        if (bag.block.Matches(crc, body, size)) {
            // Copies the vector but not the buffers, whose shared counts go up instead. On a miss
            // entries is left as it was.
            entries = bag.entries;
            return true;
        }
    }
    return false;
}

void GlobalCaches::AddXDevmodePropertyBagCacheEntry(std::uint32_t crc, const void* body, std::size_t size,
                                                    const PropertyBagEntries& entries)
{
    // The block and entries are copied before the lock is taken, so other threads do not wait for
    // it.
    CachedPropertyBag added{MakeCachedBlock(crc, body, size), entries};
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    for (auto at = caches.bags.begin(); at != caches.bags.end(); ++at) {
        if (at->block.Matches(crc, body, size)) {
            // Erasing invalidates the iterator, hence the break. One match is all there can be,
            // since every add removes its predecessor.
            caches.bags.erase(at);
            break;
        }
    }
    caches.bags.push_back(std::move(added));
    // Order follows adding, not use: adding a block again makes it the newest, but a hit does not.
    // With 64 entries held, a 65th block drops the one added longest ago.
    while (caches.bags.size() > kMaximumEntries) {
        caches.bags.pop_front();
    }
}

bool GlobalCaches::CheckXDevmodeAttributeBytesIndexedListCache(const AttributeBytesNameSpacesId& nameSpace,
                                                               std::uint32_t crc, const void* body, std::size_t size,
                                                               AttributeBytesIndexedList& list)
{
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    for (const CachedList& cached : caches.lists) {
        if (cached.nameSpace == nameSpace.GetNameSpaceId() && cached.block.Matches(crc, body, size)) {
            list = cached.list;
            return true;
        }
    }
    return false;
}

void GlobalCaches::AddXDevmodeAttributeBytesIndexedListCacheEntry(const CXString& tag,
                                                                  const AttributeBytesNameSpacesId& nameSpace,
                                                                  std::uint32_t crc, const void* body,
                                                                  std::size_t size,
                                                                  const AttributeBytesIndexedList& list)
{
    CachedList added{MakeCachedBlock(crc, body, size), nameSpace.GetNameSpaceId(), tag, list};
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    for (auto at = caches.lists.begin(); at != caches.lists.end(); ++at) {
        // An entry for the same bytes under another name space is not replaced.
        if (at->nameSpace == added.nameSpace && at->block.Matches(crc, body, size)) {
            caches.lists.erase(at);
            break;
        }
    }
    caches.lists.push_back(std::move(added));
    while (caches.lists.size() > kMaximumEntries) {
        caches.lists.pop_front();
    }
}

bool GlobalCaches::CheckDocPropListHashCache(const void* state, std::size_t size, std::uint32_t& hash)
{
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    const CachedBlock& kept = caches.hashedState;
    // The caller has no checksum to offer, so the kept value is compared with itself and only size
    // and bytes decide.
    if (!caches.hashKept || !kept.Matches(kept.crc, state, size)) {
        return false;
    }
    hash = kept.crc;
    return true;
}

void GlobalCaches::AddDocPropListHashCacheEntry(const void* state, std::size_t size, std::uint32_t hash)
{
    CachedBlock added = MakeCachedBlock(hash, state, size);
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    // The block and its flag change under one lock, so a reader never sees the one without the
    // other.
    caches.hashedState = std::move(added);
    caches.hashKept = true;
}

bool GlobalCaches::CheckXDevmodeCrcCache(const void* body, std::size_t size, std::uint32_t& crc)
{
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    for (const CachedBlock& summed : caches.summedBlocks) {
        // As with the hash, the stored CRC is the answer, not part of the key, and is compared
        // with itself.
        if (summed.Matches(summed.crc, body, size)) {
            crc = summed.crc;
            return true;
        }
    }
    return false;
}

void GlobalCaches::AddXDevmodeCrcCacheEntry(const void* body, std::size_t size, std::uint32_t crc)
{
    CachedBlock added = MakeCachedBlock(crc, body, size);
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    // Removing an equal block first moves it to the newest end and stops duplicates from using up
    // the few slots.
    std::erase_if(caches.summedBlocks,
                  [&](const CachedBlock& summed) { return summed.Matches(summed.crc, body, size); });
    caches.summedBlocks.push_back(std::move(added));
    while (caches.summedBlocks.size() > kMaximumSummedBlocks) {
        caches.summedBlocks.pop_front();
    }
}

bool GlobalCaches::CheckPCLHalftonesCache(const CXString& key, PCLHalftoneEntry& entry)
{
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    const auto found = caches.halftones.find(key);
    if (found == caches.halftones.end()) {
        return false;
    }
    entry = found->second;
    return true;
}

void GlobalCaches::AddPCLHalftonesCacheEntry(const CXString& key, const PCLHalftoneEntry& entry)
{
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::lock_guard<std::mutex> lock(caches.mutex);
    // When the map is full the new key is turned away rather than an old one evicted, so a kept
    // key gives the same answer until Clear.
    if (caches.halftones.size() >= kMaximumHalftoneEntries) {
        return;
    }
    // emplace leaves an existing key and its value alone, so the first of two racing adds wins.
    caches.halftones.emplace(key, entry);
}

// Swaps the contents into locals under the lock. The locals are declared outside the lock's scope
// and so are destroyed after it is released, which keeps the freeing of many entries from holding
// up other threads. Buffers that callers still share live on through their own counts.
void GlobalCaches::Clear()
{
    TheGlobalCaches& caches = GlobalCachesInstance();
    std::deque<CachedPropertyBag> bags;
    std::deque<CachedList> lists;
    CachedBlock hashedState;
    std::deque<CachedBlock> summedBlocks;
    std::map<CXString, PCLHalftoneEntry> halftones;
    {
        std::lock_guard<std::mutex> lock(caches.mutex);
        bags.swap(caches.bags);
        lists.swap(caches.lists);
        std::swap(hashedState, caches.hashedState);
        caches.hashKept = false;
        summedBlocks.swap(caches.summedBlocks);
        halftones.swap(caches.halftones);
    }
}
