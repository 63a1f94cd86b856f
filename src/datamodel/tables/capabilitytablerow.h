// The generated capability table as constant data: 1,452 rows in sixteen
// builder parts, each row everything the capability builder needs to make one
// capability dictionary entry. Every row is complete (no defaults are left to
// the builder) and the rows of a part stand in the order they are entered.
#pragma once

#include <cstddef>
#include <cstdint>

// One capability. The codes are the values of the data model's enumerations:
//   capabilityType   DataModelIds::CapabilityTypeEnum: 24002 int range,
//                    24003 dimension range, 24004 supported features,
//                    24005 supported values, 24006 supported chars,
//                    24007 required features, 24008 user definable,
//                    24009 is supported, 24010 list of ranges
//   syntax           AttributeValue::AttributeValueEnum: 2 option, 5 string,
//                    6 boolean, 7 range of integer, 8 range of dimension,
//                    10 resolution
//   cpssSyntax       CpssSyntax::CpssSyntaxEnum: 402 boolean, 405 text,
//                    408 range, 414 range of dimension, 418 1setOf integer,
//                    419 1setOf keyword, 420 1setOf enum, 421 1setOf name,
//                    422 1setOf uri, 424 1setOf range, 425 1setOf mime media,
//                    426 1setOf resolution, 431 1setOf keyword or name
//   cpssDefinedFlag  DataModelIds::CpssDefinedFlagEnum: 161 E_IS_CPSS_DEFINED,
//                    162 E_NOT_CPSS_DEFINED
struct CapabilityTableRow {
    // The capability keyword, exactly as the vocabulary spells it. A plain
    // row's entry is named by it; a list-item row's entry is named "value"
    // and the keyword names its capability node.
    const char* keyword;
    // List-item row: the nested id is the item id of index 0 with the
    // capability (feature, type) in front of it under the keyword. Otherwise
    // a plain row: the nested id is the capability id itself.
    bool listItem;
    std::int32_t feature;         // DataModelIds::tagFeatureEnum
    std::int32_t capabilityType;  // DataModelIds::CapabilityTypeEnum
    std::int32_t syntax;          // of the value; of one item for a list-item row
    std::int32_t cpssSyntax;
    std::int32_t cpssDefinedFlag;
};

// The rows of one builder part, in entry order.
struct CapabilityTablePart {
    const CapabilityTableRow* rows;
    std::size_t count;
};

// Builder part 1 to 16; any other number gives an empty part.
CapabilityTablePart GetCapabilityTablePart(int part);

// One accessor per builder part, defined beside its rows.
CapabilityTablePart GetCapabilityTablePart01();
CapabilityTablePart GetCapabilityTablePart02();
CapabilityTablePart GetCapabilityTablePart03();
CapabilityTablePart GetCapabilityTablePart04();
CapabilityTablePart GetCapabilityTablePart05();
CapabilityTablePart GetCapabilityTablePart06();
CapabilityTablePart GetCapabilityTablePart07();
CapabilityTablePart GetCapabilityTablePart08();
CapabilityTablePart GetCapabilityTablePart09();
CapabilityTablePart GetCapabilityTablePart10();
CapabilityTablePart GetCapabilityTablePart11();
CapabilityTablePart GetCapabilityTablePart12();
CapabilityTablePart GetCapabilityTablePart13();
CapabilityTablePart GetCapabilityTablePart14();
CapabilityTablePart GetCapabilityTablePart15();
CapabilityTablePart GetCapabilityTablePart16();

// The three fixed capability sets that the capability dictionary fills after
// the sixteen builder parts; they serve the naming and flagging of the
// capabilities made at run time for dynamic features. Each member is a
// (feature, capability type) pair, with the feature's keyword.
struct CapabilityTableSetMember {
    std::int32_t feature;
    std::int32_t capabilityType;
    const char* featureKeyword;
};

struct CapabilityTableSet {
    const CapabilityTableSetMember* members;
    std::size_t count;
};

// CpssFlagInvertedCapabilities: the six capabilities whose CPSS-defined flag
// is the opposite of their feature's.
CapabilityTableSet GetCpssFlagInvertedCapabilities();
// RangeNamedCapabilities: the four int-range capabilities that never take the
// suffix "-supported" and are named with "-range".
CapabilityTableSet GetRangeNamedCapabilities();
// PossibleNamedCapabilities: the supported-values capabilities of the 39
// features named "...-actual", named with "-actual" replaced by "-possible";
// in the order they are inserted.
CapabilityTableSet GetPossibleNamedCapabilities();
