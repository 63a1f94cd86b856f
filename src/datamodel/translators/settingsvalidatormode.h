// How the settings validator works on a tree: 1 and 2 make it repair what
// does not fit the capabilities, any other value makes it only inspect.
#pragma once

#include <cstdint>

class SettingsValidator {
public:
    enum SettingsValidatorModeEnum : std::int32_t {};
};
