// The utility library's trace files. A category of traces is enabled by a
// non-zero REG_DWORD named after it in the machine registry, key "Logging"
// below the machine's software settings (RegistryKey root 3). Files live in
// <state folder>/Logs, readable by their owner only; each line ends with
// CR-LF. Several objects, also of several processes, may append to one file:
// every line is written in one piece.
#pragma once

#include "toolbelt/cxstring.h"

class Logger {
public:
    Logger() = default;
    ~Logger() { CloseLogFile(); }
    Logger(const Logger&) = delete;
    Logger& operator=(const Logger&) = delete;

    // False also when the registry cannot be read.
    static bool IsLoggingEnabledW(const CXString& category);

    // Opens (creating) the file, appending, or emptying it first when
    // overwrite is set, and writes a line with the title. False for a name
    // that is no plain file name or a file that cannot be opened.
    bool OpenFile(const CXString& fileName, const CXString& title, bool overwrite);
    bool IsOpen() const { return m_file >= 0; }
    // Does nothing while no file is open.
    void LogMessage(const CXString& line);
    void CloseLogFile();

    // Where the files are.
    static CXString GetLogFolder();

private:
    int m_file = -1;
};
