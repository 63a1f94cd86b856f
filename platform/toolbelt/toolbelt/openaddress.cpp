#include "toolbelt/openaddress.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "toolbelt/spawnedprocess.h"
#include "win/headlessuser.h"

namespace {

// The first executable xdg-open of the search path; empty when none.
std::string OpenAddressHandler()
{
    const char* path = std::getenv("PATH");
    std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = folder + "/xdg-open";
            if (access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        start = end + 1;
    }
    return std::string();
}

}  // namespace

bool IsOpenableAddress(const CXString& address, bool mayBeLocalFile)
{
    const std::string text = address.ToUtf8();
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return false;
        }
    }
    CXString lower = address;
    lower.MakeLower();
    // Something has to follow the scheme.
    if (lower.Find(CXString("http://")) == 0) {
        return text.size() > 7;
    }
    if (lower.Find(CXString("https://")) == 0) {
        return text.size() > 8;
    }
    struct stat info {};
    return mayBeLocalFile && !text.empty() && text.front() == '/' && stat(text.c_str(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

bool OpenAddressWithDesktop(const CXString& address, bool mayBeLocalFile)
{
    if (!IsOpenableAddress(address, mayBeLocalFile)) {
        return false;
    }
    const std::string handler = OpenAddressHandler();
    if (handler.empty()) {
        return false;
    }
    SpawnedProcess process;
    if (!process.Start(CXString::FromUtf8(handler), {address}, CXString("/"))) {
        return false;
    }
    process.Detach();
    return true;
}

void UseDesktopForShellExecute()
{
    HeadlessUser::SetDocumentOpener(
        [](const std::u16string& document) { return OpenAddressWithDesktop(CXString(document), false); });
}
