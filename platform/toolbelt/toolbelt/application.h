// The program the library runs in, as the utility library names it.
#pragma once

#include <cstdint>
#include <optional>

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
    // The same for the calling program (GetCallingApplicationFilename).
    static ExplorerContext GetDriverDefaultsContext(bool flag);
    static void SetDriverDefaultsContext(const CXString& applicationName, std::int32_t context);
    static void SetDefaultDriverDefaultsContext(std::int32_t context);
    // The calling program's version ("16.0.1"), or the driver's own when the
    // program gives none; set by the print-system stand-in or a test.
    static CXString GetCallingApplicationOrDllVersionString();
    static void SetCallingApplicationVersionString(const CXString& version);

    // Whether the program's file name ("WINWORD.EXE") is the word processor
    // of the platform's office suite (names compare without regard to case).
    static bool IsApplicationMicrosoftWord(const CXString& applicationName);
    // Whether the executable name is one of the Acrobat family's readers and
    // writers ("acrobat.exe", "acrord32.exe", "acrord64.exe",
    // "acrodist.exe"), letter case ignored.
    static bool IsApplicationFromAdobeAcrobatFamily(const CXString& applicationName);
    // What the calling word processor or presentation program says of the
    // open document: the page's width and height (in the unit its caller
    // names, 9) and whether it is portrait; false when it says nothing (no
    // such program runs here unless the print-system stand-in or a test
    // says what it would answer).
    struct DocumentPage {
        double width = 0.0;
        double height = 0.0;
        bool portrait = true;
    };
    static bool GetWordPageSizeAndOrientation(double& width, double& height, bool& portrait);
    static bool GetPowerPointOrientation(bool& portrait);
    static void SetWordDocumentPage(const std::optional<DocumentPage>& page);
    static void SetPowerPointOrientation(const std::optional<bool>& portrait);

    // Forgets every context, description, version and document set.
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

namespace TavikUtilities {

// The calling program's file name and its version, as a job records them;
// false (both empty) when the program is not known.
bool GetApplicationNameAndVersionForTkif(CXString& name, CXString& version);

}  // namespace TavikUtilities
