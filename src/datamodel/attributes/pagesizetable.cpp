/*
 * Supplies the 99 built-in page sizes as one constant array, which GetPageSizeTable hands out
 * together with its length. Sides are in micrometres whatever unit a row is shown in, and in each
 * row the shorter side comes first, the order PageSizeDictionaryEntry also keeps. The value in the
 * first column differs in every row and must stay so, because PageSizeValueEnumIndex is a unique
 * index over it. Sizes, option names and paper ids may repeat: rows 22 and 23 share an option
 * name, and paper id 0 stands in many rows. The array is constant, so reading it takes no lock.
 */
#include "datamodel/attributes/pagesizetablerow.h"

namespace {

// The unit a row is shown in, not the unit of its sides: na-letter is stored as 215900 by 279400
// and, at 25400 micrometres to the inch, reads 8.5 x 11. The number must equal kUnitsInches in
// pagesizedictionaryentry.cpp, or the display text would follow the operating system's paper
// preference instead. An inch row need not hold an exact inch size. Row 55 is 329800 wide, which
// is 12984 thousandths; that lies 16 below 13000, within the 19 allowed, so the text says 13. A
// width below about 329.7 mm would no longer read as 13.
constexpr std::int32_t kInches = 7492;       // drv-units-inches
// Rows with this unit read in whole millimetres, so iso-a4 gives 210 x 297 mm. Row 96 is the one
// such row whose sides are not whole: 215900 by 342900 is rounded to 216 x 343 mm. The unit
// changes the text, not the dimension key. PageSizeDimensionIndex rounds inch rows to whole
// millimetres as well, so rows 22 and 23, with lengths 457200 and 456900, both count as 305 by 457
// and fall under one key. A new row a fraction of a millimetre away from another can therefore
// share its key there, and is told apart by its value.
constexpr std::int32_t kMillimetres = 7491;  // drv-units-millimeters
// The kind for whatever is not listed as an envelope, so it covers more than office paper: the
// postcards in rows 20 and 25, the cover size in row 21 and the banners in rows 98 and 99 carry it
// too. The rows use just this kind and kEnvelope; the other PageSizeTypeEnum values do not occur
// in the table. The kind matters where the sides cannot decide: rows 40 and 73 are both 152400 by
// 228600, shown in inches, and so have the same default text and dimension key, but the first is a
// postcard of this kind and the second an envelope.
constexpr DataModelIds::PageSizeTypeEnum kStandard = DataModelIds::PAGE_SIZE_TYPE_TAVIK_STANDARD;
// Envelopes often repeat the sides of another row. Rows 18 and 27 are both 176000 by 250000, one
// an envelope and one a sheet, while rows 14 and 93 are two envelopes of 162000 by 229000 that
// share even the kind. There the value and the names still differ, so a search by size has to
// expect several rows. An open envelope has a row of its own with a greater length: row 73 is
// 228600 long and row 76, with the same width, is 273050, which is 44450 more. Both rows are
// needed, since one row holds one size.
constexpr DataModelIds::PageSizeTypeEnum kEnvelope = DataModelIds::PAGE_SIZE_TYPE_TAVIK_ENVELOPE;

// value, value name, width, length (micrometres), units, kind, PostScript
// name, Print Schema option name, whether that is a public keyword, paper id;
// the comment numbers the row.
// clang-format off
const PageSizeTableRow kRows[] = {
    {6430, "na-letter", 215900, 279400, kInches, kStandard, "Letter", "NorthAmericaLetter", true, 1},  // 1
    {6436, "iso-a4", 210000, 297000, kMillimetres, kStandard, "A4", "ISOA4", true, 9},  // 2
    {6431, "ledger", 279400, 431800, kInches, kStandard, "Tabloid", "NorthAmerica11x17", true, 17},  // 3
    {6432, "na-legal", 215900, 355600, kInches, kStandard, "Legal", "NorthAmericaLegal", true, 5},  // 4
    {6433, "invoice", 139700, 215900, kInches, kStandard, "Statement", "NorthAmericaStatement", true, 6},  // 5
    {6434, "executive", 184150, 266700, kInches, kStandard, "Executive", "NorthAmericaExecutive", true, 7},  // 6
    {6435, "iso-a3", 297000, 420000, kMillimetres, kStandard, "A3", "ISOA3", true, 8},  // 7
    {6437, "iso-a5", 148000, 210000, kMillimetres, kStandard, "A5", "ISOA5", true, 11},  // 8
    {6438, "jis-b4", 257000, 364000, kMillimetres, kStandard, "B4", "JISB4", true, 12},  // 9
    {6439, "jis-b5", 182000, 257000, kMillimetres, kStandard, "B5", "JISB5", true, 13},  // 10
    {6440, "folio", 215900, 330200, kInches, kStandard, "FanFoldGermanLegal", "OtherMetricFolio", true, 14},  // 11
    {6441, "na-number-10-envelope", 104775, 241300, kInches, kEnvelope, "Env10", "NorthAmericaNumber10Envelope", true, 20},  // 12
    {6442, "iso-designated-long-envelope-dl", 110000, 220000, kMillimetres, kEnvelope, "EnvDL", "ISODLEnvelope", true, 27},  // 13
    {6443, "iso-c5-envelope-c5", 162000, 229000, kMillimetres, kEnvelope, "EnvC5", "ISOC5Envelope", true, 28},  // 14
    {6444, "iso-c4-envelope-c4", 229000, 324000, kMillimetres, kEnvelope, "EnvC4", "ISOC4Envelope", true, 30},  // 15
    {6445, "iso-c6-envelope-c6", 114000, 162000, kMillimetres, kEnvelope, "EnvC6", "ISOC6Envelope", true, 31},  // 16
    {6448, "iso-b4", 250000, 353000, kMillimetres, kStandard, "ISOB4", "ISOB4", true, 33},  // 17
    {6446, "iso-b5-envelope-b5", 176000, 250000, kMillimetres, kEnvelope, "EnvISOB5", "ISOB5Envelope", true, 34},  // 18
    {6447, "na-3.875x7.5-envelope-monarch", 98425, 190500, kInches, kEnvelope, "EnvMonarch", "NorthAmericaMonarchEnvelope", true, 37},  // 19
    {6449, "jp-hagaki-postcard", 100000, 148000, kMillimetres, kStandard, "Postcard", "JapanHagakiPostcard", true, 43},  // 20
    {6450, "na-letter-cover", 228600, 279400, kInches, kStandard, "9x11", "NorthAmerica9x11", true, 44},  // 21
    {6451, "na-12x18", 304800, 457200, kInches, kStandard, "TabloidExtra", "NorthAmericaOversizedTabloid", false, 0},  // 22
    {6515, "12x17_99", 304800, 456900, kInches, kStandard, "12x17_99", "NorthAmericaOversizedTabloid", false, 0},  // 23
    {6452, "iso-a6", 105000, 148000, kMillimetres, kStandard, "A6", "ISOA6", true, 70},  // 24
    {6453, "jp-reply-postcard", 148000, 200000, kMillimetres, kStandard, "DoublePostcardRotated", "JapanDoubleHagakiPostcardRotated", true, 82},  // 25
    {6454, "jis-b6", 128000, 182000, kMillimetres, kStandard, "B6", "JISB6", true, 88},  // 26
    {6455, "iso-b5", 176000, 250000, kMillimetres, kStandard, "ISOB5", "ISOB5", false, 0},  // 27
    {6456, "na-5.25x7.25-envelope-a7", 133350, 184150, kInches, kEnvelope, "", "NorthAmericaA7Envelope", false, 0},  // 28
    {6457, "sra3", 320000, 450000, kMillimetres, kStandard, "SRA3", "ISOSRA3", true, 0},  // 29
    {6458, "iso-a4-wide", 223000, 297000, kMillimetres, kStandard, "223x297mm", "OtherMetricOversizedA4", false, 0},  // 30
    {6459, "na-5x7", 127000, 177800, kInches, kStandard, "", "NorthAmerica5x7", true, 0},  // 31
    {6460, "iso-b6", 125000, 176000, kMillimetres, kStandard, "ISOB6", "ISOB6", false, 98},  // 32
    {6461, "na-8x10", 203200, 254000, kInches, kStandard, "8x10", "NorthAmerica8x10", true, 0},  // 33
    {6516, "na-8x10.5", 203200, 266700, kInches, kStandard, "8x10.5", "NorthAmerica8x10.5", false, 0},  // 34
    {6518, "iso-a4-tab", 225000, 297000, kMillimetres, kStandard, "", "OtherMetricA4Tab", false, 0},  // 35
    {6462, "na-3x5", 76200, 127000, kInches, kStandard, "", "NorthAmerica3x5IndexCard", false, 0},  // 36
    {6511, "na-3.5x5.5", 88900, 139700, kInches, kStandard, "", "NorthAmerica3.5x5.5Postcard", false, 0},  // 37
    {6463, "na-4x6", 101600, 152400, kInches, kStandard, "", "NorthAmerica4x6", true, 0},  // 38
    {6464, "na-postcard", 114300, 152400, kInches, kStandard, "", "NorthAmerica4.5x6Postcard", false, 0},  // 39
    {6466, "na-6x9", 152400, 228600, kInches, kStandard, "", "NorthAmerica6x9Postcard", false, 0},  // 40
    {6467, "na-7x10", 177800, 254000, kInches, kStandard, "7x10", "NorthAmerica7x10", false, 0},  // 41
    {6468, "na-8x13", 203200, 330200, kInches, kStandard, "8x13", "NorthAmerica8x13", false, 0},  // 42
    {6469, "na-9x14", 228600, 355600, kInches, kStandard, "9x14", "NorthAmerica9x14", false, 0},  // 43
    {6470, "na-9.25x11.75-sandrel", 234950, 298450, kInches, kStandard, "", "NorthAmerica9.25x11.75Sandrel", false, 0},  // 44
    {6471, "na-9.5x11", 241300, 279400, kInches, kStandard, "9.5x11", "NorthAmerica9.5x11", false, 0},  // 45
    {6472, "na-2up-6x9", 241300, 317500, kInches, kStandard, "TwoUp6x9", "NorthAmerica2Up6x9", false, 0},  // 46
    {6473, "na-11x15", 279400, 381000, kInches, kStandard, "", "NorthAmerica11x15", false, 0},  // 47
    {6474, "na-12x18.5", 304800, 469900, kInches, kStandard, "12x18.5", "NorthAmerica12x18.5", false, 0},  // 48
    {6475, "na-12x19", 304800, 482600, kInches, kStandard, "", "NorthAmerica12x19", false, 0},  // 49
    {6476, "na-12.6x18.5", 320040, 469900, kInches, kStandard, "12.6x18.5", "NorthAmerica12.6x18.5", false, 0},  // 50
    {6477, "na-12.6x19.2", 320040, 487680, kInches, kStandard, "", "NorthAmerica12.6x19.2", false, 0},  // 51
    {6733, "na-12.5x18.5", 317500, 470000, kInches, kStandard, "12.5x18.5", "NorthAmerica12.5x18.5", false, 0},  // 52
    {6478, "na-13x18", 330200, 457200, kInches, kStandard, "", "NorthAmerica13x18", false, 0},  // 53
    {6479, "na-13x19", 330200, 482600, kInches, kStandard, "", "NorthAmerica13x19", false, 0},  // 54
    {6513, "12_99x18", 329800, 457200, kInches, kStandard, "", "NorthAmerica13x18", false, 0},  // 55
    {6514, "12_99x19", 329800, 482600, kInches, kStandard, "", "NorthAmerica13x19", false, 0},  // 56
    {6480, "iso-b3", 353000, 500000, kMillimetres, kStandard, "ISOB3", "ISOB3", true, 0},  // 57
    {6481, "iso-a5-wide", 161000, 210000, kMillimetres, kStandard, "OversizedA5", "OtherMetricOversizedA5", false, 0},  // 58
    {6482, "metric-215x315-spanish-folio", 215000, 315000, kMillimetres, kStandard, "SpanishXE", "OtherMetric215x315", false, 0},  // 59
    {6483, "sra4", 225000, 320000, kMillimetres, kStandard, "SRA4", "ISOSRA4", false, 0},  // 60
    {6484, "taiwan-815", 267000, 388000, kMillimetres, kStandard, "KAI8", "OtherMetric8K267x388", false, 0},  // 61
    {6485, "prc-8k-270x390", 270000, 390000, kMillimetres, kStandard, "8K", "OtherMetric8K270x390", false, 0},  // 62
    {6486, "taiwan-16K-194x267", 194000, 267000, kMillimetres, kStandard, "KAI16", "OtherMetric16K194x267", false, 0},  // 63
    {6487, "prc-16k-195x270", 195000, 270000, kMillimetres, kStandard, "16K", "OtherMetric16K195x270", false, 0},  // 64
    {6488, "metric-210x270", 210000, 270000, kMillimetres, kStandard, "210x270mm", "OtherMetric210x270", false, 0},  // 65
    {6489, "metric-210x330", 210000, 330000, kMillimetres, kStandard, "210x330mm", "OtherMetricA4Plus", true, 60},  // 66
    {6490, "metric-215x275", 215000, 275000, kMillimetres, kStandard, "215x275mm", "OtherMetric215x275", false, 0},  // 67
    {6491, "iso-220x330", 220000, 330000, kMillimetres, kStandard, "StandardSize", "OtherMetric220x330", false, 0},  // 68
    {6492, "metric-226x310", 226000, 310000, kMillimetres, kStandard, "226x310mm", "OtherMetric226x310", false, 0},  // 69
    {6493, "metric-252x358", 252000, 358000, kMillimetres, kStandard, "SB4", "OtherMetric252x358", false, 0},  // 70
    {6494, "metric-310x432", 310000, 432000, kMillimetres, kStandard, "310x432mm", "OtherMetric310x432", false, 0},  // 71
    {6495, "metric-328x453", 328000, 453000, kMillimetres, kStandard, "", "OtherMetric328x453", false, 0},  // 72
    {6496, "na-6x9-envelope", 152400, 228600, kInches, kEnvelope, "6x9ClosedBookletEnvelope", "NorthAmerica6x9Envelope", false, 0},  // 73
    {6497, "na-9x12-envelope", 228600, 304800, kInches, kEnvelope, "9x12", "NorthAmerica9x12Envelope", false, 0},  // 74
    {6499, "metric-220x312-envelope", 220000, 312000, kMillimetres, kEnvelope, "220x312ClosedBookletEnvelope", "OtherMetric220x312Envelope", false, 0},  // 75
    {6500, "na-6x9-envelope-open", 152400, 273050, kInches, kEnvelope, "6x9OpenCatalogEnvelope", "NorthAmerica6x9EnvelopeOpenCatalog", false, 0},  // 76
    {6501, "na-7x10-envelope-open", 177800, 304800, kInches, kEnvelope, "7x10OpenCatalogEnvelope", "NorthAmerica7x10EnvelopeOpenCatalog", false, 0},  // 77
    {6502, "metric-178x254-envelope-open", 178000, 287000, kMillimetres, kEnvelope, "178x254OpenCatalogEnvelope", "OtherMetric178x254EnvelopeOpenCatalog", false, 0},  // 78
    {6503, "iso-c5-envelope-open", 162000, 262000, kMillimetres, kEnvelope, "C5OpenCatalogEnvelope", "OtherMetricC5EnvelopeOpenCatalog", false, 0},  // 79
    {6504, "metric-215x330", 215000, 330000, kMillimetres, kStandard, "", "OtherMetric215x330", false, 0},  // 80
    {6505, "na-5.5x7", 139700, 177800, kInches, kStandard, "", "NorthAmerica5.5x7", false, 0},  // 81
    {6506, "na-4.375x6.5-envelope-5.5", 111125, 146050, kInches, kEnvelope, "", "NorthAmericaNumber5.5Envelope", false, 0},  // 82
    {6529, "na-4.375x5.75-envelope-5.5", 111125, 146050, kInches, kEnvelope, "", "NorthAmericaNumber5.5Envelope", false, 0},  // 83
    {6507, "na-3.625x6.5-envelope-6.75", 92075, 165100, kInches, kEnvelope, "EnvPersonal", "NorthAmericaPersonalEnvelope", true, 38},  // 84
    {6519, "jp-240x332-envelope-kakugata-2-gou", 240000, 332000, kMillimetres, kEnvelope, "EnvChou2", "JapanChou2Envelope", false, 0},  // 85
    {6508, "jp-120x235-envelope-choukei-3-gou", 120000, 235000, kMillimetres, kEnvelope, "EnvChou3", "JapanChou3Envelope", true, 73},  // 86
    {6509, "jp-90x205-envelope-choukei-4-gou", 90000, 205000, kMillimetres, kEnvelope, "EnvChou4", "JapanChou4Envelope", true, 74},  // 87
    {6510, "na-number-9-envelope", 98425, 225425, kInches, kEnvelope, "Env9", "NorthAmericaNumber9Envelope", true, 19},  // 88
    {6522, "jp-114x162-envelope-youkei-2-gou", 114000, 162000, kMillimetres, kEnvelope, "EnvYou2", "JapanYou2Envelope", false, 0},  // 89
    {6523, "jp-98x148-envelope-youkei-3-gou", 98000, 148000, kMillimetres, kEnvelope, "EnvYou3", "JapanYou3Envelope", false, 0},  // 90
    {6524, "jp-105x235-envelope-youkei-4-gou", 105000, 235000, kMillimetres, kEnvelope, "EnvYou4", "JapanYou4Envelope", false, 0},  // 91
    {6525, "jp-229x324-envelope-kakugata-20-gou", 229000, 324000, kMillimetres, kEnvelope, "EnvKak20", "JapanKak20Envelope", false, 0},  // 92
    {6526, "jp-162x229-envelope-kakugata-6-gou", 162000, 229000, kMillimetres, kEnvelope, "EnvKak6", "JapanKak6Envelope", false, 0},  // 93
    {6527, "jp-120x235-envelope-you-choukei-3-gou", 120000, 235000, kMillimetres, kEnvelope, "EnvYouChou3", "JapanYouChou3Envelope", false, 0},  // 94
    {6512, "na-8.5x13.4", 215900, 340360, kInches, kStandard, "", "NorthAmerica8.5x13.4", false, 0},  // 95
    {11213, "sa-216x343-oficio", 215900, 342900, kMillimetres, kStandard, "", "SouthAmericaOficio", false, 0},  // 96
    {6528, "na-4.25x5.5-postcard", 108000, 140000, kMillimetres, kStandard, "", "NorthAmerica4.25x5.5Postcard", false, 0},  // 97
    {10960, "metric-210x900-banner", 210000, 900000, kMillimetres, kStandard, "", "OtherMetric210x900", false, 0},  // 98
    {10961, "metric-297x1200-banner", 297000, 1200000, kMillimetres, kStandard, "", "OtherMetric297x1200", false, 0},  // 99
};
// clang-format on

}  // namespace

// The count is worked out from the array at compile time, so adding or removing a row changes it
// without a second edit; with the present rows it is 99. The division works because kRows is a
// true array here; on a pointer, sizeof would measure the pointer. Row comments count from 1 and
// indexes from 0, so row 99 is kRows[98], and a row put in the middle shifts the numbering after
// it. The rows are not sorted by value, as 6436 comes before 6431, so a search by value cannot
// rely on their order.
PageSizeTable GetPageSizeTable() { return {kRows, sizeof(kRows) / sizeof(kRows[0])}; }
