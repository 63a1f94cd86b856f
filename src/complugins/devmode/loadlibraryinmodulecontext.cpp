/*
 * Finds the folder of the module this code is linked into and loads libraries from it by absolute
 * path. The handle leads to the folder, and the folder is both the place to look for a sibling and
 * the test a path must pass before it is loaded. The printer's driver folder is the second place
 * to look.
 */
#include "complugins/devmode/loadlibraryinmodulecontext.h"

#include "toolbelt/formatstring.h"
#include "toolbelt/modulepath.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "win/lasterror.h"
#include "win/moduleapi.h"

namespace {

// Any address inside this module finds the module.
void ModuleContextAnchor() {}

}  // namespace

HMODULE GetThisModuleHandle()
{
    HMODULE module = nullptr;
    // The reference count stays unchanged, so callers must not free this handle. A failed call
    // leaves module null.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ModuleContextAnchor), &module);
    return module;
}

CXString GetThisModuleFolder()
{
    HMODULE module = GetThisModuleHandle();
    if (module == nullptr) {
        return CXString();
    }
    CXString folder = TavikUtilities::getModulePath(module);
    if (folder.IsEmpty() || folder[0] != u'/') {
        return CXString();
    }
    // The closing slash is needed by callers that append a file name or compare folders.
    if (folder[folder.GetLength() - 1] != u'/') {
        folder += u'/';
    }
    return folder;
}

HMODULE LoadLibraryInModuleContext(const CXString& path)
{
    const CXString folder = GetThisModuleFolder();
    // The slash is kept in the comparison: with folder /a/b/, the path /a/b/x.so passes, while
    // /a/b/c/x.so yields /a/b/c/ and is refused.
    const int slash = path.ReverseFind(u'/');
    // The file must lie directly in the folder.
    if (folder.IsEmpty() || slash < 0 || path.Left(slash + 1) != folder) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

HMODULE LoadSiblingOrDriverFolderModule(HANDLE printer, const CXString& fileName)
{
    const CXString beside = GetThisModuleFolder();
    if (!beside.IsEmpty()) {
        const CXString path = beside + fileName;
        if (OperatingSystem::IsAbsolutePathToRegularFile(path)) {
            // Once a sibling file exists, its result is final: a failed load returns null and the
            // driver folder is not tried.
            return LoadLibraryInModuleContext(path);
        }
    }
    const CXString driverFolder = PrintDriver::GetTavikDriverDataFilePathFromHandle(printer);
    if (driverFolder.IsEmpty() || driverFolder[0] != u'/') {
        return nullptr;
    }
    const CXString path = TavikUtilities::formatString("%s/%s", driverFolder, fileName);
    if (!OperatingSystem::IsAbsolutePathToRegularFile(path)) {
        return nullptr;
    }
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
