// The files of a printer's driver. The print system here keeps no driver
// records per printer: every printer uses the driver installed in the
// version-3 folder of the printer-driver directory, and a file type names
// one file of it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class PrintDriver {
public:
    // The file types offered.
    static constexpr std::int32_t kPhonebookLibraryFile = 19;  // the fax phone-book library
    static constexpr std::int32_t kJobMonitorFile = 15;        // the job monitor program, printwatch
    static constexpr std::int32_t kPhonebookEditorFile = 18;   // the fax phone-book editor, dialbookC
    // The core user-interface driver, whose class object makes the core's
    // print-ticket provider: libtavikuicore.so beside the plug-ins (the
    // folder of this library), as the print system installs it beside them.
    static constexpr std::int32_t kCoreUserInterfaceDriverFile = 31;
    // The driver's dependent files: the file names that whoever installs the
    // printer writes into its driver data value kDependentFilesValue (a
    // REG_MULTI_SZ), each as its full path in the version-3 driver folder,
    // all in one text, each followed by ";". Empty when the value is absent.
    static constexpr std::int32_t kDependentFiles = 8;
    static constexpr const char* kDependentFilesValue = "DependentFiles";
    // The same files by their names, in the value's order. Throws
    // ExceptionPrintDriverFailure for a printer handle that is not open.
    static std::vector<CXString> GetDriverDependentFiles(HANDLE printer);

    // The print processors the printer's driver has installed, one bit
    // each (bit 16: the maker's print processor), as the printer's driver
    // data value "PrintProcessorInstalled" holds them; 0 when it is absent
    // or the handle is not open (printprocessor.cpp).
    static std::uint64_t GetPrintProcessorInstalledFromHandle(HANDLE printer);

    // The full path of the driver's file of that type (the text is for
    // types that name several files and must be empty here). Throws
    // ExceptionPrintDriverFailure for a printer handle that is not open, an
    // unknown type or a driver directory that cannot be resolved.
    static CXString GetDriverFiles(HANDLE printer, std::int32_t fileType, const CXString& text);

    // The driver's capability bits for the printer within the mask: the
    // printer's driver data value kDriverCapabilityValue (0 when absent or
    // the printer is not open).
    static std::uint64_t GetDriverCapability(HANDLE printer, std::uint64_t mask);
    // Whether the printer's driver manages colour through the platform's
    // colour system: the driver data value kWcsSupportedValue (a REG_DWORD,
    // not 0); false when absent or the printer is not open.
    static bool IsWcsSupported(HANDLE printer);
    static constexpr const char* kWcsSupportedValue = "XWcsSupported";
    static constexpr const char* kDriverCapabilityValue = "XDriverCapability";
    // The whole capability word of the printer's driver (the same value);
    // 0 when it is absent. Throws ExceptionPrintDriverFailure for a printer
    // handle that is not open.
    std::uint64_t GetCapabilities(HANDLE printer) const;
    // The folder of the installed driver's data files: the version-3 folder
    // of the printer-driver directory, which serves every printer (the
    // handle is not needed to find it); empty when the directory cannot be
    // resolved.
    static CXString GetTavikDriverDataFilePathFromHandle(HANDLE printer);
    // Whether the product archive of the printer's product (the set-up
    // file's product id) is unpacked: its compatibility pack in the public
    // folder names a version.
    static bool HasProductCabBeenExtracted(HANDLE printer);
    // How far the driver's installation for the printer has come: the
    // printer's driver data value kInstallationStateValue, else
    // kInstallationComplete for an open printer and 0 for any other handle.
    static std::int32_t GetInstallationStateFromHandle(HANDLE printer);
    // The name of the printer's driver: the printer's driver data value
    // kDriverNameValue (a REG_SZ) that whoever installs the printer writes;
    // empty when it is absent or the handle is not open.
    static CXString GetDriverName(HANDLE printer);
    // The driver's version as shown to people ("6.3.0.124"): the printer's
    // driver data value kDriverVersionValue (a REG_SZ); empty when absent
    // or the handle is not open.
    static CXString GetDisplayableDriverVersion(HANDLE printer);
    static constexpr const char* kDriverVersionValue = "DriverVersion";
    // The language of the driver's texts: the printer's driver data value
    // kDriverLanguageValue (a REG_SZ), else the one language the driver
    // ships here.
    static CXString GetDriverLanguageString(HANDLE printer);
    static constexpr const char* kDriverLanguageValue = "DriverLanguage";
    static constexpr const char* kDefaultDriverLanguage = "English";
    static constexpr const char* kDriverNameValue = "DriverName";
    static constexpr const char* kInstallationStateValue = "XInstallationState";
    // The state of a driver whose installation is done: the only one in
    // which the driver keeps per-user and per-printer stores of its own.
    // States below it are the installer's steps.
    static constexpr std::int32_t kInstallationComplete = 32;

    // What the print system's driver record of level 6 holds of the
    // printer's driver here: its manufacturer, which whoever installs the
    // printer writes as the driver data value kDriverManufacturerValue
    // (empty when absent). Nothing for another level or a printer handle
    // that is not open.
    struct DriverInfo6 {
        CXString m_strMfgName;
    };
    static std::optional<DriverInfo6> GetDriverInfo(HANDLE printer, std::int32_t level);
    static constexpr const char* kDriverManufacturerValue = "XDriverManufacturer";
    // The text of one of the driver's device feature values, which the
    // printer's installation writes into its driver data under the
    // feature's name ("xManufacturer", "xProdUID"); empty when absent, not
    // text, or the printer handle is not open.
    static CXString GetDeviceFeatureValueString(HANDLE printer, const CXString& featureName);
};
