// The print system's predefined forms, in paper-number order from 1: every
// printer's forms database starts with them (toolbelt's CForms), and the
// print system answers a printer's paper extents from them and the
// printer's own forms.
#pragma once

#include <cstddef>
#include <cstdint>

struct PredefinedForm {
    const char16_t* name;
    std::int32_t width;   // thousandths of a millimetre
    std::int32_t length;
};

constexpr std::size_t kPredefinedFormCount = 118;

// A printer's own forms are values of its key "Forms" in the machine-state
// database (hive "printer:<printer name>"), one record of
// kStoredFormRecordSize bytes each, width and length as 32-bit numbers
// (thousandths of a millimetre) at these offsets (CFormRecord of toolbelt).
constexpr const char* kPrinterFormsKey = "Forms";
constexpr std::size_t kStoredFormRecordSize = 292;
constexpr std::size_t kStoredFormWidthOffset = 136;
constexpr std::size_t kStoredFormLengthOffset = 140;
// A form larger than ten metres is no paper.
constexpr std::int32_t kLargestFormSide = 10000000;

// kPredefinedFormCount entries.
const PredefinedForm* GetPredefinedForms();
