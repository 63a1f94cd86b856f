#include "win/moduleapi.h"

#include <dlfcn.h>

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    if (module == nullptr || procName == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(::dlsym(module, procName));
}

HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    if (moduleName != nullptr) {
        return nullptr;
    }
    // The main program is always loaded: this takes no reference worth dropping.
    static HMODULE const program = ::dlopen(nullptr, RTLD_NOW);
    return program;
}
