// The lists of product ids that decide model-specific rules of the device
// sources. They are configuration data: the machine's settings hold them
// under "Software\Tavik\DeviceInterface\ProductIdLists", one text value per
// list, the ids separated by commas or white space. A list that is not
// configured is empty. Ids compare exactly.
#pragma once

#include "toolbelt/cxstring.h"

class ProductIdLists {
public:
    // Models that report no status.
    static constexpr const char* kNoStatus = "NoStatus";
    // Models for which the device interface makes no status source.
    static constexpr const char* kNoStatusSource = "NoStatusSource";
    // Models whose installed standard finisher is the main tray of the
    // output delivery unit.
    static constexpr const char* kFinisherAsMainTray = "FinisherAsMainTray";
    // Models whose colour mode is not kept in step with the driver's.
    static constexpr const char* kNoColorModeSync = "NoColorModeSync";
    // Models without a job table.
    static constexpr const char* kNoJobTable = "NoJobTable";
    // Tray rules.
    static constexpr const char* kDeclaredDimensions = "DeclaredDimensions";
    static constexpr const char* kBypassAsTray5 = "BypassAsTray5";
    static constexpr const char* kInserter = "Inserter";
    static constexpr const char* kCardStock = "CardStock";
    static constexpr const char* kHeavyGlossy = "HeavyGlossy";
    static constexpr const char* kHeavyweightStationery = "HeavyweightStationery";
    static constexpr const char* kTabStock = "TabStock";

    // The universal driver's product id; the detection also takes the
    // family's second universal-driver id.
    static constexpr const char* kUniversalDriver = "UniversalDriver";
    static constexpr const char* kSecondUniversalDriver = "SecondUniversalDriver";
    // Models whose colour capabilities are not asked of the web service.
    static constexpr const char* kNoDeviceCapabilities = "NoDeviceCapabilities";

    // Rule handlers of the data model: models that offer no personal saved
    // print job type, and models whose LAN-fax passcode default is asked of
    // the device.
    static constexpr const char* kNoPersonalSavedPrint = "NoPersonalSavedPrint";
    static constexpr const char* kLanFaxPasscode = "LanFaxPasscode";

    // The driver features the device interface adds while a model is
    // populated: the model with true-gray graphics, the model whose banner
    // sheet goes with driver capability 0x200, the tamarack models and the
    // models whose print quality defaults to "standard", the model whose
    // print quality defaults to "enhanced", and the models whose built-in
    // saved setting is not for PostScript.
    static constexpr const char* kTrueGrayGraphics = "TrueGrayGraphics";
    static constexpr const char* kNoBannerSheet = "NoBannerSheet";
    static constexpr const char* kTamarackStandardQuality = "TamarackStandardQuality";
    static constexpr const char* kStandardQuality = "StandardQuality";
    static constexpr const char* kEnhancedQuality = "EnhancedQuality";
    static constexpr const char* kNoBuiltInSavedSettingWithPostScript = "NoBuiltInSavedSettingWithPostScript";

    // The common configuration: the models whose installable options the
    // administrator's configuration may set.
    static constexpr const char* kPullPrintInstallableOptions = "PullPrintInstallableOptions";
    // Models whose secure-print passcodes are exactly six characters while
    // the device's own secure print is on.
    static constexpr const char* kSixCharacterPasscode = "SixCharacterPasscode";
    // Colour models that keep their own black-and-white handling: the
    // workflow adds no synchronisation of black and white between the
    // application and the driver for them.
    static constexpr const char* kNoBlackAndWhiteSync = "NoBlackAndWhiteSync";

    // The workflow plug-in: the model whose settings written from the
    // sheets in the application-defaults context carry the marker
    // "tkdv-dummy-atribute-bytes", and the models to which the colour access
    // rules do not apply.
    static constexpr const char* kDummyAttributeBytes = "DummyAttributeBytes";
    static constexpr const char* kNoColorAccessRules = "NoColorAccessRules";

    // The LAN fax feature: the models without an LDAP directory, and the
    // halcyon models whose fax paper sizes hold the oficio size (in place
    // of A5 and invoice).
    static constexpr const char* kLanFaxNoLdap = "LanFaxNoLdap";
    // The job monitor: the models whose tracker has no job pages.
    static constexpr const char* kTrackerWithoutJobPages = "TrackerWithoutJobPages";
    // The obelisk models whose tracker offers the support page.
    static constexpr const char* kTrackerObeliskSupportLink = "TrackerObeliskSupportLink";
    // The status page's support and device web page buttons: the obelisk
    // models without them, and the models of other families with them.
    static constexpr const char* kStatusLinkButtonsExcluded = "StatusLinkButtonsExcluded";
    static constexpr const char* kStatusLinkButtons = "StatusLinkButtons";
    static constexpr const char* kLanFaxOficio = "LanFaxOficio";
    // The job monitor's status page: the models whose device's own status
    // page is shown, by its path on the device ("/status/alerts.dhtml",
    // "/status/general.php", "/status/statusAlerts.dhtml", none,
    // "/status/GeneralStatus.html"); the models whose "tray-1" shows with
    // the bypass tray's images, and the tamarack model whose "tray-1" keeps
    // the image set before it.
    static constexpr const char* kStatusPageAlertsDhtml = "StatusPageAlertsDhtml";
    static constexpr const char* kStatusPageGeneralPhp = "StatusPageGeneralPhp";
    static constexpr const char* kStatusPageStatusAlertsDhtml = "StatusPageStatusAlertsDhtml";
    static constexpr const char* kStatusPageNoPath = "StatusPageNoPath";
    static constexpr const char* kStatusPageGeneralStatusHtml = "StatusPageGeneralStatusHtml";
    static constexpr const char* kStatusPageTray1AsBypass = "StatusPageTray1AsBypass";
    static constexpr const char* kStatusPageTamarackTray1Kept = "StatusPageTamarackTray1Kept";

    // The job ticket: the models that read media types by name (their
    // ticket's media-type syntax and the device media names of covers and
    // inserts), the model whose automatic input tray travels as
    // unspecified, the models whose fax jobs carry no accounting user, and
    // the models whose job names have no semicolons.
    static constexpr const char* kMediaTypeNameSyntax = "MediaTypeNameSyntax";
    static constexpr const char* kAutomaticTrayUnspecified = "AutomaticTrayUnspecified";
    static constexpr const char* kFaxWithoutAccountingUser = "FaxWithoutAccountingUser";
    static constexpr const char* kJobNameWithoutSemicolon = "JobNameWithoutSemicolon";

    // Page rotation of the PostScript rendering: the job-attribute models
    // (the halcyon models whose jobs carry job attributes), the rotation
    // models, and among these the one with a rotation rule of its own.
    static constexpr const char* kJobAttributeModels = "JobAttributeModels";
    static constexpr const char* kRotationModels = "RotationModels";
    static constexpr const char* kSpecialRotationModel = "SpecialRotationModel";

    // The basalt family's PostScript rendering: the model that takes the
    // short legacy PJL header, the model whose user name travels as its
    // login name, and the model whose colour adjustment is fixed to
    // automatic.
    static constexpr const char* kBasaltLegacyHeader = "BasaltLegacyHeader";
    static constexpr const char* kBasaltLoginName = "BasaltLoginName";
    static constexpr const char* kBasaltFixedColorAdjustment = "BasaltFixedColorAdjustment";

    // The accounting prompt: the models whose ids take no comma in filter
    // variant 0 (compared without regard to case).
    static constexpr const char* kAccountingCommaExcluded = "AccountingCommaExcluded";
    // The accounting hook: the models whose fax jobs (fax output installed
    // as the fax-only kind) are free of accounting, and the halcyon models
    // whose accounting ids are short.
    static constexpr const char* kAccountingFreeFax = "AccountingFreeFax";
    static constexpr const char* kHalcyonShortAccountingIds = "HalcyonShortAccountingIds";
    // PCL halftones: the tamarack product that owns the tamarack halftone,
    // and the halcyon product whose halftones follow its rated speed.
    static constexpr const char* kTamarackHalftone = "TamarackHalftone";
    static constexpr const char* kRatedSpeedHalftone = "RatedSpeedHalftone";
    static constexpr const char* kSettingsKey = "Software\\Tavik\\DeviceInterface\\ProductIdLists";

    static bool Contains(const char* listName, const CXString& productId);
    static bool Contains(const char* listName, const CXString& productId, bool ignoreCase);
};
