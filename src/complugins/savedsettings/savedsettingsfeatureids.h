// The features the saved-settings manager declares, reads, writes and
// constrains. Values are those of DataModelValues (valueenums.h).
#pragma once

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"

namespace SavedSettingsFeatureIds {

using DataModelIds::tagFeatureEnum;

constexpr auto F(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// A value of DataModelValues as the data model's value.
inline ValueId FixedValue(std::int32_t value)
{
    return ValueId(static_cast<DataModelIds::tagValueEnum>(value));
}

// ---- The manager's own ----
constexpr tagFeatureEnum kSavedSettings = F(220);
constexpr tagFeatureEnum kSharedSavedSettings = F(565);
constexpr tagFeatureEnum kApplicationName = F(221);
constexpr tagFeatureEnum kApplicationSavedSettingsAllowed = F(254);
constexpr tagFeatureEnum kSavedSettingsPermissions = F(566);
constexpr tagFeatureEnum kSettingsMode = F(797);
constexpr tagFeatureEnum kDeviceConfigureSavedSettings = F(1062);
constexpr tagFeatureEnum kSavedSettingsStatus = F(2232);
constexpr tagFeatureEnum kUserSettings = F(1147);

// ---- Copies, collation and the controller ----
constexpr tagFeatureEnum kMsCopies = F(5);
constexpr tagFeatureEnum kMsCollation = F(6);
constexpr tagFeatureEnum kMsAdvancedPrinting = F(23);
constexpr tagFeatureEnum kCopiesSelection = F(44);
constexpr tagFeatureEnum kCollationSelection = F(415);
constexpr tagFeatureEnum kControllerFamily = F(285);
constexpr tagFeatureEnum kDriverPdl = F(231);

// ---- Job settings the built-in settings and the configuration touch ----
constexpr tagFeatureEnum kJobType = F(36);
constexpr tagFeatureEnum kSides = F(46);
constexpr tagFeatureEnum kPrintQuality = F(52);
constexpr tagFeatureEnum kColorEffectsType = F(115);
constexpr tagFeatureEnum kFinishings = F(144);
constexpr tagFeatureEnum kTonerSaver = F(150);
constexpr tagFeatureEnum kWatermark = F(155);
constexpr tagFeatureEnum kPageLayout = F(215);
constexpr tagFeatureEnum kBooklet = F(216);
constexpr tagFeatureEnum kFinishingSimpleStaple = F(314);
constexpr tagFeatureEnum kFinishingOneStaple = F(317);
constexpr tagFeatureEnum kFinishingNone = F(408);
constexpr tagFeatureEnum kFinishingBooklet = F(410);
constexpr tagFeatureEnum kFinishingBookletCreation = F(412);
constexpr tagFeatureEnum kColorAdjustmentSet = F(673);
constexpr tagFeatureEnum kJobSheets = F(706);
constexpr tagFeatureEnum kBookletMargins = F(813);
constexpr tagFeatureEnum kJobIdentification = F(931);
constexpr tagFeatureEnum kSizesToRotate = F(947);
constexpr tagFeatureEnum kOrientation = F(948);
constexpr tagFeatureEnum kIntelligentRotation = F(949);
constexpr tagFeatureEnum kSubsequentRotation = F(950);
constexpr tagFeatureEnum kAppDefaultsThenPreConfig = F(973);
constexpr tagFeatureEnum kFinishingSimple = F(1013);
constexpr tagFeatureEnum kPreConfigOneSided = F(1090);
constexpr tagFeatureEnum kSavedWatermarkSetting = F(1091);
constexpr tagFeatureEnum kUiColorEffects = F(1098);

// ---- The installed options ----
constexpr tagFeatureEnum kInstallableOptions = F(926);
constexpr tagFeatureEnum kFaxOutUnit = F(266);
constexpr tagFeatureEnum kJobStorage = F(267);
constexpr tagFeatureEnum kCorvaneModule = F(269);
constexpr tagFeatureEnum kDuplexUnit = F(271);

// ---- Private features of the user interface ----
constexpr tagFeatureEnum kSpecialPagesUndoEnabled = F(2022);
constexpr tagFeatureEnum kGreenSetDuplex = F(2285);
constexpr tagFeatureEnum kOneStapleTwoSided = F(2430);
constexpr tagFeatureEnum kFaxJobType = F(2431);
constexpr tagFeatureEnum kPrivateBooklet = F(2433);
constexpr tagFeatureEnum kJobTypeDisable = F(2435);
constexpr tagFeatureEnum kPageLayoutEnforcedSetting = F(2436);
constexpr tagFeatureEnum kDraftWatermark = F(2437);

// The two-sided configuration value "TwoSidedAny" (either edge): no value
// of the dictionary, only compared against.
constexpr int kTwoSidedAny = 5423;

}  // namespace SavedSettingsFeatureIds
