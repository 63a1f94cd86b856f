// Where the data a translator imports comes from, and what an import does
// with the lists of values already in the destination.
#pragma once

#include <cstdint>

enum SourceOfTranslatorDataEnum : std::int32_t {
    // Written by this driver version in the running data model.
    E_INTERNAL_DATA_CURRENT_VERSION = 5,
    // May come from an older driver version (stored devmodes, files, tickets).
    E_EXTERNAL_DATA_MAY_BE_OLD_VERSION = 6,
};

enum ImportListOfValuesActionEnum : std::int32_t {
    // Every participating list of values is emptied first.
    E_ACTION_REPLACE = 1,
    // Imported items are appended to those already there.
    E_ACTION_ADD = 2,
    // An item is appended only when no item of the list is equal to it.
    E_ACTION_MERGE = 3,
};
