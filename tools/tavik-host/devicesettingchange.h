// tavik-host print --device-setting K=V: the printer's stored device
// settings ("XDeviceSettings") take a value as if the device had reported
// it, for the job and the jobs after it. The device tavik-host plays
// reports it from then on: the values are kept with the printer
// ("TavikHostDeviceReport") and go over the stored settings before every
// job, since a job's data model writes back what it holds. K is a feature keyword of the
// vocabulary, or COLLECTION/MEMBER for a member of a collection; V is an
// option keyword, true or false, a whole number or a text, as the
// feature's kind asks.
#pragma once

#include <string>
#include <vector>

#include "toolbelt/cxstring.h"

// Adds each K=V (split at its first "="), in their order, to what the
// device reports, then puts the whole report over the printer's stored
// device settings (also with no K=V, for a later job); an empty answer, or
// the reason the first refused one was refused (nothing stored then).
std::string ApplyDeviceSettingChanges(const CXString& printerName, const std::vector<std::string>& changes);
