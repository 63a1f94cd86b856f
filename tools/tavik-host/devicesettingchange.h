// tavik-host print --device-setting K=V: the printer's stored device
// settings ("XDeviceSettings") take a value as if the device had reported
// it, for the job and the jobs after it. K is a feature keyword of the
// vocabulary, or COLLECTION/MEMBER for a member of a collection; V is an
// option keyword, true or false, a whole number or a text, as the
// feature's kind asks.
#pragma once

#include <string>
#include <vector>

#include "toolbelt/cxstring.h"

// Applies each K=V (split at its first "="), in their order, to the
// printer's stored device settings and stores them once; an empty answer,
// or the reason the first refused one was refused (nothing stored then).
std::string ApplyDeviceSettingChanges(const CXString& printerName, const std::vector<std::string>& changes);
