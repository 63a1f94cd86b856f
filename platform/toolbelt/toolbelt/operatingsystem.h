// What the code asks of the operating system: settings, modules and files.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class OperatingSystem {
public:
    // True when the user's paper sizes are the inch sizes (Letter, Legal):
    // the locale settings' paper (LOCALE_IPAPERSIZE) is Letter.
    // TAVIK_PAPER_SIZES = "english" or "metric" decides; otherwise a locale
    // (LC_ALL, else LC_PAPER, else LANG) of the United States or Canada means
    // inch sizes, and anything else metric (win/winnls.h).
    static bool UseEnglishPaperSizes();
    // True when the user measures in millimetres: the locale settings'
    // measurements (LOCALE_IMEASURE) are metric. TAVIK_PAPER_SIZES
    // ("english" or "metric") decides both this and the paper sizes;
    // otherwise the locale of measurements (LC_ALL, else LC_MEASUREMENT, else
    // LANG) is not of the United States, Liberia or Myanmar, the places that
    // measure in inches.
    static bool IsMetricCountry();
    // The driver runs on a system of the generation that names forms by
    // keyword as well: always true here.
    static bool IsOsVersionVistaOrLater() { return true; }
    // Whether the system's version (GetVersionExW) is at least major.minor;
    // a test that sets the oldest kind (GetCurrentOS 3) gets version 5.0.
    static bool IsOsVersionGreaterThanOrEqual(std::uint32_t major, std::uint32_t minor);
    // The system's name and release as shown to people ("Linux 6.1.0-18");
    // "Unknown" when the system does not say.
    static CXString GetDisplayableOsVersion();
    // Whether the process runs in a session of a published-application
    // server, and that session's number. There is no such server here: the
    // host or a test names the session in TAVIK_ICA_SESSION (a decimal
    // number from 0); unset, or not such a number, there is none and the
    // session number is 0.
    static bool IsIcaCitrixSession();
    static DWORD GetTerminalServicesSessionId();

    // Loads a library. searchPath false: exactly the file the path names,
    // which must hold a folder (a plain name is refused, never searched
    // for); true: a plain name is searched in the loader's folders. Null
    // when it does not load.
    static HMODULE LoadModule(const CXString& path, bool searchPath);
    static void UnloadModule(HMODULE module);

    // True for an existing file that is not a folder.
    static bool FileExists(const CXString& path);
    // True for an absolute path that names a regular file (after links):
    // the only form in which files an administrator names (custom media
    // types, account ids) are read.
    static bool IsAbsolutePathToRegularFile(const CXString& path);
    // Makes the folder and any missing parents; true when it exists after.
    static bool CreateDirectoryW(const CXString& path);
    // Removes a file (never a folder); true when none is there after.
    static bool DeleteFileW(const CXString& path);
    // Makes the folder and its missing parents for their owner only (mode
    // 0700); true when it is then the user's own folder (see below).
    static bool CreateOwnerOnlyDirectory(const CXString& path);
    // A real folder (not a link) of the calling user that no one else may
    // write to: no other user can put a file or a link into it.
    static bool IsUsersOwnFolder(const CXString& path);
    // A regular file (not a link) of the calling user in such a folder.
    static bool IsUsersOwnFile(const CXString& path);
    // Read-only is the file's write bits: on takes every write bit away, off
    // gives the owner's back. Hidden has no counterpart here. The file is
    // changed only when it is the caller's own regular file, never through a
    // link; false otherwise.
    static bool SetFileReadonlyHidden(const CXString& path, bool readonlyHidden);

    // The temporary folder, <state folder>/Temp without a closing
    // separator, made (for its owner only) in an existing state folder when
    // missing; empty when the state folder cannot be resolved.
    static CXString GetTempPathW();

    // Makes a new empty file, readable and writable by its owner only, named
    // <folder>/<prefix> and six random characters followed by ".tmp", and
    // returns its path (as Windows does for the unique number 0). An empty
    // folder means GetTempPathW(). The folder must be a real folder (not a
    // link) of the calling user that no one else may write to. Empty when
    // the file cannot be made.
    static CXString GetTempFileNameW(const CXString& folder, const CXString& prefix);
    // The same with a file name ending of the caller's (".prn") in place of ".tmp".
    static CXString GetTempFileNameW(const CXString& folder, const CXString& prefix, const CXString& suffix);

    // ---- The process (operatingsystemprocess.cpp) ----
    // The program's file name as it was started ("tavik-host"), or the name
    // a test set instead (an empty one goes back to the program's own).
    static CXString GetNameOfModule();
    static void SetNameOfModule(const CXString& name);
    // A number that changes whenever SetNameOfModule is called (never 0), so
    // that an answer worked out from the name can be kept until then: the
    // name the program was started under stays for the process's life.
    static std::uint32_t GetNameOfModuleRevision();
    // Whether the program is one of the remote-desktop viewer's processes:
    // "cpviewer.exe" and "wfica32.exe", by its file name in any letter case.
    static bool IsCitrixCpviewerProcess();
    static bool IsCitrixWfica32Process();
    // Whether the process may write the user's part of the settings: true
    // unless a test says otherwise.
    // The platform's kind, numbered as the driver's operating-system table
    // numbers them (3 the oldest it knows, 22 the 64-bit current one, 28 a
    // newer one, 29 another); this machine answers 22 unless the host or a
    // test sets another.
    static std::int32_t GetCurrentOS();
    static void SetCurrentOS(std::int32_t type);
    static bool IsOkToWriteToHkcu();
    static void SetOkToWriteToHkcu(bool ok);
    // Whether the calling thread runs with low permissions (a thread of a
    // sandboxed application on Windows). No thread is marked so by the
    // system here: the host or a test marks the calling thread, and a new
    // thread starts unmarked.
    static bool IsThreadWithLowPermissions();
    static void SetThreadWithLowPermissions(bool low);
    // Whether the process is the print service of a terminal server, whose
    // users' sessions print through it. There is no such server here: the
    // host or a test sets the switch for the process; off unless set.
    static bool IsTerminalServerPrintServiceProcess();
    static void SetTerminalServerPrintServiceProcess(bool on);
};
