// What ticketsC offers the XPS pipeline filter, with C linkage: the media
// type a job's ticket should carry, from the tray the job selects; the job
// ticket of the job; the job's usage record. Each call
// binds a print-ticket provider of its own to the printer, for the workflow
// and the private DEVMODE machinery, and releases it before it returns.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "win/printcorehelper.h"
#include "win/windows.h"

class ByteBuffer;
class PrintTicketXmlDocument;

#define TAVIK_TICKETS_C_EXPORT extern "C" __attribute__((visibility("default")))

// 0, and the media type written when one was decided (else left as the
// caller had it); 1 when the printer's default DEVMODE could not be had
// for a ticket without one; the ticket's error reading its DEVMODE.
TAVIK_TICKETS_C_EXPORT long GetMediaTypeFromXpsFilter(HANDLE printer, IPrintCoreHelper* coreHelper,
                                                      PrintTicketXmlDocument* ticket,
                                                      DataModelIds::tagValueEnum* mediaType);

// The job ticket of the job into output: 0 when one was generated; 1 when
// the job asks for none, no validated data model could be had, or the
// ticket holds no DEVMODE and the printer's default could not be had; else
// the error met. A ticket without a DEVMODE takes the printer's user
// default with the ticket's copies (a whole number, kept within what the
// printer takes; anything else leaves the default's) and collation. A media
// type other than unspecified (5001) goes into the job's media settings,
// from the automatic tray. The thread acts for the user token while the
// ticket is generated.
TAVIK_TICKETS_C_EXPORT long GenerateTkifFromXpsFilter(DWORD jobId, HANDLE userToken, HANDLE printer,
                                                      IPrintCoreHelper* coreHelper, PrintTicketXmlDocument* ticket,
                                                      ByteBuffer* output, DataModelIds::tagValueEnum mediaType);

// The job's usage record, handed to the usage-telemetry service, when the
// printer's device settings say the user shares diagnostic data: 0 then,
// and 0 without sending when sharing is off; 1 when the ticket holds no
// DEVMODE and the printer's default could not be had; else the ticket's
// error reading its DEVMODE. The job's page count is left out when the
// spooler cannot tell it.
TAVIK_TICKETS_C_EXPORT long SendTelemetryDataForXPS(HANDLE printer, PrintTicketXmlDocument* ticket, std::uint32_t jobId);
