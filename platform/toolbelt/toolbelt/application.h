// The program the library runs in, as the utility library names it.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"

class Application {
public:
    // Who opened the driver's settings: the administrator's defaults, the
    // user's defaults, an application, or the application defaults the
    // shell opens.
    enum ExplorerContext : std::int32_t {
        EXPLORER_CONTEXT_ADMIN_DEFAULTS = 0,
        EXPLORER_CONTEXT_USER_DEFAULTS = 1,
        EXPLORER_CONTEXT_APPLICATION = 2,
        EXPLORER_CONTEXT_SHELL_APPLICATION_DEFAULTS = 3,
    };

    // The calling program's file name without its directory, its extension
    // and any spaces ("Tavik Writer.bin" gives "TavikWriter"); empty when it
    // cannot be had.
    static CXString GetCallingApplicationFilenameWithoutExtensionOrSpaces();

    // ---- The caller's context (applicationcontext.cpp) ----
    // There is no shell or printer folder here that opens the driver's
    // settings: the print-system stand-in or a test says which program
    // calls and in which context it opens them. All answers are the
    // process's, whatever thread asks.

    // The calling program's file name ("printui.exe"): the module name
    // (OperatingSystem::GetNameOfModule, which a test may set).
    static CXString GetCallingApplicationFilename();
    // The description the calling program gives of itself; empty when none
    // was set for the name. ExceptionApplicationFailure for an empty name.
    static CXString GetCallingApplicationDescription(const CXString& applicationName);
    static void SetCallingApplicationDescription(const CXString& applicationName, const CXString& description);

    // In which context the named program opens the driver's defaults: the
    // context set for that name (names compare without regard to ASCII
    // case), else the default context, EXPLORER_CONTEXT_APPLICATION until
    // set. The flag is the callers' and changes nothing here.
    static ExplorerContext GetDriverDefaultsContext(const CXString& applicationName, bool flag);
    static void SetDriverDefaultsContext(const CXString& applicationName, std::int32_t context);
    static void SetDefaultDriverDefaultsContext(std::int32_t context);
    // Forgets every context and description set.
    static void ResetCallingApplicationSettings();

    // Whether the calling program prints through the platform's photo
    // printing wizard; false until set.
    static bool IsCallingApplicationUsingPhotoWizDll();
    static void SetCallingApplicationUsingPhotoWizDll(bool usingIt);

    // Whether the calling program cannot take a custom paper size among the
    // sizes print capabilities offer; false until set.
    static bool DoesApplicationNeedCustomSizeRemovedFromPrintCapabilitiesXml();
    static void SetApplicationNeedsCustomSizeRemovedFromPrintCapabilitiesXml(bool needsIt);
};
