// Device answers name data-model values by keyword. The value of a feature
// with that keyword, from the calling thread's value dictionary, or
// "unspecified" when the dictionary has none: a device text never makes a
// value of its own.
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "toolbelt/cxstring.h"

DataModelIds::tagValueEnum DeviceValueForKeyword(DataModelIds::tagFeatureEnum feature, const CXString& keyword);
