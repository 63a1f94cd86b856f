/*
 * Gives each thread its own block of memory pools, dictionaries and cached identifiers, so that
 * using them needs no lock. A block is made on a thread's first request, entered in a module-wide
 * list under a lock, and then published in both a pthread slot and a thread-local pointer. The
 * slot's destructor starts the release when a thread ends. At module teardown the remaining blocks
 * are merged into one, which is freed last, and the slot is given up.
 */
#include "datamodel/datamodeldll/coredllperthreadstorage.h"

#include <pthread.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <new>

#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/contextset.h"
#include "datamodel/attributes/attribute.h"
#include "datamodel/attributes/booleanvalue.h"
#include "datamodel/attributes/capabilitydictionary.h"
#include "datamodel/attributes/capabilityid.h"
#include "datamodel/attributes/dimensionvalue.h"
#include "datamodel/attributes/featuredictionary.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/integervalue.h"
#include "datamodel/attributes/listofattributes.h"
#include "datamodel/attributes/listofvalues.h"
#include "datamodel/attributes/listofvaluesitemid.h"
#include "datamodel/attributes/optionvalue.h"
#include "datamodel/attributes/rangeofdimensionvalue.h"
#include "datamodel/attributes/rangeofintegervalue.h"
#include "datamodel/attributes/stringvalue.h"
#include "datamodel/attributes/valuedictionary.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/dllmain.h"
#include "datamodel/datamodeldll/setofsettingids.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/featurechangeobserversubject.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/throwexception.h"

namespace CoreDllPerThreadStorageDetail {

// A quick copy of the pthread slot's value for the current thread. The initial-exec model reads it
// at a fixed offset from the thread pointer, without a call into the loader; a library loaded at
// run time then depends on spare static thread-local space. The slot is still needed, because a
// plain __thread pointer has no destructor to run at thread exit.
__thread CoreDllPerThreadStorage* tavikCoreDllBlock __attribute__((tls_model("initial-exec"))) = nullptr;
// Constant-initialised, so it reads false even before g_statics is constructed. It is true only
// between a successful pthread_key_create and the end of FreeAllThreadStorage.
bool tavikCoreDllHasSlot = false;

}  // namespace CoreDllPerThreadStorageDetail

namespace {

const char* const kCoreDllPerThreadStorageSource = "datamodel/datamodeldll/coredllperthreadstorage";

// Row i of the table below sets up m_pools[i], so the order of rows is the pool index. A table
// with too few rows would still compile, leaving a null name and zero sizes in the rest.
struct PoolDefinition {
    const char* name;
    std::size_t blockSize;
    std::size_t count;
};

// Block sizes are those of the pooled classes on this build.
const PoolDefinition kPools[COREDLL_POOL_COUNT] = {
    {"ConstraintMkIIOptions", sizeof(ConstraintMkIIOptions), 100},
    {"Attribute", sizeof(Attribute), 300},
    {"BooleanValue", sizeof(BooleanValue), 40},
    {"CapabilityId", sizeof(CapabilityId), 200},
    {"DimensionValue", sizeof(DimensionValue), 25},
    {"FeatureId", sizeof(FeatureId), 400},
    {"IntegerValue", sizeof(IntegerValue), 50},
    {"ListOfAttributes", sizeof(ListOfAttributes), 40},
    {"ListOfValues", sizeof(ListOfValues), 60},
    {"ListOfValuesItemId", sizeof(ListOfValuesItemId), 180},
    {"OptionValue", sizeof(OptionValue), 280},
    {"RangeOfDimensionValue", sizeof(RangeOfDimensionValue), 30},
    {"RangeOfIntegerValue", sizeof(RangeOfIntegerValue), 45},
    {"StringValue", sizeof(StringValue), 40},
    {"ValueId", sizeof(ValueId), 300},
    {"FeatureChangeNotification", sizeof(FeatureChangeNotification), 80},
    {"FeatureChangeObserverSubject", sizeof(FeatureChangeObserverSubject), 2500},
    {"SettingIdWithContext", sizeof(SettingIdentifier), 300},
    {"SetOfSettingIds", sizeof(SetOfSettingIds), 45},
    {"ValueDictionaryEntry", sizeof(ValueDictionaryEntry), 250},
};

// The features with a cached identifier of their own, in cache order.
const DataModelIds::tagFeatureEnum kConstantFeatures[] = {
    static_cast<DataModelIds::tagFeatureEnum>(1),   static_cast<DataModelIds::tagFeatureEnum>(188),
    static_cast<DataModelIds::tagFeatureEnum>(189), static_cast<DataModelIds::tagFeatureEnum>(197),
    static_cast<DataModelIds::tagFeatureEnum>(198), static_cast<DataModelIds::tagFeatureEnum>(199),
    static_cast<DataModelIds::tagFeatureEnum>(200), static_cast<DataModelIds::tagFeatureEnum>(210),
    static_cast<DataModelIds::tagFeatureEnum>(332), static_cast<DataModelIds::tagFeatureEnum>(567),
    static_cast<DataModelIds::tagFeatureEnum>(636), static_cast<DataModelIds::tagFeatureEnum>(638),
    static_cast<DataModelIds::tagFeatureEnum>(642), static_cast<DataModelIds::tagFeatureEnum>(827),
};

// The settings with a cached identifier of their own, in cache order; the
// slot after them holds the root identifier for every other enumerator.
const DataModelIds::tagFeatureEnum kConstantSettings[] = {
    static_cast<DataModelIds::tagFeatureEnum>(188), static_cast<DataModelIds::tagFeatureEnum>(189),
    static_cast<DataModelIds::tagFeatureEnum>(197), static_cast<DataModelIds::tagFeatureEnum>(198),
    static_cast<DataModelIds::tagFeatureEnum>(199), static_cast<DataModelIds::tagFeatureEnum>(200),
    static_cast<DataModelIds::tagFeatureEnum>(286),
};
constexpr DataModelIds::tagFeatureEnum kPagesFeature = static_cast<DataModelIds::tagFeatureEnum>(188);

// Both members must match for a cached capability to be found; the feature alone is not enough.
struct ConstantCapability {
    DataModelIds::tagFeatureEnum feature;
    DataModelIds::CapabilityTypeEnum type;
};

// The capabilities with a cached identifier, in cache order; the last is the
// fall-back for every other pair.
const ConstantCapability kConstantCapabilities[] = {
    {static_cast<DataModelIds::tagFeatureEnum>(63), DataModelIds::CAPTYPE_SUPPORTED_VALUES},
    {static_cast<DataModelIds::tagFeatureEnum>(153), DataModelIds::CAPTYPE_SUPPORTED_VALUES},
    {static_cast<DataModelIds::tagFeatureEnum>(162), DataModelIds::CAPTYPE_SUPPORTED_VALUES},
    {static_cast<DataModelIds::tagFeatureEnum>(635), DataModelIds::CAPTYPE_SUPPORTED_VALUES},
    {DataModelIds::FEATURE_ENUM_TKDV_JOB, DataModelIds::CAPTYPE_SUPPORTED_FEATURES},
};

using CoreDllPerThreadStorageDetail::tavikCoreDllBlock;
using CoreDllPerThreadStorageDetail::tavikCoreDllHasSlot;

// Module-wide state: the list lock, the list of live blocks and the
// thread-storage slot (whose existence CoreDllPerThreadStorageDetail keeps).
// Built after the delay-load locator and torn down before it, so every pool
// and dictionary is gone before a delay-loaded library is unloaded.
struct CoreDllStatics {
    // Guards the list and the making and freeing of blocks. The same thread must be able to take
    // it twice, because FreeAllThreadStorage holds it while calling FreeCurrentThreadStorage.
    CriticalResource listLock;
    // Raw pointers that own their blocks: whoever takes one off the list must pass it to Destroy.
    std::vector<CoreDllPerThreadStorage*> blocks;
    // Has a meaning only while tavikCoreDllHasSlot is true.
    pthread_key_t slot{};

    CoreDllStatics();
    // The body runs before the members are destroyed, so the lock and the list are still usable
    // during the release.
    ~CoreDllStatics() { CoreDllPerThreadStorage::FreeAllThreadStorage(); }
};

void OnThreadExit(void* block);

CoreDllStatics::CoreDllStatics()
{
    // If no key can be had, nothing is reported here; the first request for a block throws
    // ExceptionOutOfMemory instead.
    tavikCoreDllHasSlot = ::pthread_key_create(&slot, &OnThreadExit) == 0;
}

// A lower priority number means earlier construction and later destruction, so this object
// outlives statics of default priority in the same module, whose destructors may still return
// pooled objects.
CoreDllStatics g_statics __attribute__((init_priority(300)));

// Keeps slot and pointer in step. Both belong to the calling thread, so this can't change what
// another thread sees.
void SetCoreDllSlot(CoreDllPerThreadStorage* block)
{
    ::pthread_setspecific(g_statics.slot, block);
    tavikCoreDllBlock = block;
}

// The system clears a thread's slot before this runs; the block is put back
// for the duration of its release, so that objects its destruction returns
// find this same block instead of making a new one.
void OnThreadExit(void* block)
{
    // Once FreeAllThreadStorage has run, the key is deleted and the block already freed, so there
    // is nothing to put back.
    if (tavikCoreDllHasSlot) {
        SetCoreDllSlot(static_cast<CoreDllPerThreadStorage*>(block));
        // The slot has to be null again when this returns, since pthreads calls the destructor
        // anew for a slot that still holds a value. FreeCurrentThreadStorage sees to that as its
        // last step.
        DllMain(GetKeystoneModuleHandle(), DLL_THREAD_DETACH, nullptr);
    }
}

}  // namespace

// The pools are all made at once, whereas dictionaries and cached identifiers come later on
// demand. If a pool can't be made, those already built are destroyed and FindOrMakeThreadStorage
// frees the raw memory.
CoreDllPerThreadStorage::CoreDllPerThreadStorage()
{
    for (int i = 0; i < COREDLL_POOL_COUNT; ++i) {
        m_pools[i] = std::make_unique<FixedBlockSizeMemoryPool>(kPools[i].name, kPools[i].blockSize, kPools[i].count,
                                                                true, false);
    }
}

// The explicit resets fix the order here; otherwise it would follow from the order in which the
// members are declared.
CoreDllPerThreadStorage::~CoreDllPerThreadStorage()
{
    // Everything holding pooled objects goes first, while the pools still
    // take their blocks back: the cached identifiers, then the dictionaries;
    // the pools last, in reverse.
    m_pNamedContextSets.reset();
    for (auto& cached : m_constantCapabilityIds) {
        cached.reset();
    }
    for (auto& cached : m_constantSettingIdentifiers) {
        cached.reset();
    }
    for (auto& cached : m_constantFeatureIds) {
        cached.reset();
    }
    m_pCapabilityDictionary.reset();
    m_pValueDictionary.reset();
    m_pFeatureDictionary.reset();
    for (int i = COREDLL_POOL_COUNT - 1; i >= 0; --i) {
        m_pools[i].reset();
    }
}

// Stores the set under the key unless one is there already. For a new key the argument is moved
// from; for a known key try_emplace leaves it untouched and the earlier set is returned. Later
// insertions don't invalidate the reference, as a std::map keeps its nodes in place.
const ContextSet& CoreDllPerThreadStorage::GetNamedContextSet(int key, ContextSet& contextSet)
{
    if (!m_pNamedContextSets) {
        m_pNamedContextSets = std::make_unique<std::map<int, ContextSet>>();
    }
    return m_pNamedContextSets->try_emplace(key, std::move(contextSet)).first->second;
}

// Null means that nothing is stored under the key; unlike GetNamedContextSet, a look-up creates
// neither the map nor an entry.
const ContextSet* CoreDllPerThreadStorage::FindNamedContextSet(int key) const
{
    if (!m_pNamedContextSets) {
        return nullptr;
    }
    const auto found = m_pNamedContextSets->find(key);
    return found != m_pNamedContextSets->end() ? &found->second : nullptr;
}

// Takes ownership and destroys any dictionary set before, so references to the old one end here.
// The pointer must not be null, because it is dereferenced for the return value. The same holds
// for the two setters below.
FeatureDictionary& CoreDllPerThreadStorage::SetFeatureDictionary(std::unique_ptr<FeatureDictionary> dictionary)
{
    m_pFeatureDictionary = std::move(dictionary);
    return *m_pFeatureDictionary;
}

ValueDictionary& CoreDllPerThreadStorage::SetValueDictionary(std::unique_ptr<ValueDictionary> dictionary)
{
    m_pValueDictionary = std::move(dictionary);
    return *m_pValueDictionary;
}

CapabilityDictionary& CoreDllPerThreadStorage::SetCapabilityDictionary(std::unique_ptr<CapabilityDictionary> dictionary)
{
    m_pCapabilityDictionary = std::move(dictionary);
    return *m_pCapabilityDictionary;
}

// Looks the feature up in the table and builds the identifier at its first use. Feature 189 is the
// third entry and so uses cache slot 2. A feature not in the table gets the job's identifier, not
// an error, so callers must ask only for listed ones if they need an exact match.
const FeatureId& CoreDllPerThreadStorage::GetConstantFeatureId(DataModelIds::tagFeatureEnum feature)
{
    // Table and cache are parallel arrays; adding a feature means raising the cache size too.
    static_assert(std::size(kConstantFeatures) == kConstantFeatureIdCount);
    for (std::size_t i = 0; i < kConstantFeatureIdCount; ++i) {
        if (kConstantFeatures[i] == feature) {
            if (!m_constantFeatureIds[i]) {
                m_constantFeatureIds[i] = std::make_unique<FeatureId>(feature);
            }
            return *m_constantFeatureIds[i];
        }
    }
    return m_constantJobFeatureId;
}

// The index that ends the search is also the cache slot. Feature 286 stops at 6; feature 210,
// which is not listed here, runs on to 7, the shared slot of the job root.
const SettingIdentifier& CoreDllPerThreadStorage::GetConstantFeatureIdWithContext(DataModelIds::tagFeatureEnum feature)
{
    static_assert(std::size(kConstantSettings) + 1 == kConstantSettingIdentifierCount);
    std::size_t i = 0;
    while (i < std::size(kConstantSettings) && kConstantSettings[i] != feature) {
        ++i;
    }
    if (!m_constantSettingIdentifiers[i]) {
        if (i == std::size(kConstantSettings)) {
            m_constantSettingIdentifiers[i] = std::make_unique<SettingIdentifier>(DataModelIds::FEATURE_ENUM_TKDV_JOB);
        } else if (feature == kPagesFeature) {
            // This one setting is cached with list item index 0 as well as its feature.
            m_constantSettingIdentifiers[i] = std::make_unique<SettingIdentifier>(feature, 0u);
        } else {
            m_constantSettingIdentifiers[i] = std::make_unique<SettingIdentifier>(feature);
        }
    }
    return *m_constantSettingIdentifiers[i];
}

const CapabilityId& CoreDllPerThreadStorage::GetConstantCapabilityId(DataModelIds::tagFeatureEnum feature,
                                                                      DataModelIds::CapabilityTypeEnum type)
{
    static_assert(std::size(kConstantCapabilities) == kConstantCapabilityIdCount);
    std::size_t i = 0;
    // The last entry is never compared: the search stops there when no other matches. Feature 153
    // with CAPTYPE_SUPPORTED_VALUES ends at 1, the same feature with CAPTYPE_SUPPORTED_FEATURES at
    // 4.
    while (i + 1 < kConstantCapabilityIdCount &&
           (kConstantCapabilities[i].feature != feature || kConstantCapabilities[i].type != type)) {
        ++i;
    }
    if (!m_constantCapabilityIds[i]) {
        // Built from the table's pair and not from the arguments, which differ from it in the
        // fall-back case.
        m_constantCapabilityIds[i] =
            std::make_unique<CapabilityId>(kConstantCapabilities[i].feature, kConstantCapabilities[i].type);
    }
    return *m_constantCapabilityIds[i];
}

// Counterpart of the calloc and placement new in FindOrMakeThreadStorage, for which a plain delete
// would be wrong. Taking the block off the list and clearing the slot are left to the caller.
void CoreDllPerThreadStorage::Destroy(CoreDllPerThreadStorage* block)
{
    block->~CoreDllPerThreadStorage();
    std::free(block);
}

// Returns the calling thread's block, making it if need be; noinline keeps this rarely taken path
// out of its callers' code.
__attribute__((noinline)) CoreDllPerThreadStorage& CoreDllPerThreadStorage::FindOrMakeThreadStorage()
{
    OwnedCriticalResource lock(g_statics.listLock);
    if (!tavikCoreDllHasSlot) {
        ThrowTavikException<ExceptionOutOfMemory>(kCoreDllPerThreadStorageSource, 88,
                                                  "CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker");
    }
    // The thread may have a block although its quick pointer is not set; the pointer is then
    // refilled from the slot.
    if (void* block = ::pthread_getspecific(g_statics.slot)) {
        tavikCoreDllBlock = static_cast<CoreDllPerThreadStorage*>(block);
        return *tavikCoreDllBlock;
    }
    void* memory = std::calloc(1, sizeof(CoreDllPerThreadStorage));
    if (memory == nullptr) {
        ThrowTavikException<ExceptionOutOfMemory>(kCoreDllPerThreadStorageSource, 88,
                                                  "CoreDllPerThreadStorage::GetCoreDllPerThreadStorageObjectWorker");
    }
    CoreDllPerThreadStorage* block = nullptr;
    try {
        block = new (memory) CoreDllPerThreadStorage();
    } catch (...) {
        std::free(memory);
        throw;
    }
    // The block is listed before it is published. If the list can't grow, the block is destroyed
    // while neither the slot nor the pointer refers to it.
    try {
        g_statics.blocks.push_back(block);
    } catch (...) {
        Destroy(block);
        throw;
    }
    SetCoreDllSlot(block);
    return *block;
}

// Does nothing for a thread that never made a block, and can be called again after a release.
void CoreDllPerThreadStorage::FreeCurrentThreadStorage()
{
    if (!tavikCoreDllHasSlot) {
        return;
    }
    OwnedCriticalResource lock(g_statics.listLock);
    auto* block = static_cast<CoreDllPerThreadStorage*>(::pthread_getspecific(g_statics.slot));
    if (block == nullptr) {
        return;
    }
    auto& blocks = g_statics.blocks;
    blocks.erase(std::remove(blocks.begin(), blocks.end(), block), blocks.end());
    // Slot and pointer are cleared only after the destruction, so that pooled objects released by
    // it still find this block.
    Destroy(block);
    SetCoreDllSlot(nullptr);
}

void CoreDllPerThreadStorage::FreeAllThreadStorage()
{
    if (!tavikCoreDllHasSlot) {
        return;
    }
    OwnedCriticalResource lock(g_statics.listLock);
    auto& blocks = g_statics.blocks;
    auto* current = static_cast<CoreDllPerThreadStorage*>(::pthread_getspecific(g_statics.slot));
    // The merge needs a block to receive the pools. A calling thread without one adopts the first
    // in the list as its own.
    if (current == nullptr && !blocks.empty()) {
        current = blocks.front();
        SetCoreDllSlot(current);
    }
    // Other threads' blocks hand their pools' memory to the current block first.
    for (auto it = blocks.begin(); it != blocks.end();) {
        CoreDllPerThreadStorage* other = *it;
        if (other == current) {
            ++it;
            continue;
        }
        // Erasing yields the next position, so the loop goes on without a separate increment.
        it = blocks.erase(it);
        for (int i = 0; i < COREDLL_POOL_COUNT; ++i) {
            // Pools are paired by index, which means equal block sizes. This comes before Destroy
            // because objects released there look up the calling thread's block, which is the
            // current one and must hold their memory by then.
            current->m_pools[i]->CombineOtherMemoryPoolWithThisOne(*other->m_pools[i]);
        }
        Destroy(other);
    }
    // Takes the list lock a second time; with no blocks at all it returns without effect.
    FreeCurrentThreadStorage();
    blocks.clear();
    blocks.shrink_to_fit();
    ::pthread_key_delete(g_statics.slot);
    // From here on a further call returns at once, such as the one from the destructor of
    // g_statics after an explicit release, and a request for a new block throws.
    tavikCoreDllHasSlot = false;
}

// Counts the blocks of all threads, not just the caller's, as they stand while the lock is held.
std::size_t CoreDllPerThreadStorage::GetListedBlockCount()
{
    OwnedCriticalResource lock(g_statics.listLock);
    return g_statics.blocks.size();
}

bool CoreDllPerThreadStorage::HasThreadStorageSlot()
{
    return tavikCoreDllHasSlot;
}
