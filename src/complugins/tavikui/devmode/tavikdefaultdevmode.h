// The printer's default DEVMODE as installation leaves it: made (or taken
// from the printer) and written by the workflow plug-in's data model, marked
// with private entry 25 and published as the printer's global default, and
// the administrator's defaults of the product stored beside it.
#pragma once

#include <cstdint>

#include "toolbelt/bytebuffer.h"
#include "toolbelt/cxstring.h"
#include "win/devmode.h"
#include "win/windows.h"

class IPrintCoreHelper;
class WorkflowObjectWithReusableDataModel;

namespace TavikDefaultDevmode {

// Publishes the DEVMODE for the event: at installation (3) it keeps its
// colour-management method as entry 19 first; for new connections (1, 9)
// it becomes the user's default; at installation and upgrade (3, 10500)
// the printer's global default (and, for the universal driver's product
// set up by an administrator on the print server, its hash as
// "xDefaultDevmodeHash"). A null DEVMODE publishes nothing.
void PublishDevmode(const CXString& printerName, DEVMODEW* devmode, std::uint32_t event);

// The administrator's document and device defaults of the product: the
// driver's defaults file (type 23), when it holds more than 100 bytes of
// persistent attributes, split into "AdminDocDefaults" (name space 1) and
// "AdminDevDefaults" (name space 2).
void WriteAdministratorDefaults(HANDLE printer);

// The default DEVMODE of installation and upgrade: the printer's global
// default, or a fresh one of the core driver when it has none that holds a
// private block; the workflow plug-in object of the holder writes its
// settings, entry 25 is set to 1 and the result is published; when answers
// of the device-capability caches were rebuilt, the printer's information is
// published again in the directory service (not for a connection). An
// upgrade (10500) makes the workflow plug-in object follow the
// black-and-white synchronisation. The installation state goes 8, 16 and
// 32. Nothing happens when the holder's workflow plug-in object is not
// loaded.
void PrepareAndPublishDefaultDevmode(WorkflowObjectWithReusableDataModel& holder, HANDLE printer,
                                     const CXString& printerName, std::uint32_t event, IPrintCoreHelper* coreHelper);

// A new connection to the printer (events 1, 9 and 10504): the data model
// is built from the printer's global default (nothing happens when it has
// none or no private part), the product's full-feature-set defaults are
// applied to it (the driver's defaults file of type 23; without one, the
// commonly used features of the workflow's configuration), and, when
// defaults were applied, the result is published as the user's default
// and its document settings are stored as "UserDefaults" under the
// printer's key of the per-user driver settings. A connection to a print
// server's printer makes the workflow plug-in object follow the
// black-and-white synchronisation. A data model that cannot be built is
// reported and publishes nothing.
void SetUpConnection(WorkflowObjectWithReusableDataModel& holder, HANDLE printer, const CXString& printerName,
                     std::uint32_t event, IPrintCoreHelper* coreHelper);

// The product's full-feature-set defaults as persistent-attributes bytes:
// the driver's defaults file (type 23); empty when there is none.
ByteBuffer ReadFullFeatureSetDefaults(HANDLE printer);

}  // namespace TavikDefaultDevmode
