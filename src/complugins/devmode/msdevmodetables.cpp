// The MS features' static feature table and value tables.
#include "complugins/devmode/msdevmodebase.h"

namespace {

constexpr MsDevmodeValueRow kMsEnd = {0, 0, nullptr, nullptr, 0};

// Orientation (3), on the PostScript core and on the other one.
constexpr MsDevmodeValueRow kMsT3PostScript[] = {
    {1, 5010, "Portrait", "Portrait", 0},
    {2, 5011, "Landscape", "Landscape", 1},
    {3, 5012, "Rotated Landscape", "RotatedLandscape", 2},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT3Other[] = {
    {1, 5010, "Portrait", "PORTRAIT", 0},
    {2, 5011, "Landscape CC90", "LANDSCAPE_CC90", 1},
    kMsEnd,
};

// Collation (6).
constexpr MsDevmodeValueRow kMsT6[] = {
    {1, 5410, "Collated", nullptr, 0},
    {0, 5411, "Uncollated", nullptr, 0},
    kMsEnd,
};

// Resolution (8): (dmPrintQuality << 16) | dmYResolution.
constexpr MsDevmodeValueRow kMsT8PostScriptNamed[] = {
    {39322200, 5023, "600x600dpi", "600x600dpi", 3},
    {13107400, 5020, "200x200dpi", "200x200dpi", 0},
    {19661100, 5021, "300x300dpi", "300x300dpi", 1},
    {26214600, 5029, "400x200dpi", "400x200dpi", 2},
    {26214800, 5022, "400x400dpi", "400x400dpi", 2},
    {39322800, 5024, "600x1200dpi", "600x1200dpi", 4},
    {78643800, 5025, "1200x600dpi", "1200x600dpi", 5},
    {78644400, 5026, "1200x1200dpi", "1200x1200dpi", 6},
    {117966600, 5027, "1800x1800dpi", "1800x1800dpi", 7},
    {157288800, 5028, "2400x2400dpi", "2400x2400dpi", 8},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT8GpdNamed[] = {
    {39322200, 5023, "600x600dpi", "Res600x600", 4},
    {13107400, 5020, "200x200dpi", "Res200x200", 0},
    {19661100, 5021, "300x300dpi", "Res300x300", 1},
    {26214600, 5029, "400x200dpi", "Res400x200", 2},
    {26214800, 5022, "400x400dpi", "Res400x400", 3},
    {78644400, 5026, "1200x1200dpi", "Res1200x1200", 5},
    {157288800, 5028, "2400x2400dpi", "Res2400x2400", 6},
    kMsEnd,
};

// Colour mode (9, public dmColor).
constexpr MsDevmodeValueRow kMsT9[] = {
    {2, 5970, "Color", nullptr, 1},
    {1, 5971, "Monochrome", nullptr, 0},
    {1, 5972, "CustomMono", nullptr, 1},
    kMsEnd,
};

// Sides (10), on the PostScript core and on the other one (short edge first).
constexpr MsDevmodeValueRow kMsT10PostScript[] = {
    {1, 5420, "Simplex", "None", 0},
    {2, 5421, "Duplex Flip Long", "DuplexNoTumble", 1},
    {3, 5422, "Duplex Flip Short", "DuplexTumble", 2},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT10Other[] = {
    {1, 5420, "Simplex", "NONE", 0},
    {3, 5422, "Duplex Flip Short", "HORIZONTAL", 1},
    {2, 5421, "Duplex Flip Long", "VERTICAL", 2},
    kMsEnd,
};

// TrueType option (11).
constexpr MsDevmodeValueRow kMsT11[] = {
    {3, 5053, "Substitute Device Font", nullptr, 0},
    {2, 5051, "Download Soft Font", nullptr, 1},
    kMsEnd,
};

// ICM method (15) and intent (16).
constexpr MsDevmodeValueRow kMsT15[] = {
    {4, 5073, "ICM by Device", nullptr, 3},
    {1, 5070, "ICM Disabled", nullptr, 0},
    {2, 5071, "ICM by Host System", nullptr, 1},
    {3, 5072, "ICM by Print Driver", nullptr, 2},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT16[] = {
    {2, 5092, "Constrast (Pictures)", nullptr, 1},
    {1, 5093, "Saturate (Graphics)", nullptr, 0},
    {4, 5090, "Abs Colorimetric (Proof)", nullptr, 2},
    {3, 5091, "Colorimetric (Match)", nullptr, 3},
    kMsEnd,
};

// N-up (19) and booklet (20), which share the core keyword "%PagePerSheet".
constexpr MsDevmodeValueRow kMsT19[] = {
    {0, 7240, "1-Up", "1", 0},
    {1, 7241, "2-Up", "2", 1},
    {2, 7242, "4-Up", "4", 2},
    {3, 7243, "6-Up", "6", 3},
    {4, 7244, "9-Up", "9", 4},
    {5, 7245, "16-Up", "16", 5},
    {0, 7240, "1-Up (But Booklet)", "Booklet", 6},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT20[] = {
    {0, 5110, "Booklet Off", "1", 0},
    {0, 5110, "Booklet Off (But 2-Up)", "2", 1},
    {0, 5110, "Booklet Off (But 4-Up)", "4", 2},
    {0, 5110, "Booklet Off (But 6-Up)", "6", 3},
    {0, 5110, "Booklet Off (But 9-Up)", "9", 4},
    {0, 5110, "Booklet Off (But 16-Up)", "16", 5},
    {1, 5111, "Booklet On", "Booklet", 6},
    kMsEnd,
};

// Page order (21).
constexpr MsDevmodeValueRow kMsT21[] = {
    {0, 5120, "Normal", "FrontToBack", 0},
    {1, 5121, "Reverse", "BackToFront", 1},
    kMsEnd,
};

// Quality macro (22).
constexpr MsDevmodeValueRow kMsT22[] = {
    {1, 5131, "Normal", nullptr, 0},
    {2, 5132, "Draft", nullptr, 0},
    {0, 5130, "Best", nullptr, 0},
    {-1, 5133, "Custom", nullptr, 0},
    kMsEnd,
};

// Advanced printing features (23).
constexpr MsDevmodeValueRow kMsT23[] = {
    {0, 5150, "Off", "False", 1},
    {1, 5151, "On", "True", 0},
    kMsEnd,
};

// PostScript output format (24), language level (25), error handler (26),
// mirrored (27) and negative image (28), TrueType download (29).
constexpr MsDevmodeValueRow kMsT24[] = {
    {0, 5160, "Speed", "Speed", 0},
    {1, 5161, "Portability", "Portability", 1},
    {2, 5162, "EPS", "EPS", 2},
    {3, 5163, "Archive", "Archive", 3},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT25[] = {
    {3, 5172, "Level 3", "3", 3},
    {2, 5171, "Level 2", "2", 2},
    {1, 5170, "Level 1", "1", 1},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT26[] = {
    {1, 5181, "On", "True", 0},
    {0, 5180, "Off", "False", 1},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT27[] = {
    {0, 5190, "Off", "False", 1},
    {1, 5191, "On", "True", 0},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT28[] = {
    {0, 5200, "Off", "False", 1},
    {1, 5201, "On", "True", 0},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT29[] = {
    {0, 5210, "Automatic", "Automatic", 0},
    {1, 5211, "Outline", "Outline", 1},
    {2, 5212, "Bitmap", "Bitmap", 2},
    {3, 5213, "Native TrueType", "NativeTrueType", 3},
    kMsEnd,
};

// Print optimisation (30): on is text-as-graphics "False".
constexpr MsDevmodeValueRow kMsT30[] = {
    {1, 5221, "On", "False", 0},
    {0, 5220, "Off", "True", 1},
    kMsEnd,
};

// The PCL options: graphics mode (31), TrueType download (32), halftone
// (33), colour printing mode (34), edge to edge (35).
constexpr MsDevmodeValueRow kMsT31[] = {
    {0, 5231, "Vector", "HPGL2MODE", 0},
    {1, 5230, "Raster", "RASTERMODE", 1},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT32[] = {
    {0, 5250, "TrueType", "TTF_DOWNLOAD_AS_TRUETYPE", 0},
    {1, 5251, "Bitmap", "TTF_DOWNLOAD_AS_BITMAP", 1},
    {2, 5252, "None-Print As Graphics", "TTF_DOWNLOAD_NONE", 2},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT33[] = {
    {0, 5240, "Greyscale HT Normal", "TVK_NORMAL_HT", 0},
    {1, 5241, "Greyscale HT Hi-Contrast", "TVK_HIGH_CONTRAST_HT", 1},
    {2, 5242, "Greyscale HT Hi-Brightness", "TVK_HIGH_BRIGHT_HT", 2},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT34[] = {
    {1, 5970, "Color", "24bpp", 1},
    {0, 5971, "Monochrome", "Mono", 0},
    {0, 5972, "CustomMono", "CustomMono", 1},
    kMsEnd,
};
constexpr MsDevmodeValueRow kMsT35[] = {
    {0, 5260, "Edge To Edge Off", "EDGE_TO_EDGE_OFF", 0},
    {1, 5261, "Edge To Edge On", "EDGE_TO_EDGE_ON", 1},
    kMsEnd,
};

constexpr MsDevmodeDisplayName MsResource(std::uint32_t id)
{
    return {id, nullptr};
}

// The 37 rows, in the order a printer's list keeps; value tables are
// attached when a printer's list is built.
constexpr MsDevmodeFeatureRow kMsFeatureTable[] = {
    {0x2C0, 1, 23, "FEAT_MS_ADV_PRINTING_FEATURES", 0, "%MetafileSpooling", 0, MsResource(419), 0, nullptr},
    {0x807C0, 0, 10, "FEAT_MS_INTERNAL_SIDES_IMAGED", 1, "Duplex", 7, MsResource(0), 0, nullptr},
    {0x2C0, 0, 19, "FEAT_MS_INTERNAL_NUP", 0, "%PagePerSheet", 16, MsResource(0), 0, nullptr},
    {0x2C0, 0, 20, "FEAT_MS_INTERNAL_BOOKLET", 0, "%PagePerSheet", 16, MsResource(0), 0, nullptr},
    {0x2C0, 1, 21, "FEAT_MS_PAGE_ORDER", 0, "%PageOrder", 17, MsResource(0), 0, nullptr},
    {0xC0, 1, 3, "FEAT_MS_ORIENTATION", 1, "Orientation", 1, MsResource(0), 0, nullptr},
    {0x200, 1, 3, "FEAT_MS_ORIENTATION", 1, "%Orientation", 1, MsResource(0), 0, nullptr},
    {0x400, 1, 3, "FEAT_MS_ORIENTATION", 1, "Orientation", 1, MsResource(0), 0, nullptr},
    {0x80000, 1, 3, "FEAT_MS_ORIENTATION", 1, "Orientation", 1, MsResource(0), 0, nullptr},
    {0x200, 1, 24, "FEAT_MS_PS_OUTPUT_FORMAT", 0, "%OutputFormat", 0, MsResource(454), 0, nullptr},
    {0x200, 1, 27, "FEAT_MS_PS_MIRRORED_IMAGE", 0, "%Mirroring", 0, MsResource(423), 0, nullptr},
    {0x1200, 1, 28, "FEAT_MS_PS_NEGATIVE_IMAGE", 0, "%Negative", 0, MsResource(424), 0, nullptr},
    {0x200, 1, 25, "FEAT_MS_PS_LANGUAGE_LEVEL", 0, "%OutputPSLevel", 0, MsResource(471), 0, nullptr},
    {0x200, 1, 26, "FEAT_MS_PS_SEND_ERROR_HANDLER", 0, "%PSErrorHandler", 0, MsResource(450), 0, nullptr},
    {0x200, 1, 29, "FEAT_MS_PS_TRUE_TYPE_DOWNLOAD_OPTION", 0, "%TTDownloadFormat", 0, MsResource(459), 0, nullptr},
    {0xC0, 1, 30, "FEAT_MS_UNI_PRINT_OPTIMIZATION", 0, "%TextAsGraphics", 0, MsResource(431), 0, nullptr},
    {0x2C0, 1, 11, "FEAT_MS_TRUE_TYPE_OPTION", 1, nullptr, 8, MsResource(0), 0, nullptr},
    {0x807C0, 1, 8, "FEAT_MS_RESOLUTION", 1, "Resolution", 5, MsResource(0), 0, nullptr},
    {0x807C0, 1, 5, "FEAT_MS_COPIES", 1, nullptr, 3, MsResource(0), 0, nullptr},
    {0x807C0, 1, 6, "FEAT_MS_COLLATION", 1, nullptr, 3, MsResource(0), 0, nullptr},
    {0x200, 1, 4, "FEAT_MS_SCALE", 1, nullptr, 2, MsResource(0), 0, nullptr},
    {0x80FC0, 1, 9, "FEAT_MS_COLOR_MODE", 1, nullptr, 6, MsResource(0), 0, nullptr},
    {0x817C0, 1, 9, "FEAT_MS_COLOR_MODE", 1, nullptr, 0, MsResource(0), 0, nullptr},
    {0x80FC0, 1, 15, "FEAT_MS_ICM_METHOD", 1, nullptr, 10, MsResource(0), 0, nullptr},
    {0x80FC0, 1, 16, "FEAT_MS_ICM_INTENT", 1, nullptr, 11, MsResource(0), 0, nullptr},
    {0x807C0, 0, 12, "FEAT_MS_INTERNAL_PAPER_SIZE", 1, nullptr, 0, MsResource(0), 0, nullptr},
    {0x807C0, 0, 13, "FEAT_MS_INTERNAL_PAPER_WIDTH", 1, nullptr, 0, MsResource(0), 0, nullptr},
    {0x807C0, 0, 14, "FEAT_MS_INTERNAL_PAPER_LENGTH", 1, nullptr, 0, MsResource(0), 0, nullptr},
    {0x807C0, 0, 7, "FEAT_MS_INTERNAL_INPUT_TRAY_DEFSOURCE", 1, nullptr, 0, MsResource(0), 0, nullptr},
    {0x807C0, 0, 17, "FEAT_MS_INTERNAL_MEDIA_TYPE", 1, nullptr, 0, MsResource(0), 0, nullptr},
    {0, 0, 18, "FEAT_MS_INTERNAL_DITHER_TYPE", 1, nullptr, 0, MsResource(0), 0, nullptr},
    {0, 0, 22, "FEAT_MS_INTERNAL_UNI_QUALITY_MACRO", 0, nullptr, 0, MsResource(0), 0, nullptr},
    {0x80, 1, 31, "FEAT_MS_UNI_GRAPHICS_MODE", 0, "GraphicsMode", 0, MsResource(11114), 0, nullptr},
    {0xC0, 1, 32, "FEAT_MS_UNI_TRUE_TYPE_DOWNLOAD_OPTION", 0, "TvkTrueTypeFontDlOption", 0,
     {0, u"TVK_GPD_TT_DOWNLOAD_OPT"}, 0, nullptr},
    {0xC0, 0, 35, "FEAT_MS_INTERNAL_UNI_EDGE_TO_EDGE", 0, "TvkEdgeToEdge", 0, {0, u"TVK_GPD_EDGE_TO_EDGE"}, 0,
     nullptr},
    {0xC0, 1, 33, "FEAT_MS_UNI_HALFTONE", 0, "TvkHalftone", 0, MsResource(11110), 0, nullptr},
    {0x8C0, 0, 34, "FEAT_MS_INTERNAL_UNI_COLOR_PRINTING_MODE", 0, "ColorMode", 0, MsResource(11106), 0, nullptr},
    {0, 0, 0, nullptr, 0, nullptr, 0, MsResource(0), 0, nullptr},
};
static_assert(sizeof kMsFeatureTable / sizeof kMsFeatureTable[0] == 38, "37 rows and the end row");

}  // namespace

const MsDevmodeFeatureRow* MsDevmodeBase::GetStaticFeatureTable()
{
    return kMsFeatureTable;
}

namespace MsDevmodeTables {

const MsDevmodeValueRow* GetValueTable(std::int32_t feature, bool postScriptCore)
{
    switch (feature) {
    case 3: return postScriptCore ? kMsT3PostScript : kMsT3Other;
    case 6: return kMsT6;
    case 9: return kMsT9;
    case 10: return postScriptCore ? kMsT10PostScript : kMsT10Other;
    case 11: return kMsT11;
    case 15: return kMsT15;
    case 16: return kMsT16;
    case 19: return kMsT19;
    case 20: return kMsT20;
    case 21: return kMsT21;
    case 22: return kMsT22;
    case 23: return kMsT23;
    case 24: return kMsT24;
    case 25: return kMsT25;
    case 26: return kMsT26;
    case 27: return kMsT27;
    case 28: return kMsT28;
    case 29: return kMsT29;
    case 30: return kMsT30;
    case 31: return kMsT31;
    case 32: return kMsT32;
    case 33: return kMsT33;
    case 34: return kMsT34;
    case 35: return kMsT35;
    default: return nullptr;
    }
}

const MsDevmodeValueRow* GetResolutionTable(bool postScriptNames)
{
    return postScriptNames ? kMsT8PostScriptNamed : kMsT8GpdNamed;
}

}  // namespace MsDevmodeTables
