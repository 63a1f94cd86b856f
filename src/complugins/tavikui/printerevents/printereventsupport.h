// The printer events the user-interface plug-in handles, their names as
// messages give them, and the printer-data steps of a printer's first
// initialisation that read the driver's configuration file: the defaults
// section copy and the model id.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "toolbelt/exceptions.h"
#include "win/windows.h"

// The driver's model is not in the configuration file's model table.
TAVIK_DECLARE_EXCEPTION(ExceptionMapInfModelNameToIniModelIdStringFailure, TavikException)

// The print system's printer events and the plug-in's own.
namespace TavikPrinterEvent {
constexpr std::uint32_t kConfigurationChange = 0;
constexpr std::uint32_t kAddConnection = 1;
constexpr std::uint32_t kDeleteConnection = 2;
constexpr std::uint32_t kInitialize = 3;
constexpr std::uint32_t kDelete = 4;
constexpr std::uint32_t kCacheRefresh = 5;
constexpr std::uint32_t kCacheDelete = 6;
constexpr std::uint32_t kAttributesChanged = 7;
constexpr std::uint32_t kAddConnectionNoUi = 9;
constexpr std::uint32_t kDeleteConnectionNoUi = 10;
constexpr std::uint32_t kUpgradePrinter = 10500;
constexpr std::uint32_t kForceInstall = 10501;
constexpr std::uint32_t kNoRegMapping = 10502;
constexpr std::uint32_t kRegMapping = 10503;
constexpr std::uint32_t kTermServUserPrinterInstall = 10504;
}  // namespace TavikPrinterEvent

// What the handler does for one event.
struct PrinterEventSteps {
    enum class Handle { None, Normal, AllAccess };
    enum class KeyDeletion { None, UserKey, UserAndSecondRootKeys };
    bool handled = false;
    Handle handle = Handle::None;
    bool lowRightsCleanUp = false;  // and, for the cache refresh, client-side rendering forced
    bool hiveMark = false;
    bool diskCheck = false;
    bool phase1 = false;            // the cache refresh: only when the product data was not extracted yet
    bool phase2 = false;
    bool printProcessor = false;
    KeyDeletion keyDeletion = KeyDeletion::None;
};
PrinterEventSteps GetPrinterEventSteps(std::uint32_t event);

// "PRINTER_EVENT_INITIALIZE" and the like; "UNKNOWN" for any other number.
CXString GetPrinterEventName(std::uint32_t event);

// The driver data key that phase 1 writes into.
constexpr const char* kPrinterDriverDataKey = "PrinterDriverData";
// The multi-string value that lists the names the defaults section wrote.
constexpr const char* kDefaultsSectionValue = "Defs";

// Copies the section "Defs" of the configuration file into the printer's
// driver data: every "key=value" line as a string value (the value ends at
// a further equals sign), then the names as the multi-string "Defs". An
// empty or missing section writes nothing and is true; a line without a key
// or a value is skipped and makes the result false, as does a failed write.
bool WriteDefaultsSectionToPrinterData(HANDLE printer, const CXString& filePath);

// Finds the printer's driver name among "xModelName1" to "xModelName99" of
// the configuration file's section "ModelNames" and writes that index's
// "xModelId" and "xModelVersion" of "ModelIds" as string values of the
// printer's driver data. Throws ExceptionMapInfModelNameToIniModelIdStringFailure
// when no index names the driver.
void WriteModelIdFromModelTable(HANDLE printer, const CXString& driverName, const CXString& filePath);
