// The features and values the device interface follows and writes while it
// lives with a data model, by their enumerators.
#pragma once

#include <cstdint>

#include "datamodel/attributes/datamodelids.h"
#include "datamodel/tables/valueenums.h"

namespace DeviceInterfaceSettings {

using DataModelIds::tagFeatureEnum;
using DataModelIds::tagValueEnum;

constexpr tagFeatureEnum kWildcard = tagFeatureEnum(1);
constexpr tagFeatureEnum kColorMode = tagFeatureEnum(9);                    // "tkdv-ms-color-mode"
constexpr tagFeatureEnum kSendJobTicket = tagFeatureEnum(58);               // "tkdv-send-tavik-job-ticket"
constexpr tagFeatureEnum kColorEffectsType = tagFeatureEnum(115);           // "color-effects-type"
constexpr tagFeatureEnum kFinishingsCol = tagFeatureEnum(209);              // "finishings-col"
constexpr tagFeatureEnum kColorSupported = tagFeatureEnum(247);             // "color-supported"
constexpr tagFeatureEnum kPrintRate = tagFeatureEnum(249);                  // "tkdv-device-printrate"
constexpr tagFeatureEnum kPrintRatePpm = tagFeatureEnum(250);               // "tkdv-device-printrateppm"
constexpr tagFeatureEnum kPrintRateUnit = tagFeatureEnum(251);              // "tkdv-device-printrateunit"
constexpr tagFeatureEnum kOutputDeliveryUnit = tagFeatureEnum(263);         // "installable-output-delivery-unit-actual"
constexpr tagFeatureEnum kOptionalMemory = tagFeatureEnum(268);             // "tkdv-device-optional-memory"
constexpr tagFeatureEnum kDeviceConnection = tagFeatureEnum(421);           // "tkdv-device-connection"
constexpr tagFeatureEnum kSeparator = tagFeatureEnum(490);                  // "tkdv-ms-separator"
constexpr tagFeatureEnum kRefreshRate = tagFeatureEnum(571);                // "tkdv-device-bidi-refresh-rate"
constexpr tagFeatureEnum kUserRestricted = tagFeatureEnum(625);             // "tkdv-cbr-user-restricted"
constexpr tagFeatureEnum kColorAccessControl = tagFeatureEnum(658);         // "tkdv-ad-color-access-control"
constexpr tagFeatureEnum kColorGroupList = tagFeatureEnum(659);             // "tkdv-ad-color-group-list"
constexpr tagFeatureEnum kPrivilegedColorPrint = tagFeatureEnum(660);       // "tkdv-privileged-color-print"
constexpr tagFeatureEnum kColorAdjustmentSet = tagFeatureEnum(673);         // "color-adjustment-set"
constexpr tagFeatureEnum kPadPrinting = tagFeatureEnum(739);                // "pad-printing"
constexpr tagFeatureEnum kBookletMaking = tagFeatureEnum(769);              // "booklet-making"
constexpr tagFeatureEnum kChangeColorModeOnDoc = tagFeatureEnum(776);       // "tkdv-unidrv-changecolormodeondoc"
constexpr tagFeatureEnum kWebLinkSystem = tagFeatureEnum(828);              // "web-link-system"
constexpr tagFeatureEnum kWebLinkSupport = tagFeatureEnum(829);             // "web-link-support"
constexpr tagFeatureEnum kWebLinkSupportBranding = tagFeatureEnum(830);     // "web-link-support-branding"
constexpr tagFeatureEnum kWebLinkRegistration = tagFeatureEnum(831);        // "web-link-registration"
constexpr tagFeatureEnum kWebLinkSupplies = tagFeatureEnum(832);            // "web-link-supplies"
constexpr tagFeatureEnum kWebLinkDocumentation = tagFeatureEnum(833);       // "web-link-documentation"
constexpr tagFeatureEnum kWebLinkHomepage = tagFeatureEnum(834);            // "web-link-homepage"
constexpr tagFeatureEnum kWebLinkSavedJobs = tagFeatureEnum(835);           // "web-link-saved-jobs"
constexpr tagFeatureEnum kSysObjectId = tagFeatureEnum(878);                // "sys-obj-id"
constexpr tagFeatureEnum kInstallableOptionsCol = tagFeatureEnum(926);      // "installable-options-actual-col"
constexpr tagFeatureEnum kMemoryActual = tagFeatureEnum(928);               // "installable-memory-actual"
constexpr tagFeatureEnum kHoldForAuthentication = tagFeatureEnum(942);      // "installable-hold-for-authentication-actual"
constexpr tagFeatureEnum kDevSyncBlackAndWhite = tagFeatureEnum(971);       // "tkdv-dev-sync-app-and-driver-black-and-white"
constexpr tagFeatureEnum kSyncBlackAndWhite = tagFeatureEnum(972);          // "tkdv-sync-app-and-driver-black-and-white"
constexpr tagFeatureEnum kTabMarginShift = tagFeatureEnum(1094);            // "tkdv-tab-image-margin-shift"
constexpr tagFeatureEnum kTabShiftUnits = tagFeatureEnum(1095);             // "tkdv-tab-image-shift-units"
constexpr tagFeatureEnum kEnableTrimTopBottom = tagFeatureEnum(1100);       // "tkdv-enable-booklet-trim-top-bottom"
constexpr tagFeatureEnum kTrimmingCol = tagFeatureEnum(1103);               // "trimming-col"
constexpr tagFeatureEnum kTrimFinalHeight = tagFeatureEnum(1104);           // "trim-final-height"
constexpr tagFeatureEnum kTrimPositionOffset = tagFeatureEnum(1105);        // "trim-position-offset"
constexpr tagFeatureEnum kTwoSidedTrimmer = tagFeatureEnum(1109);           // "installable-two-sided-trimmer-actual"
constexpr tagFeatureEnum kBypassTabMargin = tagFeatureEnum(2434);           // "tkdv-priv-ui-bypass-tab-margin"

// The installable options kept in step with their items of
// "installable-options-actual-col", in the order they are registered.
constexpr tagFeatureEnum kInstallableOptions[] = {
    tagFeatureEnum(546),  tagFeatureEnum(265),  tagFeatureEnum(756),  tagFeatureEnum(271),  tagFeatureEnum(493),
    tagFeatureEnum(933),  tagFeatureEnum(489),  tagFeatureEnum(270),  tagFeatureEnum(653),  tagFeatureEnum(264),
    tagFeatureEnum(262),  tagFeatureEnum(458),  tagFeatureEnum(593),  tagFeatureEnum(239),  tagFeatureEnum(267),
    tagFeatureEnum(1069), tagFeatureEnum(1125), tagFeatureEnum(266),  tagFeatureEnum(1051), tagFeatureEnum(268),
    tagFeatureEnum(826),  tagFeatureEnum(263),  tagFeatureEnum(269),  tagFeatureEnum(1022), tagFeatureEnum(492),
    tagFeatureEnum(494),  tagFeatureEnum(757),  tagFeatureEnum(651),  tagFeatureEnum(1007), tagFeatureEnum(1012),
    tagFeatureEnum(942),  tagFeatureEnum(981),  tagFeatureEnum(1001), tagFeatureEnum(1048), tagFeatureEnum(1109),
    tagFeatureEnum(1122),
};

constexpr tagValueEnum Value(std::int32_t value)
{
    return tagValueEnum(value);
}
constexpr tagValueEnum kColorModeColor = Value(DataModelValues::VAL_COLOR);
constexpr tagValueEnum kColorModeMonochrome = Value(DataModelValues::VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE);
constexpr tagValueEnum kColorAdjustmentGrayScale =
    Value(DataModelValues::VAL_TKDV_COLOR_OUTPUT_CORRECTION_MONOCHROME_GRAYSCALE);
constexpr tagValueEnum kColorAdjustmentAutomatic = Value(DataModelValues::VAL_TKDV_COLOR_OUTPUT_CORRECTION_AUTOMATIC);
constexpr tagValueEnum kDrvUnitsMillimeters = Value(DataModelValues::VAL_DRV_UNITS_MILLIMETERS);
constexpr tagValueEnum kDrvUnitsInches = Value(DataModelValues::VAL_DRV_UNITS_INCHES);
constexpr tagValueEnum kPagesPerMinute = Value(DataModelValues::VAL_PAGES_PER_MIN);
constexpr tagValueEnum kStandardFinisherMain = Value(DataModelValues::VAL_STANDARD_FINISHER_MAIN);
constexpr tagValueEnum kMainTray = Value(DataModelValues::VAL_MAIN_TRAY);
constexpr tagValueEnum kConnected = Value(DataModelValues::VAL_DEVICE_CONNECTION_CONNECTED);
constexpr tagValueEnum kConnectedWithData = Value(DataModelValues::VAL_DEVICE_CONNECTION_CONNECTED_WITH_DATA);
constexpr tagValueEnum kDisconnected = Value(DataModelValues::VAL_DEVICE_CONNECTION_DISCONNECTED);
constexpr tagValueEnum kQuilln = Value(DataModelValues::VAL_TKDV_QUILLN);
constexpr tagValueEnum kColorAccessEnabled = Value(DataModelValues::VAL_TKDV_AD_COLOR_ACCESS_CONTROL_ENABLED);
constexpr tagValueEnum kPrivilegedYes = Value(DataModelValues::VAL_TKDV_PRIVILEGED_COLOR_PRINT_YES);
constexpr tagValueEnum kPrivilegedNo = Value(DataModelValues::VAL_TKDV_PRIVILEGED_COLOR_PRINT_NO);
// Values of "web-link-support-branding" that link to a support page of the device.
constexpr tagValueEnum kSupportBrandingCorvaneSmart = Value(DataModelValues::VAL_CORVANE_SMART);
constexpr tagValueEnum kSupportBrandingGlintESolutions = Value(DataModelValues::VAL_GLINT_ESOLUTIONS);
constexpr tagValueEnum kPin = Value(DataModelValues::VAL_PIN);
constexpr tagValueEnum kSyncBlackAndWhiteOn = Value(DataModelValues::VAL_SYNC_BW_ON);
constexpr tagValueEnum kBypassTabMarginNone = Value(DataModelValues::VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_NONE);
constexpr tagValueEnum kBypassTabMarginInches = Value(DataModelValues::VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_INCHES);
constexpr tagValueEnum kBypassTabMarginMm = Value(DataModelValues::VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_MM);
constexpr tagValueEnum kBypassTabMarginCustom = Value(DataModelValues::VAL_TKDV_PRIV_UI_BYPASS_TAB_MARGIN_CUSTOM);

}  // namespace DeviceInterfaceSettings
