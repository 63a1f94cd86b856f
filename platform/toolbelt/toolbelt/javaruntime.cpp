#include "toolbelt/javaruntime.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace {

bool IsAbsoluteFolder(const CXString& path)
{
    const std::string folder = path.ToUtf8();
    struct stat status {};
    return !folder.empty() && folder.front() == '/' && ::stat(folder.c_str(), &status) == 0 &&
           S_ISDIR(status.st_mode);
}

CXString JavaHomeOfEnvironment()
{
    const char* value = std::getenv("JAVA_HOME");
    return value != nullptr ? CXString::FromUtf8(value) : CXString();
}

}  // namespace

JavaRuntime::JavaRuntime() : JavaRuntime(JavaHomeOfEnvironment(), kDefaultJavaHome) {}

JavaRuntime::JavaRuntime(const CXString& javaHomeSetting, const CXString& defaultJavaHome)
    : m_javaHomeSetting(javaHomeSetting), m_defaultJavaHome(defaultJavaHome)
{
}

CXString JavaRuntime::GetJavaHome() const
{
    for (const CXString* home : {&m_javaHomeSetting, &m_defaultJavaHome}) {
        if (IsAbsoluteFolder(*home)) {
            CXString folder = *home;
            while (folder.GetLength() > 1 && folder[folder.GetLength() - 1] == u'/') {
                folder = folder.Left(folder.GetLength() - 1);
            }
            return folder;
        }
    }
    return CXString();
}

CXString JavaRuntime::GetJavaProgram() const
{
    const CXString home = GetJavaHome();
    return home.IsEmpty() ? CXString() : home + "/bin/java";
}
