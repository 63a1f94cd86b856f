// Where this machine's Java runtime is installed: the folder the JAVA_HOME
// setting names, else the distribution's default runtime folder. Either
// counts only as an absolute path to an existing folder; the program search
// path is never used.
#pragma once

#include "toolbelt/cxstring.h"

class JavaRuntime {
public:
    static constexpr const char* kDefaultJavaHome = "/usr/lib/jvm/default-java";

    // JAVA_HOME as the environment holds it now, and the default folder.
    JavaRuntime();
    JavaRuntime(const CXString& javaHomeSetting, const CXString& defaultJavaHome);

    // Empty when no runtime is installed.
    CXString GetJavaHome() const;
    // The runtime's java program (whether it is there or not); empty when
    // no runtime is installed.
    CXString GetJavaProgram() const;

private:
    CXString m_javaHomeSetting;
    CXString m_defaultJavaHome;
};
