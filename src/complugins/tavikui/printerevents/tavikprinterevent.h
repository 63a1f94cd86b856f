// The printer-event handling of the user-interface plug-in: per event, the
// printer handle, the per-printer storage it prepares or cleans, and the two
// phases of a printer's initialisation. The TavikUI object runs it with its
// working holder (whose data model it borrows for the whole call) and its
// core driver helper.
#pragma once

#include <cstdint>

#include "toolbelt/cxstring.h"
#include "win/windows.h"

class IPrintCoreHelper;
class WorkflowObjectWithReusableDataModel;

namespace TavikPrinterEvent {

// The handler: nothing for a null name or the events it does not handle.
// Failures while the printer handle is prepared are reported and passed on;
// the phases report their own failures and return.
void Handle(LPCWSTR printerName, std::uint32_t event, WorkflowObjectWithReusableDataModel& holder,
            IPrintCoreHelper* coreHelper);

// Phase 1: the installation state 2, the configuration file's facts, the
// product archive and the installation state 4.
void Phase1(HANDLE printer, const CXString& printerName, std::uint32_t event,
            WorkflowObjectWithReusableDataModel& holder);

// Phase 2 (installation and upgrade): the administrator's defaults and the
// printer's default DEVMODE.
void Phase2(HANDLE printer, const CXString& printerName, std::uint32_t event,
            WorkflowObjectWithReusableDataModel& holder, IPrintCoreHelper* coreHelper);

// Phase 1's unpacking step: true when the steps ran, false after a reported
// failure.
bool UnpackProductCabAndWriteProductMappings(HANDLE printer, std::uint32_t event);

}  // namespace TavikPrinterEvent
