// What a typed read of a setting found.
#pragma once

#include <cstdint>

enum SettingValueStateEnum : std::int32_t {
    // The value exists, is specified, and no list on the way to it is unspecified.
    SETTING_SPECIFIED = 1,
    // The value exists but it, or a list that contains it, is unspecified.
    SETTING_UNSPECIFIED = 2,
    // No node at the path, or its value is not of the requested kind.
    SETTING_ABSENT = 3,
};
