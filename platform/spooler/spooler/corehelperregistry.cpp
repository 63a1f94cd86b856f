#include "spooler/corehelperregistry.h"

#include <mutex>
#include <unordered_map>

namespace {

struct CoreHelpers {
    std::mutex mutex;
    std::unordered_map<std::uint64_t, IPrintCoreHelper*> helpers;
    // Tokens are never reused, so a stale one never finds a newer helper.
    std::uint64_t nextToken = 0x5456'0000'0000'0001ull;
};

CoreHelpers& Helpers()
{
    static CoreHelpers helpers;
    return helpers;
}

}  // namespace

namespace corehelperregistry {

std::uint64_t Register(IPrintCoreHelper* helper)
{
    CoreHelpers& registry = Helpers();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const std::uint64_t token = registry.nextToken++;
    registry.helpers.emplace(token, helper);
    return token;
}

void Unregister(std::uint64_t token)
{
    CoreHelpers& registry = Helpers();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    registry.helpers.erase(token);
}

IPrintCoreHelper* Find(std::uint64_t token)
{
    CoreHelpers& registry = Helpers();
    const std::lock_guard<std::mutex> lock(registry.mutex);
    const auto found = registry.helpers.find(token);
    return found != registry.helpers.end() ? found->second : nullptr;
}

}  // namespace corehelperregistry
