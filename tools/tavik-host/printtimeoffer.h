// What a printer's jobs keep of the settings a change takes. Every job's
// rendering starts with the user-interface plug-in's print-time validation
// (its export TavikUiInstantiateDataModelAndValidatePrintTimeDevmode,
// which the rendering plug-in calls at the job's first injection point):
// it builds a model of the printer's product from the job's DEVMODE, and
// the job goes on with what that model holds. A setting that model does not
// offer (a feature the product's devices do not offer, or a value outside
// the feature's supported ones) is dropped there, whatever the DEVMODE
// held, so no job carries it.
//
// The settings model of tavik-host devmode (hostofferedsettings.h) is a
// model of the DEVMODE's document properties, which keep more than any
// one product offers; tavik-host options marks what the print-time model
// would drop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostofferedsettings.h"

// The settings of the print-time model built for the DEVMODE on the
// printer (installed already), in the form ListOfferedSettings gives them;
// false with a one-line reason when the validation cannot be run.
bool ListPrintTimeOfferedSettings(const std::string& printerName, const std::vector<std::uint8_t>& devmode,
                                  std::vector<OfferedSetting>& settings, std::string& error);
