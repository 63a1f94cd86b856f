// The controller families' fax rules as data: the fax paper sizes used when
// the device reports none, and the settings a fax job must have (value rows,
// then integer rows), each list in the family's order.
#include "complugins/features/lanfax/lanfaxfeatureids.h"
#include "complugins/features/lanfax/lanfaxverticalfeature.h"
#include "datamodel/tables/valueenums.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace lfx = LanFaxFeatureIds;

namespace {

using LanFaxRow = LanFaxVerticalFeature::ValueRow;
using LanFaxRules = LanFaxVerticalFeature::FamilyRules;

// The info buttons' messages.
constexpr unsigned int kLanFaxTonerSaverMessage = 2036;
constexpr unsigned int kLanFaxDarknessMessage = 3168;
constexpr unsigned int kLanFaxMonochromeMessage = 3393;
constexpr unsigned int kLanFaxSidesMessage = 4239;

constexpr bool kLanFaxClear = true;
constexpr bool kLanFaxKeep = false;

// Most families' fax sizes.
const std::vector<std::int32_t>& LanFaxTenPaperSizes()
{
    static const std::vector<std::int32_t> sizes{VAL_ISO_A4,  VAL_ISO_A3,    VAL_ISO_A5,   VAL_ISO_B4, VAL_ISO_B5,
                                                 VAL_INVOICE, VAL_NA_LETTER, VAL_FOLIO,    VAL_NA_LEGAL, VAL_LEDGER};
    return sizes;
}

// The rows the halcyon, obelisk, ludgate and basalt families share, from
// the cover sheets to the one-sided rule.
std::vector<LanFaxRow> LanFaxSpecialPagesAndSides()
{
    return {{lfx::kCoverFront, VALUE_ENUM_UNSPECIFIED, kLanFaxClear, 0},
            {lfx::kCoverBack, VALUE_ENUM_UNSPECIFIED, kLanFaxClear, 0},
            {lfx::kInsertSheet, VALUE_ENUM_UNSPECIFIED, kLanFaxClear, 0},
            {lfx::kPageOverrides, VALUE_ENUM_UNSPECIFIED, kLanFaxClear, 0},
            {lfx::kTransparencySeparator, VALUE_ENUM_UNSPECIFIED, kLanFaxClear, 0},
            {lfx::kSides, VAL_SIDES_ONE_SIDED, kLanFaxKeep, kLanFaxSidesMessage}};
}

std::vector<LanFaxRow> LanFaxConcatenated(std::initializer_list<std::vector<LanFaxRow>> parts)
{
    std::vector<LanFaxRow> rows;
    for (const std::vector<LanFaxRow>& part : parts) {
        rows.insert(rows.end(), part.begin(), part.end());
    }
    return rows;
}

const LanFaxRow kLanFaxAutomaticTray{lfx::kInputTray, VAL_INPUT_TRAY_AUTOMATIC, kLanFaxClear, 0};
const LanFaxRow kLanFaxNoCoverOptions{lfx::kCoverOptions, VAL_COVER_NONE, kLanFaxClear, 0};
const LanFaxRow kLanFaxNoCorvaneSeparator{lfx::kCorvaneSeparator, VALUE_ENUM_UNSPECIFIED, kLanFaxClear, 0};
const LanFaxRow kLanFaxOneCopy{lfx::kMsCopies, 1, kLanFaxKeep, 0};
const LanFaxRow kLanFaxNormalDarkness{lfx::kBwDarkness, 0, kLanFaxClear, kLanFaxDarknessMessage};

const LanFaxRules& LanFaxTamarackRules()
{
    static const LanFaxRules rules{
        {VAL_NA_LETTER, VAL_NA_LEGAL, VAL_ISO_A4},
        {kLanFaxAutomaticTray,
         {lfx::kTrayFeed, VAL_STACK, kLanFaxClear, 0},
         kLanFaxNoCoverOptions,
         kLanFaxNoCorvaneSeparator,
         {lfx::kSeparatorSheets, VALUE_ENUM_UNSPECIFIED, kLanFaxClear, 0},
         {lfx::kSides, VAL_SIDES_ONE_SIDED, kLanFaxKeep, kLanFaxSidesMessage},
         {lfx::kColorEffectsType, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE, kLanFaxClear, 0},
         {lfx::kMsCollation, VAL_UNCOLLATED, kLanFaxKeep, 0}},
        {kLanFaxOneCopy, {lfx::kMsScale, 100, kLanFaxKeep, 0}}};
    return rules;
}

std::vector<LanFaxRow> LanFaxHalcyonValueRows()
{
    return LanFaxConcatenated({{kLanFaxAutomaticTray},
                         LanFaxSpecialPagesAndSides(),
                         {{lfx::kColorEffectsType, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE, kLanFaxClear, 0},
                          {lfx::kTonerSaver, VAL_TONER_SAVER_NONE, kLanFaxClear, kLanFaxTonerSaverMessage},
                          kLanFaxNoCoverOptions,
                          kLanFaxNoCorvaneSeparator}});
}

const LanFaxRules& LanFaxHalcyonRules()
{
    static const LanFaxRules rules{LanFaxTenPaperSizes(), LanFaxHalcyonValueRows(), {kLanFaxOneCopy, kLanFaxNormalDarkness}};
    return rules;
}

// The halcyon models of the oficio list: oficio in place of A5 and invoice.
const LanFaxRules& LanFaxHalcyonOficioRules()
{
    static const LanFaxRules rules{{VAL_ISO_A4, VAL_ISO_A3, VAL_ISO_B4, VAL_ISO_B5, VAL_NA_LETTER, VAL_FOLIO,
                              VAL_SA_216X343_OFICIO, VAL_NA_LEGAL, VAL_LEDGER},
                             LanFaxHalcyonValueRows(),
                             {kLanFaxOneCopy, kLanFaxNormalDarkness}};
    return rules;
}

const LanFaxRules& LanFaxObeliskRules()
{
    static const LanFaxRules rules{
        LanFaxTenPaperSizes(),
        LanFaxConcatenated({{kLanFaxAutomaticTray, {lfx::kMsCollation, VAL_COLLATED, kLanFaxKeep, 0}},
                      LanFaxSpecialPagesAndSides(),
                      {{lfx::kColorEffectsType, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE, kLanFaxClear, 0},
                       {lfx::kTonerSaver, VAL_TONER_SAVER_NONE, kLanFaxClear, kLanFaxTonerSaverMessage},
                       kLanFaxNoCoverOptions,
                       kLanFaxNoCorvaneSeparator}}),
        {kLanFaxOneCopy, kLanFaxNormalDarkness}};
    return rules;
}

const LanFaxRules& LanFaxBasaltRules()
{
    static const LanFaxRules rules{
        {},
        LanFaxConcatenated({{kLanFaxAutomaticTray, {lfx::kMsCollation, VAL_COLLATED, kLanFaxKeep, 0}},
                      LanFaxSpecialPagesAndSides(),
                      {{lfx::kColorEffectsType, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE, kLanFaxClear, kLanFaxMonochromeMessage},
                       {lfx::kTonerSaver, VAL_TONER_SAVER_NONE, kLanFaxKeep, kLanFaxTonerSaverMessage},
                       {lfx::kUiOffset, VAL_TKDV_UI_OFFSET_NONE, kLanFaxKeep, 0},
                       kLanFaxNoCoverOptions,
                       kLanFaxNoCorvaneSeparator}}),
        {kLanFaxOneCopy}};
    return rules;
}

const LanFaxRules& LanFaxQuillnRules()
{
    static const LanFaxRules rules;
    return rules;
}

}  // namespace

const LanFaxVerticalFeature::FamilyRules* LanFaxVerticalFeature::GetFamilyRules(std::int32_t controllerFamily,
                                                                                bool oficio)
{
    switch (controllerFamily) {
    case VAL_TKDV_TAMARACK:
        return &LanFaxTamarackRules();
    case VAL_TKDV_HALCYON:
        return oficio ? &LanFaxHalcyonOficioRules() : &LanFaxHalcyonRules();
    case VAL_TKDV_OBELISK:
    case VAL_TKDV_LUDGATE:
        return &LanFaxObeliskRules();
    case VAL_TKDV_BASALT:
        return &LanFaxBasaltRules();
    case VAL_TKDV_QUILLN:
        return &LanFaxQuillnRules();
    default:
        return nullptr;
    }
}
