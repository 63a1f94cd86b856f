// Feature table, builder part 6: 91 rows, rows 446 to 536 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues63[] = {67, 447};
constexpr std::int32_t kSameValues64[] = {68};
constexpr std::int32_t kSameValues641[] = {1020, 639, 848, 849, 843, 844};
constexpr std::int32_t kSameValues45[] = {6};
constexpr std::int32_t kSameValues711[] = {854};
constexpr std::int32_t kSameValues854[] = {711};
constexpr std::int32_t kSameValues710[] = {162, 163, 177, 573, 191, 193, 944, 803, 2069, 2335};
constexpr std::int32_t kSameValues130[] = {123, 125, 124, 131, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues129[] = {123, 125, 124, 131, 130, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues131[] = {123, 125, 124, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues127[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues126[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues128[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues124[] = {123, 125, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues123[] = {125, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues125[] = {123, 124, 131, 130, 129, 693, 694, 293, 294, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues294[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues293[] = {123, 125, 124, 131, 130, 129, 693, 694, 294, 295, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues295[] = {123, 125, 124, 131, 130, 129, 693, 694, 293, 294, 128, 127, 126, 673, 143, 135, 136, 137};
constexpr std::int32_t kSameValues575[] = {579, 591};
constexpr std::int32_t kSameValues62[] = {2355};

constexpr FeatureTableRow kFeatureRowsPart06[] = {
    {57, "rgb-monochrome-grayline-mapping", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {635, "save-context", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {63, "save-disposition", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, kSameValues63, std::size(kSameValues63)},
    {64, "save-document-format", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 409, kSameValues64, std::size(kSameValues64)},
    {203, "save-info", true, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 221, 432, nullptr, 0},
    {735, "save-job-id", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {66, "save-location", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 407, nullptr, 0},
    {839, "save-location-mailbox-number", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {65, "save-name", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {640, "save-password", false, 13, 1, 110, 161, 23, 11, 32, 48, 52, 61, 82, 92, 172, 181, 192, 101, 131, 221, 411, nullptr, 0},
    {641, "save-password-encryption", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues641, std::size(kSameValues641)},
    {917, "saved-jobs-col-database", true, 12, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 132, 221, 432, nullptr, 0},
    {347, "send-speed", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 403, nullptr, 0},
    {823, "sender-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 82, 92, 172, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {208, "separator-sheets", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 222, 416, nullptr, 0},
    {145, "separator-sheets-type", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 415, nullptr, 0},
    {45, "sheet-collate", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, kSameValues45, std::size(kSameValues45)},
    {46, "sides", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {1032, "skip-blank-page", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {718, "spot-color-mapping", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {654, "status-code", false, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 404, nullptr, 0},
    {878, "sys-obj-id", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {656, "time-zone-offset", false, 3, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {150, "toner-saver", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {118, "trap-width-fast", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {119, "trap-width-slow", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 401, nullptr, 0},
    {117, "trapping", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {865, "tray-capacity", false, 3, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {946, "tray-configuration-type", false, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {711, "tray-feed", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, kSameValues711, std::size(kSameValues711)},
    {854, "tray-feed-allowable", true, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 419, kSameValues854, std::size(kSameValues854)},
    {855, "tray-fuser-position", false, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {195, "tray-level", false, 3, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {710, "tray-name", false, 2, 1, 110, 161, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 415, kSameValues710, std::size(kSameValues710)},
    {856, "tray-paper-path", false, 2, 1, 110, 161, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {945, "tray-selection-policy", false, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {196, "tray-status", false, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {207, "trc", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {138, "trc-name", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {1107, "trim-amount-bottom", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 413, nullptr, 0},
    {1106, "trim-amount-top", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 413, nullptr, 0},
    {1104, "trim-final-height", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 191, 101, 131, 222, 413, nullptr, 0},
    {1105, "trim-position-offset", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 191, 101, 131, 222, 413, nullptr, 0},
    {1103, "trimming-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {130, "undefined-source-cmyk-graphics", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues130, std::size(kSameValues130)},
    {129, "undefined-source-cmyk-images", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues129, std::size(kSameValues129)},
    {131, "undefined-source-cmyk-text", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues131, std::size(kSameValues131)},
    {127, "undefined-source-gray-graphics", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues127, std::size(kSameValues127)},
    {126, "undefined-source-gray-images", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues126, std::size(kSameValues126)},
    {128, "undefined-source-gray-text", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues128, std::size(kSameValues128)},
    {124, "undefined-source-rgb-graphics", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues124, std::size(kSameValues124)},
    {123, "undefined-source-rgb-images", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues123, std::size(kSameValues123)},
    {125, "undefined-source-rgb-text", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues125, std::size(kSameValues125)},
    {294, "undefined-spot-color-graphics", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 415, kSameValues294, std::size(kSameValues294)},
    {293, "undefined-spot-color-images", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 415, kSameValues293, std::size(kSameValues293)},
    {295, "undefined-spot-color-text", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 415, kSameValues295, std::size(kSameValues295)},
    {916, "user-domain", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {611, "user-name", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 406, nullptr, 0},
    {833, "web-link-documentation", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {834, "web-link-homepage", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {831, "web-link-registration", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {835, "web-link-saved-jobs", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {832, "web-link-supplies", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {829, "web-link-support", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {830, "web-link-support-branding", false, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 403, nullptr, 0},
    {828, "web-link-system", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {915, "web-link-user-restrictions", false, 5, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 407, nullptr, 0},
    {864, "which-jobs", false, 2, 3, 111, 161, 22, 12, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {994, "wrap-cover-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {995, "wrap-cover-imaging", false, 2, 1, 110, 161, 23, 13, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {172, "x-dimension", false, 4, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 185, 195, 101, 131, 221, 413, nullptr, 0},
    {99, "x-image-shift", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 222, 401, nullptr, 0},
    {95, "x-side1-image-shift", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 222, 413, nullptr, 0},
    {97, "x-side2-image-shift", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 222, 413, nullptr, 0},
    {1124, "vora-alert-code", false, 5, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 405, nullptr, 0},
    {961, "tkdv-access-and-verification", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 61, 82, 92, 172, 181, 191, 101, 131, 221, 402, nullptr, 0},
    {959, "tkdv-acct-custom-prompt-not-supported", false, 6, 2, 110, 162, 21, 13, 32, 41, 52, 62, 82, 92, 171, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {575, "tkdv-active-named-paper-list", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, kSameValues575, std::size(kSameValues575)},
    {658, "tkdv-ad-color-access-control", false, 2, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {659, "tkdv-ad-color-group-list", false, 5, 2, 111, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {1126, "tkdv-adv-doc-encryption", false, 2, 1, 111, 162, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {799, "tkdv-adv-smart-2-up", false, 2, 1, 110, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {800, "tkdv-adv-smart-proof", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {161, "tkdv-anchor-point", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {973, "tkdv-app-defaults-then-xml-pre-config", false, 2, 2, 111, 162, 23, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {478, "tkdv-application-col", false, 12, 1, 111, 162, 23, 11, 32, 41, 52, 61, 82, 92, 172, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {221, "tkdv-application-name", false, 5, 1, 111, 162, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {254, "tkdv-application-saved-settings-allowed", false, 6, 1, 111, 162, 23, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 131, 221, 402, nullptr, 0},
    {62, "tkdv-apply-form-pages", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues62, std::size(kSameValues62)},
    {47, "tkdv-banner-sheet", false, 2, 1, 111, 162, 21, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {232, "tkdv-basekit", false, 2, 1, 111, 162, 21, 12, 32, 41, 51, 62, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
};

}  // namespace

FeatureTablePart GetFeatureTablePart06()
{
    return {kFeatureRowsPart06, std::size(kFeatureRowsPart06)};
}
