#include "toolbelt/attributebytesnewvalueresolver.h"

#include <atomic>

namespace {

std::atomic<AttributeBytesNewValueResolver> g_resolver{nullptr};

}  // namespace

namespace AttributeBytesNewValueResolverHook {

void SetAttributeBytesNewValueResolver(AttributeBytesNewValueResolver resolver)
{
    g_resolver.store(resolver);
}

AttributeBytesNewValueResolver GetAttributeBytesNewValueResolver()
{
    return g_resolver.load();
}

void RemoveAttributeBytesNewValueResolver(AttributeBytesNewValueResolver resolver)
{
    AttributeBytesNewValueResolver expected = resolver;
    g_resolver.compare_exchange_strong(expected, nullptr);
}

}  // namespace AttributeBytesNewValueResolverHook
