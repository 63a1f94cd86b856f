// What the basalt family's generators share: the PJL job header
// (xpsinsertioncodebasaltpjl.cpp) and the PostScript generator
// (xpsinsertioncodebasalt.cpp, ...color.cpp, ...media.cpp,
// ...finishing.cpp). Settings are compared by their value names, so that a
// value the tables lack (a tray or colour set made at run time) reads the
// same way as one they hold.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "complugins/renps/injection/pdlinsertion.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/cxstring.h"
#include "toolbelt/dimension.h"
#include "toolbelt/formatstring.h"
#include "win/printoem.h"
#include "complugins/renps/injection/xpsinsertioncode.h"
#include "complugins/renps/injection/xpsinsertioncodesettings.h"

class AttributeBytesIndexedList;
class AttributeBytesReader;
class PdlInsertionList;
class ProductData;

// The features the basalt generators read.
namespace BasaltIds {
constexpr std::int32_t kDeviceSecurePrintOnly = 486;
constexpr std::int32_t kJobOffset = 147;
constexpr std::int32_t kOutputBin = 139;
constexpr std::int32_t kFeedOrientation = 48;
constexpr std::int32_t kUndefinedSourceCmyk = 131;
constexpr std::int32_t kColorAdjustmentSet = 673;
constexpr std::int32_t kAdjustBwDarkness = 152;
constexpr std::int32_t kMediaOrderCount = 176;
constexpr std::int32_t kMediaSizeOption = 168;
constexpr std::int32_t kHonorOutputSize = 751;
constexpr std::int32_t kBindingEdge = 840;
constexpr std::int32_t kSeparatorCol = 420;
constexpr std::int32_t kTransparencySeparator = 419;
constexpr std::int32_t kBypassTrayMediaType = 859;
constexpr std::int32_t kTabMediaOrderCount = 1093;
constexpr std::int32_t kPreCutTabsImageShift = 936;
constexpr std::int32_t kTabImageMarginShift = 1094;
constexpr std::int32_t kMediaMismatchPolicy = 714;
constexpr std::int32_t kOutputGlossCol = 818;
constexpr std::int32_t kOutputGlossLevel = 820;
constexpr std::int32_t kCoverOptions = 272;
constexpr std::int32_t kBooklet = 216;
constexpr std::int32_t kCoverFront = 197;
constexpr std::int32_t kCoverBack = 198;
constexpr std::int32_t kCoverType = 186;
constexpr std::int32_t kJobModeOverride = 1046;
constexpr std::int32_t kSecurePrintBypass = 1044;
constexpr std::int32_t kHoldForAuthentication = 943;
constexpr std::int32_t kSecureSavedJob = 38;
constexpr std::int32_t kSaveMailboxNumber = 839;
constexpr std::int32_t kInstallableOptionsActual = 926;
constexpr std::int32_t kAuthenticationModuleActual = 814;
constexpr std::int32_t kFinishingsCol = 209;
constexpr std::int32_t kBookletMaking = 769;
constexpr std::int32_t kSquareFoldType = 758;
constexpr std::int32_t kEnableBookletTrim = 970;
constexpr std::int32_t kBookletTrimWidth = 759;

// Page setup and the core driver's points the generators fill.
constexpr std::int32_t kBeginStream = PSINJECT_BEGINSTREAM;
constexpr std::int32_t kEndStream = PSINJECT_ENDSTREAM;
constexpr std::int32_t kBeginSetup = PSINJECT_BEGINSETUP;
constexpr std::int32_t kBeginPageSetup = PSINJECT_BEGINPAGESETUP;
}  // namespace BasaltIds

// The values the PostScript generator settles first and its groups share.
struct XPSInsertionCode::BasaltJob {
    EffectivePageSize page;
    // The effective page in points, and the size the tray and cover
    // selections name (the output size when it is honoured), in points.
    double pageWidthPoints = 0;
    double pageLengthPoints = 0;
    std::int32_t selectionWidthPoints = 0;
    std::int32_t selectionLengthPoints = 0;
    bool booklet = false;
    std::string coverType = "print-none";  // until a front cover is read
    std::string coverTray = "automatic";
    // The tray item went in for an automatic or bypass tray: the media
    // items are written again with it.
    bool trayRearmsMedia = false;
};

namespace basaltsnippets {

using XpsSettings::CollectionItems;
using XpsSettings::FirstOptionName;
using XpsSettings::ValueName;

// The format with its arguments (TavikUtilities::formatString).
template <class... Args>
CXString FormatText(const char* format, const Args&... args)
{
    return TavikUtilities::formatString(CXString(format), args...);
}

inline AttributeBytesFeatureId Feature(std::int32_t feature)
{
    return AttributeBytesFeatureId(feature);
}

// The collection of the collection; null when either is absent.
std::unique_ptr<AttributeBytesIndexedList> Member(const AttributeBytesIndexedList* list, std::int32_t feature);

// A length in whole points, or tenths of a millimetre, rounded as the
// stream's numbers are.
std::int32_t PointsOfTenths(std::int32_t tenthsOfMillimetre);
std::int32_t TenthsOfMillimetre(const Dimension& length);

// The installed product's PostScript for the feature and the value name;
// false when it has none. The extra text is what the product's table entry
// may name for the command; the tables here hold whole commands.
bool ProductCommand(const ProductData* product, std::int32_t feature, const std::string& value, const CXString& extra,
                    CXString& out);

// One item of the snippet (nothing for an empty one); ANSI unless a code
// page is given. True when the list took it.
bool Add(PdlInsertionList& list, const CXString& text, std::int32_t index = BasaltIds::kBeginSetup,
         std::int32_t key = 0, std::int32_t mode = 3, std::uint32_t codePage = 0);
// A feature block of the three texts.
bool AddFeature(PdlInsertionList& list, const char* feature, const CXString& option, const CXString& code,
                std::int32_t index = BasaltIds::kBeginSetup, std::int32_t key = 0, std::int32_t mode = 3);

}  // namespace basaltsnippets
