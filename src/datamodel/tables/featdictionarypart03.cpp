// Feature table, builder part 3: 91 rows, rows 173 to 263 of the whole table,
// in the order the builder enters them.
// Columns and their codes: featuretablerow.h. Each row reads {feature, keyword,
// list of values, syntax, mode, the sixteen policies, CPSS syntax, same values}.
#include <iterator>

#include "datamodel/tables/featuretablerow.h"

namespace {

// The features with the same values, one list for each row that has them.
constexpr std::int32_t kSameValues146[] = {979};
// The group of 9, 115 and 600 seen from 600. Feature 115, color-effects-type, has its row and its
// own list {9, 600} in part 2, so the two files have to be changed together. The rows are not
// alike in their policies: 600 has 41 and 221 where 115 has 48 and 222.
constexpr std::int32_t kSameValues600[] = {9, 115};
// The number in the name is the feature whose row uses the list, here form-save-disposition, and
// that number is not in the list. Neither 63 nor 447 has a row in this part.
constexpr std::int32_t kSameValues67[] = {63, 447};
// One partner only, and it has no row in this part. The row still needs both the array and its
// size of 1; a row without partners has nullptr and 0 instead, since C++ has no arrays of length
// zero.
constexpr std::int32_t kSameValues68[] = {64};
// The three halftone rows form one closed group, with all its members in this part: 91 lists {92,
// 93}, 92 lists {91, 93} and 93 lists {91, 92}. Starting from any of the three, the row's own
// number and its list together give the whole group.
constexpr std::int32_t kSameValues91[] = {92, 93};
// In this group the numbers ascend in each list, but that is no general rule: the list of 193
// below has 573 before 191. Code that walks such a list must not stop at the first larger number.
constexpr std::int32_t kSameValues92[] = {91, 93};
// The last of the three. Apart from feature, keyword and list, the halftone rows are identical,
// with CPSS syntax 415, so a change to a code that is meant for the group has to be made in three
// rows.
constexpr std::int32_t kSameValues93[] = {91, 92};
// Ten partners, in no numeric order. The sixth, 944, is input-tray-allowable, whose row comes
// right after that of 193; the other nine have no row in this part. Together with 193 itself the
// group has eleven members.
constexpr std::int32_t kSameValues193[] = {162, 163, 177, 573, 191, 944, 803, 710, 2069, 2335};
// The same as the list of 193 but for the sixth place, where 193 stands instead of 944. The lists
// are kept in step by hand, so a number added to one belongs in the other too. The rows differ in
// shape: 193 takes one value in mode 1 with CPSS syntax 415, while 944 takes a list of values in
// mode 3 with CPSS syntax 431.
constexpr std::int32_t kSameValues944[] = {162, 163, 177, 573, 191, 193, 803, 710, 2069, 2335};
// Links installable-job-accounting-fdi-option-actual to a single feature that has no row in this
// part. It is kept apart from the list of 938 although the two rows are neighbours with similar
// keywords: 939 goes with 593, and 938 with 239, so the two do not form one group.
constexpr std::int32_t kSameValues939[] = {593};
// Shared by no other row: the row of 938 is the only one in this part that points here, so
// changing the list leaves 939 as it was.
constexpr std::int32_t kSameValues938[] = {239};
// The lists have to stand before the row array, because its initializers use their names and
// sizes. A list placed after the array would not compile.
constexpr std::int32_t kSameValues928[] = {268};

// Index i here is row 173 + i of the whole table: input-tray, at index 47, is row 220. From
// installable-ascii-job-ticket-actual on, the rows have mode 2, except
// installable-options-change-counter, which has mode 3 and policies of its own. Copying a
// neighbour in that run can go wrong in two more places: 814 has 162 as its second policy, where
// the other rows of this part have 161, and 926 has 132 as its fifteenth policy, because its
// syntax is 12. The CPSS syntax does not follow from the syntax: 146, 72 and 68 all have syntax 2,
// but 406, 407 and 409.
constexpr FeatureTableRow kFeatureRowsPart03[] = {
    {952, "edge-enhancement-col", true, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 432, nullptr, 0},
    {671, "embedded-profiles", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1068, "encrypted-passphrase", false, 13, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 411, nullptr, 0},
    {1058, "encryption-algorithm", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1072, "encryption-salt", false, 13, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 411, nullptr, 0},
    {692, "enhancement-level", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {332, "fax-out-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {48, "feed-orientation", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 403, nullptr, 0},
    {736, "file-name", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {146, "finishing-template", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, kSameValues146, std::size(kSameValues146)},
    {144, "finishings", true, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 420, nullptr, 0},
    {209, "finishings-col", false, 12, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {600, "force-color-pdl", false, 2, 1, 110, 161, 23, 11, 32, 41, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues600, std::size(kSameValues600)},
    {149, "force-front-side", true, 3, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 418, nullptr, 0},
    {74, "form-cycle-start", false, 3, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {73, "form-cycle-type", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {72, "form-location", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 407, nullptr, 0},
    {71, "form-name", false, 5, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {204, "form-save", false, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 416, nullptr, 0},
    {67, "form-save-disposition", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues67, std::size(kSameValues67)},
    {68, "form-save-format", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 409, kSameValues68, std::size(kSameValues68)},
    {205, "form-save-info", true, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 221, 432, nullptr, 0},
    {70, "form-save-location", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 407, nullptr, 0},
    {69, "form-save-name", false, 5, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 406, nullptr, 0},
    {206, "forms-col", true, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 222, 432, nullptr, 0},
    {75, "forms-x-image-shift", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {76, "forms-y-image-shift", false, 4, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 195, 101, 131, 221, 413, nullptr, 0},
    {815, "grain-compensation", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {91, "halftone-graphics", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues91, std::size(kSameValues91)},
    {92, "halftone-images", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues92, std::size(kSameValues92)},
    {93, "halftone-text", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues93, std::size(kSameValues93)},
    {1071, "hash-algorithm", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {101, "highlight-colorant", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {104, "highlight-colorant-mismatch", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {103, "highlight-map", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {102, "highlight-map-color", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {211, "highlight-map-color-custom-col", false, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 222, 416, nullptr, 0},
    {943, "hold-for-authentication", false, 2, 1, 110, 161, 21, 13, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {914, "host-address", false, 5, 3, 110, 161, 23, 13, 32, 45, 52, 63, 82, 92, 172, 181, 192, 101, 131, 221, 405, nullptr, 0},
    {911, "host-address-col", false, 12, 3, 110, 161, 23, 13, 32, 45, 52, 63, 82, 92, 172, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {913, "host-address-type", false, 2, 3, 110, 161, 23, 13, 32, 45, 52, 63, 82, 92, 172, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {957, "image-enhancement", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {446, "image-overlay", false, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 133, 221, 416, nullptr, 0},
    {451, "image-overlay-database", true, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 432, nullptr, 0},
    {445, "image-overlay-save", false, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {59, "imposition-template", false, 2, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, nullptr, 0},
    {187, "input-documents", true, 7, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 424, nullptr, 0},
    {193, "input-tray", false, 2, 1, 110, 161, 23, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 222, 415, kSameValues193, std::size(kSameValues193)},
    {944, "input-tray-allowable", true, 2, 3, 110, 161, 21, 11, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 431, kSameValues944, std::size(kSameValues944)},
    {192, "input-trays-col", true, 12, 3, 110, 161, 21, 11, 32, 41, 52, 62, 82, 92, 172, 181, 192, 101, 132, 221, 432, nullptr, 0},
    {189, "insert-after-page-number", false, 3, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {190, "insert-count", false, 3, 1, 110, 161, 21, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 131, 221, 401, nullptr, 0},
    {200, "insert-sheet", true, 12, 1, 110, 161, 22, 11, 32, 48, 52, 61, 81, 91, 171, 181, 192, 101, 132, 222, 432, nullptr, 0},
    {546, "installable-ascii-job-ticket-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {814, "installable-authentication-module-actual", false, 2, 2, 110, 162, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {265, "installable-booklet-module-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {756, "installable-coil-punch-unit-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1069, "installable-document-encryption-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1125, "installable-document-encryption-all-job-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {271, "installable-duplex-unit-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {493, "installable-enhanced-image-quality-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1092, "installable-envelope-media-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {933, "installable-envelope-tray-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1051, "installable-fax-email-notification-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {266, "installable-fax-out-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {489, "installable-finisher-dfa-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {270, "installable-hard-drive-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {981, "installable-heavy-duty-media-kit-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {653, "installable-high-capacity-feeder-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1012, "installable-high-capacity-stacker-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {942, "installable-hold-for-authentication-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {264, "installable-hole-punch-unit-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {262, "installable-input-paper-trays-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {458, "installable-inserter-unit-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {939, "installable-job-accounting-fdi-option-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues939, std::size(kSameValues939)},
    {938, "installable-job-accounting-system-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, kSameValues938, std::size(kSameValues938)},
    {267, "installable-job-storage-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1007, "installable-mailbox-unit-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {928, "installable-memory-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 401, kSameValues928, std::size(kSameValues928)},
    {926, "installable-options-actual-col", false, 12, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 132, 221, 416, nullptr, 0},
    {896, "installable-options-change-counter", false, 3, 3, 110, 161, 21, 13, 31, 41, 52, 62, 82, 92, 172, 181, 191, 101, 131, 221, 401, nullptr, 0},
    {1122, "installable-output-bin-center-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {826, "installable-output-bin-side-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {263, "installable-output-delivery-unit-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1001, "installable-perfect-binder-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {269, "installable-corvane-module-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {492, "installable-print-engine-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1022, "installable-product-family-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {494, "installable-productivity-pack-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1016, "installable-ram-disk-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
    {1017, "installable-secure-digital-card-actual", false, 2, 2, 110, 161, 21, 13, 32, 41, 52, 62, 82, 91, 171, 181, 192, 101, 131, 221, 403, nullptr, 0},
};

}  // namespace

// Returns part 3 as built in, whether or not a test source is installed. There is nothing to set
// up first and nothing to release: the rows, their keywords and the lists they point to are
// constants with static storage, which no call changes, so several threads may read them at the
// same time without a lock.
FeatureTablePart GetFeatureTablePart03()
{
    // The size passed on is the number of rows, 91, not of bytes, so the last valid index is 90,
    // feature 1017. Since it is computed from the array, it cannot fall out of step with the rows,
    // while the row numbers of the parts after this one shift with each row added or removed. The
    // order is that of the array and not a sorted one: the feature numbers begin 952, 671, 1068,
    // and installable-corvane-module-actual comes after installable-perfect-binder-actual. A
    // lookup by number or keyword has to scan the rows or build an index of its own.
    return {kFeatureRowsPart03, std::size(kFeatureRowsPart03)};
}
