#include "toolbelt/application.h"

#include <algorithm>
#include <filesystem>
#include <string>

CXString Application::GetCallingApplicationFilenameWithoutExtensionOrSpaces()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return CXString();
    }
    std::string name = program.stem().string();
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return CXString::FromUtf8(name);
}

bool TavikUtilities::GetApplicationNameAndVersionForTkif(CXString& name, CXString& version)
{
    name = Application::GetCallingApplicationFilename();
    version = name.IsEmpty() ? CXString() : Application::GetCallingApplicationOrDllVersionString();
    return !name.IsEmpty();
}
