// Small look-ups the settings API's entries and helper families share over
// the settings of a data model.
#pragma once

#include <vector>

#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "toolbelt/cxstring.h"
#include "win/hresult.h"

class FeatureServices;

// The setting of an attribute path such as "job-sheets" or
// "installable-options-actual-col/tkdv-dev-job-accounting-system-selection";
// false when the path names no setting.
bool ApiConvert(const CXString& path, SettingIdentifier& setting);
// The same for a path the code names itself.
SettingIdentifier ApiHelperSetting(const char* path);
// Whether the setting's leaf feature is an option feature.
bool ApiIsOption(const SettingIdentifier& setting);
// The values the option setting offers, in its capability's order.
std::vector<ValueId> ApiOfferedValues(FeatureServices& services, const SettingIdentifier& setting);
// The values the option setting offers, as ApiOfferedValues lists them:
// 0x80580009 (and none) where the model does not support the setting,
// 0x8058000E where it is no option setting.
HRESULT ApiOfferedOptionValues(FeatureServices& services, const SettingIdentifier& setting, std::vector<ValueId>& values);
// Whether the option setting offers the value of that keyword.
bool ApiOffers(FeatureServices& services, const SettingIdentifier& setting, const char* value);
// The setting "output-color.helper" stands on: "color-adjustment-set" where
// the model has it, else "color-effects-type" (effects is then true); false
// when the model has neither.
bool ApiOutputColorSetting(FeatureServices& services, SettingIdentifier& setting, bool& effects);
// Whether the value names one of the accounting systems
// "accounting-system-selection.helper" speaks of ("none" is not one).
bool ApiIsAccountingSystem(const CXString& value);
