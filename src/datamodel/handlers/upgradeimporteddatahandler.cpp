/*
 * Translates settings that arrive under superseded features or values into their present
 * counterparts when settings are imported. It serves two settings instances, the current settings
 * reached through the feature services and the defaults reached through the source data
 * integrator, and applies the same conversions to the feature list of either. Conversions that
 * depend on one source feature run while the notification bundle is being read. Those for colour,
 * input trays and scaling are gathered per instance and run after the loop, since they need full
 * paths or knowledge of what else the bundle contained. Most conversions carry over whether the
 * source was specified, so an imported default does not turn into an explicit choice.
 */
#include "datamodel/handlers/upgradeimporteddatahandler.h"

#include <initializer_list>
#include <utility>

#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/driverversionattributes.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/datamodeldll/upgradeservices.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/driverversion.h"

using namespace DataModelIds;
using namespace DataModelValues;

namespace {

// Being constexpr, it lets the constants built from it serve as case labels in
// ProcessNotification.
constexpr tagFeatureEnum UpgradeFeature(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

constexpr tagFeatureEnum kUpgradeMsColorMode = UpgradeFeature(9);
constexpr tagFeatureEnum kUpgradePersonalSavedAndPrint = UpgradeFeature(37);
constexpr tagFeatureEnum kUpgradeBannerSheet = UpgradeFeature(47);
constexpr tagFeatureEnum kUpgradeFeedOrientation = UpgradeFeature(48);
constexpr tagFeatureEnum kUpgradeDraftMode = UpgradeFeature(54);
constexpr tagFeatureEnum kUpgradeSaveDisposition = UpgradeFeature(63);
constexpr tagFeatureEnum kUpgradeColorEffectsType = UpgradeFeature(115);
constexpr tagFeatureEnum kUpgradeTrapping = UpgradeFeature(117);
constexpr tagFeatureEnum kUpgradeColorOutputCorrection = UpgradeFeature(143);
constexpr tagFeatureEnum kUpgradeTonerSaver = UpgradeFeature(150);
constexpr tagFeatureEnum kUpgradeMediaSizeOption = UpgradeFeature(168);
constexpr tagFeatureEnum kUpgradeInputTray = UpgradeFeature(193);
constexpr tagFeatureEnum kUpgradeJobSaveDisposition = UpgradeFeature(202);
constexpr tagFeatureEnum kUpgradeSaveInfo = UpgradeFeature(203);
constexpr tagFeatureEnum kUpgradeFitForceToPage = UpgradeFeature(219);
constexpr tagFeatureEnum kUpgradeEffectiveCol = UpgradeFeature(477);
constexpr tagFeatureEnum kUpgradeSaveContext = UpgradeFeature(635);
constexpr tagFeatureEnum kUpgradeColorAdjustmentSet = UpgradeFeature(673);
constexpr tagFeatureEnum kUpgradeColorTrapping = UpgradeFeature(691);
constexpr tagFeatureEnum kUpgradeEnhancementLevel = UpgradeFeature(692);
constexpr tagFeatureEnum kUpgradeBlackEnhancementDeprecated = UpgradeFeature(697);
constexpr tagFeatureEnum kUpgradeBlackEnhancementLevel = UpgradeFeature(699);
constexpr tagFeatureEnum kUpgradeJobSheets = UpgradeFeature(706);
constexpr tagFeatureEnum kUpgradeHonorOutputSize = UpgradeFeature(751);
constexpr tagFeatureEnum kUpgradeInputTrayDeprecated = UpgradeFeature(803);
constexpr tagFeatureEnum kUpgradeFinishingBindingEdge = UpgradeFeature(840);
constexpr tagFeatureEnum kUpgradeEdgeEnhancementDeprecated = UpgradeFeature(857);
constexpr tagFeatureEnum kUpgradeBlackEnhancementCol = UpgradeFeature(951);
constexpr tagFeatureEnum kUpgradeEdgeEnhancementCol = UpgradeFeature(952);
constexpr tagFeatureEnum kUpgradeFitToNewSize = UpgradeFeature(980);

// Colour data of older versions than this is upgraded.
const DriverVersion& ColorUpgradeVersion()
{
    static const DriverVersion version(5092, 0, 0, 0);
    return version;
}

// One imported option as read: the default when absent, then unspecified.
struct ImportedOption {
    ValueId value;
    bool specified;
};

ImportedOption ReadImportedOption(const ListOfFeaturesRef& root, const SettingIdentifier& setting)
{
    ImportedOption read{ValueId(), false};
    // The result of GetValue is kept beside the value, because the conversions need both: the
    // value selects the target, and the flag is passed on to the write.
    read.specified = root.GetOptionFeatureFromContext(setting).GetValue(read.value, UnsupportedFeatureAssertEnum());
    return read;
}

// Callers usually pass the flag they read from the source. The colour conversion passes true and
// the scaling resets pass false instead.
void WriteUpgradedOption(const ListOfFeaturesRef& root, const SettingIdentifier& setting, const ValueId& value, bool specified)
{
    root.GetOptionFeatureFromContext(setting).SetValue(value, specified, false);
}

bool IsUpgradeValue(const ValueId& value, std::int32_t expected)
{
    return value.GetValueEnum() == expected;
}

// Replaces a source value named by a row with the row's value in the target.
struct UpgradeValueRow {
    std::int32_t source;
    std::int32_t target;
};

// The first row whose source matches decides, and a value without a row leaves the target
// untouched. For example, draft mode "enabled" writes the standard toner saver, while an
// unspecified draft mode writes nothing. Source and target may be the same feature: the value is
// read once before the loop, so a value just written is not mapped a second time.
void MapUpgradedValue(const ListOfFeaturesRef& root, tagFeatureEnum source, tagFeatureEnum target,
                    std::initializer_list<UpgradeValueRow> rows)
{
    const ImportedOption read = ReadImportedOption(root, SettingIdentifier(source));
    for (const UpgradeValueRow& row : rows) {
        if (IsUpgradeValue(read.value, row.source)) {
            WriteUpgradedOption(root, SettingIdentifier(target), ValueId(static_cast<tagValueEnum>(row.target)), read.specified);
            return;
        }
    }
}

// What one bundle imported into one settings instance.
struct ImportedUpgradeSettings {
    std::set<FeatureId> colorFeatures;
    std::vector<TvkSharedPtr<SettingIdentifier>> trays;
    bool fitForceToPage = false;
    bool honorOutputSize = false;
    bool fitToNewSize = false;

    // Tests which features appeared in the bundle, not what values they have. An import that
    // already contains the fit-to-new-size feature needs no derived value, so its presence turns
    // the conversion off.
    bool WantsScaling() const { return fitForceToPage && honorOutputSize && !fitToNewSize; }
};

bool IsUpgradeColorFeature(tagFeatureEnum feature)
{
    return feature == kUpgradeMsColorMode || feature == kUpgradeColorEffectsType ||
           feature == kUpgradeColorOutputCorrection || feature == kUpgradeColorAdjustmentSet;
}

}  // namespace

UpgradeImportedDataHandler::UpgradeImportedDataHandler() = default;

UpgradeImportedDataHandler::~UpgradeImportedDataHandler() = default;

void UpgradeImportedDataHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Changes of the defaults are written through the source data integrator, so this registration
    // belongs with SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling; the current
    // settings pair up with the feature services in the same way.
    RegisterFor(observerInterfaces, SETTINGS_DEFAULT);
}

void UpgradeImportedDataHandler::SaveSourceDataIntegratorInterfacesReferenceForUpgradeHandling(
    SourceDataIntegratorInterfaces& integrator)
{
    StandardDataSource::IntegrateSourceData(integrator);
}

void UpgradeImportedDataHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    RegisterFor(observerInterfaces, SETTINGS_CURRENT);
}

void UpgradeImportedDataHandler::SaveFeatureServicesReferenceForUpgradeHandling(FeatureServices& services)
{
    StandardDataSource::UpdateCurrentSettings(services);
}

bool UpgradeImportedDataHandler::ExportSettings(AttributeBytesNameSpacesId& /*nameSpace*/,
                                                AttributeBytesRawList& /*list*/)
{
    // Upgrading adds no settings of its own to an export, so both arguments stay untouched.
    return false;
}

void UpgradeImportedDataHandler::RegisterFor(DataModelObserverInterfaces& observerInterfaces, SettingsEnum instance)
{
    const SettingsInstanceId settings(instance);
    // A new entry also needs a case for its leaf in ProcessNotification or a place in
    // IsUpgradeColorFeature; otherwise its notification has no effect. The old input tray is
    // watched under any context because its conversion keeps the context, while the two
    // enhancement levels are watched under their deprecated parents.
    const SettingIdentifier watched[] = {
        SettingIdentifier(FEATURE_ENUM_ANY, kUpgradeInputTrayDeprecated),
        SettingIdentifier(kUpgradeMsColorMode),
        SettingIdentifier(kUpgradeColorEffectsType),
        SettingIdentifier(kUpgradeColorOutputCorrection),
        SettingIdentifier(kUpgradeColorAdjustmentSet),
        SettingIdentifier(kUpgradeBannerSheet),
        SettingIdentifier(kUpgradeDraftMode),
        SettingIdentifier(kUpgradePersonalSavedAndPrint),
        SettingIdentifier(kUpgradeBlackEnhancementDeprecated, kUpgradeBlackEnhancementLevel),
        SettingIdentifier(kUpgradeEdgeEnhancementDeprecated, kUpgradeEnhancementLevel),
        SettingIdentifier(kUpgradeColorTrapping),
        SettingIdentifier(kUpgradeFinishingBindingEdge),
        SettingIdentifier(kUpgradeFeedOrientation),
        SettingIdentifier(kUpgradeFitForceToPage),
        SettingIdentifier(kUpgradeHonorOutputSize),
        SettingIdentifier(kUpgradeFitToNewSize),
    };
    for (const SettingIdentifier& setting : watched) {
        observerInterfaces.RegisterUpgradeObserver(*this, settings, setting, OBSERVER_PRIORITY_FEATURE_SYNC);
    }
}

void UpgradeImportedDataHandler::ProcessNotification(const INotification& notification,
                                                     std::uint32_t /*deliveryNumber*/)
{
    const auto* bundle = dynamic_cast<const NotificationBundle*>(&notification);
    if (bundle == nullptr) {
        return;
    }
    FeatureServices* services = GetFeatureServices();
    SourceDataIntegratorInterfaces* integrator = GetSourceDataIntegrator();
    ImportedUpgradeSettings current;
    ImportedUpgradeSettings defaults;
    for (NotificationBundleIterator it = bundle->GetIterator(); it.MoreNotifications();) {
        const auto* change = dynamic_cast<const FeatureChangeNotification*>(&it.GetNext());
        if (change == nullptr) {
            continue;
        }
        const SettingsEnum instance = change->GetSettingsInstanceId().GetSettingsEnum();
        ImportedUpgradeSettings* imported = nullptr;
        // Held by pointer because the list comes from one of two sources and exists only once the
        // instance is known.
        std::unique_ptr<ListOfFeaturesRef> root;
        // An instance takes part only while the interface that gives access to it is present;
        // otherwise the change is skipped, since there would be nothing to read from or write to.
        if (instance == SETTINGS_CURRENT && services != nullptr) {
            imported = &current;
            root = std::make_unique<ListOfFeaturesRef>(services->GetFeatures());
        } else if (instance == SETTINGS_DEFAULT && integrator != nullptr) {
            imported = &defaults;
            root = std::make_unique<ListOfFeaturesRef>(integrator->GetDefaultSettings());
        } else {
            continue;
        }
        const SettingIdentifier& setting = change->GetSettingIdWithContext();
        const tagFeatureEnum feature = setting.GetLeafFeatureEnum();
        // Only the leaf selects the conversion. The enhancement levels thus arrive as the level
        // itself, and their methods name the deprecated parent again when they read.
        switch (static_cast<int>(feature)) {
        case kUpgradeBannerSheet:
            ProcessJobSheetUpgradeInParticularSettings(*root);
            break;
        case kUpgradeDraftMode:
            ProcessDraftModeUpgradeInParticularSettings(*root);
            break;
        case kUpgradePersonalSavedAndPrint:
            ProcessPersonalSavedAndPrintUpgradeInParticularSettings(*root);
            break;
        case kUpgradeBlackEnhancementLevel:
            ProcessBlackEnhancementUpgradeInParticularSettings(*root);
            break;
        case kUpgradeEnhancementLevel:
            ProcessEdgeEnhancementUpgradeInParticularSettings(*root);
            break;
        case kUpgradeColorTrapping:
            ProcessColorTrappingUpgradeInParticularSettings(*root);
            break;
        case kUpgradeFinishingBindingEdge:
            ProcessFinishingBindingEdgeUpgradeInParticularSettings(*root);
            break;
        case kUpgradeFeedOrientation:
            ProcessFeedEdgeUpgradeInParticularSettings(*root);
            break;
        case kUpgradeInputTrayDeprecated:
            // The full path is copied and not just noted as seen, because the conversion runs
            // after the loop and builds its target from the context in this path.
            imported->trays.push_back(MakeTvkShared<SettingIdentifier>(setting));
            break;
        case kUpgradeFitForceToPage:
            // Noted and not converted here, because the decision depends on three features that
            // may appear in the bundle in any order.
            imported->fitForceToPage = true;
            break;
        case kUpgradeHonorOutputSize:
            imported->honorOutputSize = true;
            break;
        case kUpgradeFitToNewSize:
            imported->fitToNewSize = true;
            break;
        default:
            // Only the job-level colour settings take part.
            if (IsUpgradeColorFeature(feature) && setting.GetContextFeatureEnum() == FEATURE_ENUM_TKDV_JOB) {
                // The set records which colour features were imported, so the conversion can tell
                // an imported value from one that was already there. Repeated changes of a feature
                // count once.
                imported->colorFeatures.insert(FeatureId(feature));
            }
            break;
        }
    }

    // Must wait for the end of the loop: an adjustment set that appears late in the bundle still
    // has to prevent the conversion.
    if (!current.colorFeatures.empty() && services != nullptr) {
        ListOfFeaturesRef root = services->GetFeatures();
        ProcessColorUpgradeInParticularSettings(services->GetUpgradeServicesRef(), current.colorFeatures, root);
    }
    if (!defaults.colorFeatures.empty() && integrator != nullptr) {
        ListOfFeaturesRef root = integrator->GetDefaultSettings();
        ProcessColorUpgradeInParticularSettings(integrator->GetUpgradeServices(), defaults.colorFeatures, root);
    }
    if (!current.trays.empty() && services != nullptr) {
        ListOfFeaturesRef root = services->GetFeatures();
        ProcessInputTrayUpgradeInParticularSettings(current.trays, root);
    }
    if (!defaults.trays.empty() && integrator != nullptr) {
        ListOfFeaturesRef root = integrator->GetDefaultSettings();
        ProcessInputTrayUpgradeInParticularSettings(defaults.trays, root);
    }
    // The conversion writes the fit-to-new-size feature, so it is skipped on products that do not
    // support it.
    if (current.WantsScaling() && services != nullptr &&
        services->IsFeatureSupported(SettingIdentifier(kUpgradeFitToNewSize), true)) {
        ListOfFeaturesRef root = services->GetFeatures();
        ProcessScalingAndFitToSizeInParticularSettings(root);
    }
    // The same condition for the defaults, with the support question put to the capabilities
    // integrator and not to the feature services.
    if (defaults.WantsScaling() && integrator != nullptr &&
        GetCapabilitiesIntegrator()->IsFeatureSupported(SettingIdentifier(kUpgradeFitToNewSize), true, true)) {
        ListOfFeaturesRef root = integrator->GetDefaultSettings();
        ProcessScalingAndFitToSizeInParticularSettings(root);
    }
}

// Derives the colour correction and the adjustment set from the older pair of colour effects and
// colour mode. The conditions are checked in turn and the first that fails leaves the settings
// alone: the imported driver version, the features in the bundle, then the combination of values.
void UpgradeImportedDataHandler::ProcessColorUpgradeInParticularSettings(UpgradeServices& upgrade,
                                                                         const std::set<FeatureId>& features,
                                                                         ListOfFeaturesRef& root)
{
    const TvkSharedPtr<DriverVersionAttributes> imported = upgrade.GetSharedImportedDriverVersionAttributes();
    // Without the attributes of the importing driver its age is unknown, so nothing is changed.
    // One controller family is exempt whatever its version.
    if (!imported || IsUpgradeValue(imported->GetPrinterControllerFamily(), VAL_TKDV_QUILLN)) {
        return;
    }
    bool hasVersion = false;
    const DriverVersion version = imported->GetDriverVersion(hasVersion);
    // The comparison is strict: data from version 5092.0.0.0 itself is left alone. Data without a
    // version is treated the same way, since it cannot be shown to be older.
    if (!hasVersion || !(version < ColorUpgradeVersion())) {
        return;
    }
    // The effects type must have been imported, as it is the source of the conversion. An imported
    // adjustment set is kept, because the writes below would replace it.
    if (features.count(FeatureId(kUpgradeColorEffectsType)) == 0 ||
        features.count(FeatureId(kUpgradeColorAdjustmentSet)) != 0) {
        return;
    }
    const ValueId effects = root.GetOptionFeature(FeatureId(kUpgradeColorEffectsType)).GetValue();
    const ValueId mode = root.GetOptionFeature(FeatureId(kUpgradeMsColorMode)).GetValue();
    const ValueId correction = root.GetOptionFeature(FeatureId(kUpgradeColorOutputCorrection)).GetValue();
    // Only a correction that is automatic or unspecified may be replaced; any other value counts
    // as a deliberate choice and ends the conversion.
    const bool correctionOpen =
        IsUpgradeValue(correction, VAL_TKDV_COLOR_OUTPUT_CORRECTION_AUTOMATIC) || IsUpgradeValue(correction, VAL_UNSPECIFIED);
    ValueId upgraded;
    // The mode has to agree with the effects or be unspecified. Grayscale effects with an
    // unspecified mode and automatic correction make both targets grayscale, whereas grayscale
    // effects with the mode "color" contradict each other and change nothing.
    if (IsUpgradeValue(effects, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE) &&
        (IsUpgradeValue(mode, VAL_COLOR_EFFECTS_TYPE_MONOCHROME_GRAYSCALE) || IsUpgradeValue(mode, VAL_UNSPECIFIED)) && correctionOpen) {
        upgraded = ValueId(static_cast<tagValueEnum>(VAL_TKDV_COLOR_OUTPUT_CORRECTION_MONOCHROME_GRAYSCALE));
    } else if (IsUpgradeValue(effects, VAL_COLOR) && (IsUpgradeValue(mode, VAL_COLOR) || IsUpgradeValue(mode, VAL_UNSPECIFIED)) && correctionOpen) {
        upgraded = ValueId(static_cast<tagValueEnum>(VAL_TKDV_COLOR_OUTPUT_CORRECTION_AUTOMATIC));
    } else {
        return;
    }
    // Both features receive the same value and are marked as specified, even when the values they
    // were derived from were not.
    WriteUpgradedOption(root, SettingIdentifier(kUpgradeColorOutputCorrection), upgraded, true);
    WriteUpgradedOption(root, SettingIdentifier(kUpgradeColorAdjustmentSet), upgraded, true);
}

void UpgradeImportedDataHandler::ProcessInputTrayUpgradeInParticularSettings(const TrayList& trays,
                                                                             ListOfFeaturesRef& root)
{
    for (const TvkSharedPtr<SettingIdentifier>& tray : trays) {
        // The gathering loop supplies only paths with this leaf. The check keeps the path change
        // below from being applied to any other path.
        if (tray->GetLeafFeatureEnum() != kUpgradeInputTrayDeprecated) {
            continue;
        }
        const ImportedOption read = ReadImportedOption(root, *tray);
        // Works on a copy, so the gathered path remains valid for its other holders. The old tray
        // at the end gives way to the media collection with the input tray below it, and the
        // context in front is kept: "X / old tray" becomes "X / media collection / input tray".
        SettingIdentifier target = *tray;
        target.SetFeatureId(FEATURE_ENUM_MEDIA_COL).PushFeature(kUpgradeInputTray);
        // The tray value needs no mapping; it moves unchanged, together with its specified flag.
        WriteUpgradedOption(root, target, read.value, read.specified);
    }
}

void UpgradeImportedDataHandler::ProcessJobSheetUpgradeInParticularSettings(ListOfFeaturesRef& root)
{
    // A two-state banner sheet becomes a choice of job sheets: enabled gives the start sheet and
    // disabled gives none.
    MapUpgradedValue(root, kUpgradeBannerSheet, kUpgradeJobSheets,
                   {{VAL_TKDV_BANNER_SHEET_ENABLED, VAL_JOB_START_SHEET},
                    {VAL_TKDV_BANNER_SHEET_DISABLED, VAL_JOB_SHEETS_NONE}});
}

void UpgradeImportedDataHandler::ProcessDraftModeUpgradeInParticularSettings(ListOfFeaturesRef& root)
{
    MapUpgradedValue(root, kUpgradeDraftMode, kUpgradeTonerSaver,
                   {{VAL_TKDV_DRAFT_MODE_ENABLED, VAL_TONER_SAVER_STANDARD},
                    {VAL_TKDV_DRAFT_MODE_DISABLED, VAL_TONER_SAVER_NONE}});
}

// One old feature is split over two new ones, the save context and the save disposition. Each old
// value writes just the part it implies, so MapUpgradedValue with its single target does not fit
// here.
void UpgradeImportedDataHandler::ProcessPersonalSavedAndPrintUpgradeInParticularSettings(ListOfFeaturesRef& root)
{
    const ImportedOption read = ReadImportedOption(root, SettingIdentifier(kUpgradePersonalSavedAndPrint));
    const SettingIdentifier saveContext(kUpgradeJobSaveDisposition, kUpgradeSaveInfo, 0u, kUpgradeSaveContext);
    const SettingIdentifier saveDisposition(kUpgradeJobSaveDisposition, kUpgradeSaveDisposition);
    // Carries the specified flag of the old feature into each target, so the branches differ only
    // in target and value.
    const auto write = [&root, &read](const SettingIdentifier& target, std::int32_t value) {
        WriteUpgradedOption(root, target, ValueId(static_cast<tagValueEnum>(value)), read.specified);
    };
    if (IsUpgradeValue(read.value, VAL_PERSONAL_SAVED_JOB)) {
        write(saveContext, VAL_SAVE_CONTEXT_PRIVATE);
    } else if (IsUpgradeValue(read.value, VAL_SAVED_AND_PRINT)) {
        write(saveDisposition, VAL_PRINT_SAVE);
    } else if (IsUpgradeValue(read.value, VAL_SAVED_JOB) && GetSourceDataIntegrator() != nullptr) {
        ICapabilitiesIntegrator& capabilities = *GetCapabilitiesIntegrator();
        if (capabilities.IsFeatureSupported(saveContext, true, true)) {
            write(saveContext, VAL_SAVE_CONTEXT_PUBLIC);
        }
        if (capabilities.IsFeatureSupported(saveDisposition, true, true)) {
            write(saveDisposition, VAL_SAVE_ONLY);
        }
    }
}

void UpgradeImportedDataHandler::ProcessBlackEnhancementUpgradeInParticularSettings(ListOfFeaturesRef& root)
{
    // The level feature is the same on both sides and its value is copied as it is. What changes
    // is the path, from the deprecated parent to element 0 of the enhancement collection.
    const ImportedOption read = ReadImportedOption(root, SettingIdentifier(kUpgradeBlackEnhancementDeprecated,
                                                         kUpgradeBlackEnhancementLevel));
    WriteUpgradedOption(root, SettingIdentifier(kUpgradeBlackEnhancementCol, 0u, kUpgradeBlackEnhancementLevel), read.value,
          read.specified);
}

void UpgradeImportedDataHandler::ProcessEdgeEnhancementUpgradeInParticularSettings(ListOfFeaturesRef& root)
{
    // Moves the level in the same way as for black enhancement, with the parents of edge
    // enhancement.
    const ImportedOption read = ReadImportedOption(root, SettingIdentifier(kUpgradeEdgeEnhancementDeprecated, kUpgradeEnhancementLevel));
    WriteUpgradedOption(root, SettingIdentifier(kUpgradeEdgeEnhancementCol, 0u, kUpgradeEnhancementLevel), read.value,
          read.specified);
}

void UpgradeImportedDataHandler::ProcessColorTrappingUpgradeInParticularSettings(ListOfFeaturesRef& root)
{
    // Only "enabled" has a row. A disabled colour trapping therefore leaves the trapping feature
    // at the value it already has.
    MapUpgradedValue(root, kUpgradeColorTrapping, kUpgradeTrapping, {{VAL_TKDV_COLOR_TRAPPING_ENABLED, VAL_TRAPPING_ALL}});
}

void UpgradeImportedDataHandler::ProcessFinishingBindingEdgeUpgradeInParticularSettings(ListOfFeaturesRef& root)
{
    // Source and target are the same feature: a deprecated value is replaced in place by its
    // present form. A value that has no row, such as one already in the present form, stays.
    MapUpgradedValue(root, kUpgradeFinishingBindingEdge, kUpgradeFinishingBindingEdge,
                   {{VAL_BIND_AUTOMATIC_DEPRECATED, VAL_BIND_AUTOMATIC},
                    {VAL_BIND_ON_LONG_EDGE_DEPRECATED, VAL_BIND_ON_LONG_EDGE},
                    {VAL_BIND_ON_SHORT_EDGE_DEPRECATED, VAL_BIND_ON_SHORT_EDGE}});
}

void UpgradeImportedDataHandler::ProcessFeedEdgeUpgradeInParticularSettings(ListOfFeaturesRef& root)
{
    // Also rewrites the feature in place; feed orientations other than the normal edge are left
    // alone.
    MapUpgradedValue(root, kUpgradeFeedOrientation, kUpgradeFeedOrientation,
                   {{VAL_NORMAL_EDGE_FIRST, VAL_LONG_EDGE_FIRST}});
}

// Reconciles three features so that a new size is set only when automatic scaling and the honoured
// output size ask for it. The caller has made sure that the two older features were imported and
// the new one was not.
void UpgradeImportedDataHandler::ProcessScalingAndFitToSizeInParticularSettings(ListOfFeaturesRef& root)
{
    const ImportedOption fitForce = ReadImportedOption(root, SettingIdentifier(kUpgradeFitForceToPage));
    const ImportedOption fitToNewSize = ReadImportedOption(root, SettingIdentifier(kUpgradeFitToNewSize));
    const ValueId unspecified;
    // Without automatic scaling a target size has no meaning, so it is reset to unspecified. The
    // fit mode itself is kept as imported.
    if (!IsUpgradeValue(fitForce.value, VAL_AUTO_SCALE)) {
        WriteUpgradedOption(root, SettingIdentifier(kUpgradeFitToNewSize), unspecified, false);
        return;
    }
    const ImportedOption honor = ReadImportedOption(root, SettingIdentifier(kUpgradeHonorOutputSize));
    // Automatic scaling without an honoured output size is turned off: the fit mode becomes "no
    // scale" and the target size is cleared. Both are written as not specified, so they do not
    // count as explicit choices.
    if (!IsUpgradeValue(honor.value, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE)) {
        WriteUpgradedOption(root, SettingIdentifier(kUpgradeFitForceToPage), ValueId(static_cast<tagValueEnum>(VAL_NO_SCALE)),
              false);
        WriteUpgradedOption(root, SettingIdentifier(kUpgradeFitToNewSize), unspecified, false);
    } else if (!fitToNewSize.specified) {
        const ImportedOption size =
            ReadImportedOption(root, SettingIdentifier(kUpgradeEffectiveCol, FEATURE_ENUM_MEDIA_COL, kUpgradeMediaSizeOption));
        WriteUpgradedOption(root, SettingIdentifier(kUpgradeFitToNewSize), size.value, size.specified);
    }
}
