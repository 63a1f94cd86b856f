// Small look-ups the settings API's helper families share over the option
// features of a data model.
#pragma once

#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"

class FeatureServices;

// The setting of an attribute path such as "job-sheets" or
// "installable-options-actual-col/tkdv-dev-job-accounting-system-selection".
SettingIdentifier ApiHelperSetting(const char* path);
// Whether the setting's leaf feature is an option feature.
bool ApiIsOption(const SettingIdentifier& setting);
// The values the option setting offers, in its capability's order.
std::vector<ValueId> ApiOfferedValues(FeatureServices& services, const SettingIdentifier& setting);
