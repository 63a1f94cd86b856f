// The printer-event steps that need no data model: the
// installation state, the facts phase 1 records in the printer's driver
// data, the product archive, and the per-user keys deleted with a printer.
// The TavikUI handler runs them in the order its events ask for.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

namespace TavikPrinterSetup {

// The installation states the handler and phase 2 record.
constexpr std::int32_t kInstallingState = 2;
constexpr std::int32_t kPhase1DoneState = 4;
constexpr std::int32_t kDevmodePreparedState = 8;
constexpr std::int32_t kDevmodeWrittenState = 16;
constexpr std::int32_t kInstalledState = 32;

// The driver's file types: its configuration file and its defaults file.
constexpr std::int32_t kConfigurationFileType = 22;
constexpr std::int32_t kDefaultsFileType = 23;

// The product archive of a product id: "<product id>.cab" in the driver's
// folder.
CXString GetProductArchivePath(HANDLE printer, const CXString& productId);

void SetInstallationState(HANDLE printer, std::int32_t state);

// "txInstallTimeHi"/"txInstallTimeLo", "xBaseDriverCaps", "SinglePageKeepCollate",
// "xServerOsVersion" and "ForceClientSideRendering".
void WriteInstallationFacts(HANDLE printer);

// The configuration file's defaults section, the model id and the workflow
// plug-in's type. Throws what the model table throws.
void WriteConfigurationFacts(HANDLE printer);

// Unpacks the driver's archives: the languages archive, the printer's
// product archive into the public device-configuration folder (then the
// product's version mapping is recorded), the document-type-definition and
// the Java archives. False, with a trace line, when the product archive is
// missing or any archive is refused; a refused archive changes nothing of
// its folder and the others are still unpacked.
bool UnpackProductArchive(HANDLE printer, std::uint32_t event);

// Deletes the printer's key under the per-user driver settings root and,
// when asked, under the second root.
void DeletePrinterKeys(const CXString& printerName, bool secondRootToo);

// The printer name without a leading "\\<computer>\" of this computer.
CXString StripComputerPrefix(const CXString& printerName);

}  // namespace TavikPrinterSetup
