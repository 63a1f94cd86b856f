// The generated value table as constant data: one row per option value the
// data model knows from the start, in builder parts 1 to 35, each row
// everything the value builder needs to make one value dictionary entry.
// The rows of a part stand in the order they are entered.
#pragma once

#include <cstddef>
#include <cstdint>

// One value. The codes are the values of the data model's enumerations:
//   value     DataModelIds::tagValueEnum (5001 "unspecified"; table values
//             lie in 5001..11292)
//   syntax    AttributeValue::AttributeValueEnum, 2 AVTE_OPTION in every row
//   features  DataModelIds::tagFeatureEnum, in list order (feature 1 is the
//             wildcard feature); a value of a feature that shares its values
//             with other features lists those first and the feature last
struct ValueTableRow {
    std::int32_t value;
    // The value name (and the first display string), exactly as the
    // vocabulary spells it.
    const char* keyword;
    std::int32_t syntax;
    // The features the value belongs to, in list order; never empty.
    const std::int32_t* features;
    std::size_t featureCount;
};

// The rows of one builder part, in entry order.
struct ValueTablePart {
    const ValueTableRow* rows;
    std::size_t count;
};

// Builder part 1 to 35; a part without rows yet (builder parts 21 to 35 have
// none so far), or any other number, gives an empty part.
ValueTablePart GetValueTablePart(int part);

// One accessor per builder part that has rows, defined beside its rows.
ValueTablePart GetValueTablePart01();
ValueTablePart GetValueTablePart02();
ValueTablePart GetValueTablePart03();
ValueTablePart GetValueTablePart04();
ValueTablePart GetValueTablePart05();
ValueTablePart GetValueTablePart06();
ValueTablePart GetValueTablePart07();
ValueTablePart GetValueTablePart08();
ValueTablePart GetValueTablePart09();
ValueTablePart GetValueTablePart10();
ValueTablePart GetValueTablePart11();
ValueTablePart GetValueTablePart12();
ValueTablePart GetValueTablePart13();
ValueTablePart GetValueTablePart14();
ValueTablePart GetValueTablePart15();
ValueTablePart GetValueTablePart16();
ValueTablePart GetValueTablePart17();
ValueTablePart GetValueTablePart18();
ValueTablePart GetValueTablePart19();
ValueTablePart GetValueTablePart20();
