// The watermark feature's constraints: which watermark controls are
// disabled while no watermark (or the first default watermark) is chosen,
// which page-description-language, layout and collation settings rule a
// watermark out, and which watermarks only the XPS path prints.
#include <initializer_list>

#include "complugins/features/watermarkfeatureids.h"
#include "complugins/features/watermarktypecondition.h"
#include "complugins/features/watermarkverticalfeature.h"
#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/contextset.h"
#include "constraintengine/disablecondition.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "constraintengine/valset.h"
#include "datamodel/attributes/featureid.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/scopedexecutioncontext.h"
#include "datamodel/datamodeldll/settingidentifier.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/tables/valueenums.h"
#include "toolbelt/printdriver.h"

using namespace DataModelIds;
using namespace DataModelValues;
namespace wmf = WatermarkFeatureIds;

namespace {

const char* const kWatermarkConstraintsSource = "complugins/features/watermarkverticalfeatureconstraints";

// The driver's page-description-language bits, and those of the languages
// (XPS, PDF) whose drivers leave the PostScript-only rules out.
constexpr std::uint64_t kWmcPdlMask = 0x807C0;
constexpr std::uint64_t kWmcWithoutPdlConstraints = 0x80400;

// The information-button message of the two rules that withdraw the choice.
constexpr unsigned int kWmcInfoMessage = 40975;

Condition WmcOptionIs(tagFeatureEnum feature, tagComparisonEnum comparison, std::int32_t value)
{
    return Condition(ConstrainableFeature(feature), comparison, static_cast<tagValueEnum>(value), ConditionOptions());
}

Condition WmcWatermarkIs(tagComparisonEnum comparison, const ValueId& value)
{
    return Condition(ConstrainableFeature(wmf::kWatermark), comparison, value, ConditionOptions());
}

Condition WmcBooleanIs(tagFeatureEnum feature, tagComparisonEnum comparison, bool value)
{
    return Condition(ConstrainableFeature(feature), comparison, value, ConditionOptions());
}

Condition WmcDisable(tagFeatureEnum feature)
{
    return Condition(DisableCondition(ConstrainableFeature(feature), SET_INCLUDE, ValSet()));
}

Condition WmcNotPostScript()
{
    return WmcOptionIs(wmf::kDriverPdl, NOT_EQUAL_TO, VAL_PDL_PS);
}

ConstraintMkIIOptions WmcDisabledControls()
{
    return ConstraintMkIIOptions(ConstraintMkIIOptions::DBE_DISABLE_CONTROLS);
}

// The engine joins conditions only into conjunctions (Condition's
// operator| holds while both hold). A rule that applies while any of its
// terms holds is therefore one definition per term, each with the same
// target and options: together they enforce the target exactly while one
// of the terms holds.
void AddWmcConstraint(IConstraintsIntegratorMkII& constraints, std::initializer_list<Condition> anyOf,
                      const Condition& target, const ConstraintMkIIOptions& options = ConstraintMkIIOptions())
{
    for (const Condition& trigger : anyOf) {
        constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options));
    }
}

}  // namespace

void WatermarkVerticalFeature::AddWatermarkConstraints()
{
    if (HasPrinterHandle()) {
        m_ullDriverCapabilityFlags = PrintDriver::GetDriverCapability(m_hPrinter, kWmcPdlMask);
    }
    if (m_pSourceDataIntegrator == nullptr) {
        return;
    }
    const ScopedExecutionContext context(0, kWatermarkConstraintsSource,
                                         "WatermarkVerticalFeature::AddWatermarkConstraints", __LINE__);
    IConstraintsIntegratorMkII& constraints = m_pSourceDataIntegrator->GetConstraintsIntegrator();
    ICapabilitiesIntegrator& caps = m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                              {FeatureId(wmf::kSelectNew), FeatureId(wmf::kSelectEdit),
                                               FeatureId(wmf::kSelectDelete), FeatureId(wmf::kSelectEnabled)},
                                              true);

    const Condition none = WmcWatermarkIs(EQUAL_TO, GetNoWatermarkValue());
    const Condition firstDefault = WmcWatermarkIs(EQUAL_TO, GetFirstDefaultWatermarkValue());
    const ConstraintMkIIOptions disabled = WmcDisabledControls();

    // The controls that have nothing to act on without a watermark, or
    // with the built-in first default one.
    AddWmcConstraint(constraints, {none}, WmcDisable(wmf::kSelectNew), disabled);
    AddWmcConstraint(constraints, {firstDefault}, WmcDisable(wmf::kSelectDelete), disabled);
    AddWmcConstraint(constraints, {firstDefault}, WmcDisable(wmf::kSelectEdit), disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(wmf::kSelectEdit), disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(wmf::kSelectDelete), disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(wmf::kWatermarkDrawMode), disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(wmf::kWatermarkFirstPage), disabled);
    for (const tagFeatureEnum control : wmf::kNoneDisabledControls) {
        AddWmcConstraint(constraints, {none}, WmcDisable(control), disabled);
    }
    AddWmcConstraint(constraints, {none, WmcBooleanIs(wmf::kPreviewOn, EQUAL_TO, true)}, WmcDisable(wmf::kPreview),
                     disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(wmf::kPaperSizeOptions), disabled);

    // Watermarks are drawn by the PostScript path, on one page per sheet at
    // the document's own size; drivers of XPS or PDF leave these rules out.
    if (m_bPdlConstraints && (m_ullDriverCapabilityFlags & kWmcWithoutPdlConstraints) == 0) {
        const Condition notPostScript = WmcNotPostScript();
        const Condition notOneUp = WmcOptionIs(wmf::kPageLayout, NOT_EQUAL_TO, VAL_1_UP);
        const Condition booklet = WmcBooleanIs(wmf::kBooklet, EQUAL_TO, true);
        const Condition honorOutputSize = WmcOptionIs(wmf::kHonorOutputSize, EQUAL_TO, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE);
        const Condition someWatermark = WmcWatermarkIs(NOT_EQUAL_TO, GetNoWatermarkValue());
        const Condition notEnabled = WmcBooleanIs(wmf::kSelectEnabled, NOT_EQUAL_TO, true);
        const Condition otherSize(ConstrainableFeature(SettingIdentifier(wmf::kEffectiveCol, FEATURE_ENUM_MEDIA_COL,
                                                                         wmf::kMediaSizeOption)),
                                  NOT_EQUAL_TO,
                                  ConstrainableFeature(SettingIdentifier(wmf::kApplicationCol, FEATURE_ENUM_MEDIA_COL,
                                                                         wmf::kMediaSizeOption)),
                                  ConditionOptions());
        const ConstraintMkIIOptions withMessage = disabled | ConstraintMkIIOptions(kWmcInfoMessage);

        AddWmcConstraint(constraints, {notPostScript, notOneUp}, none);
        AddWmcConstraint(constraints, {notPostScript, booklet}, none);
        AddWmcConstraint(constraints, {notPostScript, notOneUp}, WmcDisable(wmf::kSelectNew), disabled);
        AddWmcConstraint(constraints, {notPostScript, booklet}, WmcDisable(wmf::kSelectNew), disabled);
        AddWmcConstraint(constraints, {notPostScript, someWatermark},
                         Condition(ConstrainableFeature(wmf::kScalingFitTo), EQUAL_TO, 100, ConditionOptions()));
        AddWmcConstraint(constraints, {notPostScript, honorOutputSize, otherSize}, none);
        AddWmcConstraint(constraints, {notEnabled, notPostScript}, WmcDisable(wmf::kWatermark), withMessage);
        AddWmcConstraint(constraints, {notEnabled, notPostScript}, WmcDisable(wmf::kSelectNew), withMessage);
        AddWmcConstraint(constraints, {notPostScript, WmcOptionIs(wmf::kFitForceToPage, NOT_EQUAL_TO, VAL_NO_SCALE)},
                         none);
        AddWmcConstraint(constraints, {notPostScript, someWatermark},
                         WmcOptionIs(wmf::kAdvancedPrinting, EQUAL_TO, VAL_TKDV_MS_ADV_PRINTING_FEAT_MS_OFF));
        AddWmcConstraint(constraints, {notPostScript, honorOutputSize}, none);
    }

    // The models whose copies the driver collates.
    if (m_bDriverCollationRequired) {
        AddWmcConstraint(constraints,
                         {WmcOptionIs(wmf::kDriverCollateRequired, EQUAL_TO, VAL_TKDV_DRIVER_COLLATE_REQ_ENABLED)},
                         none);
    }
    if (m_bDriverCollationSupported) {
        AddWmcConstraint(constraints, {WmcOptionIs(wmf::kDriverPdl, EQUAL_TO, VAL_PDL_PCLXL)}, none);
    }
}

void WatermarkVerticalFeature::AddBitmapTypeConstraint()
{
    // Only the XPS path prints bitmap watermarks, and not in a booklet.
    const ConstrainableFeature jobWatermark(FeatureId(wmf::kWatermark), ContextSet::Job(), SET_INCLUDE);
    const WatermarkTypeCondition notBitmap(jobWatermark, NOT_EQUAL_TO, WatermarkTypeCondition::WM_KIND_BITMAP, *this,
                                           ConditionOptions());
    AddWmcConstraint(m_pSourceDataIntegrator->GetConstraintsIntegrator(),
                     {WmcOptionIs(wmf::kDriverPdl, NOT_EQUAL_TO, VAL_PDL_XPS),
                      WmcBooleanIs(wmf::kBooklet, EQUAL_TO, true)},
                     Condition(notBitmap));
}
