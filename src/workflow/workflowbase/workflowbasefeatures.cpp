// What the workflow base itself brings to every data model: its own
// features (operating system, printer language, renderer, driver base,
// printer name and the workflow switches) with their values, the interface
// languages, the constraints that freeze the administrator's device
// settings on the device sheets, and the administrator's common
// configuration applied to the current and the default settings.
#include <algorithm>
#include <memory>
#include <vector>

#include "complugins/featureservices/commonfeatureconfigmgr.h"
#include "complugins/featureservices/configurationentry.h"
#include "complugins/savedsettings/savedsettingsconstraints.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/disablecondition.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/attributes/valueid.h"
#include "datamodel/datamodeldll/attributestringconverter.h"
#include "datamodel/datamodeldll/datamodelmanager.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/idefaultsettings.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/booleanfeatureref.h"
#include "datamodel/featureref/integerfeatureref.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/listofvaluesref.h"
#include "datamodel/featureref/optioncapability.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/featureref/stringfeatureref.h"
#include "toolbelt/accountidsourcemanager.h"
#include "toolbelt/attributebytesid.h"
#include "toolbelt/devicesettingsmanager.h"
#include "toolbelt/environmentvariables.h"
#include "toolbelt/formatstring.h"
#include "toolbelt/operatingsystem.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/registrykey.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/tvksharedptr.h"
#include "toolbelt/user.h"
#include "workflow/workflowbase/workflowbase.h"
#include "workflow/workflowbase/workflowkeywords.h"

using namespace DataModelIds;
using namespace WorkflowKeywords;

namespace {

// Feature numbers are kept as plain integers throughout and become the enumeration here. The cast
// does no check, so a wrong number passes silently and names some other feature or none.
constexpr tagFeatureEnum WbfF(std::int32_t feature)
{
    return static_cast<tagFeatureEnum>(feature);
}

ValueId WbfV(std::int32_t value)
{
    return ValueId(static_cast<tagValueEnum>(value));
}

// Builds a setting from the feature alone, with no parent. Settings that sit under another feature
// are built with two numbers instead, as the device-sheet constraints do with 926.
SettingIdentifier WbfS(std::int32_t feature)
{
    return SettingIdentifier(WbfF(feature));
}

// The values keep the order they are written in, and duplicates are not dropped.
std::vector<ValueId> WbfValues(std::initializer_list<std::int32_t> numbers)
{
    std::vector<ValueId> values;
    for (const std::int32_t number : numbers) {
        values.push_back(WbfV(number));
    }
    return values;
}

// The driver's fixed version, the first part of the version text.
const char* const kWbfDriverVersion = "5.645.5.0N 2018.11.07";
// The product information item that says whether the product prints colour.
constexpr std::int32_t kWbfColorInfoItem = 14;

// The operating-system values by the platform's kind (3 to 29).
constexpr std::int32_t kWbfOperatingSystems[] = {
    7331,  7332,  7336,  7333,  7337,  7335,  7338,  7339,  7340,  7341,  7342,  11210, 11211, 11011,
    11012, 11024, 11025, 11194, 11193, 11198, 11197, 11196, 11195, 11199, 11200, 7343,  7334,
};
// The kind that belongs to index 0. The table has 27 entries, so the last index, 26, belongs to
// kind 29. A value inserted in the middle would shift the kinds after it.
constexpr std::int32_t kWbfFirstOperatingSystem = 3;

// Kind 5 gives index 2 and so 7336. Kind 2 gives index -1 and kind 30 gives index 27; both fall
// outside the table and yield "unspecified" rather than a read past its ends.
std::int32_t WbfOperatingSystemValue()
{
    const std::int32_t type = OperatingSystem::GetCurrentOS();
    const std::int32_t index = type - kWbfFirstOperatingSystem;
    if (index < 0 || index >= static_cast<std::int32_t>(std::size(kWbfOperatingSystems))) {
        return kUnspecified;
    }
    return kWbfOperatingSystems[index];
}

// The printer language of the driver's PDL bits: its value, its renderer
// and the creator value a document made with it carries.
struct WbfPdl {
    // One single bit per row, compared for equality after masking and not tested as a flag.
    std::uint64_t bits;
    std::int32_t pdl;
    std::int32_t renderer;
    std::int32_t creator;
};
constexpr WbfPdl kWbfPdls[] = {
    {0x40, 7360, 9405, 8828},   {0x80, 7361, 9405, 8826},    {0x100, 7362, 9405, 8829},
    {0x200, 7363, 9406, 8825},  {0x400, 7364, 9407, 8830},   {0x80000, 7365, 9407, 8831},
};
// The union of the bits in the table: 0x40 to 0x400 make 0x7C0, and 0x80000 is added. A new row
// needs its bit here too, or the lookup masks it away and never finds the row.
constexpr std::uint64_t kWbfPdlMask = 0x807C0;
constexpr std::int32_t kWbfPcl5ColorCreator = 8827;

// Exactly one language bit must be set. Capabilities of 0x4081 mask to 0x80 and find the second
// row; 0xC0 has two language bits, equals no row and gives null. Callers must test for null. The
// pointer refers to the constant table, so nobody frees it.
const WbfPdl* WbfPdlOf(std::uint64_t capabilities)
{
    const std::uint64_t masked = capabilities & kWbfPdlMask;
    for (const WbfPdl& pdl : kWbfPdls) {
        if (pdl.bits == masked) {
            return &pdl;
        }
    }
    return nullptr;
}

// The driver base of the capabilities: by exact low bits for the options,
// by bit tests for the values. Neither found: "unspecified" (the feature
// then claims no base).
constexpr std::int32_t kWbfBaseUnidrv = 7391;
constexpr std::int32_t kWbfBasePscript = 7393;
constexpr std::int32_t kWbfBaseVista = 7394;

// Compares the four low bits as a whole, so combinations count as unknown: 1 gives 7391, but 3
// gives "unspecified". The third base needs both of its bits, 4 and 8.
std::int32_t WbfBaseOption(std::uint64_t capabilities)
{
    switch (capabilities & 0xF) {
    case 1:
        return kWbfBaseUnidrv;
    case 2:
        return kWbfBasePscript;
    case 12:
        return kWbfBaseVista;
    default:
        return kUnspecified;
    }
}

// Here the order of the tests decides when several bits are set: 3 gives 7391 because bit 1 is
// asked first, and 6 gives 7393. Either of the bits 4 and 8 is enough for 7394.
std::int32_t WbfBaseValue(std::uint64_t capabilities)
{
    if ((capabilities & 0x1) != 0) {
        return kWbfBaseUnidrv;
    }
    if ((capabilities & 0x2) != 0) {
        return kWbfBasePscript;
    }
    if ((capabilities & 0xC) != 0) {
        return kWbfBaseVista;
    }
    return kUnspecified;
}

// Tested on its own and outside the language mask, so it does not disturb the language lookup. Set
// means value 7450, clear means 7451, both for the option offered and for the value written.
constexpr std::uint64_t kWbfInboxBit = 0x4000;

// The switches that start false and true.
constexpr std::int32_t kWbfSwitchesOff[] = {665, 720, 664, 941, 978, 745, 822, 781};
constexpr std::int32_t kWbfSwitchesOn[] = {782, 783, 785, 786, 787, 788, 789, 790, 791,
                                          792, 801, 793, 794, 795, 1062, 1097};

// The standing trigger of the configuration's constraints.
Condition WbfStanding()
{
    return SavedSettingsConstraints::Standing();
}

// The setting a device entry of the configuration names; false when its
// path does not convert.
bool WbfDeviceEntrySetting(const ConfigurationEntry& entry, SettingIdentifier& setting)
{
    // Three sources are tried in order: a setting the entry already carries, then the bare feature
    // number when there is no path, then the path converted from text. The first two cannot fail;
    // after a false result the content of the output setting must not be relied on.
    if (entry.m_bHasSetting) {
        setting = entry.m_setting;
        return true;
    }
    if (entry.m_strSettingPath.IsEmpty()) {
        setting = WbfS(entry.m_iFeature);
        return true;
    }
    return AttributeStringConverter().CreateFeatureIdWithContextFromAttributeString(entry.m_strSettingPath, setting);
}

// Scopes 2 and 3 both count as device entries. Job entries are handled by the other loader, which
// tests for its own scope constant.
bool WbfIsDeviceEntry(const ConfigurationEntry& entry)
{
    return entry.m_iScope == 2 || entry.m_iScope == 3;
}

// Numbers up to 1 do not name a feature in an entry. For such an entry the last feature of its
// setting stands in, so that an entry given by path can still match a feature filter.
std::int32_t WbfEntryFeature(const ConfigurationEntry& entry, const SettingIdentifier& setting)
{
    return entry.m_iFeature > 1 ? entry.m_iFeature : setting.GetLeafFeatureEnum();
}

// A list entry leaves the list with one item, the configured value.
void WbfApplyListEntry(FeatureServices& services, const SettingIdentifier& setting, const ConfigurationEntry& entry)
{
    // The old items go first, since the new one is added to what the list holds. Unlike an option
    // entry, the value is not checked against the capabilities here.
    ListOfValuesRef list = services.GetListOfValues(setting);
    list.DeleteAllItems();
    list.CreateOptionFeature().SetValue(WbfV(entry.m_eValue), true, false);
    list.SetIsSpecified(true, false);
}

// An option entry applies when the option capability takes the value.
bool WbfApplyOptionEntry(FeatureServices& services, const SettingIdentifier& setting, const ConfigurationEntry& entry)
{
    OptionFeatureRef option = services.GetOptionFeature(setting);
    const std::unique_ptr<const OptionCapability> capability = option.GetOptionCapabilities();
    // A missing capability is treated like an unsupported value: the setting keeps what it had,
    // and the caller gets false.
    if (capability == nullptr || !capability->ValueIsSupported(WbfV(entry.m_eValue))) {
        return false;
    }
    option.SetValue(WbfV(entry.m_eValue), true, false);
    return true;
}

}  // namespace

// ---- The workflow's own features ----

void WorkflowBase::IntegrateWorkflowCapabilities()
{
    // The integrator pointer is set in IntegrateSourceData just before this call; without it there
    // is nothing to add to.
    if (m_pSourceDataIntegrator == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& caps = m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
    // An exact comparison with the text "Color"; any other answer, an empty one included, makes
    // the product monochrome. SetWorkflowFeatureValues repeats the same test, and the two must
    // agree so that the value written is among the options offered.
    const bool color = m_productData.GetInfo(kWbfColorInfoItem) == CXString("Color");
    std::vector<FeatureId> features;
    for (const std::int32_t feature : {230, 231, 973, 665, 720, 664, 941, 978, 745, 822, 781, 650, 232, 749, 233, 255,
                                       kInbox, 545, 752, 1073, 1074}) {
        features.emplace_back(WbfF(feature));
    }
    // Depends on what the integrator reports at this moment, so page layout, and job sheets below,
    // count only if they are already known when this runs.
    if (caps.IsFeatureSupported(WbfS(kPageLayout), true, true)) {
        features.emplace_back(WbfF(kSmart2Up));
    }
    features.emplace_back(WbfF(kGreenFeatures));
    if (caps.IsFeatureSupported(WbfS(kJobSheets), true, true)) {
        features.emplace_back(WbfF(kGreenBannerPage));
    }
    features.emplace_back(WbfF(kShareDiagnosticData));
    features.emplace_back(WbfF(kDevSettingsMode));
    if (color) {
        for (const std::int32_t feature : {652, 838, 658, 659, 660}) {
            features.emplace_back(WbfF(feature));
        }
    }
    for (const std::int32_t feature : {1050, 1062, 256, 257, 259, 260}) {
        features.emplace_back(WbfF(feature));
    }
    // A default-constructed identifier names no feature and stands for the top level of the job.
    // The same list is registered as supported and as required, so a feature added to it becomes
    // mandatory as well.
    const SettingIdentifier job;
    caps.AddListOfFeaturesSupportedCapability(job, features, true);
    caps.AddListOfFeaturesRequiredCapability(job, features, true);

    const std::uint64_t capabilities = GetDriverCapabilities(m_hPrinter);
    const WbfPdl* pdl = WbfPdlOf(capabilities);
    const auto options = [&caps](std::int32_t feature, const std::vector<ValueId>& values) {
        caps.AddOptionsCapability(WbfS(feature), values, false);
    };
    // Turns names into value ids through the integrator, for values that have a text rather than a
    // fixed number. The names are looked up for the given feature, so the same text under another
    // feature is a separate request.
    const auto named = [&caps](std::int32_t feature, std::initializer_list<const char*> names) {
        std::vector<ValueId> values;
        for (const char* name : names) {
            values.push_back(caps.GetValueIdForStringValue(FeatureId(WbfF(feature)), CXString(name)));
        }
        return values;
    };
    // From here to the inbox option, a single value is offered per feature: these describe the
    // driver and its system, and leave the user nothing to choose. SetWorkflowFeatureValues works
    // them out again from the same sources.
    options(kOperatingSystem, WbfValues({WbfOperatingSystemValue()}));
    options(kColorCapability, WbfValues({color ? 7420 : 7421}));
    options(kDriverPdl, WbfValues({pdl != nullptr ? pdl->pdl : kUnspecified}));
    options(kDriverRenderer, WbfValues({pdl != nullptr ? pdl->renderer : kUnspecified}));
    options(kBaseKit, WbfValues({WbfBaseOption(capabilities)}));
    options(kInbox, WbfValues({(capabilities & kWbfInboxBit) != 0 ? 7450 : 7451}));
    // The printer's name is known only at run time, so its value id is requested from the
    // integrator. The id is kept in a member because SetWorkflowFeatureValues later writes it as
    // the setting's value; this method therefore has to run first.
    const ValueId printerName =
        caps.GetValueIdForStringValue(FeatureId(WbfF(kPrinterName)), RunTimeValueName(m_strPrinterName), m_strPrinterName);
    m_ePrinterNameValue = printerName.GetValueEnum();
    options(kPrinterName, {printerName});
    options(kUiOkOrApplyResult, named(kUiOkOrApplyResult, {kUiAccepted, kUiRejectedTooMuchData}));
    options(kGreenFeatures, WbfValues({9780, 9781}));
    options(kGreenBannerPage, WbfValues({9800, 9801}));
    options(kShareDiagnosticData, WbfValues({kShareEnabled, kShareDisabled}));
    options(kDevSettingsMode, WbfValues({11289, 11290, 11291, 11292}));
    options(kSmartProof, WbfValues({9790, 9791}));
    options(kSmart2Up, WbfValues({9795, 9796}));
    // Follows the same condition under which the colour features were added to the list above.
    if (color) {
        options(kBlackAndWhiteOnly, WbfValues({9431, 9430}));
        options(kColorAccessControl, WbfValues({kColorAccessDisabled, kColorAccessEnabled}));
        options(kPrivilegedColorPrint, WbfValues({9468, 9469}));
    }
    options(kImageCompression, WbfValues({11029, 11030, 11031, 11032, 11033, 11034}));
    options(kDeviceBidi, WbfValues({kBidiOff, kBidiManual, kBidiAuto}));
    options(kAppDefaultsThenPreConfig, WbfValues({10298, 10299}));
}

// Writes into whichever settings list it is given, which lets one routine serve different sets of
// settings. It reads the product data and driver capabilities afresh; from the earlier capability
// step it needs only the printer name's value id.
void WorkflowBase::SetWorkflowFeatureValues(ListOfFeaturesRef& settings)
{
    const bool color = m_productData.GetInfo(kWbfColorInfoItem) == CXString("Color");
    const std::uint64_t capabilities = GetDriverCapabilities(m_hPrinter);
    const auto option = [&settings](std::int32_t feature, std::int32_t value) {
        settings.GetOptionFeature(FeatureId(WbfF(feature))).SetValue(WbfV(value), true, false);
    };
    option(kOperatingSystem, WbfOperatingSystemValue());
    option(kColorCapability, color ? 7420 : 7421);
    const WbfPdl* pdl = WbfPdlOf(capabilities);
    option(kDriverPdl, pdl != nullptr ? pdl->pdl : kUnspecified);
    // The creator normally comes from the same table row as the language and renderer; an unknown
    // language leaves it "unspecified".
    std::int32_t creator = pdl != nullptr ? pdl->creator : kUnspecified;
    // One language has a separate creator for colour, which the table cannot express. With
    // language bit 0x80 a colour product gets 8827 and a monochrome one keeps the row's 8826.
    if (pdl != nullptr && pdl->bits == 0x80 && color) {
        creator = kWbfPcl5ColorCreator;
    }
    option(kCreatorNameAttributes, creator);
    // The text joins the fixed driver version with the product's unique id and, in brackets, its
    // DCPVERSION item, so it changes with the product data as well as with the driver.
    settings.GetStringFeature(FeatureId(WbfF(kCreatorVersionAttributes)))
        .SetValue(TavikUtilities::formatString("%s; DCP: %s(%s)", kWbfDriverVersion,
                                               GetProductDataObj()->GetPrinterProductUniqueId(),
                                               GetProductDataObj()->GetInfo(CXString("DCPVERSION"))));
    // The switches are overwritten unconditionally. Whatever the list held for them before is
    // lost, so values of the user or the administrator have to be applied after this method.
    for (const std::int32_t feature : kWbfSwitchesOff) {
        settings.GetBooleanFeature(FeatureId(WbfF(feature))).SetValue(false);
    }
    for (const std::int32_t feature : kWbfSwitchesOn) {
        settings.GetBooleanFeature(FeatureId(WbfF(feature))).SetValue(true);
    }
    // A driver base no bit names is "unspecified", not a colour value.
    option(kBaseKit, WbfBaseValue(capabilities));
    settings.GetBooleanFeature(FeatureId(WbfF(kWcsSupported))).SetValue(PrintDriver::IsWcsSupported(m_hPrinter));
    // The shell's test whether the user is an administrator stands here as
    // the utility library's: the process's superuser, or what was set.
    settings.GetBooleanFeature(FeatureId(WbfF(kRunningAsAdmin)))
        .SetValue(User(CXString("PrinterDriver")).IsThreadRunningAsAdmin());
    option(kInbox, (capabilities & kWbfInboxBit) != 0 ? 7450 : 7451);
    // Relies on the id stored by IntegrateWorkflowCapabilities; the name itself is not looked up
    // again here.
    option(kPrinterName, m_ePrinterNameValue);
}

void WorkflowBase::InitializeWorkflowSettings()
{
    // Does nothing until IntegrateSourceData has stored the integrator.
    if (m_pSourceDataIntegrator == nullptr) {
        return;
    }
    ListOfFeaturesRef defaults = m_pSourceDataIntegrator->GetDefaultSettings();
    // The values shared with other settings lists come first; the lines below then add those that
    // matter as defaults only. A feature set in both places ends with the value written below.
    SetWorkflowFeatureValues(defaults);
    ICapabilitiesIntegrator& caps = m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
    const auto option = [&defaults](std::int32_t feature, const ValueId& value) {
        defaults.GetOptionFeature(FeatureId(WbfF(feature))).SetValue(value, true, false);
    };
    option(kCreatorNamePdl, WbfV(8835));
    defaults.GetStringFeature(FeatureId(WbfF(kCreatorVersionAttributes)))
        .SetValue(TavikUtilities::formatString("%s; DCP: %s(%s)", kWbfDriverVersion,
                                               GetProductDataObj()->GetPrinterProductUniqueId(),
                                               GetProductDataObj()->GetInfo(CXString("DCPVERSION"))));
    // Looked up by the same feature and text as when the options were registered, so that the
    // default refers to the accepted value offered there.
    option(kUiOkOrApplyResult, caps.GetValueIdForStringValue(FeatureId(WbfF(kUiOkOrApplyResult)), kUiAccepted));
    option(kColorAccessControl, WbfV(kColorAccessDisabled));
    option(kPrivilegedColorPrint, WbfV(9468));
    defaults.GetStringFeature(FeatureId(WbfF(kColorGroupList))).SetValue(CXString());
    option(kShareDiagnosticData, WbfV(kShareEnabled));
    // The third of the four modes offered for this feature, not the first.
    option(kDevSettingsMode, WbfV(11291));
    option(kDeviceBidi, WbfV(kBidiAuto));
    // The defaults in these pairs do not all take the same position: this one is the first value
    // of its pair, while the banner page, smart proof and 2-up settings below start with the
    // second.
    option(kGreenFeatures, WbfV(9780));
    option(kGreenBannerPage, WbfV(9801));
    option(kSmartProof, WbfV(9791));
    option(kSmart2Up, WbfV(9796));
    // Unlike the settings above, these are written only if the feature is supported. The switch
    // follows the product data, while the address and company id start empty until something
    // configures them.
    if (caps.IsFeatureSupported(WbfS(kCloudPrinting), true, true)) {
        defaults.GetBooleanFeature(FeatureId(WbfF(kCloudPrinting))).SetValue(m_productData.SupportsCloudPrinting());
        defaults.GetStringFeature(FeatureId(WbfF(kCloudPrintingUrl))).SetValue(CXString());
        defaults.GetStringFeature(FeatureId(WbfF(kCloudPrintingCompanyId))).SetValue(CXString());
        defaults.GetIntegerFeature(FeatureId(WbfF(kCloudPrintingTimeout))).SetValue(30);
    }
    // The default is the first of the six compression values registered as options.
    if (caps.IsFeatureSupported(WbfS(kImageCompression), true, true)) {
        option(kImageCompression, WbfV(11029));
    }
}

// ---- The base's share of integration ----

void WorkflowBase::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // A plain pointer to the caller's object, not owned here. It has to be stored before
    // IntegrateWorkflowCapabilities, which returns at once on null, and the integrator must stay
    // alive as long as later methods use the pointer.
    m_pSourceDataIntegrator = &integrator;
    ICapabilitiesIntegrator& caps = integrator.GetCapabilitiesIntegrator();
    IntegrateWorkflowCapabilities();

    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(WbfF(kLanguage))}, true);
    // "Use system" goes in first for two reasons: the list is never empty even if no language is
    // installed, and its front element becomes the default below. Putting another value ahead of
    // it would change the default language.
    std::vector<ValueId> languages{WbfV(kLanguageUseSystem)};
    for (const CXString& language : TextResourceLoader::DetermineInstalledLanguageList(m_hPrinter)) {
        languages.push_back(caps.GetValueIdForStringValue(FeatureId(WbfF(kLanguage)), RunTimeValueName(language), language));
    }
    caps.AddOptionsCapability(WbfS(kLanguage), languages, false);
    integrator.GetAdvancedDefaultSettingsInterface()
        .GetDefaultSettingsFeatures(DEFAULT_SETTINGS_STANDARD)
        .GetOptionFeature(FeatureId(WbfF(kLanguage)))
        .SetValue(languages.front(), true, false);

    // The constraints below concern device sheets alone, so for other sheets the configuration is
    // not even read.
    if (m_nPropertySheetKind != kDeviceSheets) {
        return;
    }
    // The device sheets: every device setting the administrator configured
    // is frozen.
    const CXString productId = Printer::GetPrinterProductUniqueIdFromIniFile(m_hPrinter);
    // For the product id "UNIV" the model comes from the product data; otherwise the driver's name
    // serves as the model. The configuration is looked up by this name, and the two loaders
    // further down use the same rule.
    const CXString modelName =
        productId == CXString("UNIV") ? m_productData.GetModelName() : PrintDriver::GetDriverName(m_hPrinter);
    std::vector<ConfigurationEntry> entries;
    {
        // The manager lives only within this block; the entries are declared outside because they
        // are used after it is gone.
        CommonFeatureConfigMgr configuration;
        configuration.Initialize(m_hPrinter, modelName, Printer(m_hPrinter).GetPrinterName(), GetWorkFlowType());
        configuration.MapConfigurationToFeatures(entries);
    }
    IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
    // The trigger is the same standing condition in every constraint added here; only the target
    // and the options differ.
    const auto add = [&constraints](const Condition& target, const ConstraintMkIIOptions& options) {
        constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(WbfStanding(), target, options));
    };
    for (const ConfigurationEntry& entry : entries) {
        // Job entries stay editable: they are applied as values elsewhere, but not frozen.
        if (!WbfIsDeviceEntry(entry)) {
            continue;
        }
        SettingIdentifier setting;
        WbfDeviceEntrySetting(entry, setting);
        const std::int32_t leaf = setting.GetLeafFeatureEnum();
        // Two installed-unit settings get extra constraints unless they hold one particular value.
        // A hole punch entry with 7831 is merely frozen like the rest; with another value it also
        // adds the two restrictions below, one on the output delivery unit and one on the punch
        // setting itself. For the booklet module the value is 7836.
        if (entry.m_iValueKind == ConfigurationEntry::KIND_OPTION &&
            ((leaf == kHolePunchUnitActual && entry.m_eValue != 7831) ||
             (leaf == kBookletModuleActual && entry.m_eValue != 7836))) {
            // Both flags are combined into one option set, so the two restrictions behave alike.
            const ConstraintMkIIOptions restriction =
                ConstraintMkIIOptions(ConstraintMkIIOptions::CT_INTERATTRIBUTE_DEFAULT_RESTRICTION) |
                ConstraintMkIIOptions(ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL);
            add(Condition(ConstrainableFeature(SettingIdentifier(WbfF(926), WbfF(kOutputDeliveryUnitActual))),
                          EQUAL_TO, ValSet(static_cast<tagValueEnum>(7787), static_cast<tagValueEnum>(7798)),
                          ConditionOptions()),
                restriction);
            add(Condition(ConstrainableFeature(SettingIdentifier(WbfF(926), WbfF(leaf))), EQUAL_TO,
                          static_cast<tagValueEnum>(entry.m_eValue), ConditionOptions()),
                restriction);
        }
        // Added for every device entry, whether or not it got restrictions above. It names no
        // value, since the aim is to disable the setting's controls whatever value is configured.
        add(Condition(DisableCondition(ConstrainableFeature(setting), SET_INCLUDE, ValSet())),
            ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE_CONTROLS));
    }
}

// ---- The configuration entries ----

bool WorkflowBase::LoadCommonlyUsedFeaturesFromXmlConfigFile(std::int32_t featureFilter)
{
    // Without feature services there is nothing to write to; false tells the caller that no
    // setting was touched.
    if (m_pFeatureServices == nullptr) {
        return false;
    }
    FeatureServices& services = *m_pFeatureServices;
    const CXString printerName = Printer(m_hPrinter).GetPrinterName();
    CXString modelName;
    // The model narrows the configuration only for workflow type 1. For other types the name stays
    // empty and the lookup has the printer name and type to go by.
    if (GetWorkFlowType() == 1) {
        modelName = Printer::GetPrinterProductUniqueIdFromIniFile(m_hPrinter) == CXString("UNIV")
                        ? m_productData.GetModelName()
                        : PrintDriver::GetDriverName(m_hPrinter);
    }
    std::vector<ConfigurationEntry> entries;
    {
        CommonFeatureConfigMgr configuration;
        configuration.Initialize(m_hPrinter, modelName, printerName, GetWorkFlowType());
        configuration.MapConfigurationToFeatures(entries);
    }
    bool applied = false;
    for (const ConfigurationEntry& entry : entries) {
        // Takes job entries and skips feature numbers 0 and 1. The number 1 is free to serve as a
        // filter because it never stands for a feature here.
        if (entry.m_iScope != ConfigurationEntry::SCOPE_JOB || entry.m_iFeature <= 1) {
            continue;
        }
        const SettingIdentifier setting = WbfS(entry.m_iFeature);
        // An unsupported feature is skipped before the result is updated, so it does not count
        // even if the filter names it.
        if (!services.IsFeatureSupported(setting, true)) {
            continue;
        }
        // Job settings take list and option values here; integer, string and boolean entries
        // change nothing, unlike in the device loader below.
        if (entry.m_iValueKind == ConfigurationEntry::KIND_LIST_VALUE) {
            WbfApplyListEntry(services, setting, entry);
        } else if (entry.m_iValueKind == ConfigurationEntry::KIND_OPTION) {
            WbfApplyOptionEntry(services, setting, entry);
        }
        // Once true, the result stays true. With filter 650 an entry for 650 is needed; with
        // filter 1 the first supported job entry is enough.
        applied = applied || entry.m_iFeature == featureFilter || featureFilter == 1;
    }
    return applied;
}

bool WorkflowBase::LoadCommonlyUsedDeviceFeaturesFromXmlConfigFile(std::int32_t featureFilter)
{
    if (m_pFeatureServices == nullptr) {
        return false;
    }
    FeatureServices& services = *m_pFeatureServices;
    const CXString printerName = Printer(m_hPrinter).GetPrinterName();
    const std::int32_t type = GetWorkFlowType();
    const CXString productId = Printer::GetPrinterProductUniqueIdFromIniFile(m_hPrinter);
    CXString modelName;
    // Types 1 and 3 take the model from the product or driver. Type 2 takes the model last chosen,
    // as kept in the registry, and an absent key gives an empty name. Remaining types also pass an
    // empty name.
    if (type == 1 || type == 3) {
        modelName = productId == CXString("UNIV") ? m_productData.GetModelName() : PrintDriver::GetDriverName(m_hPrinter);
    } else if (type == 2) {
        const RegistryKey walkup(8, CXString("Walkup"), KEY_READ);
        modelName = walkup.IsOpen() ? walkup.GetStringValue(CXString("LastChosenModel"), CXString()) : CXString();
    }
    std::vector<ConfigurationEntry> entries;
    {
        CommonFeatureConfigMgr configuration;
        configuration.Initialize(m_hPrinter, modelName, printerName, type);
        configuration.MapConfigurationToFeatures(entries);
    }
    bool applied = false;
    // These three flags gather what the configuration said about settings that need further work.
    // They are evaluated after the loop, when all entries have been seen.
    bool mediaTypesSource = false;
    bool ldapPrint = false;
    bool diagnostic = false;
    for (const ConfigurationEntry& entry : entries) {
        SettingIdentifier setting;
        // The order of the tests matters: the second one fills in the setting that the third one
        // asks about. An entry whose path does not convert is dropped before the setting is used.
        if (!WbfIsDeviceEntry(entry) || !WbfDeviceEntrySetting(entry, setting) ||
            !services.IsFeatureSupported(setting, true)) {
            continue;
        }
        const std::int32_t feature = WbfEntryFeature(entry, setting);
        switch (entry.m_iValueKind) {
        case ConfigurationEntry::KIND_OPTION:
            WbfApplyOptionEntry(services, setting, entry);
            // Any applied entry of the sharing setting asks for the check,
            // whichever option entries come after it.
            diagnostic = diagnostic || feature == kShareDiagnosticData;
            break;
        case ConfigurationEntry::KIND_INTEGER:
            services.GetIntegerFeature(setting).SetValue(entry.m_iValue);
            break;
        case ConfigurationEntry::KIND_STRING:
            services.GetStringFeature(setting).SetValue(entry.m_strValue);
            // A source made up of blanks counts as none, so the step after the loop clears it. The
            // trimming is done on a copy; the entry keeps its text. If several entries name the
            // source, the last one decides.
            if (feature == kCustomMediaTypesSource) {
                mediaTypesSource = !CXString(entry.m_strValue).Trim().IsEmpty();
            }
            break;
        case ConfigurationEntry::KIND_BOOLEAN:
            services.GetBooleanFeature(setting).SetValue(entry.m_bValue);
            if (feature == kDeviceLdapPrint) {
                ldapPrint = entry.m_bValue;
            }
            break;
        case ConfigurationEntry::KIND_LIST_VALUE:
            WbfApplyListEntry(services, setting, entry);
            break;
        default:
            break;
        }
        applied = applied || feature == featureFilter || featureFilter == 1;
    }
    // The integrator may be missing here even when the feature services exist, so it is checked
    // separately.
    if (m_pSourceDataIntegrator != nullptr &&
        m_pSourceDataIntegrator->GetCapabilitiesIntegrator().IsFeatureSupported(WbfS(kDeviceLdapPrint), true, true)) {
        const CXString special = services.GetOptionFeature(WbfS(kDeviceSpecialFeatures)).GetValue().GetAsCpssString();
        bool current = false;
        services.GetBooleanFeature(WbfS(kDeviceLdapPrint)).GetValue(current, UnsupportedFeatureAssertEnum(4));
        // Switches the setting off when the configuration did not ask for it, the device's special
        // feature is not the one named by text 4538 (compared without regard to case), and it is
        // on now. An entry with true therefore keeps it on. The current value starts as false, so
        // a read that yields nothing leads to no write.
        if (!ldapPrint && special.CompareNoCase(TextResourceLoader::LoadStringW(4538)) != 0 && current) {
            services.GetBooleanFeature(WbfS(kDeviceLdapPrint)).SetValue(false);
        }
    }
    // Removes a source left from earlier settings when the configuration no longer names one.
    if (!mediaTypesSource && services.IsFeatureSupported(WbfS(kCustomMediaTypesSource), true)) {
        services.GetStringFeature(WbfS(kCustomMediaTypesSource)).SetValue(CXString());
    }
    // The check runs only if the configuration touched the sharing setting. It compares the value
    // now in force with the one stored for the printer, so an entry that repeats the stored value
    // writes no usage record.
    if (!entries.empty() && diagnostic) {
        const std::int32_t current =
            services.GetOptionFeature(WbfS(kShareDiagnosticData)).GetValue().GetValueEnum();
        const std::int32_t stored = DeviceSettingsManager(Printer(m_hPrinter))
                                        .GetOptionValueFromAttributeBytes(AttributeBytesFeatureId(kShareDiagnosticData));
        if (current != stored) {
            // Set here and never cleared in this method, so a later call without a difference
            // leaves it true.
            m_bShareDiagnosticDataChanged = true;
            WriteRunContextUsageRecord(false);
        }
    }
    return applied;
}

void WorkflowBase::ConfigureMediaTypesSourceAndAccountIds(ListOfFeaturesRef& defaults,
                                                          const std::vector<ConfigurationEntry>& entries)
{
    // Works on the data model manager's capabilities, not on the integrator stored by
    // IntegrateSourceData.
    if (m_pDataModelManager == nullptr) {
        return;
    }
    ICapabilitiesIntegrator& caps = m_pDataModelManager->GetCapabilitiesIntegrator();
    const SettingIdentifier job;
    // Finds the first entry with the feature number; later duplicates are ignored. In the device
    // loader above it is the last one that prevails.
    const auto first = [&entries](std::int32_t feature) {
        return std::find_if(entries.begin(), entries.end(),
                            [feature](const ConfigurationEntry& entry) { return entry.m_iFeature == feature; });
    };
    if (const auto source = first(kCustomMediaTypesSource); source != entries.end()) {
        // The configuration can bring in a feature the model lacks. It is added before its default
        // is set, and only if it is not there yet.
        if (!caps.IsFeatureSupported(WbfS(kCustomMediaTypesSource), false, false)) {
            caps.AddListOfFeaturesSupportedCapability(job, {FeatureId(WbfF(kCustomMediaTypesSource))}, true);
        }
        CXString text = source->m_strValue;
        // Trimming serves the test alone: a text of blanks is stored as empty, while a text with
        // blanks around it is stored unchanged.
        defaults.GetStringFeature(FeatureId(WbfF(kCustomMediaTypesSource)))
            .SetValue(CXString(text).Trim().IsEmpty() ? CXString() : text);
    }
    AccountIDSourceManager accounts(m_strPrinterName);
    if (const auto file = first(kXmlConfigAccountIdFile); file != entries.end()) {
        if (!caps.IsFeatureSupported(WbfS(kXmlConfigAccountIdFile), false, false)) {
            caps.AddListOfFeaturesSupportedCapability(
                job, {FeatureId(WbfF(kXmlConfigAccountId)), FeatureId(WbfF(kXmlConfigAccountIdFile))}, true);
        }
        // Variables are resolved before the blank test, so the test applies to the path that will
        // really be used.
        const CXString path = TavikUtilities::ResolveEnvironmentVariables(file->m_strValue);
        if (!CXString(path).Trim().IsEmpty()) {
            // The path is stored as the default before the file is read, and so even if the file
            // yields no account ids.
            defaults.GetStringFeature(FeatureId(WbfF(kXmlConfigAccountIdFile))).SetValue(path);
            // The file is read only when it is an absolute path to a regular
            // file of bounded size (AccountIDSourceManager).
            const std::vector<CXString> ids = accounts.GetAccountIDs(path);
            // The ids from the file become the options of the configured account setting, which
            // replaces the ordinary job account id. The return is essential: the lines at the end
            // would remove the features just set up.
            if (!ids.empty()) {
                std::vector<ValueId> values;
                for (const CXString& id : ids) {
                    values.push_back(
                        caps.GetValueIdForStringValue(FeatureId(WbfF(kXmlConfigAccountId)), RunTimeValueName(id), id));
                }
                caps.AddOptionsCapability(WbfS(kXmlConfigAccountId), values, false);
                caps.RemoveFeatureCapability(WbfS(kJobAccountId));
                return;
            }
        }
    }
    // Reached when there is no file entry, the path is blank or the file yields no ids. Both
    // configured account features are withdrawn, the ordinary job account id stays, and the
    // account manager is told that no custom file applies.
    caps.RemoveFeatureCapability(WbfS(kXmlConfigAccountIdFile));
    caps.RemoveFeatureCapability(WbfS(kXmlConfigAccountId));
    accounts.HandleNoCustomAccountIDFile(true);
}

bool WorkflowBase::HasDeviceConnectionChanged(HANDLE printer)
{
    if (m_pFeatureServices == nullptr) {
        return false;
    }
    FeatureServices& services = *m_pFeatureServices;
    ListOfFeaturesRef current = services.GetFeatures();
    bool model = false;
    // The model is compared only for workflow type 3, and only while no model change has been
    // noted already.
    if (GetWorkFlowType() == 3 && !m_bModelChanged) {
        const ValueId chosen = current.GetOptionFeature(FeatureId(WbfF(kUniversalModels))).GetValue();
        if (chosen.GetValueEnum() != kUnspecified) {
            // This question has a side effect: the chosen model's display name is stored in the
            // member even if it equals the current model. An unspecified choice leaves the member
            // alone.
            m_strModelDisplayName = chosen.GetDisplayString();
            model = m_productData.GetModelName() != m_strModelDisplayName;
        }
    }
    const std::int32_t bidi = current.GetOptionFeature(FeatureId(WbfF(kDeviceBidi))).GetValue().GetValueEnum();
    // True when the user had switched bidirectional communication off and the setting is now
    // something other than off, "unspecified" included.
    const bool communication = m_bBidiSwitchedOffByUser && bidi != kBidiOff;
    bool changed = model || communication;
    // The port matters only in automatic or unspecified mode. In manual mode it is not compared,
    // and the result rests on the model and the communication switch alone.
    if (services.IsFeatureSupported(WbfS(kDeviceBidi), true) && (bidi == kBidiAuto || bidi == kUnspecified)) {
        // Asks the printer passed in, not the workflow's own handle.
        const CXString port = Printer::GetPrinterIPOrHostFromPort(printer);
        CXString address;
        if (services.IsFeatureSupported(WbfS(kDeviceBidiAddress), true)) {
            current.GetStringFeature(FeatureId(WbfF(kDeviceBidiAddress))).GetValue(address, UnsupportedFeatureAssertEnum(4));
        }
        // This assignment replaces the earlier result, which is why the model and communication
        // terms appear again. If the address setting is unsupported the address stays empty, so a
        // port with a host name counts as a change.
        changed = port != address || m_bPortChangeForced || model || communication;
    }
    return changed;
}
