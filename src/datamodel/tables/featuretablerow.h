// The generated feature table as constant data: 1,416 rows in sixteen
// builder parts (81 context features, then fourteen parts of 91, then 61),
// each row everything the feature builder needs to make one feature
// dictionary entry. Every row is complete (the builder supplies no column
// itself) and the rows of a part stand in the order they are entered.
#pragma once

#include <cstddef>
#include <cstdint>

// One feature. The codes are the values of the data model's enumerations:
//   syntax                  AttributeValue::AttributeValueEnum 1..14 (never
//                           11 AVTE_LISTOFVALUES: a list-of-values row gives
//                           the syntax of one item)
//   mode                    DataModelIds::DataModelModeEnum 1 document,
//                           2 device, 3 both
//   capabilitySource        CapabilitySourceEnum 110 device, 111 other
//   cpssDefined             CpssDefinedFlagEnum 161 yes, 162 no
//   required                RequiredPolicyEnum 21 always, 22 never, 23 maybe
//   immutable               ImmutablePolicyEnum 11 never, 12 always, 13 maybe
//   status                  StatusFlagEnum 31 yes, 32 no
//   tkif                    TkifParticipationEnum 41..48
//   codeDriven              CodeDrivenFlagEnum 51 yes, 52 no
//   devmode                 DevmodeParticipationEnum 61..64
//   savedSettings           SavedSettingsParticipationEnum 81..84
//   defaultSettings         DefaultSettingsParticipationEnum 91..94
//   driverDefaults          DriverDefaultsParticipationEnum 171 full, 172 none
//   stockList               StockListParticipateEnum 181..186
//   capabilitiesValidation  CapabilitiesValidationPolicyEnum 191..195
//   stateOnly               StateOnlyFlagEnum 101 no, 102 yes
//   parentType              ParentTypeEnum 131 none, 132 unmanaged context,
//                           133 managed context, 134 CPSS xxx context
//   xxxDefault              XxxDefaultFlagEnum 221 no, 222 also known by
//                           keyword + "-default"
//   cpssSyntax              CpssSyntax::CpssSyntaxEnum 401..416 single forms,
//                           417..432 set forms
struct FeatureTableRow {
    std::int32_t feature;  // DataModelIds::tagFeatureEnum
    // The feature's unique name, exactly as the vocabulary spells it. A plain
    // row's entry is named by it; a list-of-values row's entry is named
    // "value" and the keyword names the nested id's feature node.
    const char* keyword;
    // List-of-values row: the nested id is the item id of index 0 with the
    // feature appended under the keyword. Otherwise the nested id is the
    // feature alone.
    bool listOfValues;
    std::int32_t syntax;
    std::int32_t mode;
    // The sixteen policies, in the order the entry's constructor takes them.
    std::int32_t capabilitySource;
    std::int32_t cpssDefined;
    std::int32_t required;
    std::int32_t immutable;
    std::int32_t status;
    std::int32_t tkif;
    std::int32_t codeDriven;
    std::int32_t devmode;
    std::int32_t savedSettings;
    std::int32_t defaultSettings;
    std::int32_t driverDefaults;
    std::int32_t stockList;
    std::int32_t capabilitiesValidation;
    std::int32_t stateOnly;
    std::int32_t parentType;
    std::int32_t xxxDefault;
    std::int32_t cpssSyntax;
    // The features whose values this one shares, in list order; empty
    // (nullptr, 0) for most rows.
    const std::int32_t* sameValues;
    std::size_t sameValuesCount;
};

// The rows of one builder part, in entry order.
struct FeatureTablePart {
    const FeatureTableRow* rows;
    std::size_t count;
};

// Builder part 1 to 16; any other number gives an empty part.
FeatureTablePart GetFeatureTablePart(int part);

// One accessor per builder part, defined beside its rows.
FeatureTablePart GetFeatureTablePart01();
FeatureTablePart GetFeatureTablePart02();
FeatureTablePart GetFeatureTablePart03();
FeatureTablePart GetFeatureTablePart04();
FeatureTablePart GetFeatureTablePart05();
FeatureTablePart GetFeatureTablePart06();
FeatureTablePart GetFeatureTablePart07();
FeatureTablePart GetFeatureTablePart08();
FeatureTablePart GetFeatureTablePart09();
FeatureTablePart GetFeatureTablePart10();
FeatureTablePart GetFeatureTablePart11();
FeatureTablePart GetFeatureTablePart12();
FeatureTablePart GetFeatureTablePart13();
FeatureTablePart GetFeatureTablePart14();
FeatureTablePart GetFeatureTablePart15();
FeatureTablePart GetFeatureTablePart16();
