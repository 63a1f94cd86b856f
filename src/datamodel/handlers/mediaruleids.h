// The features and values the media rules read and write, by their
// dictionary enumerators (the named-paper ones included).
#pragma once

#include "datamodel/namedpaper/namedpaperfeatures.h"

namespace MediaRuleIds {

using namespace NamedPaperIds;

// Stands for any feature in a setting path. The handlers put it first in a path, as in any context
// followed by the media collection, so that one registration or link covers every context.
constexpr DataModelIds::tagFeatureEnum kAny = DataModelIds::FEATURE_ENUM_ANY;
// The number passed to F is the whole identity of a feature, so a wrong digit still compiles and
// quietly addresses another feature.
constexpr DataModelIds::tagFeatureEnum kJobType = F(36);
constexpr DataModelIds::tagFeatureEnum kAnchorPoint = F(161);
constexpr DataModelIds::tagFeatureEnum kPageLayout = F(215);
constexpr DataModelIds::tagFeatureEnum kBooklet = F(216);
constexpr DataModelIds::tagFeatureEnum kPageLayoutOutlines = F(217);
constexpr DataModelIds::tagFeatureEnum kFitForceToPage = F(219);
constexpr DataModelIds::tagFeatureEnum kDriverPdl = F(231);
constexpr DataModelIds::tagFeatureEnum kMsAdvPrintingFeat = F(23);
// The media weight handler has its own constant for 263 and reads it below feature 926; a change
// of the number has to be made in both places.
constexpr DataModelIds::tagFeatureEnum kInstallableOutputDeliveryUnit = F(263);
constexpr DataModelIds::tagFeatureEnum kCustomName = F(437);
constexpr DataModelIds::tagFeatureEnum kInstallableInserterUnit = F(458);
constexpr DataModelIds::tagFeatureEnum kApplicationCol = F(478);
constexpr DataModelIds::tagFeatureEnum kInstallablePrintEngine = F(492);
// Also repeated in the media weight handler, as 494 below feature 926.
constexpr DataModelIds::tagFeatureEnum kInstallableProductivityPack = F(494);
constexpr DataModelIds::tagFeatureEnum kLastUiAppMediaSizeOption = F(747);
constexpr DataModelIds::tagFeatureEnum kHonorOutputSize = F(751);
constexpr DataModelIds::tagFeatureEnum kClientDefaultAttributesCol = F(753);
constexpr DataModelIds::tagFeatureEnum kInstallableOptionsActualCol = F(926);
constexpr DataModelIds::tagFeatureEnum kFitToNewSize = F(980);
constexpr DataModelIds::tagFeatureEnum kWrapCoverCol = F(994);

// Values have an enumerator type of their own, apart from that of the features.
constexpr DataModelIds::tagValueEnum kLetter = V(6430);
constexpr DataModelIds::tagValueEnum kA4 = V(6436);
constexpr DataModelIds::tagValueEnum kTavikCustom = V(6730);
constexpr DataModelIds::tagValueEnum kMixedSizes = V(6732);
constexpr DataModelIds::tagValueEnum kAutoScale = V(7260);
constexpr DataModelIds::tagValueEnum kNoScale = V(7261);
constexpr DataModelIds::tagValueEnum kPdlPs = V(7363);
constexpr DataModelIds::tagValueEnum kPdlXps = V(7364);
constexpr DataModelIds::tagValueEnum kAnchorCenter = V(7467);
constexpr DataModelIds::tagValueEnum kUnitsMillimetres = V(7491);
constexpr DataModelIds::tagValueEnum kUnitsInches = V(7492);
constexpr DataModelIds::tagValueEnum kFax = V(7894);
// Both answers are non-zero enumerators, 9685 and 9686, so code has to compare with one of them;
// testing the value as a boolean would take either for true.
constexpr DataModelIds::tagValueEnum kHonorOutputSizeTrue = V(9685);
constexpr DataModelIds::tagValueEnum kHonorOutputSizeFalse = V(9686);
constexpr DataModelIds::tagValueEnum kMsOn = V(5151);

}  // namespace MediaRuleIds
