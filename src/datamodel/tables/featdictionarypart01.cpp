// Feature table, builder part 1: the 81 context features, rows 1 to 81 of the
// whole table, in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featdictionary.h"
#include "datamodel/tables/featuretablerow.h"

namespace {

// Defines the first 81 records of the feature table as compile-time constants and makes them
// available to the dictionary builder. GetFeatureTablePart01 hands out the array with its row
// count, and AddEntriesPart01 is the member the dictionary calls for this part. The rows share all
// their codes but the first two policies: ordinary keywords have 110 and 161, keywords starting
// with tkdv have 111 and 162, except feature 1031, which has 110 and 162. Nothing here changes at
// run time, so the position in the array alone fixes the order of the rows.
constexpr FeatureTableRow kFeatureRowsPart01[] = {
    {724, "adjust-custom-color-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {874, "administrator-profiles-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {880, "alert-status-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {698, "black-enhancement-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {772, "booklet-making-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {754, "client-default-attributes-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {514, "color-device-cmyk-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {513, "color-hsv-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {512, "color-srgb-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {1082, "colorant-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {888, "colorant-housing-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {1079, "colorant-set-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {631, "context-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {630, "context-based-restrictions-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {498, "cover-back-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {744, "cover-back-pad-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {497, "cover-front-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {1066, "document-encryption-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {858, "edge-enhancement-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {527, "fax-out-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {509, "finishings-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {504, "form-save-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {505, "form-save-info-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {506, "forms-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {511, "highlight-map-color-custom-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {912, "host-address-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {533, "image-overlay-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {534, "image-overlay-database-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {532, "image-overlay-save-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {496, "input-trays-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {500, "insert-sheet-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {927, "installable-options-actual-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {713, "interleaved-sheets-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {632, "job-creation-times-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {871, "job-object-attributes-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {637, "job-print-with-saved-jobs-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {502, "job-save-disposition-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {712, "job-sheets-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {530, "ldap-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {510, "media-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {568, "media-col-database-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {495, "media-size-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {731, "natural-language-adjustment-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {821, "output-gloss-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {1134, "output-white-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {742, "pad-printing-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {499, "page-overrides-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {501, "pcl-paper-source-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {989, "perfect-bind-finished-size-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {985, "perfect-binding-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {643, "proof-print-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {529, "recipients-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {633, "restricted-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {634, "restricted-all-but-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {503, "save-info-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {918, "saved-jobs-col-database-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {824, "sender-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {508, "separator-sheets-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {507, "trc-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {1108, "trimming-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {996, "wrap-cover-col-context", false, 12, 1, 110, 161, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {538, "tkdv-application-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {953, "tkdv-black-enhancement-col-deprecated-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {682, "tkdv-custom-config-color-adjustments-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {954, "tkdv-edge-enhancement-col-deprecated-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {537, "tkdv-effective-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {528, "tkdv-lanfax-coversheet-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {1031, "tkdv-ldap-print-col-context", false, 12, 1, 110, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {598, "tkdv-new-edit-named-paper-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {809, "tkdv-page-inserts-pages-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {993, "tkdv-pb-trim-size-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {535, "tkdv-personal-saved-jobs-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {2419, "tkdv-priv-lanfax-email-confirmation-email-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {2394, "tkdv-priv-ui-recipient-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {531, "tkdv-separator-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {536, "tkdv-shared-saved-jobs-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {807, "tkdv-ui-insert-sheet-temp-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {806, "tkdv-ui-page-overrides-temp-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {817, "tkdv-ui-pcl-tray-temp-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {570, "tkdv-user-paper-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
    {705, "tkdv-watermark-col-context", false, 12, 1, 111, 162, 22, 13, 32, 41, 52, 62, 82, 91, 172, 181, 194, 101, 134, 221, 416, nullptr, 0},
};

}  // namespace

// The array above has internal linkage, so other files can reach it only through this function. It
// looks at no installed test source and keeps no state: it gives the built-in records on every
// call. The records are constant-initialized, so they are in place even for a caller that runs
// during the initialization of another file's static objects. It takes no part number, unlike a
// RowSource, so it cannot be installed as one directly.
FeatureTablePart GetFeatureTablePart01()
{
    // The count is taken from the array, so a new row needs no second edit here. It does move
    // every later part: with 82 rows in this one, part 2 would begin at row 83 of the whole table
    // instead of 82. The rows run by keyword as if the -context ending were cut off, with the tkdv
    // rows after the others. That is why context-context stands before
    // context-based-restrictions-context, and why the feature numbers jump (724, 874, 880, 698). A
    // binary search on either column would miss rows.
    return {kFeatureRowsPart01, std::size(kFeatureRowsPart01)};
}

// Running first puts the context rows ahead of the rows they pair with: 724,
// adjust-custom-color-col-context, belongs to part 1, and 723, adjust-custom-color-col, to part 2.
// Each row of syntax 12 in parts 2 and 3 has such a partner here, with the same keyword plus
// -context. The partner's number cannot be computed, since 198 pairs with 498 but 743 with 744 and
// 951 with 698; only the keywords show the pairs.
void FeatDictionary::AddEntriesPart01()
{
    AddPartEntries(1, GetFeatureTablePart01());
}
