// The utility library's per-thread state.
#pragma once

#include "toolbelt/executioncontext.h"

class UtilitiesDllPerThreadStorage {
public:
    // The calling thread's block, made on first use and freed at thread exit.
    static UtilitiesDllPerThreadStorage& Get();

    static ExecutionContextStack& GetExecutionContextStack() { return Get().m_executionContexts; }

private:
    UtilitiesDllPerThreadStorage() = default;
    ExecutionContextStack m_executionContexts;
};
