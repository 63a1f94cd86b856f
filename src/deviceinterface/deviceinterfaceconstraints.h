// What the device interface's code-built constraints and its source-data
// integration share: the features they name, the value of a feature by its
// keyword, and the few pieces every constraint is written with.
#pragma once

#include <initializer_list>

#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/datamodelids.h"
#include "datamodel/attributes/valueid.h"
#include "deviceinterface/deviceinterfacesettings.h"

class IConstraintsIntegratorMkII;

namespace DeviceInterfaceConstraints {

using DataModelIds::tagFeatureEnum;

// Features the device interface's settings code names too.
using DeviceInterfaceSettings::kChangeColorModeOnDoc;
using DeviceInterfaceSettings::kColorEffectsType;
using DeviceInterfaceSettings::kColorMode;
using DeviceInterfaceSettings::kColorSupported;
using DeviceInterfaceSettings::kFinishingsCol;
using DeviceInterfaceSettings::kInstallableOptionsCol;
using DeviceInterfaceSettings::kOutputDeliveryUnit;
using DeviceInterfaceSettings::kSyncBlackAndWhite;

constexpr tagFeatureEnum kJob = tagFeatureEnum(2);                          // "tkdv-job"
constexpr tagFeatureEnum kMsCopies = tagFeatureEnum(5);                     // "tkdv-ms-copies"
constexpr tagFeatureEnum kMsCollation = tagFeatureEnum(6);                  // "tkdv-ms-collation"
constexpr tagFeatureEnum kMsResolution = tagFeatureEnum(8);                 // "tkdv-ms-resolution"
constexpr tagFeatureEnum kMsTrueTypeOpt = tagFeatureEnum(11);               // "tkdv-ms-true-type-opt"
constexpr tagFeatureEnum kMsPsTrueTypeDownload = tagFeatureEnum(29);        // "tkdv-ms-ps-true-type-dl-option"
constexpr tagFeatureEnum kMsUniTrueTypeDownload = tagFeatureEnum(32);       // "tkdv-ms-uni-true-type-dl-option"
constexpr tagFeatureEnum kMsUniHalftone = tagFeatureEnum(33);               // "tkdv-ms-uni-halftone"
constexpr tagFeatureEnum kJobType = tagFeatureEnum(36);                     // "tkdv-job-type"
constexpr tagFeatureEnum kCopies = tagFeatureEnum(43);                      // "copies"
constexpr tagFeatureEnum kSheetCollate = tagFeatureEnum(45);                // "sheet-collate"
constexpr tagFeatureEnum kSides = tagFeatureEnum(46);                       // "sides"
constexpr tagFeatureEnum kPrintQualityLevel = tagFeatureEnum(52);           // "print-quality-level"
constexpr tagFeatureEnum kAdjustBwDarknessValue = tagFeatureEnum(152);      // "adjust-bw-darkness-value"
constexpr tagFeatureEnum kScalingFitTo = tagFeatureEnum(160);               // "tkdv-scaling-fit-to"
constexpr tagFeatureEnum kAnchorPoint = tagFeatureEnum(161);                // "tkdv-anchor-point"
constexpr tagFeatureEnum kMediaSizeOption = tagFeatureEnum(168);            // "tkdv-media-size-option"
constexpr tagFeatureEnum kInputTray = tagFeatureEnum(193);                  // "input-tray"
constexpr tagFeatureEnum kJobSaveDisposition = tagFeatureEnum(202);         // "job-save-disposition"
constexpr tagFeatureEnum kSaveInfo = tagFeatureEnum(203);                   // "save-info"
constexpr tagFeatureEnum kSeparatorSheets = tagFeatureEnum(208);            // "separator-sheets"
constexpr tagFeatureEnum kMediaCol = tagFeatureEnum(210);                   // "media-col"
constexpr tagFeatureEnum kPageLayout = tagFeatureEnum(215);                 // "tkdv-page-layout"
constexpr tagFeatureEnum kBooklet = tagFeatureEnum(216);                    // "tkdv-booklet"
constexpr tagFeatureEnum kFitForceToPage = tagFeatureEnum(219);             // "tkdv-fit-force-to-page"
constexpr tagFeatureEnum kSavedSettings = tagFeatureEnum(220);              // "tkdv-saved-settings"
constexpr tagFeatureEnum kDriverPdl = tagFeatureEnum(231);                  // "tkdv-driver-pdl"
constexpr tagFeatureEnum kColorCapability = tagFeatureEnum(233);            // "tkdv-colorcapability"
constexpr tagFeatureEnum kInputPaperTraysActual = tagFeatureEnum(262);      // "installable-input-paper-trays-actual"
constexpr tagFeatureEnum kHolePunchUnitActual = tagFeatureEnum(264);        // "installable-hole-punch-unit-actual"
constexpr tagFeatureEnum kDuplexUnitActual = tagFeatureEnum(271);           // "installable-duplex-unit-actual"
constexpr tagFeatureEnum kEffectiveCol = tagFeatureEnum(477);               // "tkdv-effective-col"
constexpr tagFeatureEnum kApplicationCol = tagFeatureEnum(478);             // "tkdv-application-col"
constexpr tagFeatureEnum kPrinterModelId = tagFeatureEnum(542);             // "tkdv-printer-model-id"
constexpr tagFeatureEnum kForceColorPdl = tagFeatureEnum(600);              // "force-color-pdl"
constexpr tagFeatureEnum kPrintPreview = tagFeatureEnum(963);               // "tkdv-printpreview"
constexpr tagFeatureEnum kFitToNewSize = tagFeatureEnum(980);               // "tkdv-fit-to-new-size"
constexpr tagFeatureEnum kPerfectBinding = tagFeatureEnum(984);             // "perfect-binding"
constexpr tagFeatureEnum kWrapCoverCol = tagFeatureEnum(994);               // "wrap-cover-col"
constexpr tagFeatureEnum kPerfectBinderActual = tagFeatureEnum(1001);       // "installable-perfect-binder-actual"
constexpr tagFeatureEnum kSkipBlankPage = tagFeatureEnum(1032);             // "skip-blank-page"
constexpr tagFeatureEnum kImageCompression = tagFeatureEnum(1050);          // "tkdv-image-compression"
constexpr tagFeatureEnum kDevConfigurationFile = tagFeatureEnum(1073);      // "tkdv-dev-configuration-file"
constexpr tagFeatureEnum kDevGenerateConfigFileButton = tagFeatureEnum(1074);  // "tkdv-dev-generate-config-file-button"

// The product id of the universal driver configuration, compared exactly.
constexpr const char* kUniversalProductId = "UNIV";

// The feature's value of that keyword; a keyword the vocabulary lacks
// becomes a run-time value of the feature.
ValueId Value(tagFeatureEnum feature, const char* keyword);
// The feature's values of those keywords.
ValSet Values(tagFeatureEnum feature, std::initializer_list<const char*> keywords);

// A condition that holds, without comparing values, when the feature is
// not supported.
ConditionOptions TrueIfUnsupported();
// The trigger that holds in every job: a page description language is set,
// or the feature is not supported.
Condition Always();

// Options objects with one field set.
ConstraintMkIIOptions Hidden();         // DBE_DISABLE_CONTROLS_AND_HIDE
ConstraintMkIIOptions DisabledControls();  // DBE_DISABLE_CONTROLS
ConstraintMkIIOptions DisableNothing();  // DBE_DISABLE_NOTHING
ConstraintMkIIOptions PreventCapabilityRemoval();  // CRE_PREVENT_CAPABILITY_REMOVAL

// Builds the definition of the trigger, the target and the options and
// hands it to the engine, which keeps it.
void AddConstraint(IConstraintsIntegratorMkII& constraints, const Condition& trigger, const Condition& target,
                   const ConstraintMkIIOptions& options = ConstraintMkIIOptions());

}  // namespace DeviceInterfaceConstraints
