/*
 * Adds driver-side settings to a device's data model: for each block of features it tests what the
 * device supports, then declares the extra features as supported, lists their values and mostly
 * sets a default. Registration for change notifications should come first, because the colour
 * block reuses the registrar kept there to watch one more feature. Integration then stores the
 * integrator and runs the blocks in order, and they all work through that stored pointer. Later
 * notifications about capability changes add the copies and collation selections or rebuild the
 * colour correction choices through the same pointer, so the integrator has to outlive the
 * integration call.
 */
#include "workflow/workflowbase/miscdriverfeaturedatasource.h"

#include <vector>

#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/productdata.h"

using namespace DataModelIds;

namespace {

// Being constexpr, the cast lets the feature numbers below stay compile-time constants of the enum
// type, usable directly in the SettingIdentifier paths and in the comparisons of
// ProcessNotification.
constexpr tagFeatureEnum MdF(int feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

// Features.
constexpr auto kMdMsCopies = MdF(5);                       // "tkdv-ms-copies"
constexpr auto kMdCopies = MdF(43);                        // "copies"
constexpr auto kMdCopiesSelection = MdF(44);               // "tkdv-copies-selection"
constexpr auto kMdSheetCollate = MdF(45);                  // "sheet-collate"
constexpr auto kMdFormImageShiftUnits = MdF(77);           // "tkdv-form-image-shift-units"
constexpr auto kMdXSide1ImageShift = MdF(95);              // "x-side1-image-shift"
constexpr auto kMdYSide1ImageShift = MdF(96);              // "y-side1-image-shift"
constexpr auto kMdUndefinedSourceGrayText = MdF(128);      // "undefined-source-gray-text"
constexpr auto kMdColorOutputCorrection = MdF(143);        // "tkdv-color-output-correction"
constexpr auto kMdMediaColor = MdF(174);                   // "media-color"
constexpr auto kMdInputTray = MdF(193);                    // "input-tray"
constexpr auto kMdPageOverrides = MdF(199);                // "page-overrides"
constexpr auto kMdFormsCol = MdF(206);                     // "forms-col"
constexpr auto kMdSeparatorSheets = MdF(208);              // "separator-sheets"
constexpr auto kMdMediaCol = MdF(210);                     // "media-col"
constexpr auto kMdFitForceToPage = MdF(219);               // "tkdv-fit-force-to-page"
constexpr auto kMdUndefinedSpotColorText = MdF(295);       // "undefined-spot-color-text"
constexpr auto kMdCollationSelection = MdF(415);           // "tkdv-collation-selection"
constexpr auto kMdCorvaneSeparator = MdF(418);             // "tkdv-corvane-separator"
constexpr auto kMdTransparencySeparator = MdF(419);        // "tkdv-transparency-separator"
constexpr auto kMdSeparatorCol = MdF(420);                 // "tkdv-separator-col"
constexpr auto kMdImageShiftOptions = MdF(431);            // "tkdv-image-shift-options"
constexpr auto kMdImageShiftUnits = MdF(432);              // "tkdv-image-shift-units"
constexpr auto kMdBlackConfiguration = MdF(672);           // "tkdv-black-configuration"
constexpr auto kMdColorAdjustmentSet = MdF(673);           // "color-adjustment-set"
constexpr auto kMdJobSheetsCol = MdF(707);                 // "job-sheets-col"
constexpr auto kMdInterleavedSheetsCol = MdF(709);         // "interleaved-sheets-col"
constexpr auto kMdTrayFeed = MdF(711);                     // "tray-feed"
constexpr auto kMdAuthenticationModule = MdF(814);         // "installable-authentication-module-actual"
constexpr auto kMdInstallableOptions = MdF(926);           // "installable-options-actual-col"
constexpr auto kMdPreCutTabsImageShift = MdF(936);         // "pre-cut-tabs-image-shift"
constexpr auto kMdAccessAndVerification = MdF(961);        // "tkdv-access-and-verification"
constexpr auto kMdDevSyncBlackAndWhite = MdF(971);         // "tkdv-dev-sync-app-and-driver-black-and-white"
constexpr auto kMdSyncBlackAndWhite = MdF(972);            // "tkdv-sync-app-and-driver-black-and-white"

// Values.
constexpr int kMdTamarack = 8430;                    // "tkdv-tamarack"
constexpr int kMdCustomColorCorrection = 6087;       // "tkdv-custom-color-correction"
constexpr int kMdUsePrinterControlPanel = 6081;      // "tkdv-use-printer-control-panel-setting"
constexpr int kMdAutomatic = 6019;                   // "automatic"
constexpr int kMdUnitsInches = 7492;                 // "drv-units-inches"
constexpr int kMdUnitsMillimetres = 7491;            // "drv-units-millimeters"
constexpr int kMdTray1 = 7153;                       // "tray-1"
constexpr int kMdSyncBlackAndWhiteOff = 10300;       // "sync-bw-off"

// The driver's page-description languages that rule out the colour
// correction "none" on a tamarack product: PCL XL and PCL 5.
constexpr std::uint64_t kMdDriverPdlMask = 0x807C0;
// IntegrateColorOutputCorrection ands this pair, 0xC0, with the driver's reported languages, and
// one common bit is enough. A report of 0x180 leaves 0x80 and counts as PCL; a report of 0x100
// leaves 0 and does not.
constexpr std::uint64_t kMdPclPdls = 0x40 | 0x80;

// Keeps the order and any duplicates of the numbers, and an empty list gives an empty vector. The
// numbers are cast unchecked, so a mistyped one compiles and is passed on as a value.
std::vector<ValueId> MdValues(const std::vector<int>& numbers)
{
    std::vector<ValueId> values;
    for (const int number : numbers) {
        values.emplace_back(static_cast<tagValueEnum>(number));
    }
    return values;
}

// The operating system is asked at each call, so the unit is settled when a block is integrated:
// 7492 where English paper sizes are in use, otherwise 7491. Page, job and form image shifts all
// take their default from here and so agree.
ValueId MdUnitsValue()
{
    return ValueId(static_cast<tagValueEnum>(OperatingSystem::UseEnglishPaperSizes() ? kMdUnitsInches
                                                                                     : kMdUnitsMillimetres));
}

// The reference is const but the settings behind it are still written, so callers can pass the
// temporary returned by the integrator. The setting is a full path, which lets the same helper
// reach a top-level option and one nested in a collection, such as the input tray inside the media
// of the separators.
void MdSetDefault(const ListOfFeaturesRef& settings, const SettingIdentifier& setting, int value)
{
    settings.GetOptionFeatureFromContext(setting).SetValue(ValueId(static_cast<tagValueEnum>(value)), true, false);
}

}  // namespace

MiscDriverFeatureDataSource::MiscDriverFeatureDataSource(const ProductData& productData) : m_productData(productData)
{
}

MiscDriverFeatureDataSource::~MiscDriverFeatureDataSource() = default;

// Dereferences the stored integrator without a null test, so it may only be called once
// IntegrateSourceData has set the pointer. Nothing is cached here: the capabilities are asked
// again at each call.
bool MiscDriverFeatureDataSource::IsSupported(const SettingIdentifier& setting) const
{
    return m_pIntegrator->GetCapabilitiesIntegrator().IsFeatureSupported(setting, true, true);
}

// ---- Data source ----

void MiscDriverFeatureDataSource::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Kept because the colour adjustment set is registered later, from
    // IntegrateColorOutputCorrection, and only when the device supports it. Only the address is
    // held, so the registrar must still exist when integration runs.
    m_pRegistrar = &observerInterfaces;
    // These three are watched whether or not the device supports them, since no capabilities can
    // be asked yet at this point. Their handling in ProcessNotification decides whether a
    // selection feature is added.
    for (const tagFeatureEnum feature : {kMdSheetCollate, kMdMsCopies, kMdCopies}) {
        observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), SettingIdentifier(feature),
                                            FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED),
                                            OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
}

void MiscDriverFeatureDataSource::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Must stay the first statement: IsSupported and all the blocks below go through this pointer.
    // It also remains set after the return, which is what lets ProcessNotification do its work
    // later.
    m_pIntegrator = &integrator;
    IntegrateFitToPage();
    if (IsSupported(SettingIdentifier(kMdInstallableOptions, kMdAuthenticationModule))) {
        IntegrateAccessAndVerification();
    }
    // The black configuration hangs on two conditions, the colour adjustment set and the gray text
    // for undefined sources. A device with only the second gets neither block.
    if (IsSupported(SettingIdentifier(kMdColorAdjustmentSet))) {
        IntegrateColorOutputCorrection(true);
        if (IsSupported(SettingIdentifier(kMdUndefinedSourceGrayText))) {
            IntegrateBlackConfiguration();
        }
    }
    // Tab shifts need units at the job level and in the page overrides, but no shift options. The
    // job level can be visited again just below: with pre-cut tabs and both side-1 shifts
    // supported, the first visit adds the units alone and the second adds units and options.
    if (IsSupported(SettingIdentifier(kMdPreCutTabsImageShift))) {
        IntegrateImageShift(SettingIdentifier(), false);
        IntegrateImageShift(SettingIdentifier(kMdPageOverrides), false);
    }
    // The x shift alone is enough for the units; the options come only when the y shift is
    // supported too. The page overrides are tested by their own paths, so they can end up with a
    // different set from the job level.
    if (IsSupported(SettingIdentifier(kMdXSide1ImageShift))) {
        IntegrateImageShift(SettingIdentifier(), IsSupported(SettingIdentifier(kMdYSide1ImageShift)));
    }
    if (IsSupported(SettingIdentifier(kMdPageOverrides, kMdXSide1ImageShift))) {
        IntegrateImageShift(SettingIdentifier(kMdPageOverrides),
                            IsSupported(SettingIdentifier(kMdPageOverrides, kMdYSide1ImageShift)));
    }
    if (IsSupported(SettingIdentifier(kMdFormsCol))) {
        IntegrateFormImageShiftUnits();
    }
    // Interleaved sheets are the precondition for both kinds of separators, and job sheets choose
    // between them. A device with job sheets but no interleaved sheets gets no separator
    // collection, and the two methods never both run in one integration.
    if (IsSupported(SettingIdentifier(kMdInterleavedSheetsCol))) {
        if (IsSupported(SettingIdentifier(kMdJobSheetsCol))) {
            IntegrateSeparators();
        } else {
            IntegrateTransparencySeparators();
        }
    }
    // Called without a test here because the conditions depend on the product data rather than on
    // a supported feature; the method checks them itself.
    IntegrateBlackAndWhiteSync();
}

void MiscDriverFeatureDataSource::UpdateCurrentSettings(FeatureServices& services)
{
    m_pFeatureServices = &services;
}

// ---- The feature blocks ----

void MiscDriverFeatureDataSource::IntegrateFitToPage()
{
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    // An identifier without a feature stands for the job level, the parent under which the
    // top-level features are declared. The other blocks use it in the same way.
    const SettingIdentifier job;
    caps.AddListOfFeaturesSupportedCapability(job, {FeatureId(kMdFitForceToPage)}, true);
    caps.AddListOfFeaturesRequiredCapability(job, {FeatureId(kMdFitForceToPage)}, true);
    // "auto-scale", "no-scale", "manual-scale"; "no-scale" by default.
    caps.AddOptionsCapability(SettingIdentifier(kMdFitForceToPage), MdValues({7260, 7261, 7262}), true);
    MdSetDefault(m_pIntegrator->GetDefaultSettings(), SettingIdentifier(kMdFitForceToPage), 7261);
}

void MiscDriverFeatureDataSource::IntegrateAccessAndVerification()
{
    m_pIntegrator->GetCapabilitiesIntegrator().AddListOfFeaturesSupportedCapability(
        SettingIdentifier(), {FeatureId(kMdAccessAndVerification)}, true);
    // This feature is a boolean, so it needs no list of values, and unlike fit-to-page it is
    // declared as supported but not as required.
    m_pIntegrator->GetDefaultSettings().GetBooleanFeature(FeatureId(kMdAccessAndVerification)).SetValue(false);
}

// Runs in two modes. The first run, with initial true, also adds the custom value to the
// adjustment set, makes it that set's default and registers the observer. Runs caused by a change
// of the adjustment set pass false and only declare the correction again, rebuild its choices and
// reset its default; without that split each change would add a further registration.
void MiscDriverFeatureDataSource::IntegrateColorOutputCorrection(bool initial)
{
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    const SettingIdentifier job;
    const SettingIdentifier correction(kMdColorOutputCorrection);
    const SettingIdentifier adjustments(kMdColorAdjustmentSet);
    caps.AddFeatureSupportedCapability(job, FeatureId(kMdColorOutputCorrection), true);
    caps.AddFeatureRequiredCapability(job, FeatureId(kMdColorOutputCorrection), true);

    // A tamarack product whose driver speaks PCL offers no "none".
    const bool withoutNone =
        m_productData.GetControllerFamily(true) == kMdTamarack &&
        (PrintDriver::GetDriverCapability(m_productData.GetAssociatedPrinterHandle(), kMdDriverPdlMask) & kMdPclPdls) !=
            0;
    // Read before the custom value is added below, so on the first run the copied choices hold
    // only what the device's adjustment set already offered.
    std::vector<ValueId> offered;
    caps.GetSupportedValues(adjustments, offered);
    std::vector<ValueId> choices;
    bool srgb = false;
    // Values are recognised by name, and one sRGB name anywhere in the list is enough to set the
    // flag. With "none" and "srgb-display" offered to a tamarack product with a PCL driver, only
    // "srgb-display" is copied, and the flag ends true.
    for (const ValueId& value : offered) {
        const CXString name = value.GetValueName();
        srgb = srgb || name == CXString("simulate-srgb-display") || name == CXString("srgb-display");
        if (!(withoutNone && name == CXString("none"))) {
            choices.push_back(value);
        }
    }
    const ValueId custom(static_cast<tagValueEnum>(kMdCustomColorCorrection));
    if (initial) {
        caps.AddOptionsCapability(adjustments, {custom}, false);
    }
    // The custom correction becomes a choice only when the device offers an sRGB simulation and
    // also supports the text setting for undefined spot colours. This is separate from the
    // adjustment set above, which gets the custom value on the first run regardless.
    if (srgb && IsSupported(SettingIdentifier(kMdUndefinedSpotColorText))) {
        choices.push_back(custom);
    }
    const ListOfFeaturesRef defaults = m_pIntegrator->GetDefaultSettings();
    if (initial) {
        MdSetDefault(defaults, adjustments, kMdCustomColorCorrection);
    }
    // Appended without a condition, so the list of choices is never empty, even if the adjustment
    // set offers nothing or only a "none" that was filtered out.
    choices.emplace_back(static_cast<tagValueEnum>(kMdUsePrinterControlPanel));
    caps.AddOptionsCapability(correction, choices, false);
    // Set on reruns as well, so a change of the adjustment set puts this default back to
    // automatic.
    MdSetDefault(defaults, correction, kMdAutomatic);
    // The registrar is null if integration runs without a prior registration; the choices are then
    // still built, but later changes of the adjustment set do not reach this class through this
    // observer.
    if (initial && m_pRegistrar != nullptr) {
        m_pRegistrar->RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES), adjustments,
                                       FeatureChangeId(FEAT_CHANGE_VALUE_CHANGED), OBSERVER_PRIORITY_FEATURE_DEFAULT);
    }
}

void MiscDriverFeatureDataSource::IntegrateBlackConfiguration()
{
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    const SettingIdentifier job;
    caps.AddFeatureSupportedCapability(job, FeatureId(kMdBlackConfiguration), true);
    caps.AddFeatureRequiredCapability(job, FeatureId(kMdBlackConfiguration), true);
    // RGB, CMYK and gray colour settings; gray by default.
    caps.AddOptionsCapability(SettingIdentifier(kMdBlackConfiguration), MdValues({9525, 9526, 9527}), true);
    MdSetDefault(m_pIntegrator->GetDefaultSettings(), SettingIdentifier(kMdBlackConfiguration), 9527);
}

// The setting is the parent that receives the units: an empty one means the job level, while
// page-overrides puts them at page-overrides, image-shift-units. Only the units are required; the
// options are merely supported and get no default here.
void MiscDriverFeatureDataSource::IntegrateImageShift(const SettingIdentifier& setting, bool withShiftOptions)
{
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    std::vector<FeatureId> members{FeatureId(kMdImageShiftUnits)};
    if (withShiftOptions) {
        members.emplace_back(kMdImageShiftOptions);
    }
    caps.AddListOfFeaturesSupportedCapability(setting, members, true);
    caps.AddFeatureRequiredCapability(setting, FeatureId(kMdImageShiftUnits), true);
    // Works on a copy, since PushFeature extends the path in place and the unchanged parent is
    // needed again for the options path.
    SettingIdentifier units = setting;
    units.PushFeature(kMdImageShiftUnits);
    caps.AddOptionsCapability(units, MdValues({kMdUnitsInches, kMdUnitsMillimetres}), true);
    // The unit goes into the supplemental defaults, whereas the form shift units below go into the
    // ordinary ones.
    m_pIntegrator->GetSupplementalDefaultSettings().GetOptionFeatureFromContext(units).SetValue(MdUnitsValue(), true,
                                                                                                false);
    if (withShiftOptions) {
        SettingIdentifier options = setting;
        options.PushFeature(kMdImageShiftOptions);
        // Independent, the three mirrors, the two mirror-tandems and the three tandems.
        caps.AddOptionsCapability(options, MdValues({8170, 8171, 8172, 8173, 8174, 8175, 8176, 8177, 8178}), true);
    }
}

void MiscDriverFeatureDataSource::IntegrateFormImageShiftUnits()
{
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    const SettingIdentifier job;
    caps.AddFeatureSupportedCapability(job, FeatureId(kMdFormImageShiftUnits), true);
    caps.AddFeatureRequiredCapability(job, FeatureId(kMdFormImageShiftUnits), true);
    caps.AddOptionsCapability(SettingIdentifier(kMdFormImageShiftUnits),
                              MdValues({kMdUnitsInches, kMdUnitsMillimetres}), true);
    m_pIntegrator->GetDefaultSettings().GetOptionFeature(FeatureId(kMdFormImageShiftUnits)).SetValue(MdUnitsValue(),
                                                                                                     true, false);
}

// Separators of transparencies.
void MiscDriverFeatureDataSource::IntegrateTransparencySeparators()
{
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    const SettingIdentifier separatorCol(kMdSeparatorCol);
    const SettingIdentifier separatorMedia(kMdSeparatorCol, kMdMediaCol);
    caps.AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(kMdSeparatorCol), true);
    caps.AddListOfFeaturesSupportedCapability(separatorCol,
                                              {FeatureId(kMdTransparencySeparator), FeatureId(kMdMediaCol)}, true);
    // The input tray takes precedence over the media colour: the colour is declared for separators
    // only when interleaved sheets have no tray to choose. The tray feed is looked at only inside
    // the tray branch, so a device without the tray gets no feed option either.
    if (IsSupported(SettingIdentifier(kMdInterleavedSheetsCol, kMdMediaCol, kMdInputTray))) {
        caps.AddFeatureSupportedCapability(separatorMedia, FeatureId(kMdInputTray), false);
        caps.AddFeatureRequiredCapability(separatorMedia, FeatureId(kMdInputTray), true);
        MdSetDefault(m_pIntegrator->GetSupplementalDefaultSettings(),
                     SettingIdentifier(kMdInterleavedSheetsCol, kMdMediaCol, kMdInputTray), kMdTray1);
        if (IsSupported(SettingIdentifier(kMdInterleavedSheetsCol, kMdMediaCol, kMdTrayFeed))) {
            caps.AddFeatureSupportedCapability(separatorMedia, FeatureId(kMdTrayFeed), true);
            // "manual", "stack".
            caps.AddOptionsCapability(SettingIdentifier(kMdSeparatorCol, kMdMediaCol, kMdTrayFeed),
                                      MdValues({9605, 9606}), true);
        }
    } else if (IsSupported(SettingIdentifier(kMdInterleavedSheetsCol, kMdMediaCol, kMdMediaColor))) {
        caps.AddFeatureSupportedCapability(separatorMedia, FeatureId(kMdMediaColor), false);
    }
    // Blank or printed; no default of its own.
    const SettingIdentifier kind(kMdSeparatorCol, kMdTransparencySeparator);
    caps.AddOptionsCapability(kind, MdValues({8140, 8141}), true);
    MdSetDefault(m_pIntegrator->GetDefaultSettings(), kind, VALUE_ENUM_UNSPECIFIED);
}

// Separators at the end of pages, jobs or sets.
void MiscDriverFeatureDataSource::IntegrateSeparators()
{
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    const SettingIdentifier separatorCol(kMdSeparatorCol);
    const SettingIdentifier separatorMedia(kMdSeparatorCol, kMdMediaCol);
    caps.AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(kMdSeparatorCol), true);
    caps.AddListOfFeaturesSupportedCapability(separatorCol, {FeatureId(kMdCorvaneSeparator), FeatureId(kMdMediaCol)},
                                              true);
    // The tray is declared without first testing the interleaved sheets for one, unlike in the
    // transparency variant.
    caps.AddFeatureSupportedCapability(separatorMedia, FeatureId(kMdInputTray), false);
    caps.AddFeatureRequiredCapability(separatorMedia, FeatureId(kMdInputTray), true);
    const ListOfFeaturesRef supplemental = m_pIntegrator->GetSupplementalDefaultSettings();
    // Tray 1 is set on two paths, the interleaved sheets' media and the separators' own media, so
    // that both start from the same tray.
    MdSetDefault(supplemental, SettingIdentifier(kMdInterleavedSheetsCol, kMdMediaCol, kMdInputTray), kMdTray1);
    MdSetDefault(supplemental, SettingIdentifier(kMdSeparatorCol, kMdMediaCol, kMdInputTray), kMdTray1);
    if (IsSupported(SettingIdentifier(kMdInterleavedSheetsCol, kMdMediaCol, kMdTrayFeed))) {
        caps.AddFeatureSupportedCapability(separatorMedia, FeatureId(kMdTrayFeed), true);
        caps.AddOptionsCapability(SettingIdentifier(kMdSeparatorCol, kMdMediaCol, kMdTrayFeed), MdValues({9605, 9606}),
                                  true);
    }
    // Offers one end for each kind of sheet the device supports, in the order tested. With
    // interleaved sheets, job sheets and separator sheets the list is 8132, 8130, 8131; without
    // separator sheets it is 8132, 8130.
    std::vector<int> ends;
    if (IsSupported(SettingIdentifier(kMdInterleavedSheetsCol))) {
        ends.push_back(8132);  // "separator-end-of-page"
    }
    if (IsSupported(SettingIdentifier(kMdJobSheetsCol))) {
        ends.push_back(8130);  // "separator-end-of-job"
    }
    if (IsSupported(SettingIdentifier(kMdSeparatorSheets))) {
        ends.push_back(8131);  // "separator-end-of-set"
    }
    caps.AddOptionsCapability(SettingIdentifier(kMdSeparatorCol, kMdCorvaneSeparator), MdValues(ends), true);
}

void MiscDriverFeatureDataSource::IntegrateBlackAndWhiteSync()
{
    // All three conditions must hold: the product information reads exactly "Color", the level is
    // at least the minimum asked for, and the product is not on the exclusion list. The tests stop
    // at the first that fails, and the return leaves both sync features undeclared.
    if (m_productData.GetInfo(14) != CXString("Color") || !m_productData.IsAcceptableMinimumTKPTLevel(1.0) ||
        ProductIdLists::Contains(ProductIdLists::kNoBlackAndWhiteSync, m_productData.GetPrinterProductUniqueId())) {
        return;
    }
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    const std::vector<FeatureId> features{FeatureId(kMdDevSyncBlackAndWhite), FeatureId(kMdSyncBlackAndWhite)};
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), features, true);
    caps.AddListOfFeaturesRequiredCapability(SettingIdentifier(), features, true);
    const ListOfFeaturesRef defaults = m_pIntegrator->GetDefaultSettings();
    for (const tagFeatureEnum feature : {kMdDevSyncBlackAndWhite, kMdSyncBlackAndWhite}) {
        // "sync-bw-on", "sync-bw-off"; off by default.
        caps.AddOptionsCapability(SettingIdentifier(feature), MdValues({10301, kMdSyncBlackAndWhiteOff}), true);
        MdSetDefault(defaults, SettingIdentifier(feature), kMdSyncBlackAndWhiteOff);
    }
}

// ---- Following the capabilities ----

void MiscDriverFeatureDataSource::ProcessNotification(const INotification& notification,
                                                      std::uint32_t /*deliveryNumber*/)
{
    // A change can arrive between registration and integration. It is dropped rather than queued,
    // because there is no integrator yet to add anything to.
    if (m_pIntegrator == nullptr) {
        return;
    }
    RuleHandlerSupport::ForEachFeatureChange(notification, [this](const FeatureChangeNotification& change) {
        // The return leaves only the lambda, so one change from another settings instance is
        // skipped while the rest of the notification is still handled.
        if (change.GetSettingsInstanceId().GetSettingsEnum() != SETTINGS_CAPABILITIES) {
            return;
        }
        // Only the leaf is compared, not the path above it, so a change of the same feature inside
        // a collection also leads here. The update methods then ask about the job-level setting,
        // whatever the path was.
        const tagFeatureEnum leaf = change.GetSettingIdWithContext().GetLeafFeatureEnum();
        if (leaf == kMdCopies || leaf == kMdMsCopies) {
            UpdateCopiesSelection();
        } else if (leaf == kMdSheetCollate) {
            UpdateCollationSelection();
        } else if (leaf == kMdColorAdjustmentSet) {
            IntegrateColorOutputCorrection(false);
        }
    });
}

// Offered unless the DEVMODE carries every copy count the device takes and
// the device insists on its copies.
void MiscDriverFeatureDataSource::UpdateCopiesSelection()
{
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    // The lower bound is a throwaway output shared by both range calls; only the upper bounds are
    // compared. They start at 0, so if neither call wrote a bound they would compare as equal.
    std::int32_t lower = 0;
    std::int32_t copiesUpper = 0;
    std::int32_t msCopiesUpper = 0;
    caps.GetIntegerRange(SettingIdentifier(kMdCopies), lower, copiesUpper);
    caps.GetIntegerRange(SettingIdentifier(kMdMsCopies), lower, msCopiesUpper);
    // With required copies up to 999 and a DEVMODE limit of 999, nothing is added; with a limit of
    // 99 the selection is offered, as 99 is below 999. If copies are not required, it is offered
    // whatever the limits. The return adds nothing and also withdraws nothing added by an earlier
    // change.
    if (caps.IsRequired(SettingIdentifier(kMdCopies), true) && msCopiesUpper >= copiesUpper) {
        return;
    }
    caps.AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(kMdCopiesSelection), true);
    // Application, override and printer default; the application's by default.
    caps.AddOptionsCapability(SettingIdentifier(kMdCopiesSelection), MdValues({5400, 5401, 5402}), true);
    // Runs on each change that passes the test above, so the default is set to the application's
    // choice again each time.
    MdSetDefault(m_pIntegrator->GetDefaultSettings(), SettingIdentifier(kMdCopiesSelection), 5400);
}

void MiscDriverFeatureDataSource::UpdateCollationSelection()
{
    ICapabilitiesIntegrator& caps = m_pIntegrator->GetCapabilitiesIntegrator();
    // Here the requirement alone decides, as collation has no range to compare: a device that
    // insists on its sheet collation gets no selection.
    if (caps.IsRequired(SettingIdentifier(kMdSheetCollate), true)) {
        return;
    }
    caps.AddFeatureSupportedCapability(SettingIdentifier(), FeatureId(kMdCollationSelection), true);
    // Application, printer default, collated, uncollated; the application's by default.
    caps.AddOptionsCapability(SettingIdentifier(kMdCollationSelection), MdValues({8090, 8091, 8092, 8093}), true);
    MdSetDefault(m_pIntegrator->GetDefaultSettings(), SettingIdentifier(kMdCollationSelection), 8090);
}
