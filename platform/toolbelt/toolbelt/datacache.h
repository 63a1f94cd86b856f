// A per-printer store of named byte blocks, each kept with the time it was
// stored. A cache is placed by its printer, its root number, its key and its
// tag: blocks written through one cache are read back, byte for byte, by any
// cache of the same four, in this process or another. The blocks live in the
// machine-state database with the printer's data, hive "printer:<printer
// name>", key "DataCache\<root>\<key>\<tag>" (the alternative store below it
// in "Alternative"); the value holds the store time (a FILETIME, eight bytes,
// little-endian) and then the block.
#pragma once

#include <cstdint>
#include <string>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/windows.h"

class DataCache {
public:
    // The printer handle must be open and the key neither empty nor holding
    // a backslash (else ExceptionDataCacheFailure). The two flags have no
    // effect here.
    DataCache(HANDLE printer, std::int32_t root, const CXString& key, bool flag, std::uint32_t tag, bool otherFlag);
    // The printer's own cache of the tag, beside every port's and model's:
    // key "DataCache\<tag>". The same conditions and flags as above.
    DataCache(HANDLE printer, bool flag, std::uint32_t tag, bool otherFlag);

    // Whether a cache may be placed at that key: not empty and holding no
    // backslash. A caller that retries often checks this first and spares
    // itself the constructor's exception.
    static bool IsUsableKey(const CXString& key) { return !key.IsEmpty() && key.Find(u'\\') < 0; }

    // Stores the block with the current time, replacing one of that name.
    // Failures throw ExceptionDataCacheFailure.
    void SetCachedValue(const CXString& name, const ByteBuffer& bytes, bool alternative);
    // Failures while reading throw ExceptionRegistryRequest.
    bool DoesCacheExist(const CXString& name, bool alternative) const;
    // The block and, when storeTime is given, the time it was stored. False,
    // with bytes emptied and the time left alone, when there is no block of
    // that name or the stored value is too short to hold one.
    bool GetCachedBytesValue(const CXString& name, ByteBuffer& bytes, FILETIME* storeTime, bool alternative) const;
    // Removes the block; false when there was none. Failures throw
    // ExceptionDataCacheFailure.
    bool DeleteCache(const CXString& name, bool alternative);
    // The cache's tag: every block read or written through this cache
    // belongs to it, so it identifies the set of blocks.
    std::uint32_t GetCurrentCRC() const { return m_tag; }

private:
    // Names the cache's key below "DataCache" of the printer's data.
    void Place(HANDLE printer, const std::string& below, std::uint32_t tag);
    std::string KeyPath(bool alternative) const;

    std::string m_hive;
    std::string m_keyPath;
    std::uint32_t m_tag = 0;
};
