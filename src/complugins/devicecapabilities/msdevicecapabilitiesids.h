// The features and values the device-capability answers are built from.
#pragma once

#include "datamodel/attributes/datamodelids.h"

namespace DevCapsIds {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

constexpr auto F(int feature) { return static_cast<tagFeatureEnum>(feature); }
constexpr auto V(int value) { return static_cast<tagValueEnum>(value); }

// ---- Features ----
constexpr tagFeatureEnum kCopies = F(43);
constexpr tagFeatureEnum kSheetCollate = F(45);
constexpr tagFeatureEnum kSides = F(46);
constexpr tagFeatureEnum kPrintQualityLevel = F(52);
constexpr tagFeatureEnum kJobType = F(36);
constexpr tagFeatureEnum kPrinterResolution = F(94);
constexpr tagFeatureEnum kFinishings = F(144);
constexpr tagFeatureEnum kMediaSize = F(164);
constexpr tagFeatureEnum kMediaSizeOption = F(168);
constexpr tagFeatureEnum kXDimension = F(172);
constexpr tagFeatureEnum kYDimension = F(173);
constexpr tagFeatureEnum kMediaColor = F(174);
constexpr tagFeatureEnum kMediaType = F(175);
constexpr tagFeatureEnum kPaperSourceNumber = F(191);
constexpr tagFeatureEnum kInputTraysCol = F(192);
constexpr tagFeatureEnum kInputTray = F(193);
constexpr tagFeatureEnum kPclPaperSourceCol = F(201);
constexpr tagFeatureEnum kMediaCol = F(210);
constexpr tagFeatureEnum kDriverPdl = F(231);
constexpr tagFeatureEnum kColorSupported = F(247);
constexpr tagFeatureEnum kPrinterMemory = F(248);
constexpr tagFeatureEnum kPrintRate = F(249);
constexpr tagFeatureEnum kPrintRatePpm = F(250);
constexpr tagFeatureEnum kPrintRateUnit = F(251);
constexpr tagFeatureEnum kDeviceStaple = F(252);
constexpr tagFeatureEnum kOutputDeliveryUnit = F(263);
constexpr tagFeatureEnum kBookletModule = F(265);
constexpr tagFeatureEnum kJobStorage = F(267);
constexpr tagFeatureEnum kDuplexUnit = F(271);
constexpr tagFeatureEnum kDeviceConnection = F(421);
constexpr tagFeatureEnum kEffectiveCol = F(477);
constexpr tagFeatureEnum kTrayName = F(710);
constexpr tagFeatureEnum kTrayFuserPosition = F(855);
constexpr tagFeatureEnum kInstallableOptionsCol = F(926);

// ---- Values ----
constexpr tagValueEnum kUnspecified = V(5001);
constexpr tagValueEnum kCollated = V(5410);
constexpr tagValueEnum kTwoSidedLongEdge = V(5421);
constexpr tagValueEnum kTwoSidedShortEdge = V(5422);
constexpr tagValueEnum kFinishingsNone = V(6250);        // "3"
constexpr tagValueEnum kFinishingsBooklet = V(6277);     // "110"
constexpr tagValueEnum kLetter = V(6430);
constexpr tagValueEnum kA4 = V(6436);
constexpr tagValueEnum kMixedSizes = V(6732);
constexpr tagValueEnum kTrayAutomatic = V(7165);
constexpr tagValueEnum kPdlPclXl = V(7360);
constexpr tagValueEnum kPdlPcl5 = V(7361);
constexpr tagValueEnum kPdlPs = V(7363);
constexpr tagValueEnum kUnitsMillimetres = V(7491);
constexpr tagValueEnum kUnitsInches = V(7492);
constexpr tagValueEnum kStaplingCapable = V(7720);
constexpr tagValueEnum kBookletInstalled = V(7835);
constexpr tagValueEnum kDuplexNotInstalled = V(7860);
constexpr tagValueEnum kDuplexInstalled = V(7861);
constexpr tagValueEnum kNormalPrint = V(7890);
constexpr tagValueEnum kConnectionNone = V(8200);
constexpr tagValueEnum kConnectionObelonnected = V(8203);
constexpr tagValueEnum kSecureDigitalCard = V(8313);
constexpr tagValueEnum kControllerQuilln = V(8432);
constexpr tagValueEnum kPostFuser = V(9849);

// ---- Windows numbers ----
constexpr int kPaperUser = 256;      // the paper whose size the application gives
constexpr int kBinFormSource = 15;   // the bin that lets the printer choose
constexpr int kFirstNewBin = 256;

// ---- Texts ----
constexpr unsigned kTextAutomaticBin = 1514;
constexpr unsigned kTextCustomPaper = 2704;
constexpr unsigned kTextUnspecifiedMedia = 1860;
constexpr unsigned kTextResolutionDpi = 3715;
constexpr unsigned kTextResolutionOther = 1027;

}  // namespace DevCapsIds
