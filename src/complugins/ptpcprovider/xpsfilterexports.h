// What ticketsC offers the XPS pipeline filter, with C linkage: the media
// type a job's ticket should carry, from the tray the job selects. Each call
// binds a print-ticket provider of its own to the printer, for the workflow
// and the private DEVMODE machinery, and releases it before it returns.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "win/printcorehelper.h"
#include "win/windows.h"

class PrintTicketXmlDocument;

#define TAVIK_TICKETS_C_EXPORT extern "C" __attribute__((visibility("default")))

// 0, and the media type written when one was decided (else left as the
// caller had it); 1 when the printer's default DEVMODE could not be had
// for a ticket without one; the ticket's error reading its DEVMODE.
TAVIK_TICKETS_C_EXPORT long GetMediaTypeFromXpsFilter(HANDLE printer, IPrintCoreHelper* coreHelper,
                                                      PrintTicketXmlDocument* ticket,
                                                      DataModelIds::tagValueEnum* mediaType);
