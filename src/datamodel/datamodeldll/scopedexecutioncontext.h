// One traced execution context of the utility library, open for the life
// of the object.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "toolbelt/executioncontext.h"

class ScopedExecutionContext {
public:
    ScopedExecutionContext(std::uint32_t id, const char* sourceFile, const char* method, int line, bool flag = false)
        : m_context(id, sourceFile, method, line, flag), m_lifetime(m_context)
    {
    }
    ScopedExecutionContext(const ScopedExecutionContext&) = delete;
    ScopedExecutionContext& operator=(const ScopedExecutionContext&) = delete;

private:
    BasicExecutionContext m_context;
    ExecutionContextLifetime m_lifetime;
};
