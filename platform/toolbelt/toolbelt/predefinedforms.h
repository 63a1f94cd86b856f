// The print system's predefined forms, in paper-number order from 1.
#pragma once

#include <cstddef>
#include <cstdint>

struct PredefinedForm {
    const char16_t* name;
    std::int32_t width;   // thousandths of a millimetre
    std::int32_t length;
};

// kPredefinedFormCount entries.
const PredefinedForm* GetPredefinedForms();
