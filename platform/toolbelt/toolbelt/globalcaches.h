// Process-wide caches of decoded DEVMODE private blocks and of the PCL
// halftones chosen from a product's halftone settings, shared by every
// module and thread of the process under one lock.
//
// An entry is found by the block's stored CRC, but it is a hit only when the
// block's bytes equal the ones it was made from: two blocks that merely share
// a CRC never share decoded data. Decoded entry values are shared, read-only
// buffers with an atomic count, so that any thread may hold them; a cached
// list is handed out as a copy. Each cache keeps its most recent entries
// only (kMaximumEntries), so a process that sees many DEVMODEs does not grow
// without bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "toolbelt/attributebytesindexedlist.h"
#include "toolbelt/attributebytesnamespaces.h"
#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/geometrytypes.h"

class GlobalCaches {
public:
    // The decoded entries of one block, (key, value) in block order.
    using PropertyBagEntries = std::vector<std::pair<std::uint16_t, std::shared_ptr<const ByteBuffer>>>;

    static constexpr std::size_t kMaximumEntries = 64;

    // The block is the bytes the CRC covers (size bytes at body).
    static bool CheckXDevmodePropertyBagCache(std::uint32_t crc, const void* body, std::size_t size,
                                              PropertyBagEntries& entries);
    static void AddXDevmodePropertyBagCacheEntry(std::uint32_t crc, const void* body, std::size_t size,
                                                 const PropertyBagEntries& entries);

    // Fills list with a copy of the cached list of the name space; false (list
    // untouched) when there is none for this block.
    static bool CheckXDevmodeAttributeBytesIndexedListCache(const AttributeBytesNameSpacesId& nameSpace,
                                                            std::uint32_t crc, const void* body, std::size_t size,
                                                            AttributeBytesIndexedList& list);
    // The tag names the cache in traces ("XDevmodeDocPropABILCache", ...).
    static void AddXDevmodeAttributeBytesIndexedListCacheEntry(const CXString& tag,
                                                               const AttributeBytesNameSpacesId& nameSpace,
                                                               std::uint32_t crc, const void* body, std::size_t size,
                                                               const AttributeBytesIndexedList& list);

    // The hash of the document settings in a persisted settings state
    // (XDevmode::ComputeDocPropListHash), kept for the last state hashed: a
    // job stores the same state again at every command. A hit only for the
    // same bytes.
    static bool CheckDocPropListHashCache(const void* state, std::size_t size, std::uint32_t& hash);
    static void AddDocPropListHashCacheEntry(const void* state, std::size_t size, std::uint32_t hash);

    // The CRC-32 of a private block's covered bytes, kept for the few
    // blocks summed last (kMaximumSummedBlocks): a job attaches, checks and
    // rewrites the same block over and over, and comparing its bytes costs
    // far less than summing them. A hit only for the same bytes.
    static constexpr std::size_t kMaximumSummedBlocks = 4;
    static bool CheckXDevmodeCrcCache(const void* body, std::size_t size, std::uint32_t& crc);
    static void AddXDevmodeCrcCacheEntry(const void* body, std::size_t size, std::uint32_t crc);

    // A halftone (or TRC) and its size, kept under a text key. An entry
    // once added keeps its bytes for the process's life (a second add of
    // the key changes nothing), so every caller sees one answer per key.
    // At most kMaximumHalftoneEntries keys are kept: a later key is not
    // kept, and is worked out again each time.
    using PCLHalftoneEntry = std::pair<SIZE, ByteBuffer>;
    static constexpr std::size_t kMaximumHalftoneEntries = 256;
    static bool CheckPCLHalftonesCache(const CXString& key, PCLHalftoneEntry& entry);
    static void AddPCLHalftonesCacheEntry(const CXString& key, const PCLHalftoneEntry& entry);

    // Empties every cache (benchmarks measure cold decoding so).
    static void Clear();
};
