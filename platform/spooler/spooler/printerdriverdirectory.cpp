#include "spooler/printerdriverdirectory.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "win/statedatabase.h"

BOOL GetPrinterDriverDirectoryA(LPSTR serverName, LPSTR environment, DWORD level, BYTE* buffer, DWORD bufferSize,
                                DWORD* needed)
{
    (void)environment;
    if (serverName != nullptr || level != 1) {
        return FALSE;  // only the local machine, level 1
    }
    std::string folder;
    try {
        const std::string spool = StateDatabase::StateFolder() + "/spool";
        // The spool folder holds the job files as well: whoever makes the
        // driver directory in it first (with the user's umask) must not
        // leave it writable by others, which the spooler refuses.
        ::mkdir(spool.c_str(), 0700);
        folder = spool + "/drivers/x64";
    } catch (const std::exception&) {
        return FALSE;
    }
    const DWORD size = static_cast<DWORD>(folder.size() + 1);
    if (needed != nullptr) {
        *needed = size;
    }
    if (buffer == nullptr || bufferSize < size) {
        return FALSE;
    }
    std::memcpy(buffer, folder.c_str(), size);
    return TRUE;
}
