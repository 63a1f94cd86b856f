// The device interface's part in populating a data model: the model's
// capabilities document and constraint file, the driver's own features
// with their values, ranges and printer defaults, the identification of
// printer and driver, and the code-built constraints of the product.
#include <vector>

#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/dimensionfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "datamodel/translators/attributetranslatorenums.h"
#include "datamodel/translators/tkcaptranslator.h"
#include "deviceinterface/controllerfamilies.h"
#include "deviceinterface/deviceinterface.h"
#include "deviceinterface/deviceinterfaceconstraints.h"
#include "deviceinterface/jobstatus.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/criticalresource.h"
#include "toolbelt/dimension.h"
#include "toolbelt/driverversion.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printer.h"
#include "toolbelt/textresourceloader.h"

namespace {

using namespace DeviceInterfaceConstraints;
using DataModelIds::EQUAL_TO;
// Features the device interface's settings code names too.
using DeviceInterfaceSettings::kBookletMaking;
using DeviceInterfaceSettings::kBypassTabMargin;
using DeviceInterfaceSettings::kDeviceConnection;
using DeviceInterfaceSettings::kEnableTrimTopBottom;
using DeviceInterfaceSettings::kPadPrinting;
using DeviceInterfaceSettings::kPrintRate;
using DeviceInterfaceSettings::kPrintRatePpm;
using DeviceInterfaceSettings::kPrintRateUnit;
using DeviceInterfaceSettings::kSeparator;
using DeviceInterfaceSettings::kTabMarginShift;
using DeviceInterfaceSettings::kTabShiftUnits;
using DeviceInterfaceSettings::kTrimmingCol;
using DeviceInterfaceSettings::kTwoSidedTrimmer;


// Passed with kIntegrationContextId to the ScopedExecutionContext that surrounds the import of the
// capabilities document.
constexpr const char* kDeviceInterfaceIntegrationSource = "deviceinterface/deviceinterfaceintegration";
constexpr std::uint32_t kIntegrationContextId = 31579;

// The product data's file of the product's constraints.
constexpr std::int32_t kProductConstraintFile = 26;

// Driver capability bits that choose product defaults.
constexpr std::uint64_t kCapability40 = 0x40;
// Bits 0x40, 0x80 and 0x400 are tested as masks in ProductPrintQuality. One of them alone decides
// nothing there, because the product id must also be on the matching list.
constexpr std::uint64_t kCapability80 = 0x80;
// Takes effect only for a product on the kNoBannerSheet list; for other products the bit leaves
// the banner sheet alone.
constexpr std::uint64_t kCapabilityNoBanner = 0x200;
constexpr std::uint64_t kCapability400 = 0x400;

// Dimensions handed to the capabilities are in hundredths of a millimetre.
constexpr int kHundredthsOfMillimetre = 7;

// The colour-mode source's termination modes for the two bidi flags.
constexpr std::int32_t kColorModesPeriodicMode = 3;
// Cast to ThreadedBidi::_TerminationMode when the bidi flag asks for one-time queries; the
// periodic flag uses the constant above.
constexpr std::int32_t kColorModesOneTimeMode = 2;

// The number identifies the feature in the data model; the keyword beside it is only a note, so
// changing a number silently points the code at another feature.
constexpr tagFeatureEnum kJobNotification = tagFeatureEnum(1043);          // "tkdv-job-notification"
constexpr tagFeatureEnum kPrinterProductUid = tagFeatureEnum(543);         // "tkdv-printer-product-uid"
constexpr tagFeatureEnum kPrinterModelVersion = tagFeatureEnum(544);       // "tkdv-printer-model-version"
constexpr tagFeatureEnum kDriverVersionHigh = tagFeatureEnum(594);         // "tkdv-driver-version-high"
constexpr tagFeatureEnum kDriverVersionLow = tagFeatureEnum(595);          // "tkdv-driver-version-low"
constexpr tagFeatureEnum kDriverUniqueFilenameChars = tagFeatureEnum(596);  // "tkdv-driver-unique-filename-chars"
constexpr tagFeatureEnum kPrinterControllerFamily = tagFeatureEnum(285);   // "tkdv-printer-controller-family"
constexpr tagFeatureEnum kPrinterCompanyName = tagFeatureEnum(607);        // "tkdv-printer-company-name"
constexpr tagFeatureEnum kFinishingBindingEdge = tagFeatureEnum(840);      // "tkdv-finishing-binding-edge"
constexpr tagFeatureEnum kTrueGrayGraphics = tagFeatureEnum(663);          // "tkdv-true-gray-graphics"
constexpr tagFeatureEnum kAdvDocEncryption = tagFeatureEnum(1126);         // "tkdv-adv-doc-encryption"
constexpr tagFeatureEnum kDocumentEncryptionAllJobActual = tagFeatureEnum(1125);  // "installable-document-encryption-all-job-actual"
constexpr tagFeatureEnum kDocumentEncryptionActual = tagFeatureEnum(1069);  // "installable-document-encryption-actual"
constexpr tagFeatureEnum kBypassTrayMediaType = tagFeatureEnum(859);       // "tkdv-bypass-tray-media-type"
constexpr tagFeatureEnum kTabMediaOrderCount = tagFeatureEnum(1093);       // "tkdv-tab-media-order-count"
constexpr tagFeatureEnum kDriverCollateReq = tagFeatureEnum(1054);         // "tkdv-driver-collate-req"
constexpr tagFeatureEnum kXpsMirroredImage = tagFeatureEnum(1021);         // "tkdv-xps-mirrored-image"
constexpr tagFeatureEnum kJobAccountingSystemActual = tagFeatureEnum(938);  // "installable-job-accounting-system-actual"
constexpr tagFeatureEnum kJobAccountingSystemSelection = tagFeatureEnum(239);  // "tkdv-dev-job-accounting-system-selection"
constexpr tagFeatureEnum kJobAccountingFdiOptionActual = tagFeatureEnum(939);  // "installable-job-accounting-fdi-option-actual"
constexpr tagFeatureEnum kJobAccountingFdiOptionSelection = tagFeatureEnum(593);  // "tkdv-dev-job-accounting-fdi-option-selection"
constexpr tagFeatureEnum kPdlEncryptionEnabled = tagFeatureEnum(1057);     // "tkdv-pdl-encryption-enabled"
constexpr tagFeatureEnum kDocumentEncryptionCol = tagFeatureEnum(1067);    // "document-encryption-col"
constexpr tagFeatureEnum kEncryptionAlgorithm = tagFeatureEnum(1058);      // "encryption-algorithm"
constexpr tagFeatureEnum kKeyGenerationIteration = tagFeatureEnum(1070);   // "key-generation-iteration"
constexpr tagFeatureEnum kHashAlgorithm = tagFeatureEnum(1071);            // "hash-algorithm"
constexpr tagFeatureEnum kJobIdentification = tagFeatureEnum(931);         // "tkdv-job-identification"
// Read twice: its support decides whether a banner sheet can be offered as job identification, and
// its capability is removed for products that must not have one.
constexpr tagFeatureEnum kIntegrationJobSheets = tagFeatureEnum(706);                 // "job-sheets"
constexpr tagFeatureEnum kJobSheetsCol = tagFeatureEnum(707);              // "job-sheets-col"
constexpr tagFeatureEnum kJobSheetCount = tagFeatureEnum(1011);            // "job-sheet-count"
constexpr tagFeatureEnum kBookletTrimWidth = tagFeatureEnum(759);          // "booklet-trim-width"
constexpr tagFeatureEnum kEnableBookletTrim = tagFeatureEnum(970);         // "tkdv-enable-booklet-trim"
constexpr tagFeatureEnum kMediaType = tagFeatureEnum(212);                 // "media-type"

// The companies whose names the driver shows; every other is the maker's.
constexpr const char* kOtherCompanies[] = {"tkdv-printer-company-name-norvella", "tkdv-printer-company-name-marl",
                                           "tkdv-printer-company-name-velmar"};
// The starting value of the company lookup, so an unspecified or unlisted company ends up here.
constexpr const char* kMakerCompany = "tkdv-printer-company-name-tavik";

// The part of the driver's unique file names, given in two pieces.
constexpr const char* kUniqueFilenameCharsFirst = "q7";
constexpr const char* kUniqueFilenameCharsSecond = "3H";

// Turns keywords into values in the order given, as the vector that AddOptionsCapability takes.
// Since Value() makes a run-time value of an unknown keyword, a misspelled keyword is not rejected
// here but becomes an extra option.
std::vector<ValueId> OptionValues(tagFeatureEnum feature, std::initializer_list<const char*> keywords)
{
    std::vector<ValueId> values;
    for (const char* keyword : keywords) {
        values.push_back(Value(feature, keyword));
    }
    return values;
}

// Builds the two-level path from the installable options collection to the option. Support
// queries, capability links and defaults for installed options must use this path, not the bare
// feature.
SettingIdentifier InstallableOption(tagFeatureEnum option)
{
    return SettingIdentifier(kInstallableOptionsCol, option);
}

// Whether the model's product id is on the list.
bool IsListed(const char* list, const CXString& productId)
{
    return ProductIdLists::Contains(list, productId);
}

// The print quality the product's default asks for, or none.
const char* ProductPrintQuality(std::int32_t family, std::uint64_t capabilities, const CXString& productId)
{
    // The three tests run in rising priority and a later match overwrites an earlier one. With
    // bits 0x40 and an id on both the standard and the enhanced list, the second test sets
    // "standard" and the third replaces it with "enhanced".
    const char* quality = nullptr;
    // This test needs the family, the 0x80 bit and its own product list together; the two tests
    // below do not look at the family.
    if (family == ControllerFamilies::kTamarack && (capabilities & kCapability80) != 0 &&
        IsListed(ProductIdLists::kTamarackStandardQuality, productId)) {
        quality = "standard";
    }
    // The mask is 0x4C0, so any one of the three bits is enough.
    if ((capabilities & (kCapability40 | kCapability80 | kCapability400)) != 0 &&
        IsListed(ProductIdLists::kStandardQuality, productId)) {
        quality = "standard";
    }
    // The 0x400 bit is left out of this mask: with capabilities 0x400, 0x400 & 0xC0 is 0, so a
    // product on both lists keeps "standard".
    if ((capabilities & (kCapability40 | kCapability80)) != 0 && IsListed(ProductIdLists::kEnhancedQuality, productId)) {
        quality = "enhanced";
    }
    // Null means no rule matched; the caller then leaves the print quality default as it finds it.
    return quality;
}

}  // namespace

// Works in a fixed order: imported capabilities, colour modes and constraint file first, then the
// driver's own features, their options and defaults, and last the constraints in code. Later steps
// ask the capabilities what is supported, so moving a step ahead of the one that adds its feature
// changes the outcome.
void DeviceInterface::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // Only the addresses of the caller's integrators are kept, here and in
    // m_pCapabilitiesIntegrator; the members are usable no longer than those objects live.
    m_pSourceDataIntegrator = &integrator;
    ICapabilitiesIntegrator& capabilities = integrator.GetCapabilitiesIntegrator();
    m_pCapabilitiesIntegrator = &capabilities;
    // The guard lives until the function returns, so the remaining work, the family-specific calls
    // included, runs while it is held.
    const OwnedCriticalResource lock(m_lock);
    TextResourceLoader::Initialize(m_hPrinter, false);

    // The model's capabilities document.
    m_capabilitiesBuffer = m_devCapInterface.GetCapabilitiesDocument();
    // With an empty document the import is skipped and the rest still runs, so the support queries
    // below see only what the capabilities integrator already holds.
    if (m_capabilitiesBuffer.GetSize() != 0) {
        // The context ends with this block and so covers the translation only.
        const ScopedExecutionContext context(kIntegrationContextId, kDeviceInterfaceIntegrationSource,
                                             "DeviceInterface::IntegrateSourceData", __LINE__);
        const std::unique_ptr<TkcapTranslator> translator = integrator.GetTkcapTranslator(TkcapTranslator::ETKCAP_DRIVER);
        // The import uses the replace action, so it has to come before the driver adds features of
        // its own further down.
        translator->ImportFromBuffer(m_capabilitiesBuffer, E_INTERNAL_DATA_CURRENT_VERSION, E_ACTION_REPLACE);
    }

    // The colour modes: from the product data when no device was set up for
    // them, else from the device.
    if (m_iProductDataState != PRODUCT_DATA_INITIALIZED) {
        // Without product data there is no source for the colour modes and none are integrated.
        // The same holds when the state is initialized but the bidi flag is neither of the two
        // tested below.
        if (m_pProductData != nullptr) {
            m_tamarackVCDs.IntegrateFromProductData(*m_pProductData, &capabilities);
        }
    } else if (m_eBidiFlag == BIDI_FLAG_PERIODIC_REFRESH) {
        // The device is reached through m_strPort. The product data pointer is passed along
        // unchecked by this method, so it can be null here.
        m_tamarackVCDs.InitializeWithCapabilities(ThreadedBidi::_TerminationMode(kColorModesPeriodicMode), m_strPort,
                                                  m_pProductData, &capabilities);
    } else if (m_eBidiFlag == BIDI_FLAG_ONE_TIME_QUERIES) {
        m_tamarackVCDs.InitializeWithCapabilities(ThreadedBidi::_TerminationMode(kColorModesOneTimeMode), m_strPort,
                                                  m_pProductData, &capabilities);
    }

    // The product's constraint file.
    CXString constraintFile;
    // The null test comes first, so GetPath is only called on existing product data; a false
    // result skips the import.
    if (m_pProductData != nullptr && m_pProductData->GetPath(kProductConstraintFile, constraintFile)) {
        // The blank test trims a copy, so the importer receives the path exactly as the product
        // data gave it.
        CXString trimmed = constraintFile;
        if (!trimmed.Trim().IsEmpty()) {
            integrator.ImportXmlConstraints(constraintFile);
        }
    }

    // Without product data, the family and the company become the unspecified value and the names
    // stay empty. The code below can then use all four without testing the pointer again.
    const std::int32_t family = m_pProductData != nullptr ? m_pProductData->GetControllerFamily(true)
                                                          : std::int32_t(DataModelIds::VALUE_ENUM_UNSPECIFIED);
    const CXString modelName = m_pProductData != nullptr ? m_pProductData->GetModelName() : CXString();
    const CXString productId = m_pProductData != nullptr ? m_pProductData->GetPrinterProductUniqueId() : CXString();
    const std::int32_t company = m_pProductData != nullptr ? m_pProductData->GetCompanyName()
                                                           : std::int32_t(DataModelIds::VALUE_ENUM_UNSPECIFIED);
    // Read through the printer handle rather than from the product data, so it does not depend on
    // m_pProductData.
    const std::int32_t modelVersion = Printer::GetPrinterModelVersion(m_hPrinter);
    // The identifier without any feature stands for the top level: it is the place to which
    // job-wide features are added.
    const SettingIdentifier job;

    // The driver's features of the job.
    const auto supported = [&capabilities](const SettingIdentifier& setting) {
        // Asks the capabilities at the moment of the call and remembers nothing, so the same
        // question can be answered differently before and after a feature is added or removed.
        return capabilities.IsFeatureSupported(setting, true, true);
    };
    // The second test uses only the printer handle, so job notification can be added even when
    // there is no product data.
    const bool tracksJobs = (m_pProductData != nullptr && JobStatus::DoesPrinterTrackJobs(*m_pProductData)) ||
                            Printer::IsTavikRoamwellDriver(m_hPrinter);
    // Either reason is enough: a product with TKPT support, or any product of the kBasalt family.
    const bool bindingEdge = (m_pProductData != nullptr && m_pProductData->IsTKPTSupported()) ||
                             family == ControllerFamilies::kBasalt;
    // Decided by the product list alone. The result is kept and reused for the option list and the
    // default, without asking the capabilities again.
    const bool trueGray = IsListed(ProductIdLists::kTrueGrayGraphics, productId);
    // The list starts with the separator and gathers the conditional features, so that the same
    // set can be declared supported and required in one call each.
    std::vector<FeatureId> features{FeatureId(kSeparator)};
    if (tracksJobs) {
        features.emplace_back(kJobNotification);
    }
    for (const tagFeatureEnum feature : {kPrintPreview, kPrinterModelId, kPrinterProductUid, kPrinterModelVersion,
                                         kDriverVersionHigh, kDriverVersionLow, kDriverUniqueFilenameChars,
                                         kPrinterControllerFamily, kPrinterCompanyName}) {
        features.emplace_back(feature);
    }
    if (bindingEdge) {
        features.emplace_back(kFinishingBindingEdge);
    }
    if (trueGray) {
        features.emplace_back(kTrueGrayGraphics);
    }
    // Depends on the all-job option only. A printer that has just kDocumentEncryptionActual does
    // not get this feature here, though it does get the encryption defaults further down.
    if (supported(InstallableOption(kDocumentEncryptionAllJobActual))) {
        features.emplace_back(kAdvDocEncryption);
    }
    capabilities.AddListOfFeaturesSupportedCapability(job, features, true);
    // The features just declared supported are also declared required, from the same list; a
    // feature added to it gets both.
    capabilities.AddListOfFeaturesRequiredCapability(job, features, true);

    // The object is const, but it refers to the integrator's default settings, and the SetValue
    // calls made through it write those defaults.
    const ListOfFeaturesRef defaults = integrator.GetDefaultSettings();

    // The tab margins of the bypass tray.
    if (supported(SettingIdentifier(kBypassTrayMediaType))) {
        // All of the tab margin features hang on the bypass tray media type; without it, neither
        // their ranges nor their defaults are written.
        capabilities.AddListOfFeaturesSupportedCapability(
            job,
            {FeatureId(kTabMarginShift), FeatureId(kBypassTabMargin), FeatureId(kTabMediaOrderCount),
             FeatureId(kTabShiftUnits)},
            true);
        // Three of the four features are declared required; kBypassTabMargin is left as supported
        // only.
        for (const tagFeatureEnum feature : {kTabMediaOrderCount, kTabShiftUnits, kTabMarginShift}) {
            capabilities.AddListOfFeaturesRequiredCapability(job, {FeatureId(feature)}, true);
        }
        capabilities.AddOptionsCapability(
            SettingIdentifier(kBypassTabMargin),
            OptionValues(kBypassTabMargin,
                         {"tkdv-priv-ui-bypass-tab-margin-none", "tkdv-priv-ui-bypass-tab-margin-inches",
                          "tkdv-priv-ui-bypass-tab-margin-mm", "tkdv-priv-ui-bypass-tab-margin-custom"}),
            true);
        // The range runs from 0 to 15 mm, since 1500 hundredths of a millimetre are 15 mm. Both
        // bounds must use the same unit constant as the default below.
        capabilities.AddDimensionRangeCapability(SettingIdentifier(kTabMarginShift),
                                                 Dimension(0, kHundredthsOfMillimetre),
                                                 Dimension(1500, kHundredthsOfMillimetre));
        // The default set below, 3, lies inside this range; a change of the bounds has to keep it
        // there.
        capabilities.AddIntegerRangeCapability(SettingIdentifier(kTabMediaOrderCount), 0, 99);
        capabilities.AddOptionsCapability(SettingIdentifier(job, kTabShiftUnits),
                                          OptionValues(kTabShiftUnits, {"drv-units-inches", "drv-units-millimeters"}),
                                          true);
        defaults.GetDimensionFeature(FeatureId(kTabMarginShift)).SetValue(Dimension(0, kHundredthsOfMillimetre));
        defaults.GetOptionFeature(FeatureId(kBypassTabMargin))
            .SetValue(Value(kBypassTabMargin, "tkdv-priv-ui-bypass-tab-margin-none"), true, false);
        defaults.GetIntegerFeature(FeatureId(kTabMediaOrderCount)).SetValue(3);
        // The starting unit follows the system's paper size convention. Both keywords are in the
        // option list offered above, so either result is a valid choice.
        defaults.GetOptionFeature(FeatureId(kTabShiftUnits))
            .SetValue(Value(kTabShiftUnits, OperatingSystem::UseEnglishPaperSizes() ? "drv-units-inches"
                                                                                         : "drv-units-millimeters"),
                      true, false);
    }

    // Print rate, collation request and mirrored XPS output.
    capabilities.AddListOfFeaturesSupportedCapability(
        job,
        {FeatureId(kPrintRate), FeatureId(kPrintRatePpm), FeatureId(kPrintRateUnit),
         FeatureId(kDriverCollateReq)},
        true);
    // This runs before mirroredImage is queried below; that query decides whether the "ms-off"
    // default is written.
    capabilities.AddListOfFeaturesSupportedCapability(job, {FeatureId(kXpsMirroredImage)}, true);
    capabilities.AddOptionsCapability(SettingIdentifier(kXpsMirroredImage),
                                      OptionValues(kXpsMirroredImage, {"ms-off", "ms-on"}), true);
    // Pages per minute is the only unit offered, so this feature leaves nothing to choose.
    capabilities.AddOptionsCapability(SettingIdentifier(kPrintRateUnit),
                                      OptionValues(kPrintRateUnit, {"pages-per-min"}), true);
    capabilities.AddOptionsCapability(SettingIdentifier(kDriverCollateReq),
                                      OptionValues(kDriverCollateReq, {"Enabled", "Disabled"}), true);

    // The accounting selections follow the installed accounting options.
    const struct {
        // The installed option whose support decides whether the entry is handled at all.
        tagFeatureEnum actual;
        // The feature added to the installable options collection and linked to the installed
        // option.
        tagFeatureEnum selection;
        // Keyword of the default, looked up as a value of the selection and not of the installed
        // option.
        const char* initial;
    } accounting[] = {
        {kJobAccountingSystemActual, kJobAccountingSystemSelection, "none"},
        {kJobAccountingFdiOptionActual, kJobAccountingFdiOptionSelection, "not-installed"},
    };
    for (const auto& entry : accounting) {
        // The two entries are independent: a printer may have the accounting system but not the
        // FDI option, and then only the first selection is added.
        if (supported(InstallableOption(entry.actual))) {
            capabilities.AddListOfFeaturesSupportedCapability(SettingIdentifier(kInstallableOptionsCol),
                                                              {FeatureId(entry.selection)}, true);
            // The selection gets no option list of its own in this method; the link to the
            // installed option takes that place. Its first argument is the selection, its second
            // the installed option.
            capabilities.LinkCapabilities(InstallableOption(entry.selection), InstallableOption(entry.actual));
            // The selection sits inside a collection, so its default is reached by the full path
            // instead of by the feature id alone.
            defaults.GetOptionFeatureFromContext(InstallableOption(entry.selection))
                .SetValue(Value(entry.selection, entry.initial), true, false);
        }
    }

    // Document encryption.
    if (supported(InstallableOption(kDocumentEncryptionActual)) ||
        supported(InstallableOption(kDocumentEncryptionAllJobActual))) {
        // Either encryption option opens this block. PDL encryption starts switched off and the
        // algorithm at "none", while the iteration count and hash get starting values as well.
        capabilities.AddListOfFeaturesSupportedCapability(job, {FeatureId(kPdlEncryptionEnabled)}, true);
        defaults.GetBooleanFeature(FeatureId(kPdlEncryptionEnabled)).SetValue(false);
        defaults.GetOptionFeatureFromContext(SettingIdentifier(kDocumentEncryptionCol, kEncryptionAlgorithm))
            .SetValue(Value(kEncryptionAlgorithm, "none"), true, false);
        defaults.GetIntegerFeatureFromContext(SettingIdentifier(kDocumentEncryptionCol, kKeyGenerationIteration))
            .SetValue(1);
        defaults.GetOptionFeatureFromContext(SettingIdentifier(kDocumentEncryptionCol, kHashAlgorithm))
            .SetValue(Value(kHashAlgorithm, "sha-256"), true, false);
    }

    // Option lists of the driver's features.
    const auto offer = [&capabilities](tagFeatureEnum feature, std::initializer_list<const char*> keywords) {
        // Handles features at the top level only, because it builds the path from the feature
        // alone; nested features such as the trimming options call AddOptionsCapability
        // themselves.
        capabilities.AddOptionsCapability(SettingIdentifier(feature), OptionValues(feature, keywords), true);
    };
    // These four are asked again instead of reusing tracksJobs and bindingEdge, so a feature that
    // is supported through another source, such as the imported document, also gets its options
    // and default.
    const bool notification = supported(SettingIdentifier(kJobNotification));
    const bool binding = supported(SettingIdentifier(kFinishingBindingEdge));
    const bool encryption = supported(SettingIdentifier(kAdvDocEncryption));
    const bool mirroredImage = supported(SettingIdentifier(kXpsMirroredImage));
    if (notification) {
        offer(kJobNotification, {"tkdv-notification-off", "tkdv-notification-on"});
    }
    offer(kPrintPreview, {"tkdv-printpreview-on", "tkdv-printpreview-off"});
    if (binding) {
        offer(kFinishingBindingEdge, {"bind-automatic", "bind-on-long-edge", "bind-on-short-edge"});
    }
    if (encryption) {
        offer(kAdvDocEncryption, {"doc-encryption-on", "doc-encryption-off"});
    }
    // Uses the product list result directly, unlike the neighbouring tests, which use the
    // capabilities' answer.
    if (trueGray) {
        offer(kTrueGrayGraphics, {"Disabled", "Enabled"});
    }
    capabilities.AddListOfFeaturesSupportedCapability(job, {FeatureId(kJobIdentification)}, true);
    // Both conditions must hold. A listed product with bits 0x280 qualifies, as 0x280 & 0x200 is
    // 0x200; the same product with 0x80 keeps its banner sheet.
    const bool bannerRemoved =
        IsListed(ProductIdLists::kNoBannerSheet, productId) && (m_ullDriverCapabilityBits & kCapabilityNoBanner) != 0;
    // Includes bannerRemoved itself, so the result does not depend on the removal that follows.
    const bool bannerSheet = supported(SettingIdentifier(kIntegrationJobSheets)) && !bannerRemoved;
    if (bannerRemoved) {
        // Takes job-sheets out of the capabilities altogether, so later code that asks for it sees
        // it as unsupported, beyond the job identification handled here.
        capabilities.RemoveFeatureCapability(SettingIdentifier(kIntegrationJobSheets));
    }
    // The values are gathered first because the list depends on the printer. With a banner sheet
    // but no job sheet count it holds three: banner sheet, first page, all pages.
    std::vector<ValueId> identification;
    if (bannerSheet) {
        identification.push_back(Value(kJobIdentification, "print-id-banner-sheet"));
    }
    identification.push_back(Value(kJobIdentification, "print-id-first-page"));
    identification.push_back(Value(kJobIdentification, "print-id-all-pages"));
    // Looks at the count inside job-sheets-col, a different feature from job-sheets, so
    // bannerRemoved plays no part in this test.
    if (supported(SettingIdentifier(kJobSheetsCol, kJobSheetCount))) {
        identification.push_back(Value(kJobIdentification, "custom-banner-sheet"));
    }
    capabilities.AddOptionsCapability(SettingIdentifier(kJobIdentification), identification, true);

    // Printer defaults of those features.
    const auto setDefault = [&defaults](tagFeatureEnum feature, const char* keyword) {
        // The keyword is resolved for the same feature it is stored in. Nothing checks here that
        // the value was offered, so keep these keywords in step with the option lists above.
        defaults.GetOptionFeature(FeatureId(feature)).SetValue(Value(feature, keyword), true, false);
    };
    // Without a banner sheet no default is written for job identification, because the value would
    // not be among those offered.
    if (bannerSheet) {
        setDefault(kJobIdentification, "print-id-banner-sheet");
    }
    if (binding) {
        setDefault(kFinishingBindingEdge, "bind-automatic");
    }
    if (encryption) {
        setDefault(kAdvDocEncryption, "doc-encryption-off");
    }
    if (mirroredImage) {
        setDefault(kXpsMirroredImage, "ms-off");
    }
    if (trueGray) {
        // The default is "Enabled" although "Disabled" is offered first: the order of an option
        // list does not pick the default.
        setDefault(kTrueGrayGraphics, "Enabled");
    }
    // The pointer doubles as the condition, so a product without a rule skips the call and no null
    // keyword reaches Value().
    if (const char* quality = ProductPrintQuality(family, m_ullDriverCapabilityBits, productId)) {
        setDefault(kPrintQualityLevel, quality);
    }

    // The company the driver names: one of the maker's partners, else the maker.
    ValueId companyValue = Value(kPrinterCompanyName, kMakerCompany);
    for (const char* other : kOtherCompanies) {
        // Compares enum numbers, not names. If the company equals the number of the second
        // keyword, that value replaces the maker's; the loop may run on, as the value assigned is
        // the company's own in any case.
        if (company == Value(kPrinterCompanyName, other).GetValueEnum()) {
            companyValue = ValueId(DataModelIds::tagValueEnum(company));
        }
    }
    // The default and the only option are the same value, so the company cannot be changed to
    // another one.
    defaults.GetOptionFeature(FeatureId(kPrinterCompanyName)).SetValue(companyValue, true, false);
    capabilities.AddOptionsCapability(SettingIdentifier(kPrinterCompanyName), {companyValue}, true);

    // Booklet trimming.
    if (supported(SettingIdentifier(kFinishingsCol, kBookletMaking, kBookletTrimWidth))) {
        // The question is asked about the trim width inside booklet making, but the switch for it
        // is added at the top level.
        capabilities.AddListOfFeaturesSupportedCapability(job, {FeatureId(kEnableBookletTrim)}, true);
        offer(kEnableBookletTrim, {"tkdv-trim"});
    }
    if (supported(InstallableOption(kTwoSidedTrimmer))) {
        // The positions in this array matter, because the loop for the defaults picks its places
        // by index.
        const SettingIdentifier places[] = {job, SettingIdentifier(kFinishingsCol, kTrimmingCol),
                                            SettingIdentifier(kFinishingsCol, kBookletMaking),
                                            SettingIdentifier(kPadPrinting)};
        const std::vector<ValueId> trim = OptionValues(kEnableTrimTopBottom, {"tkdv-trim-top-bottom"});
        for (const SettingIdentifier& place : places) {
            // The feature is added to each of the four places before its options are set there,
            // under the path made of the place and the feature.
            capabilities.AddListOfFeaturesSupportedCapability(place, {FeatureId(kEnableTrimTopBottom)}, true);
            capabilities.AddOptionsCapability(SettingIdentifier(place, kEnableTrimTopBottom), trim, true);
        }
        // Index 2, the booklet making collection, is left out, so it gets the option but no
        // default here. Inserting or reordering places means adjusting these indexes.
        for (const SettingIdentifier& place : {places[0], places[1], places[3]}) {
            defaults.GetOptionFeatureFromContext(SettingIdentifier(place, kEnableTrimTopBottom))
                .SetValue(ValueId(DataModelIds::VALUE_ENUM_UNSPECIFIED), true, false);
        }
    }

    // Identification of printer and driver.
    std::uint32_t versionHigh = 0;
    std::uint32_t versionLow = 0;
    // Fills both numbers from the version the driver was built with, so the two features describe
    // the driver and not the printer.
    gkoCurrentBuildDriverVersion.GetLongComponents(versionHigh, versionLow);
    // Without product data this and the product id below are written as empty strings.
    defaults.GetStringFeature(FeatureId(kPrinterModelId)).SetValue(modelName);
    defaults.GetStringFeature(FeatureId(kPrinterProductUid)).SetValue(productId);
    defaults.GetIntegerFeature(FeatureId(kPrinterModelVersion)).SetValue(modelVersion);
    // The version parts are unsigned while the feature takes a signed 32-bit integer, hence the
    // cast; a part above 2147483647 would not keep its value.
    defaults.GetIntegerFeature(FeatureId(kDriverVersionHigh)).SetValue(static_cast<std::int32_t>(versionHigh));
    defaults.GetIntegerFeature(FeatureId(kDriverVersionLow)).SetValue(static_cast<std::int32_t>(versionLow));
    // Each piece is wrapped in a CXString because two plain character pointers cannot be added.
    defaults.GetStringFeature(FeatureId(kDriverUniqueFilenameChars))
        .SetValue(CXString(kUniqueFilenameCharsFirst) + CXString(kUniqueFilenameCharsSecond));
    defaults.GetBooleanFeature(FeatureId(kSeparator)).SetValue(false);
    setDefault(kDeviceConnection, "device-connection-none");
    // Tested because job notification may be unsupported, whereas print preview below was added
    // for every printer.
    if (notification) {
        setDefault(kJobNotification, "tkdv-notification-on");
    }
    setDefault(kPrintPreview, "tkdv-printpreview-on");

    // Where the effective media type and size option live, in any context.
    m_effectiveMediaTypeSetting =
        SettingIdentifier(DataModelIds::FEATURE_ENUM_ANY, kEffectiveCol, kMediaCol, kMediaType);
    // Differs from the media type path only in its last step. Nothing is looked up here; the paths
    // are stored in members, with the first step left open to match any feature.
    m_effectiveMediaSizeOptionSetting =
        SettingIdentifier(DataModelIds::FEATURE_ENUM_ANY, kEffectiveCol, kMediaCol, kMediaSizeOption);

    IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
    // The common constraints are added for every family and before the switch below, so the family
    // code adds to them rather than replacing them.
    AddCommonConstraints(constraints);
    IntegrateSourceDataCommon(integrator);

    // The controller family is the model's own and the only choice.
    const ValueId familyValue{DataModelIds::tagValueEnum(family)};
    // Without product data the unspecified value becomes both the default and the single option.
    defaults.GetOptionFeature(FeatureId(kPrinterControllerFamily)).SetValue(familyValue, true, false);
    capabilities.AddOptionsCapability(SettingIdentifier(kPrinterControllerFamily), {familyValue}, true);

    // Chooses the family's own step. The method names do not always follow the enum: kTamarack
    // leads to the Corvane method and kQuilln to the production one.
    switch (family) {
    case ControllerFamilies::kTamarack:
        IntegrateSourceDataCorvane(integrator);
        break;
    case ControllerFamilies::kHalcyon:
        IntegrateSourceDataHalcyon(integrator);
        break;
    case ControllerFamilies::kQuilln:
        IntegrateSourceDataProduction(integrator);
        break;
    case ControllerFamilies::kBasalt:
        IntegrateSourceDataBasaltController(integrator);
        break;
    case ControllerFamilies::kObelisk:
    case ControllerFamilies::kLudgate:
        IntegrateSourceDataObelisk(integrator);
        break;
    // Any other family stops at the common constraints and whatever the constraint file brought
    // in.
    default:
        break;
    }

    // This id comes from the product data, the one tested below from the printer's ini file. They
    // are separate sources, so either test can hold without the other. The universal constraints
    // come on top of those of the family.
    if (productId == CXString(kUniversalProductId)) {
        AddUniversalConstraints(constraints);
    }
    // A printer set up as the universal driver offers no configuration file.
    if (Printer::GetPrinterProductUniqueIdFromIniFile(m_hPrinter) == CXString(kUniversalProductId)) {
        // The trigger holds in every job, so the target applies without exception: the
        // configuration file must stay unspecified. The options are the defaults, so neither
        // Hidden() nor DisabledControls() is asked for.
        AddConstraint(constraints, Always(),
                      Condition(ConstrainableFeature(kDevConfigurationFile), EQUAL_TO,
                                DataModelIds::VALUE_ENUM_UNSPECIFIED, ConditionOptions()));
        // A definition takes one target, so the button that generates the file needs a constraint
        // of its own with the same trigger.
        AddConstraint(constraints, Always(),
                      Condition(ConstrainableFeature(kDevGenerateConfigFileButton), EQUAL_TO,
                                DataModelIds::VALUE_ENUM_UNSPECIFIED, ConditionOptions()));
    }
}

// Reached for the kTamarack family. It passes on the whole integrator, not just its constraints
// part as the Halcyon method does.
void DeviceInterface::IntegrateSourceDataCorvane(SourceDataIntegratorInterfaces& integrator)
{
    AddCorvaneConstraints1(integrator);
}

// Reached for the kHalcyon family, after the common constraints are already in place.
void DeviceInterface::IntegrateSourceDataHalcyon(SourceDataIntegratorInterfaces& integrator)
{
    AddCommonHalcyonConstraints(integrator.GetConstraintsIntegrator());
}

// The families below have no constraints of their own in code; their rules
// come from the product's constraint file.
void DeviceInterface::IntegrateSourceDataProduction(SourceDataIntegratorInterfaces& integrator)
{
    integrator.GetConstraintsIntegrator();
}

// Reached for the kBasalt family, which also gets the finishing binding edge earlier in
// IntegrateSourceData.
void DeviceInterface::IntegrateSourceDataBasaltController(SourceDataIntegratorInterfaces& integrator)
{
    integrator.GetConstraintsIntegrator();
}

// Serves both kObelisk and kLudgate, so a rule added here would apply to the two families alike.
void DeviceInterface::IntegrateSourceDataObelisk(SourceDataIntegratorInterfaces& integrator)
{
    integrator.GetConstraintsIntegrator();
}

// Hands over the same constraints that IntegrateSourceData adds directly for the universal product
// id; running both on one integrator would add them twice.
void DeviceInterface::IntegrateSourceDataUniversal(SourceDataIntegratorInterfaces& integrator)
{
    AddUniversalConstraints(integrator.GetConstraintsIntegrator());
}
