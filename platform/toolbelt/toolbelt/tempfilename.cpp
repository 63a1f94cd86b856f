#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "toolbelt/operatingsystem.h"

CXString OperatingSystem::GetTempFileNameW(const CXString& folder, const CXString& prefix)
{
    return GetTempFileNameW(folder, prefix, CXString(".tmp"));
}

CXString OperatingSystem::GetTempFileNameW(const CXString& folder, const CXString& prefix, const CXString& suffix)
{
    const CXString where = folder.IsEmpty() ? GetTempPathW() : folder;
    if (where.IsEmpty() || prefix.Find(u'/') >= 0 || suffix.Find(u'/') >= 0) {
        return CXString();
    }
    // A folder that another user owns or may write to could have the name
    // replaced under us: refuse it.
    if (!IsUsersOwnFolder(where)) {
        return CXString();
    }
    const std::string directory = where.ToUtf8();
    const std::string ending = suffix.ToUtf8();
    std::string name = directory + "/" + prefix.ToUtf8() + "XXXXXX" + ending;
    // mkostemps creates the file with O_EXCL, mode 0600: it never opens a
    // file (or follows a link) that is already there.
    const int descriptor = ::mkostemps(name.data(), static_cast<int>(ending.size()), O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        return CXString();
    }
    ::close(descriptor);
    return CXString::FromUtf8(name);
}
