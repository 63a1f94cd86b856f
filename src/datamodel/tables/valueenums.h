// The value enumerators of the generated value table (builder parts 1 to 35)
// as named constants, in table order, grouped by feature.
#pragma once

#include <cstdint>

namespace DataModelValues {

// Name rule: VAL_ + the keyword upper-cased with every non-alphanumeric turned to '_'; where two rows give the same name, each takes its feature's keyword, formed alike, before the keyword's part.

// 1 (wildcard feature)
constexpr std::int32_t VAL_UNSPECIFIED = 5001;  // unspecified

// 151 adjust-bw-darkness-mode
constexpr std::int32_t VAL_ADJUST_BW_DARKNESS_MODE_NORMAL = 7070;  // normal
// No other group here has this keyword, so it goes without the feature's. Its sibling `normal`
// can't: 758, 748, 856 and 1080 have a `normal` of their own.
constexpr std::int32_t VAL_IRONLEAF180_ADJUSTABLE = 7071;  // ironleaf180-adjustable

// 886 alert-functional-area
constexpr std::int32_t VAL_PRINT = 9950;  // print
constexpr std::int32_t VAL_SCAN = 9951;  // scan
// Carries the feature's keyword because tkdv-job-type also has a `fax`, with the number 7894. The
// other four areas are named by their keyword alone.
constexpr std::int32_t VAL_ALERT_FUNCTIONAL_AREA_FAX = 9952;  // fax
constexpr std::int32_t VAL_FINISH = 9953;  // finish
constexpr std::int32_t VAL_SYSTEM = 9954;  // system

// 883 alert-severity-level
constexpr std::int32_t VAL_CRITICAL = 9940;  // critical
constexpr std::int32_t VAL_WARNING = 9941;  // warning
// The numbers rise as the severity falls, from 9940 critical to 9942 info, so a test for "at least
// a warning" is `<= VAL_WARNING` within this group, not `>=`.
constexpr std::int32_t VAL_INFO = 9942;  // info

// 87 anti-aliasing
constexpr std::int32_t VAL_ANTI_ALIASING_STANDARD = 5590;  // standard
// There is no single number for `none`: it is 5591 here, 9546 for black-enhancement-level and 9755
// for booklet-staple-type. Comparing with the `none` of another feature never matches.
constexpr std::int32_t VAL_ANTI_ALIASING_NONE = 5591;  // none
constexpr std::int32_t VAL_HIGH_RES_BLACK = 5592;  // high-res-black

// 1086 attributes-charset
constexpr std::int32_t VAL_UTF_8 = 11114;  // utf-8
// A block of numbers doesn't belong to one feature: 11114 and 11115 are charsets, and the next
// number, 11116, is the `extended-gloss` of colorant-set-name.
constexpr std::int32_t VAL_US_ASCII = 11115;  // us-ascii

// 699 black-enhancement-level
constexpr std::int32_t VAL_BLACK_ENHANCEMENT_LEVEL_STANDARD = 9545;  // standard
constexpr std::int32_t VAL_BLACK_ENHANCEMENT_LEVEL_NONE = 9546;  // none

// 116 black-overprint
constexpr std::int32_t VAL_BLACK_OVERPRINT_ON = 5990;  // black-overprint-on
// The feature's name is already part of this keyword, so the text to match is
// `black-overprint-off`. Compare VAL_GRAIN_COMPENSATION_OFF, which looks alike but stands for the
// plain keyword `off`.
constexpr std::int32_t VAL_BLACK_OVERPRINT_OFF = 5991;  // black-overprint-off

// 770 booklet-fold-type
constexpr std::int32_t VAL_SHORT_EDGE_N_SHEET_CONVEX = 9750;  // short-edge-n-sheet-convex
constexpr std::int32_t VAL_SHORT_EDGE_SINGLE_SHEET_CONVEX = 9751;  // short-edge-single-sheet-convex
// Concave comes only with a single sheet in this group; the n-sheet form has just the convex
// value, so concave can't be reached from every convex value by adding one.
constexpr std::int32_t VAL_SHORT_EDGE_SINGLE_SHEET_CONCAVE = 9752;  // short-edge-single-sheet-concave

// 758 booklet-square-fold-type
constexpr std::int32_t VAL_HIGH_2 = 9710;  // high-2
constexpr std::int32_t VAL_HIGH_1 = 9711;  // high-1
// The middle of an even scale that falls as the numbers rise, so 9712 minus the value gives the
// signed step: 9710 gives 2 for `high-2`, 9712 gives 0, and 9714 gives -2 for `low-2`.
constexpr std::int32_t VAL_BOOKLET_SQUARE_FOLD_TYPE_NORMAL = 9712;  // normal
constexpr std::int32_t VAL_LOW_1 = 9713;  // low-1
constexpr std::int32_t VAL_LOW_2 = 9714;  // low-2

// 771 booklet-staple-type
constexpr std::int32_t VAL_BOOKLET_STAPLE_TYPE_NONE = 9755;  // none
// Here `none` has the lower number and `standard` the higher; anti-aliasing has them the other way
// round (5590 standard, 5591 none). The order of such a pair says nothing about its meaning.
constexpr std::int32_t VAL_BOOKLET_STAPLE_TYPE_STANDARD = 9756;  // standard

// 132 color-emulation
constexpr std::int32_t VAL_COLOR_EMULATION_NONE = 6110;  // none
// The keywords `swop`, `euroscale` and `japan-color` come back under tkdv-color-output-correction
// as 6061, 6075 and 6076. The short names belong to color-emulation, so a color correction setting
// must be compared with the longer names.
constexpr std::int32_t VAL_SWOP = 6111;  // swop
constexpr std::int32_t VAL_EUROSCALE = 6112;  // euroscale
constexpr std::int32_t VAL_JAPAN_COLOR = 6113;  // japan-color
constexpr std::int32_t VAL_ENHANCED_SWOP = 6114;  // enhanced-swop
constexpr std::int32_t VAL_EUROSCALE_MATTE = 6115;  // euroscale-matte
constexpr std::int32_t VAL_EUROSCALE_UNCOATED = 6116;  // euroscale-uncoated

// 889 colorant
constexpr std::int32_t VAL_COLORANT_BLACK = 9960;  // black
// `black1` and `black2` are values in their own right beside `black` (9960). Code that looks for
// any black colorant has to test all three.
constexpr std::int32_t VAL_BLACK1 = 9961;  // black1
constexpr std::int32_t VAL_BLACK2 = 9962;  // black2
constexpr std::int32_t VAL_COLORANT_BLUE = 9963;  // blue
constexpr std::int32_t VAL_COLORANT_BROWN = 9964;  // brown
constexpr std::int32_t VAL_COLORANT_CARDINAL = 9965;  // cardinal
// Four features have a `cyan`: 9966 here, 5753 in highlight-colorant, 5803 in highlight-map-color
// and 11093 in colorant-name. Converting between them takes a lookup by keyword, because the
// groups list their colors in different orders.
constexpr std::int32_t VAL_COLORANT_CYAN = 9966;  // cyan
constexpr std::int32_t VAL_COLORANT_GREEN = 9967;  // green
constexpr std::int32_t VAL_COLORANT_MAGENTA = 9968;  // magenta
// The group is in alphabetical order up to 9975, so `none` and `other` sit among the real colors.
// A range from the first to the last number takes them in as well.
constexpr std::int32_t VAL_COLORANT_NONE = 9969;  // none
constexpr std::int32_t VAL_COLORANT_OTHER = 9970;  // other
constexpr std::int32_t VAL_COLORANT_RED = 9971;  // red
constexpr std::int32_t VAL_COLORANT_ROYAL = 9972;  // royal
constexpr std::int32_t VAL_COLORANT_RUBY = 9973;  // ruby
constexpr std::int32_t VAL_COLORANT_VIOLET = 9974;  // violet
constexpr std::int32_t VAL_COLORANT_YELLOW = 9975;  // yellow
// Not a color but an instruction, placed after the alphabetical list. The same keyword is 5763,
// 5813, 5900 and 6776 in four other groups.
constexpr std::int32_t VAL_COLORANT_USE_READY = 9976;  // use-ready

// 1099 colorant-drop-size
constexpr std::int32_t VAL_SMALL = 11177;  // small
// The sizes grow with the number, 11177 small to 11180 max, so they can be ordered by value inside
// this group. The longer name sets it apart from the `medium` of media-tooth, 7031.
constexpr std::int32_t VAL_COLORANT_DROP_SIZE_MEDIUM = 11178;  // medium
constexpr std::int32_t VAL_LARGE = 11179;  // large
constexpr std::int32_t VAL_MAX = 11180;  // max

// 1083 colorant-name
constexpr std::int32_t VAL_COLORANT_NAME_GREEN = 11152;  // green
// The numbers run downward at the start of this group, 11152, 11151, 11150, and then start again
// at 11093. The lines keep the order of the table, not that of the numbers.
constexpr std::int32_t VAL_COLORANT_NAME_BLUE = 11151;  // blue
constexpr std::int32_t VAL_COLORANT_NAME_ORANGE = 11150;  // orange
constexpr std::int32_t VAL_COLORANT_NAME_CYAN = 11093;  // cyan
constexpr std::int32_t VAL_COLORANT_NAME_MAGENTA = 11094;  // magenta
constexpr std::int32_t VAL_COLORANT_NAME_YELLOW = 11095;  // yellow
constexpr std::int32_t VAL_COLORANT_NAME_BLACK = 11096;  // black
constexpr std::int32_t VAL_GOLD = 11097;  // gold
constexpr std::int32_t VAL_SILVER = 11098;  // silver
constexpr std::int32_t VAL_COLORANT_NAME_CLEAR = 11099;  // clear
// `none` closes the block 11093 to 11100, but the colorant names don't end with that block: green,
// blue, orange and white lie outside it.
constexpr std::int32_t VAL_COLORANT_NAME_NONE = 11100;  // none
// Stands far from the rest of its group. A range check on 11093 to 11100 would miss it along with
// 11150 to 11152, so test for membership by name.
constexpr std::int32_t VAL_COLORANT_NAME_WHITE = 11223;  // white

// 1080 colorant-set-name
constexpr std::int32_t VAL_COLORANT_SET_NAME_NORMAL = 11091;  // normal
constexpr std::int32_t VAL_EXTENDED_SPOT = 11092;  // extended-spot
// The set names are split by numbers of another feature: 11093 to 11100, between `extended-spot`
// and this value, are colorant names.
constexpr std::int32_t VAL_EXTENDED_GLOSS = 11116;  // extended-gloss
constexpr std::int32_t VAL_EXTENDED_GAMUT_GREEN = 11153;  // extended-gamut-green
constexpr std::int32_t VAL_EXTENDED_GAMUT_BLUE = 11154;  // extended-gamut-blue
// The gamut sets run green, blue, orange upward, while the colorant names of the same colors run
// downward. The distance therefore differs: green 11152 to 11153 is 1, blue 11151 to 11154 is 3,
// orange 11150 to 11155 is 5. Map them one by one.
constexpr std::int32_t VAL_EXTENDED_GAMUT_ORANGE = 11155;  // extended-gamut-orange

// 890 colorant-status
constexpr std::int32_t VAL_COLORANT_STATUS_READY = 9990;  // ready
constexpr std::int32_t VAL_NOT_IN_POSITION = 9991;  // not-in-position
// The `empty` of a colorant. A tray that is empty reports 7561 from tray-status instead.
constexpr std::int32_t VAL_COLORANT_STATUS_EMPTY = 9992;  // empty
constexpr std::int32_t VAL_NEAR_EMPTY = 9993;  // near-empty
// Plain `mismatch` belongs to the colorant status. The tray's counterpart has a keyword of its
// own, `stock-mismatch`, 7570.
constexpr std::int32_t VAL_MISMATCH = 9994;  // mismatch
constexpr std::int32_t VAL_OADER_JAM = 9995;  // oader-jam
constexpr std::int32_t VAL_COMM_FAIL = 9996;  // comm-fail
// The keyword starts with a digit, which no C++ identifier may do; the VAL_ in front is what makes
// the name legal.
constexpr std::int32_t VAL_3RD_PARTY_CRU_PRESENTED = 9997;  // 3rd-party-cru-presented

// 892 colorant-type
constexpr std::int32_t VAL_TONER = 10005;  // toner
constexpr std::int32_t VAL_SOLID_INK = 10006;  // solid-ink
constexpr std::int32_t VAL_INK = 10007;  // ink
constexpr std::int32_t VAL_TINTBLOC = 10008;  // tintbloc

// 1084 colorant-use
constexpr std::int32_t VAL_PROCESS = 11102;  // process
constexpr std::int32_t VAL_SPOT = 11103;  // spot
constexpr std::int32_t VAL_GLOSS = 11104;  // gloss

// 337 confirmation-sheet
constexpr std::int32_t VAL_CONFIRMATION_SHEET_NEVER = 8220;  // never
// notification-email-confirmation has the same keyword with the number 11049, hence the long names
// on both sides.
constexpr std::int32_t VAL_CONFIRMATION_SHEET_AFTER_ALL_RECIPIENTS = 8221;  // after-all-recipients
// Its number is far from the 8220 to 8222 of the other three, though the table places it between
// them. A range check over the group would leave it out.
constexpr std::int32_t VAL_EMAIL_CONFIRMATION = 11028;  // email-confirmation
constexpr std::int32_t VAL_ONLY_ON_ALL_ERROR = 8222;  // only-on-all-error

// 186 cover-type
constexpr std::int32_t VAL_PRINT_NONE = 5950;  // print-none
constexpr std::int32_t VAL_PRINT_FRONT = 5951;  // print-front
constexpr std::int32_t VAL_PRINT_BACK = 5952;  // print-back
// wrap-cover-imaging also has a `print-both`, 11005. Its three siblings here keep short names
// because no other group uses their keywords.
constexpr std::int32_t VAL_COVER_TYPE_PRINT_BOTH = 5953;  // print-both

// 623 creator-name-attributes
constexpr std::int32_t VAL_WINDOWS_PS_DRIVER = 8825;  // windows-ps-driver
constexpr std::int32_t VAL_WINDOWS_PCL5E_DRIVER = 8826;  // windows-pcl5e-driver
constexpr std::int32_t VAL_WINDOWS_PCL5C_DRIVER = 8827;  // windows-pcl5c-driver
constexpr std::int32_t VAL_WINDOWS_PCL6_DRIVER = 8828;  // windows-pcl6-driver
constexpr std::int32_t VAL_WINDOWS_RASTER_DRIVER = 8829;  // windows-raster-driver
constexpr std::int32_t VAL_WINDOWS_XPS_DRIVER = 8830;  // windows-xps-driver
constexpr std::int32_t VAL_WINDOWS_PDF_DRIVER = 8831;  // windows-pdf-driver

// 725 custom-object-type
constexpr std::int32_t VAL_CUSTOM_OBJECT_TYPE_IMAGES = 9635;  // images
// One value for text and graphics together. The gloss and white scopes have separate values for
// the two, so this can't be mapped onto one of theirs.
constexpr std::int32_t VAL_TEXT_AND_GRAPHICS = 9636;  // text-and-graphics

// 727 custom-source-space
constexpr std::int32_t VAL_RGB = 9645;  // rgb
constexpr std::int32_t VAL_CMYK = 9646;  // cmyk
constexpr std::int32_t VAL_CIE = 9647;  // cie
// Not to be mixed up with `monochrome-grayscale`, which is 5855, 5971 or 6018 depending on the
// feature, or with `monochrome-custom`, 5972.
constexpr std::int32_t VAL_MONOCHROME = 9648;  // monochrome

// 726 custom-spot-emulation
constexpr std::int32_t VAL_CUSTOM_SPOT_EMULATION_NO = 9640;  // no
// The two names of this pair are uneven: `no` carries the feature's keyword because the language
// keyword `no` (9877) would give the same name, while `yes` stays short. The capitalized `Yes` of
// 660 is another value, 9468.
constexpr std::int32_t VAL_YES = 9641;  // yes

// 615 days-of-week
constexpr std::int32_t VAL_SUNDAY = 8775;  // sunday
constexpr std::int32_t VAL_MONDAY = 8776;  // monday
constexpr std::int32_t VAL_TUESDAY = 8777;  // tuesday
constexpr std::int32_t VAL_WEDNESDAY = 8778;  // wednesday
constexpr std::int32_t VAL_THURSDAY = 8779;  // thursday
constexpr std::int32_t VAL_FRIDAY = 8780;  // friday
// The days follow each other without a gap from Sunday, so value minus 8775 is the weekday as the
// C library counts it in tm_wday: Thursday, 8779, gives 4 and Saturday, 8781, gives 6.
constexpr std::int32_t VAL_SATURDAY = 8781;  // saturday

// 236 document-format
constexpr std::int32_t VAL_APPLICATION_POSTSCRIPT = 8630;  // application/postscript
// The slash, the dot and the hyphen all turn into '_', and the capitals of `PCL` can no longer be
// told from the rest. The keyword can't be rebuilt from the name; take it from the table row.
constexpr std::int32_t VAL_APPLICATION_VND_HP_PCL = 8631;  // application/vnd.hp-PCL
constexpr std::int32_t VAL_APPLICATION_VND_HP_PCLXL = 8632;  // application/vnd.hp-PCLXL
constexpr std::int32_t VAL_APPLICATION_VND_MS_XPSDOCUMENT = 8633;  // application/vnd.ms-xpsdocument
constexpr std::int32_t VAL_APPLICATION_PDF = 8635;  // application/pdf
// Stands after PDF although its number, 8634, is lower than PDF's 8635. Keep the lines in this
// order when comparing the list with the table.
constexpr std::int32_t VAL_APPLICATION_OCTET_STREAM = 8634;  // application/octet-stream

// 934 document-reading-orientation
constexpr std::int32_t VAL_PORTRAIT = 10208;  // portrait
// Three features speak of landscape: this one, tkdv-orientation with `orientation-landscape`
// (10236) and tkdv-ms-orientation with `ms-landscape` (5011). Their numbers are not
// interchangeable.
constexpr std::int32_t VAL_LANDSCAPE = 10209;  // landscape

// 671 embedded-profiles
constexpr std::int32_t VAL_ALWAYS_USE = 9515;  // always-use
constexpr std::int32_t VAL_NEVER_USE = 9516;  // never-use
// The choice between the two fixed answers above it. `automatic` is a keyword of many features,
// among them output-bin with 6380 and print-quality-level with 5475.
constexpr std::int32_t VAL_EMBEDDED_PROFILES_AUTOMATIC = 9517;  // automatic

// 1058 encryption-algorithm
constexpr std::int32_t VAL_ENCRYPTION_ALGORITHM_NONE = 11047;  // none
constexpr std::int32_t VAL_AES_256 = 11048;  // aes-256

// 692 enhancement-level
constexpr std::int32_t VAL_ENHANCEMENT_LEVEL_NONE = 9565;  // none
constexpr std::int32_t VAL_LIGHT = 9566;  // light
constexpr std::int32_t VAL_ENHANCEMENT_LEVEL_STANDARD = 9567;  // standard
// The strength rises with the number: 9565 none, 9566 light, 9567 standard, 9568 heavy. Within the
// group `<` and `>` are therefore meaningful.
constexpr std::int32_t VAL_HEAVY = 9568;  // heavy

// 48 feed-orientation
constexpr std::int32_t VAL_LONG_EDGE_FIRST = 5440;  // long-edge-first
constexpr std::int32_t VAL_SHORT_EDGE_FIRST = 5441;  // short-edge-first
constexpr std::int32_t VAL_NORMAL_EDGE_FIRST = 5442;  // normal-edge-first

// 144 finishings
constexpr std::int32_t VAL_FINISHINGS_3 = 6250;  // 3
// Finishing keywords are numbers written as text, and the value is something else again: the
// keyword `7` has the value 6251. The job state `7` is 8357, which is why both names carry their
// feature.
constexpr std::int32_t VAL_FINISHINGS_7 = 6251;  // 7
// Beware of the short names in this group: VAL_13 is 6252, not 13. The digits are the keyword's
// text, so the constant must not be used where the number itself is wanted.
constexpr std::int32_t VAL_13 = 6252;  // 13
constexpr std::int32_t VAL_14 = 6253;  // 14
constexpr std::int32_t VAL_20 = 6254;  // 20
constexpr std::int32_t VAL_21 = 6255;  // 21
constexpr std::int32_t VAL_22 = 6256;  // 22
// The keywords 20 to 23 have counterparts in run 317 of part 20, `tkdv-20` to `tkdv-23`, with the
// values 8023 to 8026. Those are distinct values of another feature and don't compare equal to
// these.
constexpr std::int32_t VAL_23 = 6257;  // 23
constexpr std::int32_t VAL_28 = 6258;  // 28
constexpr std::int32_t VAL_29 = 6259;  // 29
constexpr std::int32_t VAL_30 = 6260;  // 30
constexpr std::int32_t VAL_31 = 6261;  // 31
constexpr std::int32_t VAL_32 = 6262;  // 32
constexpr std::int32_t VAL_33 = 6263;  // 33
constexpr std::int32_t VAL_34 = 6264;  // 34
// The blocks 28 to 31 and 32 to 35 change places in part 20, so there is no fixed distance to the
// `tkdv-` values: 20 goes from 6254 to 8023 (1769), 28 from 6258 to 8031 (1773) and 32 from 6262
// to 8027 (1765).
constexpr std::int32_t VAL_35 = 6265;  // 35
constexpr std::int32_t VAL_93 = 6266;  // 93
constexpr std::int32_t VAL_94 = 6267;  // 94
// 96 comes before 95 in both table order and number (6268, 6269), so the value can't be computed
// from the keyword even inside this short block.
constexpr std::int32_t VAL_96 = 6268;  // 96
constexpr std::int32_t VAL_95 = 6269;  // 95
constexpr std::int32_t VAL_90 = 6270;  // 90
constexpr std::int32_t VAL_91 = 6271;  // 91
constexpr std::int32_t VAL_92 = 6272;  // 92
// From here on the keywords jump about, 1011, 1008, 50, 52, while the values go on rising by one.
// Look the value up; don't derive it.
constexpr std::int32_t VAL_1011 = 6273;  // 1011
constexpr std::int32_t VAL_1008 = 6274;  // 1008
constexpr std::int32_t VAL_50 = 6275;  // 50
constexpr std::int32_t VAL_52 = 6276;  // 52
constexpr std::int32_t VAL_110 = 6277;  // 110
constexpr std::int32_t VAL_111 = 6278;  // 111
constexpr std::int32_t VAL_1000 = 6279;  // 1000
constexpr std::int32_t VAL_1001 = 6280;  // 1001
constexpr std::int32_t VAL_1003 = 6281;  // 1003
constexpr std::int32_t VAL_1004 = 6282;  // 1004
constexpr std::int32_t VAL_1005 = 6283;  // 1005
constexpr std::int32_t VAL_1012 = 6284;  // 1012
constexpr std::int32_t VAL_2000 = 6285;  // 2000
// The numbers skip from 6285 to 6287 here; no constant in this list has 6286. A loop over the
// numeric range must allow for values without a name.
constexpr std::int32_t VAL_255 = 6287;  // 255
constexpr std::int32_t VAL_257 = 6288;  // 257
constexpr std::int32_t VAL_254 = 6289;  // 254
// The block 254 to 257 is entered as 255, 257, 254, 256, with the values 6287 to 6290 in that
// order.
constexpr std::int32_t VAL_256 = 6290;  // 256
constexpr std::int32_t VAL_40 = 6291;  // 40
constexpr std::int32_t VAL_41 = 6292;  // 41
constexpr std::int32_t VAL_42 = 6293;  // 42
// For 40 to 43 the distance to run 955 of part 20 does stay the same, 3951: 6291 goes to 10242
// (`tkdv-40`) and 6294 to 10245 (`tkdv-43`).
constexpr std::int32_t VAL_43 = 6294;  // 43
constexpr std::int32_t VAL_44 = 6295;  // 44
constexpr std::int32_t VAL_45 = 6296;  // 45
constexpr std::int32_t VAL_46 = 6297;  // 46
constexpr std::int32_t VAL_47 = 6298;  // 47
// The keyword `5` is also a job state (8355) and an input tray (7124), so a bare VAL_5 would not
// say which one is meant.
constexpr std::int32_t VAL_FINISHINGS_5 = 6299;  // 5
constexpr std::int32_t VAL_113 = 6300;  // 113
// The finishings go on in a second block of numbers, 11257 and up, after 6300. Any check for "is a
// finishing" has to cover both blocks.
constexpr std::int32_t VAL_259 = 11257;  // 259
constexpr std::int32_t VAL_260 = 11258;  // 260
constexpr std::int32_t VAL_261 = 11281;  // 261
// 261 and 262 have the numbers 11281 and 11282, higher than those of 263 to 266 that follow them.
constexpr std::int32_t VAL_262 = 11282;  // 262
constexpr std::int32_t VAL_263 = 11260;  // 263
// The last four are crossed in pairs: 263 is 11260 and 264 is 11259, 265 is 11262 and 266 is
// 11261. Assuming that keyword and value rise together would swap the finishings of a pair.
constexpr std::int32_t VAL_264 = 11259;  // 264
constexpr std::int32_t VAL_265 = 11262;  // 265
constexpr std::int32_t VAL_266 = 11261;  // 266

// 73 form-cycle-type
constexpr std::int32_t VAL_FORM_CYCLE_START = 5570;  // form-cycle-start
constexpr std::int32_t VAL_AUTO_CYCLE = 5571;  // auto-cycle

// 815 grain-compensation
constexpr std::int32_t VAL_GRAIN_COMPENSATION_OFF = 9802;  // off
// `off` has the lower number here. In pairs such as tkdv-dev-accounting-save-ids (7650 on, 7651
// off) it is the other way round, so don't derive a bool from the order.
constexpr std::int32_t VAL_GRAIN_COMPENSATION_ON = 9803;  // on

// 1071 hash-algorithm
constexpr std::int32_t VAL_SHA_256 = 11063;  // sha-256

// 101 highlight-colorant
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_RED = 5750;  // red
// This group and highlight-map-color list the same fourteen keywords in the same order, exactly 50
// apart: red is 5750 and 5800, use-ready is 5763 and 5813. A value inserted in one group alone
// would break that correspondence.
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_GREEN = 5751;  // green
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_BLUE = 5752;  // blue
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_CYAN = 5753;  // cyan
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_MAGENTA = 5754;  // magenta
// The order here is not that of the `colorant` group: black is the sixth entry here and the first
// there (9960).
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_BLACK = 5755;  // black
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_CARDINAL = 5756;  // cardinal
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_ROYAL = 5757;  // royal
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_RUBY = 5758;  // ruby
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_VIOLET = 5759;  // violet
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_BROWN = 5760;  // brown
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_YELLOW = 5761;  // yellow
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_OTHER = 5762;  // other
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_USE_READY = 5763;  // use-ready

// 104 highlight-colorant-mismatch
constexpr std::int32_t VAL_HIGHLIGHT_COLORANT_MISMATCH_USE_READY = 5900;  // use-ready
constexpr std::int32_t VAL_HOLD = 5901;  // hold
// An action, `abort`. The state of a job that has been aborted is `aborted`, 9917, under
// which-jobs.
constexpr std::int32_t VAL_ABORT = 5902;  // abort
// The action again, as opposed to the printer state `stopped`, 10017.
constexpr std::int32_t VAL_STOP = 5903;  // stop

// 103 highlight-map
constexpr std::int32_t VAL_OBJECT_BASED = 5850;  // object-based
constexpr std::int32_t VAL_PICTORIAL = 5851;  // pictorial
constexpr std::int32_t VAL_PRESENTATION = 5852;  // presentation
constexpr std::int32_t VAL_COLOR_TABLES = 5853;  // color-tables
constexpr std::int32_t VAL_COLOR_TO_HIGHLIGHT = 5854;  // color-to-highlight
// Parts 16 to 35 give this keyword twice more, as 5971 and 6018. Those names carry their feature,
// and the short name stays with highlight-map.
constexpr std::int32_t VAL_MONOCHROME_GRAYSCALE = 5855;  // monochrome-grayscale

// 102 highlight-map-color
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_RED = 5800;  // red
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_GREEN = 5801;  // green
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_BLUE = 5802;  // blue
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_CYAN = 5803;  // cyan
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_MAGENTA = 5804;  // magenta
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_BLACK = 5805;  // black
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_CARDINAL = 5806;  // cardinal
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_ROYAL = 5807;  // royal
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_RUBY = 5808;  // ruby
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_VIOLET = 5809;  // violet
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_BROWN = 5810;  // brown
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_YELLOW = 5811;  // yellow
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_OTHER = 5812;  // other
// The last of the fourteen. Like its twin 5763 it asks for whatever colorant is ready instead of
// naming a color, so a table of color names needs a case for it.
constexpr std::int32_t VAL_HIGHLIGHT_MAP_COLOR_USE_READY = 5813;  // use-ready

// 943 hold-for-authentication
constexpr std::int32_t VAL_HOLD_FOR_AUTHENTICATION_NONE = 10220;  // none
// installable-hold-for-authentication-actual has the same keyword as 10216, beside a `pin` that
// this group doesn't have.
constexpr std::int32_t VAL_HOLD_FOR_AUTHENTICATION_USER_ID = 10221;  // user-id

// 913 host-address-type
constexpr std::int32_t VAL_IPV4 = 10097;  // ipv4
constexpr std::int32_t VAL_IPV6 = 10098;  // ipv6
constexpr std::int32_t VAL_MAC = 10099;  // mac

// 957 image-enhancement
constexpr std::int32_t VAL_IMAGE_ENHANCEMENT_OFF = 10246;  // off
constexpr std::int32_t VAL_OPTIMAL_IMAGE_QUALITY = 10247;  // optimal-image-quality
// The four numbers between 10247 and this one belong to tkdv-image-assist-threshold, so the group
// is not a closed range.
constexpr std::int32_t VAL_IMAGE_ENHANCEMENT_AUTOMATIC = 10252;  // automatic

// 59 imposition-template
constexpr std::int32_t VAL_IMPOSITION_TEMPLATE_NONE = 5510;  // none
constexpr std::int32_t VAL_SIGNATURE = 5511;  // signature

// 546 installable-ascii-job-ticket-actual
constexpr std::int32_t VAL_ASCII_JOB_TICKET_ALLOWED = 8700;  // ascii-job-ticket-allowed
constexpr std::int32_t VAL_ASCII_JOB_TICKET_REQUIRED = 8701;  // ascii-job-ticket-required

// 814 installable-authentication-module-actual
constexpr std::int32_t VAL_COMMON_ACCESS_CARD_PIV = 9815;  // common-access-card-piv
// The long form is the plain result of the name rule: the keyword is just `none`, and everything
// before it is the feature.
constexpr std::int32_t VAL_INSTALLABLE_AUTHENTICATION_MODULE_ACTUAL_NONE = 9816;  // none

// 265 installable-booklet-module-actual
constexpr std::int32_t VAL_INSTALLABLE_BOOKLET_MODULE_ACTUAL_INSTALLED = 7835;  // installed
// `installed` comes first here, with 7835. The duplex unit has `not-installed` first, 7860 and
// 7861, so the lower number doesn't mean "absent".
constexpr std::int32_t VAL_INSTALLABLE_BOOKLET_MODULE_ACTUAL_NOT_INSTALLED = 7836;  // not-installed

// 756 installable-coil-punch-unit-actual
constexpr std::int32_t VAL_INSTALLABLE_COIL_PUNCH_UNIT_ACTUAL_INSTALLED = 9700;  // installed
constexpr std::int32_t VAL_INSTALLABLE_COIL_PUNCH_UNIT_ACTUAL_NOT_INSTALLED = 9701;  // not-installed
// Besides installed and not-installed this feature has two specific units, 11160 and 11161. A test
// for equality with the `installed` value, 9700, doesn't match them.
constexpr std::int32_t VAL_DORNEL_ISO = 11160;  // dornel-iso
constexpr std::int32_t VAL_DORNEL_ANSI = 11161;  // dornel-ansi

// 1069 installable-document-encryption-actual
constexpr std::int32_t VAL_INSTALLABLE_DOCUMENT_ENCRYPTION_ACTUAL_NOT_INSTALLED = 11061;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_DOCUMENT_ENCRYPTION_ACTUAL_INSTALLED = 11062;  // installed

// 1125 installable-document-encryption-all-job-actual
constexpr std::int32_t VAL_INSTALLABLE_DOCUMENT_ENCRYPTION_ALL_JOB_ACTUAL_NOT_INSTALLED = 11215;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_DOCUMENT_ENCRYPTION_ALL_JOB_ACTUAL_INSTALLED = 11216;  // installed
// A third state beside the usual pair. Testing for `installed` (11216) misses it, while testing
// against `not-installed` (11215) takes it in.
constexpr std::int32_t VAL_MANUALLY_INSTALLED = 11217;  // manually-installed

// 271 installable-duplex-unit-actual
constexpr std::int32_t VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_NOT_INSTALLED = 7860;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_DUPLEX_UNIT_ACTUAL_INSTALLED = 7861;  // installed

// 493 installable-enhanced-image-quality-actual
constexpr std::int32_t VAL_INSTALLABLE_ENHANCED_IMAGE_QUALITY_ACTUAL_NOT_INSTALLED = 8670;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_ENHANCED_IMAGE_QUALITY_ACTUAL_INSTALLED = 8671;  // installed

// 1092 installable-envelope-media-actual
constexpr std::int32_t VAL_INSTALLABLE_ENVELOPE_MEDIA_ACTUAL_ENABLED = 11145;  // enabled
// The keywords are lower case here, `enabled` and `disabled`, and capitalized in features such as
// tkdv-banner-sheet. Both spellings give the same upper-case name, so the names need the feature
// even though the texts differ.
constexpr std::int32_t VAL_INSTALLABLE_ENVELOPE_MEDIA_ACTUAL_DISABLED = 11146;  // disabled

// 933 installable-envelope-tray-actual
constexpr std::int32_t VAL_INSTALLABLE_ENVELOPE_TRAY_ACTUAL_NOT_INSTALLED = 9822;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_ENVELOPE_TRAY_ACTUAL_INSTALLED = 9823;  // installed

// 1051 installable-fax-email-notification-actual
constexpr std::int32_t VAL_INSTALLABLE_FAX_EMAIL_NOTIFICATION_ACTUAL_NOT_INSTALLED = 11035;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_FAX_EMAIL_NOTIFICATION_ACTUAL_INSTALLED = 11036;  // installed

// 266 installable-fax-out-actual
constexpr std::int32_t VAL_INSTALLABLE_FAX_OUT_ACTUAL_NOT_INSTALLED = 7920;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_FAX_OUT_ACTUAL_INSTALLED = 7921;  // installed

// 489 installable-finisher-dfa-actual
constexpr std::int32_t VAL_INSTALLABLE_FINISHER_DFA_ACTUAL_NOT_INSTALLED = 8640;  // not-installed
constexpr std::int32_t VAL_DFA_FINISHER = 8641;  // dfa-finisher
// The output delivery unit has an `sbm` of its own, 7813. Which number applies depends on the
// feature being read.
constexpr std::int32_t VAL_INSTALLABLE_FINISHER_DFA_ACTUAL_SBM = 8642;  // sbm

// 270 installable-hard-drive-actual
constexpr std::int32_t VAL_INSTALLABLE_HARD_DRIVE_ACTUAL_NOT_INSTALLED = 7858;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_HARD_DRIVE_ACTUAL_INSTALLED = 7859;  // installed

// 981 installable-heavy-duty-media-kit-actual
constexpr std::int32_t VAL_INSTALLABLE_HEAVY_DUTY_MEDIA_KIT_ACTUAL_INSTALLED = 10311;  // installed
constexpr std::int32_t VAL_INSTALLABLE_HEAVY_DUTY_MEDIA_KIT_ACTUAL_NOT_INSTALLED = 10312;  // not-installed

// 653 installable-high-capacity-feeder-actual
constexpr std::int32_t VAL_INSTALLABLE_HIGH_CAPACITY_FEEDER_ACTUAL_NOT_INSTALLED = 9435;  // not-installed
constexpr std::int32_t VAL_HCF = 9436;  // hcf
// The high-capacity feeder has its values in three places: 9435 and 9436, 9888 and 9889, then
// 10286. Compare by name, not by range.
constexpr std::int32_t VAL_HCF_OVERSIZED = 9888;  // hcf-oversized
constexpr std::int32_t VAL_HCF_OVERSIZED_2_TRAYS = 9889;  // hcf-oversized-2-trays
constexpr std::int32_t VAL_HCF_2_TRAYS = 10286;  // hcf-2-trays

// 1012 installable-high-capacity-stacker-actual
constexpr std::int32_t VAL_INSTALLABLE_HIGH_CAPACITY_STACKER_ACTUAL_NOT_INSTALLED = 10344;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_HIGH_CAPACITY_STACKER_ACTUAL_INSTALLED = 10345;  // installed

// 942 installable-hold-for-authentication-actual
constexpr std::int32_t VAL_PIN = 10215;  // pin
// Same keyword as in hold-for-authentication, 10221. This one belongs to the installable feature,
// the other to the setting.
constexpr std::int32_t VAL_INSTALLABLE_HOLD_FOR_AUTHENTICATION_ACTUAL_USER_ID = 10216;  // user-id

// 264 installable-hole-punch-unit-actual
constexpr std::int32_t VAL_PUNCH_UNKNOWN = 7830;  // punch-unknown
// `punch-unknown`, 7830, stands beside this value. A test for anything other than `not-installed`
// therefore also accepts a unit whose kind isn't known.
constexpr std::int32_t VAL_INSTALLABLE_HOLE_PUNCH_UNIT_ACTUAL_NOT_INSTALLED = 7831;  // not-installed
constexpr std::int32_t VAL_PUNCH_3_HOLE_STACK = 7832;  // punch-3-hole-stack
constexpr std::int32_t VAL_PUNCH_2_AND_4_HOLE_STACK = 7833;  // punch-2-and-4-hole-stack
// The first block ends here: the next number, 7835, is already the `installed` of the booklet
// module. The remaining punch units follow from 7862 on.
constexpr std::int32_t VAL_PUNCH_2_AND_3_HOLE_STACK = 7834;  // punch-2-and-3-hole-stack
constexpr std::int32_t VAL_PUNCH_2_3_4_HOLE_STACK = 7862;  // punch-2-3-4-hole-stack
constexpr std::int32_t VAL_PUNCH_4_HOLE_STACK = 7870;  // punch-4-hole-stack
constexpr std::int32_t VAL_PUNCH_2_HOLE_STACK = 7879;  // punch-2-hole-stack
// The same pair of hole counts exists with three endings: `-stack` is 7833, no ending is 7880 and
// `-sheet` is 10281. Matching on the start of the keyword would merge three values.
constexpr std::int32_t VAL_PUNCH_2_AND_4_HOLE = 7880;  // punch-2-and-4-hole
constexpr std::int32_t VAL_PUNCH_2_AND_3_HOLE = 7881;  // punch-2-and-3-hole
constexpr std::int32_t VAL_PUNCH_2_AND_3_HOLE_SHEET = 10280;  // punch-2-and-3-hole-sheet
constexpr std::int32_t VAL_PUNCH_2_AND_4_HOLE_SHEET = 10281;  // punch-2-and-4-hole-sheet
// The `-sheet` forms cover 2 and 3, 2 and 4, and 4 holes. There is no sheet form of the
// `punch-2-3-4-hole` or `punch-3-hole` units in this group.
constexpr std::int32_t VAL_PUNCH_4_HOLE_SHEET = 10282;  // punch-4-hole-sheet

// 262 installable-input-paper-trays-actual
constexpr std::int32_t VAL_TRAYS_INSTALLED = 7780;  // trays-installed
constexpr std::int32_t VAL_INSTALLABLE_INPUT_PAPER_TRAYS_ACTUAL_NOT_INSTALLED = 7781;  // not-installed
// A total number of trays. The `extra` keywords below count something else: `2-extra-trays` is
// 7785 and `2-trays` is 7782.
constexpr std::int32_t VAL_2_TRAYS = 7782;  // 2-trays
constexpr std::int32_t VAL_4_TRAYS = 7783;  // 4-trays
constexpr std::int32_t VAL_1_EXTRA_TRAY = 7784;  // 1-extra-tray
constexpr std::int32_t VAL_2_EXTRA_TRAYS = 7785;  // 2-extra-trays
// The extra-tray values 7784 to 7786 give the count as value minus 7783, but `4-extra-trays`
// breaks the run with 8880.
constexpr std::int32_t VAL_3_EXTRA_TRAYS = 7786;  // 3-extra-trays
constexpr std::int32_t VAL_5_TRAYS = 7867;  // 5-trays
constexpr std::int32_t VAL_5_TRAYS_HIGH_CAPACITY_TANDEM_TRAY = 7868;  // 5-trays-high-capacity-tandem-tray
// A second way to say that something is absent, apart from `not-installed` (7781): here it is the
// extra trays that are absent.
constexpr std::int32_t VAL_EXTRA_TRAYS_NOT_INSTALLED = 7869;  // extra-trays-not-installed
constexpr std::int32_t VAL_3_TRAYS = 7871;  // 3-trays
constexpr std::int32_t VAL_3_TRAYS_STM = 11170;  // 3-trays-stm
// Follows 11170 with the lower number 11169; the two lines keep the table's order.
constexpr std::int32_t VAL_3_TRAYS_1TM = 11169;  // 3-trays-1tm
constexpr std::int32_t VAL_4_EXTRA_TRAYS = 8880;  // 4-extra-trays
constexpr std::int32_t VAL_1_TRAY = 8881;  // 1-tray
constexpr std::int32_t VAL_6_TRAYS = 8882;  // 6-trays
constexpr std::int32_t VAL_4_TRAYS_HIGH_CAPACITY_TANDEM_TRAY = 8883;  // 4-trays-high-capacity-tandem-tray
constexpr std::int32_t VAL_3_TRAYS_HIGH_CAPACITY = 9422;  // 3-trays-high-capacity
// 5 comes before 4 in this block: 9422 is three trays, 9423 five and 9424 four. Adding the tray
// count to a base would swap the last two.
constexpr std::int32_t VAL_5_TRAYS_HIGH_CAPACITY = 9423;  // 5-trays-high-capacity
constexpr std::int32_t VAL_4_TRAYS_HIGH_CAPACITY = 9424;  // 4-trays-high-capacity
constexpr std::int32_t VAL_6_TRAYS_HIGH_CAPACITY = 10182;  // 6-trays-high-capacity
// For five, four and six trays the tandem form is a separate value from the plain high-capacity
// form, here 10183 against 10182.
constexpr std::int32_t VAL_6_TRAYS_HIGH_CAPACITY_TANDEM_TRAY = 10183;  // 6-trays-high-capacity-tandem-tray
// The largest tray count of the group, with a number far from all the others. The list has grown
// piece by piece across several number blocks, so the order of the values doesn't follow the tray
// count.
constexpr std::int32_t VAL_7_TRAYS = 11111;  // 7-trays

// 458 installable-inserter-unit-actual
constexpr std::int32_t VAL_INSTALLABLE_INSERTER_UNIT_ACTUAL_NOT_INSTALLED = 8300;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_INSERTER_UNIT_ACTUAL_INSTALLED = 8301;  // installed

// 267 installable-job-storage-actual
constexpr std::int32_t VAL_INSTALLABLE_JOB_STORAGE_ACTUAL_NOT_INSTALLED = 8310;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_JOB_STORAGE_ACTUAL_INSTALLED = 8311;  // installed
constexpr std::int32_t VAL_HARD_DRIVE = 8312;  // hard-drive
constexpr std::int32_t VAL_SECURE_DIGITAL_CARD = 8313;  // secure-digital-card
// Job storage can name its medium. `ram-disk` is a value here, while installable-ram-disk-actual
// (1016) is a feature with an installed value of its own, 10632. Reading one doesn't read the
// other.
constexpr std::int32_t VAL_RAM_DISK = 8314;  // ram-disk

// 1007 installable-mailbox-unit-actual
constexpr std::int32_t VAL_INSTALLABLE_MAILBOX_UNIT_ACTUAL_NOT_INSTALLED = 10337;  // not-installed
// The installed state of this unit is told by its number of bins, so there is no `installed`
// keyword in the group. The output bin called `mailbox-10` is a different value, 6402.
constexpr std::int32_t VAL_MAILBOX_BINS_10 = 10338;  // mailbox-bins-10

// 1122 installable-output-bin-center-actual
constexpr std::int32_t VAL_INSTALLABLE_OUTPUT_BIN_CENTER_ACTUAL_NOT_INSTALLED = 11209;  // not-installed
// `installed` has the lower number, 11208, but the second place in the table.
constexpr std::int32_t VAL_INSTALLABLE_OUTPUT_BIN_CENTER_ACTUAL_INSTALLED = 11208;  // installed

// 826 installable-output-bin-side-actual
constexpr std::int32_t VAL_INSTALLABLE_OUTPUT_BIN_SIDE_ACTUAL_NOT_INSTALLED = 9820;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_OUTPUT_BIN_SIDE_ACTUAL_INSTALLED = 9821;  // installed

// 263 installable-output-delivery-unit-actual
constexpr std::int32_t VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_INSTALLED = 7787;  // installed
constexpr std::int32_t VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_NOT_INSTALLED = 7788;  // not-installed
constexpr std::int32_t VAL_OFFSET_CATCH_TRAY = 7789;  // offset-catch-tray
// The catch trays exist alone and combined with a mailbox or a stapler, 7789 to 7794. Offset and
// simple alternate, so a combination always has its simple form one number higher.
constexpr std::int32_t VAL_SIMPLE_CATCH_TRAY = 7790;  // simple-catch-tray
constexpr std::int32_t VAL_OCT_MAILBOX = 7791;  // oct-mailbox
constexpr std::int32_t VAL_SCT_MAILBOX = 7792;  // sct-mailbox
constexpr std::int32_t VAL_OCT_MAILBOX_STAPLER = 7793;  // oct-mailbox-stapler
constexpr std::int32_t VAL_SCT_MAILBOX_STAPLER = 7794;  // sct-mailbox-stapler
constexpr std::int32_t VAL_BASIC_OFFICE_FINISHER = 7795;  // basic-office-finisher
constexpr std::int32_t VAL_OFFICE_FINISHER = 7796;  // office-finisher
constexpr std::int32_t VAL_ADVANCED_OFFICE_FINISHER = 7797;  // advanced-office-finisher
constexpr std::int32_t VAL_STANDARD_FINISHER = 7798;  // standard-finisher
constexpr std::int32_t VAL_PROFESSIONAL_FINISHER = 7799;  // professional-finisher
// Also the beginning of three longer keywords, 7816 to 7818. Compare the whole keyword, not its
// start.
constexpr std::int32_t VAL_DFA_COMPLIANT = 7800;  // dfa-compliant
constexpr std::int32_t VAL_HCS = 7801;  // hcs
constexpr std::int32_t VAL_EHCS = 7802;  // ehcs
constexpr std::int32_t VAL_HCSS = 7803;  // hcss
constexpr std::int32_t VAL_HVF = 7804;  // hvf
constexpr std::int32_t VAL_HVF_BM = 7805;  // hvf-bm
// The numbers skip from 7805 to 7807; no constant in this list has 7806.
constexpr std::int32_t VAL_D_CLASS_FINISHER = 7807;  // d-class-finisher
constexpr std::int32_t VAL_D_CLASS_FINISHER_ADVANCED = 7808;  // d-class-finisher-advanced
constexpr std::int32_t VAL_D_CLASS_FINISHER_PROFESSIONAL = 7809;  // d-class-finisher-professional
constexpr std::int32_t VAL_D_CLASS_FINISHER_PRODUCTION = 7810;  // d-class-finisher-production
constexpr std::int32_t VAL_C_CLASS_FINISHER_ADVANCED = 7811;  // c-class-finisher-advanced
constexpr std::int32_t VAL_C_CLASS_FINISHER_PROFESSIONAL = 7812;  // c-class-finisher-professional
// The finisher feature 489 has the same keyword as 8642, so each of the two names carries its
// feature.
constexpr std::int32_t VAL_INSTALLABLE_OUTPUT_DELIVERY_UNIT_ACTUAL_SBM = 7813;  // sbm
constexpr std::int32_t VAL_STANDARD_FINISHER_MAIN = 7814;  // standard-finisher-main
constexpr std::int32_t VAL_STANDARD_FINISHER_SB = 7815;  // standard-finisher-sb
constexpr std::int32_t VAL_DFA_COMPLIANT_MAIN = 7816;  // dfa-compliant-main
constexpr std::int32_t VAL_DFA_COMPLIANT_SB = 7817;  // dfa-compliant-sb
constexpr std::int32_t VAL_DFA_COMPLIANT_CUSTOM = 7818;  // dfa-compliant-custom
constexpr std::int32_t VAL_EHCS_80 = 7819;  // ehcs-80
// One letter separates this from the line above: `ehcs-80` is 7819 and `ehcss-80` is 7820. The
// same holds for `ehcs` (7802) and `hcss` (7803), so check the spelling when picking one.
constexpr std::int32_t VAL_EHCSS_80 = 7820;  // ehcss-80
constexpr std::int32_t VAL_HCS_DFA = 7821;  // hcs-dfa
constexpr std::int32_t VAL_CSS = 7822;  // css
// No constant in this list has 7823, the number before this one.
constexpr std::int32_t VAL_PROFESSIONAL_MFF = 7824;  // professional-mff
constexpr std::int32_t VAL_BFM = 7825;  // bfm
constexpr std::int32_t VAL_FTM = 7826;  // ftm
constexpr std::int32_t VAL_BFM_BFM = 7827;  // bfm-bfm
constexpr std::int32_t VAL_BFM_FTM = 7828;  // bfm-ftm
// The first long block ends at 7829, because 7830 to 7834 belong to the hole punch unit. The
// delivery units resume at 7864.
constexpr std::int32_t VAL_BFM_BFM_FTM = 7829;  // bfm-bfm-ftm
constexpr std::int32_t VAL_B_TYPE_FINISHER = 7864;  // b-type-finisher
constexpr std::int32_t VAL_C_TYPE_FINISHER = 7865;  // c-type-finisher
constexpr std::int32_t VAL_C_TYPE_FINISHER_BOOKLET_MAKER = 7866;  // c-type-finisher-booklet-maker
constexpr std::int32_t VAL_SBM_FOLDER = 7872;  // sbm-folder
constexpr std::int32_t VAL_PH_STACKER = 7873;  // ph-stacker
constexpr std::int32_t VAL_PH_ADVANCED = 7874;  // ph-advanced
constexpr std::int32_t VAL_PH_PROFESSIONAL = 7875;  // ph-professional
constexpr std::int32_t VAL_PROFESSIONAL_PLUS_MFF = 7942;  // professional-plus-mff
// `ftms` is not `ftm`: the pairs are 7943 against 7826, and with `bfm-` in front 7944 against
// 7828.
constexpr std::int32_t VAL_FTMS = 7943;  // ftms
constexpr std::int32_t VAL_BFM_FTMS = 7944;  // bfm-ftms
constexpr std::int32_t VAL_FTMS_FTMS = 7945;  // ftms-ftms
constexpr std::int32_t VAL_BFM_FTMS_FTMS = 7946;  // bfm-ftms-ftms
constexpr std::int32_t VAL_BFM_BFM_FTMS = 7947;  // bfm-bfm-ftms
constexpr std::int32_t VAL_PH_PROFESSIONAL_2 = 7948;  // ph-professional-2
constexpr std::int32_t VAL_HCS_HCS = 7949;  // hcs-hcs
constexpr std::int32_t VAL_HCS_HCS_DFA = 7950;  // hcs-hcs-dfa
// From here the table goes on with 8885, and the same finisher with one `hcs` or none is 8892 and
// 8891. The longer chain thus has the lower number.
constexpr std::int32_t VAL_D3_CLASS_FINISHER_HCS_HCS = 7951;  // d3-class-finisher-hcs-hcs
constexpr std::int32_t VAL_OUTPUT_BIN_500_SHEET = 8885;  // output-bin-500-sheet
constexpr std::int32_t VAL_D_BOOKLET_MAKER = 8886;  // d-booklet-maker
constexpr std::int32_t VAL_D_BOOKLET_MAKER_FOLD = 8887;  // d-booklet-maker-fold
constexpr std::int32_t VAL_A_TYPE_FINISHER = 8888;  // a-type-finisher
constexpr std::int32_t VAL_TYPE_SB = 8889;  // type-sb
constexpr std::int32_t VAL_TYPE_SB_BOOKLET_MAKER = 8890;  // type-sb-booklet-maker
constexpr std::int32_t VAL_D3_CLASS_FINISHER = 8891;  // d3-class-finisher
constexpr std::int32_t VAL_D3_CLASS_FINISHER_HCS = 8892;  // d3-class-finisher-hcs
// A keyword of its own that starts like `professional-mff`, 7824. A match on the beginning of the
// text would take one for the other.
constexpr std::int32_t VAL_PROFESSIONAL_MFF_TARNWICK = 8893;  // professional-mff-tarnwick
constexpr std::int32_t VAL_MAIN_TRAY = 8894;  // main-tray
constexpr std::int32_t VAL_OFFICE_FINISHER_BOOKLET_MAKER = 8895;  // office-finisher-booklet-maker
constexpr std::int32_t VAL_AB_TYPE_FINISHER = 8896;  // ab-type-finisher
constexpr std::int32_t VAL_D_FOLD = 9890;  // d-fold
constexpr std::int32_t VAL_STANDARD_FINISHER_FTM = 10287;  // standard-finisher-ftm
constexpr std::int32_t VAL_BOOKLET_FINISHER = 10288;  // booklet-finisher
constexpr std::int32_t VAL_HCS_STANDARD_FINISHER = 10289;  // hcs-standard-finisher
// 10290 and 10291, the numbers between the line above and this one, are output bins (`tray-hcs`
// and `stacker-hcs`). A range from 10287 to 10293 would mix bins with finishers.
constexpr std::int32_t VAL_HCS_BOOKLET_FINISHER = 10292;  // hcs-booklet-finisher
constexpr std::int32_t VAL_HCS_STANDARD_FINISHER_FTM = 10293;  // hcs-standard-finisher-ftm
constexpr std::int32_t VAL_HCS_HCS_STANDARD_FINISHER = 10341;  // hcs-hcs-standard-finisher
constexpr std::int32_t VAL_HCS_HCS_BOOKLET_MAKER_FINISHER = 10342;  // hcs-hcs-booklet-maker-finisher
constexpr std::int32_t VAL_HCS_HCS_STANDARD_FINISHER_FTM = 10609;  // hcs-hcs-standard-finisher-ftm
constexpr std::int32_t VAL_PSK = 7952;  // psk
constexpr std::int32_t VAL_PSK_PSK = 7953;  // psk-psk
constexpr std::int32_t VAL_PSK_PSK_PSK = 7954;  // psk-psk-psk
// The number of `psk` links can be counted from the value: 7951 plus the count alone, 7955 plus
// the count after `bfm`, and 7959 plus the count after `bfm-bfm`. Three links give 7954, 7958 and
// 7962. This holds for one to four links.
constexpr std::int32_t VAL_PSK_PSK_PSK_PSK = 7955;  // psk-psk-psk-psk
constexpr std::int32_t VAL_BFM_PSK = 7956;  // bfm-psk
constexpr std::int32_t VAL_BFM_PSK_PSK = 7957;  // bfm-psk-psk
constexpr std::int32_t VAL_BFM_PSK_PSK_PSK = 7958;  // bfm-psk-psk-psk
constexpr std::int32_t VAL_BFM_PSK_PSK_PSK_PSK = 7959;  // bfm-psk-psk-psk-psk
constexpr std::int32_t VAL_BFM_BFM_PSK = 7960;  // bfm-bfm-psk
constexpr std::int32_t VAL_BFM_BFM_PSK_PSK = 7961;  // bfm-bfm-psk-psk
constexpr std::int32_t VAL_BFM_BFM_PSK_PSK_PSK = 7962;  // bfm-bfm-psk-psk-psk
constexpr std::int32_t VAL_BFM_BFM_PSK_PSK_PSK_PSK = 7963;  // bfm-bfm-psk-psk-psk-psk
constexpr std::int32_t VAL_HCS_ADVANCED_FINISHER = 11015;  // hcs-advanced-finisher
constexpr std::int32_t VAL_HCS_PROFESSIONAL_FINISHER = 11016;  // hcs-professional-finisher
constexpr std::int32_t VAL_BR_FINISHER = 11059;  // br-finisher
constexpr std::int32_t VAL_BR_FINISHER_BOOKLET_MAKER = 11060;  // br-finisher-booklet-maker
constexpr std::int32_t VAL_STANDARD_FINISHER_PSK = 7964;  // standard-finisher-psk
constexpr std::int32_t VAL_STANDARD_FINISHER_PSK_PSK = 7965;  // standard-finisher-psk-psk
// Same counting as for the other chains, here 7963 plus the number of `psk` links, but only up to
// three: 7967 has no constant in this list.
constexpr std::int32_t VAL_STANDARD_FINISHER_PSK_PSK_PSK = 7966;  // standard-finisher-psk-psk-psk
constexpr std::int32_t VAL_PR_FINISHER = 11184;  // pr-finisher
constexpr std::int32_t VAL_PR_FINISHER_FTM = 11185;  // pr-finisher-ftm
// The plain `pr-finisher` has its `ftm` form at 11185 and its booklet maker at 11186.
constexpr std::int32_t VAL_PR_FINISHER_BOOKLET_MAKER = 11186;  // pr-finisher-booklet-maker
constexpr std::int32_t VAL_HCS_PR_FINISHER = 11187;  // hcs-pr-finisher
// In the `hcs` rows the booklet maker comes before `ftm`, the reverse of the rows without it.
// Adding 3 therefore works for the plain finisher (11184 to 11187) but turns `ftm` (11185) into
// the booklet maker (11188).
constexpr std::int32_t VAL_HCS_PR_FINISHER_BOOKLET_MAKER = 11188;  // hcs-pr-finisher-booklet-maker
constexpr std::int32_t VAL_HCS_PR_FINISHER_FTM = 11189;  // hcs-pr-finisher-ftm
constexpr std::int32_t VAL_HCS_HCS_PR_FINISHER = 11190;  // hcs-hcs-pr-finisher
// The two `hcs` blocks do agree in order, so adding 3 is right between them: 11188 to 11191 for
// the booklet maker and 11189 to 11192 for `ftm`.
constexpr std::int32_t VAL_HCS_HCS_PR_FINISHER_BOOKLET_MAKER = 11191;  // hcs-hcs-pr-finisher-booklet-maker
constexpr std::int32_t VAL_HCS_HCS_PR_FINISHER_FTM = 11192;  // hcs-hcs-pr-finisher-ftm
// Continues the numbers that stopped at `ab-type-finisher`, 8896, although many other values stand
// between them in the table.
constexpr std::int32_t VAL_GA_TYPE_FINISHER = 8897;  // ga-type-finisher
constexpr std::int32_t VAL_A4_TYPE_FINISHER = 8898;  // a4-type-finisher
constexpr std::int32_t VAL_OFFICE_FINISHER_STAPLE_FREE_STAPLE = 11263;  // office-finisher-staple-free-staple
// Starts with the whole keyword of the line above, and both start with `office-finisher` (7796).
// The four office finisher forms, this one, 11263, 8895 and 7796, need a full comparison.
constexpr std::int32_t VAL_OFFICE_FINISHER_STAPLE_FREE_STAPLE_BOOKLET_MAKER = 11264;  // office-finisher-staple-free-staple-booklet-maker

// 1001 installable-perfect-binder-actual
constexpr std::int32_t VAL_INSTALLABLE_PERFECT_BINDER_ACTUAL_NOT_INSTALLED = 10323;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_PERFECT_BINDER_ACTUAL_INSTALLED = 10324;  // installed

// 269 installable-corvane-module-actual
constexpr std::int32_t VAL_DN = 7844;  // dn
constexpr std::int32_t VAL_GX = 7845;  // gx
constexpr std::int32_t VAL_DX = 7846;  // dx
constexpr std::int32_t VAL_B = 7847;  // b
constexpr std::int32_t VAL_N = 7848;  // n
constexpr std::int32_t VAL_DT = 7849;  // dt
constexpr std::int32_t VAL_S = 7882;  // s
constexpr std::int32_t VAL_X = 7883;  // x
constexpr std::int32_t VAL_XF = 7884;  // xf
constexpr std::int32_t VAL_DP = 8720;  // dp
constexpr std::int32_t VAL_DXF = 8721;  // dxf
// The keyword has a space and capital letters, which the name doesn't show. Take the text from the
// table row instead of turning the name back into it.
constexpr std::int32_t VAL_M415_SERIES = 10340;  // M415 Series

// 492 installable-print-engine-actual
constexpr std::int32_t VAL_DUAL = 8660;  // dual
constexpr std::int32_t VAL_SINGLE = 8661;  // single

// 1022 installable-product-family-actual
constexpr std::int32_t VAL_LOOMHALL_MFP = 10648;  // loomhall-mfp
constexpr std::int32_t VAL_CORVANE = 10649;  // corvane

// 494 installable-productivity-pack-actual
constexpr std::int32_t VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_NOT_INSTALLED = 8680;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_PRODUCTIVITY_PACK_ACTUAL_INSTALLED = 8681;  // installed

// 1016 installable-ram-disk-actual
constexpr std::int32_t VAL_INSTALLABLE_RAM_DISK_ACTUAL_NOT_INSTALLED = 10631;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_RAM_DISK_ACTUAL_INSTALLED = 10632;  // installed

// 1017 installable-secure-digital-card-actual
constexpr std::int32_t VAL_INSTALLABLE_SECURE_DIGITAL_CARD_ACTUAL_NOT_INSTALLED = 10635;  // not-installed
constexpr std::int32_t VAL_INSTALLABLE_SECURE_DIGITAL_CARD_ACTUAL_INSTALLED = 10636;  // installed

// 757 installable-square-fold-trimmer-actual
constexpr std::int32_t VAL_INSTALLABLE_SQUARE_FOLD_TRIMMER_ACTUAL_INSTALLED = 9705;  // installed
// Like the coil punch unit and the booklet module, this feature lists `installed` first.
constexpr std::int32_t VAL_INSTALLABLE_SQUARE_FOLD_TRIMMER_ACTUAL_NOT_INSTALLED = 9706;  // not-installed

// 651 installable-tri-fold-actual
constexpr std::int32_t VAL_INSTALLABLE_TRI_FOLD_ACTUAL_INSTALLED = 9415;  // installed
constexpr std::int32_t VAL_INSTALLABLE_TRI_FOLD_ACTUAL_NOT_INSTALLED = 9416;  // not-installed

// 1109 installable-two-sided-trimmer-actual
constexpr std::int32_t VAL_INSTALLABLE_TWO_SIDED_TRIMMER_ACTUAL_INSTALLED = 11182;  // installed
// 11184, the next number, is already an output delivery unit, so this pair can't be extended in
// place.
constexpr std::int32_t VAL_INSTALLABLE_TWO_SIDED_TRIMMER_ACTUAL_NOT_INSTALLED = 11183;  // not-installed

// 708 interleaved-sheets-type
constexpr std::int32_t VAL_INTERLEAVED_SHEETS_TYPE_NONE = 9595;  // none
constexpr std::int32_t VAL_BLANK_AFTER = 9596;  // blank-after
// `after` comes before `before` in both pairs: blank is 9596 and 9597, duplicate is 9598 and 9599.
// Adding 2 changes blank into duplicate and keeps the side.
constexpr std::int32_t VAL_BLANK_BEFORE = 9597;  // blank-before
constexpr std::int32_t VAL_DUPLICATE_AFTER = 9598;  // duplicate-after
constexpr std::int32_t VAL_DUPLICATE_BEFORE = 9599;  // duplicate-before

// 1006 job-accounting-required
constexpr std::int32_t VAL_JOB_ACCOUNTING_REQUIRED_NONE = 10327;  // none
// Means the jobs that need accounting. The `all` of which-jobs is a different keyword and value,
// 9918.
constexpr std::int32_t VAL_ALL_JOBS = 10328;  // all-jobs
constexpr std::int32_t VAL_COLOR_JOBS = 10329;  // color-jobs
constexpr std::int32_t VAL_FAX_JOBS = 10330;  // fax-jobs
// Stands apart from 10327 to 10330. The number after it, 11286, is `for-monochrome-and-color` in
// the accounting prompt option, which is a different feature.
constexpr std::int32_t VAL_MONOCHROME_JOBS = 11285;  // monochrome-jobs

// 153 job-hold-until
constexpr std::int32_t VAL_INDEFINITE = 7090;  // indefinite
// The keyword for no holding is `no-hold`; this group has no `none`, so code that looks for `none`
// as the neutral value of a feature needs a case for it.
constexpr std::int32_t VAL_NO_HOLD = 7091;  // no-hold
constexpr std::int32_t VAL_PERSONAL_RELEASE = 7092;  // personal-release

// 147 job-offset
constexpr std::int32_t VAL_JOB_OFFSET_NONE = 6360;  // none
constexpr std::int32_t VAL_OFFSET_JOB = 6361;  // offset-job
constexpr std::int32_t VAL_OFFSET_SET = 6362;  // offset-set
constexpr std::int32_t VAL_OFFSET_SUBSET = 6363;  // offset-subset

// 706 job-sheets
constexpr std::int32_t VAL_JOB_SHEETS_NONE = 9585;  // none
constexpr std::int32_t VAL_JOB_SHEETS_STANDARD = 9586;  // standard
constexpr std::int32_t VAL_JOB_START_SHEET = 9587;  // job-start-sheet
constexpr std::int32_t VAL_JOB_END_SHEET = 9588;  // job-end-sheet
// Both sheets is a value of its own and not the sum or combination of 9587 and 9588. Code that
// asks whether a start sheet is printed has to test 9587 and 9589.
constexpr std::int32_t VAL_JOB_BOTH_SHEETS = 9589;  // job-both-sheets
constexpr std::int32_t VAL_FIRST_PRINT_STREAM_PAGE = 9590;  // first-print-stream-page

// 279 job-state
constexpr std::int32_t VAL_4 = 8354;  // 4
constexpr std::int32_t VAL_JOB_STATE_5 = 8355;  // 5
// The short name is a job state. The input tray with the keyword `6` is 7125 and has the feature
// in its name.
constexpr std::int32_t VAL_6 = 8356;  // 6
constexpr std::int32_t VAL_JOB_STATE_7 = 8357;  // 7
constexpr std::int32_t VAL_8 = 8358;  // 8
constexpr std::int32_t VAL_9 = 8359;  // 9
// For the states 4 to 9 the value is 8350 plus the state, for example 8355 for `5` and 8359 for
// `9`. State 3 breaks the rule with 10100, so the state can't be had by subtraction alone.
constexpr std::int32_t VAL_JOB_STATE_3 = 10100;  // 3

// 868 job-state-reasons
constexpr std::int32_t VAL_PRINTER_STOPPED = 8343;  // printer-stopped
constexpr std::int32_t VAL_JOB_CANCELED_AT_DEVICE = 8344;  // job-canceled-at-device
// The form without restrictions is a separate value, 10206. Both have to be tested to recognize a
// job that the system aborted.
constexpr std::int32_t VAL_ABORTED_BY_SYSTEM_WITH_RESTRICTIONS = 8347;  // aborted-by-system-with-restrictions
constexpr std::int32_t VAL_JOB_COMPLETED_WITH_RESTRICTIONS = 8348;  // job-completed-with-restrictions
constexpr std::int32_t VAL_JOB_RESTARTABLE = 8349;  // job-restartable
constexpr std::int32_t VAL_JOB_INCOMING = 8351;  // job-incoming
constexpr std::int32_t VAL_CONTEXT_BASED_RESTRICTIONS_VIOLATED = 8352;  // context-based-restrictions-violated
constexpr std::int32_t VAL_JOB_CANCELED_BY_OPERATOR = 8353;  // job-canceled-by-operator
// Placed after 8353 although its number, 8345, is lower. The three canceled reasons are 8344 at
// the device, 8345 by the user and 8353 by an operator.
constexpr std::int32_t VAL_JOB_CANCELED_BY_USER = 8345;  // job-canceled-by-user
constexpr std::int32_t VAL_JOB_INTERPRETING = 10192;  // job-interpreting
constexpr std::int32_t VAL_JOB_QUEUED_FOR_MARKER = 10193;  // job-queued-for-marker
constexpr std::int32_t VAL_JOB_PRINTING = 10194;  // job-printing
constexpr std::int32_t VAL_JOB_SUSPENDED = 10195;  // job-suspended
constexpr std::int32_t VAL_JOB_SUSPENDED_BY_USER = 10196;  // job-suspended-by-user
// Four reasons say that a job was completed, in four places: this one, with errors (10205), with
// warnings (11058) and with restrictions (8348). A check for completion has to name every outcome
// it wants.
constexpr std::int32_t VAL_JOB_COMPLETED_SUCCESSFULLY = 10197;  // job-completed-successfully
constexpr std::int32_t VAL_PROOF_PRINT_WAIT = 10198;  // proof-print-wait
constexpr std::int32_t VAL_JOB_PASSWORD_WAIT = 10199;  // job-password-wait
constexpr std::int32_t VAL_RESOURCES_ARE_NOT_READY = 10200;  // resources-are-not-ready
// The third suspended reason, away from 10195 and 10196, which stand for a suspension without a
// stated cause and one by the user.
constexpr std::int32_t VAL_JOB_SUSPENDED_BY_SYSTEM = 10201;  // job-suspended-by-system
constexpr std::int32_t VAL_JOB_HOLD_UNTIL_SPECIFIED = 10202;  // job-hold-until-specified
// The counterpart of `resources-are-not-ready`, 10200. The two keywords differ in their last word
// only.
constexpr std::int32_t VAL_RESOURCES_ARE_NOT_SUPPORTED = 10203;  // resources-are-not-supported
constexpr std::int32_t VAL_SERVICE_OFF_LINE = 10204;  // service-off-line
constexpr std::int32_t VAL_JOB_COMPLETED_WITH_ERRORS = 10205;  // job-completed-with-errors
constexpr std::int32_t VAL_ABORTED_BY_SYSTEM = 10206;  // aborted-by-system
constexpr std::int32_t VAL_JOB_SAVE_ERROR = 10207;  // job-save-error
constexpr std::int32_t VAL_JOB_COMPLETED_WITH_WARNINGS = 11058;  // job-completed-with-warnings
// The reasons lie between 8343 and 11214 with other features in between, the job states 8354 to
// 8359 among them. Membership can't be tested with a range.
constexpr std::int32_t VAL_JOB_HELD_ON_CREATE = 11214;  // job-held-on-create

// 392 ldap-server-type
constexpr std::int32_t VAL_EXCHANGE = 8250;  // exchange
constexpr std::int32_t VAL_DOMINO = 8251;  // domino
constexpr std::int32_t VAL_ACTIVE_DIRECTORY = 8252;  // active-directory
constexpr std::int32_t VAL_NETSCAPE = 8253;  // netscape
constexpr std::int32_t VAL_NETWARE = 8254;  // netware
// `other` is also a keyword of colorant (9970), media-color (6762), media-type (6809) and others,
// so the name carries the feature.
constexpr std::int32_t VAL_LDAP_SERVER_TYPE_OTHER = 8255;  // other

// 687 line-thickening
constexpr std::int32_t VAL_LINE_THICKENING_STANDARD = 9540;  // standard
// Here the keyword is just `pdl`. The tkdv-driver-pdl values start with `pdl-`, so a search by
// beginning would take them in as well.
constexpr std::int32_t VAL_PDL = 9541;  // pdl

// 174 media-color
constexpr std::int32_t VAL_NO_COLOR = 6750;  // no-color
// The white of the medium. The white colorant is 11223 and the white of the natural-language
// colors is `tkdv-white`.
constexpr std::int32_t VAL_MEDIA_COLOR_WHITE = 6751;  // white
constexpr std::int32_t VAL_PINK = 6752;  // pink
constexpr std::int32_t VAL_MEDIA_COLOR_YELLOW = 6753;  // yellow
constexpr std::int32_t VAL_MEDIA_COLOR_BLUE = 6754;  // blue
constexpr std::int32_t VAL_MEDIA_COLOR_GREEN = 6755;  // green
constexpr std::int32_t VAL_BUFF = 6756;  // buff
// Not the `gold` of colorant-name, 11097: the keywords differ, so both names are short.
constexpr std::int32_t VAL_GOLDENROD = 6757;  // goldenrod
constexpr std::int32_t VAL_MEDIA_COLOR_RED = 6758;  // red
constexpr std::int32_t VAL_GRAY = 6759;  // gray
constexpr std::int32_t VAL_IVORY = 6760;  // ivory
constexpr std::int32_t VAL_MEDIA_COLOR_ORANGE = 6761;  // orange
constexpr std::int32_t VAL_MEDIA_COLOR_OTHER = 6762;  // other
// The custom colors count up from 6764, so the number of a custom color is the value minus 6763:
// 6766 is `custom3`. 6763 itself has no constant in this list.
constexpr std::int32_t VAL_CUSTOM1 = 6764;  // custom1
constexpr std::int32_t VAL_CUSTOM2 = 6765;  // custom2
constexpr std::int32_t VAL_CUSTOM3 = 6766;  // custom3
constexpr std::int32_t VAL_CUSTOM4 = 6767;  // custom4
constexpr std::int32_t VAL_CUSTOM5 = 6768;  // custom5
constexpr std::int32_t VAL_CUSTOM6 = 6769;  // custom6
// Media-type has the same seven keywords 76 higher, 6840 to 6846. Those names carry their feature
// because these were given first.
constexpr std::int32_t VAL_CUSTOM7 = 6770;  // custom7
constexpr std::int32_t VAL_MEDIA_COLOR_UNKNOWN = 6774;  // unknown
// Media-type has a `system-default` too, 6810. Here it is neither a color nor unknown, which has
// its own value just above.
constexpr std::int32_t VAL_SYSTEM_DEFAULT = 6775;  // system-default
constexpr std::int32_t VAL_MEDIA_COLOR_USE_READY = 6776;  // use-ready

// 183 media-grain
constexpr std::int32_t VAL_Y_GRAIN = 7050;  // y-grain
constexpr std::int32_t VAL_X_GRAIN = 7051;  // x-grain

// 178 media-hole-count
constexpr std::int32_t VAL_0 = 6920;  // 0
// The hole count is the keyword, not the value. The name VAL_0 in this group stands for 6920, so
// it isn't zero and counts as true in a condition.
constexpr std::int32_t VAL_MEDIA_HOLE_COUNT_3 = 6921;  // 3

// 184 media-pre-printed
constexpr std::int32_t VAL_PRE_PRINTED = 6890;  // pre-printed
constexpr std::int32_t VAL_BLANK = 6891;  // blank
// Written with a hyphen, `letter-head`. Media-type has `letterhead` in one word, 10359, and the
// names VAL_LETTER_HEAD and VAL_LETTERHEAD differ only by the underscore.
constexpr std::int32_t VAL_LETTER_HEAD = 6892;  // letter-head

// 185 media-recycled
constexpr std::int32_t VAL_MEDIA_RECYCLED_STANDARD = 6910;  // standard
// Says whether the medium is recycled. A medium of the type `recycled` is told by media-type
// instead, with 10358.
constexpr std::int32_t VAL_MEDIA_RECYCLED_NONE = 6911;  // none

// 182 media-tooth
constexpr std::int32_t VAL_MEDIA_TOOTH_FINE = 7030;  // fine
constexpr std::int32_t VAL_MEDIA_TOOTH_MEDIUM = 7031;  // medium
constexpr std::int32_t VAL_COARSE = 7032;  // coarse
// The number doesn't follow the roughness: `semi-coarse` is 7033, above `coarse` with 7032.
// Comparing with `<` would place it on the wrong side.
constexpr std::int32_t VAL_SEMI_COARSE = 7033;  // semi-coarse

// 1059 notification-email-confirmation
constexpr std::int32_t VAL_NOTIFICATION_EMAIL_CONFIRMATION_AFTER_ALL_RECIPIENTS = 11049;  // after-all-recipients

// 89 opi-image-insertion
constexpr std::int32_t VAL_INSERT = 5610;  // insert
constexpr std::int32_t VAL_DO_NOT_INSERT = 5611;  // do-not-insert

// 90 opi-image-pre-scan
constexpr std::int32_t VAL_PRE_SCAN = 5620;  // pre-scan
constexpr std::int32_t VAL_NO_PRE_SCAN = 5621;  // no-pre-scan
// Starts with the whole of the keyword `pre-scan`, 5620, so a comparison by beginning would
// confuse the two.
constexpr std::int32_t VAL_PRE_SCAN_AND_GATHER = 5622;  // pre-scan-and-gather

// 139 output-bin
constexpr std::int32_t VAL_OUTPUT_BIN_AUTOMATIC = 6380;  // automatic
// A `top` exists for the output bin, the input tray (7147) and the reference edge of perfect
// binding (11006).
constexpr std::int32_t VAL_OUTPUT_BIN_TOP = 6381;  // top
constexpr std::int32_t VAL_CENTER = 6382;  // center
constexpr std::int32_t VAL_RIGHT_TOP = 6383;  // right-top
constexpr std::int32_t VAL_RIGHT_MIDDLE = 6384;  // right-middle
constexpr std::int32_t VAL_RIGHT_BOTTOM = 6385;  // right-bottom
constexpr std::int32_t VAL_STACKER = 6386;  // stacker
// Two spellings live side by side: `stacker1` is 6387 and `stacker-1` is 6403. The names
// VAL_STACKER1 and VAL_STACKER_1 differ by one underscore and stand for different bins.
constexpr std::int32_t VAL_STACKER1 = 6387;  // stacker1
constexpr std::int32_t VAL_STACKER2 = 6388;  // stacker2
constexpr std::int32_t VAL_MAIN = 6389;  // main
constexpr std::int32_t VAL_BOOKLET_MAKER_BIN = 6390;  // booklet-maker-bin
constexpr std::int32_t VAL_FINISHER_OUTPUT = 6391;  // finisher-output
constexpr std::int32_t VAL_MAILBOX_1 = 6393;  // mailbox-1
constexpr std::int32_t VAL_MAILBOX_2 = 6394;  // mailbox-2
constexpr std::int32_t VAL_MAILBOX_3 = 6395;  // mailbox-3
constexpr std::int32_t VAL_MAILBOX_4 = 6396;  // mailbox-4
constexpr std::int32_t VAL_MAILBOX_5 = 6397;  // mailbox-5
constexpr std::int32_t VAL_MAILBOX_6 = 6398;  // mailbox-6
constexpr std::int32_t VAL_MAILBOX_7 = 6399;  // mailbox-7
constexpr std::int32_t VAL_MAILBOX_8 = 6400;  // mailbox-8
constexpr std::int32_t VAL_MAILBOX_9 = 6401;  // mailbox-9
// The mailboxes are numbered without a gap, so value minus 6392 is the mailbox number: 6393 gives
// 1 and 6402 gives 10. 6392 itself has no constant in this list.
constexpr std::int32_t VAL_MAILBOX_10 = 6402;  // mailbox-10
constexpr std::int32_t VAL_STACKER_1 = 6403;  // stacker-1
// The numbered stackers are spread out: 1 and 2 are 6403 and 6404, 3 is 6411, and 4 to 6 are 6421
// to 6423.
constexpr std::int32_t VAL_STACKER_2 = 6404;  // stacker-2
constexpr std::int32_t VAL_SIDE = 6405;  // side
constexpr std::int32_t VAL_CENTER_TOP = 6408;  // center-top
// Between 6405 and this value only 6408 has a constant, so the group has unnamed numbers in the
// middle.
constexpr std::int32_t VAL_STACKER_3 = 6411;  // stacker-3
// The short VAL_TRAY_1 to VAL_TRAY_4 are output bins. The input trays with the same keywords are
// VAL_INPUT_TRAY_TRAY_1 to _4, 7153 to 7156, and taking the short name for paper supply would
// never match.
constexpr std::int32_t VAL_TRAY_1 = 6412;  // tray-1
constexpr std::int32_t VAL_TRAY_2 = 6413;  // tray-2
// The output trays 3 and 4 have 6419 and 6420, not the numbers after `tray-2` (6413), because 6414
// to 6418 are taken by other bins.
constexpr std::int32_t VAL_TRAY_3 = 6419;  // tray-3
constexpr std::int32_t VAL_TRAY_4 = 6420;  // tray-4
constexpr std::int32_t VAL_LEFT_TOP = 6414;  // left-top
constexpr std::int32_t VAL_BOTTOM = 6415;  // bottom
// The reference edge of perfect binding has a `left` and a `right` too, 10318 and 10319.
constexpr std::int32_t VAL_OUTPUT_BIN_LEFT = 6416;  // left
constexpr std::int32_t VAL_OUTPUT_BIN_RIGHT = 6417;  // right
constexpr std::int32_t VAL_FINISHER_TRAY = 6418;  // finisher-tray
// Belongs with `center` and `center-top` but has a number far above the rest of the block.
constexpr std::int32_t VAL_CENTER_BOTTOM = 9440;  // center-bottom
constexpr std::int32_t VAL_TRAY_HCS = 10290;  // tray-hcs
constexpr std::int32_t VAL_STACKER_HCS = 10291;  // stacker-hcs
// The numbers go back to 6421 after 10291. New bins have been placed at the end of the group
// whatever their number.
constexpr std::int32_t VAL_STACKER_4 = 6421;  // stacker-4
constexpr std::int32_t VAL_STACKER_5 = 6422;  // stacker-5
constexpr std::int32_t VAL_STACKER_6 = 6423;  // stacker-6
constexpr std::int32_t VAL_EXTERNAL = 6424;  // external
constexpr std::int32_t VAL_OUTPUT_TRAY = 6425;  // output-tray

// 967 output-gloss
constexpr std::int32_t VAL_OUTPUT_GLOSS_OFF = 10177;  // off
// Neither on nor off: the clear commands in the print data decide. Code that treats anything but
// `off` as `on` would change its meaning.
constexpr std::int32_t VAL_USE_PDL_CLEAR_COMMANDS = 10178;  // use-pdl-clear-commands
// output-white has the same three choices in the same order, 1071 higher: 10177 to 11248, 10178 to
// 11249 and 10179 to 11250.
constexpr std::int32_t VAL_OUTPUT_GLOSS_ON = 10179;  // on

// 820 output-gloss-level
constexpr std::int32_t VAL_OUTPUT_GLOSS_LEVEL_CLEAR = 10166;  // clear
constexpr std::int32_t VAL_OUTPUT_GLOSS_LEVEL_NONE = 10167;  // none
// The plain level, apart from the four named steps below it. `clear`, `none` and `standard` need
// the feature in their names, the steps do not.
constexpr std::int32_t VAL_OUTPUT_GLOSS_LEVEL_STANDARD = 10168;  // standard
constexpr std::int32_t VAL_MAXIMUM_GLOSS = 10169;  // maximum-gloss
constexpr std::int32_t VAL_HIGH_GLOSS = 10170;  // high-gloss
constexpr std::int32_t VAL_MEDIUM_GLOSS = 10171;  // medium-gloss
// The named steps fall as the number rises, 10169 maximum to 10172 minimum. The white levels
// repeat all seven entries 1066 higher, so this one corresponds to 11238.
constexpr std::int32_t VAL_MINIMUM_GLOSS = 10172;  // minimum-gloss

// 819 output-gloss-scope
constexpr std::int32_t VAL_OUTPUT_GLOSS_SCOPE_FULL_PAGE_FLOOD = 10173;  // full-page-flood
constexpr std::int32_t VAL_OUTPUT_GLOSS_SCOPE_IMAGES = 10174;  // images
constexpr std::int32_t VAL_OUTPUT_GLOSS_SCOPE_TEXT = 10175;  // text
constexpr std::int32_t VAL_OUTPUT_GLOSS_SCOPE_GRAPHICS = 10176;  // graphics
// Came in apart from the other four scopes. They lie 1066 below their white counterparts, for
// example 10173 and 11239, but `all-objects` is 11247 here and 11243 there, so the rule fails for
// this one.
constexpr std::int32_t VAL_OUTPUT_GLOSS_SCOPE_ALL_OBJECTS = 11247;  // all-objects

// 1114 output-gloss-speed
constexpr std::int32_t VAL_OUTPUT_GLOSS_SPEED_STANDARD = 11204;  // standard
constexpr std::int32_t VAL_OUTPUT_GLOSS_SPEED_ENHANCED = 11205;  // enhanced
// The number is away from the 11204 and 11205 of the two other speeds, with finishing and
// operating system values between.
constexpr std::int32_t VAL_OPTIMAL = 11212;  // optimal

// 348 output-quality
constexpr std::int32_t VAL_OUTPUT_QUALITY_STANDARD = 8110;  // standard
constexpr std::int32_t VAL_OUTPUT_QUALITY_FINE = 8111;  // fine
constexpr std::int32_t VAL_SUPER_FINE = 8112;  // super-fine
// Each step is finer than the one before, from 8110 to 8113, so the values can be compared inside
// this group.
constexpr std::int32_t VAL_ULTRA_FINE = 8113;  // ultra-fine

// 1145 output-white
constexpr std::int32_t VAL_OUTPUT_WHITE_OFF = 11248;  // off
constexpr std::int32_t VAL_USE_PDL_WHITE_COMMANDS = 11249;  // use-pdl-white-commands
// The last of three choices that mirror output-gloss; the middle one leaves the decision to the
// white commands in the print data.
constexpr std::int32_t VAL_OUTPUT_WHITE_ON = 11250;  // on

// 1132 output-white-level
constexpr std::int32_t VAL_OUTPUT_WHITE_LEVEL_CLEAR = 11232;  // clear
constexpr std::int32_t VAL_OUTPUT_WHITE_LEVEL_NONE = 11233;  // none
constexpr std::int32_t VAL_OUTPUT_WHITE_LEVEL_STANDARD = 11234;  // standard
// As with gloss, the highest level has the lowest number: 11235 is the maximum and 11238 the
// minimum. A larger value means less white.
constexpr std::int32_t VAL_MAXIMUM_WHITE = 11235;  // maximum-white
constexpr std::int32_t VAL_HIGH_WHITE = 11236;  // high-white
constexpr std::int32_t VAL_MEDIUM_WHITE = 11237;  // medium-white
constexpr std::int32_t VAL_MINIMUM_WHITE = 11238;  // minimum-white

// 1133 output-white-scope
constexpr std::int32_t VAL_OUTPUT_WHITE_SCOPE_FULL_PAGE_FLOOD = 11239;  // full-page-flood
constexpr std::int32_t VAL_OUTPUT_WHITE_SCOPE_IMAGES = 11240;  // images
constexpr std::int32_t VAL_OUTPUT_WHITE_SCOPE_TEXT = 11241;  // text
constexpr std::int32_t VAL_OUTPUT_WHITE_SCOPE_GRAPHICS = 11242;  // graphics
// Directly after the other four scopes here, unlike the gloss scope of the same keyword.
constexpr std::int32_t VAL_OUTPUT_WHITE_SCOPE_ALL_OBJECTS = 11243;  // all-objects

// 450 overlay-merge-method
constexpr std::int32_t VAL_BLEND = 8190;  // blend
constexpr std::int32_t VAL_WATERMARK = 8191;  // watermark

// 449 overlay-save-type
constexpr std::int32_t VAL_OVERLAY_SAVE_TYPE_NONE = 8180;  // none
// `public` and `private` occur in three features: here, in save-context (8785, 8786) and in
// print-with-context (9661, 9662). In all three `public` has the lower number.
constexpr std::int32_t VAL_OVERLAY_SAVE_TYPE_PUBLIC = 8181;  // public
constexpr std::int32_t VAL_OVERLAY_SAVE_TYPE_PRIVATE = 8182;  // private

// 740 pad-printing-type
constexpr std::int32_t VAL_PADS_SINGLE_NO_COVER = 9665;  // pads-single-no-cover
constexpr std::int32_t VAL_PADS_SINGLE_BACK_COVER = 9666;  // pads-single-back-cover

// 154 page-delivery
constexpr std::int32_t VAL_SAME_ORDER_FACE_UP = 7100;  // same-order-face-up
constexpr std::int32_t VAL_SAME_ORDER_FACE_DOWN = 7101;  // same-order-face-down
constexpr std::int32_t VAL_REVERSE_ORDER_FACE_UP = 7102;  // reverse-order-face-up
// The four ordered values form a pattern on the distance from 7100: 1 stands for face down and 2
// for reverse order. 7101 is face down, 7102 is reverse and 7103 has both.
constexpr std::int32_t VAL_REVERSE_ORDER_FACE_DOWN = 7103;  // reverse-order-face-down
// Outside the pattern of the four above. Taking its distance, 4, apart would read it as same order
// and face up, so test for it first.
constexpr std::int32_t VAL_SYSTEM_SPECIFIED = 7104;  // system-specified

// 987 perfect-bind-reference-edge
constexpr std::int32_t VAL_PERFECT_BIND_REFERENCE_EDGE_LEFT = 10318;  // left
constexpr std::int32_t VAL_PERFECT_BIND_REFERENCE_EDGE_RIGHT = 10319;  // right
// Two edges have neighboring numbers, and `top` came with 11006. The group has no `bottom`.
constexpr std::int32_t VAL_PERFECT_BIND_REFERENCE_EDGE_TOP = 11006;  // top

// 986 perfect-bind-trim-control
constexpr std::int32_t VAL_PERFECT_BIND_TRIM_CONTROL_NONE = 10315;  // none
constexpr std::int32_t VAL_FACE = 10316;  // face
constexpr std::int32_t VAL_FULL_BLEED = 10317;  // full-bleed

// 1135 print-multipass
constexpr std::int32_t VAL_AUTO = 11244;  // auto
// The short VAL_AUTO and VAL_MANUAL belong to print-multipass. The input tray has `auto` as 7148
// and `manual` as 9163, and tray-feed has `manual` as 9605, all under longer names.
constexpr std::int32_t VAL_MANUAL = 11245;  // manual

// 719 print-optimization-mixed-color-bw
constexpr std::int32_t VAL_ECO_FRIENDLY = 9630;  // eco-friendly
// One of three keywords about speed: `ms-speed` is 5160 and `high-speed` is 5480, each in a
// different feature.
constexpr std::int32_t VAL_SPEED = 9631;  // speed

// 52 print-quality-level
constexpr std::int32_t VAL_PRINT_QUALITY_LEVEL_ENHANCED = 5470;  // enhanced
constexpr std::int32_t VAL_PRINT_QUALITY_LEVEL_STANDARD = 5471;  // standard
// The photographic print quality. Photographic paper is a media-type, 6825, and carries that
// feature in its name.
constexpr std::int32_t VAL_PHOTOGRAPHIC = 5472;  // photographic
constexpr std::int32_t VAL_FAST_DRAFT = 5473;  // fast-draft
constexpr std::int32_t VAL_FAST_COLOR = 5474;  // fast-color
constexpr std::int32_t VAL_PRINT_QUALITY_LEVEL_AUTOMATIC = 5475;  // automatic
// This keyword contains an underscore and capitals itself, `600_DPI`. A comparison with the text
// `600-dpi` would fail although the name would look the same.
constexpr std::int32_t VAL_600_DPI = 5476;  // 600_DPI
constexpr std::int32_t VAL_1200_DPI = 5477;  // 1200_DPI
constexpr std::int32_t VAL_HIGHEST_RESOLUTION = 5478;  // highest-resolution
constexpr std::int32_t VAL_HIGHEST_QUALITY = 5479;  // highest-quality
constexpr std::int32_t VAL_HIGH_SPEED = 5480;  // high-speed
// Here toner-saver is one of the print qualities. It is also the keyword of feature 150, whose
// values are VAL_TONER_SAVER_STANDARD and VAL_TONER_SAVER_NONE; those names only look like
// variants of this one.
constexpr std::int32_t VAL_TONER_SAVER = 5481;  // toner-saver

// 717 print-settings
constexpr std::int32_t VAL_PRINT_SETTINGS_NONE = 9620;  // none
constexpr std::int32_t VAL_ALL_COLOR_ADJUSTMENTS = 9621;  // all-color-adjustments

// 734 print-with-context
constexpr std::int32_t VAL_SUPPLIED_PDL = 9660;  // supplied-pdl
constexpr std::int32_t VAL_PRINT_WITH_CONTEXT_PUBLIC = 9661;  // public
// See overlay-save-type for the same pair; the third choice of this group, `supplied-pdl`, has no
// counterpart there.
constexpr std::int32_t VAL_PRINT_WITH_CONTEXT_PRIVATE = 9662;  // private

// 908 printer-state
constexpr std::int32_t VAL_IDLE = 10015;  // idle
// The printer is processing. For jobs the same keyword is 9914 under which-jobs.
constexpr std::int32_t VAL_PRINTER_STATE_PROCESSING = 10016;  // processing
constexpr std::int32_t VAL_STOPPED = 10017;  // stopped

// 910 printer-state-reasons
constexpr std::int32_t VAL_PRINTER_STATE_REASONS_OTHER = 10025;  // other
// Among the reasons `none` is an entry of its own, 10026, so a printer without a problem doesn't
// have to have an empty list.
constexpr std::int32_t VAL_PRINTER_STATE_REASONS_NONE = 10026;  // none
constexpr std::int32_t VAL_CONNECTING_TO_DEVICE = 10027;  // connecting-to-device
constexpr std::int32_t VAL_COVER_OPEN = 10028;  // cover-open
constexpr std::int32_t VAL_DEACTIVATED = 10029;  // deactivated
constexpr std::int32_t VAL_DEVELOPER_EMPTY = 10030;  // developer-empty
constexpr std::int32_t VAL_DEVELOPER_LOW = 10031;  // developer-low
constexpr std::int32_t VAL_DOOR_OPEN = 10032;  // door-open
constexpr std::int32_t VAL_FUSER_OVER_TEMP = 10033;  // fuser-over-temp
constexpr std::int32_t VAL_FUSER_UNDER_TEMP = 10034;  // fuser-under-temp
constexpr std::int32_t VAL_HOLD_NEW_JOBS = 10035;  // hold-new-jobs
constexpr std::int32_t VAL_INPUT_TRAY_MISSING = 10036;  // input-tray-missing
// Covers, doors and interlocks have separate reasons: 10028, 10032 and 10037. A check for
// "something is open" needs the three together.
constexpr std::int32_t VAL_INTERLOCK_OPEN = 10037;  // interlock-open
constexpr std::int32_t VAL_INTERPRETER_RESOURCE_UNAVAILABLE = 10038;  // interpreter-resource-unavailable
constexpr std::int32_t VAL_MARKER_SUPPLY_EMPTY = 10039;  // marker-supply-empty
// The toner has its own pair, 10062 and 10063. Low supply can thus be reported by 10040 or by
// 10063.
constexpr std::int32_t VAL_MARKER_SUPPLY_LOW = 10040;  // marker-supply-low
constexpr std::int32_t VAL_MARKER_WASTE_ALMOST_FULL = 10041;  // marker-waste-almost-full
constexpr std::int32_t VAL_MARKER_WASTE_FULL = 10042;  // marker-waste-full
constexpr std::int32_t VAL_MEDIA_EMPTY = 10043;  // media-empty
// Reported by the printer. A single jammed tray has the tray-status `jammed`, 7562.
constexpr std::int32_t VAL_MEDIA_JAM = 10044;  // media-jam
constexpr std::int32_t VAL_MEDIA_LOW = 10045;  // media-low
constexpr std::int32_t VAL_MEDIA_NEEDED = 10046;  // media-needed
// On the way to `paused`, 10053, as `stopping` (10060) is to a stop. The transition and the final
// state are separate reasons.
constexpr std::int32_t VAL_MOVING_TO_PAUSED = 10047;  // moving-to-paused
constexpr std::int32_t VAL_OPC_LIFE_OVER = 10048;  // opc-life-over
constexpr std::int32_t VAL_OPC_NEAR_EOL = 10049;  // opc-near-eol
constexpr std::int32_t VAL_OUTPUT_AREA_ALMOST_FULL = 10050;  // output-area-almost-full
constexpr std::int32_t VAL_OUTPUT_AREA_FULL = 10051;  // output-area-full
constexpr std::int32_t VAL_OUTPUT_TRAY_MISSING = 10052;  // output-tray-missing
constexpr std::int32_t VAL_PAUSED = 10053;  // paused
constexpr std::int32_t VAL_POWER_SAVER = 10054;  // power-saver
constexpr std::int32_t VAL_POWER_SAVER_LOW = 10055;  // power-saver-low
// The two longer power-saver keywords begin with the plain one, 10054, so match the whole text.
constexpr std::int32_t VAL_POWER_SAVER_SLEEP = 10056;  // power-saver-sleep
constexpr std::int32_t VAL_SHUTDOWN = 10057;  // shutdown
constexpr std::int32_t VAL_SPOOL_AREA_FULL = 10058;  // spool-area-full
// A reason, not a state: the state `stopped` is 10017 in printer-state.
constexpr std::int32_t VAL_STOPPED_PARTLY = 10059;  // stopped-partly
constexpr std::int32_t VAL_STOPPING = 10060;  // stopping
constexpr std::int32_t VAL_TIMED_OUT = 10061;  // timed-out
constexpr std::int32_t VAL_TONER_EMPTY = 10062;  // toner-empty
// This group is one closed block: 10025 to 10063, 39 numbers and each with a constant. A range
// check works here, unlike for the job state reasons, as long as new reasons don't get numbers
// elsewhere.
constexpr std::int32_t VAL_TONER_LOW = 10063;  // toner-low

// 57 rgb-monochrome-grayline-mapping
constexpr std::int32_t VAL_RGB_MONOCHROME_GRAYLINE_MAPPING_AUTOMATIC = 8410;  // automatic
constexpr std::int32_t VAL_PURE_BLACK = 8411;  // pure-black
constexpr std::int32_t VAL_RICH_BLACK = 8412;  // rich-black
// Begins with the keyword `automatic`, 8410, but is a value of its own.
constexpr std::int32_t VAL_AUTOMATIC_FULL_BLACK = 8413;  // automatic-full-black

// 635 save-context
constexpr std::int32_t VAL_SAVE_CONTEXT_PUBLIC = 8785;  // public
constexpr std::int32_t VAL_SAVE_CONTEXT_PRIVATE = 8786;  // private
constexpr std::int32_t VAL_MAILBOX = 8787;  // mailbox

// 347 send-speed
constexpr std::int32_t VAL_FORCED = 8100;  // forced
// From 8100 to 8109 only some numbers are in use; 8101, 8103 and 8104 have no constant in this
// list.
constexpr std::int32_t VAL_G3 = 8102;  // g3
constexpr std::int32_t VAL_G3_AUTO = 8105;  // g3-auto
constexpr std::int32_t VAL_G3_FIXED = 8106;  // g3-fixed
constexpr std::int32_t VAL_G3_FIXED_INTERNATIONAL = 8107;  // g3-fixed-international
constexpr std::int32_t VAL_G3_INTERNATIONAL = 8108;  // g3-international
constexpr std::int32_t VAL_G4_AUTO = 8109;  // g4-auto
// The fastest-sounding keyword has a number far from the rest, 9805, so speeds can't be ranked by
// value.
constexpr std::int32_t VAL_SUPER_G3 = 9805;  // super-g3

// 145 separator-sheets-type
constexpr std::int32_t VAL_SLIP_SHEETS = 6350;  // slip-sheets
// `none` stands in the middle of the group, between slip sheets and the end sheet, so neither end
// of the range marks the neutral value.
constexpr std::int32_t VAL_SEPARATOR_SHEETS_TYPE_NONE = 6351;  // none
constexpr std::int32_t VAL_END_SHEET = 6352;  // end-sheet

// 46 sides
constexpr std::int32_t VAL_SIDES_ONE_SIDED = 5420;  // one-sided
constexpr std::int32_t VAL_TWO_SIDED_LONG_EDGE = 5421;  // two-sided-long-edge
// Printing on two sides is always one of the two edge forms. The short VAL_TWO_SIDED, 6982, is
// about media coated on both sides and never a value of this feature.
constexpr std::int32_t VAL_TWO_SIDED_SHORT_EDGE = 5422;  // two-sided-short-edge

// 1032 skip-blank-page
constexpr std::int32_t VAL_SKIP_BLANK_PAGE_NONE = 11014;  // none
// `all` has the lower number, 11013, but the second place in the table.
constexpr std::int32_t VAL_SKIP_BLANK_PAGE_ALL = 11013;  // all

// 718 spot-color-mapping
constexpr std::int32_t VAL_USE_PDL_VALUES = 9625;  // use-pdl-values
constexpr std::int32_t VAL_USE_LOCAL_PRINTER_VALUES = 9626;  // use-local-printer-values

// 150 toner-saver
constexpr std::int32_t VAL_TONER_SAVER_STANDARD = 7060;  // standard
// Means that toner saving is not in use. The name VAL_TONER_SAVER without an ending is a print
// quality, 5481.
constexpr std::int32_t VAL_TONER_SAVER_NONE = 7061;  // none

// 117 trapping
constexpr std::int32_t VAL_TRAPPING_ALL = 6000;  // all
// `off` lies between `all` and `black-only`, so trapping is not simply the values above or below
// it.
constexpr std::int32_t VAL_TRAPPING_OFF = 6001;  // off
constexpr std::int32_t VAL_BLACK_ONLY = 6002;  // black-only

// 946 tray-configuration-type
constexpr std::int32_t VAL_DEDICATED = 10230;  // dedicated
constexpr std::int32_t VAL_FULLY_ADJUSTABLE = 10231;  // fully-adjustable

// 855 tray-fuser-position
constexpr std::int32_t VAL_POST_FUSER = 9849;  // post-fuser
// The position of a tray. `post-fuser-inserter`, 8260, is an input tray and a different keyword.
constexpr std::int32_t VAL_PRE_FUSER = 9850;  // pre-fuser

// 856 tray-paper-path
constexpr std::int32_t VAL_BYPASS_TRAY = 9854;  // bypass-tray
constexpr std::int32_t VAL_ENVELOPE_TRAY = 9855;  // envelope-tray
// The normal path comes last, after the bypass and envelope trays.
constexpr std::int32_t VAL_TRAY_PAPER_PATH_NORMAL = 9856;  // normal

// 945 tray-selection-policy
constexpr std::int32_t VAL_TRAY_SELECTION_POLICY_AUTOMATIC = 10225;  // automatic
constexpr std::int32_t VAL_DIRECT_ONLY = 10226;  // direct-only

// 196 tray-status
constexpr std::int32_t VAL_TRAY_STATUS_DISABLED = 7560;  // disabled
// A tray without paper. The empty colorant is 9992.
constexpr std::int32_t VAL_TRAY_STATUS_EMPTY = 7561;  // empty
constexpr std::int32_t VAL_JAMMED = 7562;  // jammed
constexpr std::int32_t VAL_LIFTING = 7563;  // lifting
constexpr std::int32_t VAL_LOW = 7564;  // low
constexpr std::int32_t VAL_MISSING = 7565;  // missing
// Says that the tray isn't low, which is a different statement from `ready` (7569). The three
// `low` values of trays, media and toner are 7564, 10045 and 10063.
constexpr std::int32_t VAL_NOT_LOW = 7566;  // not-low
// An own value and not the absence of `ready`; a tray may also be jammed, lifting or warming, each
// with its own status.
constexpr std::int32_t VAL_NOT_READY = 7567;  // not-ready
constexpr std::int32_t VAL_OPEN = 7568;  // open
constexpr std::int32_t VAL_TRAY_STATUS_READY = 7569;  // ready
constexpr std::int32_t VAL_STOCK_MISMATCH = 7570;  // stock-mismatch
constexpr std::int32_t VAL_WARMING = 7571;  // warming
// Closes the block 7560 to 7572, which is in alphabetical order and has no gaps. Alphabetical
// order means that good and bad states alternate, so the values carry no ranking.
constexpr std::int32_t VAL_TRAY_STATUS_UNKNOWN = 7572;  // unknown

// 830 web-link-support-branding
constexpr std::int32_t VAL_CORVANE_SMART = 9830;  // corvane-smart
constexpr std::int32_t VAL_GLINT_ESOLUTIONS = 9831;  // glint-esolutions

// 864 which-jobs
constexpr std::int32_t VAL_COMPLETED = 9910;  // completed
// A filter for the jobs to list, covering more than one condition. The values after it name single
// conditions such as `pending` and `processing`.
constexpr std::int32_t VAL_NOT_COMPLETED = 9911;  // not-completed
constexpr std::int32_t VAL_PENDING = 9912;  // pending
constexpr std::int32_t VAL_PENDING_HELD = 9913;  // pending-held
// For a job; the printer's own `processing` is 10016.
constexpr std::int32_t VAL_WHICH_JOBS_PROCESSING = 9914;  // processing
constexpr std::int32_t VAL_PROCESSING_STOPPED = 9915;  // processing-stopped
constexpr std::int32_t VAL_CANCELED = 9916;  // canceled
// The condition of a job. `abort`, 5902, is the action taken on a colorant mismatch.
constexpr std::int32_t VAL_ABORTED = 9917;  // aborted
// The keyword `all` is also 11013 under skip-blank-page and 6000 under trapping.
constexpr std::int32_t VAL_WHICH_JOBS_ALL = 9918;  // all

// 995 wrap-cover-imaging
constexpr std::int32_t VAL_WRAP_COVER_IMAGING_NONE = 10320;  // none
constexpr std::int32_t VAL_AUTO_BY_PAGE_SIZE = 10321;  // auto-by-page-size
constexpr std::int32_t VAL_PRINT_INSIDE = 11003;  // print-inside
constexpr std::int32_t VAL_PRINT_OUTSIDE = 11004;  // print-outside
// The three print choices follow at 11003 to 11005, away from `none` and `auto-by-page-size`. Both
// sides is a separate value, so a test for printing inside has to accept 11003 and this one.
constexpr std::int32_t VAL_WRAP_COVER_IMAGING_PRINT_BOTH = 11005;  // print-both

// 658 tkdv-ad-color-access-control
constexpr std::int32_t VAL_TKDV_AD_COLOR_ACCESS_CONTROL_ENABLED = 9466;  // Enabled
// Spelled with a capital, and second in the pair. tkdv-banner-sheet has `Disabled` first, so the
// order must be looked up for each feature.
constexpr std::int32_t VAL_TKDV_AD_COLOR_ACCESS_CONTROL_DISABLED = 9467;  // Disabled

// 1126 tkdv-adv-doc-encryption
constexpr std::int32_t VAL_DOC_ENCRYPTION_ON = 11218;  // doc-encryption-on
constexpr std::int32_t VAL_DOC_ENCRYPTION_OFF = 11219;  // doc-encryption-off

// 799 tkdv-adv-smart-2-up
constexpr std::int32_t VAL_ADV_SMART_2_UP_ENABLED = 9795;  // adv-smart-2-up-enabled
constexpr std::int32_t VAL_ADV_SMART_2_UP_DISABLED = 9796;  // adv-smart-2-up-disabled

// 800 tkdv-adv-smart-proof
constexpr std::int32_t VAL_ADV_SMART_PROOF_ENABLED = 9790;  // adv-smart-proof-enabled
// The numbers of this feature, 9790 and 9791, lie below those of smart-2-up above it, 9795 and
// 9796. The groups are sorted by feature name, not by value.
constexpr std::int32_t VAL_ADV_SMART_PROOF_DISABLED = 9791;  // adv-smart-proof-disabled

// 161 tkdv-anchor-point
constexpr std::int32_t VAL_DRV_ANCHOR_POINT_TOP_LEFT = 7460;  // drv-anchor-point-top-left
// The nine anchors form a grid on the distance from 7460: divided by 3 it gives left, right or
// center, and the remainder gives top, middle or bottom. 7464 has the distance 4, so column 1 and
// row 1: right, middle. 7467 has 7, so column 2 and row 1: center.
constexpr std::int32_t VAL_DRV_ANCHOR_POINT_LEFT = 7461;  // drv-anchor-point-left
constexpr std::int32_t VAL_DRV_ANCHOR_POINT_BOTTOM_LEFT = 7462;  // drv-anchor-point-bottom-left
constexpr std::int32_t VAL_DRV_ANCHOR_POINT_TOP_RIGHT = 7463;  // drv-anchor-point-top-right
constexpr std::int32_t VAL_DRV_ANCHOR_POINT_RIGHT = 7464;  // drv-anchor-point-right
constexpr std::int32_t VAL_DRV_ANCHOR_POINT_BOTTOM_RIGHT = 7465;  // drv-anchor-point-bottom-right
constexpr std::int32_t VAL_DRV_ANCHOR_POINT_TOP = 7466;  // drv-anchor-point-top
constexpr std::int32_t VAL_DRV_ANCHOR_POINT_CENTER = 7467;  // drv-anchor-point-center
// The center column comes third, after right, so the columns don't run from left to right across
// the page.
constexpr std::int32_t VAL_DRV_ANCHOR_POINT_BOTTOM = 7468;  // drv-anchor-point-bottom

// 973 tkdv-app-defaults-then-xml-pre-config
constexpr std::int32_t VAL_APPLY_APP_DEFAULTS_AFTER_PRE_CONFIG = 10298;  // apply-app-defaults-after-pre-config
constexpr std::int32_t VAL_APPLY_APP_DEFAULTS_BEFORE_PRE_CONFIG = 10299;  // apply-app-defaults-before-pre-config

// 47 tkdv-banner-sheet
constexpr std::int32_t VAL_TKDV_BANNER_SHEET_DISABLED = 5430;  // Disabled
// `Enabled` is the higher number here and the lower one in tkdv-ad-color-access-control.
constexpr std::int32_t VAL_TKDV_BANNER_SHEET_ENABLED = 5431;  // Enabled

// 232 tkdv-basekit
constexpr std::int32_t VAL_DRV_BASE_UNIDRV4 = 7390;  // drv-base-unidrv4
constexpr std::int32_t VAL_DRV_BASE_UNIDRV5 = 7391;  // drv-base-unidrv5
constexpr std::int32_t VAL_DRV_BASE_PSCRIPT4 = 7392;  // drv-base-pscript4
// The base kit tells the versions 4 and 5 apart. tkdv-driver-renderer has one value each for
// unidrv and pscript, 9405 and 9406, so the version can't be recovered from it.
constexpr std::int32_t VAL_DRV_BASE_PSCRIPT5 = 7393;  // drv-base-pscript5
constexpr std::int32_t VAL_DRV_BASE_VISTA = 7394;  // drv-base-vista

// 672 tkdv-black-configuration
constexpr std::int32_t VAL_USE_RGB_COLOR_SETTINGS = 9525;  // use-rgb-color-settings
constexpr std::int32_t VAL_USE_CMYK_COLOR_SETTINGS = 9526;  // use-cmyk-color-settings
constexpr std::int32_t VAL_USE_GRAY_SETTINGS = 9527;  // use-gray-settings

// 51 tkdv-booklet-image-order
constexpr std::int32_t VAL_LEFT_HAND_FOLD = 5460;  // left-hand-fold
constexpr std::int32_t VAL_RIGHT_HAND_FOLD = 5461;  // right-hand-fold

// 415 tkdv-collation-selection
constexpr std::int32_t VAL_SELECTED_APPLICATION_COLLATION = 8090;  // selected-application-collation
constexpr std::int32_t VAL_SELECTED_PRINTER_DEFAULT = 8091;  // selected-printer-default
// The choice as made by the user, with `selected-` in front. Plain `collated` and `uncollated` are
// values of tkdv-ms-collation, 5410 and 5411.
constexpr std::int32_t VAL_SELECTED_COLLATED = 8092;  // selected-collated
constexpr std::int32_t VAL_SELECTED_UNCOLLATED = 8093;  // selected-uncollated

// 668 tkdv-color-configuration
constexpr std::int32_t VAL_NORTH_AMERICA = 9505;  // north-america
constexpr std::int32_t VAL_EUROPE = 9506;  // europe
constexpr std::int32_t VAL_JAPAN = 9507;  // japan
constexpr std::int32_t VAL_COLOR_CONFIG_CUSTOM = 9508;  // color-config-custom

// 676 tkdv-color-more-adjustments
constexpr std::int32_t VAL_USE_GLOBAL_ADJUSTMENTS = 9535;  // use-global-adjustments
// A second keyword, `tkdv-use-more-adjustments` (10571), belongs to the feature
// tkdv-priv-more-color-adjustments. The names differ only by the TKDV_.
constexpr std::int32_t VAL_USE_MORE_ADJUSTMENTS = 9536;  // use-more-adjustments

// 691 tkdv-color-trapping
constexpr std::int32_t VAL_TKDV_COLOR_TRAPPING_ENABLED = 9560;  // Enabled
constexpr std::int32_t VAL_TKDV_COLOR_TRAPPING_DISABLED = 9561;  // Disabled

// 233 tkdv-colorcapability
constexpr std::int32_t VAL_DRV_COLORCAP_COLOR = 7420;  // drv-colorcap-color
// What the device can do. What it is configured to print is `tkdv-config-mono`, 10111, in another
// feature.
constexpr std::int32_t VAL_DRV_COLORCAP_MONO = 7421;  // drv-colorcap-mono

// 920 tkdv-config-color-output
constexpr std::int32_t VAL_TKDV_CONFIG_COLOR = 10110;  // tkdv-config-color
constexpr std::int32_t VAL_TKDV_CONFIG_MONO = 10111;  // tkdv-config-mono

// 923 tkdv-config-device-communication
constexpr std::int32_t VAL_TKDV_CONFIG_DISABLE_NOTIFICATIONS = 10130;  // tkdv-config-disable-notifications
constexpr std::int32_t VAL_TKDV_CONFIG_ENABLE_NOTIFICATIONS = 10131;  // tkdv-config-enable-notifications
// A choice between all notifications and none. The disabled value has the lower number, 10130.
constexpr std::int32_t VAL_TKDV_CONFIG_ERRORS_AND_WARNINGS = 10132;  // tkdv-config-errors-and-warnings
constexpr std::int32_t VAL_TKDV_CONFIG_ENABLE_NOTIFICATIONS_ON_CLIENT = 10133;  // tkdv-config-enable-notifications-on-client
// Turns off the two-way communication and not just the notifications. It is not the value
// `bidi-communication-off`, 7751, of the device setting.
constexpr std::int32_t VAL_TKDV_CONFIG_DISABLE_BIDI = 10134;  // tkdv-config-disable-bidi

// 962 tkdv-config-draft-mode
constexpr std::int32_t VAL_TKDV_CONFIG_DRAFT_DISABLED = 10113;  // tkdv-config-draft-disabled
constexpr std::int32_t VAL_TKDV_CONFIG_DRAFT_ENABLED = 10114;  // tkdv-config-draft-enabled

// 919 tkdv-config-duplex
constexpr std::int32_t VAL_TKDV_CONFIG_ONE_SIDED = 10105;  // tkdv-config-one-sided
constexpr std::int32_t VAL_TKDV_CONFIG_TWO_SIDED_LONG = 10106;  // tkdv-config-two-sided-long
// The config keywords shorten the edge: `tkdv-config-two-sided-long` here against
// `two-sided-long-edge` in sides. Neither text nor number can be passed from one feature to the
// other.
constexpr std::int32_t VAL_TKDV_CONFIG_TWO_SIDED_SHORT = 10107;  // tkdv-config-two-sided-short
// Has no counterpart in sides, so converting a configuration into a sides value needs a decision
// for this case.
constexpr std::int32_t VAL_TKDV_CONFIG_TWO_SIDED_WHEN_ALLOWED = 10108;  // tkdv-config-two-sided-when-allowed

// 924 tkdv-config-images-per-page
constexpr std::int32_t VAL_TKDV_CONFIG_ONE_UP = 10140;  // tkdv-config-one-up
constexpr std::int32_t VAL_TKDV_CONFIG_TWO_UP = 10141;  // tkdv-config-two-up
constexpr std::int32_t VAL_TKDV_CONFIG_FOUR_UP = 10142;  // tkdv-config-four-up
constexpr std::int32_t VAL_TKDV_CONFIG_SIX_UP = 10143;  // tkdv-config-six-up
constexpr std::int32_t VAL_TKDV_CONFIG_NINE_UP = 10144;  // tkdv-config-nine-up
// The six layouts match those of tkdv-page-layout in order, 2900 higher: `1-up` is 7240 and 10140,
// `16-up` is 7245 and this value. The value isn't the count, since 10142 is four-up and 10143 is
// six-up.
constexpr std::int32_t VAL_TKDV_CONFIG_SIXTEEN_UP = 10145;  // tkdv-config-sixteen-up

// 921 tkdv-config-job-identification
constexpr std::int32_t VAL_TKDV_CONFIG_JOB_ID_DISABLED = 10115;  // tkdv-config-job-id-disabled
constexpr std::int32_t VAL_TKDV_CONFIG_JOB_ID_BANNER_SHEET = 10116;  // tkdv-config-job-id-banner-sheet
constexpr std::int32_t VAL_TKDV_CONFIG_JOB_ID_MARGINS_FIRST_PAGE = 10117;  // tkdv-config-job-id-margins-first-page
// The three places to print the identification correspond to tkdv-job-identification 68 higher:
// 10116 to 10184, 10117 to 10185 and 10118 to 10186. `disabled`, 10115, has no partner there.
constexpr std::int32_t VAL_TKDV_CONFIG_JOB_ID_MARGINS_ALL_PAGES = 10118;  // tkdv-config-job-id-margins-all-pages

// 932 tkdv-config-secure-print-only
constexpr std::int32_t VAL_TKDV_CONFIG_SECURE_PRINT_ONLY_DISABLED = 10190;  // tkdv-config-secure-print-only-disabled
// Here `disabled` has the lower number; the device feature tkdv-device-secure-print-only starts
// with `enabled`, 8620. Copying the position from one to the other would invert the setting.
constexpr std::int32_t VAL_TKDV_CONFIG_SECURE_PRINT_ONLY_ENABLED = 10191;  // tkdv-config-secure-print-only-enabled

// 922 tkdv-config-stapling
constexpr std::int32_t VAL_TKDV_CONFIG_NO_STAPLES = 10120;  // tkdv-config-no-staples
constexpr std::int32_t VAL_TKDV_CONFIG_ONE_STAPLE = 10121;  // tkdv-config-one-staple
constexpr std::int32_t VAL_TKDV_CONFIG_TWO_STAPLES = 10122;  // tkdv-config-two-staples
// The value after two staples is four, not three, so value minus 10120 gives the count only up to
// 2.
constexpr std::int32_t VAL_TKDV_CONFIG_FOUR_STAPLES = 10123;  // tkdv-config-four-staples
constexpr std::int32_t VAL_TKDV_CONFIG_ONE_STAPLE_FREE_STAPLE = 11267;  // tkdv-config-one-staple-free-staple
// The staple-free forms have their own numbers, 11267 and 11268. Code that asks for one staple by
// 10121 doesn't see 11267.
constexpr std::int32_t VAL_TKDV_CONFIG_TWO_STAPLE_FREE_STAPLES = 11268;  // tkdv-config-two-staple-free-staples

// 44 tkdv-copies-selection
constexpr std::int32_t VAL_USE_APPLICATION_COPIES = 5400;  // Use-Application-Copies
// These keywords are capitalized word by word, unlike most of the table, which the upper-case name
// doesn't show.
constexpr std::int32_t VAL_OVERRIDE_APPLICATION_COPIES = 5401;  // Override-Application-Copies
constexpr std::int32_t VAL_PRINTER_DEFAULT_COPIES = 5402;  // Printer-Default-Copies

// 272 tkdv-cover-options
constexpr std::int32_t VAL_COVER_NONE = 7760;  // cover-none
constexpr std::int32_t VAL_COVER_FRONT_ONLY = 7761;  // cover-front-only
constexpr std::int32_t VAL_COVER_BACK_ONLY = 7762;  // cover-back-only
constexpr std::int32_t VAL_COVER_BOTH_SAME = 7763;  // cover-both-same
// A front and a back cover, as with 7763, but not alike. Whether a back cover exists is therefore
// a test against three values: 7762, 7763 and 7764.
constexpr std::int32_t VAL_COVER_BOTH_DIFFERENT = 7764;  // cover-both-different

// 243 tkdv-dev-accounting-mask-account-id
constexpr std::int32_t VAL_TKDV_DEV_ACCOUNTING_MASK_ACCOUNT_ID_ON = 7670;  // on
// The accounting mask features all list `on` first, so the lower number means masked.
constexpr std::int32_t VAL_TKDV_DEV_ACCOUNTING_MASK_ACCOUNT_ID_OFF = 7671;  // off

// 1002 tkdv-dev-accounting-mask-billing-id
constexpr std::int32_t VAL_TKDV_DEV_ACCOUNTING_MASK_BILLING_ID_ON = 10325;  // on
// The mask for the billing id has 10325 and 10326, far from 7660 and 7670 of the user and account
// masks.
constexpr std::int32_t VAL_TKDV_DEV_ACCOUNTING_MASK_BILLING_ID_OFF = 10326;  // off

// 242 tkdv-dev-accounting-mask-user-id
constexpr std::int32_t VAL_TKDV_DEV_ACCOUNTING_MASK_USER_ID_ON = 7660;  // on
constexpr std::int32_t VAL_TKDV_DEV_ACCOUNTING_MASK_USER_ID_OFF = 7661;  // off

// 240 tkdv-dev-accounting-prompt-option
constexpr std::int32_t VAL_TKDV_DEV_ACCOUNTING_PROMPT_OPTION_NEVER = 7640;  // never
constexpr std::int32_t VAL_EVERY_JOB = 7641;  // every-job
// The numbers jump from 7641 to 7644 because 7642 and 7643 are the rows of feature 593 in part 20,
// `not-installed` and `installed`. A range over this feature would take them in.
constexpr std::int32_t VAL_FOR_COLOR = 7644;  // for-color
constexpr std::int32_t VAL_FOR_FAX = 7645;  // for-fax
constexpr std::int32_t VAL_NOT_FOR_BLACK_AND_WHITE = 7646;  // not-for-black-and-white
// Color and fax together is a value of its own, so a check for prompting on color jobs has to look
// at 7644, 7647 and 11286.
constexpr std::int32_t VAL_FOR_COLOR_AND_FAX = 7647;  // for-color-and-fax
constexpr std::int32_t VAL_FOR_MONOCHROME_AND_COLOR = 11286;  // for-monochrome-and-color

// 241 tkdv-dev-accounting-save-ids
constexpr std::int32_t VAL_TKDV_DEV_ACCOUNTING_SAVE_IDS_ON = 7650;  // on
constexpr std::int32_t VAL_TKDV_DEV_ACCOUNTING_SAVE_IDS_OFF = 7651;  // off

// 1010 tkdv-dev-job-accounting-user-id-edit
constexpr std::int32_t VAL_TKDV_ALLOW_EDIT = 10095;  // tkdv-allow-edit
// A negative choice with a keyword of its own, second in the pair. The numbers right after it are
// host address types.
constexpr std::int32_t VAL_TKDV_DISALLOW_EDIT = 10096;  // tkdv-disallow-edit

// 1155 tkdv-dev-settings-mode
constexpr std::int32_t VAL_ADMIN_DEV_DEFAULTS_CONTEXT = 11289;  // admin-dev-defaults-context
constexpr std::int32_t VAL_USER_DEV_DEFAULTS_CONTEXT = 11290;  // user-dev-defaults-context
constexpr std::int32_t VAL_APP_DEV_DEFAULTS_CONTEXT = 11291;  // app-dev-defaults-context
// The four contexts match tkdv-settings-mode 1514 higher, 9775 to 11289 and 9778 to this one. The
// keywords can't be derived as easily: `dev` stands before `app` here and after it in the line
// above.
constexpr std::int32_t VAL_EXPLORER_DEV_APP_DEFAULTS_CONTEXT = 11292;  // explorer-dev-app-defaults-context

// 487 tkdv-device-admin-ovr-def
constexpr std::int32_t VAL_ADMIN_OVR_DEFAULTS_ENABLED = 8625;  // admin-ovr-defaults-enabled
constexpr std::int32_t VAL_ADMIN_OVR_DEFAULTS_DISABLED = 8626;  // admin-ovr-defaults-disabled

// 256 tkdv-device-bidi-communication
constexpr std::int32_t VAL_BIDI_COMMUNICATION_AUTO = 7750;  // bidi-communication-auto
constexpr std::int32_t VAL_BIDI_COMMUNICATION_OFF = 7751;  // bidi-communication-off
// Of the three modes `off` is in the middle, so communication is in use for 7750 and 7752 but not
// for 7751.
constexpr std::int32_t VAL_BIDI_COMMUNICATION_MANUAL = 7752;  // bidi-communication-manual

// 652 tkdv-device-black-and-white-only
constexpr std::int32_t VAL_BLACK_AND_WHITE_ONLY_ENABLED = 9430;  // black-and-white-only-enabled
constexpr std::int32_t VAL_BLACK_AND_WHITE_ONLY_DISABLED = 9431;  // black-and-white-only-disabled

// 825 tkdv-device-clips-punched-media
constexpr std::int32_t VAL_TKDV_DEVICE_CLIPS_PUNCHED_MEDIA = 9825;  // tkdv-device-clips-punched-media
constexpr std::int32_t VAL_TKDV_DEVICE_DOES_NOT_CLIP_PUNCHED_MEDIA = 9826;  // tkdv-device-does-not-clip-punched-media

// 421 tkdv-device-connection
constexpr std::int32_t VAL_DEVICE_CONNECTION_NONE = 8200;  // device-connection-none
constexpr std::int32_t VAL_DEVICE_CONNECTION_CONNECTED = 8201;  // device-connection-connected
// Two values stand for a connected device, 8201 without and this one with data. Code that waits
// for a connection must accept both.
constexpr std::int32_t VAL_DEVICE_CONNECTION_CONNECTED_WITH_DATA = 8202;  // device-connection-connected-with-data
constexpr std::int32_t VAL_DEVICE_CONNECTION_DISCONNECTED = 8203;  // device-connection-disconnected

// 812 tkdv-device-green-banner-page
constexpr std::int32_t VAL_HIDE_GREEN_BANNER_PAGE = 9800;  // hide-green-banner-page
// The pair starts with hiding the page, so the lower number means that no page is shown.
constexpr std::int32_t VAL_SHOW_GREEN_BANNER_PAGE = 9801;  // show-green-banner-page

// 1045 tkdv-device-ldap-print-authentication
constexpr std::int32_t VAL_LDAP_PRINT_AUTHENTICATION_NONE = 11017;  // ldap-print-authentication-none
constexpr std::int32_t VAL_LDAP_PRINT_AUTHENTICATION_LDAPSERVER = 11018;  // ldap-print-authentication-ldapserver
// The next number, 11020, is `ldap-print-expire-logon` of the expiration feature.
constexpr std::int32_t VAL_LDAP_PRINT_AUTHENTICATION_DOMAIN = 11019;  // ldap-print-authentication-domain

// 1028 tkdv-device-ldap-print-password-expiration
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_NEVER = 10962;  // ldap-print-expire-never
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_EVERY = 10963;  // ldap-print-expire-every
// Placed among the expiration values by the table, with a number from a later block. It is not a
// length of time, just like `never` and `every` above it.
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_LOGON = 11020;  // ldap-print-expire-logon
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_1_MINUTE = 10964;  // ldap-print-expire-1-minute
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_5_MINUTES = 10965;  // ldap-print-expire-5-minutes
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_10_MINUTES = 10966;  // ldap-print-expire-10-minutes
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_15_MINUTES = 10967;  // ldap-print-expire-15-minutes
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_20_MINUTES = 10968;  // ldap-print-expire-20-minutes
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_30_MINUTES = 10969;  // ldap-print-expire-30-minutes
// The minute steps are uneven, 1, 5, 10, 15, 20, 30 and 45 for 10964 to 10970, so the time has to
// come from a list and not from arithmetic.
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_45_MINUTES = 10970;  // ldap-print-expire-45-minutes
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_HOUR = 10971;  // ldap-print-expire-hour
// From one hour on the time can be computed: value minus 10970 is the number of hours. 10971 gives
// 1, this value gives 2 and 10994 gives 24.
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_2_HOURS = 10972;  // ldap-print-expire-2-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_3_HOURS = 10973;  // ldap-print-expire-3-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_4_HOURS = 10974;  // ldap-print-expire-4-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_5_HOURS = 10975;  // ldap-print-expire-5-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_6_HOURS = 10976;  // ldap-print-expire-6-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_7_HOURS = 10977;  // ldap-print-expire-7-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_8_HOURS = 10978;  // ldap-print-expire-8-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_9_HOURS = 10979;  // ldap-print-expire-9-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_10_HOURS = 10980;  // ldap-print-expire-10-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_11_HOURS = 10981;  // ldap-print-expire-11-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_12_HOURS = 10982;  // ldap-print-expire-12-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_13_HOURS = 10983;  // ldap-print-expire-13-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_14_HOURS = 10984;  // ldap-print-expire-14-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_15_HOURS = 10985;  // ldap-print-expire-15-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_16_HOURS = 10986;  // ldap-print-expire-16-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_17_HOURS = 10987;  // ldap-print-expire-17-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_18_HOURS = 10988;  // ldap-print-expire-18-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_19_HOURS = 10989;  // ldap-print-expire-19-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_20_HOURS = 10990;  // ldap-print-expire-20-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_21_HOURS = 10991;  // ldap-print-expire-21-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_22_HOURS = 10992;  // ldap-print-expire-22-hours
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_23_HOURS = 10993;  // ldap-print-expire-23-hours
// The last of the hours. 10995 and 10996 are the two prompt values of the next group, so the
// formula for hours must not be used beyond this number.
constexpr std::int32_t VAL_LDAP_PRINT_EXPIRE_24_HOURS = 10994;  // ldap-print-expire-24-hours

// 1027 tkdv-device-ldap-print-password-prompt
constexpr std::int32_t VAL_LDAP_PRINT_PROMPT_EVERY = 10995;  // ldap-print-prompt-every
// Depends on the expiration feature: this prompt makes sense together with a time after which the
// password expires.
constexpr std::int32_t VAL_LDAP_PRINT_PROMPT_ON_EXPIRATION = 10996;  // ldap-print-prompt-on-expiration

// 251 tkdv-device-printrateunit
constexpr std::int32_t VAL_PAGES_PER_MIN = 7700;  // pages-per-min
constexpr std::int32_t VAL_CHARS_PER_SEC = 7701;  // chars-per-sec
constexpr std::int32_t VAL_LINES_PER_MIN = 7702;  // lines-per-min
constexpr std::int32_t VAL_INCHES_PER_MIN = 7703;  // inches-per-min

// 486 tkdv-device-secure-print-only
constexpr std::int32_t VAL_SECURE_PRINT_ONLY_ENABLED = 8620;  // secure-print-only-enabled
// Second in the pair here, while tkdv-config-secure-print-only has its disabled value first,
// 10190.
constexpr std::int32_t VAL_SECURE_PRINT_ONLY_DISABLED = 8621;  // secure-print-only-disabled

// 646 tkdv-device-secure-print-password-expiration
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_NEVER = 8800;  // advanced-secure-print-expire-never
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_EVERY = 8801;  // advanced-secure-print-expire-every
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_HOUR = 8802;  // advanced-secure-print-expire-hour
// The keyword uses the singular, `2-hour`, where the LDAP feature writes `2-hours`. Building the
// text from a number needs a different ending for each.
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_2_HOUR = 8803;  // advanced-secure-print-expire-2-hour
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_3_HOUR = 8804;  // advanced-secure-print-expire-3-hour
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_4_HOUR = 8805;  // advanced-secure-print-expire-4-hour
// The hours go from 4 straight to 8, and days follow at once. Unlike with the LDAP expirations
// there is no formula from value to time.
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_8_HOUR = 8806;  // advanced-secure-print-expire-8-hour
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_DAY = 8807;  // advanced-secure-print-expire-day
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_5_DAY = 8808;  // advanced-secure-print-expire-5-day
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_WEEK = 8809;  // advanced-secure-print-expire-week
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_2_WEEK = 8810;  // advanced-secure-print-expire-2-week
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_3_WEEK = 8811;  // advanced-secure-print-expire-3-week
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_MONTH = 8812;  // advanced-secure-print-expire-month
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_2_MONTH = 8813;  // advanced-secure-print-expire-2-month
// The durations do rise from `hour` (8802) to this one, so they can be ordered by value, with
// `never` and `every` (8800, 8801) kept out of the comparison.
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_EXPIRE_3_MONTH = 8814;  // advanced-secure-print-expire-3-month

// 647 tkdv-device-secure-print-password-prompt
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_PROMPT_EVERY = 8820;  // advanced-secure-print-prompt-every
constexpr std::int32_t VAL_ADVANCED_SECURE_PRINT_PROMPT_ON_EXPIRATION = 8821;  // advanced-secure-print-prompt-on-expiration

// 252 tkdv-device-staple
constexpr std::int32_t VAL_STAPLING_CAPABLE = 7720;  // stapling-capable
constexpr std::int32_t VAL_NOT_STAPLING_CAPABLE = 7721;  // not-stapling-capable

// 977 tkdv-display-link-to-online-help
constexpr std::int32_t VAL_DISPLAY_LINK_TO_ONLINE_HELP_ENABLE = 10308;  // display-link-to-online-help-enable
constexpr std::int32_t VAL_DISPLAY_LINK_TO_ONLINE_HELP_DISABLE = 10309;  // display-link-to-online-help-disable

// 54 tkdv-draft-mode
constexpr std::int32_t VAL_TKDV_DRAFT_MODE_DISABLED = 8390;  // Disabled
// The feature tkdv-config-draft-mode has the same order, disabled first, but other keywords and
// numbers, 10113 and 10114.
constexpr std::int32_t VAL_TKDV_DRAFT_MODE_ENABLED = 8391;  // Enabled

// 1054 tkdv-driver-collate-req
constexpr std::int32_t VAL_TKDV_DRIVER_COLLATE_REQ_ENABLED = 11037;  // Enabled
constexpr std::int32_t VAL_TKDV_DRIVER_COLLATE_REQ_DISABLED = 11038;  // Disabled

// 231 tkdv-driver-pdl
constexpr std::int32_t VAL_PDL_PCLXL = 7360;  // pdl-pclxl
constexpr std::int32_t VAL_PDL_PCL5 = 7361;  // pdl-pcl5
constexpr std::int32_t VAL_PDL_RASTER = 7362;  // pdl-raster
constexpr std::int32_t VAL_PDL_PS = 7363;  // pdl-ps
constexpr std::int32_t VAL_PDL_XPS = 7364;  // pdl-xps
// These name the language the driver writes. The formats of a submitted document are MIME types
// under document-format, PDF being 8635 there.
constexpr std::int32_t VAL_PDL_PDF = 7365;  // pdl-pdf

// 650 tkdv-driver-renderer
constexpr std::int32_t VAL_RENDERER_UNIDRV = 9405;  // renderer-unidrv
constexpr std::int32_t VAL_RENDERER_PSCRIPT = 9406;  // renderer-pscript
// The three renderers don't line up with the base kit values one by one: 650 has one entry per
// renderer, 232 two each for unidrv and pscript.
constexpr std::int32_t VAL_RENDERER_XPSDRV = 9407;  // renderer-xpsdrv

// 970 tkdv-enable-booklet-trim
constexpr std::int32_t VAL_TKDV_TRIM = 10297;  // tkdv-trim

// 1100 tkdv-enable-booklet-trim-top-bottom
constexpr std::int32_t VAL_TKDV_TRIM_TOP_BOTTOM = 11181;  // tkdv-trim-top-bottom

// 840 tkdv-finishing-binding-edge
constexpr std::int32_t VAL_BIND_AUTOMATIC_DEPRECATED = 9835;  // bind-automatic-deprecated
constexpr std::int32_t VAL_BIND_ON_LONG_EDGE_DEPRECATED = 9836;  // bind-on-long-edge-deprecated
// The three deprecated values have current ones 6 higher: 9835 to 9841, 9836 to 9842 and 9837 to
// 9843. 9838 to 9840 have no constant in this list.
constexpr std::int32_t VAL_BIND_ON_SHORT_EDGE_DEPRECATED = 9837;  // bind-on-short-edge-deprecated
constexpr std::int32_t VAL_BIND_AUTOMATIC = 9841;  // bind-automatic
constexpr std::int32_t VAL_BIND_ON_LONG_EDGE = 9842;  // bind-on-long-edge
// New code should compare with these names without `_DEPRECATED`. A setting stored under an old
// value doesn't equal the new one, so it has to be moved up by 6 first.
constexpr std::int32_t VAL_BIND_ON_SHORT_EDGE = 9843;  // bind-on-short-edge

// 219 tkdv-fit-force-to-page
constexpr std::int32_t VAL_AUTO_SCALE = 7260;  // auto-scale
constexpr std::int32_t VAL_NO_SCALE = 7261;  // no-scale
// Scaling takes place for 7260 and 7262 but not for 7261, which lies between them.
constexpr std::int32_t VAL_MANUAL_SCALE = 7262;  // manual-scale

// 748 tkdv-gloss-level
constexpr std::int32_t VAL_TKDV_GLOSS_LEVEL_NORMAL = 9675;  // normal
// `enhanced` is also 11205 for the gloss speed, 5470 for print quality and 11009 for PostScript
// compression.
constexpr std::int32_t VAL_TKDV_GLOSS_LEVEL_ENHANCED = 9676;  // enhanced

// 798 tkdv-green-features
constexpr std::int32_t VAL_GREEN_FEATURES_ENABLED = 9780;  // green-features-enabled
constexpr std::int32_t VAL_GREEN_FEATURES_DISABLED = 9781;  // green-features-disabled

// 751 tkdv-honor-output-size
constexpr std::int32_t VAL_HONOR_LAST_OUTPUT_SIZE_TRUE = 9685;  // honor-last-output-size-true
// True has the lower number and both are nonzero, so these can't be used as a bool; compare with
// the named value.
constexpr std::int32_t VAL_HONOR_LAST_OUTPUT_SIZE_FALSE = 9686;  // honor-last-output-size-false

// 958 tkdv-image-assist-threshold
constexpr std::int32_t VAL_TKDV_IMAGE_ASSIST_THRESHOLD_DISABLED = 10248;  // tkdv-image-assist-threshold-disabled
constexpr std::int32_t VAL_TKDV_IMAGE_ASSIST_THRESHOLD_25 = 10249;  // tkdv-image-assist-threshold-25
constexpr std::int32_t VAL_TKDV_IMAGE_ASSIST_THRESHOLD_100 = 10250;  // tkdv-image-assist-threshold-100
// The keywords end in the threshold itself, 25, 100 or 255, but the values 10249 to 10251 only
// number the choices.
constexpr std::int32_t VAL_TKDV_IMAGE_ASSIST_THRESHOLD_255 = 10251;  // tkdv-image-assist-threshold-255

// 1050 tkdv-image-compression
constexpr std::int32_t VAL_TKDV_IMAGE_COMPRESSION_DISABLED = 11029;  // tkdv-image-compression-disabled
constexpr std::int32_t VAL_TKDV_IMAGE_COMPRESSION_LOSSLESS = 11030;  // tkdv-image-compression-lossless
constexpr std::int32_t VAL_TKDV_IMAGE_COMPRESSION_GOOD = 11031;  // tkdv-image-compression-good
constexpr std::int32_t VAL_TKDV_IMAGE_COMPRESSION_BETTER = 11032;  // tkdv-image-compression-better
// From good to best the numbers rise with the keyword, 11031 to 11033. `disabled`, `lossless` and
// `dynamic` lie around this scale and not on it.
constexpr std::int32_t VAL_TKDV_IMAGE_COMPRESSION_BEST = 11033;  // tkdv-image-compression-best
constexpr std::int32_t VAL_TKDV_IMAGE_COMPRESSION_DYNAMIC = 11034;  // tkdv-image-compression-dynamic

// 431 tkdv-image-shift-options
constexpr std::int32_t VAL_IMAGE_SHIFT_INDEPENDENT = 8170;  // image-shift-independent
constexpr std::int32_t VAL_IMAGE_SHIFT_MIRROR_X = 8171;  // image-shift-mirror-x
constexpr std::int32_t VAL_IMAGE_SHIFT_MIRROR_Y = 8172;  // image-shift-mirror-y
constexpr std::int32_t VAL_IMAGE_SHIFT_MIRROR_BOTH = 8173;  // image-shift-mirror-both
constexpr std::int32_t VAL_IMAGE_SHIFT_MIRROR_X_TANDEM_Y = 8174;  // image-shift-mirror-x-tandem-y
// The mixed forms name the mirrored axis first: 8174 mirrors x and moves y in tandem, and this
// value does the reverse.
constexpr std::int32_t VAL_IMAGE_SHIFT_MIRROR_Y_TANDEM_X = 8175;  // image-shift-mirror-y-tandem-x
constexpr std::int32_t VAL_IMAGE_SHIFT_TANDEM_X = 8176;  // image-shift-tandem-x
constexpr std::int32_t VAL_IMAGE_SHIFT_TANDEM_Y = 8177;  // image-shift-tandem-y
// The distances from 8170 look like flags at the start, mirror x 1, mirror y 2 and both 3, but
// tandem x, y and both are 6, 7 and 8. Test the values one by one and don't mask bits.
constexpr std::int32_t VAL_IMAGE_SHIFT_TANDEM_BOTH = 8178;  // image-shift-tandem-both

// 53 tkdv-image-smoothing
constexpr std::int32_t VAL_TKDV_IMAGE_SMOOTHING_DISABLED = 5490;  // Disabled
constexpr std::int32_t VAL_TKDV_IMAGE_SMOOTHING_ENABLED = 5491;  // Enabled

// 253 tkdv-inbox
constexpr std::int32_t VAL_DRV_IS_INBOX = 7450;  // drv-is-inbox
// The negative is written as one word, `isnot`. As with tkdv-green-features, the positive value
// has the lower number.
constexpr std::int32_t VAL_DRV_ISNOT_INBOX = 7451;  // drv-isnot-inbox

// 273 tkdv-insert-options
constexpr std::int32_t VAL_INSERT_AFTER_PAGE = 7770;  // insert-after-page
constexpr std::int32_t VAL_INSERT_BEFORE_PAGE_1 = 7771;  // insert-before-page-1

// 949 tkdv-intelligent-rotation
constexpr std::int32_t VAL_INTELLIGENT_ROTATION_ENABLE = 10238;  // intelligent-rotation-enable
// The next numbers, 10240 and 10241, are the same pair for the subsequent rotation, in the same
// order.
constexpr std::int32_t VAL_INTELLIGENT_ROTATION_DISABLE = 10239;  // intelligent-rotation-disable

// 246 tkdv-job-account-type
constexpr std::int32_t VAL_DEFAULT_GROUP_ACCOUNT = 7680;  // default-group-account
constexpr std::int32_t VAL_GENERAL_ACCOUNT = 7681;  // general-account
constexpr std::int32_t VAL_GROUP_ACCOUNT = 7682;  // group-account

// 1151 tkdv-job-accounting-required-enabled
constexpr std::int32_t VAL_TKDV_JOB_ACCOUNTING_REQUIRED_ENABLED_ON = 11283;  // on
constexpr std::int32_t VAL_TKDV_JOB_ACCOUNTING_REQUIRED_ENABLED_OFF = 11284;  // off

// 931 tkdv-job-identification
constexpr std::int32_t VAL_PRINT_ID_BANNER_SHEET = 10184;  // print-id-banner-sheet
constexpr std::int32_t VAL_PRINT_ID_FIRST_PAGE = 10185;  // print-id-first-page
constexpr std::int32_t VAL_PRINT_ID_ALL_PAGES = 10186;  // print-id-all-pages
// Has a number outside 10184 to 10186 and no partner in tkdv-config-job-identification.
constexpr std::int32_t VAL_CUSTOM_BANNER_SHEET = 10343;  // custom-banner-sheet

// 1043 tkdv-job-notification
constexpr std::int32_t VAL_TKDV_NOTIFICATION_ON = 11001;  // tkdv-notification-on
// These are the current values of job notification. The next group has the old pair, 9680 and
// 9681, with `-deprecated` at the end of each keyword.
constexpr std::int32_t VAL_TKDV_NOTIFICATION_OFF = 11002;  // tkdv-notification-off

// 750 tkdv-job-notification-deprecated
constexpr std::int32_t VAL_TKDV_NOTIFICATION_ON_DEPRECATED = 9680;  // tkdv-notification-on-deprecated
constexpr std::int32_t VAL_TKDV_NOTIFICATION_OFF_DEPRECATED = 9681;  // tkdv-notification-off-deprecated

// 36 tkdv-job-type
constexpr std::int32_t VAL_NORMAL_PRINT = 7890;  // normal-print
constexpr std::int32_t VAL_SECURE_PRINT = 7891;  // secure-print
constexpr std::int32_t VAL_SAMPLE_SET = 7892;  // sample-set
constexpr std::int32_t VAL_DELAYED_PRINT = 7893;  // delayed-print
constexpr std::int32_t VAL_TKDV_JOB_TYPE_FAX = 7894;  // fax
constexpr std::int32_t VAL_SAVE = 7895;  // save
// Three features describe printing and saving, each with its own keyword: `print-and-save` here,
// `print-save` (5532) in save-disposition and `saved-and-print` (8072) in
// tkdv-personal-saved-and-print.
constexpr std::int32_t VAL_PRINT_AND_SAVE = 7896;  // print-and-save
constexpr std::int32_t VAL_PERSONAL_PRINT = 7897;  // personal-print
constexpr std::int32_t VAL_PERSONAL_SAVED_PRINT = 7898;  // personal-saved-print
constexpr std::int32_t VAL_PROOF_PRINT = 7899;  // proof-print
// The personal form is 7898. The similar `saved-job`, 8070, belongs to the feature
// tkdv-personal-saved-and-print.
constexpr std::int32_t VAL_SAVED_PRINT = 7900;  // saved-print
constexpr std::int32_t VAL_PRINT_WITH = 7901;  // print-with
constexpr std::int32_t VAL_HOLD_JOB = 7902;  // hold-job
constexpr std::int32_t VAL_CREATE_BACKGROUND_FORM = 7903;  // create-background-form
// `none` is the last job type, after a closed block from 7890, and not the first. Ordinary
// printing is `normal-print`, 7890.
constexpr std::int32_t VAL_TKDV_JOB_TYPE_NONE = 7904;  // none

// 1112 tkdv-job-xmlconfig-account-id
constexpr std::int32_t VAL_DEFAULT_GROUP_ACCOUNT_XML_DUMMY = 11201;  // default-group-account-xml-dummy
constexpr std::int32_t VAL_GENERAL_ACCOUNT_XML_DUMMY = 11202;  // general-account-xml-dummy
// Same order as tkdv-job-account-type, with `-xml-dummy` added to each keyword, which keeps these
// names apart from the real account types.
constexpr std::int32_t VAL_GROUP_ACCOUNT_XML_DUMMY = 11203;  // group-account-xml-dummy

// 334 tkdv-lanfax-coversheet
constexpr std::int32_t VAL_LANFAX_COVERSHEET_OFF = 8210;  // lanfax-coversheet-off
constexpr std::int32_t VAL_LANFAX_COVERSHEET_ON = 8211;  // lanfax-coversheet-on

// 335 tkdv-lanfax-recipientinfo
constexpr std::int32_t VAL_LANFAX_RECIPIENTINFO_SHOW = 8360;  // lanfax-recipientinfo-show
constexpr std::int32_t VAL_LANFAX_RECIPIENTINFO_HIDE = 8361;  // lanfax-recipientinfo-hide
// Recipient and sender info have the same three choices in the same order, 10 apart: 8360 to 8362
// here and 8370 to 8372 there.
constexpr std::int32_t VAL_LANFAX_RECIPIENTINFO_CUSTOM = 8362;  // lanfax-recipientinfo-custom

// 341 tkdv-lanfax-send
constexpr std::int32_t VAL_LANFAX_SEND_NOW = 8230;  // lanfax-send-now
// The private fax send feature repeats the choice as 10582 and 10583 with other keywords. The time
// itself isn't part of either value.
constexpr std::int32_t VAL_LANFAX_SEND_AT = 8231;  // lanfax-send-at

// 336 tkdv-lanfax-senderinfo
constexpr std::int32_t VAL_LANFAX_SENDERINFO_SHOW = 8370;  // lanfax-senderinfo-show
constexpr std::int32_t VAL_LANFAX_SENDERINFO_HIDE = 8371;  // lanfax-senderinfo-hide
constexpr std::int32_t VAL_LANFAX_SENDERINFO_CUSTOM = 8372;  // lanfax-senderinfo-custom

// 860 tkdv-language
constexpr std::int32_t VAL_TKDV_LANGUAGE_USE_SYSTEM = 9860;  // tkdv-language-use-system
constexpr std::int32_t VAL_AR = 11045;  // ar
constexpr std::int32_t VAL_BG = 9861;  // bg
constexpr std::int32_t VAL_CA_ES = 9862;  // ca-es
// Numbers were added to this list in two places, 11045 and this one, 11253. The others run from
// 9860 to 9887 in table order, so a range check leaves out two languages.
constexpr std::int32_t VAL_HR = 11253;  // hr
constexpr std::int32_t VAL_CS = 9863;  // cs
constexpr std::int32_t VAL_DA = 9864;  // da
constexpr std::int32_t VAL_DE = 9865;  // de
constexpr std::int32_t VAL_EL = 9866;  // el
constexpr std::int32_t VAL_EN_US = 9867;  // en-us
constexpr std::int32_t VAL_ES = 9868;  // es
constexpr std::int32_t VAL_FI = 9869;  // fi
constexpr std::int32_t VAL_FR = 9870;  // fr
constexpr std::int32_t VAL_HE = 9871;  // he
constexpr std::int32_t VAL_HU = 9872;  // hu
constexpr std::int32_t VAL_IT = 9873;  // it
constexpr std::int32_t VAL_JA = 9874;  // ja
constexpr std::int32_t VAL_KO = 9875;  // ko
constexpr std::int32_t VAL_NL = 9876;  // nl
// The reason why the `no` of custom-spot-emulation carries its feature too: language codes and
// answers share one set of names.
constexpr std::int32_t VAL_TKDV_LANGUAGE_NO = 9877;  // no
constexpr std::int32_t VAL_PL = 9878;  // pl
constexpr std::int32_t VAL_PT_BR = 9879;  // pt-br
constexpr std::int32_t VAL_RO = 9880;  // ro
constexpr std::int32_t VAL_RU = 9881;  // ru
constexpr std::int32_t VAL_SV = 9882;  // sv
constexpr std::int32_t VAL_TR = 9883;  // tr
constexpr std::int32_t VAL_UK = 9884;  // uk
constexpr std::int32_t VAL_ZH_CHS = 9885;  // zh-chs
constexpr std::int32_t VAL_ZH_CHT = 9886;  // zh-cht
// The first and the last entry of the block 9860 to 9887 are not language tags: 9860 follows the
// system and this one refers to resource ids. Code that passes the keyword on as a tag has to
// leave both out.
constexpr std::int32_t VAL_TKDV_LANGUAGE_RESOURCE_IDS = 9887;  // tkdv-language-resource-ids

// 443 tkdv-media-sides-coated
constexpr std::int32_t VAL_UNCOATED = 6980;  // uncoated
constexpr std::int32_t VAL_TKDV_MEDIA_SIDES_COATED_ONE_SIDED = 6981;  // one-sided
// The short name reads like a duplex setting but says that both sides of the medium are coated.
// Duplex printing uses 5421 and 5422 from sides.
constexpr std::int32_t VAL_TWO_SIDED = 6982;  // two-sided

// 1064 tkdv-media-type-state
constexpr std::int32_t VAL_SET_BY_USER = 11053;  // set-by-user
constexpr std::int32_t VAL_SET_BY_APPLICATION = 11054;  // set-by-application
// The three values tell who chose the media type last, so they are compared for equality; the
// numbers are no order of precedence that this list states.
constexpr std::int32_t VAL_SET_BY_DRIVER = 11055;  // set-by-driver

// 23 tkdv-ms-adv-printing-feat
constexpr std::int32_t VAL_TKDV_MS_ADV_PRINTING_FEAT_MS_OFF = 5150;  // ms-off
// The pair `ms-off` and `ms-on` occurs in five features: 5150, 5180, 5190, 5200 and 5220 for off,
// each with on one higher.
constexpr std::int32_t VAL_TKDV_MS_ADV_PRINTING_FEAT_MS_ON = 5151;  // ms-on

// 16 tkdv-ms-icm-intent
constexpr std::int32_t VAL_MS_ABS_COLORIMETRIC = 5090;  // ms-abs-colorimetric
// The absolute variant is a separate value, 5090, whose keyword is `ms-abs-colorimetric`.
constexpr std::int32_t VAL_MS_COLORIMETRIC = 5091;  // ms-colorimetric
constexpr std::int32_t VAL_MS_CONTRAST = 5092;  // ms-contrast
constexpr std::int32_t VAL_MS_SATURATION = 5093;  // ms-saturation

// 15 tkdv-ms-icm-method
constexpr std::int32_t VAL_TKDV_MS_ICM_METHOD_MS_NONE = 5070;  // ms-none
constexpr std::int32_t VAL_MS_SYSTEM = 5071;  // ms-system
constexpr std::int32_t VAL_MS_DRIVER = 5072;  // ms-driver
// Names the device as the place where colors are matched. `ms-subst-device`, 5053, is about fonts
// in another feature.
constexpr std::int32_t VAL_MS_DEVICE = 5073;  // ms-device

// 21 tkdv-ms-page-order
constexpr std::int32_t VAL_TKDV_MS_PAGE_ORDER_MS_NORMAL = 5120;  // ms-normal
constexpr std::int32_t VAL_MS_REVERSE = 5121;  // ms-reverse

// 25 tkdv-ms-ps-language-level
constexpr std::int32_t VAL_MS_1 = 5170;  // ms-1
constexpr std::int32_t VAL_MS_2 = 5171;  // ms-2
// The language level is the value minus 5169: 5170 gives 1 and this value gives 3.
constexpr std::int32_t VAL_MS_3 = 5172;  // ms-3

// 28 tkdv-ms-ps-negative-image
constexpr std::int32_t VAL_TKDV_MS_PS_NEGATIVE_IMAGE_MS_OFF = 5200;  // ms-off
constexpr std::int32_t VAL_TKDV_MS_PS_NEGATIVE_IMAGE_MS_ON = 5201;  // ms-on

// 24 tkdv-ms-ps-output-format
constexpr std::int32_t VAL_MS_SPEED = 5160;  // ms-speed
constexpr std::int32_t VAL_MS_PORTABILITY = 5161;  // ms-portability
constexpr std::int32_t VAL_MS_EPS = 5162;  // ms-eps
constexpr std::int32_t VAL_MS_ARCHIVE = 5163;  // ms-archive

// 26 tkdv-ms-ps-send-error-handler
constexpr std::int32_t VAL_TKDV_MS_PS_SEND_ERROR_HANDLER_MS_OFF = 5180;  // ms-off
constexpr std::int32_t VAL_TKDV_MS_PS_SEND_ERROR_HANDLER_MS_ON = 5181;  // ms-on

// 29 tkdv-ms-ps-true-type-dl-option
constexpr std::int32_t VAL_MS_AUTO = 5210;  // ms-auto
constexpr std::int32_t VAL_TKDV_MS_PS_TRUE_TYPE_DL_OPTION_MS_OUTLINE = 5211;  // ms-outline
constexpr std::int32_t VAL_TKDV_MS_PS_TRUE_TYPE_DL_OPTION_MS_BITMAP = 5212;  // ms-bitmap
// The font options of this feature are in the order auto, outline, bitmap, native.
constexpr std::int32_t VAL_MS_NATIVE = 5213;  // ms-native

// 11 tkdv-ms-true-type-opt
constexpr std::int32_t VAL_TKDV_MS_TRUE_TYPE_OPT_MS_BITMAP = 5050;  // ms-bitmap
constexpr std::int32_t VAL_MS_DOWNLOAD = 5051;  // ms-download
// `ms-outline` comes after `ms-bitmap` here (5052 and 5050), while the PostScript option has
// outline first (5211 and 5212). The same two keywords thus change places between the features.
constexpr std::int32_t VAL_TKDV_MS_TRUE_TYPE_OPT_MS_OUTLINE = 5052;  // ms-outline
constexpr std::int32_t VAL_MS_SUBST_DEVICE = 5053;  // ms-subst-device

// 31 tkdv-ms-uni-graphics-mode
constexpr std::int32_t VAL_MS_RASTER = 5230;  // ms-raster
constexpr std::int32_t VAL_MS_VECTOR = 5231;  // ms-vector

// 33 tkdv-ms-uni-halftone
constexpr std::int32_t VAL_TKDV_MS_UNI_HALFTONE_MS_NORMAL = 5240;  // ms-normal
constexpr std::int32_t VAL_MS_HI_CONTRAST = 5241;  // ms-hi-contrast
constexpr std::int32_t VAL_MS_HI_BRIGHTNESS = 5242;  // ms-hi-brightness

// 30 tkdv-ms-uni-print-opt
constexpr std::int32_t VAL_TKDV_MS_UNI_PRINT_OPT_MS_OFF = 5220;  // ms-off
constexpr std::int32_t VAL_TKDV_MS_UNI_PRINT_OPT_MS_ON = 5221;  // ms-on

// 32 tkdv-ms-uni-true-type-dl-option
constexpr std::int32_t VAL_MS_TRUE_TYPE = 5250;  // ms-true-type
constexpr std::int32_t VAL_TKDV_MS_UNI_TRUE_TYPE_DL_OPTION_MS_BITMAP = 5251;  // ms-bitmap
// Both keywords that need the feature here exist elsewhere: `ms-none` is 5070 for the ICM method
// and `ms-bitmap` is 5050 and 5212 for the other font options.
constexpr std::int32_t VAL_TKDV_MS_UNI_TRUE_TYPE_DL_OPTION_MS_NONE = 5252;  // ms-none

// 976 tkdv-notification-alert-tone
constexpr std::int32_t VAL_NOTIFICATION_ALERT_TONE_ENABLE = 10306;  // notification-alert-tone-enable
constexpr std::int32_t VAL_NOTIFICATION_ALERT_TONE_DISABLE = 10307;  // notification-alert-tone-disable

// 974 tkdv-notify-for-completed-jobs
constexpr std::int32_t VAL_NOTIFY_FOR_COMPLETED_JOBS_ENABLE = 10302;  // notify-for-completed-jobs-enable
constexpr std::int32_t VAL_NOTIFY_FOR_COMPLETED_JOBS_DISABLE = 10303;  // notify-for-completed-jobs-disable

// 975 tkdv-notify-for-other-jobs
constexpr std::int32_t VAL_NOTIFY_FOR_OTHER_JOBS_ENABLE = 10304;  // notify-for-other-jobs-enable
// The three notification switches lie back to back, 10302 to 10307, with `enable` first in each.
constexpr std::int32_t VAL_NOTIFY_FOR_OTHER_JOBS_DISABLE = 10305;  // notify-for-other-jobs-disable

// 230 tkdv-operating-system
constexpr std::int32_t VAL_OS_NT4 = 7330;  // os-nt4
constexpr std::int32_t VAL_OS_WIN2000 = 7331;  // os-win2000
constexpr std::int32_t VAL_OS_XP = 7332;  // os-xp
constexpr std::int32_t VAL_OS_DOTNETSERVER = 7333;  // os-dotnetserver
constexpr std::int32_t VAL_OS_OTHER = 7334;  // os-other
constexpr std::int32_t VAL_OS_VISTA = 7335;  // os-vista
// For the older systems the 64-bit value doesn't follow the 32-bit one: XP is 7332 and 7336, the
// .NET server 7333 and 7337, and Vista 7335 and 7338.
constexpr std::int32_t VAL_OS_XP64 = 7336;  // os-xp64
constexpr std::int32_t VAL_OS_DOTNETSERVER64 = 7337;  // os-dotnetserver64
constexpr std::int32_t VAL_OS_VISTA64 = 7338;  // os-vista64
constexpr std::int32_t VAL_OS_WIN7_32 = 7339;  // os-win7-32
// From Windows 7 on the 64-bit value is the 32-bit value plus 1, for example 7339 and 7340 or
// 11197 and 11198.
constexpr std::int32_t VAL_OS_WIN7_64 = 7340;  // os-win7-64
constexpr std::int32_t VAL_OS_WINSERVER2008_32 = 7341;  // os-winserver2008-32
constexpr std::int32_t VAL_OS_WINSERVER2008_64 = 7342;  // os-winserver2008-64
// The R2 pair was numbered after Windows 8 to 10: 11210 against 11011 for Windows 8. The table
// still places it by release.
constexpr std::int32_t VAL_OS_WINSERVER2008R2_32 = 11210;  // os-winserver2008R2-32
constexpr std::int32_t VAL_OS_WINSERVER2008R2_64 = 11211;  // os-winserver2008R2-64
constexpr std::int32_t VAL_OS_WIN8_32 = 11011;  // os-win8-32
constexpr std::int32_t VAL_OS_WIN8_64 = 11012;  // os-win8-64
constexpr std::int32_t VAL_OS_WINSERVER2012_32 = 11024;  // os-winserver2012-32
constexpr std::int32_t VAL_OS_WINSERVER2012_64 = 11025;  // os-winserver2012-64
// The dot in `os-win8.1-32` becomes '_', so the name reads like three parts. The plain Windows 8
// value is 11011.
constexpr std::int32_t VAL_OS_WIN8_1_32 = 11193;  // os-win8.1-32
constexpr std::int32_t VAL_OS_WIN8_1_64 = 11194;  // os-win8.1-64
constexpr std::int32_t VAL_OS_WINSERVER2012R2_32 = 11195;  // os-winserver2012R2-32
constexpr std::int32_t VAL_OS_WINSERVER2012R2_64 = 11196;  // os-winserver2012R2-64
constexpr std::int32_t VAL_OS_WIN10_32 = 11197;  // os-win10-32
constexpr std::int32_t VAL_OS_WIN10_64 = 11198;  // os-win10-64
constexpr std::int32_t VAL_OS_WINSERVER2016_32 = 11199;  // os-winserver2016-32
constexpr std::int32_t VAL_OS_WINSERVER2016_64 = 11200;  // os-winserver2016-64
// Means a system newer than the listed ones, yet has the low number 7343, below Windows 8 with
// 11011. Comparing values with `<` or `>` therefore doesn't compare versions; use the names.
constexpr std::int32_t VAL_OS_NEWER = 7343;  // os-newer

// 948 tkdv-orientation
constexpr std::int32_t VAL_ORIENTATION_PORTRAIT = 10235;  // orientation-portrait
constexpr std::int32_t VAL_ORIENTATION_LANDSCAPE = 10236;  // orientation-landscape
// One value for both orientations together, so a test for portrait support has to accept 10235 and
// this one.
constexpr std::int32_t VAL_ORIENTATION_PORTRAIT_AND_LANDSCAPE = 10237;  // orientation-portrait-and-landscape

// 737 tkdv-pad-print-status
constexpr std::int32_t VAL_PAD_DISABLED = 9667;  // pad-disabled
constexpr std::int32_t VAL_PAD_ENABLED = 9668;  // pad-enabled

// 215 tkdv-page-layout
constexpr std::int32_t VAL_1_UP = 7240;  // 1-up
constexpr std::int32_t VAL_2_UP = 7241;  // 2-up
constexpr std::int32_t VAL_4_UP = 7242;  // 4-up
constexpr std::int32_t VAL_6_UP = 7243;  // 6-up
constexpr std::int32_t VAL_9_UP = 7244;  // 9-up
// The keyword gives the pages per sheet and the value doesn't: the steps are 1, 2, 4, 6, 9 and 16
// for six numbers in a row.
constexpr std::int32_t VAL_16_UP = 7245;  // 16-up

// 217 tkdv-page-layout-outlines
constexpr std::int32_t VAL_TKDV_PAGE_LAYOUT_OUTLINES_ON = 7610;  // on
constexpr std::int32_t VAL_TKDV_PAGE_LAYOUT_OUTLINES_OFF = 7611;  // off

// 1075 tkdv-pcl-pass-through
constexpr std::int32_t VAL_TKDV_PCL_PASS_THROUGH_DISABLED = 11087;  // Disabled
// The PostScript pass-through, 8120 and 8121, has the same order, `Disabled` before `Enabled`.
constexpr std::int32_t VAL_TKDV_PCL_PASS_THROUGH_ENABLED = 11088;  // Enabled

// 37 tkdv-personal-saved-and-print
constexpr std::int32_t VAL_SAVED_JOB = 8070;  // saved-job
constexpr std::int32_t VAL_PERSONAL_SAVED_JOB = 8071;  // personal-saved-job
// Says that the job is also printed. The two values before it only tell whose saved job it is.
constexpr std::int32_t VAL_SAVED_AND_PRINT = 8072;  // saved-and-print

// 418 tkdv-corvane-separator
constexpr std::int32_t VAL_SEPARATOR_END_OF_JOB = 8130;  // separator-end-of-job
constexpr std::int32_t VAL_SEPARATOR_END_OF_SET = 8131;  // separator-end-of-set
constexpr std::int32_t VAL_SEPARATOR_END_OF_PAGE = 8132;  // separator-end-of-page

// 1039 tkdv-postscript-compression
constexpr std::int32_t VAL_TKDV_POSTSCRIPT_COMPRESSION_STANDARD = 11008;  // standard
constexpr std::int32_t VAL_TKDV_POSTSCRIPT_COMPRESSION_ENHANCED = 11009;  // enhanced

// 767 tkdv-print-page-mode
constexpr std::int32_t VAL_TKDV_PRINT_PAGE_MODE_OFF = 9735;  // Off
// Spelled `On`, with a capital. In upper case it can't be told from the many `on` keywords, so the
// feature has to be in the name.
constexpr std::int32_t VAL_TKDV_PRINT_PAGE_MODE_ON = 9736;  // On

// 468 tkdv-print-with-jobs
constexpr std::int32_t VAL_PRINT_WITH_PERSONAL_AND_SHARED = 8610;  // print-with-personal-and-shared
constexpr std::int32_t VAL_PRINT_WITH_SHARED = 8611;  // print-with-shared
// Personal and shared jobs together are 8610, which is a value of its own and not a combination of
// 8611 and this one.
constexpr std::int32_t VAL_PRINT_WITH_PERSONAL = 8612;  // print-with-personal

// 607 tkdv-printer-company-name
constexpr std::int32_t VAL_TKDV_PRINTER_COMPANY_NAME_TAVIK = 8725;  // tkdv-printer-company-name-tavik
constexpr std::int32_t VAL_TKDV_PRINTER_COMPANY_NAME_NORVELLA = 8726;  // tkdv-printer-company-name-norvella
constexpr std::int32_t VAL_TKDV_PRINTER_COMPANY_NAME_MARL = 8727;  // tkdv-printer-company-name-marl
constexpr std::int32_t VAL_TKDV_PRINTER_COMPANY_NAME_VELMAR = 8728;  // tkdv-printer-company-name-velmar

// 285 tkdv-printer-controller-family
constexpr std::int32_t VAL_TKDV_TAMARACK = 8430;  // tkdv-tamarack
constexpr std::int32_t VAL_TKDV_HALCYON = 8431;  // tkdv-halcyon
constexpr std::int32_t VAL_TKDV_QUILLN = 8432;  // tkdv-quilln
constexpr std::int32_t VAL_TKDV_BASALT = 8433;  // tkdv-basalt
constexpr std::int32_t VAL_TKDV_OBELISK = 8434;  // tkdv-obelisk
constexpr std::int32_t VAL_TKDV_LUDGATE = 11159;  // tkdv-ludgate

// 963 tkdv-printpreview
constexpr std::int32_t VAL_TKDV_PRINTPREVIEW_ON = 10253;  // tkdv-printpreview-on
// The pair starts with on, 10253, although the group before it in number, image-assist-threshold,
// starts with disabled.
constexpr std::int32_t VAL_TKDV_PRINTPREVIEW_OFF = 10254;  // tkdv-printpreview-off

// 2319 tkdv-priv-more-color-adjustments
constexpr std::int32_t VAL_TKDV_USE_MORE_ADJUSTMENTS = 10571;  // tkdv-use-more-adjustments

// 2260 tkdv-priv-nl-adjustment
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_DARK = 10532;  // tkdv-dark
// `tkdv-light` and `tkdv-dark` are adjustments here and modifiers in 2257, with 10488 and 10490.
// In a phrase the feature decides which role the word has.
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_LIGHT = 10533;  // tkdv-light
constexpr std::int32_t VAL_TKDV_CONTRASTY = 10534;  // tkdv-contrasty
constexpr std::int32_t VAL_TKDV_COLORFUL = 10535;  // tkdv-colorful
constexpr std::int32_t VAL_TKDV_STRONG = 10536;  // tkdv-strong
constexpr std::int32_t VAL_TKDV_SATURATED = 10537;  // tkdv-saturated
constexpr std::int32_t VAL_TKDV_BRIGHT = 10538;  // tkdv-bright
// The numbers skip 10539 before this value. The modifier of the same keyword is 10501.
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_VIVID = 10540;  // tkdv-vivid
constexpr std::int32_t VAL_TKDV_WARM = 10541;  // tkdv-warm
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_WHITE = 10542;  // tkdv-white
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_BLACK = 10543;  // tkdv-black
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_RED = 10544;  // tkdv-red
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_GREEN = 10545;  // tkdv-green
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_BLUE = 10546;  // tkdv-blue
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_YELLOW = 10547;  // tkdv-yellow
constexpr std::int32_t VAL_TKDV_SUNNY = 10548;  // tkdv-sunny
constexpr std::int32_t VAL_TKDV_CLOUDY = 10549;  // tkdv-cloudy
constexpr std::int32_t VAL_TKDV_SEDATE = 10550;  // tkdv-sedate
constexpr std::int32_t VAL_TKDV_FLAT = 10551;  // tkdv-flat
constexpr std::int32_t VAL_TKDV_COOL = 10552;  // tkdv-cool
constexpr std::int32_t VAL_TKDV_DULL = 10553;  // tkdv-dull
constexpr std::int32_t VAL_TKDV_ZIPPY = 10554;  // tkdv-zippy
// 10555 has no constant in this list either; the block 10532 to 10564 has two such gaps.
constexpr std::int32_t VAL_TKDV_FOGGY = 10556;  // tkdv-foggy
constexpr std::int32_t VAL_TKDV_HAZY = 10557;  // tkdv-hazy
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_GRAY = 10558;  // tkdv-gray
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_BROWN = 10559;  // tkdv-brown
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_PURPLE = 10560;  // tkdv-purple
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_PINK = 10561;  // tkdv-pink
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_ORANGE = 10562;  // tkdv-orange
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_CYAN = 10563;  // tkdv-cyan
// Eleven or more color words serve both as an adjustment and as a color in 2258, at uneven
// distances: red is 10544 and 10512 (32), green 10545 and 10515 (30), blue 10546 and 10508 (38).
// Translate them by keyword.
constexpr std::int32_t VAL_TKDV_PRIV_NL_ADJUSTMENT_TKDV_MAGENTA = 10564;  // tkdv-magenta

// 2272 tkdv-priv-nl-color-mode
constexpr std::int32_t VAL_TKDV_COLOR_MODE_BASIC = 10565;  // tkdv-color-mode-basic
constexpr std::int32_t VAL_TKDV_COLOR_MODE_ADVANCED = 10566;  // tkdv-color-mode-advanced

// 2258 tkdv-priv-nl-colors
constexpr std::int32_t VAL_TKDV_COLORS = 10503;  // tkdv-colors
constexpr std::int32_t VAL_TKDV_SKY_BLUE = 10504;  // tkdv-sky-blue
constexpr std::int32_t VAL_TKDV_SKIN = 10505;  // tkdv-skin
constexpr std::int32_t VAL_TKDV_YELLOW_GREEN = 10506;  // tkdv-yellow-green
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_CYAN = 10507;  // tkdv-cyan
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_BLUE = 10508;  // tkdv-blue
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_PURPLE = 10509;  // tkdv-purple
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_PINK = 10510;  // tkdv-pink
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_MAGENTA = 10511;  // tkdv-magenta
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_RED = 10512;  // tkdv-red
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_ORANGE = 10513;  // tkdv-orange
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_YELLOW = 10514;  // tkdv-yellow
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_GREEN = 10515;  // tkdv-green
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_WHITE = 10516;  // tkdv-white
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_GRAY = 10517;  // tkdv-gray
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_BROWN = 10518;  // tkdv-brown
constexpr std::int32_t VAL_TKDV_PRIV_NL_COLORS_TKDV_BLACK = 10519;  // tkdv-black
// A complete phrase in one value. The modifier `tkdv-all-colors-except`, 10487, starts the same
// way but needs a color after it.
constexpr std::int32_t VAL_TKDV_ALL_COLORS_EXCEPT_WHITE = 10520;  // tkdv-all-colors-except-white

// 2259 tkdv-priv-nl-magnitude
constexpr std::int32_t VAL_TKDV_A_LOT_MORE = 10521;  // tkdv-a-lot-more
constexpr std::int32_t VAL_TKDV_CONSIDERABLY_MORE = 10522;  // tkdv-considerably-more
constexpr std::int32_t VAL_TKDV_MODERATELY_MORE = 10523;  // tkdv-moderately-more
constexpr std::int32_t VAL_TKDV_MORE = 10524;  // tkdv-more
constexpr std::int32_t VAL_TKDV_SLIGHTLY_MORE = 10525;  // tkdv-slightly-more
// The line between more and less: values up to 10525 raise and values from here to 10530 lower.
constexpr std::int32_t VAL_TKDV_SLIGHTLY_LESS = 10526;  // tkdv-slightly-less
constexpr std::int32_t VAL_TKDV_MODERATELY_LESS = 10527;  // tkdv-moderately-less
constexpr std::int32_t VAL_TKDV_LESS = 10528;  // tkdv-less
constexpr std::int32_t VAL_TKDV_CONSIDERABLY_LESS = 10529;  // tkdv-considerably-less
// The scale is almost a mirror. 21051 minus the value turns a lot more (10521) into a lot less
// (10530), considerably more into considerably less and slightly more into slightly less. For the
// plain and the `moderately` steps it crosses: 10523, moderately more, gives 10528, plain less.
constexpr std::int32_t VAL_TKDV_A_LOT_LESS = 10530;  // tkdv-a-lot-less
// Outside the scale of more and less, directly above its end. A test for "less" needs the upper
// limit 10530.
constexpr std::int32_t VAL_TKDV_COMPLETELY = 10531;  // tkdv-completely

// 2257 tkdv-priv-nl-modifier
constexpr std::int32_t VAL_TKDV_ALL_COLORS_EXCEPT = 10487;  // tkdv-all-colors-except
constexpr std::int32_t VAL_TKDV_PRIV_NL_MODIFIER_TKDV_LIGHT = 10488;  // tkdv-light
constexpr std::int32_t VAL_TKDV_MEDIUM = 10489;  // tkdv-medium
constexpr std::int32_t VAL_TKDV_PRIV_NL_MODIFIER_TKDV_DARK = 10490;  // tkdv-dark
constexpr std::int32_t VAL_TKDV_VERY_DARK = 10491;  // tkdv-very-dark
constexpr std::int32_t VAL_TKDV_PALE = 10492;  // tkdv-pale
constexpr std::int32_t VAL_TKDV_BRILLIANT = 10493;  // tkdv-brilliant
constexpr std::int32_t VAL_TKDV_MEDIUM_DARK = 10494;  // tkdv-medium-dark
constexpr std::int32_t VAL_TKDV_MEDIUM_LIGHT = 10495;  // tkdv-medium-light
// `tkdv-moderate` is not `tkdv-medium`, 10489: both are modifiers of the same feature with values
// of their own.
constexpr std::int32_t VAL_TKDV_MODERATE = 10496;  // tkdv-moderate
constexpr std::int32_t VAL_TKDV_VERY_LIGHT = 10498;  // tkdv-very-light
// 10497 and 10499 have no constant in this list, so the modifiers can't be walked by number
// without a check.
constexpr std::int32_t VAL_TKDV_VERY_PALE = 10500;  // tkdv-very-pale
constexpr std::int32_t VAL_TKDV_PRIV_NL_MODIFIER_TKDV_VIVID = 10501;  // tkdv-vivid
// The modifier `tkdv-all` has the last number before the colors, which start at 10503.
constexpr std::int32_t VAL_TKDV_ALL = 10502;  // tkdv-all

// 2086 tkdv-priv-ui-advanced-paper-state
constexpr std::int32_t VAL_TKDV_PRIV_UI_APS_NORMAL = 10402;  // tkdv-priv-ui-aps-normal
constexpr std::int32_t VAL_TKDV_PRIV_UI_APS_NO_FORCE_TRAY = 10403;  // tkdv-priv-ui-aps-no-force-tray
// Two keywords end in `force-none`: this one with `no-` in front and the next one, 10405, without
// it. They are opposite enough that picking by the ending would be wrong.
constexpr std::int32_t VAL_TKDV_PRIV_UI_APS_NO_FORCE_NONE = 10404;  // tkdv-priv-ui-aps-no-force-none
constexpr std::int32_t VAL_TKDV_PRIV_UI_APS_FORCE_NONE = 10405;  // tkdv-priv-ui-aps-force-none

// 2403 tkdv-priv-ui-bg-form-type
constexpr std::int32_t VAL_TKDV_PRIV_UI_BG_FORM_NONE = 10637;  // tkdv-priv-ui-bg-form-none
constexpr std::int32_t VAL_TKDV_PRIV_UI_BG_FORM_CUSTOM = 10638;  // tkdv-priv-ui-bg-form-custom

// 2393 tkdv-priv-ui-bidi-refresh-rate-combo
constexpr std::int32_t VAL_TKDV_PRIV_UI_REFRESH_30_SECONDS = 10626;  // tkdv-priv-ui-refresh-30-seconds
constexpr std::int32_t VAL_TKDV_PRIV_UI_REFRESH_1_MINUTE = 10627;  // tkdv-priv-ui-refresh-1-minute
constexpr std::int32_t VAL_TKDV_PRIV_UI_REFRESH_5_MINUTES = 10628;  // tkdv-priv-ui-refresh-5-minutes
// The three fixed rates are followed by a custom one, whose time has to come from elsewhere
// because the value doesn't hold it.
constexpr std::int32_t VAL_TKDV_PRIV_UI_REFRESH_CUSTOM = 10629;  // tkdv-priv-ui-refresh-custom

// 2434 tkdv-priv-ui-bypass-tab-margin
constexpr std::int32_t VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_NONE = 11162;  // tkdv-priv-ui-bypass-tab-margin-none
constexpr std::int32_t VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_INCHES = 11163;  // tkdv-priv-ui-bypass-tab-margin-inches
// The unit is shortened to `mm` here, while tkdv-media-size-units spells it
// `drv-units-millimeters`, 7491.
constexpr std::int32_t VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_MM = 11164;  // tkdv-priv-ui-bypass-tab-margin-mm
constexpr std::int32_t VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_CUSTOM = 11165;  // tkdv-priv-ui-bypass-tab-margin-custom

// 2173 tkdv-priv-ui-color-type
constexpr std::int32_t VAL_TKDV_PRIV_UI_COLOR_TYPE_SRGB = 10448;  // tkdv-priv-ui-color-type-srgb
constexpr std::int32_t VAL_TKDV_PRIV_UI_COLOR_TYPE_HSV = 10449;  // tkdv-priv-ui-color-type-hsv

// 2326 tkdv-priv-ui-delay-am-pm
constexpr std::int32_t VAL_TKDV_PRIV_UI_AM = 10580;  // tkdv-priv-ui-am
// The user interface has its own pair for the half of the day; the print setting itself uses `AM`
// and `PM`, 8000 and 8001. Moving a choice between the two needs a mapping.
constexpr std::int32_t VAL_TKDV_PRIV_UI_PM = 10581;  // tkdv-priv-ui-pm

// 2437 tkdv-priv-ui-draft-watermak
constexpr std::int32_t VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_ON = 11175;  // on
constexpr std::int32_t VAL_TKDV_PRIV_UI_DRAFT_WATERMAK_OFF = 11176;  // off

// 2431 tkdv-priv-ui-fax-job-type
constexpr std::int32_t VAL_FAX_ON = 11147;  // fax-on
constexpr std::int32_t VAL_FAX_OFF = 11148;  // fax-off

// 2327 tkdv-priv-ui-fax-send
constexpr std::int32_t VAL_TKDV_PRIV_UI_FAX_SEND_NOW = 10582;  // tkdv-priv-ui-fax-send-now
constexpr std::int32_t VAL_TKDV_PRIV_UI_FAX_SEND_AT = 10583;  // tkdv-priv-ui-fax-send-at

// 2286 tkdv-priv-ui-green-banner-off
constexpr std::int32_t VAL_TKDV_PRIV_UI_GREEN_TURN_OFF_BANNER_PAGE = 10567;  // tkdv-priv-ui-green-turn-off-banner-page
// Worded as turning the page off or on, with off first. The device feature says hide and show,
// 9800 and 9801, in the same order.
constexpr std::int32_t VAL_TKDV_PRIV_UI_GREEN_TURN_ON_BANNER_PAGE = 10568;  // tkdv-priv-ui-green-turn-on-banner-page

// 2371 tkdv-priv-ui-green-print-job-id
constexpr std::int32_t VAL_TKDV_PRIV_UI_JOB_ID_MARGINS_NONE = 10606;  // tkdv-priv-ui-job-id-margins-none
constexpr std::int32_t VAL_TKDV_PRIV_UI_JOB_ID_MARGINS_FIRST_PAGE = 10607;  // tkdv-priv-ui-job-id-margins-first-page
// Begins like the other two margin choices but leaves out the word `pages`, unlike
// `tkdv-config-job-id-margins-all-pages`, 10118.
constexpr std::int32_t VAL_TKDV_PRIV_UI_JOB_ID_MARGINS_ALL = 10608;  // tkdv-priv-ui-job-id-margins-all

// 2289 tkdv-priv-ui-green-set-smart-proof-print
constexpr std::int32_t VAL_TKDV_PRIV_UI_GREEN_SMART_PROOF_ENABLED = 10569;  // tkdv-priv-ui-green-smart-proof-enabled
// Enabled comes first, as in tkdv-adv-smart-proof, whose values are 9790 and 9791.
constexpr std::int32_t VAL_TKDV_PRIV_UI_GREEN_SMART_PROOF_DISABLED = 10570;  // tkdv-priv-ui-green-smart-proof-disabled

// 2369 tkdv-priv-ui-image-options-branch
constexpr std::int32_t VAL_TKDV_PRIV_UI_IMAGE_OPTIONS_OFFICE_COLOR_PS = 10595;  // tkdv-priv-ui-image-options-office-color-ps

// Builder parts 16 to 35: the values recovered so far, in table order, grouped
// by the feature of their run. The same name rule holds over the whole table;
// a name that a row of parts 1 to 15 also gives is formed with the feature's
// keyword here, and the names of parts 1 to 15 stay as they are. Where the
// feature's keyword still leaves two names alike (keywords that differ only in
// "-" against "_"), the higher value also carries its number.

// 3 tkdv-ms-orientation
constexpr std::int32_t VAL_MS_PORTRAIT = 5010;  // ms-portrait
constexpr std::int32_t VAL_MS_LANDSCAPE = 5011;  // ms-landscape
// The third orientation is a rotated landscape, so two of the three values, 5011 and 5012, mean
// landscape.
constexpr std::int32_t VAL_MS_ROTATED_LANDSCAPE = 5012;  // ms-rotated-landscape

// 8 tkdv-ms-resolution
constexpr std::int32_t VAL_200_X_200_X_3 = 5020;  // 200 x 200 x 3
constexpr std::int32_t VAL_300_X_300_X_3 = 5021;  // 300 x 300 x 3
constexpr std::int32_t VAL_400_X_400_X_3 = 5022;  // 400 x 400 x 3
constexpr std::int32_t VAL_600_X_600_X_3 = 5023;  // 600 x 600 x 3
// Width and height are not interchangeable: this is 600 by 1200, and the next value, 5025, is 1200
// by 600. The spaces around each x turn into underscores in the name.
constexpr std::int32_t VAL_600_X_1200_X_3 = 5024;  // 600 x 1200 x 3
constexpr std::int32_t VAL_1200_X_600_X_3 = 5025;  // 1200 x 600 x 3
constexpr std::int32_t VAL_1200_X_1200_X_3 = 5026;  // 1200 x 1200 x 3
constexpr std::int32_t VAL_1800_X_1800_X_3 = 5027;  // 1800 x 1800 x 3
constexpr std::int32_t VAL_2400_X_2400_X_3 = 5028;  // 2400 x 2400 x 3
// The low resolution 400 by 200 has the highest number, so the values don't rank the resolutions.
constexpr std::int32_t VAL_400_X_200_X_3 = 5029;  // 400 x 200 x 3

// 27 tkdv-ms-ps-mirrored-image
constexpr std::int32_t VAL_TKDV_MS_PS_MIRRORED_IMAGE_MS_OFF = 5190;  // ms-off
constexpr std::int32_t VAL_TKDV_MS_PS_MIRRORED_IMAGE_MS_ON = 5191;  // ms-on

// 6 tkdv-ms-collation
constexpr std::int32_t VAL_COLLATED = 5410;  // collated
// These are the plain keywords. The driver's own selection has `selected-collated` and
// `selected-uncollated`, 8092 and 8093.
constexpr std::int32_t VAL_UNCOLLATED = 5411;  // uncollated

// 63 save-disposition
constexpr std::int32_t VAL_SAVE_DISPOSITION_NONE = 5530;  // none
constexpr std::int32_t VAL_SAVE_ONLY = 5531;  // save-only
// Printing and saving in one value, beside `save-only`, 5531. The job type of similar meaning is
// `print-and-save`, 7896.
constexpr std::int32_t VAL_PRINT_SAVE = 5532;  // print-save

// 88 tkdv-page-rotation
constexpr std::int32_t VAL_ROTATE_0 = 5600;  // rotate-0

// 115 color-effects-type
constexpr std::int32_t VAL_COLOR = 5970;  // color
// One of three values with this keyword, next to 5855 and 6018. This one is a color effect.
constexpr std::int32_t VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE = 5971;  // monochrome-grayscale
constexpr std::int32_t VAL_MONOCHROME_CUSTOM = 5972;  // monochrome-custom

// 143 tkdv-color-output-correction
constexpr std::int32_t VAL_SRGB = 6012;  // srgb
// The corrections have many gaps in their numbers; between `srgb` (6012) and this one 6013 has no
// constant in this list.
constexpr std::int32_t VAL_TKDV_APPLE_RGB = 6014;  // tkdv-apple-rgb
constexpr std::int32_t VAL_TKDV_COLOR_OUTPUT_CORRECTION_NONE = 6017;  // none
constexpr std::int32_t VAL_TKDV_COLOR_OUTPUT_CORRECTION_MONOCHROME_GRAYSCALE = 6018;  // monochrome-grayscale
constexpr std::int32_t VAL_TKDV_COLOR_OUTPUT_CORRECTION_AUTOMATIC = 6019;  // automatic
// Begins with another verb than `srgb`, 6012, and is a separate choice, so a search for the text
// `srgb` inside keywords finds both.
constexpr std::int32_t VAL_SIMULATE_SRGB_DISPLAY = 6043;  // simulate-srgb-display
constexpr std::int32_t VAL_TKDV_COLOR_OUTPUT_CORRECTION_SWOP = 6061;  // swop
constexpr std::int32_t VAL_COMMERCIAL = 6063;  // commercial
constexpr std::int32_t VAL_SNAP = 6074;  // snap
constexpr std::int32_t VAL_TKDV_COLOR_OUTPUT_CORRECTION_EUROSCALE = 6075;  // euroscale
// The three press standards that color-emulation has as neighbors, 6111 to 6113, are 6061, 6075
// and 6076 here.
constexpr std::int32_t VAL_TKDV_COLOR_OUTPUT_CORRECTION_JAPAN_COLOR = 6076;  // japan-color
constexpr std::int32_t VAL_TKDV_PRESS_MATCH = 6080;  // tkdv-press-match
// Leaves the correction to the setting at the printer, so it names no color treatment itself.
constexpr std::int32_t VAL_TKDV_USE_PRINTER_CONTROL_PANEL_SETTING = 6081;  // tkdv-use-printer-control-panel-setting
constexpr std::int32_t VAL_TKDV_CUSTOM_COLOR_CORRECTION = 6087;  // tkdv-custom-color-correction

// 168 tkdv-media-size-option
constexpr std::int32_t VAL_NA_LETTER = 6430;  // na-letter
constexpr std::int32_t VAL_LEDGER = 6431;  // ledger
constexpr std::int32_t VAL_NA_LEGAL = 6432;  // na-legal
constexpr std::int32_t VAL_INVOICE = 6433;  // invoice
constexpr std::int32_t VAL_EXECUTIVE = 6434;  // executive
constexpr std::int32_t VAL_ISO_A3 = 6435;  // iso-a3
constexpr std::int32_t VAL_ISO_A4 = 6436;  // iso-a4
constexpr std::int32_t VAL_ISO_A5 = 6437;  // iso-a5
// B sizes need the standard: JIS and ISO paper of the same name have different dimensions. B4 is
// 6438 here and 6448 for ISO, B5 is 6439 and 6455, B6 is 6454 and 6460.
constexpr std::int32_t VAL_JIS_B4 = 6438;  // jis-b4
constexpr std::int32_t VAL_JIS_B5 = 6439;  // jis-b5
constexpr std::int32_t VAL_FOLIO = 6440;  // folio
constexpr std::int32_t VAL_NA_NUMBER_10_ENVELOPE = 6441;  // na-number-10-envelope
constexpr std::int32_t VAL_ISO_DESIGNATED_LONG_ENVELOPE_DL = 6442;  // iso-designated-long-envelope-dl
constexpr std::int32_t VAL_ISO_C5_ENVELOPE_C5 = 6443;  // iso-c5-envelope-c5
constexpr std::int32_t VAL_ISO_C4_ENVELOPE_C4 = 6444;  // iso-c4-envelope-c4
constexpr std::int32_t VAL_ISO_C6_ENVELOPE_C6 = 6445;  // iso-c6-envelope-c6
// An envelope; the sheet `iso-b5` is 6455. The same split exists for other sizes, so the word
// `envelope` must be part of the comparison.
constexpr std::int32_t VAL_ISO_B5_ENVELOPE_B5 = 6446;  // iso-b5-envelope-b5
// Decimal points become underscores, so 3.875 by 7.5 reads 3_875X7_5 in the name. The size has to
// be read from the keyword.
constexpr std::int32_t VAL_NA_3_875X7_5_ENVELOPE_MONARCH = 6447;  // na-3.875x7.5-envelope-monarch
constexpr std::int32_t VAL_ISO_B4 = 6448;  // iso-b4
constexpr std::int32_t VAL_JP_HAGAKI_POSTCARD = 6449;  // jp-hagaki-postcard
constexpr std::int32_t VAL_NA_LETTER_COVER = 6450;  // na-letter-cover
// 12 by 18. With half an inch more, `na-12x18.5`, it is 6474, and its name only adds `_5`.
constexpr std::int32_t VAL_NA_12X18 = 6451;  // na-12x18
constexpr std::int32_t VAL_ISO_A6 = 6452;  // iso-a6
constexpr std::int32_t VAL_JP_REPLY_POSTCARD = 6453;  // jp-reply-postcard
constexpr std::int32_t VAL_JIS_B6 = 6454;  // jis-b6
constexpr std::int32_t VAL_ISO_B5 = 6455;  // iso-b5
constexpr std::int32_t VAL_NA_5_25X7_25_ENVELOPE_A7 = 6456;  // na-5.25x7.25-envelope-a7
constexpr std::int32_t VAL_SRA3 = 6457;  // sra3
// The plain A4 is 6436 and the form with a tab 6518. The three differ only by their endings.
constexpr std::int32_t VAL_ISO_A4_WIDE = 6458;  // iso-a4-wide
constexpr std::int32_t VAL_NA_5X7 = 6459;  // na-5x7
constexpr std::int32_t VAL_ISO_B6 = 6460;  // iso-b6
constexpr std::int32_t VAL_NA_8X10 = 6461;  // na-8x10
constexpr std::int32_t VAL_NA_3X5 = 6462;  // na-3x5
constexpr std::int32_t VAL_NA_4X6 = 6463;  // na-4x6
constexpr std::int32_t VAL_NA_POSTCARD = 6464;  // na-postcard
// 6 by 9 occurs four times: this sheet, the two-up form (6472), the envelope (6496) and the open
// envelope (6500).
constexpr std::int32_t VAL_NA_6X9 = 6466;  // na-6x9
constexpr std::int32_t VAL_NA_7X10 = 6467;  // na-7x10
constexpr std::int32_t VAL_NA_8X13 = 6468;  // na-8x13
constexpr std::int32_t VAL_NA_9X14 = 6469;  // na-9x14
constexpr std::int32_t VAL_NA_9_25X11_75_SANDREL = 6470;  // na-9.25x11.75-sandrel
constexpr std::int32_t VAL_NA_9_5X11 = 6471;  // na-9.5x11
constexpr std::int32_t VAL_NA_2UP_6X9 = 6472;  // na-2up-6x9
constexpr std::int32_t VAL_NA_11X15 = 6473;  // na-11x15
constexpr std::int32_t VAL_NA_12X18_5 = 6474;  // na-12x18.5
constexpr std::int32_t VAL_NA_12X19 = 6475;  // na-12x19
constexpr std::int32_t VAL_NA_12_6X18_5 = 6476;  // na-12.6x18.5
// Differs from the line above in its length alone: 12.6 by 19.2 against 12.6 by 18.5.
constexpr std::int32_t VAL_NA_12_6X19_2 = 6477;  // na-12.6x19.2
constexpr std::int32_t VAL_NA_13X18 = 6478;  // na-13x18
constexpr std::int32_t VAL_NA_13X19 = 6479;  // na-13x19
constexpr std::int32_t VAL_ISO_B3 = 6480;  // iso-b3
constexpr std::int32_t VAL_ISO_A5_WIDE = 6481;  // iso-a5-wide
constexpr std::int32_t VAL_METRIC_215X315_SPANISH_FOLIO = 6482;  // metric-215x315-spanish-folio
constexpr std::int32_t VAL_SRA4 = 6483;  // sra4
constexpr std::int32_t VAL_TAIWAN_815 = 6484;  // taiwan-815
constexpr std::int32_t VAL_PRC_8K_270X390 = 6485;  // prc-8k-270x390
// This keyword has a capital `K`, `taiwan-16K-194x267`, while the PRC sizes have a small one. A
// case-sensitive search with `16k` misses it.
constexpr std::int32_t VAL_TAIWAN_16K_194X267 = 6486;  // taiwan-16K-194x267
constexpr std::int32_t VAL_PRC_16K_195X270 = 6487;  // prc-16k-195x270
constexpr std::int32_t VAL_METRIC_210X270 = 6488;  // metric-210x270
constexpr std::int32_t VAL_METRIC_210X330 = 6489;  // metric-210x330
constexpr std::int32_t VAL_METRIC_215X275 = 6490;  // metric-215x275
// The neighbors begin with `metric-`, this one with `iso-`. A search by prefix for metric sizes
// leaves it out.
constexpr std::int32_t VAL_ISO_220X330 = 6491;  // iso-220x330
constexpr std::int32_t VAL_METRIC_226X310 = 6492;  // metric-226x310
constexpr std::int32_t VAL_METRIC_252X358 = 6493;  // metric-252x358
constexpr std::int32_t VAL_METRIC_310X432 = 6494;  // metric-310x432
constexpr std::int32_t VAL_METRIC_328X453 = 6495;  // metric-328x453
constexpr std::int32_t VAL_NA_6X9_ENVELOPE = 6496;  // na-6x9-envelope
constexpr std::int32_t VAL_NA_9X12_ENVELOPE = 6497;  // na-9x12-envelope
constexpr std::int32_t VAL_METRIC_220X312_ENVELOPE = 6499;  // metric-220x312-envelope
// The open form of an envelope is a separate size; the closed 6 by 9 envelope is 6496.
constexpr std::int32_t VAL_NA_6X9_ENVELOPE_OPEN = 6500;  // na-6x9-envelope-open
constexpr std::int32_t VAL_NA_7X10_ENVELOPE_OPEN = 6501;  // na-7x10-envelope-open
constexpr std::int32_t VAL_METRIC_178X254_ENVELOPE_OPEN = 6502;  // metric-178x254-envelope-open
constexpr std::int32_t VAL_ISO_C5_ENVELOPE_OPEN = 6503;  // iso-c5-envelope-open
constexpr std::int32_t VAL_METRIC_215X330 = 6504;  // metric-215x330
constexpr std::int32_t VAL_NA_5_5X7 = 6505;  // na-5.5x7
// Ends in `envelope-5.5`, as does 6529, which measures 4.375 by 5.75. The dimensions and not the
// ending tell the two apart.
constexpr std::int32_t VAL_NA_4_375X6_5_ENVELOPE_5_5 = 6506;  // na-4.375x6.5-envelope-5.5
constexpr std::int32_t VAL_NA_3_625X6_5_ENVELOPE_6_75 = 6507;  // na-3.625x6.5-envelope-6.75
constexpr std::int32_t VAL_JP_120X235_ENVELOPE_CHOUKEI_3_GOU = 6508;  // jp-120x235-envelope-choukei-3-gou
constexpr std::int32_t VAL_JP_90X205_ENVELOPE_CHOUKEI_4_GOU = 6509;  // jp-90x205-envelope-choukei-4-gou
constexpr std::int32_t VAL_NA_NUMBER_9_ENVELOPE = 6510;  // na-number-9-envelope
constexpr std::int32_t VAL_NA_3_5X5_5 = 6511;  // na-3.5x5.5
constexpr std::int32_t VAL_NA_8_5X13_4 = 6512;  // na-8.5x13.4
// The underscore stands in the keyword itself, `12_99x18`, where other sizes write a point. A
// parser that looks for '.' has to treat these three keywords separately.
constexpr std::int32_t VAL_12_99X18 = 6513;  // 12_99x18
constexpr std::int32_t VAL_12_99X19 = 6514;  // 12_99x19
constexpr std::int32_t VAL_12X17_99 = 6515;  // 12x17_99
constexpr std::int32_t VAL_NA_8X10_5 = 6516;  // na-8x10.5
constexpr std::int32_t VAL_ISO_A4_TAB = 6518;  // iso-a4-tab
constexpr std::int32_t VAL_JP_240X332_ENVELOPE_KAKUGATA_2_GOU = 6519;  // jp-240x332-envelope-kakugata-2-gou
// This and the next value are not sizes but selections of sizes, yet they lie inside the number
// range of the sizes. Code that looks up dimensions has to leave them out.
constexpr std::int32_t VAL_SEF_PAPER_ONLY = 6520;  // sef-paper-only
constexpr std::int32_t VAL_ALL_PAPER_SIZES = 6521;  // all-paper-sizes
constexpr std::int32_t VAL_JP_114X162_ENVELOPE_YOUKEI_2_GOU = 6522;  // jp-114x162-envelope-youkei-2-gou
constexpr std::int32_t VAL_JP_98X148_ENVELOPE_YOUKEI_3_GOU = 6523;  // jp-98x148-envelope-youkei-3-gou
constexpr std::int32_t VAL_JP_105X235_ENVELOPE_YOUKEI_4_GOU = 6524;  // jp-105x235-envelope-youkei-4-gou
constexpr std::int32_t VAL_JP_229X324_ENVELOPE_KAKUGATA_20_GOU = 6525;  // jp-229x324-envelope-kakugata-20-gou
constexpr std::int32_t VAL_JP_162X229_ENVELOPE_KAKUGATA_6_GOU = 6526;  // jp-162x229-envelope-kakugata-6-gou
// Has the same dimensions as `choukei-3-gou`, 6508, so the size alone doesn't tell which of the
// two envelopes is meant.
constexpr std::int32_t VAL_JP_120X235_ENVELOPE_YOU_CHOUKEI_3_GOU = 6527;  // jp-120x235-envelope-you-choukei-3-gou
constexpr std::int32_t VAL_NA_4_25X5_5_POSTCARD = 6528;  // na-4.25x5.5-postcard
constexpr std::int32_t VAL_NA_4_375X5_75_ENVELOPE_5_5 = 6529;  // na-4.375x5.75-envelope-5.5
constexpr std::int32_t VAL_TAVIKCUSTOM = 6730;  // TavikCustom
// Stands for a document with several sizes, so it has no dimensions either. The keyword has
// capitals and an underscore of its own.
constexpr std::int32_t VAL_MIXED_SIZES = 6732;  // Mixed_Sizes
constexpr std::int32_t VAL_NA_12_5X18_5 = 6733;  // na-12.5x18.5
constexpr std::int32_t VAL_METRIC_210X900_BANNER = 10960;  // metric-210x900-banner
// The two banners have numbers far above the other sizes, 10960 and 10961, right before the LDAP
// expiration values.
constexpr std::int32_t VAL_METRIC_297X1200_BANNER = 10961;  // metric-297x1200-banner
constexpr std::int32_t VAL_SA_216X343_OFICIO = 11213;  // sa-216x343-oficio

// 175 media-type
constexpr std::int32_t VAL_STATIONERY = 6800;  // stationery
constexpr std::int32_t VAL_TRANSPARENCY = 6801;  // transparency
constexpr std::int32_t VAL_TAB_STOCK = 6802;  // tab-stock
constexpr std::int32_t VAL_PRE_CUT_TABS = 6803;  // pre-cut-tabs
constexpr std::int32_t VAL_FULL_CUT_TABS = 6804;  // full-cut-tabs
constexpr std::int32_t VAL_LABELS = 6805;  // labels
constexpr std::int32_t VAL_ENVELOPE = 6806;  // envelope
constexpr std::int32_t VAL_STATIONERY_HEAVYWEIGHT = 6807;  // stationery-heavyweight
constexpr std::int32_t VAL_BOND = 6808;  // bond
constexpr std::int32_t VAL_MEDIA_TYPE_OTHER = 6809;  // other
// Media-color uses the same keyword with 6775. Both leave the choice to the system and name no
// medium.
constexpr std::int32_t VAL_MEDIA_TYPE_SYSTEM_DEFAULT = 6810;  // system-default
constexpr std::int32_t VAL_SELF_ADHESIVE = 6812;  // self-adhesive
constexpr std::int32_t VAL_CARDSTOCK_LIGHTWEIGHT = 6814;  // cardstock-lightweight
constexpr std::int32_t VAL_STATIONERY_GLOSSY_A = 6815;  // stationery-glossy-a
constexpr std::int32_t VAL_STATIONERY_GLOSSY_B = 6816;  // stationery-glossy-b
// Written with a hyphen. Media-type also has `stationery_s1` with an underscore, 10346, which
// gives the same name and is why that one ends in its number.
constexpr std::int32_t VAL_MEDIA_TYPE_STATIONERY_S1 = 6817;  // stationery-s1
constexpr std::int32_t VAL_STATIONERY_RELOADED_S1 = 6818;  // stationery-reloaded-s1
constexpr std::int32_t VAL_CARDSTOCK_S1 = 6819;  // cardstock-s1
constexpr std::int32_t VAL_CARDSTOCK_GLOSSY = 6820;  // cardstock-glossy
constexpr std::int32_t VAL_STATIONERY_LETTERHEAD = 6821;  // stationery-letterhead
constexpr std::int32_t VAL_CARDSTOCK = 6822;  // cardstock
// Photographic as a medium. As a print quality the keyword is 5472 and has the short name.
constexpr std::int32_t VAL_MEDIA_TYPE_PHOTOGRAPHIC = 6825;  // photographic
constexpr std::int32_t VAL_STATIONERY_COLORED = 6830;  // stationery-colored
constexpr std::int32_t VAL_STATIONERY_LIGHTWEIGHT = 6832;  // stationery-lightweight
constexpr std::int32_t VAL_STATIONERY_PRE_PUNCHED = 6833;  // stationery-pre-punched
constexpr std::int32_t VAL_STATIONERY_PRE_PRINTED = 6834;  // stationery-pre-printed
constexpr std::int32_t VAL_STATIONERY_RELOADED = 6838;  // stationery-reloaded
constexpr std::int32_t VAL_STATIONERY_RECYCLED = 6839;  // stationery-recycled
constexpr std::int32_t VAL_MEDIA_TYPE_CUSTOM1 = 6840;  // custom1
constexpr std::int32_t VAL_MEDIA_TYPE_CUSTOM2 = 6841;  // custom2
constexpr std::int32_t VAL_MEDIA_TYPE_CUSTOM3 = 6842;  // custom3
constexpr std::int32_t VAL_MEDIA_TYPE_CUSTOM4 = 6843;  // custom4
constexpr std::int32_t VAL_MEDIA_TYPE_CUSTOM5 = 6844;  // custom5
constexpr std::int32_t VAL_MEDIA_TYPE_CUSTOM6 = 6845;  // custom6
// The custom media types are 6839 plus their number, so this is `custom7`. The longer list of
// `custom-media-type-` keywords is a separate one.
constexpr std::int32_t VAL_MEDIA_TYPE_CUSTOM7 = 6846;  // custom7
constexpr std::int32_t VAL_CARDSTOCK_RELOADED = 6851;  // cardstock-reloaded
constexpr std::int32_t VAL_CARDSTOCK_HEAVYWEIGHT_RELOADED = 6853;  // cardstock-heavyweight-reloaded
constexpr std::int32_t VAL_LABELS_HEAVYWEIGHT = 6854;  // labels-heavyweight
constexpr std::int32_t VAL_LABELS_EXTRA_HEAVYWEIGHT = 6855;  // labels-extra-heavyweight
constexpr std::int32_t VAL_CARDSTOCK_LIGHTWEIGHT_GLOSSY = 6856;  // cardstock-lightweight-glossy
constexpr std::int32_t VAL_CARDSTOCK_LIGHTWEIGHT_GLOSSY_RELOADED = 6857;  // cardstock-lightweight-glossy-reloaded
// The first media type whose row stands in part 18; those before it come from an earlier part of
// the table.
constexpr std::int32_t VAL_CARDSTOCK_GLOSSY_RELOADED = 6859;  // cardstock-glossy-reloaded
constexpr std::int32_t VAL_CARDSTOCK_HEAVYWEIGHT_GLOSSY = 6860;  // cardstock-heavyweight-glossy
constexpr std::int32_t VAL_CARDSTOCK_HEAVYWEIGHT_GLOSSY_RELOADED = 6861;  // cardstock-heavyweight-glossy-reloaded
constexpr std::int32_t VAL_STATIONERY2 = 6862;  // stationery2
constexpr std::int32_t VAL_CARDSTOCK_LIGHTWEIGHT_RELOADED = 6863;  // cardstock-lightweight-reloaded
constexpr std::int32_t VAL_STATIONERY_ROUGH_SURFACE = 6864;  // stationery-rough-surface
constexpr std::int32_t VAL_TKDV_ORDERED_STOCK = 6865;  // tkdv-ordered-stock
constexpr std::int32_t VAL_CARDSTOCK_POSTCARD = 6869;  // cardstock-postcard
constexpr std::int32_t VAL_STATIONERY_LIGHTWEIGHT_GLOSSY = 6873;  // stationery-lightweight-glossy
constexpr std::int32_t VAL_STATIONERY_LIGHTWEIGHT_GLOSSY_RELOADED = 6874;  // stationery-lightweight-glossy-reloaded
// The words are turned round: `lightweight-cardstock` is 6875 and `cardstock-lightweight` is 6814.
// They are two values, so a match on the words in any order would confuse them.
constexpr std::int32_t VAL_LIGHTWEIGHT_CARDSTOCK = 6875;  // lightweight-cardstock
constexpr std::int32_t VAL_CARDSTOCK_EXTRA_HEAVYWEIGHT = 6877;  // cardstock-extra-heavyweight
constexpr std::int32_t VAL_CARDSTOCK_HEAVYWEIGHT = 6878;  // cardstock-heavyweight
// A textured form of `pre-cut-tabs`, 6803. The cardstock forms of these tabs are 6885 to 6887,
// lightest first.
constexpr std::int32_t VAL_PRE_CUT_TABS_TEXTURED = 6879;  // pre-cut-tabs-textured
constexpr std::int32_t VAL_ORDERED_TEXTURED = 6881;  // ordered-textured
constexpr std::int32_t VAL_CARDSTOCK_PRE_CUT_TABS = 6885;  // cardstock-pre-cut-tabs
constexpr std::int32_t VAL_CARDSTOCK_HEAVYWEIGHT_PRE_CUT_TABS = 6886;  // cardstock-heavyweight-pre-cut-tabs
constexpr std::int32_t VAL_CARDSTOCK_EXTRA_HEAVYWEIGHT_PRE_CUT_TABS = 6887;  // cardstock-extra-heavyweight-pre-cut-tabs
constexpr std::int32_t VAL_STATIONERY_LIGHTWEIGHT_PRE_PRINTED = 6888;  // stationery-lightweight-pre-printed
constexpr std::int32_t VAL_STATIONERY_HEAVYWEIGHT_PRE_PRINTED = 6889;  // stationery-heavyweight-pre-printed
// From here the media types leave the block 6800 to 6889. A range check on that block misses this
// value and those from 10146 on.
constexpr std::int32_t VAL_ARCHIVAL = 9228;  // archival
constexpr std::int32_t VAL_CARDSTOCK_EXTRA_HEAVYWEIGHT_RELOADED = 10146;  // cardstock-extra-heavyweight-reloaded
constexpr std::int32_t VAL_CARDSTOCK_HEAVYWEIGHT_PRE_PUNCHED = 10147;  // cardstock-heavyweight-pre-punched
constexpr std::int32_t VAL_CARDSTOCK_LIGHTWEIGHT_PRE_PUNCHED = 10148;  // cardstock-lightweight-pre-punched
constexpr std::int32_t VAL_CARDSTOCK_PRE_PUNCHED = 10149;  // cardstock-pre-punched
constexpr std::int32_t VAL_STATIONERY_HEAVYWEIGHT_RELOADED = 10153;  // stationery-heavyweight-reloaded
constexpr std::int32_t VAL_CARDSTOCK_PRE_PRINTED = 10294;  // cardstock-pre-printed
constexpr std::int32_t VAL_CARDSTOCK_EXTRA_HEAVYWEIGHT_PRE_PUNCHED = 10296;  // cardstock-extra-heavyweight-pre-punched
// Carries its number because the feature's keyword isn't enough: `stationery-s1` (6817) is a media
// type too, and '-' and '_' both become '_'. The higher of the two values gets the number, which
// keeps the lower name unchanged.
constexpr std::int32_t VAL_MEDIA_TYPE_STATIONERY_S1_10346 = 10346;  // stationery_s1
constexpr std::int32_t VAL_USED = 10347;  // used
constexpr std::int32_t VAL_USED_S1 = 10348;  // used_s1
constexpr std::int32_t VAL_PREPUNCHED = 10349;  // prepunched
constexpr std::int32_t VAL_THIN = 10350;  // thin
// One word, `preprinted`, and a media type. `pre-printed` with a hyphen is 6890 under
// media-pre-printed, and the names differ by one underscore.
constexpr std::int32_t VAL_PREPRINTED = 10351;  // preprinted
constexpr std::int32_t VAL_PREPRINTED_S1 = 10352;  // preprinted_s1
constexpr std::int32_t VAL_PREPRINTED_THIN = 10353;  // preprinted_thin
constexpr std::int32_t VAL_PREPRINTED_THICK1 = 10354;  // preprinted_thick1
constexpr std::int32_t VAL_PREPRINTED_THICK1_S1 = 10355;  // preprinted_thick1_s1
constexpr std::int32_t VAL_PREPRINTED_THICK2 = 10356;  // preprinted_thick2
// Keywords from 10346 on use underscores to add `_s1` or `_rev`, unlike the hyphens of the older
// media types. Text built with hyphens doesn't match them.
constexpr std::int32_t VAL_PREPRINTED_THICK2_S1 = 10357;  // preprinted_thick2_s1
constexpr std::int32_t VAL_RECYCLED = 10358;  // recycled
// The media type in one word. `letter-head`, 6892, belongs to media-pre-printed.
constexpr std::int32_t VAL_LETTERHEAD = 10359;  // letterhead
constexpr std::int32_t VAL_THICK1 = 10360;  // thick1
constexpr std::int32_t VAL_THICK1_S1 = 10361;  // thick1_s1
constexpr std::int32_t VAL_THICK1_REV = 10362;  // thick1_rev
constexpr std::int32_t VAL_THICK2 = 10363;  // thick2
constexpr std::int32_t VAL_THICK2_S1 = 10364;  // thick2_s1
constexpr std::int32_t VAL_THICK2_REV = 10365;  // thick2_rev
constexpr std::int32_t VAL_THICK3 = 10366;  // thick3
// `thick3` has a `_rev` form but no `_s1` form, unlike `thick1` and `thick2`, so the steps between
// the thick values are not even.
constexpr std::int32_t VAL_THICK3_REV = 10367;  // thick3_rev
constexpr std::int32_t VAL_COATING1 = 10368;  // coating1
constexpr std::int32_t VAL_COATING1_REV = 10369;  // coating1_rev
constexpr std::int32_t VAL_COATING_A = 10370;  // coating_a
constexpr std::int32_t VAL_COATING_B = 10371;  // coating_b
constexpr std::int32_t VAL_COATING2 = 10372;  // coating2
constexpr std::int32_t VAL_COATING2_REV = 10373;  // coating2_rev
constexpr std::int32_t VAL_LABEL1 = 10374;  // label1
constexpr std::int32_t VAL_LABEL2 = 10375;  // label2
constexpr std::int32_t VAL_TAB_THICK1 = 10376;  // tab_thick1
constexpr std::int32_t VAL_TAB_THICK2 = 10377;  // tab_thick2
constexpr std::int32_t VAL_HAGAKI = 10378;  // hagaki
constexpr std::int32_t VAL_USER1 = 10379;  // user1
// Fits the count 10378 plus n, as `user1` does with 10379. The three numbers between the two have
// no constant in this list.
constexpr std::int32_t VAL_USER5 = 10383;  // user5
constexpr std::int32_t VAL_CARDSTOCK_HEAVYWEIGHT_S1 = 10396;  // cardstock-heavyweight-s1
constexpr std::int32_t VAL_STATIONERY_RECYCLED_S1 = 10397;  // stationery-recycled-s1
constexpr std::int32_t VAL_STATIONERY_PRE_PRINTED_S1 = 10398;  // stationery-pre-printed-s1
constexpr std::int32_t VAL_STATIONERY_HEAVYWEIGHT_PRE_PRINTED_S1 = 10400;  // stationery-heavyweight-pre-printed-s1
constexpr std::int32_t VAL_CARDSTOCK_PRE_PRINTED_S1 = 10401;  // cardstock-pre-printed-s1
constexpr std::int32_t VAL_CUSTOM_MEDIA_TYPE_1 = 10650;  // custom-media-type-1
// The two ends of a numbered series: value minus 10649 is the number, so 10650 gives 1 and this
// gives 150. Only these two have rows in part 18, and the numbers between them have no names here.
constexpr std::int32_t VAL_CUSTOM_MEDIA_TYPE_150 = 10799;  // custom-media-type-150

// 444 tkdv-media-coating
constexpr std::int32_t VAL_TKDV_MEDIA_COATING_NONE = 6930;  // none
constexpr std::int32_t VAL_GLOSSY = 6931;  // glossy
// The number jumps from 6931 to 6936. The rows in part 18 give these values to the features 180
// and 181 as well, so the constants serve all three.
constexpr std::int32_t VAL_TREATED = 6936;  // treated

// 193 input-tray
constexpr std::int32_t VAL_INPUT_TRAY_3 = 7122;  // 3
constexpr std::int32_t VAL_INPUT_TRAY_4 = 7123;  // 4
// A tray named by a digit. The same text is a finishing (6299) and a job state (8355).
constexpr std::int32_t VAL_INPUT_TRAY_5 = 7124;  // 5
constexpr std::int32_t VAL_INPUT_TRAY_6 = 7125;  // 6
constexpr std::int32_t VAL_INPUT_TRAY_TOP = 7147;  // top
// The input tray has both `auto` (7148) and `automatic` (7165) as separate values. Code that wants
// automatic tray selection has to decide which it means or accept the two.
constexpr std::int32_t VAL_INPUT_TRAY_AUTO = 7148;  // auto
constexpr std::int32_t VAL_MIDDLE = 7149;  // middle
// tray-paper-path has the same keyword as 9854 and holds the short name VAL_BYPASS_TRAY, which
// therefore never matches an input tray.
constexpr std::int32_t VAL_INPUT_TRAY_BYPASS_TRAY = 7151;  // bypass-tray
constexpr std::int32_t VAL_INPUT_TRAY_TRAY_1 = 7153;  // tray-1
constexpr std::int32_t VAL_INPUT_TRAY_TRAY_2 = 7154;  // tray-2
constexpr std::int32_t VAL_INPUT_TRAY_TRAY_3 = 7155;  // tray-3
constexpr std::int32_t VAL_INPUT_TRAY_TRAY_4 = 7156;  // tray-4
// Trays 5 and 6 have short names, but 1 to 4 need the feature, because output-bin already has
// `tray-1` to `tray-4`. All six are input trays with the values 7153 to 7158 in a row.
constexpr std::int32_t VAL_TRAY_5 = 7157;  // tray-5
constexpr std::int32_t VAL_TRAY_6 = 7158;  // tray-6
constexpr std::int32_t VAL_LARGE_FORMAT = 7163;  // large-format
constexpr std::int32_t VAL_SMALL_FORMAT = 7164;  // small-format
constexpr std::int32_t VAL_INPUT_TRAY_AUTOMATIC = 7165;  // automatic
constexpr std::int32_t VAL_POST_FUSER_INSERTER = 8260;  // post-fuser-inserter
// The only input tray whose row stands in part 19, so the feature is complete only with both
// parts. Tray-feed's `manual` is 9605.
constexpr std::int32_t VAL_INPUT_TRAY_MANUAL = 9163;  // manual

// 372 tkdv-lanfax-coversheet-watermark-drawmode
constexpr std::int32_t VAL_BACKGROUND = 7170;  // background
constexpr std::int32_t VAL_FOREGROUND = 7171;  // foreground
// The rows in part 19 give the three draw modes to feature 156 too, so the same constants apply to
// it.
constexpr std::int32_t VAL_BLENDED = 7172;  // blended

// 373 tkdv-lanfax-coversheet-watermark-type
constexpr std::int32_t VAL_WM_TYPE_NONE = 7200;  // wm-type-none
constexpr std::int32_t VAL_WM_TYPE_BITMAP = 7201;  // wm-type-bitmap
// The type says what the watermark consists of. `none` is written `wm-type-none`, so these names
// stay short.
constexpr std::int32_t VAL_WM_TYPE_TEXT = 7202;  // wm-type-text

// 220 tkdv-saved-settings
constexpr std::int32_t VAL_DRV_SAVED_SETTINGS_DEFAULT_SETTINGS = 7280;  // drv-saved-settings-default-settings
// The number jumps from 7280 to 7283, with no constant in this list for the two between.
constexpr std::int32_t VAL_DRV_SAVED_SETTINGS_APP_SETTINGS = 7283;  // drv-saved-settings-app-settings

// 157 tkdv-watermark-firstpage
constexpr std::int32_t VAL_WM_FIRST_PAGE_ONLY_ON = 7480;  // wm-first-page-only-on
constexpr std::int32_t VAL_WM_FIRST_PAGE_ONLY_OFF = 7481;  // wm-first-page-only-off

// 238 tkdv-media-size-units
constexpr std::int32_t VAL_DRV_UNITS_SYSTEM_DEFAULT = 7490;  // drv-units-system-default
constexpr std::int32_t VAL_DRV_UNITS_MILLIMETERS = 7491;  // drv-units-millimeters
// These units are shared by eleven features according to the rows in part 19, so a new unit would
// affect all of them.
constexpr std::int32_t VAL_DRV_UNITS_INCHES = 7492;  // drv-units-inches

// 239 tkdv-dev-job-accounting-system-selection
constexpr std::int32_t VAL_TKDV_DEV_JOB_ACCOUNTING_SYSTEM_SELECTION_NONE = 7620;  // none
constexpr std::int32_t VAL_TKDV_DEV_JOB_ACCOUNTING_SYSTEM_SELECTION_STANDARD = 7621;  // standard
// Plain `network` is not `network-billing`, 7629; the longer keyword begins with the shorter.
constexpr std::int32_t VAL_NETWORK = 7622;  // network
constexpr std::int32_t VAL_ACCOUNTING_BASALT_USER_ONLY = 7623;  // accounting-basalt-user-only
constexpr std::int32_t VAL_ACCOUNTING_BASALT_ACCOUNT_ONLY = 7624;  // accounting-basalt-account-only
constexpr std::int32_t VAL_ACCOUNTING_BASALT_BILLING_ONLY = 7625;  // accounting-basalt-billing-only
constexpr std::int32_t VAL_ACCOUNTING_BASALT_USER_AND_ACCOUNT = 7626;  // accounting-basalt-user-and-account
// The basalt forms name what is asked for: user (7623), account (7624), billing (7625), user and
// account (7626) or all. The combined values are no sums, so test each by name.
constexpr std::int32_t VAL_ACCOUNTING_BASALT_ALL = 7627;  // accounting-basalt-all
constexpr std::int32_t VAL_LOCAL_BILLING_SECURE = 7628;  // local-billing-secure
constexpr std::int32_t VAL_NETWORK_BILLING = 7629;  // network-billing
constexpr std::int32_t VAL_INTERNAL_TALLIMAR = 7630;  // internal-tallimar
constexpr std::int32_t VAL_BILLING = 7631;  // billing

// 593 tkdv-dev-job-accounting-fdi-option-selection
constexpr std::int32_t VAL_TKDV_DEV_JOB_ACCOUNTING_FDI_OPTION_SELECTION_NOT_INSTALLED = 7642;  // not-installed
// Both numbers lie inside the range of tkdv-dev-accounting-prompt-option, which uses 7640, 7641
// and 7644 to 7647.
constexpr std::int32_t VAL_TKDV_DEV_JOB_ACCOUNTING_FDI_OPTION_SELECTION_INSTALLED = 7643;  // installed

// 41 tkdv-delay-print-am-pm
constexpr std::int32_t VAL_AM = 8000;  // AM
// Keywords of two capital letters, the same as in the name. The interface has its own pair, 10580
// and 10581.
constexpr std::int32_t VAL_PM = 8001;  // PM

// 311 tkdv-margins
constexpr std::int32_t VAL_TKDV_MARGINS_STANDARD = 8010;  // tkdv-margins-standard
constexpr std::int32_t VAL_TKDV_MARGINS_NONE = 8011;  // tkdv-margins-none

// 317 tkdv-ui-finshing-1-staple
constexpr std::int32_t VAL_TKDV_UI_FINSHING_1_STAPLE_TKDV_20 = 8023;  // tkdv-20
// Unlike `tkdv-20`, which three finishing features list, this keyword occurs in one run, so the
// name needs no feature.
constexpr std::int32_t VAL_TKDV_21 = 8024;  // tkdv-21
constexpr std::int32_t VAL_TKDV_22 = 8025;  // tkdv-22
constexpr std::int32_t VAL_TKDV_23 = 8026;  // tkdv-23

// 318 tkdv-ui-finshing-center-staple
constexpr std::int32_t VAL_TKDV_32 = 8027;  // tkdv-32
constexpr std::int32_t VAL_TKDV_33 = 8028;  // tkdv-33
constexpr std::int32_t VAL_TKDV_34 = 8029;  // tkdv-34
// The run before the two-staple values in number, though 32 to 35 are above 28 to 31: this is
// 8030, and `tkdv-28` starts at 8031.
constexpr std::int32_t VAL_TKDV_35 = 8030;  // tkdv-35

// 319 tkdv-ui-finshing-2-staples
constexpr std::int32_t VAL_TKDV_UI_FINSHING_2_STAPLES_TKDV_28 = 8031;  // tkdv-28
constexpr std::int32_t VAL_TKDV_29 = 8032;  // tkdv-29
constexpr std::int32_t VAL_TKDV_30 = 8033;  // tkdv-30
// Of the two-staple keywords only `tkdv-28` occurs again, as 8062 in the simple staple feature.
constexpr std::int32_t VAL_TKDV_31 = 8034;  // tkdv-31

// 410 tkdv-ui-finshing-booklet
constexpr std::int32_t VAL_TKDV_BOOKLET_LAYOUT = 8060;  // tkdv-booklet-layout

// 314 tkdv-ui-finshing-simple-staple
constexpr std::int32_t VAL_TKDV_UI_FINSHING_SIMPLE_STAPLE_TKDV_20 = 8061;  // tkdv-20
// The simple feature repeats `tkdv-20` and `tkdv-28` with values of its own. A choice made here
// doesn't equal the one in the detailed features, 8023 and 8031, and has to be translated.
constexpr std::int32_t VAL_TKDV_UI_FINSHING_SIMPLE_STAPLE_TKDV_28 = 8062;  // tkdv-28
constexpr std::int32_t VAL_TKDV_2000 = 8063;  // tkdv-2000
constexpr std::int32_t VAL_TKDV_2001 = 8064;  // tkdv-2001

// 50 tkdv-ps-pass-through
constexpr std::int32_t VAL_TKDV_PS_PASS_THROUGH_DISABLED = 8120;  // Disabled
// In this pair `Disabled` has the lower number; in tkdv-true-gray-graphics, also in part 20, it
// has the higher one.
constexpr std::int32_t VAL_TKDV_PS_PASS_THROUGH_ENABLED = 8121;  // Enabled

// 419 tkdv-transparency-separator
constexpr std::int32_t VAL_TRANSPARENCY_SEPARATOR_BLANK = 8140;  // transparency-separator-blank
constexpr std::int32_t VAL_TRANSPARENCY_SEPARATOR_PRINTED = 8141;  // transparency-separator-printed

// 459 tkdv-ui-offset
constexpr std::int32_t VAL_TKDV_UI_OFFSET_NONE = 8380;  // tkdv-ui-offset-none

// 566 tkdv-saved-settings-permissions
constexpr std::int32_t VAL_DRV_SAVED_SETTINGS_PERMISSIONS_FULL = 8705;  // drv-saved-settings-permissions-full
constexpr std::int32_t VAL_DRV_SAVED_SETTINGS_PERMISSIONS_NONE = 8706;  // drv-saved-settings-permissions-none

// 579 tkdv-named-paper-list-origin
constexpr std::int32_t VAL_NAMED_PAPER_PRINTER = 8710;  // named-paper-printer
constexpr std::int32_t VAL_NAMED_PAPER_USER = 8711;  // named-paper-user

// 843 tkdv-job-accounting-user-id-passcode-encryption
constexpr std::int32_t VAL_TKDV_JOB_ACCOUNTING_USER_ID_PASSCODE_ENCRYPTION_NONE = 8790;  // none
// The number jumps from 8790 to 8795. The rows in part 20 share both values with six more
// features.
constexpr std::int32_t VAL_TAVIK_SIMPLE_1 = 8795;  // tavik-simple-1

// 628 creator-name-pdl
constexpr std::int32_t VAL_UNKNOWN_APPLICATION = 8835;  // unknown-application

// 574 tkdv-universal-driver-models
constexpr std::int32_t VAL_TKDV_UPD_FAMILY_M = 8840;  // tkdv-upd-family_m
// Family and letter are joined by an underscore, the rest by hyphens. The numbers 8841 and 8842
// have no constant in this list.
constexpr std::int32_t VAL_TKDV_UPD_FAMILY_D = 8843;  // tkdv-upd-family_d

// 660 tkdv-privileged-color-print
constexpr std::int32_t VAL_TKDV_PRIVILEGED_COLOR_PRINT_YES = 9468;  // Yes
// `Yes` has the lower number here, while custom-spot-emulation starts with `no`, 9640. The
// capitals show in the keyword only.
constexpr std::int32_t VAL_TKDV_PRIVILEGED_COLOR_PRINT_NO = 9469;  // No

// 663 tkdv-true-gray-graphics
constexpr std::int32_t VAL_TKDV_TRUE_GRAY_GRAPHICS_ENABLED = 9470;  // Enabled
constexpr std::int32_t VAL_TKDV_TRUE_GRAY_GRAPHICS_DISABLED = 9471;  // Disabled

// 711 tray-feed
constexpr std::int32_t VAL_TRAY_FEED_MANUAL = 9605;  // manual
constexpr std::int32_t VAL_STACK = 9606;  // stack

// 715 media-mismatch-size-policy
constexpr std::int32_t VAL_MISMATCH_RUN_AND_PROMPT = 9611;  // mismatch-run-and-prompt
// Three ways to treat a wrong size; the first asks the user and the other two change the page, by
// clipping or by fitting. 9612 has no constant in this list.
constexpr std::int32_t VAL_MISMATCH_SIZE_CLIP_TO_MAX_PAGE = 9613;  // mismatch-size-clip-to-max-page
constexpr std::int32_t VAL_MISMATCH_SIZE_FIT_TO_PAGE = 9614;  // mismatch-size-fit-to-page

// 797 tkdv-settings-mode
constexpr std::int32_t VAL_ADMIN_DEFAULTS_CONTEXT = 9775;  // admin-defaults-context
constexpr std::int32_t VAL_USER_DEFAULTS_CONTEXT = 9776;  // user-defaults-context
constexpr std::int32_t VAL_APP_DEFAULTS_CONTEXT = 9777;  // app-defaults-context
// The same four contexts exist for the device settings 1514 higher, 11289 to 11292.
constexpr std::int32_t VAL_EXPLORER_APP_DEFAULTS_CONTEXT = 9778;  // explorer-app-defaults-context

// 950 tkdv-subsequent-rotation
constexpr std::int32_t VAL_SUBSEQUENT_ROTATION_ENABLE = 10240;  // subsequent-rotation-enable
constexpr std::int32_t VAL_SUBSEQUENT_ROTATION_DISABLE = 10241;  // subsequent-rotation-disable

// 955 tkdv-ui-finshing-4-staples
constexpr std::int32_t VAL_TKDV_40 = 10242;  // tkdv-40
constexpr std::int32_t VAL_TKDV_41 = 10243;  // tkdv-41
constexpr std::int32_t VAL_TKDV_42 = 10244;  // tkdv-42
// Four staples, and the only `tkdv-` finishings at a fixed distance from the plain ones: 3951
// above `40` to `43`.
constexpr std::int32_t VAL_TKDV_43 = 10245;  // tkdv-43

// 971 tkdv-dev-sync-app-and-driver-black-and-white
constexpr std::int32_t VAL_SYNC_BW_OFF = 10300;  // sync-bw-off
constexpr std::int32_t VAL_SYNC_BW_ON = 10301;  // sync-bw-on

// 2303 tkdv-priv-ui-lanfax-phonebook-options
constexpr std::int32_t VAL_TKDV_PRIV_UI_PHONEBOOK_LDAP = 10428;  // tkdv-priv-ui-phonebook-ldap
constexpr std::int32_t VAL_TKDV_PRIV_UI_PHONEBOOK_PERSONAL = 10429;  // tkdv-priv-ui-phonebook-personal
constexpr std::int32_t VAL_TKDV_PRIV_UI_PHONEBOOK_SHARED = 10430;  // tkdv-priv-ui-phonebook-shared
// The device phonebook has a late number, 10644, like the default choice (10643) and the recipient
// type (10645). All three came as a block that spans three features.
constexpr std::int32_t VAL_TKDV_PRIV_UI_PHONEBOOK_DEVICE = 10644;  // tkdv-priv-ui-phonebook-device

// 2304 tkdv-priv-ui-lanfax-default-phonebook-options
constexpr std::int32_t VAL_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_LDAP = 10431;  // tkdv-priv-ui-default-phonebook-ldap
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_DEFAULT_PHONEBOOK_OPTIONS_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_PERSONAL = 10432;  // tkdv-priv-ui-default-phonebook-personal
// 2304 and 2378 have the keywords for personal and shared in common, so the names take the feature
// in front, although the keyword itself already looks like a full path.
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_DEFAULT_PHONEBOOK_OPTIONS_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_SHARED = 10433;  // tkdv-priv-ui-default-phonebook-shared
constexpr std::int32_t VAL_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_DEVICE = 10643;  // tkdv-priv-ui-default-phonebook-device

// 2378 tkdv-priv-ui-lanfax-phonebook-to-edit
constexpr std::int32_t VAL_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_OTHER = 10434;  // tkdv-priv-ui-default-phonebook-other
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_PHONEBOOK_TO_EDIT_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_PERSONAL = 10435;  // tkdv-priv-ui-default-phonebook-personal
// The phonebook to edit, not the default one, in spite of `default` in the keyword. The default
// choice with the same text is 10433.
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_PHONEBOOK_TO_EDIT_TKDV_PRIV_UI_DEFAULT_PHONEBOOK_SHARED = 10436;  // tkdv-priv-ui-default-phonebook-shared

// 2298 tkdv-priv-ui-lanfax-ldap-status
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_DISABLED = 10440;  // tkdv-priv-ui-lanfax-ldap-status-disabled
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_ENABLED = 10441;  // tkdv-priv-ui-lanfax-ldap-status-enabled
// Not available is a state of its own: a test for anything but `disabled` (10440) would count it
// as usable.
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_LDAP_STATUS_UNAVAILABLE = 10442;  // tkdv-priv-ui-lanfax-ldap-status-unavailable

// 2317 tkdv-priv-ui-lanfax-recipient-type
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_GROUP = 10443;  // tkdv-priv-ui-lanfax-recipient-personal-group
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_PERSONAL_ENTRY = 10444;  // tkdv-priv-ui-lanfax-recipient-personal-entry
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_GROUP = 10445;  // tkdv-priv-ui-lanfax-recipient-shared-group
// Groups and entries alternate, personal 10443 and 10444, shared 10445 and 10446, so the group is
// one below its entry.
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_SHARED_ENTRY = 10446;  // tkdv-priv-ui-lanfax-recipient-shared-entry
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_LDAP_ENTRY = 10447;  // tkdv-priv-ui-lanfax-recipient-ldap-entry
// LDAP and device recipients exist as entries only, with no group value in this list.
constexpr std::int32_t VAL_TKDV_PRIV_UI_LANFAX_RECIPIENT_DEVICE_ENTRY = 10645;  // tkdv-priv-ui-lanfax-recipient-device-entry

// 1013 tkdv-ui-finshing-simple
constexpr std::int32_t VAL_TKDV_UI_FINSHING_SIMPLE_TKDV_20 = 10610;  // tkdv-20

// 1048 tkdv-ui-installable-fax-passcode
constexpr std::int32_t VAL_TKDV_UI_FAX_PASSCODE_ENABLE = 11022;  // tkdv-ui-fax-passcode-enable
constexpr std::int32_t VAL_TKDV_UI_FAX_PASSCODE_DISABLE = 11023;  // tkdv-ui-fax-passcode-disable

// 1085 tkdv-ui-colorant-name
constexpr std::int32_t VAL_TKDV_UI_COLORANT_NAME_NONE = 11108;  // tkdv-ui-colorant-name-none

// 1091 tkdv-ui-saved-watermark-setting
constexpr std::int32_t VAL_DRAFT_ON = 11141;  // draft-on
// The private interface feature 2437 has plain `on` and `off` for its draft setting, 11175 and
// 11176, beside this pair.
constexpr std::int32_t VAL_DRAFT_OFF = 11142;  // draft-off

// 2430 tkdv-priv-ui-one-staple-two-sided
constexpr std::int32_t VAL_TKDV_PRIV_UI_ONE_STAPLE_TWO_SIDED_ON = 11143;  // on

// 2435 tkdv-priv-ui-job-type-disable
constexpr std::int32_t VAL_TKDV_PRIV_UI_JOB_TYPE_DISABLE_ON = 11167;  // on

// 1154 tkdv-share-diagnostic-data
constexpr std::int32_t VAL_TKDV_SHARE_DIAGNOSTIC_DATA_ENABLED = 11287;  // Enabled
// `Enabled` comes first in this pair. The next number, 11289, is the first of the device settings
// contexts.
constexpr std::int32_t VAL_TKDV_SHARE_DIAGNOSTIC_DATA_DISABLED = 11288;  // Disabled

}  // namespace DataModelValues
