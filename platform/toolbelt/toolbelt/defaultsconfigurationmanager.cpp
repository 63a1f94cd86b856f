/*
 * Builds the path of the defaults file from the spooler's driver directory and tests whether a
 * regular file is there.
 */
#include "toolbelt/defaultsconfigurationmanager.h"

#include <sys/stat.h>

#include <string>
#include <vector>

#include "spooler/printerdriverdirectory.h"

CXString DefaultsConfigurationManager::GetXMLConfigurationFilePath()
{
    DWORD needed = 0;
    // Called without a buffer just to learn the size; zero means there is no directory to report.
    GetPrinterDriverDirectoryA(nullptr, nullptr, 1, nullptr, 0, &needed);
    if (needed == 0) {
        return CXString();
    }
    std::vector<BYTE> buffer(needed);
    if (GetPrinterDriverDirectoryA(nullptr, nullptr, 1, buffer.data(), needed, &needed) == FALSE) {
        return CXString();
    }
    const std::string directory(reinterpret_cast<const char*>(buffer.data()));
    return CXString::FromUtf8(directory + "/3/" + kFileName);
}

bool DefaultsConfigurationManager::DoesXMLConfigurationFileExist() const
{
    const CXString path = GetXMLConfigurationFilePath();
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file counts.
    return !path.IsEmpty() && ::stat(path.ToUtf8().c_str(), &status) == 0 && S_ISREG(status.st_mode);
}
