// The watermark feature's constraints: which watermark controls are
// disabled while no watermark (or the first default watermark) is chosen,
// which page-description-language, layout and collation settings rule a
// watermark out, and which watermarks only the XPS path prints.
#include <initializer_list>

#include "complugins/watermarktypecondition.h"
#include "complugins/watermarkverticalfeature.h"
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

namespace {

const char* const kWatermarkConstraintsSource = "complugins/watermarkverticalfeatureconstraints";

// The cast accepts a number whether or not the enumeration names it, so a mistyped id compiles and
// the rule simply targets another feature.
constexpr auto kWmcWatermark = static_cast<tagFeatureEnum>(155);
constexpr auto kWmcDrawMode = static_cast<tagFeatureEnum>(156);
constexpr auto kWmcFirstPage = static_cast<tagFeatureEnum>(157);
constexpr auto kWmcScalingFitTo = static_cast<tagFeatureEnum>(160);
constexpr auto kWmcMediaSizeOption = static_cast<tagFeatureEnum>(168);
constexpr auto kWmcPageLayout = static_cast<tagFeatureEnum>(215);
constexpr auto kWmcBooklet = static_cast<tagFeatureEnum>(216);
constexpr auto kWmcFitForceToPage = static_cast<tagFeatureEnum>(219);
constexpr auto kWmcAdvancedPrinting = static_cast<tagFeatureEnum>(23);
constexpr auto kWmcDriverPdl = static_cast<tagFeatureEnum>(231);
constexpr auto kWmcEffectiveCol = static_cast<tagFeatureEnum>(477);
constexpr auto kWmcApplicationCol = static_cast<tagFeatureEnum>(478);
constexpr auto kWmcHonorOutputSize = static_cast<tagFeatureEnum>(751);
constexpr auto kWmcDriverCollateRequired = static_cast<tagFeatureEnum>(1054);
constexpr auto kWmcSelectNew = static_cast<tagFeatureEnum>(2011);
constexpr auto kWmcSelectEdit = static_cast<tagFeatureEnum>(2012);
constexpr auto kWmcSelectDelete = static_cast<tagFeatureEnum>(2013);
constexpr auto kWmcSelectEnabled = static_cast<tagFeatureEnum>(2014);
constexpr auto kWmcPreviewOn = static_cast<tagFeatureEnum>(2280);
constexpr auto kWmcPreview = static_cast<tagFeatureEnum>(2246);

// The watermark controls disabled while no watermark is chosen, after the
// preview's own rule: angle, scale, the two offsets, font, colour, the image
// file, time stamp, text and type; then the paper size.
constexpr tagFeatureEnum kWmcNoneDisabledControls[] = {
    static_cast<tagFeatureEnum>(2305), static_cast<tagFeatureEnum>(2306), static_cast<tagFeatureEnum>(2308),
    static_cast<tagFeatureEnum>(2309), static_cast<tagFeatureEnum>(2234), static_cast<tagFeatureEnum>(2235),
    static_cast<tagFeatureEnum>(2240), static_cast<tagFeatureEnum>(2239), static_cast<tagFeatureEnum>(2238),
    static_cast<tagFeatureEnum>(2237)};
constexpr auto kWmcPaperSizeOptions = static_cast<tagFeatureEnum>(2251);

// The driver's page-description-language bits, and those of the languages
// (XPS, PDF) whose drivers leave the PostScript-only rules out.
constexpr std::uint64_t kWmcPdlMask = 0x807C0;
// Both bits lie inside kWmcPdlMask (0x807C0 & 0x80400 is 0x80400), which they must, since the
// capability query is made with that mask.
constexpr std::uint64_t kWmcWithoutPdlConstraints = 0x80400;

// The information-button message of the two rules that withdraw the choice.
constexpr unsigned int kWmcInfoMessage = 40975;

// The value arrives as a plain integer and is cast here, so value constants can be passed without
// a cast at each rule.
Condition WmcOptionIs(tagFeatureEnum feature, tagComparisonEnum comparison, std::int32_t value)
{
    return Condition(ConstrainableFeature(feature), comparison, static_cast<tagValueEnum>(value), ConditionOptions());
}

Condition WmcWatermarkIs(tagComparisonEnum comparison, const ValueId& value)
{
    return Condition(ConstrainableFeature(kWmcWatermark), comparison, value, ConditionOptions());
}

// Hands the value to Condition as a bool; sent through WmcOptionIs, true would become the
// enumeration value 1 instead.
Condition WmcBooleanIs(tagFeatureEnum feature, tagComparisonEnum comparison, bool value)
{
    return Condition(ConstrainableFeature(feature), comparison, value, ConditionOptions());
}

// Turns a DisableCondition into a Condition so that it can stand as the target of a rule. The
// value set is empty because the rules here aim at a control as a whole, not at chosen values of
// it.
Condition WmcDisable(tagFeatureEnum feature)
{
    return Condition(DisableCondition(ConstrainableFeature(feature), SET_INCLUDE, ValSet()));
}

Condition WmcNotPostScript()
{
    return WmcOptionIs(kWmcDriverPdl, NOT_EQUAL_TO, VAL_PDL_PS);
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
    // Two triggers with one target give two definitions, and an empty list gives none. Each
    // definition is a separate shared object built from the same target and options.
    for (const Condition& trigger : anyOf) {
        constraints.AddConstraint(MakeTvkShared<ConstraintMkIIDefinition>(trigger, target, options));
    }
}

}  // namespace

// Registers the rules in one pass. Conditions that several rules share are built once, and the
// member flags decide which groups are added at all; the conditions themselves compare settings
// such as the chosen watermark or page layout.
void WatermarkVerticalFeature::AddWatermarkConstraints()
{
    // The flags are read ahead of the integrator test, so they are refreshed even when no rule can
    // be added. Without a printer handle they keep the value they had.
    if (HasPrinterHandle()) {
        m_ullDriverCapabilityFlags = PrintDriver::GetDriverCapability(m_hPrinter, kWmcPdlMask);
    }
    if (m_pSourceDataIntegrator == nullptr) {
        return;
    }
    // The context has to be a named local: it then lives to the end of the method and covers every
    // rule added below, whereas an unnamed temporary would be gone after this statement.
    const ScopedExecutionContext context(0, kWatermarkConstraintsSource,
                                         "WatermarkVerticalFeature::AddWatermarkConstraints", __LINE__);
    IConstraintsIntegratorMkII& constraints = m_pSourceDataIntegrator->GetConstraintsIntegrator();
    ICapabilitiesIntegrator& caps = m_pSourceDataIntegrator->GetCapabilitiesIntegrator();
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(),
                                              {FeatureId(kWmcSelectNew), FeatureId(kWmcSelectEdit),
                                               FeatureId(kWmcSelectDelete), FeatureId(kWmcSelectEnabled)},
                                              true);

    // This condition is used in two roles. As a trigger it disables controls while no watermark is
    // chosen; as a target, further down, it holds the choice to no watermark.
    const Condition none = WmcWatermarkIs(EQUAL_TO, GetNoWatermarkValue());
    const Condition firstDefault = WmcWatermarkIs(EQUAL_TO, GetFirstDefaultWatermarkValue());
    const ConstraintMkIIOptions disabled = WmcDisabledControls();

    // 1 to 19: the controls that have nothing to act on.
    AddWmcConstraint(constraints, {none}, WmcDisable(kWmcSelectNew), disabled);
    // The first default watermark disables only deleting and editing. The other controls, such as
    // the one for a new watermark, stay open while it is chosen.
    AddWmcConstraint(constraints, {firstDefault}, WmcDisable(kWmcSelectDelete), disabled);
    AddWmcConstraint(constraints, {firstDefault}, WmcDisable(kWmcSelectEdit), disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(kWmcSelectEdit), disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(kWmcSelectDelete), disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(kWmcDrawMode), disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(kWmcFirstPage), disabled);
    // One rule for each of the ten entries, numbers 8 to 17 of this group; a control added to the
    // array gets its rule without further change here.
    for (const tagFeatureEnum control : kWmcNoneDisabledControls) {
        AddWmcConstraint(constraints, {none}, WmcDisable(control), disabled);
    }
    // Either term is enough: the preview is disabled with no watermark chosen, and also with one
    // chosen while kWmcPreviewOn is true. This is one rule of the count but two definitions.
    AddWmcConstraint(constraints, {none, WmcBooleanIs(kWmcPreviewOn, EQUAL_TO, true)}, WmcDisable(kWmcPreview),
                     disabled);
    AddWmcConstraint(constraints, {none}, WmcDisable(kWmcPaperSizeOptions), disabled);

    // 20 to 30: watermarks are drawn by the PostScript path, on one page per
    // sheet at the document's own size.
    if (m_bPdlConstraints && (m_ullDriverCapabilityFlags & kWmcWithoutPdlConstraints) == 0) {
        // A single one of the two bits leaves this whole group out. Flags of 0x400 give 0x400 &
        // 0x80400 = 0x400, so nothing here is added; flags of 0x40 give 0, so the group is added
        // if m_bPdlConstraints is set too.
        const Condition notPostScript = WmcNotPostScript();
        const Condition notOneUp = WmcOptionIs(kWmcPageLayout, NOT_EQUAL_TO, VAL_1_UP);
        const Condition booklet = WmcBooleanIs(kWmcBooklet, EQUAL_TO, true);
        const Condition honorOutputSize = WmcOptionIs(kWmcHonorOutputSize, EQUAL_TO, VAL_HONOR_LAST_OUTPUT_SIZE_TRUE);
        const Condition someWatermark = WmcWatermarkIs(NOT_EQUAL_TO, GetNoWatermarkValue());
        const Condition notEnabled = WmcBooleanIs(kWmcSelectEnabled, NOT_EQUAL_TO, true);
        // Compares two settings with each other, not with a constant: the media size in the
        // effective collection against the one in the application collection. It holds while they
        // differ.
        const Condition otherSize(
            ConstrainableFeature(SettingIdentifier(kWmcEffectiveCol, FEATURE_ENUM_MEDIA_COL, kWmcMediaSizeOption)),
            NOT_EQUAL_TO,
            ConstrainableFeature(SettingIdentifier(kWmcApplicationCol, FEATURE_ENUM_MEDIA_COL, kWmcMediaSizeOption)),
            ConditionOptions());
        // Adds the message number to the disabling option. It is kept apart from the plain
        // disabling options so that only the two rules that use it carry the message.
        const ConstraintMkIIOptions withMessage = disabled | ConstraintMkIIOptions(kWmcInfoMessage);

        // With the no-watermark condition as target, the rule acts on the choice itself. For
        // PostScript with two pages per sheet, the first trigger fails but the second holds, so
        // the watermark must be none.
        AddWmcConstraint(constraints, {notPostScript, notOneUp}, none);
        AddWmcConstraint(constraints, {notPostScript, booklet}, none);
        // These two repeat the triggers of the two rules above: where the choice is held at none,
        // creating a new watermark is disabled as well.
        AddWmcConstraint(constraints, {notPostScript, notOneUp}, WmcDisable(kWmcSelectNew), disabled);
        AddWmcConstraint(constraints, {notPostScript, booklet}, WmcDisable(kWmcSelectNew), disabled);
        // Here the target is a setting other than the watermark: choosing a watermark under
        // PostScript already requires a scaling of 100, because the second trigger holds by
        // itself.
        AddWmcConstraint(constraints, {notPostScript, someWatermark},
                         Condition(ConstrainableFeature(kWmcScalingFitTo), EQUAL_TO, 100, ConditionOptions()));
        // Three triggers make three definitions. A size that differs between the two collections
        // is enough to rule a watermark out, even when the output-size setting is not in force.
        AddWmcConstraint(constraints, {notPostScript, honorOutputSize, otherSize}, none);
        // Disables the watermark feature as a whole, not just its value. Selection not being
        // enabled is sufficient, whatever the page description language.
        AddWmcConstraint(constraints, {notEnabled, notPostScript}, WmcDisable(kWmcWatermark), withMessage);
        AddWmcConstraint(constraints, {notEnabled, notPostScript}, WmcDisable(kWmcSelectNew), withMessage);
        AddWmcConstraint(constraints, {notPostScript, WmcOptionIs(kWmcFitForceToPage, NOT_EQUAL_TO, VAL_NO_SCALE)},
                         none);
        // Like the scaling rule, this one limits another setting in favour of the watermark:
        // advanced printing has to be off while one is chosen.
        AddWmcConstraint(constraints, {notPostScript, someWatermark},
                         WmcOptionIs(kWmcAdvancedPrinting, EQUAL_TO, VAL_TKDV_MS_ADV_PRINTING_FEAT_MS_OFF));
        AddWmcConstraint(constraints, {notPostScript, honorOutputSize}, none);
    }

    // 31, 32: the models whose copies the driver collates.
    if (m_bDriverCollationRequired) {
        // The member decides whether the rule exists, and the feature's value whether it applies.
        // It stands outside the PostScript group, so drivers that skip that group can still get
        // it.
        AddWmcConstraint(constraints,
                         {WmcOptionIs(kWmcDriverCollateRequired, EQUAL_TO, VAL_TKDV_DRIVER_COLLATE_REQ_ENABLED)}, none);
    }
    // Tested independently of the flag above, so a model with both flags set gets both rules.
    if (m_bDriverCollationSupported) {
        AddWmcConstraint(constraints, {WmcOptionIs(kWmcDriverPdl, EQUAL_TO, VAL_PDL_PCLXL)}, none);
    }
}

// Needs the source data integrator to be set already, since it is dereferenced directly.
void WatermarkVerticalFeature::AddBitmapTypeConstraint()
{
    // Only the XPS path prints bitmap watermarks, and not in a booklet.
    const ConstrainableFeature jobWatermark(FeatureId(kWmcWatermark), ContextSet::Job(), SET_INCLUDE);
    // The target restricts the kind of watermark, not the choice as a whole: unlike a rule with
    // the no-watermark target, it leaves kinds other than bitmap available.
    const WatermarkTypeCondition notBitmap(jobWatermark, NOT_EQUAL_TO, WatermarkTypeCondition::WM_KIND_BITMAP, *this,
                                           ConditionOptions());
    // For XPS without a booklet neither trigger holds and bitmaps stay available. For XPS with a
    // booklet the second one holds and rules them out.
    AddWmcConstraint(m_pSourceDataIntegrator->GetConstraintsIntegrator(),
                     {WmcOptionIs(kWmcDriverPdl, NOT_EQUAL_TO, VAL_PDL_XPS), WmcBooleanIs(kWmcBooklet, EQUAL_TO, true)},
                     Condition(notBitmap));
}
