#include "deviceinterface/moduleresource.h"

#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace {

using ResourceTable = std::map<std::string, std::pair<const std::uint8_t*, std::size_t>>;

// Made on first use, so that registrations of other files may run first.
ResourceTable& Resources()
{
    static ResourceTable table;
    return table;
}

}  // namespace

ModuleResource::Registration::Registration(const char* name, const unsigned char* bytes, std::size_t size)
{
    Resources()[name] = {bytes, size};
}

bool ModuleResource::Find(const char* name, const std::uint8_t*& bytes, std::size_t& size)
{
    const ResourceTable& table = Resources();
    const auto found = table.find(name);
    if (found == table.end()) {
        return false;
    }
    bytes = found->second.first;
    size = found->second.second;
    return true;
}
