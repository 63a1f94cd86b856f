// The controller families the device sources tell apart, as values of
// "tkdv-printer-controller-family".
#pragma once

#include <algorithm>
#include <initializer_list>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/tables/valueenums.h"

namespace ControllerFamilies {

constexpr DataModelIds::tagValueEnum kTamarack = DataModelIds::tagValueEnum(DataModelValues::VAL_TKDV_TAMARACK);
constexpr DataModelIds::tagValueEnum kHalcyon = DataModelIds::tagValueEnum(DataModelValues::VAL_TKDV_HALCYON);
constexpr DataModelIds::tagValueEnum kQuilln = DataModelIds::tagValueEnum(DataModelValues::VAL_TKDV_QUILLN);
constexpr DataModelIds::tagValueEnum kBasalt = DataModelIds::tagValueEnum(DataModelValues::VAL_TKDV_BASALT);
constexpr DataModelIds::tagValueEnum kObelisk = DataModelIds::tagValueEnum(DataModelValues::VAL_TKDV_OBELISK);
constexpr DataModelIds::tagValueEnum kLudgate = DataModelIds::tagValueEnum(DataModelValues::VAL_TKDV_LUDGATE);

inline bool IsAnyOf(DataModelIds::tagValueEnum family, std::initializer_list<DataModelIds::tagValueEnum> families)
{
    return std::find(families.begin(), families.end(), family) != families.end();
}

}  // namespace ControllerFamilies
