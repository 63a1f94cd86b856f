// TavikUI's printer-event handling: the handler, the two initialisation
// phases, the product archive, the model id and the published DEVMODE. The
// steps live in the printer-event files; these methods run them with the
// object's working holder, whose data model the handler borrows for the
// whole event.
#include "complugins/tavikui/devmode/tavikdefaultdevmode.h"
#include "complugins/tavikui/printerevents/printereventsupport.h"
#include "complugins/tavikui/printerevents/tavikprinterevent.h"
#include "complugins/tavikui/printerevents/tavikprintersetup.h"
#include "complugins/tavikui/tavikui.h"
#include "complugins/tavikui/workflowobjectwithreusabledatamodellock.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"

void TavikUI::PrinterEventInitalizeDeleteAndPrinterUpgradeHandler(const CXString& printerName, INT event)
{
    const WorkflowObjectWithReusableDataModelLock borrow(m_workingHolder);
    if (printerName.IsEmpty()) {
        return;
    }
    TavikPrinterEvent::Handle(printerName.c_str(), static_cast<std::uint32_t>(event), m_workingHolder, m_pCoreHelper);
}

bool TavikUI::UnpackProductCabAndWriteProductMappings(HANDLE printer, INT event)
{
    return TavikPrinterEvent::UnpackProductCabAndWriteProductMappings(printer, static_cast<std::uint32_t>(event));
}

void TavikUI::PrinterEvent_Phase1Initialization(const CXString& printerName, Printer& printer, INT event)
{
    TavikPrinterEvent::Phase1(printer.GetPrinterHandle(true), printerName, static_cast<std::uint32_t>(event),
                              m_workingHolder);
}

void TavikUI::Generate_xModelIdRegEntry(HANDLE printer)
{
    WriteModelIdFromModelTable(printer, PrintDriver::GetDriverName(printer),
                               PrintDriver::GetDriverFiles(printer, TavikPrinterSetup::kConfigurationFileType,
                                                           CXString()));
}

void TavikUI::PrinterEvent_Phase2Initialization(const CXString& printerName, Printer& printer, INT event)
{
    TavikPrinterEvent::Phase2(printer.GetPrinterHandle(true), printerName, static_cast<std::uint32_t>(event),
                              m_workingHolder, m_pCoreHelper);
}

void TavikUI::PublishDevmode(const CXString& printerName, DEVMODEW* devmode, INT event)
{
    TavikDefaultDevmode::PublishDevmode(printerName, devmode, static_cast<std::uint32_t>(event));
}
