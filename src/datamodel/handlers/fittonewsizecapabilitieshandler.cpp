/*
 * Enables a new-size setting once three layout features prove supported, then keeps it and the
 * effective media size equal in both directions. Registration for capability changes is
 * unconditional; the support test in IntegrateSourceData sets the enabled flag, and
 * current-settings registration and notification handling do nothing while it is false. Static
 * rules go to the constraint engine during integration, while the copying between the two sizes
 * happens in ProcessNotification. Each copy is made only when the values differ, which ends the
 * chain of changes the two settings would otherwise set off in one another.
 */
#include "datamodel/handlers/fittonewsizecapabilitieshandler.h"

#include "constraintengine/condition.h"
#include "constraintengine/conditionoptions.h"
#include "constraintengine/constrainablefeature.h"
#include "constraintengine/constraintengineids.h"
#include "constraintengine/constraintmkiidefinition.h"
#include "constraintengine/constraintmkiioptions.h"
#include "constraintengine/iconstraintsintegratormkii.h"
#include "constraintengine/valset.h"
#include "datamodel/datamodeldll/datamodelobserverinterfaces.h"
#include "datamodel/datamodeldll/featureservices.h"
#include "datamodel/datamodeldll/icapabilitiesintegrator.h"
#include "datamodel/datamodeldll/sourcedataintegratorinterfaces.h"
#include "datamodel/featureref/listoffeaturesref.h"
#include "datamodel/featureref/optionfeatureref.h"
#include "datamodel/handlers/mediaruleids.h"
#include "datamodel/handlers/rulehandlersupport.h"
#include "datamodel/notifications/featurechangeid.h"
#include "datamodel/notifications/featurechangenotification.h"
#include "datamodel/notifications/notificationbundle.h"
#include "datamodel/notifications/observerpriorityenum.h"
#include "datamodel/notifications/settingsinstanceid.h"

using namespace DataModelIds;
using namespace MediaRuleIds;

namespace {

constexpr tagFeatureEnum kFitAnchorPoint = F(161);
constexpr tagFeatureEnum kFitHonorOutputSize = F(751);

// Built on the first call and shared from then on; the path runs from the effective collection
// through the media collection to its size.
const SettingIdentifier& EffectiveSizeOption()
{
    static const SettingIdentifier path(kEffectiveCol, kMediaCol, kMediaSizeOption);
    return path;
}

// Mixed sizes count as no new size, just like unspecified, so neither is ever copied to the
// effective media size.
bool IsNewSize(const ValueId& value)
{
    return value.GetValueEnum() != VALUE_ENUM_UNSPECIFIED && value.GetValueEnum() != kMixedSizes;
}

Condition Equals(tagFeatureEnum feature, tagValueEnum value)
{
    return Condition(ConstrainableFeature(feature), EQUAL_TO, value, ConditionOptions());
}

// Whether the new size is one of the two values that mean none.
Condition NewSizeChosen(DataModelIds::tagComparisonEnum comparison)
{
    // The comparison decides the sense: EQUAL_TO against the two-value set holds when no size is
    // chosen, NOT_EQUAL_TO when one is.
    return Condition(ConstrainableFeature(kFitToNewSize), comparison, ValSet(VALUE_ENUM_UNSPECIFIED, kMixedSizes),
                     ConditionOptions());
}

}  // namespace

FitToNewSizeCapabilitiesHandler::FitToNewSizeCapabilitiesHandler() = default;

FitToNewSizeCapabilitiesHandler::~FitToNewSizeCapabilitiesHandler() = default;

void FitToNewSizeCapabilitiesHandler::RegisterForIntegrateSourceDataChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // The enabled flag is not consulted here, as it is settled in IntegrateSourceData;
    // ProcessNotification drops these changes while it is false.
    observerInterfaces.RegisterObserver(*this, SettingsInstanceId(SETTINGS_CAPABILITIES),
                                        SettingIdentifier(kMediaCol, kMediaSizeOption),
                                        FeatureChangeId(FEAT_CHANGE_SUPPORTED_CHANGED),
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void FitToNewSizeCapabilitiesHandler::IntegrateSourceData(SourceDataIntegratorInterfaces& integrator)
{
    // The base class goes first, because the capabilities integrator is fetched and dereferenced
    // on the next line.
    StandardDataSource::IntegrateSourceData(integrator);
    ICapabilitiesIntegrator& caps = *GetCapabilitiesIntegrator();
    // All three layouts are required. With page layout and booklets but no outlines, the third
    // pass returns: no capability, default or constraint is added and the handler stays disabled.
    for (tagFeatureEnum layout : {kPageLayout, kBooklet, kPageLayoutOutlines}) {
        if (!caps.IsFeatureSupported(SettingIdentifier(layout), true, true)) {
            return;
        }
    }
    m_bEnabled = true;
    caps.AddListOfFeaturesSupportedCapability(SettingIdentifier(), {FeatureId(kFitToNewSize)}, true);
    integrator.GetDefaultSettings().GetOptionFeature(FeatureId(kFitToNewSize)).SetValue(ValueId(), true, false);
    AddConstraints(integrator);
}

// Each rule pairs a trigger with the target that has to hold while the trigger does. With a size
// chosen the scaling is automatic and the output size honoured; with none there is no scaling and
// the output size is not honoured. The anchor is the centre in both cases.
void FitToNewSizeCapabilitiesHandler::AddConstraints(SourceDataIntegratorInterfaces& integrator)
{
    using Options = ConstraintMkIIOptions;
    IConstraintsIntegratorMkII& engine = integrator.GetConstraintsIntegrator();
    const auto add = [&engine](const Condition& trigger, const Condition& target, const Options& options) {
        engine.AddConstraint(TvkSharedPtr<ConstraintMkIIDefinition>(new ConstraintMkIIDefinition(trigger, target, options)));
    };
    // Shared by the three rules that restore the neutral values when no size is chosen; they are
    // preferences and disable no controls.
    const Options preferenceNothing = Options(Options::CT_INTERATTRIBUTE_PREFERENCE) | Options(Options::DBE_DISABLE_NOTHING);

    // A fax job leaves the new size unspecified. This is the one rule here whose options disable
    // controls.
    add(Equals(kJobType, kFax), Equals(kFitToNewSize, VALUE_ENUM_UNSPECIFIED), Options(Options::DBE_DISABLE_CONTROLS));
    const Condition chosen = NewSizeChosen(NOT_EQUAL_TO);
    add(chosen, Equals(kFitAnchorPoint, kAnchorCenter), Options(Options::DBE_DISABLE_NOTHING));
    add(chosen, Equals(kFitForceToPage, kAutoScale), Options(Options::DBE_DISABLE_NOTHING));
    add(chosen, Equals(kFitHonorOutputSize, kHonorOutputSizeTrue), Options(Options::DBE_DISABLE_NOTHING));
    const Condition none = NewSizeChosen(EQUAL_TO);
    add(none, Equals(kFitAnchorPoint, kAnchorCenter), preferenceNothing);
    add(none, Equals(kFitForceToPage, kNoScale), preferenceNothing);
    add(none, Equals(kFitHonorOutputSize, kHonorOutputSizeFalse), preferenceNothing);
    // This target compares two features instead of a feature with a value. The relation may set
    // only its left side, so the effective size follows the application's size and the
    // application's own setting is left alone.
    add(none,
        Condition(ConstrainableFeature(EffectiveSizeOption()), EQUAL_TO,
                  ConstrainableFeature(SettingIdentifier(kApplicationCol, kMediaCol, kMediaSizeOption)),
                  ConditionOptions(ConditionOptions::FEATURE_RELATION_ONLY_SET_LEFT_FEATURE)),
        Options(Options::CT_INTERATTRIBUTE_PREFERENCE));
}

void FitToNewSizeCapabilitiesHandler::RegisterForCurrentSettingsChanges(DataModelObserverInterfaces& observerInterfaces)
{
    // Needs IntegrateSourceData to have run, since the flag is set there.
    if (!m_bEnabled) {
        return;
    }
    const SettingsInstanceId current(SETTINGS_CURRENT);
    const FeatureChangeId valueChanged(FEAT_CHANGE_VALUE_CHANGED);
    // Both ends of the pair are watched, so a change of either can be carried to the other.
    observerInterfaces.RegisterObserver(*this, current, SettingIdentifier(kFitToNewSize), valueChanged,
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
    // A copy is passed, which leaves the shared static path untouched.
    observerInterfaces.RegisterObserver(*this, current, SettingIdentifier(EffectiveSizeOption()), valueChanged,
                                        OBSERVER_PRIORITY_FEATURES_SUPPORTED_SYNC);
}

void FitToNewSizeCapabilitiesHandler::ProcessNotification(const INotification& notification, std::uint32_t /*priority*/)
{
    if (!m_bEnabled || GetSourceDataIntegrator() == nullptr) {
        return;
    }
    // A return inside the lambda ends the handling of that one change, not of the whole
    // notification.
    RuleHandlerSupport::ForEachFeatureChange(notification, [&](const FeatureChangeNotification& change) {
        const SettingIdentifier& setting = change.GetSettingIdWithContext();
        const SettingsEnum instance = change.GetSettingsInstanceId().GetSettingsEnum();
        const FeatureChangeEnum kind = change.GetFeatureChangeId().GetFeatureChangeEnum();
        if (instance == SETTINGS_CAPABILITIES && kind == FEAT_CHANGE_SUPPORTED_CHANGED) {
            // The new sizes are the media sizes, now and after they change.
            GetCapabilitiesIntegrator()->LinkCapabilities(SettingIdentifier(kFitToNewSize), setting);
            return;
        }
        // Fetched after the capabilities branch, which does not need the services and so also
        // works while they are still null.
        FeatureServices* services = GetFeatureServices();
        if (instance != SETTINGS_CURRENT || kind != FEAT_CHANGE_VALUE_CHANGED || services == nullptr ||
            setting.IsFeatJob()) {
            return;
        }
        const tagFeatureEnum leaf = setting.GetLeafFeatureEnum();
        // Read from the settings as they stand now, not from the notification, so a change that
        // has since been overtaken yields the newest value.
        const ValueId value = services->GetOptionFeature(setting).GetValue();
        if (leaf == kFitToNewSize && IsNewSize(value)) {
            OptionFeatureRef effective = services->GetOptionFeature(EffectiveSizeOption());
            // Choosing size B while the effective size is A writes B once. The change that follows
            // from the effective size finds both equal and writes nothing.
            if (effective.GetValue() != value) {
                effective.SetValue(value, true, false);
            }
        } else if (leaf == kMediaSizeOption) {
            OptionFeatureRef fit = services->GetOptionFeature(SettingIdentifier(kFitToNewSize));
            const ValueId newSize = fit.GetValue();
            // Without a chosen new size, an ordinary media size change must not switch fitting on,
            // so this test precedes both writes.
            if (newSize.GetValueEnum() == VALUE_ENUM_UNSPECIFIED) {
                return;
            }
            // Mixed sizes give no single size to fit to, so the choice is reset instead of copied.
            // Otherwise, with A chosen, an effective size of B makes the new size B too.
            if (value.GetValueEnum() == kMixedSizes) {
                fit.SetValue(ValueId(), true, false);
            } else if (value != newSize) {
                fit.SetValue(value, true, false);
            }
        }
    });
}
