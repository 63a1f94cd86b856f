// The driver's English user-interface texts, looked up by resource id. This
// build carries one language, so choosing where the texts come from (a
// resource module, a printer's driver, the first thread data at hand)
// changes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class TextResourceLoader {
public:
    // Chooses the language of the printer's (or module's) user; there is one
    // language here, so this only answers true. Either handle may be null;
    // the flag is the callers'.
    static bool Initialize(const void* moduleOrPrinter, bool flag);
    static void InitializeByUsingFirstAvailableThreadData();
    // Chooses the language data of a program without a printer: the
    // language library of that name in the folder. The texts are built in,
    // so only a missing folder or library name fails.
    static bool InitializeFromDesignatedStartingPath(const CXString& folder, const CXString& library, bool flag);
    // Unpacks the driver's languages cabinet (kLanguagesCabFile in the
    // driver folder) into GetLanguagesFolderPath, as compatibility packs are
    // unpacked (CabinetFile). A driver without one has nothing to unpack
    // (true); false, with a trace line, when it is refused.
    static bool UnpackLanguagesCabFile(const CXString& driverFolder);
    static constexpr const char* kLanguagesCabFile = "TavikLanguages.cab";
    // <state folder>/Public/Tavik/Languages.
    static CXString GetLanguagesFolderPath();
    // The text with this id; empty when there is none.
    static CXString LoadStringW(std::uint32_t id);
    // The natural language of the texts, as the device web service takes it
    // ("en-us"), and as the folders of localised files are named.
    static CXString GetCurrentLanguage();
    // The user's own interface language ("en-us"): the platform's setting,
    // which the host or a test may give (empty restores "en-us"). The texts
    // stay English whatever it is; file folders and records follow it.
    static CXString GetCurrentUserUILanguage();
    static void SetCurrentUserUILanguage(const CXString& language);
    // The interface languages installed for the printer's driver: the one
    // language of this build.
    static std::vector<CXString> DetermineInstalledLanguageList(HANDLE printer);
    // The word a usage record names a language by: the language keyword of
    // the data model ("tkdv-language-use-system" is "System"), else as given.
    static CXString GetTelemetryStringForLanguage(const CXString& languageKeyword);
    // The query that asks a web page of the maker for the texts' language,
    // appended to the links the driver offers: "?lang=" and the language.
    static CXString GetHyperlinkLanguageCodes();
    // Whether the texts read from right to left: the user's interface
    // language is Arabic, Hebrew, Persian or Urdu. English does not.
    static bool IsRightToLeftLanguage();
};
