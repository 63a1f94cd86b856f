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

#include <memory>
#include <string>
#include <vector>

#include "toolbelt/cxstring.h"

class AttributeBytesValue;
class FeatureId;

// The stored value of a device setting of one of the plain kinds, read
// from the text as its kind asks: an option keyword of the feature (any
// other text is refused, the feature's values listed), a 32-bit whole
// number, true or false, or a text. Null with the reason set for text that
// does not fit or a kind that cannot be given so. Every command that takes
// a device setting as K=V reads it so.
std::unique_ptr<AttributeBytesValue> DeviceSettingValue(const FeatureId& feature, const std::string& keyword,
                                                        const std::string& text, std::string& refusal);

// "unknown device setting "K"", with the nearest feature keyword when one
// is close.
std::string UnknownDeviceSetting(const std::string& keyword);

// Adds each K=V (split at its first "="), in their order, to what the
// device reports, then puts the whole report over the printer's stored
// device settings (also with no K=V, for a later job); an empty answer, or
// the reason the first refused one was refused (nothing stored then).
std::string ApplyDeviceSettingChanges(const CXString& printerName, const std::vector<std::string>& changes);
