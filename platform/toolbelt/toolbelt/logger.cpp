#include "toolbelt/logger.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "toolbelt/registrykey.h"
#include "toolbelt/tavikexception.h"
#include "win/statedatabase.h"

namespace {

constexpr std::int32_t kLoggerSettingsRoot = 3;

bool IsPlainLogFileName(const CXString& name)
{
    return !name.IsEmpty() && name != CXString(".") && name != CXString("..") && name.Find(u'/') < 0 &&
           name.Find(u'\\') < 0 && name.Find(char16_t(0)) < 0;
}

}  // namespace

bool Logger::IsLoggingEnabledW(const CXString& category)
{
    try {
        const RegistryKey key(kLoggerSettingsRoot, "Logging", KEY_READ);
        return key.GetLongValue(category, 0) != 0;
    } catch (const TavikException&) {
        return false;
    }
}

CXString Logger::GetLogFolder()
{
    return CXString::FromUtf8(StateDatabase::StateFolder() + "/Logs");
}

bool Logger::OpenFile(const CXString& fileName, const CXString& title, bool overwrite)
{
    CloseLogFile();
    if (!IsPlainLogFileName(fileName)) {
        return false;
    }
    try {
        const std::string folder = GetLogFolder().ToUtf8();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
        const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | (overwrite ? O_TRUNC : 0);
        m_file = ::open((folder + "/" + fileName.ToUtf8()).c_str(), flags, 0600);
    } catch (const StateDatabaseError&) {
        return false;
    }
    if (m_file < 0) {
        return false;
    }
    LogMessage(CXString("---- ") + title + CXString(" ----"));
    return true;
}

void Logger::LogMessage(const CXString& line)
{
    if (m_file < 0) {
        return;
    }
    const std::string text = line.ToUtf8() + "\r\n";
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(m_file, text.data() + written, text.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return;  // a trace that cannot be written is given up
        }
        written += static_cast<std::size_t>(count);
    }
}

void Logger::CloseLogFile()
{
    if (m_file >= 0) {
        ::close(m_file);
        m_file = -1;
    }
}
