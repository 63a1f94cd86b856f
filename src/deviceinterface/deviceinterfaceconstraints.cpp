// The constraints the device interface builds in code: the set for every
// device, and the sets of the universal driver configuration and of two
// controller families.
#include "deviceinterface/deviceinterfaceconstraints.h"

#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/contextset.h"
#include "constraintengine/disablecondition.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "deviceinterface/deviceinterface.h"
#include "deviceinterface/productidlists.h"
#include "toolbelt/printdriver.h"
#include "toolbelt/printer.h"
#include "toolbelt/textresourceloader.h"
#include "toolbelt/tvksharedptr.h"

namespace DeviceInterfaceConstraints {

ValueId Value(tagFeatureEnum feature, const char* keyword)
{
    return ValueId::GetValueIdForStringValueHelper(FeatureId(feature), CXString(keyword), nullptr);
}

ValSet Values(tagFeatureEnum feature, std::initializer_list<const char*> keywords)
{
    ValSet values;
    for (const char* keyword : keywords) {
        values.Add(Value(feature, keyword));
    }
    return values;
}

ConditionOptions TrueIfUnsupported()
{
    return ConditionOptions(ConditionOptions::CONDITION_TRUE_IF_FEATURE_UNSUPPORTED);
}

Condition Always()
{
    return Condition(ConstrainableFeature(kDriverPdl), DataModelIds::NOT_EQUAL_TO,
                     DataModelIds::VALUE_ENUM_UNSPECIFIED, TrueIfUnsupported());
}

ConstraintMkIIOptions Hidden()
{
    return ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE_CONTROLS_AND_HIDE);
}

ConstraintMkIIOptions DisabledControls()
{
    return ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE_CONTROLS);
}

ConstraintMkIIOptions DisableNothing()
{
    return ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE_NOTHING);
}

ConstraintMkIIOptions PreventCapabilityRemoval()
{
    return ConstraintMkIIOptions(ConstraintMkIIOptions::CRE_PREVENT_CAPABILITY_REMOVAL);
}

void AddConstraint(IConstraintsIntegratorMkII& constraints, const Condition& trigger, const Condition& target,
                   const ConstraintMkIIOptions& options)
{
    constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options));
}

}  // namespace DeviceInterfaceConstraints

namespace {

using namespace DeviceInterfaceConstraints;
using DataModelIds::EQUAL_TO;
using DataModelIds::NOT_EQUAL_TO;

// No value of the tables carries the first number that run-time values
// draw, and no option of "tkdv-page-layout" is made at run time: comparing
// with it holds only where the feature is unsupported.
constexpr DataModelIds::tagValueEnum kFirstDynamicValueEnum = DataModelIds::tagValueEnum(11293);

// The print processor whose installation, together with the
// next-generation processor in use, makes the page-composition pins of
// other page description languages unnecessary.
constexpr const char* kTavikPrintProcessor = "TavikV5Print";
constexpr std::uint64_t kTavikPrintProcessorBit = 0x10000;

// Texts of the constraints of the tamarack family: the built-in saved
// setting that PostScript cannot use, and the message of the A6 rule.
constexpr std::uint32_t kBuiltInSavedSettingText = 1337;
constexpr unsigned int kA6OneSidedMessage = 2901;

Condition NoPageLayout()
{
    return Condition(ConstrainableFeature(kPageLayout), EQUAL_TO, kFirstDynamicValueEnum, TrueIfUnsupported());
}

// The effective media size option must equal the application's.
Condition EffectiveSizeFollowsApplication()
{
    return Condition(ConstrainableFeature(SettingIdentifier(kEffectiveCol, kMediaCol, kMediaSizeOption)), EQUAL_TO,
                     ConstrainableFeature(SettingIdentifier(kApplicationCol, kMediaCol, kMediaSizeOption)),
                     ConditionOptions());
}

Condition InstalledOptionCondition(tagFeatureEnum option, DataModelIds::tagComparisonEnum comparison, const ValSet& values)
{
    return Condition(ConstrainableFeature(SettingIdentifier(kInstallableOptionsCol, option)), comparison, values,
                     ConditionOptions());
}

Condition InstalledOptionCondition(tagFeatureEnum option, const char* keyword)
{
    return Condition(ConstrainableFeature(SettingIdentifier(kInstallableOptionsCol, option)), EQUAL_TO,
                     Value(option, keyword), ConditionOptions());
}

Condition FeatureIs(tagFeatureEnum feature, DataModelIds::tagComparisonEnum comparison, const char* keyword)
{
    return Condition(ConstrainableFeature(feature), comparison, Value(feature, keyword), ConditionOptions());
}

// The value set of model ids; each string becomes a value of the model id
// when it is none yet.
ValSet ModelIds(std::initializer_list<const char*> modelIds)
{
    return Values(kPrinterModelId, modelIds);
}

// Whether the next-generation print processor does the page composition
// for every page description language.
bool IsNextGenerationPrintProcessorInUse(void* printer)
{
    if ((PrintDriver::GetPrintProcessorInstalledFromHandle(printer) & kTavikPrintProcessorBit) == 0) {
        return false;
    }
    const bool installed = Printer::IsRemotePrinterConnection(printer)
                               ? Printer::IsPrintProcessorInstalled(kTavikPrintProcessor, printer)
                               : Printer::IsPrintProcessorInstalled(kTavikPrintProcessor);
    return installed && Printer::IsUsingTavikDovoVivPrintProcessor(printer);
}

}  // namespace

void DeviceInterface::AddCommonConstraints(IConstraintsIntegratorMkII& constraints)
{
    // C1: print preview is off and its control hidden.
    AddConstraint(constraints, Always(), FeatureIs(kPrintPreview, EQUAL_TO, "tkdv-printpreview-off"), Hidden());
    // C2 to C5: without page layout the page-composition features stay neutral.
    AddConstraint(constraints, NoPageLayout(), FeatureIs(kFitForceToPage, EQUAL_TO, "no-scale"));
    AddConstraint(constraints, NoPageLayout(),
                  Condition(ConstrainableFeature(kScalingFitTo), EQUAL_TO, 100, ConditionOptions()));
    AddConstraint(constraints, NoPageLayout(), FeatureIs(kAnchorPoint, EQUAL_TO, "drv-anchor-point-center"));
    AddConstraint(constraints, NoPageLayout(), EffectiveSizeFollowsApplication(), DisableNothing());
    // C6: image compression only for PCL XL and PostScript.
    AddConstraint(constraints,
                  Condition(ConstrainableFeature(kDriverPdl), NOT_EQUAL_TO, Values(kDriverPdl, {"pdl-pclxl", "pdl-ps"}),
                            ConditionOptions()),
                  Condition(ConstrainableFeature(kImageCompression), EQUAL_TO, DataModelIds::VALUE_ENUM_UNSPECIFIED,
                            ConditionOptions()));

    if (IsNextGenerationPrintProcessorInUse(m_hPrinter)) {
        return;
    }
    // C7 to C11: the page composition is left alone for other languages
    // than PostScript, XPS and PDF.
    const ValSet composingLanguages = Values(kDriverPdl, {"pdl-ps", "pdl-xps", "pdl-pdf"});
    const auto otherLanguage = [&composingLanguages] {
        return Condition(ConstrainableFeature(kDriverPdl), NOT_EQUAL_TO, composingLanguages, ConditionOptions());
    };
    AddConstraint(constraints, otherLanguage(), EffectiveSizeFollowsApplication(),
                  PreventCapabilityRemoval() | DisableNothing());
    AddConstraint(constraints, otherLanguage(), FeatureIs(kFitForceToPage, EQUAL_TO, "no-scale"), DisabledControls());
    AddConstraint(constraints, otherLanguage(),
                  Condition(ConstrainableFeature(kScalingFitTo), EQUAL_TO, 100, ConditionOptions()),
                  PreventCapabilityRemoval() | DisabledControls());
    AddConstraint(constraints, otherLanguage(), FeatureIs(kAnchorPoint, EQUAL_TO, "drv-anchor-point-center"),
                  DisabledControls());
    AddConstraint(constraints, otherLanguage(),
                  Condition(ConstrainableFeature(kFitToNewSize), EQUAL_TO, DataModelIds::VALUE_ENUM_UNSPECIFIED,
                            ConditionOptions()),
                  PreventCapabilityRemoval() | DisabledControls());
}

void DeviceInterface::AddUniversalConstraints(IConstraintsIntegratorMkII& constraints)
{
    if (m_pProductData == nullptr || m_pProductData->GetPrinterProductUniqueId() != CXString(kUniversalProductId)) {
        return;
    }
    const Condition unspecifiedDarkness(ConstrainableFeature(kAdjustBwDarknessValue), EQUAL_TO,
                                        DataModelIds::VALUE_ENUM_UNSPECIFIED, ConditionOptions());
    // U1, U2: the black-and-white darkness is for PCL on monochrome devices only.
    AddConstraint(constraints, FeatureIs(kDriverPdl, EQUAL_TO, "pdl-ps"), unspecifiedDarkness);
    AddConstraint(constraints,
                  Condition(ConstrainableFeature(kDriverPdl), EQUAL_TO, Values(kDriverPdl, {"pdl-pcl5", "pdl-pclxl"}),
                            ConditionOptions()) |
                      FeatureIs(kColorCapability, NOT_EQUAL_TO, "drv-colorcap-mono"),
                  unspecifiedDarkness);
    // U3: the family-e models punch no holes behind these output units.
    const ConstrainableFeature modelId{SettingIdentifier(kPrinterModelId)};
    AddConstraint(constraints,
                  Condition(modelId, EQUAL_TO, ModelIds({"tkdv-upd-family_e_mono", "tkdv-upd-family_e"}),
                            ConditionOptions()) |
                      InstalledOptionCondition(kOutputDeliveryUnit, EQUAL_TO,
                                      Values(kOutputDeliveryUnit,
                                             {"offset-catch-tray", "office-finisher", "basic-office-finisher"})),
                  InstalledOptionCondition(kHolePunchUnitActual, "not-installed"), DisabledControls());
    // U4: the family-m model has no resolution choice.
    const DisableCondition noResolution(ConstrainableFeature(kMsResolution), DataModelIds::SET_INCLUDE, ValSet());
    AddConstraint(constraints, Condition(modelId, EQUAL_TO, ModelIds({"tkdv-upd-family_m"}), ConditionOptions()),
                  Condition(noResolution), Hidden());
}

void DeviceInterface::AddHalcyonConstraints(SourceDataIntegratorInterfaces& /*integrator*/,
                                            IConstraintsIntegratorMkII& constraints)
{
    AddCommonHalcyonConstraints(constraints);
}

void DeviceInterface::AddCommonHalcyonConstraints(IConstraintsIntegratorMkII& constraints)
{
    if (m_pProductData == nullptr || m_pProductData->GetPrinterProductUniqueId() != CXString(kUniversalProductId)) {
        return;
    }
    // H1, H2: trays beyond those installed cannot be chosen for the job or
    // any special page.
    const ConstrainableFeature tray(FeatureId(kInputTray), ContextSet::AnyJobOrSpecialPageMediaCol(),
                                    DataModelIds::SET_INCLUDE);
    AddConstraint(constraints, InstalledOptionCondition(kInputPaperTraysActual, "2-trays"),
                  Condition(tray, NOT_EQUAL_TO, Values(kInputTray, {"tray-5"}), ConditionOptions()));
    AddConstraint(constraints, InstalledOptionCondition(kInputPaperTraysActual, "3-trays"),
                  Condition(tray, NOT_EQUAL_TO, Values(kInputTray, {"tray-4", "tray-5"}), ConditionOptions()));
}

void DeviceInterface::AddCorvaneConstraints1(SourceDataIntegratorInterfaces& integrator)
{
    IConstraintsIntegratorMkII& constraints = integrator.GetConstraintsIntegrator();
    const CXString productId = m_pProductData != nullptr ? m_pProductData->GetPrinterProductUniqueId() : CXString();
    if (productId == CXString(kUniversalProductId)) {
        // T1: one-sided without a duplex unit.
        AddConstraint(constraints, InstalledOptionCondition(kDuplexUnitActual, "not-installed"),
                      FeatureIs(kSides, EQUAL_TO, "one-sided"));
        // T2: grey scale on a device without colour.
        AddConstraint(constraints, Condition(ConstrainableFeature(kColorSupported), EQUAL_TO, false, ConditionOptions()),
                      FeatureIs(kColorEffectsType, EQUAL_TO, "monochrome-grayscale"));
        // T3: A6 prints one-sided, in the job and on the covers.
        const ConstrainableFeature effectiveSize(FeatureId(kMediaSizeOption),
                                                 ContextSet::AnyJobOrCoverEffectiveMediaCol(),
                                                 DataModelIds::SET_INCLUDE);
        AddConstraint(constraints,
                      Condition(effectiveSize, EQUAL_TO, Value(kMediaSizeOption, "iso-a6").GetValueEnum(),
                                ConditionOptions()),
                      FeatureIs(kSides, EQUAL_TO, "one-sided"), ConstraintMkIIOptions(kA6OneSidedMessage));
    }
    // The built-in saved setting is a value of its own whatever the product.
    const ValueId builtInSetting = ValueId::GetValueIdForStringValueHelper(
        FeatureId(kSavedSettings), TextResourceLoader::LoadStringW(kBuiltInSavedSettingText), nullptr);
    if (ProductIdLists::Contains(ProductIdLists::kNoBuiltInSavedSettingWithPostScript, productId)) {
        // T4: that saved setting cannot be used with PostScript.
        AddConstraint(constraints, FeatureIs(kDriverPdl, EQUAL_TO, "pdl-ps"),
                      Condition(ConstrainableFeature(kSavedSettings), NOT_EQUAL_TO, builtInSetting, ConditionOptions()),
                      PreventCapabilityRemoval());
    }
}
