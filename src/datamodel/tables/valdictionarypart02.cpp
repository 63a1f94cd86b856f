// Value table, builder part 2: 91 rows of 14 features, in the order the
// builder enters them. Columns: valuetablerow.h. Each row reads {value,
// keyword, syntax (2 AVTE_OPTION), features, feature count}.
#include <cstdint>
#include <iterator>

#include "datamodel/tables/valuetablerow.h"

namespace {

// The one feature of each run of rows.
constexpr std::int32_t kFeature337[] = {337};
constexpr std::int32_t kFeature186[] = {186};
constexpr std::int32_t kFeature623[] = {623};
constexpr std::int32_t kFeature725[] = {725};
constexpr std::int32_t kFeature727[] = {727};
constexpr std::int32_t kFeature726[] = {726};
constexpr std::int32_t kFeature615[] = {615};
constexpr std::int32_t kFeature236[] = {236};
constexpr std::int32_t kFeature934[] = {934};
constexpr std::int32_t kFeature671[] = {671};
constexpr std::int32_t kFeature1058[] = {1058};
constexpr std::int32_t kFeature692[] = {692};
constexpr std::int32_t kFeature48[] = {48};
constexpr std::int32_t kFeature144[] = {144};

constexpr ValueTableRow kValueRowsPart02[] = {
    // 337 confirmation-sheet, continued
    {8221, "after-all-recipients", 2, kFeature337, 1},
    {11028, "email-confirmation", 2, kFeature337, 1},
    {8222, "only-on-all-error", 2, kFeature337, 1},
    // 186 cover-type
    {5950, "print-none", 2, kFeature186, 1},
    {5951, "print-front", 2, kFeature186, 1},
    {5952, "print-back", 2, kFeature186, 1},
    {5953, "print-both", 2, kFeature186, 1},
    // 623 creator-name-attributes
    {8825, "windows-ps-driver", 2, kFeature623, 1},
    {8826, "windows-pcl5e-driver", 2, kFeature623, 1},
    {8827, "windows-pcl5c-driver", 2, kFeature623, 1},
    {8828, "windows-pcl6-driver", 2, kFeature623, 1},
    {8829, "windows-raster-driver", 2, kFeature623, 1},
    {8830, "windows-xps-driver", 2, kFeature623, 1},
    {8831, "windows-pdf-driver", 2, kFeature623, 1},
    // 725 custom-object-type
    {9635, "images", 2, kFeature725, 1},
    {9636, "text-and-graphics", 2, kFeature725, 1},
    // 727 custom-source-space
    {9645, "rgb", 2, kFeature727, 1},
    {9646, "cmyk", 2, kFeature727, 1},
    {9647, "cie", 2, kFeature727, 1},
    {9648, "monochrome", 2, kFeature727, 1},
    // 726 custom-spot-emulation
    {9640, "no", 2, kFeature726, 1},
    {9641, "yes", 2, kFeature726, 1},
    // 615 days-of-week
    {8775, "sunday", 2, kFeature615, 1},
    {8776, "monday", 2, kFeature615, 1},
    {8777, "tuesday", 2, kFeature615, 1},
    {8778, "wednesday", 2, kFeature615, 1},
    {8779, "thursday", 2, kFeature615, 1},
    {8780, "friday", 2, kFeature615, 1},
    {8781, "saturday", 2, kFeature615, 1},
    // 236 document-format
    {8630, "application/postscript", 2, kFeature236, 1},
    {8631, "application/vnd.hp-PCL", 2, kFeature236, 1},
    {8632, "application/vnd.hp-PCLXL", 2, kFeature236, 1},
    {8633, "application/vnd.ms-xpsdocument", 2, kFeature236, 1},
    {8635, "application/pdf", 2, kFeature236, 1},
    {8634, "application/octet-stream", 2, kFeature236, 1},
    // 934 document-reading-orientation
    {10208, "portrait", 2, kFeature934, 1},
    {10209, "landscape", 2, kFeature934, 1},
    // 671 embedded-profiles
    {9515, "always-use", 2, kFeature671, 1},
    {9516, "never-use", 2, kFeature671, 1},
    {9517, "automatic", 2, kFeature671, 1},
    // 1058 encryption-algorithm
    {11047, "none", 2, kFeature1058, 1},
    {11048, "aes-256", 2, kFeature1058, 1},
    // 692 enhancement-level
    {9565, "none", 2, kFeature692, 1},
    {9566, "light", 2, kFeature692, 1},
    {9567, "standard", 2, kFeature692, 1},
    {9568, "heavy", 2, kFeature692, 1},
    // 48 feed-orientation
    {5440, "long-edge-first", 2, kFeature48, 1},
    {5441, "short-edge-first", 2, kFeature48, 1},
    {5442, "normal-edge-first", 2, kFeature48, 1},
    // 144 finishings, continues in part 3
    {6250, "3", 2, kFeature144, 1},
    {6251, "7", 2, kFeature144, 1},
    {6252, "13", 2, kFeature144, 1},
    {6253, "14", 2, kFeature144, 1},
    {6254, "20", 2, kFeature144, 1},
    {6255, "21", 2, kFeature144, 1},
    {6256, "22", 2, kFeature144, 1},
    {6257, "23", 2, kFeature144, 1},
    {6258, "28", 2, kFeature144, 1},
    {6259, "29", 2, kFeature144, 1},
    {6260, "30", 2, kFeature144, 1},
    {6261, "31", 2, kFeature144, 1},
    {6262, "32", 2, kFeature144, 1},
    {6263, "33", 2, kFeature144, 1},
    {6264, "34", 2, kFeature144, 1},
    {6265, "35", 2, kFeature144, 1},
    {6266, "93", 2, kFeature144, 1},
    {6267, "94", 2, kFeature144, 1},
    {6268, "96", 2, kFeature144, 1},
    {6269, "95", 2, kFeature144, 1},
    {6270, "90", 2, kFeature144, 1},
    {6271, "91", 2, kFeature144, 1},
    {6272, "92", 2, kFeature144, 1},
    {6273, "1011", 2, kFeature144, 1},
    {6274, "1008", 2, kFeature144, 1},
    {6275, "50", 2, kFeature144, 1},
    {6276, "52", 2, kFeature144, 1},
    {6277, "110", 2, kFeature144, 1},
    {6278, "111", 2, kFeature144, 1},
    {6279, "1000", 2, kFeature144, 1},
    {6280, "1001", 2, kFeature144, 1},
    {6281, "1003", 2, kFeature144, 1},
    {6282, "1004", 2, kFeature144, 1},
    {6283, "1005", 2, kFeature144, 1},
    {6284, "1012", 2, kFeature144, 1},
    {6285, "2000", 2, kFeature144, 1},
    {6287, "255", 2, kFeature144, 1},
    {6288, "257", 2, kFeature144, 1},
    {6289, "254", 2, kFeature144, 1},
    {6290, "256", 2, kFeature144, 1},
    {6291, "40", 2, kFeature144, 1},
    {6292, "41", 2, kFeature144, 1},
};

}  // namespace

ValueTablePart GetValueTablePart02()
{
    return {kValueRowsPart02, std::size(kValueRowsPart02)};
}
