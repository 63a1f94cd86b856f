/*
 * Answers questions about a printer's driver from two sources: paths built on the version-3 folder
 * of the printer-driver directory, and values read from the printer's driver data. The reads go
 * through a temporary Printer that borrows the handle, so the caller's handle stays open. The file
 * queries and GetCapabilities throw for a handle that is not open, while the other readers fall
 * back to zero, an empty result or a default. Nothing is cached here, so a changed value shows at
 * the next call.
 */
#include "toolbelt/printdriver.h"

#include <limits.h>

#include "spooler/printerdriverdirectory.h"
#include "spooler/printerhandle.h"
#include "toolbelt/printer.h"
#include "toolbelt/throwexception.h"
#include "win/moduleapi.h"

namespace {

constexpr const char* kPrintDriverSource = "toolbelt/printdriver";

// "<printer-driver directory>/3"; empty when the directory cannot be resolved.
std::string PrintDriverVersion3Folder()
{
    char folder[PATH_MAX + 1] = {};
    DWORD needed = 0;
    if (!GetPrinterDriverDirectoryA(nullptr, nullptr, 1, reinterpret_cast<BYTE*>(folder), sizeof folder, &needed)) {
        // The empty string is the failure signal; appending "/3" to an unresolved folder would
        // give a path at the root of the file system.
        return std::string();
    }
    return std::string(folder) + "/3";
}

// The driver's configuration file (the model table and the defaults
// section the printer's first initialisation copies) and its file of
// administrator defaults: file types 22 and 23, one file each in the
// version-3 folder.
constexpr std::int32_t kDriverConfigurationFile = 22;
constexpr std::int32_t kDriverDefaultsFile = 23;
constexpr const char* kDriverConfigurationFileName = "TavikDriverConfig.ini";
constexpr const char* kDriverDefaultsFileName = "TavikDriverDefaults.dat";

}  // namespace

CXString PrintDriver::GetDriverFiles(HANDLE printer, std::int32_t fileType, const CXString& text)
{
    // Every unknown type is refused here, before a path is built, and the last return of this
    // method relies on that.
    if (printer == nullptr || GetPrinterNameFromHandle(printer).empty() ||
        (fileType != kPhonebookLibraryFile && fileType != kDependentFiles && fileType != kDriverConfigurationFile &&
         fileType != kDriverDefaultsFile && fileType != kJobMonitorFile && fileType != kPhonebookEditorFile &&
         fileType != kCoreUserInterfaceDriverFile) ||
        !text.IsEmpty()) {
        ThrowTavikException<ExceptionPrintDriverFailure>(kPrintDriverSource, __LINE__, "PrintDriver::GetDriverFiles");
    }
    // Answered before the folder is resolved, as this file lies beside the library that holds this
    // very function; a printer-driver directory that cannot be found does not matter for it.
    if (fileType == kCoreUserInterfaceDriverFile) {
        return CXString::FromUtf8(
            GetFileBesideLibraryOf(reinterpret_cast<const void*>(&PrintDriver::GetDriverFiles), "libtavikuicore.so"));
    }
    const std::string folder = PrintDriverVersion3Folder();
    if (folder.empty()) {
        ThrowTavikException<ExceptionPrintDriverFailure>(kPrintDriverSource, __LINE__, "PrintDriver::GetDriverFiles");
    }
    if (fileType == kDependentFiles) {
        CXString files;
        for (const CXString& name : Printer(printer).GetPrinterDataStrings(kDependentFilesValue)) {
            // Only plain file names belong to the driver's folder.
            if (name.Find(u'/') < 0) {
                // Names "a.so" and "sub/b.so" give "<folder>/a.so;": the second is left out
                // without an error, and the last entry ends in ";" too.
                files += CXString::FromUtf8(folder + "/") + name + ";";
            }
        }
        return files;
    }
    if (fileType == kDriverConfigurationFile) {
        return CXString::FromUtf8(folder + "/" + kDriverConfigurationFileName);
    }
    if (fileType == kDriverDefaultsFile) {
        return CXString::FromUtf8(folder + "/" + kDriverDefaultsFileName);
    }
    if (fileType == kJobMonitorFile) {
        return CXString::FromUtf8(folder + "/printwatch");
    }
    if (fileType == kPhonebookEditorFile) {
        return CXString::FromUtf8(folder + "/dialbookC");
    }
    // Only kPhonebookLibraryFile is left. A type added to the check at the top needs a branch of
    // its own above, or it would get this path.
    return CXString::FromUtf8(folder + "/libq6fpd02.so");
}

CXString PrintDriver::GetTavikDriverDataFilePathFromHandle(HANDLE /*printer*/)
{
    return CXString::FromUtf8(PrintDriverVersion3Folder());
}

std::uint64_t PrintDriver::GetCapabilities(HANDLE printer) const
{
    const Printer opened(printer);
    if (!opened.IsValidHandle()) {
        ThrowTavikException<ExceptionPrintDriverFailure>(kPrintDriverSource, __LINE__, "PrintDriver::GetCapabilities");
    }
    // The stored value has 32 bits, so the upper half of the result is always 0.
    return opened.GetPrinterDataDword(kDriverCapabilityValue).value_or(0);
}

std::uint64_t PrintDriver::GetDriverCapability(HANDLE printer, std::uint64_t mask)
{
    const Printer opened(printer);
    // A printer that is not open reads as an absent value, so it gives 0 instead of an exception.
    // A stored 0x1803 gives 3 for the mask 0xF and 0x1800 for the mask 0x1800.
    return opened.GetPrinterDataDword(kDriverCapabilityValue).value_or(0) & mask;
}

bool PrintDriver::IsWcsSupported(HANDLE printer)
{
    const Printer opened(printer);
    return opened.GetPrinterDataDword(kWcsSupportedValue).value_or(0) != 0;
}

std::int32_t PrintDriver::GetInstallationStateFromHandle(HANDLE printer)
{
    const Printer opened(printer);
    if (!opened.IsValidHandle()) {
        return 0;
    }
    // A missing value on an open printer means a finished installation (32), while a stored 0 is
    // returned as 0, the same answer as for a bad handle.
    const auto state = opened.GetPrinterDataDword(kInstallationStateValue);
    return state ? static_cast<std::int32_t>(*state) : kInstallationComplete;
}

CXString PrintDriver::GetDriverName(HANDLE printer)
{
    const std::vector<CXString> names = Printer(printer).GetPrinterDataStrings(kDriverNameValue);
    // Exactly one string is wanted: a list of two names counts as no name, whereas the version and
    // language readers below take the first of several.
    return names.size() == 1 ? names.front() : CXString();
}

std::vector<CXString> PrintDriver::GetDriverDependentFiles(HANDLE printer)
{
    if (printer == nullptr || GetPrinterNameFromHandle(printer).empty()) {
        ThrowTavikException<ExceptionPrintDriverFailure>(kPrintDriverSource, __LINE__,
                                                         "PrintDriver::GetDriverDependentFiles");
    }
    return Printer(printer).GetPrinterDataStrings(kDependentFilesValue);
}

std::optional<PrintDriver::DriverInfo6> PrintDriver::GetDriverInfo(HANDLE printer, std::int32_t level)
{
    const Printer opened(printer);
    // A missing manufacturer still gives a record, with an empty name; no record at all means a
    // wrong level or a handle that is not open.
    if (level != 6 || !opened.IsValidHandle()) {
        return std::nullopt;
    }
    DriverInfo6 info;
    const std::vector<CXString> names = opened.GetPrinterDataStrings(kDriverManufacturerValue);
    if (!names.empty()) {
        info.m_strMfgName = names.front();
    }
    return info;
}

CXString PrintDriver::GetDisplayableDriverVersion(HANDLE printer)
{
    const std::vector<CXString> values = Printer(printer).GetPrinterDataStrings(CXString(kDriverVersionValue));
    return values.empty() ? CXString() : values.front();
}

CXString PrintDriver::GetDriverLanguageString(HANDLE printer)
{
    const std::vector<CXString> values = Printer(printer).GetPrinterDataStrings(CXString(kDriverLanguageValue));
    // The list must be tested for being empty before front() is called. A handle that is not open
    // gives an empty list and so the default language as well.
    return values.empty() || values.front().IsEmpty() ? CXString(kDefaultDriverLanguage) : values.front();
}

CXString PrintDriver::GetDeviceFeatureValueString(HANDLE printer, const CXString& featureName)
{
    const std::vector<CXString> values = Printer(printer).GetPrinterDataStrings(featureName);
    return values.empty() ? CXString() : values.front();
}
