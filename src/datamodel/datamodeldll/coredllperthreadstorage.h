// Every thread that touches the data model owns one storage block: its
// dictionaries, the fixed-block pools of the most numerous small objects and
// a cache of much used identifiers. Blocks are made on first use, listed
// process-wide, and released when their thread ends or the library unloads.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <vector>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/featureid.h"
#include "toolbelt/fixedblocksizememorypool.h"

class CapabilityDictionary;
class ContextSet;
class CapabilityId;
class FeatureDictionary;
class SettingIdentifier;
class ValueDictionary;

// The pools of a block, in the order they are built.
enum CoreDllPoolEnum {
    COREDLL_POOL_CONSTRAINTMKIIOPTIONS,
    COREDLL_POOL_ATTRIBUTE,
    COREDLL_POOL_BOOLEANVALUE,
    COREDLL_POOL_CAPABILITYID,
    COREDLL_POOL_DIMENSIONVALUE,
    COREDLL_POOL_FEATUREID,
    COREDLL_POOL_INTEGERVALUE,
    COREDLL_POOL_LISTOFATTRIBUTES,
    COREDLL_POOL_LISTOFVALUES,
    COREDLL_POOL_LISTOFVALUESITEMID,
    COREDLL_POOL_OPTIONVALUE,
    COREDLL_POOL_RANGEOFDIMENSIONVALUE,
    COREDLL_POOL_RANGEOFINTEGERVALUE,
    COREDLL_POOL_STRINGVALUE,
    COREDLL_POOL_VALUEID,
    COREDLL_POOL_FEATURECHANGENOTIFICATION,
    COREDLL_POOL_FEATURECHANGEOBSERVERSUBJECT,
    COREDLL_POOL_SETTINGIDWITHCONTEXT,
    COREDLL_POOL_SETOFSETTINGIDS,
    COREDLL_POOL_VALUEDICTIONARYENTRY,
    COREDLL_POOL_COUNT
};

class CoreDllPerThreadStorage;

namespace CoreDllPerThreadStorageDetail {

// The calling thread's block as its thread-storage slot holds it, kept beside
// the slot: every pooled object's birth and death and every dictionary read
// asks for the block, and this is one load where the slot is a call.
// Initial-exec: the general model would make each read a call again. Every
// write of the slot writes it too; once the slot is gone (the module
// unloads) it is not read.
extern __thread CoreDllPerThreadStorage* tavikCoreDllBlock __attribute__((tls_model("initial-exec")));
// Whether the thread-storage slot exists.
extern bool tavikCoreDllHasSlot;

}  // namespace CoreDllPerThreadStorageDetail

class CoreDllPerThreadStorage {
public:
    // The calling thread's block, made on its first call.
    static CoreDllPerThreadStorage& GetCoreDllPerThreadStorageObjectWorker()
    {
        if (CoreDllPerThreadStorage* block = PeekCoreDllPerThreadStorageObject()) {
            return *block;
        }
        return FindOrMakeThreadStorage();
    }
    // The calling thread's block, or null while it is still to be made: for
    // look-ups made on every read of an identifier's properties, which keep
    // the making out of line.
    static CoreDllPerThreadStorage* PeekCoreDllPerThreadStorageObject()
    {
        CoreDllPerThreadStorage* block = CoreDllPerThreadStorageDetail::tavikCoreDllBlock;
        return CoreDllPerThreadStorageDetail::tavikCoreDllHasSlot ? block : nullptr;
    }

    // Releases the calling thread's block (thread detach).
    static void FreeCurrentThreadStorage();
    // Releases every block and the thread-storage slot (library unload).
    static void FreeAllThreadStorage();

    // Class-level allocation of the pooled classes: from and to the calling
    // thread's pool. Requests larger than the pool's block go to the heap.
    static void* AllocateFromPool(CoreDllPoolEnum pool, std::size_t size)
    {
        return GetCoreDllPerThreadStorageObjectWorker().GetPool(pool).AllocateFromPool(size);
    }
    static void ReturnToPool(CoreDllPoolEnum pool, void* block, std::size_t size)
    {
        GetCoreDllPerThreadStorageObjectWorker().GetPool(pool).ReturnToPool(block, size);
    }

    FixedBlockSizeMemoryPool& GetPool(CoreDllPoolEnum pool) { return *m_pools[pool]; }

    // The thread's feature dictionary, null until FeatureId builds it; the
    // block owns it once stored.
    FeatureDictionary* GetFeatureDictionary() const { return m_pFeatureDictionary.get(); }
    FeatureDictionary& SetFeatureDictionary(std::unique_ptr<FeatureDictionary> dictionary);

    // The thread's value dictionary, null until ValueId builds it; the block
    // owns it once stored.
    ValueDictionary* GetValueDictionary() const { return m_pValueDictionary.get(); }
    ValueDictionary& SetValueDictionary(std::unique_ptr<ValueDictionary> dictionary);

    // The thread's capability dictionary, null until CapabilityId builds it;
    // the block owns it once stored.
    CapabilityDictionary* GetCapabilityDictionary() const { return m_pCapabilityDictionary.get(); }
    CapabilityDictionary& SetCapabilityDictionary(std::unique_ptr<CapabilityDictionary> dictionary);

    // The thread's cached identifier of a much used feature, made on the
    // first request; the feature-2 ("tkdv-job") identifier for any enumerator
    // without a cache of its own.
    const FeatureId& GetConstantFeatureId(DataModelIds::tagFeatureEnum feature);

    // The thread's cached identifier of a much used setting, made on the
    // first request: [(188, 0)] for 188, [(f, -)] for 189, 197, 198, 199,
    // 200 and 286, the empty root identifier for any other enumerator.
    const SettingIdentifier& GetConstantFeatureIdWithContext(DataModelIds::tagFeatureEnum feature);

    // The thread's cached identifier of a much used capability, made on the
    // first request; ("tkdv-job", CAPTYPE_SUPPORTED_FEATURES) for any pair
    // without a cache of its own.
    const CapabilityId& GetConstantCapabilityId(DataModelIds::tagFeatureEnum feature,
                                                DataModelIds::CapabilityTypeEnum type);

    // The thread's named context set of the key: the given set's contents
    // are moved in when the key is new; otherwise the set already stored is
    // kept and returned. The stored set lives as long as the block.
    const ContextSet& GetNamedContextSet(int key, ContextSet& contextSet);
    // The thread's named context set of the key; null while none is stored.
    const ContextSet* FindNamedContextSet(int key) const;

    // For diagnostics and tests: the number of listed blocks, and whether the
    // thread-storage slot exists.
    static std::size_t GetListedBlockCount();
    static bool HasThreadStorageSlot();

    CoreDllPerThreadStorage(const CoreDllPerThreadStorage&) = delete;
    CoreDllPerThreadStorage& operator=(const CoreDllPerThreadStorage&) = delete;

private:
    // The slow path of the worker: the block looked up under the lock, or
    // made. Kept apart so that the usual look-up stays a few instructions.
    static CoreDllPerThreadStorage& FindOrMakeThreadStorage();

    CoreDllPerThreadStorage();
    ~CoreDllPerThreadStorage();

    static void Destroy(CoreDllPerThreadStorage* block);

    std::unique_ptr<FixedBlockSizeMemoryPool> m_pools[COREDLL_POOL_COUNT];
    std::unique_ptr<FeatureDictionary> m_pFeatureDictionary;
    std::unique_ptr<ValueDictionary> m_pValueDictionary;
    std::unique_ptr<CapabilityDictionary> m_pCapabilityDictionary;
    FeatureId m_constantJobFeatureId{DataModelIds::FEATURE_ENUM_TKDV_JOB};
    static constexpr std::size_t kConstantFeatureIdCount = 14;
    std::unique_ptr<FeatureId> m_constantFeatureIds[kConstantFeatureIdCount];
    // The seven cached settings, then the fall-back root identifier.
    static constexpr std::size_t kConstantSettingIdentifierCount = 8;
    std::unique_ptr<SettingIdentifier> m_constantSettingIdentifiers[kConstantSettingIdentifierCount];
    // The four cached capabilities, then the fall-back (2, CAPTYPE_SUPPORTED_FEATURES).
    static constexpr std::size_t kConstantCapabilityIdCount = 5;
    std::unique_ptr<CapabilityId> m_constantCapabilityIds[kConstantCapabilityIdCount];
    std::unique_ptr<std::map<int, ContextSet>> m_pNamedContextSets;
};
