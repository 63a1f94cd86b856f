#include "toolbelt/colorprintauthorization.h"

#include <grp.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

namespace {

// The names of the process's groups, its primary group included.
std::set<std::string> ColorPrintUserGroupNames()
{
    std::vector<gid_t> ids(1, getegid());
    const int count = getgroups(0, nullptr);
    if (count > 0) {
        std::vector<gid_t> supplementary(static_cast<std::size_t>(count));
        const int read = getgroups(count, supplementary.data());
        if (read > 0) {
            ids.insert(ids.end(), supplementary.begin(), supplementary.begin() + read);
        }
    }
    std::set<std::string> names;
    std::vector<char> buffer(16384);
    for (const gid_t id : ids) {
        group entry{};
        group* found = nullptr;
        if (getgrgid_r(id, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
            found->gr_name != nullptr) {
            names.insert(found->gr_name);
        }
    }
    return names;
}

std::string ColorPrintTrimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

namespace TavikUtilities {

std::int32_t IsLoggedInUserAuthorizedToPrintColor(const CXString& groupList)
{
    const std::string list = groupList.ToUtf8();
    const std::set<std::string> groups = ColorPrintUserGroupNames();
    std::size_t start = 0;
    while (start <= list.size()) {
        const std::size_t end = list.find_first_of(",;", start);
        const std::string name =
            ColorPrintTrimmed(list.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (!name.empty() && groups.count(name) != 0) {
            return 1;
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return 0;
}

}  // namespace TavikUtilities
