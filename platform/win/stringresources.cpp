#include "win/stringresources.h"

#include <map>
#include <mutex>
#include <utility>

namespace {

struct ModuleTables {
    std::mutex lock;
    std::map<std::pair<HMODULE, UINT>, std::u16string> strings;
    std::map<std::u16string, HMODULE> names;
};

ModuleTables& Tables()
{
    static ModuleTables tables;
    return tables;
}

// The file's name without its folder, lower-cased in ASCII.
std::u16string FileNameKey(std::u16string_view path)
{
    const std::size_t slash = path.find_last_of(u"\\/");
    std::u16string key(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
    for (char16_t& unit : key) {
        if (unit >= u'A' && unit <= u'Z') {
            unit = static_cast<char16_t>(unit - u'A' + u'a');
        }
    }
    return key;
}

}  // namespace

int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int bufferMax)
{
    if (buffer == nullptr || bufferMax < 1) {
        return 0;
    }
    buffer[0] = 0;
    if (module == nullptr) {
        return 0;
    }
    ModuleTables& tables = Tables();
    std::lock_guard<std::mutex> hold(tables.lock);
    const auto found = tables.strings.find({module, id});
    if (found == tables.strings.end()) {
        return 0;
    }
    const std::size_t room = static_cast<std::size_t>(bufferMax) - 1;
    const std::size_t count = found->second.size() < room ? found->second.size() : room;
    found->second.copy(buffer, count);
    buffer[count] = 0;
    return static_cast<int>(count);
}

void SetModuleStringResource(HMODULE module, UINT id, const std::u16string& text)
{
    ModuleTables& tables = Tables();
    std::lock_guard<std::mutex> hold(tables.lock);
    tables.strings[{module, id}] = text;
}

void ClearModuleStringResources(HMODULE module)
{
    ModuleTables& tables = Tables();
    std::lock_guard<std::mutex> hold(tables.lock);
    std::erase_if(tables.strings, [module](const auto& entry) { return entry.first.first == module; });
    std::erase_if(tables.names, [module](const auto& entry) { return entry.second == module; });
}

void SetNamedModuleHandle(const std::u16string& fileName, HMODULE module)
{
    ModuleTables& tables = Tables();
    std::lock_guard<std::mutex> hold(tables.lock);
    if (module == nullptr) {
        tables.names.erase(FileNameKey(fileName));
    } else {
        tables.names[FileNameKey(fileName)] = module;
    }
}

HMODULE FindNamedModuleHandle(LPCWSTR fileName)
{
    if (fileName == nullptr) {
        return nullptr;
    }
    ModuleTables& tables = Tables();
    std::lock_guard<std::mutex> hold(tables.lock);
    const auto found = tables.names.find(FileNameKey(fileName));
    return found == tables.names.end() ? nullptr : found->second;
}
