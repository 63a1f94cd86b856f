#include "toolbelt/modulepath.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <string>

namespace TavikUtilities {

CXString getModulePath(HMODULE module)
{
    std::string file;
    if (module == nullptr) {
        std::error_code error;
        file = std::filesystem::read_symlink("/proc/self/exe", error).string();
    } else if (Dl_info info{}; ::dladdr(module, &info) != 0 && info.dli_fbase == module && info.dli_fname != nullptr) {
        // A module's load address, as a library's entry point is handed it.
        file = info.dli_fname;
    } else {
        link_map* map = nullptr;
        if (::dlinfo(module, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr) {
            file = map->l_name;
        }
        // The main program's object carries no name of its own.
        if (map != nullptr && file.empty()) {
            std::error_code error;
            file = std::filesystem::read_symlink("/proc/self/exe", error).string();
        }
    }
    const std::size_t slash = file.rfind('/');
    if (slash == std::string::npos) {
        return CXString();
    }
    return CXString::FromUtf8(slash == 0 ? "/" : file.substr(0, slash));
}

}  // namespace TavikUtilities

namespace TavikUtilities {

CXString GetNameWithoutExtensionOrSpaces(const CXString& fileName)
{
    std::u16string name = fileName.Str();
    const std::size_t folder = name.find_last_of(u"\\/");
    if (folder != std::u16string::npos) {
        name.erase(0, folder + 1);
    }
    const std::size_t dot = name.rfind(u'.');
    if (dot != std::u16string::npos && dot != 0) {
        name.erase(dot);
    }
    std::u16string kept;
    for (const char16_t unit : name) {
        if (unit != u' ') {
            kept.push_back(unit);
        }
    }
    return CXString(std::move(kept));
}

}  // namespace TavikUtilities
