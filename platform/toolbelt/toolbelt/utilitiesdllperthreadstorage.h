// The utility library's per-thread state.
#pragma once

#include "toolbelt/executioncontext.h"
#include "toolbelt/fixedblocksizememorypool.h"

class UtilitiesDllPerThreadStorage {
public:
    // The calling thread's block, made on first use and freed at thread exit.
    static UtilitiesDllPerThreadStorage& Get();

    static ExecutionContextStack& GetExecutionContextStack() { return Get().m_executionContexts; }

    // Control blocks of TvkSharedPtr. Once the thread's storage is destroyed
    // (a thread_local destroyed after it still releasing shared pointers) a
    // process-wide pool that is never destroyed stands in.
    static FixedBlockSizeMemoryPool& GetSharedPtrPool();

private:
    UtilitiesDllPerThreadStorage();
    ~UtilitiesDllPerThreadStorage();

    ExecutionContextStack m_executionContexts;
    FixedBlockSizeMemoryPool m_sharedPtrPool;
};
